/*
 * Reads dotted IPv4 text and chooses the address a lobby table announces and the one it binds to.
 * IPv4Lesen is the one parser that IPv4Gueltig, Tischadresse and Lauschadresse go through, and it
 * calls IPv4ImNetz to refuse multicast.
 */
#include "settings/adresse.h"

namespace dozo {

std::optional<std::uint32_t> IPv4Lesen(std::string_view text) {
    std::uint32_t adresse = 0;
    std::size_t i = 0;
    for (int teil = 0; teil < 4; ++teil) {
        if (teil > 0) {
            if (i >= text.size() || text[i] != '.') return std::nullopt;
            ++i;
        }
        const std::size_t anfang = i;
        unsigned wert = 0;
        // At most three digits per part: in "1234.0.0.1" the fourth digit stands where a dot must
        // be, so the text is refused.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - anfang < 3) {
            wert = wert * 10 + static_cast<unsigned>(text[i] - '0');
            ++i;
        }
        const std::size_t ziffern = i - anfang;
        if (ziffern == 0 || wert > 255 || (ziffern > 1 && text[anfang] == '0')) return std::nullopt;
        adresse = adresse << 8 | wert;
    }
    if (i != text.size()) return std::nullopt;
    if (adresse == 0 || adresse == 0xFFFFFFFFu || IPv4ImNetz(adresse, 0xE0000000u, 4)) return std::nullopt;
    return adresse;
}

bool IPv4Gueltig(std::string_view text) { return IPv4Lesen(text).has_value(); }

bool IPv4ImNetz(std::uint32_t adresse, std::uint32_t netz, int bits) {
    if (bits <= 0) return true;
    // With bits 8 the mask is 0xFF000000 and with bits 4 it is 0xF0000000; 32 and above compare
    // the whole address.
    const std::uint32_t maske = bits >= 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> bits);
    return (adresse & maske) == (netz & maske);
}

std::string Tischadresse(const std::string& eigene, const std::string& lobbyAdresse) {
    return IPv4Gueltig(eigene) ? eigene : lobbyAdresse;
}

std::string Lauschadresse(const std::string& angesagt, const std::vector<std::string>& eigene) {
    const auto a = IPv4Lesen(angesagt);
    if (!a) return {};
    // Every address of the loopback block reaches this computer, though its
    // device names only the first.
    if (IPv4ImNetz(*a, 0x7F000000u, 8)) return angesagt;
    for (const std::string& e : eigene)
        if (IPv4Lesen(e) == a) return angesagt;
    return {};
}

}  // namespace dozo
