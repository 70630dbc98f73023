// The plain-suit lead rules asked on their own, as the ruff, discard and solo
// routines ask them: which card each proposes, and the beliefs the two
// ruff-suit rules hand to the other seats.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/stellung.h"
#include "computer/farbausspiel.h"
#include "game/tisch.h"

using namespace dozo;
using dozo::test::Mitschrift;
using dozo::test::Name;
using dozo::test::Stellung;

namespace {

using Regel = std::function<int(Tisch&)>;

// One table row: the name doubles as the failure trace (and, through "without nines", picks the
// deck size), the game type goes to the Stellung, the setup deals and returns the table with seat
// 1 to lead, the rule is called on that table, and the expected card name is compared by text.
struct Fall {
    const char* name;
    int spielart;
    std::function<Tisch&(Stellung&)> aufbau;  // seat 1 to lead
    Regel regel;
    const char* ergebnis;  // "-": no proposal
};

// These four rules take a seat as well as the table, so each is bound to t.AmZug. The rules
// written into the table by bare name, such as Freispielen, take only the table.
Regel As = [](Tisch& t) { return AsAusspielen(t, t.AmZug); };
Regel Riskiert = [](Tisch& t) { return AsRiskieren(t, t.AmZug); };
Regel Unstechbar = [](Tisch& t) { return UnstechbareHoechsteAusspielen(t, t.AmZug); };
Regel Single = [](Tisch& t) { return KleinsteSingleAusspielen(t, t.AmZug); };

// Opponents with trumps and a few cards of every plain suit.
void Gegner(Stellung& st) {
    // Seat 2 gets five cards, seats 3 and 4 four each. Cases that need other lengths, voids or
    // trump holdings spell out all three hands instead of calling this.
    st.Hand(2, "KrD He10 PiD Kr10 He9");
    st.Hand(3, "HeB KaB HeA PiK");
    st.Hand(4, "KaK KrK HeK Pi10");
}

// Each row runs on its own fresh Stellung in EachRuleOnItsOwn, so no case sees knowledge written
// by another.
const Fall kFaelle[] = {
    {"an ace of a suit already led is never led", 1,
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "PiA Pi9 Kr9 KaB");
         // Class 3 is the Pik class in these cases. With PiA the only ace in hand, marking Pik as
         // already led leaves the rule nothing to propose.
         st.t.Wissen.FarbeAngespielt[3] = 1;
         return st.Ausspielen(1);
     },
     As, "-"},
    {"the same for the daring variant", 1,
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "PiA Pi9 Kr9 KaB");
         // Same deal and marking as the case above, to show the daring variant keeps this refusal
         // too.
         st.t.Wissen.FarbeAngespielt[3] = 1;
         return st.Ausspielen(1);
     },
     Riskiert, "-"},
    {"Herz counts two more: two Pik beat one Herz", 1,
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         // Seat 1 has two Pik and one Herz. Weighted two cards more, the lone Herz counts like
         // three, so the shorter Pik suit wins and PiA is expected.
         st.Hand(1, "PiA Pi9 HeA Kr9");
         return st.Ausspielen(1);
     },
     As, "PiA"},
    {"single aces all in long suits: the double ace", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiD Kr10").Hand(3, "HeB KaB PiK").Hand(4, "KaK KrK Pi10");
         // PiA sits among five Pik and HeA among three Herz, so neither single ace qualifies and
         // one of the Kreuz pair is proposed.
         st.Hand(1, "PiA PiK Pi10 Pi9 Pi9 HeA He9 HeK KrA KrA");
         return st.Ausspielen(1);
     },
     As, "KrA"},
    {"a Herz single ace with three Herz stays in the normal game", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD Kr10 He9").Hand(3, "HeB KaB PiK").Hand(4, "KaK KrK Pi10");
         // Three Herz behind a single ace is too long in the normal game. The next case shows game
         // type 5 leading the same shape.
         st.Hand(1, "HeA HeK He9 Kr9");
         return st.Ausspielen(1);
     },
     As, "-"},
    {"a Herz single ace with three Herz is led in a Buben-Solo", 5,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrB Kr10 He9").Hand(3, "HeB KaB PiK").Hand(4, "KaK KrK Pi10");
         st.Hand(1, "HeA HeK He10 Kr9");
         return st.Ausspielen(1);
     },
     As, "HeA"},
    {"a single ace in a suit of five is led in a Buben-Solo", 5,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrB Kr10 He9").Hand(3, "HeB KaB PiK").Hand(4, "KaK KrK Pi10");
         // Five Pik behind a lone ace, still led under game type 5.
         st.Hand(1, "PiA PiD Pi10 Pi9 Pi9 Kr9");
         return st.Ausspielen(1);
     },
     As, "PiA"},
    {"a double ace whose suit an opponent threw is passed for the next", 1,
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "PiA PiA Pi9 KrA KrA Kr9");
         // Seat 2 has thrown off once on Pik, so the Pik pair is skipped and the Kreuz pair
         // proposed.
         st.t.Wissen.FehlAbwuerfe[2][3] = 1;
         return st.Ausspielen(1);
     },
     As, "KrA"},
    {"a double ace with three Herz is passed", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD Kr10 He9").Hand(3, "HeB KaB PiK").Hand(4, "KaK KrK Pi10");
         // HeA, HeA and HeK make three Herz, so this double ace is not led.
         st.Hand(1, "HeA HeA HeK Kr9");
         return st.Ausspielen(1);
     },
     As, "-"},
    {"risked ace: one discard of a non-partner is allowed", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiA Pi9").Hand(3, "HeB KaB PiK").Hand(4, "KaK KrK Pi10");
         st.Hand(1, "PiA Pi9 KrK HeK KaB");
         // Seat 1 is given a belief only about its own party; the case without this call below
         // refuses the same ace.
         st.Glauben(1, {0, 1, 0, 0, 0});
         // Seat 3 has thrown off once on Pik. One such discard still lets the ace be risked; the
         // next case with two does not.
         st.t.Wissen.FehlAbwuerfe[3][3] = 1;
         return st.Ausspielen(1);
     },
     Riskiert, "PiA"},
    {"risked ace: two discards are not", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiA Pi9").Hand(3, "HeB KaB PiK").Hand(4, "KaK KrK Pi10");
         st.Hand(1, "PiA Pi9 KrK HeK KaB");
         st.Glauben(1, {0, 1, 0, 0, 0});
         st.t.Wissen.FehlAbwuerfe[3][3] = 2;
         return st.Ausspielen(1);
     },
     Riskiert, "-"},
    {"risked ace: a seat not knowing its party tests as carefully as the plain rule", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiA Pi9").Hand(3, "HeB KaB PiK").Hand(4, "KaK KrK Pi10");
         st.Hand(1, "PiA Pi9 KrK HeK KaB");
         // No belief about its own party: the same single discard now blocks the ace, as in the
         // plain rule.
         st.t.Wissen.FehlAbwuerfe[3][3] = 1;
         return st.Ausspielen(1);
     },
     Riskiert, "-"},
    {"top card nobody can ruff: not while others hold trump", 1,
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         // Gegner leaves trump with the other seats, so the top Pik is not offered as unruffable.
         st.Hand(1, "PiA Pi9 KaB");
         return st.Ausspielen(1);
     },
     Unstechbar, "-"},
    {"top card in a game without trump, lowest suit first, others still holding it", 8,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "Ka9 PiK Kr10").Hand(3, "KaK Pi9 KrA").Hand(4, "He9 PiD KrK");
         // The second string lists cards seat 1 has already played. Both Karo and both Pik aces
         // are gone, so Ka10 and Pi10 head their suits while others still hold cards there. Kr9
         // does not, since seat 3 holds KrA. Of Ka10 and Pi10, the lower suit Karo comes first.
         st.Hand(1, "Pi10 Ka10 Kr9", "KaA KaA PiA PiA");
         return st.Ausspielen(1);
     },
     Unstechbar, "Ka10"},
    {"no singleton while a marriage is open", 1,
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "Pi9 HeK He9 KaB");
         // All three other seats have thrown off on Pik, so the open marriage set below is the
         // only bar to the singleton.
         for (int j = 2; j <= 4; ++j) st.t.Wissen.FehlAbwuerfe[j][3] = 1;
         st.t.HochzeitAktiv = -1;
         return st.Ausspielen(1);
     },
     Single, "-"},
    {"no singleton once somebody believes another seat's party", 1,
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "Pi9 HeK He9 KaB");
         for (int j = 2; j <= 4; ++j) st.t.Wissen.FehlAbwuerfe[j][3] = 1;
         // Seat 2 now holds a belief about seat 3's party, which alone blocks the singleton.
         st.t.Wissen.ParteiVermutung[2][3] = KontraPartei;
         return st.Ausspielen(1);
     },
     Single, "-"},
    {"no singleton of a suit one seat has not thrown", 1,
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "Pi9 HeK He9 KaB");
         // Seats 2 and 3 have thrown off on Pik but seat 4 has not.
         st.t.Wissen.FehlAbwuerfe[2][3] = st.t.Wissen.FehlAbwuerfe[3][3] = 1;
         return st.Ausspielen(1);
     },
     Single, "-"},
    {"singleton of an untouched Herz suit", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He9 HeA Kr10").Hand(3, "HeB HeA HeK").Hand(4, "KaK HeK Pi10 Kr9");
         // He9 is seat 1's only Herz and no Herz has been played, so it is the card freed.
         st.Hand(1, "He9 PiK Pi9 KaB");
         return st.Ausspielen(1);
     },
     Freispielen, "He9"},
    {"never a ten as the singleton", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD Kr9 Kr9 KrK").Hand(3, "HeB Kr10 KrA").Hand(4, "KaK KrA KrK Pi10");
         // Kr10 is seat 1's only Kreuz, but a ten is never chosen as the singleton.
         st.Hand(1, "Kr10 PiK Pi9 KaB");
         return st.Ausspielen(1);
     },
     Freispielen, "-"},
    {"never in a suit of which a card was played", 1,
     [](Stellung& st) -> Tisch& {
         // Seat 2's already played Kr9 makes Kreuz a suit with a card played, so KrK is not led.
         st.Hand(2, "KrD Kr9 Kr10", "Kr9").Hand(3, "HeB Kr10 KrA").Hand(4, "KaK KrA KrK Pi10");
         st.Hand(1, "KrK PiK Pi9 KaB");
         return st.Ausspielen(1);
     },
     Freispielen, "-"},
    {"never in a deal without nines, whose suits never count eight", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD Kr10 KrK").Hand(3, "HeB Kr10 KrA").Hand(4, "KaK KrA Pi10");
         st.Hand(1, "KrK PiK HeK KaB");
         return st.Ausspielen(1);
     },
     Freispielen, "-"},
    {"never for the soloist", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD Kr9 Kr9 Kr10").Hand(3, "HeB Kr10 KrA").Hand(4, "KaK KrA KrK Pi10");
         st.Hand(1, "KrK PiK Pi9 KaB");
         // Seat 1 alone is put in party 3, the soloist in this case.
         st.Parteien({0, 3, 1, 1, 1});
         return st.Ausspielen(1);
     },
     Freispielen, "-"},
    {"opponents without trump and only Kreuz-Buben in hand: nothing", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "Kr10 He9").Hand(3, "KrD He10").Hand(4, "KrA HeK");
         st.Hand(1, "KrB KrB");
         // Seat 1 believes itself and seat 3 in party 1 and knows seats 2 and 4, the opponents,
         // hold no trump.
         st.Glauben(1, {0, 1, 0, 1, 0});
         st.t.Wissen.TrumpfFrei[1][2] = st.t.Wissen.TrumpfFrei[1][4] = -1;
         return st.Ausspielen(1);
     },
     GegnerOhneTrumpfAusspielen, "-"},
    {"opponents without trump, none void in my suits: the top card of the first suit", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "Kr10 He9 Pi9").Hand(3, "KrD He10 PiK").Hand(4, "KrA HeK Pi10");
         // Seat 1 keeps KaB as trump here. The next case drops it and the rule then gives nothing.
         st.Hand(1, "Kr9 KrK HeA KaB");
         st.Glauben(1, {0, 1, 0, 1, 0});
         st.t.Wissen.TrumpfFrei[1][2] = st.t.Wissen.TrumpfFrei[1][4] = -1;
         return st.Ausspielen(1);
     },
     GegnerOhneTrumpfAusspielen, "HeA"},
    {"a seat that knows itself trump-void does not lead by it", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "Kr10 He9 Pi9").Hand(3, "KrD He10 PiK").Hand(4, "KrA HeK Pi10");
         st.Hand(1, "Kr9 KrK HeA");
         st.Glauben(1, {0, 1, 0, 1, 0});
         st.t.Wissen.TrumpfFrei[1][2] = st.t.Wissen.TrumpfFrei[1][4] = -1;
         return st.Ausspielen(1);
     },
     GegnerOhneTrumpfAusspielen, "-"},
    {"plain card rather than the last trump, unless the seat can draw the other", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KaB Pi9 HeA").Hand(3, "Kr9 He9 PiK").Hand(4, "KrK Kr10 Pi9");
         st.Hand(1, "KrD HeK Pi10");
         return st.Ausspielen(1);
     },
     FehlStattLetztemTrumpfAusspielen, "-"},
    {"long Herz suit: above an eighth of the ace", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He9").Hand(3, "HeB HeK").Hand(4, "KaK Pi10");
         st.Hand(1, "HeA HeK He9 Pi9");
         return st.Ausspielen(1);
     },
     LangeFarbeAusspielen, "HeK"},
    {"long suit headed by a king: half of one rounds to nothing", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD Kr9").Hand(3, "HeB HeK").Hand(4, "KaK Pi10");
         st.Hand(1, "KrK Kr9 Pi9");
         return st.Ausspielen(1);
     },
     LangeFarbeAusspielen, "Kr9"},
    {"of two long suits the higher class wins", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD Kr10").Hand(3, "HeB Pi9").Hand(4, "KaK He9");
         // Pik and Kreuz are both three long. Kreuz is the higher class, so its card is proposed.
         st.Hand(1, "PiA Pi10 Pi9 KrA Kr10 Kr9");
         return st.Ausspielen(1);
     },
     LangeFarbeAusspielen, "Kr10"},
    {"no long suit with a believed partner", 1,
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He9").Hand(3, "HeB HeK").Hand(4, "KaK Pi10");
         st.Hand(1, "HeA HeK He9 Pi9");
         // Seat 3 is now believed to be the partner, which rules the long suit out.
         st.Glauben(1, {0, 1, 0, 1, 0});
         return st.Ausspielen(1);
     },
     LangeFarbeAusspielen, "-"},
};

