#pragma once
// The chat connection of a seat is paired with its game connection by the
// peer's address and a key the host sends in the greeting. The network port
// keeps them with the game connections; the chat reads them.
#include <array>
#include <string>

namespace dozo {

struct Chatpaarung {
    // Host: per seat 2..4; client: [1] its own key.
    std::array<std::string, 5> Sitzadresse{};
    std::array<std::string, 5> ChatSchluessel{};
};

}  // namespace dozo
