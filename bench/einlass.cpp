// A host under a flood of silent connections: the room full, each newcomer
// makes one of them give way and is greeted, as the port does at every
// arrival. The time per arrival grows with the room: what a host pays for a
// stranger's every event bounds how large its room may be.
#include <benchmark/benchmark.h>

#include <string>

#include "net/einlass.h"

namespace {

using dozo::Anschluss;
using dozo::Einlass;

Anschluss Von(int i) {
    Anschluss a;
    a.adresse = "10.0." + std::to_string(i % 50) + "." + std::to_string(i % 200);
    return a;
}

void BM_AnkunftAmVollenRaum(benchmark::State& state) {
    const auto raum = static_cast<std::size_t>(state.range(0));
    Einlass e;
    e.RaumBegrenzen(raum);
    long long jetzt = 0;
    int i = 0;
    for (int s : {3, 2, 4}) e.Begruesst(e.Ankunft(s, Von(i++)), jetzt);
    while (e.Namenlose() < raum) {
        const Einlass::Nr nr = e.Ankunft(0, Von(i++));
        e.Begruesst(nr, jetzt, e.Zuweisen(jetzt, nr));
        jetzt += 2;
    }
    jetzt += Einlass::Schonzeit;
    for (auto _ : state) {
        e.Weg(e.Raeumen(jetzt));
        const Einlass::Nr nr = e.Ankunft(0, Von(i++));
        e.Begruesst(nr, jetzt, e.Zuweisen(jetzt, nr));
        // Each is asked a moment before the next must give way.
        jetzt += Einlass::Schonzeit;
        benchmark::DoNotOptimize(nr);
    }
}
BENCHMARK(BM_AnkunftAmVollenRaum)->Arg(256)->Arg(1024)->Arg(4096)->Arg(16384);

}  // namespace