TEST(Farbausspiel, EachRuleOnItsOwn) {
    for (const Fall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        // Only a case whose name contains "without nines" gets a 40-card deal, so renaming that
        // case changes its deck.
        const bool ohneNeunen = std::string(f.name).find("without nines") != std::string::npos;
        Stellung st(f.spielart, ohneNeunen ? 40 : 48);
        Tisch& t = f.aufbau(st);
        // The copy lets the check below confirm that the rule left the deal itself unchanged.
        const Tisch vorher = t;
        const int r = f.regel(t);
        // A result of 0 means no proposal and is compared as "-".
        EXPECT_EQ(r == 0 ? std::string("-") : Name(t, r), f.ergebnis);
        // Any proposal must be a slot of seat 1 that is still in hand.
        if (r > 0) {
            EXPECT_GE(r, t.ErsterSlot(1));
            EXPECT_LE(r, t.LetzterSlot(1));
            EXPECT_EQ(t.Platz(r).Kartenort, ImBlatt);
        }
        EXPECT_EQ(t.Spielblatt, vorher.Spielblatt);
    }
}

// After a ruff-suit lead every other seat takes the true parties of the
// leader and of the partner who will ruff, whatever it believed before.
TEST(StechfarbeFuerHinterhandAusspielen, EveryOtherSeatLearnsTheTrueParties) {
    Stellung st;
    Gegner(st);
    st.Hand(1, "Pi10 Pi9 HeK KaB");
    // The true parties: seats 1 and 4 in party 1, seats 2 and 3 in party 2. The expectations below
    // show party 1 read as KontraPartei.
    st.Parteien({0, 1, 2, 2, 1});
    // Seat 1 believes itself and seat 4 to be party 1.
    st.Glauben(1, {0, 1, 0, 0, 1});
    st.t.Wissen.ParteiVermutung[2][1] = RePartei;  // wrong, and corrected
    // Seat 1 knows seat 4, its partner in the last seat of the trick, is void in Pik and can ruff
    // Pi10.
    st.t.Wissen.FarbeFrei[1][4][3] = -1;
    Tisch& t = st.Ausspielen(1);
    Mitschrift mitschrift;
    // Program mode 1 with the recording port captures the explanation texts, which are compared
    // word for word below.
    t.Programmmodus = 1;
    t.ports.erklaerung = &mitschrift;

    EXPECT_EQ(Name(t, StechfarbeFuerHinterhandAusspielen(t)), "Pi10");
    for (int d = 2; d <= 4; ++d) {
        EXPECT_EQ(t.Wissen.ParteiVermutung[d][1], KontraPartei) << d;
        EXPECT_EQ(t.Wissen.ParteiVermutung[d][4], KontraPartei) << d;
    }
    // The first box is seat 2's belief about the leader, the last is seat 4's belief about the
    // ruffing partner.
    const std::vector<std::string> boxen = mitschrift.Texte(Kanal::Box);
    ASSERT_FALSE(boxen.empty());
    EXPECT_EQ(boxen.front(), "Spieler2 vermutet Ausspieler 1der Fehlkarte in der Partei 1!");
    EXPECT_EQ(boxen.back(),
              "Spieler4 vermutet in Hinterhand stechenden Partner4 des Ausspielers1 der Fehlkarte in der Partei 1!");
}

