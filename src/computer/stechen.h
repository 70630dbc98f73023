#pragma once
// Ruff or discard: a computer seat that cannot follow a led plain suit and
// does not know itself trump-void decides here whether to play a trump, and
// which one, or which card to throw. The seat is t.AmZug; every routine
// returns a slot of that seat's hand, or 0 for no proposal.
#include <string>

namespace dozo {

struct Tisch;

// The decisions by position in the trick: second, third and fourth card.
int StechenOderAbwerfenZH(Tisch& t);
int StechenOderAbwerfenDH(Tisch& t);
int StechenOderAbwerfenHH(Tisch& t);

// Nailing: taking the trick for sure with the highest trump that still
// matters. w is the order value of the card winning so far. Karte is the
// seat's copy of that trump (0 when it holds none), also when nailing is not
// possible.
struct Nagelung {
    bool Moeglich = false;
    int Karte = 0;
};
Nagelung NagelnMoeglich(Tisch& t, int sitz, int w);

// The card winning the trick so far (Stichfuehrer's card in the trick), its
// order value and class; all 0 when no such card lies.
struct Stichspitze {
    int Karte = 0;
    int Rang = 0;
    int Klasse = 0;
};
Stichspitze StichspitzeBestimmen(const Tisch& t);

// The candidate cards every position routine chooses among.
struct Stechkandidaten {
    int Schmierkarte = 0;        // AsZumSchmierenWaehlen
    int KleinsteFarbkarte = 0;   // BilligsteFehlkarteFinden
    int Schmiertrumpf = 0;       // SchmiertrumpfWaehlen: practically most valuable trump
    int KleinsterTrumpf = 0;     // KleinstenTrumpfWaehlen: practically least valuable trump
    int GeradeHoeherer = 0;      // NiedrigsteHoehereFinden(seat, trump, W)
    int WertvollsterTrumpf = 0;  // WertvollsteKarteFinden(seat, trump): most eyes
};
Stechkandidaten KandidatenBestimmen(Tisch& t, int sitz);

// What the dispatcher does with the position routine's pick: the chain of
// refiners for a trump, the fourth-seat ruff and the free-playing discard for
// a plain card, then the Dolle and pig-holder checks for either. s0 and m0 are
// the seat's smear card and practically most valuable trump, taken before the
// position routine ran. Records the code of the rule that set the card last.
int StechwahlVerfeinern(Tisch& t, int pick, int s0, int m0);

// Refiners of a pick. Each returns another card to play, or 0 to leave the
// pick as it is (LetztenStichRetten and SchweinehirtEndspielPruefen return
// the pick itself when they change nothing).
int UeberFuchsStechen(Tisch& t, int pick);
int EntbehrlichenTrumpfWaehlen(Tisch& t, int sitz, int pick);
int UebertrumpfenVermeiden(Tisch& t, int pick);
int AlteBeimStechenZeigen(Tisch& t, int pick);
int TrumpfaugenRetten(Tisch& t, int pick);
int LetztenStichRetten(Tisch& t, int sitz, int pick);
int SchweinehirtEndspielPruefen(Tisch& t, int pick);

// The plain card a seat gives to a trick of its own party, normally an ace;
// 0 when it holds no plain card.
int AsZumSchmierenWaehlen(Tisch& t, int sitz);

// Small readings shared by the follow routines. They read the deal as it is
// now, so a class that no hand holds any more answers 0 ("none"), never a
// value left over from an earlier decision.
// The slot is a card of the seat's own range that it still holds.
bool KarteInHand(const Tisch& t, int sitz, int slot);
// The seat n places after sitz in playing order (4 is followed by 1).
int SitzNach(int sitz, int n);
// Order value of the highest card of the class in any hand; 0 when none.
int HoechsterRangImSpiel(Tisch& t, int klasse);
// Order value of the highest card of the class in the other seats' hands; 0 when none.
int HoechsterFremdrang(Tisch& t, int sitz, int klasse);
// Cards of the class in the other seats' hands.
int FremdeAnzahlZaehlen(Tisch& t, int sitz, int klasse);

}  // namespace dozo
