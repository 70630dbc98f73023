// A player leaves the host's table: the seat goes back to the computer, the
// others are told, and a connection that never gave its name goes without a
// word.
#include "net/netzport.h"

#include "game/netzrolle.h"
#include "game/tisch.h"
#include "game/ton.h"
#include "net/chat.h"
#include "net/sitze.h"

namespace dozo {

using namespace netzsitz;

void NetzPort::Abmelden(int sitz, bool zeigen) {
    Tisch& t = t_;
    // A seat that is the computer's already is not removed twice: its
    // socket may report once more after its removal.
    if (sitz < 2 || sitz > 4 || !Empfaenger(t, sitz)) return;
    Anzeige& a = *t.ports.anzeige;
    const std::string name = t.Einst.Spielername[sitz];
    const std::string neu = Computername(sitz);
    // A connection that never gave its name was nobody at the table: it
    // goes without a box, a notice or a word to the others, whether its
    // greeting had gone out or not.
    if (Unbenannt(sitz)) {
        NamenlosSchliessen(sitz);
        return;
    }

    // The seat is the computer's before anything is told of it: a box runs
    // an event loop, in which the peer must no longer count as seated. The
    // box itself waits for the event loop when a handler or the pump
    // removes the player.
    const Anschluss* war = einlass_.AmSitz(sitz);
    const bool vonGegenseite = war && war->ausgang == Anschluss::Ausgang::Getrennt;
    SitzLeeren(sitz);
    if (zeigen)
        Hinweisen(vonGegenseite ? "Die Verbindung wurde von " + name + " getrennt!"
                                : "Die Verbindung zu Spieler " + name + " wurde getrennt!",
                  InfoSymbol);

    if (LobbyOffen() && t.Netz.SpielerVerbunden < 4 && LobbytischMitNachzueglern(t_)) a.LauschenZeigen(t, true);

    const std::string abgemeldet = "*** " + name + " ist abgemeldet ****";
    if (AlleinAmTisch(t)) {
        const int stand = t.Netz.Sitzungsstand;
        if (stand != 1 && stand != 3) {
            if (LobbytischMitNachzueglern(t_)) {
                t.Netz.Netzspiel = -1;
                a.Statustext(t, "Bereit und warte auf Mitspieler");
                a.StatusleisteZeigen(t, true);
            } else {
                t.Netz.Netzspiel = 0;
                a.StatusleisteZeigen(t, false);
                a.NetzbildZeigen(t, false);
                t.Menues.Automatik.Aktiv = -1;
                a.MenuesAktualisieren(t);
                if (chatfensterSchliessen) chatfensterSchliessen();
                NetzVorbei();
            }
        } else if (wartefensterAktiv && wartefensterAktiv() && LobbyOffen()) {
            // Before the start the lobby table goes on waiting for players.
            a.Piepen(t);
            t.Netz.Netzspiel = -1;
            a.Statustext(t, "Bereit und warte auf Mitspieler");
            a.StatusleisteZeigen(t, true);
        }
        ChatZeileAnhaengen(t, abgemeldet);
        if (t.Netz.NachzueglerErlaubt != -1 && !LobbyOffen() && chatfensterSchliessen) chatfensterSchliessen();
    } else {
        ChatZeileAnhaengen(t, abgemeldet);
        if (t.Einst.Sprachausgabe == -1) TonAbspielen(t, 62, false);
        for (int s = 2; s <= 4; ++s) SendeChatAnClient(t, s, "*** " + name + " ist abgemeldet! ***");
        t.Einst.Spielername[sitz] = neu;
        for (int s = 2; s <= 4; ++s) SendeServerdaten(t, s, "Name" + std::to_string(sitz), neu);
    }

    t.Einst.Spielername[sitz] = neu;
    a.NamenAnzeigen(t);
}

// The seat is the computer's again, and its connection is forgotten with
// everything awaited of it, its greeting, its questions, its pairing and
// its chat connection, all in its record: every way a seat is left goes here.
void NetzPort::SitzLeeren(int sitz) { Vergessen(sitz); }

void NetzPort::NamenlosSchliessen(int sitz) {
    Tisch& t = t_;
    SitzLeeren(sitz);
    t.Einst.Spielername[sitz] = Computername(sitz);
    if (LobbyOffen() && t.Netz.SpielerVerbunden < 4 && LobbytischMitNachzueglern(t_)) t.ports.anzeige->LauschenZeigen(t, true);
    t.ports.anzeige->NamenAnzeigen(t);
}

}  // namespace dozo
