#pragma once
// The notices of the program: the boxes that a socket's, a timer's or the IRC
// connection's handler left, shown afterwards from the event loop that runs
// (the main loop or the game flow's wait), one at a time, in their order,
// and never on top of another box.
#include <QObject>
#include <QTimer>
#include <cstddef>
#include <deque>
#include <functional>

#include "game/mitteilung.h"

namespace dozo {

class Mitteilungsschlange : public QObject, public Mitteilungen {
public:
    // frei: whether a box may open now; by default when no other box or
    // question is in front.
    explicit Mitteilungsschlange(std::function<bool()> frei = {}, QObject* eltern = nullptr);
    void Anstellen(std::function<void()> box) override;
    // Boxes that wait their turn (the one showing not counted).
    std::size_t Wartend() const { return warten_.size(); }
    bool Zeigt() const { return zeigt_; }

    // How often the turn of the next box is looked for while one waits.
    static constexpr int Takt = 50;
    // No more wait at once: a peer that makes the same box come again and
    // again does not fill the memory; what comes past it is dropped.
    static constexpr std::size_t MaxWartend = 32;

private:
    void Weiter();
    void Zeigen(std::function<void()> box);
    std::function<bool()> frei_;
    std::deque<std::function<void()>> warten_;
    bool zeigt_ = false;
    QTimer takt_;
};

// Whether a box of the program (a message box or a question) is in front.
bool BoxVorne();

}  // namespace dozo
