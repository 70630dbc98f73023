/*
 * Tests the computer's card choice, ComputerkarteWaehlen, by handing it a Protokoll whose six
 * routines log their names and answer with a scripted slot. Each case can then check which routine
 * the dispatcher asked, whether it kept or replaced the answer, and what it left on the table.
 * Small deals come from KleinesBlatt, with one card list per seat and index 0 empty, and
 * InDenStich lays a seat's card into the trick before the decision. Other cases call the census
 * steps directly, or call the choice with -1 to run only its pig step, and check the voids and pig
 * ranks recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/aufzeichnung.h"
#include "common/blatt.h"
#include "common/skript_zufall.h"
#include "computer/erklaerung.h"
#include "computer/karte.h"
#include "game/karten.h"
#include "game/tisch.h"

using namespace dozo;
using namespace karten;

namespace {

// Routines that propose nothing and record which of them were asked.
struct Protokoll {
    // Names in call order; the dispatch cases compare the whole sequence, so the order of two
    // routines asked in one decision matters.
    std::vector<std::string> gefragt;
    // The default answer is 0, no proposal; cases replace it to script a slot, and it receives the
    // table the routine was handed.
    std::function<int(Tisch&)> antwort = [](Tisch&) { return 0; };
    Kartenroutinen Routinen() {
        // Each routine logs its name before delegating to antwort, so inside antwort
        // gefragt.back() names the routine being asked. The lambdas capture this, so the Protokoll
        // must stay alive while the routines are called.
        auto r = [this](const char* name) {
            return [this, name](Tisch& t) {
                gefragt.push_back(name);
                return antwort(t);
            };
        };
        Kartenroutinen k;
        k.Ausspiel = r("Ausspiel");
        k.SoloAusspiel = r("SoloAusspiel");
        k.Bedienen = r("Bedienen");
        k.StechenOderAbwerfen = r("StechenOderAbwerfen");
        k.TrumpfBedienen = r("TrumpfBedienen");
        k.Abwerfen = r("Abwerfen");
        return k;
    }
};

// Seat 1 led the Herz-Koenig; seat 2 holds Pik first, then two Herz cards.
Tisch HerzGespielt() {
    Tisch t = KleinesBlatt({{}, {HerzKoenig, PikNeun}, {PikAs, HerzKoenig, HerzNeun}, {PikNeun}, {PikNeun}}, 1, 1);
    InDenStich(t, 1, 0);
    return t;
}

// Proposals are written as seat*100+index: 200 is seat 2's Pik-As, which does not follow Herz, 301
// a seat 3 card, 100 the Herz-Koenig already in the trick, 202 seat 2's Herz-Neun. Every rejected
// proposal gives way to index 1, seat 2's first Herz card, and leaves the rule code empty; only
// the accepted one keeps ZH1.
TEST(Kartenwahl, AProposalThatBreaksTheFollowRuleIsNoProposal) {
    struct {
        std::string name;
        int vorschlag;  // -1 none; else (seat * 100 + index)
        int erwartet;   // index in seat 2's list
        std::string code;
    } faelle[] = {
        {"no proposal", -1, 1, ""},
        {"a card that does not follow", 200, 1, ""},
        {"another seat's card", 301, 1, ""},
        {"the card already in the trick", 100, 1, ""},
        {"a card that follows", 202, 2, "ZH1"},
    };
    for (const auto& f : faelle) {
        Tisch t = HerzGespielt();
        Protokoll p;
        // Every scripted answer records ZH1 first, so the code left afterwards shows whether the
        // dispatcher kept that routine's explanation.
        p.antwort = [&](Tisch& t) {
            Erklaeren(t, Kanal::Box, "FarbeBedienen", "ZH1", "Mld.ZH1 Test");
            return f.vorschlag < 0 ? 0 : Slot(t, f.vorschlag / 100, f.vorschlag % 100);
        };
        // A stale code beforehand proves an empty expected code was cleared, not merely left
        // alone.
        t.Zensus.Regelcode = "alt";
        EXPECT_EQ(ComputerkarteWaehlen(t, 0, p.Routinen()), Slot(t, 2, f.erwartet)) << f.name;
        EXPECT_EQ(t.Zensus.Regelcode, f.code) << f.name;
    }
}

// Compared verbatim with the single message the display gets when a routine throws outside
// explanation mode.
const char* const FehlerText =
    "Im Programm ist ein Fehler (Nr. 9) aufgetreten!\n"
    "Dieser Fehler wird nun selbständig behoben, so daß Sie die Partie fortsetzen können.\n"
    "Wir (die Autoren) bitten Sie jedoch, uns über diesen Fehler\n"
    "sofort zu verständigen. Je eher wir von diesen Fehler erfahren,\n"
    "desto schneller können wir ihn beseitigen.\n"
    "Um uns dieses zu ermöglichen ist es jedoch erforderlich, daß Sie die Partie abspeichern (Befehl 'Partie "
    "speichern' im Menü 'Spiel') und uns die Diskette zukommen lassen. Für Ihre Mühe bedanken wir uns!";

// A routine that leaves look-ahead marks, a switched game type and a
// switched seat to move behind, then fails or proposes nothing.
int Unordentlich(Tisch& t, bool werfen) {
    // Marks seat 2's index 1 and seat 3's index 0 as played, switches to game type 5 with its
    // ranking, hands the turn to seat 4 and empties the trick count, all of which the dispatcher
    // has to undo.
    t.Platz(Slot(t, 2, 1)).Kartenort = Gespielt;
    t.Platz(Slot(t, 3, 0)).Kartenort = Gespielt;
    t.Spielart = 5;
    RangfolgeSetzen(t, 5);
    t.AmZug = 4;
    t.StichKartenzahl = 0;
    if (werfen) throw std::out_of_range("Testfehler");
    return 0;
}

// Both exits, a proposal of 0 and a thrown exception, must end with seat 2's fallback Herz-Koenig
// and deal, game type, seat to move and trick as before; only the throwing path reports, exactly
// once.
TEST(Kartenwahl, ADecisionLeavesTheDealAsItFoundItOnEveryExit) {
    for (bool werfen : {false, true}) {
        Tisch t = HerzGespielt();
        AufzeichnendeAnzeige anzeige;
        t.ports.anzeige = &anzeige;
        Protokoll p;
        p.antwort = [&](Tisch& t) { return Unordentlich(t, werfen); };
        const Tisch vorher = t;
        EXPECT_EQ(ComputerkarteWaehlen(t, 0, p.Routinen()), Slot(t, 2, 1)) << werfen;
        EXPECT_EQ(t.Spielblatt, vorher.Spielblatt) << werfen;
        EXPECT_EQ(t.Spielart, 1);
        EXPECT_EQ(t.AmZug, 2);
        EXPECT_EQ(t.StichKartenzahl, 1);
        EXPECT_EQ(t.StichKarten, vorher.StichKarten);
        if (werfen) {
            ASSERT_EQ(anzeige.fehler.size(), 1u);
            EXPECT_EQ(anzeige.fehler[0], FehlerText);
        } else {
            EXPECT_TRUE(anzeige.fehler.empty());
        }
    }
}

// With Programmmodus 1 the exception reaches the caller instead of becoming a display message, yet
// deal, game type and seat to move are still put back first.
TEST(Kartenwahl, InExplanationModeAFailureIsNotAbsorbedButTheDealIsRestored) {
    Tisch t = HerzGespielt();
    AufzeichnendeAnzeige anzeige;
    AufzeichnendeErklaerung erklaerung;
    t.ports.anzeige = &anzeige;
    t.ports.erklaerung = &erklaerung;
    t.Programmmodus = 1;
    Protokoll p;
    p.antwort = [](Tisch& t) { return Unordentlich(t, true); };
    const Tisch vorher = t;
    EXPECT_THROW(ComputerkarteWaehlen(t, 0, p.Routinen()), std::out_of_range);
    EXPECT_EQ(t.Spielblatt, vorher.Spielblatt);
    EXPECT_EQ(t.Spielart, 1);
    EXPECT_EQ(t.AmZug, 2);
    EXPECT_TRUE(anzeige.fehler.empty());
}

// Seat 2 decides. Leading asks Ausspiel, or SoloAusspiel when seat 2 believes seat 4 the soloist.
// A trump lead asks TrumpfBedienen if seat 2 holds trump, else Abwerfen; a plain suit it holds
// asks Bedienen even with a solo believed. Void in the suit, it asks StechenOderAbwerfen when
// holding trump and falls through to Abwerfen only on no proposal; void without trump goes
// straight to Abwerfen.
TEST(Kartenwahl, DispatchByTrickAndBelief) {
    struct {
        std::string name;
        Haende haende;        // seat 2 decides
        int ausspieler;       // 0: seat 2 leads
        bool soloGeglaubt;
        int stechen;          // what the ruff routine answers (index in seat 2's list, -1 none)
        std::vector<std::string> gefragt;
    } faelle[] = {
        {"lead", {{}, {PikNeun}, {PikAs}, {}, {}}, 0, false, -1, {"Ausspiel"}},
        {"solo lead", {{}, {PikNeun}, {PikAs}, {}, {}}, 0, true, -1, {"SoloAusspiel"}},
        {"trump led and held", {{}, {KaroNeun}, {PikAs, KaroKoenig}, {}, {}}, 1, false, -1, {"TrumpfBedienen"}},
        {"trump led, none held", {{}, {KaroNeun}, {PikAs}, {}, {}}, 1, false, -1, {"Abwerfen"}},
        {"plain suit held", {{}, {PikNeun}, {KaroNeun, PikAs}, {}, {}}, 1, false, -1, {"Bedienen"}},
        {"plain suit held, solo believed", {{}, {PikNeun}, {KaroNeun, PikAs}, {}, {}}, 1, true, -1, {"Bedienen"}},
        {"void, ruff has nothing", {{}, {PikNeun}, {KaroNeun, HerzAs}, {}, {}}, 1, false, -1, {"StechenOderAbwerfen", "Abwerfen"}},
        {"void, ruff proposes", {{}, {PikNeun}, {KaroNeun, HerzAs}, {}, {}}, 1, false, 0, {"StechenOderAbwerfen"}},
        {"void and out of trump", {{}, {PikNeun}, {HerzAs}, {}, {}}, 1, false, -1, {"Abwerfen"}},
    };
    for (const auto& f : faelle) {
        Tisch t = KleinesBlatt(f.haende, 1, 2);
        if (f.ausspieler) InDenStich(t, f.ausspieler, 0);
        if (f.soloGeglaubt) t.Wissen.ParteiVermutung[2][4] = Solist;
        Protokoll p;
        // Only the ruff routine proposes, and only in the case that scripts an index for it.
        p.antwort = [&](Tisch& t) {
            return p.gefragt.back() == "StechenOderAbwerfen" && f.stechen >= 0 ? Slot(t, 2, f.stechen) : 0;
        };
        ComputerkarteWaehlen(t, 0, p.Routinen());
        EXPECT_EQ(p.gefragt, f.gefragt) << f.name;
    }
}

// Pik-Neun, Pik-As and Pik-Zehn lie, so seat 2's As leads the trick, worth 0 + 11 + 10 = 21. Seat
// 4 is void in Pik but holds the Karo-Neun, so the ruff routine comes first, proposes nothing, and
// Abwerfen's Herz-As at index 1 is played with an explanation naming the empty ruff routine.
TEST(Kartenwahl, FollowDispatcherSetsTheTrickValuesAndExplainsADiscard) {
    Tisch t = KleinesBlatt({{}, {PikNeun}, {PikAs, KaroKoenig}, {PikZehn}, {KaroNeun, HerzAs}}, 1, 1);
    AufzeichnendeErklaerung erklaerung;
    t.ports.erklaerung = &erklaerung;
    t.Programmmodus = 1;
    InDenStich(t, 1, 0);
    InDenStich(t, 2, 0);
    InDenStich(t, 3, 0);
    Protokoll p;
    p.antwort = [&](Tisch& t) { return p.gefragt.back() == "Abwerfen" ? Slot(t, 4, 1) : 0; };
    EXPECT_EQ(ComputerkarteWaehlen(t, 0, p.Routinen()), Slot(t, 4, 1));
    EXPECT_EQ(t.Zensus.Stichfuehrer, 2);
    EXPECT_EQ(t.Zensus.Stichwert, 21);
    EXPECT_TRUE(erklaerung.Enthaelt(
        "Werfe ab, weil ich in  S t e c h e n  o d e r  A b w e r f e n  keine Antwort gefunden habe!?"));
}

// Modes 3 and 1 both store the rule code, but only mode 1 passes the entry to the port; Hinweisen
// takes no code and leaves the stored one.
TEST(Kartenwahl, ExplanationsRecordTheRuleCodeAndReachThePortOnlyInExplanationMode) {
    for (int modus : {3, 1}) {
        Tisch t;
        AufzeichnendeErklaerung e;
        t.ports.erklaerung = &e;
        t.Programmmodus = modus;
        Erklaeren(t, Kanal::Titel, "AusspielWaehlen", "A12", "Spiele aus.");
        EXPECT_EQ(t.Zensus.Regelcode, "A12");
        EXPECT_EQ(e.eintraege.size(), modus == 1 ? 1u : 0u);
        Hinweisen(t, Kanal::Box, "FolgekarteWaehlen", "Nur ein Hinweis.");
        EXPECT_EQ(t.Zensus.Regelcode, "A12");
    }
}

// --- The mood of the game ---------------------------------------------------

TEST(Kartenwahl, TheMoodIsDrawnAtTheFirstComputerDecisionOfEachGame) {
    // Each case plays two games scripted with one draw each: 0.5 gives a mood of 51, 0.999 gives
    // 100. The first decision draws wherever in the trick it falls; Aufgebraucht then confirms the
    // single draw was taken.
    struct {
        std::string name;
        int ausspieler;
        int liegend;  // cards already in the trick when the first decision comes
    } faelle[] = {
        {"seat 2 leads", 2, 0},
        {"seat 2 after the human led", 1, 1},
        {"a hint for the human leading", 1, 0},
        {"seat 3 after a remote human in seat 2", 1, 2},
        {"seat 4 fourth", 1, 3},
    };
    for (const auto& f : faelle) {
        for (int spiel = 1; spiel <= 2; ++spiel) {
            Tisch t = KleinesBlatt({{}, {PikNeun, PikNeun}, {PikKoenig, PikKoenig}, {PikZehn, PikZehn}, {PikAs, PikAs}}, 1,
                                   f.ausspieler);
            SkriptZufall zufall{spiel == 1 ? 0.5 : 0.999};
            t.ports.zufall = &zufall;
            int sitz = f.ausspieler;
            // Lays liegend cards from consecutive seats starting at the leader, so the decision
            // falls to the seat after them.
            for (int k = 0; k < f.liegend; ++k, sitz = sitz % 4 + 1) InDenStich(t, sitz, 0);
            Protokoll p;
            ComputerkarteWaehlen(t, 0, p.Routinen());
            EXPECT_EQ(t.Wissen.Risikolaune, spiel == 1 ? 51 : 100) << f.name;
            // The next seat's decision in the same game draws nothing.
            InDenStich(t, t.AmZug, 0);
            // A fourth card completes the trick, so no decision follows.
            if (t.StichKartenzahl < 4) ComputerkarteWaehlen(t, 0, p.Routinen());
            EXPECT_TRUE(zufall.Aufgebraucht()) << f.name;
        }
    }
}

// After SpielZuruecksetzen the next decision draws again: 0.0 gives a mood of 1, 0.25 gives 26.
TEST(Kartenwahl, TheMoodIsDrawnAgainAfterTheReset) {
    Tisch t = KleinesBlatt({{}, {PikNeun}, {PikKoenig}, {PikZehn}, {PikAs}}, 1, 2);
    SkriptZufall zufall{0.0, 0.25};
    t.ports.zufall = &zufall;
    Protokoll p;
    ComputerkarteWaehlen(t, 0, p.Routinen());
    EXPECT_EQ(t.Wissen.Risikolaune, 1);
    SpielZuruecksetzen(t);
    t.AmZug = 3;
    ComputerkarteWaehlen(t, 0, p.Routinen());
    EXPECT_EQ(t.Wissen.Risikolaune, 26);
    EXPECT_TRUE(zufall.Aufgebraucht());
}

// With -1 the choice returns 0 and only sets the pigs: pigs are announced, so seat 2's two Karo
// aces are raised though seat 3 decides. The planted EigeneAnzahl 7 and TruempfeImSpiel 9 survive
// and nothing is drawn, so no census or mood step ran.
TEST(Kartenwahl, ThePigStepAloneDrawsNothingAndLeavesTheCensus) {
    Tisch t = KleinesBlatt({{}, {PikNeun}, {KaroAs, KaroAs}, {PikZehn}, {PikAs}}, 1, 3);
    SkriptZufall zufall;
    t.ports.zufall = &zufall;
    t.Regeln.Zwei_Schweine = -1;
    t.Regeln.Schweine_ansagen = -1;
    t.Schweinebesitzer = 2;
    t.Wissen.Lage[3].EigeneAnzahl = 7;
    t.Zensus.TruempfeImSpiel = 9;
    const Computerwissen wissen = t.Wissen;
    EXPECT_EQ(ComputerkarteWaehlen(t, -1), 0);
    EXPECT_EQ(t.Platz(Slot(t, 2, 0)).Rangwert, SchweinRang);
    EXPECT_EQ(t.Platz(Slot(t, 2, 1)).Rangwert, SchweinRang);
    EXPECT_EQ(t.Wissen, wissen);
    EXPECT_EQ(t.Zensus.TruempfeImSpiel, 9);
    EXPECT_EQ(zufall.Gezogen(), 0);
}

// --- The pigs as the deciding seat may know them ----------------------------

TEST(Kartenwahl, PigView) {
    // Seat 2 holds both Karo aces and may have led one of them; seat 3 holds
    // the ace of a Supersau; seat 1 the joker, which is never a pig.
    struct {
        // Rule switches are -1 on, 0 off; solo is a game type, or 0 for the normal game.
        std::string name;
        int zweiSchweine, ansagen, stille, solo;
        int schweinebesitzer, supersau, gezeigt, amZug;
        bool asImStich;                   // seat 2 led its first ace
        std::vector<int> schweinVorher;   // raised Karo aces before: seat*100+index
        std::vector<int> schweinNachher;  // raised Karo aces after
        int besitzerNachher;
    } faelle[] = {
        {"holder decides: raised", -1, 0, 0, 0, 2, 0, 0, 2, false, {}, {200, 201}, 2},
        {"another seat decides: lowered again", -1, 0, 0, 0, 2, 0, 0, 3, false, {200, 201}, {}, 2},
        {"announced: every ace, also in the trick", -1, -1, 0, 0, 2, 0, 0, 3, true, {}, {200, 201}, 2},
        {"shown: raised for everybody, also in the trick", -1, 0, 0, 0, 2, 0, 2, 3, true, {}, {200, 201}, 2},
        {"not shown: the led ace stays a fox", -1, 0, 0, 0, 2, 0, 0, 3, true, {}, {}, 2},
        {"a Herz solo has no pigs", -1, -1, 0, 2, 2, 0, 0, 3, false, {}, {}, 2},
        {"silent Supersau, its holder decides", 0, 0, -1, 0, 0, 3, 0, 3, false, {}, {300}, 3},
        {"silent Supersau, another seat decides", 0, 0, -1, 0, 0, 3, 0, 1, false, {300}, {}, 3},
    };
    for (const auto& f : faelle) {
        const int art = f.solo ? f.solo : 1;
        const bool supersau = f.supersau != 0;
        // Supersau cases give seat 3 one Karo-As at index 0; otherwise seat 2 holds both at
        // indices 0 and 1.
        Tisch t = KleinesBlatt({{},
                                {PikNeun, Joker},
                                supersau ? std::vector<int>{PikNeun, PikNeun} : std::vector<int>{KaroAs, KaroAs},
                                supersau ? std::vector<int>{KaroAs, PikNeun} : std::vector<int>{PikNeun},
                                {PikNeun}},
                               art, 2);
        if (f.asImStich) InDenStich(t, 2, 0);
        t.Regeln.Zwei_Schweine = f.zweiSchweine;
        t.Regeln.Schweine_ansagen = f.ansagen;
        t.Regeln.Stille_befoerderung = f.stille;
        t.Schweinebesitzer = f.schweinebesitzer;
        t.Supersaubesitzer = f.supersau;
        if (f.gezeigt) t.Spieler[f.gezeigt].SchweineGezeigt = 1;
        if (art == 1) {
            ASSERT_EQ(t.Platz(Slot(t, 1, 1)).Rangwert, SchweinRang);
        }
        // Pre-raised aces let the cases check that a seat not allowed to know the pigs lowers them
        // again.
        for (int k : f.schweinVorher) t.Platz(Slot(t, k / 100, k % 100)).Rangwert = SchweinRang;
        t.AmZug = f.amZug;
        ComputerkarteWaehlen(t, -1);
        for (int k : {200, 201, 300}) {
            const Kartenplatz& p = t.Platz(Slot(t, k / 100, k % 100));
            // Only Karo aces are checked: raised ones must rank SchweinRang, others 32, the rank
            // the cases expect of a fox.
            if (p.Kartencode != KaroAs) continue;
            const bool erhoben =
                std::find(f.schweinNachher.begin(), f.schweinNachher.end(), k) != f.schweinNachher.end();
            EXPECT_EQ(p.Rangwert, erhoben ? SchweinRang : 32) << f.name << " card " << k;
        }
        if (art == 1) {
            EXPECT_EQ(t.Platz(Slot(t, 1, 1)).Rangwert, SchweinRang) << f.name << ": the joker";
        }
        EXPECT_EQ(t.Schweinebesitzer, f.besitzerNachher) << f.name;
    }
}

// Seat 1's knowledge marks one, two or three seats void in trump, the third mark going to seat 4,
// so seat 3, holding both Karo aces, is never marked. Only with exactly two marks, seats 1 and 2,
// does seat 1 name seat 3 the pig holder, raise both aces and explain it; one or three marks
// change nothing.
TEST(Kartenwahl, PigHolderFoundWhenTwoSeatsAreKnownOutOfTrump) {
    for (int frei : {1, 2, 3}) {
        Tisch t = KleinesBlatt({{}, {PikNeun}, {KreuzDame}, {KaroAs, KaroAs}, {HerzNeun}}, 1, 1);
        AufzeichnendeErklaerung e;
        t.ports.erklaerung = &e;
        t.Programmmodus = 1;
        t.Regeln.Zwei_Schweine = -1;
        for (int i = 1; i <= frei; ++i) t.Wissen.TrumpfFrei[1][i == 3 ? 4 : i] = -1;
        ComputerkarteWaehlen(t, -1);
        const bool erkannt = frei == 2;
        EXPECT_EQ(t.Schweinebesitzer, erkannt ? 3 : 0) << frei;
        EXPECT_EQ(t.Platz(Slot(t, 3, 0)).Rangwert, erkannt ? SchweinRang : 32) << frei;
        EXPECT_EQ(t.Platz(Slot(t, 3, 1)).Rangwert, erkannt ? SchweinRang : 32) << frei;
        EXPECT_EQ(e.Enthaelt("Spieler 1 merkt, daß Spieler 3  ein Schweinehirt ist !!!"), erkannt) << frei;
    }
}

// --- Census and the voids it reveals ----------------------------------------

TEST(Kartenwahl, TrumpVoidsFromTheCensus) {
    struct {
        std::string name;
        Haende haende;             // seat 1 decides
        std::vector<int> schweine; // raised Karo aces: seat*100+index
        int besitzer;
        // frei[0] is unused; frei[j] is seat 1's expected TrumpfFrei entry for seat j, -1 meaning
        // marked void.
        std::array<int, 5> frei;   // expected TrumpfFrei(1, j)
    } faelle[] = {
        {"no foreign trump", {{}, {KreuzDame, PikNeun}, {PikAs}, {HerzAs}, {PikNeun}}, {}, 0, {0, 0, -1, -1, -1}},
        {"only the holder's pigs are out", {{}, {KreuzDame, KaroNeun}, {KaroAs, KaroAs}, {PikNeun}, {HerzNeun}}, {200, 201}, 2, {0, 0, 0, -1, -1}},
        {"the joker is no pig", {{}, {KreuzDame, KaroNeun}, {KaroAs, KaroAs}, {Joker}, {PikNeun}}, {200, 201, 300}, 2, {0, 0, 0, 0, 0}},
        {"the own raised ace counts once", {{}, {KaroAs, KreuzDame}, {KaroAs}, {KaroNeun}, {PikNeun}}, {100, 200}, 2, {0, 0, 0, 0, 0}},
        {"nobody holds trump", {{}, {PikNeun}, {PikAs}, {HerzAs}, {PikNeun}}, {}, 0, {0, -1, -1, -1, -1}},
    };
    // Seat 1 decides; with only seat 2's pigs outside, seats 3 and 4 are marked and seat 2 is not,
    // and with no trump anywhere seat 1 marks itself too.
    for (const auto& f : faelle) {
        Tisch t = KleinesBlatt(f.haende, 1, 1);
        for (int k : f.schweine) t.Platz(Slot(t, k / 100, k % 100)).Rangwert = SchweinRang;
        t.Schweinebesitzer = f.besitzer;
        t.Zensus.HoechsterFremdtrumpf = 77;
        TrumpfZensusErheben(t);
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(t.Wissen.TrumpfFrei[1][j], f.frei[j]) << f.name << " seat " << j;
        if (f.frei[2] == -1 && f.frei[3] == -1 && f.frei[4] == -1) {
            EXPECT_EQ(t.Zensus.FremdeTruempfe, 0) << f.name;
            EXPECT_EQ(t.Zensus.HoechsterFremdtrumpf, 0) << f.name << ": no foreign trump is none, not a stale value";
        }
    }
}

// Seat 1 decides, holding Pik-As, Pik-Neun, Kreuz-Dame and Herz-Koenig; classes are 1 trump, 2
// Herz, 3 Pik, 4 Kreuz. Seat 4's Kreuz-As is marked played, so Kreuz counts nothing and seat 1
// marks itself void there and in classes 5 to 7. No Pik is outside, so seats 2 to 4 are marked
// void in Pik, in seat 1's row only.
TEST(Kartenwahl, SuitCensusAndSuitVoids) {
    Tisch t = KleinesBlatt({{}, {PikAs, PikNeun, KreuzDame, HerzKoenig}, {HerzAs, KaroNeun}, {HerzNeun}, {KreuzAs}}, 1, 1);
    // Stale values the census must overwrite.
    t.Wissen.Lage[3].EigeneAnzahl = 0;
    t.Wissen.Lage[4].EigeneAnzahl = 5;  // left over from an earlier decision
    t.Wissen.Lage[4].HoechsteImSpiel = 32;
    t.Platz(Slot(t, 4, 0)).Kartenort = Gespielt;  // no Kreuz is left in any hand
    FarbZensusErheben(t);
    const Farblage& pik = t.Wissen.Lage[3];
    EXPECT_EQ(pik.EigeneHoechste, Slot(t, 1, 0));
    EXPECT_EQ(pik.EigeneNiedrigste, Slot(t, 1, 1));
    EXPECT_EQ(pik.NochImSpiel, 2);
    EXPECT_EQ(pik.EigeneAnzahl, 2);
    EXPECT_EQ(pik.FremdeAnzahl, 0);
    EXPECT_EQ(pik.HoechsteImSpiel, 32);
    const Farblage& herz = t.Wissen.Lage[2];
    EXPECT_EQ(herz.NochImSpiel, 3);
    EXPECT_EQ(herz.FremdeAnzahl, 2);
    EXPECT_EQ(herz.HoechsteImSpiel, 16);  // the Herz-As
    EXPECT_EQ(t.Wissen.Lage[1].EigeneAnzahl, 1);
    EXPECT_EQ(t.Wissen.Lage[1].FremdeAnzahl, 1);
    const Farblage& kreuz = t.Wissen.Lage[4];
    EXPECT_EQ(kreuz.NochImSpiel, 0);
    EXPECT_EQ(kreuz.EigeneAnzahl, 0);
    EXPECT_EQ(kreuz.FremdeAnzahl, 0);
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(t.Wissen.FarbeFrei[1][j][3], j == 1 ? 0 : -1) << "Pik, seat " << j;
        EXPECT_EQ(t.Wissen.FarbeFrei[1][j][2], 0) << "Herz, seat " << j;
        EXPECT_EQ(t.Wissen.FarbeFrei[1][j][1], 0) << "trump, seat " << j;
    }
    EXPECT_EQ(t.Wissen.FarbeFrei[1][1][4], -1);
    for (int c = 5; c <= 7; ++c) EXPECT_EQ(t.Wissen.FarbeFrei[1][1][c], -1) << c;
    EXPECT_EQ(t.Wissen.FarbeFrei[2][1][3], 0);  // only the deciding seat learns
    // The census marks classes up to 7; the next deal must start without any of them.
    SpielZuruecksetzen(t);
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(t.Wissen.FarbeFrei[1][1][c], 0) << c;
}

}  // namespace
