#pragma once
// The version file of the update server and the address echo: what their
// tags say, read strictly. A value that does not fit (a lobby server that is
// no host name, a port out of range, a channel IRC would not take, an
// address that is no dotted IPv4) is left out, so the live values keep what
// they held; nothing of it is ever a setting of the user's.
#include <optional>
#include <string>

namespace dozo {

struct Dienstwerte;

// What one version file holds, tag by tag. A field is set only when its
// entry was complete and its values were sound.
struct Versionsangaben {
    bool VersionstagDa = false;             // "<Lumo301>" stands in the text
    std::optional<int> NeuesteVersion;      // the version entry, complete
    std::optional<std::string> Wartungstext;
    std::optional<std::string> IRCServer;   // with IRCPort, or neither
    std::optional<int> IRCPort;
    std::optional<std::string> FoyerKanal;  // with IRCRaum, or neither
    std::optional<std::string> IRCRaum;
    std::optional<std::string> MeldungId;   // with Meldungstext, or neither
    std::optional<std::string> Meldungstext;
};

// Reads the tags of a version file (UTF-8 text).
Versionsangaben VersionsdateiLesen(const std::string& text);

// The values of the file into the live services' values: the newest
// version and the maintenance notice are cleared first, the rest changes
// only where the file gave a sound entry (the saved lobby values never).
// The check counts as done for this run only when the version entry was
// complete.
void VersionsangabenUebernehmen(Dienstwerte& d, const Versionsangaben& a);

// Whether the bulletin is shown: its id is "0000" or not the one the user
// asked not to see again.
bool MeldungZeigen(const Versionsangaben& a, const std::string& nichtMehrZeigen);

// The address of an echo "<IP>a.b.c.d<EndeIP>"; nothing when the tags are
// missing or between them stands no address IPv4Lesen takes.
std::optional<std::string> AdresseAusEcho(const std::string& text);

// Every line end (CR LF, a bare CR or a bare LF) as the one line feed the
// text boxes take; other control characters but the tab are dropped.
std::string ZeilenendenVereinheitlichen(const std::string& text);

}  // namespace dozo
