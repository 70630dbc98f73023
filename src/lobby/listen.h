#pragma once
// The foyer and table lists from the collected names replies, and the
// opening of an own table on the tables channel.
#include <string>
#include <vector>

namespace dozo {

struct Tisch;
struct Dienstwerte;
class IRCAusgang;

// The nicks of collected names replies (each line "\n:server 353 nick = +channel :names"):
// operators without their "@", empty words and words with control
// characters skipped, at most NamenHoechstens.
inline constexpr std::size_t NamenHoechstens = 1000;
std::vector<std::string> NamenAusAntworten(const std::string& gesammelt);

// Turns the foyer's collected names into the foyer list (the chat window's
// list while the lobby chat is open) and empties the collected text.
void FoyerlisteFuellen(Tisch& t);
// Turns the tables channel's names into "Tisch von " + nick entries (in the
// chat window's list "(" + nick + ")", once each) and empties the text.
void TischlisteFuellen(Tisch& t);

// Joins the tables channel and waits for the own join, a cancel, the foyer
// window closing or TischFrist; then asks the server's time. True when the
// server echoed the join.
inline constexpr int TischFrist = 15000;
bool TischEroeffnen(Tisch& t, const Dienstwerte& d, IRCAusgang& aus);

}  // namespace dozo
