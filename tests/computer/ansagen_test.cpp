#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/aufzeichnung.h"
#include "common/blatt.h"
#include "common/skript_zufall.h"
#include "computer/ansagen.h"
#include "game/tisch.h"

using namespace dozo;
using namespace karten;

namespace {

// Trick 7 of a normal game: Re at seats 1 and 3, Kontra at 2 and 4; every
// seat knows its own party, seat 2 also knows its partner 4. Seat 1 is to
// move, so the solo estimates of seat 2 find nothing sure.
struct Lage {
    SkriptZufall zufall;
    Tisch t;
    explicit Lage(const Haende& haende = {{}, {KaroNeun, HerzNeun}, {PikNeun, PikKoenig, KaroBube}, {KreuzNeun},
                                          {HerzKoenig}}) {
        t = KleinesBlatt(haende, 1, 1);
        t.ports.zufall = &zufall;
        const int partei[5] = {0, 2, 1, 2, 1};
        for (int s = 1; s <= 4; ++s) {
            t.Spieler[s].Partei = partei[s];
            t.Wissen.ParteiVermutung[s][s] = partei[s];
        }
        t.Wissen.ParteiVermutung[2][4] = 1;
        t.FertigeStiche = 6;
        for (int k = 1; k <= 4; ++k) t.Wissen.FarbeAngespielt[k] = 1;
    }
    void Augen(int a1, int a2, int a3, int a4) {
        const int a[5] = {0, a1, a2, a3, a4};
        for (int s = 1; s <= 4; ++s) t.Spieler[s].Stichaugen = a[s];
    }
};

TEST(KontraReEntscheiden, NothingBeforeTheFirstCard) {
    Lage l;
    l.t.FertigeStiche = 0;
    l.t.StichKartenzahl = 0;
    l.Augen(0, 0, 0, 0);
    const Tisch vorher = l.t;
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(KontraReEntscheiden(l.t, s), 0);
        EXPECT_EQ(LimitEntscheiden(l.t, s), 4);
    }
    EXPECT_EQ(l.zufall.Gezogen(), 0);
    EXPECT_EQ(l.t.Wissen, vorher.Wissen);
}

TEST(KontraReEntscheiden, AnnouncesWhenItsPartyHasTheEyesItNeeds) {
    struct Fall {
        const char* name;
        int a2, a4;
        int antwort;
    };
    // Seat 2 (Kontra) needs 120 eyes; it counts its believed partner's.
    const Fall faelle[] = {
        {"120 with the partner", 70, 50, -1},
        {"119 with the partner", 70, 49, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lage l;
        l.Augen(20, f.a2, 0, f.a4);
        l.t.Programmmodus = 1;
        AufzeichnendeErklaerung erkl;
        l.t.ports.erklaerung = &erkl;
        EXPECT_EQ(KontraReEntscheiden(l.t, 2), f.antwort);
        EXPECT_EQ(erkl.Enthaelt("Gebe Kontra, weil meine Partei bereits die Augen erzielt hat, die sie um "
                                "Gewinnen braucht!"),
                  f.antwort == -1);
    }
}

TEST(KontraReEntscheiden, PigHolderOfTheOwnOrTheOtherParty) {
    Lage l;
    l.Augen(10, 20, 0, 10);
    const int ohne = Ansagewert(l.t, 2);
    l.t.Schweinebesitzer = 4;  // Kontra, like seat 2
    EXPECT_EQ(Ansagewert(l.t, 2) - ohne, 10);
    l.t.Schweinebesitzer = 3;
    EXPECT_EQ(Ansagewert(l.t, 2) - ohne, -49);
}

TEST(KontraReEntscheiden, TrumpLengthCountsOnlyAfterTheFirstTrick) {
    // Seat 2 holds the four jacks; seat 3 holds three trumps or four.
    const Haende drei = {{}, {HerzNeun}, {KaroBube, HerzBube, PikBube, KreuzBube, PikNeun},
                         {KaroNeun, KaroKoenig, KaroNeun}, {HerzKoenig}};
    const Haende vier = {{}, {HerzNeun}, {KaroBube, HerzBube, PikBube, KreuzBube, PikNeun},
                         {KaroNeun, KaroKoenig, KaroNeun, KaroKoenig}, {HerzKoenig}};
    for (int fertig : {0, 3}) {
        SCOPED_TRACE(fertig);
        Lage a(drei), b(vier);
        for (Lage* l : {&a, &b}) {
            l->Augen(10, 20, 0, 10);
            l->t.FertigeStiche = fertig;
        }
        EXPECT_EQ(Ansagewert(a.t, 2) - Ansagewert(b.t, 2), fertig == 0 ? 0 : 44);
    }
}

// A strong Kontra seat in trick 7: its score points to a bid, which the
// random veto drops half of the time and otherwise makes 90.
TEST(LimitEntscheiden, RandomVetoOrNinety) {
    struct Fall {
        double rnd;
        int stufe;
    };
    for (const Fall& f : {Fall{0.3, 4}, Fall{0.49, 4}, Fall{0.5, 3}, Fall{0.7, 3}}) {
        SCOPED_TRACE(f.rnd);
        Lage l;
        l.Augen(30, 100, 0, 110);
        l.zufall.Erwarten(f.rnd);
        EXPECT_EQ(LimitEntscheiden(l.t, 2), f.stufe);
        EXPECT_TRUE(l.zufall.Aufgebraucht());
    }
}

// Against a soloist a Kontra seat's bid of 90 is dropped once the soloist's
// eyes pass it, and offline already once they pass 60.
TEST(LimitEntscheiden, AKontraSeatAgainstASoloistWatchesHisEyes) {
    struct Fall {
        std::array<int, 5> augen;  // seat 3 is the soloist
        int netz;
        int stufe;
    };
    const Fall faelle[] = {
        {{0, 0, 100, 100, 40}, 0, 5},
        {{0, 0, 100, 100, 40}, -1, 5},
        {{0, 30, 100, 70, 40}, 0, 4},
        {{0, 30, 100, 70, 40}, -1, 3},
        {{0, 30, 100, 50, 60}, 0, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.augen[3]) + "/" + std::to_string(f.netz));
        Lage l;
        l.t.SoloSpiel = -1;
        for (int s = 1; s <= 4; ++s) {
            l.t.Spieler[s].Partei = s == 3 ? 3 : 1;
            for (int k = 1; k <= 4; ++k) l.t.Wissen.ParteiVermutung[s][k] = l.t.Spieler[k].Partei;
        }
        l.t.Netz.Netzspiel = f.netz;
        l.Augen(f.augen[1], f.augen[2], f.augen[3], f.augen[4]);
        l.zufall.Erwarten(0.7);  // no veto, where the score leads to a bid
        EXPECT_EQ(LimitEntscheiden(l.t, 2), f.stufe);
    }
}

