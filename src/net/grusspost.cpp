#include "net/grusspost.h"

#include <utility>

namespace dozo {

namespace {
bool Gueltig(int sitz) { return sitz >= 2 && sitz <= 4; }
}  // namespace

std::string Grusspost::Gruss(int sitz, const std::string& schluessel, const std::string& zeile, bool steht) {
    if (!Gueltig(sitz) || zeile.empty()) return {};
    auto& s = sitze_[static_cast<std::size_t>(sitz)];
    // The greeting of this key has had its line: once per greeting.
    if (s.schluessel == schluessel && s.stand == Stand::Zugestellt) return {};
    if (s.schluessel == schluessel && s.stand == Stand::Gepaart && steht) {
        s.stand = Stand::Zugestellt;
        return zeile;
    }
    // For a connection still to come; one of another key that stands now
    // belongs to another greeting.
    s = {Stand::Wartet, schluessel, zeile};
    return {};
}

std::string Grusspost::Gepaart(int sitz, const std::string& schluessel) {
    if (!Gueltig(sitz)) return {};
    auto& s = sitze_[static_cast<std::size_t>(sitz)];
    if (s.schluessel == schluessel && s.stand == Stand::Zugestellt) return {};
    if (s.schluessel == schluessel && s.stand == Stand::Wartet) {
        s.stand = Stand::Zugestellt;
        return std::exchange(s.zeile, {});
    }
    // A line meant for another key is another connection's, which will not come.
    s = {Stand::Gepaart, schluessel, {}};
    return {};
}

void Grusspost::Leeren(int sitz) {
    if (Gueltig(sitz)) sitze_[static_cast<std::size_t>(sitz)] = {};
}

Grusspost::Stand Grusspost::StandVon(int sitz) const {
    return Gueltig(sitz) ? sitze_[static_cast<std::size_t>(sitz)].stand : Stand::Leer;
}

}  // namespace dozo
