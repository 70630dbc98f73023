#pragma once
// The start of a partie and of each game: the new-partie command, the game
// start sequence from the reset to the hand-over to the move loop, the first
// player, the solo round and the pigs.
namespace dozo {

struct Tisch;

// The new-partie command (menu "&Neue Partie", also at program start and
// after a partie ends). Clears the partie and starts its first game.
void m_neue_partie_click(Tisch& t);
// The new-partie command up to its first deal: false when it is refused or
// ends otherwise (automatic play, the abort question, the welcome window's
// load or end). m_neue_partie_click is this followed by SpielStarten.
bool NeuePartieEinleiten(Tisch& t);

// Starts the next game and returns when the move loop returns: when seat 1 is
// to play, when the game is over, or at once on a network client after the
// steps before play. A thrown-in deal is dealt again inside, by a loop.
void SpielStarten(Tisch& t);

// Chooses the first player (Vorhandspieler) of the deal.
void VorhandBestimmen(Tisch& t);

// A saved game has been read completely: its next deal is not the first of a
// partie, so the seat after the loaded first player leads it.
void LadenAbgeschlossen(Tisch& t);

// The solo round before play: the seats from the first player to 4, the
// human's question, then the seats before the first player.
void Solorunde(Tisch& t);

// The pig rules before play: finds the holder of both Karo aces.
void SchweineSetzen(Tisch& t);

}  // namespace dozo
