/*
 * Plays eighty whole games on one Simulation with the four start rules set to -1, then checks each
 * game's log against its own deal. A thrown-in game has no tricks, and the next deal keeps its
 * first player. A logged pig holder holds both Karo aces, and a logged marriage player holds both
 * Kreuz queens. Each of the three kinds must occur at least once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "computer/rechner.h"
#include "game/simulation.h"
#include "game/tisch.h"

using namespace dozo;

namespace {

// Looks a field up by name in the game's log and returns its text as written, so string values
// keep their quotes; a missing field gives "<fehlt>".
std::string Feld(const Simspiel& s, const std::string& name) {
    for (const auto& [n, w] : s.Felder)
        if (n == name) return w;
    return "<fehlt>";
}

int Anzahl(const std::vector<int>& hand, int code) { return static_cast<int>(std::count(hand.begin(), hand.end(), code)); }

// Whole games with the game start's rules on: throw-ins, pigs and marriages
// reach the log, and what it says agrees with the deal.
TEST(Simulation, TheGameStartReachesTheLog) {
    Rechner rechner;
    Simulation sim(11, rechner);
    Einstellungen& e = sim.tisch().Einst;
    e.Neunerwerfen = -1;
    e.Armut = -1;
    e.Zwei_Schweine = -1;
    e.Schweine_ansagen = -1;
    std::vector<Simspiel> spiele;
    for (int g = 0; g < 80; ++g) spiele.push_back(sim.SpielSpielen());

    int eingeworfen = 0, schweine = 0, hochzeiten = 0;
    for (std::size_t i = 0; i < spiele.size(); ++i) {
        const Simspiel& s = spiele[i];
        SCOPED_TRACE("game " + std::to_string(s.Nummer));
        EXPECT_EQ(s.Nummer, static_cast<int>(i) + 1);
        const std::string einwurf = Feld(s, "eingeworfen");
        if (einwurf != "null") {
            ++eingeworfen;
            EXPECT_TRUE(einwurf == "\"Neunen\"" || einwurf == "\"Armut\"") << einwurf;
            EXPECT_TRUE(s.Stiche.empty());
            // Dealt again with the same first player.
            if (i + 1 < spiele.size()) {
                EXPECT_EQ(spiele[i + 1].Vorhand, s.Vorhand);
                EXPECT_NE(spiele[i + 1].Blatt, s.Blatt);
            }
            continue;
        }
        EXPECT_EQ(static_cast<int>(s.Stiche.size()), s.Kartenzahl / 4);
        // The field holds the pig holder's seat, 0 when there is none.
        const int halter = std::stoi(Feld(s, "schweine"));
        if (halter != 0) {
            ++schweine;
            EXPECT_EQ(Anzahl(s.Blatt[static_cast<std::size_t>(halter)], KaroAsCode), 2);
        } else if (s.Solo == 0) {
            for (int sitz = 1; sitz <= 4; ++sitz) EXPECT_LT(Anzahl(s.Blatt[sitz], KaroAsCode), 2) << sitz;
        }
        const std::string h = Feld(s, "hochzeit");
        if (h != "{\"spieler\":0,\"bedingung\":0,\"klaerungsstich\":0}") {
            ++hochzeiten;
            // Takes the single character after the first colon as the seat, e.g. {"spieler":3,...}
            // gives 3; only seats 1..4 fit in one digit.
            const int spieler = h[h.find(':') + 1] - '0';
            ASSERT_TRUE(spieler >= 1 && spieler <= 4) << h;
            EXPECT_EQ(Anzahl(s.Blatt[static_cast<std::size_t>(spieler)], KreuzDameCode), 2) << h;
        }
    }
    EXPECT_GT(eingeworfen, 0);
    EXPECT_GT(schweine, 0);
    EXPECT_GT(hochzeiten, 0);
}

}  // namespace
