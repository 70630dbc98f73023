/*
 * Tests of the program object, each built through Testprogramm so that ending the process only
 * records an exit code and restarts succeed unless a test supplies its own. Stored settings are
 * written with Speichern before the program is built, because FormLoad and Starten read them;
 * results are then checked on the window, the table (Tisch), the service values and the registry
 * read back from disk. Cases that need their own stored settings open a fresh EigenerOrdner inside
 * the loop. Dialogs are answered by an Antworter, which presses a button on each dialog of a given
 * name and counts how often it appeared.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QDir>
#include <QFile>
#include <QTest>

#include "app/verdrahtung.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "hilfen.h"
#include "table/hauptfenster.h"
#include "table/programm.h"
#include "table/programmwerte.h"
#include "settings/dienste.h"
#include "settings/registrierung.h"
#include "table/tischflaeche.h"
#include "table/willkommen.h"

using namespace dozo;

namespace {

// Writes one value under the "Settings" group of the user-scope INI store and syncs at once, so a
// Programm built on the next line already finds it on disk.
void Speichern(const QString& schluessel, const QString& wert) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Velor Dozorudizo", "Velor Dozorudizo");
    s.setValue("Settings/" + schluessel, wert);
    s.sync();
}

// A program whose end is only recorded, so the test goes on after it.
struct Testprogramm {
    // p is built from the options that Mit completes, so prozessBeenden is replaced before
    // Programm's constructor can call it. endcode is declared before p, so it already holds -99
    // when that constructor runs. EinstellungenEinsetzen is called only once p exists.
    explicit Testprogramm(Startoptionen o = {}) : p(Mit(std::move(o), this)) { EinstellungenEinsetzen(p); }
    // A caller's own neuStarten is kept, as RestartIntoTheLobbyFindsTheNickOnDisk needs; otherwise
    // restarting is answered with success. zeitfaktor and saat are set to the same values for
    // every test program.
    static Startoptionen Mit(Startoptionen o, Testprogramm* selbst) {
        o.prozessBeenden = [selbst](int code) { selbst->endcode = code; };
        if (!o.neuStarten) o.neuStarten = [](const QString&) { return true; };
        o.zeitfaktor = 0.02;
        o.saat = 7;
        return o;
    }
    // -99 means prozessBeenden was never called; the tests expect 0 after SubPrgBeenden(0) and 1
    // after a failed start.
    int endcode = -99;
    Programm p;
};

class ProgrammTest : public ::testing::Test {
protected:
    // One folder for the whole test, whose IniDatei, RegistryDatei and Pfad the tests read back,
    // including across several programs built one after another.
    EigenerOrdner ordner;
};

// The stored Restart value is consumed by FormLoad: it ends up in Netz.NeustartNick, and the
// registry entry then reads back as empty rather than as the fallback "?".
TEST_F(ProgrammTest, EmptyStoreGivesTheDefaultsAndRestartIsReadOnce) {
    Speichern("Restart", "Wanderer");
    Testprogramm tp;
    ASSERT_TRUE(tp.p.FormLoad());
    const Tisch& t = tp.p.tisch();
    const Dienstwerte& d = tp.p.dienste();
    EXPECT_EQ(d.IRCPort, 6668);
    EXPECT_EQ(d.IRCRaum, "REVUVO300");
    EXPECT_EQ(d.FoyerKanal, "REVUVOFOYER");
    EXPECT_EQ(d.IRCServer, StandardIRCServer);
    EXPECT_EQ(t.Einst.Serverport, 7001);
    EXPECT_EQ(d.ProxyServer, "");
    EXPECT_EQ(t.Einst.Netzadapter, "");
    EXPECT_EQ(d.IPErfragen, 0);
    EXPECT_EQ(t.Netz.NeustartNick, "Wanderer");
    EXPECT_EQ(tp.p.registrierung().Lesen("Restart", "?"), "");
    EXPECT_EQ(t.Partiebeginn, 3);
    EXPECT_EQ(t.Programmmodus, 3);
    EXPECT_EQ(Versionstext, "4.00.00");
    // The first start marks the settings file.
    EXPECT_TRUE(EigenerOrdner::Lesen(ordner.IniDatei()).contains("eF=True\r\nlinks=-1\r\n"));
}

// The program's own icon on the main window, at the sizes window managers
// ask for, and on a dialog over it; the desktop entry's name for the windows.
TEST_F(ProgrammTest, EveryWindowShowsTheProgramsIcon) {
    Testprogramm tp;
    const QIcon symbol = tp.p.fenster().windowIcon();
    const QList<QSize> groessen = symbol.availableSizes();
    // Each size must be among the icon's available sizes, and the centre pixel at that size must
    // not be fully transparent, so an icon of the right size with nothing drawn still fails.
    for (const int g : {16, 32, 48, 256}) {
        EXPECT_TRUE(groessen.contains(QSize(g, g))) << g;
        const QImage bild = symbol.pixmap(g).toImage();
        EXPECT_GT(qAlpha(bild.pixel(g / 2, g / 2)), 0) << g << ": nothing drawn";
    }
    WillkommenFenster info(tp.p.tisch(), &tp.p.fenster(), false);
    // The cache keys are compared so that the dialog must carry the same icon as the main window,
    // not merely a similar-looking one.
    EXPECT_EQ(info.windowIcon().cacheKey(), symbol.cacheKey());
    // The desktop entry that menus and task bars match the windows with is the program's own.
    const QString eintrag = QGuiApplication::desktopFileName();
    EXPECT_TRUE(eintrag.startsWith("io.github.")) << eintrag.toStdString();
    // The name is checked against the source tree's data folder, so a desktop file name that has
    // no matching .desktop file there fails.
    EXPECT_TRUE(QFile::exists(QStringLiteral(DOZO_QUELLORDNER "/data/") + eintrag + ".desktop")) << eintrag.toStdString();
}

// Each case stores IRCRaum in a fresh folder. "ZIZORA35" is replaced by the default room
// REVUVO300; any other room is kept, and the foyer channel is the room's first six characters plus
// "FOYER", e.g. ABCDEFGH gives ABCDEF + FOYER = ABCDEFFOYER.
TEST_F(ProgrammTest, StoredRoomAndFlags) {
    struct Fall {
        const char* raum;
        const char* soll;
        const char* foyer;
    } faelle[] = {{"ZIZORA35", "REVUVO300", "REVUVOFOYER"},
                  {"ABCDEFGH", "ABCDEFGH", "ABCDEFFOYER"},
                  // The foyer takes six characters, not six bytes.
                  {"ÄÖÜßÉÈXY", "ÄÖÜßÉÈXY", "ÄÖÜßÉÈFOYER"}};
    for (const Fall& f : faelle) {
        EigenerOrdner eigen;
        Speichern("IRCRaum", f.raum);
        Testprogramm tp;
        ASSERT_TRUE(tp.p.FormLoad());
        EXPECT_EQ(tp.p.dienste().IRCRaum, f.soll);
        EXPECT_EQ(tp.p.dienste().FoyerKanal, f.foyer);
        EXPECT_EQ(tp.p.dienste().GespeicherterIRCRaum, f.soll);
    }
    struct Flag {
        const char* text;
        int soll;
    } flags[] = {{"wahr", -1}, {"WAHR", -1}, {"True", -1}, {"untrue", -1}, {"-1", 0}, {"1", 0}, {"", 0}};
    Registrierung r("Velor Dozorudizo");
    for (const Flag& f : flags) {
        r.Schreiben("Schrift", f.text);
        EXPECT_EQ(EinstellungJaNein(r, "Schrift", true), f.soll) << f.text;
    }
    // A missing key falls back to the third argument: true gives -1, false gives 0.
    EXPECT_EQ(EinstellungJaNein(r, "Fehlt", true), -1);
    EXPECT_EQ(EinstellungJaNein(r, "Fehlt", false), 0);
}

// Exactly 800x600 gets no advice, and one pixel less in either width or height gets one. Each size
// runs twice in the same folder; the second run must show nothing, so the first showing is
// remembered for that user.
TEST_F(ProgrammTest, SmallScreenAdviceOncePerUser) {
    struct Fall {
        QSize schirm;
        int hinweise;
    } faelle[] = {{{800, 600}, 0}, {{799, 600}, 1}, {{800, 599}, 1}};
    for (const Fall& f : faelle) {
        EigenerOrdner eigen;
        for (int lauf = 0; lauf < 2; ++lauf) {
            Startoptionen o;
            o.bildschirm = f.schirm;
            Testprogramm tp(o);
            Antworter a;
            a.Bei("Meldung", [](QWidget* w) { KnopfDruecken(w, "OK"); });
            tp.p.BildschirmPruefen();
            EXPECT_EQ(a.Anzahl("Meldung"), lauf == 0 ? f.hinweise : 0) << f.schirm.width() << "x" << f.schirm.height();
        }
    }
}

// With only an empty deck folder to search, Starten returns false after the message is
// acknowledged and the exit code 1 is recorded. The game number stays 0 and the window is never
// shown.
TEST_F(ProgrammTest, NoCardPicturesEndTheStartBeforeTheGame) {
    Speichern("Restart", "Wanderer");
    QTemporaryDir leer;
    Startoptionen o;
    o.deckOrdner = QStringList{leer.path()};
    Testprogramm tp(o);
    QString text;
    Antworter a;
    a.Bei("Meldung", [&](QWidget* w) {
        text = static_cast<QMessageBox*>(w)->text();
        KnopfDruecken(w, "OK");
    });
    EXPECT_FALSE(tp.p.Starten());
    EXPECT_EQ(tp.endcode, 1);
    EXPECT_EQ(text, QString::fromUtf8("Die Dateien mit den Kartenmotiven konnten nicht gefunden werden!\n"
                                      "Bitte wiederholen Sie die Installation!"));
    EXPECT_EQ(tp.p.tisch().Spielnummer, 0);
    EXPECT_FALSE(tp.p.fenster().isVisible());
    // Nothing after the check was read: the restart nick waits for a start that gets that far.
    EXPECT_EQ(tp.p.registrierung().Lesen("Restart", ""), "Wanderer");
}

// Stored values are 15 times the pixel values: 600, 450, 9600 and 7500 give 40, 30, 640 and 500. A
// negative left, or a left without a stored size, leaves the default 695x515. A stored place far
// off every screen keeps its stored size but is moved onto the primary screen.
TEST_F(ProgrammTest, FirstPlacementOfTheWindow) {
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    struct Fall {
        const char* name;
        std::map<QString, QString> gespeichert;
        std::function<void(const Hauptfenster&)> pruefen;
    } faelle[] = {
        {"nothing stored: default size, centred",
         {},
         [&](const Hauptfenster& f) {
             EXPECT_EQ(f.size(), QSize(695, 515));
             EXPECT_NEAR(f.x() + f.width() / 2, schirm.center().x(), 2);
         }},
        {"a negative left: default size",
         {{"sx", "-60"}, {"sy", "1500"}, {"sw", "6000"}, {"sh", "6000"}},
         [](const Hauptfenster& f) { EXPECT_EQ(f.size(), QSize(695, 515)); }},
        {"left only",
         {{"sx", "1500"}, {"sy", "0"}},
         [](const Hauptfenster& f) {
             EXPECT_EQ(f.x(), 100);
             EXPECT_EQ(f.size(), QSize(695, 515));
         }},
        {"all four",
         {{"sx", "600"}, {"sy", "450"}, {"sw", "9600"}, {"sh", "7500"}},
         [](const Hauptfenster& f) { EXPECT_EQ(f.geometry(), QRect(40, 30, 640, 500)); }},
        {"a place on no screen is moved onto it",
         {{"sx", "150000"}, {"sy", "120000"}, {"sw", "9600"}, {"sh", "7500"}},
         [&](const Hauptfenster& f) {
             EXPECT_TRUE(schirm.contains(QRect(f.pos(), f.size()))) << f.x() << "," << f.y();
             EXPECT_EQ(f.size(), QSize(640, 500));
         }},
    };
    for (const Fall& f : faelle) {
        EigenerOrdner eigen;
        for (const auto& [k, v] : f.gespeichert) Speichern(k, v);
        Testprogramm tp;
        ASSERT_TRUE(tp.p.FormLoad());
        SCOPED_TRACE(f.name);
        f.pruefen(tp.p.fenster());
        EXPECT_FALSE(tp.p.fenster().windowState() & Qt::WindowMaximized);
    }
    // Either a stored Vollbild=-1 on a 1280x1024 screen, or no such setting on a 640x480 screen,
    // starts the window maximised.
    for (const auto& [vollbild, schirmgroesse] : {std::pair{true, QSize(1280, 1024)}, std::pair{false, QSize(640, 480)}}) {
        EigenerOrdner eigen;
        if (vollbild) eigen.IniSchreiben("[Optionen]\r\nVollbild=-1\r\n");
        Startoptionen o;
        o.bildschirm = schirmgroesse;
        Testprogramm tp(o);
        ASSERT_TRUE(tp.p.FormLoad());
        EXPECT_TRUE(tp.p.fenster().windowState() & Qt::WindowMaximized) << vollbild;
    }
}

// Two screens side by side, 0 to 1280 and 1280 to 3200 wide. A window that overlaps either screen
// is left as it is, even when partly off. One off every screen is put onto the first: x 5000
// becomes 580 = 1280 - 700, y -900 becomes 0, and y 3000 becomes 524 = 1024 - 500. A window larger
// than the screen is cut to 1280x1024.
TEST(AufBildschirm, OnlyAWindowOffEveryScreenIsMoved) {
    const QList<QRect> zwei{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    struct Fall {
        QRect fenster, soll;
    } faelle[] = {
        {{100, 100, 700, 500}, {100, 100, 700, 500}},
        {{1500, 200, 700, 500}, {1500, 200, 700, 500}},      // on the second screen
        {{-300, 100, 700, 500}, {-300, 100, 700, 500}},      // partly off, the title bar still reachable
        {{5000, 100, 700, 500}, {580, 100, 700, 500}},       // right of both screens
        {{100, -900, 700, 500}, {100, 0, 700, 500}},         // above them
        {{-3000, 3000, 700, 500}, {0, 524, 700, 500}},
        {{9000, 9000, 2000, 2000}, {0, 0, 1280, 1024}},      // larger than the screen: shrunk
    };
    for (const Fall& f : faelle) EXPECT_EQ(AufBildschirm(f.fenster, zwei), f.soll) << f.fenster.x() << "," << f.fenster.y();
}

// Shutdown records exit code 0, sets BeendenAngefordert to -1 and hides the window. It stores the
// place at 15 times its pixel values (60, 45, 700, 520 become 900, 675, 10500, 7800) and leaves
// Restart blank.
TEST_F(ProgrammTest, ShutdownKeepsThePlaceAndClearsRestart) {
    Testprogramm tp;
    ASSERT_TRUE(tp.p.FormLoad());
    Hauptfenster& f = tp.p.fenster();
    f.show();
    f.move(60, 45);
    f.resize(700, 520);
    tp.p.SubPrgBeenden(0);
    EXPECT_EQ(tp.endcode, 0);
    EXPECT_EQ(tp.p.tisch().BeendenAngefordert, -1);
    EXPECT_FALSE(f.isVisible());
    const QByteArray datei = EigenerOrdner::Lesen(ordner.RegistryDatei());
    for (const char* zeile : {"sx=900", "sy=675", "sw=10500", "sh=7800", "Restart="})
        EXPECT_TRUE(datei.contains(zeile)) << zeile << "\n" << datei.toStdString();
    // Once shut down, no step of the game runs again.
    bool gelaufen = false;
    // Spielschritt must drop the step once the program has been shut down; the callback only sets
    // a flag to show whether it ran.
    tp.p.Spielschritt([&] { gelaufen = true; });
    EXPECT_FALSE(gelaufen);
}

// Programmordner starts as the home folder with a trailing slash. A value set before SubPrgBeenden
// is stored and read back by the next program. A stored Dateiordner equal to the application's own
// folder falls back to home.
TEST_F(ProgrammTest, FileDialogsStartInTheUsersFolderAndTheLastOneIsKept) {
    const QString heim = QDir::homePath() + "/";
    {
        Testprogramm tp;
        ASSERT_TRUE(tp.p.FormLoad());
        EXPECT_EQ(QString::fromStdString(tp.p.programmwerte().Programmordner), heim) << "nothing used yet: home";
        // A folder chosen in a dialog is where the next start opens.
        tp.p.programmwerte().Programmordner = (ordner.Pfad() + "/").toStdString();
        tp.p.fenster().show();
        tp.p.SubPrgBeenden(0);
    }
    {
        Testprogramm tp;
        ASSERT_TRUE(tp.p.FormLoad());
        EXPECT_EQ(QString::fromStdString(tp.p.programmwerte().Programmordner), ordner.Pfad() + "/");
    }
    // A stored folder that is the program's own is never used.
    Speichern("Dateiordner", QCoreApplication::applicationDirPath());
    Testprogramm tp;
    ASSERT_TRUE(tp.p.FormLoad());
    EXPECT_EQ(QString::fromStdString(tp.p.programmwerte().Programmordner), heim);
}

// Setting Netzspiel to -1 and redrawing shows the status bar. It must be at least the font height
// plus 2 pixels tall and at least as wide as the message's advance. Redrawing with 0 hides it
// again.
TEST_F(ProgrammTest, TheStatusBarOfANetworkGameIsReadable) {
    Testprogramm tp;
    ASSERT_TRUE(tp.p.FormLoad());
    Hauptfenster& f = tp.p.fenster();
    Tisch& t = tp.p.tisch();
    f.move(40, 30);
    f.show();
    t.Netz.Netzspiel = -1;
    f.Neuzeichnen(t);
    const QString text = QString::fromUtf8("Warte bis alle Mitspieler bereit sind...");
    f.Statustext(t, text.toStdString());
    QStatusBar* leiste = f.statusBar();
    ASSERT_TRUE(leiste->isVisible());
    EXPECT_EQ(leiste->currentMessage(), text);
    const QFontMetrics fm(leiste->font());
    EXPECT_GE(leiste->height(), fm.height() + 2) << "the text fits in the bar's height";
    EXPECT_GE(leiste->width(), fm.horizontalAdvance(text));
    BildschirmFoto("statusleiste");
    t.Netz.Netzspiel = 0;
    f.Neuzeichnen(t);
    EXPECT_FALSE(leiste->isVisible()) << "outside a network game there is no status bar";
    // The network table shows and hides it by itself too (a lobby table waiting alone).
    f.StatusleisteZeigen(t, true);
    EXPECT_TRUE(leiste->isVisible());
    EXPECT_GE(leiste->height(), fm.height() + 2);
    f.StatusleisteZeigen(t, false);
    EXPECT_FALSE(leiste->isVisible());
}

// After a minimised shutdown, sx still reads the stored 1500; the minimised window's geometry does
// not overwrite it.
TEST_F(ProgrammTest, MinimisedWindowKeepsTheStoredPlace) {
    Speichern("sx", "1500");
    Testprogramm tp;
    ASSERT_TRUE(tp.p.FormLoad());
    tp.p.fenster().show();
    tp.p.fenster().showMinimized();
    tp.p.SubPrgBeenden(0);
    EXPECT_EQ(tp.p.registrierung().Lesen("sx", ""), "1500");
}

// The restart callback reads the registry file at the moment it is called. This proves that
// Restart=Wanderer is already on disk when the program's own path is handed over to be started
// again.
TEST_F(ProgrammTest, RestartIntoTheLobbyFindsTheNickOnDisk) {
    QString gestartet;
    QByteArray aufDisk;
    Startoptionen o;
    o.neuStarten = [&](const QString& programm) {
        gestartet = programm;
        aufDisk = EigenerOrdner::Lesen(ordner.RegistryDatei());
        return true;
    };
    // The lobby's nick, as the program's lobby knows it.
    struct Nick : Lobbyanzeige {
        std::string EigenerNick() const override { return "Wanderer"; }
    } lobby;
    Testprogramm tp(o);
    ASSERT_TRUE(tp.p.FormLoad());
    tp.p.tisch().ports.lobby = &lobby;
    // Even in a network game the lobby command asks nothing.
    tp.p.tisch().Netz.Netzspiel = -1;
    tp.p.m_foyer_Click();
    EXPECT_EQ(gestartet, QCoreApplication::applicationFilePath());
    EXPECT_TRUE(aufDisk.contains("Restart=Wanderer")) << aufDisk.toStdString();
    // The next start reads it and clears it.
    Testprogramm naechster;
    ASSERT_TRUE(naechster.p.FormLoad());
    EXPECT_EQ(naechster.p.tisch().Netz.NeustartNick, "Wanderer");
    EXPECT_EQ(naechster.p.registrierung().Lesen("Restart", "?"), "");
}

// Four starts in one folder: the welcome window shows in the first three and is ticked in the
// third, so the fourth shows none. SpielboxenBeantworten answers the other start dialogs, so each
// start reaches game number 1.
TEST_F(ProgrammTest, TheWelcomeWindowComesBackUntilItsBoxIsTicked) {
    // Three starts as a player makes them: the box left clear, then ticked, then nothing shows.
    struct Lauf {
        bool ankreuzen;
        int gezeigt;
    } laeufe[] = {{false, 1}, {false, 1}, {true, 1}, {false, 0}};
    for (const Lauf& l : laeufe) {
        Testprogramm tp;
        Antworter a;
        SpielboxenBeantworten(a);
        a.Bei("Willkommen", [&](QWidget* w) {
            static_cast<WillkommenFenster*>(w)->Haken()->setChecked(l.ankreuzen);
            KnopfDruecken(w, "&Weiter");
        });
        ASSERT_TRUE(tp.p.Starten());
        EXPECT_EQ(a.Anzahl("Willkommen"), l.gezeigt) << EigenerOrdner::Lesen(ordner.IniDatei()).toStdString();
        EXPECT_EQ(tp.p.tisch().Spielnummer, 1);
        tp.p.SubPrgBeenden(0);
    }
}

TEST_F(ProgrammTest, ExplanationModeIsReachedThroughItsHiddenItem) {
    // The variable is set only around FormLoad and removed before any assertion can stop the test,
    // so later tests do not see it.
    qputenv("VELOR_ERKLAERUNGSMODUS", "1");
    Testprogramm tp;
    const bool geladen = tp.p.FormLoad();
    qunsetenv("VELOR_ERKLAERUNGSMODUS");
    ASSERT_TRUE(geladen);
    // Without the variable this item is hidden (see the menu test). Here it is visible and
    // unchecked, and each trigger toggles Programmmodus between 3 and 1.
    QAction* a = tp.p.fenster().Aktion("m_msgboxen_zeigen");
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(a->isChecked());
    EXPECT_EQ(tp.p.tisch().Programmmodus, 3) << "play still starts in the normal mode";
    a->trigger();
    EXPECT_EQ(tp.p.tisch().Programmmodus, 1);
    a->trigger();
    EXPECT_EQ(tp.p.tisch().Programmmodus, 3);
}

TEST_F(ProgrammTest, BossKeyMinimises) {
    Testprogramm tp;
    ASSERT_TRUE(tp.p.FormLoad());
    Hauptfenster& f = tp.p.fenster();
    f.show();
    f.activateWindow();
    // Waits until the window is active before sending keys. ESC on the table surface minimises the
    // window; a second ESC sent to the minimised window must leave it minimised.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f.Flaeche(), Qt::Key_Escape);
    EXPECT_TRUE(f.isMinimized());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isMinimized()) << "ESC on the minimised window does nothing";
}

// Each row gives an action's caption with its & mnemonic, its shortcut, and its expected
// visibility and enabled state right after FormLoad; -1 skips that check. Only m_unter90,
// m_unter0, MnuBoss, m_ende and m_info are expected enabled.
TEST_F(ProgrammTest, MenuBarItemsWithCaptionsAndShortcuts) {
    Testprogramm tp;
    ASSERT_TRUE(tp.p.FormLoad());
    Hauptfenster& f = tp.p.fenster();
    struct Eintrag {
        const char* name;
        const char* text;
        QKeySequence taste;
        int sichtbar, frei;  // -1: the help's own tests look at these
    } eintraege[] = {
        {"m_neue_partie", "&Neue Partie", QKeySequence(Qt::Key_F5), 1, 0},
        {"m_partie_laden", "Partie &laden...", QKeySequence(Qt::CTRL | Qt::Key_L), 1, 0},
        {"m_partie_speichern", "Partie &speichern unter...", QKeySequence(Qt::CTRL | Qt::Key_S), 1, 0},
        {"m_regeln", "&Einstellungen...", QKeySequence(Qt::CTRL | Qt::Key_E), 1, 0},
        {"menu_netzstart", "Netz&werkspiel starten", QKeySequence(Qt::Key_F2), 0, 0},
        {"m_kontra_geben", "&Kontra geben", {}, 1, 0},
        {"m_unter90", "unter &90", {}, 1, 1},
        {"m_unter0", "&kein Stich", {}, 1, 1},
        {"m_letzter_stich", "Let&zter Stich", {}, 1, 0},
        {"m_tip", "T&ip (Karte vorschlagen)", {}, 1, 0},
        {"m_allein_weiterspielen", " &Automatisch spielen ", {}, 1, 0},
        {"MnuBoss", "B&oss kommt! <ESC>", {}, 1, 1},
        {"m_ende", "Programm &beenden", QKeySequence(Qt::Key_F4), 1, 1},
        {"m_help_index", "&Inhalt", QKeySequence(Qt::CTRL | Qt::Key_F1), -1, -1},
        {"m_help_regeln", "&Spielregeln", QKeySequence(Qt::CTRL | Qt::Key_F2), -1, -1},
        {"m_help_suchen", "Hi&lfethemen suchen", QKeySequence(Qt::CTRL | Qt::Key_F3), -1, -1},
        {"m_homepage", "&Dozorudizo-Homepage (Online)", {}, -1, -1},
        {"MnuOnlineHilfe", "Dozorudizo-Forum (Online)", {}, -1, -1},
        {"mnu_rules", "&Rules of Dozorudizo (Online)", {}, -1, -1},
        {"m_autoren", "&Autorenanschrift", QKeySequence(Qt::CTRL | Qt::Key_A), -1, -1},
        {"m_allg_info", "Inf&ormationen zum Spiel...", QKeySequence(Qt::CTRL | Qt::Key_I), -1, -1},
        {"m_info", "In&fo...", {}, 1, 1},
        {"m_msgboxen_zeigen", "MSGBOXen zeigen", {}, 0, 0},
        {"m_keineSpieler", "&Keine weiteren Spieler akzeptieren", {}, 1, 0},
        {"m_foyer", "&Beenden und zurück in Foyer", {}, 1, 0},
        {"m_spielerAbmelden", "&Spieler abmelden", {}, 1, 0},
    };
    for (const Eintrag& e : eintraege) {
        QAction* a = f.Aktion(e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(e.text)) << e.name;
        EXPECT_EQ(a->shortcut(), e.taste) << e.name;
        if (e.sichtbar >= 0) {
            EXPECT_EQ(a->isVisible(), e.sichtbar == 1) << e.name;
        }
        if (e.frei >= 0) {
            EXPECT_EQ(a->isEnabled(), e.frei == 1) << e.name;
        }
    }
    QStringList leiste;
    for (QAction* a : f.menuBar()->actions()) leiste << a->text();
    // Only the Spiel and Hilfe menus stand in the bar. m_limit's title keeps its two trailing
    // spaces and the menu starts disabled.
    EXPECT_EQ(leiste, QStringList({"&Spiel", "&Hilfe"})) << "the network pop-ups never stand in the menu bar";
    EXPECT_EQ(f.Menue("m_limit")->title(), "S&tufenlimit ansagen  ");
    EXPECT_FALSE(f.Menue("m_limit")->isEnabled());
    EXPECT_EQ(f.Menue("m_server")->title(), "&Serverfunktionen");
}

}  // namespace
