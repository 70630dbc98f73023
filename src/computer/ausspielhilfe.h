#pragma once
// Small readings of the deciding seat's beliefs and cards that the lead rules
// share. s is the deciding seat; PV(i) is its belief about seat i.
#include <cstddef>
#include <string>

#include "computer/erklaerung.h"
#include "computer/glaube.h"
#include "game/abfragen.h"
#include "game/programmtexte.h"
#include "game/tisch.h"

namespace dozo::ausspiel {

// One place of a lead cascade: the rule, its code and the caption it leaves.
using Regel = int (*)(Tisch&);
struct Listenplatz {
    Regel regel;
    const char* code;
    const char* text;  // nullptr: the rule writes its own caption
};

// Asks the rules in their order; the first proposal wins and leaves its caption.
template <std::size_t N>
int ListeFragen(Tisch& t, const char* routine, const Listenplatz (&liste)[N]) {
    for (const Listenplatz& platz : liste) {
        const int karte = platz.regel(t);
        if (karte > 0) {
            if (platz.text) Erklaeren(t, Kanal::Titel, routine, platz.code, platz.text);
            return karte;
        }
    }
    return 0;
}

inline int PV(const Tisch& t, int s, int i) { return t.Wissen.ParteiVermutung[s][i]; }

// The seats of the trick that s leads: second (ZH), third (DH), fourth (HH).
inline int Folgesitz(int s, int abstand) { return (s - 1 + abstand) % 4 + 1; }
inline int Hinterhand(int s) { return Folgesitz(s, 3); }
inline int Dritthand(int s) { return Folgesitz(s, 2); }

// Some seat (s included when mitSelbst) believed by s to be the soloist.
inline bool SolistVermutet(const Tisch& t, int s, bool mitSelbst) {
    for (int i = 1; i <= 4; ++i)
        if ((mitSelbst || i != s) && PV(t, s, i) == Solist) return true;
    return false;
}

// An opponent whose belief has been confirmed by play.
inline bool FesterGegner(const Tisch& t, int s) {
    for (int i = 1; i <= 4; ++i)
        if (i != s && t.Wissen.VermutungFest[s][i] != 0 && PV(t, s, i) != PV(t, s, s)) return true;
    return false;
}

inline bool IstTrumpf(const Tisch& t, int slot) { return slot > 0 && t.Platz(slot).Farbklasse == t.Spielart; }
inline bool IstFehlfarbe(const Tisch& t, int klasse) { return klasse >= 1 && klasse <= 4 && klasse != t.Spielart; }
inline int RangDer(const Tisch& t, int slot) { return slot > 0 ? t.Platz(slot).Rangwert : 0; }
inline int Augen(const Tisch& t, int slot) { return slot > 0 ? t.Platz(slot).Kartenaugen : 0; }
inline bool ImBlattVon(const Tisch& t, int s, int slot) {
    return slot >= t.ErsterSlot(s) && slot <= t.LetzterSlot(s) && t.Platz(slot).Kartenort == ImBlatt &&
           t.Platz(slot).Kartencode != 0;
}
inline int AnzahlVorletzterStich(const Tisch& t) { return t.ProSitz() - 2; }

// Before each lead the main-window caption goes back to the program title.
inline void AusspielTitelZuruecksetzen(Tisch& t, std::string_view routine) {
    Erklaeren(t, Kanal::Titel, routine, "", Programmtitel);
}

}  // namespace dozo::ausspiel
