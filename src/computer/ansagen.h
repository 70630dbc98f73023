#pragma once
// A computer seat's Kontra/Re announcement and limit bid, decided before it
// chooses its card.
namespace dozo {

struct Tisch;

// -1 announce (Kontra, or Re for the Re side and the soloist), 0 not.
int KontraReEntscheiden(Tisch& t, int sitz);

// Limit stage: 0 kein Stich, 1 under 30, 2 under 60, 3 under 90, 4 or more no
// bid. The announcement score it builds on is computed afresh for the seat
// and the moment of the decision, never taken over from an earlier one.
int LimitEntscheiden(Tisch& t, int sitz);

// The seat's announcement score for the state as it is now (above 100 means
// Kontra or Re): the value the limit decision builds on. Before the first
// card it is 0.
int Ansagewert(Tisch& t, int sitz);

}  // namespace dozo
