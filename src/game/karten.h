#pragma once
// The card model: dealing, decoding, order values and sorting of the hands.
namespace dozo {

struct Tisch;

void KartenMischen(Tisch& t);
void KartenbesitzerSetzen(Tisch& t);
void KartenAufschluesseln(Tisch& t);
void RangfolgeSetzen(Tisch& t, int spielart);
// Both of them in one pass: the cards decoded and ordered for the game type.
void KartenFuerSpielart(Tisch& t, int spielart);
void HandSortieren(Tisch& t, int spielart);
// Both sorts move only the codes (and their keys); they refuse (false) unless
// every card of the seat is still in hand.
bool NachFarbenSortieren(Tisch& t, int letzterSlot, int trumpfklasse);
bool NachRangSortieren(Tisch& t, int letzterSlot);
void TruempfeNachsortieren(Tisch& t, int letzterSlot);
void HandNeuOrdnen(Tisch& t, int spielart);
void SoloParteienSetzen(Tisch& t, int sitz);

// Order value and trump class of one decoded card under a game type:
// the table of order values as one pure function.
struct Ordnungswert {
    int Rangwert;
    int Farbklasse;
};
Ordnungswert RangBestimmen(int kartencode, int spielart);

// Eyes of a card code (joker 0).
int AugenVon(int kartencode);

}  // namespace dozo
