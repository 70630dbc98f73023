// Look-aheads: whether a seat can draw the trumps or a suit, and what it gives
// away in a suit.
#include "game/abfragen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "game/haende.h"
#include "game/tisch.h"

namespace dozo {

using namespace haende;

namespace {

// The look-aheads play their rounds on bit sets of their own: a card played
// in thought leaves the set, the deal itself stays untouched. The highest
// card is the first slot of the highest order, the lowest the first of the
// lowest, as the finders above choose them.
int Hoechste(const Tisch& t, std::uint64_t bits) { return Bester(t, bits, Jede, HoeherImRang); }
int Niedrigste(const Tisch& t, std::uint64_t bits) { return Bester(t, bits, Jede, NiedrigerImRang); }
std::uint64_t Bit(int slot) { return slot > 0 ? std::uint64_t{1} << slot : 0; }

// One side's cards of a class for the rounds of a look-ahead, highest order
// first and equal orders in slot order: the highest card is the first entry,
// the lowest the first entry of the last order, as Hoechste and Niedrigste
// choose them. Ordered once, a round reads its ends instead of walking the
// cards again.
struct Rangliste {
    std::array<int, 48> slot;
    std::array<int, 48> rang;
    int von = 0;
    int bis = 0;  // one past the last entry

    Rangliste(const Tisch& t, std::uint64_t bits) {
        JedeKarte(t, bits, [&](int i, const Kartenplatz& p) {
            int k = bis++;
            for (; k > 0 && rang[static_cast<std::size_t>(k - 1)] < p.Rangwert; --k) {
                rang[static_cast<std::size_t>(k)] = rang[static_cast<std::size_t>(k - 1)];
                slot[static_cast<std::size_t>(k)] = slot[static_cast<std::size_t>(k - 1)];
            }
            rang[static_cast<std::size_t>(k)] = p.Rangwert;
            slot[static_cast<std::size_t>(k)] = i;
        });
    }
    bool leer() const { return von == bis; }
    // Slot and order of the highest card; 0 when empty.
    int oben() const { return leer() ? 0 : slot[static_cast<std::size_t>(von)]; }
    int obenRang() const { return leer() ? 0 : rang[static_cast<std::size_t>(von)]; }
    void obenWeg() {
        if (!leer()) ++von;
    }
    // The entry of the lowest card.
    int unten() const {
        int k = bis - 1;
        while (k > von && rang[static_cast<std::size_t>(k - 1)] == rang[static_cast<std::size_t>(bis - 1)]) --k;
        return k;
    }
    // The entry of the lowest card above the order, or -1.
    int untenUeber(int r) const {
        int k = bis - 1;
        while (k >= von && rang[static_cast<std::size_t>(k)] <= r) --k;
        if (k < von) return -1;
        while (k > von && rang[static_cast<std::size_t>(k - 1)] == rang[static_cast<std::size_t>(k)]) --k;
        return k;
    }
    void weg(int k) {
        if (k < von || k >= bis) return;
        for (int j = k + 1; j < bis; ++j) {
            rang[static_cast<std::size_t>(j - 1)] = rang[static_cast<std::size_t>(j)];
            slot[static_cast<std::size_t>(j - 1)] = slot[static_cast<std::size_t>(j)];
        }
        --bis;
    }
    // A lowest card, and the lowest card above the order, leave (nothing
    // when there is none).
    void untenWeg() { weg(bis - 1); }
    void untenUeberWeg(int r) { weg(untenUeber(r)); }
};

// The orders of the other side's cards, where only the orders count: a count
// per order value, each a power of two, and a word of the values present, so
// that the highest, the lowest and the lowest above an order are one bit
// search each. Gueltig is false when a card's order is no power of two; the
// caller then takes a Rangliste.
struct Rangmenge {
    std::array<std::uint8_t, 32> anzahl{};
    std::uint32_t belegt = 0;
    bool gueltig = true;

