/*
 * Tests the welcome window, both through willkommen_zeigen, which opens it over the main window
 * and returns a number for the answer, and through a WillkommenFenster built directly so its
 * buttons and check box can be inspected. An Antworter handler registered under "Willkommen" acts
 * on the window while it is open, by pressing a button, sending a key or closing it. The check box
 * cases check the setting t.Einst.Willkommen and the ini file of an EigenerOrdner together. A
 * third argument of 0 opens the information window instead, which must hide the welcome controls
 * and leave the setting and the file alone.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "game/tisch.h"
#include "hilfen.h"
#include "table/willkommen.h"

using namespace dozo;

namespace {

// The main window is shown once per test in SetUp, so every window the tests open has a visible
// parent; t carries the settings the windows read and write.
class WillkommenTest : public ::testing::Test {
protected:
    EigenerOrdner ordner;
    Tisch t;
    QMainWindow haupt;
    void SetUp() override { haupt.show(); }
};

// Each way of answering maps to the number willkommen_zeigen returns: Weiter, Enter and closing
// the window give 0, loading 1, settings 2, Beenden and Esc 4.
TEST_F(WillkommenTest, TheWelcomeScreensAnswers) {
    struct Fall {
        const char* name;
        std::function<void(QWidget*)> tun;
        int soll;
    } faelle[] = {
        {"Weiter", [](QWidget* w) { KnopfDruecken(w, "&Weiter"); }, 0},
        {"Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, 0},
        {"Partie laden", [](QWidget* w) { KnopfDruecken(w, "&Partie laden"); }, 1},
        {"Einstellungen", [](QWidget* w) { KnopfDruecken(w, "&Einstellungen"); }, 2},
        {"Beenden", [](QWidget* w) { KnopfDruecken(w, "&Beenden"); }, 4},
        {"Esc", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, 4},
        {"Schliessen", [](QWidget* w) { w->close(); }, 0},
    };
    for (const Fall& f : faelle) {
        Antworter a;
        a.Bei("Willkommen", f.tun);
        // The pair {true, true} says the load and settings commands exist, so their buttons can be
        // pressed at all.
        EXPECT_EQ(willkommen_zeigen(t, &haupt, -1, {true, true}), f.soll) << f.name;
    }
}

TEST_F(WillkommenTest, LoadAndSettingsOnlyWhenTheirCommandsExist) {
    for (bool da : {false, true}) {
        // The pair sets both the load and the settings command to da; buttons 0 and 4 must stay
        // enabled either way.
        WillkommenFenster f(t, &haupt, true, {da, da});
        EXPECT_EQ(f.Knopf(1)->isEnabled(), da);
        EXPECT_EQ(f.Knopf(2)->isEnabled(), da);
        EXPECT_TRUE(f.Knopf(0)->isEnabled());
        EXPECT_TRUE(f.Knopf(4)->isEnabled());
    }
}

// A ticked box yields 0 and an unticked one 1, and the file is written only when that differs from
// the value before; the default -1 always differs, so it is written in both its cases.
TEST_F(WillkommenTest, TheCheckBoxIsWrittenOnlyWhenItChangesTheSetting) {
    struct Fall {
        int vorher;
        bool ankreuzen;
        int nachher;
        const char* geschrieben;  // empty: the file is not touched
    } faelle[] = {
        {-1, false, 1, "Willkommen= 1"},  // the default -1 becomes 1 and is written
        {-1, true, 0, "Willkommen= 0"},
        {1, false, 1, ""},
        {0, true, 0, ""},
        {0, false, 1, "Willkommen= 1"},
        {1, true, 0, "Willkommen= 0"},
    };
    for (const Fall& f : faelle) {
        // Each case gets its own EigenerOrdner, and its IniDatei is the file the case checks.
        EigenerOrdner eigen;
        t.Einst.Willkommen = f.vorher;
        Antworter a;
        a.Bei("Willkommen", [&](QWidget* w) {
            static_cast<WillkommenFenster*>(w)->Haken()->setChecked(f.ankreuzen);
            KnopfDruecken(w, "&Weiter");
        });
        willkommen_zeigen(t, &haupt, -1);
        EXPECT_EQ(t.Einst.Willkommen, f.nachher);
        const QByteArray datei = EigenerOrdner::Lesen(eigen.IniDatei());
        // The setting must stand under the [Optionen] section, with CRLF line ends.
        if (*f.geschrieben) {
            EXPECT_TRUE(datei.contains(QByteArray("[Optionen]\r\n") + f.geschrieben + "\r\n")) << datei.toStdString();
        } else {
            EXPECT_FALSE(QFileInfo::exists(eigen.IniDatei())) << f.vorher << f.ankreuzen;
        }
    }
}

TEST_F(WillkommenTest, TheBoxShowsTheSettingWhenOpened) {
    // Only 0 shows the box ticked; the default -1 shows it like 1.
    for (const auto& [wert, haken] : {std::pair{-1, false}, std::pair{1, false}, std::pair{0, true}}) {
        t.Einst.Willkommen = wert;
        WillkommenFenster f(t, &haupt, true);
        EXPECT_EQ(f.Haken()->isChecked(), haken) << wert;
    }
}

TEST_F(WillkommenTest, InformationWindowShowsVersionAndHasNoWelcomeButtons) {
    t.Einst.Willkommen = -1;
    QString sysinfo;
    Antworter a;
    a.Bei("Willkommen", [&](QWidget* w) {
        auto* f = static_cast<WillkommenFenster*>(w);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Info über Velor Dozorudizo"));
        for (int i : {0, 1, 2, 4}) EXPECT_FALSE(f->Knopf(i)->isVisible());
        EXPECT_FALSE(f->Haken()->isVisible());
        EXPECT_TRUE(f->Ok()->isVisible());
        EXPECT_EQ(f->findChild<QLabel*>("labRevision")->text(), "Version: 4.00.00");
        // The program's licence beside the card pictures' credit.
        EXPECT_TRUE(f->findChild<QLabel*>("karteninfo")->isVisible());
        const QLabel* lizenz = f->findChild<QLabel*>("lizenzinfo");
        EXPECT_TRUE(lizenz && lizenz->isVisible());
        EXPECT_TRUE(lizenz && lizenz->text().contains(QString::fromUtf8("GNU General Public License, Version 3 oder später")));
        // The message box this click opens is answered by the "Sysinfo" handler below, which
        // records its text; Esc then closes the information window.
        f->Sysinfo()->click();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    a.Bei("Sysinfo", [&](QWidget* w) {
        sysinfo = static_cast<QMessageBox*>(w)->text();
        KnopfDruecken(w, "OK");
    });
    EXPECT_EQ(willkommen_zeigen(t, &haupt, 0), 0);
    EXPECT_EQ(sysinfo, QString::fromUtf8("Systeminformationsprogramm zur Zeit nicht verfügbar."));
    EXPECT_EQ(t.Einst.Willkommen, -1) << "the information window leaves the setting alone";
    EXPECT_FALSE(QFileInfo::exists(ordner.IniDatei()));
}

}  // namespace
