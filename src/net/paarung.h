#pragma once
// The chat connection of a seat is paired with its game connection by the
// peer's address and a key the host sends in the greeting. The host's port
// keeps both in its connections' records; this struct carries them where
// no port is (a client's own key from its greeting, a test's stand-in).
#include <array>
#include <string>

namespace dozo {

struct Chatpaarung {
    // Per seat 2..4.
    std::array<std::string, 5> Sitzadresse{};
    std::array<std::string, 5> ChatSchluessel{};
};

}  // namespace dozo
