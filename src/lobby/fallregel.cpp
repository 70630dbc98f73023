#include "lobby/fallregel.h"

namespace dozo {

namespace {

std::string Falten(std::string_view name, Fallregel r) {
    std::string s(name);
    for (char& c : s) {
        // Each small letter lies 32 above its capital: a-z above A-Z, the
        // braces and the bar above the brackets and the backslash, ~ above ^.
        const bool klein = (c >= 'a' && c <= 'z') ||
                           (r != Fallregel::Ascii && (c == '{' || c == '}' || c == '|')) ||
                           (r == Fallregel::Rfc1459 && c == '~');
        if (klein) c = static_cast<char>(c - 32);
    }
    return s;
}

}  // namespace

std::optional<Fallregel> FallregelLesen(std::string_view wert) {
    std::string w(wert);
    for (char& c : w)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (w == "ascii") return Fallregel::Ascii;
    if (w == "rfc1459") return Fallregel::Rfc1459;
    if (w == "strict-rfc1459") return Fallregel::StrengRfc1459;
    return std::nullopt;
}

std::string Nickschluessel(std::string_view nick, Fallregel r) { return Falten(nick, r); }

// Channel names fold as nicks do.
std::string Kanalschluessel(std::string_view kanal, Fallregel r) { return Falten(kanal, r); }

}  // namespace dozo
