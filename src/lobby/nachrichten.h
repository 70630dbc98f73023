#pragma once
// The lobby's private messages between programs: the join request and its
// answers, the table information, the foyer chat.
#include <optional>
#include <string>

#include "lobby/anfragen.h"

namespace dozo {

struct Tisch;
struct Lobbywerte;
struct Dienstwerte;
class IRCAusgang;

// The tags as other players' programs send and expect them.
inline constexpr const char* TagMitspielen = "LMXFMITSP";
inline constexpr const char* TagVoll = "LMXF04";
inline constexpr const char* TagNein = "LMXFNO";
inline constexpr const char* TagJa = "LMXFOK";
inline constexpr const char* TagTischinfo = "*TINFO*";
inline constexpr const char* TagTischantwort = "*TRET*";
inline constexpr const char* TagChat = "*CHATE*";

// Why a line did not go out, as the player is told it.
inline constexpr const char* GrundKeineVerbindung = "Es besteht keine Verbindung zum IRC-Server.";
inline constexpr const char* GrundGetrennt = "Die Verbindung zum IRC-Server ist getrennt.";
inline constexpr const char* GrundVoll = "Es warten noch zu viele Zeilen auf den IRC-Server.";

// This program's table as it answers "*TINFO*": the seats, the deck, the
// heart ten, the status, the rules that are on and the version. When it
// would take more than `bytes` on the wire (in UTF-8 or Windows-1252), the
// longest names are shortened until it fits; the rest stays whole.
std::string Tischbeschreibung(const Tisch& t, std::size_t bytes = std::string::npos, bool utf8 = false);

// The text of the table-information window for a received description
// (upper case, as the parser hands it over), the names and the version as
// Zeigetext shows them; a newer host's version is pointed to the maker's
// web site when one is set.
std::string TischinfoText(const Dienstwerte& d, const std::string& beschreibung);

// The host's address and game port of an accepted join request.
struct Zusage {
    std::string Adresse;
    int Port = 0;
};
// Reads "LMXFOK" + address + "PORT" + port from an upper-case payload. Only
// an address IPv4Lesen takes (not this machine's loopback unless the lobby
// itself runs on it) and a game port (SpielportGueltig) written as plain
// digits are taken.
std::optional<Zusage> ZusageLesen(const std::string& nutzlast, bool schleifeErlaubt = false);

// What of a text from another program is shown: every control character
// dropped (U+001A among them, which stands for what the line reader took
// out), so that no window shows a box for it.
std::string Zeigetext(const std::string& text);

// A foyer chat line for a log: "<" + nick + mitte + text, every "_" a blank
// and every control character dropped (Zeigetext); an IRC colour code goes
// with its colour (one or two digits, and a background after a comma).
std::string Chatzeile(const std::string& absender, const std::string& mitte, const std::string& text);

// A line typed at a lobby table, copied into the foyer: to the foyer
// channel, its blanks as "_"; a client's line names the host of its table,
// the blanks of the name as "_" too.
std::string FoyerzeileVomTisch(const Tisch& t, const Lobbywerte& L, const Dienstwerte& d, const std::string& text);
// What a client's lines into the foyer begin with: "(Am_Tisch_" + the host
// + ")_", the blanks as "_"; nothing on the host.
std::string Tischvorsatz(const Tisch& t, const Lobbywerte& L);

// Whether the nick stands among the ignored ones (exact comparison).
bool Ignoriert(const Lobbywerte& L, const std::string& nick);

// The host side of a join request: refuse a full table or an ignored nick
// at once, else ask the user and answer with the address and game port or
// the refusal; a request while another question is open waits its turn
// (Anfragebuch says what each request gets). The request is the person's
// among the lobby's members (a.Person): one the lobby does not know gets no
// answer, and an asker who left gets none, whoever has his nick by then.
// The asker's address (his host as the server names it) is let in at the
// table's game port once accepted. The address told to the asker is the
// external one of the services' record when it is sound.
void MitspielanfrageBeantworten(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, const Anfrager& a);
// The same for the member under the nick.
void MitspielanfrageBeantworten(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus,
                                const std::string& absender, const std::string& adresse = {});

// How many table information requests a host answers: TinfosJeNick of one
// nick and TinfosJeFenster in all within AnfrageFenster ms. Whether the
// request of the nick is answered (it is then counted).
inline constexpr std::size_t TinfosJeNick = 3;
inline constexpr std::size_t TinfosJeFenster = 20;
bool TischinfoZulassen(Tisch& t, Lobbywerte& L, const std::string& absender);

}  // namespace dozo
