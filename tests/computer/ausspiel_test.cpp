// The lead cascade of a seat that believes nobody is a soloist: which rule
// leads which card, in which order the rules are asked, and what the second
// look at a trump lead changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/stellung.h"
#include "computer/ausspiel.h"
#include "computer/farbausspiel.h"
#include "computer/routinen.h"
#include "game/tisch.h"

using namespace dozo;
using dozo::test::Mitschrift;
using dozo::test::Name;
using dozo::test::Stellung;

namespace {

// Opponents holding the top trumps, so seat 1 can never draw them, with a
// few cards of every plain suit.
void Gegner(Stellung& st) {
    // Seat 2 holds the club queen and one Dolle, so "the other Dolle is still out" for seat 1 in
    // every case that uses these hands. Seats 3 and 4 hold only jacks, lower trumps and plain
    // cards.
    st.Hand(2, "KrD He10 PiD Kr10 He9");
    st.Hand(3, "HeB KaB HeA PiK");
    st.Hand(4, "KaK KrK HeK Pi10");
}

using Regel = std::function<int(Tisch&)>;

// One lead position and what the cascade must do with it. The name, card and code come out in the
// failure message. The optional later rule shows that the expected rule won by its place in the
// order, not because it was the only rule that fits.
struct Fall {
    const char* name;
    // Returns a reference into the Stellung's own Tisch. The Stellung must outlive every use of
    // that reference, as it does within one loop pass.
    std::function<Tisch&(Stellung&)> aufbau;  // builds the position, seat 1 to lead
    const char* karte;                        // the card led
    // Compared with Zensus.Regelcode after AusspielWaehlen, in both the plain run and the
    // explanation run.
    const char* code;                         // the rule that chose it
    // Left null when no later rule is checked. Otherwise it is called on a copy of the position,
    // and it must return a slot above 0.
    Regel auch = nullptr;                     // a later rule that would have led too
};

// Wraps AsAusspielen for the seat to move so it fits Regel. Cases using it show that an ace could
// have been led and an earlier rule still came first.
Regel As = [](Tisch& t) { return AsAusspielen(t, t.AmZug); };

// Ordered roughly as the cascade asks its rules, from the trump pull down to the last-resort
// codes.
const Fall kFaelle[] = {
    {"trump pull comes first, even in the penultimate trick",
     [](Stellung& st) -> Tisch& {
         // Two cards each, so this is the penultimate trick. The later rule
         // VorletztenStichAusspielen would lead here too, so VH000 has to be asked before VH001.
         st.Hand(1, "He10 KrD").Hand(2, "KaB Pi9").Hand(3, "Ka9 He9").Hand(4, "Pi10 HeK");
         // Seat 1 is to lead, with no card on the table.
         return st.Ausspielen(1);
     },
     "He10", "VH000", VorletztenStichAusspielen},
    {"penultimate trick: the cheapest plain card",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         // Two cards in seat 1's hand make this the penultimate trick. As shows that leading the
         // Kreuz ace was possible, yet the cheaper Pik king is led.
         st.Hand(1, "PiK KrA");
         return st.Ausspielen(1);
     },
     "PiK", "VH001", As},
    {"penultimate trick without a plain card: the lowest useful trump",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         // Both cards are trumps, so VH001 falls back to the lowest one.
         st.Hand(1, "KaB Ka9");
         return st.Ausspielen(1);
     },
     "Ka9", "VH001"},
    {"lone Dolle while the other is still out",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "He10 PiA Pi9 Kr9");
         // A single Dolle with no other trump while seat 2 still holds the other Dolle.
         return st.Ausspielen(1);
     },
     "He10", "VH002", As},
    {"lone Dolle: the rules in force decide, not a setting changed since the deal",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "He10 PiA Pi9 Kr9");
         // Only the settings are changed, not the rules fixed at the deal. The lead stays the
         // Dolle, which shows that the rule reads Regeln.
         st.t.Einst.HerzZehn = 0;
         return st.Ausspielen(1);
     },
     "He10", "VH002"},
    {"lone Dolle kept when the second Dolle beats the first",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "He10 PiA Pi9 Kr9");
         // The opposite split from the case before: the rules in force say the second Dolle beats
         // the first, while the settings say otherwise. The Dolle is kept and the single ace rule
         // VH004 leads instead.
         st.t.Regeln.HerzZehn = 0;
         st.t.Einst.HerzZehn = -1;
         return st.Ausspielen(1);
     },
     "PiA", "VH004"},
    {"lone Dolle kept when the other Dolle was played",
     [](Stellung& st) -> Tisch& {
         // The second string gives seat 2's cards already played, here the other Dolle. Seat 1's
         // Dolle is then no longer "lone while the other is out".
         st.Hand(2, "KrD PiD Kr10 He9", "He10").Hand(3, "HeB KaB HeA PiK").Hand(4, "KaK KrK HeK Pi10");
         st.Hand(1, "He10 PiA Pi9 Kr9");
         return st.Ausspielen(1);
     },
     "PiA", "VH004"},
    {"top card of a suit when nobody else holds trump",
     [](Stellung& st) -> Tisch& {
         // Seats 2 to 4 hold plain cards only, so the Pik ace cannot be ruffed.
         st.Hand(2, "Pi10 PiK Kr10 He9").Hand(3, "HeA HeK Pi9 Kr9").Hand(4, "He9 PiK KrA KrA");
         st.Hand(1, "PiA Pi9 KrK Kr9");
         return st.Ausspielen(1);
     },
     "PiA", "VH003", As},
    {"the only single ace",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "PiA Pi9 Kr9 KaB");
         return st.Ausspielen(1);
     },
     "PiA", "VH004"},
    {"two single aces: Herz counts two more and wins the tie as the lower suit",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         // Two single aces, Pik and Herz. The tie goes to Herz under VH004b.
         st.Hand(1, "PiA Pi9 Pi10 HeA");
         return st.Ausspielen(1);
     },
     "HeA", "VH004b"},
    {"a double ace",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "KrA KrA Kr9 Pi9");
         return st.Ausspielen(1);
     },
     "KrA", "VH004c"},
    {"a too long single-ace suit stops the ace rules before the double ace",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         // Five Pik cards behind the single ace make the suit too long. The ace rules stop there,
         // so even the doubled Kreuz ace is not led, and VH022 takes a middle Pik card.
         st.Hand(1, "PiA PiK Pi10 Pi9 Pi9 KrA KrA");
         return st.Ausspielen(1);
     },
     "Pi10", "VH022"},
    {"a single ace whose suit an opponent is void in is not led",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "PiA Pi9 KrA KrA HeK");
         // Seat 1 now believes seat 3 is void in suit index 3. Index 3 is the suit of the only
         // single ace here, the Pik ace, so that ace is skipped and VH023 leads.
         st.t.Wissen.FarbeFrei[1][3][3] = -1;
         return st.Ausspielen(1);
     },
     "HeK", "VH023"},
    {"trump counter: the Karo-Zehn is given up for Dolle and club queen",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "He10 KrD PiD KaD Ka10 Pi9");
         // Sets the true parties. The trump counter cases depend on them, and the later rule
         // AlteZeigen(t, 12) shows the club queen could have been shown instead.
         st.Parteien({0, 2, 2, 1, 1});
         return st.Ausspielen(1);
     },
     "Ka10", "VH005", [](Tisch& t) { return AlteZeigen(t, 12); }},
    {"trump counter: a calm mood still gives up the Karo-Zehn",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "He10 KrD HeD HeD Ka10 Pi9");
         st.Parteien({0, 2, 2, 1, 1});
         // Risikolaune 58 still gives up the Karo-Zehn (VH005). The next case raises it to 59, the
         // Karo-Zehn is kept and VH013 shows the club queen. The limit lies between these two
         // values.
         st.t.Wissen.Risikolaune = 58;
         return st.Ausspielen(1);
     },
     "Ka10", "VH005"},
    {"trump counter: one point more of mood keeps it, the club queen shows later",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "He10 KrD HeD HeD Ka10 Pi9");
         st.Parteien({0, 2, 2, 1, 1});
         st.t.Wissen.Risikolaune = 59;
         return st.Ausspielen(1);
     },
     "KrD", "VH013"},
    {"trump counter: with both Dollen and the club queen the fox",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD PiD PiD HeD HeD Kr10").Hand(3, "KaB HeA PiK Pi10").Hand(4, "KaK KrK He9 Pi9");
         // Both Dollen and the club queen, so VH005 gives up the Karo ace rather than a ten.
         st.Hand(1, "He10 He10 KrD KaA Pi9 Kr9 HeK");
         st.Parteien({0, 2, 2, 1, 1});
         return st.Ausspielen(1);
     },
     "KaA", "VH005"},
    {"trump counter never with a raised pig",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "He10 KrD PiD KaD Ka10 KaA");
         st.Parteien({0, 2, 2, 1, 1});
         Tisch& t = st.Ausspielen(1);
         // Raises the Karo ace to pig rank after the position is built. The census is then taken
         // again so that the rules read the changed rank, and VH005 no longer applies.
         t.Platz(st.Slot(1, "KaA")).Rangwert = SchweinRang;
         st.ZensusErheben();
         return t;
     },
     "KrD", "VH013"},
    {"club queen shown early with few trumps",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "KrD Ka9 Pi9 Pi10 He9");
         st.Parteien({0, 2, 2, 1, 1});
         return st.Ausspielen(1);
     },
     "KrD", "VH006", [](Tisch& t) { return AlteZeigen(t, 12); }},
    {"club queen shown early with exactly four trumps",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         // Four trumps, the largest count for which VH006 still shows the club queen early. The
         // five-trump case below goes to VH013.
         st.Hand(1, "KrD Ka9 KaK HeD Pi9 Pi10 He9");
         st.Parteien({0, 2, 2, 1, 1});
         return st.Ausspielen(1);
     },
     "KrD", "VH006"},
    {"club queen not shown once another seat believes the seat Re",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "KrD Ka9 Pi9 Pi10 He9");
         st.Parteien({0, 2, 2, 1, 1});
         // Seat 3 already believes seat 1 is Re, so showing the club queen would tell nothing new.
         // VH021 leads the small trump instead.
         st.t.Wissen.ParteiVermutung[3][1] = RePartei;
         return st.Ausspielen(1);
     },
     "Ka9", "VH021"},
    {"club queen with five trumps waits for the second call",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "KrD Ka9 KaK KaB HeB Pi9 Pi10");
         st.Parteien({0, 2, 2, 1, 1});
         return st.Ausspielen(1);
     },
     "KrD", "VH013"},
    {"cheapest singleton of a suit every other seat has thrown",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "Pi9 KrK HeK He9 KaB");
         // Seats 2 to 4 have each thrown a card in suits 3 and 4. The Pik nine and the Kreuz king
         // are seat 1's singletons there, and the cheaper Pik nine is led.
         for (int j = 2; j <= 4; ++j) st.t.Wissen.FehlAbwuerfe[j][3] = st.t.Wissen.FehlAbwuerfe[j][4] = 1;
         return st.Ausspielen(1);
     },
     "Pi9", "VH007"},
    {"ruff suit for the partner in fourth seat",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "Pi10 Pi9 HeK KaB");
         st.Glauben(1, {0, 1, 0, 0, 1});
         // Seat 1 believes the partner in fourth seat is void in Pik, so a Pik lead lets that
         // partner ruff. StechfarbeFuerHinterhandAusspielen would also lead, but the earlier rule
         // wins.
         st.t.Wissen.FarbeFrei[1][4][3] = -1;
         return st.Ausspielen(1);
     },
     "Pi10", "VH008", StechfarbeFuerHinterhandAusspielen},
    {"ruff suit for the partner in third seat with a partner behind him",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "Pi10 Pi9 HeK KaB");
         st.Glauben(1, {0, 1, 0, 1, 1});
         st.t.Wissen.FarbeFrei[1][3][3] = -1;
         return st.Ausspielen(1);
     },
     "Pi10", "VH008"},
    {"ruff suit for the third seat when the fourth can neither follow nor ruff",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "Pi10 Pi9 HeK KaB");
         st.Glauben(1, {0, 1, 0, 1, 0});
         st.t.Wissen.FarbeFrei[1][3][3] = st.t.Wissen.FarbeFrei[1][4][3] = -1;
         // Fourth seat is void in Pik and also out of trump, so it can neither follow nor overruff
         // the third seat. The ruff suit is led.
         st.t.Wissen.TrumpfFrei[1][4] = -1;
         return st.Ausspielen(1);
     },
     "Pi10", "VH008"},
    {"no ruff suit for the third seat when the fourth may overruff",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "Pi10 Pi9 HeK KaB");
         st.Glauben(1, {0, 1, 0, 1, 0});
         // The same as the case before except that fourth seat may still hold trump. The ruff is
         // not risked, and VH023 leads the jack.
         st.t.Wissen.FarbeFrei[1][3][3] = st.t.Wissen.FarbeFrei[1][4][3] = -1;
         return st.Ausspielen(1);
     },
     "KaB", "VH023"},
    {"ruff suit for the third seat when the fourth must follow",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "Pi10 Pi9 HeK KaB");
         st.Glauben(1, {0, 1, 0, 1, 0});
         // Only third seat is void, so fourth seat must follow Pik and cannot overruff.
         st.t.Wissen.FarbeFrei[1][3][3] = -1;
         return st.Ausspielen(1);
     },
     "Pi10", "VH008"},
    {"ruff suit for a partner in second seat",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "Pi10 Pi9 HeK KaB");
         st.Parteien({0, 2, 2, 1, 1});
         st.Glauben(1, {0, 2, 2, 0, 0});
         st.t.Wissen.FarbeFrei[1][2][3] = -1;
         return st.Ausspielen(1);
     },
     "Pi10", "VH012"},
    {"ruff suit for a partner in second seat, the low card when the suit is nearly out",
     [](Stellung& st) -> Tisch& {
         // Seat 4 holds no Pik ten here, unlike Gegner. With fewer Pik cards outside, VH012 leads
         // the nine instead of the ten.
         st.Hand(2, "KrD He10 PiD Kr10 He9").Hand(3, "HeB KaB HeA PiK").Hand(4, "KaK KrK HeK");
         st.Hand(1, "Pi10 Pi9 HeK KaB");
         st.Parteien({0, 2, 2, 1, 1});
         st.Glauben(1, {0, 2, 2, 0, 0});
         st.t.Wissen.FarbeFrei[1][2][3] = -1;
         return st.Ausspielen(1);
     },
     "Pi9", "VH012"},
    {"the suit in which the partner holds both aces",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiD PiK Pi9").Hand(3, "HeB KaB PiA PiA Kr10").Hand(4, "KaK KrK HeK Pi10");
         st.Hand(1, "Pi10 Pi9 KrK He9 KaB");
         st.Glauben(1, {0, 1, 0, 1, 0});
         // Every seat except seat 3 has taken 10 eyes. The next case leaves them all at zero, and
         // there seat 1 does not lead into the two Pik aces.
         st.t.Spieler[1].Stichaugen = st.t.Spieler[2].Stichaugen = st.t.Spieler[4].Stichaugen = 10;
         return st.Ausspielen(1);
     },
     "Pi10", "VH009"},
    {"not into the partner's aces while an opponent has taken no eyes",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiD PiK Pi9").Hand(3, "HeB KaB PiA PiA Kr10").Hand(4, "KaK KrK HeK Pi10");
         st.Hand(1, "Pi10 Pi9 KrK He9 KaB");
         st.Glauben(1, {0, 1, 0, 1, 0});
         return st.Ausspielen(1);
     },
     "KaB", "VH023"},
    {"Pik-Dame for the partner in fourth seat",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "PiD HeD KaD KaB KaK Ka9 Pi9 Kr9");
         // MittlerenTrumpfAusspielen could lead here too, so VH010 is asked before it.
         st.Parteien({0, 1, 2, 2, 1});
         st.Glauben(1, {0, 1, 0, 0, 1});
         return st.Ausspielen(1);
     },
     "PiD", "VH010", MittlerenTrumpfAusspielen},
    {"without a Pik-Dame the club queen for the partner in fourth seat",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "KrD HeD KaD KaB KaK Ka9 Pi9 Kr9");
         st.Parteien({0, 2, 2, 1, 1});
         st.Glauben(1, {0, 2, 0, 0, 2});
         return st.Ausspielen(1);
     },
     "KrD", "VH010", [](Tisch& t) { return AlteZeigen(t, 12); }},
    {"a single ace risked by a seat that knows its party",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiD PiA Pi9").Hand(3, "HeB KaB HeA PiK").Hand(4, "KaK KrK HeK Pi10");
         st.Hand(1, "PiA Pi9 KrK HeK KaB");
         st.Glauben(1, {0, 1, 0, 0, 0});
         // Seat 3 has thrown a card in suit index 3, the suit of the single Pik ace.
         st.t.Wissen.FehlAbwuerfe[3][3] = 1;
         return st.Ausspielen(1);
     },
     "PiA", "VH014"},
    {"no risked ace once the other ace is played",
     [](Stellung& st) -> Tisch& {
         // The other Pik ace lies among seat 2's played cards, so the ace is no longer risked.
         st.Hand(2, "KrD He10 PiD Pi9 Pi10", "PiA").Hand(3, "HeB KaB HeA PiK").Hand(4, "KaK KrK HeK Pi10");
         st.Hand(1, "PiA Pi9 KrK HeK KaB");
         st.Glauben(1, {0, 1, 0, 0, 0});
         st.t.Wissen.FehlAbwuerfe[3][3] = 1;
         return st.Ausspielen(1);
     },
     "KaB", "VH023"},
    {"no risked ace with fewer than six cards of the suit in hands",
     [](Stellung& st) -> Tisch& {
         // Seat 2's Pik nine becomes a Herz nine. That leaves 5 Pik cards in the hands (2 in seat
         // 1, 1 each in seats 2 to 4) instead of the 6 in the risked-ace case, so VH014 does not
         // lead.
         st.Hand(2, "KrD He10 PiD PiA He9").Hand(3, "HeB KaB HeA PiK").Hand(4, "KaK KrK HeK Pi10");
         st.Hand(1, "PiA Pi9 KrK HeK KaB");
         st.Glauben(1, {0, 1, 0, 0, 0});
         st.t.Wissen.FehlAbwuerfe[3][3] = 1;
         return st.Ausspielen(1);
     },
     "KaB", "VH023"},
    {"the last trump while many are out",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiD HeD Kr10").Hand(3, "KaD HeB KaA PiA").Hand(4, "KaK KrB He9 Pi10");
         st.Hand(1, "KaB PiK Pi9 HeK Kr9");
         // The Karo jack is seat 1's only trump while seats 2 to 4 hold many.
         return st.Ausspielen(1);
     },
     "KaB", "VH015"},
    {"a lone fox stays back",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiD HeD Kr10").Hand(3, "KaD HeB KaA PiA").Hand(4, "KaK KrB He9 Pi10");
         st.Hand(1, "KaA PiK Pi9 HeK Kr9");
         return st.Ausspielen(1);
     },
     "Kr9", "VH023"},
    {"a lone fox is led by the pig holder",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiD HeD Kr10").Hand(3, "KaD HeB KaA PiA").Hand(4, "KaK KrB He9 Pi10");
         st.Hand(1, "KaA PiK Pi9 HeK Kr9");
         // The same hands as the case before, but seat 1 is marked as the pig holder. The lone
         // Karo ace is then led under VH015 instead of held back.
         st.t.Schweinebesitzer = 1;
         return st.Ausspielen(1);
     },
     "KaA", "VH015"},
    {"a lone Dolle as the last trump goes first as a lone Dolle",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiD HeD Kr10").Hand(3, "KaD HeB KaA PiA").Hand(4, "KaK KrB He9 Pi10");
         st.Hand(1, "He10 PiK Pi9 HeK Kr9");
         // The Dolle is also seat 1's last trump. LetztenTrumpfAusspielen would lead it too, but
         // VH002 is asked first.
         return st.Ausspielen(1);
     },
     "He10", "VH002", LetztenTrumpfAusspielen},
    {"a lone Dolle stays back when the second beats the first",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiD HeD Kr10").Hand(3, "KaD HeB KaA PiA").Hand(4, "KaK KrB He9 Pi10");
         st.Hand(1, "He10 PiK Pi9 HeK Kr9");
         // If the second Dolle beats the first, neither VH002 nor VH015 leads the Dolle, and VH023
         // leads a plain nine.
         st.t.Regeln.HerzZehn = 0;
         return st.Ausspielen(1);
     },
     "Kr9", "VH023"},
    {"a singleton of an untouched suit to get void",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiD Kr9 Kr9 Kr10").Hand(3, "HeB HeD Kr10 KrA").Hand(4, "KaD HeA KrA KrK Pi10");
         // The Kreuz king is seat 1's only Kreuz card, and no Kreuz has been led yet.
         st.Hand(1, "KrK PiK Pi9 HeK He9 KaB KaK");
         return st.Ausspielen(1);
     },
     "KrK", "VH016"},
    {"trump from the top against a settled opponent",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "PiD HeD Ka9 Pi9 Kr9 HeK");
         st.Parteien({0, 1, 2, 1, 1});
         st.Glauben(1, {0, 1, 2, 0, 0});
         // Seat 1's belief about seat 2 is marked settled. That enables VH017, which is asked
         // before MittlerenTrumpfAusspielen.
         st.t.Wissen.VermutungFest[1][2] = -1;
         return st.Ausspielen(1);
     },
     "PiD", "VH017", MittlerenTrumpfAusspielen},
    {"trump from the top against a settled opponent, but not with a counter",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD PiD Kr10 He9", "He10").Hand(3, "HeB KaB HeA PiK").Hand(4, "KaK KrK HeK Pi10");
         // Seat 1's Dolle is its highest trump. VH017 keeps that counter back and leads the Karo
         // nine.
         st.Hand(1, "He10 KaB Ka9 Pi9 Kr9 HeK");
         st.Parteien({0, 1, 2, 1, 1});
         st.Glauben(1, {0, 1, 2, 0, 0});
         st.t.Wissen.VermutungFest[1][2] = -1;
         return st.Ausspielen(1);
     },
     "Ka9", "VH017"},
    {"trump from the top with the three highest trumps",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KaB Kr10 He9 Pi10").Hand(3, "Ka9 HeA PiK KrK").Hand(4, "KaK Ka9 HeK Kr9");
         st.Hand(1, "He10 He10 PiD Pi9 Kr9 HeK");
         return st.Ausspielen(1);
     },
     "He10", "VH017"},
    {"opponents without trump: the top card of a suit they are void in",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "Kr10 He9 HeA KrK").Hand(3, "KrD He10 PiK Ka9").Hand(4, "KrA HeK Kr9 He9");
         st.Hand(1, "Pi10 Pi9 HeK KaB");
         st.Glauben(1, {0, 1, 0, 1, 0});
         // Seat 1 believes seats 2 and 4 are out of trump and void in Pik, so the top Pik card is
         // led.
         st.t.Wissen.TrumpfFrei[1][2] = st.t.Wissen.TrumpfFrei[1][4] = -1;
         st.t.Wissen.FarbeFrei[1][2][3] = st.t.Wissen.FarbeFrei[1][4][3] = -1;
         return st.Ausspielen(1);
     },
     "Pi10", "VH018"},
    {"opponents without trump, only trumps left: no figure",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "Kr10 He9 HeA").Hand(3, "KrD He10 Ka9").Hand(4, "KrA HeK Kr9");
         st.Hand(1, "KaA KrB KaB");
         st.Glauben(1, {0, 1, 0, 1, 0});
         st.t.Wissen.TrumpfFrei[1][2] = st.t.Wissen.TrumpfFrei[1][4] = -1;
         return st.Ausspielen(1);
     },
     "KaB", "VH018c"},
    {"opponents without trump, only figures left: the fox",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "Kr10 He9 HeA").Hand(3, "KrD He10 Ka9").Hand(4, "KrA HeK Kr9");
         st.Hand(1, "KaA KrB");
         st.Glauben(1, {0, 1, 0, 1, 0});
         st.t.Wissen.TrumpfFrei[1][2] = st.t.Wissen.TrumpfFrei[1][4] = -1;
         Tisch& t = st.Ausspielen(1);
         // Marks five tricks as done after the position is built. VH018d, which leads the fox,
         // depends on this count.
         t.FertigeStiche = 5;
         return t;
     },
     "KaA", "VH018d"},
    {"a plain card rather than the last trump",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD Pi9 HeA").Hand(3, "Kr9 He9 PiK").Hand(4, "KrK Kr10 Pi9");
         // The Karo jack is the last trump, and VH019 prefers the Herz king.
         st.Hand(1, "KaB HeK Pi10");
         return st.Ausspielen(1);
     },
     "HeK", "VH019"},
    {"a middling trump: the lowest jack",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "KaB Ka9 Pi9 HeK");
         return st.Ausspielen(1);
     },
     "KaB", "VH020"},
    {"a middling trump without a jack: the lowest trump",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "Ka9 KaK Pi9 HeK");
         return st.Ausspielen(1);
     },
     "Ka9", "VH020"},
    {"the small trumps draw the big ones",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD PiD Kr10 He9", "He10").Hand(3, "HeB KaB HeA PiK").Hand(4, "KaK KrK HeK Pi10");
         st.Hand(1, "He10 Ka9 Pi9 Kr9 HeK");
         return st.Ausspielen(1);
     },
     "Ka9", "VH021"},
    {"a middle card of the long suit",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "KrA Kr10 Kr9 HeK");
         // Marks suit index 4 as already led. VH022 then takes a middle card of seat 1's long
         // Kreuz suit.
         st.t.Wissen.FarbeAngespielt[4] = 1;
         return st.Ausspielen(1);
     },
     "Kr10", "VH022"},
    {"the other Dolle still out: the Dolle rather than leave it alone",
     [](Stellung& st) -> Tisch& {
         Gegner(st);
         st.Hand(1, "He10 KaB Pi9 HeK");
         // The other Dolle is still with seat 2, so DB03 leads seat 1's Dolle rather than leave it
         // standing alone.
         return st.Ausspielen(1);
     },
     "He10", "DB03"},
    {"the joker still out: a plain card rather than leave the Dolle alone",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "KrD He10 PiD Kr10 He9").Hand(3, "HeB KaB HeA PiK Jo").Hand(4, "KaK KrK HeK Pi10");
         st.Hand(1, "He10 KaB Pi9 HeK");
         // The joker is in play and held by seat 3. DB01 then leads a plain card instead of the
         // Dolle.
         st.t.Regeln.Joker = -1;
         return st.Ausspielen(1);
     },
     "Pi9", "DB01"},
    {"Karlchen and a low Dolle: a Kreuz card instead",
     [](Stellung& st) -> Tisch& {
         st.Hand(2, "He10 PiD Kr10 He9").Hand(3, "HeB KaB HeA PiK").Hand(4, "KaK KrK HeK Pi10");
         st.Hand(1, "KrB He10 Kr9 Pi9 HeK");
         // The second Dolle beats the first. Seat 1 holds the Kreuz jack with a low Dolle, and
         // FS05 leads a Kreuz card.
         st.t.Regeln.HerzZehn = 0;
         return st.Ausspielen(1);
     },
     "Kr9", "FS05"},
};

