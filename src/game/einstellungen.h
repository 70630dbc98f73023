#pragma once
// The live settings: one field per key of the INI section "Optionen" (and the
// per-user "Settings" values the dialog edits with them). Flags are -1 / 0.
#include <array>
#include <string>

#include "game/regelwerte.h"

namespace dozo {

// The game port a network table listens on until the user names another
// (the chat listens on the next one).
inline constexpr int Standardspielport = 7001;

// The rule values (game/regelwerte.h) come first; the rest are the
// settings' own.
struct Einstellungen : Regelwerte {
    // Players. Index 1..4 is the seat; 0 is unused.
    std::array<std::string, 5> Spielername{"", "Spieler1", "Spieler2", "Spieler3", "Spieler4"};
    std::array<int, 5> Spielstil{0, 2, 2, 2, 2};  // 0 riskant, 2 professionell, 4 vorsichtig, 8 schwach

    int Abr_Option = 2;  // 1 points above Ende_bei end the partie, 2 after Ende_nach games
    int Ende_bei = 30;
    int Ende_nach = 24;
    int Vorhand = 0;     // 0 by chance, 1 the user
    int Pflichtsolo = 0;  // stored only; no rule reads it
    int Bockrunden = 0;
    int Kartenbild = 1;   // 1 French, 2 German
    int Hintergrund = 6196318;
    int Vordergrund = 0;
    int Animation = -1;
    int Boxen = -1;
    int Automatic = -1;
    int Iconen = -1;
    int Karten = -1;      // brisk play: pauses halved
    int Einsammeln = 0;
    int Willkommen = -1;
    int Hh_n_solo = 0;
    int Rueckseite = 5;   // INI key "Rückseite", 1..8
    int Sprachausgabe = -1;
    int Signal = -1;
    int Vollbild = 0;
    int Augen_zeigen = -1;
    int Partei_zeigen = -1;
    int Geraeusch = 0;    // INI key "Geräusch"
    int Solis = -1;
    int Ef = -1;
    int Gk = -1;

    // Derived, never stored in the file (as are the rule values' two
    // flags of whether Kontra/Re and limits are allowed).
    int BoxenAus = 0;

    // The dialog's network values (the edit copy carries them; stored in the registry).
    int Serverport = Standardspielport;
    int Netztempo = 1;
    int Verbindungsart = 1;
    std::string Netzadapter;

    bool operator==(const Einstellungen&) const = default;
};

// The game ports a network table listens on: none of the system's ports
// below 1024, where no table of ours sits (a mail or web server does), and
// one free above it, as the chat listens on the game port + 1.
inline constexpr int SpielportKleinste = 1024;
inline constexpr int SpielportGroesste = 65534;
inline constexpr bool SpielportGueltig(long long port) {
    return port >= SpielportKleinste && port <= SpielportGroesste;
}

}  // namespace dozo
