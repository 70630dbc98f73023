#pragma once
// The receive side of one chat connection: its bytes cut into lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dozo {

// The longest line a peer's text is kept to.
inline constexpr std::size_t MaxChatzeile = 500;
// How long a line without its end waits for more of it, in milliseconds.
inline constexpr long long ChatRuhezeit = 100;

// Collects the bytes as they arrive and cuts them into lines at LF, a CR
// before it dropped. It holds at most one line's bytes: a line that grows
// beyond MaxChatzeile bytes (in Windows-1252 one byte is one character) is
// handed on at once, cut there, and the rest of it up to its line end is
// dropped. An empty line carries nothing and is dropped.
//
// A peer whose lines carry no end of their own sends a line with each send:
// what came of a line begun is a line of its own once nothing more followed
// within a moment (Ruhe), however TCP cut one send into several arrivals.
class Chatzeilen {
public:
    // Appends the lines the bytes complete, in order, to zeilen; jetzt:
    // when they came.
    void Aufnehmen(std::string_view bytes, std::vector<std::string>& zeilen, long long jetzt = 0);
    // What is held of the line begun is a line of its own; the rest of a
    // cut line ends here too.
    void Abschliessen(std::vector<std::string>& zeilen);
    // The same once nothing came for ruhezeit by jetzt; whether anything is
    // still held.
    bool Ruhe(long long jetzt, long long ruhezeit, std::vector<std::string>& zeilen);
    void Leeren();
    // Bytes held of the line begun.
    std::size_t Gehalten() const { return offen_.size(); }

private:
    std::string offen_;
    bool ueberlang_ = false;  // dropping the rest of a cut line
    long long zuletzt_ = 0;   // when the last bytes came
};

}  // namespace dozo
