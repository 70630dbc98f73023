// The second look at a chosen trump: when the Karlchen or the fox is spared
// for a cheaper card, when the figure is kept, and when a seat with two
// trumps leads its Dolle rather than leave it alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/stellung.h"
#include "computer/schonen.h"
#include "game/tisch.h"

using namespace dozo;
using dozo::test::Name;
using dozo::test::Stellung;

namespace {

// One case for either table: aufbau deals through the Stellung and returns the table with the
// deciding seat to move; vorschlag and ergebnis are card names, ergebnis "-" when the routine
// returns 0.
struct Fall {
    const char* name;
    std::function<Tisch&(Stellung&)> aufbau;  // returns the table with the seat to move
    int sitz;                                 // the deciding seat
    const char* vorschlag;                    // the card proposed
    const char* ergebnis;                     // "-" for no objection (0)
};

// Maps a returned slot to its card name, or 0 to "-", so results compare as strings.
std::string Antwort(const Tisch& t, int slot) { return slot == 0 ? "-" : Name(t, slot); }

// Cases for FigurSchonen; a result equal to the proposal means the routine returned the proposal
// itself rather than 0.
const Fall kFigur[] = {
    {"the Karlchen as the only trump of a lead stands",
     [](Stellung& st) -> Tisch& {
         // Ausspielen(1) returns the table with seat 1 to lead, which the test checks against
         // sitz.
         st.Hand(1, "KrB Pi9 HeK").Hand(2, "KrD He10 Kr9").Hand(3, "KaB HeA").Hand(4, "KaK Pi10");
         return st.Ausspielen(1);
     },
     1, "KrB", "-"},
    {"no figure is spared in a solo",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "KrB He10 Kr9 Pi9").Hand(2, "He10 PiD Kr10").Hand(3, "HeB KaB").Hand(4, "KaK Pi10");
         st.t.Regeln.HerzZehn = 0;
         // The solo flag is set on the returned table, after the lead is prepared.
         Tisch& t = st.Ausspielen(1);
         t.SoloSpiel = -1;
         return t;
     },
     1, "KrB", "-"},
    {"the Karlchen is not spared without its special point",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "KrB He10 Kr9 Pi9").Hand(2, "He10 PiD Kr10").Hand(3, "HeB KaB").Hand(4, "KaK Pi10");
         st.t.Regeln.HerzZehn = 0;
         // Same hands as the solo case, but a normal game with Sopu_karlchen off.
         st.t.Regeln.Sopu_karlchen = 0;
         return st.Ausspielen(1);
     },
     1, "KrB", "-"},
    {"Karlchen and a low Dolle: the first Kreuz card in slot order",
     [](Stellung& st) -> Tisch& {
         // Kreuz-Koenig precedes Kreuz-Neun in the hand, so it is the first Kreuz card in slot
         // order.
         st.Hand(1, "KrB He10 Pi9 KrK Kr9 He9").Hand(2, "He10 PiD Kr10").Hand(3, "HeB KaB").Hand(4, "KaK Pi10");
         st.t.Regeln.HerzZehn = 0;
         return st.Ausspielen(1);
     },
     1, "KrB", "KrK"},
    {"Karlchen and a low Dolle without Kreuz: the first Pik card",
     [](Stellung& st) -> Tisch& {
         // Pik-Neun precedes Pik-Koenig, so it is the first Pik card.
         st.Hand(1, "KrB He10 He9 Pi9 PiK").Hand(2, "He10 PiD Kr10").Hand(3, "HeB KaB").Hand(4, "KaK Pi10");
         st.t.Regeln.HerzZehn = 0;
         return st.Ausspielen(1);
     },
     1, "KrB", "Pi9"},
    {"Karlchen and a low Dolle with no Kreuz, Pik or Herz: the Dolle",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "KrB He10").Hand(2, "He10 PiD Kr10").Hand(3, "HeB KaB").Hand(4, "KaK Pi10");
         st.t.Regeln.HerzZehn = 0;
         Tisch& t = st.Ausspielen(1);
         t.FertigeStiche = 6;
         return t;
     },
     1, "KrB", "He10"},
    {"Karlchen before a non-partner with more trumps stands",
     [](Stellung& st) -> Tisch& {
         // Seat 2 holds three trumps, He10, PiD and HeD, against seat 1's two.
         st.Hand(1, "KrB He10 Kr9 Pi9").Hand(2, "He10 PiD HeD Kr10").Hand(3, "HeB KaB").Hand(4, "KaK Pi10");
         st.t.Regeln.HerzZehn = 0;
         return st.Ausspielen(1);
     },
     1, "KrB", "-"},
    {"Karlchen spared for the next higher trump",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "KrB PiD Kr9 Pi9").Hand(2, "He10 KrD Kr10").Hand(3, "HeB KaB").Hand(4, "KaK Pi10");
         return st.Ausspielen(1);
     },
     1, "KrB", "PiD"},
    {"during an open marriage the replacement must not be the top trump in play",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "KrB PiD Kr9 Pi9").Hand(2, "HeD Kr10").Hand(3, "HeB KaB").Hand(4, "KaK Pi10");
         // With an open marriage the Pik-Dame would be the highest trump still in play, so the
         // Karlchen stands.
         st.t.HochzeitAktiv = -1;
         return st.Ausspielen(1);
     },
     1, "KrB", "-"},
    {"penultimate trick, Karlchen and fox and no trump outside: the fox proposed, the Karlchen played",
     [](Stellung& st) -> Tisch& {
         // Same deal as the next case; only the proposal differs, and both end with the Karlchen.
         st.Hand(1, "KrB KaA").Hand(2, "Pi9 Kr10").Hand(3, "HeA PiK").Hand(4, "HeK Pi10");
         st.t.Regeln.Sopu_Fuchs = -1;
         return st.Ausspielen(1);
     },
     1, "KaA", "KrB"},
    {"penultimate trick, Karlchen and fox: the Karlchen proposed is kept",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "KrB KaA").Hand(2, "Pi9 Kr10").Hand(3, "HeA PiK").Hand(4, "HeK Pi10");
         st.t.Regeln.Sopu_Fuchs = -1;
         return st.Ausspielen(1);
     },
     1, "KrB", "KrB"},
    {"a fox ruffing into a trick of thirty eyes makes the Dozorudizo",
     [](Stellung& st) -> Tisch& {
         // The cards before seat 4 are Pik-As, Pik-Zehn, Pik-As, 11 + 10 + 11 = 32 eyes; the next
         // case has a Pik-Koenig instead, 11 + 10 + 4 = 25, and the fox gives way to the
         // Karo-Bube.
         st.Hand(4, "KaA KaB Kr9").Hand(1, "Pi9 HeK").Hand(2, "Kr10 He9").Hand(3, "HeA KrK");
         st.t.Regeln.Sopu_Fuchs = -1;
         return st.Folgen(4, "PiA Pi10 PiA");
     },
     4, "KaA", "KaA"},
    {"a fox ruffing into a smaller trick is spared for a jack",
     [](Stellung& st) -> Tisch& {
         st.Hand(4, "KaA KaB Kr9").Hand(1, "Pi9 HeK").Hand(2, "Kr10 He9").Hand(3, "HeA KrK");
         st.t.Regeln.Sopu_Fuchs = -1;
         return st.Folgen(4, "PiA Pi10 PiK");
     },
     4, "KaA", "KaB"},
    {"the spared card would not beat the trump lying, the fox would: the fox",
     [](Stellung& st) -> Tisch& {
         st.Hand(3, "KaA Ka9 Kr9").Hand(4, "HeK Kr10").Hand(1, "He9 KrK").Hand(2, "HeA Pi10");
         st.t.Regeln.Sopu_Fuchs = -1;
         // Seat 3's own row of beliefs marks itself KontraPartei.
         st.t.Wissen.ParteiVermutung[3][3] = KontraPartei;
         return st.Folgen(3, "PiA KaK");
     },
     3, "KaA", "KaA"},
    {"into a trick the opponent's Dolle wins: the Karlchen rather than the Dolle",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "He10 KrB KaA Pi9").Hand(3, "HeK Kr10").Hand(4, "He9 KrK").Hand(1, "HeA Pi10");
         // Sets seat 2's view of the seats' parties before seat 2 follows the Dolle seat 1 laid.
         st.Glauben(2, {0, 1, 2, 0, 0});
         return st.Folgen(2, "He10");
     },
     2, "KrB", "KrB"},
    {"into a trick the opponent's Dolle wins, with another trump: the Dolle",
     [](Stellung& st) -> Tisch& {
         // Unlike the case above, seat 2 has the Karo-Neun instead of the Pik-Neun, holds another
         // trump, and gives its Dolle.
         st.Hand(2, "He10 KrB KaA Ka9").Hand(3, "HeK Kr10").Hand(4, "He9 KrK").Hand(1, "HeA Pi10");
         st.Glauben(2, {0, 1, 2, 0, 0});
         return st.Folgen(2, "He10");
     },
     2, "KrB", "He10"},
    {"the winner could draw every trump whether the figure is spared or not: spared",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrB KaK Pi9 Pi10").Hand(3, "HeK Kr10").Hand(4, "He9 KrK").Hand(1, "PiD HeA Kr9");
         st.Glauben(2, {0, 1, 2, 0, 0});
         return st.Folgen(2, "KrD");
     },
     2, "KrB", "KaK"},
};

