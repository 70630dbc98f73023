#include "game/start.h"

#include <cmath>
#include <string>

#include "game/abfragen.h"
#include "game/ansage.h"
#include "game/befehle.h"
#include "game/einwerfen.h"
#include "game/frist.h"
#include "game/karten.h"
#include "game/netzrolle.h"
#include "game/pausen.h"
#include "game/regeln.h"
#include "game/tisch.h"
#include "game/ton.h"
#include "game/vorbehalt.h"
#include "game/spielen.h"
#include "game/symbole.h"

namespace dozo {

namespace {

// Offline every seat 2..4 is played by the computer; on a host those whose
// player is not a remote human.
bool ComputerSitz(const Tisch& t, int sitz) {
    if (sitz < 2 || sitz > 4) return false;
    return !IstHost(t) || t.Mitspieler[sitz].IstComputer == -1;
}

int Naechster(int sitz) { return sitz % 4 + 1; }
int Voriger(int sitz) { return sitz <= 1 ? 4 : sitz - 1; }

void AnAlleRemotenSenden(Tisch& t, const std::string& tag, const std::string& daten) {
    for (int s = 2; s <= 4; ++s)
        if (RemoterMensch(t, s)) t.ports.netz->SendeServerdaten(t, s, tag, daten);
}

void AlleTrumpfFrei(Tisch& t) {
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) t.Wissen.TrumpfFrei[i][j] = -1;
}

// BASIC's Val on the text from a 1-based position: leading blanks, a sign,
// digits and a decimal part; anything else ends the number, none gives 0.
double ValAb(const std::string& text, std::size_t position) {
    std::size_t i = position - 1;
    if (i >= text.size()) return 0;
    while (i < text.size() && text[i] == ' ') ++i;
    double vorzeichen = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) vorzeichen = (text[i++] == '-') ? -1 : 1;
    double wert = 0;
    bool ziffern = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && wert < 1e12) {
        wert = wert * 10 + (text[i++] - '0');
        ziffern = true;
    }
    if (i < text.size() && text[i] == '.') {
        double stelle = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, stelle /= 10) {
            wert += (text[i] - '0') * stelle;
            ziffern = true;
        }
    }
    return ziffern ? vorzeichen * wert : 0;
}

// What follows a solo fixed in the solo round: the host's note of the soloist,
// the deal decoded and sorted for the new game type, and in a Solo ohne Trumpf
// every seat known to hold no trump.
void NachSolo(Tisch& t, int sitz, bool umwandeln) {
    if (IstHost(t)) t.Netz.NetzSolospieler = sitz;
    if (umwandeln) KontraReUmwandeln(t);
    if (t.Spielart > 1) {
        KartenAufschluesseln(t);
        RangfolgeSetzen(t, t.Spielart);
        HandSortieren(t, t.Spielart);
    }
    if (t.Spielart == 8) AlleTrumpfFrei(t);
}

// One seat's reservation in the solo round: a computer seat decides itself, a
// remote human seat of a host is asked over the network.
void SitzFragen(Tisch& t, int sitz, bool umwandeln) {
    if (!RemoterMensch(t, sitz)) {
        VorbehaltAbfragen(t, sitz);
    } else {
        t.ports.anzeige->Statustext(t, "Warte auf Vorbehaltmeldung von " + t.Einst.Spielername[sitz] + "...");
        if (t.Einst.Solis == -1) {
            t.ports.netz->SendeServerdaten(t, sitz, "Solo?", "x");
            t.ports.netz->WarteAufClientantwort(t, sitz, "Solo1");
        }
        if (t.Mitspieler[sitz].IstComputer == -1) {
            VorbehaltAbfragen(t, sitz);
        } else {
            std::string& antwort = t.Netz.SoloAntwort[sitz];
            const double typ = ValAb(antwort, 7);
            if (ValAb(antwort, 6) == 0 || typ < 1 || typ > 8 || !SolotypErlaubt(t, static_cast<int>(std::nearbyint(typ)))) {
                // Declined, not asked, or a type the rules do not allow.
                ++t.Spieler[sitz].SoloGefragt;
            } else {
                VorbehaltAbfragen(t, sitz, static_cast<int>(std::nearbyint(typ)), 0);
            }
            antwort.clear();
        }
    }
    if (t.SoloSpiel == -1) NachSolo(t, sitz, umwandeln);
}

