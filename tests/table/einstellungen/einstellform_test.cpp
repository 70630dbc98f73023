// The settings dialog: how it fills its controls from the live settings,
// what "&Schließen", "&Abbrechen", "&Widerrufen" and "S&tandard" do to the
// edit copy, the live settings, the INI file and the per-user store, and how
// a network game locks it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "game/programmtexte.h"
#include "game/regelfolgen.h"
#include "game/tisch.h"
#include "settings/dienste.h"
#include "hilfen.h"
#include "table/einstellungen/einstellform.h"
#include "settings/registrierung.h"
#include "table/kartenbilder.h"
#include "table/programmwerte.h"

using namespace dozo;

namespace {

// A Ton whose Verfuegbar always answers true. Handing it to the table through ports.ton makes the
// dialog see a sound device, so the speech and sound boxes become enabled, which no other test
// here can reach.
class MitTon : public Ton {
public:
    bool Verfuegbar() override { return true; }
};

// A table, a private config folder and a store, and the dialog over them.
struct Aufbau {
    // Each Aufbau has a folder of its own. Tests read ordner.IniDatei() and ordner.RegistryDatei()
    // to see what the dialog wrote, and several expect the INI file not to exist, so the folder
    // must start empty for every fixture.
    EigenerOrdner ordner;
    Tisch t;
    // Oeffnen passes its address as Einstellumgebung::arbeitskopie. Tests write its fields
    // directly to stand for what the card-back chooser or a loaded rule set put there, and they
    // read it back to see what the dialog put into it.
    Einstellungen kopie;  // the edit copy, lasting as in the program
    Programmwerte programm;
    Dienstwerte dienste;
    // Built with the program title. The dialog writes the lobby and network values through it, and
    // reg.Lesen and Registry() read them back from the same store file.
    Registrierung reg{QString::fromStdString(Programmtitel)};
    MitTon ton;
    // Null unless a test sets it before Oeffnen. MissingLargeCardsTurnsThemOff puts a Kartenbilder
    // without the large card file here, which changes what opening does to the live settings.
    Kartenbilder* bilder = nullptr;
    // Oeffnen replaces it, so opening again destroys the earlier dialog and makes a new one from
    // the settings that are live at that moment. Teil, Knopf and the other finders always search
    // the current dialog.
    std::unique_ptr<Einstellform> f;

