#include "settings/optionen.h"

#include <array>

#include "settings/profil.h"

namespace dozo {

namespace {

constexpr const char* Abschnitt = "Optionen";

// What a value read from the file may be; anything else falls back to the
// field's default, so a damaged or hand-edited file cannot put a card back,
// a deck or a partie length into the game that the program cannot show.
enum class Art {
    Schalter,   // -1 or 0; 1 is taken as it stands (the rules copy treats only -1 as on)
    Bereich,    // lo..hi
    Spielzahl,  // 4..96 in steps of 4
    Farbe,      // an RGB value read as a numeric literal
    Beliebig,   // any number ("Willkommen": any non-zero is on)
    Ungelesen,  // written, never read back
};

struct Option {
    const char* schluessel;  // as written
    const char* lesename;    // as read (the same key; names match without case)
    int Einstellungen::*feld;
    Art art;
    int lo = 0;
    int hi = 0;
};

using E = Einstellungen;

// The option keys in the order in which the file stores them.
constexpr std::array<Option, 49> Optionen{{
    {"Abr_Option", "Abr_Option", &E::Abr_Option, Art::Bereich, 1, 2},
    {"Ende_bei", "Ende_bei", &E::Ende_bei, Art::Bereich, 0, 999},
    {"Ende_nach", "Ende_nach", &E::Ende_nach, Art::Spielzahl},
    {"Vorhand", "Vorhand", &E::Vorhand, Art::Bereich, 0, 1},
    {"Kontra", "Kontra", &E::Kontra, Art::Bereich, 0, 5},
    {"Limit", "Limit", &E::Limit, Art::Bereich, 0, 5},
    {"HerzZehn", "HerzZehn", &E::HerzZehn, Art::Schalter},
    {"Joker", "Joker", &E::Joker, Art::Schalter},
    {"Pflichtsolo", "Pflichtsolo", &E::Pflichtsolo, Art::Ungelesen},
    {"Vh_Solo", "Vh_Solo", &E::Vh_Solo, Art::Schalter},
    {"Bockrunden", "Bockrunden", &E::Bockrunden, Art::Schalter},
    {"Kartenbild", "Kartenbild", &E::Kartenbild, Art::Bereich, 1, 2},
    {"Hintergrund", "Hintergrund", &E::Hintergrund, Art::Farbe},
    {"Vordergrund", "Vordergrund", &E::Vordergrund, Art::Farbe},
    {"Animation", "Animation", &E::Animation, Art::Schalter},
    {"Boxen", "Boxen", &E::Boxen, Art::Schalter},
    {"Automatic", "Automatic", &E::Automatic, Art::Schalter},
    {"Iconen", "Iconen", &E::Iconen, Art::Schalter},
    {"Karten", "Karten", &E::Karten, Art::Schalter},
    {"Einsammeln", "Einsammeln", &E::Einsammeln, Art::Schalter},
    {"Willkommen", "Willkommen", &E::Willkommen, Art::Beliebig},
    {"Hh_n_solo", "Hh_n_Solo", &E::Hh_n_solo, Art::Schalter},
    {"Rückseite", "Rückseite", &E::Rueckseite, Art::Bereich, 1, 8},
    {"Sprachausgabe", "Sprachausgabe", &E::Sprachausgabe, Art::Schalter},
    {"Signal", "Signal", &E::Signal, Art::Schalter},
    {"Sopu_Fuchs", "Sopu_Fuchs", &E::Sopu_Fuchs, Art::Schalter},
    {"Sopu_doppelfuchs", "Sopu_doppelfuchs", &E::Sopu_doppelfuchs, Art::Schalter},
    {"Sopu_karlchen", "Sopu_karlchen", &E::Sopu_karlchen, Art::Schalter},
    {"Sopu_doppelkarlchen", "Sopu_doppelkarlchen", &E::Sopu_doppelkarlchen, Art::Schalter},
    {"Sopu_lumo_b_Solo", "Sopu_lumo_b_Solo", &E::Sopu_lumo_b_Solo, Art::Schalter},
    {"Sopu_Dollenschlag", "Sopu_Dollenschlag", &E::Sopu_Dollenschlag, Art::Schalter},
    {"Sopu_Herzstich", "Sopu_Herzstich", &E::Sopu_Herzstich, Art::Schalter},
    {"DaBu_Solo", "DaBu_Solo", &E::DaBu_Solo, Art::Schalter},
    {"Neunerwerfen", "Neunerwerfen", &E::Neunerwerfen, Art::Schalter},
    {"Koenigewerfen", "Koenigewerfen", &E::Koenigewerfen, Art::Schalter},
    {"Armut", "Armut", &E::Armut, Art::Schalter},
    {"Scharfer_Lumo", "Scharfer_Lumo", &E::Scharfer_Lumo, Art::Schalter},
    {"Zwei_Schweine", "Zwei_Schweine", &E::Zwei_Schweine, Art::Schalter},
    {"Schweine_ansagen", "Schweine_ansagen", &E::Schweine_ansagen, Art::Schalter},
    {"Schweine_b_TrSolo", "Schweine_b_TrSolo", &E::Schweine_b_TrSolo, Art::Schalter},
    {"Supersau", "Supersau", &E::Supersau, Art::Schalter},
    {"Stille_befoerderung", "Stille_befoerderung", &E::Stille_befoerderung, Art::Schalter},
    {"Vollbild", "Vollbild", &E::Vollbild, Art::Schalter},
    {"Augen_zeigen", "Augen_zeigen", &E::Augen_zeigen, Art::Schalter},
    {"Partei_zeigen", "Partei_zeigen", &E::Partei_zeigen, Art::Schalter},
    {"Geräusch", "Geräusch", &E::Geraeusch, Art::Schalter},
    {"Solis", "Solis", &E::Solis, Art::Schalter},
    // Both are forced on at every start, whatever the file says.
    {"Ef", "eF", &E::Ef, Art::Ungelesen},
    {"Gk", "gK", &E::Gk, Art::Ungelesen},
}};

bool Erlaubt(const Option& o, int wert) {
    switch (o.art) {
        case Art::Schalter: return wert >= -1 && wert <= 1;
        case Art::Bereich: return wert >= o.lo && wert <= o.hi;
        case Art::Spielzahl: return wert >= 4 && wert <= 96 && wert % 4 == 0;
        case Art::Farbe: return wert >= 0 && wert <= 0xFFFFFF;
        case Art::Beliebig: return true;
        case Art::Ungelesen: return false;
    }
    return false;
}

std::string Text(const Profildatei& p, const std::string& schluessel, const std::string& vorgabe) {
    std::string text = TextAusWert(p.Wert(Abschnitt, schluessel), vorgabe);
    return ProfilTextBereinigen(text);
}

int Lesen(const Profildatei& p, const Option& o, int vorgabe) {
    int wert = 0;
    if (o.art == Art::Farbe) {
        const auto gerundet = GanzzahlGerundet(Zahlenwert(Text(p, o.lesename, ZahlText(vorgabe))));
        if (!gerundet) return vorgabe;
        wert = *gerundet;
    } else {
        wert = ZahlAusWert(p.Wert(Abschnitt, o.lesename), vorgabe);
    }
    return Erlaubt(o, wert) ? wert : vorgabe;
}

bool IstStil(int wert) { return wert == 0 || wert == 2 || wert == 4 || wert == 8; }

}  // namespace

void OptionenLesen(Tisch& t, const std::string& datei) {
    Profildatei p;
    p.Laden(ProfilPfad(datei));  // unreadable: empty, every key takes its default
    const Einstellungen vorgabe{};
    Einstellungen& e = t.Einst;

    for (int s = 1; s <= 4; ++s) {
        const std::string name = Text(p, "Name" + std::to_string(s), vorgabe.Spielername[s]);
        e.Spielername[s] = name.empty() ? vorgabe.Spielername[s] : name;
        const int stil = ZahlAusWert(p.Wert(Abschnitt, "charakter" + std::to_string(s)), vorgabe.Spielstil[s]);
        e.Spielstil[s] = IstStil(stil) ? stil : vorgabe.Spielstil[s];
    }
    for (const Option& o : Optionen)
        if (o.art != Art::Ungelesen) e.*o.feld = Lesen(p, o, vorgabe.*o.feld);

    if (!(t.ports.ton != nullptr && t.ports.ton->Verfuegbar())) {
        e.Sprachausgabe = 0;
        e.Geraeusch = 0;
    }
    t.Prog.Kartenfaktor = 1.3142858;
    t.Prog.GrosseKartenErlaubt = -1;
    e.Ef = -1;
    e.Gk = -1;
    t.Kartenzahl = e.Scharfer_Lumo != 0 ? 40 : 48;
    e.KontraReZugelassen = e.Kontra > 0 ? -1 : 0;
    e.LimitZugelassen = e.Limit > 0 ? -1 : 0;
}

void EinstellungenLaden(Tisch& t) { OptionenLesen(t, Einstellungsdatei); }

bool EinstellungenSchreiben(const Tisch& t, const Einstellungen& a, const std::string& datei) {
    const std::string pfad = ProfilPfad(datei);
    Profildatei p;
    // A file we cannot read is not overwritten: its other keys would be lost.
    if (!p.Laden(pfad)) return false;
    p.Setzen(Abschnitt, "Programm", t.Prog.Programmtitel);
    for (int s = 1; s <= 4; ++s) {
        p.Setzen(Abschnitt, "Name" + std::to_string(s), a.Spielername[s]);
        p.Setzen(Abschnitt, "charakter" + std::to_string(s), ZahlText(a.Spielstil[s]));
    }
    p.Setzen(Abschnitt, "Versionsnr", ZahlText(200));
    for (const Option& o : Optionen) p.Setzen(Abschnitt, o.schluessel, ZahlText(a.*o.feld));
    return p.Speichern(pfad);
}

bool WillkommenSchreiben(Tisch& t, int wert) {
    if (t.Einst.Willkommen == wert) return true;
    t.Einst.Willkommen = wert;
    return ProfilTextSchreiben(Einstellungsdatei, Abschnitt, "Willkommen", ZahlText(wert));
}

std::string ProfilTextBereinigen(std::string& text) {
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    return text.substr(0, text.find('\0'));
}

int HakenGesetzt(int wert) { return wert == 1 ? -1 : 0; }

}  // namespace dozo
