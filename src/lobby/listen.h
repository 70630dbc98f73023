#pragma once
// The foyer and table lists from the collected names replies.
#include <string>
#include <vector>

namespace dozo {

struct Tisch;
struct Lobbywerte;

// The nicks of collected names replies (each line "\n:server 353 nick = +channel :names"):
// operators without their "@", empty words and words with control
// characters skipped, at most NamenHoechstens.
inline constexpr std::size_t NamenHoechstens = 1000;
std::vector<std::string> NamenAusAntworten(const std::string& gesammelt);

// Turns the foyer's collected names into the foyer list (the chat window's
// list while the lobby chat is open) and empties the collected text. The
// foyer window's lists are sorted as a German reader looks names up:
// without regard to case, an umlaut with its base letter.
void FoyerlisteFuellen(Tisch& t, Lobbywerte& L);
// Turns the tables channel's names into "Tisch von " + nick entries (in the
// chat window's list "(" + nick + ")", once each) and empties the text. A
// complete reply without names (L.RaumNamenKomplett) means no table and no
// host. The hosts leave the foyer list; one who hosts no longer is listed
// again from the last foyer list.
void TischlisteFuellen(Tisch& t, Lobbywerte& L);
// The names of the tables' own channels, collected in L.TischgaesteNeu,
// become the players at the tables: they leave the foyer list, and who
// left a table is listed again.
void TischgaesteUebernehmen(Tisch& t, Lobbywerte& L);
// Whether the nick sits at a table as far as the last asking knows.
bool AmTisch(const Lobbywerte& L, const std::string& nick);

}  // namespace dozo
