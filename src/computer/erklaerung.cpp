/*
 * Routes every rule's reason to the table. Erklaeren stores the rule code in t.Zensus.Regelcode
 * every time, and forwards routine, code and text to the explanation port only when Erklaerend
 * holds. Hinweisen forwards without touching the code. Codemerker takes a copy of Regelcode,
 * inline when it fits, so that a probe may overwrite it and Zuruecklegen can put it back.
 */
#include "computer/erklaerung.h"

#include <cstring>

#include "game/tisch.h"

namespace dozo {

// The texts come as views, so that a literal costs no string outside
// explanation mode.
void Erklaeren(Tisch& t, Kanal k, std::string_view routine, std::string_view code, std::string_view text) {
    t.Zensus.Regelcode = code;
    if (Erklaerend(t)) t.ports.erklaerung->Meldung(k, std::string(routine), std::string(code), std::string(text));
}

void Hinweisen(Tisch& t, Kanal k, std::string_view routine, std::string_view text) {
    if (Erklaerend(t)) t.ports.erklaerung->Meldung(k, std::string(routine), "", std::string(text));
}

bool Erklaerend(const Tisch& t) { return t.Erklaerungsmodus() && t.ports.erklaerung; }

std::string Verkettet(std::initializer_list<std::string_view> teile) {
    std::size_t n = 0;
    for (const std::string_view s : teile) n += s.size();
    std::string o;
    o.reserve(n);
    for (const std::string_view s : teile) o += s;
    return o;
}

std::string Stichposition(const Tisch& t) {
    static const char* const namen[] = {"VH", "ZH", "DH", "HH"};
    const int n = t.StichKartenzahl;
    // StichKartenzahl counts the cards already in the trick, so 0 means the seat leads (VH). Any
    // value outside 0..3 gives an empty string.
    return (n >= 0 && n <= 3) ? namen[n] : "";
}

Codemerker::Codemerker(const Tisch& t) {
    const std::string& c = t.Zensus.Regelcode;
    // The test is <=, so a code of exactly 47 characters still stays in place. No terminator is
    // written; laenge_ alone bounds the code.
    if (c.size() <= Platz) {
        std::memcpy(zeichen_, c.data(), c.size());
        laenge_ = static_cast<unsigned char>(c.size());
    } else {
        lang_ = c;
    }
}

std::string_view Codemerker::Code() const {
    // An empty lang_ means the code was kept in place. An empty code also lands here and gives an
    // empty view of length 0.
    return lang_.empty() ? std::string_view(zeichen_, laenge_) : std::string_view(lang_);
}

void Codemerker::Zuruecklegen(Tisch& t) const { t.Zensus.Regelcode = Code(); }

}  // namespace dozo
