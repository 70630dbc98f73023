// Choosing the plain card to smear onto a trick of the own party.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "common/stellung_folgen.h"
#include "computer/stechen.h"

using namespace folgen;

namespace {

constexpr int Pik = 3;

struct Fall {
    const char* name;
    int spielart;
    std::vector<int> hand;       // seat 2's cards
    int erwartet;                // card code, 0 none
    int erwarteterIndex = -1;    // when set: exactly this card of the hand
    int angespielt = 0;          // suit class led once already
};

}  // namespace

TEST(AsZumSchmierenWaehlen, Faelle) {
    const std::vector<Fall> faelle = {
        {"a blank ace is smeared even though it would be led", 1, {KreuzAs, PikZehn, KaroNeun}, KreuzAs},
        {"an ace the seat would lead is kept back", 1, {KreuzAs, KreuzNeun, PikZehn, PikNeun, KaroNeun}, PikZehn},
        {"two aces it would lead, each alone: the next best plain card", 1,
         {KreuzAs, KreuzNeun, PikAs, PikNeun, HerzKoenig, KaroNeun}, HerzKoenig},
        {"only aces it would lead: the first candidate", 1, {KreuzAs, KreuzAs, KaroNeun}, KreuzAs, 0},
        {"a ten pair keeps its partner: smear from the pair", 5, {KaroZehn, HerzZehn, PikZehn, PikZehn}, PikZehn},
        {"single tens: from the suit with most cards outside", 5, {KaroZehn, HerzZehn, KaroNeun}, HerzZehn},
        {"a double ace rather than a smaller card", 1, {KreuzAs, KreuzAs, PikZehn, PikNeun, KaroNeun}, KreuzAs},
        {"not when the smaller card is blank in an untouched suit", 1, {KreuzAs, KreuzAs, PikZehn, KaroNeun}, PikZehn},
        {"a blank card of a suit already led gives way to the double ace", 1, {KreuzAs, KreuzAs, PikZehn, KaroNeun},
         KreuzAs, -1, Pik},
        {"only trumps: nothing to smear", 1, {KaroNeun, KreuzDame}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st(f.spielart);
        std::vector<int> slots;
        for (int c : f.hand) slots.push_back(st.Hand(2, c));
        // The other seats hold the rest of the suits, so no suit counts as
        // void for them and Herz has more cards outside than Karo.
        st.Hand(1, {HerzNeun, HerzKoenig, KreuzKoenig});
        st.Hand(3, {PikKoenig, KreuzZehn});
        st.Hand(4, {HerzDame, KaroKoenig});
        st.Fertig();
        st.t.AmZug = 2;
        if (f.angespielt) st.t.Wissen.FarbeAngespielt[f.angespielt] = 1;
        st.Zensus();
        const auto vorher = st.t.Spielblatt;
        const int r = dozo::AsZumSchmierenWaehlen(st.t, 2);
        EXPECT_EQ(st.t.Spielblatt, vorher);
        EXPECT_EQ(r > 0 ? st.t.Platz(r).Kartencode : 0, f.erwartet);
        if (f.erwarteterIndex >= 0) {
            EXPECT_EQ(r, slots[static_cast<std::size_t>(f.erwarteterIndex)]);
        }
    }
}

TEST(AsZumSchmierenWaehlen, DoppelasMitErklaerung) {
    Stellung st;
    st.t.Programmmodus = 1;
    st.Hand(2, {KreuzAs, KreuzAs, PikZehn, PikNeun, KaroNeun});
    st.Hand(1, {KreuzKoenig, PikKoenig});
    st.Fertig();
    st.t.AmZug = 2;
    st.Zensus();
    st.t.Zensus.Regelcode = "DH9";
    dozo::AsZumSchmierenWaehlen(st.t, 2);
    EXPECT_TRUE(st.meldungen.Enthaelt("Buttere von Doppelas ein As anstatt kleinere zu buttern!"));
    // Naming a candidate is no decision: the code of the rule that chose stays.
    EXPECT_EQ(st.Code(), "DH9");
}
