#pragma once
// The table chat's history (t.Netz.Chatverlauf): every line begins with CR LF.
// It keeps only the newest lines, as the chat window shows them, so that no
// peer can make it grow without end.
#include <cstddef>
#include <string>

namespace dozo {

struct Tisch;

// Most bytes the history holds: about as much as the chat window's text box
// of old took, several hundred lines.
inline constexpr std::size_t MaxChatverlauf = 32000;

// Appends CR LF + the line, drops the oldest whole lines beyond the bound and
// lets the chat window show the history.
void ChatverlaufAnhaengen(Tisch& t, const std::string& zeile);

// Drops the oldest whole lines until the history fits the bound.
void ChatverlaufKuerzen(std::string& verlauf);

}  // namespace dozo
