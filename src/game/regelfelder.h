#pragma once
// The settings fields in one table: what each is called in the INI file and
// a rule set, what a file may hold, where the host's rules message carries
// it, which rule in force it becomes at a deal, and how the lobby's table
// description names it. The readers, the writers and the messages walk this
// table instead of listing the fields each on its own.
#include <array>
#include <limits>

#include "game/einstellungen.h"
#include "game/regeln.h"

namespace dozo {

enum class Wertart {
    Zahl,
    Farbe,  // an RGB value read as a numeric literal
};

// What a field takes from the INI file, a rule set or a saved game. Every
// value the game plays as it stands is taken as written; one it cannot play
// keeps the default. A guest takes the host's rules message whole, every
// value its three columns carry (see Netzplatz).
struct Wertregel {
    Wertart art = Wertart::Zahl;
    int lo = std::numeric_limits<int>::min();
    int hi = std::numeric_limits<int>::max();

    constexpr bool Erlaubt(int wert) const { return wert >= lo && wert <= hi; }
};

// The three columns a field has in the host's rules message.
inline constexpr int NetzKleinste = -99;
inline constexpr int NetzGroesste = 999;

// A computer player's style. The players add it to their mood (1..100) and
// to trick counts, and compare: beyond three digits nothing would play
// otherwise, and the sums stay far from the end of 32 bits.
inline constexpr Wertregel Stilwerte{Wertart::Zahl, -99, 999};

// The points that end a partie as the settings dialog takes them: the box
// holds three digits, and a limit of 0 would end the partie at its first
// game.
inline constexpr int EndeBeiKleinste = 1;
inline constexpr int EndeBeiGroesste = 999;

// How a field becomes a rule in force at a deal.
enum class Uebernahme {
    Keine,   // no rule reads it
    Flagge,  // -1 stays on, anything else is off
    Wert,    // copied unchanged
};

// The field's place in the host's rules message (three columns each); -1:
// not sent. A guest takes there every value the columns carry, as its host
// plays it: each such value is compared, never counted with beyond 32 bits
// or used as an index.
struct Netzplatz {
    int platz = -1;
};

struct Regelfeld {
    int Einstellungen::*feld;
    // The key as the INI file and a rule set write it (keys are read without
    // case); nullptr for a value worked out from others and never stored.
    const char* schluessel;
    Wertregel regel;
    // False where the start does not read the INI value: Pflichtsolo is
    // only kept, Ef and Gk are forced on at every start.
    bool beimStart = true;
    // A key older rule sets hold instead, read when `schluessel` is missing.
    const char* frueher = nullptr;
    Netzplatz netz{};
    int Spielregeln::*inKraft = nullptr;
    Uebernahme uebernahme = Uebernahme::Keine;
    // The word the lobby's table description carries while the field is on,
    // and its place among those words. Where two fields share a place, only
    // the later one that is on is named.
    const char* lobbywort = nullptr;
    int lobbyplatz = -1;
};

namespace regelfelder_ {
using E = Einstellungen;
using R = Spielregeln;
// Any 32-bit value: a setting only this program reads is compared with -1
// or 0, never counted with or used as an index.
constexpr Wertregel Jeder{};
// A setting the host's rules message carries: what its columns hold. Flags
// are compared with -1 or 0 (a rule in force is on only at -1), the Kontra
// and limit deadlines with the trick number, the points with the totals.
constexpr Wertregel Netzwert{Wertart::Zahl, NetzKleinste, NetzGroesste};
constexpr Wertregel Farbwert{Wertart::Farbe};
constexpr Netzplatz Platz(int p) { return {p}; }
}  // namespace regelfelder_

// In the order the INI file and a rule set write them.
inline constexpr std::array<Regelfeld, 51> Regelfelder = [] {
    using namespace regelfelder_;
    using U = Uebernahme;
    return std::array<Regelfeld, 51>{{
        // The settlement counts by points at 1 and by games at anything
        // else, the end box by games at 2 and by points at anything else:
        // only these two mean the same to both. A file keeps the default
        // for any other; a host may still send one (a guest plays it as the
        // host does).
        {&E::Abr_Option, "Abr_Option", {Wertart::Zahl, 1, 2}, true, nullptr, Platz(20)},
        {&E::Ende_bei, "Ende_bei", Netzwert, true, nullptr, Platz(21)},
        // Past the 96 games of the per-game table a game is settled by
        // points, so any count of games plays.
        {&E::Ende_nach, "Ende_nach", Netzwert, true, nullptr, Platz(22)},
        // A seat leads the first game, or 0: one drawn by chance.
        {&E::Vorhand, "Vorhand", {Wertart::Zahl, 0, 4}},
        {&E::Kontra, "Kontra", Netzwert, true, nullptr, Platz(29), &R::Kontra, U::Wert},
        {&E::Limit, "Limit", Netzwert, true, nullptr, Platz(28), &R::Limit, U::Wert},
        {&E::HerzZehn, "HerzZehn", Netzwert, true, nullptr, Platz(25), &R::HerzZehn, U::Flagge},
        {&E::Joker, "Joker", Netzwert, true, nullptr, Platz(23), &R::Joker, U::Flagge},
        {&E::Pflichtsolo, "Pflichtsolo", Jeder, false, "Solo"},
        {&E::Vh_Solo, "Vh_Solo", Netzwert, true, nullptr, Platz(18), &R::Vh_Solo, U::Flagge},
        {&E::Bockrunden, "Bockrunden", Netzwert, true, nullptr, Platz(24)},
        // One of the two decks; the card pictures, the trump picture and
        // the solo texts are chosen by it.
        {&E::Kartenbild, "Kartenbild", {Wertart::Zahl, 1, 2}},
        // The table takes the colour's three low bytes.
        {&E::Hintergrund, "Hintergrund", Farbwert},
        {&E::Vordergrund, "Vordergrund", Farbwert},
        {&E::Animation, "Animation", Jeder},
        {&E::Boxen, "Boxen", Jeder},
        {&E::Automatic, "Automatic", Jeder},
        {&E::Iconen, "Iconen", Jeder},
        {&E::Karten, "Karten", Jeder},
        {&E::Einsammeln, "Einsammeln", Jeder},
        {&E::Willkommen, "Willkommen", Jeder},
        {&E::Hh_n_solo, "Hh_n_solo", Netzwert, true, nullptr, Platz(19)},
        // One of the eight card backs.
        {&E::Rueckseite, "Rückseite", {Wertart::Zahl, 1, 8}},
        {&E::Sprachausgabe, "Sprachausgabe", Jeder},
        {&E::Signal, "Signal", Jeder},
        {&E::Sopu_Fuchs, "Sopu_Fuchs", Netzwert, true, nullptr, Platz(1), &R::Sopu_Fuchs, U::Flagge, "FLS", 7},
        {&E::Sopu_doppelfuchs, "Sopu_doppelfuchs", Netzwert, true, nullptr, Platz(2), &R::Sopu_doppelfuchs,
         U::Flagge, "DOPPELF", 8},
        // Copied unchanged: any value but 0 counts as on.
        {&E::Sopu_karlchen, "Sopu_karlchen", Netzwert, true, nullptr, Platz(3), &R::Sopu_karlchen, U::Wert,
         "KARLCH", 9},
        {&E::Sopu_doppelkarlchen, "Sopu_doppelkarlchen", Netzwert, true, nullptr, Platz(4),
         &R::Sopu_doppelkarlchen, U::Flagge, "DKARL", 10},
        {&E::Sopu_lumo_b_Solo, "Sopu_lumo_b_Solo", Netzwert, true, nullptr, Platz(5), &R::Sopu_lumo_b_Solo,
         U::Flagge},
        {&E::Sopu_Dollenschlag, "Sopu_Dollenschlag", Netzwert, true, nullptr, Platz(6), &R::Sopu_Dollenschlag,
         U::Flagge, "DOLLENS", 11},
        {&E::Sopu_Herzstich, "Sopu_Herzstich", Netzwert, true, nullptr, Platz(7), &R::Sopu_Herzstich,
         U::Flagge, "HERZSTICH", 12},
        {&E::DaBu_Solo, "DaBu_Solo", Netzwert, true, nullptr, Platz(8), &R::DaBu_Solo, U::Flagge},
        {&E::Neunerwerfen, "Neunerwerfen", Netzwert, true, nullptr, Platz(9), &R::Neunerwerfen, U::Flagge,
         "NEUNER", 4},
        {&E::Koenigewerfen, "Koenigewerfen", Netzwert, true, nullptr, Platz(10), &R::Koenigewerfen,
         U::Flagge, "KOENIG", 5},
        {&E::Armut, "Armut", Netzwert, true, nullptr, Platz(11), &R::Armut, U::Flagge, "ARMUT", 6},
        {&E::Scharfer_Lumo, "Scharfer_Lumo", Netzwert, true, nullptr, Platz(12), &R::Scharfer_Lumo,
         U::Flagge},
        // The lobby names the pigs once: announced pigs stand for both.
        {&E::Zwei_Schweine, "Zwei_Schweine", Netzwert, true, nullptr, Platz(13), &R::Zwei_Schweine,
         U::Flagge, "2SCHWEINE", 1},
        {&E::Schweine_ansagen, "Schweine_ansagen", Netzwert, true, nullptr, Platz(14), &R::Schweine_ansagen,
         U::Flagge, "ANS2SCHW", 1},
        {&E::Schweine_b_TrSolo, "Schweine_b_TrSolo", Netzwert, true, nullptr, Platz(15),
         &R::Schweine_b_TrSolo, U::Flagge},
        {&E::Supersau, "Supersau", Netzwert, true, nullptr, Platz(16), &R::Supersau, U::Flagge, "SUPERSAU", 0},
        {&E::Stille_befoerderung, "Stille_befoerderung", Netzwert, true, nullptr, Platz(17),
         &R::Stille_befoerderung, U::Flagge},
        {&E::Vollbild, "Vollbild", Jeder},
        {&E::Augen_zeigen, "Augen_zeigen", Jeder},
        {&E::Partei_zeigen, "Partei_zeigen", Jeder},
        {&E::Geraeusch, "Geräusch", Jeder},
        {&E::Solis, "Solis", Netzwert, true, nullptr, Platz(0)},
        {&E::Ef, "Ef", Jeder, false},
        {&E::Gk, "Gk", Jeder, false},
        // Worked out from the deadlines whenever they are read; the network
        // and the lobby carry them.
        {&E::KontraReZugelassen, nullptr, Netzwert, false, nullptr, Platz(26), nullptr, U::Keine, "KONTRA", 2},
        {&E::LimitZugelassen, nullptr, Netzwert, false, nullptr, Platz(27), nullptr, U::Keine, "LIMITS", 3},
    }};
}();

// The fields of the host's rules message; every place is taken once.
inline constexpr int Netzfelder = 30;
static_assert([] {
    std::array<int, Netzfelder> belegt{};
    for (const Regelfeld& f : Regelfelder) {
        if (f.netz.platz < 0) continue;
        if (f.netz.platz >= Netzfelder || belegt[static_cast<std::size_t>(f.netz.platz)]++ != 0) return false;
    }
    for (int n : belegt)
        if (n != 1) return false;
    return true;
}());

// What a host's file holds of a sent field fits its three columns.
static_assert([] {
    for (const Regelfeld& f : Regelfelder)
        if (f.netz.platz >= 0 && (f.regel.lo < NetzKleinste || f.regel.hi > NetzGroesste)) return false;
    return true;
}());

// What a field takes, by the field.
constexpr Wertregel WerteVon(int Einstellungen::* feld) {
    for (const Regelfeld& f : Regelfelder)
        if (f.feld == feld) return f.regel;
    return {};
}

// The lobby's words take the places 0, 1, 2, ... without a gap: its writer
// stops at the first place nobody takes.
static_assert([] {
    int hoechster = -1;
    for (const Regelfeld& f : Regelfelder) hoechster = f.lobbyplatz > hoechster ? f.lobbyplatz : hoechster;
    for (int p = 0; p <= hoechster; ++p) {
        bool da = false;
        for (const Regelfeld& f : Regelfelder) da = da || (f.lobbyplatz == p && f.lobbywort != nullptr);
        if (!da) return false;
    }
    return true;
}());

// --- What the settings dialog offers ----------------------------------------

// A field's value in a new installation, as the settings record starts it:
// what "St&andard" sets.
constexpr int Vorgabe(int Einstellungen::* feld) { return Einstellungen{}.*feld; }

// The values a list of the settings dialog offers: lo, lo + schritt, ...,
// hi, its entry i standing for lo + i * schritt. A value between or beyond
// them has no entry: the list shows none, and the value stays as written.
struct Dialogliste {
    int Einstellungen::* feld = nullptr;
    int lo = 0;
    int hi = 0;
    int schritt = 1;

