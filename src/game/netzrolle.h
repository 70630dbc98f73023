#pragma once
// The roles this program plays at a network table. The game flow, the
// network and the windows ask these and nothing else, so a role means the
// same thing everywhere: the host and the client exist only while a network
// game is on, and a remote human is a seat another program's player holds at
// our table.
#include "game/tisch.h"

namespace dozo {

inline bool Netzspiel(const Tisch& t) { return t.Netz.Netzspiel == -1; }
inline bool IstHost(const Tisch& t) { return Netzspiel(t) && t.Netz.IstServer == -1; }
inline bool IstClient(const Tisch& t) { return Netzspiel(t) && t.Netz.IstClient == -1; }
// The role chosen in the network dialog or the foyer, whether or not the
// network game is on: already while the host is set up or the client
// connects (before Netzspiel), and still after the game ended or the other
// side left, until the roles are reset. A question about the running game
// asks IstHost or IstClient instead.
inline bool HostGewaehlt(const Tisch& t) { return t.Netz.IstServer == -1; }
inline bool ClientGewaehlt(const Tisch& t) { return t.Netz.IstClient == -1; }
// A seat 2..4 of the host's table played by a human at another program.
inline bool RemoterMensch(const Tisch& t, int sitz) {
    return IstHost(t) && sitz >= 2 && sitz <= 4 && t.Mitspieler[sitz].IstComputer == 0;
}

// A seat 2..4 that gets the table's messages: a remote human, or a late
// joiner who waits there for the next game.
inline bool Empfaenger(const Tisch& t, int sitz) {
    return sitz >= 2 && sitz <= 4 && (t.Mitspieler[sitz].IstComputer == 0 || t.Mitspieler[sitz].WartetAufSpiel == -1);
}
// A seat nobody holds: the computer plays it, and nobody waits on it.
inline bool SitzFrei(const Tisch& t, int sitz) {
    return t.Mitspieler[sitz].IstComputer == -1 && t.Mitspieler[sitz].WartetAufSpiel == 0;
}

// A table of ours opened through the lobby: only then are join and table
// information requests answered, and the server menu is there.
inline bool LobbytischOffen(const Tisch& t) { return HostGewaehlt(t) && t.Netz.LobbySpiel == -1; }
// A table of ours opened through the lobby that admits late joiners: a new
// partie there is a network game, and a running game still takes a player.
inline bool LobbytischMitNachzueglern(const Tisch& t) {
    return LobbytischOffen(t) && t.Netz.NachzueglerErlaubt == -1;
}

// No other program's player is at the table: every seat but this
// program's own is the computer's (or, at a lobby table, still free).
inline bool AlleinAmTisch(const Tisch& t) { return t.Netz.SpielerVerbunden == 1; }

}  // namespace dozo