    Rangmenge(const Tisch& t, std::uint64_t bits) {
        for (; bits != 0; bits &= bits - 1) {
            const int r = t.Platz(std::countr_zero(bits)).Rangwert;
            if (r <= 0 || (r & (r - 1)) != 0) {
                gueltig = false;
                return;
            }
            const int e = std::countr_zero(static_cast<unsigned>(r));
            ++anzahl[static_cast<std::size_t>(e)];
            belegt |= 1U << e;
        }
    }
    int obenRang() const { return belegt == 0 ? 0 : 1 << (std::bit_width(belegt) - 1); }
    void wegBei(int e) {
        if (--anzahl[static_cast<std::size_t>(e)] == 0) belegt &= ~(1U << e);
    }
    void untenWeg() {
        if (belegt != 0) wegBei(std::countr_zero(belegt));
    }
    void untenUeberWeg(int r) {
        // The first power of two above r.
        const int e = r <= 0 ? 0 : static_cast<int>(std::bit_width(static_cast<unsigned>(r)));
        const std::uint32_t ueber = e >= 32 ? 0 : belegt & ~((1U << e) - 1);
        if (ueber != 0) wegBei(std::countr_zero(ueber));
    }
};

// The pull succeeds when the seat's last card is still the top of what is
// left: an equal Dolle under "second beats first" only counts when no
// opponent holds one (counted only when that case arises).
int AbziehenErgebnis(Tisch& t, int sitz, int letzte, int obenRang) {
    if (letzte < 1 || Rang(t, letzte) < obenRang) return 0;
    const bool dollenfall = IstDolle(t, letzte) && ZweiteDolleSchlaegtErste(t);
    if (dollenfall && GegnerDollenZaehlen(t, sitz) != 0) return 0;
    Melden(t, "Abziehen", [&] {
        return "Spieler" + std::to_string(sitz) +
               (dollenfall ? " kann Trumpf abziehen, da meine Gegner über keine Dolle verfügen!"
                           : " kann Trumpf abziehen!");
    });
    return -1;
}

}  // namespace

int KannTrumpfAbziehen(Tisch& t) {
    const int s = t.AmZug;
    if (s < 1 || s > 4) return 0;
    const int trumpf = t.Spielart;
    std::uint64_t eigen = Hand(t, s, trumpf);
    std::uint64_t fremd = Haende(t, s, true, trumpf);
    const int eigene = Anzahl(eigen);
    const int fremde = Anzahl(fremd);
    const int uebrig = t.ProSitz() - t.FertigeStiche;
    if (eigene == 0 || fremde == 0) return 0;
    if (uebrig > eigene && fremde > eigene) return 0;
    const int runden = std::min(fremde, uebrig);

    int letzte = 0;
    for (int r = 1; r <= runden; ++r) {
        const int oben = Hoechste(t, eigen | fremd);
        letzte = Hoechste(t, eigen);
        if (letzte < 1 || Rang(t, letzte) < Rang(t, oben)) return 0;
        if (r < runden) {
            eigen &= ~Bit(letzte);
            fremd &= ~Bit(Niedrigste(t, fremd));
        }
    }
    return AbziehenErgebnis(t, s, letzte, Rang(t, Hoechste(t, eigen | fremd)));
}

namespace {

// The rounds of KannFarbeAbziehen: each other hand gives its lowest card
// while the seat plays its highest. A hand that gives its lowest keeps its
// highest card to the last, so in round r the top of what is left is the
// seat's r-th card or the highest card of a hand that had r cards or more:
// the rounds need each hand's highest card and count only.
int FarbeAbziehenRunden(Tisch& t, int sitz, const Rangliste& eigen, const std::array<int, 3>& anzahl,
                        const std::array<int, 3>& oben, int meiste) {
    // An empty hand counts with order 0, as everywhere in these rounds.
    auto andereOben = [&](int r) {
        int o = anzahl[0] >= r ? oben[0] : 0;
        for (std::size_t a = 1; a < 3; ++a) o = std::max(o, anzahl[a] >= r ? oben[a] : 0);
        return o;
    };
    for (int r = 1; r <= meiste; ++r)
        if (eigen.rang[static_cast<std::size_t>(r - 1)] < andereOben(r)) return 0;
    // The seat's card of the last round, against what is still left then.
    const auto k = static_cast<std::size_t>(meiste > 0 ? meiste - 1 : 0);
    const int rest = andereOben(meiste > 0 ? meiste : 1);
    return AbziehenErgebnis(t, sitz, eigen.slot[k], std::max(eigen.rang[k], rest));
}

}  // namespace

int KannFarbeAbziehen(Tisch& t, int sitz, int klasse) {
    const std::uint64_t eigenBits = Hand(t, sitz, klasse);
    const int eigene = Anzahl(eigenBits);
    if (eigene == 0) return 0;
    std::array<int, 3> anzahl{};
    std::array<int, 3> oben{};
    int meiste = 0;
    for (int i = 1, k = 0; i <= 4; ++i) {
        if (i == sitz) continue;
        const std::uint64_t hand = Hand(t, i, klasse);
        const int n = Anzahl(hand);
        if (n > eigene) return 0;
        anzahl[static_cast<std::size_t>(k)] = n;
        oben[static_cast<std::size_t>(k)] = HoechsterRang(t, hand);
        ++k;
        meiste = std::max(meiste, n);
    }
    const Rangliste eigen(t, eigenBits);
    return FarbeAbziehenRunden(t, sitz, eigen, anzahl, oben, meiste);
}

int TrumpfUebermachtZaehlen(Tisch& t, int sitz, int klasse) {
    int fremdeSumme = 0;
    JedeKarte(t, Haende(t, sitz, true, klasse), [&](int, const Kartenplatz& p) { fremdeSumme += p.Rangwert; });
    std::uint64_t eigen = Hand(t, sitz, klasse);
    int summe = 0;
    JedeKarte(t, eigen, [&](int, const Kartenplatz& p) { summe += p.Rangwert; });
    int erfolge = 0;
    for (int r = 1; r <= t.ProSitz(); ++r) {
        const int hoechste = Hoechste(t, eigen);
        if (hoechste < 1) break;
        eigen &= ~Bit(hoechste);
        summe -= t.Platz(hoechste).Rangwert;
        if (summe > fremdeSumme) ++erfolge;
    }
    return erfolge == 0 ? 0 : erfolge + 1;
}

namespace {

// The rounds of AbgabeZaehlen: while the seat's highest card stays on top it
// takes the other side's lowest; else it gives its lowest card away to the
// other side's lowest card above it.
template <class Fremd>
void AbgabeRunden(const Tisch& t, Rangliste& eigen, Fremd& fremd, int runden, int& stiche, int& augen) {
    for (int r = 1; r <= runden; ++r) {
        if (eigen.obenRang() >= fremd.obenRang()) {
            eigen.obenWeg();
            fremd.untenWeg();
        } else {
            const int k = eigen.unten();
            stiche += 1;
            augen += t.Platz(eigen.slot[static_cast<std::size_t>(k)]).Kartenaugen + 33;
            fremd.untenUeberWeg(eigen.rang[static_cast<std::size_t>(k)]);
            eigen.weg(k);
        }
    }
}

}  // namespace

void AbgabeZaehlen(Tisch& t, int sitz, int klasse, int& stiche, int& augen) {
    stiche = 0;
    augen = 0;
    const std::uint64_t eigenBits = Hand(t, sitz, klasse);
    const std::uint64_t fremdBits = Haende(t, sitz, true, klasse);
    const int runden = std::min(Anzahl(eigenBits), Anzahl(fremdBits));
    if (runden == 0) return;
    Rangliste eigen(t, eigenBits);
    // The other hands only matter by their orders.
    Rangmenge fremd(t, fremdBits);
    if (fremd.gueltig) {
        AbgabeRunden(t, eigen, fremd, runden, stiche, augen);
        return;
    }
    Rangliste liste(t, fremdBits);
    AbgabeRunden(t, eigen, liste, runden, stiche, augen);
}

int AbgabesticheZaehlen(Tisch& t, int sitz, int klasse) {
    int stiche = 0, augen = 0;
    AbgabeZaehlen(t, sitz, klasse, stiche, augen);
    return stiche;
}

int AbgabeaugenZaehlen(Tisch& t, int sitz, int klasse) {
    int stiche = 0, augen = 0;
    AbgabeZaehlen(t, sitz, klasse, stiche, augen);
    return augen;
}

}  // namespace dozo
