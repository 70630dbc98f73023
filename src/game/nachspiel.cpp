/*
 * Computes, from the table state alone, what the windows after a game show: the bars or per-game
 * table and captions of the end-of-game box, the cards, icons and lines of the trick viewer, and
 * the texts of the game-information window. Most functions are independent reads of a Tisch and
 * can be called in any order. Only Lauftext keeps state between calls: its position moves once per
 * Schritt. The paging functions change a Stichblaettern that BlaetternBeginnen creates.
 */
#include "game/nachspiel.h"

#include <algorithm>
#include <cmath>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "game/ton.h"
#include "game/vorbehalt.h"

namespace dozo {

namespace {

std::string Zahl(int n) { return std::to_string(n); }

// Indexes the names by seat without a bounds check; every caller here passes a seat already known
// to be 1..4.
const std::string& Name(const Tisch& t, int sitz) { return t.Einst.Spielername[static_cast<std::size_t>(sitz)]; }

// Index 0 of Mitspieler is never read; the maximum starts from seat 1 and takes in seats 2..4.
int Hoechste(const Tisch& t) {
    int h = t.Mitspieler[1].Gesamtpunkte;
    for (int s = 2; s <= 4; ++s) h = std::max(h, t.Mitspieler[s].Gesamtpunkte);
    return h;
}

bool GueltigerSitz(int s) { return s >= 1 && s <= 4; }

// The UTF-8 text cut into its characters, so the caption never runs half a character.
std::vector<std::string> Zeichen(const std::string& s) {
    std::vector<std::string> aus;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        // The lead byte sets the length: 0xF0 and up takes 4 bytes, 0xE0 takes 3, 0xC0 takes 2,
        // and anything else (ASCII or a stray continuation byte) is a character of its own; "ü"
        // (0xC3 0xBC) is one entry.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        // A sequence cut off at the end of the string is clipped to the bytes that remain, so
        // substr never reads past the end.
        n = std::min(n, s.size() - i);
        aus.push_back(s.substr(i, n));
        i += n;
    }
    return aus;
}

}  // namespace

// --- End-of-game box ------------------------------------------------------------

int BalkenProzent(int gesamt, int endeBei) {
    const double teiler = static_cast<double>(std::max(endeBei, 0)) + 1.0;
    // Example: a total of 15 with end mark 29 gives floor(15 / 30 * 100) = 50; a total of 30 or
    // more gives 100 or above, which is capped at 100.
    const double p = std::floor(static_cast<double>(gesamt) / teiler * 100.0);
    if (p <= 0) return 0;
    return p > 99 ? 100 : static_cast<int>(p);
}

std::array<Punktbalken, 5> PunktBalken(const Tisch& t) {
    std::array<Punktbalken, 5> b{};
    const int hoechste = Hoechste(t);
    for (int s = 1; s <= 4; ++s) {
        const int g = t.Mitspieler[s].Gesamtpunkte;
        b[s].Punkte = g;
        b[s].Prozent = BalkenProzent(g, t.Einst.Ende_bei);
        // Every seat that ties on the highest total with a full bar turns red, not only one of
        // them.
        if (b[s].Prozent == 100 && g == hoechste) b[s].Farbe = BalkenRot;
    }
    return b;
}

bool Tabellenanzeige(const Tisch& t) { return t.Einst.Abr_Option == 2; }

bool EndboxPartieende(const Tisch& t) {
    // Per-game mode ends when the game number reaches Ende_nach; points mode needs the highest
    // total to be strictly above Ende_bei.
    if (Tabellenanzeige(t)) return t.Spielnummer >= t.Einst.Ende_nach;
    return Hoechste(t) > t.Einst.Ende_bei;
}

std::string Endemarke(int endeBei) {
    // Only an end mark of 1 or less uses the singular; 30 gives "... von 30 Punkten".
    return "Partieende bei Überschreiten von " + Zahl(endeBei) + " Punkt" + (endeBei > 1 ? "en" : "");
}

