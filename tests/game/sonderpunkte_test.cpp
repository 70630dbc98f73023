/*
 * Checks the special points credited for one finished trick, driven by a table of cases. Each
 * case's setup lambda deals, lays the trick and sets rules and parties on a fresh Spieltisch. The
 * test then evaluates the trick, counts its eyes and calls SonderpunkteWerten. It compares the
 * seats' points, the boxes, clips and icons the recording ports received, and the trick's log
 * entry with the case. The helper Stich gives each seat only the card it plays, so the four cards
 * alone decide the winner. A separate test reads the icon list the display port writes into the
 * table.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/sonderpunkte.h"
#include "game/stich.h"
#include "spieltisch.h"

namespace dozo::test {
namespace {

using Box = AnzeigeProtokoll::Box;
using Clips = std::vector<std::pair<int, bool>>;

// One scoring case, named for gtest. The boxes, clips and icons list every call the recording
// ports must receive, in call order.
struct Punktefall {
    const char* name;
    std::function<void(Spieltisch&)> aufbauen;  // deals, lays the trick, sets rules and parties
    // Indexed by seat 1 to 4; slot 0 is never compared.
    std::array<int, 5> sonderpunkte;
    std::vector<Box> boxen;
    // Pairs of clip number and the wait flag, as TonProtokoll records them.
    Clips clips;
    Icons icons;
    std::array<int, 4> protokoll;  // ProtokollSonderpunkte of the trick: 0, seat, kind, value
};
// Lets gtest print a failing case by its name instead of the struct's raw bytes.
void PrintTo(const Punktefall& f, std::ostream* os) { *os << f.name; }

// Each seat holds exactly the card it plays to the trick.
void Stich(Spieltisch& st, int leader, const std::vector<int>& karten, int spielart = 1) {
    // Indexed by seat; entry 0 stays empty because seats start at 1.
    std::array<std::vector<int>, 5> haende;
    // Maps play position p to its seat. With leader 2: p=1 gives seat 2, p=3 gives (2+3-2)%4+1 =
    // 4, and p=4 wraps to seat 1.
    for (int p = 1; p <= 4; ++p) haende[(leader + p - 2) % 4 + 1] = {karten[p - 1]};
    // A spielart other than 1 makes Austeilen rank the cards for a solo and set SoloSpiel to -1.
    st.Austeilen(haende, spielart);
    // The cards are laid without being played, and AmZug ends on the seat of the fourth card.
    st.StichLegen(leader, karten);
}

// Makes the current trick, FertigeStiche + 1, the last one. With 48 cards there are 12 tricks, so
// FertigeStiche becomes 11.
void LetzterStich(Spieltisch& st) { st.t.FertigeStiche = st.t.Kartenzahl / 4 - 1; }

class Sonderpunkte : public ::testing::TestWithParam<Punktefall> {};

TEST_P(Sonderpunkte, GutschriftBoxenUndClips) {
    const Punktefall& f = GetParam();
    Spieltisch st;
    f.aufbauen(st);
    // The winner is stored in AmZug and read as w.
    st.t.AmZug = StichAuswerten(st.t);
    const int w = st.t.AmZug;
    // The eyes are counted before scoring, so the winner's Stichaugen can be compared with them
    // afterwards.
    const int augen = StichAugenZaehlen(st.t);
    SonderpunkteWerten(st.t);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(st.t.Spieler[s].Sonderpunkte, f.sonderpunkte[s]) << "seat " << s;
    EXPECT_EQ(st.anzeige.boxen, f.boxen);
    EXPECT_EQ(st.ton.clips, f.clips);
    EXPECT_EQ(st.anzeige.icons, f.icons);
    // The current trick's log entry sits at FertigeStiche + 1.
    EXPECT_EQ(st.t.Protokoll[st.t.FertigeStiche + 1].ProtokollSonderpunkte, f.protokoll);
    // The trick itself goes to the winner in every case.
    EXPECT_EQ(st.t.Spieler[w].GewonneneStiche, 1);
    EXPECT_EQ(st.t.Spieler[w].Stichaugen, augen);
    EXPECT_EQ(st.t.LetzterGewinner, w);
    EXPECT_EQ(st.t.Protokoll[st.t.FertigeStiche + 1].ProtokollGewinner, w);
}

const std::vector<int> kVierZehnen{PikZehn, PikZehn, KreuzZehn, KreuzZehn};  // 40 eyes, seat 1 wins

INSTANTIATE_TEST_SUITE_P(
    Faelle, Sonderpunkte,
    ::testing::Values(
        Punktefall{"Dozorudizo40",
                   [](Spieltisch& s) {
                       // Four tens make 40 eyes. Seat 1's box reads "Sie" even with parties
                       // hidden, and every Dozorudizo case here leaves the log's special-point
                       // entry at zero.
                       Stich(s, 1, kVierZehnen);
                       s.Parteien(RePartei, KontraPartei, RePartei, KontraPartei, false);
                   },
                   {0, 1, 0, 0, 0},
                   {{10, "Dozorudizo!", "Sonderpunkt für Sie."}},
                   {{13, true}, {19, false}},
                   {{1, 10}},
                   {0, 0, 0, 0}},
        // No four cards make 39 eyes; one card's eyes are set by hand.
        Punktefall{"Dozorudizo39",
                   [](Spieltisch& s) {
                       Stich(s, 1, kVierZehnen);
                       // StichKarten[4] is the fourth card played, a ten. Setting it to 9 eyes
                       // gives 10+10+10+9 = 39, and nothing is credited.
                       s.t.Platz(s.t.StichKarten[4]).Kartenaugen = 9;
                   },
                   {0, 0, 0, 0, 0}, {}, {}, {}, {0, 0, 0, 0}},
        Punktefall{"DozorudizoMitParteiform",
                   [](Spieltisch& s) {
                       // Seat 2 leads, and its first Pik ten takes the trick among equal cards, so
                       // the point and the icon go to seat 2.
                       Stich(s, 2, kVierZehnen);
                       s.Parteien(RePartei, KontraPartei, RePartei, KontraPartei, true);
                       // With ParteienBekannt set, the box names the winner's party rather than
                       // the seat.
                       s.t.ParteienBekannt = -1;
                   },
                   {0, 0, 1, 0, 0},
                   {{10, "Dozorudizo!", "Sonderpunkt für die Kontra-Partei."}},
                   {{13, true}, {19, false}},
                   {{2, 10}},
                   {0, 0, 0, 0}},
        Punktefall{"DozorudizoOhneBoxWartetDerClip",
                   [](Spieltisch& s) {
                       Stich(s, 1, kVierZehnen);
                       // Without boxes, the second clip, 19, is recorded with waiting on instead
                       // of off.
                       s.t.Einst.Boxen = 0;
                   },
                   {0, 1, 0, 0, 0}, {}, {{13, true}, {19, true}}, {{1, 10}}, {0, 0, 0, 0}},
        Punktefall{"DozorudizoImSoloOhneRegel", [](Spieltisch& s) { Stich(s, 1, kVierZehnen, 8); },
                   {0, 0, 0, 0, 0}, {}, {}, {}, {0, 0, 0, 0}},
        Punktefall{"DozorudizoImSoloMitRegel",
                   [](Spieltisch& s) {
                       // Spielart 8 deals a solo. Dozorudizo scores there only when
                       // Sopu_lumo_b_Solo is set, as the case without the rule shows.
                       Stich(s, 1, kVierZehnen, 8);
                       s.t.Regeln.Sopu_lumo_b_Solo = -1;
                   },
                   {0, 1, 0, 0, 0},
                   {{10, "Dozorudizo!", "Sonderpunkt für Sie."}},
                   {{13, true}, {19, false}},
                   {{1, 10}},
                   {0, 0, 0, 0}},
        Punktefall{"DozorudizoAuchBeimStillenSolo",
                   [](Spieltisch& s) {
                       Stich(s, 1, kVierZehnen);
                       // StilleHochzeit 3 still credits Dozorudizo. The Herzstich case with the
                       // same value shows the box, clips and log but credits no point.
                       s.t.StilleHochzeit = 3;
                   },
                   {0, 1, 0, 0, 0},
                   {{10, "Dozorudizo!", "Sonderpunkt für Sie."}},
                   {{13, true}, {19, false}},
                   {{1, 10}},
                   {0, 0, 0, 0}},
        Punktefall{"FuchsGefangenGezeigt",
                   [](Spieltisch& s) {
                       // Seat 2 leads its Karo ace and seat 4 wins with the Kreuz Dame, so seat 4
                       // catches seat 2's fox.
                       Stich(s, 2, {KaroAs, KaroNeun, KreuzDame, KaroKoenig});
                       // Shown parties put the fox's owner (Kontra) against the winner (Re). That
                       // yields the "Gefangener Fuchs" box of kind 3 and the log entry 0, 4, 3, 1.
                       s.Parteien(KontraPartei, KontraPartei, RePartei, RePartei, true);
                   },
                   {0, 0, 0, 0, 1},
                   {{3, "Gefangener Fuchs!", "1 Sonderpunkt für die Re-Partei."}},
                   {{13, true}, {14, false}},
                   {{4, 3}},
                   {0, 4, 3, 1}},
        Punktefall{"FuchsGefangenUngezeigt",
                   [](Spieltisch& s) {
                       Stich(s, 2, {KaroAs, KaroNeun, KreuzDame, KaroKoenig});
                       // With parties hidden, the point is still credited, but as a provisional
                       // kind-2 box and icon with clip 20. The log stays at zero.
                       s.Parteien(KontraPartei, KontraPartei, RePartei, RePartei, false);
                   },
                   {0, 0, 0, 0, 1},
                   {{2, "Fuchs im Stich!", "Eventuell ein Sonderpunkt für Spieler4."}},
                   {{20, false}},
                   {{4, 2}},
                   {0, 0, 0, 0}},
        Punktefall{"FuchsVomPartner",
                   [](Spieltisch& s) {
                       Stich(s, 2, {KaroAs, KaroNeun, KreuzDame, KaroKoenig});
                       // Seats 2 and 4 are both Re, so a fox caught from a partner scores nothing
                       // at all.
                       s.Parteien(KontraPartei, RePartei, KontraPartei, RePartei, true);
                   },
                   {0, 0, 0, 0, 0}, {}, {}, {}, {0, 0, 0, 0}},
        Punktefall{"ZweiFuechseGefangen",
                   [](Spieltisch& s) {
                       // Seats 2 and 3 each give a Karo ace to seat 4 of the other party. That
                       // gives 2 points, two icons, the plural text and the value 2 in the log.
                       Stich(s, 2, {KaroAs, KaroAs, KreuzDame, KaroKoenig});
                       s.Parteien(KontraPartei, KontraPartei, KontraPartei, RePartei, true);
                   },
                   {0, 0, 0, 0, 2},
                   {{3, "Gefangene Füchse!", "2 Sonderpunkte für die Re-Partei."}},
                   {{12, true}, {15, false}},
                   {{4, 3}, {4, 3}},
                   {0, 4, 3, 2}},
        Punktefall{"StillesSoloDesMenschenEndetVorDenFuechsen",
                   [](Spieltisch& s) {
                       Stich(s, 2, {KaroAs, KaroNeun, KreuzDame, KaroKoenig});
                       s.Parteien(Solist, KontraPartei, KontraPartei, KontraPartei, true);
                       // With seat 1 as Solist and StilleHochzeit 1, the caught fox produces no
                       // point, box, clip, icon or log entry.
                       s.t.StilleHochzeit = 1;
                   },
                   {0, 0, 0, 0, 0}, {}, {}, {}, {0, 0, 0, 0}},
        Punktefall{"KarlchenImLetztenStich",
                   [](Spieltisch& s) {
                       // Seat 1 leads the Kreuz Bube and keeps the trick against the Herz Bube.
                       Stich(s, 1, {KreuzBube, KaroNeun, KaroKoenig, HerzBube});
                       // Parties stay hidden, yet the box names the Kontra party and the log
                       // records 0, 1, 4, 1.
                       s.Parteien(KontraPartei, RePartei, KontraPartei, RePartei, false);
                       LetzterStich(s);
                   },
                   {0, 1, 0, 0, 0},
                   {{4, "Karlchen Müller!", "1 Sonderpunkt für die Kontra-Partei."}},
                   {{13, true}, {17, true}},
                   {{1, 4}},
                   {0, 1, 4, 1}},
        Punktefall{"KarlchenNichtVorDemLetztenStich",
                   [](Spieltisch& s) {
                       Stich(s, 1, {KreuzBube, KaroNeun, KaroKoenig, HerzBube});
                       // FertigeStiche 5 leaves this trick short of the last one, so the same
                       // Karlchen scores nothing.
                       s.t.FertigeStiche = 5;
                   },
                   {0, 0, 0, 0, 0}, {}, {}, {}, {0, 0, 0, 0}},
        Punktefall{"DoppelKarlchen",
                   [](Spieltisch& s) {
                       // Seat 3 leads a Kreuz Bube and wins. Seat 1's second Kreuz Bube comes from
                       // seat 3's Re partner.
                       Stich(s, 3, {KreuzBube, KaroNeun, KreuzBube, KaroKoenig});
                       s.Parteien(RePartei, KontraPartei, RePartei, KontraPartei, false);
                       // Only with Sopu_doppelkarlchen do both jacks count, giving 2 points and
                       // two icons.
                       s.t.Regeln.Sopu_doppelkarlchen = -1;
                       LetzterStich(s);
                   },
                   {0, 0, 0, 2, 0},
                   {{4, "Doppel-Karlchen!", "2 Sonderpunkte für die Re-Partei."}},
                   {{12, true}, {18, true}},
                   {{3, 4}, {3, 4}},
                   {0, 3, 4, 2}},
        Punktefall{"FuchsImLetztenStich",
                   [](Spieltisch& s) {
                       // Seat 1 wins with its own Karo ace in the last trick, which scores only
                       // under Sopu_Fuchs.
                       Stich(s, 1, {KaroAs, KaroNeun, KaroKoenig, HerzNeun});
                       s.Parteien(RePartei, KontraPartei, KontraPartei, RePartei, false);
                       s.t.Regeln.Sopu_Fuchs = -1;
                       LetzterStich(s);
                   },
                   {0, 1, 0, 0, 0},
                   {{2, "Fuchs im letzten Stich!", "1 Sonderpunkt für die Re-Partei."}},
                   {{13, true}, {16, true}},
                   {{1, 2}},
                   {0, 1, 2, 1}},
        // Both are credited; the Karlchen is logged after the fox and stays.
        Punktefall{"FuchsGefangenUndKarlchenImLetztenStich",
                   [](Spieltisch& s) {
                       // Seat 2 leads the fox and seat 1 wins with the Kreuz Bube in the last
                       // trick.
                       Stich(s, 2, {KaroAs, KaroNeun, KaroKoenig, KreuzBube});
                       s.Parteien(RePartei, KontraPartei, KontraPartei, RePartei, true);
                       LetzterStich(s);
                   },
                   {0, 2, 0, 0, 0},
                   {{3, "Gefangener Fuchs!", "1 Sonderpunkt für die Re-Partei."},
                    {4, "Karlchen Müller!", "1 Sonderpunkt für die Re-Partei."}},
                   {{13, true}, {14, false}, {13, true}, {17, true}},
                   {{1, 3}, {1, 4}},
                   {0, 1, 4, 1}},
        Punktefall{"GefangeneDolleGezeigt",
                   [](Spieltisch& s) {
                       // Seat 1 leads a Herz ten and seat 3 plays the second one.
                       Stich(s, 1, {HerzZehn, KaroNeun, HerzZehn, KaroKoenig});
                       // With Regeln.HerzZehn at 0, seat 3's later Herz ten beats seat 1's, so
                       // seat 3 is credited.
                       s.t.Regeln.HerzZehn = 0;
                       s.t.Regeln.Sopu_Dollenschlag = -1;
                       s.Parteien(KontraPartei, KontraPartei, RePartei, RePartei, true);
                       // Parties are shown and known, so the point is final. The box names Re and
                       // the log records 0, 3, 18, 1.
                       s.t.ParteienBekannt = -1;
                   },
                   {0, 0, 0, 1, 0},
                   {{18, "Gefangene Dolle!", "1 Sonderpunkt für die Re-Partei."}},
                   {{13, true}, {46, false}},
                   {{3, 18}},
                   {0, 3, 18, 1}},
        Punktefall{"GeschlageneDolleUngezeigt",
                   [](Spieltisch& s) {
                       Stich(s, 1, {HerzZehn, KaroNeun, HerzZehn, KaroKoenig});
                       s.t.Regeln.HerzZehn = 0;
                       s.t.Regeln.Sopu_Dollenschlag = -1;
                       // With parties hidden, the box becomes the provisional kind 14 "Geschlagene
                       // Dolle" with clip 40. The log stays at zero.
                       s.Parteien(KontraPartei, KontraPartei, RePartei, RePartei, false);
                   },
                   {0, 0, 0, 1, 0},
                   {{14, "Geschlagene Dolle im Stich!", "Eventuell Sonderpunkt für Spieler3."}},
                   {{40, true}},
                   {{3, 14}},
                   {0, 0, 0, 0}},
        Punktefall{"DolleVomSchweinGeschlagen",
                   [](Spieltisch& s) {
                       Stich(s, 1, {HerzZehn, KaroAs, KaroNeun, KaroKoenig});
                       // StichKarten[2] is seat 2's Karo ace. It is raised to SchweinRang by hand,
                       // so it beats the Herz ten and no Dolle is scored.
                       s.t.Platz(s.t.StichKarten[2]).Rangwert = SchweinRang;
                       s.t.Regeln.HerzZehn = 0;
                       s.t.Regeln.Sopu_Dollenschlag = -1;
                       s.Parteien(KontraPartei, RePartei, KontraPartei, RePartei, true);
                   },
                   {0, 0, 0, 0, 0}, {}, {}, {}, {0, 0, 0, 0}},
        Punktefall{"Herzstich",
                   [](Spieltisch& s) {
                       // Four hearts. Seat 1's Herz ace, played first, takes the trick against the
                       // second ace.
                       Stich(s, 1, {HerzAs, HerzKoenig, HerzNeun, HerzAs});
                       s.t.Regeln.Sopu_Herzstich = -1;
                   },
                   {0, 1, 0, 0, 0},
                   {{17, "Herzstich!", "1 Sonderpunkt für Sie."}},
                   {{13, true}, {41, false}},
                   {{1, 17}},
                   {0, 1, 17, 1}},
        Punktefall{"Rotstich",
                   [](Spieltisch& s) {
                       Stich(s, 2, {HerzAs, HerzKoenig, HerzNeun, HerzAs});
                       s.t.Regeln.Sopu_Herzstich = -1;
                       // Kartenbild 2 swaps the title to "Rotstich!" and clip 41 for 42. The
                       // winner, seat 2, is named by its Spielername rather than "Sie".
                       s.t.Einst.Kartenbild = 2;
                   },
                   {0, 0, 1, 0, 0},
                   {{17, "Rotstich!", "1 Sonderpunkt für Spieler2."}},
                   {{13, true}, {42, false}},
                   {{2, 17}},
                   {0, 2, 17, 1}},
        Punktefall{"HerzstichBeimStillenSoloNichtGutgeschrieben",
                   [](Spieltisch& s) {
                       Stich(s, 1, {HerzAs, HerzKoenig, HerzNeun, HerzAs});
                       s.t.Regeln.Sopu_Herzstich = -1;
                       // The box, clips, icon and log appear just as in the plain Herzstich case,
                       // but no seat's points change.
                       s.t.StilleHochzeit = 3;
                   },
                   {0, 0, 0, 0, 0},
                   {{17, "Herzstich!", "1 Sonderpunkt für Sie."}},
                   {{13, true}, {41, false}},
                   {{1, 17}},
                   {0, 1, 17, 1}},
        Punktefall{"HerzstichImHerzSoloNie",
                   [](Spieltisch& s) {
                       // In spielart 2 the same trick produces nothing, even with Sopu_Herzstich
                       // on.
                       Stich(s, 1, {HerzAs, HerzKoenig, HerzNeun, HerzAs}, 2);
                       s.t.Regeln.Sopu_Herzstich = -1;
                   },
                   {0, 0, 0, 0, 0}, {}, {}, {}, {0, 0, 0, 0}},
        Punktefall{"OhneSpracheKeinClip",
                   [](Spieltisch& s) {
                       Stich(s, 1, kVierZehnen);
                       // Without speech no clip is recorded, while the box, icon and point stay.
                       s.t.Einst.Sprachausgabe = 0;
                   },
                   {0, 1, 0, 0, 0},
                   {{10, "Dozorudizo!", "Sonderpunkt für Sie."}},
                   {},
                   {{1, 10}},
                   {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A provisional icon names the seat whose card was caught, so it can be
// resolved once both parties are shown.
TEST(Sonderpunkte, VorlaeufigesIconNenntDenBesitzer) {
    Spieltisch st;
    Stich(st, 2, {KaroAs, KaroNeun, KreuzDame, KaroKoenig});
    st.Parteien(KontraPartei, KontraPartei, RePartei, RePartei, false);
    st.t.AmZug = StichAuswerten(st.t);
    SonderpunkteWerten(st.t);
    // AnzeigeProtokoll::IconSetzen writes each icon into Symbolliste with the seat it was called
    // for, so kind 2 marks the provisional fox icon.
    int gefunden = 0;
    for (const Symbol& s : st.t.Symbolliste)
        if (s.Art == 2) {
            // Seat 4 won the trick, but the icon names seat 2, whose Karo ace was caught.
            EXPECT_EQ(s.Sitz, 2);
            ++gefunden;
        }
    EXPECT_EQ(gefunden, 1);
}

}  // namespace
}  // namespace dozo::test
