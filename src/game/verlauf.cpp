#include "game/verlauf.h"

#include <algorithm>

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
    ende_ += 2 + zeile.size();
    ChatverlaufKuerzen(text_);
    if (gewachsen_) gewachsen_();
}

void Chatverlauf::Ersetzen(const std::string& text) {
    text_ = text;
    ChatverlaufKuerzen(text_);
    ende_ += text_.size();
}

std::string Chatverlauf::Seit(std::uint64_t& marke) const {
    const std::uint64_t anfang = ende_ - text_.size();
    // A mark from beyond the end is another history's: all of this one is new.
    const std::uint64_t ab = marke > ende_ ? anfang : std::max(marke, anfang);
    marke = ende_;
    return text_.substr(static_cast<std::size_t>(ab - anfang));
}

void ChatverlaufAnhaengen(Tisch& t, const std::string& zeile) { t.ports.chatverlauf->Anhaengen(zeile); }

}  // namespace dozo