    Aufbau() {
        // As the start leaves them: the live lobby values are the stored ones.
        dienste.IRCServer = dienste.GespeicherterIRCServer = "irc.example.org";
        programm.HilfeVerfuegbar = -1;
        // As the start leaves them without a sound device.
        t.Einst.Sprachausgabe = 0;
        t.Einst.Geraeusch = 0;
    }
    // Builds the environment from the fixture's members, with parent nullptr. The default screen
    // of 1024 by 768 is roomy enough that no size rule fires; FitsAScreenOf800By600,
    // SmallScreenShowsBackFiveWithoutItsButton and LargeCardsNeedAWideScreen pass smaller sizes to
    // trigger those rules. The INI name can point into a folder that does not exist to make saving
    // fail.
    Einstellform& Oeffnen(QSize bildschirm = {1024, 768}, std::string inidatei = "ridad301.ini") {
        Einstellumgebung u;
        u.registrierung = &reg;
        u.bilder = bilder;
        u.bildschirm = bildschirm;
        u.inidatei = std::move(inidatei);
        u.arbeitskopie = &kopie;
        u.programm = &programm;
        f = std::make_unique<Einstellform>(t, dienste, nullptr, u);
        return *f;
    }
    // Finds a control of type W by its object name. A missing name records a failure that names
    // it, and the null that findChild returned is still passed back to the caller.
    template <class W>
    W* Teil(const char* name) {
        W* w = f->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QCheckBox* Box(const char* name) { return Teil<QCheckBox>(name); }
    QRadioButton* Opt(const char* name) { return Teil<QRadioButton>(name); }
    QComboBox* Liste(const char* name) { return Teil<QComboBox>(name); }
    QLineEdit* Feld(const char* name) { return Teil<QLineEdit>(name); }
    QPushButton* Knopf(const char* name) { return Teil<QPushButton>(name); }
    // Command1 is the closing button that takes and saves the changes (and it stays enabled for a
    // client). Every "after closing" check in these tests goes through it.
    void Schliessen() { Knopf("Command1")->click(); }
    // What the store holds now (the dialog's writes are put on disk at "&Schließen").
    QStringList Registry() {
        // A fresh QSettings on each call reads what is on disk at that moment. childKeys lists
        // only the keys directly in the "Settings" group.
        QSettings s(ordner.RegistryDatei(), QSettings::IniFormat);
        s.beginGroup("Settings");
        return s.childKeys();
    }
};

// Pages count from 1 while tab indices count from 0: SichtbareSeite() == 1 is the first tab,
// "Spiel&regeln", and SeiteWaehlen(2) further down selects the players' page.
TEST(Einstellform, CaptionsTabsAndStartingState) {
    Aufbau a;
    Einstellform& f = a.Oeffnen();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Velor Dozorudizo - Einstellungen"));
    auto* tabs = a.Teil<QTabWidget>("TabStrip1");
    const QStringList reiter{"Spiel&regeln", "Sp&ieler", QString::fromUtf8("&Oberfläche"), "&Bedienung", "A&udio",
                             "&Netzwerk"};
    ASSERT_EQ(tabs->count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tabs->tabText(i), reiter[i]);
    EXPECT_EQ(tabs->tabToolTip(1), QString::fromUtf8("Spielernamen und Spielstärke"));
    EXPECT_EQ(f.SichtbareSeite(), 1);

    // In the cases below, list index 2 stands for 12 games, index 5 for 24 and index 23 (the last
    // of the 24 entries) for 96.
    EXPECT_EQ(a.Liste("comb_spiele")->count(), 24);
    EXPECT_EQ(a.Liste("comb_spiele")->currentIndex(), 5);  // 24 games
    EXPECT_EQ(a.Liste("comb_Kontra")->itemText(0), QString::fromUtf8("unzulässig"));
    EXPECT_EQ(a.Liste("comb_Kontra")->itemText(3), QString::fromUtf8("bis einschließlich 3. Stich"));
    EXPECT_EQ(a.Liste("comb_limit")->currentIndex(), 5);
    EXPECT_TRUE(a.Opt("opt_ende(2)")->isChecked());
    EXPECT_FALSE(a.Feld("txt_pkt")->isEnabled());
    EXPECT_EQ(a.Feld("txt_pkt")->text(), "30");
    EXPECT_TRUE(a.Opt("opt_h10(0)")->isChecked());
    EXPECT_EQ(a.Feld("einst_name(3)")->text(), "Spieler3");
    EXPECT_EQ(a.Liste("c_charakter(2)")->currentText(), "professionell");
    // Numbers are shown with a leading blank, as in " 60" and " 42" below and in INI lines such as
    // "Kontra= 0"; a test that compares such a field's text must include that blank.
    EXPECT_EQ(a.Feld("txtPort")->text(), " 7001");
    EXPECT_TRUE(a.Box("speichern_jn")->isChecked());
    EXPECT_TRUE(a.Box("check_sopu_karlchen")->isChecked());
    EXPECT_TRUE(a.Box("Check_sopu_dokarlchen")->isEnabled());
    EXPECT_FALSE(a.Box("check_sopu_dofuchs")->isEnabled());
    EXPECT_FALSE(a.Box("check_koenigswerfen")->isEnabled());
    EXPECT_FALSE(a.Box("check_Hinterhand")->isEnabled());
    EXPECT_TRUE(a.Box("Check_vh_solo")->isEnabled());  // solos are allowed by default
    // isVisibleTo(&f) asks about visibility relative to the dialog, so the check holds before the
    // dialog itself is ever shown.
    EXPECT_FALSE(a.Teil<QGroupBox>("Frame3D8")->isVisibleTo(&f));
    // No sound device: the sound options are off and cannot be ticked.
    EXPECT_EQ(a.Teil<QLabel>("txt_soundkarte")->text(), "Keine Audiokarte vorhanden!");
    EXPECT_FALSE(a.Box("check_sprache")->isEnabled());
    EXPECT_FALSE(a.Box("check_sprache")->isChecked());
    // The rule-set buttons and the card-back button work offline.
    for (const char* k : {"Command5", "Command6", "knopf_rückseite"}) EXPECT_TRUE(a.Knopf(k)->isEnabled()) << k;
}

// The welcome window writes "Willkommen" as 1 or 0, the dialog as -1 or 0:
// the same meaning in another form is no change, and nothing is written.
TEST(Einstellform, AfterTheWelcomeWindowClosingUnchangedWritesNothing) {
    // 7 is neither form of true, yet any nonzero value ticks check_welcome. Closing with the box
    // still ticked must therefore write nothing for any of the three values.
    for (int willkommen : {1, 0, 7}) {
        SCOPED_TRACE(willkommen);
        Aufbau a;
        a.t.Einst.Willkommen = willkommen;
        const Einstellungen vorher = a.t.Einst;
        a.Oeffnen();
        EXPECT_EQ(a.Box("check_welcome")->isChecked(), willkommen != 0);
        a.Schliessen();
        EXPECT_FALSE(a.f->Geaendert());
        EXPECT_EQ(a.t.Einst, vorher);
        // No INI file at all is the proof that closing saved nothing.
        EXPECT_FALSE(QFile::exists(a.ordner.IniDatei()));
    }
}

// The dialog with its buttons on the smallest screen the program supports,
// whichever page is shown (room is left for a title bar and a panel).
TEST(Einstellform, FitsAScreenOf800By600) {
    Aufbau a;
    // The screen size goes to the dialog through Einstellumgebung. The limits of 790 by 540 below
    // leave the 10 by 60 pixels the file comment describes as room for a title bar and a panel.
    Einstellform& f = a.Oeffnen({800, 600});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Each page can lay the dialog out differently, so every button is checked on all six pages.
    for (int seite = 1; seite <= 6; ++seite) {
        f.SeiteWaehlen(seite);
        QCoreApplication::processEvents();
        EXPECT_LE(f.width(), 790) << "page " << seite;
        EXPECT_LE(f.height(), 540) << "page " << seite;
        for (const char* k : {"Command1", "Command2", "Command7", "Command4", "Command3", "Command5", "Command6"}) {
            // mapTo(&f, QPoint(0, 0)) gives the button's top-left corner in dialog coordinates, so
            // the rectangle can be compared with f.rect().
            const QRect r(a.Knopf(k)->mapTo(&f, QPoint(0, 0)), a.Knopf(k)->size());
            EXPECT_TRUE(f.rect().contains(r)) << k << " on page " << seite;
        }
    }
}

// Even an untouched close writes the four lobby keys and nothing else. IPErfragen is stored as the
// text "False", not as a number.
TEST(Einstellform, ClosingUnchangedWritesOnlyTheLobbyValues) {
    Aufbau a;
    const Einstellungen vorher = a.t.Einst;
    a.Oeffnen();
    a.Schliessen();
    EXPECT_FALSE(a.f->Geaendert());
    EXPECT_EQ(a.t.Einst, vorher);
    EXPECT_FALSE(QFile::exists(a.ordner.IniDatei()));
    QStringList keys = a.Registry();
    // Sorting makes the comparison independent of the order in which childKeys returns the keys.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"IPErfragen", "IRCPort", "IRCRaum", "IRCServer"}));
    EXPECT_EQ(a.reg.Lesen("IRCServer", ""), "irc.example.org");
    EXPECT_EQ(a.reg.Lesen("IPErfragen", ""), "False");
    EXPECT_EQ(a.t.Netz.RegelnGeaendert, 0);
}

TEST(Einstellform, TheVersionFilesLobbyValuesAreNotStoredAsTheUsersOwn) {
    // The live lobby values differ from the stored ones here. Closing stores the user's own
    // values, which are the Gespeicherter value and, for port and room, the values the check
    // shows, while the live dienste.IRCServer is left as the version file set it.
    Aufbau a;
    a.dienste.IRCServer = "irc.versionsdatei.test";
    a.dienste.IRCPort = 7777;
    a.dienste.IRCRaum = "FREMD";
    a.Oeffnen();
    a.Schliessen();
    EXPECT_EQ(a.reg.Lesen("IRCServer", ""), "irc.example.org");
    EXPECT_EQ(a.reg.Lesen("IRCPort", ""), "6668");
    EXPECT_EQ(a.reg.Lesen("IRCRaum", ""), "REVUVO300");
    EXPECT_EQ(a.dienste.IRCServer, "irc.versionsdatei.test");
}

// Which change counts as a rule and which ends the partie differently.
TEST(Einstellform, ChangeFlagsFollowWhatChanged) {
    // regeln and partieende are the values expected in Netz.RegelnGeaendert and
    // Netz.PartieendeGeaendert: -1 for set, 0 for not set. For example, a new points limit sets
    // both, while the Dolle order sets only the rules flag.
    struct Fall {
        const char* was;
        std::function<void(Aufbau&)> aendern;
        int regeln;
        int partieende;
    };
    const Fall faelle[] = {
        {"animation", [](Aufbau& a) { a.Box("animation")->setChecked(false); }, 0, 0},
        {"name", [](Aufbau& a) { a.Feld("einst_name(2)")->setText("Otto"); }, 0, 0},
        {"points limit", [](Aufbau& a) { a.Feld("txt_pkt")->setText("45"); }, -1, -1},
        {"games", [](Aufbau& a) { a.Liste("comb_spiele")->setCurrentIndex(2); }, -1, -1},
        {"end mode", [](Aufbau& a) { a.Opt("opt_ende(1)")->setChecked(true); }, -1, -1},
        {"Dolle order", [](Aufbau& a) { a.Opt("opt_h10(1)")->setChecked(true); }, -1, 0},
        {"Kontra", [](Aufbau& a) { a.Liste("comb_Kontra")->setCurrentIndex(2); }, -1, 0},
        {"special point", [](Aufbau& a) { a.Box("check_sopu_herz")->setChecked(true); }, -1, 0},
        {"solos", [](Aufbau& a) { a.Box("check_soli")->setChecked(false); }, -1, 0},
    };
    // A fresh Aufbau for each case, so both flags and the INI file start clear and a case cannot
    // see an earlier case's save.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Aufbau a;
        a.Oeffnen();
        fall.aendern(a);
        a.Schliessen();
        EXPECT_TRUE(a.f->Geaendert());
        EXPECT_EQ(a.t.Netz.RegelnGeaendert, fall.regeln);
        EXPECT_EQ(a.t.Netz.PartieendeGeaendert, fall.partieende);
        EXPECT_TRUE(QFile::exists(a.ordner.IniDatei()));
    }
}

TEST(Einstellform, ClosingWithAChangeSavesAndMakesItLive) {
    // Proxy and adapter are set before opening. They are not touched in the dialog, yet closing
    // with a change must store them as the checks at the end show.
    Aufbau a;
    a.dienste.ProxyServer = "proxy:8080";
    a.t.Einst.Netzadapter = "192.168.1.5";
    a.t.Einst.Pflichtsolo = -1;  // no control shows it; the edit copy's value goes live
    a.Oeffnen();
    // Names that are all blanks count as empty. Like the empty Name4, this one falls back to
    // "Spieler" plus the seat number, as the checks on Spielername[2] and [4] show.
    a.Feld("einst_name(2)")->setText("   ");
    a.Feld("einst_name(4)")->setText("");
    a.Feld("einst_name(1)")->setText("Anna");
    // Index 3 of the character list stores Spielstil 8. The Spielstil case of the every-field test
    // depends on the same mapping.
    a.Liste("c_charakter(3)")->setCurrentIndex(3);
    a.Liste("comb_Kontra")->setCurrentIndex(0);
    // Clearing the hint boxes sets two fields, Boxen to 0 and BoxenAus to -1, as the checks below
    // show.
    a.Box("check_boxen")->setChecked(false);
    a.Feld("txtPort")->setText("7100");
    a.Box("chkIP")->setChecked(true);
    a.Schliessen();
    const Einstellungen& e = a.t.Einst;
    EXPECT_EQ(e.Spielername[1], "Anna");
    EXPECT_EQ(e.Spielername[2], "Spieler2");
    EXPECT_EQ(e.Spielername[4], "Spieler4");
    EXPECT_EQ(e.Spielstil[3], 8);
    EXPECT_EQ(e.Kontra, 0);
    EXPECT_EQ(e.KontraReZugelassen, 0);
    EXPECT_EQ(e.LimitZugelassen, -1);
    EXPECT_EQ(e.Boxen, 0);
    EXPECT_EQ(e.BoxenAus, -1);
    EXPECT_EQ(e.Serverport, 7100);
    EXPECT_EQ(e.Pflichtsolo, 0);
    EXPECT_EQ(a.dienste.IPErfragen, -1);
    EXPECT_EQ(a.t.Netz.EinstellungenAnstehend, 0);  // offline the caller applies it at once
    // The INI lines end in CRLF. Numbers carry a blank for the sign ("Kontra= 0") and names do not
    // ("Name1=Anna"), so the searched strings must match exactly.
    const QByteArray ini = EigenerOrdner::Lesen(a.ordner.IniDatei());
    EXPECT_TRUE(ini.contains("Name1=Anna\r\n"));
    EXPECT_TRUE(ini.contains("Name2=Spieler2\r\n"));
    EXPECT_TRUE(ini.contains("Kontra= 0\r\n"));
    EXPECT_EQ(a.reg.Lesen("Serverport", ""), "7100");
    EXPECT_EQ(a.reg.Lesen("ProxyServer", ""), "proxy:8080");
    EXPECT_EQ(a.reg.Lesen("Netzadapter", "-"), "192.168.1.5");
    // Netztempo is written although no control was touched, so a save with a change stores all the
    // network values, each with its live value.
    EXPECT_EQ(a.reg.Lesen("Netztempo", ""), "1");
    EXPECT_EQ(a.reg.Lesen("IPErfragen", ""), "True");
}

// With speichern_jn cleared the changes still go live, but neither the INI file nor the network
// keys in the store are written.
TEST(Einstellform, WithoutSavingTheChangeIsLiveButNothingIsWritten) {
    Aufbau a;
    a.Oeffnen();
    a.Box("speichern_jn")->setChecked(false);
    a.Feld("txtPort")->setText("7200");
    a.Box("Check_vollbild")->setChecked(true);
    a.Schliessen();
    EXPECT_EQ(a.t.Einst.Vollbild, -1);
    EXPECT_EQ(a.t.Einst.Serverport, 7200);
    EXPECT_FALSE(QFile::exists(a.ordner.IniDatei()));
    for (const char* k : {"Serverport", "Netztempo", "Verbindungsart", "ProxyServer", "Netzadapter"})
        EXPECT_FALSE(a.Registry().contains(k)) << k;
}

TEST(Einstellform, AdapterStaysWhileTheLobbyIsConnected) {
    // The dialog is built directly, without an edit copy or program values, and with a lobby that
    // reports itself connected. The live adapter changed while the dialog was open, and closing
    // with a change neither overwrites it with the value from opening nor stores it.
    Aufbau a;
    a.t.Einst.Netzadapter = "10.0.0.1";
    Einstellumgebung u;
    u.registrierung = &a.reg;
    u.lobbyVerbunden = [] { return true; };
    a.f = std::make_unique<Einstellform>(a.t, a.dienste, nullptr, u);
    a.t.Einst.Netzadapter = "10.0.0.9";  // the lobby bound the host to its own connection meanwhile
    a.Box("animation")->setChecked(false);
    a.Schliessen();
    EXPECT_EQ(a.t.Einst.Netzadapter, "10.0.0.9");
    EXPECT_FALSE(a.Registry().contains("Netzadapter"));
}

// The proxy is the one value that goes live before closing, when its field loses focus. Command2
// (cancel) must undo that as well, and it writes nothing to the store, not even the lobby keys.
TEST(Einstellform, CancelKeepsEverythingAlsoTheProxy) {
    Aufbau a;
    a.dienste.ProxyServer = "alt:8080";
    const Einstellungen vorher = a.t.Einst;
    a.Oeffnen();
    a.f->show();
    a.Feld("einst_name(1)")->setText("Bert");
    a.Feld("txtProxy")->setText("neu:3128");
    // sendEvent delivers the FocusOut at once, so the test does not need real keyboard focus to
    // make the dialog react to leaving the field.
    QFocusEvent weg(QEvent::FocusOut);
    QApplication::sendEvent(a.Feld("txtProxy"), &weg);
    EXPECT_EQ(a.dienste.ProxyServer, "neu:3128") << "live as soon as the box is left";
    a.Knopf("Command2")->click();
    EXPECT_EQ(a.t.Einst, vorher);
    EXPECT_EQ(a.dienste.ProxyServer, "alt:8080");
    EXPECT_FALSE(QFile::exists(a.ordner.IniDatei()));
    EXPECT_TRUE(a.Registry().isEmpty());
}

// Command4 fills the controls again from the live settings and also resets the edit copy's card
// back from 7 to the live 3. Clearing the joker again also enables the Dolle frame again.
TEST(Einstellform, TakeBackShowsTheLiveSettingsAgain) {
    Aufbau a;
    a.t.Einst.Rueckseite = 3;
    a.Oeffnen();
    a.kopie.Rueckseite = 7;  // the chooser picked another back
    a.Feld("einst_name(1)")->setText("Carla");
    a.Box("check_joker")->setChecked(true);
    a.Knopf("Command4")->click();
    EXPECT_EQ(a.Feld("einst_name(1)")->text(), "Spieler1");
    EXPECT_FALSE(a.Box("check_joker")->isChecked());
    EXPECT_TRUE(a.Teil<QGroupBox>("rahmen_dolle")->isEnabled());
    EXPECT_EQ(a.kopie.Rueckseite, 3);
    // Escape does the same.
    a.Feld("einst_name(1)")->setText("Carla");
    QTest::keyClick(a.f.get(), Qt::Key_Escape);
    EXPECT_EQ(a.Feld("einst_name(1)")->text(), "Spieler1");
    // Whatever Escape does, the dialog must not end up both still visible and marked as rejected.
    EXPECT_FALSE(a.f->isVisible() && a.f->result() == QDialog::Rejected);
}

// Command3 puts the defaults into the controls and the edit copy, and they go live and are stored
// only when the dialog is closed. Fields that no control shows are reset too: Ende_nach 23 becomes
// 24, Vorhand 3 becomes 0, Limit 7 becomes 5, Signal 1 becomes -1 and Willkommen 1 becomes -1.
TEST(Einstellform, StandardSetsTheDefaultsAndStoresThemOnClosing) {
    Aufbau a;
    Einstellungen& e = a.t.Einst;
    e.Spielername[2] = "Dora";
    e.Spielstil[2] = 8;
    e.Abr_Option = 1;
    e.Ende_bei = 50;
    e.Kontra = 2;
    e.Joker = -1;
    e.Sopu_Fuchs = -1;
    e.Kartenbild = 2;
    e.Hintergrund = 255;
    e.Rueckseite = 2;
    e.Einsammeln = -1;
    e.Zwei_Schweine = -1;
    e.Schweine_ansagen = -1;
    e.Serverport = 7500;
    e.Gk = 0;
    // Values the controls cannot show, or show as the default already.
    e.Ende_nach = 23;
    e.Vorhand = 3;
    e.Limit = 7;
    e.Signal = 1;
    e.Willkommen = 1;
    a.Oeffnen();
    a.Knopf("Command3")->click();
    EXPECT_EQ(a.Feld("einst_name(2)")->text(), "Spieler2");
    EXPECT_TRUE(a.Opt("opt_ende(2)")->isChecked());
    EXPECT_FALSE(a.Feld("txt_pkt")->isEnabled());
    EXPECT_TRUE(a.Liste("comb_spiele")->isEnabled());
    EXPECT_EQ(a.kopie.Rueckseite, 5);
    a.Schliessen();
    // A default-built Einstellungen supplies the expected names and styles. Its Serverport is set
    // to 7001 so that it holds the port the defaults give.
    Einstellungen soll;
    soll.Serverport = 7001;
    EXPECT_EQ(e.Spielername, soll.Spielername);
    EXPECT_EQ(e.Spielstil, soll.Spielstil);
    EXPECT_EQ(e.Abr_Option, 2);
    EXPECT_EQ(e.Ende_bei, 30);
    EXPECT_EQ(e.Kontra, 5);
    EXPECT_EQ(e.Joker, 0);
    EXPECT_EQ(e.Sopu_Fuchs, 0);
    EXPECT_EQ(e.Sopu_karlchen, -1);
    EXPECT_EQ(e.Kartenbild, 1);
    EXPECT_EQ(e.Hintergrund, 6196318);
    EXPECT_EQ(e.Vordergrund, 0);
    EXPECT_EQ(e.Rueckseite, 5);
    EXPECT_EQ(e.Einsammeln, 0);
    EXPECT_EQ(e.Zwei_Schweine, 0);
    EXPECT_EQ(e.Schweine_ansagen, 0);
    EXPECT_EQ(e.Serverport, 7001);
    EXPECT_EQ(e.Gk, -1);
    EXPECT_EQ(e.Sprachausgabe, 0);  // no sound device
    EXPECT_EQ(e.Ende_nach, 24);
    EXPECT_EQ(e.Vorhand, 0);
    EXPECT_EQ(e.Limit, 5);
    EXPECT_EQ(e.Signal, -1);
    EXPECT_EQ(e.Willkommen, -1);
    // The games count changed from 23 to 24 and the end mode changed, so the partie end counts as
    // changed.
    EXPECT_EQ(a.t.Netz.PartieendeGeaendert, -1);
}

TEST(Einstellform, StandardTurnsSpeechOnOnlyWithASoundDevice) {
    // With a sound device, Command3 ticks speech and clears the sound effects, and both boxes stay
    // enabled. Without a device, as in the test above, Sprachausgabe stays 0.
    Aufbau a;
    a.t.ports.ton = &a.ton;
    a.t.Einst.Geraeusch = -1;
    a.Oeffnen();
    EXPECT_EQ(a.Teil<QLabel>("txt_soundkarte")->text(), "Audiokarte vorhanden.");
    EXPECT_TRUE(a.Box("Check_geräusch")->isChecked());
    a.Knopf("Command3")->click();
    EXPECT_TRUE(a.Box("check_sprache")->isChecked());
    EXPECT_TRUE(a.Box("check_sprache")->isEnabled());
    EXPECT_FALSE(a.Box("Check_geräusch")->isChecked());
    EXPECT_TRUE(a.Box("Check_geräusch")->isEnabled());
}

TEST(Einstellform, SmallScreenShowsBackFiveWithoutItsButton) {
    Aufbau a;
    a.t.Einst.Rueckseite = 2;
    a.t.Einst.Gk = 0;
    // At 640 by 480, opening alone already puts back 5 into the edit copy and hides the chooser
    // button. Closing then takes it live, which counts as a change although no control was
    // touched.
    Einstellform& f = a.Oeffnen({640, 480});
    EXPECT_EQ(a.kopie.Rueckseite, 5);
    EXPECT_FALSE(a.Knopf("knopf_rückseite")->isVisibleTo(&f));
    a.Schliessen();
    EXPECT_TRUE(f.Geaendert());
    EXPECT_EQ(a.t.Einst.Rueckseite, 5);
}

// Without the large card file, opening already turns the live Gk off, before any close, and locks
// the box. Command3 must not tick it again.
TEST(Einstellform, MissingLargeCardsTurnsThemOff) {
    Aufbau a;
    Kartenbilder ohneJoker;
    ohneJoker.GrosseKartenDatei = 0;
    a.bilder = &ohneJoker;
    a.Oeffnen();
    EXPECT_EQ(a.t.Einst.Gk, 0);
    EXPECT_FALSE(a.Box("check_gr_karten")->isChecked());
    EXPECT_FALSE(a.Box("check_gr_karten")->isEnabled());
    // "S&tandard" does not bring them back without their pictures.
    a.Knopf("Command3")->click();
    EXPECT_FALSE(a.Box("check_gr_karten")->isChecked());
}

// A value the lists cannot show keeps what the edit copy held instead of
// storing an index that means nothing.
TEST(Einstellform, ValuesOutsideTheListsAreKept) {
    Aufbau a;
    a.t.Einst.Kontra = 7;
    a.t.Einst.Vorhand = 3;
    a.t.Einst.Ende_nach = 0;
    a.t.Einst.Spielstil[2] = 3;
    // A file may hold the smallest number in a flag: a box shows it off.
    a.t.Einst.Signal = std::numeric_limits<int>::min();
    a.Oeffnen();
    EXPECT_EQ(a.Liste("comb_Kontra")->currentIndex(), -1);
    EXPECT_EQ(a.Liste("comb_vorhand")->currentIndex(), -1);
    EXPECT_EQ(a.Liste("comb_spiele")->currentIndex(), -1);
    EXPECT_FALSE(a.Box("check_beep")->isChecked());
    a.Box("animation")->setChecked(false);
    a.Schliessen();
    EXPECT_EQ(a.t.Einst.Kontra, 7);
    EXPECT_EQ(a.t.Einst.Vorhand, 3);
    EXPECT_EQ(a.t.Einst.Ende_nach, 0);
    EXPECT_EQ(a.t.Einst.Spielstil[2], 3);
    EXPECT_EQ(a.t.Netz.RegelnGeaendert, 0);
}

// A player who edits his file by hand may write into any field what the
// dialog cannot show. Closing untouched keeps it as written and counts no
// change; picking a value in that very field writes the pick and counts
// what that field's change is.
TEST(Einstellform, EveryFieldKeepsAHandWrittenValueUntilItIsTouched) {
    using E = Einstellungen;
    // schreiben puts the hand-written value into the live settings before opening. beruehren is
    // the touch; when it is null, only the untouched half runs. danach checks the field after the
    // touch and the close. regeln and partieende are the expected flags, -1 or 0.
    struct Fall {
        const char* feld;
        std::function<void(E&)> schreiben;  // the hand-written value
        std::function<void(Aufbau&)> beruehren;
        std::function<bool(const E&)> danach;  // after the touch and "&Schließen"
        int regeln;
        int partieende;
    };
    // zahl and ist turn a pointer to an int member into a setter or a checker, so one table covers
    // every int field. zahl(&E::Kontra, 7) sets e.Kontra = 7, and ist(&E::Kontra, 2) checks
    // e.Kontra == 2.
    auto zahl = [](int E::* f, int wert) { return [f, wert](E& e) { e.*f = wert; }; };
    auto ist = [](int E::* f, int wert) { return [f, wert](const E& e) { return e.*f == wert; }; };
    auto liste = [](const char* name, int index) {
        return [name, index](Aufbau& a) { a.Liste(name)->setCurrentIndex(index); };
    };
    auto box = [](const char* name, bool an) { return [name, an](Aufbau& a) { a.Box(name)->setChecked(an); }; };
    auto opt = [](const char* name) { return [name](Aufbau& a) { a.Opt(name)->setChecked(true); }; };
    // Example, the first case: a file value of 10 games has no entry in the list. Picking index 2
    // writes 12 and sets both flags, because the number of games ends the partie.
    std::vector<Fall> faelle = {
        {"Ende_nach between two entries", zahl(&E::Ende_nach, 10), liste("comb_spiele", 2), ist(&E::Ende_nach, 12), -1,
         -1},
        {"Ende_nach beyond the list", zahl(&E::Ende_nach, 95), liste("comb_spiele", 23), ist(&E::Ende_nach, 96), -1,
         -1},
        {"Ende_bei", zahl(&E::Ende_bei, 1234), [](Aufbau& a) { a.Feld("txt_pkt")->setText("45"); },
         ist(&E::Ende_bei, 45), -1, -1},
        {"Abr_Option", zahl(&E::Abr_Option, 3), opt("opt_ende(1)"), ist(&E::Abr_Option, 1), -1, -1},
        {"Vorhand", zahl(&E::Vorhand, 3), liste("comb_vorhand", 1), ist(&E::Vorhand, 1), -1, 0},
        {"Kontra", zahl(&E::Kontra, 7), liste("comb_Kontra", 2), ist(&E::Kontra, 2), -1, 0},
        {"Limit", zahl(&E::Limit, -1), liste("comb_limit", 0), ist(&E::Limit, 0), -1, 0},
        {"HerzZehn", zahl(&E::HerzZehn, 1), opt("opt_h10(0)"), ist(&E::HerzZehn, -1), -1, 0},
        {"Kartenbild", zahl(&E::Kartenbild, 3), opt("opt_bild(0)"), ist(&E::Kartenbild, 1), 0, 0},
        {"Willkommen", zahl(&E::Willkommen, 2), box("check_welcome", false), ist(&E::Willkommen, 0), 0, 0},
        {"Karten", zahl(&E::Karten, 2), box("check_tempo", true), ist(&E::Karten, -1), 0, 0},
        {"Einsammeln", zahl(&E::Einsammeln, 2), box("check_einsammeln", true), ist(&E::Einsammeln, -1), 0, 0},
        {"Spielstil", [](E& e) { e.Spielstil[2] = 3; }, liste("c_charakter(2)", 3),
         [](const E& e) { return e.Spielstil[2] == 8; }, 0, 0},
        {"Spielername", [](E& e) { e.Spielername[3] = std::string(20, 'x'); },
         [](Aufbau& a) { a.Feld("einst_name(3)")->setText("Otto"); },
         [](const E& e) { return e.Spielername[3] == "Otto"; }, 0, 0},
        {"Serverport", zahl(&E::Serverport, 80), [](Aufbau& a) { a.Feld("txtPort")->setText("7010"); },
         ist(&E::Serverport, 7010), 0, 0},
        // No control sets these apart from their choosers.
        {"Hintergrund", zahl(&E::Hintergrund, 0x7F000001), nullptr, nullptr, 0, 0},
        {"Rückseite", zahl(&E::Rueckseite, 9), nullptr, nullptr, 0, 0},
    };
    // Every check box: 2 is neither of the values that tick it.
    const struct {
        const char* name;
        int E::* feld;
        bool regel;
    } boxen[] = {
        {"check_sprache", &E::Sprachausgabe, false},    {"Check_geräusch", &E::Geraeusch, false},
        {"check_joker", &E::Joker, true},               {"Check_vh_solo", &E::Vh_Solo, true},
        {"check_Hinterhand", &E::Hh_n_solo, true},      {"check_beep", &E::Signal, false},
        {"check_gr_karten", &E::Gk, false},             {"check_echtfarben", &E::Ef, false},
        {"check_bock", &E::Bockrunden, true},           {"animation", &E::Animation, false},
        {"check_boxen", &E::Boxen, false},              {"Check_automatic", &E::Automatic, false},
        {"check_iconen", &E::Iconen, false},            {"Check_Sopu_fuchs", &E::Sopu_Fuchs, true},
        {"check_sopu_dofuchs", &E::Sopu_doppelfuchs, true}, {"check_sopu_karlchen", &E::Sopu_karlchen, true},
        {"Check_sopu_dokarlchen", &E::Sopu_doppelkarlchen, true}, {"Check_sopu_lumosolo", &E::Sopu_lumo_b_Solo, true},
        {"check_sopu_dolle", &E::Sopu_Dollenschlag, true}, {"check_sopu_herz", &E::Sopu_Herzstich, true},
        {"check_d_b_solo", &E::DaBu_Solo, true},        {"check_neunerwerfen", &E::Neunerwerfen, true},
        {"check_koenigswerfen", &E::Koenigewerfen, true}, {"check_armut", &E::Armut, true},
        {"check_scharfer_lumo", &E::Scharfer_Lumo, true}, {"check_zwei_saeue", &E::Zwei_Schweine, true},
        {"check_saeue_ansagen", &E::Schweine_ansagen, true}, {"check_saeue_bei_tr_solo", &E::Schweine_b_TrSolo, true},
        {"check_supersau", &E::Supersau, true},         {"check_stille_befoerderung", &E::Stille_befoerderung, true},
        {"Check_augen_zeigen", &E::Augen_zeigen, false}, {"Check_vollbild", &E::Vollbild, false},
        {"check_partei", &E::Partei_zeigen, false},     {"check_soli", &E::Solis, true},
    };
    // One more case for every check box. The hand value 2 is written, the touch sets the box
    // against what it shows, and the result must be -1 or 0. Karlchen shows 2 as ticked, so
    // clearing it gives 0. Every other box shows 2 as clear, so ticking it gives -1.
    for (const auto& b : boxen) {
        // Karlchen plays on at any value but 0, and its box shows it on.
        const bool an = b.feld == &E::Sopu_karlchen;
        faelle.push_back({b.name, zahl(b.feld, 2), box(b.name, !an), ist(b.feld, an ? 0 : -1), b.regel ? -1 : 0, 0});
    }

    // Each case runs twice, each time in a fresh Aufbau. First it is closed untouched: nothing
    // counts as changed, the settings stay equal to what was written, both flags stay 0 and no INI
    // file appears. Then it is touched and closed, and the touch's value and flags are checked.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        {
            Aufbau a;
            fall.schreiben(a.t.Einst);
            const Einstellungen vorher = a.t.Einst;
            a.Oeffnen();
            a.Schliessen();
            EXPECT_FALSE(a.f->Geaendert());
            EXPECT_EQ(a.t.Einst, vorher);
            EXPECT_EQ(a.t.Netz.RegelnGeaendert, 0);
            EXPECT_EQ(a.t.Netz.PartieendeGeaendert, 0);
            EXPECT_FALSE(QFile::exists(a.ordner.IniDatei()));
        }
        if (!fall.beruehren) continue;
        Aufbau a;
        fall.schreiben(a.t.Einst);
        a.Oeffnen();
        fall.beruehren(a);
        a.Schliessen();
        EXPECT_TRUE(a.f->Geaendert());
        EXPECT_TRUE(fall.danach(a.t.Einst));
        EXPECT_EQ(a.t.Netz.RegelnGeaendert, fall.regeln);
        EXPECT_EQ(a.t.Netz.PartieendeGeaendert, fall.partieende);
    }
}

