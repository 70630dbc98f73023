// One card choice of a computer seat (ComputerkarteWaehlen), measured on
// positions taken from seeded all-computer games: every decision, the lead,
// the following of a plain suit and of a trump lead, and the ruff-or-discard
// decision of a seat void in the led plain suit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "computer/karte.h"
#include "computer/rechner.h"
#include "game/abfragen.h"
#include "game/simulation.h"
#include "game/tisch.h"

namespace {

enum class Art { Alle, Ausspiel, Farbfolge, Trumpffolge, Stechen };

// The kind of the decision the seat to move faces; Alle when it is none of
// the four (a seat following a solo without trumps).
Art ArtVon(dozo::Tisch& t) {
    if (t.StichKartenzahl == 0) return Art::Ausspiel;
    if (t.StichKartenzahl > 3 || t.Spielart == 8) return Art::Alle;
    const bool trumpfGespielt = t.AngespielteFarbe == t.Spielart;
    const bool hatFarbe = dozo::HatFarbe(t, t.AmZug, t.AngespielteFarbe) == -1;
    if (trumpfGespielt) return hatFarbe ? Art::Trumpffolge : Art::Alle;
    if (hatFarbe) return Art::Farbfolge;
    return dozo::HatFarbe(t, t.AmZug, t.Spielart) == -1 ? Art::Stechen : Art::Alle;
}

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
    bool Passt(dozo::Tisch& t) const {
        return art_ == Art::Alle || ArtVon(t) == art_;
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

// Every decision of seeded all-computer games timed where it falls, on the
// game's own table as play leaves it (the copies above are each visited
// once per round of 3,000, so they also measure fetching a table from
// memory). The time shown is the mean decision of an iteration's game; the
// counters give the median of all decisions so far, of each kind, and the
// 90th percentile, in microseconds. Each time includes one clock reading.
class Stoppuhr : public dozo::Rechner {
public:
    int KarteWaehlen(dozo::Tisch& t, int flag) override {
        if (flag != 0) return dozo::Rechner::KarteWaehlen(t, flag);
        const Art art = ArtVon(t);
        const auto von = std::chrono::steady_clock::now();
        const int karte = dozo::Rechner::KarteWaehlen(t, flag);
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - von).count();
        zeiten[static_cast<std::size_t>(art)].push_back(ns);
        alle.push_back(ns);
        spiel += ns;
        ++zahl;
        return karte;
    }
    std::array<std::vector<double>, 5> zeiten;
    std::vector<double> alle;
    double spiel = 0;
    int zahl = 0;
};

double Quantil(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k] / 1000.0;
}

void BM_KarteWaehlenImSpiel(benchmark::State& state) {
    Stoppuhr uhr;
    dozo::Simulation sim(4711, uhr);
    for (auto _ : state) {
        uhr.spiel = 0;
        uhr.zahl = 0;
        sim.SpielSpielen();
        state.SetIterationTime(uhr.zahl == 0 ? 0 : uhr.spiel / uhr.zahl * 1e-9);
    }
    state.counters["Median"] = Quantil(uhr.alle, 0.5);
    state.counters["p90"] = Quantil(uhr.alle, 0.9);
    state.counters["Ausspiel"] = Quantil(uhr.zeiten[static_cast<std::size_t>(Art::Ausspiel)], 0.5);
    state.counters["Farbfolge"] = Quantil(uhr.zeiten[static_cast<std::size_t>(Art::Farbfolge)], 0.5);
    state.counters["Trumpffolge"] = Quantil(uhr.zeiten[static_cast<std::size_t>(Art::Trumpffolge)], 0.5);
    state.counters["Stechen"] = Quantil(uhr.zeiten[static_cast<std::size_t>(Art::Stechen)], 0.5);
}

BENCHMARK(BM_KarteWaehlen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KarteWaehlenImSpiel)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KarteWaehlenAusspiel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KarteWaehlenFarbeBedienen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KarteWaehlenTrumpfBedienen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KarteWaehlenStechenOderAbwerfen)->Unit(benchmark::kMicrosecond);

}  // namespace
