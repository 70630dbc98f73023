#include "lobby/gesuch.h"

namespace dozo {

bool Gesuch::Stellen(const std::string& nick) {
    if (Offen()) return false;
    stand_ = Gesuchstand::Wartet;
    nick_ = nick;
    return true;
}

bool Gesuch::Enden(Gesuchstand wie) {
    if (stand_ != Gesuchstand::Wartet) return false;
    stand_ = wie;
    if (beiEnde) beiEnde();
    return true;
}

void Gesuch::Erledigt() {
    // A request still waiting has an end to come first.
    if (stand_ == Gesuchstand::Wartet) return;
    stand_ = Gesuchstand::Keins;
    nick_.clear();
}

}  // namespace dozo