// The three functions below give the same value for every input: after game 7, games 4..7 are
// shown, the scroll maximum is 4, and the scroll bar starts at 4.
int ErstesGezeigtesSpiel(int spielnummer) { return spielnummer > 4 ? spielnummer - 3 : 1; }
int Rollmaximum(int spielnummer) { return std::max(spielnummer - 3, 1); }
int Rollstart(int spielnummer) { return spielnummer < 5 ? 1 : spielnummer - 3; }

Tabellenzeilen SpielstandZeilen(const Tisch& t, int i) {
    // Value-initialised: clang 14 crashes on the default initialisation of
    // this aggregate of string arrays (the result is the same, all empty).
    Tabellenzeilen z = Tabellenzeilen();
    // With i = (first - 1) * 4 + 1, i / 4 is first - 1; i = 13 gives rows for games 4..7.
    for (int r = 1; r <= 4; ++r) z.Spiel[r] = i / 4 + r;
    // Spielpunkte holds four entries per game in seat order, starting at index 1; index 0 is
    // unused.
    const int groesste = static_cast<int>(t.Spielpunkte.size()) - 1;
    for (int k = 1; k <= 16; ++k) {
        const int index = i + k - 1;
        // Example: i = 13 and k = 6 give index 18, row 2, seat 2, and game (18 - 1) / 4 + 1 = 5,
        // which matches row 2's game number.
        const int zeile = (k - 1) / 4 + 1, sitz = (k - 1) % 4 + 1;
        // Past the kept games (or before the first) a cell stays empty.
        if (index < 1 || index > groesste) continue;
        const int punkte = t.Spielpunkte[static_cast<std::size_t>(index)];
        const int spiel = (index - 1) / 4 + 1;
        // A zero score shows "-" for the current game and for earlier games, and stays blank for
        // later ones.
        if (punkte != 0)
            z.Zelle[zeile][sitz] = Zahl(punkte);
        else if (spiel <= t.Spielnummer)
            z.Zelle[zeile][sitz] = "-";
    }
    return z;
}

// A position below 1 counts as 1; v = 4 maps to index 13, the first cell of game 4.
Tabellenzeilen ZeilenBeiRollwert(const Tisch& t, int v) { return SpielstandZeilen(t, std::max(v, 1) * 4 - 3); }

std::array<bool, 5> GesamtRot(const Tisch& t) {
    std::array<bool, 5> rot{};
    if (!EndboxPartieende(t)) return rot;
    const int hoechste = Hoechste(t);
    for (int s = 1; s <= 4; ++s) rot[s] = t.Mitspieler[s].Gesamtpunkte == hoechste;
    return rot;
}

std::string EndboxTitel(bool partieende) {
    return partieende ? Programmtitel + " - P a r t i e e n d e" : Programmtitel;
}

Lauftext::Lauftext(const std::string& titel)
    : text_(std::string(5, ' ') + titel + std::string(12, ' ')), zeichen_(Zeichen(text_)) {}

std::string Lauftext::Schritt() {
    const int laenge = static_cast<int>(zeichen_.size());
    // pos_ starts at 0, so the first tick returns the text unrotated at position 1; past the last
    // character it wraps to 1.
    ++pos_;
    if (pos_ > laenge) pos_ = 1;
    std::string aus;
    // Position p returns characters p..end followed by 1..p-1, so the text moves left by one
    // character per tick.
    for (int i = pos_; i <= laenge; ++i) aus += zeichen_[static_cast<std::size_t>(i - 1)];
    for (int i = 1; i < pos_; ++i) aus += zeichen_[static_cast<std::size_t>(i - 1)];
    return aus;
}

void EndboxTonGeben(Tisch& t, int endeart) {
    // With speech output on, an end kind other than 1 to 4 plays nothing, and the hint tone is
    // never given.
    if (t.Einst.Sprachausgabe == -1) {
        if (endeart == 1 || endeart == 3) TonAbspielen(t, 51, false);
        if (endeart == 2 || endeart == 4) TonAbspielen(t, 50, false);
    } else if (t.Einst.Signal == -1) {
        t.ports.anzeige->HinweistonGeben(t);
    }
}

