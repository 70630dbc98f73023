// Which slot holds the card a rule looks for: by kind, by order, by value.
#include "game/abfragen.h"

#include <cstdint>

#include "game/haende.h"
#include "game/tisch.h"

namespace dozo {

using namespace haende;

// Hand gives the seat's cards of the class as a bit set, and Erste picks the first slot in it
// whose Kartenart matches.
int KarteMitArtFinden(Tisch& t, int sitz, int klasse, int art) {
    return Erste(t, Hand(t, sitz, klasse), [&](const Kartenplatz& p) { return p.Kartenart == art; });
}

int KarteMitRangFinden(Tisch& t, int sitz, int klasse, int rang) {
    return Erste(t, Hand(t, sitz, klasse), [&](const Kartenplatz& p) { return p.Rangwert == rang; });
}

int StichkarteFinden(const Tisch& t, int sitz) {
    // A trick leader not yet known (a census not yet taken) has no card down.
    if (sitz < 1 || sitz > 4) return 0;
    // The scan returns 0 when none of the seat's cards lies in the trick.
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i)
        if (t.Platz(i).Kartenort == ImStich) return i;
    return 0;
}

int HoechsteKarteFinden(Tisch& t, int sitz, int klasse) {
    // Jede admits every card of the set, and HoeherImRang chooses which of two slots Bester keeps.
    return Bester(t, Hand(t, sitz, klasse), Jede, HoeherImRang);
}

int NiedrigsteKarteFinden(Tisch& t, int sitz, int klasse) {
    return Bester(t, Hand(t, sitz, klasse), Jede, NiedrigerImRang);
}

int HoechsteImSpielFinden(Tisch& t, int klasse) { return Bester(t, Haende(t, 0, false, klasse), Jede, HoeherImRang); }

int NiedrigsteImSpielFinden(Tisch& t, int klasse) {
    return Bester(t, Haende(t, 0, false, klasse), Jede, NiedrigerImRang);
}

int HoechsteFremdeFinden(Tisch& t, int sitz, int klasse) {
    return Bester(t, Haende(t, sitz, true, klasse), Jede, HoeherImRang);
}

int NiedrigsteFremdeFinden(Tisch& t, int sitz, int klasse) {
    return Bester(t, Haende(t, sitz, true, klasse), Jede, NiedrigerImRang);
}

int NiedrigsteHoehereFremdeFinden(Tisch& t, int sitz, int klasse, int rang) {
    return Bester(
        t, Haende(t, sitz, true, klasse), [&](const Kartenplatz& p) { return p.Rangwert > rang; }, NiedrigerImRang);
}

int NiedrigsteHoehereFinden(Tisch& t, int sitz, int klasse, int rang) {
    // Under "second beats first" a Dolle also beats a Dolle already lying.
    const bool dolleGleich = rang == DolleRang && ZweiteDolleSchlaegtErste(t) && t.Spielart < 5;
    return Bester(
        t, Hand(t, sitz, klasse),
        [&](const Kartenplatz& p) { return p.Rangwert > rang || (dolleGleich && p.Rangwert == rang); },
        NiedrigerImRang);
}

int HoechsteFigurUnterRangFinden(Tisch& t, int sitz, int rang) {
    // Spielart 2 uses 17 as the floor and every other game type 33. For example, rang 40 in
    // Spielart 1 admits order values 34..39, and the highest of those is chosen.
    const int untergrenze = t.Spielart == 2 ? 17 : 33;
    return Bester(
        t, Hand(t, sitz, t.Spielart),
        [&](const Kartenplatz& p) { return p.Rangwert < rang && p.Rangwert > untergrenze; }, HoeherImRang);
}

namespace {

// The seat's cards that are no trump.
std::uint64_t Fehlkarten(Tisch& t, int sitz) {
    // Spielart serves as the trump class here: the seat's cards of all classes minus those of that
    // class.
    return Hand(t, sitz, AlleKlassen) & ~Hand(t, sitz, t.Spielart);
}

}  // namespace

int WertvollsteKarteFinden(Tisch& t, int sitz, int klasse) {
    return Bester(t, Hand(t, sitz, klasse), Jede, Wertvoller);
}

int WertvollsteFehlkarteFinden(Tisch& t, int sitz) { return Bester(t, Fehlkarten(t, sitz), Jede, Wertvoller); }

int WertvollsteHandkarteFinden(Tisch& t, int sitz) {
    const int best = Bester(t, Hand(t, sitz, AlleKlassen), Jede,
                            [](const Kartenplatz& a, const Kartenplatz& b) { return a.Kartenaugen > b.Kartenaugen; });
    // When even the best card has no points, 0 is returned, so a hand without points yields no
    // slot.
    return (best > 0 && t.Platz(best).Kartenaugen > 0) ? best : 0;
}

int BilligsteKarteFinden(Tisch& t, int sitz, int klasse) {
    return Bester(t, Hand(t, sitz, klasse), Jede, Billiger);
}

int BilligsteFehlkarteFinden(Tisch& t, int sitz) { return Bester(t, Fehlkarten(t, sitz), Jede, Billiger); }

int BilligsteHandkarteFinden(Tisch& t, int sitz) {
    // Unlike WertvollsteHandkarteFinden, this finder may return a card worth zero points.
    return Bester(t, Hand(t, sitz, AlleKlassen), Jede,
                  [](const Kartenplatz& a, const Kartenplatz& b) { return a.Kartenaugen < b.Kartenaugen; });
}

int ZufallskarteWaehlen(Tisch& t) {
    if (t.AmZug < 1 || t.AmZug > 4) return 0;
    // With no valid seat to move the result is 0. Otherwise Erste with Jede picks from the whole
    // hand of that seat.
    return Erste(t, Hand(t, t.AmZug, AlleKlassen), Jede);
}

int ZufallskarteDerFarbeWaehlen(Tisch& t, int klasse) {
    if (t.AmZug < 1 || t.AmZug > 4) return 0;
    return Erste(t, Hand(t, t.AmZug, klasse), Jede);
}

}  // namespace dozo
