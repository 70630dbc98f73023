/*
 * Tests SpielAbrechnen, which settles a game after its last trick on a Tisch that Beendet builds
 * from a Spielfall. Table-driven cases check the winning party, the game value, each seat's
 * points, the doubling handed to the next game, the two end-box texts, the end-of-partie decision
 * by points or by games, and the writes into the per-game table. The recording doubles
 * SkriptAnzeige, Box and Tonband stand in for the display, partie and sound ports. They script the
 * end box's answers and record the order of showing, saving, last-trick display, shutdown and
 * sound. Seat 1 is the human, so the expected texts speak from that seat's side.
 */
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "game/abrechnung.h"
#include "game/tisch.h"

using namespace dozo;

namespace {

// The expected texts append these to numbers; PunktWort(-1) also gives P, as the last test checks.
const std::string P = "\xC2\xA0Punkt";    // PunktWort(1)
const std::string PE = "\xC2\xA0Punkte";  // PunktWort(n), n != 1

// A game after its last trick, as the settlement finds it.
struct Spielfall {
    // Shown in SCOPED_TRACE so a failing case names itself.
    const char* name;
    // Indexed by seat 1 to 4, with slot 0 left at 0. In the cases, 2 is Re, 1 is Kontra, 3 is the
    // soloist and 0 is a seat still without a party; Gewinnerpartei uses the same numbers.
    std::array<int, 5> partei;
    // Eyes per seat. Together they make 240 in every case, which the last check of
    // GameValueOfFinishedGames relies on.
    std::array<int, 5> augen;
    // Tricks won per seat. A seat can win a trick with 0 eyes, as the failed kein Stich bid shows.
    std::array<int, 5> stiche;
    // Special points per seat, all zero when the initializer stops before them.
    std::array<int, 5> sonder{};
    // Copied to Ansagefaktor. The cases use 2 when Kontra was said and 4 when Kontra and Re were
    // said.
    int faktor = 1;
    int kontraSitz = 0;  // seat that announced Kontra
    // Seat with a limit bid, or 0 for none. Only a nonzero bieter writes gebot, so the default 120
    // never reaches a seat by itself.
    int bieter = 0;
    // Bid in eyes that the other party must stay below: 90, 60, 30, or 0 for kein Stich.
    int gebot = 120;
    // Copied to SoloSpiel; the solo cases set it to -1.
    int solo = 0;
    // Copied to StilleHochzeit; the silent-solo cases put the soloist's seat here instead of
    // setting solo.
    int still = 0;
    int doppelt = 0;  // NaechstesDoppelt from the game before
    // Copied to Einst.Bockrunden. It decides whether a kalter Schlag sets NaechstesDoppelt and
    // whether a pending double counts.
    int bock = 0;
    // Copied to HochzeitAktiv; -1 marks a marriage.
    int hochzeit = 0;
};

// Sets only the state the settlement reads for a finished game. FertigeStiche = 12 is what lets
// SpielAbrechnen act at all (see DoesNothingBeforeTheLastTrick). Spielnummer 1 fixes where the
// per-game table is written, and sound stays off unless a test turns it on.
Tisch Beendet(const Spielfall& f) {
    Tisch t;
    t.Kartenzahl = 48;
    t.FertigeStiche = 12;
    t.Spielnummer = 1;
    t.Einst.Sprachausgabe = 0;
    for (int s = 1; s <= 4; ++s) {
        t.Spieler[s].Partei = f.partei[s];
        t.Spieler[s].Stichaugen = f.augen[s];
        t.Spieler[s].GewonneneStiche = f.stiche[s];
        t.Spieler[s].Sonderpunkte = f.sonder[s];
    }
    t.Ansagefaktor = f.faktor;
    // kontraSitz 0 leaves every seat without a Kontra.
    if (f.kontraSitz) t.Spieler[f.kontraSitz].KontraAngesagt = -1;
    if (f.bieter) {
        // The table-wide flag and the bidder's Limitgebot are set together; the other seats keep
        // their default bid.
        t.LimitAngesagt = -1;
        t.Spieler[f.bieter].Limitgebot = f.gebot;
    }
    t.SoloSpiel = f.solo;
    t.StilleHochzeit = f.still;
    t.NaechstesDoppelt = f.doppelt;
    t.Einst.Bockrunden = f.bock;
    t.HochzeitAktiv = f.hochzeit;
    return t;
}

// Re: seats 1 and 3; Kontra: seats 2 and 4.
constexpr std::array<int, 5> Re13{0, 2, 1, 2, 1};

// Expected outcome of one Spielfall. naechstesDoppelt defaults to 0, the value after any game that
// neither starts nor keeps a doubling.
struct Wertfall {
    Spielfall spiel;
    int gewinner;
    int wert;
    std::array<int, 5> punkte;
    int naechstesDoppelt = 0;
};

TEST(SpielAbrechnen, GameValueOfFinishedGames) {
    // Worked example, first case: Re wins with 211 eyes and Re's value is 4, counting the game and
    // keine 90, 60 and 30. Kontra's factor 2 makes 8, seat 1's special point makes 9, and Kontra's
    // 2 special points leave 7, paid to seats 1 and 3. In the kalter Schlag case, 1 - 1 = 0 pays
    // nobody. When Kontra has 3 special points, 1 - 3 = -2 pays Kontra 2 each while Re stays the
    // winning party.
    const Wertfall faelle[] = {
        {{"Re 211 against 29, Kontra said, special points 1 and 2", Re13, {0, 111, 29, 100, 0}, {0, 6, 1, 5, 0},
          {0, 1, 2, 0, 0}, 2, 2},
         2, 7, {0, 7, 0, 7, 0}},
        {{"kein Stich bid fails on a trick of four nines", Re13, {0, 140, 0, 100, 0}, {0, 6, 1, 5, 0}, {}, 1, 0, 1, 0},
         1, 10, {0, 0, 10, 0, 10}},
        {{"bid 90 met", Re13, {0, 81, 40, 80, 39}, {0, 4, 3, 3, 2}, {}, 1, 0, 3, 90}, 2, 3, {0, 3, 0, 3, 0}},
        {{"bid 90 missed with 149", Re13, {0, 80, 50, 69, 41}, {0, 4, 3, 3, 2}, {}, 1, 0, 3, 90},
         1, 4, {0, 0, 4, 0, 4}},
        {{"bid 60 met", Re13, {0, 100, 30, 85, 25}, {0, 5, 2, 3, 2}, {}, 1, 0, 1, 60}, 2, 5, {0, 5, 0, 5, 0}},
        {{"bid 60 missed with 180", Re13, {0, 100, 30, 80, 30}, {0, 5, 2, 3, 2}, {}, 1, 0, 1, 60},
         1, 6, {0, 0, 6, 0, 6}},
        {{"bid 30 met by Kontra, Re black", Re13, {0, 0, 140, 0, 100}, {0, 0, 7, 0, 5}, {}, 1, 0, 2, 30},
         1, 9, {0, 0, 9, 0, 9}},
        {{"bid 30 missed with 210", Re13, {0, 110, 15, 100, 15}, {0, 6, 1, 4, 1}, {}, 1, 0, 1, 30},
         1, 8, {0, 0, 8, 0, 8}},
        {{"bid 0 met", Re13, {0, 130, 0, 110, 0}, {0, 7, 0, 5, 0}, {}, 1, 0, 3, 0}, 2, 9, {0, 9, 0, 9, 0}},
        {{"solo won by seat 2", {0, 1, 3, 1, 1}, {0, 50, 130, 30, 30}, {0, 3, 5, 2, 2}, {}, 1, 0, 0, 120, -1},
         3, 2, {0, 0, 2, 0, 0}},
        {{"solo of seat 1 lost with 85", {0, 3, 1, 1, 1}, {0, 85, 55, 50, 50}, {0, 4, 3, 3, 2}, {}, 1, 0, 0, 120, -1},
         1, 3, {0, 0, 3, 3, 3}},
        {{"silent solo of seat 4 won", {0, 1, 1, 1, 3}, {0, 30, 30, 30, 150}, {0, 2, 2, 2, 6}, {}, 1, 0, 0, 120, 0, 4},
         3, 2, {0, 0, 0, 0, 2}},
        {{"Kontra wins with exactly 120", Re13, {0, 60, 60, 60, 60}, {0, 3, 3, 3, 3}}, 1, 2, {0, 0, 2, 0, 2}},
        {{"Re wins when Kontra has 119", Re13, {0, 61, 60, 60, 59}, {0, 3, 3, 3, 3}}, 2, 1, {0, 1, 0, 1, 0}},
        {{"Kontra and Re said", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}, {}, 4, 2}, 2, 4, {0, 4, 0, 4, 0}},
        {{"kalter Schlag with Bockrunden", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}, {0, 0, 1, 0, 0}, 1, 0, 0, 120,
          0, 0, 0, -1},
         2, 0, {0, 0, 0, 0, 0}, -1},
        {{"kalter Schlag without Bockrunden", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}, {0, 0, 1, 0, 0}},
         2, 0, {0, 0, 0, 0, 0}, 0},
        {{"the doubled game after it", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}, {}, 1, 0, 0, 120, 0, 0, -1, -1},
         2, 2, {0, 2, 0, 2, 0}},
        {{"a pending double without Bockrunden counts single", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}, {}, 1, 0,
          0, 120, 0, 0, -1, 0},
         2, 1, {0, 1, 0, 1, 0}},
        {{"reversed by the losers' special points", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}, {0, 0, 3, 0, 0}},
         2, -2, {0, 0, 2, 0, 2}},
        {{"marriage without partner: the others play Kontra", {0, 2, 0, 0, 0}, {0, 100, 50, 50, 40},
          {0, 5, 3, 2, 2}, {}, 1, 0, 0, 120, 0, 0, 0, 0, -1},
         1, 2, {0, 0, 2, 2, 2}},
    };
    // Each case starts from a fresh Tisch, so totals before the game are 0.
    for (const Wertfall& f : faelle) {
        SCOPED_TRACE(f.spiel.name);
        Tisch t = Beendet(f.spiel);
        // Runs the whole settlement, including the end box. With no display port set, the default
        // answer lets the call return.
        SpielAbrechnen(t);
        EXPECT_EQ(t.Abrechnung.Gewinnerpartei, f.gewinner);
        EXPECT_EQ(t.Abrechnung.Spielwert, f.wert);
        for (int s = 1; s <= 4; ++s) {
            // With totals starting at 0, a seat's running total equals its points for this game.
            EXPECT_EQ(t.Mitspieler[s].Gesamtpunkte, f.punkte[s]) << "seat " << s;
            EXPECT_EQ(t.Abrechnung.Punkte[s], f.punkte[s]) << "seat " << s;
            // For game 1, seat s's entry in the per-game table is index s.
            // PerGameTableIsNeverWrittenPastItsEnd shows the layout: game 96, seat 1 is at 95 * 4
            // + 1 = 381.
            EXPECT_EQ(t.Spielpunkte[static_cast<std::size_t>(s)], f.punkte[s]) << "seat " << s;
        }
        EXPECT_EQ(t.NaechstesDoppelt, f.naechstesDoppelt);
        // Party 1's eyes plus those of the opposing party make 240. In a solo or silent solo the
        // opposing party is number 3, not 2.
        EXPECT_EQ(t.Parteien[1].ParteiAugen + t.Parteien[f.spiel.solo || f.spiel.still ? 3 : 2].ParteiAugen, 240);
    }
}

