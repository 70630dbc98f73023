// The card-back chooser over a main window, on the edit copy.
#include "table/einstellungen/rueckseitenwahl.h"

#include <gtest/gtest.h>

#include <QTest>

#include "game/tisch.h"
#include "hilfen.h"
#include "table/kartenbilder.h"

using namespace dozo;

namespace {

// The backs stand in two rows of four, indices 0–3 and 4–7. Left and Right step along all eight
// and wrap at the ends (0 ← goes to 7, 7 → goes to 0); Up and Down both switch to the same column
// of the other row (1 to 5, 6 to 2); any other key leaves the index as it is.
TEST(RueckseitenTaste, ShiftArrowsWalkAndWrapBothRows) {
    struct Fall {
        int von, taste, nach;
    } faelle[] = {
        {0, Qt::Key_Left, 7},  {7, Qt::Key_Right, 0}, {3, Qt::Key_Right, 4}, {4, Qt::Key_Left, 3},
        {1, Qt::Key_Up, 5},    {1, Qt::Key_Down, 5},  {6, Qt::Key_Up, 2},    {6, Qt::Key_Down, 2},
        {3, Qt::Key_Down, 7},  {4, Qt::Key_Up, 0},    {2, Qt::Key_A, 2},     {2, Qt::Key_Return, 2},
    };
    for (const Fall& f : faelle) EXPECT_EQ(RueckseitenTaste(f.von, f.taste), f.nach) << f.von << " " << f.taste;
}

// Each test starts with the edit copy on back 2, which is image index 1 in the chooser.
struct Wahl : ::testing::Test {
    void SetUp() override {
        haupt.resize(700, 500);
        haupt.show();
        kopie.Rueckseite = 2;
    }
    // Opens the chooser; `tun` runs on it once it shows.
    void Oeffnen(std::function<void(Rueckseitenwahl*)> tun) {
        // The answerer runs `tun` on the window named "deckblatt" once it shows, so the modal call
        // below returns only after `tun` has closed it.
        antworter.Bei("deckblatt", [tun](QWidget* w) { tun(static_cast<Rueckseitenwahl*>(w)); });
        // The preview callback only counts its calls, so a test can tell how often a new back
        // reached the preview.
        RueckseiteWaehlen(t, kopie, &haupt, &form, &bilder, [this] { ++vorschau; });
        // The watcher must see the window gone before the next one opens at its address.
        EXPECT_TRUE(Fort("deckblatt"));
    }
    Tisch t;
    Einstellungen kopie;  // the settings dialog's edit copy
    QWidget haupt;
    QWidget form;
    Kartenbilder bilder;
    Antworter antworter;
    int vorschau = 0;
};

TEST_F(Wahl, OpensOnTheEditBackAndOkWithoutAnotherChoiceChangesNothing) {
    QRect rahmen, bild;
    Oeffnen([&](Rueckseitenwahl* w) {
        rahmen = w->Rahmenlage();
        bild = w->Bildlage(1);
        BildschirmFoto("rueckseitenwahl");
        KnopfDruecken(w, "&OK");
    });
    // The frame stands 6 pixels out on every side of image 1: its corner is 6 up and 6 left, and
    // its size is 12 larger.
    EXPECT_EQ(rahmen.topLeft(), bild.topLeft() - QPoint(6, 6)) << "back 2 framed";
    EXPECT_EQ(rahmen.size(), bild.size() + QSize(12, 12));
    EXPECT_EQ(kopie.Rueckseite, 2);
    // OK on the back that was already set calls no preview.
    EXPECT_EQ(vorschau, 0);
}

// Keys pressed and let go as a user does: they reach the widget with the
// focus (a button of the chooser) and from there the window.
TEST_F(Wahl, KeysMoveTheFrameOnlyWithShiftAlone) {
    struct Fall {
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
        int rueckseite;
    } faelle[] = {
        {Qt::Key_Left, Qt::ShiftModifier, 1},
        {Qt::Key_Right, Qt::ShiftModifier, 3},
        {Qt::Key_Up, Qt::ShiftModifier, 6},
        {Qt::Key_Down, Qt::ShiftModifier, 6},
        {Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier, 2},
        {Qt::Key_Right, Qt::ShiftModifier | Qt::AltModifier, 2},
        {Qt::Key_Right, Qt::NoModifier, 2},
        {Qt::Key_Down, Qt::NoModifier, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.taste << " " << f.mod.toInt());
        // Reset on every case, because each opening writes the chosen back into `kopie`.
        kopie.Rueckseite = 2;
        int gewaehlt = 0;
        QString fokus;
        Oeffnen([&](Rueckseitenwahl* w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w, 2000));
            QWidget* ziel = QApplication::focusWidget();
            // If the focus is outside the chooser, no key is sent and `fokus` stays empty, so the
            // check below fails.
            if (ziel && w->isAncestorOf(ziel)) {
                fokus = ziel->objectName();
                QTest::keyClick(ziel, f.taste, f.mod);
            }
            gewaehlt = w->Gewaehlt();
            KnopfDruecken(w, "&OK");
        });
        EXPECT_EQ(fokus, "Command1") << "the chooser opens with the focus on its default button";
        EXPECT_EQ(gewaehlt, f.rueckseite);
        EXPECT_EQ(kopie.Rueckseite, f.rueckseite);
        // The same key a second time, now with the other button focused.
        if (f.rueckseite == 2) continue;
        kopie.Rueckseite = 2;
        Oeffnen([&](Rueckseitenwahl* w) {
            auto* abbrechen = w->findChild<QWidget*>("Command2");
            abbrechen->setFocus();
            QTest::keyClick(abbrechen, f.taste, f.mod);
            gewaehlt = w->Gewaehlt();
            KnopfDruecken(w, "&OK");
        });
        EXPECT_EQ(gewaehlt, f.rueckseite);
    }
    // The four cases that move the frame each open the chooser twice, and each opening takes a new
    // back: 4 × 2 = 8.
    EXPECT_EQ(vorschau, 8) << "the preview follows each new back";
}

