#pragma once
// What the parts of the host's network port ask of a seat.
#include <string>

#include "game/tisch.h"

namespace dozo::netzsitz {

inline constexpr int InfoSymbol = 64;

// A seat that gets the table's messages: a remote human, or a late joiner
// who waits there for the next game.
inline bool Empfaenger(const Tisch& t, int sitz) {
    return t.Mitspieler[sitz].IstComputer == 0 || t.Mitspieler[sitz].WartetAufSpiel == -1;
}
inline std::string Computername(int sitz) { return "Computer" + std::to_string(sitz - 1); }

}  // namespace dozo::netzsitz
