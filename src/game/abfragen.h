#pragma once
// Small questions about the deal that the computer players, the rules and the
// table ask: which slot holds a card, how many cards of a class are left and
// where, the most and least valuable cards, beliefs about the opponents'
// Dollen and foxes, and short look-aheads. Only cards in hand (Kartenort 1)
// count, unless a query says otherwise. A slot result is 0 when nothing
// qualifies; "first" means the lowest slot number. Flags answer -1 / 0.
//
// The look-aheads mark the cards they play in thought with Kartenort 3 and
// put every mark back before they return, also when they fail; apart from
// that nothing of the deal changes.
#include <array>
#include <cstdint>

namespace dozo {

struct Tisch;

// --- Hands as bit sets ------------------------------------------------------
// A question that reads the hands takes the table for writing: inside a
// decision its first question after a change fills the kept bit sets.
// The seat's cards in hand of the class (0..8), or of every class (klasse -1),
// as a bit set of slots (bit i is slot i); 0 for a seat outside 1..4.
std::uint64_t Handbits(Tisch& t, int sitz, int klasse);
// While one lives, the hands' bit sets (t.Ablage->Masken) are kept and read
// instead of the slots; it may be nested. Whoever changes a card's place or
// class meanwhile tells the masks: MaskeNachfuehren after a card's Kartenort
// changed, MaskenAufbauen after the cards were decoded anew.
class Maskenzeit {
public:
    explicit Maskenzeit(Tisch& t);
    ~Maskenzeit();
    Maskenzeit(const Maskenzeit&) = delete;
    Maskenzeit& operator=(const Maskenzeit&) = delete;

private:
    Tisch& t_;
};
void MaskenAufbauen(Tisch& t);
void MaskeNachfuehren(Tisch& t, int slot);

// --- Slot finders -----------------------------------------------------------
int KarteMitArtFinden(Tisch& t, int sitz, int klasse, int art);
int KarteMitRangFinden(Tisch& t, int sitz, int klasse, int rang);
// The seat's card lying in the current trick (Kartenort 2).
int StichkarteFinden(const Tisch& t, int sitz);
int HoechsteKarteFinden(Tisch& t, int sitz, int klasse);
int NiedrigsteKarteFinden(Tisch& t, int sitz, int klasse);
int HoechsteImSpielFinden(Tisch& t, int klasse);
int NiedrigsteImSpielFinden(Tisch& t, int klasse);
int HoechsteFremdeFinden(Tisch& t, int sitz, int klasse);
int NiedrigsteFremdeFinden(Tisch& t, int sitz, int klasse);
int NiedrigsteHoehereFremdeFinden(Tisch& t, int sitz, int klasse, int rang);
// A Dolle of exactly the given order also qualifies when the second Dolle
// beats the first and the game type is below 5.
int NiedrigsteHoehereFinden(Tisch& t, int sitz, int klasse, int rang);
// Highest trump below the order and above 33 (above 17 in the Herz solo).
int HoechsteFigurUnterRangFinden(Tisch& t, int sitz, int rang);
// Most eyes; equal eyes go to the lower order.
int WertvollsteKarteFinden(Tisch& t, int sitz, int klasse);
int WertvollsteFehlkarteFinden(Tisch& t, int sitz);
// Most eyes, first slot on ties; 0 when every card has 0 eyes.
int WertvollsteHandkarteFinden(Tisch& t, int sitz);
// Fewest eyes; equal eyes go to the lower order.
int BilligsteKarteFinden(Tisch& t, int sitz, int klasse);
int BilligsteFehlkarteFinden(Tisch& t, int sitz);
// Fewest eyes, first slot on ties.
int BilligsteHandkarteFinden(Tisch& t, int sitz);
// The first card in hand of the seat to move (AmZug), in slot order.
int ZufallskarteWaehlen(Tisch& t);
// The first card in hand of the seat to move of the class, in slot order.
int ZufallskarteDerFarbeWaehlen(Tisch& t, int klasse);

// --- The census of a class -------------------------------------------------
// What a decision's census asks of one class for the seat, in one read of
// the hands: the slots WertvollsteKarteFinden and BilligsteKarteFinden
// choose, the cards of the class in the seat's hand and in every hand, the
// highest order value in every hand and in the other hands (0 for none).
struct Klassenzensus {
    int Wertvollste = 0;
    int Billigste = 0;
    int Eigene = 0;
    int ImSpiel = 0;
    int HoechsterRang = 0;
    int HoechsterFremderRang = 0;
};
Klassenzensus KlasseErheben(Tisch& t, int sitz, int klasse);
// The census of the classes 1..7 for the seat (entry 0 unused), each entry
// as KlasseErheben gives it.
using Klassenzensen = std::array<Klassenzensus, 8>;
Klassenzensen KlassenErheben(Tisch& t, int sitz);

// --- Counters and sums ------------------------------------------------------
int HatFarbe(Tisch& t, int sitz, int klasse);
int FarbeZaehlen(Tisch& t, int sitz, int klasse);
// Counting stops at 2.
int FarbArtZaehlen(Tisch& t, int sitz, int klasse, int art);
// The aces and the tens of the class in one walk, each counted as
// FarbArtZaehlen counts it.
void AsseUndZehnenZaehlen(Tisch& t, int sitz, int klasse, int& asse, int& zehnen);
int RangZaehlen(Tisch& t, int sitz, int rang);
int FarbRangZaehlen(Tisch& t, int sitz, int klasse, int rang);
int RangSummeBilden(Tisch& t, int sitz, int klasse);
// Club queens dealt to the seat, played or not.
int AlteZaehlen(const Tisch& t, int sitz);
int FarbeImSpielZaehlen(Tisch& t, int klasse);
int FarbArtImSpielZaehlen(Tisch& t, int klasse, int art);
int FarbRangImSpielZaehlen(Tisch& t, int klasse, int rang);
int HoehereFremdeZaehlen(Tisch& t, int sitz, int klasse, int rang);
// Tens and aces held by the other seats.
int FremdeVolleZaehlen(Tisch& t, int sitz);
// Foxes lying in the current trick; 0 in a solo.
int FuechseImStichZaehlen(const Tisch& t);

// --- Beliefs (the deciding seat is AmZug unless a seat is given) ------------
// A believed partner of s: ParteiVermutung(s, i) equals ParteiVermutung(s, s)
// and is not 0. Every other seat counts as a non-partner.
bool GeglaubterPartner(const Tisch& t, int sitz, int anderer);
int GegnerTrumpfMoeglich(const Tisch& t);
int GegnerMitTrumpfFolgt(const Tisch& t);
int GegnerDollenZaehlen(Tisch& t, int sitz);
int GegnerFuechseZaehlen(Tisch& t, int sitz);
int ParteienVermutet(const Tisch& t);
int BenoetigteAugenErmitteln(const Tisch& t, int sitz);
// Whether the second Dolle beats the first under the rules in force.
bool ZweiteDolleSchlaegtErste(const Tisch& t);

// --- Look-aheads and choices ------------------------------------------------
int KannTrumpfAbziehen(Tisch& t);
int KannFarbeAbziehen(Tisch& t, int sitz, int klasse);
int TrumpfUebermachtZaehlen(Tisch& t, int sitz, int klasse);
// Tricks and eyes the seat gives away in the class, in one look-ahead.
void AbgabeZaehlen(Tisch& t, int sitz, int klasse, int& stiche, int& augen);
int AbgabesticheZaehlen(Tisch& t, int sitz, int klasse);
int AbgabeaugenZaehlen(Tisch& t, int sitz, int klasse);
int MitDolleUebernehmen(Tisch& t, int vorschlag);
int DolleZurueckhalten(Tisch& t, int vorschlag, int zuSchlagen);
int NagelkarteWaehlen(Tisch& t, int vorschlag, int zuSchlagen);
int SchmiertrumpfWaehlen(Tisch& t, int sitz);
int KleinstenTrumpfWaehlen(Tisch& t, int sitz);

}  // namespace dozo
