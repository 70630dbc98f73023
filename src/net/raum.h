#pragma once
// How many connections without a name the host can hold at once: as many as
// the process's descriptors allow, within a bound for its memory. A flood
// of silent connections is outlasted by the room, not by turning anyone
// away: the more the room holds, the longer each waits before the silent
// longest gives way, and the later anyone would be told the table is full.
#include <cstddef>

namespace dozo {

// The process may open as many descriptors as its hard limit allows: the
// soft one is raised to it, once, at start. False when that failed (the
// soft limit stays).
bool DeskriptorenAnheben();
// The soft limit on descriptors now (0: unknown; the largest number: none).
std::size_t Deskriptorgrenze();
// The room for a descriptor limit: each connection without a name may
// bring a chat connection that waits with it, and the program keeps some
// for itself (its files, the lobby, the display, the listeners). Never
// below untergrenze, never above obergrenze.
std::size_t RaumFuer(std::size_t grenze, std::size_t untergrenze, std::size_t obergrenze);

}  // namespace dozo
