#include "game/regeln.h"

#include "game/netzrolle.h"
#include "game/regelfelder.h"
#include "game/regelfolgen.h"
#include "game/tisch.h"

namespace dozo {

namespace {
int Flag(int v) { return v == -1 ? -1 : 0; }

// One row on rule values, where both its options are rules in force.
void Anwenden(const Regelfolge& f, Regelwerte& w) {
    if (f.ImSpiel() && f.Gilt(w.*f.grund.regel)) w.*f.folge.regel = f.folgeAn ? -1 : 0;
}
}  // namespace

void RegelnBereinigen(Spielregeln& r) {
    // The settings dialog never lets these stand together; a file or a host's
    // message can carry them, so they are resolved by the same rows that
    // couple the dialog's controls.
    for (const Regelfolge& f : Regelfolgen) Anwenden(f, r);
}

void FolgeBereinigen(Regelwerte& w, int Regelwerte::* folge) {
    for (const Regelfolge& f : Regelfolgen)
        if (f.folge.regel == folge) Anwenden(f, w);
}

void SpielregelnFestlegen(Tisch& t) {
    const Einstellungen& e = t.Einst;
    Spielregeln& r = t.Regeln;
    for (const Regelfeld& f : Regelfelder) {
        if (f.uebernahme == Uebernahme::Flagge) r.*f.inKraft = Flag(e.*f.feld);
        if (f.uebernahme == Uebernahme::Wert) r.*f.inKraft = e.*f.feld;
    }
    // The allowed flags follow the deadlines they belong to.
    r.KontraReZugelassen = e.Kontra > 0 ? -1 : 0;
    r.LimitZugelassen = e.Limit > 0 ? -1 : 0;
    RegelnBereinigen(r);
    t.Kartenzahl = (r.Scharfer_Lumo == -1) ? 40 : 48;
    // In a network game pauses are always brisk; the user's own choice in the
    // settings stays untouched so it is never saved as -1 by accident.
    if (Netzspiel(t)) t.Netz.ZuegigErzwungen = -1;
}

bool ZuegigesSpiel(const Tisch& t) { return t.Einst.Karten == -1 || t.Netz.ZuegigErzwungen == -1; }

}  // namespace dozo
