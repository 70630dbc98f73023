#pragma once
// The local human's card: the click on a hand card or on the table, the follow
// rule and the refusal of a card that breaks it.
#include <string>

namespace dozo {

struct Tisch;

// Click on the hand card of the slot: ignored while something else runs or
// when it is not seat 1's card and turn; collects a completed trick; else the
// card is tested and played, and the move loop runs the other seats.
void KarteAngeklickt(Tisch& t, int slot);

// Click on the table background: the continue click while a completed trick lies.
void TischAngeklickt(Tisch& t);

// -1 when seat 1's card in the slot would break the follow rule, else 0.
int BedienpflichtPruefen(const Tisch& t, int slot);

// Follow test, then play or refusal (sound, hint arrow, wrong-card box).
void SpielerkarteVerarbeiten(Tisch& t, int slot);

// The two lines of the wrong-card box for seat 1's refused card in the slot;
// eroeffnung 1..4 chooses the opening. The second line is empty while a pig
// holder exists. Leaves the deal as it found it.
struct Fehlbedienung {
    std::string Text1;
    std::string Text2;
};
Fehlbedienung FehlbedienungTexte(Tisch& t, int slot, int eroeffnung);

}  // namespace dozo
