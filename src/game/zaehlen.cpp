// How many cards of a kind a hand, the other hands or the trick hold, and
// what they add up to.
#include "game/abfragen.h"

#include <cstdint>

#include "game/haende.h"
#include "game/tisch.h"

namespace dozo {

using namespace haende;

int HatFarbe(Tisch& t, int sitz, int klasse) { return Hand(t, sitz, klasse) != 0 ? -1 : 0; }

int FarbeZaehlen(Tisch& t, int sitz, int klasse) { return Anzahl(Hand(t, sitz, klasse)); }

int FarbArtZaehlen(Tisch& t, int sitz, int klasse, int art) {
    const int n = Zaehlen(t, Hand(t, sitz, klasse), [&](const Kartenplatz& p) { return p.Kartenart == art; });
    // The count is capped at 2, so three matching cards still return 2.
    return std::min(n, 2);
}

void AsseUndZehnenZaehlen(Tisch& t, int sitz, int klasse, int& asse, int& zehnen) {
    int a = 0, z = 0;
    JedeKarte(t, Hand(t, sitz, klasse), [&](int, const Kartenplatz& p) {
        a += p.Kartenart == As ? 1 : 0;
        z += p.Kartenart == Zehn ? 1 : 0;
    });
    // Both counts are capped at 2 in the same way.
    asse = std::min(a, 2);
    zehnen = std::min(z, 2);
}

int RangZaehlen(Tisch& t, int sitz, int rang) {
    return Zaehlen(t, Hand(t, sitz, AlleKlassen), [&](const Kartenplatz& p) { return p.Rangwert == rang; });
}

int FarbRangZaehlen(Tisch& t, int sitz, int klasse, int rang) {
    return Zaehlen(t, Hand(t, sitz, klasse), [&](const Kartenplatz& p) { return p.Rangwert == rang; });
}

int RangSummeBilden(Tisch& t, int sitz, int klasse) {
    int summe = 0;
    JedeKarte(t, Hand(t, sitz, klasse), [&](int, const Kartenplatz& p) { summe += p.Rangwert; });
    return summe;
}

int AlteZaehlen(const Tisch& t, int sitz) {
    int n = 0;
    // This walks the seat's slot range directly rather than going through a Hand mask.
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i)
        if (t.Platz(i).Rangwert == KreuzdameRang) ++n;
    return n;
}

// The three counts of what is still in play all take Haende with seat 0 and false.
int FarbeImSpielZaehlen(Tisch& t, int klasse) { return Anzahl(Haende(t, 0, false, klasse)); }

int FarbArtImSpielZaehlen(Tisch& t, int klasse, int art) {
    return Zaehlen(t, Haende(t, 0, false, klasse), [&](const Kartenplatz& p) { return p.Kartenart == art; });
}

int FarbRangImSpielZaehlen(Tisch& t, int klasse, int rang) {
    return Zaehlen(t, Haende(t, 0, false, klasse), [&](const Kartenplatz& p) { return p.Rangwert == rang; });
}

int HoehereFremdeZaehlen(Tisch& t, int sitz, int klasse, int rang) {
    // Only strictly higher order values count, so an equal order value in another hand is not
    // counted.
    return Zaehlen(t, Haende(t, sitz, true, klasse), [&](const Kartenplatz& p) { return p.Rangwert > rang; });
}

int FremdeVolleZaehlen(Tisch& t, int sitz) {
    // A card counts when it is worth 10 eyes or more.
    return Zaehlen(t, Haende(t, sitz, true, AlleKlassen), [](const Kartenplatz& p) { return p.Kartenaugen > 9; });
}

int FuechseImStichZaehlen(const Tisch& t) {
    if (t.SoloSpiel != 0) return 0;
    int n = 0;
    // Positions 1 up to StichKartenzahl are read, but never more than 4. A slot of 0 is skipped.
    for (int k = 1; k <= t.StichKartenzahl && k <= 4; ++k) {
        const int slot = t.StichKarten[k];
        // Unlike GegnerFuechseZaehlen, which selects class 1 through the hand mask, this loop
        // checks Farbklasse itself.
        if (slot > 0 && t.Platz(slot).Rangwert == 32 && t.Platz(slot).Farbklasse == 1) ++n;
    }
    return n;
}

}  // namespace dozo
