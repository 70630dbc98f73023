#pragma once
// The lobby's asking of names: the lists of the foyer's and the tables
// channel, and who sits at the tables (the owner in gaeste.h), with what
// the line parser hands over of the server's names replies. Nothing here
// waits; the answers come through the parser and the IRC timer's tick.
#include <string>

#include "lobby/sendeart.h"

namespace dozo {

struct Tisch;
struct Lobbywerte;
struct Dienstwerte;
struct IRCNachricht;
class IRCAusgang;

// Asks for the names of the tables channel and of the foyer's channel; the
// lists follow from the replies. Upkeep: it goes when the server is idle.
void ListenAnfordern(Tisch& t, const Dienstwerte& d, IRCAusgang& aus);
// Asks for the names of the tables channel alone.
void TischlisteAnfordern(Tisch& t, const Dienstwerte& d, IRCAusgang& aus, Sendeart art = Sendeart::Pflege);
// Asks who is in every channel with one NAMES (L.Gaeste), which corrects
// the foyer's and the tables channel too and tells who sits at the tables;
// nothing while one is still answered. From a server that does not answer
// it so, the names of the tables' own channels, and of the two channels
// unless they went with the one NAMES that failed (mitListen: they were
// asked just before it). The logon's asking goes as a line of the logon
// (art), the rest as upkeep.
void TischgaesteAnfordern(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus,
                          Sendeart art = Sendeart::Pflege, bool mitListen = false);
// The logon's asking, after its join of the foyer (whose names the server
// sends with the join): the tables channel, for its list comes at once
// from every server, then who sits at the tables.
void LogonlistenAnfordern(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus);
// The lobby's round of upkeep (the IRC timer's): as TischgaesteAnfordern;
// an asking whose answer is still arriving is not asked twice, and one
// silent past its time is given up first.
void LobbyrundeAnfordern(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus);
// The lists asked anew after a step of the player's (the foyer shown, a
// table opened, a request ended): where the server answers for every
// channel its one NAMES, which the lists' own two would only repeat (each
// holds the server a second); else the names of the tables channel and,
// unless nurTische, of the foyer's.
void ListenAuffrischen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, bool nurTische = false,
                       Sendeart art = Sendeart::Pflege);
// An asking silent past its time (Gaesteabfrage::Antwortfrist from when it
// left and from its last line) counts as unanswered: the one NAMES is
// followed at once by the per-channel way, a round of the tables' channels
// tells nothing; the lines of a round still waiting are queued as the queue
// takes them. The IRC timer's tick calls it after reading its lines.
void GaesteFristPruefen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus);

// The own channel of a host's table, which its players join.
std::string Tischkanal(const Dienstwerte& d, const std::string& host);
// Asks for the names of the own channels of the tables' hosts, in as few
// NAMES lines as fit; the channels are awaited in L.Gaeste and their
// replies make the players at the tables (TischgaesteUebernehmen). The
// lines the outgoing queue has no room for yet wait in L.Gaeste:
// TischzeilenSenden (every tick, GaesteFristPruefen) queues them as it can,
// so that no table's channel goes unasked.
void TischkanaeleAnfordern(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus);
void TischzeilenSenden(Tisch& t, Lobbywerte& L, IRCAusgang& aus);

// The parser's part, for the server's own lines to the own nick: a names
// line (353, as received), an end line (366), and a reply that refuses or
// cuts a NAMES (263, 416 or an error naming NAMES): true when it was the
// lobby's own asking's, which the player is told nothing of.
void NamenszeileLesen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, const IRCNachricht& n, const std::string& zeile);
void NamensendeLesen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, const IRCNachricht& n);
bool NamenAbgewiesen(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, const IRCNachricht& n);

}  // namespace dozo
