// The lead of a seat that believes somebody, maybe itself, plays a solo.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/stellung.h"
#include "computer/farbausspiel.h"
#include "computer/routinen.h"
#include "computer/wissen.h"
#include "game/tisch.h"

using namespace dozo;
using dozo::test::Mitschrift;
using dozo::test::Name;
using dozo::test::Stellung;

namespace dozo {
// Declared here so the test can call these lead rules directly, apart from the dispatcher
// SoloAusspielWaehlen.
int LangeFarbeOhneTrumpfAusspielen(Tisch& t);
int HochGegenSolistenAusspielen(Tisch& t);
int SolistStechenLassen(Tisch& t);
}  // namespace dozo

namespace {

using Regel = std::function<int(Tisch&)>;

// One lead case: the game type for Stellung, the seat that must lead, a setup that returns the
// table, the expected card name and Regelcode, and optionally a later rule that must also propose
// a card, so the expected rule wins only by coming first.
struct Fall {
    const char* name;
    int spielart;
    int sitz;
    std::function<Tisch&(Stellung&)> aufbau;
    const char* karte;
    const char* code;
    Regel auch = nullptr;
};

// Seat 1 plays the solo and knows it; the others believe it too.
void Solist1(Stellung& st) {
    // Entry 0 is unused; seat 1 gets party 3 and seats 2 to 4 party 1, and each seat 1 to 4 is
    // given the same belief.
    st.Parteien({0, 3, 1, 1, 1});
    for (int b = 1; b <= 4; ++b) st.Glauben(b, {0, 3, 1, 1, 1});
}

// AsAusspielen for whichever seat is to move, used as the later rule in two cases.
Regel As = [](Tisch& t) { return AsAusspielen(t, t.AmZug); };

const Fall kFaelle[] = {
    {"drawing trumps with the lowest trump that still beats everything outside", 6, 1,
     [](Stellung& st) -> Tisch& {
         Solist1(st);
         st.Hand(1, "KrD PiD HeD Kr9").Hand(2, "HeD KaD Pi9").Hand(3, "KaD Kr10").Hand(4, "He9 PiK");
         return st.Ausspielen(1);
     },
     "HeD", "VH100"},
    {"solo without trump: the long suit from below while untouched", 8, 1,
     [](Stellung& st) -> Tisch& {
         Solist1(st);
         st.Hand(1, "PiA Pi9 PiK Kr9 He9").Hand(2, "PiD Kr10 HeK").Hand(3, "Pi10 KrA He10").Hand(4, "Ka9 KrK HeA");
         // Set by hand, as the solo weighing records it, so the soloist has a long suit to lead.
         st.t.Wissen.LangfarbeOhneTrumpf = 3;
         return st.Ausspielen(1);
     },
     "Pi9", "VH101", As},
    {"solo without trump: the long suit from the top once led", 8, 1,
     [](Stellung& st) -> Tisch& {
         Solist1(st);
         st.Hand(1, "PiA Pi9 PiK Kr9 He9").Hand(2, "PiD Kr10 HeK").Hand(3, "Pi10 KrA He10").Hand(4, "Ka9 KrK HeA");
         st.t.Wissen.LangfarbeOhneTrumpf = 3;
         // Marking the suit as led once switches the lead from the low Pik nine to the ace.
         st.t.Wissen.FarbeAngespielt[3] = 1;
         return st.Ausspielen(1);
     },
     "PiA", "VH101"},
    {"solo without trump: the long suit once led but its top card is elsewhere", 8, 1,
     [](Stellung& st) -> Tisch& {
         Solist1(st);
         // Seat 2 holds the Pik ace here, so after the suit was led the soloist still leads low,
         // under a different code.
         st.Hand(1, "Pi10 Pi9 Kr9 He9").Hand(2, "PiA Kr10 HeK").Hand(3, "PiD KrA He10").Hand(4, "Ka9 KrK HeA");
         st.t.Wissen.LangfarbeOhneTrumpf = 3;
         st.t.Wissen.FarbeAngespielt[3] = 1;
         return st.Ausspielen(1);
     },
     "Pi9", "VH023"},
    {"solo without trump: both aces and a ten lead from the top at once", 8, 1,
     [](Stellung& st) -> Tisch& {
         Solist1(st);
         st.Hand(1, "PiA PiA Pi10 Pi9").Hand(2, "PiD Kr10 HeK").Hand(3, "Pi10 KrA He10").Hand(4, "Ka9 KrK HeA");
         st.t.Wissen.LangfarbeOhneTrumpf = 3;
         return st.Ausspielen(1);
     },
     "PiA", "VH101", As},
    {"a lone Dolle in a silent solo", 1, 1,
     [](Stellung& st) -> Tisch& {
         Solist1(st);
         // A silent solo is set up through StilleHochzeit in the normal game type, with seat 1
         // holding one Herz ten.
         st.t.StilleHochzeit = 1;
         st.Hand(1, "He10 Pi9 PiK Kr9").Hand(2, "He10 KrD Kr10 HeK").Hand(3, "KaB HeA PiA").Hand(4, "KaK KrK Pi10");
         return st.Ausspielen(1);
     },
     "He10", "VH002"},
    {"solo without trump: the top card of the lowest suit that has it", 8, 1,
     [](Stellung& st) -> Tisch& {
         Solist1(st);
         st.Hand(1, "Pi10 Ka10 Kr9", "KaA KaA PiA PiA").Hand(2, "Ka9 PiK Kr10").Hand(3, "KaK Pi9 KrA");
         st.Hand(4, "He9 PiD KrK");
         return st.Ausspielen(1);
     },
     "Ka10", "VH003"},
    {"against the soloist: a singleton of an untouched suit", 4, 2,
     [](Stellung& st) -> Tisch& {
         Solist1(st);
         st.Hand(1, "KrD He10 KrA PiA PiA PiK").Hand(2, "Pi9 HeK Ka9 KaK").Hand(3, "Pi10 Pi10 Pi9 HeK");
         st.Hand(4, "PiK KaA He9");
         return st.Ausspielen(2);
     },
     "Pi9", "VH016"},
    {"against a settled soloist: trump from the top", 4, 2,
     [](Stellung& st) -> Tisch& {
         Solist1(st);
         // Seat 2's view of seat 1 is marked fixed, which moves its lead from a singleton to trump
         // from the top.
         st.t.Wissen.VermutungFest[2][1] = -1;
         st.Hand(1, "KrD He10 KrA KrK HeK").Hand(2, "HeD PiD Kr9 He9 Ka9").Hand(3, "PiK Pi10 KaK");
         st.Hand(4, "KaA Pi9 HeA");
         return st.Ausspielen(2);
     },
     "PiD", "VH017"},
    {"the soloist leads a middle card of its long suit", 4, 1,
     [](Stellung& st) -> Tisch& {
         Solist1(st);
         st.Hand(1, "HeA HeK He9 KrA Kr10").Hand(2, "KrD He10 Pi9").Hand(3, "HeA PiK KrK").Hand(4, "He9 Pi10 KaK");
         return st.Ausspielen(1);
     },
     "HeK", "VH022"},
    {"against the soloist: the top card still out, Kreuz first", 3, 2,
     [](Stellung& st) -> Tisch& {
         Solist1(st);
         st.Hand(1, "PiD He10 PiA Kr10").Hand(2, "KrA Kr9 HeA He9").Hand(3, "KrK HeK Ka9").Hand(4, "KaK HeK Pi9");
         st.t.Wissen.FarbeAngespielt[4] = st.t.Wissen.FarbeAngespielt[2] = 1;
         return st.Ausspielen(2);
     },
     "KrA", "VH113"},
    {"against the soloist: a suit it must ruff", 2, 2,
     [](Stellung& st) -> Tisch& {
         // Here seat 3 is the soloist and every seat believes it, so seat 2 leads against a
         // soloist on its left.
         st.Parteien({0, 1, 1, 3, 1});
         for (int b = 1; b <= 4; ++b) st.Glauben(b, {0, 1, 1, 3, 1});
         st.Hand(1, "PiA KrA KaA").Hand(2, "PiK Pi9 Kr9 Ka9").Hand(3, "HeA He10 KrD").Hand(4, "Pi10 KrK KaK");
         st.t.Wissen.FarbeAngespielt[4] = st.t.Wissen.FarbeAngespielt[3] = st.t.Wissen.FarbeAngespielt[1] = 1;
         st.t.Wissen.FarbeFrei[2][3][3] = -1;
         return st.Ausspielen(2);
     },
     "PiK", "VH114"},
    {"nothing fits: the first card", 4, 1,
     [](Stellung& st) -> Tisch& {
         Solist1(st);
         // No rule applies: the dispatcher falls back to the first card of the hand and leaves the
         // Regelcode empty.
         st.Hand(1, "KrA KrA").Hand(2, "KrD He10 Kr10").Hand(3, "Pi9").Hand(4, "He9");
         return st.Ausspielen(1);
     },
     "KrA", ""},
};

// Each case runs twice: quietly on t, and on a copy with explanations on. Both runs must choose
// the same card and code and leave Spielblatt equal. The card must come from the leading seat's
// slot range and still lie in its hand.
TEST(SoloAusspielWaehlen, EachRuleLeadsItsCardInListOrder) {
    for (const Fall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        Stellung st(f.spielart);
        Tisch& t = f.aufbau(st);
        if (f.auch) {
            // The later rule runs on a copy so its probe cannot alter the table the dispatcher
            // then sees.
            Tisch probe = t;
            EXPECT_GT(f.auch(probe), 0) << "the later rule would not have led";
        }
        Tisch erklaert = t;
        Mitschrift mitschrift;
        erklaert.Programmmodus = 1;
        erklaert.ports.erklaerung = &mitschrift;

        const int karte = SoloAusspielWaehlen(t);
        ASSERT_GE(karte, t.ErsterSlot(f.sitz));
        ASSERT_LE(karte, t.LetzterSlot(f.sitz));
        EXPECT_EQ(t.Platz(karte).Kartenort, ImBlatt);
        EXPECT_EQ(Name(t, karte), f.karte);
        EXPECT_EQ(t.Zensus.Regelcode, f.code);

        EXPECT_EQ(SoloAusspielWaehlen(erklaert), karte);
        EXPECT_EQ(erklaert.Zensus.Regelcode, f.code);
        EXPECT_EQ(erklaert.Spielblatt, t.Spielblatt);
    }
}

// Same position as the middle-card case: the title channel receives the program title first, then
// the caption of the rule that led.
TEST(SoloAusspielWaehlen, CaptionStartsFromTheProgramTitle) {
    Stellung st(4);
    Solist1(st);
    st.Hand(1, "HeA HeK He9 KrA Kr10").Hand(2, "KrD He10 Pi9").Hand(3, "HeA PiK KrK").Hand(4, "He9 Pi10 KaK");
    Tisch& t = st.Ausspielen(1);
    Mitschrift mitschrift;
    t.Programmmodus = 1;
    t.ports.erklaerung = &mitschrift;
    SoloAusspielWaehlen(t);
    EXPECT_EQ(mitschrift.Texte(Kanal::Titel), (std::vector<std::string>{"Velor Dozorudizo", "Lange Farbe ausspielen!"}));
}

// Same position as the fallback case: in explaining mode the dispatcher writes this request to the
// message box when nothing fits.
TEST(SoloAusspielWaehlen, AtALossBeforeTheLastTrickItSaysSo) {
    Stellung st(4);
    Solist1(st);
    st.Hand(1, "KrA KrA").Hand(2, "KrD He10 Kr10").Hand(3, "Pi9").Hand(4, "He9");
    Tisch& t = st.Ausspielen(1);
    Mitschrift mitschrift;
    t.Programmmodus = 1;
    t.ports.erklaerung = &mitschrift;
    SoloAusspielWaehlen(t);
    EXPECT_EQ(mitschrift.Texte(Kanal::Box),
              std::vector<std::string>{
                  "Bin ratlos beim AUSSPIEL !   Erbitte entsprechende Datei mit dem gespeicherten Spiel!"});
}

// The long suit of a solo without trump is the soloist's own choice in this
// game: it neither survives the deal nor guides the seats against it.
TEST(LangeFarbeOhneTrumpfAusspielen, OnlyTheSoloistOfThisGameUsesItsLongSuit) {
    // The same position serves the soloist in seat 1 and the opponent in seat 2, with the long
    // suit set for both.
    auto aufbau = [](Stellung& st) {
        Solist1(st);
        st.Hand(1, "PiA Pi9 PiK Kr9 He9").Hand(2, "PiD Pi10 Kr10 HeK").Hand(3, "KrA He10").Hand(4, "Ka9 KrK HeA");
        st.t.Wissen.LangfarbeOhneTrumpf = 3;
    };
    Stellung solist(8);
    aufbau(solist);
    Tisch& t = solist.Ausspielen(1);
    EXPECT_EQ(Name(t, LangeFarbeOhneTrumpfAusspielen(t)), "Pi9");

    Stellung gegner(8);
    aufbau(gegner);
    Tisch& g = gegner.Ausspielen(2);
    // For the opponent the rule gives 0, and the full lead does not use its code either.
    EXPECT_EQ(LangeFarbeOhneTrumpfAusspielen(g), 0);
    SoloAusspielWaehlen(g);
    EXPECT_NE(g.Zensus.Regelcode, "VH101");

    // The next deal starts without it.
    SpielZuruecksetzen(t);
    EXPECT_EQ(t.Wissen.LangfarbeOhneTrumpf, 0);
    EXPECT_EQ(LangeFarbeOhneTrumpfAusspielen(t), 0);
}

TEST(SoloAusspielWaehlen, TheSoloistNeverPlaysTheRulesAgainstTheSoloist) {
    Stellung st(4);
    Solist1(st);
    st.Hand(1, "HeA HeK He9 KrA Kr10").Hand(2, "KrD He10 Pi9").Hand(3, "HeA PiK KrK").Hand(4, "He9 Pi10 KaK");
    // A void is noted in seat 1's knowledge, yet neither rule meant against the soloist proposes a
    // card for the soloist itself.
    st.t.Wissen.FarbeFrei[1][2][2] = -1;
    Tisch& t = st.Ausspielen(1);
    EXPECT_EQ(HochGegenSolistenAusspielen(t), 0);
    EXPECT_EQ(SolistStechenLassen(t), 0);
}

TEST(SolistStechenLassen, SoloistInFourthSeatAndNobodyElseHoldsTheSuit) {
    for (const char* pik : {"Pi9", "PiK Pi9"}) {
        SCOPED_TRACE(pik);
        Stellung st(2);
        st.Parteien({0, 3, 1, 1, 1});
        st.Glauben(2, {0, 3, 1, 1, 1});
        st.Hand(1, "HeA He10 KrA").Hand(2, std::string(pik) + " Kr9 Ka9").Hand(3, "KrK KaK").Hand(4, "Kr10 KaA");
        // Seat 2 is given knowledge of a void of seat 1 in suit 3, the suit of its Pik cards.
        st.t.Wissen.FarbeFrei[2][1][3] = -1;
        Tisch& t = st.Ausspielen(2);
        // One card of the suit: leading it makes the seat void. Two or more
        // would only let the soloist ruff at leisure: the rule passes.
        const int r = SolistStechenLassen(t);
        // No proposal shows as "-": with the lone Pik nine the rule leads it, with the Pik king
        // beside it the rule passes.
        EXPECT_EQ(r == 0 ? std::string("-") : Name(t, r), std::string(pik) == "Pi9" ? "Pi9" : "-");
        // In the lead itself the seat then holds the top cards of that suit,
        // and the rule before, against the soloist from the top, leads first.
        SoloAusspielWaehlen(t);
        EXPECT_EQ(t.Zensus.Regelcode, "VH113");
    }
}

// Every seat that reaches the solo lead believes a party of another seat (the
// soloist believes the others Kontra; the others believe the soloist), and
// KleinsteSingleAusspielen proposes nothing while anybody does: within the
// solo lead it never leads.
TEST(KleinsteSingleAusspielen, NeverLeadsInTheSoloLead) {
    auto aufbau = [](Stellung& st) {
        st.Parteien({0, 3, 1, 1, 1});
        st.t.StilleHochzeit = 1;
        st.Hand(1, "Pi9 HeK He9 KaB", "KrD KrD").Hand(2, "He10 PiD Kr10 HeA").Hand(3, "KaK PiK HeB");
        st.Hand(4, "Ka9 Pi10 KrK");
        // Seats 2 to 4 each get a discard noted under index 3.
        for (int j = 2; j <= 4; ++j) st.t.Wissen.FehlAbwuerfe[j][3] = 1;
    };
    Stellung nurSelbst;
    aufbau(nurSelbst);
    // Only seat 1's belief about itself is set, with no beliefs about the other seats, so the
    // single rule still leads the Pik nine.
    nurSelbst.t.Wissen.ParteiVermutung[1][1] = Solist;
    Tisch& a = nurSelbst.Ausspielen(1);
    EXPECT_EQ(Name(a, KleinsteSingleAusspielen(a, 1)), "Pi9");

    Stellung wirklich;
    aufbau(wirklich);
    Tisch& t = wirklich.Ausspielen(1);
    // ParteiwissenAktualisieren fills in the beliefs; with them in place the rule gives 0 and the
    // lead does not use its code.
    ParteiwissenAktualisieren(t);
    ASSERT_EQ(t.Wissen.ParteiVermutung[1][1], Solist);
    EXPECT_EQ(KleinsteSingleAusspielen(t, 1), 0);
    SoloAusspielWaehlen(t);
    EXPECT_NE(t.Zensus.Regelcode, "VH007");
}

}  // namespace
