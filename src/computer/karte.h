#pragma once
// The one entry through which a computer seat chooses its card, and the steps
// it runs before the choice proper.
#include <string>

namespace dozo {

struct Tisch;

// Flag 0: the full choice for the seat AmZug; the result is a card of that
// seat in hand that follows suit (0 only when it holds no card). Flag -1:
// only the pig order values are brought up to date; the result is 0.
// A decision leaves the deal, the trick and AmZug as it found them; it writes
// only the knowledge tables, the census, the pig order values and the pig holder.
int ComputerkarteWaehlen(Tisch& t, int flag);

// Follow dispatchers (the solo variant is the same procedure).
int FolgekarteWaehlen(Tisch& t);
int SoloFolgekarteWaehlen(Tisch& t);

// Draws the game's mood Risikolaune (1..100) at the first full card decision
// of a game; later calls in the same game draw nothing.
void ZufallsfaktorWuerfeln(Tisch& t);

// The steps before the choice, for the seat AmZug.
// Raises or lowers the Karo aces' pig order as the deciding seat may know it.
void SchweineSichtSetzen(Tisch& t);
// Finds the pig holder when the trump voids leave only one candidate.
void SchweinehirtErkennen(Tisch& t);
// Trump scalars of t.Zensus and the trump voids that follow from them.
void TrumpfZensusErheben(Tisch& t);
// t.Wissen.Lage for classes 1..7 and the suit voids that follow from it.
void FarbZensusErheben(Tisch& t);

// The text of the box for an absorbed error of the card choice.
std::string ProgrammfehlerText(const Tisch& t, int nummer);

}  // namespace dozo
