#pragma once
// Our texts are UTF-8; the INI, rule-set and saved-game files hold 8-bit
// Windows-1252 text. These convert at the file boundary.
#include <string>
#include <string_view>

namespace dozo {

// UTF-8 to Windows-1252. A character the code page cannot hold becomes '?',
// as the Windows conversion without best fit does; broken UTF-8 too.
std::string NachAnsi(std::string_view utf8);

// Whether the text is well-formed UTF-8: no broken or overlong sequence,
// no surrogate, nothing beyond U+10FFFF.
bool IstUtf8(std::string_view text);

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined map to
// the control characters of the same number, so every byte survives a round
// trip.
std::string AusAnsi(std::string_view ansi);

// The Windows-1252 byte in upper case (ASCII, the accented Latin letters,
// Š, Œ, Ž and Ÿ), for comparing section and key names without case.
unsigned char AnsiGross(unsigned char c);
// A UTF-8 text as Windows-1252 in upper case, byte by byte as above: two
// names that give the same bytes here are one name on the wire.
std::string AnsiGross(std::string_view utf8);
// Two texts equal but for the case of their letters, umlauts included.
bool GleichOhneFall(std::string_view a, std::string_view b);

// The number of characters in a UTF-8 text, and its first n characters.
std::size_t Zeichenzahl(std::string_view utf8);
std::string ZeichenKuerzen(std::string_view utf8, std::size_t n);

// The characters that change how the text around them reads while showing
// nothing themselves: the line and paragraph separators (U+2028, U+2029),
// which start a line inside a line, and the bidirectional embeddings,
// overrides and isolates (U+202A..U+202E, U+2066..U+2069), which turn the
// text after them round. Text from a peer loses them before it is shown or
// passed on, and a name may not hold them.
bool HatLenkzeichen(std::string_view utf8);
// The text with each of them made the one byte ersatz; every other byte
// stays as it is, broken sequences too.
std::string LenkzeichenErsetzen(std::string_view utf8, char ersatz);

}  // namespace dozo
