#pragma once
// The rule values the live settings hold and the rules in force copy at a
// deal: one list of fields with the defaults of a new installation, so the
// two can never drift apart in a name or a default.
namespace dozo {

struct Regelwerte {
    int Joker = 0;
    int HerzZehn = -1;  // -1 "Erste schlägt Zweite", 0 "Zweite schlägt Erste"
    // Whether Kontra/Re and limit bids are allowed at all; the settings work
    // them out from the deadlines below and never store them.
    int KontraReZugelassen = -1;
    int LimitZugelassen = -1;
    int Kontra = 5;  // last trick for Kontra/Re, 0 not allowed
    int Limit = 5;   // last trick for limit bids, 0 not allowed
    int Vh_Solo = 0;
    int Sopu_Fuchs = 0;
    int Sopu_doppelfuchs = 0;
    int Sopu_karlchen = -1;  // any value but 0 counts as on
    int Sopu_doppelkarlchen = 0;
    int Sopu_lumo_b_Solo = 0;
    int Sopu_Dollenschlag = 0;
    int Sopu_Herzstich = 0;
    int DaBu_Solo = 0;
    int Neunerwerfen = 0;
    int Koenigewerfen = 0;
    int Armut = 0;
    int Scharfer_Lumo = 0;
    int Zwei_Schweine = 0;
    int Schweine_ansagen = 0;
    int Schweine_b_TrSolo = 0;
    int Supersau = 0;
    int Stille_befoerderung = 0;

    bool operator==(const Regelwerte&) const = default;
};

}  // namespace dozo