// Re13 turns from {2, 1, 2, 1} into {1, 2, 1, 2}: Kontra's 3 special points make the game value
// -2, and the seats' Partei values are swapped to match.
TEST(SpielAbrechnen, ReversalTurnsTheSeatsPartiesUntilTheNextDeal) {
    Tisch t = Beendet({"reversed", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}, {0, 0, 3, 0, 0}});
    SpielAbrechnen(t);
    EXPECT_EQ((std::array<int, 5>{0, t.Spieler[1].Partei, t.Spieler[2].Partei, t.Spieler[3].Partei,
                                  t.Spieler[4].Partei}),
              (std::array<int, 5>{0, 1, 2, 1, 2}));
}

// With one trick left the call must leave the Tisch alone, so totals, the next step and the trick
// count stay as they were.
TEST(SpielAbrechnen, DoesNothingBeforeTheLastTrick) {
    Tisch t = Beendet({"eleven tricks", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}});
    t.FertigeStiche = 11;
    SpielAbrechnen(t);
    EXPECT_EQ(t.Mitspieler[1].Gesamtpunkte, 0);
    EXPECT_EQ(t.Folgeschritt, 0);
    EXPECT_EQ(t.FertigeStiche, 11);
}

// The two texts of the end box: the result line and the itemised settlement.
struct Textfall {
    Spielfall spiel;
    std::string ergebnis;
    std::string abrechnung;
};

