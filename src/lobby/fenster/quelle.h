#pragma once
// A list of the lobby as the list boxes of its windows follow it.
#include "lobby/reihe.h"
#include "table/zeilenmodell.h"

namespace dozo {

class Reihenquelle : public Zeilenquelle {
public:
    explicit Reihenquelle(const Reihe& r) : r_(r) {}
    std::uint64_t Kennung() const override { return r_.Kennung(); }
    std::uint64_t Stand() const override { return r_.Stand(); }
    bool Seit(std::uint64_t stand, std::size_t zeilen, const Zug& zug) const override;
    void Alle(const std::function<void(const QString&)>& eintrag) const override;

private:
    const Reihe& r_;
};

}  // namespace dozo
