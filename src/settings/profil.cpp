#include "settings/profil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "settings/ordner.h"
#include "game/zeichensatz.h"

namespace dozo {

namespace {

bool IstLeer(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Getrimmt(std::string_view s) {
    while (!s.empty() && IstLeer(s.front())) s.remove_prefix(1);
    while (!s.empty() && IstLeer(s.back())) s.remove_suffix(1);
    return s;
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> Abschnittsname(std::string_view zeile) {
    zeile = Getrimmt(zeile);
    if (zeile.empty() || zeile.front() != '[') return std::nullopt;
    zeile.remove_prefix(1);
    const auto zu = zeile.find(']');
    return Getrimmt(zeile.substr(0, zu));
}

// The text as one line of a C string: cut at a NUL, line breaks made blanks.
std::string Einzeilig(std::string_view s) {
    std::string aus(s.substr(0, s.find('\0')));
    for (char& c : aus)
        if (c == '\r' || c == '\n') c = ' ';
    return aus;
}

bool HatNichtAscii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// A key or value as Windows-1252 bytes. Every editor on Linux writes UTF-8:
// a text that is well-formed UTF-8 beyond ASCII is taken as UTF-8. A
// Windows-1252 text almost never is (an umlaut byte alone is a broken
// sequence), and no key's UTF-8 bytes spell another key in Windows-1252.
std::string AlsAnsi(std::string_view s) {
    if (HatNichtAscii(s) && IstUtf8(s)) return NachAnsi(s);
    return std::string(s);
}

// The key of a line holding one, as Windows-1252, without its blanks.
std::optional<std::string> Zeilenschluessel(std::string_view zeile) {
    const auto gleich = zeile.find('=');
    if (gleich == std::string_view::npos) return std::nullopt;
    return AlsAnsi(Getrimmt(zeile.substr(0, gleich)));
}

bool AllesSchreiben(int fd, const std::string& daten) {
    std::size_t geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t n = ::write(fd, daten.data() + geschrieben, daten.size() - geschrieben);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        geschrieben += static_cast<std::size_t>(n);
    }
    return true;
}

// The process's umask without changing it (umask() itself would, for a moment).
mode_t AktuelleUmask() {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(zeile.c_str() + 6, nullptr, 8));
    return 022;
}

}  // namespace

bool Profildatei::Laden(const std::string& pfad) {
    zeilen_.clear();
    // Without O_NONBLOCK opening a pipe would wait for a writer.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int nummer = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = nummer;
        return false;
    }
    std::string daten;
    char puffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int nummer = errno;
            ::close(fd);
            errno = nummer;
            return false;
        }
        if (n == 0) break;
        daten.append(puffer, static_cast<std::size_t>(n));
        if (daten.size() > Hoechstgroesse) {
            ::close(fd);
            errno = EFBIG;
            return false;
        }
    }
    ::close(fd);

    std::size_t anfang = 0;
    while (anfang < daten.size()) {
        const auto lf = daten.find('\n', anfang);
        if (lf == std::string::npos) {
            zeilen_.push_back({daten.substr(anfang), ""});
            break;
        }
        if (lf > anfang && daten[lf - 1] == '\r')
            zeilen_.push_back({daten.substr(anfang, lf - 1 - anfang), "\r\n"});
        else
            zeilen_.push_back({daten.substr(anfang, lf - anfang), "\n"});
        anfang = lf + 1;
    }
    return true;
}

long Profildatei::AbschnittSuchen(std::string_view name) const {
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const auto gefunden = Abschnittsname(zeilen_[i].text);
        if (gefunden && GleichOhneFall(*gefunden, name)) return static_cast<long>(i);
    }
    return -1;
}

std::size_t Profildatei::AbschnittEnde(std::size_t kopf) const {
    std::size_t i = kopf + 1;
    while (i < zeilen_.size() && !Abschnittsname(zeilen_[i].text)) ++i;
    return i;
}

long Profildatei::SchluesselSuchen(std::size_t kopf, std::string_view name) const {
    const auto ende = AbschnittEnde(kopf);
    for (std::size_t i = kopf + 1; i < ende; ++i) {
        const auto schluessel = Zeilenschluessel(zeilen_[i].text);
        if (schluessel && GleichOhneFall(*schluessel, name)) return static_cast<long>(i);
    }
    return -1;
}

