#pragma once
// The greeting's chat line of each of the host's seats. The client's chat
// connection brings the greeting's key only after the greeting told it, so
// the line and the connection come in either order; a connection that drops
// and comes again brings the same key. The line goes once, to the
// connection with the key of its own greeting, whichever comes first: a key
// stands for one greeting.
#include <array>
#include <string>

namespace dozo {

class Grusspost {
public:
    enum class Stand {
        Leer,        // nothing of a greeting
        Wartet,      // the line waits for its connection
        Gepaart,     // a connection is paired, no line for its key yet
        Zugestellt,  // the line went to the connection of its key
    };
    // A greeting's line for the seat's connection with this key; what goes
    // out now (empty: nothing). steht: whether the connection paired last
    // is still open.
    std::string Gruss(int sitz, const std::string& schluessel, const std::string& zeile, bool steht);
    // The seat's connection with this key was paired; what goes out now.
    std::string Gepaart(int sitz, const std::string& schluessel);
    // The seat was emptied: its player is gone, and so is his greeting.
    void Leeren(int sitz);
    void AllesLeeren() { sitze_ = {}; }
    Stand StandVon(int sitz) const;

private:
    struct Sitz {
        Stand stand = Stand::Leer;
        std::string schluessel;
        std::string zeile;
    };
    std::array<Sitz, 5> sitze_{};
};

}  // namespace dozo
