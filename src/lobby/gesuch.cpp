#include "lobby/gesuch.h"

namespace dozo {

bool Gesuch::Stellen(const std::string& nick) {
    if (Offen()) return false;
    stand_ = Gesuchstand::Wartet;
    nick_ = nick;
    gastgeber_ = {};
    return true;
}

bool Gesuch::Zusage(const Gastgeberzusage& wo) {
    if (stand_ != Gesuchstand::Wartet) return false;
    // Set before the end is told, so that what follows finds it.
    gastgeber_ = wo;
    return Enden(Gesuchstand::Angenommen);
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
