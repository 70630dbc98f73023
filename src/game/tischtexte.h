#pragma once
// The small texts of the table and of the two reservation dialogs: name
// labels, the solo-check note, trump words and pictures, the solo dialog's
// options and position line, the marriage dialog's question and options.
#include <string>

namespace dozo {

struct Tisch;

// The name label of the seat; a late joiner waiting for the next game has "**".
std::string Namenstext(const Tisch& t, int sitz);

// The note while a computer seat weighs a solo.
std::string SoloPruefungText(const Tisch& t, int sitz);

// The trump word of game type 1..7 ("Karo" .. "Damen-Buben", German deck
// "Schellen" .. "Ober-Unter"); empty for others.
std::string Trumpfwort(int spielart, int kartenbild);

// The trump picture of a game type: 1..8 with the French deck, 9..15 for
// types 1..7 with the German deck, 8 for the Solo ohne Trumpf with either.
int TrumpfbildNummer(int spielart, int kartenbild);

// The caption of the solo dialog's option for game type 1..8, by deck.
std::string SoloOptionText(int typ, int kartenbild);

// The solo dialog's line on seat 1's position, read from the first player
// (AmZug while reservations are asked).
std::string SolopositionText(const Tisch& t);

// The marriage dialog's question and the caption of its option 5, 6, 7 or 0.
std::string HochzeitFrageText();
std::string HochzeitOptionText(int bedingung);

}  // namespace dozo
