#pragma once
// The lobby's line parser: what each line the IRC server sends means to
// the lobby, and the question for a table's description.
#include <string>

namespace dozo {

struct Tisch;
struct Lobbywerte;
struct Dienstwerte;
class IRCAusgang;

// The line parser: takes at most one line off the connection's receive
// buffer and acts on it (the welcome, the server's charset, a refused nick,
// the own join of the tables channel, the names lists and the JOIN, PART,
// KICK, QUIT and NICK the channels' members follow, the server's refusals
// of sent lines, PING, and the lobby's private messages). The channels are
// those of the services' record. The lists the members' events made due
// wait for ListenNachziehen (AlleZeilenVerarbeiten calls it).
void VerarbeiteIRCZeile(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, std::string& puffer);
// Every complete line of the buffer, as the IRC timer does at each tick; a
// partial line past the limit is cut. The lists follow the members' events
// of all the lines once, at the end.
void AlleZeilenVerarbeiten(Tisch& t, Lobbywerte& L, const Dienstwerte& d, IRCAusgang& aus, std::string& puffer);

// Asks a table host for its description ("*TINFO*"); its answer is taken
// from that nick alone, within the time it is awaited.
inline constexpr int TischinfoFrist = 30000;
void TischinfoErfragen(Tisch& t, Lobbywerte& L, IRCAusgang& aus, const std::string& nick);

}  // namespace dozo
