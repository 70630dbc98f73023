/*
 * Checks the dialogs apply before a network game. NameUngueltig judges a name's characters and
 * reserved beginnings, and NetznamePruefen gathers every refusal and may shorten the name in
 * place. ServerAdresseAus pulls the host out of the address box's text, and PrivateAdresse tells
 * whether an address is one other players cannot reach.
 */
#include "net/anmeldung.h"

#include <QString>
#include <algorithm>
#include <string_view>

#include "game/zeichensatz.h"

namespace dozo {

namespace {

// The words are ASCII: a byte of a wider character never matches one of
// their letters, whatever its case.
bool BeginntMit(const std::string& name, std::string_view wort) {
    return GleichOhneFall(std::string_view(name).substr(0, wort.size()), wort);
}

std::string Getrimmt(const std::string& s) {
    // Only blanks are trimmed: for "  ab " a is 2 and the last non-blank is 3, so substr(2, 2)
    // gives "ab".
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Characters, not bytes: an umlaut is one character of the name.
std::size_t Laenge(const std::string& utf8) { return static_cast<std::size_t>(QString::fromStdString(utf8).size()); }

}  // namespace

bool NameUngueltig(const std::string& name) {
    if (name.empty() || Getrimmt(name).empty()) return true;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // A blank fails this test too, so a name holding any space is refused even when trimming
        // leaves text.
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))) return true;
    }
    if (name[0] >= '0' && name[0] <= '9') return true;
    // At most nine bytes are taken, so a shorter name is compared whole.
    const std::string_view kopf = std::string_view(name).substr(0, 9);
    return GleichOhneFall(kopf, "ADMIN") || GleichOhneFall(kopf, "WEBMASTER") || GleichOhneFall(kopf, Betreibernick);
}

std::vector<Namensmeldung> NetznamePruefen(std::string& name, bool client, const std::string& hostadresse) {
    // Every refusal is collected rather than returning at the first, so the dialog can show them
    // all in order.
    std::vector<Namensmeldung> m;
    if (BeginntMit(name, "SPIELER"))
        m.push_back({name + " ist kein gülter Name bei Netzwerkspielen! Bitte wählen Sie einen anderen Namen!", 64});
    if (NameUngueltig(name))
        m.push_back({"Der Name " + name + " ist ungültig! Bitte nur Buchstaben und Zahlen eingeben!\n" +
                         "Das erste Zeichen muß ein Buchstabe sein!",
                     0});
    const std::size_t n = Laenge(name);
    // A name of 14 characters is refused. One of 10 to 13, say 12, is cut to its first 9.
    if (n > 13)
        m.push_back({"Bitte nicht mehr als 13 Zeichen für Ihren Namen eingeben!", 64});
    else if (n >= 10)
        name = QString::fromStdString(name).left(9).toStdString();
    if (name.empty()) m.push_back({"Sie müssen einen Namen eingegeben!", 64});
    // This check already sees the shortened name.
    if (BeginntMit(name, "COMPUTER")) m.push_back({name + " ist kein gültiger Name!", 64});
    if (client && hostadresse.empty()) m.push_back({"Bitte den Namen oder die IP des Servers angeben!", 64});
    return m;
}

std::string ServerAdresseAus(const std::string& eingabe) {
    const auto p = eingabe.find("[IP=");
    if (p == std::string::npos) return eingabe;
    // "[IP=" is four characters long. Any text in front of it is dropped, and the last character
    // is removed as the closing bracket whatever it is.
    std::string rest = eingabe.substr(p + 4);
    if (!rest.empty()) rest.pop_back();
    return rest;
}

bool PrivateAdresse(const std::string& adresse) {
    const auto a = IPv4Lesen(adresse);
    if (!a) return true;
    static constexpr struct {
        std::uint32_t netz;
        int bits;
    } netze[] = {{0x0A000000u, 8},  {0xAC100000u, 12}, {0xC0A80000u, 16},
                 {0x64400000u, 10}, {0xA9FE0000u, 16}, {0x7F000000u, 8}};
    // Each entry is a network and its prefix length, and one match is enough.
    return std::any_of(std::begin(netze), std::end(netze), [&](const auto& n) { return IPv4ImNetz(*a, n.netz, n.bits); });
}

}  // namespace dozo
