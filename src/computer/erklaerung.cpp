#include "computer/erklaerung.h"

#include "game/tisch.h"

namespace dozo {

// The texts come as views, so that a literal costs no string outside
// explanation mode.
void Erklaeren(Tisch& t, Kanal k, std::string_view routine, std::string_view code, std::string_view text) {
    t.Zensus.Regelcode = code;
    if (t.Erklaerungsmodus() && t.ports.erklaerung)
        t.ports.erklaerung->Meldung(k, std::string(routine), std::string(code), std::string(text));
}

void Hinweisen(Tisch& t, Kanal k, std::string_view routine, std::string_view text) {
    if (t.Erklaerungsmodus() && t.ports.erklaerung)
        t.ports.erklaerung->Meldung(k, std::string(routine), "", std::string(text));
}

std::string Stichposition(const Tisch& t) {
    static const char* const namen[] = {"VH", "ZH", "DH", "HH"};
    const int n = t.StichKartenzahl;
    return (n >= 0 && n <= 3) ? namen[n] : "";
}

}  // namespace dozo
