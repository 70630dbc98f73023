// A client's game connection: its loss, and a whole greeting from a host port
// to a client port over the loopback address.
#include <gtest/gtest.h>

#include <QTcpServer>

#include "netzhilfen.h"

namespace dozo {
namespace {

using test::Warten;

// A client table connected to a bare server socket of the test.
struct Clienttisch {
    Tisch t;
    test::Zeuge a;
    test::Lobbystand lobby;
    QtZeit zeit{&t.BeendenAngefordert};
    NetzPort port{t};
    int beendet = 0;
    test::Chatzeuge chat;
    const int& chatZu = chat.clientZu;
    Clienttisch() {
        t.ports.anzeige = &a;
        t.ports.zeit = &zeit;
        t.ports.netz = &port;
        t.ports.lobby = &lobby;
        t.Netz.IstClient = -1;
        port.sofortBeenden = [this] { ++beendet; };
        port.ChatSetzen(chat);
    }
};

TEST(Clientverbindung, VerlorenerHostFuehrtInsFoyerOderBeendet) {
    struct Fall {
        bool lobby;  // a table reached through the lobby
        bool irc;    // its IRC connection still up
        int antwort;
        int foyer;
        std::size_t boxen, fragen;
    };
    const Fall faelle[] = {
        {true, true, -1, -1, 0, 1},    // back to the lobby by a restart
        {true, true, 0, 0, 0, 1},      // the player ends the program
        {true, false, -1, -1, 0, 1},   // the IRC server went away before: the way back stays
        {false, false, -1, 0, 1, 0},   // no lobby: the program ends
    };
    for (const Fall& f : faelle) {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        Clienttisch c;
        c.t.Netz.Netzspiel = -1;
        // Greeted by its host, its name given, and its host relayed another
        // player's name and then its own: the host had taken it, so a
        // close now is a lost host, not a refusal.
        c.t.Netz.EigenerServerSitz = 3;
        c.t.Netz.LobbySpiel = f.lobby ? -1 : 0;
        c.lobby.verbunden = f.irc;
        c.a.antwort = f.antwort;
        c.port.Verbinden("127.0.0.1", server.serverPort());
        ASSERT_TRUE(Warten([&] { return c.port.ClientVerbunden() && server.hasPendingConnections(); }));
        QTcpSocket* host = server.nextPendingConnection();
        ASSERT_EQ(c.port.SendeClientdaten(c.t, "Name:", "Bert"), -1);
        host->write("CompN3~&~Name2Anna~&~Name3Bert~&~");
        host->disconnectFromHost();
        ASSERT_TRUE(Warten([&] { return c.beendet == 1; })) << f.lobby << f.antwort;
        EXPECT_EQ(c.t.Netz.ZurueckInsFoyer, f.foyer);
        EXPECT_EQ(c.a.boxen.size(), f.boxen);
        EXPECT_EQ(c.a.fragen.size(), f.fragen);
        EXPECT_EQ(c.t.Netz.Netzspiel, 0);
        EXPECT_EQ(c.chatZu, 1);
        if (f.fragen) {
            EXPECT_EQ(c.a.fragen[0].rfind("Die Verbindung zum Server ist unterbrochen!", 0), 0u);
        }
    }
}

// Only the relay of the own seat's name says the name was taken: before it
// the host's close is a turning away (the setup opens again, nothing ends),
// after it the table is lost (the box, the end).
TEST(Clientverbindung, NurDasEigeneNamensechoMachtDenGastZumSpieler) {
    struct Fall {
        const char* was;
        const char* host;  // what the host sent after the name, before its close
        bool abgewiesen;
    };
    const Fall faelle[] = {
        {"nothing", "", true},
        {"another seat's name", "CompN3~&~Name2Anna~&~", true},
        {"the game's messages", "CompN3~&~Name2Anna~&~NeuePx~&~", true},
        {"the own seat's name", "CompN3~&~Name3Bert~&~", false},
        {"another's, then the own", "CompN3~&~Name4Anna~&~Name3Bert~&~", false},
        {"the own seat's name, then the question again", "CompN3~&~Name3Bert~&~Name?x~&~", false},
        {"another seat's number than the greeting's", "CompN3~&~Name2Bert~&~", true},
        // A host that tells no chat key keeps nobody beside its table: its
        // name question is the seat; a host of ours asks again after a
        // name it refused.
        {"the question of a host without a key", "CompN3~&~Name?x~&~", false},
        {"the question again of a host of ours", "CompN3~&~Chatk0123456789abcdef~&~Name?x~&~", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        Clienttisch c;
        c.t.Netz.Netzspiel = -1;
        c.t.Netz.EigenerServerSitz = 3;
        c.port.Verbinden("127.0.0.1", server.serverPort());
        ASSERT_TRUE(Warten([&] { return c.port.ClientVerbunden() && server.hasPendingConnections(); }));
        QTcpSocket* host = server.nextPendingConnection();
        ASSERT_EQ(c.port.SendeClientdaten(c.t, "Name:", "Bert"), -1);
        host->write(f.host);
        host->disconnectFromHost();
        ASSERT_TRUE(Warten([&] { return c.port.Abgewiesen() || c.beendet == 1; }));
        test::Laufen(50);
        EXPECT_EQ(c.port.Abgewiesen(), f.abgewiesen);
        EXPECT_EQ(c.beendet, f.abgewiesen ? 0 : 1);
        EXPECT_EQ(c.a.boxen.size(), f.abgewiesen ? 0u : 1u);
        if (!f.abgewiesen) {
            EXPECT_EQ(c.a.boxen[0].rfind("Die Verbindung zum Server ist unterbrochen!", 0), 0u) << c.a.boxen[0];
        }
    }
}

TEST(Clientverbindung, OhneVerbindungsaufbauEndetNichts) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const quint16 frei = server.serverPort();
    server.close();
    Clienttisch c;
    c.port.Verbinden("127.0.0.1", frei);  // nobody listens: the setup's wait times out
    test::Laufen(200);
    EXPECT_EQ(c.beendet, 0);
    EXPECT_TRUE(c.a.boxen.empty());
}

TEST(Clientverbindung, BegruessungUndNameUeberZweiPorts) {
    test::Hosttisch h;
    Clienttisch c;
    c.t.Netz.Netzspiel = -1;
    c.t.Einst.Spielername[1] = "Bert";
    c.port.Verbinden("127.0.0.1", h.Port());
    ASSERT_TRUE(Warten([&] { return h.t.Netz.SpielerVerbunden == 2 && c.port.ClientVerbunden(); }));
    h.port.BegruessungsTick();
    ASSERT_TRUE(Warten([&] { return c.port.Empfangspuffer(1).find("Name?x~&~") != std::string::npos; }));
    for (int i = 0; i < 20 && c.port.PufferAuswerten(1); ++i) {
    }
    EXPECT_EQ(c.t.Netz.EigenerServerSitz, 3);
    EXPECT_EQ(c.t.Einst.Spielername[3], "Gastgeber") << "the host sits opposite";
    EXPECT_EQ(c.t.Netz.NamensFrageErhalten, -1);

    EXPECT_EQ(c.port.SendeClientdaten(c.t, "Name:", "Bert"), -1);
    ASSERT_TRUE(Warten([&] { return !h.port.Empfangspuffer(3).empty(); }));
    h.port.PumpenTick();
    EXPECT_EQ(h.t.Einst.Spielername[3], "Bert");
}

}  // namespace
}  // namespace dozo
