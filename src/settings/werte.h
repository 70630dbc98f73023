#pragma once
// What a value read from the INI file or a rule-set file may be, and the
// readers both files share. A file comes from anywhere: a value the setting
// cannot take falls back to the caller's default, so no file can put a card
// back, a deck or a partie length into the program that it cannot show.
#include <string>
#include <string_view>

#include "settings/profil.h"

namespace dozo {

enum class Wertart {
    Schalter,   // -1, 0 or 1 (the rules copy treats only -1 as on)
    Bereich,    // lo..hi
    Spielzahl,  // 4..96 in steps of 4
    Farbe,      // an RGB value read as a numeric literal
    Beliebig,   // any number ("Willkommen": any non-zero is on)
};

struct Wertregel {
    Wertart art = Wertart::Schalter;
    int lo = 0;
    int hi = 0;
};

// The points that end a partie: the box holds three digits, and a limit of
// 0 would end the partie before it began.
inline constexpr int EndeBeiKleinste = 1;
inline constexpr int EndeBeiGroesste = 999;
bool WertErlaubt(const Wertregel& r, int wert);

// A text key as the readers take it: the default when missing, at most 253
// characters, leading blanks removed, cut at a NUL.
std::string ProfilText(const Profildatei& p, std::string_view abschnitt, const std::string& schluessel,
                       const std::string& vorgabe);

// A number key by its rule: the default when it is missing, empty, out of
// the rule's range or beyond 32 bits. A colour is read as a numeric literal.
int ProfilWert(const Profildatei& p, std::string_view abschnitt, const std::string& schluessel, const Wertregel& r,
               int vorgabe);

// A computer player's style: 0, 2, 4 or 8.
bool IstStil(int wert);

}  // namespace dozo
