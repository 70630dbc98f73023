// Ending the program from inside a wait: the process ends without one more
// step of the game, and the settings are on disk first. Each case runs in a
// child process, because the program really ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/verdrahtung.h"
#include "game/tisch.h"
#include "game/zug.h"
#include "hilfen.h"
#include "table/hauptfenster.h"
#include "table/programm.h"

using namespace dozo;

namespace {

// The folder is made by the test and handed to the child through the environment.
QString GemeinsamerOrdner(QTemporaryDir& dir) {
    QByteArray pfad = qgetenv("DOZO_ENDE_ORDNER");
    if (pfad.isEmpty()) {
        pfad = dir.path().toUtf8();
        qputenv("DOZO_ENDE_ORDNER", pfad);
    }
    return QString::fromUtf8(pfad);
}

void OrdnerNehmen(const QString& pfad) {
    QDir().mkpath(pfad);
    qputenv("XDG_CONFIG_HOME", pfad.toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pfad);
}

struct Fall {
    const char* name;
    bool willkommen;  // the welcome window at the start
    std::function<void(Programm&)> warten;
};

void Beenden(const Fall& f, const QString& ordner) {
    OrdnerNehmen(ordner);
    if (!f.willkommen) {
        QDir().mkpath(ordner + "/velor-dozorudizo");
        QFile ini(ordner + "/velor-dozorudizo/ridad301.ini");
        if (ini.open(QIODevice::WriteOnly)) ini.write("[Optionen]\r\nWillkommen= 0\r\n");
    }
    Startoptionen o;
    o.saat = 3;
    Programm p(o);
    EinstellungenEinsetzen(p);
    // The user closes the main window while the game waits.
    QTimer::singleShot(200, &p.fenster(), [&p] { p.fenster().close(); });
    f.warten(p);
    std::fprintf(stderr, "zurück im Spiel\n");
    std::_Exit(3);
}

TEST(Beenden, FromInsideAWaitTheGameNeverGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const QString ordner = GemeinsamerOrdner(dir);
    const Fall faelle[] = {
        {"pause", true,
         [](Programm& p) {
             ASSERT_TRUE(p.FormLoad());
             p.fenster().show();
             zug::Abwarten(p.tisch(), 800);
         }},
        {"box", true,
         [](Programm& p) {
             ASSERT_TRUE(p.FormLoad());
             p.fenster().show();
             p.tisch().ports.anzeige->JaNeinFrageMitIcon(p.tisch(), 13, "Neu geben?", "Zweite Zeile");
         }},
        {"netzwarten", true,
         [](Programm& p) {
             ASSERT_TRUE(p.FormLoad());
             p.fenster().show();
             p.tisch().ports.zeit->WartenBis([] { return false; }, 30000);
         }},
        {"willkommen", true, [](Programm& p) { p.Starten(); }},
        {"spiel", false,
         [](Programm& p) {
             // The first game runs with the computer seats' real pauses.
             p.Starten();
             // The close ends the process; a loop that outlives it fails the case.
             QEventLoop schleife;
             QTimer::singleShot(30000, &schleife, &QEventLoop::quit);
             schleife.exec();
         }},
    };
    for (const Fall& f : faelle) {
        const QString eigen = ordner + "/" + f.name;
        EXPECT_EXIT(Beenden(f, eigen), ::testing::ExitedWithCode(0), "") << f.name;
        const QByteArray datei = EigenerOrdner::Lesen(eigen + "/Velor Dozorudizo/Velor Dozorudizo.ini");
        EXPECT_TRUE(datei.contains("sx=")) << f.name << ": the window's place is written\n" << datei.toStdString();
        EXPECT_TRUE(datei.contains("Restart=\n") || datei.contains("Restart=\r\n")) << f.name;
    }
}

}  // namespace
