/*
 * Reads the process's descriptor limit through getrlimit and setrlimit, and turns a limit into a
 * room size: half of what remains after the program's own share, clamped.
 */
#include "net/raum.h"

#include <algorithm>
#include <limits>
#include <sys/resource.h>

namespace dozo {

namespace {

// Descriptors the program keeps for everything but its guests' connections.
constexpr std::size_t Eigenbedarf = 512;

}  // namespace

bool DeskriptorenAnheben() {
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0) return false;
    if (r.rlim_cur == r.rlim_max) return true;
    r.rlim_cur = r.rlim_max;
    return setrlimit(RLIMIT_NOFILE, &r) == 0;
}

std::size_t Deskriptorgrenze() {
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0) return 0;
    if (r.rlim_cur == RLIM_INFINITY) return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(r.rlim_cur);
}

std::size_t RaumFuer(std::size_t grenze, std::size_t untergrenze, std::size_t obergrenze) {
    // For example, a limit of 1024 leaves 512 after Eigenbedarf, giving 256 before clamping; when
    // obergrenze is below untergrenze, untergrenze wins.
    const std::size_t frei = grenze > Eigenbedarf ? grenze - Eigenbedarf : 0;
    return std::clamp(frei / 2, untergrenze, std::max(untergrenze, obergrenze));
}

}  // namespace dozo
