#pragma once
// What a handler of a socket, a timer or the IRC connection has to tell a
// person. Such a handler never opens a box: a box runs an event loop, in
// which further events of the same socket would be handled while this one is
// still on the stack. It hands the box to the notices instead; they show it
// afterwards, from the main loop or the game flow's wait, one box at a time
// and in the order of the events.
#include <functional>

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

private:
    const char* vorher_;
};

class Mitteilungen {
public:
    virtual ~Mitteilungen() = default;
    // A box to show, with what follows on its answer. Outside a handler, and
    // with nothing pending, it opens at once; else it waits its turn. The
    // headless notices open every box at once.
    virtual void Anstellen(std::function<void()> box) { box(); }
};

}  // namespace dozo
