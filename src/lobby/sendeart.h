#pragma once
// What a line to the IRC server is for, in the order the lines go when the
// server paces them (the outgoing queue, schlange.h).
namespace dozo {

enum class Sendeart {
    Lebenszeichen,  // the PONG to the server's PING: at once, past the pace
    Server,         // the server's own dialogue: the logon
    Protokoll,      // the table's protocol, which someone else waits for: a join
                    // request and its answers (yes, no, full), a table's
                    // information asked and answered
    Spieler,        // what the player did: chat, a raw command, a table's join
    Pflege,         // the lobby's upkeep: the lists asked anew
};

}  // namespace dozo
