// The program of the end-to-end tests and the start benchmark: the same
// program as the shipped one, plus the self-play driver (VELOR_TESTLAUF) and
// the timing hook (VELOR_MESSUNG). Without either variable it behaves as the
// shipped program.
#include "messung.h"
#include "start.h"
#include "testlauf.h"

int main(int argc, char** argv) {
    dozo::Startzusaetze zusaetze;
    if (dozo::TestlaufGewuenscht()) zusaetze.optionen = dozo::TestlaufOptionen;
    zusaetze.vorbereiten = [](dozo::Programm& p, dozo::Netztisch& n, dozo::Lobby& l) {
        if (dozo::MessungGewuenscht()) dozo::MessungVorbereiten(p);
        if (dozo::TestlaufGewuenscht()) dozo::TestlaufVorbereiten(p, n, l);
    };
    return dozo::ProgrammLaufen(argc, argv, zusaetze);
}
