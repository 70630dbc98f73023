#include "settings/optionen.h"

#include <array>

#include "settings/profil.h"
#include "settings/werte.h"

namespace dozo {

namespace {

constexpr const char* Abschnitt = "Optionen";

// Written, never read back (the entries say so with gelesen = false).
constexpr Wertregel Ungelesen{Wertart::Beliebig};

struct Option {
    const char* schluessel;  // as written
    const char* lesename;    // as read (the same key; names match without case)
    int Einstellungen::*feld;
    Wertregel regel;
    bool gelesen = true;
};

using E = Einstellungen;

// The option keys in the order in which the file stores them.
constexpr std::array<Option, 49> Optionen{{
    {"Abr_Option", "Abr_Option", &E::Abr_Option, {Wertart::Bereich, 1, 2}},
    {"Ende_bei", "Ende_bei", &E::Ende_bei, {Wertart::Bereich, EndeBeiKleinste, EndeBeiGroesste}},
    {"Ende_nach", "Ende_nach", &E::Ende_nach, {Wertart::Spielzahl}},
    {"Vorhand", "Vorhand", &E::Vorhand, {Wertart::Bereich, 0, 1}},
    {"Kontra", "Kontra", &E::Kontra, {Wertart::Bereich, 0, 5}},
    {"Limit", "Limit", &E::Limit, {Wertart::Bereich, 0, 5}},
    {"HerzZehn", "HerzZehn", &E::HerzZehn, {Wertart::Schalter}},
    {"Joker", "Joker", &E::Joker, {Wertart::Schalter}},
    {"Pflichtsolo", "Pflichtsolo", &E::Pflichtsolo, Ungelesen, false},
    {"Vh_Solo", "Vh_Solo", &E::Vh_Solo, {Wertart::Schalter}},
    {"Bockrunden", "Bockrunden", &E::Bockrunden, {Wertart::Schalter}},
    {"Kartenbild", "Kartenbild", &E::Kartenbild, {Wertart::Bereich, 1, 2}},
    {"Hintergrund", "Hintergrund", &E::Hintergrund, {Wertart::Farbe}},
    {"Vordergrund", "Vordergrund", &E::Vordergrund, {Wertart::Farbe}},
    {"Animation", "Animation", &E::Animation, {Wertart::Schalter}},
    {"Boxen", "Boxen", &E::Boxen, {Wertart::Schalter}},
    {"Automatic", "Automatic", &E::Automatic, {Wertart::Schalter}},
    {"Iconen", "Iconen", &E::Iconen, {Wertart::Schalter}},
    {"Karten", "Karten", &E::Karten, {Wertart::Schalter}},
    {"Einsammeln", "Einsammeln", &E::Einsammeln, {Wertart::Schalter}},
    {"Willkommen", "Willkommen", &E::Willkommen, {Wertart::Beliebig}},
    {"Hh_n_solo", "Hh_n_Solo", &E::Hh_n_solo, {Wertart::Schalter}},
    {"Rückseite", "Rückseite", &E::Rueckseite, {Wertart::Bereich, 1, 8}},
    {"Sprachausgabe", "Sprachausgabe", &E::Sprachausgabe, {Wertart::Schalter}},
    {"Signal", "Signal", &E::Signal, {Wertart::Schalter}},
    {"Sopu_Fuchs", "Sopu_Fuchs", &E::Sopu_Fuchs, {Wertart::Schalter}},
    {"Sopu_doppelfuchs", "Sopu_doppelfuchs", &E::Sopu_doppelfuchs, {Wertart::Schalter}},
    {"Sopu_karlchen", "Sopu_karlchen", &E::Sopu_karlchen, {Wertart::Schalter}},
    {"Sopu_doppelkarlchen", "Sopu_doppelkarlchen", &E::Sopu_doppelkarlchen, {Wertart::Schalter}},
    {"Sopu_lumo_b_Solo", "Sopu_lumo_b_Solo", &E::Sopu_lumo_b_Solo, {Wertart::Schalter}},
    {"Sopu_Dollenschlag", "Sopu_Dollenschlag", &E::Sopu_Dollenschlag, {Wertart::Schalter}},
    {"Sopu_Herzstich", "Sopu_Herzstich", &E::Sopu_Herzstich, {Wertart::Schalter}},
    {"DaBu_Solo", "DaBu_Solo", &E::DaBu_Solo, {Wertart::Schalter}},
    {"Neunerwerfen", "Neunerwerfen", &E::Neunerwerfen, {Wertart::Schalter}},
    {"Koenigewerfen", "Koenigewerfen", &E::Koenigewerfen, {Wertart::Schalter}},
    {"Armut", "Armut", &E::Armut, {Wertart::Schalter}},
    {"Scharfer_Lumo", "Scharfer_Lumo", &E::Scharfer_Lumo, {Wertart::Schalter}},
    {"Zwei_Schweine", "Zwei_Schweine", &E::Zwei_Schweine, {Wertart::Schalter}},
    {"Schweine_ansagen", "Schweine_ansagen", &E::Schweine_ansagen, {Wertart::Schalter}},
    {"Schweine_b_TrSolo", "Schweine_b_TrSolo", &E::Schweine_b_TrSolo, {Wertart::Schalter}},
    {"Supersau", "Supersau", &E::Supersau, {Wertart::Schalter}},
    {"Stille_befoerderung", "Stille_befoerderung", &E::Stille_befoerderung, {Wertart::Schalter}},
    {"Vollbild", "Vollbild", &E::Vollbild, {Wertart::Schalter}},
    {"Augen_zeigen", "Augen_zeigen", &E::Augen_zeigen, {Wertart::Schalter}},
    {"Partei_zeigen", "Partei_zeigen", &E::Partei_zeigen, {Wertart::Schalter}},
    {"Geräusch", "Geräusch", &E::Geraeusch, {Wertart::Schalter}},
    {"Solis", "Solis", &E::Solis, {Wertart::Schalter}},
    // Both are forced on at every start, whatever the file says.
    {"Ef", "eF", &E::Ef, Ungelesen, false},
    {"Gk", "gK", &E::Gk, Ungelesen, false},
}};

}  // namespace

void OptionenLesen(Tisch& t, const std::string& datei) {
    Profildatei p;
    p.Laden(ProfilPfad(datei));  // unreadable: empty, every key takes its default
    const Einstellungen vorgabe{};
    Einstellungen& e = t.Einst;

    for (int s = 1; s <= 4; ++s) {
        const std::string name = ProfilText(p, Abschnitt, "Name" + std::to_string(s), vorgabe.Spielername[s]);
        e.Spielername[s] = name.empty() ? vorgabe.Spielername[s] : name;
        const int stil = ProfilWert(p, Abschnitt, "charakter" + std::to_string(s), {Wertart::Beliebig},
                                    vorgabe.Spielstil[s]);
        e.Spielstil[s] = IstStil(stil) ? stil : vorgabe.Spielstil[s];
    }
    for (const Option& o : Optionen)
        if (o.gelesen) e.*o.feld = ProfilWert(p, Abschnitt, o.lesename, o.regel, vorgabe.*o.feld);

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
