#pragma once
// Following a trump lead (Trumpf_bedienen) and the ruff-or-discard decisions
// by position: the values a trump follow derives once, the rule list of the
// third seat, the refiners of a trump follow, and the small readings and the
// reporting that these routines share.
#include <string>
#include <string_view>
#include <unordered_map>

#include "computer/erklaerung.h"
#include "computer/stechen.h"

namespace dozo {

struct Tisch;

// What a trump follow derives once, before the rule list of its position.
struct Trumpflage {
    int Sitz = 0;        // the deciding seat (AmZug)
    int Trumpf = 0;      // trump class = Spielart
    int VH = 0, DH = 0, HH = 0;  // leader; the seats after the deciding one (DH is 0 in fourth position)
    int Gewinner = 0;    // seat winning the trick so far
    int WRoh = 0;        // order value of the winning card as it lies
    int W = 0;           // the same, raised to 0xffffff for a Dolle that the second Dolle beats
    int T = 0;           // top trump order that can still come into this trick
    int TF = 0;          // highest trump order in the other hands
    int K = 0;           // practically least valuable trump
    int S = 0;           // practically most valuable trump
    int N = 0;           // the seat's lowest trump that beats the trick; 0 when it cannot beat
    int X = 0;           // the seat's highest trump
    int Nagel = 0;       // the seat's card of the top order
    bool Sicher = false; // the seat wins the trick for sure with the top trump
};

// The rule list of the third seat after a trump lead; 0 leads to the random trump.
int TrumpfDritterHand(Tisch& t, const Trumpflage& l);

// Refiners at the end of a trump follow. Each returns the card to play
// instead, or 0 to keep the pick.
int HoehereFigurNehmen(Tisch& t, int pick);
int FuchsBeiBluffZurueckhalten(Tisch& t, int pick);
int VorletztenStichAbwaegen(Tisch& t, int sitz, int pick);
int DolleNichtBlankLassen(Tisch& t, int pick);

// The second seat's singleton in a suit of which no card has been played
// (trump-suit games only); 0 when there is none.
int UnberuehrtesSingleFinden(Tisch& t);

// The highest trump order that can still come into the current trick when the
// pig holder has already played to it: the cards of pig order (raised pigs
// and the joker alike, which rank equal) of every seat that has already
// played to this trick are left out, those of the seats still to play and of
// the deciding seat stay in. Without such a card it is the highest trump
// order in any hand. 0 when no trump is in a hand.
int HoechsterKommenderTrumpf(Tisch& t);

namespace trumpfdetail {

int Augen(const Tisch& t, int slot);
int Rang(const Tisch& t, int slot);
bool IstTrumpf(const Tisch& t, int slot);
bool Zaehler(const Tisch& t, int slot);  // more than 4 eyes
int Nach(int sitz, int n);               // the seat n places later (4 is followed by 1)
// Whether the seat holds the slot in hand as a trump.
bool TrumpfInHand(const Tisch& t, int sitz, int slot);

// Asks the ace lead as a probe: which ace the seat would lead now. The probe
// is no decision of its own, so the rule code recorded so far stays.
int AsProbe(Tisch& t, int sitz);

// Reports the rule that chose the card (when there is one) and returns it;
// the text comes as is or is built by text() in explanation mode only.
template <class Text>
int Gewaehlt(Tisch& t, std::string_view routine, std::string_view code, Text&& text, int karte) {
    if (karte > 0) Erklaeren(t, Kanal::Box, routine, code, std::forward<Text>(text));
    return karte;
}

// Reasons of a ruff-or-discard position routine by rule code. A code that
// stands for the second card of a fallback pair needs no entry: its text is
// the first card's reason and the pair's remark.
using Grundtafel = std::unordered_map<std::string, std::string>;

// One ruff-or-discard decision: the candidate cards and the leaves that pick
// among them and report their code.
class Stechwahl {
public:
    Stechwahl(Tisch& t, const Grundtafel& gruende);
    const Stechkandidaten& Kandidaten() const { return k_; }

    // A leaf with one card; 0 when the seat has no such card.
    int Karte(const std::string& code, int karte);
    // smear/most: the smear card, else the practically most valuable trump.
    int SchmierOderTrumpf(const std::string& c1, const std::string& c2);
    // plain/least: the cheapest plain card, else the practically least valuable trump.
    int FarbeOderTrumpf(const std::string& c1, const std::string& c2);
    // least/plain: the practically least valuable trump, else the cheapest plain card.
    int TrumpfOderFarbe(const std::string& c1, const std::string& c2);
    // just/plain/least: the just-higher trump, else plain/least.
    int HoeherOderFarbeOderTrumpf(const std::string& c1, const std::string& c2, const std::string& c3);

    std::string Text(std::string_view code, std::string_view grund) const;
    // The reason of the code; empty when the table has none.
    std::string_view Grund(const std::string& code) const;

private:
    int Ersatz(const std::string& code, const std::string& vorlage, const char* zusatz, int karte);

    Tisch& t_;
    const Grundtafel& gruende_;
    Stechkandidaten k_;
};

}  // namespace trumpfdetail

}  // namespace dozo
