#include "settings/partie.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

#include "game/programmtexte.h"
#include "game/regelfelder.h"
#include "game/regeln.h"
#include "game/tisch.h"
#include "settings/fehlertext.h"
#include "settings/profil.h"
#include "game/zeichensatz.h"

namespace dozo {

namespace {

constexpr int StoppSymbol = 16;
constexpr int Alles = INT_MIN;  // lower bound of a value the game takes as it stands
constexpr int Bis = INT_MAX;

// What the scores can reach. A game is worth at most 11 points, times 4
// for Kontra and Re, plus the special points of 12 tricks, doubled after a
// kalter Schlag: well below SpielHoechstens for one seat. A partie by games
// counts at most 96 of them before it is judged by points, and a partie by
// points ends soon after 999. The
// settlement adds to these numbers, so a file cannot bring one near the end
// of 32 bits.
constexpr int SonderpunkteHoechstens = 12 * 10;
constexpr int SpielHoechstens = 999;
constexpr int GesamtHoechstens = 96 * SpielHoechstens;

// A line that does not hold what its item needs: the read is given up.
struct Bruch {};

bool Leer(char c) { return c == ' ' || c == '\t'; }

std::string_view Getrimmt(std::string_view s) {
    while (!s.empty() && Leer(s.front())) s.remove_prefix(1);
    while (!s.empty() && Leer(s.back())) s.remove_suffix(1);
    return s;
}

// A whole number with an optional minus sign, blanks around it; nothing
// else, and it must fit 32 bits.
std::optional<int> GanzeZahl(std::string_view zeile) {
    const std::string_view s = Getrimmt(zeile);
    if (s.empty() || s.size() > 12) return std::nullopt;
    long long n = 0;
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (fehler != std::errc{} || ende != s.data() + s.size()) return std::nullopt;
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    return static_cast<int>(n);
}

// The lines of the file: each ends at a CR, and the LF after it belongs to
// the line end; a single LF inside a line is part of its text.
std::vector<std::string_view> Zeilen(std::string_view inhalt) {
    std::vector<std::string_view> z;
    std::size_t anfang = 0;
    while (anfang < inhalt.size()) {
        const std::size_t cr = inhalt.find('\r', anfang);
        if (cr == std::string_view::npos) {
            z.push_back(inhalt.substr(anfang));
            break;
        }
        z.push_back(inhalt.substr(anfang, cr - anfang));
        anfang = cr + 1;
        if (anfang < inhalt.size() && inhalt[anfang] == '\n') ++anfang;
    }
    return z;
}

// One pass over the items: the writer turns each field into its line, the
// reader checks each line and puts it into the field. Both walk the same
// list, so the order cannot drift apart between them.
class Gang {
public:
    Gang() : lesen(false), v(Partieformat) {}
    Gang(std::vector<std::string_view> zeilen, int version)
        : lesen(true), v(version), zeilen_(std::move(zeilen)), pos_(1) {}

    const bool lesen;
    const int v;
    std::string aus;

