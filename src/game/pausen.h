#pragma once
// The table in motion, as far as the game decides it: the pauses of the game
// flow, the deal shown packet by packet, where the four trick cards wait and
// where a collected trick goes. The window draws what these routines decide.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace dozo {

struct Tisch;

// The pause of the game flow: n eighths of a second, halved (rounded down)
// with brisk play, through the time port; clicks are kept out meanwhile
// (PauseLaeuft) and the hourglass shows. False when the program is closing.
bool ZeitAbwarten(Tisch& t, int achtel);

// The deal's short pause of n hundredths of a second: it takes no input but
// the table is still repainted. Nothing in a network game.
void TischPausieren(Tisch& t, int hundertstel);

// The packets of the deal in the order they are laid: three rounds from the
// slots 1, 5 and 9, each packet four slots, the next packet 12 slots on, as
// long as a packet starts at most 3 slots before the last card. Kept in place:
// a deal allocates nothing for them.
struct Austeilpakete {
    std::array<std::pair<int, int>, 12> Paket{};  // three rounds of four packets at most
    std::size_t Zahl = 0;
    const std::pair<int, int>* begin() const { return Paket.data(); }
    const std::pair<int, int>* end() const { return Paket.data() + Zahl; }
};
Austeilpakete AusteilPakete(int kartenzahl);

// Shows the dealt hands packet by packet. Only the first showing of a deal
// (Austeilstand 0, brisk play off) plays the deal's sound and pauses after
// each packet; a later one is quick.
void KartenAusteilen(Tisch& t);

// The seat at whose place trick image i (1..4) waits, the images counted from
// the reference seat: image 4 holds the lead, image 1 the fourth card.
int StichbildSitz(int bezug, int bild);
// The reference seat of the trick images after a resize: the leader of the
// trick on the table (1 when none), or the seat to move while no card lies.
int StichkartenBezug(const Tisch& t);

// The hand card of the seat that a collected trick slides to: the sixth card
// of the seat's own slots, whatever the number of cards.
int WanderzielSlot(const Tisch& t, int sitz);
// The back the sliding card shows: the chosen one, or back 5 while the hands
// show the small picture of back 1 (gezeigt: the back the table's layout
// gives the other hands).
int WanderRueckseite(const Tisch& t, int gezeigt);

}  // namespace dozo
