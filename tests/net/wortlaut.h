#pragma once
// Peers that speak the game protocol to the letter of its message tables and
// nothing of this program's own: no chat key, nobody beside the table, no
// refused name, no empty name.
// - Wortlauthost: takes a connection onto the first free seat of 3, 2, 4 and
//   turns nobody away once it took him (a full table takes nobody); greets
//   one waiting seat per tick (BegruessungsTakt) with "Netzt", "Serve",
//   "CompN", the other seats' names, the chat line "*** Willkommen in der
//   Dozorudizo-Runde ***", "Einst" and "Name?"; its pump cuts one message
//   per seat and tick (PumpenTakt); it takes whatever name comes and relays
//   it to the other players' seats, never back to its sender, with the chat
//   line "*** " + name + " hat sich angemeldet ***". Its chat port takes a
//   chat connection onto the seat whose game connection it accepted last;
//   each arrival there is one line, relayed to the other players' seats.
// - Wortlautgast: a client on a raw socket that answers what it is asked,
//   as the tables' client does; while its player chooses another name it
//   sends nothing at all. Its chat connection, opened right after the game
//   connection, sends no key; each of its sends is one line, and each
//   arrival of the host's is one.
// - Wortlautwaehler: such a client whose player takes his time: at a name
//   the greeting told for another seat, or at the question asked again, it
//   sends nothing until its player has typed another, a while later on the
//   host's clock, which the test moves.
// A chat line has no terminator.
// They only frame, send and collect bytes; what to answer is the test's,
// but for the chooser's name.
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/chat.h"
#include "netzhilfen.h"

namespace dozo::test {

// The messages complete in the bytes, terminators removed; the rest stays.
inline std::vector<std::string> Schneiden(QByteArray& bytes) {
    std::vector<std::string> n;
    for (qsizetype ende; (ende = bytes.indexOf("~&~")) >= 0;) {
        n.push_back(bytes.left(ende).toStdString());
        bytes.remove(0, ende + 3);
        // Blanks that begin the text after a terminator are dropped.
        while (bytes.startsWith(' ')) bytes.remove(0, 1);
    }
    return n;
}

inline QByteArray Nachricht(const std::string& tag, const std::string& daten) {
    return QByteArray::fromStdString(tag + daten + "~&~");
}

class Wortlauthost {
public:
    struct Sitz {
        QTcpSocket* s = nullptr;
        QByteArray puffer;
        std::vector<std::string> empfangen;  // every message of the seat, in order
        std::string name;
        bool begruessungOffen = false;
        QTcpSocket* chat = nullptr;
        std::vector<std::string> chatzeilen;  // every arrival on its chat connection
    };
    static constexpr int BegruessungsTakt = 2000;
    static constexpr int PumpenTakt = 500;
    // The rules message of the greeting: 96 characters as the tables lay it.
    std::string einst;
    std::string gastgeber = "Wirt";

    // takt: the greeting tick (a test of many joins may shorten it).
    explicit Wortlauthost(int takt = BegruessungsTakt) {
        server_.listen(QHostAddress::LocalHost, 0);
        chatserver_.listen(QHostAddress::LocalHost, 0);
        for (int s = 2; s <= 4; ++s) sitze_[static_cast<std::size_t>(s)].name = "Computer" + std::to_string(s - 1);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { Annehmen(); });
        QObject::connect(&chatserver_, &QTcpServer::newConnection, &chatserver_, [this] { ChatAnnehmen(); });
        QObject::connect(&gruss_, &QTimer::timeout, &gruss_, [this] {
            for (int s : {3, 2, 4})
                if (Platz(s).begruessungOffen) {
                    Platz(s).begruessungOffen = false;
                    Begruessen(s);
                    return;
                }
        });
        gruss_.start(takt);
        QObject::connect(&pumpe_, &QTimer::timeout, &pumpe_, [this] {
            for (int s = 2; s <= 4; ++s) Pumpen(s);
        });
        pumpe_.start(PumpenTakt);
    }
    quint16 ChatPort() const { return chatserver_.serverPort(); }
    // One chat line to the seat: the text, no terminator.
    void SendeChat(int s, const std::string& text) {
        if (QTcpSocket* k = Platz(s).chat) {
            k->write(QByteArray::fromStdString(text));
            k->flush();
        }
    }
    ~Wortlauthost() { Gehen(); }
    quint16 Port() const { return server_.serverPort(); }
    Sitz& Platz(int s) { return sitze_[static_cast<std::size_t>(s)]; }
    bool Besetzt(int s) const { return sitze_[static_cast<std::size_t>(s)].s != nullptr; }
    int ZuletztGesetzt() const { return zuletzt_; }