void MenschFragen(Tisch& t) {
    t.ports.anzeige->UeberlegtLoeschen(t);
    Anzeige& a = *t.ports.anzeige;
    if (a.SoloFrageStellen(t, a.ZeigtTexte() ? SoloFrageText(t) : std::string()) == 6) SoloFragen(t);
    t.ports.anzeige->Mauszeiger(t, true);
}

// The computer seats announce before the first card, in playing order.
void Vorabansagen(Tisch& t, int von, int bis) {
    for (int s = von; s <= bis; ++s) {
        if (s == 1 || !ComputerSitz(t, s)) continue;
        KontraReAnsagen(t, s, 0);
        LimitAnsagen(t, s);
    }
}

void KontraMenueSetzen(Tisch& t) {
    if (t.Regeln.KontraReZugelassen != -1) return;
    Menueeintrag& m = t.Menues.KontraGeben;
    bool kontra = false, re = false;
    for (int s = 1; s <= 4; ++s) {
        kontra = kontra || t.Spieler[s].KontraAngesagt != 0;
        re = re || t.Spieler[s].ReAngesagt != 0;
    }
    if (t.Spieler[1].Partei == KontraPartei) {
        if (!kontra)
            m.Aktiv = -1;
        else
            m.Text = "Kontra gegeben";
    } else if (!re) {
        m.Text = "&Re ausrufen";
        m.Aktiv = -1;
    } else {
        m.Text = "Re ausgerufen";
    }
}

// The per-deal marks of the network table.
void NetzmarkenLoeschen(Tisch& t) {
    Netzwerte& n = t.Netz;
    n.NeuGeben = 0;
    n.WerfenEntschieden = 0;
    n.WerfenFrage = 0;
    n.WerferSitz = 0;
    n.NeunenGeworfen = 0;
    n.KoenigeGeworfen = 0;
    n.ArmutGeworfen = 0;
    for (int s = 2; s <= 4; ++s) n.HochzeitBeantwortet[s] = 0;
    n.SoloFrageErhalten = 0;
    n.ErsterAusspielerErhalten = 0;
    n.NetzSolospieler = 0;
    n.ZugFreigegeben = 0;
}

void MenuesZuruecksetzen(Tisch& t) {
    t.Menues.KontraGeben.Aktiv = 0;
    t.Menues.KontraGeben.Text = "&Kontra geben";
    t.Menues.Limit.Aktiv = 0;
    t.Menues.Limit.Text = "S&tufenlimit ansagen  ";
    for (auto& u : t.Menues.Unter) u.Markiert = 0;
    t.ports.anzeige->Menuepunkt(t, "m_letzter_stich", false);
}

// Holds SpielstartLaeuft at -1 for as long as the start sequence runs, on
// every way out.
struct Spielstartmarke {
    Tisch& t;
    explicit Spielstartmarke(Tisch& tisch) : t(tisch) { t.SpielstartLaeuft = -1; }
    ~Spielstartmarke() { t.SpielstartLaeuft = 0; }
};

}  // namespace

void VorhandBestimmen(Tisch& t) {
    if (t.Partiebeginn != 0) {
        // First game of a partie: the user's seat when chosen so, else by chance.
        const int v = t.Einst.Vorhand;
        t.Vorhandspieler = (v >= 1 && v <= 4) ? v : t.ports.zufall->Ganzzahl(1, 4);
    } else if (t.SoloVorhandGesetzt != -1) {
        t.Vorhandspieler = Naechster(t.Vorhandspieler);
    } else {
        // The last game was a solo whose soloist led.
        if (t.Einst.Hh_n_solo == -1 || t.GemerkteVorhand < 1 || t.GemerkteVorhand > 4)
            t.Vorhandspieler = Naechster(t.Vorhandspieler);
        else
            t.Vorhandspieler = t.GemerkteVorhand;
        t.SoloVorhandGesetzt = 0;
    }
    if (t.Vorhandspieler < 1 || t.Vorhandspieler > 4) t.Vorhandspieler = 1;
}

void LadenAbgeschlossen(Tisch& t) {
    // The loaded game is under way, so the next deal follows the one that was
    // loaded instead of starting the partie afresh.
    t.Partiebeginn = 0;
}

