#pragma once
// Rule-set files (".lmr"): the settings dialog's values exported to a file of
// the INI file's layout, section "Optionen", and read back into the edit copy.
// Despite the name a file holds everything the dialog shows: the rules, the
// names and styles, the display and sound options.
#include <string>

#include "game/einstellungen.h"
#include "game/tisch.h"

namespace dozo {

enum class Regelsatzergebnis {
    Gelesen,       // the edit copy holds the file's values
    KeinRegelsatz,  // "Programm" is not the program title (also: no such file)
    Veraltet,      // "Versionsnr" is not 200
    Fehler,        // the file exists but could not be read (fehler: the errno)
};

struct Regelsatzantwort {
    Regelsatzergebnis ergebnis = Regelsatzergebnis::KeinRegelsatz;
    int fehler = 0;  // errno of a failed read or write
};

// The boxes of a refused file.
inline constexpr const char* KeinRegelsatzText = "Keine gültige Dozorudizo-INI-Datei!";
inline constexpr const char* VeraltetText = "Keine gültige Dozorudizo-INI-Datei oder Datei veraltet! ";

// Reads the file into the edit copy, every value as it is written where the
// game plays it (the field table says what each field takes). A key that is
// missing, or whose value the game cannot play (a back outside 1..8, a deck
// other than 1 or 2, an end by neither points nor games ...), keeps the edit copy's
// value; a style key takes the live style of the seat instead. Without a sound device speech and
// card sound become 0. Pflichtsolo is read from "Pflichtsolo", as the writer
// stores it, or from the older "Solo" when the file lacks that. Only a
// regular file of a settings file's size is read; anything else is no rule
// set (KeinRegelsatz). The allowed flags of Kontra/Re and the limit follow
// the values read, and the live BoxenAus becomes the complement of the live
// Boxen; nothing else live is touched. A refused or unreadable file leaves
// the edit copy as it was.
Regelsatzantwort EinstellungsdateiLesen(Tisch& t, Einstellungen& arbeitskopie, const std::string& datei);

// Writes the edit copy into the file with the INI file's writer: keys in the
// file are replaced, other keys stay; the file is replaced whole through a
// temporary file or not at all. fehler is the errno when the write failed.
Regelsatzantwort EinstellungsdateiSchreiben(const Tisch& t, const Einstellungen& arbeitskopie,
                                            const std::string& datei);

// The folder part of a path, up to and including the last slash; empty when
// it holds none.
std::string OrdnerVon(const std::string& pfad);

}  // namespace dozo
