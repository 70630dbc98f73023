/*
 * Tests how seat 2 weighs a solo (SoloWaehlen), values a game type (SpielwertSchaetzen) and
 * answers a marriage (HochzeitEntscheiden). Each case builds a fresh Tisch in a fixed order:
 * settings in Einst, then SpielregelnFestlegen, then Legen deals the hand strings (seat 2's hand
 * in the third entry), then AmZug. Besides the returned type, the tests check the side effects on
 * the table. Spielart, every Rangwert and every Kartenort must match the chosen game or the normal
 * game. Values weighed earlier must not change a later answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "computer/solo.h"
#include "game/abfragen.h"
#include "game/karten.h"
#include "game/regeln.h"
#include "game/starthilfe.h"
#include "game/tisch.h"

using namespace dozo;
using namespace dozo::test;

namespace {

// One row of the weighing table: any nonzero fuehrt puts seat 2 to move and 0 puts seat 1 there;
// dabu goes to Einst.DaBu_Solo, and erwartet is the type SoloWaehlen must return, 0 for no solo.
struct SoloFall {
    const char* name;
    std::string hand;  // seat 2
    int fuehrt;        // -1: seat 2 is to move
    int dabu;
    int erwartet;
};

// The two queens-and-jacks rows differ only in dabu (-1 against 0) and expect 7 against 0, so the
// Damen-Buben type is only offered under that setting.
TEST(SoloWaehlen, StrongHandsOfEachTypeAndAPlainOne) {
    const SoloFall faelle[] = {
        {"all jacks and four aces: Buben-Solo", "KrB KrB PiB PiB HeB HeB KaB KaB KrA PiA HeA KaA", -1, 0, 5},
        {"all queens and four aces: Damen-Solo", "KrD KrD PiD PiD HeD HeD KaD KaD KrA PiA HeA KaA", -1, 0, 6},
        {"the same with the Damen-Buben rule: the first of equal estimates",
         "KrD KrD PiD PiD HeD HeD KaD KaD KrA PiA HeA KaA", -1, -1, 6},
        {"queens and jacks: Damen-Buben-Solo", "KrD KrD PiD PiD HeD HeD KrB KrB PiB PiB KrA PiA", -1, -1, 7},
        {"queens and jacks without the rule: nothing", "KrD KrD PiD PiD HeD HeD KrB KrB PiB PiB KrA PiA", -1, 0, 0},
        {"top trumps with two Herz tens: Herz on a tie", "HeZ HeZ KrD KrD PiD PiD HeD HeD KaD KaD KrB KrB", -1, 0,
         2},
        {"top trumps with Kreuz ace and ten: Kreuz-Solo", "HeZ HeZ KrD KrD PiD PiD HeD HeD KaD KaD KrA KrZ", -1, 0, 4},
        {"aces and tens: Solo ohne Trumpf", "KrA KrA KrZ KrZ KrK PiA PiA HeA HeA KaA KaA PiZ", -1, 0, 8},
        {"not leading, a long Herz with Dollen: unsure Herz-Solo", "HeZ HeZ HeA HeA HeK KrD KrD PiD HeD KaB HeB PiB",
         0, 0, 2},
        {"not leading, six jacks and four aces: Buben-Solo", "KrB KrB PiB PiB HeB HeB KrA PiA HeA KaA KaN HeN", 0, 0,
         5},
        {"not leading, five jacks: nothing", "KrB KrB PiB PiB HeB KrA PiA HeA KaA KaN HeN PiN", 0, 0, 0},
        {"a plain hand", "KrN PiK HeA KaZ KrD PiB HeN KaK PiA HeK KrZ KaN", -1, 0, 0},
    };
    for (const auto& f : faelle) {
        Tisch t;
        t.Einst.DaBu_Solo = f.dabu;
        SpielregelnFestlegen(t);
        Legen(t, {"", "", f.hand, "", ""});
        t.AmZug = f.fuehrt ? 2 : 1;
        // Snapshot of where each of the 48 slots lies, so the test can show the weighing put every
        // card back where it found it.
        const auto kartenorte = [&] {
            std::vector<int> o;
            for (int i = 1; i <= 48; ++i) o.push_back(t.Platz(i).Kartenort);
            return o;
        };
        const auto orteVorher = kartenorte();
        const int typ = SoloWaehlen(t, 2);
        EXPECT_EQ(typ, f.erwartet) << f.name;
        // Spielart and every order value follow the answer: the type chosen, or
        // the normal game.
        const int art = typ ? typ : 1;
        EXPECT_EQ(t.Spielart, art) << f.name;
        // Every slot's order value must be what RangBestimmen gives for the final game type, so no
        // decode of a type tried on the way survives.
        for (int i = 1; i <= 48; ++i) {
            const Ordnungswert r = RangBestimmen(t.Platz(i).Kartencode, art);
            EXPECT_EQ(t.Platz(i).Rangwert, r.Rangwert) << f.name << " slot " << i;
        }
        EXPECT_EQ(kartenorte(), orteVorher) << f.name;
    }
}

// The same hand as the solo-without-trump row; besides type 8 the weighing must record a long suit
// in Wissen, here 4.
TEST(SoloWaehlen, TheGameWithoutTrumpsNotesItsLongSuit) {
    Tisch t;
    SpielregelnFestlegen(t);
    Legen(t, {"", "", "KrA KrA KrZ KrZ KrK PiA PiA HeA HeA KaA KaA PiZ", "", ""});
    t.AmZug = 2;
    ASSERT_EQ(SoloWaehlen(t, 2), 8);
    EXPECT_EQ(t.Wissen.LangfarbeOhneTrumpf, 4);
}

// Both hands hold both Kreuz queens, so ParteienErmitteln makes seat 2 the silent marriage. In
// both cases Spielart stays the normal game and Solokandidat is set to 2. The marriage question
// after seat 1's lead then answers 0.
TEST(SoloWaehlen, TheSilentMarriageSeatWithAKaroSoloPlaysSilently) {
    struct Fall {
        const char* hand;
        int amZug, typ;
    };
    // A sure Karo-Solo is played as such; an unsure one becomes the silent solo.
    const Fall faelle[] = {
        {"HeZ HeZ KrD KrD PiD PiD HeD HeD KaD KaD KaA KaZ", 2, 1},
        {"HeZ KrD KrD PiD PiD HeD KaB HeB KaA KaA KaZ KaZ", 1, 0},
    };
    for (const auto& f : faelle) {
        Tisch t;
        SpielregelnFestlegen(t);
        Legen(t, {"", "", f.hand, "", ""});
        ParteienErmitteln(t);
        ASSERT_EQ(t.StilleHochzeit, 2);
        t.AmZug = f.amZug;
        EXPECT_EQ(SoloWaehlen(t, 2), f.typ) << f.hand;
        EXPECT_EQ(t.Wissen.Solokandidat, 2) << f.hand;
        EXPECT_EQ(t.Spielart, 1) << f.hand;
        // One card of seat 1 is put in the trick so HochzeitEntscheiden runs with a trick already
        // started.
        t.StichKartenzahl = 1;
        t.StichKarten[1] = t.ErsterSlot(1);
        EXPECT_EQ(HochzeitEntscheiden(t, 2), 0) << f.hand;
    }
}

// The weighing keeps each game type's decode for the next question of the
// deal. Whatever changed since, the next question answers and leaves the
// table exactly as on a table that never weighed.
TEST(SoloWaehlen, TheNextQuestionWeighsTheDealAsItStandsNow) {
    struct Fall {
        const char* name;
        std::function<void(Tisch&)> aendern;
    };
    // Four changes after the first weighing: none, a fresh deal, a jack swapped with seat 4's last
    // card, and a jack marked as played.
    const Fall faelle[] = {
        {"nothing changed", [](Tisch&) {}},
        {"the next deal",
         [](Tisch& t) { Legen(t, {"", "", "KrN PiK HeA KaZ KrD PiB HeN KaK PiA HeK KrZ KaN", "", ""}); }},
        {"a jack given to another hand for its plain card",
         [](Tisch& t) { std::swap(t.Platz(t.ErsterSlot(2)).Kartencode, t.Platz(t.LetzterSlot(4)).Kartencode); }},
        {"a jack of the hand played", [](Tisch& t) { t.Platz(t.ErsterSlot(2)).Kartenort = Gespielt; }},
    };
    for (const auto& f : faelle) {
        Tisch t;
        SpielregelnFestlegen(t);
        Legen(t, {"", "", "KrB KrB PiB PiB HeB HeB KaB KaB KrA PiA HeA KaA", "", ""});
        t.AmZug = 2;
        // The first question, and the deal put back as the question does.
        const auto blatt = t.Spielblatt;
        ASSERT_EQ(SoloWaehlen(t, 2), 5) << f.name;
        t.Spielblatt = blatt;
        t.Spielart = 1;
        MaskenAufbauen(t);

        f.aendern(t);
        Tisch frisch = t;  // a copy starts without the kept decodes
        // t still carries the first weighing while frisch is a plain copy; both must give the same
        // type, Spielblatt, Spielart and Wissen.
        EXPECT_EQ(SoloWaehlen(t, 2), SoloWaehlen(frisch, 2)) << f.name;
        EXPECT_TRUE(t.Spielblatt == frisch.Spielblatt) << f.name;
        EXPECT_EQ(t.Spielart, frisch.Spielart) << f.name;
        EXPECT_TRUE(t.Wissen == frisch.Wissen) << f.name;
    }
}

// amZug is the seat set to move, vhSolo goes to Einst.Vh_Solo, and augen and stiche are the
// expected estimate and the trick count stored beside it.
struct WertFall {
    const char* name;
    int amZug, vhSolo;
    int augen, stiche;
};

// Seat 2 to move gets 0. With seat 1 to move it gets 240 eyes and 12 tricks, unless Vh_Solo is -1.
// Each result is also stored in Wissen under [seat][type], and the table stays in the normal game.
TEST(SpielwertSchaetzen, OnlyALeadingSeatThatPullsTheTrumpsIsValued) {
    const WertFall faelle[] = {
        {"to move", 2, 0, 0, 0},
        {"not to move", 1, 0, 240, 12},
        {"not to move, but the soloist leads", 1, -1, 0, 0},
    };
    for (const auto& f : faelle) {
        Tisch t;
        t.Einst.Vh_Solo = f.vhSolo;
        SpielregelnFestlegen(t);
        Legen(t, {"", "", "KrB KrB PiB PiB HeB HeB KaB KaB KrA PiA HeA KaA", "", ""});
        t.AmZug = f.amZug;
        EXPECT_EQ(SpielwertSchaetzen(t, 2, 5), f.augen) << f.name;
        EXPECT_EQ(t.Wissen.SoloWertAugen[2][5], f.augen) << f.name;
        EXPECT_EQ(t.Wissen.SoloWertStiche[2][5], f.stiche) << f.name;
        EXPECT_EQ(t.Spielart, 1) << f.name;
        EXPECT_EQ(t.Platz(t.ErsterSlot(2)).Rangwert, 0x4000) << f.name;  // a Kreuz-Bube of the normal game
    }
    // Seat 2 cannot pull the Damen-Solo's trumps it does not hold.
    Tisch t;
    SpielregelnFestlegen(t);
    Legen(t, {"", "", "KrB KrB PiB PiB HeB HeB KaB KaB KrA PiA HeA KaA", "", ""});
    t.AmZug = 2;
    // Seat 2 is to move here as in the first row, but for type 6 the estimate is 240, not 0.
    EXPECT_EQ(SpielwertSchaetzen(t, 2, 6), 240);
}

// Seat 1 leads a single card; seat 2's hand always holds both Kreuz queens, so the marriage
// question applies.
struct HochzeitFall {
    const char* name;
    std::string erste;  // the card led by seat 1
    std::string hand;   // seat 2, both club queens
    int erwartet;
};

// Trump led gives 7. A Pik ace led gives 6 when seat 2 holds no Pik and 5 when it does. A Pik king
// led gives 5 even without Pik in hand.
TEST(HochzeitEntscheiden, ConditionFromTheCardLed) {
    const HochzeitFall faelle[] = {
        {"a trump led", "KaK", "KrD KrD PiA HeA", 7},
        {"a Pik ace led, no Pik held", "PiA", "KrD KrD HeA HeK KaK KaN KrA KrK KrN HeN HeK KaZ", 6},
        {"a Pik ace led, Pik held", "PiA", "KrD KrD PiK HeA", 5},
        {"a Pik king led", "PiK", "KrD KrD HeA HeK KaK KaN KrA KrK KrN HeN HeK KaZ", 5},
    };
    for (const auto& f : faelle) {
        Tisch t;
        SpielregelnFestlegen(t);
        Legen(t, {"", f.erste, f.hand, "", ""});
        ParteienErmitteln(t);
        // The led card is put in the trick fully: count 1, its slot as first trick card and its
        // place set to ImStich.
        t.StichKartenzahl = 1;
        t.StichKarten[1] = t.ErsterSlot(1);
        t.Platz(t.ErsterSlot(1)).Kartenort = ImStich;
        t.AmZug = 2;
        EXPECT_EQ(HochzeitEntscheiden(t, 2), f.erwartet) << f.name;
    }
}

}  // namespace
