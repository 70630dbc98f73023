// A whole partie of 24 games with four computer seats, through the game flow
// the window uses: the new-partie command, the move loop with seat 1 under
// automatic play, the settlement, and the next game started from the loop.
#include <benchmark/benchmark.h>

#include "computer/rechner.h"
#include "game/abrechnung.h"
#include "game/spielen.h"
#include "game/start.h"
#include "game/tisch.h"

namespace {

struct Partietisch {
    explicit Partietisch(std::uint64_t saat) : zufall(saat) {
        t.ports = dozo::Ports{&zufall, &zeit, &ton, &anzeige, &erklaerung, &netz, &rechner};
        t.Einst.Abr_Option = 2;
        t.Einst.Ende_nach = 24;
        t.Einst.Willkommen = 0;
        t.Partiebeginn = 3;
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

// Plays one partie to its end; returns the number of games settled.
int PartieSpielen(dozo::Tisch& t) {
    int spiele = 0;
    dozo::m_neue_partie_click(t);
    for (int schritte = 0; schritte < 100000; ++schritte) {
        if (t.Folgeschritt == 2) return spiele + 1;  // the partie is over
        if (t.Folgeschritt == 1) {
            ++spiele;
            dozo::FolgeschrittAusfuehren(t);
            continue;
        }
        // Seat 1 is to move: the computer plays it too.
        t.Automatikbetrieb = -1;
        dozo::SpielWeiterfuehren(t);
    }
    return spiele;
}

void BM_Partie24(benchmark::State& state) {
    std::uint64_t saat = 1;
    long long spiele = 0;
    for (auto _ : state) {
        Partietisch p(saat++);
        spiele += PartieSpielen(p.t);
        benchmark::DoNotOptimize(p.t.Mitspieler);
    }
    state.counters["Spiele/s"] = benchmark::Counter(static_cast<double>(spiele), benchmark::Counter::kIsRate);
    state.counters["Spiele/Partie"] =
        benchmark::Counter(static_cast<double>(spiele), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Partie24)->Unit(benchmark::kMillisecond);

}  // namespace
