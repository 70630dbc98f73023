// The network table's transport: the listening socket and the game
// connections, their disposal, the roles a lobby table gives, and sending.
#include "net/netzport.h"

#include <algorithm>
#include <stdexcept>
#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QTcpSocket>

#include "game/mitteilung.h"
#include "game/netzbild.h"
#include "game/netzrolle.h"
#include "game/tisch.h"
#include "net/chat.h"
#include "net/hostparser.h"
#include "net/rahmen.h"
#include "net/raum.h"
#include "net/sitze.h"

namespace dozo {

using namespace netzsitz;

NetzPort::NetzPort(Tisch& t, QObject* eltern) : QObject(eltern), t_(t) {
    einlass_.RaumBegrenzen(RaumFuer(Deskriptorgrenze(), MaxNamenlose, Einlass::HoechsterRaum));
    pumpe_.setInterval(PumpenTakt);
    begruessung_.setInterval(BegruessungsTakt);
    einstellung_.setInterval(EinstellungsTakt);
    // The pump applies the messages as a click applies a move: it is a step
    // of the game, whose waits and boxes are the game's; what the network
    // table has to tell meanwhile waits until the step has returned.
    connect(&pumpe_, &QTimer::timeout, this, [this] {
        Ereignisrahmen r(t_.ports.mitteilungen->Lage(), "Pumpe", Ereignisrahmen::Art::Spielschritt);
        if (spielschritt)
            spielschritt([this] { PumpenTick(); });
        else
            PumpenTick();
    });
    connect(&begruessung_, &QTimer::timeout, this, Behandler(t_.ports.mitteilungen, "Begruessung", [this] { BegruessungsTick(); }));
    connect(&einstellung_, &QTimer::timeout, this, Behandler(t_.ports.mitteilungen, "Einstellung", [this] { EinstellungsTick(); }));
    // Every change of the seats' records, whatever path it takes, gives the
    // table its copies of them anew.
    einlass_.BeiAenderung([this] { Ableiten(); });
    pforte_.neueVerbindung = [this] { NeueVerbindung(); };
    pforte_.fehler = [this] { LauschFehler(); };
    anbindung_.beenden = [this] { Beenden(); };
    anbindung_.aufNaechstesSpiel = [this] {
        if (wartefensterStatus) wartefensterStatus("Warte auf nächstes Spiel...");
    };
}

NetzPort::~NetzPort() {
    // The chat lets the records go, and their chat connections with them.
    if (sitzchat_) sitzchat_->SitzeLesen(nullptr);
    einlass_.BeiAenderung(nullptr);
    // No event of a socket may reach a port that is going away.
    for (const Anschluss& a : einlass_.AllesWeg())
        if (a.s) disconnect(a.s, nullptr, this, nullptr);
    if (QTcpSocket* c = anbindung_.Socket()) disconnect(c, nullptr, &anbindung_, nullptr);
    pforte_.neueVerbindung = nullptr;
    pforte_.fehler = nullptr;
}

Anschluss& NetzPort::Von(int sitz) {
    if (sitz < 2 || sitz > 4) throw std::out_of_range("Sitz " + std::to_string(sitz));
    return einlass_.Sitzend(sitz);
}

void NetzPort::OhneVerbindungSitzend(int sitz) {
    Von(sitz);
    Ableiten();
}

QTcpSocket* NetzPort::Socket(int verbindung) const {
    if (verbindung == 1) return anbindung_.Socket();
    const Anschluss* a = einlass_.AmSitz(verbindung);
    return a ? a->s : nullptr;
}

const std::string& NetzPort::Empfangspuffer(int verbindung) const {
    static const std::string leer;
    if (verbindung == 1) return anbindung_.Puffer();
    if (verbindung < 2 || verbindung > 4) throw std::out_of_range("Verbindung " + std::to_string(verbindung));
    const Anschluss* a = einlass_.AmSitz(verbindung);
    return a ? a->puffer : leer;
}

int NetzPort::OffeneFragen(int sitz) const {
    const Anschluss* a = einlass_.AmSitz(sitz);
    return a ? a->fragen : 0;
}

std::string NetzPort::ChatSchluessel(int sitz) const {
    const Anschluss* a = einlass_.AmSitz(sitz);
    return a ? a->schluessel : std::string();
}

void NetzPort::Mitteilen(std::function<void()> box) { t_.ports.mitteilungen->Anstellen(eigner_, std::move(box)); }

void NetzPort::Hinweisen(const std::string& text, int symbol) {
    Tisch& t = t_;
    t.ports.mitteilungen->Melden(eigner_, text, [&t, text, symbol] { t.ports.anzeige->InfoZeigen(t, text, symbol); });
}

void NetzPort::Entsorgen(QTcpSocket* s) { entsorgung_.Wegwerfen(s, this); }

void NetzPort::Entsorgen(const Anschluss& a) {
    Entsorgen(a.s);
    // The chat's handlers of it are keyed by the record, which is gone.
    entsorgung_.Wegwerfen(a.chat.s, nullptr);
}

void NetzPort::ChatAnschliessen(Chat& chat) {
    ChatSetzen(chat);
    // A seat's chat connection pairs with its game connection's record by
    // its address and key, and lives there; one beside the table waits with
    // its key until that connection takes a seat.
    if (sitzchat_ && sitzchat_ != &chat) sitzchat_->SitzeLesen(nullptr);
    sitzchat_ = &chat;
    chat.SitzeLesen(&einlass_);
    // A seat that leaves its chat unread is lost as one that leaves its game unread.
    chat.sitzVerloren = [this](int sitz) { Verloren(sitz); };
    chat.spielVerbunden = [this] { return anbindung_.Steht(); };
    chat.hostOhneSchluessel = [this] { return anbindung_.HostOhneSchluessel(); };
}

// --- Sockets ------------------------------------------------------------------

bool NetzPort::Lauschen(quint16 port, const QString& adresse) {
    // The role chosen counts the players anew: a host sits at his table.
    Ableiten();
    return pforte_.Lauschen(port, adresse);
}

quint16 NetzPort::Lauschport() const { return pforte_.Port(); }

void NetzPort::LauschenBeenden() { pforte_.Beenden(); }

std::string NetzPort::LauschFehlertext() const { return pforte_.Fehlertext(); }

bool NetzPort::LauschtNoch() const { return pforte_.LauschtNoch(); }

void NetzPort::Verbinden(const QString& host, quint16 port) {
    // A client counts nobody at its own table: its players are its host's.
    Ableiten();
    anbindung_.Verbinden(host, port);
}

void NetzPort::SitzSchliessen(int sitz) { Entsorgen(einlass_.Schliessen(einlass_.AufSitz(sitz))); }

void NetzPort::Vergessen(Einlass::Nr nr) {
    Entsorgen(einlass_.Weg(nr));
}

void NetzPort::AllesSchliessen() {
    pumpe_.stop();
    begruessung_.stop();
    einstellung_.stop();
    for (const Anschluss& a : einlass_.AllesWeg()) Entsorgen(a);
    LauschenBeenden();
    anbindung_.Schliessen();
}

void NetzPort::NetzVorbei() {
    pumpe_.stop();
    begruessung_.stop();
    einstellung_.stop();
    if (timerStoppen) timerStoppen();
}

bool NetzPort::SitzVerbunden(int sitz) const {
    const QTcpSocket* s = sitz >= 2 && sitz <= 4 ? Socket(sitz) : nullptr;
    return s && s->state() == QAbstractSocket::ConnectedState;
}

bool NetzPort::LobbyOffen() const { return t_.ports.lobby->Verbunden(); }

void NetzPort::Beenden() {
    if (sofortBeenden) {
        sofortBeenden();
        return;
    }
    // Without the program's own shutdown the window's ends it; the network
    // game is over already, so it asks nothing.
    t_.Netz.Netzspiel = 0;
    t_.ports.anzeige->ProgrammBeenden(t_);
}

// --- The roles ----------------------------------------------------------------------

void NetzPort::NeuePartieRolle(Tisch& t) {
    if (LobbytischMitNachzueglern(t))
        t.Netz.Netzspiel = -1;
    else
        Netz::NeuePartieRolle(t);
}

void NetzPort::LobbyClientGewaehlt(Tisch& t) { t.Netz.IstClient = -1; }

void NetzPort::LobbyHostGewaehlt(Tisch& t) { t.Netz.IstServer = -1; }

void NetzPort::LobbyRollenLoesen(Tisch& t) {
    t.Netz.IstServer = 0;
    t.Netz.IstClient = 0;
}

// --- Sending ------------------------------------------------------------------------

int NetzPort::SendeServerdaten(Tisch& t, int sitz, const std::string& tag, const std::string& daten) {
    if (sitz < 2 || sitz > 4 || !Empfaenger(t, sitz)) return 0;
    AktivitaetsbildWaehlen(t);
    t.ports.anzeige->NetzbildZeigen(t, true);
    const Einlass::Nr nr = einlass_.AufSitz(sitz);
    const Anschluss* a = einlass_.Verbindung(nr);
    QTcpSocket* s = a ? a->s : nullptr;
    const std::string bytes = Drahtnachricht(tag, daten);
    // A seat that stopped reading is on its way out: what is meant for it is
    // dropped without a box of its own.
    if (a && a->ausgang == Anschluss::Ausgang::Verloren) return 0;
    if (s && s->state() == QAbstractSocket::ConnectedState &&
        s->bytesToWrite() + static_cast<qint64>(bytes.size()) > MaxUnversandt) {
        Verloren(sitz);
        return 0;
    }
    if (!s || s->state() != QAbstractSocket::ConnectedState ||
        s->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        // The message is lost; a lost connection is the socket events'
        // business. One that never gave its name was nobody at the table:
        // no box for it.
        if (!Unbenannt(sitz))
            Hinweisen("Netzwerkfehler " + Fehlertext(s), InfoSymbol);
        return 0;
    }
    s->flush();
    // The question is noted as sent; its answer is read by the socket's own
    // events after this send has returned, never inside it. The write may
    // have failed at once and the seat been emptied by its error: then
    // nobody is asked.
    einlass_.Gefragt(nr, tag);
    t.ports.anzeige->NetzbildWaehlen(t, 0);
    t.ports.anzeige->NetzbildZeigen(t, true);
    return -1;
}

int NetzPort::SendeClientdaten(Tisch& t, const std::string& tag, const std::string& daten) {
    return anbindung_.Senden(t, tag, daten);
}

qint64 NetzPort::Unversandt(int verbindung) const {
    const QTcpSocket* s = verbindung >= 1 && verbindung <= 4 ? Socket(verbindung) : nullptr;
    return s ? s->bytesToWrite() : 0;
}

void NetzPort::AnRemoteSenden(const std::string& tag, const std::string& daten) {
    for (int s = 2; s <= 4; ++s)
        if (t_.Mitspieler[s].IstComputer == 0) SendeServerdaten(t_, s, tag, daten);
}

void NetzPort::ChatfensterZeigen(Tisch&) {
    if (chatfensterZeigen && !(chatfensterSichtbar && chatfensterSichtbar())) chatfensterZeigen();
}

void NetzPort::SendeChatAnClient(Tisch& t, int sitz, const std::string& text) {
    if (sitz < 2 || sitz > 4 || !Empfaenger(t, sitz)) return;
    chat_->SendeChatAnClient(sitz, text);
}

}  // namespace dozo
