/*
 * Deals the cards into the 48 slots as codes, then turns each code into the slot's suit class,
 * kind, eyes and order value for a game type. A code's suit is (code-1)/6+1, and its rank 1..6 is
 * its place within that suit. The order values of codes 1..25 under game types 0..8 are worked out
 * at compile time into tables that the decoders read. The sorts move only codes between a seat's
 * slots, so each sort is followed by a fresh decode. Every function that changes the slots ends
 * with MaskenAufbauen, which marks the kept hand bit sets to be read again.
 */
#include "game/karten.h"

#include <array>
#include <utility>

#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

namespace {
// Both tables are indexed by rank 1..6 as RangVon gives it, and index 0 is unused; kAugen gives a
// rank's eyes, e.g. rank 6 (As) 11 and rank 5 (Zehn) 10.
constexpr int kArt[7] = {0, Neun, Bube, Dame, Koenig, Zehn, As};
constexpr int kAugen[7] = {0, 0, 2, 3, 4, 10, 11};

// Codes 1..24 run six to a suit: code 14 is suit 13/6+1 = 3 and rank 14-12 = 2, a Bube.
constexpr int FarbeVon(int code) { return (code - 1) / 6 + 1; }
constexpr int RangVon(int code) { return code - (FarbeVon(code) - 1) * 6; }

// Plain values of Neun, König, Zehn and As in the game types with suit trumps.
constexpr int FarbWert(int rang, int farbe, int) {
    // Ranks 2 and 3 would give 0 here, but RangBerechnen handles them before it calls this. Herz
    // As gets 16, the same as a Zehn, where the other Asse get 32.
    switch (rang) {
        case 1: return 1;
        case 4: return 4;
        case 5: return 16;
        case 6: return (farbe == 2) ? 16 : 32;
    }
    return 0;
}
}  // namespace

int AugenVon(int code) {
    if (code < 1 || code > 24) return 0;
    return kAugen[RangVon(code)];
}

namespace {

// Returns the order value and class of a code: the class is the game type for a trump and the
// card's own suit otherwise. Types 1..4 are the suit games and 5..8 are handled below; any other
// type gives order 0 in the card's own suit.
constexpr Ordnungswert RangBerechnen(int code, int t) {
    if (code == JokerCode) {
        // Outside the suit games the joker gets order 1 in class 1.
        if (t >= 1 && t <= 4) return {SchweinRang, t};
        return {1, 1};
    }
    const int farbe = FarbeVon(code);
    const int rang = RangVon(code);
    Ordnungswert r{0, farbe};
    if (t >= 1 && t <= 4) {
        if (rang == 2 || rang == 3) {
            // Buben and Damen are trumps in suit order; in a Herz-Solo four times lower.
            const int basis = (rang == 2) ? 0x100 : 0x10000;
            // Worked: Pik Dame is 0x10000 << 4 = 0x100000 and Kreuz Dame is 0x400000; every Dame
            // lies above every Bube, the highest Bube being 0x100 << 6 = 0x4000.
            r.Rangwert = basis << (2 * (farbe - 1));
            if (t == 2) r.Rangwert >>= 2;
            r.Farbklasse = t;
        } else if (code == HerzZehnCode) {
            r = {DolleRang, t};
        } else {
            // Only cards of the trump suit itself join the trump class; the other plain cards keep
            // their own suit with the FarbWert order.
            r.Rangwert = FarbWert(rang, farbe, t);
            if (farbe == t) r.Farbklasse = t;
        }
        return r;
    }
    const int suitOrder = 1 << (2 * (farbe - 1));  // 1, 4, 16, 64
    switch (t) {
        case 5:
        case 6: {
            const int trumpfRang = (t == 5) ? 2 : 3;
            // Worked for type 5: Pik Bube is trump with order 16, while Karo Dame stays in Karo
            // with order 4.
            if (rang == trumpfRang) return {suitOrder, t};
            constexpr int werte[7] = {0, 1, 4, 4, 16, 64, 256};
            return {werte[rang], farbe};
        }
        case 7: {
            // In type 7 all Buben and Damen are trumps; the Damen start at 0x100, above the
            // highest Bube (64).
            if (rang == 2) return {suitOrder, 7};
            if (rang == 3) return {0x100 << (2 * (farbe - 1)), 7};
            constexpr int werte[7] = {0, 1, 0, 0, 4, 16, 64};
            return {werte[rang], farbe};
        }
        case 8: {
            // Type 8 has no trump: each card stays in its own suit, from As 1024 down to Neun 1.
            constexpr int werte[7] = {0, 1, 4, 16, 64, 256, 1024};
            return {werte[rang], farbe};
        }
    }
    return {0, farbe};
}

// Every card under every game type, worked out by the compiler: the game
// start and the solo weighing decode the deal many times.
constexpr auto kRangTafel = [] {
    // Row 0 stays zero; rows 1..25 are the codes and columns 0..8 the game types.
    std::array<std::array<Ordnungswert, 9>, 26> w{};
    for (int c = 1; c <= 25; ++c)
        for (int s = 0; s <= 8; ++s) w[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)] = RangBerechnen(c, s);
    return w;
}();

