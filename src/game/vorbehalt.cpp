#include "game/vorbehalt.h"

#include "game/abfragen.h"
#include "game/karten.h"
#include "game/netzrolle.h"
#include "game/pausen.h"
#include "game/programmtexte.h"
#include "game/symbole.h"
#include "game/tisch.h"
#include "game/ton.h"

namespace dozo {

namespace {


const char* Bedingungswort(int bedingung) {
    if (bedingung == ErsterStich) return "ersten Stichs";
    if (bedingung == ErsterFehlstich) return "ersten Fehlstichs";
    return "ersten Trumpfstichs";
}

// A Solo ohne Trumpf: every observer knows every seat holds no trump.
void AlleTrumpfFrei(Tisch& t) {
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) t.Wissen.TrumpfFrei[i][j] = -1;
}

void AnAlleRemotenSenden(Tisch& t, int ausser, const std::string& tag, const std::string& daten) {
    for (int s = 2; s <= 4; ++s)
        if (s != ausser && RemoterMensch(t, s)) t.ports.netz->SendeServerdaten(t, s, tag, daten);
}

// The seat after the given one, 4 followed by 1.
int Naechster(int sitz) { return sitz % 4 + 1; }

}  // namespace

bool SolotypErlaubt(const Tisch& t, int typ) {
    if (typ < 1 || typ > 8) return false;
    if (typ == 7) return t.Regeln.DaBu_Solo == -1;
    return true;
}

bool HochzeitBedingungErlaubt(int b) {
    return b == StillesSolo || b == ErsterStich || b == ErsterFehlstich || b == ErsterTrumpfstich;
}

std::string ZeilenumbruecheEntfernen(std::string text) {
    const std::string& lf = Zeilenumbruch;
    if (lf.size() == 1) {
        // Two passes over the positions 1..L-1 (L the length as the pass
        // begins); a cut character's successor is not looked at again.
        for (int pass = 0; pass < 2; ++pass) {
            const std::size_t l = text.size();
            for (std::size_t i = 0; i + 1 < l && i < text.size(); ++i)
                if (text[i] == lf[0]) text.erase(i, 1);
        }
    }
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    return text;
}

void SoloinfoSetzen(Tisch& t, int spielart) {
    int s = 0;
    for (int i = 1; i <= 4 && s == 0; ++i)
        if (t.Spieler[i].Partei == Solist) s = i;
    if (s == 0) return;
    static const char* const franz[8] = {"", "Karo", "Herz", "Pik", "Kreuz", "Buben", "Damen", "Damen-Buben"};
    static const char* const deutsch[8] = {"", "Schellen", "Rot", "Grün", "Eichel", "Unter", "Ober", "Ober-Unter"};
    std::string text = (s == 1) ? std::string("Sie spielen ein ") : t.Einst.Spielername[s] + " spielt ein";
    text += Zeilenumbruch;
    if (spielart == 8) {
        text += " Solo ohne Trumpf! ";
    } else if (spielart >= 1 && spielart <= 7) {
        text += std::string(" ") + (t.Einst.Kartenbild == 1 ? franz : deutsch)[spielart] + "-Solo! ";
    }
    t.Vertragstext = ZeilenumbruecheEntfernen(text) + Zeilenumbruch;
    t.ports.anzeige->VertragZeigen(t, text);
    if (IstClient(t) && s > 1 && t.Einst.Sprachausgabe == -1) {
        SitzplatzAnsagen(t, s);
        TonAbspielen(t, 29, true);
        TonAbspielen(t, (spielart == 8 || t.Einst.Kartenbild == 1) ? spielart + 20 : spielart + 29, true);
    }
}

std::string HochzeitText(const Tisch& t, int sitz, int bedingung) {
    std::string text;
    text.reserve(64 + t.Einst.Spielername[sitz].size() + Zeilenumbruch.size());
    if (sitz == 1) {
        text += "Sie heiraten den Gewinner ";
    } else {
        text += t.Einst.Spielername[sitz];
        text += " heiratet den Gewinner ";
    }
    text += Zeilenumbruch;
    text += " des ";
    text += Bedingungswort(bedingung);
    text += "! ";
    return text;
}

