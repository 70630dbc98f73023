#pragma once
// The time port of the program: pauses and waits run a nested event loop, so
// the window keeps repainting and taking clicks, and end at once when the
// program is closing or the main window is hidden.
#include <QElapsedTimer>
#include <functional>

#include "game/ports.h"

namespace dozo {

class QtZeit : public Zeit {
public:
    // beenden: the closing flag; abbrechen: a further reason to end every
    // wait (the main window hidden); faktor scales every pause (a test runs
    // its games faster).
    explicit QtZeit(const int* beenden, std::function<bool()> abbrechen = {}, double faktor = 1.0)
        : beenden_(beenden), abbrechen_(std::move(abbrechen)), faktor_(faktor) {
        uhr_.start();
    }
    void Warten(int millisekunden) override;
    bool WartenBis(const std::function<bool()>& bedingung, int millisekunden) override;
    // Repaints and takes window events, but holds back input, timers and
    // sockets: nothing of the game runs while an animation waits.
    void Ruhen(int millisekunden) override;
    long long Jetzt() override { return static_cast<long long>(uhr_.elapsed() / faktor_); }
    // Whether one of these waits runs: whoever acts from a timer of its own
    // (the self-play driver) knows then that the game stands in the middle
    // of a step, not at a moment where it waits for a player.
    bool Wartet() const { return laufend_ > 0; }

private:
    struct Lauf {
        explicit Lauf(int& n) : n_(n) { ++n_; }
        ~Lauf() { --n_; }
        Lauf(const Lauf&) = delete;
        Lauf& operator=(const Lauf&) = delete;
        int& n_;
    };
    bool Ende() const { return *beenden_ != 0 || (abbrechen_ && abbrechen_()); }
    const int* beenden_;
    std::function<bool()> abbrechen_;
    double faktor_;
    QElapsedTimer uhr_;
    int laufend_ = 0;
};

}  // namespace dozo
