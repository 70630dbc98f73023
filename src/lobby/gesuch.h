#pragma once
// The player's own join request to a table's host, from the click to the
// end of what follows on it. One owner for every way it can end: the host
// accepts, refuses or is full, the server says the host is not there, the
// time runs out, the player cancels or the lobby goes. Each ends it once;
// whatever comes after its end changes nothing.
#include <functional>
#include <string>

namespace dozo {

// The host's acceptance of a request: whom it reached, where his table
// listens for the game connection.
struct Gastgeberzusage {
    std::string Nick;
    std::string Adresse;
    int Port = 0;
};

enum class Gesuchstand {
    Keins,         // no request of the player's is under way
    Wartet,        // sent; the host's answer is awaited
    Angenommen,    // the host accepted, with an address one may connect to
    Abgelehnt,     // the host refused, or his acceptance named nothing to connect to
    Besetzt,       // the host's table is full
    Unzustellbar,  // the server said the host is not there: no answer can come
    Abgelaufen,    // no answer in the request's time
    Abgebrochen,   // the player cancelled, or the lobby went
};

class Gesuch {
public:
    // A request to the nick: it waits, and the acceptance of an earlier one
    // is forgotten. False, and nothing changed, while another has not been
    // done with.
    bool Stellen(const std::string& nick);
    // The events that end a waiting request; each true when it ended it.
    // The answers count only from the nick asked: the caller compares. An
    // acceptance brings where the host's table is.
    bool Zusage(const Gastgeberzusage& wo);
    bool Absage() { return Enden(Gesuchstand::Abgelehnt); }
    bool Voll() { return Enden(Gesuchstand::Besetzt); }
    bool Unzustellbar() { return Enden(Gesuchstand::Unzustellbar); }
    bool Ablauf() { return Enden(Gesuchstand::Abgelaufen); }
    bool Abbruch() { return Enden(Gesuchstand::Abgebrochen); }
    // What followed on its end is done: no request is under way any more.
    // Nothing while it still waits.
    void Erledigt();

    Gesuchstand Stand() const { return stand_; }
    // From the click to the end of what follows on it.
    bool Offen() const { return stand_ != Gesuchstand::Keins; }
    bool Wartet() const { return stand_ == Gesuchstand::Wartet; }
    // The nick asked; empty when none is.
    const std::string& Nick() const { return nick_; }
    // The host who accepted the latest request, and where to connect to
    // him: kept after the request is done with, for the game connection and
    // the table's own channel, until the next request or Vergessen. Empty
    // (no nick, port 0) unless the latest request was accepted.
    const Gastgeberzusage& Gastgeber() const { return gastgeber_; }
    // A new foyer knows no host of an earlier one.
    void Vergessen() { gastgeber_ = {}; }

    // Called once at the end of a waiting request, from where the event
    // came (a handler): it only queues what follows.
    std::function<void()> beiEnde;

private:
    bool Enden(Gesuchstand wie);
    Gesuchstand stand_ = Gesuchstand::Keins;
    std::string nick_;
    Gastgeberzusage gastgeber_;
};

}  // namespace dozo