TEST(SpielAbrechnen, EndBoxTexts) {
    // Worked example, the failed kein Stich bid: Re has all 240 eyes but Kontra won a trick. The
    // settlement lists ten items of one point each: the game, each of the four limits with its
    // announced counterpart, and gegen die Alten, giving 10 points to each opponent. Against a
    // soloist, game plus gegen den Solospieler is 2, and 3 special points make it -1.
    const Textfall faelle[] = {
        {{"Re 211 against 29, Kontra said, special points 1 and 2", Re13, {0, 111, 29, 100, 0}, {0, 6, 1, 5, 0},
          {0, 1, 2, 0, 0}, 2, 2},
         "Ihre Partei hat mit 211 Augen gewonnen!\nSie und Spieler3 erhalten je 7" + PE + ".",
         "Abrechnung:\nSpiel einfach gewonnen, keine 90, keine 60, keine 30 sind 4" + PE +
             ", Verdoppelung durch Kontra = 8" + PE + " + einen erzielten Sonderpunkt = 9" + PE +
             ". \nAbzüglich  der 2 Sonderpunkte Ihrer Gegner  hat Ihre Partei mit 7 Punkten gewonnen! "},
        {{"own kein Stich bid fails", Re13, {0, 140, 0, 100, 0}, {0, 6, 1, 5, 0}, {}, 1, 0, 1, 0},
         "Ihre Partei hat mit 240 Augen verloren!\nIhr Limitgebot haben Sie nicht eingehalten!\nIhre Gegner "
         "erhalten jeweils 10" +
             PE + ".",
         "Abrechnung:\nSpiel einfach, keine 90, keine 90 angesagt, keine 60, keine 60 angesagt, keine 30, keine 30 "
         "angesagt, kein Stich, kein Stich angesagt, gegen die Alten gewonnen sind 10" +
             PE + ". "},
        {{"kalter Schlag with Bockrunden", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}, {0, 0, 1, 0, 0}, 1, 0, 0, 120,
          0, 0, 0, -1},
         "Ihre Partei hat mit 130 Augen gewonnen!\n(Spielwert: 0" + PE + ")",
         "Abrechnung:\nSpiel einfach gewonnen ist 1" + P +
             ". \nAbzüglich  des Sonderpunktes Ihrer Gegner  hat Ihre Partei einen kalten Schlag! Die Punkte des "
             "nächsten Spiels werden daher verdoppelt!"},
        {{"the doubled game after it", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}, {}, 1, 0, 0, 120, 0, 0, -1, -1},
         "Ihre Partei hat mit 130 Augen gewonnen!\nSie und Spieler3 erhalten je 2" + PE + ".",
         "Abrechnung:\nSpiel einfach gewonnen ist 1" + P +
             ". Der Punkt wird verdoppelt, da das Spiel zuvor mit einem kalten Schlag endete!"},
        {{"reversed: the human's side lost the game and wins the points", {0, 1, 2, 1, 2}, {0, 60, 70, 50, 60},
          {0, 3, 3, 3, 3}, {0, 3, 0, 0, 0}},
         "Ihre Partei hat mit 110 Augen verloren!\nSie und Spieler3 erhalten je 2" + PE + ".",
         "Abrechnung:\nSpiel einfach ist 1" + P + ". \nAbzüglich der von Ihrer Partei erzielten 3 Sonderpunkte hat " +
             "Ihre Partei mit 2" + PE + "n gewonnen! "},
        {{"reversed: the human's side won the game and the opponents get the point", Re13, {0, 70, 60, 60, 50},
          {0, 3, 3, 3, 3}, {0, 0, 2, 0, 0}},
         "Ihre Partei hat mit 130 Augen gewonnen!\nIhre Gegner erhalten jeweils 1" + P + ".",
         "Abrechnung:\nSpiel einfach gewonnen ist 1" + P +
             ". \nAbzüglich  der 2 Sonderpunkte Ihrer Gegner  hat Ihre Partei mit -1 Punkt verloren! "},
        {{"reversed against a soloist: he gets the points", {0, 1, 3, 1, 1}, {0, 50, 110, 40, 40}, {0, 3, 5, 2, 2},
          {0, 0, 3, 0, 0}, 1, 0, 0, 120, -1},
         "Ihre Partei hat mit 130 Augen gewonnen!\nIhr Gegner erhält 1" + P + ".",
         "Abrechnung:\nSpiel einfach gewonnen, gegen den Solospieler gewonnen sind 2" + PE +
             ". \nAbzüglich  der 3 Sonderpunkte Ihrer Gegner  hat Ihre Partei mit -1 Punkt verloren! "},
        {{"the human's solo won", {0, 3, 1, 1, 1}, {0, 130, 50, 30, 30}, {0, 5, 3, 2, 2}, {}, 1, 0, 0, 120, -1},
         "Sie haben mit 130 Augen gewonnen!\nSie erhalten 2" + PE + ".",
         "Abrechnung:\nSpiel einfach gewonnen, Solo sind 2" + PE + ". "},
        {{"against a soloist, lost", {0, 1, 3, 1, 1}, {0, 50, 130, 30, 30}, {0, 3, 5, 2, 2}, {}, 1, 0, 0, 120, -1},
         "Ihre Partei hat mit 110 Augen verloren!\nIhr Gegner erhält 2" + PE + ".",
         "Abrechnung:\nSpiel einfach, Solo sind 2" + PE + ". "},
        {{"against a silent solo, won black", {0, 1, 1, 1, 3}, {0, 80, 80, 80, 0}, {0, 4, 4, 4, 0}, {}, 1, 0, 0, 120,
          0, 4},
         "Ihre Partei hat alle Stiche gewonnen!",
         "Abrechnung:\nSpiel einfach gewonnen, keine 90, keine 60, keine 30, kein Stich, gegen den Solospieler "
         "gewonnen sind 6" +
             PE + ". "},
        {{"the silent soloist's own win has no points sentence", {0, 3, 1, 1, 1}, {0, 150, 30, 30, 30},
          {0, 6, 2, 2, 2}, {}, 1, 0, 0, 120, 0, 1},
         "Sie haben mit 150 Augen gewonnen!", "Abrechnung:\nSpiel einfach gewonnen, Solo sind 2" + PE + ". "},
        {{"the opponents missed their bid of 90", Re13, {0, 81, 50, 80, 29}, {0, 4, 3, 3, 2}, {}, 1, 0, 2, 90},
         "Ihre Partei hat mit 161 Augen gewonnen!\nIhre Gegner haben ihr Limitgebot nicht eingehalten!\nSie und "
         "Spieler3 erhalten je 3" +
             PE + ".",
         "Abrechnung:\nSpiel einfach gewonnen, keine 90, keine 90 angesagt sind 3" + PE + ". "},
    };
    // Texts are compared exactly, spacing included, so any change to the wording must be made here
    // as well.
    for (const Textfall& f : faelle) {
        SCOPED_TRACE(f.spiel.name);
        Tisch t = Beendet(f.spiel);
        SpielAbrechnen(t);
        EXPECT_EQ(t.Abrechnung.Ergebnistext, f.ergebnis);
        EXPECT_EQ(t.Abrechnung.Abrechnungstext, f.abrechnung);
    }
}

