#include "game/verlauf.h"

#include "game/tisch.h"

namespace dozo {

void ChatverlaufKuerzen(std::string& verlauf) {
    if (verlauf.size() <= MaxChatverlauf) return;
    // Cut at the start of a line, so the window never shows half a line.
    std::size_t ab = verlauf.find("\r\n", verlauf.size() - MaxChatverlauf);
    if (ab == std::string::npos) ab = verlauf.size() - MaxChatverlauf;
    verlauf.erase(0, ab);
}

void Chatverlauf::Anhaengen(const std::string& zeile) {
    text_ += "\r\n";
    text_ += zeile;
    ChatverlaufKuerzen(text_);
    if (gewachsen_) gewachsen_();
}

void Chatverlauf::Ersetzen(const std::string& text) {
    text_ = text;
    ChatverlaufKuerzen(text_);
}

void ChatverlaufAnhaengen(Tisch& t, const std::string& zeile) { t.ports.chatverlauf->Anhaengen(zeile); }

}  // namespace dozo
