// A connection lost: a seat whose player went or stopped reading, the
// listener that failed, and a client that lost its host or was turned away.
#include "net/netzport.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "game/mitteilung.h"
#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "game/ton.h"
#include "game/zeichensatz.h"
#include "net/rahmen.h"
#include "net/sitze.h"

namespace dozo {

using namespace netzsitz;

namespace {

constexpr int KritischSymbol = 16;

std::string Verbindungsfrage() {
    const std::string& lf = Zeilenumbruch;
    return "Die Verbindung zum Server ist unterbrochen!" + lf +
           "Möchten Sie ins Foyer zurückkehren oder das Programm beenden?" + lf + lf + "Mit \"Ja\" zurück ins Foyer;" +
           lf + "mit \"Nein\" Programm beenden!";
}

// The lost host, told once the handler has returned. A table reached
// through the lobby leads back into it, whether or not the lobby's server
// is still there (the restart logs on afresh, the shutdown writes the nick
// for it into the lobby); any other table ends the program.
void VerlustMelden(Tisch& t, bool lobby, const std::string& text) {
    if (lobby) {
        if (t.ports.anzeige->JaNeinFrage(t, Verbindungsfrage()) == -1) t.Netz.ZurueckInsFoyer = -1;
        return;
    }
    t.ports.anzeige->InfoZeigen(t, text + Zeilenumbruch + "Das Programm wird beendet!", KritischSymbol);
    t.Netz.ZurueckInsFoyer = 0;
}

}  // namespace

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
    const std::string fehler = lauscher_ ? std::to_string(static_cast<int>(lauscher_->serverError())) + ": " +
                                               lauscher_->errorString().toStdString()
                                         : "-1: Keine Verbindung";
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
    Ableiten();
    chat_->LauschenBeenden();
    if (netzadapterLesen) t.Einst.Netzadapter = netzadapterLesen();
    if (chatfensterSchliessen) chatfensterSchliessen();
    NetzVorbei();
}

bool NetzPort::Abweisung() {
    Tisch& t = t_;
    // A host closes a connection before it took its name only when it turns
    // it away (a full table, a running game, no admission, a seat another
    // player's name took, a name that did not come in time): the player was
    // not at the table yet. The player goes back to the network setup,
    // which tells why; a table of the lobby has its own way back, into the
    // foyer.
    // What the host sent and the pump has not read yet counts too: a name
    // refused and asked again just before the close was not taken.
    for (std::string rest = eintritt_.Verbindung().puffer; rest.find(Endezeichen) != std::string::npos;) {
        std::string nachricht;
        NachrichtSchneiden(rest, nachricht);
        eintritt_.Empfangen(AusAnsi(nachricht));
    }
    if (t.Netz.LobbySpiel == -1 || !eintritt_.VorDemTisch()) return false;
    // The setup's wait for the connection has its answer either way; what
    // comes after it looks at the refusal. Once greeted, the client waits
    // for its start, which ends with the network game.
    eintritt_.Abweisen();
    Entsorgen(eintritt_.Verbindung().s);
    eintritt_.Verbindung().s = nullptr;
    if (t.Netz.EigenerServerSitz != 0) t.Netz.Netzspiel = 0;
    return true;
}

void NetzPort::ClientGetrennt() {
    Tisch& t = t_;
    if (!eintritt_.Steht() || eintritt_.Beendet()) return;
    if (Abweisung()) return;
    eintritt_.Verlieren();
    // The box and what follows its answer come from the event loop; the
    // game's waits stop as the table ends.
    const bool lobby = t.Netz.LobbySpiel == -1;
    Mitteilen([this, &t, lobby] {
        VerlustMelden(t, lobby, "Die Verbindung zum Server ist unterbrochen!");
        t.Netz.Netzspiel = 0;
        TonDateiSchliessen(t);
        chat_->ClientSchliessen();
        Beenden();
    });
}

void NetzPort::ClientFehler() {
    Tisch& t = t_;
    if (!Netzspiel(t) || eintritt_.Beendet()) return;  // the setup's connect wait notices it by its time-out
    if (eintritt_.Steht() && Abweisung()) return;
    eintritt_.Verlieren();
    QTcpSocket* client = eintritt_.Verbindung().s;
    if (client) disconnect(client, nullptr, this, nullptr);
    const bool lobby = t.Netz.LobbySpiel == -1;
    // The box ends the connection that failed, whatever holds its place by then.
    Mitteilen([this, &t, lobby, s = QPointer<QTcpSocket>(client)] {
        VerlustMelden(t, lobby, "Fehler! Die Verbindung zum Server ist unterbrochen!");
        if (s && eintritt_.Verbindung().s == s.data()) eintritt_.Verbindung().s = nullptr;
        Entsorgen(s.data());
        Beenden();
    });
}

}  // namespace dozo
