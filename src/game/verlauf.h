#pragma once
// The table chat's history: every line begins with CR LF. It keeps only the
// newest lines, as the chat window shows them, so that no peer can make it
// grow without end. The history is the chat's, not the game's: the table
// reaches it through its ports (Ports::chatverlauf).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace dozo {

struct Tisch;

// Most bytes the history holds: about as much as the chat window's text box
// of old took, several hundred lines.
inline constexpr std::size_t MaxChatverlauf = 32000;

// Drops the oldest whole lines of a log whose lines each begin with CR LF
// until it holds at most grenze bytes; a log without a line start in its
// last grenze bytes keeps just those.
void ZeilenKuerzen(std::string& log, std::size_t grenze);
// Drops the oldest whole lines until the history fits the bound.
void ChatverlaufKuerzen(std::string& verlauf);

class Chatverlauf {
public:
    Chatverlauf() = default;
    // One history is never duplicated by the way: whoever needs a second
    // one makes it.
    Chatverlauf(const Chatverlauf&) = delete;
    Chatverlauf& operator=(const Chatverlauf&) = delete;

    // Appends CR LF + the line and drops the oldest whole lines beyond the bound.
    void Anhaengen(const std::string& zeile);
    // The whole history replaced by another one (the foyer's chat going on
    // at the table), kept within the bound.
    void Ersetzen(const std::string& text);
    void Leeren() { text_.clear(); }
    const std::string& Text() const { return text_; }
    // What came since the reader's mark (0 before the first read), however
    // many lines the bound dropped meanwhile; the mark moves behind it. A
    // history that was replaced comes whole. The size tells nothing here: a
    // full history keeps its size as a line comes and the oldest goes.
    std::string Seit(std::uint64_t& marke) const;
    // Called after each appended line: the chat that keeps the history tells
    // its window so. A replaced or emptied history is shown when the window
    // next opens.
    void Beobachten(std::function<void()> gewachsen) { gewachsen_ = std::move(gewachsen); }

private:
    std::string text_;
    // The bytes that went into the history since it was made, dropped ones
    // too: the place behind its last byte.
    std::uint64_t ende_ = 0;
    std::function<void()> gewachsen_;
};

// Appends the line to the table's chat history, whose chat window shows it.
void ChatverlaufAnhaengen(Tisch& t, const std::string& zeile);

}  // namespace dozo
