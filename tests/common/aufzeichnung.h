/*
 * Two ports that record what the game reports: each explanation message becomes a Meldungseintrag
 * in arrival order, and each program-fault text is kept; tests read the public vectors afterwards.
 */
#pragma once
// Ports that record what the game and the computer players showed.
#include <string>
#include <vector>

#include "game/ports.h"

struct Meldungseintrag {
    dozo::Kanal kanal;
    std::string routine;
    std::string code;
    std::string text;
};

class AufzeichnendeErklaerung : public dozo::Erklaerung {
public:
    void Meldung(dozo::Kanal kanal, const std::string& routine, const std::string& code,
                 const std::string& text) override {
        eintraege.push_back({kanal, routine, code, text});
    }
    // Matches the whole text only, ignoring channel, routine and code; false while nothing is
    // recorded.
    bool Enthaelt(const std::string& text) const {
        for (const auto& e : eintraege)
            if (e.text == text) return true;
        return false;
    }
    std::vector<Meldungseintrag> eintraege;
};

class AufzeichnendeAnzeige : public dozo::Anzeige {
public:
    void Programmfehler(const dozo::Tisch&, const std::string& text) override { fehler.push_back(text); }
    std::vector<std::string> fehler;
};
