#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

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

// Each seat's place worked out by hand: left and top of the seat, the top
// rounded (halves to the even pixel) before the card is lifted by 3.
struct Stichfall {
    int w, h, W, H;
    std::array<std::pair<int, int>, 5> sitz;  // left, top of the card at seat 1..4
};

TEST(Anordnung, TrickSpotsOfTheFourSeats) {
    const Stichfall faelle[] = {
        // seat 1: 217 - 25.75 = 191.25; seat 2: 217 - 17.17 - 51.5 = 148.33; seat 3: 217 - 68.67 - 25.75 = 122.58;
        // seat 4: 217 - 51.5 = 165.5 -> 166
        {632, 434, 70, 103, {{{0, 0}, {281, 188}, {246, 145}, {293, 120}, {316, 163}}}},
        // seat 1: 217 - 24.5 = 192.5 -> 192; seat 2: 217 - 16.33 - 49 = 151.67; seat 3: 217 - 65.33 - 24.5 = 127.17;
        // seat 4: 217 - 49 = 168
        {632, 434, 70, 98, {{{0, 0}, {281, 189}, {246, 149}, {293, 124}, {316, 165}}}},
        // seat 1: 300.5 - 34 = 266.5 -> 266, left 354.5 -> 354; seat 2: 209.83, left 308.5 -> 308;
        // seat 3: 175.83, left 369.83; seat 4: 232.5 -> 232, left 400.5 -> 400
        {801, 601, 92, 136, {{{0, 0}, {354, 263}, {308, 207}, {370, 173}, {400, 229}}}},
    };
    for (const Stichfall& f : faelle)
        for (int bezug = 1; bezug <= 4; ++bezug) {
            const auto lage = StichkartenLage(f.w, f.h, f.W, f.H, bezug);
            for (int i = 1; i <= 4; ++i) {
                // Image i waits at the seat that plays the (5 - i)-th card of a trick led by bezug.
                const int sitz = (bezug - i + 7) % 4 + 1;
                EXPECT_EQ(lage[i], (Rechteck{f.sitz[sitz].first, f.sitz[sitz].second, f.W, f.H}))
                    << f.w << "x" << f.h << " card " << f.W << "x" << f.H << " led by " << bezug << " image " << i;
            }
        }
}

bool Ueberlappen(const Rechteck& a, const Rechteck& b) {
    return a.b > 0 && b.b > 0 && a.x < b.x + b.b && b.x < a.x + a.b && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The labels and counters beside the hands cover no card: not the corner of
// the first card, not the index of a card the hint raised, and a name far
// wider than its seat (30 bold "W") gets the seat's room, not the hand of
// the player beside it.
TEST(Anordnung, LabelsAndCountersLeaveTheCardsFree) {
    struct Fall {
        int w, h, gesichtB, gesichtH, kartenzahl;
        bool netz;
    } faelle[] = {
        {632, 434, 70, 103, 48, false}, {600, 440, 70, 103, 48, false}, {700, 520, 70, 103, 40, true},
        {800, 600, 70, 103, 48, true},  {1100, 860, 92, 136, 48, false}, {1270, 950, 92, 136, 40, true},
    };
    for (const Fall& f : faelle)
        for (const int nameB : {60, 30 * 15 + 12}) {
            AnordnungEingabe e;
            e.breite = f.w;
            e.hoehe = f.h;
            e.gesichtB = f.gesichtB;
            e.gesichtH = f.gesichtH;
            e.kartenzahl = f.kartenzahl;
            e.netzspiel = f.netz;
            e.statusleisteHoehe = f.netz ? 22 : 0;
            e.punkteB = 31;
            e.nameB = {0, nameB, nameB, nameB, nameB};
            e.hebung = f.gesichtH == 136 ? 20 : 15;
            const Anordnung a = TischAnordnen(e);
            const int n4 = f.kartenzahl / 4;
            std::vector<Rechteck> karten(a.karten.begin() + 1, a.karten.begin() + f.kartenzahl + 1);
            // Any card of seat 1 may be the one the hint raises.
            for (int i = 1; i <= n4; ++i) {
                Rechteck r = a.karten[i];
                r.y -= e.hebung;
                karten.push_back(r);
            }
            const std::string fall = std::to_string(f.w) + "x" + std::to_string(f.h) + " cards " +
                                     std::to_string(f.kartenzahl) + " name " + std::to_string(nameB);
            for (int s = 1; s <= 4; ++s) {
                EXPECT_GT(a.namen[s].b, 40) << fall << " seat " << s;
                for (const Rechteck& k : karten) {
                    EXPECT_FALSE(Ueberlappen(a.punkte[s], k)) << fall << " counter of seat " << s;
                    EXPECT_FALSE(Ueberlappen(a.namen[s], k)) << fall << " name of seat " << s;
                }
                for (int o = 1; o <= 4; ++o) {
                    EXPECT_FALSE(Ueberlappen(a.namen[s], a.punkte[o])) << fall << " name " << s << " counter " << o;
                    EXPECT_FALSE(Ueberlappen(a.namen[s], a.zeiger[o])) << fall << " name " << s << " pointer " << o;
                    if (o != s) {
                        EXPECT_FALSE(Ueberlappen(a.namen[s], a.namen[o])) << fall << " names " << s << o;
                    }
                }
                EXPECT_FALSE(Ueberlappen(a.namen[s], a.infoknopf)) << fall << " name " << s;
            }
        }
}

}  // namespace
