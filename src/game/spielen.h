#pragma once
// Playing a card and the move loop: every card reaches the table through
// KarteSpielen; SpielWeiterfuehren decides who plays next and drives the seats
// this program plays until the local human is to move or the game is over.
namespace dozo {

struct Tisch;

// Plays the card in the slot for the seat AmZug. The caller guarantees that the
// slot is in that seat's hand and follows suit (the human's card has passed
// BedienpflichtPruefen; a computer card is checked by the move loop). The
// fourth card of a trick has it evaluated, collected, the special points and
// the Supersau settled, the trick logged and counted and, after the last
// trick, the game settled. Does nothing once the game is over.
void KarteSpielen(Tisch& t, int slot);

// The Supersau rule after a trick, with AmZug already the trick winner.
void SupersauPruefen(Tisch& t);

// Plays the seats this program plays (the computer seats; seat 1 too under
// automatic play; remote humans' cards on a host) until the local human is to
// move, the game is over or, in hint mode (TipAngefordert), a card for seat 1
// has been proposed. Returns at once on a network client. It never starts the
// next game: when the last trick is taken the settlement leaves the next step
// in t.Folgeschritt for the caller's loop.
void SpielWeiterfuehren(Tisch& t);

// The card the move loop plays for a seat of this program: the computer
// player's choice when it is the seat's own card and follows suit, else the
// first card that does. Zensus.Regelcode is emptied when the fallback chose.
int ZugkarteWaehlen(Tisch& t);

}  // namespace dozo
