#include "settings/werte.h"

#include "settings/optionen.h"

namespace dozo {

bool WertErlaubt(const Wertregel& r, int wert) {
    switch (r.art) {
        case Wertart::Schalter: return wert >= -1 && wert <= 1;
        case Wertart::Bereich: return wert >= r.lo && wert <= r.hi;
        case Wertart::Spielzahl: return wert >= 4 && wert <= 96 && wert % 4 == 0;
        case Wertart::Farbe: return wert >= 0 && wert <= 0xFFFFFF;
        case Wertart::Beliebig: return true;
    }
    return false;
}

std::string ProfilText(const Profildatei& p, std::string_view abschnitt, const std::string& schluessel,
                       const std::string& vorgabe) {
    std::string text = TextAusWert(p.Wert(abschnitt, schluessel), vorgabe);
    return ProfilTextBereinigen(text);
}

int ProfilWert(const Profildatei& p, std::string_view abschnitt, const std::string& schluessel, const Wertregel& r,
               int vorgabe) {
    std::optional<int> wert;
    if (r.art == Wertart::Farbe)
        wert = GanzzahlGerundet(Zahlenwert(ProfilText(p, abschnitt, schluessel, ZahlText(vorgabe))));
    else
        wert = ZahlAusWert(p.Wert(abschnitt, schluessel), vorgabe);
    return wert && WertErlaubt(r, *wert) ? *wert : vorgabe;
}

bool IstStil(int wert) { return wert == 0 || wert == 2 || wert == 4 || wert == 8; }

}  // namespace dozo
