#include "settings/regelsatz.h"

#include <array>
#include <cerrno>

#include "settings/optionen.h"
#include "settings/profil.h"

namespace dozo {

namespace {

constexpr const char* Abschnitt = "Optionen";

// What a value from a file may be. A rule-set file comes from anywhere: a
// value the setting cannot take keeps the edit copy's value, so no file can
// put a back, a deck or a partie length into the dialog that it cannot show.
enum class Art {
    Schalter,   // -1, 0 or 1 (the rules copy treats only -1 as on)
    Bereich,    // lo..hi
    Spielzahl,  // 4..96 in steps of 4
    Farbe,      // an RGB value read as a numeric literal
    Beliebig,   // any number ("Willkommen": any non-zero is on)
};

struct Schluessel {
    const char* name;  // as read; names match without case
    int Einstellungen::*feld;
    Art art;
    int lo = 0;
    int hi = 0;
};

using E = Einstellungen;

// The keys after the names and styles, in the order they are read. The
// writer stores Pflichtsolo as "Pflichtsolo"; the reader takes "Solo".
constexpr std::array<Schluessel, 49> Schluesselliste{{
    {"Abr_Option", &E::Abr_Option, Art::Bereich, 1, 2},
    {"Sprachausgabe", &E::Sprachausgabe, Art::Schalter},
    {"Geräusch", &E::Geraeusch, Art::Schalter},
    {"Signal", &E::Signal, Art::Schalter},
    {"Ende_bei", &E::Ende_bei, Art::Bereich, 0, 999},
    {"Ende_nach", &E::Ende_nach, Art::Spielzahl},
    {"Vorhand", &E::Vorhand, Art::Bereich, 0, 1},
    {"Kontra", &E::Kontra, Art::Bereich, 0, 5},
    {"Limit", &E::Limit, Art::Bereich, 0, 5},
    {"HerzZehn", &E::HerzZehn, Art::Schalter},
    {"Joker", &E::Joker, Art::Schalter},
    {"Solo", &E::Pflichtsolo, Art::Schalter},
    {"Vh_Solo", &E::Vh_Solo, Art::Schalter},
    {"Hh_n_Solo", &E::Hh_n_solo, Art::Schalter},
    {"Bockrunden", &E::Bockrunden, Art::Schalter},
    {"Animation", &E::Animation, Art::Schalter},
    {"Kartenbild", &E::Kartenbild, Art::Bereich, 1, 2},
    {"Rückseite", &E::Rueckseite, Art::Bereich, 1, 8},
    {"Boxen", &E::Boxen, Art::Schalter},
    {"Automatic", &E::Automatic, Art::Schalter},
    {"Iconen", &E::Iconen, Art::Schalter},
    {"Karten", &E::Karten, Art::Schalter},
    {"Einsammeln", &E::Einsammeln, Art::Schalter},
    {"Willkommen", &E::Willkommen, Art::Beliebig},
    {"Sopu_Fuchs", &E::Sopu_Fuchs, Art::Schalter},
    {"Sopu_doppelfuchs", &E::Sopu_doppelfuchs, Art::Schalter},
    {"Sopu_karlchen", &E::Sopu_karlchen, Art::Schalter},
    {"Sopu_doppelkarlchen", &E::Sopu_doppelkarlchen, Art::Schalter},
    {"Sopu_lumo_b_Solo", &E::Sopu_lumo_b_Solo, Art::Schalter},
    {"Sopu_Dollenschlag", &E::Sopu_Dollenschlag, Art::Schalter},
    {"Sopu_Herzstich", &E::Sopu_Herzstich, Art::Schalter},
    {"DaBu_Solo", &E::DaBu_Solo, Art::Schalter},
    {"Neunerwerfen", &E::Neunerwerfen, Art::Schalter},
    {"Koenigewerfen", &E::Koenigewerfen, Art::Schalter},
    {"Armut", &E::Armut, Art::Schalter},
    {"Scharfer_Lumo", &E::Scharfer_Lumo, Art::Schalter},
    {"Zwei_Schweine", &E::Zwei_Schweine, Art::Schalter},
    {"Schweine_ansagen", &E::Schweine_ansagen, Art::Schalter},
    {"Schweine_b_TrSolo", &E::Schweine_b_TrSolo, Art::Schalter},
    {"Supersau", &E::Supersau, Art::Schalter},
    {"Stille_befoerderung", &E::Stille_befoerderung, Art::Schalter},
    {"Vollbild", &E::Vollbild, Art::Schalter},
    {"Augen_zeigen", &E::Augen_zeigen, Art::Schalter},
    {"Partei_zeigen", &E::Partei_zeigen, Art::Schalter},
    {"Solis", &E::Solis, Art::Schalter},
    {"gK", &E::Gk, Art::Schalter},
    {"eF", &E::Ef, Art::Schalter},
    {"Hintergrund", &E::Hintergrund, Art::Farbe},
    {"Vordergrund", &E::Vordergrund, Art::Farbe},
}};

bool Erlaubt(const Schluessel& s, int wert) {
    switch (s.art) {
        case Art::Schalter: return wert >= -1 && wert <= 1;
        case Art::Bereich: return wert >= s.lo && wert <= s.hi;
        case Art::Spielzahl: return wert >= 4 && wert <= 96 && wert % 4 == 0;
        case Art::Farbe: return wert >= 0 && wert <= 0xFFFFFF;
        case Art::Beliebig: return true;
    }
    return false;
}

std::string Text(const Profildatei& p, const std::string& schluessel, const std::string& vorgabe) {
    std::string text = TextAusWert(p.Wert(Abschnitt, schluessel), vorgabe);
    return ProfilTextBereinigen(text);
}

int Lesen(const Profildatei& p, const Schluessel& s, int vorgabe) {
    int wert = 0;
    if (s.art == Art::Farbe) {
        const auto gerundet = GanzzahlGerundet(Zahlenwert(Text(p, s.name, ZahlText(vorgabe))));
        if (!gerundet) return vorgabe;
        wert = *gerundet;
    } else {
        wert = ZahlAusWert(p.Wert(Abschnitt, s.name), vorgabe);
    }
    return Erlaubt(s, wert) ? wert : vorgabe;
}

bool IstStil(int wert) { return wert == 0 || wert == 2 || wert == 4 || wert == 8; }

}  // namespace

Regelsatzantwort EinstellungsdateiLesen(Tisch& t, Einstellungen& arbeitskopie, const std::string& datei) {
    Profildatei p;
    errno = 0;
    if (!p.Laden(ProfilPfad(datei))) return {Regelsatzergebnis::Fehler, errno != 0 ? errno : EIO};

    // The comparison respects case: a title in other letters is no rule set of ours.
    if (Text(p, "Programm", "Fehler") != t.Prog.Programmtitel) return {Regelsatzergebnis::KeinRegelsatz, 0};
    if (ZahlAusWert(p.Wert(Abschnitt, "Versionsnr"), 0) != 200) return {Regelsatzergebnis::Veraltet, 0};

    // Everything is read into a copy first: the edit copy changes as a whole.
    Einstellungen neu = arbeitskopie;
    for (int s = 1; s <= 4; ++s) {
        const std::string name = Text(p, "Name" + std::to_string(s), neu.Spielername[s]);
        if (!name.empty()) neu.Spielername[s] = name;
        // The style's default is the live style, not the edit one.
        const int live = t.Einst.Spielstil[s];
        const int stil = ZahlAusWert(p.Wert(Abschnitt, "charakter" + std::to_string(s)), live);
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