    void Senden(int s, const std::string& tag, const std::string& daten) {
        if (QTcpSocket* k = Platz(s).s) {
            k->write(Nachricht(tag, daten));
            k->flush();
        }
    }
    // The greeting of the seat's new connection, in the tables' order.
    void Begruessen(int s) {
        const int k = s == 2 ? 4 : s == 3 ? 3 : 2;
        Senden(s, "Netzt", "1");
        Senden(s, "Serve", std::to_string(k) + gastgeber);
        Senden(s, "CompN", std::to_string(s));
        for (int o = 2; o <= 4; ++o)
            if (o != s) Senden(s, "Name" + std::to_string(o), Platz(o).name);
        SendeChat(s, "*** Willkommen in der Dozorudizo-Runde ***");
        Senden(s, "Einst", einst);
        Senden(s, "Name?", "x");
    }
    // The seat's next message of this tag, waited for; its name is taken at
    // once and relayed to the other players' seats, the sender skipped.
    bool Erwarten(int s, const std::string& tag, std::string& daten, int ms = 5000) {
        const bool da = Warten([&] {
            auto& e = Platz(s).empfangen;
            for (std::size_t i = gelesen_[static_cast<std::size_t>(s)]; i < e.size(); ++i)
                if (e[i].rfind(tag, 0) == 0) return true;
            return false;
        }, ms);
        if (!da) return false;
        auto& e = Platz(s).empfangen;
        for (std::size_t& i = gelesen_[static_cast<std::size_t>(s)]; i < e.size(); ++i)
            if (e[i].rfind(tag, 0) == 0) {
                daten = e[i].substr(tag.size());
                ++i;
                return true;
            }
        return false;
    }
    // The host goes away: every connection and the listener close.
    void Gehen() {
        server_.close();
        chatserver_.close();
        for (Sitz& p : sitze_) {
            if (p.chat) {
                p.chat->disconnectFromHost();
                p.chat = nullptr;
            }
            if (p.s) {
                p.s->disconnectFromHost();
                p.s = nullptr;
            }
        }
    }
    // A seat's connection closed by the other side.
    bool Verloren(int s) const { return verloren_[static_cast<std::size_t>(s)]; }

private:
    void Annehmen() {
        while (QTcpSocket* neu = server_.nextPendingConnection()) {
            int frei = 0;
            for (int s : {3, 2, 4})
                if (!frei && !Besetzt(s)) frei = s;
            if (!frei) {
                neu->abort();
                neu->deleteLater();
                continue;
            }
            Sitz& p = Platz(frei);
            p = Sitz{};
            p.s = neu;
            gelesen_[static_cast<std::size_t>(frei)] = 0;
            verloren_[static_cast<std::size_t>(frei)] = false;
            zuletzt_ = frei;
            p.begruessungOffen = true;
            neu->setParent(&server_);
            QObject::connect(neu, &QTcpSocket::readyRead, neu, [this, frei, neu] { Lesen(frei, neu); });
            QObject::connect(neu, &QTcpSocket::disconnected, neu, [this, frei, neu] {
                if (Platz(frei).s != neu) return;
                Platz(frei).s = nullptr;
                Platz(frei).name = "Computer" + std::to_string(frei - 1);
                verloren_[static_cast<std::size_t>(frei)] = true;
                for (int o = 2; o <= 4; ++o)
                    if (o != frei) Senden(o, "Name" + std::to_string(frei), Platz(frei).name);
            });
        }
    }
    // The chat connection lands on the seat accepted last (none yet: the
    // first of 3, 2, 4 without one); one there before is closed.
    void ChatAnnehmen() {
        while (QTcpSocket* neu = chatserver_.nextPendingConnection()) {
            int s = zuletzt_;
            if (s == 0)
                for (int o : {3, 2, 4})
                    if (!s && !Platz(o).chat) s = o;
            if (s == 0) {
                neu->abort();
                neu->deleteLater();
                continue;
            }
            if (QTcpSocket* alt = Platz(s).chat) alt->abort();
            Platz(s).chat = neu;
            neu->setParent(&chatserver_);
            QObject::connect(neu, &QTcpSocket::readyRead, neu, [this, s, neu] {
                if (Platz(s).chat != neu) return;
                const std::string zeile = neu->readAll().toStdString();
                Platz(s).chatzeilen.push_back(zeile);
                for (int o = 2; o <= 4; ++o)
                    if (o != s && Besetzt(o)) SendeChat(o, zeile);
            });
        }
    }
    void Lesen(int s, QTcpSocket* k) {
        if (Platz(s).s != k) return;
        Platz(s).puffer += k->readAll();
    }
    // One message of the seat per tick.
    void Pumpen(int s) {
        Sitz& p = Platz(s);
        const qsizetype ende = p.puffer.indexOf("~&~");
        if (!p.s || ende < 0) return;
        std::string m = p.puffer.left(ende).toStdString();
        p.puffer.remove(0, ende + 3);
        while (p.puffer.startsWith(' ')) p.puffer.remove(0, 1);
        if (m.rfind("Name:", 0) == 0) {
            p.name = m.substr(5);
            for (int o = 2; o <= 4; ++o)
                if (o != s && Besetzt(o)) {
                    Senden(o, "Name" + std::to_string(s), p.name);
                    SendeChat(o, "*** " + p.name + " hat sich angemeldet ***");
                }
        }
        p.empfangen.push_back(std::move(m));
    }

