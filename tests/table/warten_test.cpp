// The program's waits: each ends when what it waits for happens (a click, a
// message, a timer of the table, its time, the program's end), and looks at
// its condition only then, so a table left waiting sleeps instead of
// turning every few milliseconds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMouseEvent>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>

#include "table/qtzeit.h"

using namespace dozo;

namespace {

// Runs f once, `ms` milliseconds from now, from the event loop; dies with the test.
class Spaeter {
public:
    Spaeter(int ms, std::function<void()> f) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(f));
        timer_.start(ms);
    }

private:
    QTimer timer_;
};

// A connected pair of sockets on the loopback address.
struct Leitung {
    Leitung() {
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        sender.connectToHost(QHostAddress::LocalHost, server.serverPort());
        EXPECT_TRUE(sender.waitForConnected(10000));
        EXPECT_TRUE(server.waitForNewConnection(10000));
        empfaenger.reset(server.nextPendingConnection());
        EXPECT_TRUE(empfaenger);
    }
    QTcpServer server;
    QTcpSocket sender;
    std::unique_ptr<QTcpSocket> empfaenger;
};

void Klicken(QWidget* w) {
    // Posted, as the window system hands a click to the program.
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    const QPointF g = w->mapToGlobal(p);
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, {}));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, {}, {}));
}

// Long enough that a wait which looked every 20 ms would look 25 times.
constexpr int Vorher = 500;
// How often a wait may look at its condition around one awaited happening:
// at its start, after the happening and the few events that come with it
// (a button repainted, a socket's write and read).
constexpr int HoechstensBlicke = 10;

TEST(Warten, EndsAtWhatItWaitsForAndLooksOnlyThen) {
    struct Fall {
        const char* was;
        // Arranges the happening after Vorher ms; the condition it fulfils.
        std::function<std::function<bool()>(std::vector<std::unique_ptr<Spaeter>>&)> anordnen;
    };
    QPushButton knopf("Weiter");
    knopf.resize(80, 30);
    knopf.show();
    Leitung leitung;
    bool geklickt = false;
    QObject::connect(&knopf, &QPushButton::clicked, &knopf, [&] { geklickt = true; });
    bool getickt = false;
    const Fall faelle[] = {
        {"a click",
         [&](auto& spaeter) {
             spaeter.push_back(std::make_unique<Spaeter>(Vorher, [&] { Klicken(&knopf); }));
             return std::function<bool()>([&] { return geklickt; });
         }},
        {"a message",
         [&](auto& spaeter) {
             spaeter.push_back(std::make_unique<Spaeter>(Vorher, [&] { leitung.sender.write("Kart?1~&~"); }));
             return std::function<bool()>([&] { return leitung.empfaenger->bytesAvailable() > 0; });
         }},
        {"a timer of the table",
         [&](auto& spaeter) {
             spaeter.push_back(std::make_unique<Spaeter>(Vorher, [&] { getickt = true; }));
             return std::function<bool()>([&] { return getickt; });
         }},
    };
    int beenden = 0;
    QtZeit zeit(&beenden);
    for (const Fall& f : faelle) {
        std::vector<std::unique_ptr<Spaeter>> spaeter;
        const std::function<bool()> da = f.anordnen(spaeter);
        int blicke = 0;
        QElapsedTimer uhr;
        uhr.start();
        EXPECT_TRUE(zeit.WartenBis(
            [&] {
                ++blicke;
                return da();
            },
            30000))
            << f.was;
        EXPECT_GE(uhr.elapsed(), Vorher - 50) << f.was;
        EXPECT_LE(blicke, HoechstensBlicke) << f.was;
    }
}

TEST(Warten, EndsAtItsTimeAndSleepsUntilThen) {
    int beenden = 0;
    QtZeit zeit(&beenden);
    int blicke = 0;
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(zeit.WartenBis(
        [&] {
            ++blicke;
            return false;
        },
        Vorher));
    EXPECT_GE(uhr.elapsed(), Vorher);
    EXPECT_LE(blicke, 4);
    uhr.restart();
    zeit.Warten(Vorher / 2);
    EXPECT_GE(uhr.elapsed(), Vorher / 2);
    // The scale of a faster test table shortens the time, not the wait's way.
    QtZeit schnell(&beenden, {}, 0.5);
    uhr.restart();
    EXPECT_FALSE(schnell.WartenBis([] { return false; }, Vorher));
    EXPECT_GE(uhr.elapsed(), Vorher / 2);
}

TEST(Warten, TheProgramsEndEndsEveryWait) {
    struct Fall {
        const char* was;
        bool pause;     // Warten instead of WartenBis
        bool versteckt;  // the main window hidden instead of the closing flag
    };
    const Fall faelle[] = {
        {"a wait, the program closing", false, false},
        {"a wait, the window hidden", false, true},
        {"a pause, the program closing", true, false},
        {"a pause, the window hidden", true, true},
    };
    for (const Fall& f : faelle) {
        int beenden = 0;
        bool versteckt = false;
        QtZeit zeit(&beenden, [&] { return versteckt; });
        Spaeter ende(50, [&] {
            if (f.versteckt)
                versteckt = true;
            else
                beenden = -1;
        });
        QElapsedTimer uhr;
        uhr.start();
        if (f.pause)
            zeit.Warten(60000);
        else
            EXPECT_FALSE(zeit.WartenBis([] { return false; }, -1)) << f.was;
        EXPECT_LT(uhr.elapsed(), 30000) << f.was;
    }
}

// A handler that runs while the game waits may wait itself (a box, a
// pause): the inner wait ends at its own time, and the outer one still
// sees what happened meanwhile.
TEST(Warten, AWaitInsideAWait) {
    int beenden = 0;
    QtZeit zeit(&beenden);
    bool fertig = false;
    long long innen = -1;
    Spaeter handler(20, [&] {
        QElapsedTimer uhr;
        uhr.start();
        zeit.Warten(100);
        innen = uhr.elapsed();
        fertig = true;
    });
    EXPECT_TRUE(zeit.WartenBis([&] { return fertig; }, 30000));
    EXPECT_GE(innen, 100);
}

}  // namespace
