/*
 * Provides the headless port set, whose display, sound, network and other objects have no state
 * and are shared as function-local statics, and fills in any port a table left unset. Also
 * implements the seeded random source: Saeen fills four state words from one seed, Naechste
 * advances them, and Rnd scales the result to a double. Zufall::Ganzzahl builds integer draws on
 * any Rnd.
 */
#include "game/ports.h"

#include <type_traits>

#include "game/netzrolle.h"
#include "game/tisch.h"

namespace dozo {

// Truncates the scaled draw. Example: lo 1, hi 6, Rnd 0.5 gives int(3.0) + 1 = 4.
int Zufall::Ganzzahl(int lo, int hi) { return static_cast<int>(Rnd() * (hi - lo + 1)) + lo; }

void Netz::NeuePartieRolle(Tisch& t) {
    // The network flag is cleared only when nobody else is at the table; otherwise the role stays
    // as it is.
    if (AlleinAmTisch(t)) t.Netz.Netzspiel = 0;
}

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    // Each call advances x by a fixed step and returns a mixed copy of it, so successive calls
    // give distinct state words from one seed.
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void SaatZufall::Saeen(std::uint64_t saat) {
    for (auto& s : s_) s = SplitMix(saat);
}

std::uint64_t SaatZufall::Naechste() {
    // The output is taken from s_[1] before the state words are mixed for the next call.
    const std::uint64_t ergebnis = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return ergebnis;
}

// Keeps the top 53 bits and scales them by 2^-53, giving a value in [0, 1) that never reaches 1.
double SaatZufall::Rnd() { return static_cast<double>(Naechste() >> 11) * 0x1.0p-53; }

// A kind shared between tables must stay without members: one that gains
// any holds state, and belongs in Tischports instead.
template <class Art>
constexpr bool OhneZustand = sizeof(Art) == sizeof(void*) && std::is_polymorphic_v<Art>;
// A size equal to one pointer on a polymorphic class leaves room only for the vtable pointer, so
// none of these classes has data members.
static_assert(OhneZustand<Ton> && OhneZustand<Anzeige> && OhneZustand<Erklaerung> && OhneZustand<Netz> &&
              OhneZustand<Computerspieler> && OhneZustand<Lobbyanzeige> && OhneZustand<Partiezugang>);

Ports KopflosePorts() {
    // Built once on first call and then shared by every table that gets these ports.
    static Ton ton;
    static Anzeige anzeige;
    static Erklaerung erklaerung;
    static Netz netz;
    static Computerspieler computer;
    static Lobbyanzeige lobby;
    static Partiezugang partie;
    Ports p;
    p.ton = &ton;
    p.anzeige = &anzeige;
    p.erklaerung = &erklaerung;
    p.netz = &netz;
    p.computer = &computer;
    p.lobby = &lobby;
    p.partie = &partie;
    return p;
}

void KopflosErgaenzen(Ports& p) {
    const Ports k = KopflosePorts();
    // Only null entries are replaced; ports the caller already set are kept.
    if (p.ton == nullptr) p.ton = k.ton;
    if (p.anzeige == nullptr) p.anzeige = k.anzeige;
    if (p.erklaerung == nullptr) p.erklaerung = k.erklaerung;
    if (p.netz == nullptr) p.netz = k.netz;
    if (p.computer == nullptr) p.computer = k.computer;
    if (p.lobby == nullptr) p.lobby = k.lobby;
    if (p.partie == nullptr) p.partie = k.partie;
}

}  // namespace dozo
