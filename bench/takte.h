#pragma once
// The lobby's lines fed to a benchmark as the program's IRC tick takes them.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "lobby/zeilen.h"

namespace dozo::bank {

// Lines as the program reads them: at most IRCPufferGrenze bytes a tick,
// each tick taking the whole lines its buffer holds. The longest tick, in
// milliseconds.
inline double InTakten(const std::string& zeilen, const std::function<void(std::string&)>& takt) {
    std::string puffer;
    std::size_t p = 0;
    double laengster = 0;
    while (p < zeilen.size()) {
        const std::size_t n = std::min(zeilen.size() - p, dozo::IRCPufferGrenze - puffer.size());
        puffer.append(zeilen, p, n);
        p += n;
        const auto beginn = std::chrono::steady_clock::now();
        takt(puffer);
        laengster = std::max(laengster, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count());
    }
    return laengster;
}

}  // namespace dozo::bank
