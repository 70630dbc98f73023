// The client's steps of the game start and the waits for the host.
#include <algorithm>
#include <functional>
#include <string>

#include "game/ansage.h"
#include "game/frist.h"
#include "game/karten.h"
#include "game/netzrolle.h"
#include "game/start.h"
#include "game/symbole.h"
#include "game/tisch.h"
#include "game/vorbehalt.h"
#include "net/anmeldung.h"
#include "net/client.h"
#include "net/hostparser.h"
#include "game/zeichensatz.h"

namespace dozo {

namespace {

bool Beendet(const Tisch& t) { return t.BeendenAngefordert != 0; }

// A name the host would not take is asked again here: the host's own rules.
bool NameAbgelehnt(const Tisch& t, const std::string& name) { return !NameZulaessig(t, 1, name); }

// The first letter in capitals (also an umlaut).
std::string ErsterGross(const std::string& name) {
    if (name.empty()) return name;
    const std::size_t laenge = ZeichenKuerzen(name, 1).size();
    const std::string erster = AusAnsi(AnsiGross(name.substr(0, laenge)));
    return erster + name.substr(laenge);
}

}  // namespace

void WarteAufServerBereit(Tisch& t, int sekunden) {
    HostAbwarten(t, sekunden, [&t] { return t.Netz.SitzBereit[1] != 0; }, Aufgeben::Sofort);
}

void WarteAufVorhand(Tisch& t, int sekunden) {
    // Only a first player sent after this point ends the wait; the handshake
    // is not over before it comes.
    t.AmZug = 0;
    t.Netz.Sitzungsstand = 3;
    HostAbwarten(t, sekunden, [&t] { return t.AmZug != 0; }, Aufgeben::Sofort);
}

void WarteAufSoloanfrage(Tisch& t, int sekunden) {
    HostAbwarten(t, sekunden, [&t] { return t.Netz.SoloFrageErhalten != 0; }, Aufgeben::Herunterfahren);
}

void WarteAufAusspieler(Tisch& t, int sekunden) {
    HostAbwarten(t, sekunden, [&t] { return t.Netz.ErsterAusspielerErhalten != 0; }, Aufgeben::Sofort);
}

void WarteAufAlleBereit(Tisch& t) {
    if (t.Netz.AlleBereit != 0) return;
    if (!HostGewaehlt(t)) {
        // A client waits for "ABere" as for every other message of its host.
        HostAbwarten(t, Hostfrist, [&t] { return t.Netz.AlleBereit != 0 || !Netzspiel(t); },
                     Aufgeben::Sofort);
        return;
    }
    // The host counts the players at its table. A player who does not get
    // ready in time is removed; the others are waited for on.
    auto fertig = [&t] {
        return t.Netz.AlleBereit != 0 || Beendet(t) || !Netzspiel(t) || AlleinAmTisch(t);
    };
    const long long start = t.ports.zeit->Jetzt();
    for (int s = 2; s <= 4 && !fertig(); ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (t.Mitspieler[i].IstComputer != 0 || t.Netz.SitzBereit[i] != 0) continue;
        const long long verstrichen = t.ports.zeit->Jetzt() - start;
        AntwortAbwarten(t, s, [&] { return fertig() || t.Netz.SitzBereit[i] != 0; },
                        static_cast<int>(std::max<long long>(0, Antwortfrist - verstrichen)));
    }
}

void WarteAufClientantwort(Tisch& t, int sitz, const std::string& art) {
    if (sitz < 2 || sitz > 4) return;
    const auto i = static_cast<std::size_t>(sitz);
    Netzwerte& n = t.Netz;
    n.SoloAntwortAusstehend = -1;
    const bool menue = IstHost(t) && t.AmZug == 1;
    if (menue) t.ports.anzeige->Menuepunkt(t, "m_neue_partie", false);
    n.SoloAntwort[i].clear();
    // A late card answer is no answer to this question: its digits would be
    // read as a solo and a game type. It is dropped, and the wait goes on
    // within the same limit.
    auto da = [&] {
        if (!n.SoloAntwort[i].empty() && n.SoloAntwort[i].rfind(art, 0) != 0) n.SoloAntwort[i].clear();
        return !n.SoloAntwort[i].empty();
    };
    AntwortAbwarten(t, sitz, da);
    if (menue) t.ports.anzeige->Menuepunkt(t, "m_neue_partie", true);
    n.SoloAntwortAusstehend = 0;
}

int FrageObBeenden(Tisch& t) {
    return t.ports.anzeige->JaNeinFrage(t, "Dozorudizo wirklich beenden?") == 0 ? 0 : -1;
}

void WeiteroptionTick(Tisch& t) {
    if (!IstClient(t)) return;
    // Never a start inside a start: a tick that comes while a game start or
    // a new partie runs (its waits turn the event loop) waits for its end.
    if (t.SpielstartLaeuft != 0 || t.NeuePartieLaeuft != 0) return;
    if (t.Netz.WeiterOption == 1) {
        t.Netz.WeiterOption = 0;
        m_neue_partie_click(t);
    }
    if (t.Netz.WeiterOption == 2) {
        t.Netz.WeiterOption = 0;
        SpielStarten(t);
    }
}

std::string NamePruefen(Tisch& t, bool vomHostAbgelehnt) {
    std::string name = t.Einst.Spielername[1];
    const auto vergeben = [](const std::string& n) {
        return "Der Spielername " + n + " wird bereits verwendet oder ist ungültig!\r\n" +
               "Bitte einen anderen Namen wählen!";
    };
    // A name the host refused is not sent again unasked: why it refused may
    // lie where this table cannot see it.
    std::string grund = vomHostAbgelehnt || NameAbgelehnt(t, name) ? vergeben(name) : std::string();
    // A host that closed the connection meanwhile (it turned the client
    // away) asks for no name any more.
    while (!grund.empty() && !Beendet(t) && Netzspiel(t)) {
        std::string neu;
        // Without a box to ask in, the name stays refused and is not sent.
        if (!t.ports.anzeige->SpielernameErfragen(t, grund, name, neu)) return {};
        name = neu.find("~&~") == std::string::npos ? NameOhneRand(neu) : std::string();
        // What is typed here passes the new-partie dialog's rule as well:
        // letters outside the code page would reach the host as "?" and
        // clash only there.
        const auto meldungen = NetznamePruefen(name, false, {});
        grund = !meldungen.empty() ? meldungen.front().text : NameAbgelehnt(t, name) ? vergeben(name) : std::string();
    }
    if (Beendet(t) || !grund.empty()) return {};
    return ErsterGross(NameOhneRand(name));
}

// The client's side of the ready handshake: ready sent, then the host's
// ready, every seat's and the first player awaited. False when the program
// closes or the host starts a new partie meanwhile.
namespace {
bool BereitMelden(Tisch& t) {
    t.ports.netz->SendeClientdaten(t, "CBere", "x");
    WarteAufServerBereit(t, Hostfrist);
    if (ClientwartenAbbrechen(t)) return false;
    WarteAufAlleBereit(t);
    if (ClientwartenAbbrechen(t)) return false;
    WarteAufVorhand(t, Hostfrist);
    return !ClientwartenAbbrechen(t);
}
}  // namespace

void ClientAufStartWarten(Tisch& t) {
    Netzwerte& n = t.Netz;
    Anzeige& a = *t.ports.anzeige;
    // The name that went out last: a question after it says the host did not take it.
    std::string gesendet;
    // The network game ends without a start when the host turns the client
    // away before it took its name.
    while (n.Sitzungsstand != 2 && !Beendet(t) && Netzspiel(t)) {
        // A host may wait long for its players, but not for ever: after the
        // limit the user is asked whether to wait on.
        HostAbwarten(
            t, Startfrist, [&] { return n.Sitzungsstand == 2 || n.NamensFrageErhalten != 0 || !Netzspiel(t); },
            Aufgeben::Sofort);
        if (n.NamensFrageErhalten != 0) {
            n.NamensFrageErhalten = 0;
            const bool abgelehnt = !gesendet.empty();
            // A host of ours waits only a moment for the answer: while the
            // player thinks of another name, an empty one (which it never
            // takes) tells it that a client of ours is there and its name
            // follows. A host that takes any name is sent nothing meanwhile.
            if ((abgelehnt || NameAbgelehnt(t, t.Einst.Spielername[1])) && t.ports.netz->LeererNameWartet())
                t.ports.netz->SendeClientdaten(t, "Name:", "");
            const std::string name = NamePruefen(t, abgelehnt);
            if (name.empty()) continue;
            t.Einst.Spielername[1] = name;
            a.NamenAnzeigen(t);
            // A question that came while the player chose was one for this
            // answer, not a refusal of it.
            n.NamensFrageErhalten = 0;
            t.ports.netz->SendeClientdaten(t, "Name:", name);
            gesendet = name;
        } else if (n.Sitzungsstand != 2) {
            // Nothing can arrive any more (no event loop): give up waiting.
            break;
        }
    }
    if (Beendet(t) || !Netzspiel(t) || n.WarteAufNaechstes == 0) return;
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
    if (ClientwartenAbbrechen(t)) return;
    WarteAufSoloanfrage(t, Hostfrist);
    if (ClientwartenAbbrechen(t)) return;
    if (t.SoloSpiel != -1 && n.ErsterAusspielerErhalten == 0 && n.NetzSolospieler == 0) SoloSP1(t);
    if (ClientwartenAbbrechen(t)) return;
    WarteAufAusspieler(t, Hostfrist);
    if (ClientwartenAbbrechen(t)) return;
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
