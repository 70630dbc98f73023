// A new connection at the host's table: whether it is taken, the seat it
// takes, and the admissions the lobby hands out for its players.
#include "net/netzport.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "game/mitteilung.h"
#include "game/netzrolle.h"
#include "game/tisch.h"
#include "net/begruessung.h"
#include "net/chat.h"
#include "net/sitze.h"

namespace dozo {

using namespace netzsitz;

// --- Accepting a client ---------------------------------------------------------

void NetzPort::NeueVerbindung() {
    Tisch& t = t_;
    while (QTcpSocket* neu = pforte_.Naechste()) {
        // A running game takes newcomers only at a table that admits late
        // joiners; a lobby table only the players its lobby let in.
        const bool annehmen = Netzspiel(t) && (t.Netz.Sitzungsstand != 2 || LobbytischMitNachzueglern(t_));
        // A free seat takes the connection; when every open seat is held by
        // one without a name, it waits beside the table for its own. Past
        // that it is turned away at once, without touching the table or a
        // lobby admission; the client learns it from the close before any
        // greeting.
        const auto platz = [&] {
            int sitz = annehmen ? FreierPlatz() : 0;
            bool daneben = false;
            if (annehmen && sitz == 0)
                for (int s = 2; s <= 4; ++s) daneben = daneben || OhneNamen(s);
            return std::pair{sitz, daneben};
        };
        auto [sitz, daneben] = platz();
        // Nobody is turned away for his address: players share theirs, and
        // strangers have many. Only the room bounds them.
        bool nehmen = sitz != 0 || daneben;
        // A lobby table takes in whoever comes from an address its lobby let
        // a player in from; the admission is used up by the name taken.
        if (nehmen && t.Netz.LobbySpiel == -1 && !pforte_.Zugelassen(neu->peerAddress(), t.ports.zeit->Jetzt())) nehmen = false;
        if (!nehmen) {
            Entsorgen(neu);
            continue;
        }
        // A free seat takes the newcomer whatever the bound: the seats
        // themselves bound those on them. One who would wait beside the
        // table comes in only below the bound of connections without a
        // name, and at it one of them makes room: the one silent longest
        // since he was asked, or a chooser past his Bedenkzeit. Those that
        // just came or were asked a moment ago stay, so that several players
        // who come at once do not push each other out before any of them
        // could answer.
        if (sitz == 0) {
            while (einlass_.Namenlose() >= einlass_.Raum() && NamenloserMachtPlatz()) {
            }
            std::tie(sitz, daneben) = platz();
        }
        if (sitz != 0)
            Setzen(sitz, Ankommend(neu));
        else if (daneben && einlass_.Namenlose() < einlass_.Raum())
            AnwaerterAufnehmen(neu);
        else
            // Nobody may make room: the newcomer is turned away before any
            // greeting, and its client says the table is full.
            Entsorgen(neu);
    }
}

void NetzPort::Setzen(int sitz, Anschluss a, Einlass::Nr nr) {
    Tisch& t = t_;
    Vergessen(sitz);
    zuletztGesetzt_ = sitz;
    // One from beside the table keeps its place in the order of arrival,
    // what it went through and its record; any other begins its way here.
    // What it sent while it waited beside the table stays in front of its
    // buffer; what the socket still holds is appended behind it below.
    // At a table that takes late joiners it waits on the seat for a deal;
    // at any other the game has not begun, and the seat is its player's.
    const bool wartet = LobbytischMitNachzueglern(t_);
    if (nr != 0) einlass_.Eingesetzt(nr, wartet);
    else einlass_.Ankunft(sitz, std::move(a), wartet);
    if (t.Netz.SpielerVerbunden == 4) t.ports.anzeige->LauschenZeigen(t, false);
    const Einlass::Nr wer = einlass_.AufSitz(sitz);
    QTcpSocket* neu = einlass_.Verbindung(wer)->s;
    neu->setParent(this);
    Mitteilungen* const& wo = t.ports.mitteilungen;
    connect(neu, &QTcpSocket::readyRead, this, Behandler(wo, "SitzDaten", [this, wer] { SitzDaten(wer); }));
    connect(neu, &QTcpSocket::disconnected, this, Behandler(wo, "SitzGetrennt", [this, wer] { SitzGetrennt(wer); }));
    connect(neu, &QTcpSocket::errorOccurred, this, Behandler(wo, "SitzFehler", [this, wer](QAbstractSocket::SocketError e) {
        if (e != QAbstractSocket::RemoteHostClosedError) SitzFehler(wer);
    }));
    if (wartet) t.ports.anzeige->NamenAnzeigen(t);
    if (t.Netz.SpielerVerbunden == 2) begruessung_.start();
    // Data that came with the connection is already waiting.
    if (neu->bytesAvailable() > 0) SitzDaten(wer);
}

Anschluss NetzPort::Ankommend(QTcpSocket* neu) {
    Anschluss a;
    a.s = neu;
    a.adresse = Adresstext(neu->peerAddress());
    a.schluessel = NeuerSchluessel();
    return a;
}

void NetzPort::Ableiten() {
    Tisch& t = t_;
    for (int s = 2; s <= 4; ++s) {
        const Einlass::Platz p = einlass_.PlatzVon(s);
        t.Mitspieler[s].IstComputer = p == Einlass::Platz::Spielt ? 0 : -1;
        t.Mitspieler[s].WartetAufSpiel = p == Einlass::Platz::Wartet ? -1 : 0;
    }
    // A client counts nobody at its own table: its players are its host's.
    t.Netz.SpielerVerbunden = ClientGewaehlt(t) ? 0 : 1 + einlass_.Besetzt();
}

// --- Players let in by the lobby ------------------------------------------------

void NetzPort::BeitrittZulassen(Tisch& t, const std::string& adresse) { pforte_.Zulassen(adresse, t.ports.zeit->Jetzt()); }

}  // namespace dozo
