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
        ClientTun(gast_.Faellig(SpielverbindungSteht()));
    }));
    uhr_.start();
    abstand_.setSingleShot(true);
    connect(&abstand_, &QTimer::timeout, this, Behandler(t_.ports.mitteilungen, "ChatAbstand", [this] { Ausgeben(); }));
    pruefung_.setInterval(Prueftakt);
    connect(&pruefung_, &QTimer::timeout, this, Behandler(t_.ports.mitteilungen, "ChatPruefen", [this] { Pruefen(); }));
}

Chat::~Chat() { AllesSchliessen(); }

void Chat::Wegwerfen(QTcpSocket*& s) {
    Entsorgen(s);
    s = nullptr;
}

void Chat::Entsorgen(QTcpSocket* s) { entsorgung_.Wegwerfen(s, this); }

bool Chat::Lesen(QTcpSocket* l, const std::function<bool()>& steht, const Aufnahme& aufnehmen,
                 const std::function<void(const std::string&)>& zeile) {
    // A line's handling may run the event loop. A read of the same
    // connection that comes in meanwhile leaves the bytes to this one, so
    // the lines keep their order; a connection closed or replaced meanwhile
    // takes its unread lines with it. What the socket holds when its event
    // comes is one arrival (it takes the peer's bytes in only between two
    // turns of the event loop); the read that empties it ends the arrival.
    const QPointer<QTcpSocket> s = l;
    std::vector<std::string> zeilen;
    char block[4096];
    while (s && steht() && s->bytesAvailable() > 0) {
        const qint64 n = s->read(block, sizeof block);
        if (n <= 0) break;
        zeilen.clear();
        aufnehmen(std::string_view(block, static_cast<std::size_t>(n)), zeilen, s->bytesAvailable() == 0);
        for (const std::string& z : zeilen) {
            zeile(z);
            if (!s || !steht()) return false;
        }
    }
    return true;
}

Chat::Hostart Chat::ClientHostart() const {
    if (!gast_.Schluessel().empty()) return Hostart::MitSchluessel;
    if (hostOhneSchluessel && hostOhneSchluessel()) return Hostart::OhneSchluessel;
    return Hostart::Unbekannt;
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
        Tun(paarung_.Empfangen(id, std::string_view(block, static_cast<std::size_t>(n)), Jetzt(), Lage(),
                               s->bytesAvailable() == 0));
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
    // The connection is looked up in its record again after each line: a
    // line's handling may forget the record, and the chat connection with it.
    QTcpSocket* const l = Sitzleitung(nr);
    if (!l || einlass_->Verbindung(nr)->chat.liest) return;
    einlass_->ChatLiest(nr, true);
    const auto steht = [this, nr, l] { return einlass_ && Sitzleitung(nr) == l; };
    const bool gelesen = Lesen(
        l, steht,
        [this, nr](std::string_view b, std::vector<std::string>& z, bool ende) { einlass_->ChatEmpfangen(nr, b, z, ende); },
        [this, nr](const std::string& z) { Zeile(einlass_->SitzVon(nr), z); });
    if (gelesen) einlass_->ChatLiest(nr, false);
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
        const Einlass::Nr nr = einlass_->AufSitz(sitz);
        const Anschluss* a = einlass_->Verbindung(nr);
        Chatausgang* folge = a && a->chat.ohneSchluessel ? einlass_->ChatAusgang(nr) : nullptr;
        const std::string bytes = Chatrahmen(text, !folge);
        const qint64 wartend = folge ? static_cast<qint64>(folge->Wartend()) : 0;
        if (s->bytesToWrite() + wartend + static_cast<qint64>(bytes.size()) > MaxUnversandt) {
            // A reader that stopped reading gets no more lines: it is taken
            // for lost, and so is its seat.
            SitzSchliessen(sitz);
            if (sitzVerloren) sitzVerloren(sitz);
            AktivitaetEnde();
            return;
        }
        if (folge) {
            folge->Einreihen(bytes);
            Ausgeben();
        } else {
            s->write(bytes.data(), static_cast<qint64>(bytes.size()));
            s->flush();
        }
    }
    AktivitaetEnde();
}

void Chat::Ausgeben() {
    long long bald = -1;
    const long long jetzt = uhr_.elapsed();
    for (const Einlass::Nr nr : einlass_ ? einlass_->Alle() : std::vector<Einlass::Nr>{}) {
        Chatausgang* folge = einlass_->ChatAusgang(nr);
        QTcpSocket* s = Sitzleitung(nr);
        if (!folge || !Offen(s)) continue;
        for (std::string z; folge->Naechste(jetzt, z);) {
            s->write(z.data(), static_cast<qint64>(z.size()));
            s->flush();
        }
        const long long bis = folge->Bis(jetzt);
        if (bis >= 0 && (bald < 0 || bis < bald)) bald = bis;
    }
    if (bald >= 0) abstand_.start(static_cast<int>(bald));
}

// --- Client -------------------------------------------------------------------------

void Chat::Verbinden(const QString& host, quint16 port) {
    wiederholung_.stop();
    Entsorgen(gast_.Beenden());
    gast_.Einrichten(host, port);
    Aufbauen();
}

bool Chat::SpielverbindungSteht() const {
    return ClientGewaehlt(t_) && spielVerbunden && spielVerbunden() && t_.BeendenAngefordert == 0;
}

