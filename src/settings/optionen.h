#pragma once
// The live settings and the INI file "ridad301.ini", section "Optionen".
#include <string>

#include "game/einstellungen.h"
#include "game/tisch.h"

namespace dozo {

// The settings file as the program names it: a bare name, so it lies in the
// program's config folder.
inline constexpr const char* Einstellungsdatei = "ridad301.ini";

// Fills the live settings from the section "Optionen" of the file, every
// value as it is written where the game plays it. A missing key, an empty
// value or a value the field does not take gives the built-in default; a missing or unreadable file gives the defaults throughout. Also
// sets Kartenzahl; without a sound device speech and card sound are off.
void OptionenLesen(Tisch& t, const std::string& datei);

// The fields of the settings record that the section "Optionen" of the file
// holds, with the same defaults as OptionenLesen; the record's other fields
// (the network values of the store) stay as they are, and what the table
// adds (the sound device, the number of cards) is left out.
void OptionenEinlesen(Einstellungen& e, const std::string& datei);

// The start-up step: OptionenLesen on "ridad301.ini".
void EinstellungenLaden(Tisch& t);

// Writes the edit copy into the section "Optionen" of the file, all 59 keys,
// other keys and sections left as they are. The file is replaced as a whole
// or not at all: false when it could not be read or written, and the old file
// then stays as it was.
bool EinstellungenSchreiben(const Tisch& t, const Einstellungen& arbeitskopie, const std::string& datei);

// The welcome window's own key: the live Willkommen becomes the value (1 or 0)
// and, only when that changed it, "Willkommen" is written alone (" 1", " 0").
// False when that write failed.
bool WillkommenSchreiben(Tisch& t, int wert);

// Removes the leading blanks of the text (in the caller's variable too) and
// returns what stands before the first NUL character.
std::string ProfilTextBereinigen(std::string& text);

// -1 when a check box holds 1 (checked), else 0 (also for 2, greyed).
int HakenGesetzt(int wert);

}  // namespace dozo
