/*
 * Cuts incoming chat bytes into lines (Chatzeilen) and paces the outgoing lines to a peer without
 * line ends (Chatausgang).
 */
#include "net/chatzeilen.h"

#include <algorithm>

namespace dozo {

void Chatzeilen::Aufnehmen(std::string_view bytes, std::vector<std::string>& zeilen) {
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        if (!ueberlang_) {
            // Never more than one byte beyond the longest line is held.
            offen_.append(bytes.substr(0, std::min(lf, MaxChatzeile + 1 - offen_.size())));
            if (offen_.size() > MaxChatzeile) {
                offen_.resize(MaxChatzeile);
                zeilen.push_back(std::move(offen_));
                offen_.clear();
                ueberlang_ = true;
            }
        }
        if (lf == std::string_view::npos) return;
        if (!ueberlang_) {
            if (!offen_.empty() && offen_.back() == '\r') offen_.pop_back();
            if (!offen_.empty()) zeilen.push_back(std::move(offen_));
        }
        Leeren();
        bytes.remove_prefix(lf + 1);
    }
}

void Chatzeilen::Abschliessen(std::vector<std::string>& zeilen) {
    if (!ueberlang_) {
        if (!offen_.empty() && offen_.back() == '\r') offen_.pop_back();
        if (!offen_.empty()) zeilen.push_back(std::move(offen_));
    }
    Leeren();
}

void Chatzeilen::Leeren() {
    offen_.clear();
    ueberlang_ = false;
}

void Chatausgang::Einreihen(std::string bytes) {
    // At MaxZeilen the line joins the last one, and the blank between them is counted in wartend_.
    if (zeilen_.size() >= MaxZeilen) {
        zeilen_.back() += ' ';
        zeilen_.back() += bytes;
        wartend_ += bytes.size() + 1;
        return;
    }
    wartend_ += bytes.size();
    zeilen_.push_back(std::move(bytes));
}

bool Chatausgang::Naechste(long long jetzt, std::string& bytes) {
    if (Bis(jetzt) != 0) return false;
    bytes = std::move(zeilen_.front());
    zeilen_.pop_front();
    wartend_ -= bytes.size();
    zuletzt_ = jetzt;
    return true;
}

long long Chatausgang::Bis(long long jetzt) const {
    if (zeilen_.empty()) return -1;
    // Example: the last line went at 100 and the call comes at 110, so the next is due in 10; the
    // initial zuletzt_ makes the first line due at once from time 0.
    return std::max(0LL, zuletzt_ + Zeilenabstand - jetzt);
}

void Chatausgang::Leeren() { *this = Chatausgang(); }

}  // namespace dozo