// Each seat's total before the game; Re (1, 3) or Kontra (2, 4) gains 2 points.
struct Endfall {
    // Rule under test: 1 ends the partie once a total passes Einst.Ende_bei, and 2 ends it after
    // Einst.Ende_nach games.
    const char* name;
    int abrOption;
    // Becomes Spielnummer. It fills the interim line (nach 7 von 8 Spielen), and a value past
    // Ende_nach ends the partie.
    int spielnummer;
    // Each seat's total before this game; the 2 points from it are added on top.
    std::array<int, 5> vorher;
    bool reGewinnt;
    // Expected Abrechnung.Endeart: 0 when the partie goes on, nonzero when it ends. The nonzero
    // values are those the cases list for each winner layout.
    int endeart;
    std::string stand;
};

// Worked example, by points: seat 2 has 29, and Kontra's 2 points take it to 31, which passes 30,
// so seat 2 wins. 28 + 2 = 30 does not pass and the partie goes on. With 33 and 29, both Re seats
// pass (35 and 31) and the higher total is named. In "four level", Re's 2 points bring seats 1 and
// 3 to the 2 that seats 2 and 4 already have, and the Standtext is empty.
TEST(SpielAbrechnen, EndOfPartie) {
    const Endfall faelle[] = {
        {"by points: one seat passes 30", 1, 5, {0, 0, 29, 0, 0}, false, 4, "Spieler2 hat die Partie gewonnen!"},
        {"by points: the human alone", 1, 5, {0, 29, 0, 0, 0}, true, 1, "Sie haben die Partie gewonnen!"},
        {"by points: two pass, one leads", 1, 5, {0, 33, 0, 29, 0}, true, 1,
         "Sie haben die Partie mit 35" + PE + " gewonnen!"},
        {"by points: two pass, one other leads", 1, 5, {0, 0, 33, 0, 29}, false, 4,
         "Spieler2 hat die Partie mit 35" + PE + " gewonnen!"},
        {"by points: two level", 1, 5, {0, 29, 0, 29, 0}, true, 3,
         "Sie und Spieler3 haben die Partie\nmit jeweils 31" + PE + " gewonnen!"},
        {"by points: exactly 30 goes on", 1, 5, {0, 0, 28, 0, 0}, false, 0, "Zwischenstand nach 5 Spielen:"},
        {"by points: after one game", 1, 1, {0, 0, 0, 0, 0}, true, 0, "Zwischenstand nach 1 Spiel:"},
        {"by games: before the last", 2, 7, {0, 5, 3, 0, 0}, true, 0, "Zwischenstand nach 7 von 8 Spielen:"},
        {"by games: one winner", 2, 8, {0, 5, 3, 0, 0}, true, 1, "Sie haben die Partie gewonnen!"},
        {"by games: two others level", 2, 8, {0, 0, 5, 0, 5}, false, 2,
         "Spieler2 und Spieler4 haben die Partie\nmit jeweils 7" + PE + " gewonnen!"},
        {"by games: three level", 2, 8, {0, 5, 7, 5, 0}, true, 3,
         "Sie, Spieler2  und Spieler3\nhaben die Partie mit jeweils 7" + PE + " gewonnen!"},
        {"by games: four level", 2, 8, {0, 0, 2, 0, 2}, true, 3, ""},
        {"by games: past the last game the partie ends too", 2, 9, {0, 0, 3, 0, 0}, false, 4,
         "Spieler2 hat die Partie gewonnen!"},
    };
    for (const Endfall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Re wins with 130 eyes and a special point, or Kontra with 130 eyes: 2 points either way.
        Tisch t = Beendet({"", Re13, f.reGewinnt ? std::array<int, 5>{0, 70, 60, 60, 50}
                                                 : std::array<int, 5>{0, 50, 60, 60, 70},
                           {0, 3, 3, 3, 3}, {0, f.reGewinnt ? 1 : 0, 0, 0, 0}});
        // Both limits are set each time so that only abrOption decides which rule applies.
        t.Einst.Abr_Option = f.abrOption;
        t.Einst.Ende_bei = 30;
        t.Einst.Ende_nach = 8;
        t.Spielnummer = f.spielnummer;
        // Written after Beendet, which leaves the totals at 0.
        for (int s = 1; s <= 4; ++s) t.Mitspieler[s].Gesamtpunkte = f.vorher[s];
        SpielAbrechnen(t);
        EXPECT_EQ(t.Abrechnung.Endeart, f.endeart);
        EXPECT_EQ(t.Abrechnung.PartieVorbei, f.endeart != 0 ? -1 : 0);
        EXPECT_EQ(t.Abrechnung.Standtext, f.stand);
        // Folgeschritt 2 follows an ended partie and 1 a partie that goes on.
        EXPECT_EQ(t.Folgeschritt, f.endeart != 0 ? 2 : 1);
        if (f.endeart != 0) {
            // "&Neue Partie" has cleared the partie.
            EXPECT_EQ(t.Spielnummer, 0);
            for (int s = 1; s <= 4; ++s) EXPECT_EQ(t.Mitspieler[s].Gesamtpunkte, 0);
        } else {
            EXPECT_EQ(t.Spielnummer, f.spielnummer);
        }
        // Reset whether or not the partie ended, because the default end-box answer continues
        // play.
        EXPECT_EQ(t.FertigeStiche, 0);
    }
}

