// The start of a network game: the host's wait for its start command, the
// ready handshake before each deal, and the solo round's messages.
#include "net/netzport.h"

#include "game/frist.h"
#include "game/netzrolle.h"
#include "game/tisch.h"
#include "net/begruessung.h"
#include "net/client.h"
#include "net/sitze.h"

namespace dozo {

using namespace netzsitz;

void NetzPort::StartAbwarten() {
    Tisch& t = t_;
    t.ports.anzeige->Menuepunkt(t, "menu_netzstart", true);
    t.Netz.Sitzungsstand = 3;
    while (t.Netz.Sitzungsstand != 2 && t.BeendenAngefordert == 0) {
        t.ports.zeit->WartenBis(
            [&] { return t.Netz.Sitzungsstand == 2 || t.Netz.SofortStarten != 0 || t.BeendenAngefordert != 0; },
            -1);
        if (t.Netz.SofortStarten != 0 && t.Netz.Sitzungsstand != 2) {
            NetzstartKlick();
            // A start refused while a greeting runs stays asked for; it is
            // tried again after a short while, not at every turn of the loop.
            if (t.Netz.Sitzungsstand != 2) t.ports.zeit->Warten(250);
        }
    }
}

void NetzPort::SpielHandshake(Tisch& t) {
    if (IstClient(t)) {
        ClientHandshake(t);
        return;
    }
    if (!IstHost(t)) return;
    Anzeige& a = *t.ports.anzeige;
    if (t.NeuePartieMelden == -1) {
        t.NeuePartieMelden = 0;
        a.Statustext(t, "Neue Partie wird gestartet...");
        AnRemoteSenden("NeueP", "x");
    }
    a.Statustext(t, "Warte bis alle Mitspieler bereit sind...");
    // While the others get ready the host may change the rules; the game
    // start disables the command again before the deal and tells the
    // players what changed.
    a.Menuepunkt(t, "m_regeln", true);
    // A late joiner plays from the first deal after its name was taken;
    // one still without a name waits on, the computer plays its seat, and
    // nobody waits for it.
    for (int s = 2; s <= 4; ++s) {
        if (!einlass_.Mitspielen(s)) continue;
        SendeServerdaten(t, s, "Lfdsp", std::to_string(t.Spielnummer));
        for (int n = 1; n <= 4; ++n)
            SendeServerdaten(t, s, "Gpkt" + std::to_string(n), std::to_string(t.Mitspieler[n].Gesamtpunkte));
        SendeServerdaten(t, s, "Vorha", std::to_string(t.Vorhandspieler));
        t.ports.anzeige->NamenAnzeigen(t);
    }
    if (!LobbytischMitNachzueglern(t_)) begruessung_.stop();
    bool remote = false;
    for (int s = 2; s <= 4; ++s) remote = remote || t.Mitspieler[s].IstComputer == 0;
    if (!remote) {
        // A lobby table that takes late joiners goes on waiting for them;
        // any other table has nobody left to play with and plays locally.
        if (LobbytischMitNachzueglern(t_)) return;
        t.Netz.Netzspiel = 0;
        t.ports.anzeige->NetzbildZeigen(t, false);
        if (chatfensterSchliessen) chatfensterSchliessen();
        LauschenBeenden();
        return;
    }
    // The marks were cleared after the last deal. A client that is ready
    // before the host may have answered already; clearing them here would
    // lose its answer and wait for good. Late joiners just became players,
    // so whether all are ready is counted again.
    bool alle = true;
    for (int s = 2; s <= 4; ++s) alle = alle && (t.Mitspieler[s].IstComputer != 0 || t.Netz.SitzBereit[s] != 0);
    t.Netz.AlleBereit = alle ? -1 : 0;
    AnRemoteSenden("SBere", "x");
    WarteAufAlleBereit(t);
    AnRemoteSenden("ABere", "x");
}

void NetzPort::RegelnMelden(Tisch& t) { dozo::RegelnMelden(t); }

void NetzPort::VerteilungSenden(Tisch& t) { dozo::VerteilungSenden(t); }

void NetzPort::VorhandSenden(Tisch& t) { AnRemoteSenden("Vorha", std::to_string(t.Vorhandspieler)); }

void NetzPort::SolorundeSenden(Tisch& t) {
    const int solist = t.SoloSpiel == -1 && t.Netz.NetzSolospieler >= 1 && t.Netz.NetzSolospieler <= 4
                           ? t.Netz.NetzSolospieler
                           : 0;
    AnRemoteSenden("Vorbe", std::to_string(solist) + std::to_string(t.Spielart));
    AnRemoteSenden("EVorh", std::to_string(t.AmZug));
}

void NetzPort::ClientVorSpiel(Tisch& t) { dozo::ClientVorSpiel(t); }

void NetzPort::WarteAufAlleBereit(Tisch& t) { dozo::WarteAufAlleBereit(t); }

void NetzPort::WarteAufClientantwort(Tisch& t, int sitz, const std::string& art) {
    dozo::WarteAufClientantwort(t, sitz, art);
}

}  // namespace dozo