void Solorunde(Tisch& t) {
    const bool client = IstClient(t);
    if (!client) {
        const int erster = t.AmZug;
        for (int s = erster; s >= 1 && s <= 4; ++s) {
            if (s == 1 || t.SoloSpiel == -1) break;
            SitzFragen(t, s, true);
        }
    }
    if (t.Spielart != 1) {
        KartenAusteilen(t);
        t.BlattNeuGezeigt = -1;
    }
    if (IstHost(t)) t.ports.anzeige->Statustext(t, "Soloanfrage ...");
    if (!client && t.SoloSpiel != -1 && t.Einst.Solis == -1) MenschFragen(t);
    if (!client) {
        if (IstHost(t)) {
            const int bis = (t.AmZug == 1) ? 4 : t.AmZug - 1;
            for (int s = 2; s <= bis && t.SoloSpiel != -1; ++s) SitzFragen(t, s, false);
        } else {
            for (int s = 2; s <= 4 && t.SoloSpiel != -1; ++s) {
                if (t.Spieler[s].SoloGefragt != 0) continue;
                VorbehaltAbfragen(t, s);
                if (t.SoloSpiel == -1) NachSolo(t, s, false);
            }
        }
    }
}

void SchweineSetzen(Tisch& t) {
    if (t.Regeln.Zwei_Schweine != -1) return;
    const bool karosolo = t.SoloSpiel == -1 && t.Spielart == 1 && t.Regeln.Schweine_b_TrSolo == -1;
    if (t.SoloSpiel == -1 && !karosolo) return;
    int halter = 0;
    int angesagt = 0;
    for (int s = 1; s <= 4 && halter == 0; ++s) {
        if (FarbRangZaehlen(t, s, 1, 32) < 2) continue;
        halter = s;
        if (t.Regeln.Schweine_ansagen == -1 || s == 1) {
            IconSetzen(t, s, 5);
            IconSetzen(t, s, 5);
            angesagt = s;
        }
    }
    if (halter == 0) return;
    t.Schweinebesitzer = halter;
    // Raised only for the re-sort; the raise for play comes with the card.
    for (int i = t.ErsterSlot(halter); i <= t.LetzterSlot(halter); ++i) {
        Kartenplatz& p = t.Platz(i);
        if (p.Kartenort == ImBlatt && p.Farbklasse == 1 && p.Rangwert == 32) p.Rangwert = SchweinRang;
    }
    if (halter == 1 || t.Erklaerungsmodus()) TruempfeNachsortieren(t, t.LetzterSlot(halter));
    KartenAusteilen(t);
    for (int i = t.ErsterSlot(halter); i <= t.LetzterSlot(halter); ++i) {
        Kartenplatz& p = t.Platz(i);
        if (p.Kartencode == KaroAsCode && p.Rangwert == SchweinRang) p.Rangwert = 32;
    }
    if (angesagt != 0 && t.Einst.Sprachausgabe == -1) {
        if (angesagt == 1) {
            TonAbspielen(t, 47, true);
            TonAbspielen(t, 47, true);
        } else {
            SitzplatzAnsagen(t, angesagt);
            TonAbspielen(t, 44, true);
        }
    }
}

