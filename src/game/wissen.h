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
};

}  // namespace dozo
