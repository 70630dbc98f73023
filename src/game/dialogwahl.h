#pragma once
// What the solo and the marriage dialog let seat 1 choose. The dialogs only
// show these choices and hand back the one made; the game flow (SoloFragen,
// HochzeitFragen) fixes the contract from the answer.
namespace dozo {

struct Tisch;

// A game type the solo dialog offers: 1..8, the Damen-Buben-Solo (7) only
// while the live setting DaBu_Solo is on.
bool SoloOptionFrei(const Tisch& t, int typ);

// Seat 1's hand sorted as for the game type selected in the solo dialog. In a
// Karo-Solo with pigs (Schweine_b_TrSolo) and both Karo-As in seat 1's hand
// they stand at the top of the trumps; their order values are 32 again after.
void SoloHandSortieren(Tisch& t, int typ);

// A condition the marriage dialog offers: the first trick (5), the first
// plain-suit trick (6), the first trump trick (7) always, the silent solo (0)
// only while solos are allowed (Solis).
bool HochzeitOptionFrei(const Tisch& t, int bedingung);

}  // namespace dozo