void SpielStarten(Tisch& t) {
    Spielstartmarke marke(t);
    // A game being dealt is not over, whatever the last one left behind.
    t.Folgeschritt = 0;
    Anzeige& anz = *t.ports.anzeige;
    anz.Spielmenues(t, false);
    t.Netz.HandGezeigt = 0;
    t.Netz.WarteAufNaechstes = 0;

    // Each pass is one deal; a thrown-in deal goes round again.
    for (;;) {
        NetzmarkenLoeschen(t);
        anz.Mauszeiger(t, true);
        t.Menues.Automatik.Aktiv = 0;
        t.Menues.Automatik.Text = " &Automatisch spielen ";
        t.Spielkommentar.clear();
        t.Vertragstext.clear();
        t.Austeilstand = ZuegigesSpiel(t) ? 1 : 0;

        SpielZuruecksetzen(t);
        IconsZuruecksetzen(t);
        anz.VertragZeigen(t, "");
        anz.Neuzeichnen(t);

        t.NeuGebenLaeuft = 0;
        t.BlattNeuGezeigt = 0;
        StichverlaufLoeschen(t);

        bool manuell = false;
        if (t.Partiebeginn != 2 && t.Erklaerungsmodus())
            manuell = anz.JaNeinFrage(t, "Manuelle Kartenverteilung?") == -1;

        MenuesZuruecksetzen(t);
        anz.MenuesAktualisieren(t);

        // The network steps before the deal.
        if (IstHost(t) || IstClient(t)) t.NeuePartieLaeuft = 0;
        if (t.NeuePartieLaeuft == -1) {
            t.NeuePartieLaeuft = 0;
            t.ports.netz->TischEinrichten(t);
        } else if (Netzspiel(t)) {
            t.ports.netz->SpielHandshake(t);
        }
        // A client whose host started a new partie meanwhile deals no more:
        // its timer starts the new partie once this start has returned.
        if (ClientwartenAbbrechen(t)) return;

        anz.Menuepunkt(t, "m_regeln", false);
        if (IstHost(t) && t.Netz.RegelnGeaendert == -1) t.ports.netz->RegelnMelden(t);

        SpielregelnFestlegen(t);
        if (!manuell) {
            if (!IstClient(t)) KartenMischen(t);
            if (IstHost(t)) t.ports.netz->VerteilungSenden(t);
        }
        t.Netz.AlleBereit = 0;
        for (auto& b : t.Netz.SitzBereit) b = 0;

        KartenbesitzerSetzen(t);
        KartenAufschluesseln(t);
        RangfolgeSetzen(t, t.Spielart);
        HandSortieren(t, t.Spielart);
        HandNeuOrdnen(t, t.Spielart);
        KartenAusteilen(t);
        anz.AugenAnzeigen(t);

        ++t.Spielnummer;

        if (!IstClient(t)) {
            VorhandBestimmen(t);
            t.Partiebeginn = 0;
            t.AmZug = t.Vorhandspieler;
            t.Protokoll[1].ProtokollAusspieler = t.Vorhandspieler;
            if (IstHost(t)) t.ports.netz->VorhandSenden(t);
        }
        anz.NamenRahmen(t, t.AmZug);
        anz.StichkartenAnordnen(t);

        if (t.SoloSpiel != -1) ParteienErmitteln(t);
        ParteizeigerSetzen(t);
        t.ports.computer->ParteiwissenAktualisieren(t);
        if (t.Regeln.LimitZugelassen == -1) t.Menues.Limit.Aktiv = -1;

        if (IstClient(t)) t.ports.netz->ClientVorSpiel(t);
        if (ClientwartenAbbrechen(t)) return;

        anz.StichkartenAnordnen(t);
        Solorunde(t);

        anz.UeberlegtLoeschen(t);
        if (IstHost(t)) t.ports.netz->SolorundeSenden(t);
        if (IstClient(t))
            for (int s = 2; s <= 4; ++s) t.Spieler[s].SoloGefragt = 1;
        if (t.BlattNeuGezeigt != -1 && t.Spielart != 1) {
            KartenAusteilen(t);
            t.BlattNeuGezeigt = -1;
        }

        int eingeworfen = 0;
        int art = 0;
        int werfer = 0;
        if (IstClient(t)) {
            if (t.SoloSpiel != -1) eingeworfen = EinwerfenAbwarten(t);
        } else if (t.SoloSpiel != -1) {
            eingeworfen = EinwerfenPruefen(t, &art, &werfer);
        }
        if (eingeworfen != -1) {
            if (IstHost(t)) AnAlleRemotenSenden(t, "NoPas", "x");
            break;
        }
        // The same first player and game number again, on every program alike.
        anz.Eingepasst(t, werfer, art);
        t.Vorhandspieler = Voriger(t.Vorhandspieler);
        --t.Spielnummer;
        if (IstHost(t)) {
            anz.Statustext(t, "Spiel eingepaßt! Bitte warten...");
            t.ports.netz->WarteAufAlleBereit(t);
        }
        if (ClientwartenAbbrechen(t)) return;
    }

    if (ClientwartenAbbrechen(t)) return;
    SchweineSetzen(t);

    if (!IstClient(t)) Vorabansagen(t, t.AmZug, 4);
    KontraMenueSetzen(t);
    if (!IstClient(t) && t.AmZug > 2) Vorabansagen(t, 2, t.AmZug - 1);

    if (t.AmZug == 1) anz.Spielmenues(t, true);
    t.Menues.Automatik.Aktiv = Netzspiel(t) ? 0 : -1;
    anz.MenuesAktualisieren(t);
    if (IstClient(t) && t.AmZug != 1 && t.AmZug >= 1 && t.AmZug <= 4)
        anz.Statustext(t, t.Einst.Spielername[t.AmZug] + " überlegt...");
    anz.NamenRahmen(t, t.AmZug);
    if (IstHost(t)) anz.Statustext(t, "");

    if (!IstClient(t)) {
        t.SpielstartLaeuft = 0;
        SpielWeiterfuehren(t);
        // A game already over (the move loop played it to the end) has nobody
        // left to marry.
        if (t.Folgeschritt == 0) HochzeitFragen(t, 0);
    }
    anz.Mauszeiger(t, IstClient(t));
}

