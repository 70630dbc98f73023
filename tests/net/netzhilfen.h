#pragma once
// Helpers of the network tests: a table view that records what it is asked to
// show, a network port that records what is sent, a client on a real socket,
// and a host table listening on a free port of the loopback address.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/mitteilung.h"
#include "game/ports.h"
#include "game/tisch.h"
#include "net/netzport.h"
#include "table/qtzeit.h"

namespace dozo::test {

// Turns the event loop until the condition holds or the time is up. The
// default deadline is one for what a busy machine may delay (a peer's
// bytes, a process's start); it costs nothing once the condition holds.
inline bool Warten(const std::function<bool()>& bedingung, int ms = 10000) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms) return false;
        QEventLoop schleife;
        QTimer::singleShot(2, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    return true;
}

// Lets the event loop run for a while (to show that nothing arrives).
inline void Laufen(int ms) {
    Warten([] { return false; }, ms);
}

// A host's clock in a test: it stands until the test moves it (or a wait of
// the program's spends its time, as a headless clock's does), so that a
// second of load on a busy machine runs out nobody's time. Its waits turn
// the event loop as the program's do.
struct Stellzeit : QtZeit {
    using QtZeit::QtZeit;
    long long Jetzt() override { return jetzt_; }
    void Stellen(long long ms) { jetzt_ = ms; }
};

struct Zeuge : Anzeige {
    std::vector<std::string> boxen;      // InfoZeigen
    std::vector<int> symbole;            // their icons
    std::vector<std::string> fragen;     // JaNeinFrage
    int antwort = 0;                     // what JaNeinFrage answers
    std::vector<std::string> status;     // Statustext
    std::vector<bool> lauschen;          // LauschenZeigen
    std::vector<bool> statusleiste;      // StatusleisteZeigen
    std::vector<bool> netzbild;          // NetzbildZeigen(false) only; true is every send
    int piepen = 0;
    int namen = 0;
    int beendet = 0;
    bool aktiv = true;
    bool infobox = false;
    // Per box and question, the handler of a socket or timer that asked for
    // it ("" outside every handler, as it must be).
    std::vector<std::string> rahmen;

    void Rahmen(const Tisch& t) {
        const char* r = t.ports.mitteilungen->Lage().Aktuell();
        rahmen.emplace_back(r ? r : "");
    }
    // Called as each box shows, to look at the table at that moment.
    std::function<void()> beiBox;
    void InfoZeigen(const Tisch& t, const std::string& text, int icon) override {
        if (beiBox) beiBox();
        Rahmen(t);
        boxen.push_back(text);
        symbole.push_back(icon);
    }
    int JaNeinFrage(const Tisch& t, const std::string& text) override {
        Rahmen(t);
        fragen.push_back(text);
        return antwort;
    }
    void Statustext(const Tisch&, const std::string& text) override { status.push_back(text); }
    std::string StatustextLesen(const Tisch&) const override { return status.empty() ? "" : status.back(); }
    std::map<std::string, bool> menue;  // each item's last state
    void Menuepunkt(const Tisch&, const std::string& name, bool frei) override { menue[name] = frei; }
    void LauschenZeigen(const Tisch&, bool an) override { lauschen.push_back(an); }
    void StatusleisteZeigen(const Tisch&, bool an) override { statusleiste.push_back(an); }
    void NetzbildZeigen(const Tisch&, bool an) override {
        if (!an) netzbild.push_back(an);
    }
    void Piepen(const Tisch&) override { ++piepen; }
    void NamenAnzeigen(const Tisch&) override { ++namen; }
    void ProgrammBeenden(Tisch&) override { ++beendet; }
    bool SpielfensterAktiv(const Tisch&) override { return aktiv; }
    bool InfoboxOffen(const Tisch&) override { return infobox; }
};

// The lobby as the network table asks it: whether its connection stands,
// and the name of the host a client learned.
struct Lobbystand : Lobbyanzeige {
    bool verbunden = false;
    std::string tischgastgeber;
    bool Verbunden() const override { return verbunden; }
    void TischgastgeberSetzen(const std::string& name) override { tischgastgeber = name; }
};

