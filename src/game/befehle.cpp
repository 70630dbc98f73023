#include "game/befehle.h"
#include "game/netzrolle.h"

#include <exception>
#include <string>

#include "game/spielen.h"
#include "game/start.h"
#include "game/tisch.h"

namespace dozo {

namespace {

// Icons of the program's message boxes.
constexpr int InfoSymbol = 64;


void ZeigerbildSetzen(Tisch& t, int sitz, int bild) {
    t.Spieler[sitz].Zeigerbild = bild;
    t.ports.anzeige->Neuzeichnen(t);
}

}  // namespace

void AutomatikUmschalten(Tisch& t) {
    if (t.AmZug != 1 && t.AutomatikFortsetzen != 0) return;
    t.AutomatikFortsetzen = -1;
    t.Automatikbetrieb = t.Automatikbetrieb == -1 ? 0 : -1;
    if (Netzspiel(t)) return;
    Anzeige& anz = *t.ports.anzeige;
    if (t.Automatikbetrieb != -1) {
        t.Menues.Automatik.Text = " &Automatisch spielen ";
        anz.MenuesAktualisieren(t);
        return;
    }
    anz.TipkarteZuruecklegen(t, 0);
    anz.Spielmenues(t, false);
    t.Menues.Automatik.Text = "&Automatik abbrechen";
    anz.MenuesAktualisieren(t);
    // With a complete trick on the table the play routine resumes the move
    // loop after it has been collected.
    if (t.AmZug == 1 && t.StichKartenzahl < 4) {
        t.AutomatikFortsetzen = 0;
        SpielWeiterfuehren(t);
    }
}

void TipGeben(Tisch& t) {
    if (Netzspiel(t)) {
        if (!t.Erklaerungsmodus())
            t.ports.anzeige->InfoZeigen(t,
                                        "Im Interesse Ihre Mitspieler können Sie sich, während eines "
                                        "Netzwerkspiels, keinen Tip geben lassen!",
                                        InfoSymbol);
        return;
    }
    if (t.AmZug != 1) return;
    Anzeige& anz = *t.ports.anzeige;
    anz.TipkarteZuruecklegen(t, 0);
    if (t.StichKartenzahl == 4) return;
    anz.Menuepunkt(t, "m_tip", false);
    t.TipAngefordert = 1;
    anz.Mauszeiger(t, true);
    SpielWeiterfuehren(t);
    t.TipAngefordert = 0;
}

void LetzterStichZeigen(Tisch& t) {
    if (t.FertigeStiche <= 0) {
        t.ports.anzeige->Piepen(t);
        return;
    }
    t.ports.anzeige->LetztenStichZeigen(t);
}

void ParteivermutungWeiter(Tisch& t, int sitz) {
    if (sitz < 1 || sitz > 4) return;
    int p = t.Spieler[sitz].Zeigerbild;
    if (p >= 3 && p <= 6) {
        t.ports.anzeige->HinweistonGeben(t);
        return;
    }
    if (p < 1) p = sitz % 2 == 1 ? 1 : 2;  // a pointer not drawn yet shows "unknown"
    p = p <= 2 ? p + 6 : p <= 8 ? p + 2 : p - 8;
    ZeigerbildSetzen(t, sitz, p);
}

int ParteivermutungMarkiert(const Tisch& t, int sitz) {
    if (sitz < 1 || sitz > 4) return 0;
    const int p = t.Spieler[sitz].Zeigerbild;
    if (p == 1 || p == 2) return 1;
    if (p == 7 || p == 8) return 2;
    if (p == 9 || p == 10) return 3;
    return 0;
}

void ParteivermutungWaehlen(Tisch& t, int sitz, int eintrag) {
    if (sitz < 1 || sitz > 4 || eintrag < 1 || eintrag > 3) return;
    static constexpr int bild[4] = {0, 2, 8, 10};
    ZeigerbildSetzen(t, sitz, bild[eintrag] - (sitz % 2 == 1 ? 1 : 0));
}

int PartieLaden(Tisch& t) {
    Anzeige& anz = *t.ports.anzeige;
    Partiezugang& partie = *t.ports.partie;
    if (t.AmZug != 1 || t.AutomatikFortsetzen != 0 || t.Automatikbetrieb != 0) {
        anz.Piepen(t);
        return 0;
    }
    anz.TipkarteZuruecklegen(t, 0);
    for (;;) {
        const std::string pfad = partie.LadedateiWaehlen(t);
        anz.Mauszeiger(t, true);
        if (pfad.empty()) {
            anz.Mauszeiger(t, false);
            // Before the first game there is nothing to keep: it starts as
            // a new partie. Otherwise the reader has left the running game
            // untouched, refused files or not, and it goes on.
            if (t.Partiebeginn == 2) {
                t.FertigeStiche = 0;
                for (int s = 1; s <= 4; ++s) t.Mitspieler[s].Gesamtpunkte = 0;
            }
            return 0;
        }
        int ergebnis = 0;
        try {
            ergebnis = partie.PartieDateiLesen(t, pfad);
        } catch (const std::exception& e) {
            anz.InfoZeigen(t, std::string("Fehler:  ") + e.what(), InfoSymbol);
            ergebnis = 0;
        }
        if (ergebnis == -1) {
            t.Folgeschritt = 0;  // the loaded game is the one in play
            LadenAbgeschlossen(t);
            if (t.Erklaerungsmodus()) {
                // The developer looks at any game as it was saved, a finished one too.
                partie.GeladenePartieAnzeigen(t);
            } else if (t.FertigeStiche == t.Kartenzahl / 4) {
                const int ansehen = anz.JaNeinFrage(t,
                                                    "Das Spiel wurde bis zu Ende gespielt. Möchten Sie sich die "
                                                    "Stiche vor dem Start des nächsten Spiels ansehen?");
                if (!t.Spielkommentar.empty()) anz.InfoZeigen(t, t.Spielkommentar, InfoSymbol);
                if (ansehen == -1) LetzterStichZeigen(t);
                // The next game of the loaded partie, dealt by the caller's loop.
                t.Folgeschritt = 1;
            } else {
                partie.GeladenePartieAnzeigen(t);
            }
            anz.Mauszeiger(t, false);
            return -1;
        }
        anz.InfoZeigen(t, "Keine gültige Dozorudizo-Datei oder die Datei ist beschädigt!", InfoSymbol);
        anz.Mauszeiger(t, false);
    }
}

}  // namespace dozo
