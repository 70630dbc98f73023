// The census of a suit class for a deciding seat.
#include "game/abfragen.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "game/haende.h"
#include "game/tisch.h"

namespace dozo {

using namespace haende;

namespace {

// The census of a class from the seat's own cards and the other hands' cards
// of it. One walk over the own cards gives both finders' choices (the first
// slot strictly better) and the highest own order value. Inlined: the card
// decision asks it for seven classes in a row.
[[gnu::always_inline]] inline Klassenzensus ZensusAus(const Tisch& t, std::uint64_t eigen, std::uint64_t fremd) {
    Klassenzensus z;
    z.Eigene = Anzahl(eigen);
    z.ImSpiel = z.Eigene + Anzahl(fremd);
    z.HoechsterFremderRang = HoechsterRang(t, fremd);
    if (eigen == 0) {
        z.HoechsterRang = z.HoechsterFremderRang;
        return z;
    }
    std::uint64_t bits = eigen;
    const int erste = std::countr_zero(bits);
    const Kartenplatz* wert = &t.Platz(erste);
    const Kartenplatz* billig = wert;
    z.Wertvollste = z.Billigste = erste;
    int eigenerRang = wert->Rangwert;
    for (bits &= bits - 1; bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        const Kartenplatz& p = t.Platz(i);
        if (Wertvoller(p, *wert)) {
            z.Wertvollste = i;
            wert = &p;
        }
        if (Billiger(p, *billig)) {
            z.Billigste = i;
            billig = &p;
        }
        eigenerRang = std::max(eigenerRang, p.Rangwert);
    }
    z.HoechsterRang = fremd == 0 ? eigenerRang : std::max(eigenerRang, z.HoechsterFremderRang);
    return z;
}

}  // namespace

Klassenzensus KlasseErheben(Tisch& t, int sitz, int klasse) {
    return ZensusAus(t, Hand(t, sitz, klasse), Haende(t, sitz, true, klasse));
}

Klassenzensen KlassenErheben(Tisch& t, int sitz) {
    Klassenzensen k{};
    const Handmasken& m = t.Ablage->Masken;
    if (sitz < 1 || sitz > 4 || m.Tiefe == 0) {
        for (int c = 1; c <= 7; ++c) k[static_cast<std::size_t>(c)] = KlasseErheben(t, sitz, c);
        return k;
    }
    // Every decision asks all seven classes: the masks are looked at once.
    if (!m.Gelesen) MaskenLesen(t);
    const auto s = static_cast<std::size_t>(sitz);
    for (std::size_t c = 1; c <= 7; ++c) {
        const std::uint64_t eigen = m.Klasse[s][c];
        const std::uint64_t alle = m.Klasse[1][c] | m.Klasse[2][c] | m.Klasse[3][c] | m.Klasse[4][c];
        k[c] = ZensusAus(t, eigen, alle & ~eigen);
    }
    return k;
}

}  // namespace dozo
