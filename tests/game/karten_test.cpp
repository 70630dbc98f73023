/*
 * Tests the deal and the card values: card counts over many seeds, the rank and suit class of each
 * card in each game type, hand sorting and solo parties. Geber runs the dealing steps in their
 * order from a seeded random source, so a seed always gives the same deal. Rank cases decode one
 * card in slot 1 and set the ranks for one game type.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/karten.h"
#include "game/tisch.h"

using namespace dozo;

namespace {

// Runs the deal in order: fix the rules, reset the game, shuffle, set owners, decode the codes
// into values, set ranks for the game type and sort hands.
struct Geber {
    SaatZufall zufall;
    Tisch t;
    explicit Geber(std::uint64_t saat) : zufall(saat) { t.ports.zufall = &zufall; }
    void Geben() {
        SpielregelnFestlegen(t);
        SpielZuruecksetzen(t);
        KartenMischen(t);
        KartenbesitzerSetzen(t);
        KartenAufschluesseln(t);
        RangfolgeSetzen(t, t.Spielart);
        HandSortieren(t, t.Spielart);
    }
};

struct DealFall {
    const char* name;
    int joker;
    int ohneNeunen;
    // -1 keeps the default, so only the last case changes this setting.
    int herzZehn = -1;
};

class DealTest : public ::testing::TestWithParam<DealFall> {};

TEST_P(DealTest, EveryCodeTheRightNumberOfTimesOverManySeeds) {
    const DealFall f = GetParam();
    for (std::uint64_t saat = 1; saat <= 300; ++saat) {
        Geber g(saat);
        g.t.Einst.Joker = f.joker;
        g.t.Einst.Scharfer_Lumo = f.ohneNeunen;
        g.t.Einst.HerzZehn = f.herzZehn;
        g.Geben();
        // Without nines 40 cards are dealt, 10 per seat; with them 48, 12 per seat.
        const int n = f.ohneNeunen ? 40 : 48;
        ASSERT_EQ(g.t.Kartenzahl, n);
        // The deal holds the joker of the rules in force, not the one asked for.
        const bool joker = f.joker && !f.ohneNeunen && f.herzZehn == -1;
        std::map<int, int> anzahl;
        int augen = 0;
        std::array<int, 5> proSitz{};
        for (int i = 1; i <= 48; ++i) {
            const auto& p = g.t.Platz(i);
            // Slots past the dealt cards must be empty.
            if (i > n) {
                EXPECT_EQ(p.Kartencode, 0) << i;
                continue;
            }
            ++anzahl[p.Kartencode];
            augen += p.Kartenaugen;
            ++proSitz[p.Besitzer];
        }
        // The card points always add to 240, with or without nines and joker.
        EXPECT_EQ(augen, 240) << "seed " << saat;
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(proSitz[s], n / 4);
        for (int c = 1; c <= 24; ++c) {
            // Codes 1, 7, 13 and 19 are the ones left out without nines.
            const bool neun = (c - 1) % 6 == 0;
            int soll = (f.ohneNeunen && neun) ? 0 : 2;
            // With the joker, code 1 appears once instead of twice, and code 25, the joker, once.
            if (c == 1 && joker) soll = 1;
            EXPECT_EQ(anzahl[c], soll) << "code " << c << " seed " << saat;
        }
        EXPECT_EQ(anzahl[25], joker ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Deals, DealTest,
                         ::testing::Values(DealFall{"48", 0, 0}, DealFall{"48Joker", -1, 0},
                                           DealFall{"40", 0, -1}, DealFall{"40JokerSetting", -1, -1},
                                           DealFall{"48JokerBesideTheSecondDolle", -1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Seeds 42 and 42 give the same deal, and 43 a different one.
TEST(Deal, SameSeedSameDeal) {
    Geber a(42), b(42), c(43);
    a.Geben();
    b.Geben();
    c.Geben();
    EXPECT_EQ(a.t.Spielblatt, b.t.Spielblatt);
    EXPECT_NE(a.t.Spielblatt, c.t.Spielblatt);
}

// One card decoded under one game type, with its expected rank value and suit class.
struct RangFall {
    int spielart;
    int code;
    int rang;
    int klasse;
};

TEST(Rangwerte, TableOfEveryGameType) {
    const RangFall faelle[] = {
        // normal game: Dolle, Herz-As 16, Pik-As 32, Buben and Damen, joker
        {1, HerzZehnCode, DolleRang, 1}, {1, 12, 16, 2}, {1, 18, 32, 3}, {1, 6, 32, 1},
        {1, 2, 0x100, 1}, {1, 20, 0x4000, 1}, {1, 21, 0x400000, 1}, {1, 15, 0x100000, 1},
        {1, 10, 4, 2}, {1, 1, 1, 1}, {1, JokerCode, SchweinRang, 1}, {1, 23, 16, 4},
        // Herz-Solo: Herz-As trump 16, Dolle, Kreuz-Dame 0x100000, Buben four times lower
        {2, 12, 16, 2}, {2, HerzZehnCode, DolleRang, 2}, {2, 21, 0x100000, 2}, {2, 2, 0x40, 2},
        {2, 6, 32, 1}, {2, JokerCode, SchweinRang, 2},
        // Pik- and Kreuz-Solo: the suit is trump, Karo plain
        {3, 18, 32, 3}, {3, 6, 32, 1}, {4, 24, 32, 4}, {4, HerzZehnCode, DolleRang, 4},
        // Buben-Solo: Kreuz-Bube 64 above Pik-Bube 16; a Dame plain 4 below the König 16
        {5, 20, 64, 5}, {5, 14, 16, 5}, {5, 21, 4, 4}, {5, 22, 16, 4}, {5, HerzZehnCode, 64, 2},
        {5, 12, 256, 2}, {5, JokerCode, 1, 1},
        // Damen-Solo and Damen-Buben-Solo
        {6, 21, 64, 6}, {6, 3, 1, 6}, {6, 20, 4, 4}, {7, 21, 0x4000, 7}, {7, 20, 64, 7},
        {7, 6, 64, 1}, {7, 4, 4, 1},
        // Solo ohne Trumpf: nothing is trump, joker a plain Karo of value 1
        {8, 6, 1024, 1}, {8, HerzZehnCode, 256, 2}, {8, 21, 16, 4}, {8, 20, 4, 4}, {8, JokerCode, 1, 1},
    };
    // Each case starts from a fresh table, so the card is decoded alone in slot 1.
    for (const auto& f : faelle) {
        Tisch t;
        t.Platz(1).Kartencode = f.code;
        KartenAufschluesseln(t);
        RangfolgeSetzen(t, f.spielart);
        EXPECT_EQ(t.Platz(1).Rangwert, f.rang) << "type " << f.spielart << " code " << f.code;
        EXPECT_EQ(t.Platz(1).Farbklasse, f.klasse) << "type " << f.spielart << " code " << f.code;
    }
}

// Seat 1 holds codes 1 to 12, and slot 6 is raised to the pig rank by hand. The trump sort moves
// it to the front with its raised rank kept, and a fresh decode plus rank set brings it back to
// 32.
TEST(Rangwerte, RaisedPigIsResetByAFreshDecodeAndKeptByTheTrumpSort) {
    Tisch t;
    for (int i = 1; i <= 12; ++i) t.Platz(i).Kartencode = i;  // Karo and Herz cards of seat 1
    KartenbesitzerSetzen(t);
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, 1);
    t.Platz(6).Rangwert = SchweinRang;  // the pig rule raised the Karo-As
    TruempfeNachsortieren(t, 12);
    EXPECT_EQ(t.Platz(1).Kartencode, 6);
    EXPECT_EQ(t.Platz(1).Rangwert, SchweinRang);
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, 1);
    EXPECT_EQ(t.Platz(1).Rangwert, 32);
}

// Mapping class 1 to 9 makes trumps the highest key. Keys must then fall from slot to slot, with
// ranks falling within one class.
TEST(Sortieren, HumanHandTrumpsFirstThenKreuzPikHerzOthersUnsorted) {
    Geber g(7);
    g.Geben();
    const Tisch& t = g.t;
    int vorherKlasse = 99, vorherRang = 1 << 30;
    for (int i = 1; i <= 12; ++i) {
        const auto& p = t.Platz(i);
        const int key = p.Farbklasse == 1 ? 9 : p.Farbklasse;
        ASSERT_LE(key, vorherKlasse) << Beschreibung(t);
        if (key == vorherKlasse) { EXPECT_LE(p.Rangwert, vorherRang) << Beschreibung(t); }
        vorherKlasse = key;
        vorherRang = p.Rangwert;
    }
    // Seats 2..4 keep the deal order: the same seed without sorting gives the same slots.
    Geber roh(7);
    SpielregelnFestlegen(roh.t);
    SpielZuruecksetzen(roh.t);
    KartenMischen(roh.t);
    for (int i = 13; i <= 48; ++i) EXPECT_EQ(t.Platz(i).Kartencode, roh.t.Platz(i).Kartencode);
}

// One of seat 1's cards is put into a trick, so both sorts refuse and leave the cards where they
// were.
TEST(Sortieren, RefusedUnlessEveryCardOfTheSeatIsInHand) {
    Geber g(3);
    g.Geben();
    Tisch vorher = g.t;
    g.t.Platz(5).Kartenort = ImStich;
    const auto blatt = g.t.Spielblatt;
    EXPECT_FALSE(NachFarbenSortieren(g.t, 12, 1));
    EXPECT_FALSE(NachRangSortieren(g.t, 12));
    EXPECT_EQ(g.t.Spielblatt, blatt);
}

// The hand is sorted for game type 5, yet its values must equal a fresh decode ranked for type 1.
TEST(Sortieren, OtherTypeSortsForItButKeepsValuesOfSpielart) {
    Geber g(11);
    g.Geben();
    HandSortieren(g.t, 5);
    Tisch ref = g.t;
    KartenAufschluesseln(ref);
    RangfolgeSetzen(ref, 1);
    EXPECT_EQ(g.t.Spielblatt, ref.Spielblatt);
    // Buben first for the Buben-Solo.
    EXPECT_EQ(g.t.Platz(1).Kartenart == Bube, [&] {
        for (int i = 1; i <= 12; ++i)
            if (g.t.Platz(i).Kartenart == Bube) return true;
        return false;
    }());
}

// A solo for seat 3 makes it Solist and the others Kontra, and shows each party as it is; seat 0
// clears all parties to 0.
TEST(Parteien, SoloPartiesAndClear) {
    Tisch t;
    SoloParteienSetzen(t, 3);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(t.Spieler[s].Partei, s == 3 ? Solist : KontraPartei);
        EXPECT_EQ(t.Spieler[s].GezeigtePartei, t.Spieler[s].Partei);
    }
    SoloParteienSetzen(t, 0);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(t.Spieler[s].Partei, 0);
}

}  // namespace