// Each case is checked twice: by a plain run, and by a run on an untouched copy in explanation
// mode. Both must give the same card, rule code and hand layout.
TEST(AusspielWaehlen, EachRuleLeadsItsCardInListOrder) {
    for (const Fall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        Tisch& t = f.aufbau(st);
        if (f.auch) {
            // The later rule is probed on a copy, so whatever it changes cannot leak into the run
            // under test.
            Tisch probe = t;
            EXPECT_GT(f.auch(probe), 0) << "the later rule would not have led";
        }
        // Copied before AusspielWaehlen runs on t, so both runs start from the same position.
        Tisch erklaert = t;
        Mitschrift mitschrift;
        erklaert.Programmmodus = 1;
        erklaert.ports.erklaerung = &mitschrift;

        const int karte = AusspielWaehlen(t);
        // ASSERT keeps Platz from being read with a slot outside seat 1's hand.
        ASSERT_GE(karte, t.ErsterSlot(1));
        ASSERT_LE(karte, t.LetzterSlot(1));
        EXPECT_EQ(t.Platz(karte).Kartenort, ImBlatt);
        EXPECT_EQ(Name(t, karte), f.karte);
        EXPECT_EQ(t.Zensus.Regelcode, f.code);

        // The boxes and captions only show: the same position leads the same card.
        EXPECT_EQ(AusspielWaehlen(erklaert), karte);
        EXPECT_EQ(erklaert.Zensus.Regelcode, f.code);
        // A look-ahead that set a card aside and did not restore it would show up as a different
        // Spielblatt.
        EXPECT_EQ(erklaert.Spielblatt, t.Spielblatt) << "a look-ahead left a card set aside";
    }
}

