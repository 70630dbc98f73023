#pragma once
// The online services' settings: the lobby's IRC server and its channels,
// the question for the external address, the proxy, the update server, the
// maker's web site and the mail server of the results mailing. The per-user
// store fills them at the start and the settings dialog writes them back;
// the lobby, the network windows and the version check read them. Beside
// them stands what those services learn during a run: the version check's
// answer and the program's external address.
//
// None of it is the game's: the program owns one record and hands it to
// whoever needs it, so a new lobby setting leaves the game state and the
// computer players as they are.
#include <string>

#include "game/zeichensatz.h"

namespace dozo {

// The lobby server the program knows when the store names none. The lobby
// needs channels of the "+" kind, which public networks do not offer; a group
// runs its own IRC server and names it in the store (the help says how).
inline constexpr const char* StandardIRCServer = "localhost";
inline constexpr int StandardIRCPort = 6668;
// The tables channel when the store names none.
inline constexpr const char* StandardIRCRaum = "REVUVO300";

// The foyer channel that belongs to a tables channel: the first six
// characters of its name and "FOYER".
inline std::string FoyerKanalZu(const std::string& raum) { return ZeichenKuerzen(raum, 6) + "FOYER"; }

struct Dienstwerte {
    // The lobby server and its two channels (the tables channel and the
    // foyer) as this run uses them. The version file may change them for
    // this run; what is written back to the store comes from the saved
    // values below.
    std::string IRCServer;
    int IRCPort = StandardIRCPort;
    std::string IRCRaum = StandardIRCRaum;
    std::string FoyerKanal = FoyerKanalZu(StandardIRCRaum);
    // The lobby values as the user's settings store holds them.
    std::string GespeicherterIRCServer;
    int GespeicherterIRCPort = StandardIRCPort;
    std::string GespeicherterIRCRaum = StandardIRCRaum;
    // -1: the host names its external address before it opens a table.
    int IPErfragen = 0;
    std::string ProxyServer;
    // The services of the maker, all empty until the user names a server:
    // the update server ("host" or "host:port") of the version file and the
    // address echo, the maker's web site (the table information's update
    // sentence and the update box name it only when set), and the mail
    // server with its greeting domain and the two addresses of the results
    // mailing.
    std::string Updateserver;
    std::string Herstellerseite;
    std::string SMTPServer;
    int SMTPPort = 0;  // 0: the mail port 25
    std::string SMTPDomain;
    std::string Absenderadresse;
    std::string Ergebnisadresse;

    // What this run learned, never stored. The address joiners are to
    // connect to: echoed by the update server or named in the address
    // dialog. The version check: done once per run when a sound version
    // file came; the newest version (0 when none was read) and a
    // maintenance notice.
    std::string EigeneIP;
    int UpdateGeprueft = 0;
    int NeuesteVersion = 0;
    std::string Wartungstext;
};

}  // namespace dozo
