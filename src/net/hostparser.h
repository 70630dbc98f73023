#pragma once
// The host's side of the messages from its clients: the parser that applies
// one message of a seat's connection to the game state, and the bookkeeping of
// the questions the host has asked each seat.
//
// A client speaks only for its own seat: the seat is always the connection's,
// never a digit in the payload. An answer is taken only while its question is
// open, so a client cannot answer for a moment it was not asked about.
#include <string>
#include <string_view>

namespace dozo {

struct Tisch;

// The questions the host asks a seat and awaits the answer of, as bits; each
// connection of the host keeps its own.
enum FrageBit : int {
    NamensFrage = 1,     // "Name?"  -> "Name:"
    SoloFrage = 2,       // "Solo?"  -> "Antwo"
    NeunenFrage = 4,     // "Neun?"  -> "Neune"
    KoenigeFrage = 8,    // "Koen?"  -> "Koeni"
    ArmutFrage = 16,     // "Armu?"  -> "Armut"
    HochzeitFrage = 32,  // "Hoch?"  -> "Hochz"
    KartenFrage = 64,    // "Kart?"  -> "Karte"
};

// The bit of a question tag; 0 for a tag that asks nothing.
int FrageBitVon(std::string_view tag);
// A question went out to the seat: its answer is awaited from now on.
void FrageVermerken(int& fragen, std::string_view tag);

// Longest player name the host takes, in characters.
inline constexpr std::size_t MaxNamenlaenge = 30;
// The name without the blanks at either end (the no-break space and the
// other spaces of Unicode among them): as it is checked, stored and shown.
std::string NameOhneRand(std::string_view name);
// Whether the seat may take the name, its blanks at either end cut off: at
// least one visible character, no control characters, not too long, not
// beginning with the table's notice marks "***", nobody else's name and not
// beginning with "COMPUTER" (both without regard to case).
bool NameZulaessig(const Tisch& t, int sitz, const std::string& name);

// When a seat's "Kontr" or "Limit" can be taken. A client announces while
// it is to move at its own table, which may be a moment before the host has
// collected the last trick: such an announcement waits in the buffer until
// the seat is to move here too (Spaeter). Outside a game under way it is
// refused (Nie).
enum class Ansagezeit { Jetzt, Spaeter, Nie };
Ansagezeit AnsageMoment(const Tisch& t, int sitz);

// One message (terminator removed, text in UTF-8) from the client of seat
// 2..4. Unknown tags, answers to no open question, and payloads that do not
// fit change nothing. fragen: the questions open toward the seat's
// connection; an answer takes its own off. Returns whether the message was taken.
bool VerarbeiteClientdaten(Tisch& t, int sitz, int& fragen, const std::string& nachricht);

}  // namespace dozo
