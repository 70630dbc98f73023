#include "settings/regelsatz.h"

#include <cerrno>

#include "game/programmtexte.h"
#include "settings/optionen.h"
#include "settings/profil.h"
#include "settings/werte.h"

namespace dozo {

namespace {

constexpr const char* Abschnitt = "Optionen";

// Pflichtsolo is read by the key it is written with; a file that holds only
// the older "Solo" gives that one.
int Lesen(const Profildatei& p, const Regelfeld& f, int vorgabe) {
    const char* name = f.schluessel;
    if (f.frueher && !p.Wert(Abschnitt, name)) name = f.frueher;
    return ProfilWert(p, Abschnitt, name, f.regel, vorgabe);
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
    if (ProfilText(p, Abschnitt, "Programm", "Fehler") != Programmtitel)
        return {Regelsatzergebnis::KeinRegelsatz, 0};
    if (ZahlAusWert(p.Wert(Abschnitt, "Versionsnr"), 0) != 200) return {Regelsatzergebnis::Veraltet, 0};

    // Everything is read into a copy first: the edit copy changes as a whole.
    Einstellungen neu = arbeitskopie;
    for (int s = 1; s <= 4; ++s) {
        const std::string name = ProfilText(p, Abschnitt, "Name" + std::to_string(s), neu.Spielername[s]);
        if (!name.empty()) neu.Spielername[s] = name;
        // The style's default is the live style, not the edit one.
        neu.Spielstil[s] = ProfilWert(p, Abschnitt, "charakter" + std::to_string(s), Stilwerte, t.Einst.Spielstil[s]);
    }
    // Every stored key, those the start does not read as well.
    for (const Regelfeld& f : Regelfelder)
        if (f.schluessel) neu.*f.feld = Lesen(p, f, neu.*f.feld);
    if (!t.ports.ton->Verfuegbar()) {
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
