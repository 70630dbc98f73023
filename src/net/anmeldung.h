#pragma once
// The checks of the new-partie dialog and of the address dialog, apart from
// their windows: the network name rules, the host address typed or chosen,
// and which addresses are worth telling other players.
#include <string>
#include <vector>

#include "settings/adresse.h"

namespace dozo {

struct Tisch;

// The reserved operator nick that no player may take.
inline constexpr const char* Betreibernick = "OPERATOR1";

// True when the name may not be used at a network table: a character that is
// no ASCII letter or digit, a digit first, empty (also after trimming), or a
// reserved name (its first nine characters in capitals are ADMIN, WEBMASTER
// or the operator nick).
bool NameUngueltig(const std::string& name);

// The refusals of a name in network mode, in the order the dialog shows them
// (each an information box; an empty list: the name passes). A valid name of
// 10 to 13 characters comes back in `name` cut to 9.
struct Namensmeldung {
    std::string text;
    int symbol = 64;  // 64 information, 0 none
};
std::vector<Namensmeldung> NetznamePruefen(std::string& name, bool client, const std::string& hostadresse);

// The host to connect to from the address box: a label, "[IP=", the address
// and a closing bracket give the bare address; any other text is used as it stands.
std::string ServerAdresseAus(const std::string& eingabe);

// Whether a dotted IPv4 address belongs to a private (10/8, 172.16/12,
// 192.168/16), shared (100.64/10), link-local (169.254/16) or loopback (127/8)
// range: other players on the internet cannot reach it. Anything that
// IPv4Lesen does not take counts as private too.
bool PrivateAdresse(const std::string& adresse);

// One address of this computer: its reverse name (may be empty) and the dotted address.
struct LokaleAdresse {
    std::string dns;
    std::string ip;
};

}  // namespace dozo
