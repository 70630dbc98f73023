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

namespace dozo {

struct Dienstwerte {
    // The lobby server and its two channels (the tables channel and the
    // foyer) as this run uses them. The version file may change them for
    // this run; what is written back to the store comes from the saved
    // values below.
    std::string IRCServer;
    int IRCPort = 6668;
    std::string IRCRaum = "REVUVO300";
    std::string FoyerKanal = "REVUVOFOYER";
    // The lobby values as the user's settings store holds them.
    std::string GespeicherterIRCServer;
    int GespeicherterIRCPort = 6668;
    std::string GespeicherterIRCRaum = "REVUVO300";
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