    constexpr int Eintraege() const { return (hi - lo) / schritt + 1; }
    constexpr int Index(int wert) const {
        if (wert < lo || wert > hi || (wert - lo) % schritt != 0) return -1;
        return (wert - lo) / schritt;
    }
    constexpr int Wert(int index) const { return lo + index * schritt; }
};

inline constexpr std::array<Dialogliste, 4> Dialoglisten{{
    // "nach n Runden", a round of four games.
    {&Einstellungen::Ende_nach, 4, 96, 4},
    // "wird durch Zufall bestimmt" or "Anwender".
    {&Einstellungen::Vorhand, 0, 1},
    // "unzulässig", then up to and including the trick 1 to 5.
    {&Einstellungen::Kontra, 0, 5},
    {&Einstellungen::Limit, 0, 5},
}};

constexpr Dialogliste ListeVon(int Einstellungen::* feld) {
    for (const Dialogliste& l : Dialoglisten)
        if (l.feld == feld) return l;
    return {};
}

// A list offers only values its field takes, the default among them.
static_assert([] {
    for (const Dialogliste& l : Dialoglisten) {
        const Wertregel r = WerteVon(l.feld);
        if (l.schritt < 1 || (l.hi - l.lo) % l.schritt != 0 || !r.Erlaubt(l.lo) || !r.Erlaubt(l.hi)) return false;
        if (l.Index(Vorgabe(l.feld)) < 0) return false;
    }
    return true;
}());

}  // namespace dozo