// Checks the full sequence of texts on the title channel. The program title comes first, then
// exactly one caption naming the reason.
TEST(AusspielWaehlen, CaptionIsResetToTheProgramTitleThenNamesTheReason) {
    struct Titel {
        const char* name;
        std::function<Tisch&(Stellung&)> aufbau;
        // The expected texts on Kanal::Titel, in the order written.
        std::vector<std::string> texte;
    };
    const Titel faelle[] = {
        {"rule with its own caption",
         [](Stellung& st) -> Tisch& {
             Gegner(st);
             st.Hand(1, "PiA Pi9 Kr9 KaB");
             return st.Ausspielen(1);
         },
         {"Velor Dozorudizo", "Spieler1 hat sein einziges As ausgespielt!"}},
        {"caption of the list",
         [](Stellung& st) -> Tisch& {
             Gegner(st);
             st.Hand(1, "KaB Ka9 Pi9 HeK");
             return st.Ausspielen(1);
         },
         {"Velor Dozorudizo", "Mit mittelmäßigen Trumpf vom Stich gehen!"}},
        {"trump pull",
         [](Stellung& st) -> Tisch& {
             st.Hand(1, "He10 KrD").Hand(2, "KaB Pi9").Hand(3, "Ka9 He9").Hand(4, "Pi10 HeK");
             return st.Ausspielen(1);
         },
         {"Velor Dozorudizo", "Ziehe Trumpf von oben! Kann Trumpf abziehen!"}},
    };
    for (const Titel& f : faelle) {
        SCOPED_TRACE(f.name);
        Stellung st;
        Tisch& t = f.aufbau(st);
        Mitschrift mitschrift;
        t.Programmmodus = 1;
        t.ports.erklaerung = &mitschrift;
        AusspielWaehlen(t);
        // Compares the whole list, so an extra or missing caption also fails.
        EXPECT_EQ(mitschrift.Texte(Kanal::Titel), f.texte);
    }
}

