/*
 * Parses the update server's version file with plain substring searches for fixed start and end
 * tags, and checks each value before it may reach the services' record. VersionsdateiLesen needs
 * the version tag first; without it nothing else is read. Reading the version entry also gives the
 * offset from which the channel tag is searched, so only a channel entry after the version entry's
 * second slash counts. VersionsangabenUebernehmen clears the newest version and the maintenance
 * text, then copies the other fields pairwise, and only where they were set. AdresseAusEcho reads
 * the separate address echo with the same tag search.
 */
#include "lobby/versionsdatei.h"

#include <climits>
#include <cmath>

#include "settings/dienste.h"
#include "settings/adresse.h"
#include "game/zeichensatz.h"

namespace dozo {

namespace {

constexpr std::size_t npos = std::string::npos;

// The text between the start tag (found first) and the end tag after it.
std::optional<std::string> Zwischen(const std::string& text, const std::string& anfang, const std::string& ende) {
    // Only the first start tag counts and the end tag is sought after it: in "<A>x<B>" with start
    // "<A>" and end "<B>" the result is "x", and an end tag standing before the start tag is never
    // found.
    const std::size_t a = text.find(anfang);
    if (a == npos) return std::nullopt;
    const std::size_t von = a + anfang.size();
    const std::size_t b = text.find(ende, von);
    if (b == npos) return std::nullopt;
    return text.substr(von, b - von);
}

bool Ziffer(char c) { return c >= '0' && c <= '9'; }

// BASIC's Val of a version field, rounded: blanks, then digits with an
// optional fraction. Nothing when the number does not fit a Long.
std::optional<int> Versionswert(const std::string& s) {
    // Worked example: " 3.6" skips the blank, reads 3, adds 0.6 and rounds to 4; a field with no
    // digits reads as 0, not as nothing.
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    double wert = 0;
    for (; i < s.size() && Ziffer(s[i]); ++i) {
        wert = wert * 10 + (s[i] - '0');
        // Checking inside the digit loop stops a long run early: "2147483648" gives nothing.
        if (wert > INT_MAX) return std::nullopt;
    }
    if (i < s.size() && s[i] == '.') {
        double stelle = 0.1;
        for (++i; i < s.size() && Ziffer(s[i]); ++i, stelle /= 10) wert += (s[i] - '0') * stelle;
    }
    const double gerundet = std::nearbyint(wert);
    // Rounding can lift a value such as 2147483647.6 past the limit, so it is checked again.
    if (gerundet > INT_MAX) return std::nullopt;
    return static_cast<int>(gerundet);
}

// A host name of letters, digits and hyphens in dotted labels, or a dotted
// address: what may go to the connect of the lobby.
bool HostnameGueltig(const std::string& s) {
    // At most 253 characters and 63 per label; an empty label ("a..b", ".a") or a trailing dot is
    // refused, and so is a hyphen that starts a label.
    if (s.empty() || s.size() > 253) return false;
    std::size_t label = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.') {
            if (label == 0) return false;
            label = 0;
            continue;
        }
        const bool buchstabe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!buchstabe && !Ziffer(c) && c != '-') return false;
        if (c == '-' && label == 0) return false;
        if (++label > 63) return false;
    }
    return label > 0;
}

// A channel name the lobby can put behind "+" in a JOIN: letters, digits,
// "_" and "-", as the rooms have always been named.
bool KanalGueltig(const std::string& s) {
    // With the "+" that the JOIN puts before it, the name is at most 50 characters.
    if (s.empty() || s.size() > 49) return false;
    for (char c : s) {
        const bool buchstabe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!buchstabe && !Ziffer(c) && c != '_' && c != '-') return false;
    }
    return true;
}

