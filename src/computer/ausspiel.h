#pragma once
// The lead rules that lead trumps, and the last-resort lead. Each decides for
// the seat to move (AmZug) and returns a slot of its hand, or 0 when it has
// no proposal. The normal and the solo lead cascades both ask them.
namespace dozo {

struct Tisch;

int VorletztenStichAusspielen(Tisch& t);
int BlankeDolleAusspielen(Tisch& t);
int TrumpfZaehlerAusspielen(Tisch& t);
// m: the most trumps the seat may hold.
int AlteZeigen(Tisch& t, int m);
int SchwarzeDameAusspielen(Tisch& t);
int LetztenTrumpfAusspielen(Tisch& t);
int TrumpfVonObenZiehen(Tisch& t);
int MittlerenTrumpfAusspielen(Tisch& t);
int KleineZiehenGrosse(Tisch& t);
int RelativZufaelligAusspielen(Tisch& t);

// The trump refinement after a lead: a trump passes through FigurSchonen and
// DolleBlankPruefen; a plain card is returned unchanged.
int AusspielVerfeinern(Tisch& t, int karte);

}  // namespace dozo