// A recorder is attached, but Programmmodus is left unset, so no entries must appear.
TEST(AusspielWaehlen, NothingIsShownOutsideExplanationMode) {
    Stellung st;
    Gegner(st);
    st.Hand(1, "He10 KaB Pi9 HeK");
    Tisch& t = st.Ausspielen(1);
    Mitschrift mitschrift;
    t.ports.erklaerung = &mitschrift;
    // The Dolle is still chosen without explanation mode.
    EXPECT_EQ(Name(t, AusspielWaehlen(t)), "He10");
    EXPECT_TRUE(mitschrift.eintraege.empty());
}

TEST(BlankeDolleAusspielen, NeverInASolo) {
    Stellung st;
    Gegner(st);
    st.Hand(1, "He10 PiA Pi9 Kr9");
    Tisch& t = st.Ausspielen(1);
    EXPECT_GT(BlankeDolleAusspielen(t), 0);
    // The same position as a solo makes the lone-Dolle rule return 0, meaning no lead.
    t.SoloSpiel = -1;
    EXPECT_EQ(BlankeDolleAusspielen(t), 0);
}

TEST(KleineZiehenGrosse, TheSoloistLeadsItsHighestJack) {
    Stellung st;
    Gegner(st);
    st.Hand(1, "KrB PiB KaB Ka9 HeK");
    // Seat 1 is given its own party value and the others share one, which is the soloist layout.
    st.Parteien({0, 3, 1, 1, 1});
    Tisch& t = st.Ausspielen(1);
    // With three jacks, the highest one, Kreuz, is led.
    EXPECT_EQ(Name(t, KleineZiehenGrosse(t)), "KrB");
    // Under Spielart 5 the rule returns 0 for the same hand.
    t.Spielart = 5;
    EXPECT_EQ(KleineZiehenGrosse(t), 0);
}

