// One whole game with four computer seats, and one card decision of a
// computer seat, both headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "computer/rechner.h"
#include "game/karten.h"
#include "game/regeln.h"
#include "game/simulation.h"
#include "game/spielen.h"
#include "game/tisch.h"

namespace {

// The deal to the last trick: the game start, the move loop with every seat
// at the computer, the special points and the settlement, no display.
void BM_Spiel(benchmark::State& state) {
    dozo::Rechner rechner;
    dozo::Simulation sim(1, rechner);
    long long stiche = 0;
    for (auto _ : state) {
        const dozo::Simspiel s = sim.SpielSpielen();
        stiche += static_cast<long long>(s.Stiche.size());
        benchmark::DoNotOptimize(stiche);
    }
    state.counters["Spiele/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Spiel)->Unit(benchmark::kMicrosecond);

// Positions from the lead of the first trick to the last trick, reached by
// playing the computer's own cards.
struct Stellung {
    explicit Stellung(std::uint64_t saat, int karten) : zufall(saat) {
        t.ports = dozo::Ports{&zufall, &zeit, &ton, &anzeige, &erklaerung, &netz, &rechner};
        dozo::SpielregelnFestlegen(t);
        dozo::SpielZuruecksetzen(t);
        dozo::StichverlaufLoeschen(t);
        dozo::KartenMischen(t);
        dozo::KartenbesitzerSetzen(t);
        dozo::KartenAufschluesseln(t);
        dozo::RangfolgeSetzen(t, t.Spielart);
        dozo::HandSortieren(t, t.Spielart);
        dozo::ParteienErmitteln(t);
        t.Vorhandspieler = t.AmZug = 1;
        t.Automatikbetrieb = -1;
        for (int i = 0; i < karten; ++i) dozo::KarteSpielen(t, dozo::ZugkarteWaehlen(t));
    }
    dozo::SaatZufall zufall;
    dozo::Zeit zeit;
    dozo::Ton ton;
    dozo::Anzeige anzeige;
    dozo::Erklaerung erklaerung;
    dozo::Netz netz;
    dozo::Rechner rechner;
    dozo::Tisch t;
};

void BM_ComputerkarteWaehlen(benchmark::State& state) {
    std::vector<std::unique_ptr<Stellung>> stellungen;
    for (int i = 0; i < 48; ++i) stellungen.push_back(std::make_unique<Stellung>(100 + i, (i * 7) % 47));
    std::size_t n = 0;
    for (auto _ : state) {
        Stellung& s = *stellungen[n++ % stellungen.size()];
        benchmark::DoNotOptimize(s.rechner.KarteWaehlen(s.t, 0));
    }
}
BENCHMARK(BM_ComputerkarteWaehlen)->Unit(benchmark::kMicrosecond);

// A copy of a table in the middle of a game, as the game loader and the
// saved-game writer make one, with the ports it keeps of its own.
void BM_TischKopieren(benchmark::State& state) {
    const Stellung s(100, 20);
    for (auto _ : state) {
        dozo::Tisch kopie = s.t;
        benchmark::DoNotOptimize(kopie);
    }
}
BENCHMARK(BM_TischKopieren)->Unit(benchmark::kNanosecond);

}  // namespace