// The end test and the hand-over of a doubled game use one rule.
TEST(SpielAbrechnen, APartieThatGoesOnKeepsItsDoubledGame) {
    // The settled game is a kalter Schlag with Bockrunden worth 0, so seat 3's total stays at
    // vorher. Only the end rule then decides whether NaechstesDoppelt -1 and its notice survive.
    struct Fall {
        const char* name;
        int abrOption;
        int spielnummer;
        int vorher;
        int naechstesDoppelt;
        bool hinweis;
    };
    // Worked example: a total of 30 does not pass Ende_bei 30, so the doubling is kept, while 31
    // ends the partie and clears it. By games, game 8 of 8 ends the partie and game 7 keeps the
    // doubling.
    const Fall faelle[] = {
        {"a total of exactly 30 goes on and keeps the doubled game", 1, 5, 30, -1, true},
        {"a total above 30 ends the partie and drops it", 1, 5, 31, 0, false},
        {"the last game by games drops it", 2, 8, 0, 0, false},
        {"a game before the last keeps it", 2, 7, 0, -1, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Tisch t = Beendet({"kalter Schlag", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}, {0, 0, 1, 0, 0}, 1, 0, 0,
                           120, 0, 0, 0, -1});
        t.Einst.Abr_Option = f.abrOption;
        t.Einst.Ende_bei = 30;
        t.Einst.Ende_nach = 8;
        t.Spielnummer = f.spielnummer;
        t.Mitspieler[3].Gesamtpunkte = f.vorher;
        SpielAbrechnen(t);
        EXPECT_EQ(t.NaechstesDoppelt, f.naechstesDoppelt);
        // The notice in the settlement text must agree with the NaechstesDoppelt value it
        // announces.
        const bool hinweis =
            t.Abrechnung.Abrechnungstext.find("Die Punkte des nächsten Spiels werden daher verdoppelt!") !=
            std::string::npos;
        EXPECT_EQ(hinweis, f.hinweis);
    }
}