    void Zahl(int& f, int lo, int hi) {
        if (!lesen) {
            aus += ZahlText(f) + " \r\n";
            return;
        }
        const auto n = GanzeZahl(Naechste());
        if (!n || *n < lo || *n > hi) throw Bruch{};
        f = *n;
    }
    void Aus(int& f, std::initializer_list<int> erlaubt) {
        int n = f;
        Zahl(n, Alles, Bis);
        if (lesen) {
            bool gut = false;
            for (int e : erlaubt) gut = gut || e == n;
            if (!gut) throw Bruch{};
        }
        f = n;
    }
    // A flag of the game state: -1 or 0.
    void Flagge(int& f) { Zahl(f, -1, 0); }
    // A live setting, or a rule a deal copies from one, as the settings file
    // may hold it: a game saved under such a rule loads again.
    void Einstellung(int& f, const Wertregel& r) { Zahl(f, r.lo, r.hi); }
    void Einstellung(int& f, int Einstellungen::* feld) { Einstellung(f, WerteVon(feld)); }
    // A line read for its place in the file only.
    void Uebergehen() {
        int n = 0;
        Zahl(n, Alles, Bis);
    }
    void Text(std::string& f) {
        if (!lesen) {
            // A CR would end the line early and shift every item after it.
            std::string a = NachAnsi(f);
            for (char& c : a)
                if (c == '\r') c = ' ';
            aus += a + "\r\n";
            return;
        }
        // A C string ends at its NUL, as the texts of the file always did.
        const std::string_view z = Naechste();
        f = AusAnsi(z.substr(0, z.find('\0')));
    }
    // A flag as a word: True/False as we write them, Wahr/Falsch from a
    // German system, or a number (non-zero is on).
    void Wort(int& f) {
        if (!lesen) {
            aus += std::string(f != 0 ? "True" : "False") + "\r\n";
            return;
        }
        const std::string_view s = Getrimmt(Naechste());
        if (GleichOhneFall(s, "True") || GleichOhneFall(s, "Wahr")) {
            f = -1;
        } else if (GleichOhneFall(s, "False") || GleichOhneFall(s, "Falsch")) {
            f = 0;
        } else if (const auto n = GanzeZahl(s)) {
            f = *n != 0 ? -1 : 0;
        } else {
            throw Bruch{};
        }
    }
    void Pruefen(bool gut) const {
        if (lesen && !gut) throw Bruch{};
    }

private:
    std::string_view Naechste() {
        if (pos_ >= zeilen_.size()) throw Bruch{};
        return zeilen_[pos_++];
    }
    std::vector<std::string_view> zeilen_;
    std::size_t pos_ = 0;
};

// The special rules a file holds from version 20 on, after the players'
// styles: as the settings have them, in the order the settings file writes
// them, from the fox to the silent promotion...
using E = Einstellungen;
constexpr std::size_t Stelle(int E::* feld) {
    for (std::size_t i = 0; i < Regelfelder.size(); ++i)
        if (Regelfelder[i].feld == feld) return i;
    return Regelfelder.size();
}
constexpr std::size_t ErsteSonderregel = Stelle(&E::Sopu_Fuchs);
constexpr std::size_t Sonderregelzahl = Stelle(&E::Stille_befoerderung) + 1 - ErsteSonderregel;
constexpr std::array<int E::*, Sonderregelzahl> Sonderregeln = [] {
    std::array<int E::*, Sonderregelzahl> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = Regelfelder[ErsteSonderregel + i].feld;
    return a;
}();
// ...and from version 21 on as the game in the file plays them: the same
// rules, but announced pigs stand before two pigs here, and the Karlchen has
// no line, as the game takes it from the settings.
constexpr std::array<int E::*, Sonderregelzahl - 1> SonderregelnDerPartie = [] {
    std::array<int E::*, Sonderregelzahl - 1> a{};
    std::size_t n = 0;
    for (int E::* f : Sonderregeln) {
        if (f == &E::Sopu_karlchen) continue;
        a[n++] = f == &E::Zwei_Schweine ? &E::Schweine_ansagen : f == &E::Schweine_ansagen ? &E::Zwei_Schweine : f;
    }
    return a;
}();
static_assert(Sonderregelzahl == 17 && Stelle(&E::Schweine_ansagen) == Stelle(&E::Zwei_Schweine) + 1,
              "the files hold seventeen special rules, the pigs side by side");

// The rule in force a setting becomes at a deal.
constexpr int Spielregeln::* InKraft(int E::* feld) {
    for (const Regelfeld& f : Regelfelder)
        if (f.feld == feld) return f.inKraft;
    return nullptr;
}
static_assert([] {
    for (int E::* f : SonderregelnDerPartie)
        if (InKraft(f) == nullptr) return false;
    return true;
}());

bool IstZweierpotenz(int n) { return n > 0 && (n & (n - 1)) == 0; }

void Kartenplaetze(Gang& g, Tisch& t) {
    for (int i = 1; i <= 48; ++i) {
        Kartenplatz& p = t.Platz(i);
        g.Zahl(p.Kartencode, 0, JokerCode);
        g.Zahl(p.Kartenort, 0, Gespielt);
        g.Zahl(p.Besitzer, 0, 4);
        g.Zahl(p.Farbklasse, 0, 7);
        g.Aus(p.Kartenart, {0, Neun, Bube, Dame, Koenig, Zehn, As, JokerArt});
        // A power of two up to the Dolle's, or a raised pig's; the computer
        // players add these up, so none may be larger.
        g.Zahl(p.Rangwert, 0, SchweinRang);
        g.Pruefen(p.Rangwert == 0 ||
                  (IstZweierpotenz(p.Rangwert) && (p.Rangwert <= DolleRang || p.Rangwert == SchweinRang)));
        g.Aus(p.Kartenaugen, {0, 2, 3, 4, 10, 11});
    }
}

void Computerwissen_(Gang& g, Computerwissen& w) {
    for (int o = 1; o <= 4; ++o)
        for (int s = 1; s <= 4; ++s)
            for (int k = 1; k <= 7; ++k) g.Flagge(w.FarbeFrei[o][s][k]);
    for (int a = 1; a <= 4; ++a)
        for (int b = 1; b <= 4; ++b) {
            g.Zahl(w.FehlAbwuerfe[a][b], 0, 48);
            g.Flagge(w.TrumpfFrei[a][b]);
            g.Flagge(w.VermutungFest[a][b]);
            g.Zahl(w.ParteiVermutung[a][b], 0, Solist);
        }
    for (int k = 1; k <= 7; ++k) {
        Farblage& l = w.Lage[k];
        g.Zahl(w.FarbeAngespielt[k], 0, 48);
        g.Zahl(l.EigeneNiedrigste, 0, 48);
        g.Zahl(l.EigeneHoechste, 0, 48);
        g.Zahl(l.NochImSpiel, 0, 48);
        g.Zahl(l.EigeneAnzahl, 0, 48);
        g.Zahl(l.FremdeAnzahl, 0, 48);
        g.Zahl(l.HoechsteImSpiel, 0, SchweinRang);
    }
}

void Menueeintraege(Gang& g, Spielmenues& m) {
    g.Wort(m.KontraGeben.Aktiv);
    g.Text(m.KontraGeben.Text);
    // The file lists the limit items from "kein Stich" up to "unter 90".
    for (int stufe = 0; stufe <= 3; ++stufe) g.Wort(m.Unter[static_cast<std::size_t>(stufe)].Markiert);
    g.Wort(m.Limit.Aktiv);
    g.Text(m.Limit.Text);
}

void Protokoll(Gang& g, Tisch& t) {
    // Up to version 23 the log holds the slots of the cards, later their codes.
    const int hoechsteKarte = g.v < 24 ? 48 : JokerCode;
    for (int n = 1; n <= 12; ++n) {
        Stichprotokoll& p = t.Protokoll[static_cast<std::size_t>(n)];
        g.Zahl(p.ProtokollAusspieler, 0, 4);
        g.Zahl(p.ProtokollGewinner, 0, 4);
        for (int s = 1; s <= 4; ++s) g.Zahl(p.ProtokollKarten[static_cast<std::size_t>(s)], 0, hoechsteKarte);
        g.Zahl(p.ProtokollKontra, 0, 4);
        g.Zahl(p.ProtokollRe, 0, 4);
        g.Zahl(p.ProtokollLimit[1], 0, 4);
        g.Zahl(p.ProtokollLimit[2], 0, 120);
        g.Zahl(p.ProtokollSonderpunkte[1], 0, 4);
        g.Zahl(p.ProtokollSonderpunkte[2], 0, 18);
        g.Zahl(p.ProtokollSonderpunkte[3], 0, 4);
    }
}

// Items 2 to 45 in file order.
void Posten(Gang& g, Tisch& t, Tafelangaben& tafel) {
    const int v = g.v;
    Spielregeln& r = t.Regeln;
    Einstellungen& e = t.Einst;

    g.Zahl(t.Vorhandspieler, 1, 4);
    // A game is saved only while seat 1 is to move; no other seat could go on.
    g.Zahl(t.AmZug, 1, 1);
    g.Zahl(t.Spielart, 1, 8);
    for (int s = 1; s <= 4; ++s) g.Aus(t.Spieler[s].Limitgebot, {0, 30, 60, 90, 120});
    g.Flagge(r.Joker);
    g.Flagge(r.HerzZehn);
    g.Flagge(r.LimitZugelassen);
    g.Flagge(r.KontraReZugelassen);
    g.Einstellung(r.Kontra, &Einstellungen::Kontra);
    g.Einstellung(r.Limit, &Einstellungen::Limit);
    g.Flagge(r.Vh_Solo);
    g.Flagge(t.LimitAngesagt);
    for (int s = 1; s <= 4; ++s) {
        g.Flagge(t.Spieler[s].KontraAngesagt);
        g.Flagge(t.Spieler[s].ReAngesagt);
    }
    g.Flagge(t.HochzeitAktiv);
    g.Aus(t.HochzeitBedingung, {0, 5, 6, 7});
    g.Zahl(t.Klaerungsstich, 0, 12);
    for (int s = 1; s <= 4; ++s) g.Zahl(t.Spieler[s].GezeigtePartei, 0, Solist);
    g.Flagge(t.ParteienBekannt);
    g.Zahl(t.AngespielteFarbe, 0, 7);
    Kartenplaetze(g, t);

    for (int s = 1; s <= 4; ++s) {
        Spielerstand& st = t.Spieler[s];
        g.Zahl(st.Stichaugen, 0, 240);
        g.Zahl(st.GewonneneStiche, 0, 12);
        g.Zahl(st.Sonderpunkte, 0, SonderpunkteHoechstens);
        g.Zahl(t.Mitspieler[s].Gesamtpunkte, 0, GesamtHoechstens);
        g.Zahl(st.Stichposition, 0, 4);
        g.Zahl(t.StichKarten[s], 0, 48);
        g.Zahl(t.LetzterStich[s], 0, 48);
        g.Zahl(st.Partei, 0, Solist);
        g.Text(e.Spielername[s]);
        if (g.lesen && e.Spielername[s].empty()) e.Spielername[s] = "Spieler" + std::to_string(s);
        g.Zahl(st.Zeigerbild, 0, 10);
    }
    for (int p = 1; p <= 3; ++p) {
        g.Zahl(t.Parteien[p].ParteiAugen, 0, 240);
        g.Zahl(t.Parteien[p].ParteiStiche, 0, 12);
    }
    g.Zahl(t.StichKartenzahl, 0, 4);
    g.Zahl(t.Ausspieler, 0, 4);
    g.Zahl(t.LetzterAusspieler, 0, 4);
    g.Zahl(t.LetzterGewinner, 0, 4);
    g.Zahl(t.FertigeStiche, 0, 12);
    g.Flagge(t.SoloSpiel);
    g.Zahl(t.StilleHochzeit, 0, 4);
    for (int s = 2; s <= 4; ++s) g.Zahl(t.Spieler[s].SoloGefragt, 0, 3);
    // Doubled by each announcement of Kontra and Re.
    g.Aus(t.Ansagefaktor, {1, 2, 4, 8, 16});

    Computerwissen_(g, t.Wissen);
    for (int s = 1; s <= 4; ++s) {
        g.Zahl(t.Spieler[s].KreuzdamenImBlatt, 0, 2);
        g.Zahl(t.Spieler[s].KreuzdamenGespielt, 0, 2);
    }
    g.Zahl(t.Wissen.Solokandidat, 0, 4);
    Menueeintraege(g, t.Menues);

    g.Einstellung(e.HerzZehn, &E::HerzZehn);
    g.Einstellung(e.Joker, &E::Joker);
    g.Einstellung(e.LimitZugelassen, &E::LimitZugelassen);
    g.Einstellung(e.KontraReZugelassen, &E::KontraReZugelassen);
    // A loaded game keeps the program's own doubled-round setting.
    if (g.lesen)
        g.Uebergehen();
    else
        g.Einstellung(e.Bockrunden, &E::Bockrunden);
    g.Einstellung(e.Pflichtsolo, &E::Pflichtsolo);
    g.Einstellung(e.Vh_Solo, &E::Vh_Solo);

    for (int i = 1; i <= 32; ++i) {
        Symbol& sy = t.Symbolliste[static_cast<std::size_t>(i)];
        g.Zahl(sy.Art, 0, 18);
        g.Zahl(sy.Sitz, 0, 4);
        g.Zahl(sy.Stich, 0, 13);
    }
    for (int s = 1; s <= 4; ++s) g.Zahl(t.NaechsterIconplatz[s], 8 * (s - 1) + 1, 8 * s);
    g.Text(tafel.Hochzeitstext);
    g.Wort(tafel.HochzeitSichtbar);
    g.Text(t.Spielkommentar);
    g.Zahl(t.Wissen.Risikolaune, 0, 100);
    Protokoll(g, t);
    g.Zahl(t.HochzeitWahl[1], 0, 4);
    g.Aus(t.HochzeitWahl[2], {0, 5, 6, 7});

    // A partie by points, or by games past the per-game table, goes on past
    // its 96th game; the table keeps the first 96.
    if (v > 0) g.Zahl(t.Spielnummer, 0, SpielnummerHoechstens);
    if (v > 2)
        for (int i = 1; i <= 96; ++i) g.Zahl(t.Spielpunkte[static_cast<std::size_t>(i)], 0, SpielHoechstens);
    if (v > 3) g.Einstellung(e.Abr_Option, &E::Abr_Option);
    if (v > 4) {
        // The writer leaves off the contract text's last character: the line
        // feed that ends a solo's text, the blank that ends a marriage's.
        // The reader puts it back, so a game saved, loaded and saved again
        // keeps its text instead of losing a character each time.
        std::string text = t.Vertragstext;
        if (!g.lesen && !text.empty()) text.pop_back();
        g.Text(text);
        if (g.lesen) {
            if (!text.empty()) text += t.SoloSpiel == -1 ? Zeilenumbruch : std::string(" ");
            t.Vertragstext = text;
        }
    } else {
        t.Vertragstext.clear();
    }
    if (v > 5) {
        g.Flagge(t.SoloVorhandGesetzt);
        g.Zahl(t.GemerkteVorhand, 0, 4);
        // Versions 6 to 8 hold the pair twice; the second one counts.
        if (v <= 8) {
            g.Flagge(t.SoloVorhandGesetzt);
            g.Zahl(t.GemerkteVorhand, 0, 4);
        }
    }
    if (v > 6)
        for (int s = 1; s <= 4; ++s)
            for (int a = 1; a <= 8; ++a) {
                // Estimates of the tricks and eyes a solo would lose.
                g.Zahl(t.Wissen.SoloWertStiche[s][a], 0, 48);
                g.Zahl(t.Wissen.SoloWertAugen[s][a], 0, 4 * 240);
            }
    if (v > 7)
        g.Flagge(t.NaechstesDoppelt);
    else
        t.NaechstesDoppelt = 0;
    if (v > 9)
        for (int s = 1; s <= 4; ++s) {
            g.Einstellung(e.Spielstil[s], Stilwerte);
        }
    if (v > 19) {
        for (int s = 1; s <= 4; ++s) g.Zahl(t.Spieler[s].SchweineGezeigt, 0, 2);
        g.Zahl(t.Schweinebesitzer, 0, 4);
        g.Zahl(t.Supersaubesitzer, 0, 4);
        for (int E::* f : Sonderregeln) g.Einstellung(e.*f, f);
        // The Dolle cannot be beaten by the other Dolle when the first one wins.
        if (g.lesen) FolgeBereinigen(e, &Regelwerte::Sopu_Dollenschlag);
    }
    if (v > 20) {
        for (int E::* f : SonderregelnDerPartie) g.Flagge(r.*InKraft(f));
        if (g.lesen) FolgeBereinigen(r, &Regelwerte::Sopu_Dollenschlag);
    }
    if (v > 21)
        for (int i = 97; i <= 384; ++i) g.Zahl(t.Spielpunkte[static_cast<std::size_t>(i)], 0, SpielHoechstens);
    // Games the file has no line for were not played in its partie; the
    // scores of the game before the load must not show in its list.
    if (g.lesen)
        for (int i = v > 21 ? 385 : v > 2 ? 97 : 1; i <= 384; ++i) t.Spielpunkte[static_cast<std::size_t>(i)] = 0;
}

// The game's rules a file of an older version lacks. Up to version 20 only
// the first few are in it; a deal of that program took the others from the
// settings, which a file of version 20 holds. Before that the rules did not
// exist, so the game had their defaults. The Karlchen rule is in no file:
// it is the settings' too. Nothing is kept from the game before the load.
void RegelnErgaenzen(Tisch& t, int v) {
    Spielregeln& r = t.Regeln;
    if (v > 20) {
        // A double Karlchen the game played needs the Karlchen rule itself.
        r.Sopu_karlchen = r.Sopu_doppelkarlchen == -1 ? -1 : t.Einst.Sopu_karlchen;
        return;
    }
    if (v < 20) FolgeBereinigen(t.Einst, &Regelwerte::Sopu_Dollenschlag);
    const Spielregeln gelesen = r;
    if (v == 20) {
        Tisch deal;
        deal.Einst = t.Einst;
        SpielregelnFestlegen(deal);
        r = deal.Regeln;
    } else {
        r = Spielregeln{};
    }
    for (int Spielregeln::* f : {&Spielregeln::Joker, &Spielregeln::HerzZehn, &Spielregeln::LimitZugelassen,
                                 &Spielregeln::KontraReZugelassen, &Spielregeln::Kontra, &Spielregeln::Limit,
                                 &Spielregeln::Vh_Solo})
        r.*f = gelesen.*f;
    // The deal tells the card count: in one of 40 cards slot 11 is already seat 2's.
    t.Kartenzahl = t.Platz(11).Besitzer == 2 ? 40 : 48;
    r.Scharfer_Lumo = t.Kartenzahl == 40 ? -1 : 0;
    RegelnBereinigen(r);
}

// Items 46 and 47.
void Schluss(Gang& g, Tisch& t) {
    if (g.v > 24)
        for (int n = 1; n <= 12; ++n) g.Zahl(t.Protokoll[static_cast<std::size_t>(n)].ProtokollSchweine, 0, 4);
    if (g.v > 25) g.Einstellung(t.Einst.Solis, &E::Solis);
}

// What the items can only show together: a deal the rules of the game can
// hold, each card once or twice, hands that belong to their seats, and a
// current trick of cards that lie in it. A file that fails here would put
// the table into a state no game reaches.
void Zusammenpassen(const Tisch& t) {
    const int n = t.Kartenzahl;
    const int proSitz = n / 4;
    auto pruefen = [](bool gut) {
        if (!gut) throw Bruch{};
    };
    std::array<int, 26> anzahl{};
    std::array<int, 5> imBlatt{};
    for (int i = 1; i <= n; ++i) {
        const Kartenplatz& p = t.Platz(i);
        pruefen(p.Kartencode >= 1 && p.Kartenort >= ImBlatt);
        pruefen(p.Besitzer == (i - 1) / proSitz + 1);
        pruefen(p.Farbklasse >= 1);
        ++anzahl[static_cast<std::size_t>(p.Kartencode)];
        if (p.Kartencode == JokerCode) {
            pruefen(p.Kartenart == JokerArt && p.Kartenaugen == 0);
        } else {
            static constexpr int art[7] = {0, Neun, Bube, Dame, Koenig, Zehn, As};
            static constexpr int augen[7] = {0, 0, 2, 3, 4, 10, 11};
            const int rang = (p.Kartencode - 1) % 6 + 1;
            pruefen(p.Kartenart == art[rang] && p.Kartenaugen == augen[rang]);
        }
        if (p.Kartenort == ImBlatt) ++imBlatt[static_cast<std::size_t>(p.Besitzer)];
    }
    for (int c = 1; c <= 24; ++c) pruefen(anzahl[static_cast<std::size_t>(c)] <= 2);
    // Two pigs and the joker at most rank above the Dolle.
    int schweine = 0;
    for (int i = 1; i <= n; ++i) schweine += t.Platz(i).Rangwert == SchweinRang ? 1 : 0;
    pruefen(schweine <= 3);
    pruefen(anzahl[JokerCode] <= 1);
    pruefen(t.FertigeStiche <= proSitz && t.Klaerungsstich <= proSitz);
    for (int s = 1; s <= 4; ++s) pruefen(imBlatt[static_cast<std::size_t>(s)] <= proSitz - t.FertigeStiche);
    for (int k = 1; k <= 4; ++k) {
        const int slot = t.StichKarten[static_cast<std::size_t>(k)];
        if (k <= t.StichKartenzahl)
            pruefen(slot >= 1 && slot <= n && t.Platz(slot).Kartenort == ImStich);
        pruefen(t.LetzterStich[static_cast<std::size_t>(k)] <= n);
    }
}

// Two values the game keeps over a game that the file has no line for:
// taken from what the file does hold, so nothing of the game that ran
// before the load is read in the loaded one.
void Nachtragen(Tisch& t) {
    // The marriage partner is the Re seat beside the marriage player once
    // the clarifying trick has made it known.
    t.Hochzeitspartner = 0;
    if (t.HochzeitAktiv == -1 && t.Klaerungsstich > 0)
        for (int s = 1; s <= 4; ++s)
            if (s != t.HochzeitWahl[1] && t.Spieler[s].Partei == RePartei) t.Hochzeitspartner = s;
    // A computer soloist's long suit of a game without trumps came from its
    // hand before the first card; it cannot be told again from a game under
    // way, so its lead rule has nothing to go on.
    t.Wissen.LangfarbeOhneTrumpf = 0;
}

}  // namespace

std::string PartieInhalt(const Tisch& t, const Tafelangaben& tafel) {
    // The walk takes its fields writable for the reader's sake; the writer
    // works on copies and leaves the game as it is.
    Tisch kopie = t;
    Tafelangaben tafelKopie = tafel;
    Gang g;
    g.aus = std::string(Partiekopf) + std::to_string(Partieformat) + "\r\n";
    Posten(g, kopie, tafelKopie);
    Schluss(g, kopie);
    return g.aus;
}

bool PartieSchreiben(const Tisch& t, const Tafelangaben& tafel, const std::string& pfad, std::string& fehler) {
    const std::string inhalt = PartieInhalt(t, tafel);
    const auto schraeg = pfad.rfind('/');
    const std::string ordner = schraeg == std::string::npos ? "./" : pfad.substr(0, schraeg + 1);
    const std::string name = schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1);
    std::string vorlage = ordner + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0) {
        fehler = Fehlertext(errno);
        return false;
    }
    int nummer = 0;
    std::size_t geschrieben = 0;
    while (nummer == 0 && geschrieben < inhalt.size()) {
        const ssize_t n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
        if (n < 0 && errno != EINTR) nummer = errno;
        if (n > 0) geschrieben += static_cast<std::size_t>(n);
    }
    // Others may read a saved game as any file the user makes.
    if (nummer == 0 && ::fchmod(fd, 0644) != 0) nummer = errno;
    if (nummer == 0 && ::fsync(fd) != 0) nummer = errno;
    if (::close(fd) != 0 && nummer == 0) nummer = errno;
    if (nummer == 0 && ::rename(vorlage.c_str(), pfad.c_str()) != 0) nummer = errno;
    if (nummer != 0) {
        ::unlink(vorlage.c_str());
        fehler = Fehlertext(nummer);
        return false;
    }
    return true;
}