// Each case must have the deciding seat to move and holding the proposal, and a returned card must
// still lie in the hand.
TEST(FigurSchonen, WhenTheFigureIsSparedAndForWhat) {
    for (const Fall& f : kFigur) {
        SCOPED_TRACE(f.name);
        Stellung st;
        Tisch& t = f.aufbau(st);
        ASSERT_EQ(t.AmZug, f.sitz);
        const int p = st.Slot(f.sitz, f.vorschlag);
        ASSERT_GT(p, 0);
        const Tisch vorher = t;
        const int r = FigurSchonen(t, p);
        EXPECT_EQ(Antwort(t, r), f.ergebnis);
        if (r > 0) {
            EXPECT_EQ(t.Platz(r).Kartenort, ImBlatt);
        }
        // Whatever it looked ahead at, the deal and the seat to move are as before.
        EXPECT_EQ(t.Spielblatt, vorher.Spielblatt);
        EXPECT_EQ(t.AmZug, vorher.AmZug);
        EXPECT_EQ(t.StichKarten, vorher.StichKarten);
    }
}

// A refinement that keeps the card leaves the code of the rule that chose it;
// one that replaces the card names itself.
TEST(FigurSchonen, RuleCodeChangesOnlyWithTheCard) {
    // The deal of the case spared for the next higher trump: replacing the Karlchen with the
    // Pik-Dame writes FS06, while the Kreuz-Neun draws no objection and VH020 stays.
    Stellung st;
    st.Hand(1, "KrB PiD Kr9 Pi9").Hand(2, "He10 KrD Kr10").Hand(3, "HeB KaB").Hand(4, "KaK Pi10");
    Tisch& t = st.Ausspielen(1);
    t.Zensus.Regelcode = "VH020";
    EXPECT_EQ(Name(t, FigurSchonen(t, st.Slot(1, "KrB"))), "PiD");
    EXPECT_EQ(t.Zensus.Regelcode, "FS06");

    t.Zensus.Regelcode = "VH020";
    EXPECT_EQ(FigurSchonen(t, st.Slot(1, "Kr9")), 0);
    EXPECT_EQ(t.Zensus.Regelcode, "VH020");
}

