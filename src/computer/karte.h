#pragma once
// The one entry through which a computer seat chooses its card, and the steps
// it runs before the choice proper.
#include <functional>
#include <string>

#include "computer/routinen.h"

namespace dozo {

struct Tisch;

// The routines the choice dispatches to. The program uses the real ones; a
// test puts in its own to see what the entry does with their answers.
struct Kartenroutinen {
    std::function<int(Tisch&)> Ausspiel = AusspielWaehlen;
    std::function<int(Tisch&)> SoloAusspiel = SoloAusspielWaehlen;
    std::function<int(Tisch&)> Bedienen = FarbeBedienen;
    std::function<int(Tisch&)> StechenOderAbwerfen = stechen_oder_abwerfen;
    std::function<int(Tisch&)> TrumpfBedienen = Trumpf_bedienen;
    std::function<int(Tisch&)> Abwerfen = abwerfen;
};

// Flag 0: the full choice for the seat AmZug; the result is a card of that
// seat in hand that follows suit (0 only when it holds no card). Flag -1:
// only the pig order values are brought up to date; the result is 0.
// A decision leaves the deal, the trick and AmZug as it found them; it writes
// only the knowledge tables, the census, the pig order values and the pig holder.
// Outside explanation mode a failure in a step is absorbed: the error box
// appears and the choice goes on; in explanation mode it leaves the entry.
int ComputerkarteWaehlen(Tisch& t, int flag);
int ComputerkarteWaehlen(Tisch& t, int flag, const Kartenroutinen& routinen);

// Follow dispatchers (the solo variant is the same procedure).
int FolgekarteWaehlen(Tisch& t, const Kartenroutinen& routinen = {});
int SoloFolgekarteWaehlen(Tisch& t, const Kartenroutinen& routinen = {});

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
