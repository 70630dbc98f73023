#include <gtest/gtest.h>

#include "game/tisch.h"

using namespace dozo;

namespace {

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
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Tisch t;
        f.setzen(t.Einst);
        SpielregelnFestlegen(t);
        f.pruefen(t.Regeln);
    }
}

}  // namespace
