#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWindow>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <cstdint>

#include "game/tisch.h"
#include "hilfen.h"
#include "table/boxen.h"
#include "table/qtzeit.h"
#include "table/tastenwacht.h"

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#endif

using namespace dozo;

namespace {

TEST(Boxen, WhenTheHintBoxesShow) {
    // ton: the info box beeps, shown or not.
    struct Fall {
        int icon, boxen, automatic;
        Zeigeart info, fehl;
        bool ton;
    } faelle[] = {
        {1, -1, -1, Zeigeart::Automatisch, Zeigeart::Automatisch, false},
        {1, -1, 0, Zeigeart::Modal, Zeigeart::Modal, true},
        {1, 0, -1, Zeigeart::Nicht, Zeigeart::Nicht, false},
        {1, 0, 0, Zeigeart::Nicht, Zeigeart::Nicht, true},
        // The throw-in icons always show and wait for OK.
        {13, 0, -1, Zeigeart::Modal, Zeigeart::Nicht, true},
        {15, -1, -1, Zeigeart::Modal, Zeigeart::Automatisch, true},
        {16, 0, 0, Zeigeart::Modal, Zeigeart::Nicht, true},
        {14, 0, -1, Zeigeart::Nicht, Zeigeart::Nicht, false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(InfoZeigeart(f.icon, f.boxen, f.automatic), f.info) << f.icon << " " << f.boxen << f.automatic;
        EXPECT_EQ(FehlbedienungZeigeart(f.boxen, f.automatic), f.fehl) << f.boxen << f.automatic;
        EXPECT_EQ(InfoHinweiston(f.icon, f.automatic), f.ton) << f.icon << " " << f.boxen << f.automatic;
    }
}

TEST(Boxen, HintBeepOnlyWithoutSpeech) {
    struct Fall {
        int signal, sprache;
        bool piep;
    } faelle[] = {{-1, 0, true}, {-1, -1, false}, {0, 0, false}, {0, -1, false}};
    for (const Fall& f : faelle) {
        Tisch t;
        t.Einst.Signal = f.signal;
        t.Einst.Sprachausgabe = f.sprache;
        EXPECT_EQ(HinweistonErlaubt(t), f.piep);
    }
}

TEST(Boxen, CentredOverTheMainWindowAndKeptOnTheScreen) {
    const QRect schirm(0, 0, 1280, 1024);
    const QSize box(300, 100);
    struct Fall {
        QRect haupt;
        bool minimiert, istHaupt;
        int versatz;
        QPoint soll;
    } faelle[] = {
        {{100, 100, 700, 500}, false, false, 40, {300, 300}},
        // At the right and bottom edge the box is moved in to the edge.
        {{1100, 950, 700, 500}, false, false, 40, {980, 924}},
        // Left of or above the screen: the screen's centre, the offset only vertically.
        {{-700, -600, 700, 500}, false, false, 40, {490, 502}},
        {{-700, 100, 700, 500}, false, false, 40, {490, 300}},
        // A minimised main window, or the main window itself: the screen's centre plus the offset.
        {{100, 100, 700, 500}, true, false, 40, {490, 502}},
        {{100, 100, 700, 500}, false, true, 0, {490, 462}},
    };
    for (const Fall& f : faelle) {
        const QPoint p = FormZentrierenPunkt(box, f.haupt, f.minimiert, f.istHaupt, schirm, f.versatz);
        EXPECT_EQ(p, f.soll) << f.haupt.x() << "," << f.haupt.y();
        EXPECT_TRUE(schirm.contains(QRect(p, box)));
    }
}

// A maximised main window has lost its borders, which a dialog over it
// keeps: the room it leaves the dialog, and the frame the dialog is counted
// with before it is framed, hold at least a title bar and borders.
TEST(Boxen, AMaximisedMainWindowLeavesRoomForAWholeFrame) {
    QMainWindow haupt;
    haupt.showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(haupt.isMaximized());
    QDialog dialog(&haupt);
    const QSize ganz(8, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
    const QSize frei = haupt.screen()->availableGeometry().size();
    EXPECT_LE(Fensterplatz(&haupt).width(), frei.width() - ganz.width());
    EXPECT_LE(Fensterplatz(&haupt).height(), frei.height() - ganz.height());
    EXPECT_GE(Rahmengroesse(&dialog).width(), ganz.width());
    EXPECT_GE(Rahmengroesse(&dialog).height(), ganz.height());
    // A main window in its own size tells its own frame.
    haupt.showNormal();
    haupt.resize(700, 500);
    QCoreApplication::processEvents();
    const QSize rahmen = haupt.frameGeometry().size() - haupt.size();
    EXPECT_EQ(Fensterplatz(&haupt), frei - rahmen);
    EXPECT_EQ(Rahmengroesse(&dialog), rahmen);
}

class BoxTest : public ::testing::Test {
protected:
    EigenerOrdner ordner;
    Tisch t;
    QMainWindow haupt;
    // Real pauses that yield to the event loop, fifty times as fast.
    QtZeit zeit{&t.BeendenAngefordert, {}, 0.02};
    void SetUp() override {
        t.ports.zeit = &zeit;
        haupt.resize(700, 500);
        haupt.show();
    }
    // The boxes that close by themselves: an announcement's and a refused card's.
    struct Selbstschliessend {
        const char* box;
        std::function<void()> zeigen;
    };
    std::vector<Selbstschliessend> SelbstSchliessende() {
        return {
            {"msg_info", [this] { InfoZeigen(t, &haupt, 1, "Kontra-Ansage!", "Spieler2 gibt Kontra!"); }},
            {"msg_Fehlbedient",
             [this] { FehlbedienungMelden(t, &haupt, "Bitte spielen Sie Herz!", "Sie besitzen noch Herz."); }},
        };
    }
};

TEST_F(BoxTest, YesNoBoxClosedWithoutAButtonIsNo) {
    struct Fall {
        const char* name;
        std::function<void(QWidget*)> tun;
        int soll;
    } faelle[] = {
        {"Ja", [](QWidget* w) { KnopfDruecken(w, "&Ja"); }, -1},
        {"Nein", [](QWidget* w) { KnopfDruecken(w, "&Nein"); }, 0},
        {"Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, -1},
        {"Esc", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, 0},
        {"Schliessen", [](QWidget* w) { w->close(); }, 0},
    };
    for (const Fall& f : faelle) {
        // A previous Ja must not survive into a box that is closed.
        Antworter vorher;
        vorher.Bei("msg_jn", [](QWidget* w) { KnopfDruecken(w, "&Ja"); });
        ASSERT_EQ(JaNeinFrage(t, &haupt, 13, "Frage?", "Zweite Zeile"), -1);
        Antworter a;
        a.Bei("msg_jn", f.tun);
        EXPECT_EQ(JaNeinFrage(t, &haupt, 13, "Frage?", "Zweite Zeile"), f.soll) << f.name;
    }
}

TEST_F(BoxTest, SoloQuestionClosedWithoutAnAnswerIsNo) {
    SoloFrageBox box(t, &haupt);
    struct Fall {
        const char* name;
        std::function<void(QWidget*)> tun;
        int soll;
    } faelle[] = {
        {"Ja", [](QWidget* w) { KnopfDruecken(w, "&Ja"); }, 6},
        {"Schliessen nach Ja", [](QWidget* w) { w->close(); }, 0},
        {"Ja", [](QWidget* w) { KnopfDruecken(w, "&Ja"); }, 6},
        {"Esc nach Ja", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, 0},
        // Offline Enter answers Nein, the safe answer.
        {"Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, 0},
    };
    for (const Fall& f : faelle) {
        Antworter a;
        a.Bei("msg_solo", f.tun);
        EXPECT_EQ(SoloFrageStellen(box, "Möchten Sie ein Solo spielen?"), f.soll) << f.name;
        EXPECT_FALSE(box.isVisible());
    }
}

TEST_F(BoxTest, YesNoBoxHidesHelpForTheRedealQuestion) {
    for (const auto& [text2, hilfe] : {std::pair{"Möchten Sie, dass neu gegeben wird?", false},
                                       std::pair{"Sie haben fünf Neunen.", true}}) {
        JaNeinBox box(t, &haupt);
        box.Fuellen(13, "Frage", QString::fromUtf8(text2));
        box.show();
        EXPECT_EQ(box.Hilfe()->isVisible(), hilfe) << text2;
        EXPECT_FALSE(box.Hilfe()->isEnabled()) << "no help file yet";
    }
}

TEST_F(BoxTest, InfoBoxFollowsBoxenAndAutomatic) {
    struct Fall {
        int icon, boxen, automatic;
        bool gezeigt, mitOk;
    } faelle[] = {
        {1, -1, 0, true, true},   // modal until OK
        {1, -1, -1, true, false}, // closes by itself
        {1, 0, -1, false, false}, // not at all
        {13, 0, -1, true, true},  // a throw-in: always, with OK
    };
    for (const Fall& f : faelle) {
        t.Einst.Boxen = f.boxen;
        t.Einst.Automatic = f.automatic;
        Antworter a;
        bool okGesehen = false, hauptGesperrt = false;
        a.Bei("msg_info", [&](QWidget* w) {
            auto* box = static_cast<InfoBox*>(w);
            okGesehen = box->Ok()->isVisible();
            hauptGesperrt = !haupt.isEnabled();
            if (okGesehen) KnopfDruecken(w, "&OK");
        });
        // The box is shown and gone when the call returns; the watcher counts
        // it when it shows and answers it while it waits.
        InfoZeigen(t, &haupt, f.icon, "Kontra-Ansage!", "Spieler2 gibt Kontra!");
        ASSERT_TRUE(Fort("msg_info"));
        EXPECT_EQ(a.Anzahl("msg_info"), f.gezeigt ? 1 : 0) << f.icon << " " << f.boxen << f.automatic;
        EXPECT_EQ(okGesehen, f.mitOk);
        EXPECT_TRUE(haupt.isEnabled()) << "the main window is enabled again";
        // Offline a box that closes by itself keeps the table still meanwhile.
        EXPECT_EQ(hauptGesperrt, f.gezeigt && !f.mitOk);
    }
    t.Einst.Boxen = -1;
    t.Einst.Automatic = 0;
    InfoBox box(t, &haupt);
    box.Fuellen(1, "Kontra-Ansage!", "ab", true);
    box.adjustSize();
    EXPECT_GE(box.Rumpf()->minimumWidth(), 164) << "a short body is widened";
}

// The main window is disabled while a box closes by itself; the box is not,
// so its headline, lines and picture read as in any other box.
TEST_F(BoxTest, ABoxThatClosesByItselfIsNotDrawnDisabled) {
    t.Einst.Boxen = -1;
    t.Einst.Automatic = -1;
    const auto faelle = SelbstSchliessende();
    for (const auto& f : faelle) {
        Antworter a;
        bool hauptGesperrt = false;
        QStringList gesperrt;
        a.Bei(f.box, [&](QWidget* w) {
            hauptGesperrt = !haupt.isEnabled();
            BildschirmFoto(QString("l0_%1").arg(f.box));
            if (!w->isEnabled()) gesperrt << w->objectName();
            for (QWidget* k : w->findChildren<QWidget*>())
                if (!k->isEnabled()) gesperrt << k->metaObject()->className();
        });
        f.zeigen();
        ASSERT_EQ(a.Anzahl(f.box), 1) << f.box;
        EXPECT_TRUE(hauptGesperrt) << f.box;
        EXPECT_TRUE(gesperrt.isEmpty()) << f.box << ": " << gesperrt.join(", ").toStdString();
        EXPECT_TRUE(haupt.isEnabled()) << f.box;
    }
}

// In a network game a box that closes by itself stands beside the table
// chat: it is modeless, nothing is disabled, and the chat window keeps its
// focus and takes the player's keys while the box stands.
TEST_F(BoxTest, InANetworkGameTheChatKeepsFocusAndKeysWhileABoxStands) {
    t.Einst.Boxen = -1;
    t.Einst.Automatic = -1;
    t.Netz.Netzspiel = -1;
    QWidget chat;
    chat.setObjectName("frmchat");
    auto* zeile = new QLineEdit(&chat);
    chat.show();
    chat.activateWindow();
    zeile->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chat));
    const auto faelle = SelbstSchliessende();
    for (const auto& f : faelle) {
        zeile->clear();
        Antworter a;
        bool modal = true, hauptGesperrt = true, chatVorne = false;
        a.Bei(f.box, [&](QWidget* w) {
            modal = w->isModal() || QApplication::activeModalWidget() != nullptr;
            hauptGesperrt = !haupt.isEnabled();
            QTest::keyClick(chat.windowHandle(), Qt::Key_A);
            QTest::keyClick(chat.windowHandle(), Qt::Key_B);
            chatVorne = QApplication::activeWindow() == &chat && QApplication::focusWidget() == zeile;
        });
        f.zeigen();
        ASSERT_EQ(a.Anzahl(f.box), 1) << f.box;
        EXPECT_FALSE(modal) << f.box;
        EXPECT_FALSE(hauptGesperrt) << f.box;
        EXPECT_TRUE(chatVorne) << f.box;
        EXPECT_EQ(zeile->text().toStdString(), "ab") << f.box;
    }
}

TEST_F(BoxTest, WrongCardLinesShortAreWrappedLongKeepTheirWidth) {
    EXPECT_EQ(FehlbedientBox::Zeilenbreite(230), 207);
    EXPECT_EQ(FehlbedientBox::Zeilenbreite(239), 207);
    EXPECT_EQ(FehlbedientBox::Zeilenbreite(240), 240);
    EXPECT_EQ(FehlbedientBox::Zeilenbreite(250), 250);
    FehlbedientBox box(t, &haupt);
    const QString lang = QString::fromUtf8(
        "Sie haben versucht, die von Spieler2 ausgespielte Herz-Zehn mit einer Pik-Neun zu bedienen, "
        "obwohl Sie noch Herz besitzen.");
    box.Fuellen("Bitte spielen Sie Herz!", lang, true);
    EXPECT_EQ(box.Zeile(1)->width(), 207);
    EXPECT_EQ(box.Zeile(2)->width(), FehlbedientBox::HoechsteZeilenbreite);
    EXPECT_GT(box.Zeile(2)->height(), 2 * box.Zeile(1)->fontMetrics().height()) << "the long reason wraps";
}

// A key that another program sent to one window is given to no other: Qt
// would hand it to the window with the keyboard (a box in front of the
// main window). What was typed, and what was sent to the window with the
// keyboard itself, goes through.
TEST(Tastenwacht, EineGesandteTasteNurFuerIhrFenster) {
#if __has_include(<xcb/xcb.h>)
    Tastenwacht wacht;
    QWidget haupt, box;
    haupt.show();
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    ASSERT_EQ(QGuiApplication::focusWindow(), box.windowHandle());
    const struct {
        const char* name;
        bool gesendet;
        QWidget* an;
        std::uint8_t art;
        bool verworfen;
    } faelle[] = {
        {"sent to the main window, pressed", true, &haupt, XCB_KEY_PRESS, true},
        {"sent to the main window, let go", true, &haupt, XCB_KEY_RELEASE, true},
        {"sent to the box", true, &box, XCB_KEY_PRESS, false},
        {"typed", false, &haupt, XCB_KEY_PRESS, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        xcb_key_press_event_t e{};
        e.response_type = static_cast<std::uint8_t>(f.art | (f.gesendet ? 0x80 : 0));
        e.event = static_cast<xcb_window_t>(f.an->winId());
        qintptr ergebnis = 0;
        EXPECT_EQ(wacht.nativeEventFilter("xcb_generic_event_t", &e, &ergebnis), f.verworfen);
    }
    // Other events, and the events of other platforms, are not its business.
    xcb_key_press_event_t e{};
    e.response_type = XCB_BUTTON_PRESS | 0x80;
    e.event = static_cast<xcb_window_t>(haupt.winId());
    qintptr ergebnis = 0;
    EXPECT_FALSE(wacht.nativeEventFilter("xcb_generic_event_t", &e, &ergebnis));
    e.response_type = XCB_KEY_PRESS | 0x80;
    EXPECT_FALSE(wacht.nativeEventFilter("windows_generic_MSG", &e, &ergebnis));
#else
    GTEST_SKIP() << "built without the X headers";
#endif
}

}  // namespace