// Cases for DolleBlankPruefen, seat 1 leading a Karo-Bube beside a single Herz-Zehn unless a case
// varies it.
const Fall kDolle[] = {
    {"the other Dolle still out: lead the Dolle",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "He10 KaB Pi9 HeK").Hand(2, "He10 KrD Kr10").Hand(3, "HeB KaK").Hand(4, "Ka9 Pi10");
         return st.Ausspielen(1);
     },
     1, "KaB", "He10"},
    {"the joker still out: the cheapest plain card",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "He10 KaB Pi10 HeK").Hand(2, "He10 KrD Kr10").Hand(3, "HeB Jo").Hand(4, "Ka9 Pi10");
         st.t.Regeln.Joker = -1;
         return st.Ausspielen(1);
     },
     1, "KaB", "HeK"},
    {"the joker still out and no plain card: the proposal",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "He10 KaB").Hand(2, "He10 KrD Kr10").Hand(3, "HeB Jo").Hand(4, "Ka9 Pi10");
         st.t.Regeln.Joker = -1;
         return st.Ausspielen(1);
     },
     1, "KaB", "KaB"},
    {"the joker out even with the other Dolle played",
     [](Stellung& st) -> Tisch& {
         // Per the case name, the Herz-Zehn in seat 2's second string is the other Dolle, already
         // played.
         st.Hand(1, "He10 KaB Pi9").Hand(2, "KrD Kr10", "He10").Hand(3, "HeB Jo").Hand(4, "Ka9 Pi10");
         st.t.Regeln.Joker = -1;
         return st.Ausspielen(1);
     },
     1, "KaB", "Pi9"},
    {"the other Dolle played and no joker: no objection",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "He10 KaB Pi9").Hand(2, "KrD Kr10", "He10").Hand(3, "HeB KaK").Hand(4, "Ka9 Pi10");
         return st.Ausspielen(1);
     },
     1, "KaB", "-"},
    {"the second Dolle beats the first: no objection",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "He10 KaB Pi9 HeK").Hand(2, "He10 KrD Kr10").Hand(3, "HeB KaK").Hand(4, "Ka9 Pi10");
         st.t.Regeln.HerzZehn = 0;
         return st.Ausspielen(1);
     },
     1, "KaB", "-"},
    {"three trumps: no objection",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "He10 KaB Ka9 HeK").Hand(2, "He10 KrD Kr10").Hand(3, "HeB KaK").Hand(4, "Ka9 Pi10");
         return st.Ausspielen(1);
     },
     1, "KaB", "-"},
    {"the other trump is a Karo-Zehn, not a Dolle: no objection",
     [](Stellung& st) -> Tisch& {
         // Seat 1's second trump is the Karo-Zehn; the other two Herz-Zehns lie with seats 2 and
         // 3.
         st.Hand(1, "Ka10 KaB Pi9 HeK").Hand(2, "He10 KrD Kr10").Hand(3, "He10 KaK").Hand(4, "Ka9 Pi10");
         return st.Ausspielen(1);
     },
     1, "KaB", "-"},
    {"the Dolle itself proposed: no objection",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "He10 KaB Pi9 HeK").Hand(2, "He10 KrD Kr10").Hand(3, "HeB KaK").Hand(4, "Ka9 Pi10");
         return st.Ausspielen(1);
     },
     1, "He10", "-"},
    {"a Buben-Solo has no Dolle: no objection",
     [](Stellung& st) -> Tisch& {
         st.Hand(1, "He10 KaB Pi9 HeK").Hand(2, "He10 KrB Kr10").Hand(3, "HeB KaK").Hand(4, "Ka9 Pi10");
         return st.Ausspielen(1);
     },
     1, "KaB", "-"},
};

// No turn check here; the game type follows the case name, 5 for the Buben-Solo case and 1
// otherwise, and only the deal is compared afterwards.
TEST(DolleBlankPruefen, WhenTheDolleIsNotLeftAlone) {
    for (const Fall& f : kDolle) {
        SCOPED_TRACE(f.name);
        const bool bubensolo = std::string(f.name).find("Buben") != std::string::npos;
        Stellung st(bubensolo ? 5 : 1);
        Tisch& t = f.aufbau(st);
        const int p = st.Slot(f.sitz, f.vorschlag);
        ASSERT_GT(p, 0);
        const Tisch vorher = t;
        EXPECT_EQ(Antwort(t, DolleBlankPruefen(t, p)), f.ergebnis);
        EXPECT_EQ(t.Spielblatt, vorher.Spielblatt);
    }
}

}  // namespace
