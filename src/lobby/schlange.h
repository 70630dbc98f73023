#pragma once
// The lobby's one outgoing queue toward the IRC server. A server paces what
// a client sends: it takes a short burst, then holds every further line
// until the time it counts for the ones before has passed (ngIRCd takes
// four lines at once, then about three a second, and counts a second more
// for each NAMES or TIME; other servers throw a client out that floods).
// The queue keeps its own estimate of that clock, lets a line go only when
// the server would take it at once, and orders the lines by their kind
// (sendeart.h): the answer to the server's PING goes at once, past the
// pace, as IRC clients send it (a server that pings closes a connection
// whose PONG stays out); then the logon, the table's protocol that someone
// else waits for, the player's own lines, and the lobby's upkeep, which goes
// only while the server holds nothing at all. The clock is the caller's:
// every event carries the time (ms, monotonic).
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lobby/sendeart.h"

namespace dozo {

enum class Sendestand {
    Ruhig,       // nothing waits, and the server has taken all: a line goes at once
    Schub,       // nothing waits; the server still counts the last lines, a burst goes at once
    Gedrosselt,  // lines wait for the server's pace
};

class Sendeschlange {
public:
    // The pace of IRC clients: after a burst of four lines, one every 2.2 s
    // (irssi lets five go, ngIRCd takes four at once).
    static constexpr long long Abstand = 2200;
    static constexpr int Schubzeilen = 4;
    // What the server counts more for a line that asks it to look things
    // up (NAMES, TIME, WHO and their kind), and how many times it counts
    // that for the heaviest (WHO).
    static constexpr long long Zuschlag = 1000;
    static constexpr int HoechsteZuschlaege = 4;
    static constexpr long long SchwersteKosten = Abstand + HoechsteZuschlaege * Zuschlag;
    // How many lines may wait, each kind apart, so that a line is refused
    // only when its own kind is full: the player's (a chat line past it is
    // refused, and the caller says so), the logon's and the protocol's
    // together, the upkeep's (it merges a line that waits already and
    // refuses the rest: it asks again at its next round). A PONG is never
    // refused: it merges with the same one, and past its few the oldest
    // gives way (the newest answers the server as well).
    static constexpr std::size_t Hoechstens = 64;
    static constexpr std::size_t ProtokollHoechstens = 32;
    static constexpr std::size_t PflegeHoechstens = 32;
    static constexpr std::size_t LebenszeichenHoechstens = 4;
    // How long a line can wait in it behind full queues of the heaviest
    // lines: a deadline for its answer that runs from when it left runs at
    // the latest from then.
    static constexpr long long LaengsteWartezeit =
        static_cast<long long>(Hoechstens + ProtokollHoechstens + LebenszeichenHoechstens) * SchwersteKosten;

    // A line that left: its bytes, and what follows on its leaving.
    struct Zeile {
        std::string draht;
        Sendeart art = Sendeart::Spieler;
        std::function<void()> abgang;
    };

    // Queues a line (its bytes, CR LF included). False when it was refused:
    // the queue is full for its kind (never a PONG). A PONG, or an upkeep
    // line, that waits already is not queued twice (its abgang is kept beside).
    bool Anstellen(std::string draht, Sendeart art, long long jetzt, std::function<void()> abgang = {});
    // The next line that may go now, taken off and counted on the server's
    // clock (a PONG too, though the pace holds it not); none while the pace
    // holds every waiting line.
    std::optional<Zeile> Nehmen(long long jetzt);
    // When the next waiting line may go; none while nothing waits.
    std::optional<long long> Naechster(long long jetzt) const;
    // The connection closes on purpose: what it still owes the server and
    // the others (all but the upkeep), in order, to be written at once; the
    // queue is empty after it.
    std::vector<Zeile> Abschied();
    // The connection is gone: nothing of it goes anywhere, and a new one
    // starts with a server that counts nothing.
    void Leeren();
    // The server answered the lines sent so far (its welcome answers the
    // logon): it has taken them, and counts nothing more for them.
    void Quittiert(long long jetzt);

    Sendestand Stand(long long jetzt) const;
    std::size_t Wartend() const;
    // Whether a new line of this kind would be refused now.
    bool Voll(Sendeart art) const;
    // The server's clock as the queue counts it: until when it is busy
    // with what was sent.
    long long BelegtBis() const { return belegt_; }

    // What the server counts for a line.
    static long long Kosten(const std::string& draht);

private:
    // The room a line of this kind may find on the server's clock.
    static long long Raum(Sendeart art);
    std::deque<Zeile>& Art(Sendeart art);
    // The kind whose front goes next: the first that has one.
    const std::deque<Zeile>* Vorderste() const;

    // By kind, in the kinds' order, each in the order queued.
    std::deque<Zeile> lebenszeichen_, server_, protokoll_, spieler_, pflege_;
    long long belegt_ = 0;
};

}  // namespace dozo