void VorbehaltAbfragen(Tisch& t, int sitz, int solotyp, int bedingung) {
    if (sitz < 2 || sitz > 4) return;
    int& gefragt = t.Spieler[sitz].SoloGefragt;
    if (gefragt > 2 || t.SoloSpiel == -1 || t.FertigeStiche > 0) return;
    ++gefragt;

    bool soloFest = false;
    if (t.Einst.Solis == -1 && gefragt == 1) {
        if (!IstClient(t)) t.ports.anzeige->SoloPruefungAnzeigen(t, sitz, -1);
        // The computer's choice switches the game type and the order values
        // while it weighs the solos; whenever no solo is fixed here the deal
        // goes back to exactly what it was, so the normal game keeps its trumps.
        const auto blatt = t.Spielblatt;
        const int spielart = t.Spielart;
        int typ = 0;
        if (solotyp >= 1) {
            typ = SolotypErlaubt(t, solotyp) ? solotyp : 0;
        } else {
            typ = t.ports.computer->SoloWaehlen(t, sitz);
            if (typ < 1 || typ > 8) typ = 0;
        }
        if (typ > 0 && t.StichKartenzahl == 0) {
            t.Spielart = typ;
            t.SoloSpiel = -1;
            t.StilleHochzeit = 0;
            KartenAufschluesseln(t);
            RangfolgeSetzen(t, t.Spielart);
            SoloParteienSetzen(t, sitz);
            ParteizeigerSetzen(t);
            t.ports.computer->ParteiwissenAktualisieren(t);
            SoloinfoSetzen(t, t.Spielart);
            t.ports.anzeige->UeberlegtLoeschen(t);
            if (t.Regeln.Vh_Solo == -1) {
                t.GemerkteVorhand = Naechster(t.Vorhandspieler);
                t.SoloVorhandGesetzt = -1;
                t.AmZug = sitz;
                t.ports.anzeige->StichkartenAnordnen(t);
            }
            soloFest = true;
        } else {
            t.Spielblatt = blatt;
            MaskenAufbauen(t);
            t.Spielart = spielart;
        }
    } else if (t.Einst.Solis == -1) {
        // A later step takes no solo; the note of a seat weighing one goes.
        t.ports.anzeige->UeberlegtLoeschen(t);
    }

    if (gefragt > 1 && sitz == t.StilleHochzeit) {
        const int zugFrei = t.Netz.ZugFreigegeben;
        t.Netz.ZugFreigegeben = 0;
        bool jetzt;
        if (IstClient(t))
            // The host has married already when its message comes; a card of
            // the trick that overtook the message changes nothing about that.
            jetzt = true;
        else if (RemoterMensch(t, sitz))
            jetzt = t.StichKartenzahl < 2;
        else
            jetzt = t.StichKartenzahl == 1;
        if (!jetzt) {
            gefragt = 1;
        } else {
            int b;
            if (bedingung != 0)
                b = HochzeitBedingungErlaubt(bedingung) ? bedingung : StillesSolo;
            else
                b = t.ports.computer->HochzeitEntscheiden(t, sitz);
            if (!HochzeitBedingungErlaubt(b)) b = StillesSolo;
            if (b != StillesSolo) {
                t.HochzeitBedingung = b;
                const std::string text = HochzeitText(t, sitz, b);
                t.HochzeitAktiv = -1;
                t.HochzeitWahl[1] = sitz;
                t.HochzeitWahl[2] = b;
                if (t.Einst.Sprachausgabe == -1) {
                    SitzplatzAnsagen(t, sitz);
                    TonAbspielen(t, 8, true);
                }
                t.Vertragstext = ZeilenumbruecheEntfernen(text);
                t.ports.anzeige->VertragZeigen(t, text);
                t.StilleHochzeit = 0;
                for (int s = 1; s <= 4; ++s) {
                    t.Spieler[s].Partei = (s == sitz) ? RePartei : Keine;
                    t.Spieler[s].GezeigtePartei = (s == sitz) ? RePartei : Keine;
                }
                // No announcement while the partner is not known.
                t.Menues.Limit.Aktiv = 0;
                t.Menues.KontraGeben.Aktiv = 0;
                t.Menues.KontraGeben.Text = "Kontra/Re geben";
                t.ports.anzeige->MenuesAktualisieren(t);
                ParteizeigerSetzen(t);
                t.ports.computer->ParteiwissenAktualisieren(t);
                if (IstHost(t)) {
                    AnAlleRemotenSenden(t, sitz, "Hochz", std::to_string(sitz) + std::to_string(b));
                }
            }
        }
        t.Netz.ZugFreigegeben = zugFrei;
    }

    if (soloFest) {
        if (gefragt == 1) t.ports.anzeige->UeberlegtLoeschen(t);
        if (t.Einst.Sprachausgabe == -1) {
            SitzplatzAnsagen(t, sitz);
            TonAbspielen(t, 29, true);
            TonAbspielen(t, (t.Spielart == 8 || t.Einst.Kartenbild == 1) ? t.Spielart + 20 : t.Spielart + 29, true);
        }
        if (t.Regeln.Vh_Solo == -1) t.AmZug = sitz;
    }
    if (gefragt == 1) t.ports.anzeige->SoloPruefungAnzeigen(t, sitz, 0);
}

