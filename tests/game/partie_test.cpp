#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "computer/rechner.h"
#include "game/simulation.h"
#include "game/tisch.h"

using namespace dozo;

namespace {

std::string FeldVon(const Simspiel& s, const std::string& name) {
    for (const auto& [n, w] : s.Felder)
        if (n == name) return w;
    return {};
}

struct Regelsatz {
    const char* name;
    std::function<void(Einstellungen&)> setzen;
};

// Seeded parties through the simulator, game after game: each settled game
// credits its value to the seats of one side, the totals are the sums of the
// game values within a partie, and a partie ends by the rules of its mode.
TEST(Partie, PointsAndTotalsOfSeededParties) {
    const Regelsatz saetze[] = {
        {"by games, 8 per partie", [](Einstellungen& e) { e.Ende_nach = 8; }},
        {"by points above 30, doubled games", [](Einstellungen& e) {
             e.Abr_Option = 1;
             e.Ende_bei = 30;
             e.Bockrunden = -1;
         }},
        {"by games, 12 per partie, special points, doubled games", [](Einstellungen& e) {
             e.Ende_nach = 12;
             e.Bockrunden = -1;
             e.Sopu_Fuchs = -1;
             e.Sopu_doppelfuchs = -1;
             e.Sopu_Dollenschlag = -1;
             e.Sopu_Herzstich = -1;
         }},
    };
    for (const Regelsatz& r : saetze) {
        for (std::uint64_t saat : {11u, 12u}) {
            SCOPED_TRACE(std::string(r.name) + " seed " + std::to_string(saat));
            Rechner rechner;
            Simulation sim(saat, rechner);
            Tisch& t = sim.tisch();
            r.setzen(t.Einst);
            const Einstellungen& e = t.Einst;
            std::array<int, 5> summe{};
            int partie = 0, spielnummer = 0, parteien = 0;
            bool kalterSchlag = false;
            for (int g = 0; g < 120; ++g) {
                const Simspiel s = sim.SpielSpielen();
                if (FeldVon(s, "ergebnis") == "null") continue;  // a thrown-in deal
                const Abrechnungswerte& a = t.Abrechnung;
                SCOPED_TRACE("game " + std::to_string(s.Nummer));
                const int p = std::stoi(FeldVon(s, "partie"));
                if (p != partie) {
                    EXPECT_EQ(p, partie + 1);
                    ++parteien;
                    partie = p;
                    summe = {};
                    spielnummer = 0;
                    kalterSchlag = false;
                }
                EXPECT_EQ(a.Spielnummer, ++spielnummer);
                // One side takes the game's value, the other nothing. The log keeps
                // the parties as the last trick left them, so a result reversed by
                // the losers' special points hands the value to the other side.
                const int wert = std::abs(a.Spielwert);
                int nehmer = 0;
                for (int sitz = 1; sitz <= 4; ++sitz) {
                    EXPECT_TRUE(a.Punkte[sitz] == 0 || a.Punkte[sitz] == wert) << "seat " << sitz;
                    if (a.Punkte[sitz] == wert && wert > 0) nehmer = s.Parteien[sitz];
                    summe[sitz] += a.Punkte[sitz];
                    EXPECT_EQ(a.Gesamtpunkte[sitz], summe[sitz]) << "seat " << sitz;
                }
                if (wert > 0) {
                    for (int sitz = 1; sitz <= 4; ++sitz)
                        EXPECT_EQ(a.Punkte[sitz], s.Parteien[sitz] == nehmer ? wert : 0) << "seat " << sitz;
                }
                const int andere = s.Solist ? 3 : 2;
                EXPECT_EQ(t.Parteien[1].ParteiAugen + t.Parteien[andere].ParteiAugen, 240);
                EXPECT_EQ(t.Parteien[1].ParteiStiche + t.Parteien[andere].ParteiStiche, s.Kartenzahl / 4);
                // A game counts double only after a kalter Schlag of its partie.
                if (a.Doppelt) {
                    EXPECT_TRUE(kalterSchlag);
                    EXPECT_EQ(wert % 2, 0);
                }
                kalterSchlag = a.Spielwert == 0 && e.Bockrunden == -1;
                // The partie ends by its mode, and only then.
                bool vorbei = false;
                for (int sitz = 1; sitz <= 4; ++sitz) vorbei = vorbei || summe[sitz] > e.Ende_bei;
                if (e.Abr_Option == 2) vorbei = spielnummer >= e.Ende_nach;
                EXPECT_EQ(a.PartieVorbei != 0, vorbei);
                EXPECT_EQ(t.Folgeschritt, vorbei ? 2 : 1);
            }
            EXPECT_GE(parteien, 2);
        }
    }
}

}  // namespace
