#pragma once
// What the host tells its clients besides the play itself: the greeting of a
// new connection, the rules and the deal, and the choice of a seat.
#include <functional>
#include <string>

namespace dozo {

struct Einstellungen;
struct Tisch;

// The seat a new connection gets: the first of 3, 2, 4 that the computer
// plays with no late joiner waiting on it; 0 when none is free.
int FreierSitz(const Tisch& t);
// The host's seat as the client of this host seat sees it (2 -> 4, 3 -> 3,
// 4 -> 2); 0 for another seat.
int HostsitzBeimClient(int sitz);

// The rules message's 96 characters: 30 fields of 3 characters, each value
// left-aligned and padded with blanks, then 6 blanks.
std::string EinstellungenText(const Einstellungen& e);
// The deal message's 96 characters: the card code of slots 1..48, two
// characters each, left-aligned and padded with a blank.
std::string VerteilungText(const Tisch& t);

// "Einst" to the seat, when a remote human plays it or a late joiner waits on it.
void EinstellungenSenden(Tisch& t, int sitz);
// "Verte" to every seat a remote human plays (a waiting late joiner gets none).
void VerteilungSenden(Tisch& t);
// The greeting sequence to the seat: pace, host, own seat, [waiting], the
// other seats' names, the welcome chat line, the rules, the name question;
// schluessel is the seat's chat key.
void BegruessungSenden(Tisch& t, int sitz, const std::string& servertext, const std::string& eigenerSitz,
                       const std::string& schluessel);
// The same sequence for a connection that is not on the seat yet: its chat
// key and whether it joins a running partie are its own, and each message
// goes out through senden (tag, payload), the chat line through plaudern.
using Begruessungsbote = std::function<void(const std::string&, const std::string&)>;
void BegruessungSenden(Tisch& t, int sitz, const std::string& servertext, const std::string& eigenerSitz,
                       const std::string& schluessel, bool nachzuegler, const Begruessungsbote& senden,
                       const std::function<void(const std::string&)>& plaudern);

// Host, game start: the clients learn that the rules changed and get them.
void RegelnMelden(Tisch& t);

// The status bar's text. In an internet game a text beginning "Warte" tells
// that the wait may be long; the caller's text carries that addition too.
void StatuszeileSetzen(Tisch& t, std::string& text);

}  // namespace dozo
