#pragma once
// The card routines the choice dispatches to. The deciding seat is AmZug;
// each returns a slot of that seat's hand, or 0 when it has no proposal.
namespace dozo {

struct Tisch;

// Lead to an empty trick when the seat believes nobody is a soloist.
int AusspielWaehlen(Tisch& t);
// Lead when the seat believes a soloist is at the table.
int SoloAusspielWaehlen(Tisch& t);
// A plain suit was led and the seat holds it.
int FarbeBedienen(Tisch& t);
// A plain suit was led that the seat does not hold: ruff or throw off.
int stechen_oder_abwerfen(Tisch& t);
// Trump was led and the seat holds trump.
int Trumpf_bedienen(Tisch& t);
// The seat cannot follow and throws a card off.
int abwerfen(Tisch& t);

}  // namespace dozo
