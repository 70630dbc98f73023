#include "game/symbole.h"

#include <string>

#include "game/tisch.h"
#include "game/ton.h"

namespace dozo {

namespace {

constexpr int ProReihe = 8;

int ErsterPlatz(int sitz) { return ProReihe * (sitz - 1) + 1; }
int LetzterPlatz(int sitz) { return ProReihe * sitz; }
bool GueltigerSitz(int sitz) { return sitz >= 1 && sitz <= 4; }

Symbol& Platz(Tisch& t, int i) { return t.Symbolliste[static_cast<std::size_t>(i)]; }

// The view is told through hooks that take the state writable; the list is
// the game's, so whatever a view writes into it is undone.
template <typename F>
void AnsichtMelden(Tisch& t, F&& melden) {
    const auto liste = t.Symbolliste;
    const auto frei = t.NaechsterIconplatz;
    melden();
    t.Symbolliste = liste;
    t.NaechsterIconplatz = frei;
}

int Gezeigt(const Tisch& t, int sitz) { return t.Spieler[static_cast<std::size_t>(sitz)].GezeigtePartei; }

// The view learns of a resolved icon with the pointers, at the end of
// ParteizeigerSetzen.
void Leeren(Tisch& t, int i) { Platz(t, i) = Symbol{}; }

// The resolved icon is shown large for half a second; no input is taken
// meanwhile. The clip does not hold the flash up.
void Aufblinken(Tisch& t, int i, int neueArt, bool erstWarten) {
    if (t.Einst.Sprachausgabe == -1) TonAbspielen(t, 49, false);
    Anzeige& a = *t.ports.anzeige;
    const int r = IconReihe(i);
    a.IconVergroessern(t, i, true);
    if (erstWarten) t.ports.zeit->Ruhen(500);
    Platz(t, i).Art = neueArt;
    Platz(t, i).Sitz = r;
    a.IconVergroessern(t, i, true);
    if (!erstWarten) t.ports.zeit->Ruhen(500);
    a.IconVergroessern(t, i, false);
}

}  // namespace

int IconReihe(int platz) { return (platz >= 1 && platz <= 32) ? (platz - 1) / ProReihe + 1 : 0; }

int FreiesIconSuchen(const Tisch& t, int sitz) {
    if (!GueltigerSitz(sitz)) return 0;
    for (int i = ErsterPlatz(sitz); i <= LetzterPlatz(sitz); ++i)
        if (t.Symbolliste[static_cast<std::size_t>(i)].Art == 0) return i;
    return 0;
}

int IconSetzen(Tisch& t, int sitz, int art) {
    if (!GueltigerSitz(sitz) || art <= 0) return 0;
    int k = t.NaechsterIconplatz[static_cast<std::size_t>(sitz)];
    // The remembered place is taken only while it is the seat's and free: a
    // full row never loses an icon it has recorded.
    if (IconReihe(k) != sitz || Platz(t, k).Art != 0) k = FreiesIconSuchen(t, sitz);
    if (k == 0) {
        t.ports.anzeige->InfoZeigen(t,
                                    "Kein freies ICON für Spieler " + std::to_string(sitz) +
                                        " gefunden! Es kann evtl. zu Darstellungsfehlern kommen!",
                                    0);
        return 0;
    }
    Platz(t, k) = Symbol{art, sitz, t.FertigeStiche + 1};
    const int naechster = FreiesIconSuchen(t, sitz);
    t.NaechsterIconplatz[static_cast<std::size_t>(sitz)] = naechster != 0 ? naechster : ErsterPlatz(sitz);
    AnsichtMelden(t, [&] { t.ports.anzeige->IconSetzen(t, sitz, art); });
    return k;
}

void IconEntfernen(Tisch& t, int sitz, int art) {
    if (!GueltigerSitz(sitz)) return;
    if (art == SchweineSymbol && t.FertigeStiche >= 0 && t.FertigeStiche < 12)
        t.Protokoll[static_cast<std::size_t>(t.FertigeStiche + 1)].ProtokollSchweine = t.Schweinebesitzer;
    for (int i = ErsterPlatz(sitz); i <= LetzterPlatz(sitz); ++i) {
        Symbol& s = Platz(t, i);
        if (s.Art != art || s.Sitz != sitz) continue;
        s = Symbol{};
        t.NaechsterIconplatz[static_cast<std::size_t>(sitz)] = i;
        break;
    }
    AnsichtMelden(t, [&] { t.ports.anzeige->IconEntfernen(t, sitz, art); });
}

void IconsZuruecksetzen(Tisch& t) {
    t.Symbolliste = {};
    for (int s = 1; s <= 4; ++s) t.NaechsterIconplatz[static_cast<std::size_t>(s)] = ErsterPlatz(s);
}

int Zeigerbild(int sitz, int partei) {
    const int ungerade = (sitz == 1 || sitz == 3) ? 1 : 0;
    switch (partei) {
        case KontraPartei: return 4 - ungerade;
        case RePartei:
        case Solist: return 6 - ungerade;
        default: return 2 - ungerade;
    }
}

void ParteizeigerSetzen(Tisch& t) {
    const bool zweiAlte = t.Spieler[1].KreuzdamenImBlatt == 2 && t.HochzeitAktiv == 0 && t.SoloSpiel == 0;
    if (zweiAlte)
        for (int s = 1; s <= 4; ++s)
            if (t.Spieler[s].GezeigtePartei == 0) t.Spieler[s].GezeigtePartei = KontraPartei;

    int reGezeigt = 0;
    for (int j = 1; j <= 4; ++j) {
        Spielerstand& st = t.Spieler[j];
        const int a = Zeigerbild(j, st.GezeigtePartei);
        if (st.GezeigtePartei == RePartei || st.GezeigtePartei == Solist) ++reGezeigt;
        // After the first trick a guess of the human's stays on a seat whose
        // party is still not shown.
        if (t.FertigeStiche > 0 && st.Zeigerbild >= 7 && a <= 2) continue;
        st.Zeigerbild = a;
    }

    if (reGezeigt == 2) {
        bool fehler = false;
        for (int j = 1; j <= 4; ++j) {
            Spielerstand& st = t.Spieler[j];
            st.GezeigtePartei = st.Partei;
            if (st.Partei == KontraPartei || st.Partei == RePartei)
                st.Zeigerbild = Zeigerbild(j, st.Partei);
            else
                fehler = true;
        }
        if (fehler) t.ports.anzeige->InfoZeigen(t, "Fehler nichts bekannt beim Parteizeiger ermitteln!", 0);
    }

    bool alle = true;
    for (int j = 1; j <= 4; ++j) alle = alle && t.Spieler[j].GezeigtePartei != 0;
    if (alle) t.ParteienBekannt = -1;

    ParteiIconsAktualisieren(t);
    ParteiIconsAbgleichen(t);
    AnsichtMelden(t, [&] { t.ports.anzeige->ParteizeigerSetzen(t); });
}

void ParteiIconsAktualisieren(Tisch& t) {
    for (int i = 1; i <= 32; ++i) {
        const Symbol s = Platz(t, i);
        const int r = IconReihe(i), v = s.Sitz;
        if (s.Art != FuchsVorlaeufig || v < 1 || v > 4) continue;
        // A provisional fox names the seat it was caught from, never the
        // winner himself; one that names its own row is the fox of the last
        // trick, a point already made, and stays.
        if (v == r) continue;
        if (Gezeigt(t, r) <= 0 || Gezeigt(t, v) <= 0) continue;
        if (Gezeigt(t, r) == Gezeigt(t, v)) {
            Leeren(t, i);
            continue;
        }
        if (t.ParteienBekannt != -1 && !(t.Spieler[1].Partei == RePartei && v == 1)) continue;
        Aufblinken(t, i, FuchsSymbol, true);
    }
    if (t.StilleHochzeit > 1 && t.ParteienBekannt == -1)
        for (int i = 1; i <= 32; ++i)
            if (Platz(t, i).Art == FuchsVorlaeufig || Platz(t, i).Art == FuchsSymbol) Leeren(t, i);
}

void ParteiIconsAbgleichen(Tisch& t) {
    for (int i = 1; i <= 32; ++i) {
        const Symbol s = Platz(t, i);
        const int r = IconReihe(i), v = s.Sitz;
        if (s.Art != DolleVorlaeufig || v < 1 || v > 4) continue;
        if (Gezeigt(t, r) <= 0 || Gezeigt(t, v) <= 0) continue;
        if (Gezeigt(t, r) == Gezeigt(t, v))
            Leeren(t, i);
        else
            Aufblinken(t, i, DolleSymbol, false);
    }
}

}  // namespace dozo
