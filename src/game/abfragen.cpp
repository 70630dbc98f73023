#include "game/abfragen.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/tisch.h"

namespace dozo {

namespace {

bool InHand(const Kartenplatz& p) { return p.Kartenort == ImBlatt && p.Kartencode != 0; }

int SitzVon(const Tisch& t, int slot) { return (slot - 1) / t.ProSitz() + 1; }

bool Trumpf(const Tisch& t, const Kartenplatz& p) { return p.Farbklasse == t.Spielart; }

bool IstDolle(const Tisch& t, int slot) {
    return slot > 0 && Trumpf(t, t.Platz(slot)) && t.Platz(slot).Rangwert == DolleRang;
}

int Rang(const Tisch& t, int slot) { return slot > 0 ? t.Platz(slot).Rangwert : 0; }

constexpr int AlleKlassen = -1;

void MaskenLesen(const Tisch& t);
std::uint64_t AusDenSlots(const Tisch& t, int sitz, int klasse);

// Handbits for the questions of this file, inlined into each of them.
inline std::uint64_t Hand(const Tisch& t, int sitz, int klasse) {
    if (sitz < 1 || sitz > 4 || klasse < AlleKlassen || klasse > 8) return 0;
    const Handmasken& m = t.Zensus.Masken;
    if (m.Tiefe == 0) return AusDenSlots(t, sitz, klasse);
    if (!m.Gelesen) MaskenLesen(t);
    return klasse == AlleKlassen ? m.Alle[static_cast<std::size_t>(sitz)]
                                 : m.Klasse[static_cast<std::size_t>(sitz)][static_cast<std::size_t>(klasse)];
}

// The in-hand slots of one seat (sitz 1..4), of every seat but one (fremd),
// or of all hands (sitz 0), of one class or of every class.
std::uint64_t Haende(const Tisch& t, int sitz, bool fremd, int klasse) {
    if (sitz >= 1 && sitz <= 4 && !fremd) return Hand(t, sitz, klasse);
    if (sitz != 0 && !fremd) return 0;
    const Handmasken& m = t.Zensus.Masken;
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
void JedeKarte(const Tisch& t, std::uint64_t bits, F f) {
    for (; bits != 0; bits &= bits - 1) {
        const int i = __builtin_ctzll(bits);
        f(i, t.Platz(i));
    }
}

// Counted by halves, so that no library call is needed where the processor
// has no population count.
int Anzahl(std::uint64_t b) {
    b = b - ((b >> 1) & 0x5555555555555555ULL);
    b = (b & 0x3333333333333333ULL) + ((b >> 2) & 0x3333333333333333ULL);
    b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((b * 0x0101010101010101ULL) >> 56);
}

template <class Bedingung>
int Zaehlen(const Tisch& t, std::uint64_t bits, Bedingung b) {
    int n = 0;
    JedeKarte(t, bits, [&](int, const Kartenplatz& p) { n += b(p) ? 1 : 0; });
    return n;
}

// First slot whose card is strictly better than every earlier one.
template <class Bedingung, class Besser>
int Bester(const Tisch& t, std::uint64_t bits, Bedingung b, Besser besser) {
    int best = 0;
    JedeKarte(t, bits, [&](int i, const Kartenplatz& p) {
        if (b(p) && (best == 0 || besser(p, t.Platz(best)))) best = i;
    });
    return best;
}

// The first slot that meets the condition.
template <class Bedingung>
int Erste(const Tisch& t, std::uint64_t bits, Bedingung b) {
    for (; bits != 0; bits &= bits - 1) {
        const int i = __builtin_ctzll(bits);
        if (b(t.Platz(i))) return i;
    }
    return 0;
}

auto Jede = [](const Kartenplatz&) { return true; };
auto HoeherImRang = [](const Kartenplatz& a, const Kartenplatz& b) { return a.Rangwert > b.Rangwert; };
auto NiedrigerImRang = [](const Kartenplatz& a, const Kartenplatz& b) { return a.Rangwert < b.Rangwert; };
auto Wertvoller = [](const Kartenplatz& a, const Kartenplatz& b) {
    return a.Kartenaugen > b.Kartenaugen || (a.Kartenaugen == b.Kartenaugen && a.Rangwert < b.Rangwert);
};
auto Billiger = [](const Kartenplatz& a, const Kartenplatz& b) {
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
            const int i = __builtin_ctzll(b);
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
void Melden(const Tisch& t, const char* routine, Text text) {
    if (t.Erklaerungsmodus() && t.ports.erklaerung) t.ports.erklaerung->Meldung(Kanal::Box, routine, "", text());
}

bool SitzHatKarteImStich(const Tisch& t, int sitz) {
    for (int k = 1; k <= t.StichKartenzahl && k <= 4; ++k)
        if (t.StichKarten[k] > 0 && SitzVon(t, t.StichKarten[k]) == sitz) return true;
    return false;
}

}  // namespace

// --- Hands as bit sets ------------------------------------------------------

namespace {

// The bit sets read from the slots.
void MaskenLesen(const Tisch& t) {
    Handmasken& m = t.Zensus.Masken;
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

}  // namespace

namespace {

std::uint64_t AusDenSlots(const Tisch& t, int sitz, int klasse) {
    std::uint64_t b = 0;
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i) {
        const Kartenplatz& p = t.Platz(i);
        if (InHand(p) && (klasse == AlleKlassen || p.Farbklasse == klasse)) b |= std::uint64_t{1} << i;
    }
    return b;
}

}  // namespace

std::uint64_t Handbits(const Tisch& t, int sitz, int klasse) { return Hand(t, sitz, klasse); }

void MaskenAufbauen(Tisch& t) { t.Zensus.Masken.Gelesen = false; }

void MaskeNachfuehren(Tisch& t, int slot) {
    Handmasken& m = t.Zensus.Masken;
    if (m.Tiefe == 0 || !m.Gelesen || slot < 1 || slot > t.Kartenzahl) return;
    const int s = SitzVon(t, slot);
    const Kartenplatz& p = t.Platz(slot);
    const std::uint64_t bit = std::uint64_t{1} << slot;
    const std::uint64_t an = InHand(p) ? bit : 0;
    m.Alle[s] = (m.Alle[s] & ~bit) | an;
    if (p.Farbklasse >= 0 && p.Farbklasse <= 8) {
        std::uint64_t& k = m.Klasse[s][static_cast<std::size_t>(p.Farbklasse)];
        k = (k & ~bit) | an;
    }
}

Maskenzeit::Maskenzeit(Tisch& t) : t_(t) {
    if (t_.Zensus.Masken.Tiefe++ == 0) t_.Zensus.Masken.Gelesen = false;
}

Maskenzeit::~Maskenzeit() { --t_.Zensus.Masken.Tiefe; }

// --- Slot finders -----------------------------------------------------------

int KarteMitArtFinden(const Tisch& t, int sitz, int klasse, int art) {
    return Erste(t, Hand(t, sitz, klasse), [&](const Kartenplatz& p) { return p.Kartenart == art; });
}

int KarteMitRangFinden(const Tisch& t, int sitz, int klasse, int rang) {
    return Erste(t, Hand(t, sitz, klasse), [&](const Kartenplatz& p) { return p.Rangwert == rang; });
}

int StichkarteFinden(const Tisch& t, int sitz) {
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i)
        if (t.Platz(i).Kartenort == ImStich) return i;
    return 0;
}

int HoechsteKarteFinden(const Tisch& t, int sitz, int klasse) {
    return Bester(t, Hand(t, sitz, klasse), Jede, HoeherImRang);
}

int NiedrigsteKarteFinden(const Tisch& t, int sitz, int klasse) {
    return Bester(t, Hand(t, sitz, klasse), Jede, NiedrigerImRang);
}

int HoechsteImSpielFinden(const Tisch& t, int klasse) { return Bester(t, Haende(t, 0, false, klasse), Jede, HoeherImRang); }

int NiedrigsteImSpielFinden(const Tisch& t, int klasse) {
    return Bester(t, Haende(t, 0, false, klasse), Jede, NiedrigerImRang);
}

int HoechsteFremdeFinden(const Tisch& t, int sitz, int klasse) {
    return Bester(t, Haende(t, sitz, true, klasse), Jede, HoeherImRang);
}

int NiedrigsteFremdeFinden(const Tisch& t, int sitz, int klasse) {
    return Bester(t, Haende(t, sitz, true, klasse), Jede, NiedrigerImRang);
}

int NiedrigsteHoehereFremdeFinden(const Tisch& t, int sitz, int klasse, int rang) {
    return Bester(
        t, Haende(t, sitz, true, klasse), [&](const Kartenplatz& p) { return p.Rangwert > rang; }, NiedrigerImRang);
}

int NiedrigsteHoehereFinden(const Tisch& t, int sitz, int klasse, int rang) {
    // Under "second beats first" a Dolle also beats a Dolle already lying.
    const bool dolleGleich = rang == DolleRang && ZweiteDolleSchlaegtErste(t) && t.Spielart < 5;
    return Bester(
        t, Hand(t, sitz, klasse),
        [&](const Kartenplatz& p) { return p.Rangwert > rang || (dolleGleich && p.Rangwert == rang); },
        NiedrigerImRang);
}

int HoechsteFigurUnterRangFinden(const Tisch& t, int sitz, int rang) {
    const int untergrenze = t.Spielart == 2 ? 17 : 33;
    return Bester(
        t, Hand(t, sitz, t.Spielart),
        [&](const Kartenplatz& p) { return p.Rangwert < rang && p.Rangwert > untergrenze; }, HoeherImRang);
}

namespace {

// The seat's cards that are no trump.
std::uint64_t Fehlkarten(const Tisch& t, int sitz) {
    return Hand(t, sitz, AlleKlassen) & ~Hand(t, sitz, t.Spielart);
}

}  // namespace

int WertvollsteKarteFinden(const Tisch& t, int sitz, int klasse) {
    return Bester(t, Hand(t, sitz, klasse), Jede, Wertvoller);
}

int WertvollsteFehlkarteFinden(const Tisch& t, int sitz) { return Bester(t, Fehlkarten(t, sitz), Jede, Wertvoller); }

int WertvollsteHandkarteFinden(const Tisch& t, int sitz) {
    const int best = Bester(t, Hand(t, sitz, AlleKlassen), Jede,
                            [](const Kartenplatz& a, const Kartenplatz& b) { return a.Kartenaugen > b.Kartenaugen; });
    return (best > 0 && t.Platz(best).Kartenaugen > 0) ? best : 0;
}

int BilligsteKarteFinden(const Tisch& t, int sitz, int klasse) {
    return Bester(t, Hand(t, sitz, klasse), Jede, Billiger);
}

int BilligsteFehlkarteFinden(const Tisch& t, int sitz) { return Bester(t, Fehlkarten(t, sitz), Jede, Billiger); }

int BilligsteHandkarteFinden(const Tisch& t, int sitz) {
    return Bester(t, Hand(t, sitz, AlleKlassen), Jede,
                  [](const Kartenplatz& a, const Kartenplatz& b) { return a.Kartenaugen < b.Kartenaugen; });
}

int ZufallskarteWaehlen(const Tisch& t) {
    if (t.AmZug < 1 || t.AmZug > 4) return 0;
    return Erste(t, Hand(t, t.AmZug, AlleKlassen), Jede);
}

int ZufallskarteDerFarbeWaehlen(const Tisch& t, int klasse) {
    if (t.AmZug < 1 || t.AmZug > 4) return 0;
    return Erste(t, Hand(t, t.AmZug, klasse), Jede);
}

// --- The census of a class ---------------------------------------------------

namespace {

// The highest order value of the cards, 0 when there are none.
int HoechsterRang(const Tisch& t, std::uint64_t bits) {
    if (bits == 0) return 0;
    int r = t.Platz(__builtin_ctzll(bits)).Rangwert;
    for (bits &= bits - 1; bits != 0; bits &= bits - 1) r = std::max(r, t.Platz(__builtin_ctzll(bits)).Rangwert);
    return r;
}

}  // namespace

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
    const int erste = __builtin_ctzll(bits);
    const Kartenplatz* wert = &t.Platz(erste);
    const Kartenplatz* billig = wert;
    z.Wertvollste = z.Billigste = erste;
    int eigenerRang = wert->Rangwert;
    for (bits &= bits - 1; bits != 0; bits &= bits - 1) {
        const int i = __builtin_ctzll(bits);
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

Klassenzensus KlasseErheben(const Tisch& t, int sitz, int klasse) {
    return ZensusAus(t, Hand(t, sitz, klasse), Haende(t, sitz, true, klasse));
}

Klassenzensen KlassenErheben(const Tisch& t, int sitz) {
    Klassenzensen k{};
    const Handmasken& m = t.Zensus.Masken;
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

// --- Counters and sums ------------------------------------------------------

int HatFarbe(const Tisch& t, int sitz, int klasse) { return Hand(t, sitz, klasse) != 0 ? -1 : 0; }

int FarbeZaehlen(const Tisch& t, int sitz, int klasse) { return Anzahl(Hand(t, sitz, klasse)); }

int FarbArtZaehlen(const Tisch& t, int sitz, int klasse, int art) {
    const int n = Zaehlen(t, Hand(t, sitz, klasse), [&](const Kartenplatz& p) { return p.Kartenart == art; });
    return std::min(n, 2);
}

void AsseUndZehnenZaehlen(const Tisch& t, int sitz, int klasse, int& asse, int& zehnen) {
    int a = 0, z = 0;
    JedeKarte(t, Hand(t, sitz, klasse), [&](int, const Kartenplatz& p) {
        a += p.Kartenart == As ? 1 : 0;
        z += p.Kartenart == Zehn ? 1 : 0;
    });
    asse = std::min(a, 2);
    zehnen = std::min(z, 2);
}

int RangZaehlen(const Tisch& t, int sitz, int rang) {
    return Zaehlen(t, Hand(t, sitz, AlleKlassen), [&](const Kartenplatz& p) { return p.Rangwert == rang; });
}

int FarbRangZaehlen(const Tisch& t, int sitz, int klasse, int rang) {
    return Zaehlen(t, Hand(t, sitz, klasse), [&](const Kartenplatz& p) { return p.Rangwert == rang; });
}

int RangSummeBilden(const Tisch& t, int sitz, int klasse) {
    int summe = 0;
    JedeKarte(t, Hand(t, sitz, klasse), [&](int, const Kartenplatz& p) { summe += p.Rangwert; });
    return summe;
}

int AlteZaehlen(const Tisch& t, int sitz) {
    int n = 0;
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i)
        if (t.Platz(i).Rangwert == KreuzdameRang) ++n;
    return n;
}

int FarbeImSpielZaehlen(const Tisch& t, int klasse) { return Anzahl(Haende(t, 0, false, klasse)); }

int FarbArtImSpielZaehlen(const Tisch& t, int klasse, int art) {
    return Zaehlen(t, Haende(t, 0, false, klasse), [&](const Kartenplatz& p) { return p.Kartenart == art; });
}

int FarbRangImSpielZaehlen(const Tisch& t, int klasse, int rang) {
    return Zaehlen(t, Haende(t, 0, false, klasse), [&](const Kartenplatz& p) { return p.Rangwert == rang; });
}

int HoehereFremdeZaehlen(const Tisch& t, int sitz, int klasse, int rang) {
    return Zaehlen(t, Haende(t, sitz, true, klasse), [&](const Kartenplatz& p) { return p.Rangwert > rang; });
}

int FremdeVolleZaehlen(const Tisch& t, int sitz) {
    return Zaehlen(t, Haende(t, sitz, true, AlleKlassen), [](const Kartenplatz& p) { return p.Kartenaugen > 9; });
}

int FuechseImStichZaehlen(const Tisch& t) {
    if (t.SoloSpiel != 0) return 0;
    int n = 0;
    for (int k = 1; k <= t.StichKartenzahl && k <= 4; ++k) {
        const int slot = t.StichKarten[k];
        if (slot > 0 && t.Platz(slot).Rangwert == 32 && t.Platz(slot).Farbklasse == 1) ++n;
    }
    return n;
}

// --- Beliefs ----------------------------------------------------------------

bool GeglaubterPartner(const Tisch& t, int sitz, int anderer) {
    const int selbst = t.Wissen.ParteiVermutung[sitz][sitz];
    return selbst != 0 && t.Wissen.ParteiVermutung[sitz][anderer] == selbst;
}

bool ZweiteDolleSchlaegtErste(const Tisch& t) { return t.Regeln.HerzZehn == 0; }

int GegnerTrumpfMoeglich(const Tisch& t) {
    const int s = t.AmZug;
    if (s < 1 || s > 4) return 0;
    for (int i = 1; i <= 4; ++i)
        if (i != s && !GeglaubterPartner(t, s, i) && t.Wissen.TrumpfFrei[s][i] != -1) return -1;
    return 0;
}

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
int GegnerkartenZaehlen(const Tisch& t, int sitz, int klasse, Bedingung b) {
    int n = 0;
    for (int s = 1; s <= 4; ++s)
        if (s != sitz && !GeglaubterPartner(t, sitz, s)) n += Zaehlen(t, Hand(t, s, klasse), b);
    return n;
}

int GegnerDollenZaehlen(const Tisch& t, int sitz) {
    if (t.Spielart > 4) return 0;
    return GegnerkartenZaehlen(t, sitz, t.Spielart, [](const Kartenplatz& p) { return p.Rangwert == DolleRang; });
}

int GegnerFuechseZaehlen(const Tisch& t, int sitz) {
    if (t.SoloSpiel != 0) return 0;
    return GegnerkartenZaehlen(t, sitz, 1, [](const Kartenplatz& p) { return p.Rangwert == 32; });
}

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
            const bool gegner = pv[sitz][k] > 0 && selbst > 0 && pv[sitz][k] != selbst;
            if (gegner)
                ergebnis = selbst == KontraPartei ? d : d + 1;
            else
                ergebnis = 241 - d;
            break;
        }
    }
    return std::min(ergebnis, 240);
}