// Only bytes below 0x20 and DEL count; bytes from 0x80 up pass.
bool HatSteuerzeichen(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// The version entry: newest "/" further "/" rest "<EndeLumo301>". Answers
// where the text after its second "/" begins, the place of "<IRCLumo>".
std::size_t VersionLesen(const std::string& text, Versionsangaben& a) {
    // Trace: "<Lumo301>312/x/y<EndeLumo301>" sets VersionstagDa and NeuesteVersion 312, and
    // answers the place of "y". Without a second slash it answers npos, so no channel entry is
    // read; when the end tag stands before the second slash, the tag still counts but the version
    // stays unset.
    const std::string tag = "<Lumo301>";
    const std::size_t p = text.find(tag);
    if (p == npos) return npos;
    a.VersionstagDa = true;
    const std::size_t von = p + tag.size();
    const std::size_t ende = text.find("<EndeLumo301>", von);
    const std::size_t s1 = text.find('/', von);
    const std::size_t s2 = s1 == npos ? npos : text.find('/', s1 + 1);
    if (s2 == npos) return npos;
    if (ende != npos && s2 < ende) a.NeuesteVersion = Versionswert(text.substr(von, s1 - von));
    return s2 + 1;
}

void KanaeleLesen(const std::string& text, std::size_t ab, Versionsangaben& a) {
    if (ab == npos) return;
    const std::string tag = "<IRCLumo>";
    // The search starts after the version entry, so a channel tag in front of it is never read.
    const std::size_t p = text.find(tag, ab);
    if (p == npos) return;
    const std::size_t von = p + tag.size();
    const std::size_t s1 = text.find('/', von);
    const std::size_t s2 = s1 == npos ? npos : text.find('/', s1 + 1);
    // The entry counts only when some "<E" follows the second slash; text between that slash and
    // it is ignored. Foyer and table channel must both pass KanalGueltig, else neither is set.
    if (s2 == npos || text.find("<E", s2 + 1) == npos) return;
    const std::string foyer = text.substr(von, s1 - von);
    const std::string tische = text.substr(s1 + 1, s2 - s1 - 1);
    if (!KanalGueltig(foyer) || !KanalGueltig(tische)) return;
    a.FoyerKanal = foyer;
    a.IRCRaum = tische;
}

void ServerLesen(const std::string& text, Versionsangaben& a) {
    const auto eintrag = Zwischen(text, "<LumoIRC>", "<LumoIRCEnde>");
    if (!eintrag) return;
    const std::size_t doppelpunkt = eintrag->find(':');
    if (doppelpunkt == npos) return;
    const std::string host = eintrag->substr(0, doppelpunkt);
    // At most five characters after the first colon are read, and digits only up to the first
    // non-digit: "host:6667" gives 6667, "host:123456" gives 12345, and "host:70000" is refused.
    // Five digits cannot overflow an int.
    const std::string rest = eintrag->substr(doppelpunkt + 1, 5);
    int port = 0;
    std::size_t i = 0;
    for (; i < rest.size() && Ziffer(rest[i]); ++i) port = port * 10 + (rest[i] - '0');
    if (i == 0 || port < 1 || port > 65535 || !HostnameGueltig(host)) return;
    a.IRCServer = host;
    a.IRCPort = port;
}

void MeldungLesen(const std::string& text, Versionsangaben& a) {
    const auto eintrag = Zwischen(text, "<LumoMeldung>", "<ELumoMeldung>");
    // The first four characters, as ZeichenKuerzen gives them, are the id and the rest is the
    // text; an entry shorter than four, or an id holding a control character, leaves both unset.
    if (!eintrag || Zeichenzahl(*eintrag) < 4) return;
    const std::string id = ZeichenKuerzen(*eintrag, 4);
    if (HatSteuerzeichen(id)) return;
    a.MeldungId = id;
    a.Meldungstext = ZeilenendenVereinheitlichen(eintrag->substr(id.size()));
}

}  // namespace

// "a\r\nb\rc\x01" becomes "a\nb\nc". Bytes from 0x80 up pass untouched, so UTF-8 sequences stay
// whole.
std::string ZeilenendenVereinheitlichen(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            s += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n' || c == '\t' || (c >= 0x20 && c != 0x7f)) {
            s += static_cast<char>(c);
        }
    }
    return s;
}

Versionsangaben VersionsdateiLesen(const std::string& text) {
    Versionsangaben a;
    // The version entry is read first because its end gives where the channel search begins.
    const std::size_t kanalAb = VersionLesen(text, a);
    // Without the version tag every field stays unset, and the caller takes nothing into the
    // record.
    if (!a.VersionstagDa) return a;
    if (const auto w = Zwischen(text, "<LumoOffline>", "<ELumoOffline>")) {
        // It stands inside a sentence of one box: one line.
        std::string zeile = ZeilenendenVereinheitlichen(*w);
        for (char& c : zeile)
            if (c == '\n' || c == '\t') c = ' ';
        a.Wartungstext = zeile;
    }
    ServerLesen(text, a);
    MeldungLesen(text, a);
    KanaeleLesen(text, kanalAb, a);
    return a;
}

void VersionsangabenUebernehmen(Dienstwerte& d, const Versionsangaben& a) {
    // Clearing first means a file without a version entry or maintenance tag leaves 0 and empty
    // text. The server and channels keep their old values instead.
    d.NeuesteVersion = 0;
    d.Wartungstext.clear();
    if (a.Wartungstext) d.Wartungstext = *a.Wartungstext;
    if (a.IRCServer && a.IRCPort) {
        d.IRCServer = *a.IRCServer;
        d.IRCPort = *a.IRCPort;
    }
    if (a.NeuesteVersion) {
        d.NeuesteVersion = *a.NeuesteVersion;
        // -1 makes VersionPruefen return at once for the rest of the run.
        d.UpdateGeprueft = -1;
    }
    if (a.FoyerKanal && a.IRCRaum) {
        d.FoyerKanal = *a.FoyerKanal;
        d.IRCRaum = *a.IRCRaum;
    }
}

bool MeldungZeigen(const Versionsangaben& a, const std::string& nichtMehrZeigen) {
    if (!a.MeldungId) return false;
    // "0000" is shown even when the user ticked it away; any other id is hidden only when it
    // equals the stored one.
    return *a.MeldungId == "0000" || *a.MeldungId != nichtMehrZeigen;
}

std::optional<std::string> AdresseAusEcho(const std::string& text) {
    auto adresse = Zwischen(text, "<IP>", "<EndeIP>");
    // Text that IPv4Gueltig refuses gives nothing.
    if (!adresse || !IPv4Gueltig(*adresse)) return std::nullopt;
    return adresse;
}

}  // namespace dozo
