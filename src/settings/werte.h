#pragma once
// The readers the INI file and a rule-set file share. A value is taken as
// it is written wherever the game plays it; one the field's rule does not
// take (a card back or a deck the program does not have, an end of the
// partie by neither points nor games) falls back to the caller's default.
#include <string>
#include <string_view>

#include "game/regelfelder.h"
#include "settings/profil.h"

namespace dozo {

// A text key as the readers take it: the default when missing, at most 253
// characters (a value cut there loses the blanks at its new end), leading
// blanks removed, cut at a NUL.
std::string ProfilText(const Profildatei& p, std::string_view abschnitt, const std::string& schluessel,
                       const std::string& vorgabe);

// A number key by its rule: the default when it is missing, empty, not
// taken by the rule or beyond 32 bits. A colour is read as a numeric literal.
int ProfilWert(const Profildatei& p, std::string_view abschnitt, const std::string& schluessel, const Wertregel& r,
               int vorgabe);

}  // namespace dozo
