#pragma once
// IRC lines: what may go on the wire, how a received line comes off the
// buffer and into its parts, and the line parser of the lobby.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/mitteilung.h"
#include "lobby/sendeart.h"

namespace dozo {

struct Tisch;
struct Lobbywerte;
struct Dienstwerte;

// IRC's limit of one line, carriage return and line feed included.
inline constexpr std::size_t IRCZeilenlaenge = 512;
// What the receive buffer holds at most; the rest waits in the socket, so a
// server that sends faster than the lobby parses is slowed down by TCP.
inline constexpr std::size_t IRCPufferGrenze = 64 * 1024;
// What one tick of the IRC timer takes from the socket at most. A burst the
// server sends at once (a netsplit that heals, the names of a full foyer)
// is so read over several ticks, and the windows draw between them; the
// rest waits in the socket, in its order.
inline constexpr std::size_t IRCLesehappen = 16 * 1024;

// The lobby's way out to the server. The connection implements it; a test
// records what would be sent.
class IRCAusgang {
public:
    virtual ~IRCAusgang() = default;
    // What follows when a line has left for the server (a deadline for its
    // answer runs from then, not from when it was queued).
    using Abgang = std::function<void()>;
    // Sends one command (UTF-8, without the carriage return): queued by its
    // kind, it leaves when the server's pace lets it, in the kinds' order.
    // False when it was not queued: not connected, Drahtzeile refused it, or
    // the queue is full for its kind (Voll). abgang follows once it has left.
    virtual bool Senden(Tisch& t, const std::string& befehl, Sendeart art = Sendeart::Spieler, Abgang abgang = {}) = 0;
    // "PRIVMSG " + nick + " " + text to the sender of a received line: the
    // nick goes out in the bytes it came in (draht; empty: as Senden writes
    // it), the text in the server's charset. A line that was no UTF-8 on a
    // server that speaks it, or UTF-8 on one that does not, names the nick
    // in other bytes than Senden would write, and those name another nick.
    bool Antworten(Tisch& t, const std::string& nick, const std::string& draht, const std::string& text,
                   Sendeart art = Sendeart::Spieler);
    // The bytes of one whole line, CR LF included, as they are, queued as
    // Senden does; false when not queued.
    virtual bool DrahtSenden(Tisch& t, const std::string& draht, Sendeart art = Sendeart::Spieler, Abgang abgang = {}) {
        return false;
    }
    // Whether a new line of this kind finds no room in the queue now (so
    // that a refusal names its true reason).
    virtual bool Voll(Sendeart art) const { return false; }
    // The local address of the connection as dotted text; empty when none.
    virtual std::string LokaleAdresse() const { return {}; }
    // The server announced that it speaks UTF-8 (CHARSET in its 005 reply):
    // the commands of this connection go out in UTF-8 from now on.
    virtual void Utf8Angekuendigt() {}
    // Whether the commands go out in UTF-8 (else in Windows-1252).
    virtual bool SprichtUtf8() const { return false; }
    // The prefix the server puts on this connection's own lines as others
    // get them ("nick!user@host"); the parser learns it from the echo of an
    // own join. Empty until then.
    virtual void PraefixGesehen(const std::string& praefix) {}
    virtual std::string EigenerPraefix() const { return {}; }
    // The boxes that this connection's lines ask for belong to it: they are
    // forgotten with it.
    const Eigner& Besitzer() const { return eigner_; }

private:
    Eigner eigner_;
};

// What the server adds to an own message when it delivers it (":" + prefix
// + " ", and the colon before the text): a message leaves room for it, or
// the server cuts it off. Until the prefix is known, room for a user and a
// host name as long as servers allow.
std::size_t Zustellaufschlag(const IRCAusgang& aus, const std::string& eigenerNick);

// The bytes of a command on the wire: Windows-1252, or UTF-8 for a server
// that announced it, followed by CR LF. Nothing when it would break the
// line or smuggle in a second one: a CR, LF or NUL in it, or longer than an
// IRC line; in UTF-8 also a command that is no well-formed UTF-8.
std::optional<std::string> Drahtzeile(const std::string& befehl, bool utf8 = false);
// The bytes a text takes on the wire, line end not counted.
std::size_t Drahtlaenge(const std::string& text, bool utf8 = false);
// The longest start of a text, cut between two characters, that takes at
// most so many bytes on the wire.
std::string DrahtKuerzen(const std::string& text, std::size_t bytes, bool utf8 = false);

// Takes the next line off the receive buffer: the text before the first
// carriage return or line feed (a CR LF is one line end), as UTF-8. A line
// that is well-formed UTF-8 is taken as such, any other as Windows-1252;
// plain ASCII reads the same either way. Nothing while no line end has
// come. A line longer than IRC allows, or one holding a NUL, comes back
// empty (dropped); a partial line that has already grown past the limit is
// cut, so the buffer stays bounded. The bytes Windows-1252 leaves undefined,
// and the C1 control characters, the line and paragraph separators and the
// direction controls of a UTF-8 line, become the control character U+001A,
// which no nick and no shown text takes. ansi, when given, tells whether the
// line was read as Windows-1252.
std::optional<std::string> ZeileNehmen(std::string& puffer, bool* ansi = nullptr);
// The bytes a nick of a received line came in: its Windows-1252 form when
// the line was read so, else its UTF-8.
std::string NickBytes(const std::string& nick, bool ansi);
// The next line of the buffer from anfang on, as ZeileNehmen takes it,
// anfang then after its line end; nothing while no line end has come. The
// buffer stays as it is: ZeilenVerbrauchen takes what was read off it, in
// one go.
std::optional<std::string> ZeileAb(const std::string& puffer, std::size_t& anfang, bool* ansi = nullptr);
// The lines read up to bis leave the buffer; a partial line that has
// already grown past the limit is cut, so the buffer stays bounded.
void ZeilenVerbrauchen(std::string& puffer, std::size_t bis);
// Whether the buffer holds a complete line.
bool ZeileDa(const std::string& puffer);

// What the foyer's chat log keeps; older lines fall out first, whole.
inline constexpr std::size_t Loglaenge = 32000;
// Adds a line (CR LF first) to a foyer chat log and keeps it to its bound.
void FoyerchatAnhaengen(std::string& log, const std::string& zeile);

// A nick as IRC writes it: a letter or one of []\`_^{|} first, then those,
// digits and "-", at most laenge characters. A server that speaks UTF-8
// (utf8) may take letters beyond ASCII too: any printable character that is
// no blank then counts among them.
bool NickGueltig(const std::string& nick, std::size_t laenge = 9, bool utf8 = false);

// The letters of a UTF-8 text in capitals, by Unicode's case rules: for
// the tags and texts of messages. (IRC names are compared by the server's
// case mapping, fallregel.h; the names at a network table by the wire's
// code page, AnsiGross.)
std::string Gross(const std::string& text);

// A received line cut into its parts: ":prefix command param ... :trailing".
struct IRCNachricht {
    std::string Praefix;   // without the colon; empty for none
    std::string Befehl;    // upper case
    std::vector<std::string> Parameter;
    // The nick of a prefix "nick!user@host"; empty when the prefix is no
    // user's or the nick is not one IRC allows (on a server that speaks
    // UTF-8, utf8, one NickGueltig takes so).
    std::string Absender(bool utf8 = false) const;
};
IRCNachricht ZeileZerlegen(const std::string& zeile);

// Whether a text holds a control character (C0, DEL or C1).
bool HatSteuerzeichen(const std::string& utf8);

}  // namespace dozo
