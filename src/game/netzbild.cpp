#include "game/netzbild.h"

#include <algorithm>
#include <cmath>

#include "game/tisch.h"

namespace dozo {

void AktivitaetsbildWaehlen(Tisch& t) {
    const int bild = static_cast<int>(std::floor(t.ports.zufall->Rnd() * 3));
    // A source that strays out of [0, 1) still names one of the three pictures.
    t.Prog.NetzAktivitaet = std::clamp(bild, 0, 2);
}

}  // namespace dozo
