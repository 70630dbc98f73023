#pragma once
// Profile files ("INI"): sections in brackets, one key=value per line, 8-bit
// Windows-1252 text with CR LF. The reader and writer behave like the Windows
// profile-string functions, so a file written here matches one written there
// byte for byte and a file from there reads the same here:
// - section and key names match without regard to case;
// - blanks around a key and around its value are ignored on reading;
// - writing a key that exists replaces its value in its own line, keeping the
//   key as the file spells it; a new key goes after the last line of its
//   section; a missing section is added at the end of the file, a missing
//   file is created; keys are never removed, and lines we do not write stay
//   byte for byte as they were.
// - a key or value that a text editor wrote in UTF-8 reads as the same
//   text in Windows-1252 would; writing such a key spells it in
//   Windows-1252, and a key with letters beyond ASCII stands once in its
//   section after it was written.
// Texts passed in and handed out are UTF-8.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dozo {

class Profildatei {
public:
    // Reads the file at the path. A missing file is an empty one (true); a
    // file that exists but cannot be read gives false and leaves this empty,
    // with errno telling why. Only a regular file of at most
    // `Hoechstgroesse` bytes is read: anything else (a device, a pipe, a
    // folder, a file far larger than any settings file) is refused with
    // EINVAL or EFBIG, so a read can neither block nor fill the memory.
    bool Laden(const std::string& pfad);
    static constexpr std::size_t Hoechstgroesse = 64 * 1024;

    // The value of the key in the section: what stands before a NUL
    // character (a C string ends there), without the blanks around it;
    // nothing when the section or the key is missing. The first of two equal
    // sections or keys counts.
    std::optional<std::string> Wert(std::string_view abschnitt, std::string_view schluessel) const;

    // Sets the key's value in memory. A line break in the value would cut the
    // line in two and plant a key of its own, so each becomes a blank.
    void Setzen(std::string_view abschnitt, std::string_view schluessel, std::string_view wert);

    // Writes the whole text to a temporary file in the path's folder and
    // renames it into place. False when anything fails; the old file is then
    // as it was.
    bool Speichern(const std::string& pfad) const;

    // The file's bytes as they would be written.
    std::string Inhalt() const;

private:
    struct Zeile {
        std::string text;  // Windows-1252, without the line end
        std::string ende;  // "\r\n", "\n" or "" (last line without one)
    };
    // Index of the section's header line, or -1.
    long AbschnittSuchen(std::string_view name) const;
    // One past the section's last line (the next header or the end).
    std::size_t AbschnittEnde(std::size_t kopf) const;
    // Index of the key's line within the section, or -1.
    long SchluesselSuchen(std::size_t kopf, std::string_view name) const;

    std::vector<Zeile> zeilen_;
};

// Where a file name given to the profile functions lies: a bare name (no
// slash) in the program's config folder, any other path as given.
std::string ProfilPfad(const std::string& datei);

// BASIC's Str$ of a whole number: one leading blank unless negative (" 5", "-1").
std::string ZahlText(int wert);

// A value read as a whole number: an optional minus sign and the decimal
// digits up to the first other character; no value or an empty one gives the
// default; a value that does not begin with a digit gives 0. A number that
// does not fit 32 bits gives nothing: it is out of range for every field.
std::optional<int> ZahlAusWert(const std::optional<std::string>& wert, int vorgabe);

// A value read as text into a buffer of `hoechstens` characters: the default
// when there is no value, else the value cut to that length, without the
// blanks the cut leaves at its end, so that the text written back reads
// the same again.
std::string TextAusWert(const std::optional<std::string>& wert, const std::string& vorgabe,
                        std::size_t hoechstens = 253);

// BASIC's Val: blanks, tabs and line feeds anywhere are dropped; then a
// decimal number with optional sign, fraction and exponent (E or D), or a
// hexadecimal number after "&H", or an octal one after "&O", up to the first
// other character. A text that does not begin with a number gives 0.
double Zahlenwert(std::string_view text);

// To the nearest whole number, halves to even (BASIC's CLng); nothing when the
// result does not fit 32 bits.
std::optional<int> GanzzahlGerundet(double wert);

// Single calls on a file, each reading or rewriting the whole file.
std::string ProfilTextLesen(const std::string& datei, std::string_view abschnitt, std::string_view schluessel,
                            const std::string& vorgabe);
int ProfilZahlLesen(const std::string& datei, std::string_view abschnitt, std::string_view schluessel,
                    int vorgabe);
// False when the file could not be read or written; the old file then stays.
bool ProfilTextSchreiben(const std::string& datei, std::string_view abschnitt, std::string_view schluessel,
                         std::string_view wert);

}  // namespace dozo
