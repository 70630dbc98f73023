// The one place where the network table's sockets end, over real sockets on
// 127.0.0.1: a socket thrown away from inside its own handler outlives that
// handler, hears nothing more, and is closed and freed once.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "net/entsorgung.h"

namespace dozo {
namespace {

// A connected pair: the accepted socket (ours) and the peer's.
struct Paar {
    QTcpServer lauscher;
    QTcpSocket gegenseite;
    QTcpSocket* unserer = nullptr;
    int freigegeben = 0;
    Paar() {
        EXPECT_TRUE(lauscher.listen(QHostAddress::LocalHost, 0));
        gegenseite.connectToHost(QHostAddress::LocalHost, lauscher.serverPort());
        EXPECT_TRUE(lauscher.waitForNewConnection(5000));
        unserer = lauscher.nextPendingConnection();
        QObject::connect(unserer, &QObject::destroyed, [this] { ++freigegeben; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return gegenseite.state() == QAbstractSocket::ConnectedState; }, 5000));
    }
};

TEST(Entsorgung, ImEigenenHandlerWeggeworfenLebtErBisZurEreignisschleife) {
    struct Fall {
        const char* was;
        int mal;  // how often the handler throws it away
    } faelle[] = {{"einmal", 1}, {"zweimal", 2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Paar p;
        QObject tisch;
        Entsorgung entsorgung;
        int gelesen = 0, getrennt = 0;
        bool lebteNachher = false;
        QObject::connect(p.unserer, &QTcpSocket::disconnected, &tisch, [&] { ++getrennt; });
        QObject::connect(p.unserer, &QTcpSocket::readyRead, &tisch, [&] {
            ++gelesen;
            QTcpSocket* s = p.unserer;
            for (int i = 0; i < f.mal; ++i) entsorgung.Wegwerfen(s, &tisch);
            // The socket's own code is still above this handler: it stands.
            lebteNachher = p.freigegeben == 0 && s->state() == QAbstractSocket::ConnectedState && s->readAll() == "ab";
        });
        p.gegenseite.write("ab");
        ASSERT_TRUE(QTest::qWaitFor([&] { return gelesen == 1; }, 5000));
        EXPECT_TRUE(lebteNachher);
        EXPECT_EQ(entsorgung.Wartend(), 1u);
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.freigegeben == 1; }, 5000));
        EXPECT_EQ(entsorgung.Wartend(), 0u);
        // The peer learns of the close; the table hears nothing more of it.
        p.gegenseite.write("cd");
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.gegenseite.state() == QAbstractSocket::UnconnectedState; }, 5000));
        EXPECT_EQ(gelesen, 1);
        EXPECT_EQ(getrennt, 0);
        EXPECT_EQ(p.freigegeben, 1);
    }
}

// Sockets still waiting when the disposal itself goes are freed with it,
// and a socket whose holder went first is the disposal's to free.
TEST(Entsorgung, WasNochWartetGehtMitIhr) {
    Paar p;
    {
        auto halter = std::make_unique<QObject>();
        p.unserer->setParent(halter.get());
        Entsorgung entsorgung;
        entsorgung.Wegwerfen(p.unserer, halter.get());
        halter.reset();
        EXPECT_EQ(p.freigegeben, 0) << "no longer its holder's";
    }
    EXPECT_EQ(p.freigegeben, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.gegenseite.state() == QAbstractSocket::UnconnectedState; }, 5000));
}

}  // namespace
}  // namespace dozo
