#pragma once
// The foyer and table lists: who is in the lobby's channels (the members'
// owner in Lobbywerte), from the names replies and the channels' events,
// and the lists the windows show, built from it.
#include <cstdint>
#include <string>
#include <vector>

#include "lobby/mitglieder.h"

namespace dozo {

struct Tisch;
struct Lobbywerte;
struct Dienstwerte;
struct IRCNachricht;

// What the collected names replies of one channel may hold: room for as
// many people as the lobby records, each with the longest nick, in lines
// as servers send them. A reply that comes within a line of it may have
// been cut, and is not whole.
inline constexpr std::size_t NamenTextGrenze = 1024 * 1024;
// The nicks of collected names replies (each line "\n:server 353 nick = +channel :names"):
// operators without their "@", empty words, words with control characters
// and words longer than a nick may be skipped, at most LeuteHoechstens.
std::vector<std::string> NamenAusAntworten(const std::string& gesammelt);

// The end line of a names reply of the foyer's or the tables channel: the
// names collected for it are the channel's members now (L.FoyerNamenKomplett
// or L.RaumNamenKomplett tells the refresh), and the lists follow. A reply
// without names means an empty channel: no table and no host.
void NamenKomplett(Tisch& t, Lobbywerte& L, Lobbykanal k);
// A user's JOIN, PART, KICK, QUIT or NICK: the members of the two channels
// follow it at once; the lists are due, and follow with ListenNachziehen.
void MitgliedEreignis(Tisch& t, Lobbywerte& L, const Dienstwerte& d, const IRCNachricht& n, bool utf8);
// The lists built anew and drawn, if an event made them due since they
// were last built. The tick calls it once after all the lines it read, so
// that a burst of events (a netsplit that heals, a server's restart) costs
// what one refresh costs.
void ListenNachziehen(Tisch& t, Lobbywerte& L);

// The lists the windows show, from the members: the free people of the
// foyer and the tables ("Tisch von " + host) in the foyer window, sorted as
// a German reader looks names up (without regard to case, an umlaut with
// its base letter); with the lobby chat open, the chat window's one list in
// the order the people came, then "(" + host + ")" for each table. A host
// and a player at a table are no free people, and nor is one whose table is
// not known yet (the tables' own channels have not answered). The lists
// hold everybody the members hold. Each person keeps his place in them as
// he comes and goes: a refresh costs what changed since the last, sorted
// once, and one sweep over each list it changed.
void ListenBilden(Lobbywerte& L);
// The shown lists emptied; the next ListenBilden builds them whole.
void ListenLeeren(Lobbywerte& L);
// The foyer's refresh: the lists built anew, L.FoyerNamenKomplett cleared.
void FoyerlisteFuellen(Tisch& t, Lobbywerte& L);
// The tables' refresh: the lists built anew, L.RaumNamenKomplett cleared.
void TischlisteFuellen(Tisch& t, Lobbywerte& L);
// The names of the tables' own channels, collected in L.Gaeste,
// become the players at the tables: they leave the foyer list, and who
// left a table is listed again.
void TischgaesteUebernehmen(Tisch& t, Lobbywerte& L);
// Whether anybody hosts a table.
bool TischeDa(const Lobbywerte& L);
// The hosts of the tables, in the order they came.
std::vector<std::string> Tischhosts(const Lobbywerte& L);
// Whether the nick sits at a table as far as the last asking knows.
bool AmTisch(const Lobbywerte& L, const std::string& nick);
// Whether the person is among the free people of the foyer.
bool FoyergastFrei(const Lobbywerte& L, std::uint64_t nummer);

}  // namespace dozo