// Beside a touched field every other one keeps what the file holds, also
// one the dialog shows otherwise than written.
TEST(Einstellform, BesideATouchedFieldTheOthersStayAsWritten) {
    // Closing with only the animation changed must give back every other field as written,
    // including Armut 1 (shown ticked) and Vollbild 2 (shown clear). BoxenAus is left out of the
    // comparison by copying whatever the close left in it.
    Aufbau a;
    Einstellungen& e = a.t.Einst;
    e.Ende_nach = 10;
    e.Kontra = 7;
    e.Armut = 1;        // shown ticked, plays off
    e.Vollbild = 2;     // shown clear
    e.Willkommen = 1;   // as the welcome window writes it
    e.Sopu_karlchen = 2;  // played on, and shown so
    // The joker leaves no room for two pigs: shown clear, played off.
    e.Joker = -1;
    e.Zwei_Schweine = -1;
    Einstellungen soll = e;
    a.Oeffnen();
    EXPECT_EQ(a.Liste("comb_spiele")->currentIndex(), -1);
    EXPECT_FALSE(a.Box("check_zwei_saeue")->isChecked());
    EXPECT_TRUE(a.Box("check_sopu_karlchen")->isChecked());
    EXPECT_TRUE(a.Box("Check_sopu_dokarlchen")->isEnabled());
    a.Box("animation")->setChecked(false);
    a.Schliessen();
    soll.Animation = 0;
    soll.BoxenAus = e.BoxenAus;
    EXPECT_EQ(e, soll);
    EXPECT_EQ(a.t.Netz.RegelnGeaendert, 0);
    EXPECT_EQ(a.t.Netz.PartieendeGeaendert, 0);
    const QByteArray datei = EigenerOrdner::Lesen(a.ordner.IniDatei());
    EXPECT_TRUE(datei.contains("\r\nEnde_nach= 10\r\n"));
    EXPECT_TRUE(datei.contains("\r\nKontra= 7\r\n"));

    // Freed by the player's own change, the pigs are taken as shown.
    a.Oeffnen();
    a.Box("check_joker")->setChecked(false);
    EXPECT_FALSE(a.Box("check_zwei_saeue")->isChecked());
    EXPECT_TRUE(a.Box("check_zwei_saeue")->isEnabled());
    a.Schliessen();
    EXPECT_EQ(e.Joker, 0);
    EXPECT_EQ(e.Zwei_Schweine, 0);
    EXPECT_EQ(e.Ende_nach, 10);
    EXPECT_EQ(a.t.Netz.PartieendeGeaendert, 0);
}

