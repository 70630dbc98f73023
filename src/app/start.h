#pragma once
// The start of the program: the table, the network table and the internet
// lobby wired together, then the event loop. The shipped program starts it
// bare; the test build's program passes in what it adds (its self-play
// driver and timing hook), so the two differ in nothing else.
#include <functional>
#include <memory>

namespace dozo {

class Programm;
class Netztisch;
class Lobby;
struct Startoptionen;

// The program's parts wired together: the table with its settings and save
// commands, the internet lobby and the network table. The program runs
// them; a window test builds the same, so it meets the wiring a player
// meets. Made and ended in this order (the network table first at the end).
struct Programmteile {
    explicit Programmteile(const Startoptionen& optionen);
    ~Programmteile();
    std::unique_ptr<Programm> programm;
    std::unique_ptr<Lobby> lobby;
    std::unique_ptr<Netztisch> netz;
};

struct Startzusaetze {
    // Changes the start options before the table is made.
    std::function<void(Startoptionen&)> optionen;
    // Runs once everything is wired, before the table starts.
    std::function<void(Programm&, Netztisch&, Lobby&)> vorbereiten;
};

// Returns the program's exit code.
int ProgrammLaufen(int argc, char** argv, const Startzusaetze& zusaetze = {});

}  // namespace dozo