    QTcpServer server_;
    QTcpServer chatserver_;
    QTimer gruss_;
    QTimer pumpe_;
    std::array<Sitz, 5> sitze_{};
    std::array<std::size_t, 5> gelesen_{};
    std::array<bool, 5> verloren_{};
    int zuletzt_ = 0;
};

class Wortlautgast {
public:
    QTcpSocket s;
    QByteArray puffer;
    std::vector<std::string> empfangen;  // every message of the host, in order
    QTcpSocket chat;
    std::vector<std::string> chatzeilen;  // every arrival of the host's on the chat connection
    // chatport: its chat connection follows the game connection at once (0: none).
    explicit Wortlautgast(quint16 port, quint16 chatport = 0) {
        QObject::connect(&s, &QTcpSocket::readyRead, &s, [this] {
            puffer += s.readAll();
            for (std::string& m : Schneiden(puffer)) empfangen.push_back(std::move(m));
        });
        QObject::connect(&chat, &QTcpSocket::readyRead, &chat,
                         [this] { chatzeilen.push_back(chat.readAll().toStdString()); });
        s.connectToHost("127.0.0.1", port);
        if (chatport != 0) chat.connectToHost("127.0.0.1", chatport);
    }
    // One chat line: the text, no terminator.
    void Plaudern(const std::string& text) {
        chat.write(QByteArray::fromStdString(text));
        chat.flush();
    }
    bool ChatZeigt(const std::string& zeile, int ms = 5000) {
        return Warten([&] { return std::find(chatzeilen.begin(), chatzeilen.end(), zeile) != chatzeilen.end(); }, ms);
    }
    bool Verbunden() { return Warten([this] { return s.state() == QAbstractSocket::ConnectedState; }); }
    bool Geschlossen() { return Warten([this] { return s.state() == QAbstractSocket::UnconnectedState; }, 5000); }
    void Senden(const std::string& tag, const std::string& daten) {
        s.write(Nachricht(tag, daten));
        s.flush();
    }
    // The next message of this tag since the last one taken, waited for.
    bool Erwarten(const std::string& tag, std::string& daten, int ms = 5000) {
        const bool da = Warten([&] {
            for (std::size_t i = gelesen_; i < empfangen.size(); ++i)
                if (empfangen[i].rfind(tag, 0) == 0) return true;
            return false;
        }, ms);
        if (!da) return false;
        for (; gelesen_ < empfangen.size(); ++gelesen_)
            if (empfangen[gelesen_].rfind(tag, 0) == 0) {
                daten = empfangen[gelesen_].substr(tag.size());
                ++gelesen_;
                return true;
            }
        return false;
    }
    bool Hat(const std::string& nachricht) const {
        for (const std::string& m : empfangen)
            if (m == nachricht) return true;
        return false;
    }

private:
    std::size_t gelesen_ = 0;
};

