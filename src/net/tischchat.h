#pragma once
// What the network port asks of the table chat beside its game connections:
// the lines of the chat go with the seats'. A seat's chat connection lives
// in its record and goes with it. Without a chat each does nothing.
#include <string>

namespace dozo {

struct Tisch;

// Appends one line to the chat history (CR LF + text) and lets the chat
// window show it.
void ChatZeileAnhaengen(Tisch& t, const std::string& text);

class Tischchat {
public:
    virtual ~Tischchat() = default;
    // Host: one line to the client on the seat.
    virtual void SendeChatAnClient(int sitz, const std::string& text) {}
    // Host: the greeting's line, sent once the seat's chat connection with
    // the seat's present key is paired.
    virtual void NachPaarungSenden(int sitz, const std::string& text) {}
    // Host: a connection from beside the table took the seat; its chat
    // connection, waiting with the key, is paired now.
    virtual void Nachholen(int sitz) {}
    // Host: no further chat connection is taken.
    virtual void LauschenBeenden() {}
    // Client: the chat ends for good.
    virtual void ClientSchliessen() {}
    // Client: the key of the host's greeting goes out on the chat connection.
    virtual void SchluesselSenden(const std::string& schluessel) {}
};

}  // namespace dozo
