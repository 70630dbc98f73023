#pragma once
// Trick evaluation and the follow rule.
namespace dozo {

struct Tisch;

// Seat that wins the complete trick (four cards lie, AmZug played the fourth).
int StichAuswerten(Tisch& t);
// Seat whose card leads the incomplete trick so far (AmZug is about to play); 0 when empty.
int TeilstichAuswerten(Tisch& t);
// Eyes of the cards lying in the current trick.
int StichAugenZaehlen(const Tisch& t);

// Whether the seat to move (AmZug) may play the slot: it is its own card in
// hand and it follows the suit class led when the seat holds that class.
bool KarteErlaubt(const Tisch& t, int slot);
// The first slot in slot order that the seat to move may play; 0 when none.
int ErsteErlaubteKarte(const Tisch& t);

}  // namespace dozo
