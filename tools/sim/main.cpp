// velor-sim: whole games at full speed with every seat played by the computer.
//   velor-sim --seed S --games N [--ini FILE] [--log FILE]
// The same seed and rules give the same games, byte for byte.
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "computer/rechner.h"
#include "game/simulation.h"
#include "game/tisch.h"
#include "settings/optionen.h"

namespace {

void Aufruf() {
    std::fprintf(stderr, "Aufruf: velor-sim --seed S --games N [--ini DATEI] [--log DATEI]\n");
}

bool Zahl(const char* text, unsigned long long& wert) {
    if (!text || !*text || *text == '-') return false;
    char* ende = nullptr;
    errno = 0;
    wert = std::strtoull(text, &ende, 10);
    return errno == 0 && ende && *ende == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long saat = 1, spiele = 1;
    std::string ini, log;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* wert = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--seed" && Zahl(wert, saat)) {
            ++i;
        } else if (a == "--games" && Zahl(wert, spiele) && spiele <= 10000000ULL) {
            ++i;
        } else if (a == "--ini" && wert) {
            ini = wert;
            ++i;
        } else if (a == "--log" && wert) {
            log = wert;
            ++i;
        } else {
            Aufruf();
            return 2;
        }
    }

    dozo::Rechner rechner;
    dozo::Simulation sim(saat, rechner);
    if (!ini.empty()) {
        std::ifstream probe(ini);
        if (!probe) {
            std::fprintf(stderr, "Die Datei %s kann nicht gelesen werden.\n", ini.c_str());
            return 1;
        }
        // A bare or relative name would be looked up in the program's config
        // folder by the profile functions; the user means this folder.
        dozo::OptionenLesen(sim.tisch(), std::filesystem::absolute(ini).string());
    }

    std::ofstream aus;
    if (!log.empty()) {
        aus.open(log, std::ios::binary | std::ios::trunc);
        if (!aus) {
            std::fprintf(stderr, "Die Datei %s kann nicht geschrieben werden.\n", log.c_str());
            return 1;
        }
    }

    const auto anfang = std::chrono::steady_clock::now();
    for (unsigned long long g = 0; g < spiele; ++g) {
        const dozo::Simspiel s = sim.SpielSpielen();
        if (aus.is_open()) aus << dozo::SimspielJson(s) << '\n';
    }
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    if (aus.is_open()) {
        aus.flush();
        if (!aus) {
            std::fprintf(stderr, "Die Datei %s konnte nicht vollständig geschrieben werden.\n", log.c_str());
            return 1;
        }
    }
    std::printf("%llu Spiele, %.1f Spiele pro Sekunde\n", spiele, sekunden > 0 ? spiele / sekunden : 0.0);
    return 0;
}
