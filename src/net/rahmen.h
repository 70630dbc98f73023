#pragma once
// The frame of a game message: a five-character tag, the payload and the
// terminator "~&~", nothing else (no length, no escaping). The receive buffer
// of a connection collects what arrived; the pump cuts one message at a time.
// All of it works on the bytes as they travel (Windows-1252).
#include <cstddef>
#include <string>
#include <string_view>

namespace dozo {

inline constexpr std::string_view Endezeichen = "~&~";

// Longest text a peer may leave without a terminator. The longest message of
// the protocol (the rules or the deal) has about a hundred characters, a name
// is shorter still; whatever grows beyond this is no message of ours.
inline constexpr std::size_t MaxOffeneNachricht = 1024;
// Most a buffer may hold at all, complete messages included: the pump cuts
// only one message every half second, so a peer that floods is dropped.
inline constexpr std::size_t MaxPuffer = 64 * 1024;
// Most bytes that may wait unsent toward a peer, on a game or a chat
// connection (the socket's own write buffer included). A whole game's
// messages to one seat come to a few kilobytes, and a chat line to at most
// half a kilobyte: a peer that leaves this much unread has stopped reading
// and is taken for lost, so it cannot fill the sender's memory.
inline constexpr long long MaxUnversandt = 64 * 1024;

// tag + payload + terminator.
std::string Rahmen(std::string_view tag, std::string_view daten);

// A text (UTF-8 here) as the wire carries it: in its code page, a character
// the code page cannot hold as "?". Every message goes out in this form.
std::string Drahtform(std::string_view text);
// The bytes of a message on the wire.
std::string Drahtnachricht(std::string_view tag, std::string_view daten);
// The text as the other end reads it: its wire form, back in UTF-8. What a
// peer shows of a name the host relays.
std::string WieGelesen(std::string_view text);

// Appends received bytes to the buffer; blanks at its head (the start of a
// message) are dropped. False when the buffer then breaks one of the bounds
// above; the caller drops the connection.
bool PufferAnhaengen(std::string& puffer, std::string_view eingang);

// Cuts the first complete message (without its terminator) out of the
// buffer. The buffer keeps what follows the terminator, leading blanks
// removed. False, and the buffer unchanged, when no terminator is in it.
bool NachrichtSchneiden(std::string& puffer, std::string& nachricht);

// A number in a payload as BASIC's Val reads it: leading blanks, a sign,
// digits, a decimal part; reading stops at the first other character; no
// digits give 0. Rounded to a whole number and held within int.
int NetzZahl(std::string_view text);

}  // namespace dozo
