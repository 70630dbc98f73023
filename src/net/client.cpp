#include "net/client.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/abfragen.h"
#include "game/ansage.h"
#include "game/karten.h"
#include "game/regelfelder.h"
#include "game/regeln.h"
#include "game/spielen.h"
#include "game/start.h"
#include "game/symbole.h"
#include "game/tisch.h"
#include "game/verlauf.h"
#include "game/vorbehalt.h"
#include "net/eintritt.h"
#include "net/hostparser.h"
#include "net/schluessel.h"
#include "game/zeichensatz.h"

namespace dozo {

namespace {

// A whole number in the text, blanks around it allowed, nothing else: an
// optional minus and one to nine digits. Empty when it is no such number or
// lies outside min..max.
std::optional<int> Zahl(std::string_view text, int min, int max) {
    std::size_t a = 0, e = text.size();
    while (a < e && text[a] == ' ') ++a;
    while (e > a && text[e - 1] == ' ') --e;
    if (a == e) return std::nullopt;
    bool minus = false;
    if (text[a] == '-') {
        minus = true;
        ++a;
    }
    if (a == e || e - a > 9) return std::nullopt;
    long long wert = 0;
    for (std::size_t i = a; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        wert = wert * 10 + (text[i] - '0');
    }
    if (minus) wert = -wert;
    if (wert < min || wert > max) return std::nullopt;
    return static_cast<int>(wert);
}

// A rule as the host sends it: any value the three columns of its rules
// message carry. The host's rules are the table's, whatever its own file
// took: a guest that turned one away would play the partie by other rules
// than its host. Every such value is safe to play (see Netzplatz).
std::optional<int> Regelwert(std::string_view text) { return Zahl(text, NetzKleinste, NetzGroesste); }

// A seat digit 1..4 of the host.
std::optional<int> Sitzziffer(char c) {
    if (c < '1' || c > '4') return std::nullopt;
    return c - '0';
}

// The local seat of a host seat; empty while the own host seat is unknown.
std::optional<int> Lokal(const Tisch& t, int hostsitz) {
    if (t.Netz.EigenerServerSitz < 2 || t.Netz.EigenerServerSitz > 4) return std::nullopt;
    if (hostsitz < 1 || hostsitz > 4) return std::nullopt;
    const int s = t.Netz.SitzUmrechnung[static_cast<std::size_t>(hostsitz)];
    if (s < 1 || s > 4) return std::nullopt;
    return s;
}

std::optional<int> LokalAusZiffer(const Tisch& t, char c) {
    const auto h = Sitzziffer(c);
    if (!h) return std::nullopt;
    return Lokal(t, *h);
}

// A player name from the host: as long as the host takes one; control
// characters would break the lines the name is shown in.
bool NameGueltig(const std::string& name) {
    if (name.empty() || Zeichenzahl(name) > MaxNamenlaenge) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9F) return false;
    }
    return true;
}

// --- The rules message --------------------------------------------------------

bool RegelnUebernehmen(Tisch& t, const std::string& daten) {
    if (daten.size() != 96) return false;
    for (std::size_t i = 90; i < 96; ++i)
        if (daten[i] != ' ') return false;
    // All fields are read before any is taken: a message with one bad field
    // leaves the settings as they were.
    std::array<int, Netzfelder> werte{};
    for (const Regelfeld& f : Regelfelder) {
        if (f.netz.platz < 0) continue;
        const auto k = static_cast<std::size_t>(f.netz.platz);
        const std::string_view feld(daten.data() + 3 * k, 3);
        if (feld[0] == ' ') return false;  // left-aligned on the wire
        const auto w = Regelwert(feld);
        if (!w) return false;
        werte[k] = *w;
    }
    for (const Regelfeld& f : Regelfelder)
        if (f.netz.platz >= 0) t.Einst.*f.feld = werte[static_cast<std::size_t>(f.netz.platz)];

    Anzeige& a = *t.ports.anzeige;
    a.EinstellungenSchliessen(t);
    t.Netz.ServerRegelnErhalten = -1;
    a.EinstellungenZeigen(t);
    // A game in progress keeps the rules it was dealt with; the next deal
    // takes the new ones anyway.
    if (t.Netz.Sitzungsstand != 2) SpielregelnFestlegen(t);
    ChatverlaufAnhaengen(t, "*** Wenn Du andere Regeln wünscht, laß es mich bitte per Chat wissen! ***");
    if (t.Netz.WarteAufNaechstes != 0) ChatverlaufAnhaengen(t, "Ab dem nächsten Spiel bist du dabei!");
    return true;
}

