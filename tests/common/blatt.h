#pragma once
// Small deals for tests: each seat gets the cards listed for it at the start
// of its slot range; every other slot holds a card already played, so only
// the listed cards are in hand.
#include <array>
#include <vector>

#include "game/karten.h"
#include "game/tisch.h"

namespace karten {
// Card codes: (suit - 1) * 6 + rank.
enum : int {
    KaroNeun = 1, KaroBube, KaroDame, KaroKoenig, KaroZehn, KaroAs,
    HerzNeun, HerzBube, HerzDame, HerzKoenig, HerzZehn, HerzAs,
    PikNeun, PikBube, PikDame, PikKoenig, PikZehn, PikAs,
    KreuzNeun, KreuzBube, KreuzDame, KreuzKoenig, KreuzZehn, KreuzAs,
    Joker
};
}  // namespace karten

using Haende = std::vector<std::vector<int>>;  // index 1..4; index 0 unused

// Builds the deal under the game type (SoloSpiel -1 for types 2..8) with
// seat `amZug` to move and an empty trick.
inline dozo::Tisch KleinesBlatt(const Haende& haende, int spielart = 1, int amZug = 1) {
    dozo::Tisch t;
    t.Kartenzahl = 48;
    for (int s = 1; s <= 4; ++s) {
        int slot = t.ErsterSlot(s);
        if (s < static_cast<int>(haende.size()))
            for (int code : haende[s]) t.Platz(slot++).Kartencode = code;
        while (slot <= t.LetzterSlot(s)) {
            t.Platz(slot).Kartencode = karten::PikNeun;
            t.Platz(slot++).Kartenort = dozo::Gespielt;
        }
    }
    dozo::KartenbesitzerSetzen(t);
    dozo::KartenAufschluesseln(t);
    dozo::RangfolgeSetzen(t, spielart);
    t.Spielart = spielart;
    t.SoloSpiel = spielart == 1 ? 0 : -1;
    t.AmZug = amZug;
    return t;
}

// The slot of the n-th listed card of the seat (n from 0).
inline int Slot(const dozo::Tisch& t, int sitz, int n) { return t.ErsterSlot(sitz) + n; }

// Puts the seat's n-th listed card into the current trick, as the next card.
inline void InDenStich(dozo::Tisch& t, int sitz, int n) {
    const int slot = Slot(t, sitz, n);
    t.Platz(slot).Kartenort = dozo::ImStich;
    t.StichKarten[++t.StichKartenzahl] = slot;
    if (t.StichKartenzahl == 1) {
        t.AngespielteFarbe = t.Platz(slot).Farbklasse;
        t.Ausspieler = sitz;
    }
    t.AmZug = sitz % 4 + 1;
}