TEST(StechfarbeFuerPartnerAusspielen, EveryOtherSeatLearnsTheTrueParties) {
    Stellung st;
    Gegner(st);
    st.Hand(1, "Pi10 Pi9 HeK KaB");
    // Seats 1 and 2 are party 2, and the expectations show party 2 read as RePartei. Seat 1
    // believes both.
    st.Parteien({0, 2, 2, 1, 1});
    st.Glauben(1, {0, 2, 2, 0, 0});
    // Seat 1 knows its partner, seat 2, is void in Pik, so it can ruff the lead.
    st.t.Wissen.FarbeFrei[1][2][3] = -1;
    Tisch& t = st.Ausspielen(1);
    Mitschrift mitschrift;
    t.Programmmodus = 1;
    t.ports.erklaerung = &mitschrift;

    EXPECT_EQ(Name(t, StechfarbeFuerPartnerAusspielen(t)), "Pi10");
    for (int d = 2; d <= 4; ++d) {
        EXPECT_EQ(t.Wissen.ParteiVermutung[d][1], RePartei) << d;
        EXPECT_EQ(t.Wissen.ParteiVermutung[d][2], RePartei) << d;
    }
    EXPECT_TRUE(mitschrift.Texte(Kanal::Box).size() >= 2u);
    EXPECT_EQ(mitschrift.Texte(Kanal::Box).front(), "Spieler2 vermutet Ausspieler 1der Fehlkarte in der Partei 2");

    // A partner known to hold no trump cannot ruff: nothing, and nobody learns anything.
    Stellung st2;
    Gegner(st2);
    st2.Hand(1, "Pi10 Pi9 HeK KaB");
    st2.Parteien({0, 2, 2, 1, 1});
    st2.Glauben(1, {0, 2, 2, 0, 0});
    st2.t.Wissen.FarbeFrei[1][2][3] = -1;
    // Seat 1 also knows seat 2 holds no trump, so seat 2 cannot ruff.
    st2.t.Wissen.TrumpfFrei[1][2] = -1;
    Tisch& t2 = st2.Ausspielen(1);
    EXPECT_EQ(StechfarbeFuerPartnerAusspielen(t2), 0);
    // Seat 3's belief about the leader stays 0: no knowledge was handed out.
    EXPECT_EQ(t2.Wissen.ParteiVermutung[3][1], 0);
}

}  // namespace