class Wortlautwaehler : public Wortlautgast {
public:
    // name: the bytes its player wants; neu: the name he types when he has
    // to choose, bedenkt ms of the host's clock (uhr) after the question
    // that made him (never, when negative). pruefen: it checks its name
    // against the seats' names before it answers, as the tables' client
    // does; without, it sends it at once.
    Wortlautwaehler(quint16 port, std::string name, std::string neu, std::function<long long()> uhr, long long bedenkt,
                    bool pruefen = true)
        : Wortlautgast(port), name_(std::move(name)), neu_(std::move(neu)), uhr_(std::move(uhr)), bedenkt_(bedenkt),
          pruefen_(pruefen) {}
    // A step: what came is read, a question answered or its player's
    // choice sent once his time is up.
    void Weiter() {
        for (; gesehen_ < empfangen.size(); ++gesehen_) {
            const std::string& m = empfangen[gesehen_];
            const std::string tag = m.substr(0, 5);
            if (tag == "CompN" && eigener_ == 0 && m.size() == 6) eigener_ = m[5] - '0';
            if (tag == "Serve" && m.size() > 6) sicht_[1] = m.substr(6);
            if (tag.size() == 5 && tag.rfind("Name", 0) == 0 && tag[4] >= '2' && tag[4] <= '4' && tag[4] - '0' != eigener_)
                sicht_[tag[4] - '0'] = m.substr(5);
            if (m != "Name?x") continue;
            // Asked again after its name: the host refused it, and its
            // player is asked for another.
            if (gesendet_.empty() && !(pruefen_ && Vergeben(name_))) {
                Senden("Name:", name_);
                gesendet_ = name_;
            } else if (seit_ < 0) {
                seit_ = uhr_();
            }
        }
        if (seit_ >= 0 && bedenkt_ >= 0 && uhr_() >= seit_ + bedenkt_) {
            seit_ = -1;
            Senden("Name:", neu_);
            gesendet_ = neu_;
        }
    }
    // Its player is choosing another name, and nothing went out since.
    bool Waehlt() const { return seit_ >= 0; }
    const std::string& Gesendet() const { return gesendet_; }

private:
    // Another seat has the name, without regard to case (the letters of
    // ASCII are enough here).
    bool Vergeben(const std::string& name) const {
        const auto gross = [](std::string n) {
            for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return n;
        };
        for (int k = 1; k <= 4; ++k)
            if (k != eigener_ && !sicht_[static_cast<std::size_t>(k)].empty() &&
                gross(sicht_[static_cast<std::size_t>(k)]) == gross(name))
                return true;
        return false;
    }
    std::string name_, neu_;
    std::function<long long()> uhr_;
    long long bedenkt_;
    bool pruefen_;
    std::size_t gesehen_ = 0;
    int eigener_ = 0;
    std::array<std::string, 5> sicht_{};
    long long seit_ = -1;
    std::string gesendet_;
};

// A host table of ours with its own chat listening on the loopback address,
// where the peers of the tables come; the test drives its greeting.
struct Chathost {
    Hosttisch h;
    Chat chat{h.t};
    Chathost() {
        h.port.ChatAnschliessen(chat);
        h.t.ports.chatverlauf = &chat.Verlauf();
        EXPECT_TRUE(chat.Lauschen(0, "127.0.0.1"));
        h.port.Begruessung().stop();
    }
};

}  // namespace dozo::test