// The trump pull at the head of the cascade asks the same two questions as
// the branch of TrumpfVonObenZiehen without a settled opponent, so within the
// cascade that branch can never be the one that leads.
TEST(TrumpfVonObenZiehen, BranchWithoutSettledOpponentIsTakenByThePullFirst) {
    Stellung st;
    st.Hand(1, "He10 KrD PiD Pi9").Hand(2, "KaB Pi10 He9 Kr9").Hand(3, "Ka9 HeK").Hand(4, "PiK KrK");
    Tisch& t = st.Ausspielen(1);
    // The branch is asked directly on a copy. The full cascade on t must then pick the same Dolle,
    // but under the trump pull's code.
    Tisch probe = t;
    EXPECT_EQ(Name(probe, TrumpfVonObenZiehen(probe)), "He10");
    EXPECT_EQ(Name(t, AusspielWaehlen(t)), "He10");
    EXPECT_EQ(t.Zensus.Regelcode, "VH000");
}

// StechfarbeMitZangeAusspielen takes every position in which the partner in
// fourth seat is known void, so StechfarbeFuerHinterhandAusspielen, asked
// later, never leads in the cascade.
TEST(StechfarbeFuerHinterhandAusspielen, NeverReachedBehindTheRuffRuleForFourthSeat) {
    // Six positions in all, three void suits for fourth seat, each with it out of trump and not.
    // None may end in VH011.
    for (int trumpfFrei : {0, -1}) {
        for (int farbe = 2; farbe <= 4; ++farbe) {
            Stellung st;
            Gegner(st);
            st.Hand(1, "Pi10 Pi9 HeK KaB Kr9");
            st.Glauben(1, {0, 1, 0, 0, 1});
            st.t.Wissen.FarbeFrei[1][4][farbe] = -1;
            st.t.Wissen.TrumpfFrei[1][4] = trumpfFrei;
            Tisch& t = st.Ausspielen(1);
            AusspielWaehlen(t);
            // The suit and trump flag are printed so a failure shows which position led under
            // VH011.
            EXPECT_NE(t.Zensus.Regelcode, "VH011") << farbe << " " << trumpfFrei;
        }
    }
}

}  // namespace