// A network port that only writes down what it is asked to send.
struct Schreiber : Netz {
    std::vector<std::pair<int, std::string>> gesendet;  // seat, tag + payload
    std::vector<std::pair<int, std::string>> chat;
    int SendeServerdaten(Tisch& t, int sitz, const std::string& tag, const std::string& daten) override {
        if (t.Mitspieler[sitz].IstComputer == -1 && t.Mitspieler[sitz].WartetAufSpiel == 0) return 0;
        gesendet.emplace_back(sitz, tag + daten);
        return -1;
    }
    void SendeChatAnClient(Tisch& t, int sitz, const std::string& text) override {
        if (t.Mitspieler[sitz].IstComputer == -1 && t.Mitspieler[sitz].WartetAufSpiel == 0) return;
        chat.emplace_back(sitz, text);
    }
};

// A client program's game connection, reduced to its socket.
struct Gast {
    QTcpSocket s;
    QByteArray empfangen;
    explicit Gast(quint16 port) {
        QObject::connect(&s, &QTcpSocket::readyRead, &s, [this] { empfangen += s.readAll(); });
        s.connectToHost("127.0.0.1", port);
    }
    bool Verbunden() { return Warten([this] { return s.state() == QAbstractSocket::ConnectedState; }); }
    void Senden(const QByteArray& b) {
        s.write(b);
        s.flush();
    }
    // The messages received so far, without their terminators.
    std::vector<std::string> Nachrichten() const {
        std::vector<std::string> n;
        for (const QByteArray& teil : empfangen.split('~'))
            if (!teil.isEmpty() && teil != "&") n.push_back(teil.toStdString());
        return n;
    }
};

// A host table: seat 1 is "Gastgeber", seats 2..4 computer seats, listening
// on a free port of 127.0.0.1 and waiting for the start.
// The table chat as the port uses it: the lines it was given for the seats.
struct Chatzeuge : Tischchat {
    std::vector<std::pair<int, std::string>> chat;
    int clientZu = 0;
    void SendeChatAnClient(int s, const std::string& text) override { chat.emplace_back(s, text); }
    void NachPaarungSenden(int s, const std::string& text) override { chat.emplace_back(s, text); }
    void ClientSchliessen() override { ++clientZu; }
};

struct Hosttisch {
    Tisch t;
    Zeuge a;
    Lobbystand lobby;
    Stellzeit zeit{&t.BeendenAngefordert};
    NetzPort port{t};
    Chatzeuge plaudern;
    std::vector<std::pair<int, std::string>>& chat = plaudern.chat;

    Hosttisch() {
        t.ports.anzeige = &a;
        t.ports.zeit = &zeit;
        t.ports.netz = &port;
        t.ports.lobby = &lobby;
        t.Netz.Netzspiel = -1;
        t.Netz.IstServer = -1;
        t.Netz.Sitzungsstand = 3;
        t.Einst.Spielername = {"", "Gastgeber", "Computer1", "Computer2", "Computer3"};
        t.Einst.Sprachausgabe = 0;
        port.ChatSetzen(plaudern);
        EXPECT_TRUE(port.Lauschen(0, "127.0.0.1"));
    }
    quint16 Port() const { return port.Lauschport(); }
    // Connects a client and waits until the host has seated it.
    int Hinzu(Gast& g) {
        const int vorher = t.Netz.SpielerVerbunden;
        EXPECT_TRUE(g.Verbunden());
        EXPECT_TRUE(Warten([&] { return t.Netz.SpielerVerbunden == vorher + 1; }));
        return port.ZuletztGesetzt();
    }
    // The seat's connection greeted and its name taken, as the answer of a
    // client of ours would: from now on it is a player at the table, whose
    // leaving is told.
    void Benennen(int sitz, const std::string& name) {
        port.NeuenSpielerBegruessen(sitz, port.BegruessungOffen(sitz));
        port.Sitzpuffer(sitz) += "Name:" + name + "~&~";
        port.PufferAuswerten(sitz);
        EXPECT_FALSE(port.Namenlos(sitz)) << name;
        EXPECT_EQ(t.Einst.Spielername[sitz], name);
    }
};

}  // namespace dozo::test
