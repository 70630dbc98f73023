#pragma once
// The computer players' scratch (Tisch::Ablage): what a decision keeps to
// spare itself work, valid only while what it was read from stands.
#include <array>
#include <cstdint>

#include "game/tisch.h"
#include "game/wissen.h"

namespace dozo {

// Which slots of each hand hold a card of each suit class, as bit sets (bit i
// is slot i), so that a question about a hand reads a word instead of walking
// the deal. Kept only while a computer decision runs (Tiefe > 0): set up when
// it starts, changed wherever it marks a card as played in thought or puts it
// back, and set up anew when it decodes the cards for another game type
// (read from the slots at the first question after that, so a question may
// fill them although it reads the table only). Outside a decision every
// question reads the slots themselves.
struct Handmasken {
    int Tiefe = 0;
    bool Gelesen = false;
    Tafel2<std::uint64_t, 5, 9> Klasse{};  // seat, suit class 0..8
    std::array<std::uint64_t, 5> Alle{};   // seat: every card in hand
};

// The announcement score of the last Kontra/Re question, kept for the limit
// question that follows it for the same seat in the same move, which weighs
// the same score again. Valid only while nothing it was weighed on has
// changed (the key) and until the party knowledge is updated, which every
// card and every announcement does.
struct Ansagemerker {
    bool Gueltig = false;
    std::array<int, 26> Schluessel{};
    int Wert = 0;
    int Antwort = 0;
    int Spielwert = -1;
};

// The deal as each game type 1..8 decodes it, with the hands' masks read
// from that decode, kept for the solo weighing: every seat asked in one deal
// (and the simulator's question for seat 1) weighs the same types on the same
// cards. Only the solo weighing uses it, and only while the slots still hold
// what it was decoded from (Schluessel: each slot's code, place and owner,
// and the order value of an empty slot, which a decode keeps); on anything
// else it starts afresh.
struct Deutungsvorrat {
    bool Gueltig = false;
    int Kartenzahl = 0;                      // the masks read Kartenzahl / 4 slots per seat
    std::array<Kartenplatz, 48> Schluessel;  // slots 1..48 as they were decoded from
    std::array<bool, 9> Da{};                // game type: Blatt holds its decode
    std::array<std::array<Kartenplatz, 48>, 9> Blatt;
    std::array<bool, 9> MaskenDa{};  // game type: its masks are kept
    std::array<Tafel2<std::uint64_t, 5, 9>, 9> Klasse;
    std::array<std::array<std::uint64_t, 5>, 9> Alle;
};

struct Zwischenwerte {
    Handmasken Masken;
    Ansagemerker Ansage;
    Deutungsvorrat Deutungen;

    // What a table forgets when it takes another's contents; a decision
    // running on it keeps its scope (Masken.Tiefe).
    void Vergessen() {
        Masken.Gelesen = false;
        Ansage.Gueltig = false;
        Deutungen.Gueltig = false;
    }
};

}  // namespace dozo
