/*
 * Adapts a lobby Reihe to the list boxes' Zeilenquelle: either its changes since a given stand,
 * one move at a time, or all its lines.
 */
#include "lobby/fenster/quelle.h"

namespace dozo {

bool Reihenquelle::Seit(std::uint64_t stand, std::size_t zeilen, const Zug& zug) const {
    std::span<const Reihe::Aenderung> neu;
    // False when no changes since stand can be had, or when Reihe::Viele judges them too many for
    // zeilen rows.
    if (!r_.Seit(stand, neu) || Reihe::Viele(neu.size(), zeilen)) return false;
    for (const auto& a : neu) zug(a.dazu, a.stelle, QString::fromStdString(a.text));
    return true;
}

void Reihenquelle::Alle(const std::function<void(const QString&)>& eintrag) const {
    for (auto e = r_.begin(); e != r_.end(); ++e) eintrag(e.Zeile());
}

}  // namespace dozo
