// One card choice of a computer seat (ComputerkarteWaehlen), measured on
// positions taken from seeded all-computer games: every decision, the lead,
// the following of a plain suit and of a trump lead, and the ruff-or-discard
// decision of a seat void in the led plain suit.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "computer/karte.h"
#include "computer/rechner.h"
#include "game/abfragen.h"
#include "game/simulation.h"
#include "game/tisch.h"

namespace {

enum class Art { Alle, Ausspiel, Farbfolge, Trumpffolge, Stechen };

// Keeps a copy of the table before each decision of the wanted kind.
class Sammler : public dozo::Rechner {
public:
    explicit Sammler(Art art) : art_(art) {}
    int KarteWaehlen(dozo::Tisch& t, int flag) override {
        if (flag == 0 && lagen.size() < 3000 && Passt(t)) lagen.push_back(std::make_unique<dozo::Tisch>(t));
        return dozo::Rechner::KarteWaehlen(t, flag);
    }
    std::vector<std::unique_ptr<dozo::Tisch>> lagen;

private:
    bool Passt(const dozo::Tisch& t) const {
        if (art_ == Art::Alle) return true;
        if (art_ == Art::Ausspiel) return t.StichKartenzahl == 0;
        if (t.StichKartenzahl < 1 || t.StichKartenzahl > 3 || t.Spielart == 8) return false;
        const bool trumpfGespielt = t.AngespielteFarbe == t.Spielart;
        const bool hatFarbe = dozo::HatFarbe(t, t.AmZug, t.AngespielteFarbe) == -1;
        if (art_ == Art::Trumpffolge) return trumpfGespielt && hatFarbe;
        if (art_ == Art::Farbfolge) return !trumpfGespielt && hatFarbe;
        return !trumpfGespielt && !hatFarbe && dozo::HatFarbe(t, t.AmZug, t.Spielart) == -1;
    }
    Art art_;
};

void Kartenwahl(benchmark::State& state, Art art) {
    Sammler sammler(art);
    dozo::Simulation sim(4711, sammler);
    while (sammler.lagen.size() < 3000) sim.SpielSpielen();
    std::size_t i = 0;
    for (auto _ : state) {
        dozo::Tisch& t = *sammler.lagen[i++ % sammler.lagen.size()];
        benchmark::DoNotOptimize(dozo::ComputerkarteWaehlen(t, 0));
    }
}

void BM_KarteWaehlen(benchmark::State& state) { Kartenwahl(state, Art::Alle); }
void BM_KarteWaehlenAusspiel(benchmark::State& state) { Kartenwahl(state, Art::Ausspiel); }
void BM_KarteWaehlenFarbeBedienen(benchmark::State& state) { Kartenwahl(state, Art::Farbfolge); }
void BM_KarteWaehlenTrumpfBedienen(benchmark::State& state) { Kartenwahl(state, Art::Trumpffolge); }
void BM_KarteWaehlenStechenOderAbwerfen(benchmark::State& state) { Kartenwahl(state, Art::Stechen); }

BENCHMARK(BM_KarteWaehlen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KarteWaehlenAusspiel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KarteWaehlenFarbeBedienen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KarteWaehlenTrumpfBedienen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KarteWaehlenStechenOderAbwerfen)->Unit(benchmark::kMicrosecond);

}  // namespace
