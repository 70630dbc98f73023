#include "lobby/eroeffnung.h"

namespace dozo {

bool Eroeffnung::Beginnen() {
    if (Laeuft()) return false;
    stand_ = Eroeffnungsstand::Wartet;
    return true;
}

bool Eroeffnung::Enden(Eroeffnungsstand wie) {
    if (stand_ != Eroeffnungsstand::Wartet) return false;
    stand_ = wie;
    if (beiEnde) beiEnde();
    return true;
}

void Eroeffnung::Erledigt() {
    // A waiting opening has an end to come first.
    if (stand_ == Eroeffnungsstand::Wartet) return;
    stand_ = Eroeffnungsstand::Keine;
}

}  // namespace dozo
