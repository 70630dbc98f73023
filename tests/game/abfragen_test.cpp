/*
 * Tests the read-only queries of game/abfragen: counts, slot finders, beliefs about opponents and
 * look-aheads. Each case builds a small deal with KleinesBlatt, whose first hand is empty so that
 * seats run from 1 to 4. Cards are addressed as Slot(t, seat, index), and a finder returns 0 when
 * nothing qualifies. Most tables also compare Spielblatt before and after the query, so a query
 * that moves or marks a card fails its case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/aufzeichnung.h"
#include "common/blatt.h"
#include "game/abfragen.h"
#include "game/tisch.h"

using namespace dozo;
using namespace karten;

namespace {

// One named query and its expected result. The name is printed with any failing expectation.
struct Fall {
    std::string name;
    std::function<int(Tisch&)> frage;
    int erwartet;
};

// Normal game. Trumps: seat 1 Kreuz-Dame, Dolle, Karo-As, Karo-Neun (a second
// Kreuz-Dame already played); seat 2 Dolle, Karo-Zehn; seat 3 Karo-As; seat 4
// three jacks.
Tisch Grundblatt() {
    // Seat 1 holds eight cards with two Kreuz-Damen, and the second one, at index 7, is then
    // marked played. It still counts as dealt (AlteZaehlen gives 2) but not as held: seat 1 keeps
    // four trumps in hand.
    Tisch t = KleinesBlatt({{},
                            {KreuzDame, HerzZehn, KaroAs, KaroNeun, PikAs, PikAs, PikZehn, KreuzDame},
                            {HerzZehn, KaroZehn, KreuzAs, PikKoenig},
                            {KaroAs, HerzAs, HerzNeun},
                            {KreuzBube, PikBube, HerzBube, KreuzNeun, KreuzNeun}});
    t.Platz(Slot(t, 1, 7)).Kartenort = Gespielt;
    return t;
}

// Besides the result, checks that the query left Spielblatt as it was. A query that changes it
// fails with "changed the deal".
void Pruefen(Tisch& t, const std::vector<Fall>& faelle) {
    for (const Fall& f : faelle) {
        const auto vorher = t.Spielblatt;
        EXPECT_EQ(f.frage(t), f.erwartet) << f.name;
        EXPECT_EQ(t.Spielblatt, vorher) << f.name << " changed the deal";
    }
}

// Worked numbers: trumps in play are 4 + 2 + 1 + 3 = 10, since the played queen is left out. The
// order sum for seat 2 is its Dolle plus the Karo-Zehn at order 16. Aces have order 32, so seat 1
// has three of them (fox and two Pik aces). Foreign tens and aces are the Dolle, Karo-Zehn and
// Kreuz-As of seat 2 and the two aces of seat 3, five in all.
TEST(Abfragen, CountsAndSums) {
    Tisch t = Grundblatt();
    Pruefen(t, {
        {"trumps of seat 1", [](Tisch& t) { return FarbeZaehlen(t, 1, 1); }, 4},
        {"Herz of seat 3 without the Dolle", [](Tisch& t) { return FarbeZaehlen(t, 3, 2); }, 2},
        {"holds Pik", [](Tisch& t) { return HatFarbe(t, 1, 3); }, -1},
        {"holds no Pik", [](Tisch& t) { return HatFarbe(t, 3, 3); }, 0},
        {"three trump jacks count as two", [](Tisch& t) { return FarbArtZaehlen(t, 4, 1, Bube); }, 2},
        {"trump jacks in play are not capped", [](Tisch& t) { return FarbArtImSpielZaehlen(t, 1, Bube); }, 3},
        {"order 32 in any class", [](Tisch& t) { return RangZaehlen(t, 1, 32); }, 3},
        {"Pik aces", [](Tisch& t) { return FarbRangZaehlen(t, 1, 3, 32); }, 2},
        {"order sum", [](Tisch& t) { return RangSummeBilden(t, 2, 1); }, DolleRang + 16},
        {"club queens dealt, one played", [](Tisch& t) { return AlteZaehlen(t, 1); }, 2},
        {"trumps in play", [](Tisch& t) { return FarbeImSpielZaehlen(t, 1); }, 10},
        {"Dollen in play", [](Tisch& t) { return FarbRangImSpielZaehlen(t, 1, DolleRang); }, 2},
        {"foreign trumps above the club queen", [](Tisch& t) { return HoehereFremdeZaehlen(t, 1, 1, KreuzdameRang); }, 1},
        {"foreign tens and aces", [](Tisch& t) { return FremdeVolleZaehlen(t, 1); }, 5},
    });
}

// The offsets name a card by its index in that seat's hand, e.g. s1 + 2 is seat 1's Karo-As. When
// two cards tie, the search returns the one found first, so the highest-in-play Dolle is seat 1's,
// not seat 2's.
TEST(Abfragen, SlotFinders) {
    Tisch t = Grundblatt();
    const int s1 = Slot(t, 1, 0), s2 = Slot(t, 2, 0), s3 = Slot(t, 3, 0), s4 = Slot(t, 4, 0);
    Pruefen(t, {
        {"highest in play, first of two Dollen", [](Tisch& t) { return HoechsteImSpielFinden(t, 1); }, s1 + 1},
        {"lowest in play", [](Tisch& t) { return NiedrigsteImSpielFinden(t, 1); }, s1 + 3},
        {"highest foreign", [](Tisch& t) { return HoechsteFremdeFinden(t, 1, 1); }, s2},
        {"lowest foreign", [](Tisch& t) { return NiedrigsteFremdeFinden(t, 1, 1); }, s2 + 1},
        {"lowest foreign above the Karo-Zehn", [](Tisch& t) { return NiedrigsteHoehereFremdeFinden(t, 1, 1, 16); }, s3},
        {"own highest trump", [](Tisch& t) { return HoechsteKarteFinden(t, 1, 1); }, s1 + 1},
        {"own lowest trump", [](Tisch& t) { return NiedrigsteKarteFinden(t, 1, 1); }, s1 + 3},
        {"nothing of an absent class", [](Tisch& t) { return HoechsteKarteFinden(t, 3, 3); }, 0},
        {"own lowest above the Karo-As", [](Tisch& t) { return NiedrigsteHoehereFinden(t, 1, 1, 32); }, s1},
        {"highest figure below the Dolle", [](Tisch& t) { return HoechsteFigurUnterRangFinden(t, 1, DolleRang); }, s1},
        {"no figure below the club queen", [](Tisch& t) { return HoechsteFigurUnterRangFinden(t, 1, KreuzdameRang); }, 0},
        {"most eyes: the fox", [](Tisch& t) { return WertvollsteKarteFinden(t, 1, 1); }, s1 + 2},
        {"equal eyes go to the lower order", [](Tisch& t) { return WertvollsteKarteFinden(t, 2, 1); }, s2 + 1},
        {"most valuable plain card", [](Tisch& t) { return WertvollsteFehlkarteFinden(t, 1); }, s1 + 4},
        {"cheapest trump", [](Tisch& t) { return BilligsteKarteFinden(t, 1, 1); }, s1 + 3},
        {"cheapest plain card", [](Tisch& t) { return BilligsteFehlkarteFinden(t, 1); }, s1 + 6},
        {"card by kind", [](Tisch& t) { return KarteMitArtFinden(t, 4, 1, Bube); }, s4},
        {"card by order", [](Tisch& t) { return KarteMitRangFinden(t, 4, 1, 0x1000); }, s4 + 1},
        {"no card of that order", [](Tisch& t) { return KarteMitRangFinden(t, 4, 1, 0x100); }, 0},
        {"most valuable hand card", [](Tisch& t) { return WertvollsteHandkarteFinden(t, 3); }, s3},
        {"cheapest hand card", [](Tisch& t) { return BilligsteHandkarteFinden(t, 4); }, s4 + 3},
    });
}

// All nines carry no eyes, so no card counts as valuable and 0 comes back. The cheapest search
// still returns the first of them.
TEST(Abfragen, HandOfNinesHasNoValuableCard) {
    Tisch t = KleinesBlatt({{}, {PikNeun, KreuzNeun, HerzNeun}, {}, {}, {}});
    EXPECT_EQ(WertvollsteHandkarteFinden(t, 1), 0);
    EXPECT_EQ(BilligsteHandkarteFinden(t, 1), Slot(t, 1, 0));
}

// Asking for a card above DolleRang, seat 1's own Dolle qualifies only with HerzZehn rule 0 and
// Spielart 1. Rule -1, or Spielart 5, gives 0.
TEST(Abfragen, EqualDolleQualifiesOnlyWhenTheSecondBeatsTheFirst) {
    struct {
        int herzZehn, spielart, erwartet;
    } faelle[] = {{-1, 1, 0}, {0, 1, 1}, {0, 5, 0}};
    for (const auto& f : faelle) {
        Tisch t = KleinesBlatt({{}, {KaroNeun, HerzZehn}, {}, {}, {}});
        t.Regeln.HerzZehn = f.herzZehn;
        t.Spielart = f.spielart;  // only the rule check looks at the game type here
        const int slot = NiedrigsteHoehereFinden(t, 1, 1, DolleRang);
        EXPECT_EQ(slot, f.erwartet ? Slot(t, 1, 1) : 0) << f.herzZehn << " " << f.spielart;
    }
}

// Seat 3's Pik-As is marked played without entering the trick, so its hand is Herz-Neun and
// Pik-König. The expected slots fix which card each choice returns for this hand. A class seat 3
// lacks (trump) gives 0.
TEST(Abfragen, TrickCardsAndTheFirstCardOfTheSeatToMove) {
    Tisch t = KleinesBlatt({{}, {KaroAs}, {PikNeun}, {PikAs, HerzNeun, PikKoenig}, {KaroNeun}}, 1, 4);
    InDenStich(t, 4, 0);  // a trump lead, seat 1 follows with its fox
    InDenStich(t, 1, 0);
    t.Platz(Slot(t, 3, 0)).Kartenort = Gespielt;
    t.AmZug = 3;
    EXPECT_EQ(StichkarteFinden(t, 1), Slot(t, 1, 0));
    EXPECT_EQ(StichkarteFinden(t, 2), 0);
    EXPECT_EQ(ZufallskarteWaehlen(t), Slot(t, 3, 1));
    EXPECT_EQ(ZufallskarteDerFarbeWaehlen(t, 3), Slot(t, 3, 2));
    EXPECT_EQ(ZufallskarteDerFarbeWaehlen(t, 1), 0);
    EXPECT_EQ(FuechseImStichZaehlen(t), 1);
    // With SoloSpiel set, the fox in the trick no longer counts.
    t.SoloSpiel = -1;
    EXPECT_EQ(FuechseImStichZaehlen(t), 0);
}

// Index 0 of both arrays is unused. Two seats with the same nonzero ParteiVermutung value are
// partners, and a seat whose own entry is 0 has no partner. Seat 2 holds the other Dolle and seat
// 3 a fox, so believing either a partner drops that count to 0. Trump is only impossible when
// opponents 3 and 4 are both marked trump-void.
TEST(Abfragen, BeliefsAboutOpponents) {
    struct Glaube {
        std::string name;
        std::array<int, 5> zeile;   // ParteiVermutung(1, j)
        std::array<int, 5> frei;    // TrumpfFrei(1, j)
        int dollen, fuechse, trumpfMoeglich;
    };
    const Glaube faelle[] = {
        {"nothing known", {0, 0, 0, 0, 0}, {}, 1, 1, -1},
        {"own party unknown: nobody is a partner", {0, 0, 2, 2, 0}, {}, 1, 1, -1},
        {"seat 2 a partner", {0, 2, 2, 1, 1}, {}, 0, 1, -1},
        {"seat 3 a partner", {0, 1, 0, 1, 0}, {}, 1, 0, -1},
        {"opponents trump-void", {0, 2, 2, 1, 1}, {0, 0, 0, -1, -1}, 0, 1, 0},
    };
    for (const Glaube& g : faelle) {
        Tisch t = Grundblatt();
        for (int j = 1; j <= 4; ++j) {
            t.Wissen.ParteiVermutung[1][j] = g.zeile[j];
            t.Wissen.TrumpfFrei[1][j] = g.frei[j];
        }
        EXPECT_EQ(GegnerDollenZaehlen(t, 1), g.dollen) << g.name;
        EXPECT_EQ(GegnerFuechseZaehlen(t, 1), g.fuechse) << g.name;
        EXPECT_EQ(GegnerTrumpfMoeglich(t), g.trumpfMoeglich) << g.name;
    }
    Tisch t = Grundblatt();
    // Spielart 5 leaves no opponent Dollen, and SoloSpiel leaves no opponent foxes, whatever the
    // beliefs.
    t.Spielart = 5;
    EXPECT_EQ(GegnerDollenZaehlen(t, 1), 0);
    t = Grundblatt();
    t.SoloSpiel = -1;
    EXPECT_EQ(GegnerFuechseZaehlen(t, 1), 0);
}

TEST(Abfragen, OpponentStillToPlayWithTrump) {
    // Seat 1 is third: seats 3 and 4 have played; only seat 2 is still to come.
    Tisch t = KleinesBlatt({{}, {KaroNeun}, {KaroKoenig}, {PikNeun}, {PikKoenig}}, 1, 3);
    InDenStich(t, 3, 0);
    InDenStich(t, 4, 0);
    t.AmZug = 1;
    // Seat 2 may still trump, giving -1. Marking it trump-void, or believing it seat 1's partner
    // (equal values 1), gives 0.
    EXPECT_EQ(GegnerMitTrumpfFolgt(t), -1);
    t.Wissen.TrumpfFrei[1][2] = -1;
    EXPECT_EQ(GegnerMitTrumpfFolgt(t), 0);
    t.Wissen.TrumpfFrei[1][2] = 0;
    t.Wissen.ParteiVermutung[1][1] = 1;
    t.Wissen.ParteiVermutung[1][2] = 1;
    EXPECT_EQ(GegnerMitTrumpfFolgt(t), 0);
}

// Each seat believing only its own party counts as no belief. A single belief about another seat
// turns the result to -1.
TEST(Abfragen, PartiesBelieved) {
    Tisch t;
    for (int o = 1; o <= 4; ++o) t.Wissen.ParteiVermutung[o][o] = 2;
    EXPECT_EQ(ParteienVermutet(t), 0);
    t.Wissen.ParteiVermutung[2][3] = 1;
    EXPECT_EQ(ParteienVermutet(t), -1);
}

// Without a bid, the side with value 1 needs 120 and the other or unknown side 121. An opponent's
// 90 gives 90 or 91. A bid from one's own side, or from a bidder of unknown party, gives 241 minus
// the bid (60 gives 181, 90 gives 151), while a bid of 0 gives 240.
TEST(Abfragen, EyesNeeded) {
    struct {
        std::string name;
        int selbst, bieter, bieterGlaube, gebot, erwartet;
    } faelle[] = {
        {"Kontra without a bid", 1, 0, 0, 120, 120},
        {"Re without a bid", 2, 0, 0, 120, 121},
        {"unknown without a bid", 0, 0, 0, 120, 121},
        {"Kontra after the opponent's 90", 1, 3, 2, 90, 90},
        {"Re after the opponent's 90", 2, 3, 1, 90, 91},
        {"own side's bid of no trick", 2, 3, 2, 0, 240},
        {"own side's 60", 1, 3, 1, 60, 181},
        {"bidder's party unknown", 1, 3, 0, 90, 151},
    };
    for (const auto& f : faelle) {
        Tisch t;
        t.Wissen.ParteiVermutung[1][1] = f.selbst;
        if (f.bieter) {
            t.LimitAngesagt = -1;
            t.Spieler[f.bieter].Limitgebot = f.gebot;
            t.Wissen.ParteiVermutung[1][f.bieter] = f.bieterGlaube;
        }
        EXPECT_EQ(BenoetigteAugenErmitteln(t, 1), f.erwartet) << f.name;
    }
}

// --- Look-aheads ------------------------------------------------------------

struct Vorausfall {
    std::string name;
    Haende haende;
    int fertigeStiche;
    // The Regeln.HerzZehn value used; the cases use -1 and 0.
    int herzZehn;
    int partnerVon1;  // a seat seat 1 believes its partner, 0 none
    int erwartet;
};

// FertigeStiche is set so that completed tricks plus the cards left in seat 1's hand make twelve.
// The Dolle cases show the rule value deciding the result unless the other Dolle lies with a
// believed partner.
TEST(Abfragen, PullingTrumps) {
    const Vorausfall faelle[] = {
        {"every trump in own hand", {{}, {KreuzDame, KaroNeun}, {PikNeun}, {}, {}}, 10, -1, 0, 0},
        {"three left, two own, four foreign", {{}, {KreuzDame, KreuzDame, PikNeun}, {KaroNeun, KaroKoenig}, {KaroBube, KaroDame}, {}}, 9, -1, 0, 0},
        {"top trumps pull the rest", {{}, {KreuzDame, KreuzDame, PikDame}, {KaroNeun, KaroKoenig}, {HerzDame}, {}}, 9, -1, 0, -1},
        {"a higher foreign trump stops it", {{}, {KreuzDame, KreuzDame, PikDame}, {KaroNeun, KaroKoenig}, {HerzZehn}, {}}, 9, -1, 0, 0},
        {"Dolle, first beats second", {{}, {HerzZehn}, {KaroNeun}, {HerzZehn}, {}}, 11, -1, 0, -1},
        {"Dolle, second beats first, opponent's Dolle", {{}, {HerzZehn}, {KaroNeun}, {HerzZehn}, {}}, 11, 0, 0, 0},
        {"Dolle, second beats first, partner's Dolle", {{}, {HerzZehn}, {KaroNeun}, {HerzZehn}, {}}, 11, 0, 3, -1},
    };
    for (const auto& f : faelle) {
        Tisch t = KleinesBlatt(f.haende);
        t.FertigeStiche = f.fertigeStiche;
        t.Regeln.HerzZehn = f.herzZehn;
        // Seat 1 and the partner seat both get value 2, which marks them as one party.
        if (f.partnerVon1) {
            t.Wissen.ParteiVermutung[1][1] = 2;
            t.Wissen.ParteiVermutung[1][f.partnerVon1] = 2;
        }
        const auto vorher = t.Spielblatt;
        EXPECT_EQ(KannTrumpfAbziehen(t), f.erwartet) << f.name;
        EXPECT_EQ(t.Spielblatt, vorher) << f.name;
    }
}

// With the erklaerung port set and Programmmodus 1, the partner's-Dolle case must also record its
// reason text.
TEST(Abfragen, PullingTrumpsExplainsItself) {
    Tisch t = KleinesBlatt({{}, {HerzZehn}, {KaroNeun}, {HerzZehn}, {}});
    AufzeichnendeErklaerung e;
    t.ports.erklaerung = &e;
    t.Programmmodus = 1;
    t.FertigeStiche = 11;
    t.Regeln.HerzZehn = 0;
    t.Wissen.ParteiVermutung[1][1] = 2;
    t.Wissen.ParteiVermutung[1][3] = 2;
    EXPECT_EQ(KannTrumpfAbziehen(t), -1);
    EXPECT_TRUE(e.Enthaelt("Spieler1 kann Trumpf abziehen, da meine Gegner über keine Dolle verfügen!"));
}

// Class 3 is Pik here. Seat 1 can pull it only when no other seat holds more Pik and no foreign
// card wins a later round.
TEST(Abfragen, PullingAPlainSuit) {
    const Vorausfall faelle[] = {
        {"another seat longer", {{}, {PikAs, PikZehn}, {PikNeun, PikNeun, PikKoenig}, {}, {}}, 0, -1, 0, 0},
        {"top cards pull the suit", {{}, {PikAs, PikAs, PikZehn}, {PikNeun, PikKoenig}, {PikZehn}, {}}, 0, -1, 0, -1},
        {"the other ace wins the second round", {{}, {PikAs, PikZehn, PikZehn}, {PikAs, PikNeun}, {}, {}}, 0, -1, 0, 0},
        {"nobody else holds the suit", {{}, {PikNeun}, {KaroNeun}, {}, {}}, 0, -1, 0, -1},
        {"seat holds none", {{}, {KaroNeun}, {}, {}, {}}, 0, -1, 0, 0},
    };
    for (const auto& f : faelle) {
        Tisch t = KleinesBlatt(f.haende);
        const auto vorher = t.Spielblatt;
        EXPECT_EQ(KannFarbeAbziehen(t, 1, 3), f.erwartet) << f.name;
        EXPECT_EQ(t.Spielblatt, vorher) << f.name;
    }
}

// Class 1 is trump and class 3 Pik. The eye counts for cards given away are fixed expected values
// per deal.
TEST(Abfragen, OverweightAndGiveaways) {
    struct {
        std::string name;
        Haende haende;
        int klasse, uebermacht, stiche, augen;
    } faelle[] = {
        {"three top trumps against a nine", {{}, {KreuzDame, KreuzDame, PikDame}, {KaroNeun}, {}, {}}, 1, 3, 0, 0},
        {"one success counts two", {{}, {KreuzDame, PikDame}, {KaroNeun}, {}, {}}, 1, 2, 0, 0},
        {"no success", {{}, {KreuzDame}, {KaroNeun}, {}, {}}, 1, 0, 0, 0},
        {"a king lost to the ace", {{}, {PikKoenig}, {PikAs}, {}, {}}, 3, 0, 1, 37},
        {"ace wins, then the king is lost", {{}, {PikAs, PikKoenig}, {PikAs, PikNeun}, {}, {}}, 3, 0, 1, 37},
        {"two tens lost", {{}, {PikZehn, PikZehn}, {PikAs, PikAs}, {}, {}}, 3, 0, 2, 86},
        {"nothing foreign", {{}, {PikZehn}, {KaroNeun}, {}, {}}, 3, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        Tisch t = KleinesBlatt(f.haende);
        const auto vorher = t.Spielblatt;
        EXPECT_EQ(TrumpfUebermachtZaehlen(t, 1, f.klasse), f.uebermacht) << f.name;
        EXPECT_EQ(AbgabesticheZaehlen(t, 1, f.klasse), f.stiche) << f.name;
        EXPECT_EQ(AbgabeaugenZaehlen(t, 1, f.klasse), f.augen) << f.name;
        EXPECT_EQ(t.Spielblatt, vorher) << f.name;
    }
}

// vorschlag and erwartet index seat 1's hand. The Karlchen rule value decides whether the run
// continues onto the Kreuz-Bube. A foreign trump above the run, or a plain card, gives 0.
TEST(Abfragen, NailingWithARunOfTopTrumps) {
    struct {
        std::string name;
        Haende haende;
        int vorschlag;  // index in seat 1's list
        int zuSchlagen;
        int karlchen;
        int erwartet;  // index in seat 1's list, -1 none
    } faelle[] = {
        {"both Dollen and a club queen", {{}, {HerzZehn, HerzZehn, KreuzDame}, {KaroNeun}, {}, {}}, 0, 0x100, -1, 2},
        {"stops before the Karlchen", {{}, {PikDame, KreuzBube}, {KaroNeun}, {}, {}}, 0, 0, -1, 0},
        {"runs on to the Karlchen without its point", {{}, {PikDame, KreuzBube}, {KaroNeun}, {}, {}}, 0, 0, 0, 1},
        {"stops at the order to beat", {{}, {KreuzDame, PikDame}, {PikBube}, {}, {}}, 0, KreuzdameRang / 2, -1, 0},
        {"a higher foreign trump", {{}, {PikDame}, {KreuzDame}, {}, {}}, 0, 0, -1, -1},
        {"a plain card is not nailed", {{}, {PikAs}, {KaroNeun}, {}, {}}, 0, 0, -1, -1},
    };
    for (const auto& f : faelle) {
        Tisch t = KleinesBlatt(f.haende);
        t.Regeln.HerzZehn = -1;
        t.Regeln.Sopu_karlchen = f.karlchen;
        const auto vorher = t.Spielblatt;
        const int antwort = NagelkarteWaehlen(t, Slot(t, 1, f.vorschlag), f.zuSchlagen);
        EXPECT_EQ(antwort, f.erwartet < 0 ? 0 : Slot(t, 1, f.erwartet)) << f.name;
        EXPECT_EQ(t.Spielblatt, vorher) << f.name;
    }
}

TEST(Abfragen, DolleInThePenultimateTrick) {
    // Seat 1 plays fourth; seat 2 still holds the other Dolle for the last trick.
    auto blatt = [](int herzZehn, int fertig) {
        Tisch t = KleinesBlatt({{}, {HerzZehn, KaroZehn}, {KaroNeun, HerzZehn}, {KaroKoenig, PikNeun}, {KaroBube, PikNeun}},
                               1, 2);
        InDenStich(t, 2, 0);
        InDenStich(t, 3, 0);
        InDenStich(t, 4, 0);
        t.Regeln.HerzZehn = herzZehn;
        t.FertigeStiche = fertig;
        return t;
    };
    Tisch t = blatt(0, 10);
    // Only with rule 0 and in the penultimate trick does the Karo-Zehn proposal give way to the
    // Dolle. Rule -1, or an earlier trick, gives 0.
    EXPECT_EQ(MitDolleUebernehmen(t, Slot(t, 1, 1)), Slot(t, 1, 0));
    t = blatt(-1, 10);
    EXPECT_EQ(MitDolleUebernehmen(t, Slot(t, 1, 1)), 0);
    t = blatt(0, 9);
    EXPECT_EQ(MitDolleUebernehmen(t, Slot(t, 1, 1)), 0);
}

TEST(Abfragen, DolleKeptFromAFollowingOpponent) {
    // Seat 1 plays second; seat 2 behind it holds the other Dolle.
    auto blatt = [](int herzZehn) {
        Tisch t = KleinesBlatt({{}, {HerzZehn, KaroBube}, {HerzZehn, PikNeun}, {PikNeun}, {KaroNeun}}, 1, 4);
        InDenStich(t, 4, 0);
        t.Regeln.HerzZehn = herzZehn;
        return t;
    };
    Tisch t = blatt(0);
    // With rule 0, seat 1 keeps back the proposed Dolle and plays the Karo-Bube instead. With -1
    // nothing is swapped.
    EXPECT_EQ(DolleZurueckhalten(t, Slot(t, 1, 0), 1), Slot(t, 1, 1));
    t = blatt(-1);
    EXPECT_EQ(DolleZurueckhalten(t, Slot(t, 1, 0), 1), 0);
}

TEST(Abfragen, TrumpToSmear) {
    struct {
        std::string name;
        std::vector<int> hand;
        std::vector<int> schweine;  // indexes of raised Karo aces
        bool fuchsDesGegnersImDrittenStich;
        int erwartet;  // index in the hand, -1 none
    } faelle[] = {
        {"the fox first", {KreuzDame, KaroAs}, {}, false, 1},
        {"pigs are skipped for the Karo-Zehn", {KaroAs, KaroAs, KaroZehn}, {0, 1}, false, 2},
        {"only pigs: the first", {KaroAs, KaroAs}, {0, 1}, false, 0},
        {"queens skipped, the first jack", {KreuzDame, PikBube, KaroNeun}, {}, false, 1},
        {"only queens: the first queen", {KreuzDame, HerzDame}, {}, false, 1},
        {"fourth seat with an opponent's fox out", {KreuzDame, PikBube, KaroNeun}, {}, true, 2},
        {"no trump", {PikAs}, {}, false, -1},
    };
    for (const auto& f : faelle) {
        Tisch t = KleinesBlatt({{}, f.hand, {PikNeun, KaroAs}, {KaroNeun}, {KaroNeun}}, 1, 2);
        // The listed Karo aces are given SchweinRang, which makes them pigs rather than foxes.
        for (int i : f.schweine) t.Platz(Slot(t, 1, i)).Rangwert = SchweinRang;
        // Seats 2 to 4 play their first cards into the trick, so seat 1 chooses as fourth to play.
        if (f.fuchsDesGegnersImDrittenStich) {
            InDenStich(t, 2, 0);
            InDenStich(t, 3, 0);
            InDenStich(t, 4, 0);
        }
        const int antwort = SchmiertrumpfWaehlen(t, 1);
        // A club queen beats a Herz-Dame, but with equal eyes the lower order comes first.
        EXPECT_EQ(antwort, f.erwartet < 0 ? 0 : Slot(t, 1, f.erwartet)) << f.name;
    }
}

TEST(Abfragen, SmallestTrump) {
    struct {
        std::string name;
        std::vector<int> hand;
        int eigeneTruempfe;
        int erwartet;
    } faelle[] = {
        {"a nine", {KreuzDame, KaroNeun}, 2, 1},
        {"joker and queen: the queen", {Joker, KreuzDame}, 2, 1},
        {"only the joker", {Joker}, 1, 0},
        {"jacks and queens skipped for the king", {KaroBube, KaroKoenig, HerzDame}, 3, 1},
        {"long trump: the Karo-Bube spares the king", {KaroKoenig, KaroBube, HerzBube, PikBube}, 4, 1},
        {"long trump without Karo-Bube: the Herz-Bube", {KaroKoenig, PikBube, HerzBube, KreuzBube}, 4, 2},
        {"only high trumps: the first jack", {HerzZehn, PikBube, KaroAs}, 3, 1},
    };
    for (const auto& f : faelle) {
        Tisch t = KleinesBlatt({{}, f.hand, {}, {}, {}});
        // EigeneAnzahl tells the query seat 1's trump count. Four trumps take the long-trump
        // cases, where a Karo-Bube or else the Herz-Bube is chosen instead of the king.
        t.Wissen.Lage[1].EigeneAnzahl = f.eigeneTruempfe;
        EXPECT_EQ(KleinstenTrumpfWaehlen(t, 1), Slot(t, 1, f.erwartet)) << f.name;
    }
}

}  // namespace