// --- Look-aheads and choices ------------------------------------------------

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
            const int r = t.Platz(__builtin_ctzll(bits)).Rangwert;
            if (r <= 0 || (r & (r - 1)) != 0) {
                gueltig = false;
                return;
            }
            const int e = __builtin_ctz(static_cast<unsigned>(r));
            ++anzahl[static_cast<std::size_t>(e)];
            belegt |= 1U << e;
        }
    }
    int obenRang() const { return belegt == 0 ? 0 : 1 << (31 - __builtin_clz(belegt)); }
    void wegBei(int e) {
        if (--anzahl[static_cast<std::size_t>(e)] == 0) belegt &= ~(1U << e);
    }
    void untenWeg() {
        if (belegt != 0) wegBei(__builtin_ctz(belegt));
    }
    void untenUeberWeg(int r) {
        // The first power of two above r.
        const int e = r <= 0 ? 0 : 32 - __builtin_clz(static_cast<unsigned>(r));
        const std::uint32_t ueber = e >= 32 ? 0 : belegt & ~((1U << e) - 1);
        if (ueber != 0) wegBei(__builtin_ctz(ueber));
    }
};

// The pull succeeds when the seat's last card is still the top of what is
// left: an equal Dolle under "second beats first" only counts when no
// opponent holds one (counted only when that case arises).
int AbziehenErgebnis(const Tisch& t, int sitz, int letzte, int obenRang) {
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
int FarbeAbziehenRunden(const Tisch& t, int sitz, const Rangliste& eigen, const std::array<int, 3>& anzahl,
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

void AbgabeZaehlen(const Tisch& t, int sitz, int klasse, int& stiche, int& augen) {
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

int MitDolleUebernehmen(Tisch& t, int vorschlag) {
    const int s = t.AmZug;
    if (s < 1 || s > 4) return 0;
    if (GegnerMitTrumpfFolgt(t) == -1) return 0;
    if (GegnerDollenZaehlen(t, s) != 1) return 0;
    const int dolle = KarteMitRangFinden(t, s, t.Spielart, DolleRang);
    if (dolle == 0) return 0;
    if (vorschlag > 0 && Trumpf(t, t.Platz(vorschlag)) && t.Platz(vorschlag).Rangwert == 32) return 0;
    if (t.FertigeStiche != t.ProSitz() - 2) return 0;
    if (!ZweiteDolleSchlaegtErste(t)) return 0;
    if (dolle != vorschlag)
        Melden(t, "MitDolleUebernehmen", [&] { return std::string("Übernehme statt mit " + std::to_string(vorschlag) +
                   ". Karte nunmehr mit meiner Dolle, weil ich meine Dolle nicht im letzten Stich an den Gegner verlieren will!"); });
    return dolle;
}

int DolleZurueckhalten(Tisch& t, int vorschlag, int zuSchlagen) {
    const int s = t.AmZug;
    if (s < 1 || s > 4 || vorschlag < 1) return 0;
    if (GegnerMitTrumpfFolgt(t) != -1) return 0;
    if (GegnerDollenZaehlen(t, s) != 1) return 0;
    const Kartenplatz& p = t.Platz(vorschlag);
    if (!Trumpf(t, p) || p.Rangwert <= zuSchlagen) return 0;
    if (p.Rangwert != Rang(t, HoechsteImSpielFinden(t, t.Spielart))) return 0;
    if (!IstDolle(t, vorschlag) || !ZweiteDolleSchlaegtErste(t)) return 0;
    const int antwort = NiedrigsteHoehereFinden(t, s, t.Spielart, zuSchlagen);
    if (antwort != vorschlag)
        Melden(t, "DolleZurueckhalten", [&] { return std::string("Übernehme statt mit " + std::to_string(vorschlag) + ". Karte nunmehr mit " + std::to_string(antwort) +
                   ". Karte, weil ich meine Dolle nicht an nachfolgenden Gegner mit der vermutlich zweiten Dolle verlieren will!"); });
    return antwort;
}

int NagelkarteWaehlen(Tisch& t, int vorschlag, int zuSchlagen) {
    const int s = t.AmZug;
    if (s < 1 || s > 4 || vorschlag < 1) return 0;
    const int trumpf = t.Spielart;
    const Kartenplatz& p = t.Platz(vorschlag);
    if (!Trumpf(t, p) || p.Rangwert <= zuSchlagen) return 0;
    if (IstDolle(t, vorschlag) && ZweiteDolleSchlaegtErste(t)) return 0;
    int oben = Rang(t, HoechsteImSpielFinden(t, trumpf));
    if (p.Rangwert < oben) return 0;

    int antwort = 0;
    {
        Gedankenspiel spiel(t);
        for (;;) {
            const int karte = KarteMitRangFinden(t, s, trumpf, oben);
            if (karte == 0) break;
            antwort = karte;
            spiel.Beiseite(karte);
            const int naechste = Rang(t, HoechsteImSpielFinden(t, trumpf));
            if (naechste == 0) break;
            // Outside a solo the Karlchen and the fox are kept for their special points.
            if (t.SoloSpiel == 0 && naechste == 0x4000 && t.Regeln.Sopu_karlchen != 0) break;
            if (t.SoloSpiel == 0 && naechste == 32 && t.Regeln.Sopu_Fuchs != 0) break;
            if (naechste <= zuSchlagen) break;
            if (FarbeZaehlen(t, s, trumpf) == 0) break;
            oben = naechste;
        }
    }
    if (antwort != vorschlag)
        Melden(t, "NagelkarteWaehlen", [&] { return std::string("Nagele statt mit " + std::to_string(vorschlag) + ". Karte nunmehr mit " + std::to_string(antwort) +
                   ". Karte!"); });
    if (IstDolle(t, antwort) && t.StichKartenzahl < 3 && ZweiteDolleSchlaegtErste(t) && GegnerDollenZaehlen(t, s) == 1 &&
        GegnerMitTrumpfFolgt(t) != -1) {
        Melden(t, "NagelkarteWaehlen", [&] { return std::string("Nagele statt mit Dolle lieber mit vorher ausgewählter " + std::to_string(vorschlag) +
                   ". Karte! Es muß sich hierbei immer um ein Schwein/Supersau handeln!"); });
        antwort = vorschlag;
    }
    return antwort;
}

namespace {

// The seat's trumps in the order a walk visits them; equal cards keep their
// slot order.
struct Reihe {
    std::array<int, 48> slots;
    std::size_t n = 0;
    std::size_t size() const { return n; }
    bool empty() const { return n == 0; }
    int front() const { return slots[0]; }
    int operator[](std::size_t k) const { return slots[k]; }
};

template <class Vor>
Reihe Trumpfreihe(const Tisch& t, int sitz, Vor vor) {
    Reihe r;
    JedeKarte(t, Hand(t, sitz, t.Spielart), [&](int i, const Kartenplatz& p) {
        std::size_t k = r.n++;
        for (; k > 0 && vor(p, t.Platz(r.slots[k - 1])); --k) r.slots[k] = r.slots[k - 1];
        r.slots[k] = i;
    });
    return r;
}

// The Dolle is kept for smearing only when exactly one Dolle is with the
// opponents and the seat is short of trump against seat 1.
bool DolleBehalten(const Tisch& t, int sitz) {
    if (!ZweiteDolleSchlaegtErste(t) || GegnerDollenZaehlen(t, sitz) != 1) return false;
    const int eigene = t.Zensus.EigeneTruempfe;
    return eigene < FarbeZaehlen(t, 1, t.Spielart) && eigene < 5;
}

}  // namespace

int SchmiertrumpfWaehlen(Tisch& t, int sitz) {
    const Reihe reihe = Trumpfreihe(t, sitz, Wertvoller);
    if (reihe.empty()) return 0;
    const int erste = reihe.front();
    std::size_t i = 0;
    auto art = [&](std::size_t k) { return t.Platz(reihe[k]).Kartenart; };

    while (i < reihe.size() && t.Platz(reihe[i]).Rangwert == SchweinRang) ++i;
    if (i == reihe.size()) return erste;
    while (i < reihe.size() && IstDolle(t, reihe[i])) {
        if (DolleBehalten(t, sitz)) return reihe[i];
        ++i;
    }
    if (i == reihe.size()) return erste;
    const int dame = reihe[i];
    while (i < reihe.size() && art(i) == Dame) ++i;
    if (i == reihe.size()) return dame;
    const int bube = reihe[i];
    while (i < reihe.size() && art(i) == Bube) ++i;
    if (i == reihe.size()) return bube;
    if (t.StichKartenzahl == 3 && GegnerFuechseZaehlen(t, sitz) > 0) return reihe[i];
    return bube;
}

int KleinstenTrumpfWaehlen(Tisch& t, int sitz) {
    const Reihe reihe = Trumpfreihe(t, sitz, Billiger);
    if (reihe.empty()) return 0;
    std::size_t i = 0;
    auto art = [&](std::size_t k) { return t.Platz(reihe[k]).Kartenart; };

    while (i < reihe.size() && art(i) == JokerArt) ++i;
    if (i == reihe.size()) return reihe.front();
    const int ersatz = reihe[i];
    while (i < reihe.size() && art(i) == Bube) ++i;
    while (i < reihe.size() && (art(i) == Dame || art(i) == Zehn || art(i) == As)) ++i;
    int antwort = i < reihe.size() ? reihe[i] : ersatz;

    // With a long trump hand a low jack is spent rather than the king's eyes.
    if (t.Platz(antwort).Kartenaugen == 4 && t.Spielart <= 4 && t.Wissen.Lage[t.Spielart].EigeneAnzahl > 3) {
        const bool herz = t.Spielart == 2;
        int bube = KarteMitRangFinden(t, sitz, t.Spielart, herz ? 0x40 : 0x100);
        if (bube == 0) bube = KarteMitRangFinden(t, sitz, t.Spielart, herz ? 0x100 : 0x400);
        if (bube != 0) antwort = bube;
    }
    return antwort;
}

}  // namespace dozo