// Ende_nach is 24 here, so an end by games plays no part. Entries past the table's last game must
// not be written; those settlements fall back to the points rule.
TEST(SpielAbrechnen, PerGameTableIsNeverWrittenPastItsEnd) {
    struct Fall {
        int abrOption;
        int spielnummer;
        // Seat 1 gets Re's 1 point, so its entry is the first index that changes.
        int eintrag;  // index of seat 1's entry, 0 none written
    };
    const Fall faelle[] = {
        {2, 96, 381},  // the last game the table holds
        {2, 97, 0},    // beyond it: counted by points for this settlement
        {2, 500, 0},
        {2, 0, 0},     // no game counted: nothing written
        {1, 5, 0},     // by points the table is not kept
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.spielnummer);
        Tisch t = Beendet({"", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}});
        t.Einst.Abr_Option = f.abrOption;
        t.Einst.Ende_bei = 30;
        t.Einst.Ende_nach = 24;
        t.Spielnummer = f.spielnummer;
        t.Mitspieler[1].Gesamtpunkte = 30;
        t.Mitspieler[3].Gesamtpunkte = 30;
        // A copy kept for comparison, so any index the settlement wrote can be found.
        const auto vorher = t.Spielpunkte;
        // The end box shows the layout of the rule in force for this settlement.
        struct Box : Anzeige {
            int abr = 0;
            int EndboxZeigen(const Tisch& t, const std::string&, const std::string&, const std::string&,
                             int) override {
                abr = t.Einst.Abr_Option;
                // Answer 1 lets the settlement finish, as in EndBoxLoop.
                return 1;
            }
        } box;
        t.ports.anzeige = &box;
        SpielAbrechnen(t);
        int geschrieben = 0;
        // Seats 2 and 4 receive 0, which matches their prior 0 and counts as unchanged, so
        // geschrieben ends at seat 1's index.
        for (std::size_t i = 0; i < t.Spielpunkte.size(); ++i)
            if (t.Spielpunkte[i] != vorher[i]) geschrieben = geschrieben ? geschrieben : static_cast<int>(i);
        EXPECT_EQ(geschrieben, f.eintrag);
        if (f.eintrag) {
            // Two entries after seat 1 is seat 3, which also gets Re's 1 point.
            EXPECT_EQ(t.Spielpunkte[static_cast<std::size_t>(f.eintrag + 2)], 1);
        }
        // Past game 96 the box sees the points rule (1); otherwise it sees the configured option.
        EXPECT_EQ(box.abr, f.spielnummer > 96 ? 1 : f.abrOption);
        EXPECT_EQ(t.Einst.Abr_Option, f.abrOption);  // restored after the box
    }
}

