#pragma once
// Chat lines on one connection: its bytes cut into lines, and what goes to a
// peer whose sends are its lines.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace dozo {

// The longest line a peer's text is kept to.
inline constexpr std::size_t MaxChatzeile = 500;

// Collects the bytes as they arrive and cuts them into lines at LF, a CR
// before it dropped. It holds at most one line's bytes: a line that grows
// beyond MaxChatzeile bytes (in Windows-1252 one byte is one character) is
// handed on at once, cut there, and the rest of it up to its line end is
// dropped. An empty line carries nothing and is dropped.
//
// A peer whose lines carry no end of their own sends a line with each send,
// and the reader takes each arrival as one: it ends the line with
// Abschliessen once an arrival's bytes are in, and nothing held is joined
// with what comes later.
class Chatzeilen {
public:
    // Appends the lines the bytes complete, in order, to zeilen.
    void Aufnehmen(std::string_view bytes, std::vector<std::string>& zeilen);
    // What is held of the line begun is a line of its own; the rest of a
    // cut line ends here too.
    void Abschliessen(std::vector<std::string>& zeilen);
    void Leeren();
    // Bytes held of the line begun.
    std::size_t Gehalten() const { return offen_.size(); }

private:
    std::string offen_;
    bool ueberlang_ = false;  // dropping the rest of a cut line
};

// The lines that go to a peer whose lines carry no end of their own: it
// takes each arrival as one line, so each goes as a send of its own, at
// least Zeilenabstand after the one before (the gap TCP sees, on the real
// clock); the ones between wait here, in order. At most MaxZeilen wait: a
// line beyond joins the last one, a blank between, so that a flood of lines
// drains as fast as TCP takes it, as one send of many lines would.
class Chatausgang {
public:
    static constexpr long long Zeilenabstand = 20;
    static constexpr std::size_t MaxZeilen = 32;
    void Einreihen(std::string bytes);
    // The next line due at jetzt, moved into bytes and counted as sent;
    // false when none is.
    bool Naechste(long long jetzt, std::string& bytes);
    // How long until the next is due (0: now); -1 when none waits.
    long long Bis(long long jetzt) const;
    // Bytes waiting.
    std::size_t Wartend() const { return wartend_; }
    void Leeren();

private:
    std::deque<std::string> zeilen_;
    std::size_t wartend_ = 0;
    long long zuletzt_ = -Zeilenabstand;  // when the last one went
};

}  // namespace dozo
