#include "net/hostparser.h"

#include <QList>
#include <QString>
#include <optional>

#include "game/ansage.h"
#include "game/netzrolle.h"
#include "game/bedienen.h"
#include "game/tisch.h"
#include "game/ton.h"
#include "net/tischchat.h"
#include "net/rahmen.h"
#include "game/zeichensatz.h"

namespace dozo {

namespace {

bool Nachzuegler(const Tisch& t, int sitz) { return t.Mitspieler[sitz].WartetAufSpiel == -1; }

bool Offen(int fragen, int bit) { return (fragen & bit) != 0; }
void Beantwortet(int& fragen, int bits) { fragen &= ~bits; }

bool NurZiffern(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The slot of the seat's card in hand with this order value and suit class;
// 0 when the seat holds none. Both copies of a card are alike, so the first
// one found is the one played.
int KarteSuchen(const Tisch& t, int sitz, int rang, int klasse) {
    if (t.Kartenzahl != 40 && t.Kartenzahl != 48) return 0;
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i) {
        const Kartenplatz& p = t.Platz(i);
        if (p.Rangwert == rang && p.Farbklasse == klasse && p.Kartenort == ImBlatt) return i;
    }
    return 0;
}

// "Karte": the seat digit (ignored), the order value, "#", the suit class.
bool KarteEmpfangen(Tisch& t, int sitz, int& fragen, const std::string& daten) {
    if (!Offen(fragen, KartenFrage) || t.AmZug != sitz) return false;
    const std::size_t raute = daten.find('#');
    if (daten.size() < 4 || raute == std::string::npos || daten[0] < '0' || daten[0] > '9') return false;
    const std::string_view rangText = std::string_view(daten).substr(1, raute - 1);
    const std::string_view klasseText = std::string_view(daten).substr(raute + 1);
    if (!NurZiffern(rangText) || rangText.size() > 10 || !NurZiffern(klasseText) || klasseText.size() > 1) return false;
    const long long rang = std::stoll(std::string(rangText));
    const int klasse = klasseText[0] - '0';
    // Order values are powers of two; suit classes are 1..8.
    if (rang <= 0 || rang > 0x40000000LL || (rang & (rang - 1)) != 0 || klasse < 1 || klasse > 8) return false;
    // A raised pig has this order value only once the computer player's view
    // of the pigs is brought up to date in this program's deal too.
    if (rang == SchweinRang) t.ports.computer->KarteWaehlen(t, -1);
    const int slot = KarteSuchen(t, sitz, static_cast<int>(rang), klasse);
    // A card the seat does not hold, or one that does not follow suit, is
    // refused: no other card is played in its place, so no table plays what
    // the seat did not send. The move loop goes on waiting for a card that
    // fits; a seat that keeps sending refused messages is removed.
    if (slot == 0 || !KarteErlaubt(t, slot)) return false;
    t.ports.anzeige->Statustext(t, "Bitte warten!");
    t.Netz.EmpfangeneKarte[sitz] = slot;
    t.Netz.SoloAntwort[sitz] = "Karte" + std::to_string(slot);
    Beantwortet(fragen, KartenFrage);
    return true;
}

// "Antwo": "Solo1" + "1" + the game type 1..8, or "Solo1" + "0" + a blank.
bool SoloantwortEmpfangen(Tisch& t, int sitz, int& fragen, const std::string& daten) {
    if (!Offen(fragen, SoloFrage)) return false;
    if (daten.size() != 7 || daten.compare(0, 5, "Solo1") != 0) return false;
    if (daten[5] == '1') {
        if (daten[6] < '1' || daten[6] > '8') return false;
    } else if (daten[5] != '0') {
        return false;
    }
    t.Netz.SoloAntwort[sitz] = daten;
    Beantwortet(fragen, SoloFrage);
    return true;
}

// "Neune", "Koeni", "Armut": "1" throws in; anything else does not. Only the
// asked seat answers, and only for itself.
bool WerfenEmpfangen(Tisch& t, int sitz, int& fragen, int bit, const std::string& daten) {
    if (!Offen(fragen, bit)) return false;
    t.Netz.WerferSitz = NetzZahl(daten) == 1 ? sitz : 0;
    Beantwortet(fragen, NeunenFrage | KoenigeFrage | ArmutFrage);
    return true;
}

// "Hochz": "1" + the condition 0 (none), 5, 6 or 7.
bool HochzeitEmpfangen(Tisch& t, int sitz, int& fragen, const std::string& daten) {
    if (!Offen(fragen, HochzeitFrage) || daten.size() != 2 || daten[0] < '0' || daten[0] > '9') return false;
    const char b = daten[1];
    if (b != '0' && b != '5' && b != '6' && b != '7') return false;
    t.Netz.HochzeitAntwort[sitz] = b - '0';
    Beantwortet(fragen, HochzeitFrage);
    return true;
}

void BereitEmpfangen(Tisch& t, int sitz) {
    t.Netz.SitzBereit[sitz] = -1;
    bool alle = true;
    for (int s = 2; s <= 4; ++s) alle = alle && (t.Mitspieler[s].IstComputer != 0 || t.Netz.SitzBereit[s] != 0);
    if (alle) t.Netz.AlleBereit = -1;
}

bool NameEmpfangen(Tisch& t, int sitz, int& fragen, const std::string& roh) {
    if (!Offen(fragen, NamensFrage) || !NameZulaessig(t, sitz, roh)) return false;
    const std::string name = NameOhneRand(roh);
    Beantwortet(fragen, NamensFrage);
    t.Einst.Spielername[sitz] = name;
    t.ports.anzeige->NamenAnzeigen(t);
    t.ports.netz->ChatfensterZeigen(t);
    ChatZeileAnhaengen(t, "*** " + name + " hat sich angemeldet! ***");
    if (t.Einst.Sprachausgabe == -1) TonAbspielen(t, 62, false);
    // The seat's own connection gets the relay too: it is what tells a
    // client of ours that the name was taken, which nothing else on the wire
    // says. A client that knows only the message tables takes it as its own
    // seat's label: the name it gave, as the host keeps it.
    const std::string tag = "Name" + std::to_string(sitz);
    for (int i = 2; i <= 4; ++i) {
        if (t.Mitspieler[i].IstComputer == -1 && !Nachzuegler(t, i)) continue;
        t.ports.netz->SendeServerdaten(t, i, tag, name);
        if (i != sitz) t.ports.netz->SendeChatAnClient(t, i, "*** " + name + " hat sich angemeldet ***");
    }
    return true;
}

}  // namespace

int FrageBitVon(std::string_view tag) {
    if (tag == "Name?") return NamensFrage;
    if (tag == "Solo?") return SoloFrage;
    if (tag == "Neun?") return NeunenFrage;
    if (tag == "Koen?") return KoenigeFrage;
    if (tag == "Armu?") return ArmutFrage;
    if (tag == "Hoch?") return HochzeitFrage;
    if (tag == "Kart?") return KartenFrage;
    return 0;
}

void FrageVermerken(int& fragen, std::string_view tag) {
    int bit = FrageBitVon(tag);
    // A throw-in question replaces any other one: the seat answers the last.
    if (bit & (NeunenFrage | KoenigeFrage | ArmutFrage)) Beantwortet(fragen, NeunenFrage | KoenigeFrage | ArmutFrage);
    fragen |= bit;
}

namespace {

// The blanks a name may not begin or end with, as UTF-8: the space, the
// no-break space and the other spaces of Unicode, the byte order mark.
constexpr std::string_view Leerzeichen[] = {
    " ",            "\xc2\xa0",     "\xe1\x9a\x80", "\xe2\x80\x80", "\xe2\x80\x81", "\xe2\x80\x82",
    "\xe2\x80\x83", "\xe2\x80\x84", "\xe2\x80\x85", "\xe2\x80\x86", "\xe2\x80\x87", "\xe2\x80\x88",
    "\xe2\x80\x89", "\xe2\x80\x8a", "\xe2\x80\x8b", "\xe2\x80\xaf", "\xe2\x81\x9f", "\xe3\x80\x80",
    "\xef\xbb\xbf"};

// The length of the blank at the front (vorne) or at the end of the text; 0
// when it has none there.
std::size_t Leer(std::string_view text, bool vorne) {
    for (std::string_view l : Leerzeichen)
        if (vorne ? text.starts_with(l) : text.ends_with(l)) return l.size();
    return 0;
}

// The name without the characters that show nothing of their own, Unicode's
// format characters: the soft hyphen, the zero-width joiners, the direction
// marks, the word joiner, the invisible operators, the tags. "Be-rt" with a
// soft hyphen looks like "Bert" wherever it is shown.
std::string OhneFormatzeichen(std::string_view name) {
    const QString q = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    QString sichtbar;
    for (const char32_t c : q.toUcs4())
        if (QChar::category(c) != QChar::Other_Format) sichtbar.append(QString::fromUcs4(&c, 1));
    return sichtbar.toStdString();
}

// A name as the comparison sees it: what shows nothing dropped, no blanks at
// its ends, a blank of any kind inside it a space ("Anna Lena" with a
// no-break space reads as with a space), in the wire's code page and in
// capitals.
std::string Vergleichsform(std::string_view name) {
    const std::string gezeigt = NameOhneRand(OhneFormatzeichen(name));
    std::string_view rest = gezeigt;
    std::string text;
    while (!rest.empty()) {
        const std::size_t n = Leer(rest, true);
        text += n ? std::string_view(" ") : rest.substr(0, 1);
        rest.remove_prefix(n ? n : 1);
    }
    return AnsiGross(text);
}

}  // namespace

std::string NameOhneRand(std::string_view name) {
    while (const std::size_t n = Leer(name, true)) name.remove_prefix(n);
    while (const std::size_t n = Leer(name, false)) name.remove_suffix(n);
    return std::string(name);
}

bool NameZulaessig(const Tisch& t, int sitz, const std::string& roh) {
    // "Dup" and "Dup " are one name: the checks see it as it is shown.
    const std::string name = NameOhneRand(roh);
    if (name.empty() || Zeichenzahl(name) > MaxNamenlaenge) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f) return false;
        // The code page's unused bytes arrive as the control characters U+0080..U+009F.
        if (c == 0xc2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9f) return false;
    }
    // A name is shown in lines of others: it may not break them or turn them round.
    if (HatLenkzeichen(name)) return false;
    // Names that look alike are one name: what shows nothing counts for
    // nothing in the checks. A name of nothing but blanks and invisible
    // characters leaves its label empty, and one that holds the marks of the
    // table's own notices could pose as them in the chat.
    const std::string gezeigt = NameOhneRand(OhneFormatzeichen(name));
    if (gezeigt.empty() || gezeigt.find("***") != std::string::npos) return false;
    // Two seats may not show the same name, neither on this table nor on the
    // clients', which show what the wire carried: a character its code page
    // cannot hold arrives as "?", so "Bo" with an em space and "b" reads
    // there as "Bo?b".
    const std::string gross = Vergleichsform(name);
    const std::string gelesen = Vergleichsform(WieGelesen(name));
    if (gross.rfind("COMPUTER", 0) == 0 || gelesen.rfind("COMPUTER", 0) == 0) return false;
    for (int s = 1; s <= 4; ++s) {
        if (s == sitz) continue;
        const std::string& anderer = t.Einst.Spielername[s];
        if (Vergleichsform(anderer) == gross || Vergleichsform(WieGelesen(anderer)) == gelesen) return false;
    }
    return true;
}