// --- Trick viewer -----------------------------------------------------------------

int EintragSitz(int ausspieler, int k) {
    // Adding 4 before the second modulo keeps the result in 1..4 even when ausspieler + x - 2 is
    // negative. Example: leader 3, entry 1: the first rotation gives 3, the second gives 1, so
    // seat 1 gets that card.
    auto dreh = [ausspieler](int x) { return ((ausspieler + x - 2) % 4 + 4) % 4 + 1; };
    return dreh(dreh(k));
}

Stichansicht StichBeschreiben(const Tisch& t, int n) {
    Stichansicht a;
    a.Namen[1] = "Ihre Karte";
    for (int s = 2; s <= 4; ++s) a.Namen[s] = Name(t, s);
    // For a trick number outside 1..12, only the names are filled in.
    if (n < 1 || n > 12) return a;
    const Stichprotokoll& p = t.Protokoll[static_cast<std::size_t>(n)];
    const int L = p.ProtokollAusspieler;
    const int W = p.ProtokollGewinner;
    if (GueltigerSitz(L))
        for (int k = 1; k <= 4; ++k) a.KarteBeiSitz[EintragSitz(L, k)] = p.ProtokollKarten[k];

    // The icons that arose in this trick, up to four per seat; the rest is left out.
    auto setzen = [&a](int sitz, int art) {
        // An invalid seat is ignored, and a seat whose four places are already taken drops the
        // icon.
        if (!GueltigerSitz(sitz)) return;
        for (int platz = 1; platz <= 4; ++platz)
            if (a.Icons[sitz][platz] == 0) {
                a.Icons[sitz][platz] = art;
                return;
            }
    };
    for (int i = 1; i <= 32; ++i) {
        const Symbol& sy = t.Symbolliste[static_cast<std::size_t>(i)];
        // Kind 5 is skipped here because it is set once below, for the seat recorded in
        // ProtokollSchweine.
        if (sy.Stich != n || sy.Art < 1 || sy.Art > 18 || sy.Art == 5) continue;
        // A caught fox or Dolle not yet resolved belongs to whoever caught it.
        setzen(sy.Art == 14 || sy.Art == 2 ? W : sy.Sitz, sy.Art);
    }
    setzen(p.ProtokollSchweine, 5);

    const std::string& LF = Zeilenumbruch;
    const int hs = t.HochzeitWahl[1];
    // The human's silent solo is kept as a choice too (condition 0), but
    // nobody plays with him there: no partner line.
    if (GueltigerSitz(hs) && t.HochzeitWahl[2] != StillesSolo) {
        const int b = t.HochzeitWahl[2];
        a.Partnerzeile = (hs == 1 ? std::string("Sie und") : Name(t, hs) + " und") + " der Gewinner des" + LF +
                         (b == 5 ? "ersten Stiches" : b == 6 ? "ersten Fehlstiches" : "ersten Trumpfstiches") +
                         " spielen zusammen!";
    }
    // In a solo, the solo line replaces any partner line set above.
    if (t.SoloSpiel == -1) {
        // The solo caption of the table, kept as the contract text on one line.
        std::string solo = t.Vertragstext;
        // Trailing line breaks are stripped one at a time; the non-empty check on LF stops the
        // loop from running forever.
        while (!solo.empty() && LF.size() > 0 && solo.size() >= LF.size() &&
               solo.compare(solo.size() - LF.size(), LF.size(), LF) == 0)
            solo.erase(solo.size() - LF.size());
        a.Partnerzeile = solo;
    }
    if (GueltigerSitz(L) && GueltigerSitz(W))
        a.Infozeile = (L == 1 ? std::string("Sie kamen") : Name(t, L) + " kam") + " raus." + LF + "Stich ging an " +
                      (W == 1 ? std::string("Sie.") : Name(t, W) + ".");
    return a;
}

