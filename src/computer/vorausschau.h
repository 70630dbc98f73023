#pragma once
// A scope guard for the temporary changes a decision makes to the shared
// state while it thinks ahead: cards marked as played (Kartenort 3), a
// switched game type with its order values, a switched seat to move. The
// guard puts the deal, the game type, the seat to move and the current trick
// back as they were when it began, on every exit path, also when the decision
// fails with an exception.
//
// Thinking ahead changes the deal only through the guard: a mark changes one
// card's place, so the guard keeps the places it changed; only a switch of
// the game type decodes every card anew, so the whole deal is kept then.
#include <array>
#include <bit>
#include <cstdint>
#include <new>

#include "game/ablage.h"
#include "game/abfragen.h"
#include "game/karten.h"
#include "game/tisch.h"

namespace dozo {

class Vorausschau {
public:
    // ganzesBlatt: the whole deal is kept from the start, so that whatever
    // changed it, also outside the guard's own steps, is undone; the guard
    // around a whole decision keeps it so.
    explicit Vorausschau(Tisch& t, bool ganzesBlatt = false)
        : t_(t),
          stichKarten_(t.StichKarten),
          spielart_(t.Spielart),
          amZug_(t.AmZug),
          stichKartenzahl_(t.StichKartenzahl),
          angespielteFarbe_(t.AngespielteFarbe),
          ausspieler_(t.Ausspieler) {
        if (ganzesBlatt) {
            BlattSichern();
            // The masks of that deal come back with it, so whoever keeps
            // them need not read them again.
            const Handmasken& m = t.Ablage->Masken;
            maskenGemerkt_ = m.Tiefe > 0 && m.Gelesen;
            if (maskenGemerkt_) {
                klasse_ = m.Klasse;
                alle_ = m.Alle;
            }
        }
        ganz_ = ganzesBlatt;
    }
    ~Vorausschau() { Zuruecksetzen(); }
    Vorausschau(const Vorausschau&) = delete;
    Vorausschau& operator=(const Vorausschau&) = delete;

    // The card counts as played for the rest of the look-ahead.
    void Beiseite(int slot) {
        if (slot < 0 || slot > 48) return;
        const std::uint64_t bit = std::uint64_t{1} << slot;
        if ((gemerkt_ & bit) == 0) {
            gemerkt_ |= bit;
            orte_[static_cast<std::size_t>(slot)] = t_.Platz(slot).Kartenort;
        }
        t_.Platz(slot).Kartenort = Gespielt;
        MaskeNachfuehren(t_, slot);
    }
    // Another game type with its order values (the cards are decoded anew).
    void SpielartSetzen(int spielart) {
        BlattSichern();
        t_.Spielart = spielart;
        KartenFuerSpielart(t_, spielart);
        MaskenAufbauen(t_);
    }
    void AmZugSetzen(int sitz) { t_.AmZug = sitz; }
    // Puts everything back now; the guard stays usable.
    void Zuruecksetzen() {
        // The deal kept at the first switch still carries the marks made
        // before it; the places kept at the first mark undo every mark.
        // A deal kept from the start is the whole answer.
        if (blattGesichert_) t_.Spielblatt = ablage_.blatt;
        for (std::uint64_t b = ganz_ ? 0 : gemerkt_; b != 0; b &= b - 1) {
            const int i = std::countr_zero(b);
            t_.Platz(i).Kartenort = orte_[static_cast<std::size_t>(i)];
            if (!blattGesichert_) MaskeNachfuehren(t_, i);
        }
        if (blattGesichert_) {
            Handmasken& m = t_.Ablage->Masken;
            if (ganz_ && maskenGemerkt_ && m.Tiefe > 0) {
                m.Klasse = klasse_;
                m.Alle = alle_;
                m.Gelesen = true;
            } else {
                MaskenAufbauen(t_);
            }
        }
        blattGesichert_ = ganz_;
        gemerkt_ = 0;
        t_.Spielart = spielart_;
        t_.AmZug = amZug_;
        t_.StichKarten = stichKarten_;
        t_.StichKartenzahl = stichKartenzahl_;
        t_.AngespielteFarbe = angespielteFarbe_;
        t_.Ausspieler = ausspieler_;
    }

private:
    void BlattSichern() {
        if (blattGesichert_) return;
        new (&ablage_.blatt) std::array<Kartenplatz, 49>(t_.Spielblatt);
        blattGesichert_ = true;
    }

    Tisch& t_;
    bool ganz_ = false;
    bool maskenGemerkt_ = false;
    Tafel2<std::uint64_t, 5, 9> klasse_;
    std::array<std::uint64_t, 5> alle_;
    std::uint64_t gemerkt_ = 0;
    std::array<int, 49> orte_;
    bool blattGesichert_ = false;
    // Filled only at a switch of the game type: most guards never need it.
    union Ablage {
        Ablage() {}
        std::array<Kartenplatz, 49> blatt;
    } ablage_;
    std::array<int, 5> stichKarten_;
    int spielart_;
    int amZug_;
    int stichKartenzahl_;
    int angespielteFarbe_;
    int ausspieler_;
};

}  // namespace dozo
