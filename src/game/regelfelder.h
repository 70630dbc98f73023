#pragma once
// The settings fields in one table: what each is called in the INI file and
// a rule set, what a file may hold, where the host's rules message carries
// it, which rule in force it becomes at a deal, and how the lobby's table
// description names it. The readers, the writers and the messages walk this
// table instead of listing the fields each on its own.
#include <array>

#include "game/einstellungen.h"
#include "game/regeln.h"

namespace dozo {

enum class Wertart {
    Schalter,   // -1, 0 or 1 (the rules copy treats only -1 as on)
    Bereich,    // lo..hi
    Spielzahl,  // 4..96 in steps of 4
    Farbe,      // an RGB value read as a numeric literal
    Beliebig,   // any number ("Willkommen": any non-zero is on)
};

struct Wertregel {
    Wertart art = Wertart::Schalter;
    int lo = 0;
    int hi = 0;
};

// The points that end a partie: the box holds three digits, and a limit of
// 0 would end the partie before it began.
inline constexpr int EndeBeiKleinste = 1;
inline constexpr int EndeBeiGroesste = 999;

// How a field becomes a rule in force at a deal.
enum class Uebernahme {
    Keine,   // no rule reads it
    Flagge,  // -1 stays on, anything else is off
    Wert,    // copied unchanged
};

// The field's place in the host's rules message (three columns each) and
// what a client takes there. Flags are -1 or 0, or 1 as a host's settings
// file may hold it (off, as everywhere only -1 is on); the deadlines of the
// announcements are trick numbers.
struct Netzplatz {
    int platz = -1;  // -1: not sent
    int min = -1;
    int max = 1;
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
constexpr Wertregel Schalter{Wertart::Schalter};
constexpr Netzplatz Flaggenplatz(int p) { return {p, -1, 1}; }
}  // namespace regelfelder_

// In the order the INI file and a rule set write them.
inline constexpr std::array<Regelfeld, 51> Regelfelder = [] {
    using namespace regelfelder_;
    using U = Uebernahme;
    return std::array<Regelfeld, 51>{{
        {&E::Abr_Option, "Abr_Option", {Wertart::Bereich, 1, 2}, true, nullptr, {20, 1, 2}},
        {&E::Ende_bei, "Ende_bei", {Wertart::Bereich, EndeBeiKleinste, EndeBeiGroesste}, true, nullptr, {21, 0, 999}},
        {&E::Ende_nach, "Ende_nach", {Wertart::Spielzahl}, true, nullptr, {22, 1, 999}},
        {&E::Vorhand, "Vorhand", {Wertart::Bereich, 0, 1}},
        {&E::Kontra, "Kontra", {Wertart::Bereich, 0, 5}, true, nullptr, {29, 0, 12}, &R::Kontra, U::Wert},
        {&E::Limit, "Limit", {Wertart::Bereich, 0, 5}, true, nullptr, {28, 0, 12}, &R::Limit, U::Wert},
        {&E::HerzZehn, "HerzZehn", Schalter, true, nullptr, Flaggenplatz(25), &R::HerzZehn, U::Flagge},
        {&E::Joker, "Joker", Schalter, true, nullptr, Flaggenplatz(23), &R::Joker, U::Flagge},
        {&E::Pflichtsolo, "Pflichtsolo", Schalter, false, "Solo"},
        {&E::Vh_Solo, "Vh_Solo", Schalter, true, nullptr, Flaggenplatz(18), &R::Vh_Solo, U::Flagge},
        {&E::Bockrunden, "Bockrunden", Schalter, true, nullptr, Flaggenplatz(24)},
        {&E::Kartenbild, "Kartenbild", {Wertart::Bereich, 1, 2}},
        {&E::Hintergrund, "Hintergrund", {Wertart::Farbe}},
        {&E::Vordergrund, "Vordergrund", {Wertart::Farbe}},
        {&E::Animation, "Animation", Schalter},
        {&E::Boxen, "Boxen", Schalter},
        {&E::Automatic, "Automatic", Schalter},
        {&E::Iconen, "Iconen", Schalter},
        {&E::Karten, "Karten", Schalter},
        {&E::Einsammeln, "Einsammeln", Schalter},
        {&E::Willkommen, "Willkommen", {Wertart::Beliebig}},
        {&E::Hh_n_solo, "Hh_n_solo", Schalter, true, nullptr, Flaggenplatz(19)},
        {&E::Rueckseite, "Rückseite", {Wertart::Bereich, 1, 8}},
        {&E::Sprachausgabe, "Sprachausgabe", Schalter},
        {&E::Signal, "Signal", Schalter},
        {&E::Sopu_Fuchs, "Sopu_Fuchs", Schalter, true, nullptr, Flaggenplatz(1), &R::Sopu_Fuchs, U::Flagge, "FLS", 7},
        {&E::Sopu_doppelfuchs, "Sopu_doppelfuchs", Schalter, true, nullptr, Flaggenplatz(2), &R::Sopu_doppelfuchs,
         U::Flagge, "DOPPELF", 8},
        // Copied unchanged: any value but 0 counts as on.
        {&E::Sopu_karlchen, "Sopu_karlchen", Schalter, true, nullptr, Flaggenplatz(3), &R::Sopu_karlchen, U::Wert,
         "KARLCH", 9},
        {&E::Sopu_doppelkarlchen, "Sopu_doppelkarlchen", Schalter, true, nullptr, Flaggenplatz(4),
         &R::Sopu_doppelkarlchen, U::Flagge, "DKARL", 10},
        {&E::Sopu_lumo_b_Solo, "Sopu_lumo_b_Solo", Schalter, true, nullptr, Flaggenplatz(5), &R::Sopu_lumo_b_Solo,
         U::Flagge},
        {&E::Sopu_Dollenschlag, "Sopu_Dollenschlag", Schalter, true, nullptr, Flaggenplatz(6), &R::Sopu_Dollenschlag,
         U::Flagge, "DOLLENS", 11},
        {&E::Sopu_Herzstich, "Sopu_Herzstich", Schalter, true, nullptr, Flaggenplatz(7), &R::Sopu_Herzstich,
         U::Flagge, "HERZSTICH", 12},
        {&E::DaBu_Solo, "DaBu_Solo", Schalter, true, nullptr, Flaggenplatz(8), &R::DaBu_Solo, U::Flagge},
        {&E::Neunerwerfen, "Neunerwerfen", Schalter, true, nullptr, Flaggenplatz(9), &R::Neunerwerfen, U::Flagge,
         "NEUNER", 4},
        {&E::Koenigewerfen, "Koenigewerfen", Schalter, true, nullptr, Flaggenplatz(10), &R::Koenigewerfen,
         U::Flagge, "KOENIG", 5},
        {&E::Armut, "Armut", Schalter, true, nullptr, Flaggenplatz(11), &R::Armut, U::Flagge, "ARMUT", 6},
        {&E::Scharfer_Lumo, "Scharfer_Lumo", Schalter, true, nullptr, Flaggenplatz(12), &R::Scharfer_Lumo,
         U::Flagge},
        // The lobby names the pigs once: announced pigs stand for both.
        {&E::Zwei_Schweine, "Zwei_Schweine", Schalter, true, nullptr, Flaggenplatz(13), &R::Zwei_Schweine,
         U::Flagge, "2SCHWEINE", 1},
        {&E::Schweine_ansagen, "Schweine_ansagen", Schalter, true, nullptr, Flaggenplatz(14), &R::Schweine_ansagen,
         U::Flagge, "ANS2SCHW", 1},
        {&E::Schweine_b_TrSolo, "Schweine_b_TrSolo", Schalter, true, nullptr, Flaggenplatz(15),
         &R::Schweine_b_TrSolo, U::Flagge},
        {&E::Supersau, "Supersau", Schalter, true, nullptr, Flaggenplatz(16), &R::Supersau, U::Flagge, "SUPERSAU", 0},
        {&E::Stille_befoerderung, "Stille_befoerderung", Schalter, true, nullptr, Flaggenplatz(17),
         &R::Stille_befoerderung, U::Flagge},
        {&E::Vollbild, "Vollbild", Schalter},
        {&E::Augen_zeigen, "Augen_zeigen", Schalter},
        {&E::Partei_zeigen, "Partei_zeigen", Schalter},
        {&E::Geraeusch, "Geräusch", Schalter},
        {&E::Solis, "Solis", Schalter, true, nullptr, Flaggenplatz(0)},
        {&E::Ef, "Ef", Schalter, false},
        {&E::Gk, "Gk", Schalter, false},
        // Worked out from the deadlines whenever they are read; the network
        // and the lobby carry them.
        {&E::KontraReZugelassen, nullptr, Schalter, false, nullptr, Flaggenplatz(26), nullptr, U::Keine, "KONTRA", 2},
        {&E::LimitZugelassen, nullptr, Schalter, false, nullptr, Flaggenplatz(27), nullptr, U::Keine, "LIMITS", 3},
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

}  // namespace dozo
