#pragma once
// Peers that speak the game protocol to the letter of its message tables and
// nothing of this program's own: no chat key, nobody beside the table, no
// refused name, no empty name.
// - Wortlauthost: takes a connection onto the first free seat of 3, 2, 4 and
//   turns nobody away once it took him (a full table takes nobody); greets
//   with "Netzt", "Serve", "CompN", the other seats' names, "Einst" and
//   "Name?"; takes whatever name comes and relays it to the other players'
//   seats, never back to its sender.
// - Wortlautgast: a client on a raw socket that answers what it is asked,
//   as the tables' client does; while its player chooses another name it
//   sends nothing at all.
// - Wortlautwaehler: such a client whose player takes his time: at a name
//   the greeting told for another seat, or at the question asked again, it
//   sends nothing until its player has typed another, a while later on the
//   host's clock, which the test moves.
// They only frame, send and collect bytes; what to answer is the test's,
// but for the chooser's name.
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <array>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    };
    // The rules message of the greeting: 96 characters as the tables lay it.
    std::string einst;
    std::string gastgeber = "Wirt";

    Wortlauthost() {
        server_.listen(QHostAddress::LocalHost, 0);
        for (int s = 2; s <= 4; ++s) sitze_[static_cast<std::size_t>(s)].name = "Computer" + std::to_string(s - 1);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { Annehmen(); });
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
        for (Sitz& p : sitze_)
            if (p.s) {
                p.s->disconnectFromHost();
                p.s = nullptr;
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
            QObject::connect(neu, &QTcpSocket::readyRead, neu, [this, frei, neu] { Lesen(frei, neu); });
            QObject::connect(neu, &QTcpSocket::disconnected, neu, [this, frei, neu] {
                if (Platz(frei).s != neu) return;
                Platz(frei).s = nullptr;
                Platz(frei).name = "Computer" + std::to_string(frei - 1);
                verloren_[static_cast<std::size_t>(frei)] = true;
                for (int o = 2; o <= 4; ++o)
                    if (o != frei) Senden(o, "Name" + std::to_string(frei), Platz(frei).name);
            });
            Begruessen(frei);
        }
    }
    void Lesen(int s, QTcpSocket* k) {
        if (Platz(s).s != k) return;
        Sitz& p = Platz(s);
        p.puffer += k->readAll();
        for (std::string& m : Schneiden(p.puffer)) {
            if (m.rfind("Name:", 0) == 0) {
                p.name = m.substr(5);
                for (int o = 2; o <= 4; ++o)
                    if (o != s) Senden(o, "Name" + std::to_string(s), p.name);
            }
            p.empfangen.push_back(std::move(m));
        }
    }

    QTcpServer server_;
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
    explicit Wortlautgast(quint16 port) {
        QObject::connect(&s, &QTcpSocket::readyRead, &s, [this] {
            puffer += s.readAll();
            for (std::string& m : Schneiden(puffer)) empfangen.push_back(std::move(m));
        });
        s.connectToHost("127.0.0.1", port);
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

}  // namespace dozo::test
