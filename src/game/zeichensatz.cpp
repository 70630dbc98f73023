/*
 * Converts text between UTF-8 and Windows-1252, and counts, cuts and scans UTF-8 text one
 * character at a time. Naechstes is the one decoder behind the validity check, the conversion to
 * ANSI, the character count, the cut and the search for direction-changing characters. Anhaengen
 * encodes one code point back to UTF-8. Steuerbereich is read in both directions: by index when
 * bytes 0x80..0x9F are decoded, and by a linear search when code points are encoded. Upper-casing
 * and the comparison without case work on Windows-1252 bytes, so UTF-8 names go through NachAnsi
 * first.
 */
#include "game/zeichensatz.h"

#include <array>
#include <cstdint>

namespace dozo {

namespace {

// Bytes 0x80..0x9F of Windows-1252; the undefined ones keep their own number.
constexpr std::array<char32_t, 32> Steuerbereich{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Encodes z as one to four UTF-8 bytes, chosen by its size; for example 0xE9 gives 0xC3 (0xC0 | 3)
// and then 0xA9 (0x80 | 0x29). The callers in this file pass only bytes or table entries, so at
// most three bytes are written.
void Anhaengen(std::string& aus, char32_t z) {
    if (z < 0x80) {
        aus += static_cast<char>(z);
    } else if (z < 0x800) {
        aus += static_cast<char>(0xC0 | (z >> 6));
        aus += static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        aus += static_cast<char>(0xE0 | (z >> 12));
        aus += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (z & 0x3F));
    } else {
        aus += static_cast<char>(0xF0 | (z >> 18));
        aus += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
        aus += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (z & 0x3F));
    }
}

// One character of a UTF-8 text from position i on; i moves past it.
// Broken sequences give U+FFFD and consume one byte; kaputt, when given,
// is then set.
char32_t Naechstes(std::string_view s, std::size_t& i, bool* kaputt = nullptr) {
    auto Bruch = [&] {
        if (kaputt) *kaputt = true;
        ++i;
        return char32_t{0xFFFD};
    };
    // Precondition: i < s.size(), because s[i] is read unchecked. Every caller here loops only
    // while that holds.
    const auto b = static_cast<unsigned char>(s[i]);
    int folge = 0;
    char32_t z = 0;
    if (b < 0x80) {
        ++i;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        folge = 1;
        z = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        folge = 2;
        z = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        folge = 3;
        z = b & 0x07;
    } else {
        return Bruch();
    }
    // The last continuation byte sits at i + folge and must exist. For a two-byte lead at i = 0 in
    // a text of size 2, 1 >= 2 is false, so decoding goes on.
    if (i + folge >= s.size()) return Bruch();
    for (int k = 1; k <= folge; ++k) {
        const auto f = static_cast<unsigned char>(s[i + k]);
        // Bruch consumes only the lead byte, so the next call starts again at the byte that broke
        // the sequence.
        if ((f & 0xC0) != 0x80) return Bruch();
        z = (z << 6) | (f & 0x3F);
    }
    // The smallest code point each length may carry. For example, C0 80 decodes to 0, which is
    // below 0x80 and so is an overlong form.
    constexpr std::array<char32_t, 4> kleinste{0, 0x80, 0x800, 0x10000};
    if (z < kleinste[folge] || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) {
        // An overlong form or no character: the whole sequence is one U+FFFD.
        if (kaputt) *kaputt = true;
        i += folge + 1;
        return 0xFFFD;
    }
    i += folge + 1;
    return z;
}

}  // namespace

bool IstUtf8(std::string_view text) {
    bool kaputt = false;
    // The loop stops at the first broken sequence, since there is no need to read further.
    for (std::size_t i = 0; i < text.size() && !kaputt;) Naechstes(text, i, &kaputt);
    return !kaputt;
}

std::string NachAnsi(std::string_view utf8) {
    std::string aus;
    aus.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t z = Naechstes(utf8, i);
        // Code points below 0x80 and from 0xA0 to 0xFF have the same number as their Windows-1252
        // byte, so they are written as they are.
        if (z < 0x80 || (z >= 0xA0 && z <= 0xFF)) {
            aus += static_cast<char>(z);
            continue;
        }
        char ersatz = '?';
        // Anything else, including U+FFFD from broken input, is searched for in the table. U+0081
        // finds itself at index 1 and becomes byte 0x81.
        for (std::size_t k = 0; k < Steuerbereich.size(); ++k) {
            if (Steuerbereich[k] == z) {
                ersatz = static_cast<char>(0x80 + k);
                break;
            }
        }
        aus += ersatz;
    }
    return aus;
}

std::string AusAnsi(std::string_view ansi) {
    std::string aus;
    // This is only an estimate: each byte from 0x80 up becomes two or three bytes, so the string
    // may grow beyond it.
    aus.reserve(ansi.size() + ansi.size() / 4);
    for (const char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0xA0..0xFF fall to the else branch as the code point of the same number and take
        // two bytes each.
        if (b >= 0x80 && b <= 0x9F)
            Anhaengen(aus, Steuerbereich[b - 0x80]);
        else
            Anhaengen(aus, b);
    }
    return aus;
}

unsigned char AnsiGross(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // Maps 0xE0..0xFE onto 0xC0..0xDE. Byte 0xF7 is not a letter and stays as it is; 0xFF has no
    // partner in this range and is handled below.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A: return 0x8A;  // š
        case 0x9C: return 0x8C;  // œ
        case 0x9E: return 0x8E;  // ž
        case 0xFF: return 0x9F;  // ÿ
        default: return c;
    }
}

std::string AnsiGross(std::string_view utf8) {
    std::string a = NachAnsi(utf8);
    for (char& c : a) c = static_cast<char>(AnsiGross(static_cast<unsigned char>(c)));
    return a;
}

// Compares byte by byte through the byte form of AnsiGross, so texts whose lengths differ in bytes
// are never equal.
bool GleichOhneFall(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AnsiGross(static_cast<unsigned char>(a[i])) != AnsiGross(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// A broken sequence counts as one character: a bad lead or continuation byte adds one per byte,
// and an overlong sequence adds one in total.
std::size_t Zeichenzahl(std::string_view utf8) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        Naechstes(utf8, i);
        ++n;
    }
    return n;
}

std::string ZeichenKuerzen(std::string_view utf8, std::size_t n) {
    std::size_t i = 0;
    // The cut always falls on a character boundary. n = 0 gives an empty text, and an n above the
    // count gives the whole text.
    for (std::size_t k = 0; k < n && i < utf8.size(); ++k) Naechstes(utf8, i);
    return std::string(utf8.substr(0, i));
}

namespace {

// The two separators and the five embeddings and overrides lie side by side.
bool IstLenkzeichen(char32_t z) { return (z >= 0x2028 && z <= 0x202E) || (z >= 0x2066 && z <= 0x2069); }

}  // namespace

bool HatLenkzeichen(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();)
        if (IstLenkzeichen(Naechstes(utf8, i))) return true;
    return false;
}

std::string LenkzeichenErsetzen(std::string_view utf8, char ersatz) {
    // Text without direction-changing characters is copied as it is, without decoding it a second
    // time.
    if (!HatLenkzeichen(utf8)) return std::string(utf8);
    std::string aus;
    aus.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t von = i;
        if (IstLenkzeichen(Naechstes(utf8, i)))
            aus += ersatz;
        else
            aus.append(utf8.substr(von, i - von));
    }
    return aus;
}

}  // namespace dozo
