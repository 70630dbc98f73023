#pragma once
// The lobby's lines fed to a benchmark as the program's IRC tick takes them.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "lobby/zeilen.h"

namespace dozo::bank {

// Lines as the program reads them: at most IRCLesehappen bytes a tick (and
// no more than the buffer holds), each tick taking the whole lines its
// buffer holds. The longest tick, in milliseconds.
inline double InTakten(const std::string& zeilen, const std::function<void(std::string&)>& takt) {
    std::string puffer;
    std::size_t p = 0;
    double laengster = 0;
    while (p < zeilen.size()) {
        const std::size_t n =
            std::min({zeilen.size() - p, dozo::IRCLesehappen, dozo::IRCPufferGrenze - puffer.size()});
        puffer.append(zeilen, p, n);
        p += n;
        const auto beginn = std::chrono::steady_clock::now();
        takt(puffer);
        laengster = std::max(laengster, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count());
    }
    return laengster;
}

// The burst of the foyer: 5,000 guests (every third) quit and as many
// newcomers join, in turn (hin); and back, the newcomers going and the
// guests coming again (her).
inline std::pair<std::string, std::string> Schwall() {
    std::string hin, her;
    for (int i = 0; i < 5000; ++i) {
        const std::string gast = "Gast" + std::to_string(i * 3), neu = "Neu" + std::to_string(i);
        hin += ":" + gast + "!g@h QUIT :weg\r\n:" + neu + "!n@h JOIN :+REVUVOFOYER\r\n";
        her += ":" + neu + "!n@h QUIT :weg\r\n:" + gast + "!g@h JOIN :+REVUVOFOYER\r\n";
    }
    return {hin, her};
}

}  // namespace dozo::bank
