// The hands as bit sets: read from the slots, kept while a computer decision
// runs and followed through every card it plays in thought.
#include "game/abfragen.h"

#include <cstdint>

#include "game/haende.h"
#include "game/tisch.h"

namespace dozo {

using namespace haende;

std::uint64_t Handbits(Tisch& t, int sitz, int klasse) { return Hand(t, sitz, klasse); }

void MaskenAufbauen(Tisch& t) { t.Ablage->Masken.Gelesen = false; }

void MaskeNachfuehren(Tisch& t, int slot) {
    Handmasken& m = t.Ablage->Masken;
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
    if (t_.Ablage->Masken.Tiefe++ == 0) t_.Ablage->Masken.Gelesen = false;
}

Maskenzeit::~Maskenzeit() { --t_.Ablage->Masken.Tiefe; }

}  // namespace dozo
