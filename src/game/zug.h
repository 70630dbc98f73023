#pragma once
// Small helpers shared by the card play, the move loop, the human's card and
// the special points.
#include <string>

#include "game/netzrolle.h"
#include "game/pausen.h"
#include "game/regeln.h"
#include "game/symbole.h"
#include "game/tisch.h"
#include "game/ton.h"

namespace dozo::zug {

inline int Naechster(int sitz) { return sitz % 4 + 1; }
inline int AktuellerStich(const Tisch& t) { return t.FertigeStiche + 1; }
inline bool LetzterStich(const Tisch& t) { return t.FertigeStiche == t.Kartenzahl / 4 - 1; }
inline bool Beenden(const Tisch& t) { return t.BeendenAngefordert != 0; }

// A pause of n eighths of a second, halved with brisk play; keeps clicks out
// meanwhile (PauseLaeuft). Returns false when the program is closing.
inline bool Abwarten(Tisch& t, int achtel) { return ZeitAbwarten(t, achtel); }

// Spoken clips play only with speech output on, the card sound only with the
// card sound on.
inline void Sprechen(Tisch& t, int clip, bool warten) {
    if (t.Einst.Sprachausgabe == -1) TonAbspielen(t, clip, warten);
}
inline void Geraeusch(Tisch& t, int clip, bool warten) {
    if (t.Einst.Geraeusch == -1) TonAbspielen(t, clip, warten);
}

// The reservation step of seats 2, 3 and 4 during the first trick (a remote
// human holding both club queens is asked over the network); stops as soon as
// a marriage is in force.
void Vorbehaltsrunde(Tisch& t);
// After a solo became fixed: the hands decoded and sorted for the new game
// type; in a Solo ohne Trumpf every seat is known to hold no trump.
void NachSoloOrdnen(Tisch& t);

inline const std::string& Name(const Tisch& t, int sitz) { return t.Einst.Spielername[static_cast<std::size_t>(sitz)]; }

}  // namespace dozo::zug
