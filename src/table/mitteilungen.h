#pragma once
// The notices of the program: the boxes that a socket's, a timer's or the IRC
// connection's handler left, shown afterwards from the event loop that runs
// (the main loop or the game flow's wait), one at a time, in their order,
// and never on top of another box.
//
// Nothing polls while a box waits: the queue looks again when the outermost
// handler has returned, when its own box has closed, and when the box in
// front of it hides or goes.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "game/mitteilung.h"

namespace dozo {

class Mitteilungsschlange : public QObject, public Mitteilungen {
public:
    // frei: whether a box may open now; by default when no other box or
    // question is in front. Who gives another one calls Nachsehen once it
    // may have turned.
    explicit Mitteilungsschlange(std::function<bool()> frei = {}, QObject* eltern = nullptr);
    void Anstellen(const Eigner& eigner, std::function<void()> box) override;
    void Melden(const Eigner& eigner, const std::string& was, std::function<void()> box) override;
    // Boxes that wait their turn (the one showing not counted).
    std::size_t Wartend() const { return warten_.size(); }
    bool Zeigt() const { return zeigt_; }
    // Looks again, from the event loop, whether the next box may open.
    void Nachsehen();

    // No more plain notices wait at once: a peer that makes boxes come
    // again and again does not fill the memory; the oldest plain one gives
    // way to the newest.
    static constexpr std::size_t MaxWartend = 32;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Eintrag {
        std::weak_ptr<const void> eigner;
        std::function<void()> box;
        bool schlicht = false;
        std::string was;
    };
    void Einreihen(Eintrag e);
    void Weiter();
    void Zeigen(std::function<void()> box);
    void Vergessen();
    void Beobachten(QWidget* w);
    bool SofortMoeglich() const;
    std::function<bool()> frei_;
    std::deque<Eintrag> warten_;
    bool zeigt_ = false;
    bool geplant_ = false;
    bool amRahmen_ = false;
    // The box in front, watched until it hides.
    QPointer<QWidget> vorne_;
};

// Whether a box of the program (a message box or a question) is in front.
bool BoxVorne();

}  // namespace dozo