int PartieLesen(Tisch& t, Tafelangaben& tafel, std::string_view inhalt) {
    std::vector<std::string_view> zeilen = Zeilen(inhalt);
    if (zeilen.empty()) return PartieAbgelehnt;
    const std::string_view kopf = zeilen[0];
    if (kopf.substr(0, 11) != Partiekopf) return KeinePartie;
    // The version is the number the header's last two characters begin with.
    const double wert = Zahlenwert(kopf.size() >= 2 ? kopf.substr(kopf.size() - 2) : kopf);
    const int v = wert > 0 ? static_cast<int>(wert) : 0;
    if (v < 20 && !t.Erklaerungsmodus()) {
        t.ports.anzeige->InfoZeigen(t, "Diese Datei ist veraltet.", StoppSymbol);
        return PartieAbgelehnt;
    }

    // Into a copy: the game in progress is taken over only when every line was sound.
    Tisch neu = t;
    Tafelangaben neueTafel = tafel;
    Gang g(std::move(zeilen), v);
    try {
        Posten(g, neu, neueTafel);
        if (v > 20) neu.Kartenzahl = neu.Regeln.Scharfer_Lumo != 0 ? 40 : 48;
        RegelnErgaenzen(neu, v);
        if (v < 24) {
            for (int n = 1; n <= 12; ++n)
                for (int s = 1; s <= 4; ++s) {
                    int& k = neu.Protokoll[static_cast<std::size_t>(n)].ProtokollKarten[static_cast<std::size_t>(s)];
                    if (k > 0) k = neu.Platz(k).Kartencode;
                }
        }
        if (v <= 24)
            for (int n = 1; n <= 12; ++n) neu.Protokoll[static_cast<std::size_t>(n)].ProtokollSchweine = 0;
        Schluss(g, neu);
        Zusammenpassen(neu);
        Nachtragen(neu);
    } catch (const Bruch&) {
        return PartieAbgelehnt;
    }
    t = std::move(neu);
    tafel = std::move(neueTafel);
    return PartieGelesen;
}

