#pragma once
// The one reader of an IPv4 address that programs tell each other: the
// address check's echo, the address dialog, the host's answer to a join
// request and the joiner's reading of it all take the same forms, so what
// one side writes the other side takes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace dozo
