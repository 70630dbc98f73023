/*
 * Moves settings between the live record t.Einst and the dialog's edit copy, and converts the
 * dialog's text and list values. ArbeitskopieFuellen and ArbeitskopieUebernehmen each copy the
 * whole record and carry a few fields across by hand. The small readers below check and convert
 * what the boxes hold, with TextAlsZahl as the common number reader.
 */
#include "settings/arbeitskopie.h"

#include <cctype>
#include <cmath>

#include "game/netzrolle.h"
#include "settings/optionen.h"
#include "settings/profil.h"
#include "settings/werte.h"

namespace dozo {

void ArbeitskopieFuellen(Einstellungen& a, const Tisch& t, int rueckseiteBeimLaden) {
    // Saved first because the assignment below overwrites the whole record.
    const int pflichtsolo = a.Pflichtsolo;
    const int boxenAus = a.BoxenAus;
    a = t.Einst;
    a.Rueckseite = rueckseiteBeimLaden;
    a.Pflichtsolo = pflichtsolo;
    a.BoxenAus = boxenAus;
}

void ArbeitskopieUebernehmen(Tisch& t, Einstellungen& a, bool lobbyVerbunden) {
    // A Kontra of 2 allows Kontra/Re (-1); a Kontra of 0 forbids it (0).
    a.KontraReZugelassen = a.Kontra > 0 ? -1 : 0;
    a.LimitZugelassen = a.Limit > 0 ? -1 : 0;
    for (int i = 1; i <= 4; ++i) a.Spielername[i] = NameBereinigt(a.Spielername[i], i);
    // Saved before the whole-record assignment, so a connected lobby keeps the adapter in use.
    const std::string adapter = t.Einst.Netzadapter;
    t.Einst = a;
    // Bitwise complement: Boxen -1 gives 0, and Boxen 0 gives -1.
    t.Einst.BoxenAus = ~t.Einst.Boxen;
    // While the lobby is connected the host's sockets are bound to the
    // lobby connection's address; that one stays.
    if (lobbyVerbunden) t.Einst.Netzadapter = adapter;
}

std::string NameBereinigt(const std::string& name, int sitz) {
    // Only spaces count as blank, and an empty text has no other character either.
    if (name.find_first_not_of(' ') == std::string::npos) return "Spieler" + std::to_string(sitz);
    return name;
}

int StilAusIndex(int index) {
    switch (index) {
        case 0: return 0;
        case 1: return 2;
        case 2: return 4;
        case 3: return 8;
        default: return -1;
    }
}

int IndexAusStil(int stil) {
    switch (stil) {
        case 0: return 0;
        case 2: return 1;
        case 4: return 2;
        case 8: return 3;
        default: return -1;
    }
}

bool PunktetextGueltig(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    const std::size_t ende = text.find_last_not_of(' ') + 1;
    // One sign, then digits with at most one dot or comma: "+12,5" passes, while "1.2.3" and a
    // lone "-" do not.
    if (text[i] == '+' || text[i] == '-') ++i;
    bool ziffer = false, punkt = false;
    for (; i < ende; ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            ziffer = true;
        } else if ((c == '.' || c == ',') && !punkt) {
            punkt = true;
        } else {
            return false;
        }
    }
    // The range is checked on the rounded value, so "999,6" is compared as 1000.
    const int wert = TextAlsZahl(text);
    return ziffer && wert >= EndeBeiKleinste && wert <= EndeBeiGroesste;
}

Portbefund PorttextPruefen(const std::string& text, bool verlassen) {
    const double wert = Zahlenwert(text);
    if (wert < 1) return Portbefund::NichtPositiv;
    // Values from SpielportGroesste + 1 upward are too large.
    if (wert >= SpielportGroesste + 1) return Portbefund::ZuGross;
    if (verlassen && wert < SpielportKleinste) return Portbefund::ZuKlein;
    return Portbefund::Gut;
}

Einstellungen EigeneEinstellungen(const Tisch& t, const Einstellungen& arbeitskopie, const std::string& inidatei) {
    Einstellungen a = arbeitskopie;
    // Offline, the edit copy goes to the file as it is.
    if (!Netzspiel(t)) return a;
    Einstellungen d;
    // A fresh record read from the file supplies the six fields that the table forces.
    OptionenEinlesen(d, inidatei);
    a.Spielername = d.Spielername;
    a.Spielstil = d.Spielstil;
    a.Boxen = d.Boxen;
    a.Automatic = d.Automatic;
    a.Karten = d.Karten;
    a.Einsammeln = d.Einsammeln;
    return a;
}

int TextAlsZahl(const std::string& text) {
    std::string s = text;
    for (char& c : s)
        if (c == ',') c = '.';
    // Commas become dots first, so "12,5" reads as 12.5 and rounds to 12 (halves to even); an
    // unreadable text gives 0.
    return GanzzahlGerundet(Zahlenwert(s)).value_or(0);
}

}  // namespace dozo