void Chat::Aufbauen() {
    ClientLoesen();
    auto* s = new QTcpSocket(this);
    gast_.Aufbau(s);
    s->setReadBufferSize(Lesepuffer);
    Mitteilungen* const& wo = t_.ports.mitteilungen;
    connect(s, &QTcpSocket::connected, this, Behandler(wo, "ChatVerbunden", [this] {
        gast_.Verbunden();
        // The greeting may have brought the key before the connection stood.
        SchluesselSenden(gast_.Schluessel());
    }));
    connect(s, &QTcpSocket::readyRead, this, Behandler(wo, "ChatClientDaten", [this] { ClientDaten(); }));
    connect(s, &QTcpSocket::disconnected, this, Behandler(wo, "ChatClientGetrennt", [this] { ClientGetrennt(); }));
    connect(s, &QTcpSocket::bytesWritten, this, Behandler(wo, "ChatGesendet", [this] { AktivitaetEnde(); }));
    connect(s, &QTcpSocket::errorOccurred, this, Behandler(wo, "ChatClientFehler", [this, s](QAbstractSocket::SocketError e) {
        if (gast_.Socket() != s) return;
        gast_.Fehler();
        // An attempt that never stood (the host refused it) is tried again
        // later; a closed one is the disconnected event's.
        if (e != QAbstractSocket::RemoteHostClosedError && s->state() == QAbstractSocket::UnconnectedState) {
            ClientLoesen();
            ClientTun(gast_.Verloren(Jetzt(), SpielverbindungSteht()));
        }
    }));
    s->connectToHost(gast_.Host(), gast_.Port());
}

void Chat::ClientLoesen() {
    Entsorgen(gast_.Loesen());
    if (gast_.StandJetzt() != Chatgast::Stand::Wartet) wiederholung_.stop();
}

void Chat::ClientTun(Chatgast::Schritt schritt) {
    if (gast_.StandJetzt() != Chatgast::Stand::Wartet) wiederholung_.stop();
    switch (schritt) {
        case Chatgast::Schritt::Aufbauen: Aufbauen(); break;
        case Chatgast::Schritt::Spaeter: wiederholung_.start(Wiederholtakt); break;
        // The player learns it once; a line typed, or the host's next
        // greeting, tries again.
        case Chatgast::Schritt::Melden: ChatZeileAnhaengen(t_, Unterbrochen); break;
        case Chatgast::Schritt::Nichts: break;
    }
}

bool Chat::Verbunden() const { return Offen(gast_.Socket()); }

void Chat::ClientSchliessen() {
    wiederholung_.stop();
    Entsorgen(gast_.Beenden());
}

void Chat::ClientDaten() {
    QTcpSocket* const l = gast_.Socket();
    if (!l || gast_.LiestGerade()) return;
    gast_.Liest(true);
    // A host that told no key ends no line: each arrival of its is one.
    const bool ohneEnde = ClientHostart() != Hostart::MitSchluessel;
    const bool gelesen = Lesen(
        l, [this, l] { return gast_.Socket() == l; },
        [this, ohneEnde](std::string_view b, std::vector<std::string>& z, bool ende) { gast_.Empfangen(b, z, ohneEnde && ende); },
        [this](const std::string& z) { ClientZeile(z); });
    if (gelesen) gast_.Liest(false);
}

void Chat::ClientZeile(const std::string& roh) {
    Tisch& t = t_;
    // The host pairs only a connection with the seat's key: its lines show
    // that the chat stands.
    gast_.ZeileKam();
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
    ClientLoesen();
    ClientTun(gast_.Verloren(Jetzt(), SpielverbindungSteht()));
}

void Chat::SchluesselSenden(const std::string& schluessel) {
    // A new key while the chat is down: the connection is built anew to go
    // with it.
    if (gast_.SchluesselKennen(schluessel) && !gast_.Socket()) ClientTun(gast_.Wiederholen(true, SpielverbindungSteht()));
    QTcpSocket* s = gast_.Socket();
    if (!gast_.SchluesselFaellig() || !Offen(s)) return;
    const std::string& k = gast_.Schluessel();
    s->write(k.data(), static_cast<qint64>(k.size()));
    s->flush();
    gast_.SchluesselGesendet(Jetzt());
}

bool Chat::SendeChatAnServer(const std::string& text) {
    Aktivitaet();
    const bool ohneEnde = ClientHostart() == Hostart::OhneSchluessel;
    const std::string bytes = Chatrahmen(text, !ohneEnde);
    QTcpSocket* s = gast_.Socket();
    // A host whose sends are its lines gets each of ours as it is written.
    if (ohneEnde && Offen(s)) s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A host that reads no chat any more has closed it as far as this table
    // goes. Whatever keeps the line from going out, the game goes on over
    // its own connection: the chat window says so, and the chat is built
    // again.
    const bool voll = Offen(s) && s->bytesToWrite() + static_cast<qint64>(bytes.size()) > MaxUnversandt;
    if (voll || !Offen(s) || s->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        // An attempt under way is left to finish.
        if (voll || Geschlossen(s) || Offen(s)) ClientLoesen();
        ChatZeileAnhaengen(t_, NichtGesendet);
        ClientTun(gast_.Wiederholen(true, SpielverbindungSteht()));
        AktivitaetEnde();
        return false;
    }
    s->flush();
    AktivitaetEnde();
    return true;
}

qint64 Chat::Unversandt(int sitz) const {
    const QTcpSocket* s = sitz == 1 ? gast_.Socket() : AmSitz(sitz);
    const Anschluss* a = sitz == 1 || !einlass_ ? nullptr : einlass_->AmSitz(sitz);
    return (s ? s->bytesToWrite() : 0) + (a ? static_cast<qint64>(a->chat.ausgang.Wartend()) : 0);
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
