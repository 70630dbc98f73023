#pragma once
// What the parts of the network port ask of a seat and its connection.
#include <QAbstractSocket>
#include <string>
#include <string_view>

#include "game/netzrolle.h"
#include "game/tisch.h"
#include "net/rahmen.h"

namespace dozo::netzsitz {

inline constexpr int InfoSymbol = 64;
inline constexpr int KritischSymbol = 16;

inline std::string Computername(int sitz) { return "Computer" + std::to_string(sitz - 1); }

// A whole message with this tag at the head of a buffer. The name question
// and its answer pass while a window of the player's is in front (the rules
// the greeting shows come just before the question): the host gives the
// answer only so long, and a player reading the rules is no stranger.
inline bool VorneWartet(const std::string& puffer, std::string_view tag) {
    return puffer.rfind(tag, 0) == 0 && puffer.find(Endezeichen) != std::string::npos;
}

inline std::string Fehlertext(const QAbstractSocket* s) {
    if (!s) return "-1: Keine Verbindung";
    return std::to_string(static_cast<int>(s->error())) + ": " + s->errorString().toStdString();
}

}  // namespace dozo::netzsitz
