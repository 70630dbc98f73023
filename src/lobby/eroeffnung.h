#pragma once
// The opening of an own table on the tables channel, from the join sent to
// its end. One owner for every way it can end: the server echoes the join,
// the foyer closes (the lobby is left, the program ends) or no echo comes in
// time. The first of them ends it; whatever comes after changes nothing,
// and an echo while no opening is under way opens nothing.
#include <functional>

namespace dozo {

enum class Eroeffnungsstand {
    Keine,        // no opening under way
    Wartet,       // the join was sent; the server's echo is awaited
    Offen,        // the server echoed the join: the table is listed
    Abgebrochen,  // the foyer closed before the echo
    Abgelaufen,   // no echo in the time it is awaited
};

class Eroeffnung {
public:
    // The join is sent: it waits. False, and nothing changed, while another
    // has not been done with.
    bool Beginnen();
    // The events that end a waiting opening; each true when it ended it.
    bool Echo() { return Enden(Eroeffnungsstand::Offen); }
    bool Abbruch() { return Enden(Eroeffnungsstand::Abgebrochen); }
    bool Ablauf() { return Enden(Eroeffnungsstand::Abgelaufen); }
    // What followed on its end is done. Nothing while it still waits.
    void Erledigt();

    Eroeffnungsstand Stand() const { return stand_; }
    bool Wartet() const { return stand_ == Eroeffnungsstand::Wartet; }
    // From the join sent to the end of what follows on it.
    bool Laeuft() const { return stand_ != Eroeffnungsstand::Keine; }

    // Called once at the end of a waiting opening, from where the event
    // came (a handler): it only queues what follows.
    std::function<void()> beiEnde;

private:
    bool Enden(Eroeffnungsstand wie);
    Eroeffnungsstand stand_ = Eroeffnungsstand::Keine;
};

}  // namespace dozo
