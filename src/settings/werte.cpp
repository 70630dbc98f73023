/*
 * Builds the two shared key readers on top of the profile: ProfilText cuts and cleans a text
 * value, and ProfilWert turns a value into a number that the field's Wertregel accepts.
 */
#include "settings/werte.h"

#include "settings/optionen.h"

namespace dozo {

std::string ProfilText(const Profildatei& p, std::string_view abschnitt, const std::string& schluessel,
                       const std::string& vorgabe) {
    std::string text = TextAusWert(p.Wert(abschnitt, schluessel), vorgabe);
    return ProfilTextBereinigen(text);
}

int ProfilWert(const Profildatei& p, std::string_view abschnitt, const std::string& schluessel, const Wertregel& r,
               int vorgabe) {
    std::optional<int> wert;
    // A colour goes through Val and halves-to-even rounding, so "&HFF" or "1.5E3" count as
    // numbers; the default enters as its Str$ text.
    if (r.art == Wertart::Farbe)
        wert = GanzzahlGerundet(Zahlenwert(ProfilText(p, abschnitt, schluessel, ZahlText(vorgabe))));
    else
        wert = ZahlAusWert(p.Wert(abschnitt, schluessel), vorgabe);
    return wert && r.Erlaubt(*wert) ? *wert : vorgabe;
}

}  // namespace dozo
