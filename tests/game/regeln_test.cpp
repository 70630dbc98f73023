/*
 * Tests that SpielregelnFestlegen turns the user's Einstellungen into the table's Spielregeln and
 * that RegelnBereinigen resolves rule conflicts. Switch flags count as on only at -1. The card
 * count is derived when rules are fixed, and network play forces brisk play. Forbidden
 * combinations are reduced to an allowed set. RegelnBereinigen is driven over every on/off
 * combination of the fields named in the Regelfolgen table. That table is the list of dependencies
 * between rules, and the test checks them all after a single pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/regelfolgen.h"
#include "game/tisch.h"

using namespace dozo;

namespace {

// Fuchs at 1 stays off because only -1 switches it on. Karlchen's value 1 is copied as a number. A
// Limit of 3 both sets LimitZugelassen to -1 and is kept as the limit.
TEST(SpielregelnFestlegen, FlagsOnlyMinusOneCountsKarlchenCopied) {
    Tisch t;
    t.Einst.Sopu_Fuchs = 1;
    t.Einst.Sopu_karlchen = 1;
    t.Einst.Kontra = 0;
    t.Einst.Limit = 3;
    SpielregelnFestlegen(t);
    EXPECT_EQ(t.Regeln.Sopu_Fuchs, 0);
    EXPECT_EQ(t.Regeln.Sopu_karlchen, 1);
    EXPECT_EQ(t.Regeln.KontraReZugelassen, 0);
    EXPECT_EQ(t.Regeln.LimitZugelassen, -1);
    EXPECT_EQ(t.Regeln.Limit, 3);
}

TEST(SpielregelnFestlegen, WithoutNinesFortyCardsNextDeal) {
    Tisch t;
    SpielregelnFestlegen(t);
    EXPECT_EQ(t.Kartenzahl, 48);
    t.Einst.Scharfer_Lumo = -1;
    // Changing the setting alone leaves the card count alone; the 40 cards only apply once
    // SpielregelnFestlegen runs again.
    EXPECT_EQ(t.Kartenzahl, 48);
    SpielregelnFestlegen(t);
    EXPECT_EQ(t.Kartenzahl, 40);
}

TEST(SpielregelnFestlegen, NetworkForcesBriskPlayWithoutTouchingTheUsersSetting) {
    Tisch t;
    t.Einst.Karten = 0;
    SpielregelnFestlegen(t);
    EXPECT_FALSE(ZuegigesSpiel(t));
    t.Netz.Netzspiel = -1;
    SpielregelnFestlegen(t);
    EXPECT_TRUE(ZuegigesSpiel(t));
    // Brisk play is forced through the table's derived state, so Einst.Karten, which is saved,
    // stays 0.
    EXPECT_EQ(t.Einst.Karten, 0) << "the settings file must never receive the override";
}

struct Kombi {
    const char* name;
    void (*setzen)(Einstellungen&);
    void (*pruefen)(const Spielregeln&);
};

TEST(SpielregelnFestlegen, ForbiddenCombinationsAreResolved) {
    const Kombi faelle[] = {
        {"joker with two pigs",
         [](Einstellungen& e) { e.Joker = -1; e.Zwei_Schweine = -1; e.Schweine_ansagen = -1; },
         [](const Spielregeln& r) { EXPECT_EQ(r.Joker, -1); EXPECT_EQ(r.Zwei_Schweine, 0); EXPECT_EQ(r.Schweine_ansagen, 0); }},
        {"joker with Supersau",
         [](Einstellungen& e) { e.Joker = -1; e.Supersau = -1; e.Stille_befoerderung = -1; },
         [](const Spielregeln& r) { EXPECT_EQ(r.Supersau, 0); EXPECT_EQ(r.Stille_befoerderung, 0); }},
        {"joker with Zweite schlaegt Erste",
         [](Einstellungen& e) { e.Joker = -1; e.HerzZehn = 0; },
         [](const Spielregeln& r) { EXPECT_EQ(r.Joker, 0); EXPECT_EQ(r.HerzZehn, 0); }},
        {"Dollenschlag without Zweite schlaegt Erste",
         [](Einstellungen& e) { e.HerzZehn = -1; e.Sopu_Dollenschlag = -1; },
         [](const Spielregeln& r) { EXPECT_EQ(r.Sopu_Dollenschlag, 0); }},
        {"Dollenschlag with Zweite schlaegt Erste stays",
         [](Einstellungen& e) { e.HerzZehn = 0; e.Sopu_Dollenschlag = -1; },
         [](const Spielregeln& r) { EXPECT_EQ(r.Sopu_Dollenschlag, -1); }},
        {"joker without nines",
         [](Einstellungen& e) { e.Joker = -1; e.Scharfer_Lumo = -1; e.Neunerwerfen = -1; },
         [](const Spielregeln& r) { EXPECT_EQ(r.Joker, 0); EXPECT_EQ(r.Neunerwerfen, 0); }},
        {"kings only without nines",
         [](Einstellungen& e) { e.Koenigewerfen = -1; },
         [](const Spielregeln& r) { EXPECT_EQ(r.Koenigewerfen, 0); }},
        {"two pigs and Supersau",
         [](Einstellungen& e) { e.Zwei_Schweine = -1; e.Supersau = -1; e.Schweine_b_TrSolo = -1; },
         [](const Spielregeln& r) { EXPECT_EQ(r.Zwei_Schweine, -1); EXPECT_EQ(r.Supersau, 0); EXPECT_EQ(r.Schweine_b_TrSolo, -1); }},
        {"silent promotion needs Supersau",
         [](Einstellungen& e) { e.Stille_befoerderung = -1; },
         [](const Spielregeln& r) { EXPECT_EQ(r.Stille_befoerderung, 0); }},
        {"double fox needs fox",
         [](Einstellungen& e) { e.Sopu_doppelfuchs = -1; },
         [](const Spielregeln& r) { EXPECT_EQ(r.Sopu_doppelfuchs, 0); }},
        {"double Karlchen needs Karlchen",
         [](Einstellungen& e) { e.Sopu_karlchen = 0; e.Sopu_doppelkarlchen = -1; },
         [](const Spielregeln& r) { EXPECT_EQ(r.Sopu_doppelkarlchen, 0); }},
        {"a Karlchen of 1 is on and keeps the double one",
         [](Einstellungen& e) { e.Sopu_karlchen = 1; e.Sopu_doppelkarlchen = -1; },
         [](const Spielregeln& r) { EXPECT_EQ(r.Sopu_doppelkarlchen, -1); }},
    };
    // A fresh table per case keeps one case's settings from reaching the next.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Tisch t;
        f.setzen(t.Einst);
        SpielregelnFestlegen(t);
        f.pruefen(t.Regeln);
    }
}

// Whatever a file or a host's message combines, one pass leaves no row of
// the dependencies broken, so the dialog, which shows them, and the deal,
// which plays them, can never disagree about a combination.
TEST(RegelnBereinigen, OnePassLeavesEveryDependencyKept) {
    // Collects each distinct rule field that is a cause or a consequence in any dependency in
    // play. The bound of 20 keeps the loop below at most 2^19 combinations.
    std::vector<int Regelwerte::*> felder;
    for (const Regelfolge& f : Regelfolgen) {
        if (!f.ImSpiel()) continue;
        for (int Regelwerte::* feld : {f.grund.regel, f.folge.regel})
            if (std::find(felder.begin(), felder.end(), feld) == felder.end()) felder.push_back(feld);
    }
    ASSERT_LT(felder.size(), 20u);
    for (unsigned maske = 0; maske < (1u << felder.size()); ++maske) {
        Spielregeln r;
        // Bit i of the mask sets field i to -1 (on) or 0 (off).
        for (std::size_t i = 0; i < felder.size(); ++i) r.*felder[i] = (maske >> i & 1u) != 0 ? -1 : 0;
        RegelnBereinigen(r);
        for (const Regelfolge& f : Regelfolgen) {
            // After one pass, wherever a cause holds, its consequence must hold the required on or
            // off value.
            if (!f.ImSpiel() || !f.Gilt(r.*f.grund.regel)) continue;
            ASSERT_EQ(r.*f.folge.regel, f.folgeAn ? -1 : 0) << "combination " << maske;
        }
        const Spielregeln einmal = r;
        // A second pass must change nothing, so cleaning is idempotent.
        RegelnBereinigen(r);
        ASSERT_EQ(r, einmal) << "combination " << maske;
    }
}

}  // namespace