void SoloFragen(Tisch& t) {
    const int spielart = t.Spielart;
    int typ = t.ports.anzeige->SoloDialog(t);
    // Without a solo the game type stays the one in force, whatever the
    // dialog showed meanwhile.
    t.Spielart = spielart;
    // The dialog offers the Damen-Buben-Solo only under the live setting.
    if (typ < 1 || typ > 8 || (typ == 7 && t.Einst.DaBu_Solo != -1)) typ = 0;
    if (typ > 0) {
        t.Spielart = typ;
        t.SoloSpiel = -1;
        t.StilleHochzeit = 0;
        SoloParteienSetzen(t, 1);
        if (t.Regeln.Vh_Solo == -1) {
            t.AmZug = 1;
            t.Vorhandspieler = Naechster(t.Vorhandspieler);
            t.GemerkteVorhand = t.Vorhandspieler;
            t.SoloVorhandGesetzt = -1;
        }
    }
    HandNeuOrdnen(t, t.Spielart);
    if (typ > 0) {
        if (IstHost(t)) t.Netz.NetzSolospieler = 1;
        if (t.Spielart > 1) {
            KartenAusteilen(t);
            if (t.Spielart == 8) AlleTrumpfFrei(t);
        }
        ParteizeigerSetzen(t);
        t.ports.computer->ParteiwissenAktualisieren(t);
        SoloinfoSetzen(t, t.Spielart);
        if (t.Regeln.Vh_Solo == -1) {
            t.AmZug = 1;
            t.ports.anzeige->StichkartenAnordnen(t);
        }
        if (IstClient(t)) t.ports.netz->SendeClientdaten(t, "Antwo", "Solo11" + std::to_string(typ));
    } else if (IstClient(t)) {
        t.ports.netz->SendeClientdaten(t, "Antwo", "Solo10 ");
    }
}

