#include "net/rahmen.h"

#include <cmath>

#include "game/zeichensatz.h"

namespace dozo {

std::string Rahmen(std::string_view tag, std::string_view daten) {
    std::string s;
    s.reserve(tag.size() + daten.size() + Endezeichen.size());
    s.append(tag).append(daten).append(Endezeichen);
    return s;
}

std::string Drahtform(std::string_view text) { return NachAnsi(text); }

std::string Drahtnachricht(std::string_view tag, std::string_view daten) { return Drahtform(Rahmen(tag, daten)); }

std::string WieGelesen(std::string_view text) { return AusAnsi(Drahtform(text)); }

namespace {

// Blanks that begin a message are dropped. They are dropped from the head of
// the buffer, which always starts a message, and never only from what
// happened to arrive together with the terminator before them: so the same
// bytes make the same messages however the stream is split.
void KopfLeeren(std::string& puffer) {
    std::size_t i = 0;
    while (i < puffer.size() && puffer[i] == ' ') ++i;
    puffer.erase(0, i);
}

}  // namespace

bool PufferAnhaengen(std::string& puffer, std::string_view eingang) {
    puffer.append(eingang);
    KopfLeeren(puffer);
    if (puffer.size() > MaxPuffer) return false;
    const std::size_t ende = puffer.rfind(Endezeichen);
    const std::size_t offen = ende == std::string::npos ? puffer.size() : puffer.size() - ende - Endezeichen.size();
    return offen <= MaxOffeneNachricht;
}

bool NachrichtSchneiden(std::string& puffer, std::string& nachricht) {
    const std::size_t ende = puffer.find(Endezeichen);
    if (ende == std::string::npos) return false;
    nachricht = puffer.substr(0, ende);
    puffer.erase(0, ende + Endezeichen.size());
    KopfLeeren(puffer);
    return true;
}

int NetzZahl(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    double vorzeichen = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) vorzeichen = text[i++] == '-' ? -1 : 1;
    double wert = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Further digits cannot bring a number this large back into range.
        if (wert < 1e12) wert = wert * 10 + (text[i] - '0');
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        double stelle = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, stelle /= 10) wert += (text[i] - '0') * stelle;
    }
    // BASIC rounds half to even when it makes a whole number of a Val.
    const double gerundet = std::nearbyint(vorzeichen * wert);
    if (gerundet > 2147483647.0) return 2147483647;
    if (gerundet < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(gerundet);
}

}  // namespace dozo
