#pragma once
// Reservations before the first card: a seat's solo, the marriage of the seat
// holding both club queens, and the local human's solo and marriage choices.
#include <string>

namespace dozo {

struct Tisch;

// Marriage conditions: which trick's winner becomes the partner.
enum HochzeitBedingungen : int { StillesSolo = 0, ErsterStich = 5, ErsterFehlstich = 6, ErsterTrumpfstich = 7 };

// Reservation step of a seat 2..4. A solo type above 0 was chosen elsewhere (a
// remote human's answer); 0 lets the computer choose. A condition above 0 was
// chosen elsewhere; 0 lets the computer choose. A value from elsewhere that
// the rules do not allow counts as a decline. Does nothing once the seat has
// been asked three times, once a solo is fixed or after the first trick.
void VorbehaltAbfragen(Tisch& t, int sitz, int solotyp = 0, int bedingung = 0);

// The local human's solo dialog and its consequences.
void SoloFragen(Tisch& t);

// The local human's marriage choice, at the one moment of the first trick it
// is due. A non-zero argument would keep the present condition; every caller
// passes 0.
void HochzeitFragen(Tisch& t, int erzwungen = 0);

// A network client's solo question, answering the host.
void SoloSP1(Tisch& t);

// Whether a solo type or marriage condition that came from outside (a network
// answer, a saved game) is one the rules allow.
bool SolotypErlaubt(const Tisch& t, int typ);
bool HochzeitBedingungErlaubt(int bedingung);

// The question text of the solo question for seat 1, composed from the first
// player (AmZug while reservations are asked).
std::string SoloFrageText(const Tisch& t);

// The marriage sentence for the table: the seat's name (or "Sie" form for the
// human) and the condition word, with a line break.
std::string HochzeitText(const Tisch& t, int sitz, int bedingung);

// The solo caption for the table ("... spielt ein" / "Sie spielen ein "); sets
// Vertragstext and shows the caption. Nothing when no seat is soloist.
void SoloinfoSetzen(Tisch& t, int spielart);

// Removes the line breaks of a composed text the way the table does for the
// one-line contract text.
std::string ZeilenumbruecheEntfernen(std::string text);

}  // namespace dozo