// The solo weighing counts a plain suit's give-aways once for all four suit
// types: that holds because a suit that is not trump has the same cards with
// the same order values in each of them.
constexpr bool FehlfarbeGleichInFarbspielen() {
    for (int c = 1; c <= 25; ++c)
        for (int k = 1; k <= 4; ++k)
            for (int a = 1; a <= 4; ++a)
                for (int b = 1; b <= 4; ++b) {
                    // Looks at suit k's cards under two suit games other than k: a card must land
                    // in class k under both or under neither, with one order value. Herz As, for
                    // one, is 16 in the Karo, Pik and Kreuz games alike. A change to RangBerechnen
                    // that breaks this stops the build at the static_assert.
                    if (a == k || b == k) continue;
                    const Ordnungswert x = kRangTafel[static_cast<std::size_t>(c)][static_cast<std::size_t>(a)];
                    const Ordnungswert y = kRangTafel[static_cast<std::size_t>(c)][static_cast<std::size_t>(b)];
                    if ((x.Farbklasse == k) != (y.Farbklasse == k)) return false;
                    if (x.Farbklasse == k && x.Rangwert != y.Rangwert) return false;
                }
    return true;
}
static_assert(FehlfarbeGleichInFarbspielen());

}  // namespace

Ordnungswert RangBestimmen(int code, int t) {
    // Codes and types outside the table are worked out on the spot, so the result follows the same
    // rules either way.
    if (code < 1 || code > 25 || t < 0 || t > 8) return RangBerechnen(code, t);
    return kRangTafel[static_cast<std::size_t>(code)][static_cast<std::size_t>(t)];
}

void KartenMischen(Tisch& t) {
    // benutzt marks the codes 1..48 already dealt. All 48 slots are cleared first, so slots past
    // Kartenzahl end with code 0.
    std::array<bool, 49> benutzt{};
    for (int i = 1; i <= 48; ++i) t.Platz(i).Kartencode = 0;
    const bool ohneNeunen = t.Regeln.Scharfer_Lumo == -1;
    for (int i = 1; i <= t.Kartenzahl; ++i) {
        int d;
        for (;;) {
            // Draws again until the code is unused and, with the nines out, not of rank 1: (d-1)%6
            // == 0 picks codes 1, 7, 13 … 43. The loop only ends while Kartenzahl stays within the
            // codes left to draw, 48 or 40.
            d = t.ports.zufall->Ganzzahl(1, 48);
            if (ohneNeunen && (d - 1) % 6 == 0) continue;
            if (benutzt[d]) continue;
            break;
        }
        benutzt[d] = true;
        t.Platz(i).Kartencode = d;
    }
    for (int i = 1; i <= t.Kartenzahl; ++i) {
        // Codes 25..48 are a second deck, folded onto 1..24 by subtracting 24; e.g. 31 becomes 7,
        // Herz Neun. Code 25 alone is kept when the joker rule is on and nines are dealt.
        int& c = t.Platz(i).Kartencode;
        // The joker of the rules in force: the one the play, the refusal
        // texts and the computer players go by.
        if (c > 24 && !(c == 25 && t.Regeln.Joker == -1 && !ohneNeunen)) c -= 24;
    }
    MaskenAufbauen(t);
}

void KartenbesitzerSetzen(Tisch& t) {
    const int n = t.Kartenzahl;
    for (int i = 1; i <= 48; ++i) {
        int s = 0;
        // Seats own quarters of the dealt slots: with 40 cards, slots 1..10 go to seat 1, 11..20
        // to seat 2, 21..30 to seat 3, 31..40 to seat 4, and 41..48 to owner 0.
        if (i <= n) s = (i <= n / 4) ? 1 : (i <= n / 2) ? 2 : (i <= 3 * n / 4) ? 3 : 4;
        t.Platz(i).Besitzer = s;
    }
}

