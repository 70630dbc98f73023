#pragma once
// Second looks at a trump the seat to move (AmZug) has just chosen.
namespace dozo {

struct Tisch;

// Spares the Karlchen or the fox when a cheaper card does the same job.
// Returns 0 when it has no objection to the proposed slot, the proposal itself
// when it decides to keep the figure, or another slot of the seat's hand.
// Callers replace their card by any result above 0.
int FigurSchonen(Tisch& t, int vorschlag);

// After a trump lead: keeps a seat with two trumps, one of them a Dolle, from
// leading the other and leaving the Dolle alone. 0 when the lead may stand,
// else the card to lead instead.
int DolleBlankPruefen(Tisch& t, int vorschlag);

}  // namespace dozo
