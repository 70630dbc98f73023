#include "net/chat.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "game/netzbild.h"
#include "game/tisch.h"
#include "game/ton.h"
#include "settings/zeichensatz.h"

namespace dozo {

namespace {

constexpr int InfoSymbol = 64;
constexpr int Chatklang = 62;

bool Offen(const QTcpSocket* s) { return s && s->state() == QAbstractSocket::ConnectedState; }
bool Geschlossen(const QTcpSocket* s) { return !s || s->state() == QAbstractSocket::UnconnectedState; }

std::string Fehlertext(const QTcpSocket* s) {
    if (!s) return "-1: Keine Verbindung";
    return std::to_string(static_cast<int>(s->error())) + ": " + s->errorString().toStdString();
}

void Wegwerfen(QTcpSocket*& s) {
    if (!s) return;
    s->disconnect();
    s->abort();
    s->deleteLater();
    s = nullptr;
}

}  // namespace

void ChatZeileAnhaengen(Tisch& t, const std::string& text) {
    t.Netz.Chatverlauf += "\r\n" + text;
    t.ports.anzeige->ChatverlaufZeigen(t);
}

std::string ChatzeileBereinigen(const std::string& utf8) {
    std::string s;
    s.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == 0x7F) {
            s += ' ';
        } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            // The bytes Windows-1252 leaves undefined arrive as C1 controls.
            s += ' ';
            ++i;
        } else {
            s += utf8[i];
        }
    }
    return ZeichenKuerzen(s, MaxChatzeile);
}

Chat::Chat(Tisch& t, QObject* eltern) : QObject(eltern), t_(t) {}

Chat::~Chat() { AllesSchliessen(); }

void Chat::Aktivitaet() {
    AktivitaetsbildWaehlen(t_);
    t_.ports.anzeige->NetzbildZeigen(t_, true);
}

void Chat::AktivitaetEnde() {
    t_.Prog.NetzAktivitaet = 0;
    t_.ports.anzeige->NetzbildZeigen(t_, true);
}

// --- Host -------------------------------------------------------------------------

bool Chat::Lauschen(quint16 port, const QString& adresse) {
    LauschenBeenden();
    lauscher_ = new QTcpServer(this);
    connect(lauscher_, &QTcpServer::newConnection, this, &Chat::Anfrage);
    const QHostAddress wo = adresse.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(adresse);
    if (lauscher_->listen(wo, port)) return true;
    delete lauscher_;
    lauscher_ = nullptr;
    return false;
}

quint16 Chat::Lauschport() const { return lauscher_ ? lauscher_->serverPort() : 0; }

void Chat::LauschenBeenden() {
    if (!lauscher_) return;
    lauscher_->close();
    lauscher_->deleteLater();
    lauscher_ = nullptr;
}

bool Chat::SitzVerbunden(int sitz) const { return sitz >= 2 && sitz <= 4 && Offen(sitze_[sitz]); }

void Chat::SitzSchliessen(int sitz) {
    if (sitz >= 2 && sitz <= 4) Wegwerfen(sitze_[sitz]);
}

bool Chat::AnfrageErlaubt() const {
    const Tisch& t = t_;
    if (t.Netz.Netzspiel != -1) return false;
    if (t.Netz.Sitzungsstand != 2) return true;
    // A running game takes a chat connection only at a lobby table of ours
    // that admits late joiners.
    return t.Lobby.LobbySpiel == -1 && t.Netz.IstServer == -1 && t.Netz.NachzueglerErlaubt == -1;
}

int Chat::SitzFuerAnfrage() const {
    // The chat connection follows the game connection accepted just before.
    const int angenommen = t_.Netz.AngenommenerSitz;
    if (angenommen >= 2 && angenommen <= 4) return angenommen;
    for (int s : {3, 2, 4})
        if (Geschlossen(sitze_[s])) return s;
    return 0;
}

