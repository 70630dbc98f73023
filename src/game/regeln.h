#pragma once
// The rules in force for the game being played, copied from the live settings
// at every deal, so a change in the settings dialog waits for the next deal.
namespace dozo {

struct Tisch;
struct Einstellungen;

struct Spielregeln {
    int Joker = 0;
    int HerzZehn = -1;
    int KontraReZugelassen = -1;
    int LimitZugelassen = -1;
    int Kontra = 5;
    int Limit = 5;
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

    bool operator==(const Spielregeln&) const = default;
};

// Copies the rule fields of the live settings into the rules in force, sets
// Kartenzahl, and in a network game switches brisk play on for this program.
void SpielregelnFestlegen(Tisch& t);

// Resolves combinations the settings dialog never lets the user tick together,
// the way its own dependency rules would. Used on every copy into the rules.
void RegelnBereinigen(Spielregeln& r);

// True when pauses are halved: the user's choice, or forced by a network game.
bool ZuegigesSpiel(const Tisch& t);

}  // namespace dozo