// --- A received card ------------------------------------------------------------

bool KarteEmpfangen(Tisch& t, const std::string& daten) {
    if (daten.size() < 4) return false;
    const auto s = LokalAusZiffer(t, daten[0]);
    const std::size_t raute = daten.find('#');
    if (!s || raute == std::string::npos || raute < 2) return false;
    const auto rang = Zahl(std::string_view(daten).substr(1, raute - 1), 1, 999999999);
    const auto klasse = Zahl(std::string_view(daten).substr(raute + 1), 1, 8);
    if (!rang || !klasse) return false;
    // The own cards are played here, and only the seat to move plays: a card
    // for any other seat would be put into the trick as the wrong seat's.
    if (*s == 1 || *s != t.AmZug) return false;
    if (t.Kartenzahl != 40 && t.Kartenzahl != 48) return false;

    t.ports.anzeige->Statustext(t, "");
    // A shown pig carries its raised order value only after the refresh.
    if (*rang == SchweinRang) t.ports.computer->KarteWaehlen(t, -1);
    for (int i = t.ErsterSlot(*s); i <= t.LetzterSlot(*s); ++i) {
        const Kartenplatz& p = t.Platz(i);
        if (p.Kartenort == ImBlatt && p.Rangwert == *rang && p.Farbklasse == *klasse) {
            KarteSpielen(t, i);
            return true;
        }
    }
    // No such card in the seat's hand: the two tables are out of step. No
    // other card is played in its place.
    return false;
}

// --- The moments of a game on a client ------------------------------------------
// Every host message is taken only where the game can be when the host sends
// it; these tell the moments apart from what the client's own game start and
// play have reached.

// A game is under way: dealt ("Vorha" came), not thrown in, not over.
bool SpielLaeuft(const Tisch& t) {
    if (t.Netz.Sitzungsstand != 2 || t.Netz.NeuGeben == -1 || t.Folgeschritt != 0) return false;
    return (t.Kartenzahl == 40 || t.Kartenzahl == 48) && t.FertigeStiche < t.Kartenzahl / 4;
}
// Before the first game, between two games, or after a thrown-in deal.
bool Zwischenspiel(const Tisch& t) { return !SpielLaeuft(t); }
// The questions before play: until the host names the first player.
bool Vorspiel(const Tisch& t) { return SpielLaeuft(t) && t.Netz.ErsterAusspielerErhalten == 0; }
// The throw-ins: after the first player is known, before any card.
bool Einwurfzeit(const Tisch& t) {
    return SpielLaeuft(t) && t.Netz.ErsterAusspielerErhalten != 0 && t.Netz.WerfenEntschieden == 0 &&
           t.FertigeStiche == 0 && t.StichKartenzahl == 0;
}
// The tricks.
bool Stichspiel(const Tisch& t) { return SpielLaeuft(t) && t.Netz.ErsterAusspielerErhalten != 0; }
// The client is to move and its card is not yet in the trick.
bool EigenerZug(const Tisch& t) {
    if (!Stichspiel(t) || t.AmZug != 1) return false;
    for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1); ++i)
        if (t.Platz(i).Kartenort == ImStich) return false;
    return true;
}

// A message that carries one host seat digit and nothing else.
std::optional<int> NurSitz(const Tisch& t, const std::string& daten) {
    if (daten.size() != 1) return std::nullopt;
    return LokalAusZiffer(t, daten[0]);
}

}  // namespace

