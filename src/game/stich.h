#pragma once
// Trick evaluation.
namespace dozo {

struct Tisch;

// Seat that wins the complete trick (four cards lie, AmZug played the fourth).
int StichAuswerten(Tisch& t);
// Seat whose card leads the incomplete trick so far (AmZug is about to play); 0 when empty.
int TeilstichAuswerten(Tisch& t);
// Eyes of the cards lying in the current trick.
int StichAugenZaehlen(const Tisch& t);

}  // namespace dozo
