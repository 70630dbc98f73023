/*
 * Tells the solo and marriage dialogs which choices to offer, and sorts seat 1's hand for the solo
 * type chosen. For a Karo-Solo with pigs, both Karo-As are raised to SchweinRang for one rank sort
 * and then set back to 32.
 */
#include "game/dialogwahl.h"

#include "game/karten.h"
#include "game/tisch.h"

namespace dozo {

bool SoloOptionFrei(const Tisch& t, int typ) {
    if (typ < 1 || typ > 8) return false;
    return typ != 7 || t.Einst.DaBu_Solo == -1;
}

void SoloHandSortieren(Tisch& t, int typ) {
    if (typ < 1 || typ > 8) return;
    HandSortieren(t, typ);
    if (typ != 1 || t.Einst.Schweine_b_TrSolo != -1) return;
    int asse[2] = {0, 0}, n = 0;
    for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1); ++i) {
        const Kartenplatz& p = t.Platz(i);
        // Only Karo-As of class 1 that still have the plain order value 32 count, and at most two
        // are recorded.
        if (p.Kartencode == KaroAsCode && p.Farbklasse == 1 && p.Rangwert == 32 && n < 2) asse[n++] = i;
    }
    if (n < 2) return;
    t.Platz(asse[0]).Rangwert = SchweinRang;
    t.Platz(asse[1]).Rangwert = SchweinRang;
    NachRangSortieren(t, t.LetzterSlot(1));
    for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1); ++i)
        if (t.Platz(i).Kartencode == KaroAsCode && t.Platz(i).Rangwert == SchweinRang) t.Platz(i).Rangwert = 32;
}

bool HochzeitOptionFrei(const Tisch& t, int bedingung) {
    if (bedingung == 5 || bedingung == 6 || bedingung == 7) return true;
    return bedingung == 0 && t.Einst.Solis == -1;
}

}  // namespace dozo