bool SitzUmrechnungSetzen(Tisch& t, int eigenerServersitz) {
    if (eigenerServersitz < 2 || eigenerServersitz > 4) return false;
    // Host seat h sits (h - own) places after the client in play order.
    for (int h = 1; h <= 4; ++h)
        t.Netz.SitzUmrechnung[static_cast<std::size_t>(h)] = ((h - eigenerServersitz + 4) % 4) + 1;
    t.Netz.EigenerServerSitz = eigenerServersitz;
    return true;
}

bool VerteilungEmpfangen(Tisch& t, const std::string& daten) {
    const int eigener = t.Netz.EigenerServerSitz;
    if (eigener < 2 || eigener > 4 || daten.size() != 96) return false;
    if (t.Kartenzahl != 40 && t.Kartenzahl != 48) return false;
    // A deal in the middle of a game would replace the cards in play.
    if (t.Netz.Sitzungsstand == 2) return false;
    const int l = t.Kartenzahl == 40 ? 20 : 24;

    std::array<int, 49> codes{};
    std::array<int, 26> anzahl{};
    for (int h = 1; h <= 4; ++h) {
        const int hosthand = ((h + eigener - 2) % 4) + 1;
        for (int k = 0; k < l / 2; ++k) {
            const std::size_t pos = static_cast<std::size_t>((hosthand - 1) * l + 2 * k);
            const std::string_view feld(daten.data() + pos, 2);
            if (feld[0] == ' ') return false;
            const auto c = Zahl(feld, 1, 25);
            if (!c) return false;
            codes[static_cast<std::size_t>((h - 1) * (l / 2) + k + 1)] = *c;
            ++anzahl[static_cast<std::size_t>(*c)];
        }
    }
    // Exactly the deck of this game: every card twice, no nines with 40
    // cards, and with the joker rule the joker for the second Karo-Neun.
    const bool ohneNeunen = t.Kartenzahl == 40;
    const bool joker = !ohneNeunen && t.Regeln.Joker == -1;
    for (int c = 1; c <= 25; ++c) {
        int soll = 2;
        if (c == 25) soll = joker ? 1 : 0;
        else if ((c - 1) % 6 == 0 && ohneNeunen) soll = 0;
        else if (c == 1 && joker) soll = 1;
        if (anzahl[static_cast<std::size_t>(c)] != soll) return false;
    }
    for (int i = 1; i <= 48; ++i) t.Platz(i).Kartencode = codes[static_cast<std::size_t>(i)];
    MaskenAufbauen(t);
    return true;
}

