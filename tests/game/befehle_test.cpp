/*
 * Tests the table commands: party-guess pointers, the last-trick view, loading a saved game, tips
 * and automatic play. Aufnahme stands in for both the view and the save/load port, so each test
 * reads the table's calls back from its log in order. Queued file names and reader results decide
 * what each load attempt sees. Two fixtures build the table: Laufend gives a game in progress that
 * loading must leave alone when refused, and Spieltisch deals a real game through the start
 * routine.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "computer/rechner.h"
#include "game/befehle.h"
#include "game/start.h"
#include "game/tisch.h"

using namespace dozo;

namespace {

// The table's view and its save and load commands, in one record of what was asked.
class Aufnahme : public Anzeige, public Partiezugang {
public:
    // Log of the calls the table made, in order, each with a kind prefix such as "info:" or
    // "frage:" followed by its text.
    std::vector<std::string> ablauf;
    // Files the load dialog returns, one per call; once the queue is empty the dialog returns an
    // empty name, which the load tests treat as cancelling.
    std::deque<std::string> dateien;
    // Results the reader returns, one per file read, taken from the front, so a test must queue
    // one per file it expects to be read.
    std::deque<int> lesen;
    // Answer given to every yes/no question; the tests use -1 for yes and 0 for no.
    int jaNein = 0;
    // Slot the tip arrow was last set to; it stays 0 while no tip was shown.
    int tip = 0;

    void InfoZeigen(const Tisch&, const std::string& text, int) override { ablauf.push_back("info:" + text); }
    int JaNeinFrage(const Tisch&, const std::string& text) override {
        ablauf.push_back("frage:" + text);
        return jaNein;
    }
    void Piepen(const Tisch&) override { ablauf.push_back("piep"); }
    void HinweistonGeben(const Tisch&) override { ablauf.push_back("hinweiston"); }
    void LetztenStichZeigen(const Tisch&) override { ablauf.push_back("stich"); }
    void TipkarteZuruecklegen(const Tisch&, int) override { ablauf.push_back("zuruecklegen"); }
    // Kept apart from the log so a test can check the proposed slot without knowing the card.
    void TipPfeilSetzen(const Tisch&, int slot) override { tip = slot; }
    void GeladenePartieAnzeigen(Tisch&) override { ablauf.push_back("anzeigen"); }
    std::string LadedateiWaehlen(const Tisch&) override {
        if (dateien.empty()) return {};
        std::string d = dateien.front();
        dateien.pop_front();
        return d;
    }
    int PartieDateiLesen(Tisch& t, const std::string& pfad) override {
        ablauf.push_back("lesen:" + pfad);
        const int r = lesen.front();
        lesen.pop_front();
        return r;
    }
};

// Seat 2 starting at 2 cycles 8, 10 and back to 2 on three clicks, while seat 3 starting at 1
// moves to 7.
TEST(Parteivermutung, ClickCyclesTheGuessesOfAnUnknownSeat) {
    Tisch t;
    Aufnahme a;
    t.ports.anzeige = &a;
    t.ports.partie = &a;
    t.Spieler[2].Zeigerbild = 2;
    std::vector<int> bilder;
    for (int i = 0; i < 3; ++i) {
        ParteivermutungWeiter(t, 2);
        bilder.push_back(t.Spieler[2].Zeigerbild);
    }
    // Three clicks return seat 2 to its start, so the cycle for that start has length three.
    EXPECT_EQ(bilder, (std::vector<int>{8, 10, 2}));
    t.Spieler[3].Zeigerbild = 1;
    ParteivermutungWeiter(t, 3);
    EXPECT_EQ(t.Spieler[3].Zeigerbild, 7);
    // A shown party keeps its pointer and gets the hint tone.
    t.Spieler[4].Zeigerbild = 4;
    ParteivermutungWeiter(t, 4);
    EXPECT_EQ(t.Spieler[4].Zeigerbild, 4);
    EXPECT_EQ(a.ablauf, std::vector<std::string>{"hinweiston"});
}

// Maps each pointer image to the menu entry that shows a tick, for example image 10 to entry 3 and
// images 3 and 6 to no tick.
TEST(Parteivermutung, MenuTicksAndChoices) {
    Tisch t;
    const std::pair<int, int> markiert[] = {{1, 1}, {2, 1}, {3, 0}, {6, 0}, {7, 2}, {10, 3}};
    for (const auto& [bild, eintrag] : markiert) {
        t.Spieler[2].Zeigerbild = bild;
        EXPECT_EQ(ParteivermutungMarkiert(t, 2), eintrag) << bild;
    }
    // Choosing entry 3 for seat 3 sets image 9 and entry 2 for seat 2 sets image 8.
    ParteivermutungWaehlen(t, 3, 3);
    EXPECT_EQ(t.Spieler[3].Zeigerbild, 9);
    ParteivermutungWaehlen(t, 2, 2);
    EXPECT_EQ(t.Spieler[2].Zeigerbild, 8);
    ParteivermutungWaehlen(t, 2, 0);  // dismissed over a shown party
    EXPECT_EQ(t.Spieler[2].Zeigerbild, 8);
}

// Before any trick is finished the command only beeps; after the first one it shows the trick.
TEST(LetzterStich, BeepBeforeTheFirstTrickIsDone) {
    Tisch t;
    Aufnahme a;
    t.ports.anzeige = &a;
    t.ports.partie = &a;
    LetzterStichZeigen(t);
    t.FertigeStiche = 1;
    LetzterStichZeigen(t);
    EXPECT_EQ(a.ablauf, (std::vector<std::string>{"piep", "stich"}));
}

// A game in progress with seat 1 to move.
Tisch Laufend(Aufnahme& a) {
    // Seat 1 moves with 4 tricks done, game number 3 and scores 6 and 5, so a test can tell
    // whether a load changed the running game.
    Tisch t;
    t.ports.anzeige = &a;
    t.ports.partie = &a;
    t.AmZug = 1;
    t.FertigeStiche = 4;
    t.Spielnummer = 3;
    t.Mitspieler[1].Gesamtpunkte = 6;
    t.Mitspieler[2].Gesamtpunkte = 5;
    return t;
}

// Each case makes seat 1 not under the human's hand: another seat moves, automatic play is on, or
// it is still continuing. Loading then only beeps, and the queued file is never read.
TEST(PartieLaden, RefusedWhileTheComputerPlaysForSeat1) {
    for (int fall = 0; fall < 3; ++fall) {
        Aufnahme a;
        Tisch t = Laufend(a);
        if (fall == 0) t.AmZug = 2;
        if (fall == 1) t.Automatikbetrieb = -1;
        if (fall == 2) t.AutomatikFortsetzen = -1;
        a.dateien = {"/spiele/a.lmx"};
        EXPECT_EQ(PartieLaden(t), 0);
        EXPECT_EQ(a.ablauf, std::vector<std::string>{"piep"});
    }
}

// The reader answers 99 for a file that is not a saved game: the message appears, the next dialog
// is cancelled and the game is unchanged.
TEST(PartieLaden, NotASavedGameThenCancelLeavesTheGame) {
    Aufnahme a;
    Tisch t = Laufend(a);
    a.dateien = {"/spiele/bild.png"};
    a.lesen = {99};
    EXPECT_EQ(PartieLaden(t), 0);
    EXPECT_EQ(a.ablauf, (std::vector<std::string>{"zuruecklegen", "lesen:/spiele/bild.png",
                                                  "info:Keine gültige Dozorudizo-Datei oder die Datei ist beschädigt!"}));
    EXPECT_EQ(t.FertigeStiche, 4);
    EXPECT_EQ(t.Mitspieler[2].Gesamtpunkte, 5);
    EXPECT_EQ(t.Folgeschritt, 0);
}

// The reader leaves the running game untouched when it refuses a file, so
// cancelling afterwards goes on with that game; only before the first game
// are the scores cleared for it.
TEST(PartieLaden, ARefusedFileThenCancelKeepsTheRunningGame) {
    // With Partiebeginn 2 the load happens before the first game, so the trick count and score
    // fall to 0, but the game number stays 3.
    for (bool vorErstemSpiel : {false, true}) {
        SCOPED_TRACE(vorErstemSpiel);
        Aufnahme a;
        Tisch t = Laufend(a);
        if (vorErstemSpiel) t.Partiebeginn = 2;
        a.dateien = {"/spiele/alt.lmx", "/spiele/kaputt.lmx"};
        a.lesen = {0, 0};
        EXPECT_EQ(PartieLaden(t), 0);
        EXPECT_EQ(a.ablauf, (std::vector<std::string>{
                                "zuruecklegen", "lesen:/spiele/alt.lmx",
                                "info:Keine gültige Dozorudizo-Datei oder die Datei ist beschädigt!",
                                "lesen:/spiele/kaputt.lmx",
                                "info:Keine gültige Dozorudizo-Datei oder die Datei ist beschädigt!"}));
        EXPECT_EQ(t.FertigeStiche, vorErstemSpiel ? 0 : 4);
        EXPECT_EQ(t.Mitspieler[1].Gesamtpunkte, vorErstemSpiel ? 0 : 6);
        EXPECT_EQ(t.Spielnummer, 3);
        EXPECT_EQ(t.Folgeschritt, 0) << "no new partie is dealt";
    }
}

// In the explanation mode every loaded game is drawn once, a finished one too.
TEST(PartieLaden, TheExplanationModeDrawsTheLoadedGameOnce) {
    // Both a game in progress (4 tricks) and a finished one (12 tricks) are just drawn, with no
    // question and no next deal.
    for (int fertig : {4, 12}) {
        SCOPED_TRACE(fertig);
        Aufnahme a;
        Tisch t = Laufend(a);
        t.Programmmodus = 1;
        t.FertigeStiche = fertig;
        a.dateien = {"/spiele/x.lmx"};
        a.lesen = {-1};
        EXPECT_EQ(PartieLaden(t), -1);
        EXPECT_EQ(a.ablauf, (std::vector<std::string>{"zuruecklegen", "lesen:/spiele/x.lmx", "anzeigen"}));
        EXPECT_EQ(t.Folgeschritt, 0);
    }
}

// For ja -1 the player wants to see the tricks, so the last trick is shown after the game's
// comment; for 0 it is not. Either way the next game is dealt.
TEST(PartieLaden, AGameSavedAfterItsLastTrickDealsTheNext) {
    for (int ja : {-1, 0}) {
        Aufnahme a;
        Tisch t = Laufend(a);
        t.Partiebeginn = 2;
        a.dateien = {"/spiele/ende.lmx"};
        a.lesen = {-1};
        a.jaNein = ja;
        // The reader here is the stub, so the test sets the state a real reader would leave after
        // a finished game.
        t.FertigeStiche = 12;  // as the reader leaves it
        t.Spielkommentar = "Knapp verloren";
        EXPECT_EQ(PartieLaden(t), -1);
        std::vector<std::string> erwartet = {
            "zuruecklegen", "lesen:/spiele/ende.lmx",
            "frage:Das Spiel wurde bis zu Ende gespielt. Möchten Sie sich die Stiche vor dem Start des nächsten "
            "Spiels ansehen?",
            "info:Knapp verloren"};
        if (ja) erwartet.push_back("stich");
        EXPECT_EQ(a.ablauf, erwartet);
        EXPECT_EQ(t.Folgeschritt, 1);
        EXPECT_EQ(t.Partiebeginn, 0);  // the next deal is not the partie's first
    }
}

// Four finished tricks mean play resumes: the game is drawn and no deal follows.
TEST(PartieLaden, AGameInProgressGoesOnFromSeat1) {
    Aufnahme a;
    Tisch t = Laufend(a);
    a.dateien = {"/spiele/mitte.lmx"};
    a.lesen = {-1};
    EXPECT_EQ(PartieLaden(t), -1);
    EXPECT_EQ(a.ablauf, (std::vector<std::string>{"zuruecklegen", "lesen:/spiele/mitte.lmx", "anzeigen"}));
    EXPECT_EQ(t.Folgeschritt, 0);
}

// A real deal through the game start, seat 1 leading.
struct Spieltisch {
    // Fixed seed 7 makes the deal, and so the tests below, repeat on every run.
    SaatZufall zufall{7};
    Aufnahme anzeige;
    Rechner rechner;
    Tisch t;
    // Vorhand 1 gives seat 1 the lead, and Partiebeginn 3 with the deal at the end of the
    // constructor puts the table at seat 1's first move.
    Spieltisch() {
        t.ports.zufall = &zufall;
        t.ports.anzeige = &anzeige;
        t.ports.partie = &anzeige;
        t.ports.computer = &rechner;
        t.Einst.Vorhand = 1;
        t.Einst.Solis = 0;
        t.Einst.Willkommen = 0;
        t.Partiebeginn = 3;
        m_neue_partie_click(t);
    }
};

// The proposed card must lie in seat 1's slot range, and the tip must neither play it nor leave
// the request flag set.
TEST(TipGeben, ProposesSeat1sCardAndPlaysNothing) {
    Spieltisch s;
    Tisch& t = s.t;
    ASSERT_EQ(t.AmZug, 1);
    ASSERT_EQ(t.StichKartenzahl, 0);
    TipGeben(t);
    EXPECT_GE(s.anzeige.tip, t.ErsterSlot(1));
    EXPECT_LE(s.anzeige.tip, t.LetzterSlot(1));
    EXPECT_EQ(t.AmZug, 1);
    EXPECT_EQ(t.StichKartenzahl, 0);
    EXPECT_EQ(t.TipAngefordert, 0);
}

// With four cards in the trick the tip only lays back the tip card, and the arrow stays 0; in a
// network game it is refused with a message.
TEST(TipGeben, NoProposalWhileACompleteTrickWaits) {
    Aufnahme a;
    Tisch t;
    t.ports.anzeige = &a;
    t.ports.partie = &a;
    t.AmZug = 1;
    t.StichKartenzahl = 4;
    TipGeben(t);
    EXPECT_EQ(a.ablauf, std::vector<std::string>{"zuruecklegen"});
    EXPECT_EQ(a.tip, 0);
    t.Netz.Netzspiel = -1;
    TipGeben(t);
    EXPECT_EQ(a.ablauf.back(),
              "info:Im Interesse Ihre Mitspieler können Sie sich, während eines Netzwerkspiels, keinen Tip geben "
              "lassen!");
}

// Switching on while seat 1 moves plays every trick at once: 12 tricks are split among the three
// parties, and the game moves to settling.
TEST(AutomatikUmschalten, SeatOneOnTheMoveIsPlayedToTheEndOfTheGame) {
    Spieltisch s;
    Tisch& t = s.t;
    ASSERT_EQ(t.AmZug, 1);
    AutomatikUmschalten(t);
    // The whole game was played and settled; automatic play ends with it.
    EXPECT_EQ(t.Folgeschritt, 1);
    EXPECT_EQ(t.Automatikbetrieb, 0);
    EXPECT_EQ(t.Menues.Automatik, (Menueeintrag{0, 0, " &Automatisch spielen "}));
    EXPECT_EQ(t.Parteien[1].ParteiStiche + t.Parteien[2].ParteiStiche + t.Parteien[3].ParteiStiche, 12);
}

// When another seat moves, switching on only sets both flags and the menu text so the move loop
// takes over. A second toggle is ignored until that loop clears AutomatikFortsetzen, and only then
// does it switch back off.
TEST(AutomatikUmschalten, WhileAnotherSeatMovesThePlayRoutineResumes) {
    Aufnahme a;
    Tisch t;
    t.ports.anzeige = &a;
    t.ports.partie = &a;
    t.AmZug = 3;
    AutomatikUmschalten(t);
    EXPECT_EQ(t.Automatikbetrieb, -1);
    EXPECT_EQ(t.AutomatikFortsetzen, -1);
    EXPECT_EQ(t.Menues.Automatik.Text, "&Automatik abbrechen");
    AutomatikUmschalten(t);  // ignored until the move loop has resumed
    EXPECT_EQ(t.Automatikbetrieb, -1);
    t.AutomatikFortsetzen = 0;
    AutomatikUmschalten(t);
    EXPECT_EQ(t.Automatikbetrieb, 0);
    EXPECT_EQ(t.Menues.Automatik.Text, " &Automatisch spielen ");
}

}  // namespace
