// A connection lost: a seat whose player went or stopped reading, and the
// listener that failed. (A client that lost its host or was turned away:
// Anbindung, anbindung.cpp.)
#include "net/netzport.h"

#include <QTcpSocket>
#include <QTimer>

#include "game/mitteilung.h"
#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "net/sitze.h"

namespace dozo {

using namespace netzsitz;

void NetzPort::Verloren(int sitz) {
    const Einlass::Nr nr = einlass_.AufSitz(sitz);
    if (!einlass_.Verlieren(nr)) return;
    // Removed from the event loop, not from inside the send: the caller may
    // be in the middle of a sequence of sends to several seats. The
    // connection is the one of this moment, whoever holds the seat by then.
    QTimer::singleShot(0, this, Behandler(t_.ports.mitteilungen, "Verloren", [this, nr] {
        const Anschluss* jetzt = einlass_.Verbindung(nr);
        if (!jetzt || jetzt->ausgang != Anschluss::Ausgang::Verloren) return;
        const int sitz = einlass_.SitzVon(nr);
        Abmelden(sitz, true);
        SitzSchliessen(sitz);
    }));
}

// --- Connection loss ------------------------------------------------------------------

void NetzPort::SitzGetrennt(Einlass::Nr nr) {
    const int sitz = einlass_.SitzVon(nr);
    if (sitz == 0) return;
    einlass_.Getrennt(nr);
    Abmelden(sitz, true);
}

void NetzPort::SitzFehler(Einlass::Nr nr) {
    Tisch& t = t_;
    const int sitz = einlass_.SitzVon(nr);
    if (sitz == 0) return;
    const std::string fehler = Fehlertext(Socket(sitz));
    SitzSchliessen(sitz);
    if (!Empfaenger(t, sitz)) return;
    if (Unbenannt(sitz)) {
        Abmelden(sitz, false);
        return;
    }
    Hinweisen("Netzwerkfehler! " + fehler + Zeilenumbruch + "Der Computer übernimmt die Rolle von " +
                  t.Einst.Spielername[sitz] + " !",
              KritischSymbol);
    Abmelden(sitz, false);
    if (AlleinAmTisch(t) && !LobbyOffen() && chatfensterSchliessen) chatfensterSchliessen();
}

void NetzPort::LauschFehler() {
    Tisch& t = t_;
    const std::string fehler = pforte_.Fehlertext();
    LauschenBeenden();
    Hinweisen("Netzwerkfehler! " + fehler + Zeilenumbruch + "Der Computer übernimmt die Rolle der Mitspieler!",
              KritischSymbol);
    t.Netz.Netzspiel = 0;
    for (int s = 2; s <= 4; ++s) {
        // The clients learn it from their connections, which close now: a
        // computer seat has no connection left open.
        SitzLeeren(s);
    }
    t.ports.anzeige->NamenAnzeigen(t);
    // Those beside the table go with the seats: nothing is left to wait for.
    for (const Anschluss& a : einlass_.AllesWeg()) Entsorgen(a);
    chat_->LauschenBeenden();
    if (netzadapterLesen) t.Einst.Netzadapter = netzadapterLesen();
    if (chatfensterSchliessen) chatfensterSchliessen();
    NetzVorbei();
}

}  // namespace dozo