Ansagezeit AnsageMoment(const Tisch& t, int sitz) {
    if (sitz < 2 || sitz > 4 || t.Netz.Sitzungsstand != 2 || t.Folgeschritt != 0) return Ansagezeit::Nie;
    if ((t.Kartenzahl != 40 && t.Kartenzahl != 48) || t.FertigeStiche >= t.Kartenzahl / 4) return Ansagezeit::Nie;
    bool karten = false;
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz) && !karten; ++i) karten = t.Platz(i).Kartenort == ImBlatt;
    // Before the deal, or after the seat's last card, there is nothing to
    // announce for.
    if (!karten) return Ansagezeit::Nie;
    return t.AmZug == sitz && t.SpielstartLaeuft == 0 ? Ansagezeit::Jetzt : Ansagezeit::Spaeter;
}

bool VerarbeiteClientdaten(Tisch& t, int sitz, int& fragen, const std::string& nachricht) {
    if (sitz < 2 || sitz > 4 || nachricht.size() < 5) return false;
    const std::string tag = nachricht.substr(0, 5);
    const std::string daten = nachricht.substr(5);
    // A waiting late joiner only gives its name; it plays from the next game on.
    if (tag == "Name:") return (RemoterMensch(t, sitz) || Nachzuegler(t, sitz)) && NameEmpfangen(t, sitz, fragen, daten);
    if (!RemoterMensch(t, sitz)) return false;
    // An announcement is taken as the host's own human may make one: while
    // the seat is to move in a game under way, and the permission test of
    // the moment allows it.
    if (tag == "Limit") {
        const std::optional<int> stufe = LimitstufeLesen(daten);
        if (!stufe || AnsageMoment(t, sitz) != Ansagezeit::Jetzt) return false;
        if (t.Regeln.LimitZugelassen != -1 || t.LimitAngesagt == -1 || LimitErlaubt(t, sitz) != -1) return false;
        LimitAnsagen(t, sitz, stufe);
        return true;
    }
    if (tag == "Kontr") {
        if (AnsageMoment(t, sitz) != Ansagezeit::Jetzt) return false;
        return KontraReAnsagen(t, sitz, -1) == -1;
    }
    if (tag == "Neune") return WerfenEmpfangen(t, sitz, fragen, NeunenFrage, daten);
    if (tag == "Koeni") return WerfenEmpfangen(t, sitz, fragen, KoenigeFrage, daten);
    if (tag == "Armut") return WerfenEmpfangen(t, sitz, fragen, ArmutFrage, daten);
    if (tag == "CBere") {
        BereitEmpfangen(t, sitz);
        return true;
    }
    if (tag == "Hochz") return HochzeitEmpfangen(t, sitz, fragen, daten);
    if (tag == "Karte") return KarteEmpfangen(t, sitz, fragen, daten);
    if (tag == "Antwo") return SoloantwortEmpfangen(t, sitz, fragen, daten);
    return false;
}

}  // namespace dozo
