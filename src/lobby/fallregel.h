#pragma once
// How an IRC server tells two nicks, or two channel names, apart: by the
// case mapping it announces (CASEMAPPING in its 005 reply). Servers fold
// ASCII letters only, never by a language's rules: "Straße" and "STRASSE"
// are two people, and so are "Weiss" and "Weiß".
#include <optional>
#include <string>
#include <string_view>

namespace dozo {

enum class Fallregel {
    Ascii,          // "ascii": A-Z are a-z
    Rfc1459,        // "rfc1459": also []\^ are {}|~
    StrengRfc1459,  // "strict-rfc1459": also []\ are {}|
};

// What a server that announces nothing folds, as IRC clients take it.
inline constexpr Fallregel FallregelOhneAngabe = Fallregel::Rfc1459;

// The mapping a CASEMAPPING value names (in any case); nothing for one
// that is not known, which leaves the mapping as it was.
std::optional<Fallregel> FallregelLesen(std::string_view wert);

// A nick, or a channel name, as the server compares it: two names are the
// same to the server exactly when their keys are equal. The key is the
// name in capitals; bytes beyond ASCII stay as they are.
std::string Nickschluessel(std::string_view nick, Fallregel r);
std::string Kanalschluessel(std::string_view kanal, Fallregel r);

}  // namespace dozo