// A rule set's values the controls cannot show become live as the file
// holds them, and count as the changes they are.
TEST(Einstellform, ARuleSetsValuesAreTakenAsTheFileHoldsThem) {
    Aufbau a;
    a.Oeffnen();
    // As "&Laden..." leaves them: the file's values in the edit copy, the
    // controls filled from it.
    a.kopie.Ende_nach = 10;
    a.kopie.Kontra = 7;
    a.kopie.Armut = 1;
    a.f->DialogFuellen();
    EXPECT_EQ(a.Liste("comb_spiele")->currentIndex(), -1);
    EXPECT_EQ(a.Liste("comb_Kontra")->currentIndex(), -1);
    a.Schliessen();
    EXPECT_TRUE(a.f->Geaendert());
    EXPECT_EQ(a.t.Einst.Ende_nach, 10);
    EXPECT_EQ(a.t.Einst.Kontra, 7);
    // With Kontra 7 taken as the file holds it, KontraReZugelassen becomes -1.
    EXPECT_EQ(a.t.Einst.KontraReZugelassen, -1);
    EXPECT_EQ(a.t.Einst.Armut, 1);
    EXPECT_EQ(a.t.Netz.RegelnGeaendert, -1);
    EXPECT_EQ(a.t.Netz.PartieendeGeaendert, -1);
}