// Scripts the end box's answers and records what the settlement asked for.
class SkriptAnzeige : public Anzeige, public Partiezugang {
public:
    // Answers returned in order; once the queue is empty, every showing answers 1, which ends the
    // loop.
    std::deque<int> antworten;
    // Endeart of each showing, so a test can see which showings carried the end of the partie.
    std::vector<int> endearten;
    // Order of the callbacks; "box" marks each showing of the end box.
    std::vector<std::string> ablauf;
    // AmZug as seen inside PartieSpeichern, which can differ from its value before and after the
    // settlement.
    int amZugBeimSpeichern = 0;
    // Whether ProgrammBeenden accepts, which it signals by setting BeendenAngefordert to -1.
    bool beendenAnnehmen = false;

    int EndboxZeigen(const Tisch&, const std::string&, const std::string&, const std::string&,
                     int endeart) override {
        endearten.push_back(endeart);
        ablauf.push_back("box");
        if (antworten.empty()) return 1;
        const int a = antworten.front();
        antworten.pop_front();
        return a;
    }
    void PartieSpeichern(Tisch& t) override {
        amZugBeimSpeichern = t.AmZug;
        ablauf.push_back("speichern");
    }
    void LetztenStichZeigen(const Tisch&) override { ablauf.push_back("stich"); }
    void ProgrammBeenden(Tisch& t) override {
        ablauf.push_back("beenden");
        if (beendenAnnehmen) t.BeendenAngefordert = -1;
    }
};

class Tonband : public Ton {
public:
    // Only the clip number is recorded; the wait flag is ignored.
    void Abspielen(int clip, bool warten) override { clips.push_back(clip); }
    std::vector<int> clips;
};

