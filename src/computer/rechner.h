#pragma once
// The computer players as the game flow reaches them through its port.
#include "computer/karte.h"
#include "computer/wissen.h"
#include "game/ports.h"

namespace dozo {

class Rechner : public Computerspieler {
public:
    int KarteWaehlen(Tisch& t, int flag) override { return ComputerkarteWaehlen(t, flag); }
    void ParteiwissenAktualisieren(Tisch& t) override { dozo::ParteiwissenAktualisieren(t); }
};

}  // namespace dozo