std::optional<std::string> Profildatei::Wert(std::string_view abschnitt, std::string_view schluessel) const {
    const long kopf = AbschnittSuchen(Getrimmt(NachAnsi(abschnitt)));
    if (kopf < 0) return std::nullopt;
    const long zeile = SchluesselSuchen(static_cast<std::size_t>(kopf), Getrimmt(NachAnsi(schluessel)));
    if (zeile < 0) return std::nullopt;
    std::string_view text = zeilen_[static_cast<std::size_t>(zeile)].text;
    text = text.substr(text.find('=') + 1);
    // Cut first: blanks before the NUL are trailing blanks of the value.
    text = text.substr(0, text.find('\0'));
    return AusAnsi(AlsAnsi(Getrimmt(text)));
}

void Profildatei::Setzen(std::string_view abschnitt, std::string_view schluessel, std::string_view wert) {
    const std::string a = NachAnsi(Einzeilig(abschnitt));
    const std::string k = NachAnsi(Einzeilig(schluessel));
    const std::string w = NachAnsi(Einzeilig(wert));
    const Zeile neu{k + "=" + w, "\r\n"};

    const long kopf = AbschnittSuchen(Getrimmt(a));
    if (kopf < 0) {
        if (!zeilen_.empty()) {
            if (zeilen_.back().ende.empty()) zeilen_.back().ende = "\r\n";
            if (!Getrimmt(zeilen_.back().text).empty()) zeilen_.push_back({"", "\r\n"});
        }
        zeilen_.push_back({"[" + a + "]", "\r\n"});
        zeilen_.push_back(neu);
        return;
    }
    const auto k0 = static_cast<std::size_t>(kopf);
    if (const long zeile = SchluesselSuchen(k0, Getrimmt(k)); zeile >= 0) {
        const auto z = static_cast<std::size_t>(zeile);
        std::string& text = zeilen_[z].text;
        // A key an editor wrote in UTF-8 is written back as the file's code
        // page spells it, in the file's letter case.
        text = AlsAnsi(text.substr(0, text.find('='))) + "=" + w;
        // A key with an umlaut has a second spelling; whatever the file
        // holds of it after this line goes, so that the key stands once
        // and the next read finds the value just written.
        if (HatNichtAscii(k))
            for (std::size_t i = AbschnittEnde(k0); i-- > z + 1;)
                if (const auto s = Zeilenschluessel(zeilen_[i].text); s && GleichOhneFall(*s, Getrimmt(k)))
                    zeilen_.erase(zeilen_.begin() + static_cast<long>(i));
        return;
    }
    // After the section's last line that holds anything, so that blank lines
    // before the next section stay between the sections.
    std::size_t letzte = k0;
    for (std::size_t i = k0 + 1; i < AbschnittEnde(k0); ++i)
        if (!Getrimmt(zeilen_[i].text).empty()) letzte = i;
    if (zeilen_[letzte].ende.empty()) zeilen_[letzte].ende = "\r\n";
    zeilen_.insert(zeilen_.begin() + static_cast<long>(letzte) + 1, neu);
}

std::string Profildatei::Inhalt() const {
    std::string aus;
    for (const auto& z : zeilen_) aus += z.text + z.ende;
    return aus;
}

bool Profildatei::Speichern(const std::string& pfad) const {
    // Through a link, the file it points to is the one to replace.
    std::string ziel = pfad;
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* echt = ::realpath(pfad.c_str(), nullptr)) {
            ziel = echt;
            std::free(echt);
        }
    }
    const auto schraeg = ziel.rfind('/');
    const std::string ordner = schraeg == std::string::npos ? "." : ziel.substr(0, schraeg + 1);
    const std::string name = schraeg == std::string::npos ? ziel : ziel.substr(schraeg + 1);
    std::string vorlage = ordner + (schraeg == std::string::npos ? "/." : ".") + name + ".XXXXXX";

    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0) return false;
    mode_t modus = 0666 & ~AktuelleUmask();
    if (::stat(ziel.c_str(), &st) == 0) modus = st.st_mode & 07777;

    bool gut = AllesSchreiben(fd, Inhalt());
    gut = gut && ::fchmod(fd, modus) == 0;
    gut = gut && ::fsync(fd) == 0;
    gut = (::close(fd) == 0) && gut;
    gut = gut && ::rename(vorlage.c_str(), ziel.c_str()) == 0;
    if (!gut) ::unlink(vorlage.c_str());
    return gut;
}

