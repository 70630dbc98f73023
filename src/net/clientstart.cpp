// The client's steps of the game start and the waits for the host.
#include <algorithm>
#include <functional>
#include <string>

#include "game/ansage.h"
#include "game/karten.h"
#include "game/start.h"
#include "game/symbole.h"
#include "game/tisch.h"
#include "game/vorbehalt.h"
#include "net/client.h"
#include "net/hostparser.h"
#include "settings/zeichensatz.h"

namespace dozo {

namespace {

bool IstClient(const Tisch& t) { return t.Netz.Netzspiel == -1 && t.Netz.IstClient == -1; }
bool IstHost(const Tisch& t) { return t.Netz.Netzspiel == -1 && t.Netz.IstServer == -1; }
bool Beendet(const Tisch& t) { return t.Prog.BeendenAngefordert != 0; }

// How a client wait ends when the player gives up on the host.
enum class Aufgeben {
    Sofort,          // the program ends at once
    Herunterfahren,  // through the shutdown, which may still ask
};

// A client wait for a value the host's message sets, with the time-out box.
// Retry gives the full limit again. When the shutdown's own question is
// answered No, the clock is not restarted, so the box comes back at once.
void ClientWarten(Tisch& t, int sekunden, const std::function<bool()>& da, Aufgeben aufgeben) {
    Zeit& z = *t.ports.zeit;
    long long start = z.Jetzt();
    const long long grenze = static_cast<long long>(sekunden) * 1000;
    while (!da() && !Beendet(t)) {
        const int r = ZeitueberschreitungPruefen(t, start, sekunden);
        if (r == 4) {
            start = z.Jetzt();
        } else if (r == 2) {
            if (aufgeben == Aufgeben::Sofort) {
                t.Prog.BeendenAngefordert = -1;
                t.ports.anzeige->ProgrammSofortBeenden(t);
                return;
            }
            t.ports.anzeige->ProgrammBeenden(t);
            if (Beendet(t)) return;
        }
        const long long vorher = z.Jetzt();
        // Just past the limit, so the next pass sees it over; once it is over
        // (the player declined to end) the box comes back at once.
        const long long bis = grenze - (vorher - start);
        const long long rest = bis >= 0 ? bis + 1 : 0;
        if (z.WartenBis([&] { return da() || Beendet(t); }, static_cast<int>(rest))) continue;
        // A clock that did not move can wait for nothing (a table without an
        // event loop): the time is taken as spent, so the wait cannot spin.
        if (z.Jetzt() == vorher) z.Vorstellen(rest);
    }
}

// The own name against another seat's, capitals for small letters.
std::string Gross(const std::string& utf8) {
    std::string a = NachAnsi(utf8);
    for (char& c : a) c = static_cast<char>(AnsiGross(static_cast<unsigned char>(c)));
    return a;
}

bool NameAbgelehnt(const Tisch& t, const std::string& name) {
    // A name the host would not take is asked again here.
    if (name.empty() || Zeichenzahl(name) > MaxNamenlaenge) return true;
    const std::string g = Gross(name);
    for (int s = 2; s <= 4; ++s)
        if (g == Gross(t.Einst.Spielername[static_cast<std::size_t>(s)])) return true;
    return g.rfind("COMPUTER", 0) == 0;
}

// The first letter in capitals (also an umlaut).
std::string ErsterGross(const std::string& name) {
    if (name.empty()) return name;
    const std::size_t laenge = ZeichenKuerzen(name, 1).size();
    const std::string erster = AusAnsi(Gross(name.substr(0, laenge)));
    return erster + name.substr(laenge);
}

}  // namespace

int ZeitueberschreitungPruefen(Tisch& t, long long startMs, int sekunden) {
    // The clock is monotonic: a wait across midnight does not time out early.
    const long long verstrichen = t.ports.zeit->Jetzt() - startMs;
    if (verstrichen <= static_cast<long long>(sekunden) * 1000) return 0;
    const int antwort = t.ports.anzeige->NochmalVersuchenFrage(
        t, "Der Server antwortet nicht mehr!" + t.Prog.Zeilenumbruch + "Nochmal versuchen oder Programm beenden?");
    return antwort == 4 ? 4 : 2;
}

void WarteAufServerBereit(Tisch& t, int sekunden) {
    ClientWarten(t, sekunden, [&t] { return t.Netz.SitzBereit[1] != 0; }, Aufgeben::Sofort);
}

void WarteAufVorhand(Tisch& t, int sekunden) {
    // Only a first player sent after this point ends the wait.
    t.AmZug = 0;
    ClientWarten(t, sekunden, [&t] { return t.AmZug != 0; }, Aufgeben::Sofort);
}

void WarteAufSoloanfrage(Tisch& t, int sekunden) {
    ClientWarten(t, sekunden, [&t] { return t.Netz.SoloFrageErhalten != 0; }, Aufgeben::Herunterfahren);
}

void WarteAufAusspieler(Tisch& t, int sekunden) {
    ClientWarten(t, sekunden, [&t] { return t.Netz.ErsterAusspielerErhalten != 0; }, Aufgeben::Sofort);
}

void WarteAufAlleBereit(Tisch& t) {
    if (t.Netz.AlleBereit != 0) return;
    // Only the host counts the players at its table; a client waits for "ABere".
    const bool host = t.Netz.IstServer == -1;
    t.ports.zeit->WartenBis(
        [&t, host] {
            return t.Netz.AlleBereit != 0 || Beendet(t) || t.Netz.Netzspiel != -1 ||
                   (host && t.Netz.SpielerVerbunden == 1);
        },
        -1);
}

void WarteAufClientantwort(Tisch& t, int sitz, const std::string& art) {
    if (sitz < 2 || sitz > 4) return;
    const auto i = static_cast<std::size_t>(sitz);
    Netzwerte& n = t.Netz;
    n.SoloAntwortAusstehend = -1;
    const bool menue = IstHost(t) && t.AmZug == 1;
    if (menue) t.ports.anzeige->Menuepunkt(t, "m_neue_partie", false);
    n.SoloAntwort[i].clear();
    auto computer = [&t, i] { return t.Mitspieler[i].IstComputer == -1 && t.Mitspieler[i].WartetAufSpiel == 0; };
    for (;;) {
        t.ports.zeit->WartenBis([&] { return !n.SoloAntwort[i].empty() || computer() || Beendet(t); }, -1);
        // A late card answer is no answer to this question: its digits would
        // be read as a solo and a game type.
        if (!n.SoloAntwort[i].empty() && n.SoloAntwort[i].rfind(art, 0) != 0) {
            n.SoloAntwort[i].clear();
            continue;
        }
        break;
    }
    if (menue) t.ports.anzeige->Menuepunkt(t, "m_neue_partie", true);
    n.SoloAntwortAusstehend = 0;
}

int FrageObBeenden(Tisch& t) {
    return t.ports.anzeige->JaNeinFrage(t, "Dozorudizo wirklich beenden?") == 0 ? 0 : -1;
}

void WeiteroptionTick(Tisch& t) {
    if (!IstClient(t)) return;
    if (t.Netz.WeiterOption == 1) {
        t.Netz.WeiterOption = 0;
        m_neue_partie_click(t);
    }
    if (t.Netz.WeiterOption == 2) {
        t.Netz.WeiterOption = 0;
        SpielStarten(t);
    }
}

std::string NamePruefen(Tisch& t) {
    std::string name = t.Einst.Spielername[1];
    while (NameAbgelehnt(t, name) && !Beendet(t)) {
        std::string neu;
        const std::string text = "Der Spielername " + name + " wird bereits verwendet oder ist ungültig!\r\n" +
                                 "Bitte einen anderen Namen wählen!";
        // Without a box to ask in, the name stays refused and is not sent.
        if (!t.ports.anzeige->SpielernameErfragen(t, text, name, neu)) return {};
        name = neu.find("~&~") == std::string::npos ? neu : std::string();
    }
    if (Beendet(t)) return {};
    return ErsterGross(name);
}

// The client's side of the ready handshake: ready sent, then the host's
// ready, every seat's and the first player awaited. False when the program
// closes meanwhile.
namespace {
bool BereitMelden(Tisch& t) {
    t.ports.netz->SendeClientdaten(t, "CBere", "x");
    WarteAufServerBereit(t, 60);
    if (Beendet(t)) return false;
    WarteAufAlleBereit(t);
    if (Beendet(t)) return false;
    WarteAufVorhand(t, 30);
    return !Beendet(t);
}
}  // namespace

void ClientAufStartWarten(Tisch& t) {
    Netzwerte& n = t.Netz;
    Anzeige& a = *t.ports.anzeige;
    while (n.Sitzungsstand != 2 && !Beendet(t)) {
        t.ports.zeit->WartenBis(
            [&] { return n.Sitzungsstand == 2 || n.NamensFrageErhalten != 0 || Beendet(t); }, -1);
        if (n.NamensFrageErhalten != 0) {
            n.NamensFrageErhalten = 0;
            const std::string name = NamePruefen(t);
            if (name.empty()) continue;
            t.Einst.Spielername[1] = name;
            a.NamenAnzeigen(t);
            t.ports.netz->SendeClientdaten(t, "Name:", name);
        } else if (n.Sitzungsstand != 2) {
            // Nothing can arrive any more (no event loop): give up waiting.
            break;
        }
    }
    if (Beendet(t) || n.WarteAufNaechstes == 0) return;
    // Joined a running partie: it waits for the next deal like every seat.
    n.WarteAufNaechstes = 0;
    t.Mitspieler[1].IstComputer = 0;
    a.NamenAnzeigen(t);
    t.Einst.Automatic = -1;
    t.Einst.Einsammeln = 0;
    n.Sitzungsstand = 3;
    a.Mauszeiger(t, false);
    a.Statustext(t, "Warte bis Spiel vom Server fortgesetzt wird ...");
    BereitMelden(t);
}

void ClientHandshake(Tisch& t) {
    if (!IstClient(t)) return;
    Netzwerte& n = t.Netz;
    Anzeige& a = *t.ports.anzeige;
    t.Mitspieler[1].IstComputer = 0;
    a.NamenAnzeigen(t);
    a.Statustext(t, "Warte bis Spiel vom Server fortgesetzt wird ...");
    t.Einst.Einsammeln = 0;
    t.Einst.Automatic = -1;
    n.Sitzungsstand = 3;
    a.Mauszeiger(t, false);
    if (!BereitMelden(t)) return;
    bool mensch = false;
    for (int s = 2; s <= 4; ++s) mensch = mensch || t.Mitspieler[static_cast<std::size_t>(s)].IstComputer == 0;
    if (!mensch) {
        // Nobody left at the table to play with.
        n.Netzspiel = 0;
        a.NetzbildZeigen(t, false);
    }
}

void ClientVorSpiel(Tisch& t) {
    if (!IstClient(t)) return;
    Netzwerte& n = t.Netz;
    Anzeige& a = *t.ports.anzeige;
    a.Statustext(t, "Warte auf Soloanfrage ...");
    t.ports.zeit->WartenBis([&] { return n.HandGezeigt != 0 || Beendet(t); }, -1);
    if (Beendet(t)) return;
    WarteAufSoloanfrage(t, 120);
    if (Beendet(t)) return;
    if (t.SoloSpiel != -1 && n.ErsterAusspielerErhalten == 0 && n.NetzSolospieler == 0) SoloSP1(t);
    if (Beendet(t)) return;
    WarteAufAusspieler(t, 120);
    if (Beendet(t)) return;
    const int solist = n.NetzSolospieler;
    if (solist < 1 || solist > 4) return;
    t.SoloSpiel = -1;
    KontraReUmwandeln(t);
    t.StilleHochzeit = 0;
    SoloParteienSetzen(t, solist);
    ParteizeigerSetzen(t);
    t.ports.computer->ParteiwissenAktualisieren(t);
    SoloinfoSetzen(t, t.Spielart);
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, t.Spielart);
    HandSortieren(t, t.Spielart);
    if (t.Spielart == 8)
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j) t.Wissen.TrumpfFrei[i][j] = -1;
}

}  // namespace dozo
