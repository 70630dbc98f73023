// The new-partie dialog's internet choice, with the lobby's part scripted:
// where a lobby table listens, and where a joiner connects.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>

#include "game/tisch.h"
#include "hilfen.h"
#include "net/chat.h"
#include "net/fenster/netzanmeldung.h"
#include "net/netzhilfen.h"
#include "lobby/prozess.h"
#include "net/netzport.h"
#include "settings/adresse.h"

namespace dozo {
namespace {

struct Anmeldung {
    Tisch t;
    test::Zeuge a;
    test::Lobbystand lobby;
    QtZeit zeit{&t.BeendenAngefordert};
    NetzPort netz{t};
    Chat chat{t};
    Anmeldeumgebung u;
    Antworter antworter;
    QStringList boxen;

    Anmeldung() {
        t.ports.anzeige = &a;
        t.ports.zeit = &zeit;
        t.ports.netz = &netz;
        t.ports.lobby = &lobby;
        t.Einst.Spielername[1] = "Anna";
        u.netz = &netz;
        u.chat = &chat;
        antworter.Bei("msg_anmeldung", [this](QWidget* w) {
            boxen << static_cast<QMessageBox*>(w)->text();
            static_cast<QMessageBox*>(w)->accept();
        });
    }
    // "&Weiter" with the internet choice; the foyer's outcome is scripted.
    void Weiter(const std::function<void()>& foyer) {
        u.internet = [foyer](Netzanmeldung&) {
            foyer();
            return true;
        };
        Netzanmeldung d(t, u, nullptr);
        d.show();
        d.Option(Startart::Internet)->click();
        EXPECT_TRUE(d.Option(Startart::Internet)->isEnabled());
        if (!qEnvironmentVariableIsEmpty("DOZO_FOTOORDNER"))
            d.grab().save(qEnvironmentVariable("DOZO_FOTOORDNER") + "/netzanmeldung_internet.png");
        d.OkKlick();
    }
};

TEST(Internetanmeldung, ALobbyTableNeverBindsTheRoutersAddressItAnnounces) {
    Anmeldung m;
    m.t.Einst.Serverport = test::FreiesPortpaar();
    m.t.Einst.Netzadapter = "";
    // The address announced to joiners (the router's, no address of this
    // computer) is never bound.
    m.u.lobbyAdresse = [] { return std::string("127.0.0.1"); };
    m.u.lobbyAngesagt = [] { return std::string("198.51.100.9"); };
    m.Weiter([&] {
        m.t.Netz.IstServer = -1;
        m.t.Netz.LobbySpiel = -1;
        m.lobby.verbunden = true;
    });
    for (const QString& b : m.boxen) EXPECT_FALSE(b.contains("Fehler")) << b.toStdString();
    EXPECT_EQ(m.t.Netz.Netzspiel, -1);
    EXPECT_EQ(m.netz.Lauschport(), m.t.Einst.Serverport);
    // The player's adapter setting is left for the next local table.
    EXPECT_EQ(m.t.Einst.Netzadapter, "");
    m.netz.AllesSchliessen();
    m.chat.AllesSchliessen();
}

// The address a lobby table tells, from the address the player confirmed
// and the one the lobby is reached from, and where it listens for it on a
// computer whose devices have the addresses eigene.
TEST(Internetanmeldung, WhereALobbyTableListens) {
    const std::vector<std::string> lan{"127.0.0.1", "192.168.1.5"};
    const std::vector<std::string> zwei{"127.0.0.1", "192.168.1.5", "10.0.0.7"};
    const struct {
        const char* was;
        std::vector<std::string> eigene;
        std::string lobby, bestaetigt;
        std::string angesagt, lauschen;  // empty lauschen: every address
    } faelle[] = {
        {"server on this computer, nothing confirmed", lan, "127.0.0.1", "", "127.0.0.1", "127.0.0.1"},
        {"server on this computer, LAN address confirmed", lan, "127.0.0.1", "192.168.1.5", "192.168.1.5",
         "192.168.1.5"},
        {"server on this computer, another loopback address confirmed", lan, "127.0.0.1", "127.0.0.2", "127.0.0.2",
         "127.0.0.2"},
        {"server on this computer, external address confirmed", lan, "127.0.0.1", "203.0.113.4", "203.0.113.4", ""},
        {"server on this computer, no address confirmed", lan, "127.0.0.1", "keine", "127.0.0.1", "127.0.0.1"},
        {"server in the LAN, nothing confirmed", lan, "192.168.1.5", "", "192.168.1.5", "192.168.1.5"},
        {"server in the LAN, the same address confirmed", lan, "192.168.1.5", "192.168.1.5", "192.168.1.5",
         "192.168.1.5"},
        {"two devices, the other one's address confirmed", zwei, "192.168.1.5", "10.0.0.7", "10.0.0.7", "10.0.0.7"},
        {"behind a router, its address confirmed", lan, "192.168.1.5", "203.0.113.4", "203.0.113.4", ""},
        {"a neighbour's address confirmed", lan, "192.168.1.5", "192.168.1.6", "192.168.1.6", ""},
        {"lobby address unknown", lan, "", "", "", ""},
        {"no device known", {}, "", "198.51.100.9", "198.51.100.9", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::string angesagt = Tischadresse(f.bestaetigt, f.lobby);
        EXPECT_EQ(angesagt, f.angesagt);
        EXPECT_EQ(Lauschadresse(angesagt, f.eigene), f.lauschen);
    }
}

// The IRC server on the player's own computer: the lobby is reached at the
// loopback address. A table is reached where it tells its players, game and
// chat port, and nowhere else: one that tells another address of this
// computer (127.0.0.2 stands in for its LAN address) is not reached on
// 127.0.0.1, one that tells loopback not on 127.0.0.2, one that tells a
// router's address on both.
TEST(Internetanmeldung, ALobbyTableIsReachedWhereItTellsItsPlayers) {
    const struct {
        const char* was;
        const char* angesagt;
        bool amErsten, amZweiten;  // reached at 127.0.0.1, at 127.0.0.2
    } faelle[] = {
        {"LAN address told", "127.0.0.2", false, true},
        {"loopback told", "127.0.0.1", true, false},
        {"router's address told", "198.51.100.9", true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Anmeldung m;
        m.t.Einst.Serverport = test::FreiesPortpaar();
        m.u.lobbyAdresse = [] { return std::string("127.0.0.1"); };
        m.u.lobbyAngesagt = [&f] { return std::string(f.angesagt); };
        m.Weiter([&] {
            m.t.Netz.IstServer = -1;
            m.t.Netz.LobbySpiel = -1;
            m.lobby.verbunden = true;
        });
        ASSERT_EQ(m.t.Netz.Netzspiel, -1) << m.boxen.join('|').toStdString();
        const auto port = static_cast<quint16>(m.t.Einst.Serverport);
        for (const quint16 p : {port, static_cast<quint16>(port + 1)}) {
            for (const auto& [wo, erreicht] :
                 {std::pair{"127.0.0.1", f.amErsten}, std::pair{"127.0.0.2", f.amZweiten}}) {
                SCOPED_TRACE(std::string(wo) + ":" + std::to_string(p));
                QTcpSocket s;
                s.connectToHost(QString::fromLatin1(wo), p);
                // On the loopback device a refusal comes at once.
                EXPECT_EQ(s.waitForConnected(10000), erreicht);
                s.abort();
            }
        }
        m.netz.AllesSchliessen();
        m.chat.AllesSchliessen();
    }
}

TEST(Internetanmeldung, AJoinerConnectsToThePortTheHostNamedNotItsOwn) {
    Anmeldung m;
    QTcpServer spiel, chat, eigener;
    const auto paar = static_cast<quint16>(test::FreiesPortpaar());
    ASSERT_TRUE(spiel.listen(QHostAddress::LocalHost, paar));
    ASSERT_TRUE(chat.listen(QHostAddress::LocalHost, static_cast<quint16>(paar + 1)));
    ASSERT_TRUE(eigener.listen(QHostAddress::LocalHost, 0));
    m.t.Einst.Serverport = eigener.serverPort();
    m.u.lobbyGastgeber = [&] { return Anmeldeumgebung::Lobbygastgeber{"127.0.0.1", spiel.serverPort(), "Hugo"}; };
    m.Weiter([&] {
        m.t.Netz.IstClient = -1;
        m.t.Netz.LobbySpiel = -1;
    });
    EXPECT_EQ(m.t.Netz.Netzspiel, -1) << m.boxen.join('|').toStdString();
    EXPECT_TRUE(spiel.hasPendingConnections());
    EXPECT_TRUE(chat.hasPendingConnections());
    EXPECT_FALSE(eigener.hasPendingConnections());
    // The own setting is untouched.
    EXPECT_EQ(m.t.Einst.Serverport, eigener.serverPort());
    m.netz.AllesSchliessen();
    m.chat.AllesSchliessen();
}

// A host the lobby named that cannot be reached: before the box the lobby
// goes on and the join's role and chat window are let go; then the player
// is back in the foyer, and what he chooses there is set up.
TEST(Internetanmeldung, AHostThatCannotBeReachedGivesThePlayerBackToTheFoyer) {
    struct Fall {
        const char* was;
        bool spielportHoert;  // only the chat connection fails
        bool andererTisch;    // the foyer's second choice: else the lobby is left
    };
    for (const Fall& f : {Fall{"game port refused, lobby left", false, false},
                          Fall{"chat port refused, another table joined", true, true}}) {
        SCOPED_TRACE(f.was);
        Anmeldung m;
        const auto tot = static_cast<quint16>(test::FreiesPortpaar());
        const auto gut = static_cast<quint16>(test::FreiesPortpaar());
        QTcpServer halb, spiel, chat;
        if (f.spielportHoert) {
            ASSERT_TRUE(halb.listen(QHostAddress::LocalHost, tot));
        }
        ASSERT_TRUE(spiel.listen(QHostAddress::LocalHost, gut));
        ASSERT_TRUE(chat.listen(QHostAddress::LocalHost, static_cast<quint16>(gut + 1)));
        Anmeldeumgebung::Lobbygastgeber gastgeber{"127.0.0.1", tot, "Hugo"};
        m.u.lobbyGastgeber = [&] { return gastgeber; };
        int chatfensterZu = 0, fortgesetzt = 0, zurueck = 0;
        m.netz.chatfensterSchliessen = [&] { ++chatfensterZu; };
        m.u.lobbyFortsetzen = [&] {
            ++fortgesetzt;
            EXPECT_TRUE(m.boxen.isEmpty()) << "the lobby waited for the box";
        };
        m.u.foyerZurueck = [&] {
            ++zurueck;
            EXPECT_EQ(m.boxen, QStringList{"Der Rechner 127.0.0.1 konnte nicht erreicht werden!"});
            EXPECT_EQ(m.t.Netz.IstClient, 0);
            EXPECT_EQ(m.t.Netz.LobbySpiel, 0);
            EXPECT_EQ(chatfensterZu, 1);
            if (!f.andererTisch) return false;
            gastgeber.port = gut;
            m.t.Netz.IstClient = -1;
            m.t.Netz.LobbySpiel = -1;
            return true;
        };
        m.Weiter([&] {
            m.t.Netz.IstClient = -1;
            m.t.Netz.LobbySpiel = -1;
        });
        EXPECT_EQ(fortgesetzt, 1);
        EXPECT_EQ(zurueck, 1);
        EXPECT_EQ(m.t.Netz.Netzspiel, f.andererTisch ? -1 : 0) << m.boxen.join('|').toStdString();
        EXPECT_EQ(m.t.Netz.IstClient, f.andererTisch ? -1 : 0);
        EXPECT_EQ(chat.hasPendingConnections(), f.andererTisch);
        m.netz.AllesSchliessen();
        m.chat.AllesSchliessen();
    }
}

}  // namespace
}  // namespace dozo