std::string ProfilPfad(const std::string& datei) {
    if (datei.find('/') != std::string::npos) return datei;
    return WindowsVerzeichnis() + datei;
}

std::string ZahlText(int wert) { return (wert >= 0 ? " " : "") + std::to_string(wert); }

std::optional<int> ZahlAusWert(const std::optional<std::string>& wert, int vorgabe) {
    if (!wert) return vorgabe;
    const std::string_view s = Getrimmt(*wert);
    if (s.empty()) return vorgabe;
    std::size_t i = 0;
    const bool minus = s[0] == '-';
    if (minus) ++i;
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return 0;
    long long n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        n = n * 10 + (s[i] - '0');
        if (n > 1LL + INT_MAX) return std::nullopt;
    }
    if (minus) n = -n;
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    return static_cast<int>(n);
}

std::string TextAusWert(const std::optional<std::string>& wert, const std::string& vorgabe, std::size_t hoechstens) {
    if (!wert) return ZeichenKuerzen(vorgabe, hoechstens);
    std::string text = ZeichenKuerzen(*wert, hoechstens);
    // The value was trimmed when it was read; a cut can bare blanks at its
    // end again, which the file would keep and the next read drop.
    if (text.size() < wert->size())
        while (!text.empty() && IstLeer(text.back())) text.pop_back();
    return text;
}

double Zahlenwert(std::string_view text) {
    std::string s;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    const auto ziffer = [&](std::size_t i, int basis) -> int {
        if (i >= s.size()) return -1;
        const char c = s[i];
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        return d < basis ? d : -1;
    };

    if (!s.empty() && s[0] == '&') {
        if (s.size() < 2) return 0;
        const char p = s[1];
        const int basis = (p == 'H' || p == 'h') ? 16 : (p == 'O' || p == 'o') ? 8 : 0;
        if (basis == 0) return 0;
        double n = 0;
        for (std::size_t i = 2; ziffer(i, basis) >= 0; ++i) n = n * basis + ziffer(i, basis);
        return n;
    }

    // Collect the decimal literal and hand it to a locale-free converter.
    std::string zahl;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') zahl += '-';
        ++i;
    }
    bool ziffern = false;
    for (; ziffer(i, 10) >= 0; ++i, ziffern = true) zahl += s[i];
    if (i < s.size() && s[i] == '.') {
        zahl += '.';
        for (++i; ziffer(i, 10) >= 0; ++i, ziffern = true) zahl += s[i];
    }
    if (!ziffern) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        if (ziffer(j, 10) >= 0) {
            for (; ziffer(j, 10) >= 0; ++j) exponent += s[j];
            zahl += exponent;
        }
    }
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
    if (fehler == std::errc::result_out_of_range) {
        // Too large or too small for a double: only the very large matter here.
        const bool negativ = zahl[0] == '-';
        const auto e = zahl.find('e');
        const bool gross = e != std::string::npos && zahl[e + 1] != '-';
        return gross ? (negativ ? -HUGE_VAL : HUGE_VAL) : 0.0;
    }
    return wert;
}

std::optional<int> GanzzahlGerundet(double wert) {
    if (!std::isfinite(wert)) return std::nullopt;
    double ganz = std::floor(wert);
    const double rest = wert - ganz;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(ganz, 2.0) != 0.0)) ganz += 1.0;
    if (ganz < static_cast<double>(INT_MIN) || ganz > static_cast<double>(INT_MAX)) return std::nullopt;
    return static_cast<int>(ganz);
}

std::string ProfilTextLesen(const std::string& datei, std::string_view abschnitt, std::string_view schluessel,
                            const std::string& vorgabe) {
    Profildatei p;
    p.Laden(ProfilPfad(datei));
    return TextAusWert(p.Wert(abschnitt, schluessel), vorgabe);
}

int ProfilZahlLesen(const std::string& datei, std::string_view abschnitt, std::string_view schluessel,
                    int vorgabe) {
    Profildatei p;
    p.Laden(ProfilPfad(datei));
    return ZahlAusWert(p.Wert(abschnitt, schluessel), vorgabe).value_or(vorgabe);
}

bool ProfilTextSchreiben(const std::string& datei, std::string_view abschnitt, std::string_view schluessel,
                         std::string_view wert) {
    const std::string pfad = ProfilPfad(datei);
    Profildatei p;
    if (!p.Laden(pfad)) return false;
    p.Setzen(abschnitt, schluessel, wert);
    return p.Speichern(pfad);
}

}  // namespace dozo
