#pragma once
// The follow rule, once for every seat and every caller: the computer
// players, the move loop, the host's check of a client's card and the
// human's click.
namespace dozo {

struct Tisch;

// Whether the seat keeps the follow rule with the card of the slot (1..48) on
// the trick as it lies: a lead is free; else the card is of the suit class led
// or the seat holds no card of that class in hand.
bool BedienpflichtErfuellt(const Tisch& t, int sitz, int slot);

// Whether the seat to move (AmZug) may play the slot: it is its own card in
// hand, the trick is not complete, and it keeps the follow rule.
bool KarteErlaubt(const Tisch& t, int slot);
// The first slot in slot order that the seat to move may play; 0 when none.
int ErsteErlaubteKarte(const Tisch& t);

}  // namespace dozo
