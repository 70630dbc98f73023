#include "net/chat.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include "game/mitteilung.h"
#include "game/netzbild.h"
#include "game/netzrolle.h"
#include "game/tisch.h"
#include "game/ton.h"
#include "game/verlauf.h"
#include "net/pforte.h"
#include "net/rahmen.h"
#include "game/zeichensatz.h"

namespace dozo {

namespace {

constexpr int Chatklang = 62;

bool Offen(const QTcpSocket* s) { return s && s->state() == QAbstractSocket::ConnectedState; }
bool Geschlossen(const QTcpSocket* s) { return !s || s->state() == QAbstractSocket::UnconnectedState; }

}  // namespace

void ChatZeileAnhaengen(Tisch& t, const std::string& text) { ChatverlaufAnhaengen(t, text); }

std::string ChatzeileBereinigen(const std::string& roh) {
    const std::string utf8 = LenkzeichenErsetzen(roh, ' ');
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

std::string Chatrahmen(const std::string& utf8, bool mitEnde) {
    std::string b = NachAnsi(utf8);
    std::replace_if(b.begin(), b.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    if (mitEnde) b += "\r\n";
    return b;
}

Chat::Chat(Tisch& t, QObject* eltern) : QObject(eltern), t_(t) {
    verlauf_.Beobachten([this] { emit VerlaufGewachsen(); });
    wiederholung_.setSingleShot(true);
    connect(&wiederholung_, &QTimer::timeout, this, Behandler(t_.ports.mitteilungen, "ChatWiederholung", [this] {
        if (!beendet_ && SpielverbindungSteht() && !client_.s) Aufbauen();
    }));
    pruefung_.setInterval(Prueftakt);
    connect(&pruefung_, &QTimer::timeout, this, Behandler(t_.ports.mitteilungen, "ChatPruefen", [this] { Pruefen(); }));
    ruhe_.setSingleShot(true);
    connect(&ruhe_, &QTimer::timeout, this, Behandler(t_.ports.mitteilungen, "ChatRuhe", [this] { Ruhen(); }));
}

Chat::~Chat() { AllesSchliessen(); }

void Chat::Wegwerfen(QTcpSocket*& s) {
    Entsorgen(s);
    s = nullptr;
}

void Chat::Entsorgen(QTcpSocket* s) { entsorgung_.Wegwerfen(s, this); }

void Chat::Schliessen(Leitung& l) {
    if (&l == &client_) ruhe_.stop();
    Wegwerfen(l.s);
    l.eingang.Leeren();
    l.liest = false;
}

void Chat::Lesen(Leitung& l, const std::function<void(const std::string&)>& zeile) {
    // A line's handling may run the event loop (the relay does). A read of
    // the same connection that comes in meanwhile leaves the bytes to this
    // one, so the lines keep their order; a connection closed or replaced
    // meanwhile takes its unread lines with it.
    if (!l.s || l.liest) return;
    l.liest = true;
    const QPointer<QTcpSocket> s = l.s;
    std::vector<std::string> zeilen;
    char block[4096];
    while (s && l.s == s.data() && s->bytesAvailable() > 0) {
        const qint64 n = s->read(block, sizeof block);
        if (n <= 0) break;
        zeilen.clear();
        l.eingang.Aufnehmen(std::string_view(block, static_cast<std::size_t>(n)), zeilen, Jetzt());
        for (const std::string& z : zeilen) {
            zeile(z);
            if (!s || l.s != s.data()) return;
        }
    }
    l.liest = false;
    // A host that told no key ends no line: what it sent is one once
    // nothing more follows.
    if (ClientHostart() != Hostart::MitSchluessel && l.eingang.Gehalten() > 0) RuheAnstossen();
}

Chat::Hostart Chat::ClientHostart() const {
    if (!schluessel_.empty()) return Hostart::MitSchluessel;
    if (hostOhneSchluessel && hostOhneSchluessel()) return Hostart::OhneSchluessel;
    return Hostart::Unbekannt;
}

void Chat::RuheAnstossen() {
    if (!ruhe_.isActive()) ruhe_.start(static_cast<int>(ChatRuhezeit));
}

void Chat::Ruhen() {
    bool haelt = false;
    std::vector<std::string> zeilen;
    if (client_.s && !client_.liest && ClientHostart() != Hostart::MitSchluessel) {
        haelt = client_.eingang.Ruhe(Jetzt(), ChatRuhezeit, zeilen);
        for (const std::string& z : zeilen) ClientZeile(z);
    }
    // The seats whose chat came without a key.
    for (const Einlass::Nr nr : einlass_ ? einlass_->Alle() : std::vector<Einlass::Nr>{}) {
        zeilen.clear();
        if (!einlass_ || !einlass_->Bekannt(nr)) continue;
        haelt = einlass_->ChatRuhe(nr, Jetzt(), zeilen) || haelt;
        const QPointer<QTcpSocket> s = Sitzleitung(nr);
        for (const std::string& z : zeilen) {
            if (!s || !einlass_ || Sitzleitung(nr) != s.data()) break;
            Zeile(einlass_->SitzVon(nr), z);
        }
    }
    if (haelt) RuheAnstossen();
}

void Chat::Aktivitaet() {
    AktivitaetsbildWaehlen(t_);
    t_.ports.anzeige->NetzbildZeigen(t_, true);
}

void Chat::AktivitaetEnde() {
    t_.ports.anzeige->NetzbildWaehlen(t_, 0);
    t_.ports.anzeige->NetzbildZeigen(t_, true);
}

// --- Host -------------------------------------------------------------------------

bool Chat::Lauschen(quint16 port, const QString& adresse) {
    LauschenBeenden();
    lauscher_ = new QTcpServer(this);
    connect(lauscher_, &QTcpServer::newConnection, this, Behandler(t_.ports.mitteilungen, "ChatAnfrage", [this] { Anfrage(); }));
    // Out of descriptors under a flood, the listener pauses: it goes on a
    // moment later, as the game's door does, or no chat would come again.
    connect(lauscher_, &QTcpServer::acceptError, lauscher_, [l = lauscher_] {
        QTimer::singleShot(Pforte::Atempause, l, [l] { l->resumeAccepting(); });
    });
    // A burst waits in the system's queue rather than being refused.
    lauscher_->setListenBacklogSize(Pforte::Warteschlange);
    const QHostAddress wo = adresse.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(adresse);
    if (lauscher_->listen(wo, port)) return true;
    fehler_ = std::to_string(static_cast<int>(lauscher_->serverError())) + ": " + lauscher_->errorString().toStdString();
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

void Chat::SitzeLesen(Einlass* einlass) {
    SitzeSchliessen();
    einlass_ = einlass;
}

QTcpSocket* Chat::Sitzleitung(Einlass::Nr nr) const {
    const Anschluss* a = einlass_ ? einlass_->Verbindung(nr) : nullptr;
    return a ? a->chat.s : nullptr;
}

QTcpSocket* Chat::AmSitz(int sitz) const { return einlass_ ? Sitzleitung(einlass_->AufSitz(sitz)) : nullptr; }

bool Chat::SitzVerbunden(int sitz) const { return Offen(AmSitz(sitz)); }

void Chat::SitzSchliessen(int sitz) {
    if (einlass_) Entsorgen(einlass_->ChatSchliessen(einlass_->AufSitz(sitz)));
}

void Chat::SitzeSchliessen() {
    if (!einlass_) return;
    for (const Einlass::Nr nr : einlass_->Alle()) Entsorgen(einlass_->ChatSchliessen(nr));
}

void Chat::NachPaarungSenden(int sitz, const std::string& text) {
    if (!einlass_) return;
    const std::string jetzt = einlass_->ChatGruss(einlass_->AufSitz(sitz), text, SitzVerbunden(sitz));
    if (!jetzt.empty()) SendeChatAnClient(sitz, jetzt);
}

bool Chat::AnfrageErlaubt() const {
    const Tisch& t = t_;
    if (!Netzspiel(t)) return false;
    if (t.Netz.Sitzungsstand != 2) return true;
    // A running game takes a chat connection only at a lobby table of ours
    // that admits late joiners.
    return LobbytischMitNachzueglern(t);
}

long long Chat::Jetzt() const { return t_.ports.zeit->Jetzt(); }

Chatpaarung::Lage Chat::Lage() const {
    Chatpaarung::Lage lage;
    if (!einlass_) return lage;
    for (const Einlass::Nr nr : einlass_->Alle()) {
        const Anschluss* a = einlass_->Verbindung(nr);
        const int sitz = einlass_->SitzVon(nr);
        Chatpaarung::Spiel s;
        s.nr = nr;
        s.adresse = a->adresse;
        s.schluessel = a->schluessel;
        s.amSitz = sitz != 0 && Empfaenger(t_, sitz);
        s.benannt = einlass_->StandVon(nr) == Einlass::Stand::Sitzt;
        using C = Chatpaarung::Spiel::Chat;
        s.chat = Geschlossen(a->chat.s) ? C::Keiner : a->chat.ohneSchluessel ? C::AlsLetzter : C::PerSchluessel;
        lage.push_back(std::move(s));
    }
    return lage;
}

void Chat::Anfrage() {
    while (lauscher_ && lauscher_->hasPendingConnections()) {
        QTcpSocket* neu = lauscher_->nextPendingConnection();
        if (!AnfrageErlaubt()) {
            Wegwerfen(neu);
            continue;
        }
        neu->setParent(this);
        neu->setReadBufferSize(Lesepuffer);
        const Chatpaarung::Id id = ++naechste_;
        offen_.emplace_back(id, neu);
        Mitteilungen* const& wo = t_.ports.mitteilungen;
        connect(neu, &QTcpSocket::readyRead, this, Behandler(wo, "ChatSchluessel", [this, id] { OffenDaten(id); }));
        connect(neu, &QTcpSocket::disconnected, this, Behandler(wo, "ChatVerworfen", [this, id] { OffenGetrennt(id); }));
        // The one that waited longest makes room: a player's chat
        // connection sends its key at once, or its game connection is on
        // its way to its name, so strangers cannot hold the places against
        // the players.
        Tun(paarung_.Ankunft(id, Adresstext(neu->peerAddress()), Jetzt(), einlass_ ? einlass_->Zuletzt() : 0, Lage()));
        if (!pruefung_.isActive()) pruefung_.start();
        if (Wartend(id) && neu->bytesAvailable() > 0) OffenDaten(id);
    }
}

QTcpSocket* Chat::Wartend(Chatpaarung::Id id) const {
    for (const auto& [i, s] : offen_)
        if (i == id) return s;
    return nullptr;
}

QTcpSocket* Chat::Herausnehmen(Chatpaarung::Id id) {
    for (auto it = offen_.begin(); it != offen_.end(); ++it) {
        if (it->first != id) continue;
        QTcpSocket* s = it->second;
        offen_.erase(it);
        return s;
    }
    return nullptr;
}

void Chat::OffenDaten(Chatpaarung::Id id) {
    char block[4096];
    for (QTcpSocket* s = Wartend(id); s && s->bytesAvailable() > 0; s = Wartend(id)) {
        const std::size_t will = std::min(paarung_.Gewuenscht(id), sizeof block);
        if (will == 0) return;
        const qint64 n = s->read(block, static_cast<qint64>(will));
        if (n <= 0) return;
        Tun(paarung_.Empfangen(id, std::string_view(block, static_cast<std::size_t>(n)), Jetzt(), Lage()));
    }
}

void Chat::OffenGetrennt(Chatpaarung::Id id) {
    paarung_.Getrennt(id);
    QTcpSocket* s = Herausnehmen(id);
    Wegwerfen(s);
    if (paarung_.Leer()) pruefung_.stop();
}

void Chat::Pruefen() {
    Tun(paarung_.Pruefen(Jetzt(), Lage()));
}

void Chat::Tun(std::vector<Chatpaarung::Tat> taten) {
    for (const Chatpaarung::Tat& tat : taten) {
        QTcpSocket* s = Herausnehmen(tat.id);
        if (!s) continue;
        if (tat.art == Chatpaarung::Tat::Art::Paaren && einlass_ && einlass_->Bekannt(tat.mit)) Zuordnen(s, tat);
        else Wegwerfen(s);
    }
    if (paarung_.Leer()) pruefung_.stop();
}

void Chat::Nachholen(int) {
    // A seat taken, or a name: a waiting chat connection may pair now.
    Pruefen();
}

void Chat::Zuordnen(QTcpSocket* s, const Chatpaarung::Tat& tat) {
    const Einlass::Nr nr = tat.mit;
    s->disconnect(this);
    std::string gruss;
    // A connection of the record before, closed by its peer, makes way; so
    // does one paired without a key when the key comes.
    Entsorgen(einlass_->ChatGepaart(nr, s, gruss, !tat.perSchluessel));
    // A peer whose sends are its lines gets each of ours as it is written.
    if (!tat.perSchluessel) s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Mitteilungen* const& wo = t_.ports.mitteilungen;
    connect(s, &QTcpSocket::readyRead, this, Behandler(wo, "ChatSitzDaten", [this, nr] { SitzDaten(nr); }));
    connect(s, &QTcpSocket::bytesWritten, this, Behandler(wo, "ChatGesendet", [this] { AktivitaetEnde(); }));
    // The greeting's line, when it waited for this record's chat and has
    // not gone to it before.
    if (!gruss.empty()) SendeChatAnClient(einlass_->SitzVon(nr), gruss);
    // What it wrote while it waited, then what came after the key, if anything.
    const QPointer<QTcpSocket> steht = s;
    for (const std::string& z : tat.zeilen) {
        if (!steht || Sitzleitung(nr) != steht.data()) return;
        Zeile(einlass_->SitzVon(nr), z);
    }
    SitzDaten(nr);
}

void Chat::SitzDaten(Einlass::Nr nr) {
    // As Lesen, but the connection is looked up in its record again after
    // each line: a line's handling may forget the record, and the chat
    // connection with it.
    QTcpSocket* const l = Sitzleitung(nr);
    if (!l || einlass_->Verbindung(nr)->chat.liest) return;
    einlass_->ChatLiest(nr, true);
    const QPointer<QTcpSocket> s = l;
    const auto steht = [&] { return s && Sitzleitung(nr) == s.data(); };
    std::vector<std::string> zeilen;
    char block[4096];
    while (steht() && s->bytesAvailable() > 0) {
        const qint64 n = s->read(block, sizeof block);
        if (n <= 0) break;
        zeilen.clear();
        einlass_->ChatEmpfangen(nr, std::string_view(block, static_cast<std::size_t>(n)), zeilen, Jetzt());
        for (const std::string& z : zeilen) {
            Zeile(einlass_->SitzVon(nr), z);
            if (!steht()) return;
        }
    }
    einlass_->ChatLiest(nr, false);
    if (einlass_->Verbindung(nr)->chat.ohneSchluessel) RuheAnstossen();
}

void Chat::Zeile(int sitz, const std::string& roh) {
    Tisch& t = t_;
    Aktivitaet();
    std::string text = ChatzeileBereinigen(AusAnsi(roh));
    // A line speaks for its writer: one that does not begin with the
    // writer's own name gets it put in front.
    const std::string kopf = "<" + t.Einst.Spielername[sitz] + "> ";
    if (text.rfind(kopf, 0) != 0) text = ChatzeileBereinigen(kopf + text);
    ChatZeileAnhaengen(t, text);
    if (t.Einst.Sprachausgabe == -1) TonAbspielen(t, Chatklang, false);
    // Not back to the writer, and not to a seat where only a late joiner waits.
    for (int j = 2; j <= 4; ++j)
        if (j != sitz && t.Mitspieler[j].IstComputer == 0) SendeChatAnClient(j, text);
    AktivitaetEnde();
}

void Chat::SendeChatAnClient(int sitz, const std::string& text) {
    if (sitz < 2 || sitz > 4) return;
    Aktivitaet();
    QTcpSocket* s = AmSitz(sitz);
    if (!Offen(s)) {
        AktivitaetEnde();
        return;
    }
    if (Empfaenger(t_, sitz)) {
        const Anschluss* a = einlass_->AmSitz(sitz);
        const std::string bytes = Chatrahmen(text, !(a && a->chat.ohneSchluessel));
        if (s->bytesToWrite() + static_cast<qint64>(bytes.size()) > MaxUnversandt) {
            // A reader that stopped reading gets no more lines: it is taken
            // for lost, and so is its seat.
            SitzSchliessen(sitz);
            if (sitzVerloren) sitzVerloren(sitz);
            AktivitaetEnde();
            return;
        }
        s->write(bytes.data(), static_cast<qint64>(bytes.size()));
        s->flush();
    }
    AktivitaetEnde();
}

// --- Client -------------------------------------------------------------------------

void Chat::Verbinden(const QString& host, quint16 port) {
    ClientSchliessen();
    schluessel_.clear();
    schluesselGesendet_ = false;
    host_ = host;
    port_ = port;
    versuche_ = 0;
    gemeldet_ = false;
    beendet_ = false;
    verbindungGescheitert_ = false;
    Aufbauen();
}

bool Chat::SpielverbindungSteht() const {
    return ClientGewaehlt(t_) && spielVerbunden && spielVerbunden() && t_.BeendenAngefordert == 0;
}

void Chat::Aufbauen() {
    Schliessen(client_);
    schluesselGesendet_ = false;
    client_.s = new QTcpSocket(this);
    client_.s->setReadBufferSize(Lesepuffer);
    Mitteilungen* const& wo = t_.ports.mitteilungen;
    connect(client_.s, &QTcpSocket::connected, this, Behandler(wo, "ChatVerbunden", [this] {
        clientVerbunden_ = true;
        // The greeting may have brought the key before the connection stood.
        SchluesselSenden(schluessel_);
    }));
    connect(client_.s, &QTcpSocket::readyRead, this, Behandler(wo, "ChatClientDaten", [this] { ClientDaten(); }));
    connect(client_.s, &QTcpSocket::disconnected, this, Behandler(wo, "ChatClientGetrennt", [this] { ClientGetrennt(); }));
    connect(client_.s, &QTcpSocket::bytesWritten, this, Behandler(wo, "ChatGesendet", [this] { AktivitaetEnde(); }));
    connect(client_.s, &QTcpSocket::errorOccurred, this, Behandler(wo, "ChatClientFehler", [this](QAbstractSocket::SocketError e) {
        if (!clientVerbunden_) verbindungGescheitert_ = true;
        // An attempt that never stood (the host refused it) is tried again
        // later; a closed one is the disconnected event's.
        if (e != QAbstractSocket::RemoteHostClosedError && client_.s &&
            client_.s->state() == QAbstractSocket::UnconnectedState) {
            Schliessen(client_);
            Wiederverbinden(false);
        }
    }));
    client_.s->connectToHost(host_, port_);
}

bool Chat::Verbunden() const { return Offen(client_.s); }

void Chat::ClientSchliessen() {
    beendet_ = true;
    wiederholung_.stop();
    Schliessen(client_);
}

void Chat::ClientDaten() {
    Lesen(client_, [this](const std::string& z) { ClientZeile(z); });
}

void Chat::ClientZeile(const std::string& roh) {
    Tisch& t = t_;
    // The host pairs only a connection with the seat's key: its lines show
    // that the chat stands.
    versuche_ = 0;
    gemeldet_ = false;
    Aktivitaet();
    const std::string text = ChatzeileBereinigen(AusAnsi(roh));
    if (t.Einst.Sprachausgabe == -1) TonAbspielen(t, Chatklang, false);
    ChatZeileAnhaengen(t, text);
    AktivitaetEnde();
}

void Chat::ClientGetrennt() {
    // The host closed the table's chat. The game goes on: only the game
    // connection's close ends it. Lines that came before the close are
    // still shown.
    ClientDaten();
    // A connection that stood past the host's time for a key was paired:
    // its loss begins a new round of attempts.
    if (schluesselGesendet_ && seitSchluessel_.isValid() && seitSchluessel_.elapsed() > Schluesselfrist) versuche_ = 0;
    Schliessen(client_);
    Wiederverbinden(false);
}

void Chat::Wiederverbinden(bool neu) {
    if (beendet_ || !SpielverbindungSteht()) return;
    if (neu) {
        versuche_ = 0;
        gemeldet_ = false;
        wiederholung_.stop();
        if (!client_.s) Aufbauen();
        return;
    }
    if (wiederholung_.isActive()) return;
    if (versuche_ >= MaxVersuche) {
        // The player learns it once; a line typed, or the host's next
        // greeting, tries again.
        if (!gemeldet_) ChatZeileAnhaengen(t_, Unterbrochen);
        gemeldet_ = true;
        return;
    }
    ++versuche_;
    wiederholung_.start(Wiederholtakt);
}

void Chat::SchluesselSenden(const std::string& schluessel) {
    if (schluessel.empty()) return;
    if (schluessel != schluessel_) {
        schluessel_ = schluessel;
        schluesselGesendet_ = false;
        // A new key while the chat is down: the connection is built anew
        // to go with it.
        if (!client_.s) Wiederverbinden(true);
    }
    if (schluesselGesendet_ || !Offen(client_.s)) return;
    client_.s->write(schluessel_.data(), static_cast<qint64>(schluessel_.size()));
    client_.s->flush();
    schluesselGesendet_ = true;
    seitSchluessel_.start();
}

bool Chat::SendeChatAnServer(const std::string& text) {
    Aktivitaet();
    const bool ohneEnde = ClientHostart() == Hostart::OhneSchluessel;
    const std::string bytes = Chatrahmen(text, !ohneEnde);
    // A host whose sends are its lines gets each of ours as it is written.
    if (ohneEnde && Offen(client_.s)) client_.s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A host that reads no chat any more has closed it as far as this table
    // goes. Whatever keeps the line from going out, the game goes on over
    // its own connection: the chat window says so, and the chat is built
    // again.
    const bool voll =
        Offen(client_.s) && client_.s->bytesToWrite() + static_cast<qint64>(bytes.size()) > MaxUnversandt;
    if (voll || !Offen(client_.s) ||
        client_.s->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        // An attempt under way is left to finish.
        if (voll || Geschlossen(client_.s) || Offen(client_.s)) Schliessen(client_);
        ChatZeileAnhaengen(t_, NichtGesendet);
        Wiederverbinden(true);
        AktivitaetEnde();
        return false;
    }
    client_.s->flush();
    AktivitaetEnde();
    return true;
}

qint64 Chat::Unversandt(int sitz) const {
    const QTcpSocket* s = sitz == 1 ? client_.s : AmSitz(sitz);
    return s ? s->bytesToWrite() : 0;
}

void Chat::AllesSchliessen() {
    for (auto& [id, s] : offen_) Wegwerfen(s);
    offen_.clear();
    paarung_.Leeren();
    pruefung_.stop();
    SitzeSchliessen();
    ClientSchliessen();
    LauschenBeenden();
}

}  // namespace dozo