// On a host the players frame (Frame2), einst_rahmen(6) and the collect box are locked; hint
// boxes, automatic and brisk play show ticked and locked; the rules frame and the save box stay
// free. Closing leaves the change pending (EinstellungenAnstehend -1) instead of applying it at
// once as offline.
TEST(Einstellform, HostLocksNamesPortAndHandling) {
    Aufbau a;
    a.t.Netz.Netzspiel = -1;
    a.t.Netz.IstServer = -1;
    // The user's own choice; the network game forces brisk play.
    a.ordner.IniSchreiben("[Optionen]\r\nKarten= 0\r\n");
    a.t.Einst.Karten = 0;
    a.t.Einst.Spielername[3] = "Gast";
    a.t.Einst.Joker = -1;
    a.Oeffnen();
    EXPECT_FALSE(a.Teil<QGroupBox>("Frame2")->isEnabled());
    EXPECT_FALSE(a.Teil<QWidget>("einst_rahmen(6)")->isEnabled());
    EXPECT_FALSE(a.Box("check_einsammeln")->isEnabled());
    for (const char* k : {"check_boxen", "Check_automatic", "check_tempo"}) {
        EXPECT_TRUE(a.Box(k)->isChecked()) << k;
        EXPECT_FALSE(a.Box(k)->isEnabled()) << k;
    }
    EXPECT_TRUE(a.Teil<QWidget>("einst_rahmen(1)")->isEnabled());
    EXPECT_TRUE(a.Box("speichern_jn")->isEnabled());
    // "S&tandard" leaves the players as they are, and a network game still
    // collects its own tricks.
    a.Knopf("Command3")->click();
    EXPECT_EQ(a.Feld("einst_name(3)")->text(), "Gast");
    EXPECT_FALSE(a.Box("check_einsammeln")->isChecked());
    a.Schliessen();
    EXPECT_EQ(a.t.Netz.EinstellungenAnstehend, -1);
    EXPECT_EQ(a.t.Einst.Einsammeln, 0);
    EXPECT_EQ(a.t.Einst.Karten, 0);
    EXPECT_TRUE(EigenerOrdner::Lesen(a.ordner.IniDatei()).contains("Karten= 0\r\n"));
}

// The user's INI file keeps the user's own values: not the table's names,
// not the hint boxes and handling the network game forces.
TEST(Einstellform, AHostSavesOnlyItsOwnValues) {
    Aufbau a;
    // The user's file already holds names and handling values that differ from the table's. After
    // a close with only the animation changed, the file still holds these lines and gains the
    // animation. Name2, which the file lacks, is written as the default name.
    a.ordner.IniSchreiben("[Optionen]\r\nName1=Anna\r\nName3=Carla\r\ncharakter3= 8\r\nBoxen= 0\r\n"
                          "Automatic= 0\r\nKarten= 0\r\nEinsammeln=-1\r\n");
    a.t.Netz.Netzspiel = -1;
    a.t.Netz.IstServer = -1;
    a.t.Einst.Spielername = {"", "Anna", "Gast", "Gustav", "Greta"};
    // As the table sets them for a network game.
    a.t.Einst.Karten = -1;
    a.t.Einst.Automatic = -1;
    a.t.Einst.Einsammeln = 0;
    a.Oeffnen();
    a.Box("animation")->setChecked(false);
    a.Schliessen();
    EXPECT_EQ(a.t.Einst.Animation, 0);
    EXPECT_EQ(a.t.Einst.Spielername[3], "Gustav") << "the table plays on with its names";
    const QByteArray ini = EigenerOrdner::Lesen(a.ordner.IniDatei());
    for (const char* zeile : {"Name1=Anna\r\n", "Name2=Spieler2\r\n", "Name3=Carla\r\n", "charakter3= 8\r\n",
                              "Boxen= 0\r\n", "Automatic= 0\r\n", "Karten= 0\r\n", "Einsammeln=-1\r\n",
                              "Animation= 0\r\n"})
        EXPECT_TRUE(ini.contains(zeile)) << zeile << "\n" << ini.toStdString();
}

// A failed write of the INI file is told; the change is live all the same.
TEST(Einstellform, AFailedSaveIsTold) {
    Aufbau a;
    // The INI path points into a subfolder that does not exist, so writing fails. The answerer
    // presses OK on the box named "Speicherfehler" and keeps its text for the check.
    a.Oeffnen({1024, 768}, a.ordner.Pfad().toStdString() + "/fehlt/ridad301.ini");
    Antworter antwort;
    QString text;
    antwort.Bei("Speicherfehler", [&](QWidget* w) {
        text = static_cast<QMessageBox*>(w)->text();
        KnopfDruecken(w, "OK");
    });
    a.Box("animation")->setChecked(false);
    a.Schliessen();
    EXPECT_EQ(text, QString::fromUtf8("Die Einstellungen konnten nicht gesichert werden.\nFehler: 2 (Pfad nicht gefunden)"));
    EXPECT_EQ(a.t.Einst.Animation, 0);
    EXPECT_TRUE(a.f->Geaendert());
}

