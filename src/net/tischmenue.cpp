// The host's commands on its table: the start, the server menu and the name
// menu that remove a player, and closing the table to further players.
#include "game/programmtexte.h"
#include "net/netzport.h"

#include "game/netzrolle.h"
#include "game/tisch.h"
#include "net/sitze.h"

namespace dozo {

using namespace netzsitz;

void NetzPort::NetzstartKlick() {
    Tisch& t = t_;
    if (!AlleBegruesst()) {
        t.ports.anzeige->Piepen(t);
        return;
    }
    if (netzstartLaeuft_) return;
    netzstartLaeuft_ = true;
    t.Netz.SofortStarten = 0;
    const bool offen = LobbytischMitNachzueglern(t_);
    if (!offen) {
        if (lobbyAbmelden) lobbyAbmelden();
        begruessung_.stop();
    }
    // The first deal goes to named players only: a connection that has not
    // given its name by now is closed, and the computer plays its seat.
    for (int s = 2; s <= 4; ++s)
        if (Unbenannt(s) && Empfaenger(t, s)) Abmelden(s, false);
    for (const Einlass::Nr nr : einlass_.Daneben()) AnwaerterSchliessen(nr);
    t.ports.anzeige->Menuepunkt(t, "menu_netzstart", false);
    if (wartefensterSchliessen) wartefensterSchliessen();
    if (!offen) {
        LauschenBeenden();
        chat_->LauschenBeenden();
    }
    t.ports.anzeige->Statustext(t, "Spiel gestartet! Bitte warten...");
    netzstartLaeuft_ = false;
    t.Netz.Sitzungsstand = 2;
}

bool NetzPort::FoyerErlaubt() const {
    const Tisch& t = t_;
    return LobbytischMitNachzueglern(t) && AlleinAmTisch(t) && t.AmZug == 1;
}

std::optional<Servermenue> NetzPort::ServermenueOeffnen(bool netzbild) {
    const Tisch& t = t_;
    if (!LobbytischOffen(t)) return std::nullopt;
    menue_.keineSpieler = t.Netz.NachzueglerErlaubt == -1;
    // Back to the foyer only from a table nobody else sits at, at the host's
    // own turn: decided anew at every opening, so the item is gone once a
    // player has sat down or the turn has moved on.
    menue_.foyer = FoyerErlaubt();
    if (netzbild) {
        for (int s = 2; s <= 4; ++s) {
            menue_.spieler[s] = Empfaenger(t, s);
            if (menue_.spieler[s]) menue_.texte[s] = t.Einst.Spielername[s] + " abmelden";
        }
    }
    return menue_;
}

void NetzPort::SpielerAbmeldenKlick(int sitz) {
    Tisch& t = t_;
    if (sitz < 2 || sitz > 4) return;
    if (t.ports.anzeige->JaNeinFrage(t, "Möchten Sie " + t.Einst.Spielername[sitz] + " wirklich abmelden?") == -1)
        Abmelden(sitz, false);
}

bool NetzPort::NamenmenueOeffnen(int sitz) {
    Tisch& t = t_;
    if (sitz < 2 || sitz > 4 || t.Mitspieler[sitz].IstComputer != 0) return false;
    if (!IstHost(t)) return false;
    AngeklickterSitz = sitz;
    return true;
}

void NetzPort::KeineSpielerKlick() {
    Tisch& t = t_;
    if (!LobbytischOffen(t)) return;
    const std::string& lf = Zeilenumbruch;
    const std::string frage =
        "Diese Aktion meldet Sie aus dem IRC-Netz ab! Es können sich sich dann keine weiteren Spieler mehr an Ihrem "
        "Tisch anmelden! Um dies rückgängig zu machen, müssten Sie das Programm erneut starten!" +
        lf + lf + "Sind Sie sicher, dass keine weiteren Spieler mitspielen sollen?";
    if (t.ports.anzeige->JaNeinFrage(t, frage) != -1) return;
    if (lobbyAbmelden) lobbyAbmelden();
    t.Netz.NachzueglerErlaubt = 0;
    // Nobody else can join, whoever sits at the table now.
    LauschenBeenden();
    chat_->LauschenBeenden();
    t.ports.anzeige->LauschenZeigen(t, false);
    if (t.Netz.SpielerVerbunden != 1) return;
    t.Netz.Netzspiel = 0;
    t.ports.anzeige->NetzbildZeigen(t, false);
    t.ports.anzeige->StatusleisteZeigen(t, false);
    if (chatfensterSchliessen) chatfensterSchliessen();
}

}  // namespace dozo
