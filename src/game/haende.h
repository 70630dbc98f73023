#pragma once
// What the hand and trick questions share: the hands as bit sets, the walks
// over them, and the look-aheads' marks. Only the files of those questions
// include it; everyone else asks through game/abfragen.h.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "game/ablage.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo::haende {

inline bool InHand(const Kartenplatz& p) { return p.Kartenort == ImBlatt && p.Kartencode != 0; }

inline int SitzVon(const Tisch& t, int slot) { return (slot - 1) / t.ProSitz() + 1; }

inline bool Trumpf(const Tisch& t, const Kartenplatz& p) { return p.Farbklasse == t.Spielart; }

inline bool IstDolle(const Tisch& t, int slot) {
    return slot > 0 && Trumpf(t, t.Platz(slot)) && t.Platz(slot).Rangwert == DolleRang;
}

inline int Rang(const Tisch& t, int slot) { return slot > 0 ? t.Platz(slot).Rangwert : 0; }

inline constexpr int AlleKlassen = -1;

// The bit sets read from the slots, kept for the rest of the decision.
inline void MaskenLesen(Tisch& t) {
    Handmasken& m = t.Ablage->Masken;
    const int n = t.ProSitz();
    for (int s = 1; s <= 4; ++s) {
        // Without branches per card; a class outside 0..8 lands in a spare word.
        std::array<std::uint64_t, 10> klasse{};
        std::uint64_t alle = 0;
        const int bis = s * n;
        for (int i = bis - n + 1; i <= bis; ++i) {
            const Kartenplatz& p = t.Platz(i);
            // In hand as a value, not a branch: played and held cards alternate.
            const std::uint64_t drin =
                static_cast<std::uint64_t>(p.Kartenort == ImBlatt) & static_cast<std::uint64_t>(p.Kartencode != 0);
            const std::uint64_t bit = drin << i;
            alle |= bit;
            const unsigned k = static_cast<unsigned>(p.Farbklasse);
            klasse[k <= 8 ? k : 9] |= bit;
        }
        std::copy_n(klasse.begin(), 9, m.Klasse[static_cast<std::size_t>(s)].begin());
        m.Alle[static_cast<std::size_t>(s)] = alle;
    }
    m.Gelesen = true;
}

inline std::uint64_t AusDenSlots(const Tisch& t, int sitz, int klasse) {
    std::uint64_t b = 0;
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i) {
        const Kartenplatz& p = t.Platz(i);
        if (InHand(p) && (klasse == AlleKlassen || p.Farbklasse == klasse)) b |= std::uint64_t{1} << i;
    }
    return b;
}

// Handbits for the questions, inlined into each of them.
inline std::uint64_t Hand(Tisch& t, int sitz, int klasse) {
    if (sitz < 1 || sitz > 4 || klasse < AlleKlassen || klasse > 8) return 0;
    const Handmasken& m = t.Ablage->Masken;
    if (m.Tiefe == 0) return AusDenSlots(t, sitz, klasse);
    if (!m.Gelesen) MaskenLesen(t);
    return klasse == AlleKlassen ? m.Alle[static_cast<std::size_t>(sitz)]
                                 : m.Klasse[static_cast<std::size_t>(sitz)][static_cast<std::size_t>(klasse)];
}

// The in-hand slots of one seat (sitz 1..4), of every seat but one (fremd),
// or of all hands (sitz 0), of one class or of every class.
inline std::uint64_t Haende(Tisch& t, int sitz, bool fremd, int klasse) {
    if (sitz >= 1 && sitz <= 4 && !fremd) return Hand(t, sitz, klasse);
    if (sitz != 0 && !fremd) return 0;
    const Handmasken& m = t.Ablage->Masken;
    if (m.Tiefe == 0 || klasse < AlleKlassen || klasse > 8) {
        std::uint64_t b = 0;
        for (int s = 1; s <= 4; ++s)
            if (s != sitz) b |= Hand(t, s, klasse);
        return b;
    }
    // The kept masks read once for all the seats; the hands hold disjoint
    // slots, so the other seats' cards are all of them but the seat's own.
    if (!m.Gelesen) MaskenLesen(t);
    if (klasse == AlleKlassen) {
        const std::uint64_t alle = m.Alle[1] | m.Alle[2] | m.Alle[3] | m.Alle[4];
        return sitz >= 1 && sitz <= 4 ? alle & ~m.Alle[static_cast<std::size_t>(sitz)] : alle;
    }
    const std::size_t k = static_cast<std::size_t>(klasse);
    const std::uint64_t alle = m.Klasse[1][k] | m.Klasse[2][k] | m.Klasse[3][k] | m.Klasse[4][k];
    return sitz >= 1 && sitz <= 4 ? alle & ~m.Klasse[static_cast<std::size_t>(sitz)][k] : alle;
}

