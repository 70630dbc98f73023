#pragma once
// What a handler of a socket, a timer or the IRC connection has to tell a
// person. Such a handler never opens a box: a box runs an event loop, in
// which further events of the same socket would be handled while this one is
// still on the stack. It hands the box to the notices instead; they show it
// afterwards, from the main loop or the game flow's wait, one box at a time
// and in the order of the events.
#include <functional>
#include <memory>
#include <string>

namespace dozo {

// Marks, for as long as it lives, that a handler of a socket, a timer or the
// IRC connection runs. The notices hold back every box asked meanwhile, and
// a box port of a test can tell from which handler it was asked.
class Ereignisrahmen {
public:
    explicit Ereignisrahmen(const char* handler);
    ~Ereignisrahmen();
    Ereignisrahmen(const Ereignisrahmen&) = delete;
    Ereignisrahmen& operator=(const Ereignisrahmen&) = delete;
    // The innermost handler running now; nullptr outside every handler.
    static const char* Aktuell();
    // Called once, when the outermost handler running now has returned (at
    // once when none runs). The notices look again then.
    static void Danach(std::function<void()> f);

private:
    const char* vorher_;
};

// Whom a notice belongs to: the window or connection it speaks of holds one,
// as a timer has its context object. A notice whose owner is gone is
// forgotten unseen. Each holder is an owner of its own: a copy starts a
// life of its own.
class Eigner {
public:
    Eigner() = default;
    Eigner(const Eigner&) {}
    Eigner& operator=(const Eigner&) { return *this; }
    // A sign of this owner's life, to be asked later.
    std::weak_ptr<const void> Zeichen() const { return lebt_; }

private:
    std::shared_ptr<const char> lebt_ = std::make_shared<const char>(0);
};

class Mitteilungen {
public:
    virtual ~Mitteilungen() = default;
    // A box to show, with what follows on its answer. Outside a handler, and
    // with nothing pending and no box in front, it opens at once; else it
    // waits its turn. The headless notices open every box at once.
    //
    // Anstellen takes a box that carries something: a question, state set
    // for its answer, or what follows on it. It is never dropped; whoever
    // asks for one bounds how many of its kind can wait (one join question
    // at a time, one loss of the host).
    virtual void Anstellen(const Eigner& eigner, std::function<void()> box) { box(); }
    // Melden takes a box that only tells: `was` is what it tells (its text).
    // One that tells the same as a waiting one of the same owner is merged
    // into it, and in a flood the oldest of them gives way.
    virtual void Melden(const Eigner& eigner, const std::string& was, std::function<void()> box) { box(); }
};

}  // namespace dozo
