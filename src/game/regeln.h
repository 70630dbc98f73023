#pragma once
// The rules in force for the game being played, copied from the live settings
// at every deal, so a change in the settings dialog waits for the next deal.
#include "game/regelwerte.h"

namespace dozo {

struct Tisch;
struct Einstellungen;

// The rules of the game being played: the settings' rule values as the deal
// took them and sorted them out with each other.
struct Spielregeln : Regelwerte {
    bool operator==(const Spielregeln&) const = default;
};

// Copies the rule fields of the live settings into the rules in force, sets
// Kartenzahl, and in a network game switches brisk play on for this program.
void SpielregelnFestlegen(Tisch& t);

// Resolves combinations the settings dialog never lets the user tick together
// by the rows of the dependency table (regelfolgen.h), which the dialog
// couples its controls with. Used on every copy into the rules.
void RegelnBereinigen(Spielregeln& r);

// Only the dependencies that set `folge`, on rule values as the settings or
// the rules in force hold them (a saved game's reader resolves one option).
void FolgeBereinigen(Regelwerte& w, int Regelwerte::* folge);

// True when pauses are halved: the user's choice, or forced by a network game.
bool ZuegigesSpiel(const Tisch& t);

}  // namespace dozo
