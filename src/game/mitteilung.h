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
#include <type_traits>
#include <utility>
#include <vector>

namespace dozo {

class Handlerlage;

// Marks, for as long as it lives, that a handler of a socket, a timer or the
// IRC connection runs. The notices hold back every box asked meanwhile, and
// a box port of a test can tell from which handler it was asked. A game
// step that a timer runs (the pump applies the messages as a click applies
// a move) holds the notices back too, but is no handler: its waits and the
// boxes of the game it shows are the game's.
class Ereignisrahmen {
public:
    enum class Art { Handler, Spielschritt };
    Ereignisrahmen(Handlerlage& lage, const char* handler, Art art = Art::Handler);
    ~Ereignisrahmen();
    Ereignisrahmen(const Ereignisrahmen&) = delete;
    Ereignisrahmen& operator=(const Ereignisrahmen&) = delete;

private:
    Handlerlage& lage_;
    const char* vorher_;
    bool warVorher_;
};

// Which handler runs now, and what waits until the outermost one has
// returned. Everything runs on the one user-interface thread; the notices
// own one (Mitteilungen::Lage), and every handler frames itself in it.
class Handlerlage {
public:
    // The innermost handler running now; nullptr outside every handler and
    // in a game step that no handler runs inside.
    const char* Aktuell() const { return schritt_ ? nullptr : laufend_; }
    // Whether a handler or a game step runs: the notices wait meanwhile.
    bool Haelt() const { return laufend_ != nullptr; }
    // Called once, when the outermost handler or step running now has
    // returned (at once when none runs). The notices look again then.
    void Danach(std::function<void()> f);

private:
    friend class Ereignisrahmen;
    const char* laufend_ = nullptr;
    bool schritt_ = false;
    std::vector<std::function<void()>> wartende_;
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
    // The frames of the handlers that run now.
    Handlerlage& Lage() { return lage_; }
    const Handlerlage& Lage() const { return lage_; }

private:
    Handlerlage lage_;
};

// A socket's, timer's or IRC handler: f, run inside a frame of its own in
// the notices that `wo` names when it runs (a table's ports may be given
// other notices after the handler was connected). Every such handler is
// connected through Behandler, so none runs unmarked.
//
// It keeps the address of the place that names the notices (the ports'
// pointer), by value, and offers only the argument lists f can take: Qt's
// connect counts the signal's arguments a functor takes by trying them, so
// a list that fits only inside the body would be a hard error, not a miss.
template <class F>
class Handlerruf {
public:
    Handlerruf(Mitteilungen* const* wo, const char* name, F f) : wo_(wo), name_(name), f_(std::move(f)) {}

    template <class... A>
        requires std::is_invocable_v<const F&, A...>
    void operator()(A&&... a) const {
        Ereignisrahmen r((*wo_)->Lage(), name_);
        f_(std::forward<A>(a)...);
    }
    // A handler that needs nothing of what the event carries takes none of it.
    template <class... A>
        requires(sizeof...(A) > 0 && !std::is_invocable_v<const F&, A...> && std::is_invocable_v<const F&>)
    void operator()(A&&...) const {
        Ereignisrahmen r((*wo_)->Lage(), name_);
        f_();
    }

private:
    Mitteilungen* const* wo_;
    const char* name_;
    F f_;
};

template <class F>
Handlerruf<F> Behandler(Mitteilungen* const& wo, const char* name, F f) {
    return Handlerruf<F>(&wo, name, std::move(f));
}
// A temporary pointer would be gone when the handler runs.
template <class F>
Handlerruf<F> Behandler(Mitteilungen* const&& wo, const char* name, F f) = delete;

}  // namespace dozo
