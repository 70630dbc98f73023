/*
 * Decides which card the seat to move may play. KarteErlaubt checks the seat, the slot and that
 * the card is in hand, then hands the follow rule to BedienpflichtErfuellt. ErsteErlaubteKarte
 * tries the seat's slots through KarteErlaubt.
 */
#include "game/bedienen.h"

#include "game/tisch.h"

namespace dozo {

bool BedienpflichtErfuellt(const Tisch& t, int sitz, int slot) {
    if (t.StichKartenzahl == 0) return true;
    const int A = t.AngespielteFarbe;
    // A card of the led class always follows; only a card of another class needs the hand scan
    // below.
    if (t.Platz(slot).Farbklasse == A) return true;
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i)
        if (t.Platz(i).Kartenort == ImBlatt && t.Platz(i).Farbklasse == A) return false;
    return true;
}

bool KarteErlaubt(const Tisch& t, int slot) {
    const int s = t.AmZug;
    if (s < 1 || s > 4 || slot < t.ErsterSlot(s) || slot > t.LetzterSlot(s)) return false;
    const Kartenplatz& p = t.Platz(slot);
    if (p.Kartenort != ImBlatt || p.Kartencode == 0) return false;
    // A complete trick waits to be collected and binds no card.
    if (t.StichKartenzahl >= 4) return true;
    return BedienpflichtErfuellt(t, s, slot);
}

int ErsteErlaubteKarte(const Tisch& t) {
    if (t.AmZug < 1 || t.AmZug > 4) return 0;
    // Slots are tried in ascending order, so the lowest allowed slot wins; 0 is free to mean none
    // because slots start at 1.
    for (int i = t.ErsterSlot(t.AmZug); i <= t.LetzterSlot(t.AmZug); ++i)
        if (KarteErlaubt(t, i)) return i;
    return 0;
}

}  // namespace dozo
