#pragma once
// Lead rules that lead plain-suit cards. Each returns a slot of the deciding
// seat's hand, or 0 when it has no proposal. The rules with a seat argument
// decide for that seat; the others for t.AmZug. They are asked by the lead
// cascades and, as probes, by the ruff, discard and trump-follow routines:
// they behave the same for every caller.
namespace dozo {

struct Tisch;

// An ace of a suit not yet led.
int AsAusspielen(Tisch& t, int sitz);
// The same, with a more daring test for a single ace.
int AsRiskieren(Tisch& t, int sitz);
// The highest card still out of a suit, when nobody else holds trump.
int UnstechbareHoechsteAusspielen(Tisch& t, int sitz);
// The cheapest singleton of a suit not yet led that every other seat has discarded.
int KleinsteSingleAusspielen(Tisch& t, int sitz);
// A suit that a partner in third or fourth seat is void in.
int StechfarbeMitZangeAusspielen(Tisch& t, int sitz);
// A suit in which a partner holds both aces.
int PartnerInFarbeSpielen(Tisch& t);
// A suit the partner in fourth seat can ruff.
int StechfarbeFuerHinterhandAusspielen(Tisch& t);
// A suit any partner can ruff.
int StechfarbeFuerPartnerAusspielen(Tisch& t);
// The cheapest singleton of an untouched suit.
int Freispielen(Tisch& t);
// High cards when every non-partner is known to hold no trump.
int GegnerOhneTrumpfAusspielen(Tisch& t);
// A plain card rather than the seat's last trump.
int FehlStattLetztemTrumpfAusspielen(Tisch& t);
// A middle card of a suit the seat holds most of.
int LangeFarbeAusspielen(Tisch& t);

}  // namespace dozo
