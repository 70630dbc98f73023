#pragma once
// What the computer players know and believe over one game. Every table with
// two or three indexes has the observer first; indexes start at 1.
#include <array>
#include <cstdint>
#include <string>

namespace dozo {

template <class T, std::size_t A, std::size_t B>
using Tafel2 = std::array<std::array<T, B>, A>;
template <class T, std::size_t A, std::size_t B, std::size_t C>
using Tafel3 = std::array<Tafel2<T, B, C>, A>;

// One suit class's census for the deciding seat (suit classes 1..7).
struct Farblage {
    int EigeneNiedrigste = 0;  // slot of the seat's lowest card of the class
    int EigeneHoechste = 0;    // slot of the seat's highest card of the class
    int NochImSpiel = 0;       // cards of the class not yet played
    int EigeneAnzahl = 0;      // cards of the class in the seat's hand
    int FremdeAnzahl = 0;      // cards of the class in the other hands
    int HoechsteImSpiel = 0;   // highest order value of the class still in play
    bool operator==(const Farblage&) const = default;
};

struct Computerwissen {
    Tafel2<int, 5, 5> ParteiVermutung{};   // observer, seat: believed party
    Tafel2<int, 5, 5> VermutungFest{};     // observer, seat: belief confirmed by play
    Tafel2<int, 5, 5> TrumpfFrei{};        // observer, seat: -1 known to hold no trump
    Tafel3<int, 5, 5, 8> FarbeFrei{};      // observer, seat, suit class 1..7: -1 known void
    Tafel2<int, 5, 8> FehlAbwuerfe{};      // seat, suit class: discards of that class
    std::array<int, 8> FarbeAngespielt{};  // suit class: leads so far
    int Risikolaune = 0;                   // 1..100, drawn at the first computer decision of a game
    Tafel2<int, 5, 9> SoloWertStiche{};    // seat, game type: estimated tricks
    Tafel2<int, 5, 9> SoloWertAugen{};     // seat, game type: estimated eyes
    int Solokandidat = 0;                  // seat, 0 none
    int LangfarbeOhneTrumpf = 0;           // the long suit of a Solo ohne Trumpf lead
    std::array<Farblage, 8> Lage{};        // census per suit class 1..7
    bool operator==(const Computerwissen&) const = default;
};

// Which slots of each hand hold a card of each suit class, as bit sets (bit i
// is slot i), so that a question about a hand reads a word instead of walking
// the deal. Kept only while a computer decision runs (Tiefe > 0): set up when
// it starts, changed wherever it marks a card as played in thought or puts it
// back, and set up anew when it decodes the cards for another game type
// (read from the slots at the first question after that, so a question may
// fill them although it reads the table only). Outside a decision every
// question reads the slots themselves.
//
// The masks belong to the live table, not to what it holds: a copy of a table
// starts without them, and a table that takes another's contents keeps its own
// scope and reads its hands anew.
struct Handmasken {
    Handmasken() = default;
    Handmasken(const Handmasken&) {}
    Handmasken& operator=(const Handmasken&) {
        Gelesen = false;
        return *this;
    }
    int Tiefe = 0;
    bool Gelesen = false;
    Tafel2<std::uint64_t, 5, 9> Klasse{};  // seat, suit class 0..8
    std::array<std::uint64_t, 5> Alle{};   // seat: every card in hand
};

// The announcement score of the last Kontra/Re question, kept for the limit
// question that follows it for the same seat in the same move, which weighs
// the same score again. Valid only while nothing it was weighed on has
// changed (the key) and until the party knowledge is updated, which every
// card and every announcement does. Like the masks it belongs to the live
// table: a copy starts without it.
struct Ansagemerker {
    Ansagemerker() = default;
    Ansagemerker(const Ansagemerker&) {}
    Ansagemerker& operator=(const Ansagemerker&) {
        Gueltig = false;
        return *this;
    }
    bool Gueltig = false;
    std::array<int, 26> Schluessel{};
    int Wert = 0;
    int Antwort = 0;
    int Spielwert = -1;
};

// Values of the last computer decision: rebuilt at every choice, never saved.
struct Entscheidungswerte {
    int TruempfeImSpiel = 0;
    int EigeneTruempfe = 0;
    int FremdeTruempfe = 0;
    int HoechsterTrumpf = 0;
    int HoechsterFremdtrumpf = 0;
    int Stichfuehrer = 0;
    int Stichwert = 0;
    // Explanation code of the rule that chose the last card; empty when the
    // fallback chose it. Written whether or not explanation mode is on.
    std::string Regelcode;
    mutable Handmasken Masken;
    Ansagemerker Ansage;
};

}  // namespace dozo
