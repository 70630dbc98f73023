#pragma once
// What a line to the IRC server is for, in the order the lines go when the
// server paces them (the outgoing queue, schlange.h).
namespace dozo {

enum class Sendeart {
    Server,   // the server's own dialogue: the logon, PONG
    Spieler,  // what the player did: chat, a request, an answer, a table's join
    Antwort,  // what the program answers strangers by itself (a table's description)
    Pflege,   // the lobby's upkeep: the lists asked anew
};

}  // namespace dozo
