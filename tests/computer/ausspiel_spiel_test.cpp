// Whole seeded games played by the computer: every lead is a card of the
// leader's hand, and the same position in explanation mode leads the same
// card for the same reason, with the same knowledge left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "common/stellung.h"
#include "computer/rechner.h"
#include "game/simulation.h"
#include "game/tisch.h"

using namespace dozo;
using dozo::test::Mitschrift;

namespace {

// Answers the one draw of the game's mood with the value the real decision drew.
class LauneZufall : public Zufall {
public:
    int laune = 50;
    double Rnd() override { return (laune - 0.5) / 100.0; }
};

class PruefRechner : public Rechner {
public:
    int ausspiele = 0;
    int soloausspiele = 0;
    int meldungen = 0;

    int KarteWaehlen(Tisch& t, int flag) override {
        if (flag != 0 || t.StichKartenzahl != 0) return Rechner::KarteWaehlen(t, flag);
        Tisch erklaert = t;
        const int s = t.AmZug;
        const int karte = Rechner::KarteWaehlen(t, flag);
        ++ausspiele;
        for (int i = 1; i <= 4; ++i)
            if (t.Wissen.ParteiVermutung[s][i] == Solist) {
                ++soloausspiele;
                break;
            }

        EXPECT_GE(karte, t.ErsterSlot(s)) << "seat " << s;
        EXPECT_LE(karte, t.LetzterSlot(s)) << "seat " << s;
        EXPECT_EQ(t.Platz(karte).Kartenort, ImBlatt) << "seat " << s << " slot " << karte;
        EXPECT_EQ(t.AmZug, s);

        Mitschrift mitschrift;
        LauneZufall zufall;
        zufall.laune = t.Wissen.Risikolaune;
        erklaert.Programmmodus = 1;
        erklaert.ports.erklaerung = &mitschrift;
        erklaert.ports.zufall = &zufall;
        EXPECT_EQ(ComputerkarteWaehlen(erklaert, 0), karte) << "seat " << s << " trick " << t.FertigeStiche + 1;
        EXPECT_EQ(erklaert.Zensus.Regelcode, t.Zensus.Regelcode);
        EXPECT_EQ(erklaert.Wissen, t.Wissen);
        EXPECT_EQ(erklaert.Spielblatt, t.Spielblatt);
        meldungen += static_cast<int>(mitschrift.eintraege.size());
        return karte;
    }
};

struct Regelsatz {
    const char* name;
    std::function<void(Einstellungen&)> setzen;
};

TEST(Ausspiel, SeededGamesLeadOwnCardsAndExplanationChangesNothing) {
    const Regelsatz saetze[] = {
        {"defaults", [](Einstellungen&) {}},
        {"second Dolle beats the first, fox and Karlchen count",
         [](Einstellungen& e) {
             e.HerzZehn = 0;
             e.Sopu_Fuchs = -1;
         }},
        {"joker and pigs", [](Einstellungen& e) {
             e.Joker = -1;
             e.Zwei_Schweine = -1;
         }},
        {"without nines", [](Einstellungen& e) { e.Scharfer_Lumo = -1; }},
    };
    for (const Regelsatz& r : saetze) {
        for (const std::uint64_t saat : {3u, 77u}) {
            SCOPED_TRACE(std::string(r.name) + ", seed " + std::to_string(saat));
            PruefRechner rechner;
            Simulation sim(saat, rechner);
            r.setzen(sim.tisch().Einst);
            for (int g = 0; g < 10 && !HasFatalFailure(); ++g) sim.SpielSpielen();
            EXPECT_GE(rechner.ausspiele, 10 * 10);
            EXPECT_GT(rechner.meldungen, 0) << "explanation mode showed nothing";
        }
    }
}

// Over many deals some seat plays a silent solo, so the solo lead is taken too.
TEST(Ausspiel, SilentSolosLeadThroughTheSoloLead) {
    PruefRechner rechner;
    Simulation sim(11, rechner);
    for (int g = 0; g < 30 && !HasFatalFailure(); ++g) sim.SpielSpielen();
    EXPECT_GT(rechner.soloausspiele, 0);
}

}  // namespace