void KartenAufschluesseln(Tisch& t) {
    // Decodes without a game type: the class is the card's own suit, and Rangwert is left as it
    // was.
    for (int i = 1; i <= 48; ++i) {
        Kartenplatz& p = t.Platz(i);
        // The joker's class is 1, the same as Karo.
        if (p.Kartencode == JokerCode) {
            p.Farbklasse = 1;
            p.Kartenart = JokerArt;
            p.Kartenaugen = 0;
        } else if (p.Kartencode >= 1 && p.Kartencode <= 24) {
            p.Farbklasse = FarbeVon(p.Kartencode);
            p.Kartenart = kArt[RangVon(p.Kartencode)];
            p.Kartenaugen = kAugen[RangVon(p.Kartencode)];
        } else {
            p.Farbklasse = 0;
            p.Kartenart = 0;
            p.Kartenaugen = 0;
        }
    }
    MaskenAufbauen(t);
}

namespace {

// A decoded card: the four fields of a slot a decode sets.
struct Dekodiert {
    int Farbklasse;
    int Kartenart;
    int Rangwert;
    int Kartenaugen;
};

// Every card decoded and ordered under every game type 1..8: the solo
// weighing decodes the deal for one type after the other.
constexpr auto kDekodierTafel = [] {
    std::array<std::array<Dekodiert, 9>, 26> w{};
    for (int c = 1; c <= 25; ++c)
        for (int s = 1; s <= 8; ++s) {
            const Ordnungswert r = kRangTafel[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)];
            // The joker takes JokerArt and 0 eyes in place of its rank's entries; column 0 is not
            // filled.
            const bool joker = c == JokerCode;
            w[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)] =
                Dekodiert{r.Farbklasse, joker ? int{JokerArt} : kArt[RangVon(c)], r.Rangwert,
                          joker ? 0 : kAugen[RangVon(c)]};
        }
    return w;
}();

// An empty slot has no class, kind or eyes; it keeps its order value.
void LeerenPlatzSetzen(Kartenplatz& p) {
    p.Farbklasse = 0;
    p.Kartenart = 0;
    p.Kartenaugen = 0;
}

}  // namespace

void KartenFuerSpielart(Tisch& t, int spielart) {
    // For types 1..8 all four fields come from the table in one step. Any other type decodes as
    // KartenAufschluesseln does and keeps each Rangwert.
    if (spielart >= 1 && spielart <= 8) {
        for (int i = 1; i <= 48; ++i) {
            Kartenplatz& p = t.Platz(i);
            const int c = p.Kartencode;
            if (c < 1 || c > 25) {
                LeerenPlatzSetzen(p);
                continue;
            }
            const Dekodiert& d = kDekodierTafel[static_cast<std::size_t>(c)][static_cast<std::size_t>(spielart)];
            p.Farbklasse = d.Farbklasse;
            p.Kartenart = d.Kartenart;
            p.Rangwert = d.Rangwert;
            p.Kartenaugen = d.Kartenaugen;
        }
        MaskenAufbauen(t);
        return;
    }
    for (int i = 1; i <= 48; ++i) {
        Kartenplatz& p = t.Platz(i);
        const int c = p.Kartencode;
        if (c < 1 || c > 25) {
            LeerenPlatzSetzen(p);
            continue;
        }
        if (c == JokerCode) {
            p.Kartenart = JokerArt;
            p.Kartenaugen = 0;
        } else {
            p.Kartenart = kArt[RangVon(c)];
            p.Kartenaugen = kAugen[RangVon(c)];
        }
        p.Farbklasse = c == JokerCode ? 1 : FarbeVon(c);
    }
    MaskenAufbauen(t);
}

void RangfolgeSetzen(Tisch& t, int spielart) {
    // Only the order and class change, so kind and eyes need an earlier decode. Other game types
    // leave the slots as they are.
    if (spielart < 1 || spielart > 8) return;
    for (int i = 1; i <= 48; ++i) {
        Kartenplatz& p = t.Platz(i);
        if (p.Kartencode < 1 || p.Kartencode > 25) continue;
        const Ordnungswert r = kRangTafel[static_cast<std::size_t>(p.Kartencode)][static_cast<std::size_t>(spielart)];
        p.Rangwert = r.Rangwert;
        p.Farbklasse = r.Farbklasse;
    }
    MaskenAufbauen(t);
}

namespace {
bool AllesImBlatt(const Tisch& t, int erster, int letzter) {
    for (int i = erster; i <= letzter; ++i)
        if (t.Platz(i).Kartenort != ImBlatt) return false;
    return true;
}
}  // namespace