// A client can change neither the host's rules nor the buttons that set them, and its save box is
// cleared and locked. Only its own handling, such as the animation, goes live when it closes, and
// no file is written.
TEST(Einstellform, ClientSeesTheHostsRulesReadOnly) {
    Aufbau a;
    a.t.Netz.Netzspiel = -1;
    a.t.Netz.IstClient = -1;
    a.Oeffnen();
    for (const char* w : {"einst_rahmen(1)", "rahmen_dolle", "Frame4", "Frame6", "Frame7"})
        EXPECT_FALSE(a.Teil<QWidget>(w)->isEnabled()) << w;
    for (const char* k : {"Command4", "Command3", "Command5", "Command6"})
        EXPECT_FALSE(a.Knopf(k)->isEnabled()) << k;
    EXPECT_FALSE(a.Box("speichern_jn")->isChecked());
    EXPECT_FALSE(a.Box("speichern_jn")->isEnabled());
    EXPECT_TRUE(a.Knopf("Command1")->isEnabled());
    // The host changes the end of the partie while the dialog is open.
    a.t.Einst.Abr_Option = 1;
    a.t.Einst.Ende_bei = 60;
    a.t.Einst.Ende_nach = 12;
    // A WindowActivate sent directly stands for the dialog being activated again. On it the dialog
    // shows the host's current end of the partie: Ende_nach 12 selects index 2 and 10 selects
    // none.
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(a.f.get(), &aktiv);
    EXPECT_TRUE(a.Opt("opt_ende(1)")->isChecked());
    EXPECT_EQ(a.Feld("txt_pkt")->text(), " 60");
    EXPECT_EQ(a.Liste("comb_spiele")->currentIndex(), 2);
    // Then to a length the list has no entry for: it stays the host's.
    a.t.Einst.Ende_nach = 10;
    QApplication::sendEvent(a.f.get(), &aktiv);
    EXPECT_EQ(a.Liste("comb_spiele")->currentIndex(), -1);
    a.Box("animation")->setChecked(false);
    a.Schliessen();
    EXPECT_EQ(a.t.Einst.Animation, 0);
    EXPECT_EQ(a.t.Einst.Ende_nach, 10);
    EXPECT_EQ(a.t.Einst.Ende_bei, 60);
    EXPECT_EQ(a.t.Netz.RegelnGeaendert, 0);
    EXPECT_FALSE(QFile::exists(a.ordner.IniDatei()));
}

TEST(Einstellform, ModalOfflineModelessInANetworkGame) {
    {
        Aufbau a;
        a.Oeffnen();
        Antworter antwort;
        antwort.Bei("einstellform", [&a](QWidget*) {
            a.Box("check_iconen")->setChecked(false);
            a.Knopf("Command1")->click();
        });
        EXPECT_TRUE(a.f->Zeigen());
        EXPECT_EQ(a.t.Einst.Iconen, 0);
    }
    {
        Aufbau a;
        a.t.Netz.Netzspiel = -1;
        a.t.Netz.IstServer = -1;
        a.Oeffnen();
        bool gemeldet = false;
        // The dialog serves as the connection's context, so the lambda is dropped together with
        // the dialog. In a network game Zeigen returns false at once and the result arrives later
        // through Geschlossen.
        QObject::connect(a.f.get(), &Einstellform::Geschlossen, a.f.get(), [&](bool mit) { gemeldet = mit; });
        EXPECT_FALSE(a.f->Zeigen());
        EXPECT_TRUE(a.f->isVisible());
        EXPECT_FALSE(a.f->isModal());
        a.Box("check_iconen")->setChecked(false);
        a.Schliessen();
        EXPECT_TRUE(gemeldet);
        EXPECT_FALSE(a.f->isVisible());
        EXPECT_EQ(a.t.Netz.EinstellungenAnstehend, -1);
    }
}

}  // namespace