TEST_F(Wahl, ClickDoubleClickCancelAndTheCloseBox) {
    // A click frames a back; "&Abbrechen" takes nothing.
    Oeffnen([](Rueckseitenwahl* w) {
        // Widget names count from 0, so "deckblatt6" is back 7.
        QTest::mouseClick(w->findChild<QWidget*>("deckblatt6"), Qt::LeftButton);
        EXPECT_EQ(w->Gewaehlt(), 7);
        KnopfDruecken(w, "&Abbrechen");
    });
    EXPECT_EQ(kopie.Rueckseite, 2);
    EXPECT_EQ(vorschau, 0);
    // A double click takes it at once.
    Oeffnen([](Rueckseitenwahl* w) { QTest::mouseDClick(w->findChild<QWidget*>("deckblatt4"), Qt::LeftButton); });
    EXPECT_EQ(kopie.Rueckseite, 5);
    EXPECT_EQ(vorschau, 1);
    // Offline the close box keeps what is framed.
    Oeffnen([](Rueckseitenwahl* w) {
        // Index 0 is back 1.
        w->Waehlen(0);
        w->close();
    });
    EXPECT_EQ(kopie.Rueckseite, 1);
}

TEST_F(Wahl, InANetworkGameOnlyOkTakesTheBack) {
    t.Netz.Netzspiel = -1;
    QPointer<Rueckseitenwahl> w;
    // In a network game the call returns while the chooser is still shown, so the test looks it up
    // among the top-level widgets.
    RueckseiteWaehlen(t, kopie, &haupt, &form, &bilder, [this] { ++vorschau; });
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->objectName() == "deckblatt" && x->isVisible()) w = static_cast<Rueckseitenwahl*>(x);
    ASSERT_TRUE(w) << "shown modeless, the call returned";
    w->Waehlen(3);
    w->close();
    // The chooser deletes itself on close, and whatever the close does has happened by the time
    // the pointer is null.
    Abwarten([&w] { return w.isNull(); });  // what the close brings has come once it deleted itself
    EXPECT_EQ(kopie.Rueckseite, 2) << "the close box takes nothing in a network game";

    RueckseiteWaehlen(t, kopie, &haupt, &form, &bilder, [this] { ++vorschau; });
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->objectName() == "deckblatt" && x->isVisible()) w = static_cast<Rueckseitenwahl*>(x);
    ASSERT_TRUE(w);
    w->Waehlen(7);
    KnopfDruecken(w, "&OK");
    EXPECT_EQ(kopie.Rueckseite, 8);
    // Only the OK reached the preview; the close box above did not.
    EXPECT_EQ(vorschau, 1);
}

TEST_F(Wahl, AChooserWhoseSettingsDialogWentTakesNothing) {
    t.Netz.Netzspiel = -1;
    // The settings form is made on the heap so that it can be deleted while the chooser is still
    // open.
    auto* eigeneForm = new QWidget;
    RueckseiteWaehlen(t, kopie, &haupt, eigeneForm, &bilder, [this] { ++vorschau; });
    QPointer<QWidget> w;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->objectName() == "deckblatt" && x->isVisible()) w = x;
    ASSERT_TRUE(w);
    delete eigeneForm;
    // Either outcome counts, deleted or only hidden, as long as nothing was taken into the edit
    // copy.
    Abwarten([&w] { return w.isNull() || !w->isVisible(); });
    EXPECT_TRUE(w.isNull() || !w->isVisible()) << "closed with its settings dialog";
    EXPECT_EQ(kopie.Rueckseite, 2);
    EXPECT_EQ(vorschau, 0);
}

}  // namespace