// Walks the slots of the bit set, lowest first.
template <class F>
inline void JedeKarte(const Tisch& t, std::uint64_t bits, F f) {
    for (; bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        f(i, t.Platz(i));
    }
}

// The highest order value of the cards, 0 when there are none.
inline int HoechsterRang(const Tisch& t, std::uint64_t bits) {
    if (bits == 0) return 0;
    int r = t.Platz(std::countr_zero(bits)).Rangwert;
    for (bits &= bits - 1; bits != 0; bits &= bits - 1) r = std::max(r, t.Platz(std::countr_zero(bits)).Rangwert);
    return r;
}

// Counted by halves, so that no library call is needed where the processor
// has no population count.
inline int Anzahl(std::uint64_t b) {
    b = b - ((b >> 1) & 0x5555555555555555ULL);
    b = (b & 0x3333333333333333ULL) + ((b >> 2) & 0x3333333333333333ULL);
    b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((b * 0x0101010101010101ULL) >> 56);
}

template <class Bedingung>
inline int Zaehlen(const Tisch& t, std::uint64_t bits, Bedingung b) {
    int n = 0;
    JedeKarte(t, bits, [&](int, const Kartenplatz& p) { n += b(p) ? 1 : 0; });
    return n;
}

// First slot whose card is strictly better than every earlier one.
template <class Bedingung, class Besser>
inline int Bester(const Tisch& t, std::uint64_t bits, Bedingung b, Besser besser) {
    int best = 0;
    JedeKarte(t, bits, [&](int i, const Kartenplatz& p) {
        if (b(p) && (best == 0 || besser(p, t.Platz(best)))) best = i;
    });
    return best;
}

// The first slot that meets the condition.
template <class Bedingung>
inline int Erste(const Tisch& t, std::uint64_t bits, Bedingung b) {
    for (; bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        if (b(t.Platz(i))) return i;
    }
    return 0;
}

inline constexpr auto Jede = [](const Kartenplatz&) { return true; };
inline constexpr auto HoeherImRang = [](const Kartenplatz& a, const Kartenplatz& b) { return a.Rangwert > b.Rangwert; };
inline constexpr auto NiedrigerImRang = [](const Kartenplatz& a, const Kartenplatz& b) { return a.Rangwert < b.Rangwert; };
inline constexpr auto Wertvoller = [](const Kartenplatz& a, const Kartenplatz& b) {
    return a.Kartenaugen > b.Kartenaugen || (a.Kartenaugen == b.Kartenaugen && a.Rangwert < b.Rangwert);
};
inline constexpr auto Billiger = [](const Kartenplatz& a, const Kartenplatz& b) {
    return a.Kartenaugen < b.Kartenaugen || (a.Kartenaugen == b.Kartenaugen && a.Rangwert < b.Rangwert);
};

// The cards a look-ahead plays in thought. Every mark goes back when the
// look-ahead ends, on every exit path; a slot marked twice gets the place it
// had before the first mark.
class Gedankenspiel {
public:
    explicit Gedankenspiel(Tisch& t) : t_(t) {}
    ~Gedankenspiel() {
        for (std::uint64_t b = gemerkt_; b != 0; b &= b - 1) {
            const int i = std::countr_zero(b);
            t_.Platz(i).Kartenort = alt_[static_cast<std::size_t>(i)];
            MaskeNachfuehren(t_, i);
        }
    }
    Gedankenspiel(const Gedankenspiel&) = delete;
    Gedankenspiel& operator=(const Gedankenspiel&) = delete;
    void Beiseite(int slot) {
        if (slot < 1 || slot > 48) return;
        const std::uint64_t bit = std::uint64_t{1} << slot;
        if ((gemerkt_ & bit) == 0) {
            gemerkt_ |= bit;
            alt_[static_cast<std::size_t>(slot)] = t_.Platz(slot).Kartenort;
        }
        t_.Platz(slot).Kartenort = Gespielt;
        MaskeNachfuehren(t_, slot);
    }

private:
    Tisch& t_;
    std::uint64_t gemerkt_ = 0;
    std::array<int, 49> alt_;
};

// The text is only made in explanation mode: a look-ahead runs often.
template <class Text>
inline void Melden(const Tisch& t, const char* routine, Text text) {
    if (t.Erklaerungsmodus()) t.ports.erklaerung->Meldung(Kanal::Box, routine, "", text());
}

inline bool SitzHatKarteImStich(const Tisch& t, int sitz) {
    for (int k = 1; k <= t.StichKartenzahl && k <= 4; ++k)
        if (t.StichKarten[k] > 0 && SitzVon(t, t.StichKarten[k]) == sitz) return true;
    return false;
}

}  // namespace dozo::haende
