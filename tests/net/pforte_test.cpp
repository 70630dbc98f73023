// The host's door without a table: the lobby's admissions as the clock and
// the addresses go, and the listening socket's count of what it hands on.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>
#include <memory>
#include <string>
#include <vector>

#include "net/netzhilfen.h"
#include "net/pforte.h"

namespace dozo {
namespace {

struct Tor {
    Tisch t;
    std::shared_ptr<std::size_t> frei = std::make_shared<std::size_t>(0);
    Pforte pforte{t, frei};
};

TEST(Pforte, EineZulassungGiltBisZumNamenEineMinuteLangFuerIhreAdresse) {
    // The first admission, then others for another address up to the bound
    // and past it.
    const auto mitAnderen = [](std::size_t andere) {
        std::vector<std::string> z{"127.0.0.1"};
        z.insert(z.end(), andere, "127.0.0.2");
        return z;
    };
    struct Fall {
        const char* was;
        std::vector<std::string> zugelassen;  // one a millisecond from 0 on
        long long spaeter;                    // when the connection comes
        const char* von;
        bool ein;
    } faelle[] = {
        {"the same address", {"127.0.0.1"}, 0, "127.0.0.1", true},
        {"another address", {"127.0.0.1"}, 0, "127.0.0.2", false},
        {"at the last moment", {"127.0.0.1"}, Pforte::Zulassungsfrist, "127.0.0.1", true},
        {"a moment too late", {"127.0.0.1"}, Pforte::Zulassungsfrist + 1, "127.0.0.1", false},
        {"the lobby's IPv6 form of the address", {"::ffff:127.0.0.1"}, 0, "127.0.0.1", true},
        {"an address the lobby could not read", {"kein.rechner"}, 0, "127.0.0.1", false},
        {"the oldest of as many as may wait stays", mitAnderen(Pforte::MaxZulassungen - 1), 0, "127.0.0.1", true},
        {"the oldest of too many went", mitAnderen(Pforte::MaxZulassungen), 0, "127.0.0.1", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Tor x;
        for (std::size_t i = 0; i < f.zugelassen.size(); ++i) x.pforte.Zulassen(f.zugelassen[i], static_cast<long long>(i));
        const QHostAddress von(QString::fromLatin1(f.von));
        EXPECT_EQ(x.pforte.Zugelassen(von, f.spaeter), f.ein);
        EXPECT_EQ(x.pforte.Zugelassen(von, f.spaeter), f.ein) << "asking uses nothing up";
        // One admission, one seat: a name taken uses it up.
        x.pforte.Einloesen(von);
        EXPECT_FALSE(x.pforte.Zugelassen(von, f.spaeter));
    }
}

TEST(Pforte, ZaehltWasSieWeitergibt) {
    Tor x;
    EXPECT_EQ(x.pforte.Naechste(), nullptr);
    EXPECT_EQ(x.pforte.Fehlertext(), "-1: Keine Verbindung");
    ASSERT_TRUE(x.pforte.Lauschen(0, "127.0.0.1"));
    ASSERT_TRUE(x.pforte.LauschtNoch());
    int gemeldet = 0;
    x.pforte.neueVerbindung = [&] { ++gemeldet; };
    QTcpSocket gast;
    gast.connectToHost(QHostAddress::LocalHost, x.pforte.Port());
    ASSERT_TRUE(test::Warten([&] { return gemeldet > 0; }));
    QTcpSocket* neu = x.pforte.Naechste();
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(x.pforte.Naechste(), nullptr) << "one came";
    EXPECT_EQ(x.pforte.Angenommen(), 1u);
    delete neu;
    EXPECT_EQ(*x.frei, 1u) << "its end is counted for the port";
    x.pforte.Beenden();
    EXPECT_FALSE(x.pforte.LauschtNoch());
    EXPECT_EQ(x.pforte.Port(), 0);
}

}  // namespace
}  // namespace dozo
