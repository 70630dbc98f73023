// The network table's transport: the listening socket and the game
// connections, the admission of new and lobby-announced players, reading and
// pumping the received messages, sending, and a lost connection.
#include "net/netzport.h"

#include <algorithm>
#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>

#include "game/mitteilung.h"
#include "game/netzbild.h"
#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "game/ton.h"
#include "net/begruessung.h"
#include "net/chat.h"
#include "net/client.h"
#include "net/hostparser.h"
#include "net/rahmen.h"
#include "net/sitze.h"
#include "game/zeichensatz.h"

namespace dozo {

using namespace netzsitz;

namespace {

constexpr int KritischSymbol = 16;

// A whole message with this tag at the head of a buffer. The name question
// and its answer pass while a window of the player's is in front (the rules
// the greeting shows come just before the question): the host gives the
// answer only so long, and a player reading the rules is no stranger.
bool VorneWartet(const std::string& puffer, std::string_view tag) {
    return puffer.rfind(tag, 0) == 0 && puffer.find(Endezeichen) != std::string::npos;
}

std::string Fehlertext(const QAbstractSocket* s) {
    if (!s) return "-1: Keine Verbindung";
    return std::to_string(static_cast<int>(s->error())) + ": " + s->errorString().toStdString();
}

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

NetzPort::NetzPort(Tisch& t, QObject* eltern) : QObject(eltern), t_(t) {
    pumpe_.setInterval(PumpenTakt);
    begruessung_.setInterval(BegruessungsTakt);
    einstellung_.setInterval(EinstellungsTakt);
    // The pump applies the messages as a click applies a move: it is a step
    // of the game, whose waits and boxes are the game's.
    connect(&pumpe_, &QTimer::timeout, this, &NetzPort::PumpenTick);
    connect(&begruessung_, &QTimer::timeout, this, [this] {
        Ereignisrahmen r("Begruessung");
        BegruessungsTick();
    });
    connect(&einstellung_, &QTimer::timeout, this, [this] {
        Ereignisrahmen r("Einstellung");
        EinstellungsTick();
    });
}

NetzPort::~NetzPort() {
    // No event of a socket may reach a port that is going away.
    for (QTcpSocket* s : sitze_)
        if (s) disconnect(s, nullptr, this, nullptr);
    if (client_) disconnect(client_, nullptr, this, nullptr);
    if (lauscher_) disconnect(lauscher_, nullptr, this, nullptr);
    for (const Anwaerter& a : anwaerter_) disconnect(a.s, nullptr, this, nullptr);
    for (QTcpSocket* s : entsorgung_)
        if (s) disconnect(s, nullptr, this, nullptr);
}

void NetzPort::Mitteilen(std::function<void()> box) { t_.ports.mitteilungen->Anstellen(eigner_, std::move(box)); }

void NetzPort::Hinweisen(const std::string& text, int symbol) {
    Tisch& t = t_;
    t.ports.mitteilungen->Melden(eigner_, text, [&t, text, symbol] { t.ports.anzeige->InfoZeigen(t, text, symbol); });
}

void NetzPort::Entsorgen(QTcpSocket* s) {
    if (!s) return;
    // From now on no event of it reaches the table; it is ours to free,
    // whatever becomes of the listener that took it.
    disconnect(s, nullptr, this, nullptr);
    s->setParent(this);
    if (std::find(entsorgung_.begin(), entsorgung_.end(), s) != entsorgung_.end()) return;
    entsorgung_.push_back(s);
    // Closed and freed from the event loop: the caller may be one of the
    // socket's own handlers, with the socket's code still above it.
    if (entsorgung_.size() == 1) QMetaObject::invokeMethod(this, [this] { EntsorgungAusfuehren(); }, Qt::QueuedConnection);
}

void NetzPort::EntsorgungAusfuehren() {
    const std::vector<QPointer<QTcpSocket>> liste = std::move(entsorgung_);
    entsorgung_.clear();
    for (const QPointer<QTcpSocket>& s : liste) {
        if (!s) continue;
        s->abort();
        s->deleteLater();
    }
}

void NetzPort::ChatAnschliessen(Chat& chat) {
    chatAnClient = [&chat](int sitz, const std::string& text) { chat.SendeChatAnClient(sitz, text); };
    chatGruss = [&chat](int sitz, const std::string& text) { chat.NachPaarungSenden(sitz, text); };
    chatSitzSchliessen = [&chat](int sitz) { chat.SitzSchliessen(sitz); };
    chatLauschenBeenden = [&chat] { chat.LauschenBeenden(); };
    chatClientSchliessen = [&chat] { chat.ClientSchliessen(); };
    chatSchluessel = [&chat](const std::string& k) { chat.SchluesselSenden(k); };
    chatSitzNachholen = [&chat](int sitz) { chat.Nachholen(sitz); };
    // The chat connection of one beside the table waits with its key until
    // that connection takes a seat.
    chat.beiseite = [this](const std::string& adresse, const std::string& schluessel) {
        return std::any_of(anwaerter_.begin(), anwaerter_.end(), [&](const Anwaerter& a) {
            return a.adresse == adresse && (schluessel.empty() || a.schluessel == schluessel);
        });
    };
    // A seat that leaves its chat unread is lost as one that leaves its game unread.
    chat.sitzVerloren = [this](int sitz) { Verloren(sitz); };
    chat.PaarungLesen(Paarung);
}

// --- Sockets ------------------------------------------------------------------

bool NetzPort::Lauschen(quint16 port, const QString& adresse) {
    LauschenBeenden();
    lauscher_ = new QTcpServer(this);
    connect(lauscher_, &QTcpServer::newConnection, this, [this] {
        Ereignisrahmen r("NeueVerbindung");
        NeueVerbindung();
    });
    connect(lauscher_, &QTcpServer::acceptError, this, [this] {
        Ereignisrahmen r("LauschFehler");
        LauschFehler();
    });
    const QHostAddress wo = adresse.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(adresse);
    return lauscher_->listen(wo, port);
}

quint16 NetzPort::Lauschport() const { return lauscher_ ? lauscher_->serverPort() : 0; }

void NetzPort::LauschenBeenden() {
    if (!lauscher_) return;
    disconnect(lauscher_, nullptr, this, nullptr);
    lauscher_->close();
    lauscher_->deleteLater();
    lauscher_ = nullptr;
}

std::string NetzPort::LauschFehlertext() const {
    if (!lauscher_) return "-1: Keine Verbindung";
    return std::to_string(static_cast<int>(lauscher_->serverError())) + ": " + lauscher_->errorString().toStdString();
}

bool NetzPort::LauschtNoch() const { return lauscher_ && lauscher_->isListening(); }

void NetzPort::Verbinden(const QString& host, quint16 port) {
    Entsorgen(client_);
    t_.Netz.ClientVerbunden = 0;
    empfangspuffer_[1].clear();
    Paarung.ChatSchluessel[1].clear();
    verbindungGescheitert_ = false;
    abgewiesen_ = false;
    clientVerloren_ = false;
    nameGegeben_ = false;
    client_ = new QTcpSocket(this);
    connect(client_, &QTcpSocket::destroyed, [frei = freigegeben_] { ++*frei; });
    connect(client_, &QTcpSocket::connected, this, [this] { t_.Netz.ClientVerbunden = -1; });
    connect(client_, &QTcpSocket::readyRead, this, [this] {
        Ereignisrahmen r("ClientDaten");
        ClientDaten();
    });
    connect(client_, &QTcpSocket::disconnected, this, [this] {
        Ereignisrahmen r("ClientGetrennt");
        ClientGetrennt();
    });
    connect(client_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        Ereignisrahmen r("ClientFehler");
        // A refused or unreachable host is known at once, not only when
        // the setup's wait runs out.
        if (t_.Netz.ClientVerbunden != -1) verbindungGescheitert_ = true;
        // A closed connection is the disconnected event's, not an error.
        if (e != QAbstractSocket::RemoteHostClosedError) ClientFehler();
    });
    client_->connectToHost(host, port);
}

void NetzPort::SitzSchliessen(int sitz) {
    QTcpSocket* s = sitze_[sitz];
    if (!s) return;
    sitze_[sitz] = nullptr;
    verloren_[sitz] = false;
    Entsorgen(s);
}

void NetzPort::AllesSchliessen() {
    pumpe_.stop();
    begruessung_.stop();
    einstellung_.stop();
    for (int s = 2; s <= 4; ++s) {
        SitzSchliessen(s);
        namenlos_[s] = false;
        namensfrist_[s] = 0;
        bedenkenBis_[s] = 0;
    }
    while (!anwaerter_.empty()) AnwaerterSchliessen(anwaerter_.front().s);
    LauschenBeenden();
    Entsorgen(client_);
    client_ = nullptr;
}

bool NetzPort::SitzVerbunden(int sitz) const {
    return sitz >= 2 && sitz <= 4 && sitze_[sitz] && sitze_[sitz]->state() == QAbstractSocket::ConnectedState;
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

// --- Accepting a client ---------------------------------------------------------

void NetzPort::NeueVerbindung() {
    Tisch& t = t_;
    while (lauscher_ && lauscher_->hasPendingConnections()) {
        QTcpSocket* neu = lauscher_->nextPendingConnection();
        if (!neu) break;
        ++angenommen_;
        connect(neu, &QTcpSocket::destroyed, [frei = freigegeben_] { ++*frei; });
        // A running game takes newcomers only at a table that admits late
        // joiners; a lobby table only the players its lobby let in.
        const bool annehmen = Netzspiel(t) && (t.Netz.Sitzungsstand != 2 || LobbytischMitNachzueglern(t_));
        // A free seat takes the connection; when every open seat is held by
        // one without a name, it waits beside the table for its own. Past
        // that it is turned away at once, without touching the table or a
        // lobby admission; the client learns it from the close before any
        // greeting.
        const auto platz = [&] {
            int sitz = annehmen && t.Netz.SpielerVerbunden != 4 ? FreierSitz(t) : 0;
            bool daneben = false;
            if (annehmen && sitz == 0)
                for (int s = 2; s <= 4; ++s) daneben = daneben || OhneNamen(s);
            return std::pair{sitz, daneben};
        };
        auto [sitz, daneben] = platz();
        bool nehmen = sitz != 0 || daneben;
        if (nehmen && t.Netz.LobbySpiel == -1 && !ZulassungEinloesen(neu->peerAddress())) nehmen = false;
        if (!nehmen) {
            Entsorgen(neu);
            continue;
        }
        // At the bound of connections without a name the oldest of them
        // makes room: a stranger who stays silent, or comes again and again,
        // is soon the oldest, and never keeps a real player out.
        while (NamenloseZahl() >= MaxNamenlose && AeltesterNamenloserGeht()) {
        }
        std::tie(sitz, daneben) = platz();
        if (sitz != 0)
            Setzen(sitz, neu, NeuerSchluessel(), {});
        else if (daneben)
            AnwaerterAufnehmen(neu);
        else
            Entsorgen(neu);
    }
}

bool NetzPort::AeltesterNamenloserGeht() {
    // The oldest connection without a name goes, whether it kept silent or
    // answered with a name it could not take. One whose player chooses
    // another name is spared for the Bedenkzeit after its answer, and goes
    // within it only when nobody else is left; past it, it is no longer
    // spared at the expense of a player who waits for a seat.
    const long long jetzt = t_.ports.zeit->Jetzt();
    for (const bool auchBedenkende : {false, true}) {
        int sitz = 0;
        unsigned long long erster = 0;
        for (int s = 2; s <= 4; ++s)
            if (OhneNamen(s) && (auchBedenkende || !Bedenkt(s)) && (erster == 0 || ankunft_[s] < erster)) {
                sitz = s;
                erster = ankunft_[s];
            }
        QTcpSocket* daneben = nullptr;
        for (const Anwaerter& a : anwaerter_)
            if ((auchBedenkende || jetzt >= a.bedenkenBis) && (erster == 0 || a.ankunft < erster)) {
                daneben = a.s;
                erster = a.ankunft;
            }
        // Nobody at the table learns of it: it was nobody there.
        if (daneben) AnwaerterSchliessen(daneben);
        else if (sitz != 0) NamenlosSchliessen(sitz);
        if (daneben || sitz != 0) return true;
    }
    return false;
}

void NetzPort::Setzen(int sitz, QTcpSocket* neu, const std::string& schluessel, std::string schon) {
    Tisch& t = t_;
    begruessungOffen_[sitz] = HostsitzBeimClient(sitz);
    if (++t.Netz.SpielerVerbunden == 4) t.ports.anzeige->LauschenZeigen(t, false);
    SitzSchliessen(sitz);
    t.Netz.AngenommenerSitz = sitz;
    // What it sent while it waited beside the table comes first; what the
    // socket still holds is appended behind it below.
    empfangspuffer_[sitz] = std::move(schon);
    ankunft_[sitz] = ++ankuenfte_;
    t.Netz.OffeneFragen[sitz] = 0;
    t.Netz.Abgelehnt[sitz] = 0;
    Paarung.Sitzadresse[sitz] = Adresstext(neu->peerAddress());
    Paarung.ChatSchluessel[sitz] = schluessel;
    vonGegenseite_[sitz] = false;
    namenlos_[sitz] = false;
    namensfrist_[sitz] = 0;
    bedenkenBis_[sitz] = 0;
    sitze_[sitz] = neu;
    neu->setParent(this);
    connect(neu, &QTcpSocket::readyRead, this, [this, sitz] {
        Ereignisrahmen r("SitzDaten");
        SitzDaten(sitz);
    });
    connect(neu, &QTcpSocket::disconnected, this, [this, sitz] {
        Ereignisrahmen r("SitzGetrennt");
        SitzGetrennt(sitz);
    });
    connect(neu, &QTcpSocket::errorOccurred, this, [this, sitz](QAbstractSocket::SocketError e) {
        Ereignisrahmen r("SitzFehler");
        if (e != QAbstractSocket::RemoteHostClosedError) SitzFehler(sitz);
    });
    if (LobbytischMitNachzueglern(t_)) {
        t.Mitspieler[sitz].WartetAufSpiel = -1;
        t.ports.anzeige->NamenAnzeigen(t);
    } else {
        t.Mitspieler[sitz].IstComputer = 0;
    }
    if (t.Netz.SpielerVerbunden == 2) begruessung_.start();
    // Data that came with the connection is already waiting.
    if (neu->bytesAvailable() > 0) SitzDaten(sitz);
}

bool NetzPort::Waehlt(int sitz) const {
    return sitz >= 2 && sitz <= 4 && sitze_[sitz] && namenlos_[sitz] && bedenkenBis_[sitz] != 0;
}

bool NetzPort::Bedenkt(int sitz) const { return Waehlt(sitz) && t_.ports.zeit->Jetzt() < bedenkenBis_[sitz]; }

void NetzPort::WahlBeginnen(long long& bedenkenBis, long long& frist) const {
    if (bedenkenBis != 0) return;
    const long long jetzt = t_.ports.zeit->Jetzt();
    // Never 0, which means no choice under way, whatever the clock says.
    bedenkenBis = std::max(jetzt + Bedenkzeit, 1LL);
    frist = jetzt + Waehlfrist;
}

bool NetzPort::OhneNamen(int sitz) const { return sitz >= 2 && sitz <= 4 && sitze_[sitz] && Unbenannt(sitz); }

bool NetzPort::Unbenannt(int sitz) const {
    return sitz >= 2 && sitz <= 4 && (begruessungOffen_[sitz] > 0 || namenlos_[sitz]);
}

std::size_t NetzPort::NamenloseZahl() const {
    std::size_t n = anwaerter_.size();
    for (int s = 2; s <= 4; ++s) n += OhneNamen(s) ? 1 : 0;
    return n;
}

// --- Connections beside the table -------------------------------------------------

NetzPort::Anwaerter* NetzPort::AnwaerterVon(const QTcpSocket* s) {
    for (Anwaerter& a : anwaerter_)
        if (a.s == s) return &a;
    return nullptr;
}

void NetzPort::AnwaerterAufnehmen(QTcpSocket* neu) {
    neu->setParent(this);
    anwaerter_.push_back({neu, {}, NeuerSchluessel(), Adresstext(neu->peerAddress()), 0, 0, 0, 0, ++ankuenfte_, {}});
    connect(neu, &QTcpSocket::readyRead, this, [this, neu] {
        Ereignisrahmen r("AnwaerterDaten");
        AnwaerterDaten(neu);
    });
    connect(neu, &QTcpSocket::disconnected, this, [this, neu] {
        Ereignisrahmen r("AnwaerterGetrennt");
        AnwaerterSchliessen(neu);
    });
    connect(neu, &QTcpSocket::errorOccurred, this, [this, neu](QAbstractSocket::SocketError) {
        Ereignisrahmen r("AnwaerterFehler");
        AnwaerterSchliessen(neu);
    });
    if (!begruessung_.isActive()) begruessung_.start();
    if (neu->bytesAvailable() > 0) AnwaerterDaten(neu);
}

void NetzPort::AnwaerterDaten(QTcpSocket* s) {
    Anwaerter* a = AnwaerterVon(s);
    if (!a) return;
    const QByteArray eingang = s->readAll();
    if (!PufferAnhaengen(a->puffer, std::string_view(eingang.constData(), eingang.size()))) AnwaerterSchliessen(s);
}

void NetzPort::AnwaerterSchliessen(QTcpSocket* s) {
    // It was nobody at the table: nothing is shown, nothing of a seat changes.
    auto it = std::find_if(anwaerter_.begin(), anwaerter_.end(), [s](const Anwaerter& a) { return a.s == s; });
    if (it == anwaerter_.end()) return;
    anwaerter_.erase(it);
    Entsorgen(s);
}

bool NetzPort::AnwaerterBegruessen() {
    Tisch& t = t_;
    auto it = std::find_if(anwaerter_.begin(), anwaerter_.end(), [](const Anwaerter& a) { return a.sitz == 0; });
    if (it == anwaerter_.end()) return false;
    QTcpSocket* s = it->s;
    // The seat it is told: one whose holder has no name yet, the first of
    // 3, 2, 4 that no other connection beside the table was told, so that
    // several real players who come together get seats of their own.
    // A holder who answered and whose player chooses a name comes after
    // the silent ones while its Bedenkzeit lasts.
    int sitz = 0;
    int rang = 0;
    for (int k : {3, 2, 4}) {
        if (!OhneNamen(k)) continue;
        const bool erzaehlt = std::any_of(anwaerter_.begin(), anwaerter_.end(), [k](const Anwaerter& a) { return a.sitz == k; });
        const int r = (erzaehlt ? 0 : 2) + (Bedenkt(k) ? 0 : 1) + 1;
        if (r > rang) {
            sitz = k;
            rang = r;
        }
    }
    if (sitz == 0) {
        // A seat came free meanwhile: the connection takes it as any other
        // newcomer, or no seat is open any more.
        const int frei = t.Netz.SpielerVerbunden != 4 ? FreierSitz(t) : 0;
        if (frei == 0) {
            AnwaerterSchliessen(s);
            return true;
        }
        const std::string schluessel = it->schluessel;
        std::string schon = std::move(it->puffer);
        disconnect(s, nullptr, this, nullptr);
        anwaerter_.erase(it);
        Setzen(frei, s, schluessel, std::move(schon));
        NeuenSpielerBegruessen(frei, begruessungOffen_[frei]);
        return true;
    }
    it->sitz = sitz;
    begruessungLaeuft_ = true;
    const bool lief = begruessung_.isActive();
    begruessung_.stop();
    const bool wartend = t.Netz.Sitzungsstand == 3 && wartefensterStatus;
    const std::string vorher = wartend ? wartefensterStatus("Anmeldung läuft! Bitte warten...") : std::string();
    const QPointer<QTcpSocket> ziel(s);
    const auto senden = [&](const std::string& tag, const std::string& daten) {
        // The connection may have gone between two sends.
        if (!ziel || !AnwaerterVon(ziel.data()) || ziel->state() != QAbstractSocket::ConnectedState) return;
        const std::string bytes = NachAnsi(Rahmen(tag, daten));
        if (ziel->bytesToWrite() + static_cast<qint64>(bytes.size()) > MaxUnversandt) {
            AnwaerterSchliessen(ziel.data());
            return;
        }
        ziel->write(bytes.data(), static_cast<qint64>(bytes.size()));
        ziel->flush();
    };
    // Its chat connection is paired only once it sits at the table, and
    // the chat line waits for that. The key is a copy: a send that fails
    // closes the connection, and its entry goes.
    const std::string schluessel = it->schluessel;
    const auto plaudern = [&](const std::string& zeile) {
        if (ziel)
            if (Anwaerter* a = AnwaerterVon(ziel.data())) a->gruss = zeile;
    };
    BegruessungSenden(t, sitz, std::to_string(HostsitzBeimClient(sitz)) + t.Einst.Spielername[1], std::to_string(sitz),
                      schluessel, LobbytischMitNachzueglern(t_), senden, plaudern);
    if (ziel)
        if (Anwaerter* a = AnwaerterVon(ziel.data())) a->frist = t.ports.zeit->Jetzt() + Namensfrist;
    if (wartend) wartefensterStatus(vorher);
    begruessungLaeuft_ = false;
    if (lief) begruessung_.start();
    return true;
}

void NetzPort::AnwaerterPumpen() {
    for (std::size_t i = 0; i < anwaerter_.size(); ++i) {
        Anwaerter& a = anwaerter_[i];
        if (a.sitz == 0 || a.puffer.find(Endezeichen) == std::string::npos) continue;
        std::string nachricht;
        NachrichtSchneiden(a.puffer, nachricht);
        AnwaerterEinsetzen(a.s, AusAnsi(nachricht));
        return;  // one message a tick; the list may have changed
    }
}

void NetzPort::AnwaerterEinsetzen(QTcpSocket* s, const std::string& text) {
    Tisch& t = t_;
    Anwaerter* a = AnwaerterVon(s);
    if (!a) return;
    const int sitz = a->sitz;
    // Before its name a connection has nothing to say; and once the seat's
    // holder has given its name, the seat is gone.
    const bool frei = sitz >= 2 && sitz <= 4 && !sitze_[sitz] && t.Mitspieler[sitz].IstComputer == -1 &&
                      t.Mitspieler[sitz].WartetAufSpiel == 0 && t.Netz.SpielerVerbunden != 4;
    if (text.rfind("Name:", 0) != 0 || !(OhneNamen(sitz) || frei)) {
        AnwaerterSchliessen(s);
        return;
    }
    // A name the seat cannot take, from a client of ours whose player
    // chooses another: it does not push out a holder who is choosing too.
    // It waits on beside the table, as long as its person may choose,
    // within the refusals any seat is allowed.
    if (!frei && Waehlt(sitz) && !NameZulaessig(t, sitz, text.substr(5))) {
        WahlBeginnen(a->bedenkenBis, a->frist);
        if (++a->abgelehnt >= MaxAbgelehnt) AnwaerterSchliessen(s);
        return;
    }
    Anwaerter bleibt = *a;
    disconnect(s, nullptr, this, nullptr);
    anwaerter_.erase(anwaerter_.begin() + (a - anwaerter_.data()));
    // The holder that kept silent gives way, without a word.
    if (OhneNamen(sitz)) NamenlosSchliessen(sitz);
    Setzen(sitz, s, bleibt.schluessel, std::move(bleibt.puffer));
    begruessungOffen_[sitz] = 0;
    t.Netz.OffeneFragen[sitz] = NamensFrage;
    namenlos_[sitz] = true;
    namensfrist_[sitz] = bleibt.frist;
    bedenkenBis_[sitz] = bleibt.bedenkenBis;
    if (!bleibt.gruss.empty() && chatGruss) chatGruss(sitz, bleibt.gruss);
    SitzNachricht(sitz, text);
    if (chatSitzNachholen) chatSitzNachholen(sitz);
}

// --- Players let in by the lobby ------------------------------------------------

void NetzPort::BeitrittZulassen(Tisch& t, const std::string& adresse) {
    const QHostAddress a(QString::fromStdString(adresse));
    if (a.isNull()) return;
    // The oldest admission goes when too many are open at once.
    if (zulassungen_.size() >= MaxZulassungen) zulassungen_.erase(zulassungen_.begin());
    zulassungen_.push_back({Adresstext(a), t.ports.zeit->Jetzt()});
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

bool NetzPort::ZulassungEinloesen(const QHostAddress& von) {
    const long long jetzt = t_.ports.zeit->Jetzt();
    const std::string adresse = Adresstext(von);
    std::erase_if(zulassungen_, [jetzt](const Zulassung& z) { return jetzt - z.seit > Zulassungsfrist; });
    for (auto it = zulassungen_.begin(); it != zulassungen_.end(); ++it) {
        if (it->adresse != adresse) continue;
        // One admission, one seat.
        zulassungen_.erase(it);
        return true;
    }
    return false;
}

// --- Receiving --------------------------------------------------------------------

void NetzPort::SitzDaten(int sitz) {
    QTcpSocket* s = sitze_[sitz];
    if (!s) return;
    AktivitaetsbildWaehlen(t_);
    t_.ports.anzeige->NetzbildZeigen(t_, true);
    const QByteArray eingang = s->readAll();
    const bool passt = PufferAnhaengen(empfangspuffer_[sitz], std::string_view(eingang.constData(), eingang.size()));
    t_.ports.anzeige->NetzbildWaehlen(t_, 0);
    t_.ports.anzeige->NetzbildZeigen(t_, true);
    if (passt) return;
    // No message of ours grows this long: the peer is dropped, and what it
    // sent is not read.
    empfangspuffer_[sitz].clear();
    Abmelden(sitz, true);
    SitzSchliessen(sitz);
}

void NetzPort::ClientDaten() {
    if (!client_) return;
    AktivitaetsbildWaehlen(t_);
    t_.ports.anzeige->NetzbildZeigen(t_, true);
    const QByteArray eingang = client_->readAll();
    const bool passt = PufferAnhaengen(empfangspuffer_[1], std::string_view(eingang.constData(), eingang.size()));
    t_.ports.anzeige->NetzbildWaehlen(t_, 0);
    t_.ports.anzeige->NetzbildZeigen(t_, true);
    if (passt) return;
    // A host that sends no messages of ours is taken for a lost one.
    empfangspuffer_[1].clear();
    client_->abort();
}

bool NetzPort::PufferAuswerten(int verbindung) {
    Tisch& t = t_;
    if (verbindung < 1 || verbindung > 4 || !Netzspiel(t)) return false;
    std::string& puffer = empfangspuffer_[verbindung];
    if (puffer.empty() || puffer.find(Endezeichen) == std::string::npos) return false;
    AktivitaetsbildWaehlen(t);
    t.ports.anzeige->NetzbildZeigen(t, true);
    // While the own card is still being played, a card message and all behind
    // it wait: they belong after it.
    if (IstClient(t) && t.Netz.KarteUnterwegs != 0 && (puffer.rfind("Karte", 0) == 0 || puffer.rfind("Kart?", 0) == 0))
        return false;
    // An announcement made a moment before the host's table has the seat to
    // move waits for it, and so does all behind it.
    if (IstHost(t) && (puffer.rfind("Kontr", 0) == 0 || puffer.rfind("Limit", 0) == 0) &&
        AnsageMoment(t, verbindung) == Ansagezeit::Spaeter)
        return false;
    std::string nachricht;
    NachrichtSchneiden(puffer, nachricht);
    t.ports.anzeige->NetzbildWaehlen(t, 0);
    t.ports.anzeige->NetzbildZeigen(t, true);
    const std::string text = AusAnsi(nachricht);
    if (IstHost(t)) {
        if (verbindung >= 2) SitzNachricht(verbindung, text);
    } else {
        const bool angenommen = VerarbeiteServerdaten(t, Paarung, text);
        // A late joiner learns in the waiting window why nothing starts yet;
        // a window shown after the message reads the flag itself.
        if (angenommen && text.rfind("Waite", 0) == 0 && wartefensterStatus)
            wartefensterStatus("Warte auf nächstes Spiel...");
        if (!Paarung.ChatSchluessel[1].empty() && chatSchluessel) chatSchluessel(Paarung.ChatSchluessel[1]);
    }
    return true;
}

void NetzPort::SitzNachricht(int sitz, const std::string& text) {
    Tisch& t = t_;
    struct Behandelt {
        int& sitz;
        int vorher;
        ~Behandelt() { sitz = vorher; }
    } behandelt{behandelt_, behandelt_};
    behandelt_ = sitz;
    if (VerarbeiteClientdaten(t, sitz, text)) {
        t.Netz.Abgelehnt[sitz] = 0;
        if (text.rfind("Name:", 0) == 0) {
            namenlos_[sitz] = false;
            namensfrist_[sitz] = 0;
            bedenkenBis_[sitz] = 0;
        }
        return;
    }
    // An answer to the name question that the host does not take (a name
    // taken already, or the empty one a client sends while its player
    // chooses another): a client of ours is there, and its person is given
    // a person's time to choose, not for ever. It stays nameless, so a real
    // player who wants a seat still gets one, from the silent ones first.
    if (namenlos_[sitz] && text.rfind("Name:", 0) == 0) WahlBeginnen(bedenkenBis_[sitz], namensfrist_[sitz]);
    // A client of ours sends what its table allows; one whose messages keep
    // being refused is out of step or no client of ours, and the computer
    // player takes its seat.
    if (++t.Netz.Abgelehnt[sitz] >= MaxAbgelehnt) Abmelden(sitz, true);
}

void NetzPort::NamensfristenPruefen() {
    if (!IstHost(t_)) return;
    const long long jetzt = t_.ports.zeit->Jetzt();
    // A name that came in time and waits for the pump has been given.
    // Nor while the seat's message is being applied: the game's waits in
    // it turn the event loop, and it may be the very name whose time is up.
    for (int s = 2; s <= 4; ++s)
        if (namenlos_[s] && namensfrist_[s] != 0 && jetzt >= namensfrist_[s] && s != behandelt_ &&
            !VorneWartet(empfangspuffer_[s], "Name:"))
            Abmelden(s, false);
    std::vector<QTcpSocket*> vorbei;
    for (const Anwaerter& a : anwaerter_)
        if (a.frist != 0 && jetzt >= a.frist && !VorneWartet(a.puffer, "Name:")) vorbei.push_back(a.s);
    for (QTcpSocket* s : vorbei) AnwaerterSchliessen(s);
}

void NetzPort::PumpenTick() {
    Tisch& t = t_;
    // A connection that let its name's time pass is closed first, whatever
    // else holds the pump back: it was nobody at the table, nothing is shown.
    NamensfristenPruefen();
    // One message at a time: a tick that comes while a message is being
    // applied (its card played, its box shown) leaves the next one for later,
    // so no message is taken in the middle of another one's moment.
    if (pumptGerade_) return;
    if (!Netzspiel(t)) return;
    const bool frei = t.ports.anzeige->SpielfensterAktiv(t) && !t.ports.anzeige->InfoboxOffen(t);
    if (!frei && !(IstClient(t) && VorneWartet(empfangspuffer_[1], "Name?"))) return;
    pumptGerade_ = true;
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{pumptGerade_};
    if (IstClient(t)) {
        PufferAuswerten(1);
        return;
    }
    for (int s = 2; s <= 4; ++s)
        if (Empfaenger(t, s)) PufferAuswerten(s);
    AnwaerterPumpen();
}

// --- Sending ------------------------------------------------------------------------

int NetzPort::SendeServerdaten(Tisch& t, int sitz, const std::string& tag, const std::string& daten) {
    if (sitz < 2 || sitz > 4 || !Empfaenger(t, sitz)) return 0;
    AktivitaetsbildWaehlen(t);
    t.ports.anzeige->NetzbildZeigen(t, true);
    QTcpSocket* s = sitze_[sitz];
    const std::string bytes = NachAnsi(Rahmen(tag, daten));
    // A seat that stopped reading is on its way out: what is meant for it is
    // dropped without a box of its own.
    if (verloren_[sitz]) return 0;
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
    // events after this send has returned, never inside it.
    FrageVermerken(t, sitz, tag);
    t.ports.anzeige->NetzbildWaehlen(t, 0);
    t.ports.anzeige->NetzbildZeigen(t, true);
    return -1;
}

int NetzPort::SendeClientdaten(Tisch& t, const std::string& tag, const std::string& daten) {
    AktivitaetsbildWaehlen(t);
    t.ports.anzeige->NetzbildZeigen(t, true);
    const std::string bytes = NachAnsi(Rahmen(tag, daten));
    if (client_ && client_->state() == QAbstractSocket::ConnectedState &&
        client_->bytesToWrite() + static_cast<qint64>(bytes.size()) > MaxUnversandt) {
        // A host that reads nothing more is as good as gone.
        disconnect(client_, nullptr, this, nullptr);
        client_->abort();
        ClientGetrennt();
        return 0;
    }
    if (!client_ || client_->state() != QAbstractSocket::ConnectedState ||
        client_->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        // A client without its host cannot go on; once its loss is told,
        // this send has nothing to add.
        if (clientVerloren_) return 0;
        clientVerloren_ = true;
        Mitteilen([this, &t, text = "Netzwerkfehler " + Fehlertext(client_)] {
            t.ports.anzeige->InfoZeigen(t, text, InfoSymbol);
            Beenden();
        });
        return 0;
    }
    client_->flush();
    // The empty name is no name: the player still chooses one.
    if (tag == "Name:" && !daten.empty()) nameGegeben_ = true;
    t.ports.anzeige->NetzbildWaehlen(t, 0);
    t.ports.anzeige->NetzbildZeigen(t, true);
    return -1;
}

void NetzPort::Verloren(int sitz) {
    if (sitz < 2 || sitz > 4 || verloren_[sitz] || !sitze_[sitz]) return;
    verloren_[sitz] = true;
    // Removed from the event loop, not from inside the send: the caller may
    // be in the middle of a sequence of sends to several seats.
    QTimer::singleShot(0, this, [this, sitz, s = QPointer<QTcpSocket>(sitze_[sitz])] {
        Ereignisrahmen r("Verloren");
        if (!s || sitze_[sitz] != s.data()) return;
        vonGegenseite_[sitz] = false;
        Abmelden(sitz, true);
        SitzSchliessen(sitz);
    });
}

qint64 NetzPort::Unversandt(int verbindung) const {
    const QTcpSocket* s = verbindung == 1 ? client_ : verbindung >= 2 && verbindung <= 4 ? sitze_[verbindung] : nullptr;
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
    if (chatAnClient) chatAnClient(sitz, text);
}

// --- Connection loss ------------------------------------------------------------------

void NetzPort::SitzGetrennt(int sitz) {
    vonGegenseite_[sitz] = true;
    Abmelden(sitz, true);
}

void NetzPort::SitzFehler(int sitz) {
    Tisch& t = t_;
    QTcpSocket* s = sitze_[sitz];
    const std::string fehler = Fehlertext(s);
    SitzSchliessen(sitz);
    if (!Empfaenger(t, sitz) || wirdAbgemeldet_[sitz]) return;
    if (Unbenannt(sitz)) {
        Abmelden(sitz, false);
        return;
    }
    Hinweisen("Netzwerkfehler! " + fehler + Zeilenumbruch + "Der Computer übernimmt die Rolle von " +
                  t.Einst.Spielername[sitz] + " !",
              KritischSymbol);
    Abmelden(sitz, false);
    if (t.Netz.SpielerVerbunden == 1 && !LobbyOffen() && chatfensterSchliessen) chatfensterSchliessen();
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
    t.Netz.SpielerVerbunden = 1;
    for (int s = 2; s <= 4; ++s) {
        // The clients learn it from their connections, which close now: a
        // computer seat has no connection left open.
        if (Empfaenger(t, s)) {
            SitzSchliessen(s);
            if (chatSitzSchliessen) chatSitzSchliessen(s);
        }
        t.Mitspieler[s].IstComputer = -1;
        t.Mitspieler[s].WartetAufSpiel = 0;
        begruessungOffen_[s] = 0;
        t.Netz.OffeneFragen[s] = 0;
        empfangspuffer_[s].clear();
    }
    t.ports.anzeige->NamenAnzeigen(t);
    while (!anwaerter_.empty()) AnwaerterSchliessen(anwaerter_.front().s);
    if (chatLauschenBeenden) chatLauschenBeenden();
    if (netzadapterLesen) t.Einst.Netzadapter = netzadapterLesen();
    if (chatfensterSchliessen) chatfensterSchliessen();
}

bool NetzPort::Abweisung() {
    Tisch& t = t_;
    // A host closes a connection before it took its name only when it turns
    // it away (a full table, a running game, no admission, a seat another
    // player's name took, a name that did not come in time): the player was
    // not at the table yet. The player goes back to the network setup,
    // which tells why; a table of the lobby has its own way back, into the
    // foyer.
    if (t.Netz.LobbySpiel == -1 || nameGegeben_) return false;
    // The setup's wait for the connection has its answer either way; what
    // comes after it looks at the refusal. Once greeted, the client waits
    // for its start, which ends with the network game.
    abgewiesen_ = true;
    clientVerloren_ = true;
    Entsorgen(client_);
    client_ = nullptr;
    if (t.Netz.EigenerServerSitz != 0) t.Netz.Netzspiel = 0;
    return true;
}

void NetzPort::ClientGetrennt() {
    Tisch& t = t_;
    if (t.Netz.ClientVerbunden != -1 || clientVerloren_) return;
    if (Abweisung()) return;
    clientVerloren_ = true;
    // The box and what follows its answer come from the event loop; the
    // game's waits stop as the table ends.
    const bool lobby = t.Netz.LobbySpiel == -1;
    Mitteilen([this, &t, lobby] {
        VerlustMelden(t, lobby, "Die Verbindung zum Server ist unterbrochen!");
        t.Netz.Netzspiel = 0;
        TonDateiSchliessen(t);
        if (chatClientSchliessen) chatClientSchliessen();
        Beenden();
    });
}

void NetzPort::ClientFehler() {
    Tisch& t = t_;
    if (!Netzspiel(t) || clientVerloren_) return;  // the setup's connect wait notices it by its time-out
    if (t.Netz.ClientVerbunden == -1 && Abweisung()) return;
    clientVerloren_ = true;
    if (client_) disconnect(client_, nullptr, this, nullptr);
    const bool lobby = t.Netz.LobbySpiel == -1;
    // The box ends the connection that failed, whatever holds its place by then.
    Mitteilen([this, &t, lobby, s = QPointer<QTcpSocket>(client_)] {
        VerlustMelden(t, lobby, "Fehler! Die Verbindung zum Server ist unterbrochen!");
        if (s) s->abort();
        Beenden();
    });
}

}  // namespace dozo
