/*
 * Rechner serves the game flow's Computerspieler port by passing each call unchanged to the free
 * function of the same name, so the port keeps no state of its own.
 */
#pragma once
// The computer players as the game flow reaches them through its port.
#include "computer/ansagen.h"
#include "computer/karte.h"
#include "computer/solo.h"
#include "computer/wissen.h"
#include "game/ports.h"

namespace dozo {

class Rechner : public Computerspieler {
public:
    // Uses the two-argument overload, so the card choice runs through the real routines and not a
    // test's.
    int KarteWaehlen(Tisch& t, int flag) override { return ComputerkarteWaehlen(t, flag); }
    void ParteiwissenAktualisieren(Tisch& t) override { dozo::ParteiwissenAktualisieren(t); }
    int SoloWaehlen(Tisch& t, int sitz) override { return dozo::SoloWaehlen(t, sitz); }
    int HochzeitEntscheiden(Tisch& t, int sitz) override { return dozo::HochzeitEntscheiden(t, sitz); }
    int KontraReEntscheiden(Tisch& t, int sitz) override { return dozo::KontraReEntscheiden(t, sitz); }
    int LimitEntscheiden(Tisch& t, int sitz) override { return dozo::LimitEntscheiden(t, sitz); }
};

}  // namespace dozo
