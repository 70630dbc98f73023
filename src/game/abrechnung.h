#pragma once
// The settlement of a game after its last trick and the end of a partie.
#include <string>

namespace dozo {

struct Tisch;

// Settles the game when all tricks are played (otherwise does nothing): party
// sums, winner, game value, credit, the end test, the end-box texts and the
// end box itself. It leaves the next game or partie to the caller's loop in
// t.Folgeschritt (a network client: in t.Netz.WeiterOption).
void SpielAbrechnen(Tisch& t);

// Runs what the last settlement left in t.Folgeschritt: the next game, or a
// new partie. Called from the top of the event loop or the simulator's loop.
void FolgeschrittAusfuehren(Tisch& t);

// A no-break space and "Punkt" when |n| is 1, else "Punkte".
std::string PunktWort(int n);

}  // namespace dozo
