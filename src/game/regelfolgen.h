#pragma once
// How the rule options depend on each other, in one table: while one option
// stands on (or off), another is set to a value. The deal resolves the rules
// in force with it, and the settings dialog couples its controls with it, so
// a file, a host's message and a click all end in the same combination.
#include <array>

#include "game/einstellungen.h"
#include "game/regelfelder.h"
#include "game/regeln.h"

namespace dozo {

// An option the table speaks of: a rule the deal takes over (`regel`), or a
// setting no rule in force holds, which only the dialog couples (`einstellung`).
struct Regelschalter {
    int Regelwerte::* regel = nullptr;
    int Einstellungen::* einstellung = nullptr;

    constexpr int Einstellungen::* Feld() const {
        return regel != nullptr ? static_cast<int Einstellungen::*>(regel) : einstellung;
    }
};

// While `grund` stands as `grundAn` says, `folge` becomes on (-1) or off (0)
// as `folgeAn` says. `sperrt`: the dialog also locks `folge` while the row
// holds; two options that only exclude each other leave it free.
struct Regelfolge {
    Regelschalter grund;
    bool grundAn;
    Regelschalter folge;
    bool folgeAn;
    bool sperrt;
    // A rule copied unchanged at the deal counts every value but 0 as on,
    // the others only -1.
    bool grundJederWert = false;

    // True when the rules in force hold this row too (both options are rules).
    constexpr bool ImSpiel() const { return grund.regel != nullptr && folge.regel != nullptr; }
    // Whether the row holds for a rule value of `grund` in the rules in force.
    constexpr bool Gilt(int wert) const { return (grundJederWert ? wert != 0 : wert == -1) == grundAn; }
};

namespace regelfolgen_ {
using W = Regelwerte;
using E = Einstellungen;
constexpr Regelschalter R(int Regelwerte::* f) { return {f, nullptr}; }
constexpr Regelschalter S(int Einstellungen::* f) { return {nullptr, f}; }
constexpr bool JederWert(int Regelwerte::* f) {
    for (const Regelfeld& r : Regelfelder)
        if (r.inKraft != nullptr && r.inKraft == static_cast<int Spielregeln::*>(f)) return r.uebernahme == Uebernahme::Wert;
    return false;
}
constexpr Regelfolge Folge(Regelschalter grund, bool grundAn, Regelschalter folge, bool folgeAn, bool sperrt = true) {
    return {grund, grundAn, folge, folgeAn, sperrt, grund.regel != nullptr && JederWert(grund.regel)};
}
}  // namespace regelfolgen_

// In the order the deal resolves them: an option that excludes others comes
// before what it excludes, so the game without nines wins over the joker and
// two pigs over Supersau. Where a row can never change the rules in force
// (the joker clearing the game without nines), it is there for the dialog.
inline constexpr auto Regelfolgen = [] {
    using namespace regelfolgen_;
    return std::to_array<Regelfolge>({
        // The game without nines: no joker, no throwing in of nines; kings instead.
        Folge(R(&W::Scharfer_Lumo), true, R(&W::Joker), false),
        Folge(R(&W::Scharfer_Lumo), true, R(&W::Neunerwerfen), false),
        Folge(R(&W::Scharfer_Lumo), false, R(&W::Koenigewerfen), false),
        // "Zweite schlägt Erste" leaves no room for the joker.
        Folge(R(&W::HerzZehn), false, R(&W::Joker), false),
        // The joker: the first Dolle beats the second, no pigs, no Supersau.
        Folge(R(&W::Joker), true, R(&W::HerzZehn), true),
        Folge(R(&W::Joker), true, R(&W::Zwei_Schweine), false),
        Folge(R(&W::Joker), true, R(&W::Supersau), false),
        Folge(R(&W::Joker), true, R(&W::Scharfer_Lumo), false),
        // The Dollenschlag needs the second Dolle to beat the first.
        Folge(R(&W::HerzZehn), true, R(&W::Sopu_Dollenschlag), false),
        // Two pigs and Supersau exclude each other.
        Folge(R(&W::Zwei_Schweine), true, R(&W::Supersau), false, false),
        Folge(R(&W::Supersau), true, R(&W::Zwei_Schweine), false, false),
        // Options that mean something only beside another one.
        Folge(R(&W::Zwei_Schweine), false, R(&W::Schweine_ansagen), false),
        Folge(R(&W::Zwei_Schweine), false, R(&W::Schweine_b_TrSolo), false),
        Folge(R(&W::Supersau), false, R(&W::Stille_befoerderung), false),
        Folge(R(&W::Sopu_Fuchs), false, R(&W::Sopu_doppelfuchs), false),
        Folge(R(&W::Sopu_karlchen), false, R(&W::Sopu_doppelkarlchen), false),
        Folge(S(&E::Solis), false, R(&W::DaBu_Solo), false),
        Folge(S(&E::Solis), false, R(&W::Vh_Solo), false),
        Folge(S(&E::Solis), false, R(&W::Sopu_lumo_b_Solo), false),
        Folge(R(&W::Vh_Solo), false, S(&E::Hh_n_solo), false),
    });
}();

}  // namespace dozo
