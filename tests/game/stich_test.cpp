/*
 * Checks trick evaluation on a Spieltisch fixture. A parameter table plays one trick per case and
 * names the winning play position under each game type, Herz-Zehn rule and raised pig. Further
 * tests cover a trick still in progress and its points. They also cover what the table learns when
 * a seat cannot follow: which seats become void in a suit or in trump, and when that shows a
 * seat's party.
 */
#include <gtest/gtest.h>

#include "game/stich.h"
#include "spieltisch.h"

namespace dozo::test {
namespace {

// One trick: the game type dealt, the Herz-Zehn rule, the leading seat, the cards in play order,
// and the winner as a play position 1..4, not a seat.
struct Stichfall {
    const char* name;
    int spielart;
    int herzZehn;
    int leader;
    std::vector<int> karten;  // play order
    int schweinAn;            // play position of a raised pig, 0 none
    int gewinnerPosition;
};
void PrintTo(const Stichfall& f, std::ostream* os) { *os << f.name; }

// Each seat is dealt the one card it plays, so the deal does not disturb the evaluation.
class StichTabelle : public ::testing::TestWithParam<Stichfall> {};

TEST_P(StichTabelle, GewinntDerRichtigeSitz) {
    const Stichfall& f = GetParam();
    Spieltisch st;
    std::array<std::vector<int>, 5> haende;
    // Play position p of a trick led by seat L is seat (L + p - 2) % 4 + 1, e.g. for leader 4
    // positions 1..4 are seats 4, 1, 2, 3; each seat is dealt exactly the card it will play.
    for (int p = 1; p <= 4; ++p) haende[(f.leader + p - 2) % 4 + 1] = {f.karten[p - 1]};
    st.Austeilen(haende, f.spielart);
    // As the Dolle cases show, -1 lets the first of two Herz-Zehn win and 0 the second.
    st.t.Regeln.HerzZehn = f.herzZehn;
    st.StichLegen(f.leader, f.karten);
    // StichKarten holds slot numbers by play position, so this gives the card played at that
    // position a pig's rank.
    if (f.schweinAn) st.t.Platz(st.t.StichKarten[f.schweinAn]).Rangwert = SchweinRang;
    const int erwartet = (f.leader + f.gewinnerPosition - 2) % 4 + 1;
    EXPECT_EQ(StichAuswerten(st.t), erwartet) << Beschreibung(st.t);
}

INSTANTIATE_TEST_SUITE_P(
    Stiche, StichTabelle,
    ::testing::Values(
        Stichfall{"KaroNeunStichtHerz", 1, -1, 1, {HerzAs, HerzKoenig, KaroNeun, HerzAs}, 0, 3},
        Stichfall{"ErsteDolleSchlaegtZweite", 1, -1, 2, {HerzZehn, KreuzDame, HerzZehn, KaroNeun}, 0, 1},
        Stichfall{"ZweiteDolleSchlaegtErste", 1, 0, 2, {HerzZehn, KreuzDame, HerzZehn, KaroNeun}, 0, 3},
        Stichfall{"ZweiteDolleAlsZweiteKarte", 1, 0, 4, {KaroAs, HerzZehn, HerzZehn, KreuzDame}, 0, 3},
        Stichfall{"GleichePikAsse", 1, -1, 3, {PikAs, PikAs, PikNeun, PikKoenig}, 0, 1},
        Stichfall{"JokerVorSchwein", 1, -1, 1, {Joker, KaroAs, KaroNeun, KreuzDame}, 2, 1},
        Stichfall{"SchweinVorJoker", 1, -1, 1, {KaroAs, Joker, KaroNeun, KreuzDame}, 1, 1},
        Stichfall{"JokerUeberDolle", 1, -1, 4, {HerzZehn, Joker, KreuzDame, KaroZehn}, 0, 2},
        Stichfall{"AbwurfGewinntNicht", 1, -1, 1, {PikKoenig, HerzKoenig, PikZehn, PikNeun}, 0, 3},
        Stichfall{"HerzAsIstImNormalspielKeinTrumpf", 1, -1, 1, {KaroNeun, HerzAs, KaroKoenig, HerzNeun}, 0, 3},
        Stichfall{"HerzSoloHerzAsSticht", 2, -1, 1, {KaroAs, HerzAs, KaroZehn, KaroKoenig}, 0, 2},
        Stichfall{"BubenSoloDameIstFarbe", 5, -1, 2, {PikDame, PikKoenig, KaroBube, PikAs}, 0, 3},
        Stichfall{"BubenSoloKreuzBubeHoechster", 5, -1, 1, {PikBube, KreuzBube, HerzBube, KaroBube}, 0, 2},
        Stichfall{"SoloOhneTrumpfFarbeEntscheidet", 8, -1, 3, {KaroNeun, KreuzAs, KaroKoenig, HerzZehn}, 0, 3},
        Stichfall{"SoloOhneTrumpfDameIstFarbe", 8, -1, 1, {KreuzDame, KreuzKoenig, KaroBube, KreuzNeun}, 0, 2},
        Stichfall{"JokerGleichKaroNeunImSolo", 6, -1, 1, {KaroNeun, Joker, KaroNeun, PikAs}, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Teilstich, FuehrenderSitzSoweit) {
    Spieltisch st;
    st.Austeilen({PikNeun}, {PikAs}, {KaroNeun}, {PikKoenig});
    st.StichLegen(2, {PikAs});
    EXPECT_EQ(TeilstichAuswerten(st.t), 2);
    st.Austeilen({PikKoenig}, {PikNeun}, {PikAs}, {KaroNeun});
    st.StichLegen(3, {PikAs, KaroNeun});
    // Seat 3 led the Pik-As and seat 4 trumped it with the Karo-Neun, so seat 4 leads so far.
    EXPECT_EQ(TeilstichAuswerten(st.t), 4);
    EXPECT_EQ(StichAugenZaehlen(st.t), 11);
    // With no card in the trick both return 0, not a seat.
    st.t.StichKartenzahl = 0;
    EXPECT_EQ(TeilstichAuswerten(st.t), 0);
    EXPECT_EQ(StichAugenZaehlen(st.t), 0);
}

TEST(Stichschluesse, AbwurfMachtFarbfreiUndZaehlt) {
    Spieltisch st;
    st.Austeilen({PikKoenig}, {HerzKoenig}, {PikZehn}, {PikNeun});
    st.StichLegen(1, {PikKoenig, HerzKoenig, PikZehn, PikNeun});
    StichAuswerten(st.t);
    // Seat 2 threw a Herz card on led Pik, so every observer marks it void (-1) in the led suit,
    // while seat 3, which followed, stays unmarked.
    for (int o = 1; o <= 4; ++o) EXPECT_EQ(st.t.Wissen.FarbeFrei[o][2][3], -1) << "observer " << o;
    EXPECT_EQ(st.t.Wissen.FehlAbwuerfe[2][2], 1);
    EXPECT_EQ(st.t.Wissen.FarbeFrei[1][3][3], 0);
}

TEST(Stichschluesse, WerTrumpfNichtBedientIstTrumpffreiUndNurAlsKontraGezeigt) {
    for (const int partei : {KontraPartei, RePartei}) {
        Spieltisch st;
        st.Austeilen({KaroZehn}, {PikNeun}, {KaroNeun}, {KaroKoenig});
        st.Parteien(RePartei, partei, KontraPartei, RePartei, false);
        st.StichLegen(1, {KaroZehn, PikNeun, KaroNeun, KaroKoenig});
        StichAuswerten(st.t);
        for (int o = 1; o <= 4; ++o) EXPECT_EQ(st.t.Wissen.TrumpfFrei[o][2], -1);
        // Not following trump reveals a Kontra seat's party; a Re seat stays unshown.
        EXPECT_EQ(st.t.Spieler[2].GezeigtePartei, partei == KontraPartei ? KontraPartei : 0);
        // During a marriage before its clarification nothing is shown.
        Spieltisch h;
        h.Austeilen({KaroZehn}, {PikNeun}, {KaroNeun}, {KaroKoenig});
        h.Parteien(RePartei, partei, KontraPartei, RePartei, false);
        h.t.HochzeitAktiv = -1;
        h.t.HochzeitBedingung = 5;
        h.StichLegen(1, {KaroZehn, PikNeun, KaroNeun, KaroKoenig});
        StichAuswerten(h.t);
        EXPECT_EQ(h.t.Spieler[2].GezeigtePartei, 0);
    }
}

}  // namespace
}  // namespace dozo::test