void HochzeitFragen(Tisch& t, int erzwungen) {
    if (t.StilleHochzeit != 1 || t.FertigeStiche > 0) return;
    if (!IstClient(t)) {
        // Before the human's own first card when he leads, or right after the
        // first card of the game when another seat led.
        const bool vorEigenerKarte = t.StichKartenzahl == 0 && t.AmZug == 1;
        const bool nachErsterKarte = t.StichKartenzahl == 1 && t.AmZug != 2;
        if (!vorEigenerKarte && !nachErsterKarte) return;
    }
    // A host's sends turn the event loop: a card clicked meanwhile would reach
    // a client before the marriage does, and that client would score the
    // game as a silent solo. The click waits until every seat has the news.
    struct Klicksperre {
        Tisch& t;
        int vorher;
        explicit Klicksperre(Tisch& tisch) : t(tisch), vorher(tisch.KlickLaeuft) { t.KlickLaeuft = -1; }
        ~Klicksperre() { t.KlickLaeuft = vorher; }
    } sperre(t);
    int b = erzwungen ? t.HochzeitBedingung : t.ports.anzeige->HochzeitDialog(t);
    if (!HochzeitBedingungErlaubt(b)) b = StillesSolo;
    // The choice is kept also when it is the silent solo: a saved game holds it.
    t.HochzeitBedingung = b;
    t.HochzeitWahl[1] = 1;
    t.HochzeitWahl[2] = b;
    if (IstHost(t) && b != StillesSolo) {
        AnAlleRemotenSenden(t, 1, "Hochz", "1" + std::to_string(b));
    }
    if (IstClient(t)) t.ports.netz->SendeClientdaten(t, "Hochz", "1" + std::to_string(b));
    if (b == StillesSolo) return;

    const std::string text = HochzeitText(t, 1, b);
    t.Vertragstext = ZeilenumbruecheEntfernen(text);
    t.ports.anzeige->VertragZeigen(t, text);
    t.HochzeitAktiv = -1;
    t.StilleHochzeit = 0;
    t.Spieler[1].Partei = RePartei;
    t.Spieler[1].GezeigtePartei = RePartei;
    for (int s = 2; s <= 4; ++s) {
        t.Spieler[s].Partei = Keine;
        t.Spieler[s].GezeigtePartei = Keine;
    }
    // With both club queens the human knew every party from the deal; the
    // marriage makes the partner unknown again, and the table shows the
    // marriage until the partner is found.
    t.ParteienBekannt = 0;
    ParteizeigerSetzen(t);
    t.ports.computer->ParteiwissenAktualisieren(t);
}

std::string SoloFrageText(const Tisch& t) {
    static const char* const position[5] = {"", "Vorhand", "Hinterhand", "Dritthand", "Zweithand"};
    const std::string& lf = Zeilenumbruch;
    const int vh = (t.AmZug >= 1 && t.AmZug <= 4) ? t.AmZug : 1;
    // One string, large enough for the longest question.
    std::string text;
    text.reserve(224 + 6 * lf.size() + t.Einst.Spielername[4].size());
    text += (vh == 1) ? "Sie haben" : "Sie sitzen in";
    text += ' ';
    text += position[vh];
    text += '.';
    if (vh != 1 && t.Einst.Vh_Solo == -1) {
        text += lf;
        text += "Als Solospieler würden Sie Vorhand erhalten.";
    }
    text += lf;
    text += lf;
    if (vh == 4) {
        text += t.Einst.Spielername[4];
        text += " hat kein Solospiel angesagt!";
        text += lf;
        text += lf;
    }
    if (vh == 2 || vh == 3) {
        text += "Die in der Reihenfolge vor Ihnen sitzenden Spieler haben kein Solospiel angesagt.";
        text += lf;
        text += lf;
    }
    text += "Erwägen Sie ein Solospiel anzusagen?";
    return text;
}

void SoloSP1(Tisch& t) {
    if (t.SoloSpiel != -1 && t.Einst.Solis == -1) {
        t.ports.anzeige->UeberlegtLoeschen(t);
        if (t.ports.anzeige->SoloFrageStellen(t, SoloFrageText(t)) == 6)
            SoloFragen(t);
        else
            t.ports.netz->SendeClientdaten(t, "Antwo", "Solo10 ");
    }
    if (IstClient(t)) t.ports.anzeige->Statustext(t, "Warte auf Vorbehaltmeldungen...");
}

}  // namespace dozo