void Chat::Anfrage() {
    while (lauscher_ && lauscher_->hasPendingConnections()) {
        QTcpSocket* neu = lauscher_->nextPendingConnection();
        const int sitz = AnfrageErlaubt() ? SitzFuerAnfrage() : 0;
        if (sitz == 0) {
            // Refused: outside a network game, in a running game that takes
            // nobody, or with every seat's chat connection in use.
            neu->abort();
            neu->deleteLater();
            continue;
        }
        Wegwerfen(sitze_[sitz]);
        sitze_[sitz] = neu;
        neu->setParent(this);
        connect(neu, &QTcpSocket::readyRead, this, [this, sitz] { SitzDaten(sitz); });
        connect(neu, &QTcpSocket::bytesWritten, this, [this] { AktivitaetEnde(); });
    }
}

void Chat::SitzDaten(int sitz) {
    QTcpSocket* s = sitze_[sitz];
    if (!s) return;
    Tisch& t = t_;
    Aktivitaet();
    const QByteArray roh = s->readAll();
    const std::string text = ChatzeileBereinigen(AusAnsi(std::string_view(roh.constData(), roh.size())));
    ChatZeileAnhaengen(t, text);
    if (t.Einst.Sprachausgabe == -1) TonAbspielen(t, Chatklang, false);
    // Not back to the writer, and not to a seat where only a late joiner waits.
    for (int j = 2; j <= 4; ++j)
        if (j != sitz && t.Mitspieler[j].IstComputer == 0) SendeChatAnClient(j, text, false);
    AktivitaetEnde();
}

void Chat::SendeChatAnClient(int sitz, const std::string& text, bool ohneWarten) {
    if (sitz < 2 || sitz > 4) return;
    Aktivitaet();
    QTcpSocket* s = sitze_[sitz];
    if (!Offen(s)) {
        AktivitaetEnde();
        return;
    }
    const MitspielerEintrag& m = t_.Mitspieler[sitz];
    if (m.IstComputer == 0 || m.WartetAufSpiel == -1) {
        const std::string bytes = NachAnsi(text);
        s->write(bytes.data(), static_cast<qint64>(bytes.size()));
        s->flush();
    }
    if (!ohneWarten) QCoreApplication::processEvents();
    AktivitaetEnde();
}

// --- Client -------------------------------------------------------------------------

void Chat::Verbinden(const QString& host, quint16 port) {
    ClientSchliessen();
    client_ = new QTcpSocket(this);
    connect(client_, &QTcpSocket::connected, this, [this] {
        t_.Netz.ChatClientVerbunden = -1;
        QCoreApplication::processEvents();
    });
    connect(client_, &QTcpSocket::readyRead, this, &Chat::ClientDaten);
    connect(client_, &QTcpSocket::disconnected, this, &Chat::ClientGetrennt);
    connect(client_, &QTcpSocket::bytesWritten, this, [this] { AktivitaetEnde(); });
    client_->connectToHost(host, port);
}

bool Chat::Verbunden() const { return Offen(client_); }

void Chat::ClientSchliessen() { Wegwerfen(client_); }

void Chat::ClientDaten() {
    if (!client_) return;
    Tisch& t = t_;
    Aktivitaet();
    const QByteArray roh = client_->readAll();
    const std::string text = ChatzeileBereinigen(AusAnsi(std::string_view(roh.constData(), roh.size())));
    if (t.Einst.Sprachausgabe == -1) TonAbspielen(t, Chatklang, false);
    ChatZeileAnhaengen(t, text);
    AktivitaetEnde();
}

void Chat::ClientGetrennt() {
    // The host closed the table's chat; the game connection's close ends the
    // program.
    t_.Netz.Netzspiel = 0;
    TonDateiSchliessen(t_);
}

void Chat::SendeChatAnServer(const std::string& text, bool ohneWarten) {
    Tisch& t = t_;
    Aktivitaet();
    const std::string bytes = NachAnsi(text);
    if (!Offen(client_) ||
        client_->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        t.ports.anzeige->InfoZeigen(t, "Netzwerkfehler " + Fehlertext(client_), InfoSymbol);
        if (sofortBeenden) sofortBeenden();
        return;
    }
    client_->flush();
    if (!ohneWarten) QCoreApplication::processEvents();
    AktivitaetEnde();
}

void Chat::AllesSchliessen() {
    for (int s = 2; s <= 4; ++s) Wegwerfen(sitze_[s]);
    Wegwerfen(client_);
    LauschenBeenden();
}

}  // namespace dozo
