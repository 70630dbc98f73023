#pragma once
// How every computer-player rule reports the reason for its choice.
#include <string>
#include <string_view>

#include "game/ports.h"

namespace dozo {

struct Tisch;

// Records the rule code in t.Zensus.Regelcode (always, so the simulator can
// log which rule chose each card) and, only in explanation mode, passes the
// message on to the explanation port.
void Erklaeren(Tisch& t, Kanal k, std::string_view routine, std::string_view code, std::string_view text);

// A message in explanation mode that is not the reason of a chosen card
// (a dispatcher's or a query's remark): Regelcode stays as it is.
void Hinweisen(Tisch& t, Kanal k, std::string_view routine, std::string_view text);

// The trick position of the seat to move as the messages name it:
// "VH", "ZH", "DH" or "HH" (first to fourth card).
std::string Stichposition(const Tisch& t);

}  // namespace dozo
