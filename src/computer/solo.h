#pragma once
// A computer seat's solo choice, the game-value estimate of a solo, and the
// marriage decision of the seat holding both club queens.
namespace dozo {

struct Tisch;

// Estimated eyes the seat loses in its plain suits playing the game type
// (0..240; 240 when it cannot pull the trumps or does not lead).
int SpielwertSchaetzen(Tisch& t, int sitz, int spielart);
int VerluststicheSchaetzen(Tisch& t, int sitz, int spielart);
int VerlustaugenSchaetzen(Tisch& t, int sitz, int spielart);

// Game type of a sure solo, or 0.
int SicheresSoloSuchen(Tisch& t, int sitz);

// Game type 1..8 to play, or 0. Leaves Spielart at the chosen type (at 1 when
// it answers 0); the caller restores it when it does not fix that solo.
int SoloWaehlen(Tisch& t, int sitz);

// Marriage condition: 0 silent solo, 5 first trick, 6 first plain-suit trick,
// 7 first trump trick. Called after the first card has been led.
int HochzeitEntscheiden(Tisch& t, int sitz);

}  // namespace dozo
