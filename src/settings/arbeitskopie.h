#pragma once
// The settings dialog's edit copy and its way to and from the live settings
// (t.Einst), with the small conversions of the dialog's fields. The dialog's
// side of the program owns the edit copy; the INI writer and the rule-set
// files get it from there.
#include <string>

#include "game/tisch.h"

namespace dozo {

// Live settings to edit copy: every field the dialog edits, the names and
// styles, the two allowed flags and the network values without a control.
// The card back becomes the one the dialog found at loading; Pflichtsolo,
// which no control shows, keeps what the edit copy holds (a rule-set file may
// have put it there). BoxenAus does not belong to the edit copy.
void ArbeitskopieFuellen(Einstellungen& arbeitskopie, const Tisch& t, int rueckseiteBeimLaden);

// Edit copy to live settings. The allowed flags of Kontra/Re and the limit
// follow Kontra and Limit, BoxenAus is the complement of Boxen, the names
// are made whole once more, and the adapter goes live only while the lobby
// connection is closed.
void ArbeitskopieUebernehmen(Tisch& t, Einstellungen& arbeitskopie, bool lobbyVerbunden);

// A name that is empty or blanks only stands for "Spieler" and the seat.
std::string NameBereinigt(const std::string& name, int sitz);

// The style lists: index 0..3 stands for the styles 0, 2, 4, 8. A style
// outside those has no index (-1), and no index no style (-1).
int StilAusIndex(int index);
int IndexAusStil(int stil);

// The points limit box takes a number that the setting can hold, 1 to 999
// to the nearest whole number; an empty box, 0 or anything else it refuses.
bool PunktetextGueltig(const std::string& text);
// What the port box makes of its text (its leading digits). While it is
// typed, only what no further digit can mend is refused: nothing above
// zero, or more than the highest game port. Once the box is left, a port
// below the lowest game port is refused too (SpielportGueltig).
enum class Portbefund { Gut, NichtPositiv, ZuGross, ZuKlein };
Portbefund PorttextPruefen(const std::string& text, bool verlassen);

// The edit copy as the user's INI file keeps it. In a network game the
// names and styles are the table's, and the hint boxes, brisk play and the
// trick collection are forced by the table: those keep what the file holds
// (or its defaults), so the user's own values are there again offline.
Einstellungen EigeneEinstellungen(const Tisch& t, const Einstellungen& arbeitskopie, const std::string& inidatei);
// A text box's number as the dialog reads it back: leading blanks skipped,
// the number up to the first other character, to the nearest whole number
// (halves to even); 0 for an empty or non-numeric text.
int TextAlsZahl(const std::string& text);

}  // namespace dozo