// The score is built for the decision at hand, not taken over from a
// decision of an earlier trick: a weak score left behind there would mean no
// bid here.
TEST(LimitEntscheiden, ScoreIsNeverTakenFromAnEarlierDecision) {
    Lage l;
    l.t.FertigeStiche = 1;
    l.Augen(0, 5, 30, 0);
    EXPECT_EQ(KontraReEntscheiden(l.t, 2), 0);
    l.t.FertigeStiche = 6;
    l.Augen(30, 100, 0, 110);
    l.zufall.Erwarten(0.7);
    EXPECT_EQ(LimitEntscheiden(l.t, 2), 3);
    EXPECT_TRUE(l.zufall.Aufgebraucht());
}

// The limit question that follows the Kontra/Re question of the same move
// answers as if asked alone, also when what the score is weighed on changed
// in between.
TEST(LimitEntscheiden, AfterTheKontraQuestionAnswersAsAlone) {
    struct Fall {
        const char* name;
        void (*aendern)(Tisch&);
    };
    const Fall faelle[] = {
        {"nothing", [](Tisch&) {}},
        {"an announcement doubled the game", [](Tisch& t) { t.Ansagefaktor = 2; }},
        {"the seat's eyes", [](Tisch& t) { t.Spieler[2].Stichaugen = 10; }},
        {"the partner's eyes", [](Tisch& t) { t.Spieler[4].Stichaugen = 0; }},
        {"the party belief", [](Tisch& t) { t.Wissen.ParteiVermutung[2][4] = 0; }},
        {"a limit bid", [](Tisch& t) {
             t.LimitAngesagt = -1;
             t.Spieler[1].Limitgebot = 90;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lage allein, danach;
        for (Lage* l : {&allein, &danach}) {
            l->Augen(30, 100, 0, 110);
            l->zufall.Erwarten(0.7);
        }
        KontraReEntscheiden(danach.t, 2);
        f.aendern(allein.t);
        f.aendern(danach.t);
        EXPECT_EQ(LimitEntscheiden(danach.t, 2), LimitEntscheiden(allein.t, 2));
        EXPECT_EQ(danach.t.Wissen, allein.t.Wissen);
    }
}

}  // namespace
