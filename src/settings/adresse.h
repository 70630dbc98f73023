#pragma once
// The one reader of an IPv4 address that programs tell each other: the
// address check's echo, the address dialog, the host's answer to a join
// request and the joiner's reading of it all take the same forms, so what
// one side writes the other side takes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dozo {

// Four decimal numbers 0..255 joined by dots, each without a leading zero
// (other readers take "010" as octal, so such a form names two different
// hosts), nothing before, between or after. The unspecified address
// 0.0.0.0, the broadcast 255.255.255.255 and multicast (224.0.0.0/4) name
// no host one could connect to and are refused too. The address as a
// number, first part in the highest byte.
std::optional<std::uint32_t> IPv4Lesen(std::string_view text);

// Whether IPv4Lesen takes the text.
bool IPv4Gueltig(std::string_view text);

// Whether the address lies in the block a/bits.
bool IPv4ImNetz(std::uint32_t adresse, std::uint32_t netz, int bits);

// The address a lobby table tells its players to connect to: the own
// address the player confirmed, when it is one; else the address the lobby
// is reached from.
std::string Tischadresse(const std::string& eigene, const std::string& lobbyAdresse);

// Where a lobby table listens so that its players reach it at the address
// it told them, and there only: at that address when it is one of this
// computer's (eigene: the addresses of its network devices; the whole
// loopback block counts); at every address (empty) when it is another's,
// a router's in front of this computer, which cannot be bound here, or no
// address at all.
std::string Lauschadresse(const std::string& angesagt, const std::vector<std::string>& eigene);

}  // namespace dozo
