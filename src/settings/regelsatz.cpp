#include "settings/regelsatz.h"

#include <array>
#include <cerrno>

#include "settings/optionen.h"
#include "settings/profil.h"
#include "settings/werte.h"

namespace dozo {

namespace {

constexpr const char* Abschnitt = "Optionen";

struct Schluessel {
    const char* name;  // as read; names match without case
    int Einstellungen::*feld;
    Wertregel regel;
    // A key older files hold instead, read when `name` is missing.
    const char* frueher = nullptr;
};

using E = Einstellungen;

// The keys after the names and styles, in the order they are read.
// Pflichtsolo is read by the key it is written with; a file that holds only
// the older "Solo" gives that one.
constexpr std::array<Schluessel, 49> Schluesselliste{{
    {"Abr_Option", &E::Abr_Option, {Wertart::Bereich, 1, 2}},
    {"Sprachausgabe", &E::Sprachausgabe, {Wertart::Schalter}},
    {"Geräusch", &E::Geraeusch, {Wertart::Schalter}},
    {"Signal", &E::Signal, {Wertart::Schalter}},
    {"Ende_bei", &E::Ende_bei, {Wertart::Bereich, EndeBeiKleinste, EndeBeiGroesste}},
    {"Ende_nach", &E::Ende_nach, {Wertart::Spielzahl}},
    {"Vorhand", &E::Vorhand, {Wertart::Bereich, 0, 1}},
    {"Kontra", &E::Kontra, {Wertart::Bereich, 0, 5}},
    {"Limit", &E::Limit, {Wertart::Bereich, 0, 5}},
    {"HerzZehn", &E::HerzZehn, {Wertart::Schalter}},
    {"Joker", &E::Joker, {Wertart::Schalter}},
    {"Pflichtsolo", &E::Pflichtsolo, {Wertart::Schalter}, "Solo"},
    {"Vh_Solo", &E::Vh_Solo, {Wertart::Schalter}},
    {"Hh_n_Solo", &E::Hh_n_solo, {Wertart::Schalter}},
    {"Bockrunden", &E::Bockrunden, {Wertart::Schalter}},
    {"Animation", &E::Animation, {Wertart::Schalter}},
    {"Kartenbild", &E::Kartenbild, {Wertart::Bereich, 1, 2}},
    {"Rückseite", &E::Rueckseite, {Wertart::Bereich, 1, 8}},
    {"Boxen", &E::Boxen, {Wertart::Schalter}},
    {"Automatic", &E::Automatic, {Wertart::Schalter}},
    {"Iconen", &E::Iconen, {Wertart::Schalter}},
    {"Karten", &E::Karten, {Wertart::Schalter}},
    {"Einsammeln", &E::Einsammeln, {Wertart::Schalter}},
    {"Willkommen", &E::Willkommen, {Wertart::Beliebig}},
    {"Sopu_Fuchs", &E::Sopu_Fuchs, {Wertart::Schalter}},
    {"Sopu_doppelfuchs", &E::Sopu_doppelfuchs, {Wertart::Schalter}},
    {"Sopu_karlchen", &E::Sopu_karlchen, {Wertart::Schalter}},
    {"Sopu_doppelkarlchen", &E::Sopu_doppelkarlchen, {Wertart::Schalter}},
    {"Sopu_lumo_b_Solo", &E::Sopu_lumo_b_Solo, {Wertart::Schalter}},
    {"Sopu_Dollenschlag", &E::Sopu_Dollenschlag, {Wertart::Schalter}},
    {"Sopu_Herzstich", &E::Sopu_Herzstich, {Wertart::Schalter}},
    {"DaBu_Solo", &E::DaBu_Solo, {Wertart::Schalter}},
    {"Neunerwerfen", &E::Neunerwerfen, {Wertart::Schalter}},
    {"Koenigewerfen", &E::Koenigewerfen, {Wertart::Schalter}},
    {"Armut", &E::Armut, {Wertart::Schalter}},
    {"Scharfer_Lumo", &E::Scharfer_Lumo, {Wertart::Schalter}},
    {"Zwei_Schweine", &E::Zwei_Schweine, {Wertart::Schalter}},
    {"Schweine_ansagen", &E::Schweine_ansagen, {Wertart::Schalter}},
    {"Schweine_b_TrSolo", &E::Schweine_b_TrSolo, {Wertart::Schalter}},
    {"Supersau", &E::Supersau, {Wertart::Schalter}},
    {"Stille_befoerderung", &E::Stille_befoerderung, {Wertart::Schalter}},
    {"Vollbild", &E::Vollbild, {Wertart::Schalter}},
    {"Augen_zeigen", &E::Augen_zeigen, {Wertart::Schalter}},
    {"Partei_zeigen", &E::Partei_zeigen, {Wertart::Schalter}},
    {"Solis", &E::Solis, {Wertart::Schalter}},
    {"gK", &E::Gk, {Wertart::Schalter}},
    {"eF", &E::Ef, {Wertart::Schalter}},
    {"Hintergrund", &E::Hintergrund, {Wertart::Farbe}},
    {"Vordergrund", &E::Vordergrund, {Wertart::Farbe}},
}};

int Lesen(const Profildatei& p, const Schluessel& s, int vorgabe) {
    const char* name = s.name;
    if (s.frueher && !p.Wert(Abschnitt, name)) name = s.frueher;
    return ProfilWert(p, Abschnitt, name, s.regel, vorgabe);
}

}  // namespace

Regelsatzantwort EinstellungsdateiLesen(Tisch& t, Einstellungen& arbeitskopie, const std::string& datei) {
    Profildatei p;
    errno = 0;
    if (!p.Laden(ProfilPfad(datei))) {
        // A device, a pipe or a file far too large is no rule set of ours.
        if (errno == EINVAL || errno == EFBIG) return {Regelsatzergebnis::KeinRegelsatz, 0};
        return {Regelsatzergebnis::Fehler, errno != 0 ? errno : EIO};
    }

    // The comparison respects case: a title in other letters is no rule set of ours.
    if (ProfilText(p, Abschnitt, "Programm", "Fehler") != t.Prog.Programmtitel)
        return {Regelsatzergebnis::KeinRegelsatz, 0};
    if (ZahlAusWert(p.Wert(Abschnitt, "Versionsnr"), 0) != 200) return {Regelsatzergebnis::Veraltet, 0};

    // Everything is read into a copy first: the edit copy changes as a whole.
    Einstellungen neu = arbeitskopie;
    for (int s = 1; s <= 4; ++s) {
        const std::string name = ProfilText(p, Abschnitt, "Name" + std::to_string(s), neu.Spielername[s]);
        if (!name.empty()) neu.Spielername[s] = name;
        // The style's default is the live style, not the edit one.
        const int live = t.Einst.Spielstil[s];
        const int stil = ProfilWert(p, Abschnitt, "charakter" + std::to_string(s), {Wertart::Beliebig}, live);
        neu.Spielstil[s] = IstStil(stil) ? stil : live;
    }
    for (const Schluessel& s : Schluesselliste) neu.*s.feld = Lesen(p, s, neu.*s.feld);
    if (!(t.ports.ton != nullptr && t.ports.ton->Verfuegbar())) {
        neu.Sprachausgabe = 0;
        neu.Geraeusch = 0;
    }
    neu.KontraReZugelassen = neu.Kontra > 0 ? -1 : 0;
    neu.LimitZugelassen = neu.Limit > 0 ? -1 : 0;

    arbeitskopie = neu;
    t.Einst.BoxenAus = ~t.Einst.Boxen;
    return {Regelsatzergebnis::Gelesen, 0};
}

Regelsatzantwort EinstellungsdateiSchreiben(const Tisch& t, const Einstellungen& arbeitskopie,
                                            const std::string& datei) {
    errno = 0;
    if (EinstellungenSchreiben(t, arbeitskopie, datei)) return {Regelsatzergebnis::Gelesen, 0};
    return {Regelsatzergebnis::Fehler, errno != 0 ? errno : EIO};
}

std::string OrdnerVon(const std::string& pfad) {
    const auto schraeg = pfad.rfind('/');
    return schraeg == std::string::npos ? std::string() : pfad.substr(0, schraeg + 1);
}

}  // namespace dozo