int PartieDateiLesen(Tisch& t, Tafelangaben& tafel, const std::string& pfad) {
    // Without O_NONBLOCK opening a pipe would wait for a writer.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw Partiefehler(errno == ENOENT ? std::string("Datei nicht gefunden") : Fehlertext(errno));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw Partiefehler(Fehlertext(EISDIR));
    }
    // A device or a pipe is no saved game.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return KeinePartie;
    }
    std::string daten;
    char puffer[65536];
    // A saved game is some 10 KB; anything far larger is no saved game of ours.
    constexpr std::size_t Hoechstens = 4 << 20;
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int nummer = errno;
            ::close(fd);
            throw Partiefehler(Fehlertext(nummer));
        }
        if (n == 0) break;
        daten.append(puffer, static_cast<std::size_t>(n));
        if (daten.size() > Hoechstens) break;
    }
    ::close(fd);
    if (daten.empty()) throw Partiefehler("Einlesen hinter Dateiende");
    if (daten.size() > Hoechstens) return PartieAbgelehnt;
    return PartieLesen(t, tafel, daten);
}

std::string PartieOrdner(const std::string& pfad) {
    const auto schraeg = pfad.find_last_of("/\\");
    return schraeg == std::string::npos ? std::string() : pfad.substr(0, schraeg + 1);
}

}  // namespace dozo
