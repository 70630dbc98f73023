/*
 * Tests KarteSpielen playing cards one at a time from small dealt hands. The cases cover the Kreuz
 * Dame revealing a party, Karo aces ranking as pigs, the fourth card closing the trick, a marriage
 * being cleared, network timing and silent Supersau promotion. Each test deals on a fresh
 * Spieltisch, sets AmZug and the rules, and plays through the helper Spielen. It then reads the
 * table and the recording ports. Spielen looks each card up in the hand of the seat to move, so
 * card lists must follow seat order from AmZug.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/spielen.h"
#include "game/stich.h"
#include "spieltisch.h"

namespace dozo::test {
namespace {

// Plays the codes in order, each for the seat to move.
void Spielen(Spieltisch& st, const std::vector<int>& codes) {
    for (const int c : codes) {
        // Slot returns 0 when the seat does not hold the code in hand. The ASSERT then fails the
        // test and leaves the helper before KarteSpielen gets a bad slot.
        const int slot = st.Slot(st.t.AmZug, c);
        ASSERT_NE(slot, 0) << "seat " << st.t.AmZug << " lacks " << c;
        KarteSpielen(st.t, slot);
    }
}

TEST(KarteSpielen, KreuzDameZeigtReNurAusserhalbEinesSolos) {
    // Spielart 1 is a normal game, and 3 is dealt as a solo because Austeilen sets SoloSpiel to
    // -1.
    for (const int spielart : {1, 3}) {
        Spieltisch st;
        st.Austeilen({PikNeun}, {KreuzDame}, {PikKoenig}, {PikAs}, spielart);
        st.t.AmZug = 2;
        Spielen(st, {KreuzDame});
        const bool normal = spielart == 1;
        EXPECT_EQ(st.t.Spieler[2].GezeigtePartei, normal ? RePartei : 0);
        EXPECT_EQ(st.t.Spieler[2].KreuzdamenGespielt, normal ? 1 : 0);
        // Outside a solo the other three seats get KreuzdamenImBlatt 1 after the play; the
        // player's own count stays 0 in both game types.
        for (const int s : {1, 3, 4}) EXPECT_EQ(st.t.Spieler[s].KreuzdamenImBlatt, normal ? 1 : 0);
        EXPECT_EQ(st.t.Spieler[2].KreuzdamenImBlatt, 0);
    }
}

struct Schweinfall {
    const char* name;
    int code;
    int sitz;
    int schweinehirt;
    int supersauhirt;
    int solo;          // -1 a Karo-Solo
    int karoSoloRegel;  // Schweine_b_TrSolo
    int angesagt;       // Schweine_ansagen
    bool schwein;
    // Expected IconSetzen calls (seat, kind); entfernt holds the expected IconEntfernen calls.
    Icons icons;
    std::vector<std::pair<int, int>> entfernt;
};
void PrintTo(const Schweinfall& f, std::ostream* os) { *os << f.name; }

class Schweine : public ::testing::TestWithParam<Schweinfall> {};

TEST_P(Schweine, NurKaroAsseDesHirten) {
    const Schweinfall& f = GetParam();
    Spieltisch st;
    // Every other seat holds a Pik Neun, and the tested seat holds only the card under test.
    std::array<std::vector<int>, 5> haende{{{}, {PikNeun}, {PikNeun}, {PikNeun}, {PikNeun}}};
    haende[f.sitz] = {f.code};
    st.Austeilen(haende);
    st.t.SoloSpiel = f.solo;
    st.t.Regeln.Schweine_b_TrSolo = f.karoSoloRegel;
    st.t.Regeln.Schweine_ansagen = f.angesagt;
    st.t.Schweinebesitzer = f.schweinehirt;
    st.t.Supersaubesitzer = f.supersauhirt;
    st.t.AmZug = f.sitz;
    const int slot = st.Slot(f.sitz, f.code);
    // The rank before the play; a card that does not become a pig must keep it.
    const int rangVorher = st.t.Platz(slot).Rangwert;
    KarteSpielen(st.t, slot);
    EXPECT_EQ(st.t.Platz(slot).Rangwert, f.schwein ? SchweinRang : rangVorher);
    EXPECT_EQ(st.t.Spieler[f.sitz].SchweineGezeigt, f.schwein ? 1 : 0);
    EXPECT_EQ(st.anzeige.icons, f.icons);
    EXPECT_EQ(st.anzeige.entfernt, f.entfernt);
    // Clip 47, without waiting, must occur exactly once when an icon was set and not at all
    // otherwise.
    const bool clip = std::count(st.ton.clips.begin(), st.ton.clips.end(), std::pair<int, bool>{47, false}) == 1;
    EXPECT_EQ(clip, !f.icons.empty());
    // The log's pig seat is checked only for unannounced pigs shown by a seat other than 1.
    if (f.schwein && f.angesagt == 0 && f.sitz != 1) {
        EXPECT_EQ(st.t.Protokoll[1].ProtokollSchweine, f.sitz);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Schweine,
    ::testing::Values(
        Schweinfall{"JokerDesHirtenIstKeinSchwein", Joker, 2, 2, 0, 0, 0, 0, false, {}, {}},
        Schweinfall{"KaroAsDesHirten", KaroAs, 2, 2, 0, 0, 0, 0, true, {{2, 5}}, {}},
        Schweinfall{"KaroAsEinesAnderen", KaroAs, 2, 3, 0, 0, 0, 0, false, {}, {}},
        Schweinfall{"KaroAsOhneHirten", KaroAs, 2, 0, 0, 0, 0, 0, false, {}, {}},
        Schweinfall{"KaroAsDesSupersauhirten", KaroAs, 4, 0, 4, 0, 0, 0, true, {{4, 5}}, {}},
        Schweinfall{"KaroSoloOhneRegel", KaroAs, 2, 2, 0, -1, 0, 0, false, {}, {}},
        Schweinfall{"KaroSoloMitRegel", KaroAs, 2, 2, 0, -1, -1, 0, true, {{2, 5}}, {}},
        Schweinfall{"MenschNimmtSeinIconWeg", KaroAs, 1, 1, 0, 0, 0, 0, true, {}, {{1, 5}}},
        Schweinfall{"AngesagteSchweine", KaroAs, 3, 3, 0, 0, 0, -1, true, {}, {{3, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KarteSpielen, VierteKarteSchliesstDenStichAb) {
    Spieltisch st;
    // Seat 3 leads the Pik Koenig, seat 4 plays the ten, seat 1 the ace and seat 2 the nine. Seat
    // 1 wins 4+10+11+0 = 25 eyes.
    st.Austeilen({PikAs, HerzNeun}, {PikNeun, HerzKoenig}, {PikKoenig, HerzAs}, {PikZehn, HerzZehn});
    st.t.AmZug = 3;
    Spielen(st, {PikKoenig, PikZehn, PikAs, PikNeun});
    EXPECT_EQ(st.t.StichKartenzahl, 0);
    EXPECT_EQ(st.t.FertigeStiche, 1);
    // The winner, seat 1, leads next.
    EXPECT_EQ(st.t.AmZug, 1);
    EXPECT_EQ(st.t.Protokoll[1].ProtokollAusspieler, 3);
    EXPECT_EQ(st.t.Protokoll[1].ProtokollGewinner, 1);
    EXPECT_EQ(st.t.LetzterAusspieler, 3);
    // The log lists the cards by seat, so a trick led by seat 3 starts with the third card played.
    EXPECT_EQ(st.t.Protokoll[1].ProtokollKarten, (std::array<int, 5>{0, PikAs, PikNeun, PikKoenig, PikZehn}));
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(st.t.StichKarten[k], 0);
        EXPECT_EQ(st.t.Spieler[k].Stichposition, 0);
        // LetzterStich is indexed by seat, so entry k is seat k's card, now marked as played.
        EXPECT_EQ(st.t.Platz(st.t.LetzterStich[k]).Besitzer, k);
        EXPECT_EQ(st.t.Platz(st.t.LetzterStich[k]).Kartenort, Gespielt);
    }
    EXPECT_EQ(st.t.Spieler[1].Stichaugen, 25);
    EXPECT_EQ(st.anzeige.eingesammelt, std::vector<int>{1});
    EXPECT_EQ(st.t.Wissen.FarbeAngespielt[3], 1);
}

TEST(KarteSpielen, HochzeitWirdNurDurchDenRichtigenStichGeklaert) {
    struct Fall {
        int bedingung;
        bool geklaert;
    };
    // Seat 3 announced the marriage; seat 2 wins a trump trick.
    for (const Fall f : {Fall{5, true}, Fall{6, false}, Fall{7, true}}) {
        Spieltisch st;
        // Seat 2's Herz Zehn wins the trick over the Karo cards of seats 1, 3 and 4.
        st.Austeilen({KaroNeun, PikNeun}, {HerzZehn, PikAs}, {KaroKoenig, KreuzDame, KreuzDame}, {KaroZehn, PikKoenig});
        st.Parteien(KontraPartei, KontraPartei, RePartei, KontraPartei, false);
        st.t.HochzeitAktiv = -1;
        st.t.HochzeitBedingung = f.bedingung;
        // Speech is switched on so the clearing clip 38 is recorded.
        st.t.Einst.Sprachausgabe = -1;
        st.t.AmZug = 1;
        Spielen(st, {KaroNeun, HerzZehn, KaroKoenig, KaroZehn});
        // Klaerungsstich records the first trick as the one that cleared the marriage.
        EXPECT_EQ(st.t.Klaerungsstich, f.geklaert ? 1 : 0) << f.bedingung;
        EXPECT_EQ(st.t.Spieler[2].Partei, f.geklaert ? RePartei : KontraPartei);
        EXPECT_EQ(st.t.Hochzeitspartner, f.geklaert ? 2 : 0);
        EXPECT_EQ(std::count(st.ton.clips.begin(), st.ton.clips.end(), std::pair<int, bool>{38, true}),
                  f.geklaert ? 1 : 0);
        if (f.geklaert) {
            // Once seat 2 joins seat 3, the remaining seats 1 and 4 are shown as Kontra.
            for (const int s : {1, 4}) EXPECT_EQ(st.t.Spieler[s].GezeigtePartei, KontraPartei);
        }
    }
}

TEST(KarteSpielen, NetzspielOhneKartengeraeuschUndMitZweiSekundenVorDemEinsammeln) {
    for (const bool netz : {false, true}) {
        Spieltisch st;
        // Card noise on and speech off, so only the card clip 48 is counted.
        st.t.Einst.Geraeusch = -1;
        st.t.Einst.Sprachausgabe = 0;
        if (netz) {
            st.t.Netz.Netzspiel = -1;
            st.t.Netz.IstServer = -1;
        }
        st.Austeilen({PikAs, HerzNeun}, {PikNeun, HerzKoenig}, {PikKoenig, HerzAs}, {PikZehn, HerzZehn});
        st.t.AmZug = 1;
        Spielen(st, {PikAs, PikNeun, PikKoenig, PikZehn});
        // The clock value when the fourth card reached the trick.
        const long long gelegt = st.anzeige.gelegtUm.back();
        ASSERT_EQ(st.anzeige.eingesammeltUm.size(), 1u);
        const auto karten = std::count(st.ton.clips.begin(), st.ton.clips.end(), std::pair<int, bool>{48, false});
        // Off the network, one clip 48 is played per card; in a network game none is played.
        EXPECT_EQ(karten, netz ? 0 : 4);
        if (netz) {
            // Uhr advances by the full wait unless the condition already holds, so the gap shows a
            // wait of at least 2000 ms before collecting.
            EXPECT_GE(st.anzeige.eingesammeltUm[0] - gelegt, 2000);
        }
    }
}

TEST(SupersauPruefen, StilleBefoerderungHebtDieSauErstBeimAusspielen) {
    for (const int still : {-1, 0}) {
        Spieltisch st;
        // Seat 2 holds both Karo aces, which the Supersau rule needs.
        st.Austeilen({HerzNeun, PikNeun}, {KaroAs, KaroAs, PikKoenig}, {KaroNeun, PikAs}, {KaroKoenig, PikZehn});
        st.Parteien(KontraPartei, RePartei, KontraPartei, RePartei, false);
        st.t.Regeln.Supersau = -1;
        st.t.Regeln.Stille_befoerderung = still;
        st.t.AmZug = 2;
        // Seat 2 leads one ace and wins the trick, so it is to move again.
        Spielen(st, {KaroAs, KaroNeun, KaroKoenig, HerzNeun});
        ASSERT_EQ(st.t.AmZug, 2);
        // Slot only finds cards still in hand, so this is seat 2's second Karo ace.
        const int sau = st.Slot(2, KaroAs);
        EXPECT_EQ(st.t.Spieler[2].SchweineGezeigt, 1);
        if (still == -1) {
            EXPECT_EQ(st.t.Supersaubesitzer, 2);
            EXPECT_EQ(st.t.Schweinebesitzer, 0);
            // With silent promotion, the remaining ace keeps rank 32 and no box appears until it
            // is led.
            EXPECT_EQ(st.t.Platz(sau).Rangwert, 32);
            EXPECT_TRUE(st.anzeige.boxen.empty());
            Spielen(st, {KaroAs});
            // Leading the second ace raises it to SchweinRang only now.
            EXPECT_EQ(st.t.Platz(sau).Rangwert, SchweinRang);
        } else {
            // Without silent promotion, seat 2 becomes the pig owner at once, and the promotion is
            // shown and logged as kind 5.
            EXPECT_EQ(st.t.Schweinebesitzer, 2);
            EXPECT_EQ(st.t.Platz(sau).Rangwert, SchweinRang);
            EXPECT_EQ(st.anzeige.icons, (Icons{{2, 5}}));
            EXPECT_EQ(st.anzeige.boxen,
                      (std::vector<AnzeigeProtokoll::Box>{{5, "Supersau!", "Supersau für Schweinehirt (Spieler 2)."}}));
            EXPECT_EQ(st.t.Protokoll[1].ProtokollSonderpunkte, (std::array<int, 4>{0, 2, 5, 1}));
        }
    }
}

}  // namespace
}  // namespace dozo::test
