#include "lobby/zeilen.h"

#include <QString>
#include <algorithm>

#include "game/verlauf.h"
#include "game/zeichensatz.h"

namespace dozo {

namespace {

bool NickZeichen(unsigned char c, bool erstes) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (std::string_view("[]\\`_^{|}").find(static_cast<char>(c)) != std::string_view::npos) return true;
    if (erstes) return false;
    return (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

void FoyerchatAnhaengen(std::string& log, const std::string& zeile) {
    log += "\r\n" + zeile;
    ZeilenKuerzen(log, Loglaenge);
}


std::optional<std::string> Drahtzeile(const std::string& befehl, bool utf8) {
    if (befehl.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return std::nullopt;
    if (utf8 && !IstUtf8(befehl)) return std::nullopt;
    std::string draht = (utf8 ? befehl : NachAnsi(befehl)) + "\r\n";
    if (draht.size() > IRCZeilenlaenge) return std::nullopt;
    return draht;
}

std::size_t Drahtlaenge(const std::string& text, bool utf8) { return utf8 ? text.size() : NachAnsi(text).size(); }

std::string DrahtKuerzen(const std::string& text, std::size_t bytes, bool utf8) {
    // Windows-1252 writes each character as one byte.
    if (!utf8) return ZeichenKuerzen(text, bytes);
    if (text.size() <= bytes) return text;
    std::size_t n = bytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

std::size_t Zustellaufschlag(const IRCAusgang& aus, const std::string& eigenerNick) {
    const bool utf8 = aus.SprichtUtf8();
    const std::string praefix = aus.EigenerPraefix();
    // ":" + prefix + " " before the command, ":" before the text.
    if (!praefix.empty()) return Drahtlaenge(praefix, utf8) + 3;
    // A user name of up to 10 characters and a host name of up to 63.
    return Drahtlaenge(eigenerNick, utf8) + 1 + 10 + 1 + 63 + 3;
}

bool ZeileDa(const std::string& puffer) { return puffer.find_first_of("\r\n") != std::string::npos; }

std::string NickBytes(const std::string& nick, bool ansi) { return ansi ? NachAnsi(nick) : nick; }

bool IRCAusgang::Antworten(Tisch& t, const std::string& nick, const std::string& draht, const std::string& text,
                           Sendeart art) {
    const bool utf8 = SprichtUtf8();
    const std::string befehl = "PRIVMSG " + nick + " " + text;
    if (draht.empty() || draht == NickBytes(nick, !utf8)) return Senden(t, befehl, art);
    const auto rest = Drahtzeile(" " + text, utf8);
    if (!rest || draht.find_first_of(std::string(" \r\n\0", 4)) != std::string::npos) return false;
    const std::string zeile = "PRIVMSG " + draht + *rest;
    if (zeile.size() > IRCZeilenlaenge) return false;
    return DrahtSenden(t, zeile, art);
}

// The next line of the buffer from anfang on, anfang then after its line
// end; nothing while no line end has come.
std::optional<std::string> ZeileAb(const std::string& puffer, std::size_t& anfang, bool* ansi) {
    if (ansi) *ansi = false;
    const std::size_t ende = puffer.find_first_of("\r\n", anfang);
    if (ende == std::string::npos) return std::nullopt;
    std::string roh = puffer.substr(anfang, ende - anfang);
    anfang = ende + 1;
    if (puffer[ende] == '\r' && anfang < puffer.size() && puffer[anfang] == '\n') ++anfang;
    // The server's line ends in CR LF; what is left of the limit is the text.
    if (roh.size() > IRCZeilenlaenge - 2) return std::string();
    // No IRC line holds a NUL: a nick with one could pose as another.
    if (roh.find('\0') != std::string::npos) return std::string();
    if (IstUtf8(roh)) {
        // U+0080..U+009F are C2 80..C2 9F; in well-formed UTF-8 a C2 byte
        // always starts a character.
        std::string text;
        text.reserve(roh.size());
        for (std::size_t i = 0; i < roh.size(); ++i) {
            const auto b = static_cast<unsigned char>(roh[i]);
            if (b == 0xC2 && i + 1 < roh.size() && static_cast<unsigned char>(roh[i + 1]) <= 0x9F) {
                text += '\x1a';
                ++i;
            } else {
                text += roh[i];
            }
        }
        // Nor a line or paragraph separator or a direction control: shown,
        // they would start a forged line or turn the text round.
        return LenkzeichenErsetzen(text, '\x1a');
    }
    for (char& c : roh) {
        switch (static_cast<unsigned char>(c)) {
            case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D: c = '\x1a'; break;
            default: break;
        }
    }
    if (ansi) *ansi = true;
    return AusAnsi(roh);
}

// The lines taken leave the buffer; a partial line that has already grown
// past the limit is cut.
void ZeilenVerbrauchen(std::string& puffer, std::size_t bis) {
    puffer.erase(0, bis);
    if (puffer.size() > IRCZeilenlaenge && puffer.find_first_of("\r\n") == std::string::npos)
        puffer.resize(IRCZeilenlaenge);
}

std::optional<std::string> ZeileNehmen(std::string& puffer, bool* ansi) {
    std::size_t anfang = 0;
    auto zeile = ZeileAb(puffer, anfang, ansi);
    ZeilenVerbrauchen(puffer, anfang);
    return zeile;
}

bool HatSteuerzeichen(const std::string& utf8) {
    for (char32_t z : QString::fromStdString(utf8).toStdU32String()) {
        if (z < 0x20 || (z >= 0x7F && z <= 0x9F)) return true;
    }
    return false;
}

bool NickGueltig(const std::string& nick, std::size_t laenge, bool utf8) {
    if (nick.empty()) return false;
    const bool ascii =
        std::none_of(nick.begin(), nick.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (ascii || !utf8) {
        if (nick.size() > laenge) return false;
        for (std::size_t i = 0; i < nick.size(); ++i) {
            if (!NickZeichen(static_cast<unsigned char>(nick[i]), i == 0)) return false;
        }
        return true;
    }
    if (!IstUtf8(nick)) return false;
    const std::u32string zeichen = QString::fromStdString(nick).toStdU32String();
    if (zeichen.size() > laenge) return false;
    for (std::size_t i = 0; i < zeichen.size(); ++i) {
        const char32_t z = zeichen[i];
        if (z < 0x80) {
            if (!NickZeichen(static_cast<unsigned char>(z), i == 0)) return false;
        } else if (!QChar::isPrint(z) || QChar::isSpace(z)) {
            // No control or format character (which could turn the text
            // around) and no blank of another kind.
            return false;
        }
    }
    return true;
}

std::string Gross(const std::string& text) { return QString::fromStdString(text).toUpper().toStdString(); }

std::string IRCNachricht::Absender(bool utf8) const {
    const std::size_t ausruf = Praefix.find('!');
    if (ausruf == std::string::npos) return {};
    std::string nick = Praefix.substr(0, ausruf);
    // Servers allow longer nicks than the own one; 30 is the common limit.
    return NickGueltig(nick, 30, utf8) ? nick : std::string();
}

IRCNachricht ZeileZerlegen(const std::string& zeile) {
    IRCNachricht n;
    std::size_t p = 0;
    auto Wort = [&]() {
        while (p < zeile.size() && zeile[p] == ' ') ++p;
        const std::size_t ende = std::min(zeile.find(' ', p), zeile.size());
        std::string w = zeile.substr(p, ende - p);
        p = ende;
        return w;
    };
    if (!zeile.empty() && zeile[0] == ':') {
        p = 1;
        n.Praefix = Wort();
    }
    n.Befehl = Gross(Wort());
    for (;;) {
        while (p < zeile.size() && zeile[p] == ' ') ++p;
        if (p >= zeile.size()) break;
        if (zeile[p] == ':') {
            n.Parameter.push_back(zeile.substr(p + 1));
            break;
        }
        n.Parameter.push_back(Wort());
    }
    return n;
}

}  // namespace dozo
