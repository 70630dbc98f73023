#pragma once
// The limits of the network table's waits. No wait for a peer lasts for ever
// unasked: a host that waits for a remote player's answer asks its user at
// the limit whether to remove the player (a computer player takes the seat);
// a client that waits for its host asks its user whether to try again or to
// end the program.
#include <functional>

namespace dozo {

struct Tisch;

// How long a host waits for a remote human's answer (a ready message, a
// reservation, a throw-in, a marriage), in milliseconds: as long as the move
// loop waits for a card before it asks to remove the player.
inline constexpr int Antwortfrist = 240000;

// How long a client waits for its host's next message in a game or between
// two games, in seconds. Before it sends, the host may be waiting for each of
// up to three other players in turn, each for as long as Antwortfrist, and
// its own player may be busy with a box meanwhile: the client's patience
// outlasts all of that, so a table whose host is fine is never given up.
inline constexpr int Hostfrist = 3 * (Antwortfrist / 1000) + 60;

// How long a client waits for its host to start the table, in seconds: a
// host may wait a good while for its players before it starts.
inline constexpr int Startfrist = 900;

// Host: waits until da() holds, the seat became a computer seat or the
// program closes. When the limit comes first, the host's player is asked
// whether to remove the silent player: "Ja" removes him, "Nein" waits on for
// another Antwortfrist, and asks again after it. Returns whether da() holds.
bool AntwortAbwarten(Tisch& t, int sitz, const std::function<bool()>& da, int ms = Antwortfrist);

// Client: 0 while the limit is not over; else the box "Der Server antwortet
// nicht mehr!" is asked: 4 try again, 2 end the program.
int ZeitueberschreitungPruefen(Tisch& t, long long startMs, int sekunden);

// How a client wait ends when the player gives up on the host.
enum class Aufgeben {
    Sofort,          // the program ends at once
    Herunterfahren,  // through the shutdown, which may still ask
};

// Client: whether the waits of a game start are to end: the program closes,
// or the host started a new partie (its "NeueP" ends every pending wait; the
// client's timer then starts the new partie from the event loop).
bool ClientwartenAbbrechen(const Tisch& t);

// Client: waits for a value a host message sets, with the time-out question
// after the limit. Retry gives the full limit again. When the shutdown's own
// question is answered No, the clock is not restarted, so the box comes back
// at once. Ends early when ClientwartenAbbrechen holds.
void HostAbwarten(Tisch& t, int sekunden, const std::function<bool()>& da, Aufgeben aufgeben);

}  // namespace dozo
