// The new-partie dialog's internet choice, with the lobby's part scripted:
// where a lobby table listens, and where a joiner connects.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>

#include "game/tisch.h"
#include "hilfen.h"
#include "net/chat.h"
#include "net/fenster/netzanmeldung.h"
#include "net/netzhilfen.h"
#include "lobby/prozess.h"
#include "net/netzport.h"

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

TEST(Internetanmeldung, ALobbyTableListensWhereTheLobbyIsReachedNotAtTheAnnouncedAddress) {
    Anmeldung m;
    m.t.Einst.Serverport = test::FreiesPortpaar();
    m.t.Einst.Netzadapter = "";
    // The address announced to joiners (the router's, no address of this
    // computer) stays with the lobby's services; the dialog goes by where
    // the lobby is reached.
    m.u.lobbyAdresse = [] { return std::string("127.0.0.1"); };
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

}  // namespace
}  // namespace dozo
