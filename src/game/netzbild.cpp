#include "game/netzbild.h"

#include <algorithm>
#include <cmath>

#include "game/tisch.h"

namespace dozo {

int AktivitaetsbildWaehlen(Tisch& t) {
    // A source that strays out of [0, 1) still names one of the three pictures.
    const int bild = std::clamp(static_cast<int>(std::floor(t.ports.bildzufall->Rnd() * 3)), 0, 2);
    t.ports.anzeige->NetzbildWaehlen(t, bild);
    return bild;
}

}  // namespace dozo
