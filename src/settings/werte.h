#pragma once
// What a value read from the INI file or a rule-set file may be, and the
// readers both files share. A file comes from anywhere: a value the setting
// cannot take falls back to the caller's default, so no file can put a card
// back, a deck or a partie length into the program that it cannot show.
#include <string>
#include <string_view>

#include "game/regelfelder.h"
#include "settings/profil.h"

namespace dozo {

bool WertErlaubt(const Wertregel& r, int wert);

// A text key as the readers take it: the default when missing, at most 253
// characters (a value cut there loses the blanks at its new end), leading
// blanks removed, cut at a NUL.
std::string ProfilText(const Profildatei& p, std::string_view abschnitt, const std::string& schluessel,
                       const std::string& vorgabe);

// A number key by its rule: the default when it is missing, empty, out of
// the rule's range or beyond 32 bits. A colour is read as a numeric literal.
int ProfilWert(const Profildatei& p, std::string_view abschnitt, const std::string& schluessel, const Wertregel& r,
               int vorgabe);

// A computer player's style: 0, 2, 4 or 8.
bool IstStil(int wert);

}  // namespace dozo
