#include "game/verlauf.h"

#include "game/tisch.h"

namespace dozo {

void ZeilenKuerzen(std::string& log, std::size_t grenze) {
    if (log.size() <= grenze) return;
    // Cut at the start of a line, so the window never shows half a line.
    std::size_t ab = log.find("\r\n", log.size() - grenze);
    if (ab == std::string::npos) ab = log.size() - grenze;
    log.erase(0, ab);
}

void ChatverlaufKuerzen(std::string& verlauf) { ZeilenKuerzen(verlauf, MaxChatverlauf); }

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
