#include "game/stich.h"
#include "game/tisch.h"

namespace dozo {

bool KarteErlaubt(const Tisch& t, int slot) {
    const int s = t.AmZug;
    if (s < 1 || s > 4 || slot < t.ErsterSlot(s) || slot > t.LetzterSlot(s)) return false;
    const Kartenplatz& p = t.Platz(slot);
    if (p.Kartenort != ImBlatt || p.Kartencode == 0) return false;
    if (t.StichKartenzahl == 0 || t.StichKartenzahl >= 4) return true;
    if (p.Farbklasse == t.AngespielteFarbe) return true;
    for (int i = t.ErsterSlot(s); i <= t.LetzterSlot(s); ++i)
        if (t.Platz(i).Kartenort == ImBlatt && t.Platz(i).Farbklasse == t.AngespielteFarbe) return false;
    return true;
}

int ErsteErlaubteKarte(const Tisch& t) {
    if (t.AmZug < 1 || t.AmZug > 4) return 0;
    for (int i = t.ErsterSlot(t.AmZug); i <= t.LetzterSlot(t.AmZug); ++i)
        if (KarteErlaubt(t, i)) return i;
    return 0;
}

}  // namespace dozo
