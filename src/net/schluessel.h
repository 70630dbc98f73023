#pragma once
// What pairs a seat's chat connection with its game connection on the host:
// the address both came from and the key the greeting told.
#include <cstddef>
#include <string>

class QHostAddress;

namespace dozo {

// An address as text, an IPv4 address mapped into IPv6 written as IPv4, so
// that the listeners and the lobby compare alike.
std::string Adresstext(const QHostAddress& a);

// The key that pairs a seat's chat connection with its game connection: 16
// hex digits from the system's random source. The host sends it in the
// greeting; the client's chat connection begins with it.
inline constexpr std::size_t Schluessellaenge = 16;
std::string NeuerSchluessel();
bool SchluesselForm(const std::string& text);
// Whether the text could still grow into a key (every byte one of a key's).
bool SchluesselAnfang(const std::string& text);

}  // namespace dozo
