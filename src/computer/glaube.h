#pragma once
// What the deciding seat s believes of another seat x, as the card rules of
// every position read it.
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

// Another seat that s believes to be of its own party; s itself is none.
// (GeglaubterPartner counts s as its own partner once s knows its party.)
inline bool Partner(const Tisch& t, int s, int x) { return x != s && GeglaubterPartner(t, s, x); }

// Whether s knows x to be void in the suit class (1..7); any other class
// is never known void.
inline bool Frei(const Tisch& t, int s, int x, int klasse) {
    return klasse >= 1 && klasse <= 7 && t.Wissen.FarbeFrei[s][x][klasse] == -1;
}

// Whether s knows x to hold no trump.
inline bool Trumpffrei(const Tisch& t, int s, int x) { return t.Wissen.TrumpfFrei[s][x] == -1; }

}  // namespace dozo
