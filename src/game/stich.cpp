// Who wins a trick, and what every observer may conclude from its cards.
#include "game/stich.h"

#include <bit>
#include <cstdint>
#include <string>

#include "game/abfragen.h"
#include "game/symbole.h"
#include "game/tisch.h"

namespace dozo {

namespace {

int Naechster(int sitz) { return sitz % 4 + 1; }

// Seat of play position p (1 = the lead) when the trick was led by `leader`.
int SitzAnPosition(int leader, int p) { return (leader + p - 2) % 4 + 1; }

// The hands' bit sets hold the in-hand slots of each class (kept while the
// move loop runs, read from the slots otherwise), so these questions walk a
// few cards instead of every slot.
bool HaeltKlasse(Tisch& t, int sitz, int klasse) { return Handbits(t, sitz, klasse) != 0; }

std::uint64_t KlasseImSpiel(Tisch& t, int klasse) {
    return Handbits(t, 1, klasse) | Handbits(t, 2, klasse) | Handbits(t, 3, klasse) | Handbits(t, 4, klasse);
}

// Order value of the highest / lowest card of the class still in any hand; 0 when none.
int HoechsterImSpiel(Tisch& t, int klasse) {
    int best = 0;
    for (std::uint64_t b = KlasseImSpiel(t, klasse); b != 0; b &= b - 1) {
        const Kartenplatz& p = t.Platz(std::countr_zero(b));
        if (p.Rangwert > best) best = p.Rangwert;
    }
    return best;
}
int NiedrigsterImSpiel(Tisch& t, int klasse) {
    int best = 0;
    for (std::uint64_t b = KlasseImSpiel(t, klasse); b != 0; b &= b - 1) {
        const Kartenplatz& p = t.Platz(std::countr_zero(b));
        if (best == 0 || p.Rangwert < best) best = p.Rangwert;
    }
    return best;
}

// text() builds the message, in explanation mode only.
template <class Text>
void Melden(Tisch& t, Text&& text) {
    if (t.Erklaerungsmodus()) t.ports.erklaerung->Meldung(Kanal::Box, "StichAuswerten", "", text());
}

// The cards of the trick as the evaluation sees them.
struct Stichbild {
    int n = 0;                  // cards lying
    int leader = 0;
    std::array<int, 5> sitz{};  // by position
    std::array<int, 5> slot{};  // by position
    std::array<int, 5> pos{};   // by seat: its position, 0 none
};

Stichbild StichLesen(const Tisch& t, int leader, int n) {
    Stichbild b;
    b.n = n;
    b.leader = leader;
    for (int p = 1; p <= n; ++p) {
        b.sitz[p] = SitzAnPosition(leader, p);
        b.slot[p] = t.StichKarten[p];
        b.pos[b.sitz[p]] = p;
    }
    return b;
}

// Position of the card that wins among positions 1..bis: the highest order of
// the winning class (trump once any trump lies); an equal order keeps the
// earlier card, except the later of two Dollen when the second beats the first.
int GewinnerPosition(const Tisch& t, const Stichbild& b, int bis) {
    const int trumpf = t.Spielart;
    int klasse = t.AngespielteFarbe;
    for (int p = 1; p <= bis; ++p)
        if (t.Platz(b.slot[p]).Farbklasse == trumpf) klasse = trumpf;
    int best = 0;
    for (int p = 1; p <= bis; ++p) {
        const Kartenplatz& k = t.Platz(b.slot[p]);
        if (k.Farbklasse != klasse) continue;
        if (best == 0) {
            best = p;
            continue;
        }
        const int r = t.Platz(b.slot[best]).Rangwert;
        if (k.Rangwert > r || (k.Rangwert == r && r == DolleRang && t.Regeln.HerzZehn == 0)) best = p;
    }
    return best;
}

// Void and discard marks that every observer may take from the cards lying.
void LeereVermerken(Tisch& t, const Stichbild& b, bool komplett) {
    const int A = t.AngespielteFarbe;
    const int T = t.Spielart;
    Computerwissen& w = t.Wissen;
    for (int p = 1; p <= b.n; ++p) {
        const int s = b.sitz[p];
        const int K = t.Platz(b.slot[p]).Farbklasse;
        if (K == T) {
            if (A != T)
                for (int o = 1; o <= 4; ++o) w.FarbeFrei[o][s][A] = -1;
        } else if (A == T) {
            for (int o = 1; o <= 4; ++o) w.TrumpfFrei[o][s] = -1;
            const bool ohneHochzeit = t.HochzeitAktiv != -1 || (t.Klaerungsstich != 0 && t.HochzeitBedingung == 7);
            if (komplett && ohneHochzeit && t.Spieler[s].Partei == KontraPartei) {
                t.Spieler[s].GezeigtePartei = KontraPartei;
                ParteizeigerSetzen(t);
                t.ports.computer->ParteiwissenAktualisieren(t);
            }
        } else if (K != A) {
            w.FehlAbwuerfe[s][K] += 1;
            for (int o = 1; o <= 4; ++o) w.FarbeFrei[o][s][A] = -1;
        }
    }
}

// A seat that gives a counting card to its own partner's trick shows who its
// partner is; every observer takes the true parties of both.
void Buttern(Tisch& t, const Stichbild& b, int k, int gewinner) {
    const int s = b.sitz[k];
    const Kartenplatz& c = t.Platz(b.slot[k]);
    const int vorher = t.Wissen.ParteiVermutung[1][s];
    for (int o = 1; o <= 4; ++o) {
        t.Wissen.ParteiVermutung[o][s] = t.Spieler[s].Partei;
        t.Wissen.ParteiVermutung[o][gewinner] = t.Spieler[gewinner].Partei;
    }
    if (t.Wissen.ParteiVermutung[1][s] != vorher)
        Melden(t, [&] {
            return "Alle vermuten den an " + std::to_string(k) + ".Stelle " + std::to_string(c.Kartenaugen) +
                   " Augen butternden Spieler " + std::to_string(s) + " in der Partei des Gewinners " +
                   std::to_string(gewinner) + " des Stichs, aber  n u r , wenn das auch richtig ist!";
        });
}

bool ButterKarte(const Kartenplatz& c) { return c.Rangwert < DolleRang && c.Kartenaugen > 4; }

void TrumpfstichSchliessen(Tisch& t, const Stichbild& b, int gp) {
    const int gewinner = b.sitz[gp];
    Computerwissen& w = t.Wissen;
    // Two equal high trumps in one trick between believed partners confirm the belief.
    for (int k = 2; k <= 4; ++k) {
        const int s = b.sitz[k];
        const Kartenplatz& c = t.Platz(b.slot[k]);
        if (s == gewinner || c.Farbklasse != t.Spielart || c.Rangwert <= 0x3FFF) continue;
        bool gleich = false;
        for (int j = 1; j < k; ++j)
            if (t.Platz(b.slot[j]).Kartenart == c.Kartenart) gleich = true;
        if (!gleich) continue;
        for (int o = 1; o <= 4; ++o)
            if (w.ParteiVermutung[o][s] != 0 && w.ParteiVermutung[o][s] == w.ParteiVermutung[o][gewinner])
                w.VermutungFest[o][s] = -1;
    }
    // Leading a trump Zehn or As into the first trump trick is a Re habit.
    const Kartenplatz& lead = t.Platz(b.slot[1]);
    if (w.FarbeAngespielt[t.Spielart] == 1 && lead.Farbklasse == t.Spielart && lead.Rangwert < KreuzdameRang &&
        lead.Kartenaugen > 4 && t.SoloSpiel == 0 && t.HochzeitAktiv == 0 && t.Spieler[b.leader].Partei == RePartei)
        for (int o = 1; o <= 4; ++o) w.ParteiVermutung[o][b.leader] = RePartei;
    for (int k = 1; k <= 4; ++k) {
        const int s = b.sitz[k];
        if (s != gewinner && ButterKarte(t.Platz(b.slot[k])) && k > gp &&
            t.Spieler[s].Partei == t.Spieler[gewinner].Partei)
            Buttern(t, b, k, gewinner);
    }
}

void FarbstichSchliessen(Tisch& t, const Stichbild& b, int gp) {
    const int A = t.AngespielteFarbe;
    const int gewinner = b.sitz[gp];
    Computerwissen& w = t.Wissen;
    auto leerMarkieren = [&](int s) {
        for (int o = 1; o <= 4; ++o) w.FarbeFrei[o][s][A] = -1;
    };
    auto leerZuruecknehmen = [&](int s) {
        if (HaeltKlasse(t, s, A))
            for (int o = 1; o <= 4; ++o) w.FarbeFrei[o][s][A] = 0;
    };
    for (int k = 2; k <= 4; ++k) {
        const int s = b.sitz[k];
        const Kartenplatz& c = t.Platz(b.slot[k]);
        if (c.Farbklasse == A) {
            if (c.Kartenart != As && c.Kartenart != Neun && k != 4) continue;
            const int vp = GewinnerPosition(t, b, k - 1);
            const Kartenplatz& vk = t.Platz(b.slot[vp]);
            const int v = vk.Rangwert;
            const int klasse = vk.Farbklasse;
            int h = 0;
            for (int j = 1; j <= k; ++j) {
                const Kartenplatz& x = t.Platz(b.slot[j]);
                if (x.Farbklasse != klasse || x.Rangwert != v) continue;
                if (h != 0 && v == DolleRang && t.Regeln.HerzZehn == -1) continue;
                h = b.sitz[j];
            }
            if (h == s || w.ParteiVermutung[s][s] == 0) continue;
            if (w.ParteiVermutung[s][h] == w.ParteiVermutung[s][s]) {
                bool fremdAbgeworfen = false;
                for (int m = 1; m <= 4; ++m)
                    if (m != s && w.FehlAbwuerfe[m][A] >= 1) fremdAbgeworfen = true;
                if (h == gewinner && c.Kartenart == Neun && w.FarbeAngespielt[A] == 1 && !fremdAbgeworfen) {
                    leerMarkieren(s);
                    leerZuruecknehmen(s);
                }
                const int tief = NiedrigsterImSpiel(t, A);
                if (k == 4 && (tief == 0 || c.Rangwert <= tief) && !HaeltKlasse(t, s, A)) leerMarkieren(s);
            } else {
                if (c.Kartenart == As) {
                    leerMarkieren(s);
                    leerZuruecknehmen(s);
                }
                const int hoch = HoechsterImSpiel(t, A);
                if (k == 4 && (hoch == 0 || hoch <= c.Rangwert) && !HaeltKlasse(t, s, A)) leerMarkieren(s);
            }
        } else if (s != gewinner && c.Farbklasse != t.Spielart && ButterKarte(c) && k > gp &&
                   t.Spieler[s].Partei == t.Spieler[gewinner].Partei) {
            Buttern(t, b, k, gewinner);
        }
    }
}

// A Dolle over an earlier Kreuz-Dame looks like a Kontra player taking the
// trick from Re; observers 1 and 2 may be fooled by it when the mood is low.
void DollenbluffPruefen(Tisch& t, const Stichbild& b, int gp) {
    if (t.Regeln.HerzZehn != -1) return;
    const int gewinner = b.sitz[gp];
    if (t.Platz(b.slot[gp]).Rangwert != DolleRang) return;
    bool dame = false;
    for (int p = 1; p < gp; ++p)
        if (t.Platz(b.slot[p]).Rangwert == KreuzdameRang && b.sitz[p] != gewinner) dame = true;
    if (!dame) return;
    Computerwissen& w = t.Wissen;
    if (t.Spieler[gewinner].Partei == KontraPartei) {
        for (int o = 1; o <= 4; ++o) w.ParteiVermutung[o][gewinner] = KontraPartei;
        return;
    }
    for (int o = 1; o <= 2; ++o) {
        if (w.ParteiVermutung[o][gewinner] != 0 || w.Risikolaune > 50) continue;
        w.ParteiVermutung[o][gewinner] = KontraPartei;
        Melden(t, [&] {
            return "Spieler " + std::to_string(o) + " läßt sich bluffen und vermutet Spieler " +
                   std::to_string(gewinner) + " nunmehr in der Kontra-Partei!";
        });
    }
}

// In a Buben-, Damen- or Damen-Buben-Solo a seat that follows with a trump no
// longer beatable may have played its last one.
void FigurensoloLeereSchliessen(Tisch& t, const Stichbild& b, int gp) {
    const int T = t.Spielart;
    const int gewinner = b.sitz[gp];
    auto trumpffrei = [&](int s) {
        if (HaeltKlasse(t, s, T)) return;
        for (int o = 1; o <= 4; ++o) {
            t.Wissen.TrumpfFrei[o][s] = -1;
            Melden(t, [&] {
                return "Spieler " + std::to_string(o) + " denkt daher über Spieler " + std::to_string(s) +
                       ", daß er kein Trumpf mehr hat!";
            });
        }
    };
    for (int k = 2; k <= 4; ++k) {
        const int s = b.sitz[k];
        const Kartenplatz& c = t.Platz(b.slot[k]);
        if (c.Farbklasse != T || s == gewinner || t.Wissen.ParteiVermutung[s][s] == Solist) continue;
        const int h = HoechsterImSpiel(t, T);
        if (h == 0) {
            trumpffrei(s);
        } else if (h <= c.Rangwert) {
            Melden(t, [&] {
                return "Spieler " + std::to_string(s) + " legte eine Karte im Rang (" + std::to_string(c.Rangwert) +
                       " ) zu, die nunmehr der höchsten Trumpfkarte des Spiels = " + std::to_string(h) +
                       " entsprechen würde oder sogar höher wäre!";
            });
            trumpffrei(s);
        }
    }
}

}  // namespace

int StichAuswerten(Tisch& t) {
    if (t.StichKartenzahl != 4 || t.AmZug < 1 || t.AmZug > 4) return 0;
    const Stichbild b = StichLesen(t, Naechster(t.AmZug), 4);
    LeereVermerken(t, b, true);
    const int gp = GewinnerPosition(t, b, 4);
    if (t.AngespielteFarbe == t.Spielart)
        TrumpfstichSchliessen(t, b, gp);
    else
        FarbstichSchliessen(t, b, gp);
    DollenbluffPruefen(t, b, gp);
    if (t.AngespielteFarbe == t.Spielart && t.Spielart >= 5 && t.Spielart <= 7) FigurensoloLeereSchliessen(t, b, gp);
    t.ports.computer->ParteiwissenAktualisieren(t);
    return b.sitz[gp];
}

int TeilstichAuswerten(Tisch& t) {
    const int n = t.StichKartenzahl;
    if (n < 1 || n > 3 || t.AmZug < 1 || t.AmZug > 4) return 0;
    int leader = t.AmZug - n;
    if (leader <= 0) leader += 4;
    const Stichbild b = StichLesen(t, leader, n);
    LeereVermerken(t, b, false);
    const int gp = GewinnerPosition(t, b, n);
    DollenbluffPruefen(t, b, gp);
    return b.sitz[gp];
}

int StichAugenZaehlen(const Tisch& t) {
    int summe = 0;
    const int n = t.StichKartenzahl < 4 ? t.StichKartenzahl : 4;
    for (int p = 1; p <= n; ++p)
        if (t.StichKarten[p] >= 1 && t.StichKarten[p] <= 48) summe += t.Platz(t.StichKarten[p]).Kartenaugen;
    return summe;
}

}  // namespace dozo
