#pragma once
// A scope guard for the temporary changes a decision makes to the shared
// state while it thinks ahead: cards marked as played (Kartenort 3), a
// switched game type with its order values, a switched seat to move. The
// guard remembers the whole deal, the game type, the seat to move and the
// current trick, and puts all of it back when it ends, on every exit path,
// also when the decision fails with an exception.
#include <array>

#include "game/karten.h"
#include "game/tisch.h"

namespace dozo {

class Vorausschau {
public:
    explicit Vorausschau(Tisch& t)
        : t_(t),
          blatt_(t.Spielblatt),
          stichKarten_(t.StichKarten),
          spielart_(t.Spielart),
          amZug_(t.AmZug),
          stichKartenzahl_(t.StichKartenzahl),
          angespielteFarbe_(t.AngespielteFarbe),
          ausspieler_(t.Ausspieler) {}
    ~Vorausschau() { Zuruecksetzen(); }
    Vorausschau(const Vorausschau&) = delete;
    Vorausschau& operator=(const Vorausschau&) = delete;

    // The card counts as played for the rest of the look-ahead.
    void Beiseite(int slot) { t_.Platz(slot).Kartenort = Gespielt; }
    // Another game type with its order values (the cards are decoded anew).
    void SpielartSetzen(int spielart) {
        t_.Spielart = spielart;
        KartenAufschluesseln(t_);
        RangfolgeSetzen(t_, spielart);
    }
    void AmZugSetzen(int sitz) { t_.AmZug = sitz; }
    // Puts everything back now; the guard stays usable.
    void Zuruecksetzen() {
        t_.Spielblatt = blatt_;
        t_.Spielart = spielart_;
        t_.AmZug = amZug_;
        t_.StichKarten = stichKarten_;
        t_.StichKartenzahl = stichKartenzahl_;
        t_.AngespielteFarbe = angespielteFarbe_;
        t_.Ausspieler = ausspieler_;
    }

private:
    Tisch& t_;
    std::array<Kartenplatz, 49> blatt_;
    std::array<int, 5> stichKarten_;
    int spielart_;
    int amZug_;
    int stichKartenzahl_;
    int angespielteFarbe_;
    int ausspieler_;
};

}  // namespace dozo
