#include <gtest/gtest.h>

#include "table/anordnung.h"

using namespace dozo;

namespace {

struct GroesseFall {
    int w, h;
    bool klein;
    int soll;
};

TEST(Anordnung, BackSizeThresholds) {
    const GroesseFall faelle[] = {
        {612, 470, false, 5}, {611, 470, false, 13}, {612, 469, false, 13}, {801, 601, false, 21},
        {800, 601, false, 5}, {801, 469, false, 13}, {1000, 800, true, 13}, {631, 433, false, 13},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(RueckseiteFuerGroesse(f.w, f.h, f.klein, 5), f.soll) << f.w << "x" << f.h;
}

TEST(Anordnung, SmallClientRaisedToTheMinimum) {
    AnordnungEingabe e;
    e.breite = 631;
    e.hoehe = 433;
    const Anordnung a = TischAnordnen(e);
    EXPECT_EQ(a.breite, 632);
    EXPECT_EQ(a.hoehe, 434);
    EXPECT_EQ(a.RueckseiteSoll, 13);
}

TEST(Anordnung, WorkedSize632x434With48And40Cards) {
    AnordnungEingabe e;  // 632 x 434, normal faces 70 x 103
    const Anordnung a = TischAnordnen(e);
    // px = round(6.32) = 6, py = round(4.34) = 4, hstep 24, vstep floor(20.8) = 20
    EXPECT_EQ(a.px, 6);
    EXPECT_EQ(a.py, 4);
    EXPECT_EQ(a.hstep, 24);
    EXPECT_EQ(a.vstep, 20);
    // x0 = round((632 - 264 - 70) / 2 - 24) = 125; y0 = round((434 - 220 - 103) / 2 - 20) = round(35.5) = 36
    EXPECT_EQ(a.x0, 125);
    EXPECT_EQ(a.y0, 36);
    EXPECT_EQ(a.karten[1], (Rechteck{149, 434 - 4 - 103, 70, 103}));
    EXPECT_EQ(a.karten[12].x, 24 * 12 + 125);
    EXPECT_EQ(a.HandkartenOben, 327);
    // Seat 3 copies seat 1's columns at the top; seat 4 copies seat 2's rows at the right.
    EXPECT_EQ(a.karten[25].x, a.karten[1].x);
    EXPECT_EQ(a.karten[25].y, 4);
    EXPECT_EQ(a.karten[37].y, a.karten[13].y);
    EXPECT_EQ(a.karten[13], (Rechteck{8, 20 + 36, 55, 80}));
    EXPECT_EQ(a.karten[37].x, 632 - 8 - 55);

    e.kartenzahl = 40;
    const Anordnung b = TischAnordnen(e);
    EXPECT_EQ(b.hstep, 29) << "round(24 * 1.2) with x0 kept from the 48-card step";
    EXPECT_EQ(b.x0, 125);
    EXPECT_EQ(b.karten[10].x, 29 * 10 + 125);
    EXPECT_EQ(b.karten[11].x, 8);
    EXPECT_EQ(b.karten[31].y, b.karten[11].y);
}

TEST(Anordnung, NetworkGameRaisesTheHandByTheStatusBar) {
    AnordnungEingabe e;
    e.netzspiel = true;
    e.statusleisteHoehe = 22;
    const Anordnung a = TischAnordnen(e);
    EXPECT_EQ(a.karten[1].y, 327 - 22);
    EXPECT_EQ(a.HandkartenOben, 327 - 22);
}

}  // namespace
