/*
 * Reads and writes the "Optionen" section of the settings file through Profildatei.
 * OptionenEinlesen fills a settings record, with built-in defaults for any key it lacks.
 * OptionenLesen then adds what depends on the table: the sound device and the card count.
 * EinstellungenSchreiben loads the existing file first, so its other keys survive, then sets
 * names, styles and each keyed rule field before saving.
 */
#include "settings/optionen.h"

#include "game/programmtexte.h"
#include "settings/profil.h"
#include "settings/werte.h"

namespace dozo {

namespace {

constexpr const char* Abschnitt = "Optionen";

}  // namespace

void OptionenEinlesen(Einstellungen& e, const std::string& datei) {
    Profildatei p;
    p.Laden(ProfilPfad(datei));  // unreadable: empty, every key takes its default
    const Einstellungen vorgabe{};

    for (int s = 1; s <= 4; ++s) {
        const std::string name = ProfilText(p, Abschnitt, "Name" + std::to_string(s), vorgabe.Spielername[s]);
        // A key that is present but empty still yields the default name rather than a blank one.
        e.Spielername[s] = name.empty() ? vorgabe.Spielername[s] : name;
        e.Spielstil[s] = ProfilWert(p, Abschnitt, "charakter" + std::to_string(s), Stilwerte, vorgabe.Spielstil[s]);
    }
    // Only fields that have a key and are marked beimStart are taken from the file here.
    for (const Regelfeld& f : Regelfelder)
        if (f.schluessel && f.beimStart) e.*f.feld = ProfilWert(p, Abschnitt, f.schluessel, f.regel, vorgabe.*f.feld);
    e.Ef = -1;
    e.Gk = -1;
    // The allowed flags follow the values just read: Kontra 2 gives -1 (on), Kontra 0 gives 0.
    e.KontraReZugelassen = e.Kontra > 0 ? -1 : 0;
    e.LimitZugelassen = e.Limit > 0 ? -1 : 0;
}

void OptionenLesen(Tisch& t, const std::string& datei) {
    OptionenEinlesen(t.Einst, datei);
    Einstellungen& e = t.Einst;
    if (!t.ports.ton->Verfuegbar()) {
        e.Sprachausgabe = 0;
        e.Geraeusch = 0;
    }
    // A nonzero Scharfer_Lumo means a deck of 40 cards, otherwise 48.
    t.Kartenzahl = e.Scharfer_Lumo != 0 ? 40 : 48;
}

void EinstellungenLaden(Tisch& t) { OptionenLesen(t, Einstellungsdatei); }

bool EinstellungenSchreiben(const Tisch& t, const Einstellungen& a, const std::string& datei) {
    const std::string pfad = ProfilPfad(datei);
    Profildatei p;
    // A file we cannot read is not overwritten: its other keys would be lost.
    if (!p.Laden(pfad)) return false;
    p.Setzen(Abschnitt, "Programm", Programmtitel);
    for (int s = 1; s <= 4; ++s) {
        p.Setzen(Abschnitt, "Name" + std::to_string(s), a.Spielername[s]);
        p.Setzen(Abschnitt, "charakter" + std::to_string(s), ZahlText(a.Spielstil[s]));
    }
    p.Setzen(Abschnitt, "Versionsnr", ZahlText(200));
    for (const Regelfeld& f : Regelfelder)
        if (f.schluessel) p.Setzen(Abschnitt, f.schluessel, ZahlText(a.*f.feld));
    return p.Speichern(pfad);
}

bool WillkommenSchreiben(Tisch& t, int wert) {
    // An unchanged value counts as success and writes nothing.
    if (t.Einst.Willkommen == wert) return true;
    t.Einst.Willkommen = wert;
    return ProfilTextSchreiben(Einstellungsdatei, Abschnitt, "Willkommen", ZahlText(wert));
}

std::string ProfilTextBereinigen(std::string& text) {
    // A text of only blanks gives npos, so all of it is erased; "  ab" becomes "ab".
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    // Without a NUL, find returns npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

int HakenGesetzt(int wert) { return wert == 1 ? -1 : 0; }

}  // namespace dozo
