// What a seat believes of the others: partners, trumps still to come, the
// eyes its party needs.
#include "game/abfragen.h"

#include <cstdint>

#include "game/haende.h"
#include "game/tisch.h"

namespace dozo {

using namespace haende;

// A seat believes another is its partner only when it believes its own party (its own entry is
// nonzero) and gives the other seat that same value; a seat whose own party is 0 believes no one
// is its partner.
bool GeglaubterPartner(const Tisch& t, int sitz, int anderer) {
    const int selbst = t.Wissen.ParteiVermutung[sitz][sitz];
    return selbst != 0 && t.Wissen.ParteiVermutung[sitz][anderer] == selbst;
}

bool ZweiteDolleSchlaegtErste(const Tisch& t) { return t.Regeln.HerzZehn == 0; }

// Returns -1 as soon as one seat that is neither the seat on move nor believed to be its partner
// is not yet known by the seat on move to hold no trump. It returns 0 when no such seat exists or
// when AmZug lies outside 1..4.
int GegnerTrumpfMoeglich(const Tisch& t) {
    const int s = t.AmZug;
    if (s < 1 || s > 4) return 0;
    for (int i = 1; i <= 4; ++i)
        if (i != s && !GeglaubterPartner(t, s, i) && t.Wissen.TrumpfFrei[s][i] != -1) return -1;
    return 0;
}

// This is the same test as the one above, except that seats which already have a card in the
// current trick are skipped.
int GegnerMitTrumpfFolgt(const Tisch& t) {
    const int s = t.AmZug;
    if (s < 1 || s > 4) return 0;
    for (int i = 1; i <= 4; ++i)
        if (i != s && !SitzHatKarteImStich(t, i) && !GeglaubterPartner(t, s, i) && t.Wissen.TrumpfFrei[s][i] != -1)
            return -1;
    return 0;
}

// Cards of the other seats that are not believed partners of the seat.
template <class Bedingung>
int GegnerkartenZaehlen(Tisch& t, int sitz, int klasse, Bedingung b) {
    // The sum runs over the class-klasse hands of every seat other than sitz that sitz does not
    // believe to be its partner.
    int n = 0;
    for (int s = 1; s <= 4; ++s)
        if (s != sitz && !GeglaubterPartner(t, sitz, s)) n += Zaehlen(t, Hand(t, s, klasse), b);
    return n;
}

int GegnerDollenZaehlen(Tisch& t, int sitz) {
    // When Spielart is above 4, the count is 0.
    if (t.Spielart > 4) return 0;
    return GegnerkartenZaehlen(t, sitz, t.Spielart, [](const Kartenplatz& p) { return p.Rangwert == DolleRang; });
}

int GegnerFuechseZaehlen(Tisch& t, int sitz) {
    // Only normal games count (SoloSpiel 0), and only class-1 cards count.
    if (t.SoloSpiel != 0) return 0;
    return GegnerkartenZaehlen(t, sitz, 1, [](const Kartenplatz& p) { return p.Rangwert == 32; });
}

// Each observer's entry about itself is skipped, so only a believed party for another seat makes
// this return -1.
int ParteienVermutet(const Tisch& t) {
    for (int o = 1; o <= 4; ++o)
        for (int j = 1; j <= 4; ++j)
            if (j != o && t.Wissen.ParteiVermutung[o][j] > 0) return -1;
    return 0;
}

int BenoetigteAugenErmitteln(const Tisch& t, int sitz) {
    const auto& pv = t.Wissen.ParteiVermutung;
    const int selbst = pv[sitz][sitz];
    int ergebnis = selbst == KontraPartei ? 120 : 121;
    if (t.LimitAngesagt != 0) {
        for (int k = 1; k <= 4; ++k) {
            const int d = t.Spieler[k].Limitgebot;
            if (d >= 120) continue;
            // A seat counts as an opponent only if both believed parties are positive and differ,
            // so an unknown party falls to the 241 - d branch.
            const bool gegner = pv[sitz][k] > 0 && selbst > 0 && pv[sitz][k] != selbst;
            if (gegner)
                ergebnis = selbst == KontraPartei ? d : d + 1;
            else
                ergebnis = 241 - d;
            // Only the first seat from 1 to 4 with a bid below 120 decides. For example, d = 90
            // gives 151 when that seat is not an opponent. It gives 90 for a Kontra seat facing an
            // opposing bidder, and 91 otherwise.
            break;
        }
    }
    // The result is capped at 240, for example when d is 0 with no opponent, which gives 241.
    return std::min(ergebnis, 240);
}

}  // namespace dozo