// Answer 0 saves the partie and 2 shows the last trick, each followed by another showing of the
// box. Answer 1 ends the loop and clears the trick count. During the save AmZug reads 1 and is 3
// again afterwards. The settlement also switches off automatic play and resets the automatic-play
// menu item.
TEST(SpielAbrechnen, EndBoxLoop) {
    Tisch t = Beendet({"", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}});
    t.Einst.Abr_Option = 1;
    t.Einst.Ende_bei = 1;  // Re's 1 point does not pass it: the partie goes on
    t.AmZug = 3;
    t.Automatikbetrieb = -1;
    t.Menues.Automatik = {-1, 0, "&Automatik abbrechen"};
    SkriptAnzeige anz;
    // Three answers produce three showings; none of them carries an end, because the partie goes
    // on.
    anz.antworten = {0, 2, 1};
    t.ports.anzeige = &anz;
    t.ports.partie = &anz;
    SpielAbrechnen(t);
    EXPECT_EQ(anz.ablauf, (std::vector<std::string>{"box", "speichern", "box", "stich", "box"}));
    EXPECT_EQ(anz.endearten, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(anz.amZugBeimSpeichern, 1);
    EXPECT_EQ(t.AmZug, 3);
    EXPECT_EQ(t.FertigeStiche, 0);
    EXPECT_EQ(t.Folgeschritt, 1);
    EXPECT_EQ(t.Automatikbetrieb, 0);
    EXPECT_EQ(t.Menues.Automatik, (Menueeintrag{0, 0, " &Automatisch spielen "}));
}

// Ende_bei 0 is passed by Re's 1 point, so the partie ends. The first showing gets Endeart 3 for
// the level seats 1 and 3, while the showing after answer 2 gets 0. Folgeschritt still becomes 2.
TEST(SpielAbrechnen, OnlyTheFirstShowingCarriesTheEndOfPartie) {
    Tisch t = Beendet({"", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}});
    t.Einst.Abr_Option = 1;
    t.Einst.Ende_bei = 0;
    SkriptAnzeige anz;
    anz.antworten = {2, 1};
    t.ports.anzeige = &anz;
    t.ports.partie = &anz;
    SpielAbrechnen(t);
    EXPECT_EQ(anz.endearten, (std::vector<int>{3, 0}));
    EXPECT_EQ(t.Folgeschritt, 2);
}

// Answer 3 asks the partie port to quit. If that is accepted the next step is 0, otherwise 1; no
// further box follows either way.
TEST(SpielAbrechnen, EndAnswerShutsDownOrPlaysOn) {
    for (bool annehmen : {true, false}) {
        SCOPED_TRACE(annehmen);
        Tisch t = Beendet({"", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}});
        SkriptAnzeige anz;
        anz.antworten = {3};
        anz.beendenAnnehmen = annehmen;
        t.ports.anzeige = &anz;
        t.ports.partie = &anz;
        SpielAbrechnen(t);
        EXPECT_EQ(anz.ablauf, (std::vector<std::string>{"box", "beenden"}));
        EXPECT_EQ(t.Folgeschritt, annehmen ? 0 : 1);
        EXPECT_EQ(t.FertigeStiche, 12);  // only "&Weiter" clears it
    }
}

// A network client shows no box. It leaves Folgeschritt at 0 and stores WeiterOption instead: 1
// when the partie ends (Ende_bei 0) and 2 when it goes on (Ende_bei 30).
TEST(SpielAbrechnen, NetworkClientLeavesTheNextStepToItsTimer) {
    for (int ende_bei : {30, 0}) {
        Tisch t = Beendet({"", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}});
        t.Netz.Netzspiel = -1;
        t.Netz.IstClient = -1;
        t.Einst.Abr_Option = 1;
        t.Einst.Ende_bei = ende_bei;
        SpielAbrechnen(t);
        EXPECT_EQ(t.Netz.WeiterOption, ende_bei == 0 ? 1 : 2);
        EXPECT_EQ(t.Folgeschritt, 0);
    }
}

// The only difference between the two cases is Kontra's 3 special points. They reverse the result,
// and the played clip changes from 56 to 57 with it.
TEST(SpielAbrechnen, SoundFollowsThePartiesAfterAReversal) {
    struct Fall {
        std::array<int, 5> sonder;
        int clip;
    };
    // Re (with the human) wins 1; Kontra's 3 special points turn it round.
    for (const Fall& f : {Fall{{0, 0, 0, 0, 0}, 56}, Fall{{0, 0, 3, 0, 0}, 57}}) {
        Tisch t = Beendet({"", Re13, {0, 70, 60, 60, 50}, {0, 3, 3, 3, 3}, f.sonder});
        t.Einst.Sprachausgabe = -1;
        Tonband ton;
        t.ports.ton = &ton;
        SpielAbrechnen(t);
        EXPECT_EQ(ton.clips, std::vector<int>{f.clip});
    }
}

// The singular also covers -1, as in "mit -1 Punkt verloren" in the end-box texts.
TEST(PunktWort, SingularOnlyForOneAndMinusOne) {
    EXPECT_EQ(PunktWort(1), P);
    EXPECT_EQ(PunktWort(-1), P);
    EXPECT_EQ(PunktWort(0), PE);
    EXPECT_EQ(PunktWort(2), PE);
    EXPECT_EQ(PunktWort(-2), PE);
}

}  // namespace
