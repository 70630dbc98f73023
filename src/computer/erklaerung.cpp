#include "computer/erklaerung.h"

#include "game/tisch.h"

namespace dozo {

void Erklaeren(Tisch& t, Kanal k, const std::string& routine, const std::string& code,
               const std::string& text) {
    t.Zensus.Regelcode = code;
    if (t.Erklaerungsmodus() && t.ports.erklaerung) t.ports.erklaerung->Meldung(k, routine, code, text);
}

void Hinweisen(Tisch& t, Kanal k, const std::string& routine, const std::string& text) {
    if (t.Erklaerungsmodus() && t.ports.erklaerung) t.ports.erklaerung->Meldung(k, routine, "", text);
}

std::string Stichposition(const Tisch& t) {
    static const char* const namen[] = {"VH", "ZH", "DH", "HH"};
    const int n = t.StichKartenzahl;
    return (n >= 0 && n <= 3) ? namen[n] : "";
}

}  // namespace dozo