bool NachFarbenSortieren(Tisch& t, int e, int trumpf) {
    const int n4 = t.ProSitz();
    // The seat's slots are a..e: with 10 cards per seat, a seat ending at 20 covers 11..20.
    const int a = e - n4 + 1;
    if (a < 1 || e > 48 || !AllesImBlatt(t, a, e)) return false;
    std::array<int, 49> key{};
    // Trump gets key 9, above every suit 1..4, so trumps move to the front, followed by Kreuz down
    // to Karo.
    for (int i = a; i <= e; ++i) key[i] = (t.Platz(i).Farbklasse == trumpf) ? 9 : t.Platz(i).Farbklasse;
    // A pass that moves nothing leaves nothing for the passes after it.
    for (int pass = 1; pass <= n4 - 1; ++pass) {
        bool bewegt = false;
        // Walking down from e, a key larger than its left neighbour's swaps left; the strict <
        // keeps equal keys in their order. Only codes move, so the slots' class, kind and order no
        // longer fit them until the next decode.
        for (int i = e; i > a; --i) {
            if (key[i - 1] < key[i]) {
                std::swap(key[i - 1], key[i]);
                std::swap(t.Platz(i - 1).Kartencode, t.Platz(i).Kartencode);
                bewegt = true;
            }
        }
        if (!bewegt) break;
    }
    MaskenAufbauen(t);
    return true;
}

bool NachRangSortieren(Tisch& t, int e) {
    const int n4 = t.ProSitz();
    const int a = e - n4 + 1;
    if (a < 1 || e > 48 || !AllesImBlatt(t, a, e)) return false;
    for (int pass = 1; pass <= n4 - 1; ++pass) {
        bool bewegt = false;
        for (int i = e; i > a; --i) {
            Kartenplatz& lo = t.Platz(i - 1);
            Kartenplatz& hi = t.Platz(i);
            // Compares only neighbours of one class, so the hand must already be grouped by class;
            // the higher order value moves to the lower slot. Code and order move together, while
            // kind and eyes stay behind.
            if (lo.Farbklasse == hi.Farbklasse && lo.Rangwert < hi.Rangwert) {
                std::swap(lo.Rangwert, hi.Rangwert);
                std::swap(lo.Kartencode, hi.Kartencode);
                bewegt = true;
            }
        }
        if (!bewegt) break;
    }
    MaskenAufbauen(t);
    return true;
}

void HandSortieren(Tisch& t, int spielart) {
    const int n = t.Kartenzahl;
    // Last slot of each seat; with 40 cards these are 10, 20, 30 and 40.
    const int letzte[5] = {0, n / 4, n / 2, 3 * n / 4, n};
    // Only seat 1's hand is sorted unless explanation mode shows all four.
    const int seats = t.Erklaerungsmodus() ? 4 : 1;
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, spielart);
    // A seat with a card no longer in hand is refused and stays unsorted.
    for (int s = 1; s <= seats; ++s) NachFarbenSortieren(t, letzte[s], spielart);
    // Decoded again because the class sort moved the codes but not their fields.
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, spielart);
    for (int s = 1; s <= seats; ++s) NachRangSortieren(t, letzte[s]);
    KartenAufschluesseln(t);
    // Ends with the order of the game in force, which can differ from the spielart the hand was
    // sorted for.
    RangfolgeSetzen(t, t.Spielart);
}

void TruempfeNachsortieren(Tisch& t, int e) {
    const int n4 = t.ProSitz();
    const int a = e - n4 + 1;
    if (a < 1 || e > 48) return;
    // Sorts only neighbouring class 1 cards by order, highest first, moving all their fields
    // along. Unlike the two sorts above, it runs every pass and does not look at whether the cards
    // are in hand.
    for (int pass = 1; pass <= n4 - 1; ++pass) {
        for (int i = e; i > a; --i) {
            Kartenplatz& lo = t.Platz(i - 1);
            Kartenplatz& hi = t.Platz(i);
            if (lo.Farbklasse == 1 && hi.Farbklasse == 1 && lo.Rangwert < hi.Rangwert) {
                std::swap(lo.Kartencode, hi.Kartencode);
                std::swap(lo.Kartenort, hi.Kartenort);
                std::swap(lo.Rangwert, hi.Rangwert);
                std::swap(lo.Kartenart, hi.Kartenart);
                std::swap(lo.Kartenaugen, hi.Kartenaugen);
            }
        }
    }
    MaskenAufbauen(t);
    // Redraws the seat that owns slot e.
    t.ports.anzeige->HandZeichnen(t, t.Platz(e).Besitzer);
}

void HandNeuOrdnen(Tisch& t, int spielart) {
    KartenAufschluesseln(t);
    HandSortieren(t, spielart);
    t.ports.anzeige->HandZeichnen(t, 1);
}

void SoloParteienSetzen(Tisch& t, int sitz) {
    for (int s = 1; s <= 4; ++s) {
        // With sitz 0, both parties of every seat are cleared.
        const int p = (sitz == 0) ? 0 : (s == sitz ? Solist : KontraPartei);
        t.Spieler[s].Partei = p;
        t.Spieler[s].GezeigtePartei = p;
    }
}

}  // namespace dozo