Stichblaettern BlaetternBeginnen(const Tisch& t) {
    Stichblaettern b;
    // Even with no finished trick, the viewer opens on trick 1; ">>" starts disabled because the
    // view starts on the last trick.
    b.n = std::clamp(t.FertigeStiche, 1, 12);
    b.Vor = false;
    b.Zurueck = b.n > 1;
    b.Nummer = Zahl(b.n) + ".Stich";
    return b;
}

void BlaetternVor(const Tisch& t, Stichblaettern& b) {
    if (!b.Vor) return;
    ++b.n;
    // Example: with 48 cards, moving forward stops at trick 12, or sooner at the last finished
    // trick.
    if (b.n >= t.Kartenzahl / 4 || b.n >= t.FertigeStiche) b.Vor = false;
    if (b.n > 1) b.Zurueck = true;
    b.Nummer = Zahl(b.n) + ". Stich";
}

void BlaetternZurueck(const Tisch& t, Stichblaettern& b) {
    if (!b.Zurueck) return;
    --b.n;
    // Any step back leaves a later trick to return to, so ">>" is always enabled again.
    b.Vor = true;
    if (b.n <= 1) b.Zurueck = false;
    b.Nummer = Zahl(b.n) + ". Stich";
}

// --- Game information ------------------------------------------------------------

Spielinfotexte SpielinfoTexte(const Tisch& t) {
    const std::string& LF = Zeilenumbruch;
    Spielinfotexte x;
    std::string text = t.Vertragstext;
    // Only the first double blank is reduced to a single blank.
    if (const std::size_t d = text.find("  "); d != std::string::npos) text.erase(d, 1);
    if (t.Vertragstext.empty()) text = "Es wurde kein Solospiel ausgerufen!" + LF;

    bool alleBekannt = true;
    for (int s = 1; s <= 4; ++s) alleBekannt = alleBekannt && t.Spieler[s].GezeigtePartei != 0;
    if (alleBekannt) {
        // Once the parties are known the marriage lies in the past.
        if (const std::size_t h = text.find("heiratet"); h != std::string::npos) {
            // Only the first match is changed, and not at position 0; when "heiratet" is found at
            // 0, "heiraten" is not tried.
            if (h > 0) text.replace(h, 8, "heiratete");
        } else if (const std::size_t h2 = text.find("heiraten"); h2 != std::string::npos && h2 > 0) {
            text.replace(h2, 8, "heirateten");
        }
        int re = 0, kontra = 0;
        for (int s = 1; s <= 4; ++s) {
            const int p = t.Spieler[s].Partei;
            // The solo player's eyes count toward Re; a party that is neither Re, Solist nor
            // Kontra adds to neither sum.
            if (p == RePartei || p == Solist) re += t.Spieler[s].Stichaugen;
            if (p == KontraPartei) kontra += t.Spieler[s].Stichaugen;
        }
        text += LF + "Die Re-Partei hat bisher " + Zahl(re) + " Augen." + LF + "Die Kontra-Partei hat bisher " +
                Zahl(kontra) + " Augen.";
    }
    x.Vertrag = text;

    // The games finished so far are one fewer than the current game number; exactly 1 takes the
    // singular.
    const int g = t.Spielnummer - 1;
    x.Rahmen = "Zwischenstand nach " + Zahl(g) + (g == 1 ? " Spiel:" : " Spielen:");
    for (int s = 1; s <= 4; ++s) {
        const int p = t.Mitspieler[s].Gesamtpunkte;
        if (s > 1) {
            x.Namen += LF;
            x.Punkte += LF;
        }
        x.Namen += Name(t, s) + ":";
        x.Punkte += Zahl(p) + (p == 1 ? " Punkt" : " Punkte");
    }
    // Option 1 names the points end, and every other option names the game count.
    x.Ende = t.Einst.Abr_Option == 1 ? " bei Überschreiten von " + Zahl(t.Einst.Ende_bei) + " Punkten"
                                     : " nach " + Zahl(t.Einst.Ende_nach) + " Spielen";
    return x;
}

}  // namespace dozo
