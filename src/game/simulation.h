#pragma once
// Whole games at full speed with every seat played by the computer, through
// the same game flow as the window: the deal, then the move loop until the
// last trick. Each game is recorded for the simulator's log and for tests.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/ports.h"

namespace dozo {

struct Tisch;

struct Simkarte {
    int Sitz = 0;
    int Code = 0;
    std::string Regel;  // explanation code of the decision; empty: the fallback chose
};

struct Simstich {
    int Ausspieler = 0;
    std::vector<Simkarte> Karten;  // play order
    int Gewinner = 0;
    int Augen = 0;
};

struct Simsonderpunkt {
    int Stich = 0;  // 1-based trick number
    int Sitz = 0;
    int Art = 0;    // icon kind
    int Wert = 0;
};

struct Simspiel {
    int Nummer = 0;
    int Vorhand = 0;
    int Kartenzahl = 0;
    int Spielart = 0;
    int Solo = 0;     // -1 a solo
    int Solist = 0;
    int HerzZehn = 0, Joker = 0, Scharfer_Lumo = 0, Zwei_Schweine = 0, Supersau = 0;
    std::array<std::vector<int>, 5> Blatt;  // each seat's codes after the deal
    std::array<int, 5> Parteien{};          // true parties when the last trick is taken
    std::vector<Simstich> Stiche;
    std::vector<Simsonderpunkt> Sonderpunkte;
    // Further keys of the log line, each with its value already in JSON, in
    // the order given (later steps of the game flow add theirs here).
    std::vector<std::pair<std::string, std::string>> Felder;
};

// One JSON object on one line (no line end).
std::string SimspielJson(const Simspiel& s);

// A headless table: own random source, clock and recorder; the computer
// players are the caller's (the game layer does not know them).
class Simulation {
public:
    Simulation(std::uint64_t saat, Computerspieler& computer);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // The table; its settings (t.Einst) may be changed before a game.
    Tisch& tisch();
    // Deals and plays the next game to its last trick and returns its record.
    Simspiel SpielSpielen();

private:
    struct Teile;
    std::unique_ptr<Teile> teile_;
};

}  // namespace dozo