void m_neue_partie_click(Tisch& t) {
    if (!NeuePartieEinleiten(t)) return;
    SpielStarten(t);
    t.ports.anzeige->Mauszeiger(t, false);
}

bool NeuePartieEinleiten(Tisch& t) {
    if (t.Automatikbetrieb == -1) return false;
    Anzeige& anz = *t.ports.anzeige;
    t.ports.netz->NeuePartieRolle(t);

    t.NeuePartieLaeuft = -1;
    t.ports.lobby->NeuePartieEingeleitet(t);
    anz.Mauszeiger(t, true);

    // Every way out that starts no partie clears the mark, or the network
    // table setup would pop up at the next deal of the game that goes on.
    auto abbrechen = [&] {
        t.NeuePartieLaeuft = 0;
        anz.Mauszeiger(t, false);
    };

    const int partiebeginnVorher = t.Partiebeginn;
    if (t.Partiebeginn == 3) {
        t.Partiebeginn = 2;
        t.KartenbildVorher = t.Einst.Kartenbild;
        int antwort = 0;
        // The welcome window writes 1 for "show again"; every value but 0 means show.
        if (t.Netz.NeustartNick.empty() && t.Einst.Willkommen != 0) {
            for (;;) {
                antwort = anz.WillkommenZeigen(t);
                if (antwort != 2 || t.BeendenAngefordert != 0) break;
                const int amZug = t.AmZug;
                t.AmZug = 1;
                anz.EinstellungenZeigen(t);
                t.AmZug = amZug;
            }
        }
        if (antwort == 4) {
            abbrechen();
            anz.ProgrammBeenden(t);
            return false;
        }
        if (antwort == 1) {
            t.AmZug = 1;
            if (PartieLaden(t) == -1) {
                abbrechen();
                return false;
            }
        }
        if (t.BeendenAngefordert != 0) {
            abbrechen();
            return false;
        }
    } else {
        t.Partiebeginn = 1;
    }

    bool laeuft = t.FertigeStiche > 0;
    for (int s = 1; s <= 4; ++s) laeuft = laeuft || t.Mitspieler[s].Gesamtpunkte > 0;
    if (laeuft && !t.Erklaerungsmodus()) {
        const bool fragen = !Netzspiel(t) || IstHost(t);
        if (fragen && anz.JaNeinFrage(t, "Möchten Sie die laufende Partie abbrechen?") != -1) {
            // The game goes on as it was: its next deal is led by the next
            // seat, not chosen as the first game of a partie.
            t.Partiebeginn = partiebeginnVorher;
            abbrechen();
            return false;
        }
    }

    for (int s = 1; s <= 4; ++s) t.Mitspieler[s].Gesamtpunkte = 0;
    t.Spielpunkte = {};
    anz.TipkarteZuruecklegen(t, 0);
    t.Spielnummer = 0;
    t.NaechstesDoppelt = 0;

    if (t.Einst.Kartenbild != t.KartenbildVorher) {
        SoloinfoSetzen(t, t.Spielart);
        anz.Neuzeichnen(t);
    }

    t.SoloVorhandGesetzt = 0;
    t.GemerkteVorhand = 0;
    if (IstHost(t) && t.PartieendeNeustart != -1) t.NeuePartieMelden = -1;
    return true;
}

}  // namespace dozo