namespace {

// --- The option rules ----------------------------------------------------------

// A step: a control and the value it is set to, as a click would.
struct Schritt {
    const char* name;
    // true ticks the control, false clears it.
    bool an;
};
// What a control shows afterwards: ticked (1/0, -1 don't care) and enabled.
struct Stand {
    const char* name;
    // 1 for ticked, 0 for clear, -1 for not checked; frei uses the same three values for enabled.
    int an;
    int frei;
};

// setChecked works for check boxes and radio buttons alike. It emits toggled only when the state
// really changes, and never emits clicked. ASSERT_NE inside a void helper ends only this helper,
// and the test goes on.
void Setzen(Aufbau& a, const Schritt& s) {
    QAbstractButton* b = a.f->findChild<QAbstractButton*>(QString::fromUtf8(s.name));
    ASSERT_NE(b, nullptr) << s.name;
    b->setChecked(s.an);
}

void Pruefen(Aufbau& a, const Stand& s) {
    QAbstractButton* b = a.f->findChild<QAbstractButton*>(QString::fromUtf8(s.name));
    ASSERT_NE(b, nullptr) << s.name;
    if (s.an >= 0) {
        // With -1 the tick is not checked at all, for controls whose tick does not matter in that
        // case.
        EXPECT_EQ(b->isChecked(), s.an == 1) << s.name << " ticked";
    }
    if (s.frei >= 0) {
        EXPECT_EQ(b->isEnabled(), s.frei == 1) << s.name << " enabled";
    }
}

TEST(Einstellregeln, EachRuleKeepsTheOptionsConsistent) {
    struct Fall {
        const char* was;
        std::vector<Schritt> schritte;
        std::vector<Stand> danach;
    };
    // The steps run in order, and their order decides the outcome. For example, "two pigs then
    // Supersau" locks the pigs' announcing options and leaves two pigs free, while "Supersau then
    // two pigs" locks stille Beförderung and leaves Supersau free: the later tick wins.
    const std::vector<Fall> faelle = {
        {"joker ticked",
         {{"check_scharfer_lumo", true}, {"check_scharfer_lumo", false}, {"check_zwei_saeue", true}, {"check_joker", true}},
         {{"opt_h10(0)", 1, 0},
          {"check_scharfer_lumo", 0, 0},
          {"check_zwei_saeue", 0, 0},
          {"check_supersau", 0, 0},
          {"check_saeue_ansagen", 0, 0}}},
        {"joker over Supersau locks the pigs as well",
         {{"check_supersau", true}, {"check_joker", true}},
         {{"check_supersau", 0, 0}, {"check_zwei_saeue", 0, 0}, {"check_stille_befoerderung", 0, 0}}},
        {"joker cleared again", {{"check_joker", true}, {"check_joker", false}},
         {{"opt_h10(1)", 0, 1}, {"check_scharfer_lumo", 0, 1}, {"check_zwei_saeue", 0, 1}, {"check_supersau", 0, 1}}},
        {"second beats first: no joker, Dollenschlag possible", {{"check_joker", true}, {"check_joker", false}, {"opt_h10(1)", true}},
         {{"check_joker", 0, 0}, {"check_sopu_dolle", 0, 1}}},
        {"first beats second again", {{"opt_h10(1)", true}, {"check_sopu_dolle", true}, {"opt_h10(0)", true}},
         {{"check_joker", 0, 1}, {"check_sopu_dolle", 0, 0}}},
        {"without nines: kings instead of nines",
         {{"check_neunerwerfen", true}, {"check_scharfer_lumo", true}},
         {{"check_neunerwerfen", 0, 0}, {"check_koenigswerfen", 0, 1}, {"check_joker", 0, 0}}},
        {"nines back: kings cleared",
         {{"check_scharfer_lumo", true}, {"check_koenigswerfen", true}, {"check_scharfer_lumo", false}},
         {{"check_koenigswerfen", 0, 0}, {"check_neunerwerfen", 0, 1}, {"check_joker", 0, 1}}},
        {"without nines under second-beats-first leaves the joker off",
         {{"opt_h10(1)", true}, {"check_scharfer_lumo", true}, {"check_scharfer_lumo", false}},
         {{"check_joker", 0, 0}}},
        {"no solos: their options go, and the back hand with the lead",
         {{"Check_vh_solo", true}, {"check_Hinterhand", true}, {"check_soli", false}},
         {{"check_d_b_solo", 0, 0}, {"Check_vh_solo", 0, 0}, {"Check_sopu_lumosolo", 0, 0}, {"check_Hinterhand", 0, 0}}},
        {"fox and Karlchen", {{"Check_Sopu_fuchs", true}, {"check_sopu_dofuchs", true}, {"check_sopu_karlchen", false}},
         {{"check_sopu_dofuchs", 1, 1}, {"Check_sopu_dokarlchen", 0, 0}}},
        {"fox cleared", {{"Check_Sopu_fuchs", true}, {"check_sopu_dofuchs", true}, {"Check_Sopu_fuchs", false}},
         {{"check_sopu_dofuchs", 0, 0}}},
        {"two pigs then Supersau",
         {{"check_zwei_saeue", true}, {"check_saeue_ansagen", true}, {"check_supersau", true}},
         {{"check_zwei_saeue", 0, 1}, {"check_saeue_ansagen", 0, 0}, {"check_saeue_bei_tr_solo", 0, 0},
          {"check_stille_befoerderung", 0, 1}}},
        {"Supersau then two pigs",
         {{"check_supersau", true}, {"check_stille_befoerderung", true}, {"check_zwei_saeue", true}},
         {{"check_supersau", 0, 1}, {"check_stille_befoerderung", 0, 0}, {"check_saeue_ansagen", 0, 1},
          {"check_saeue_bei_tr_solo", 0, 1}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Aufbau a;
        a.Oeffnen();
        for (const Schritt& s : fall.schritte) Setzen(a, s);
        for (const Stand& s : fall.danach) Pruefen(a, s);
    }
}

// A rule set or an old settings file can hold options the dialog never lets
// stand together; the dialog must show them as the deal will play them, and
// closing it unchanged keeps them as the file holds them, which the deal
// plays the same.
TEST(Einstellregeln, AFilesCombinationShowsAsTheDealPlaysIt) {
    using E = Einstellungen;
    // Each rule field with the control that shows it. HerzZehn is shown by the radio button
    // opt_h10(0), which is why the tests look controls up as QAbstractButton.
    const std::vector<std::pair<int E::*, const char*>> boxen = {
        {&E::Scharfer_Lumo, "check_scharfer_lumo"},
        {&E::Joker, "check_joker"},
        {&E::Neunerwerfen, "check_neunerwerfen"},
        {&E::Koenigewerfen, "check_koenigswerfen"},
        {&E::HerzZehn, "opt_h10(0)"},
        {&E::Zwei_Schweine, "check_zwei_saeue"},
        {&E::Supersau, "check_supersau"},
        {&E::Sopu_Dollenschlag, "check_sopu_dolle"},
        {&E::Schweine_ansagen, "check_saeue_ansagen"},
        {&E::Schweine_b_TrSolo, "check_saeue_bei_tr_solo"},
        {&E::Stille_befoerderung, "check_stille_befoerderung"},
        {&E::Sopu_Fuchs, "Check_Sopu_fuchs"},
        {&E::Sopu_doppelfuchs, "check_sopu_dofuchs"},
        {&E::Sopu_karlchen, "check_sopu_karlchen"},
        {&E::Sopu_doppelkarlchen, "Check_sopu_dokarlchen"},
    };
    // Collects, without duplicates, every field that an in-play Regelfolge names as its ground or
    // its consequence. Its place in the list gives each field its bit of the mask.
    std::vector<int Einstellungen::*> felder;
    for (const Regelfolge& f : Regelfolgen) {
        if (!f.ImSpiel()) continue;
        for (int Einstellungen::* feld : {f.grund.Feld(), f.folge.Feld()})
            if (std::find(felder.begin(), felder.end(), feld) == felder.end()) felder.push_back(feld);
    }
    Aufbau a;
    a.Oeffnen();
    std::uint32_t zufall = 12345;
    // The linear congruential step with a fixed seed gives the same 2000 combinations on every
    // run. Round 0 uses all bits set, which sets every field to -1.
    for (int runde = 0; runde < 2000; ++runde) {
        // Every option on first, then a fixed spread of combinations.
        zufall = zufall * 1664525u + 1013904223u;
        const std::uint32_t maske = runde == 0 ? ~0u : zufall >> 8;
        // Bit i of the mask set gives field i the value -1, otherwise 0. With a mask of 5, for
        // example, fields 0 and 2 are -1 and all others 0.
        for (std::size_t i = 0; i < felder.size(); ++i) a.t.Einst.*felder[i] = (maske >> i & 1u) != 0 ? -1 : 0;
        // Command4 fills the controls from the live combination and DialogAuslesen reads them
        // back. After that the edit copy must hold exactly the live values and the dialog must
        // report no change.
        a.Knopf("Command4")->click();  // shows the live settings again
        a.f->DialogAuslesen();
        Tisch deal;
        deal.Einst = a.t.Einst;
        // SpielregelnFestlegen works out from the settings the rules the deal plays. Each box must
        // be ticked exactly when that rule plays -1.
        SpielregelnFestlegen(deal);
        for (int Einstellungen::* feld : felder) {
            // The member pointer is cast so that the same field can be read from deal.Regeln.
            const int gespielt = deal.Regeln.*static_cast<int Regelwerte::*>(feld);
            const auto box = std::find_if(boxen.begin(), boxen.end(), [feld](const auto& b) { return b.first == feld; });
            ASSERT_NE(box, boxen.end());
            const char* name = box->second;
            QAbstractButton* b = a.f->findChild<QAbstractButton*>(QString::fromUtf8(name));
            ASSERT_NE(b, nullptr) << name;
            ASSERT_EQ(b->isChecked(), gespielt == -1) << name << ", combination " << maske;
            ASSERT_EQ(a.kopie.*feld, a.t.Einst.*feld) << name << ", combination " << maske;
        }
        ASSERT_EQ(a.f->EinstellungenGeaendert(), 0) << "combination " << maske;
    }
}

TEST(Einstellregeln, SolosBackRestoreTheDamenBubenBoxFromTheEditCopy) {
    // The Damen-Buben box is restored from the edit copy, which still holds -1, and not from the
    // last tick. So after clearing it by hand, switching solos off and on shows it ticked and
    // enabled again.
    Aufbau a;
    a.t.Einst.DaBu_Solo = -1;
    a.Oeffnen();
    EXPECT_TRUE(a.Box("check_d_b_solo")->isChecked());
    a.Box("check_soli")->setChecked(false);
    a.Box("check_soli")->setChecked(true);
    EXPECT_TRUE(a.Box("check_d_b_solo")->isChecked());
    a.Box("check_d_b_solo")->setChecked(false);
    a.Box("check_soli")->setChecked(false);
    a.Box("check_soli")->setChecked(true);
    EXPECT_TRUE(a.Box("check_d_b_solo")->isChecked());
    EXPECT_TRUE(a.Box("check_d_b_solo")->isEnabled());
}

TEST(Einstellregeln, FillingRunsTheRulesOfWhatItSets) {
    // Filling runs the rule of every value it sets. The joker locks the Dolle frame and Supersau.
    // Solis 0 locks and clears the back-hand solo and the Damen-Buben solo, and Lumpensolo as
    // well, although the file holds -1 for two of them. Karlchen 0 locks Doppelkarlchen, and
    // Scharfer_Lumo 0 locks kings and frees nines.
    Aufbau a;
    a.t.Einst.Joker = -1;
    a.t.Einst.Solis = 0;
    a.t.Einst.Vh_Solo = 0;
    a.t.Einst.Sopu_karlchen = 0;
    a.t.Einst.Scharfer_Lumo = 0;
    // Options that need one that is off: filling leaves "Solospiele
    // zulässig" clear as it was, and its rule runs all the same.
    a.t.Einst.Sopu_lumo_b_Solo = -1;
    a.t.Einst.DaBu_Solo = -1;
    a.Oeffnen();
    Pruefen(a, {"Check_sopu_lumosolo", 0, 0});
    Pruefen(a, {"check_joker", 1, 1});
    EXPECT_FALSE(a.Teil<QGroupBox>("rahmen_dolle")->isEnabled());
    Pruefen(a, {"check_supersau", 0, 0});  // the joker excludes it
    Pruefen(a, {"Check_vh_solo", 0, 0});
    Pruefen(a, {"check_d_b_solo", 0, 0});
    Pruefen(a, {"Check_sopu_dokarlchen", 0, 0});
    Pruefen(a, {"check_koenigswerfen", 0, 0});
    Pruefen(a, {"check_neunerwerfen", 0, 1});
}

TEST(Einstellregeln, OnAClientTheJokerDoesNotFreeTheDolle) {
    // On a client, clearing the joker leaves the Dolle frame locked, since the host's rules stay
    // read-only. On the host the same click frees it.
    Aufbau a;
    a.t.Netz.Netzspiel = -1;
    a.t.Netz.IstClient = -1;
    a.t.Einst.Joker = -1;
    a.Oeffnen();
    a.Box("check_joker")->setChecked(false);
    EXPECT_FALSE(a.Teil<QGroupBox>("rahmen_dolle")->isEnabled());
    // The host's does.
    Aufbau h;
    h.t.Netz.Netzspiel = -1;
    h.t.Netz.IstServer = -1;
    h.t.Einst.Joker = -1;
    h.Oeffnen();
    h.Box("check_joker")->setChecked(false);
    EXPECT_TRUE(h.Teil<QGroupBox>("rahmen_dolle")->isEnabled());
}

TEST(Einstellregeln, EndModeAndItsClickableLabels) {
    // Label1 and Label2 select the end modes as their radio buttons do. Points mode (opt_ende(1))
    // enables the points box, and games mode (opt_ende(2)) enables the list of games.
    Aufbau a;
    a.Oeffnen();
    QTest::mouseClick(a.Teil<QLabel>("Label1"), Qt::LeftButton);
    EXPECT_TRUE(a.Opt("opt_ende(1)")->isChecked());
    EXPECT_TRUE(a.Feld("txt_pkt")->isEnabled());
    EXPECT_FALSE(a.Liste("comb_spiele")->isEnabled());
    QTest::mouseClick(a.Teil<QLabel>("Label2"), Qt::LeftButton);
    EXPECT_TRUE(a.Opt("opt_ende(2)")->isChecked());
    EXPECT_FALSE(a.Feld("txt_pkt")->isEnabled());
    EXPECT_TRUE(a.Liste("comb_spiele")->isEnabled());
}

TEST(Einstellregeln, DeckCaptionsFollowTheDeckAndChangeNoValue) {
    // Clicking the deck labels selects the matching opt_bild button, and the captions follow the
    // deck. After closing, Kartenbild 2 is live and no rule counts as changed. The last click
    // shows that the captions still follow after the close, while the dialog object still exists.
    Aufbau a;
    a.t.Einst.Schweine_b_TrSolo = 0;
    a.Oeffnen();
    EXPECT_EQ(a.Box("check_saeue_bei_tr_solo")->text(), "auch bei Karo-Solo");
    EXPECT_EQ(a.Box("check_sopu_herz")->text(), "Herzstich");
    EXPECT_EQ(a.Box("check_d_b_solo")->text(), "Damen-Buben-Solo");
    QTest::mouseClick(a.Teil<QLabel>("deutschbild"), Qt::LeftButton);
    EXPECT_TRUE(a.Opt("opt_bild(1)")->isChecked());
    EXPECT_EQ(a.Box("check_saeue_bei_tr_solo")->text(), "auch bei Schellen-Solo");
    EXPECT_EQ(a.Box("check_sopu_herz")->text(), "Rotstich");
    EXPECT_EQ(a.Box("check_d_b_solo")->text(), "Ober-Unter-Solo");
    a.Schliessen();
    EXPECT_EQ(a.t.Einst.Kartenbild, 2);
    EXPECT_EQ(a.t.Netz.RegelnGeaendert, 0);
    QTest::mouseClick(a.Teil<QLabel>("franzbild"), Qt::LeftButton);
    EXPECT_EQ(a.Box("check_sopu_herz")->text(), "Herzstich");
}

// --- The single fields -------------------------------------------------------------

TEST(Einstellfelder, PointsBoxTakesNumbersAndRestoresTheLiveLimit) {
    // The points box refuses what the setting cannot hold and shows the live limit again,
    // selected, so the next digit typed replaces it. "5x" is refused for its letter. The user can
    // type at most three characters: typing "1234" over a selection leaves "123", which goes live
    // at closing and counts as a new end of the partie.
    Aufbau a;
    a.t.Einst.Abr_Option = 1;
    a.t.Einst.Ende_bei = 42;
    a.Oeffnen();
    QLineEdit* p = a.Feld("txt_pkt");
    p->clear();
    QTest::keyClicks(p, "5x");
    EXPECT_EQ(p->text(), " 42");
    EXPECT_EQ(p->selectedText(), " 42");  // typing replaces it
    // What the setting cannot hold is refused alike: a negative limit, an
    // empty box and 0, which would end the partie before it began.
    for (const char* text : {"-3", "", "0", " 0.4"}) {
        p->setText(text);
        EXPECT_EQ(p->text(), " 42") << text;
    }
    // Deleting the last digit brings the limit back, standing selected, so
    // the next digit typed replaces it.
    p->setText("7");
    p->setCursorPosition(1);
    QTest::keyClick(p, Qt::Key_Backspace);
    EXPECT_EQ(p->text(), " 42");
    QTest::keyClicks(p, "9");
    EXPECT_EQ(p->text(), "9");
    p->setText("12345");  // the program may put a longer text there; the user may not type one
    p->selectAll();
    QTest::keyClicks(p, "1234");
    EXPECT_EQ(p->text(), "123");
    a.Schliessen();
    EXPECT_EQ(a.t.Einst.Ende_bei, 123);
    EXPECT_EQ(a.t.Netz.PartieendeGeaendert, -1);
}

TEST(Einstellfelder, PortIsAGamePort) {
    // Port rules. 0 and an empty field show a message and put the live " 7005" back. 65535 gets
    // its own message, and 65534 passes. 80 may stand while the user types, but closing refuses it
    // with a message and keeps 7005 live. A new dialog then takes 7010 without a message.
    Aufbau a;
    a.t.Einst.Serverport = 7005;
    a.Oeffnen();
    Antworter antwort;
    QString text;
    antwort.Bei("Meldung", [&](QWidget* w) {
        text = w->findChild<QLabel*>("qt_msgbox_label")->text();
        KnopfDruecken(w, "OK");
    });
    QLineEdit* port = a.Feld("txtPort");
    port->setText("0");
    EXPECT_EQ(text, QString::fromUtf8("Die Portadresse muß größer als Null sein!"));
    EXPECT_EQ(port->text(), " 7005");
    text.clear();
    ASSERT_TRUE(Fort("Meldung"));  // the watcher sees the first box gone
    port->setText("");
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(port->text(), " 7005");
    // Beyond the last game port (the chat takes the port above): a message
    // of its own, the live port back.
    text.clear();
    // Fort waits until the watcher has seen the previous box go, so the next box is counted and
    // answered as a new one.
    ASSERT_TRUE(Fort("Meldung"));
    port->setText("65535");
    EXPECT_EQ(text, QString::fromUtf8("Die Portadresse darf nicht größer als 65534 sein!"));
    EXPECT_EQ(port->text(), " 7005");
    text.clear();
    port->setText("65534");
    EXPECT_TRUE(text.isEmpty());
    // A system port may be typed on the way to a longer one, but not kept:
    // the dialog's close refuses it.
    port->setText("80");
    EXPECT_TRUE(text.isEmpty());
    ASSERT_TRUE(Fort("Meldung"));
    a.Schliessen();
    EXPECT_EQ(text, QString::fromUtf8(
                        "Die Portadresse muß mindestens 1024 sein! Die Portadressen darunter gehören dem System."));
    EXPECT_EQ(a.t.Einst.Serverport, 7005);
    a.Oeffnen();
    text.clear();
    a.Feld("txtPort")->setText("7010");
    EXPECT_TRUE(text.isEmpty());
    a.Schliessen();
    EXPECT_EQ(a.t.Einst.Serverport, 7010);
}

TEST(Einstellfelder, AFilledNameStandsSelectedTypingDoesNotSelect) {
    // A filled name stands selected when the dialog opens. Typing at a cursor inserts without
    // selecting anything, and a name holds at most 13 characters, so the 14th keystroke is
    // ignored.
    Aufbau a;
    a.Oeffnen();
    QLineEdit* n = a.Feld("einst_name(2)");
    EXPECT_EQ(n->selectedText(), "Spieler2");
    n->setCursorPosition(4);
    QTest::keyClicks(n, "x");
    EXPECT_EQ(n->text(), "Spiexler2");
    EXPECT_TRUE(n->selectedText().isEmpty());
    n->setText("Abcdefghijklm");
    QTest::keyClick(n, Qt::Key_End);
    QTest::keyClicks(n, "n");
    EXPECT_EQ(n->text(), "Abcdefghijklm");  // 13 characters at most
}

// At 800 by 600 the large cards stay ticked without a message, and ticking them again also ticks
// the true colours, which were filled as off. At 720 by 540, opening already shows the message and
// clears the box, so closing counts as a change with Gk 0. The answerer installed first still
// answers b's box.
TEST(Einstellfelder, LargeCardsNeedAWideScreen) {
    Aufbau a;
    a.t.Einst.Ef = 0;
    Antworter antwort;
    QString text;
    antwort.Bei("Meldung", [&](QWidget* w) {
        text = w->findChild<QLabel*>("qt_msgbox_label")->text();
        KnopfDruecken(w, "OK");
    });
    a.Oeffnen({800, 600});
    EXPECT_TRUE(a.Box("check_gr_karten")->isChecked());
    EXPECT_FALSE(a.Box("check_echtfarben")->isChecked());  // filled after the large cards
    a.Box("check_gr_karten")->setChecked(false);
    a.Box("check_gr_karten")->setChecked(true);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(a.Box("check_echtfarben")->isChecked());
    Aufbau b;
    b.Oeffnen({720, 540});
    EXPECT_EQ(text, QString::fromUtf8("Diese Einstellung erfordert eine Auflösung von\nmindestens 800 * 600 Punkten!"));
    EXPECT_FALSE(b.Box("check_gr_karten")->isChecked());
    // Closing then counts as a change.
    b.Schliessen();
    EXPECT_TRUE(b.f->Geaendert());
    EXPECT_EQ(b.t.Einst.Gk, 0);
}

TEST(Einstellfelder, HelpOpensItsTopic) {
    // An Anzeige that only records the help context it is asked to show. The test compares it with
    // the fixed context that Command7 passes.
    struct Hilfeport : Anzeige {
        int kontext = 0;
        void HilfeZeigen(const Tisch&, int k, const std::string&) override { kontext = k; }
    } port;
    Aufbau a;
    a.t.ports.anzeige = &port;
    a.Oeffnen();
    a.Knopf("Command7")->click();
    EXPECT_EQ(port.kontext, 134);
    Aufbau ohne;
    ohne.programm.HilfeVerfuegbar = 0;
    ohne.Oeffnen();
    EXPECT_FALSE(ohne.Knopf("Command7")->isEnabled());
    // A dialog made without the program's values has no help either.
    Einstellform kopflos(a.t, a.dienste, nullptr, Einstellumgebung{});
    EXPECT_FALSE(kopflos.findChild<QPushButton*>("Command7")->isEnabled());
}

TEST(Einstellfelder, PagesTakeTheFocusOfTheirFirstControl) {
    // setActiveWindow makes the dialog the active window, so focusWidget reports where
    // SeiteWaehlen put the focus. Without a sound device the audio page's sound boxes are
    // disabled, so its focus falls on check_beep.
    Aufbau a;
    a.t.Netz.Netzspiel = 0;
    a.Oeffnen();
    a.f->show();
    QApplication::setActiveWindow(a.f.get());
    a.f->SeiteWaehlen(2);
    EXPECT_EQ(a.f->SichtbareSeite(), 2);
    EXPECT_EQ(QApplication::focusWidget(), a.Feld("einst_name(1)"));
    a.f->SeiteWaehlen(5);
    EXPECT_EQ(QApplication::focusWidget(), a.Box("check_beep"));  // no sound device
    a.f->SeiteWaehlen(6);
    EXPECT_EQ(QApplication::focusWidget(), a.Feld("txtPort"));
}

}  // namespace

#include "table/einstellungen/rueckseitenwahl.h"

namespace {

TEST(Einstellform, CardBackChooserSetsTheEditCopyAndClosingMakesItLive) {
    // Choosing index 2 in the chooser and pressing OK puts back 3 into the edit copy. The live
    // back stays 5 until the dialog closes, and that change counts as no rule change.
    Aufbau a;
    a.t.Einst.Rueckseite = 5;
    a.Oeffnen();
    Antworter antwort;
    antwort.Bei("deckblatt", [](QWidget* w) {
        static_cast<Rueckseitenwahl*>(w)->Waehlen(2);
        KnopfDruecken(w, "&OK");
    });
    a.Knopf("knopf_rückseite")->click();
    EXPECT_EQ(a.kopie.Rueckseite, 3);
    EXPECT_EQ(a.t.Einst.Rueckseite, 5);
    a.Schliessen();
    EXPECT_TRUE(a.f->Geaendert());
    EXPECT_EQ(a.t.Einst.Rueckseite, 3);
    EXPECT_EQ(a.t.Netz.RegelnGeaendert, 0);
}

}  // namespace