bool VerarbeiteServerdaten(Tisch& t, Eintritt& eintritt, const std::string& nachricht) {
    const bool ohneSchluessel = eintritt.Schluessel().empty();
    eintritt.Empfangen(nachricht);
    if (nachricht.size() < 5) return false;
    const std::string tag = nachricht.substr(0, 5);
    const std::string daten = nachricht.substr(5);
    Netzwerte& n = t.Netz;
    Anzeige& a = *t.ports.anzeige;

    // --- The greeting ---
    if (tag == "Netzt") {
        // The greeting's first messages come before the own seat.
        if (n.EigenerServerSitz != 0) return false;
        const auto w = Zahl(daten, 0, 999);
        if (!w) return false;
        t.Einst.Netztempo = *w;
        return true;
    }
    if (tag == "Serve") {
        if (daten.empty() || n.EigenerServerSitz != 0) return false;
        const auto k = Sitzziffer(daten[0]);
        const std::string name = daten.substr(1);
        // The host is never the client's own seat 1.
        if (!k || *k == 1 || !NameGueltig(name)) return false;
        t.Einst.Spielername[static_cast<std::size_t>(*k)] = name;
        t.ports.lobby->TischgastgeberSetzen(name);
        t.Mitspieler[static_cast<std::size_t>(*k)].IstComputer = 0;
        a.NamenAnzeigen(t);
        return true;
    }
    if (tag == "CompN") {
        // Read as the connection reads it (Eintritt), so both hold the same seat.
        const auto s = EigenerSitzAus(daten);
        if (!s) return false;
        // The own seat is fixed for the whole table: another one would turn
        // every seat of the game in progress.
        if (n.EigenerServerSitz != 0 && n.EigenerServerSitz != *s) return false;
        if (!SitzUmrechnungSetzen(t, *s)) return false;
        a.Neuzeichnen(t);
        return true;
    }
    if (tag == "Chatk") {
        // The connection reads it (once, after the own seat, of the key's form).
        return ohneSchluessel && !eintritt.Schluessel().empty();
    }
    if (tag == "Waite") {
        if (n.EigenerServerSitz == 0 || !Zwischenspiel(t)) return false;
        n.WarteAufNaechstes = -1;
        return true;
    }
    if (tag == "Name2" || tag == "Name3" || tag == "Name4") {
        const auto s = Lokal(t, tag[4] - '0');
        // The own name is the player's own: the host does not rename it.
        if (!s || *s == 1 || !NameGueltig(daten)) return false;
        t.Einst.Spielername[static_cast<std::size_t>(*s)] = daten;
        a.NamenAnzeigen(t);
        return true;
    }
    // The rules change between games, never in the middle of one.
    if (tag == "Einst") return Zwischenspiel(t) && RegelnUebernehmen(t, daten);
    if (tag == "Name?") {
        if (n.Sitzungsstand == 2) return false;
        n.NamensFrageErhalten = -1;
        return true;
    }

    // --- The game start ---
    if (tag == "NeueP") {
        ChatverlaufAnhaengen(t, "***Neue Partie wurde vom Server gestartet ***");
        a.Statustext(t, "Neue Partie wurde vom Server gestartet!");
        n.WeiterOption = 1;
        return true;
    }
    // The ready handshake and what a late joiner learns before it.
    if ((tag == "Lfdsp" || tag.rfind("Gpkt", 0) == 0 || tag == "SBere" || tag == "ABere") && !Zwischenspiel(t))
        return false;
    if (tag == "Lfdsp") {
        // A partie may run past the 96 games of the point table; the
        // settlement keeps within the table by itself.
        const auto w = Zahl(daten, 0, SpielnummerHoechstens);
        if (!w) return false;
        t.Spielnummer = *w;
        return true;
    }
    if (tag == "Gpkt1" || tag == "Gpkt2" || tag == "Gpkt3" || tag == "Gpkt4") {
        const auto s = Lokal(t, tag[4] - '0');
        const auto w = Zahl(daten, -9999999, 9999999);
        if (!s || !w) return false;
        t.Mitspieler[static_cast<std::size_t>(*s)].Gesamtpunkte = *w;
        return true;
    }
    if (tag == "SBere") {
        n.SitzBereit[1] = -1;
        return true;
    }
    if (tag == "ABere") {
        n.AlleBereit = -1;
        return true;
    }
    if (tag == "Verte") return VerteilungEmpfangen(t, daten);
    if (tag == "Vorha") {
        // It ends the ready handshake: in a game under way it would move the
        // turn in the middle of a trick.
        const auto s = NurSitz(t, daten);
        if (!s || n.Sitzungsstand == 2) return false;
        t.AmZug = *s;
        t.Vorhandspieler = *s;
        n.Sitzungsstand = 2;
        a.NamenRahmen(t, *s);
        return true;
    }

    // --- Reservations and throw-ins ---
    if ((tag == "Solo?" || tag == "Vorbe" || tag == "EVorh") && !Vorspiel(t)) return false;
    if (tag == "Solo?") {
        a.Statustext(t, "Soloanfrage...");
        n.SoloFrageErhalten = -1;
        return true;
    }
    if (tag == "Vorbe") {
        if (daten.size() < 2 || daten[0] < '0' || daten[0] > '4') return false;
        const auto art = Zahl(std::string_view(daten).substr(1), 1, 8);
        if (!art) return false;
        int solist = daten[0] - '0';
        if (solist > 0) {
            const auto s = Lokal(t, solist);
            if (!s) return false;
            solist = *s;
        }
        n.NetzSolospieler = solist;
        t.Spielart = *art;
        if (t.SoloSpiel != -1) n.SoloFrageErhalten = -1;
        return true;
    }
    if (tag == "EVorh") {
        const auto s = NurSitz(t, daten);
        if (!s) return false;
        t.AmZug = *s;
        n.ErsterAusspielerErhalten = -1;
        return true;
    }
    if ((tag == "Neun?" || tag == "Koen?" || tag == "Armu?" || tag == "Neune" || tag == "Koeni" || tag == "Armut" ||
         tag == "NoPas") &&
        !Einwurfzeit(t))
        return false;
    if (tag == "Neun?" || tag == "Koen?" || tag == "Armu?") {
        n.WerfenFrage = tag == "Neun?" ? 1 : tag == "Koen?" ? 2 : 3;
        return true;
    }
    if (tag == "Neune" || tag == "Koeni" || tag == "Armut") {
        const auto s = NurSitz(t, daten);
        if (!s) return false;
        (tag == "Neune" ? n.NeunenGeworfen : tag == "Koeni" ? n.KoenigeGeworfen : n.ArmutGeworfen) = *s;
        n.NeuGeben = -1;
        n.WerfenEntschieden = -1;
        return true;
    }
    if (tag == "NoPas") {
        n.WerfenEntschieden = -1;
        return true;
    }

    // --- Play ---
    if (tag == "Kart?") {
        // Only the seat to move is asked for its card, once per trick.
        if (!EigenerZug(t)) return false;
        a.Statustext(t, "Ihre Karte bitte!");
        n.ZugFreigegeben = -1;
        a.NamenRahmen(t, 1);
        a.Mauszeiger(t, false);
        return true;
    }
    if (tag == "Karte") return Stichspiel(t) && KarteEmpfangen(t, daten);
    // Marriages and announcements belong to a game under way.
    if ((tag == "Hoch?" || tag == "Hochz" || tag == "Kontr" || tag == "Limit") && !SpielLaeuft(t)) return false;
    if (tag == "Hoch?") {
        // The marriage dialog is modal; the pump may run meanwhile.
        if (n.HochzeitFrageLaeuft != 0) return false;
        n.HochzeitFrageLaeuft = -1;
        HochzeitFragen(t, 0);
        n.HochzeitFrageLaeuft = 0;
        return true;
    }
    if (tag == "Hochz") {
        if (daten.size() != 2) return false;
        const auto s = LokalAusZiffer(t, daten[0]);
        const auto bedingung = Zahl(std::string_view(daten).substr(1), 5, 7);
        // The own marriage was chosen here, in the dialog.
        if (!s || *s == 1 || !bedingung) return false;
        VorbehaltAbfragen(t, *s, 0, *bedingung);
        return true;
    }
    if (tag == "Kontr") {
        const auto s = NurSitz(t, daten);
        // Only the player announces for the own seat.
        if (!s || *s == 1) return false;
        KontraReAnsagen(t, *s, -1);
        return true;
    }
    if (tag == "Limit") {
        if (daten.size() != 2) return false;
        const auto s = LokalAusZiffer(t, daten[0]);
        const auto stufe = Zahl(std::string_view(daten).substr(1), 0, 3);
        if (!s || *s == 1 || !stufe) return false;
        LimitAnsagen(t, *s, *stufe);
        return true;
    }

    // --- The host's end-of-partie conditions changed ---
    if (tag == "Abrec") {
        const auto w = Regelwert(daten);
        if (!w) return false;
        t.Einst.Abr_Option = *w;
        n.ServerAbrOption = *w;
        return true;
    }
    if (tag == "EndeN") {
        const auto w = Regelwert(daten);
        if (!w) return false;
        t.Einst.Ende_nach = *w;
        n.ServerEndeNach = *w;
        return true;
    }
    if (tag == "EndeB") {
        const auto w = Regelwert(daten);
        if (!w) return false;
        t.Einst.Ende_bei = *w;
        n.ServerEndeBei = *w;
        return true;
    }
    return false;
}

}  // namespace dozo
