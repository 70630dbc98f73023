// The set-up of a network table at a new partie outside a running network
// game: the sockets of the last table closed, the new-partie dialog, the
// waiting window, and the wait until the host starts the first game.
#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "net/client.h"
#include "net/netzport.h"
#include "net/sitze.h"

namespace dozo {

namespace {

bool Beendet(const Tisch& t) { return t.BeendenAngefordert != 0; }

}  // namespace

void NetzPort::OhneMitspielerBeenden() {
    Tisch& t = t_;
    // Asked of the table this program set up as host, also when its network
    // game has already ended (the listening socket closed during the wait):
    // an open lobby table keeps waiting, and the greeting stops either way.
    const bool gastgeber = HostGewaehlt(t);
    if (gastgeber && LobbytischMitNachzueglern(t_)) return;
    if (gastgeber) begruessung_.stop();
    for (int s = 2; s <= 4; ++s)
        if (t.Mitspieler[s].IstComputer == 0) return;
    t.Netz.Netzspiel = 0;
    t.ports.anzeige->NetzbildZeigen(t, false);
    if (chatfensterSchliessen) chatfensterSchliessen();
    AllesSchliessen();
    chat_->LauschenBeenden();
    chat_->ClientSchliessen();
    NetzVorbei();
}

bool NetzPort::TischAnmelden(Tisch& t) {
    Anzeige& a = *t.ports.anzeige;
    t.Netz.Sitzungsstand = 0;
    // Nothing of the last table lives on: its sockets, seats and greetings,
    // the seats' chat connections with their records.
    AllesSchliessen();
    chat_->LauschenBeenden();
    chat_->ClientSchliessen();
    t.Mitspieler[1].IstComputer = -1;
    t.Mitspieler[1].WartetAufSpiel = 0;
    for (int s = 1; s <= 4; ++s) t.Netz.SitzBereit[s] = 0;
    // The seats' records went with their sockets; the client's own keeps
    // its standing until the setup starts a new attempt.
    anbindung_.PufferLeeren();
    t.Netz.Netzspiel = 0;
    t.Netz.EigenerServerSitz = 0;
    t.Netz.SitzUmrechnung = {0, 1, 2, 3, 4};
    a.NetzbildZeigen(t, false);
    a.NamenAnzeigen(t);

    const int antwort = anmeldungZeigen ? anmeldungZeigen() : 0;
    if (antwort == 2) {
        if (sofortBeenden) sofortBeenden();
        return false;
    }
    if (!Netzspiel(t) || Beendet(t)) return false;

    t.Mitspieler[1].IstComputer = 0;
    a.Neuzeichnen(t);
    a.NamenAnzeigen(t);
    if (IstHost(t)) {
        t.Netz.Sitzungsstand = 1;
        a.Menuepunkt(t, "m_regeln", true);
        if (wartefensterZeigen) wartefensterZeigen();
        if (t.Netz.LobbySpiel == -1 && chatfensterZeigen) chatfensterZeigen();
    } else if (IstClient(t)) {
        anbindung_.SitzAbwarten();
        if (anbindung_.Abgewiesen() && !Beendet(t)) {
            AbgewiesenSchliessen();
            return true;
        }
        if (Beendet(t) || !Netzspiel(t)) return false;
        if (wartefensterZeigen) wartefensterZeigen();
        ChatfensterZeigen(t);
        // The client keeps its seat in the foyer's channel, from where its
        // copies of the table's lines are taken.
        if (LobbyOffen() && lobbyTischkanalBetreten) lobbyTischkanalBetreten();
    }
    return true;
}

void NetzPort::AbgewiesenSchliessen() {
    Tisch& t = t_;
    // Nothing of the refused connection stays open, the chat's neither.
    AllesSchliessen();
    chat_->ClientSchliessen();
    t.Netz.Netzspiel = 0;
    t.Netz.IstClient = 0;
}

void NetzPort::TischEinrichten(Tisch& t) {
    Anzeige& a = *t.ports.anzeige;
    // A client the host turned away, before its greeting or after it but
    // before its name was taken, is told so and comes back to the setup.
    for (;;) {
        if (!TischAnmelden(t)) return;
        if (!anbindung_.Abgewiesen()) {
            t.Einst.Einsammeln = 0;
            t.Einst.Automatic = -1;
            t.Einst.Boxen = -1;
            t.Netz.Sitzungsstand = 3;
            a.Neuzeichnen(t);
            a.Mauszeiger(t, false);
            a.Statustext(t, "");
            a.StatusleisteZeigen(t, true);

            // The first game begins without a ready handshake: the host's
            // start command ends its wait, and the client's ends with the
            // first player the host sends after the deal.
            // The table set up as host waits for its start command even when
            // its listening socket closed while the waiting window opened: it
            // is no client, and its player leaves the wait with the start or
            // the close.
            if (HostGewaehlt(t)) StartAbwarten();
            else ClientAufStartWarten(t);
            if (wartefensterSchliessen) wartefensterSchliessen();
            if (Beendet(t)) return;
            if (!anbindung_.Abgewiesen()) break;
            AbgewiesenSchliessen();
            if (chatfensterSchliessen) chatfensterSchliessen();
            t.Netz.Sitzungsstand = 0;
            a.StatusleisteZeigen(t, false);
        }
        anbindung_.AbweisungGesagt();
        a.InfoZeigen(t,
                     "Der Tisch ist voll oder nimmt zur Zeit keine Mitspieler an!" + Zeilenumbruch +
                         "Bitte versuchen Sie es später noch einmal.",
                     netzsitz::InfoSymbol);
        if (Beendet(t)) return;
    }
    OhneMitspielerBeenden();
}

}  // namespace dozo
