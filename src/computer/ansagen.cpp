#include "computer/ansagen.h"

#include <array>
#include <string>

#include "computer/erklaerung.h"
#include "computer/solo.h"
#include "game/ablage.h"
#include "game/abfragen.h"
#include "game/netzrolle.h"
#include "game/tisch.h"

namespace dozo {

namespace {

const std::string Routine = "KontraReEntscheiden";

// BASIC's Int: the next lower whole number.
int Abrunden(int zaehler, int nenner) {
    int q = zaehler / nenner;
    if ((zaehler % nenner != 0) && ((zaehler < 0) != (nenner < 0))) --q;
    return q;
}

struct Ansagebewertung {
    int Wert = 0;      // the announcement score (Ansagewert)
    int Antwort = 0;   // -1 announce, 0 not
    // The solo estimate of the game type in force when the score reached it
    // (-1 when not), so that the limit decision need not weigh it again.
    int Spielwert = -1;
};

// The announcement score of the seat for the state as it is now. The
// explanation boxes appear only when melden is set (the Kontra/Re decision
// itself), not when the limit decision rebuilds the score.
Ansagebewertung AnsageBewerten(Tisch& t, int s, bool melden) {
    const auto& pv = t.Wissen.ParteiVermutung;
    const int b = pv[s][s];
    auto augen = [&](int k) { return t.Spieler[k].Stichaugen; };
    // A text or a function that builds it in explanation mode.
    auto melde = [&](auto&& text) {
        if (melden) Hinweisen(t, Kanal::Box, Routine, std::forward<decltype(text)>(text));
    };
    Ansagebewertung r;
    int& A = r.Wert;

    // The first bidder and the bid.
    const bool limit = t.LimitAngesagt != 0;
    int c = 0, d = 120;
    if (limit)
        for (int k = 1; k <= 4 && c == 0; ++k)
            if (t.Spieler[k].Limitgebot < 120) {
                c = k;
                d = t.Spieler[k].Limitgebot;
            }

    // The opponents' limit already beaten.
    if (b > 0)
        for (int k = 1; k <= 4; ++k) {
            if (k == s) continue;
            if (pv[s][k] == b) {
                A += augen(k);
            } else if (pv[s][k] > 0 && limit && c > 0 && pv[s][c] != b && A >= d && A > 0) {
                melde([&] {
                    return "Gebe Kontra, weil gegnerisches Limit von " + std::to_string(t.Spieler[k].Limitgebot) +
                           " bereits erreicht!";
                });
                r.Antwort = -1;
                return r;
            } else {
                A -= augen(k);
            }
        }

    // The own side's limit in danger.
    if (limit) {
        int summe = 0;
        for (int k = 1; k <= 4; ++k) {
            if (pv[s][k] == b) continue;
            summe += augen(k);
            if (summe + 11 >= d && c > 0 && pv[s][c] == b) {
                melde([&] {
                    return "Spieler" + std::to_string(s) +
                           " denkt: (Gegner)? überschreiten Limit meiner Partei! Gebe daher kein Kontra!";
                });
                r.Antwort = 0;
                return r;
            }
        }
    }

    // The score proper.
    A = augen(s) - 19 * t.FertigeStiche;
    A += (b > 0 && pv[s][1] == b) ? 1 : -11;
    if (t.Ansagefaktor > 1) A -= 59;
    const int partei = t.Spieler[s].Partei;
    if (t.HochzeitAktiv != 0 && partei == KontraPartei) A -= 35;
    if (t.Schweinebesitzer > 0) A += partei == t.Spieler[t.Schweinebesitzer].Partei ? 10 : -49;
    const bool solo = t.SoloSpiel != 0;
    if (solo) {
        if (partei == Solist) {
            A -= 55;
            for (int k = 1; k <= 4; ++k)
                if (t.Spieler[k].Partei != partei) A -= augen(k);
        } else {
            A += 1;
        }
    }
    if (t.Spielart != 5 && t.Spielart != 8) A += 20 * AlteZaehlen(t, s);
    if (t.Spielart != 8)
        for (int k = 1; k <= 4; ++k)
            if (k != t.Spielart && t.Wissen.FarbeAngespielt[k] == 0 && FarbeZaehlen(t, s, k) == 0) {
                A += 20;
                break;
            }
    int asse = 0, zehnen = 0;
    for (int k = 1; k <= 4; ++k) {
        int a = 0, z = 0;
        AsseUndZehnenZaehlen(t, s, k, a, z);
        asse += a;
        zehnen += z;
    }
    if (solo)
        A += partei == Solist ? 10 * asse : 5 * asse + zehnen;
    else
        A += 20 * asse + 10 * zehnen;
    if (t.FertigeStiche == 0) {
        A -= 20;
    } else {
        const int eigene = FarbeZaehlen(t, s, t.Spielart);
        bool mehr = true;
        for (int k = 1; k <= 4; ++k)
            if (k != s && FarbeZaehlen(t, k, t.Spielart) >= eigene) mehr = false;
        if (mehr) A += 11 * eigene;
    }

    // Hard triggers: the eyes the party needs are in, or a sure solo.
    const int w = BenoetigteAugenErmitteln(t, s);
    int eigen = augen(s), fremd = 0;
    for (int k = 1; k <= 4; ++k) {
        if (k == s) continue;
        if (b >= 1 && pv[s][k] == b)
            eigen += augen(k);
        else
            fremd += augen(k);
    }
    if (eigen > 0 && eigen >= w) {
        A = 101;
        melde("Gebe Kontra, weil meine Partei bereits die Augen erzielt hat, die sie um Gewinnen braucht!");
    }
    if (t.Spielart < 8) r.Spielwert = SpielwertSchaetzen(t, s, t.Spielart);
    if (t.Spielart < 8 && fremd + r.Spielwert < w) {
        A = 101;
        melde("Gebe Kontra oder als Solist Re, weil ich ein Solo in dieser Farbe sicher gewonnen hätte!/habe!");
    }
    if (t.Spielart == 8 && partei == Solist && fremd + SpielwertSchaetzen(t, s, 8) < w) {
        A = 101;
        melde("Gebe als Solist Re, weil ich ein Solo in dieser Farbe sicher gewinne!");
    }
    if (fremd >= 240 - w)
        melde("Gebe kein Kontra, weil Spiel nicht mehr gewinnbar oder ich die Parteiverteilung noch nicht genau "
              "kenne!");
    r.Antwort = A > 100 ? -1 : 0;
    return r;
}

bool NochKeineKarte(const Tisch& t) { return t.FertigeStiche == 0 && t.StichKartenzahl == 0; }

// What the score is weighed on and may differ between two questions of one
// seat; the hands only change with a card played, which the moment counts.
// The leads per suit class (Wissen.FarbeAngespielt) are weighed too but need
// no place: they grow only when a card opens a trick, and that card moves the
// moment (FertigeStiche, StichKartenzahl) the key already holds.
std::array<int, 26> Ansageschluessel(const Tisch& t, int s) {
    std::array<int, 26> k{s, t.FertigeStiche, t.StichKartenzahl, t.AmZug, t.Spielart, t.SoloSpiel,
                          t.Ansagefaktor, t.LimitAngesagt, t.HochzeitAktiv, t.Schweinebesitzer};
    std::size_t i = 10;
    for (int j = 1; j <= 4; ++j) {
        k[i++] = t.Spieler[j].Stichaugen;
        k[i++] = t.Spieler[j].Partei;
        k[i++] = t.Spieler[j].Limitgebot;
        k[i++] = t.Wissen.ParteiVermutung[s][j];
    }
    return k;
}

}  // namespace

int KontraReEntscheiden(Tisch& t, int sitz) {
    if (sitz < 1 || sitz > 4 || NochKeineKarte(t)) return 0;
    const Maskenzeit masken(t);
    const Ansagebewertung r = AnsageBewerten(t, sitz, true);
    // In explanation mode the limit question weighs anew: its look-ahead
    // tells what it finds.
    Ansagemerker& m = t.Ablage->Ansage;
    m.Gueltig = !t.Erklaerungsmodus();
    m.Schluessel = Ansageschluessel(t, sitz);
    m.Wert = r.Wert;
    m.Antwort = r.Antwort;
    m.Spielwert = r.Spielwert;
    return r.Antwort;
}

int Ansagewert(Tisch& t, int sitz) {
    if (sitz < 1 || sitz > 4 || NochKeineKarte(t)) return 0;
    const Maskenzeit masken(t);
    return AnsageBewerten(t, sitz, false).Wert;
}

int LimitEntscheiden(Tisch& t, int s) {
    if (s < 1 || s > 4 || NochKeineKarte(t)) return 4;
    const Maskenzeit masken(t);
    const auto& pv = t.Wissen.ParteiVermutung;
    const int b = pv[s][s];
    const int partei = t.Spieler[s].Partei;
    auto augen = [&](int k) { return t.Spieler[k].Stichaugen; };

    int S = 0;
    bool seiteGesagt = false;
    for (int k = 1; k <= 4; ++k)
        seiteGesagt = seiteGesagt || (partei == RePartei || partei == Solist ? t.Spieler[k].ReAngesagt != 0
                                                                             : t.Spieler[k].KontraAngesagt != 0);
    if (seiteGesagt) S = -20;
    S += (b > 0 && pv[s][1] == b) ? 1 : -7;
    Ansagemerker& m = t.Ablage->Ansage;
    Ansagebewertung bewertung;
    if (m.Gueltig && !t.Erklaerungsmodus() && m.Schluessel == Ansageschluessel(t, s)) {
        bewertung.Wert = m.Wert;
        bewertung.Antwort = m.Antwort;
        bewertung.Spielwert = m.Spielwert;
    } else {
        bewertung = AnsageBewerten(t, s, false);
    }
    m.Gueltig = false;
    S += augen(s) + bewertung.Wert;
    if (b > 0) {
        S += (b == Solist && t.SoloSpiel != 0) ? -16 : 7;
        for (int j = 1; j <= 4; ++j) {
            if (j == s || pv[s][j] != b) continue;
            S += augen(j);
            if (t.Spieler[j].KontraAngesagt != 0 || t.Spieler[j].ReAngesagt != 0) {
                S += 79;
                break;
            }
        }
    }

    // The eyes the opposing true parties have taken.
    int proPartei[4] = {0, 0, 0, 0};
    for (int j = 1; j <= 4; ++j) {
        const int p = t.Spieler[j].Partei;
        if (j != s && p >= 0 && p <= 3) proPartei[p] += augen(j);
    }
    int g = 0;
    if (partei == KontraPartei)
        g = proPartei[0] + proPartei[2] + proPartei[3];
    else if (partei == RePartei || partei == Solist)
        g = proPartei[0] + proPartei[1];
    else
        g = proPartei[0] + proPartei[1] + proPartei[2] + proPartei[3];

    const int e = Abrunden(S - 120, 30);
    int r = g / 30 + 6 - e;
    if (r * 30 < g + 10) ++r;
    if (r < 4) {
        const int x = static_cast<int>(t.ports.zufall->Rnd() * 10 + 1);
        if (x < 6)
            r = 4;
        else if (r < 3)
            r = 3;
    }
    // Nothing the estimate reads changed since the score weighed it.
    int h = t.Spielart < 8 ? (bewertung.Spielwert >= 0 ? bewertung.Spielwert : SpielwertSchaetzen(t, s, t.Spielart)) : 91;
    h += 9 + g;
    if (h < 90) {
        r = h <= 29 ? 1 : h <= 59 ? 2 : 3;
        if (t.Spielart < 8 && KannTrumpfAbziehen(t) != -1) r += 2;
    }
    if (r < 4 && partei == KontraPartei && t.SoloSpiel != 0) {
        int o = 0;
        for (int k = 1; k <= 4; ++k)
            if (t.Spieler[k].Partei == Solist) o = augen(k);
        if (r * 30 < o) r = 4;
        if (!Netzspiel(t) && r * 30 - 30 < o) ++r;
    }
    return r;
}

}  // namespace dozo
