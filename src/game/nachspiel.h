#pragma once
// What the windows after a game show, computed from the state without a
// window: the end-of-game box (point bars or the per-game table, the end mark,
// the scrolling caption at the end of a partie, its sound), the trick viewer
// (which card lies at which seat, the icons of the trick, its texts and the
// paging), and the texts of the game-information window.
#include <array>
#include <string>
#include <vector>

namespace dozo {

struct Tisch;

// --- End-of-game box ------------------------------------------------------------

// The answers of the end-of-game box.
enum EndboxAntwort : int { Speichern = 0, Weiter = 1, LetzterStichAnsehen = 2, Beenden = 3 };

// Bar colours as 0xRRGGBB.
inline constexpr int BalkenGruen = 0x5E8C5E;
inline constexpr int BalkenRot = 0xFF0000;

// One point bar: how full it is (0 leaves it empty), its colour and the total
// written into it.
struct Punktbalken {
    int Prozent = 0;
    int Farbe = BalkenGruen;
    int Punkte = 0;
    bool operator==(const Punktbalken&) const = default;
};

// The bar of a total towards the end mark: the whole part of
// gesamt / (ende_bei + 1) * 100, at most 100; nothing for a total of 0 or less.
// An end mark below 0 counts as 0, so no value can divide by zero.
int BalkenProzent(int gesamt, int endeBei);
// The four bars (index 1..4); a full bar of a seat with the highest total is red.
std::array<Punktbalken, 5> PunktBalken(const Tisch& t);

// The box shows the per-game table (Abr_Option 2) instead of the bars.
bool Tabellenanzeige(const Tisch& t);
// This game ended the partie, as the box judges it: by points, a total above
// Ende_bei; by games, Spielnummer at Ende_nach.
bool EndboxPartieende(const Tisch& t);
// "Partieende bei Überschreiten von 30 Punkten" under the bars of a partie
// that goes on.
std::string Endemarke(int endeBei);

// The per-game table: the first game of the four rows shown after game n, the
// scroll range (at least 1; the bar is hidden below 2) and the position it
// starts at.
int ErstesGezeigtesSpiel(int spielnummer);
int Rollmaximum(int spielnummer);
int Rollstart(int spielnummer);

// Four rows of the table from the table index i = (first game - 1) * 4 + 1:
// the game number of each row and each row's four cells (seats 1..4). A game
// without points shows "-" once it was played, nothing before.
struct Tabellenzeilen {
    std::array<int, 5> Spiel{};
    std::array<std::array<std::string, 5>, 5> Zelle{};  // [row 1..4][seat 1..4]
};
Tabellenzeilen SpielstandZeilen(const Tisch& t, int ersterIndex);
// The rows the scroll position v shows (v > 0).
Tabellenzeilen ZeilenBeiRollwert(const Tisch& t, int v);
// The total row: red for every seat with the highest total once the partie is over.
std::array<bool, 5> GesamtRot(const Tisch& t);

// The caption of the box: the program title, and at the end of a partie the
// title followed by " - P a r t i e e n d e".
std::string EndboxTitel(bool partieende);

// The caption that runs left one character per tick: five blanks, the
// caption and twelve blanks, rotated by the position.
class Lauftext {
public:
    explicit Lauftext(const std::string& titel);
    // One tick: the position moves on (back to 1 past the end) and the
    // rotated caption is returned.
    std::string Schritt();
    int Position() const { return pos_; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::vector<std::string> zeichen_;  // UTF-8 characters
    int pos_ = 0;
};

// The sound of the box's first showing: with speech output on clip 51 when
// seat 1 won the partie (Endeart 1 or 3), clip 50 when another did (2 or 4),
// nothing while the partie goes on; with speech off the hint tone.
void EndboxTonGeben(Tisch& t, int endeart);

// --- Trick viewer -----------------------------------------------------------------

// The seat whose card entry k (1..4) of the trick log is, for the leader L:
// entry k is the card of play position ((L + k - 2) mod 4) + 1, and that
// position belongs to the seat the same rotation gives once more.
int EintragSitz(int ausspieler, int k);

// What the viewer shows of trick n.
struct Stichansicht {
    std::array<int, 5> KarteBeiSitz{};            // card code at the place of seat 1..4 (0 none)
    std::array<std::array<int, 5>, 5> Icons{};    // [seat][place 1..4]: icon kind, 0 free
    std::array<std::string, 5> Namen{};           // "Ihre Karte", then the names
    std::string Infozeile;                        // who led, who won
    std::string Partnerzeile;                     // the marriage or solo line; empty: hidden
};
Stichansicht StichBeschreiben(const Tisch& t, int n);

// Paging through the finished tricks: opens on the last one.
struct Stichblaettern {
    int n = 0;
    bool Zurueck = false;  // "<<" enabled
    bool Vor = false;      // ">>" enabled
    std::string Nummer;    // the number label
};
Stichblaettern BlaetternBeginnen(const Tisch& t);
void BlaetternVor(const Tisch& t, Stichblaettern& b);
void BlaetternZurueck(const Tisch& t, Stichblaettern& b);

// --- Game information ------------------------------------------------------------

struct Spielinfotexte {
    std::string Vertrag;   // the contract, or that no solo was declared; with the eyes once all parties are shown
    std::string Rahmen;    // "Zwischenstand nach 1 Spiel:"
    std::string Namen;     // one line per seat: "name:"
    std::string Punkte;    // one line per seat: "3 Punkte"
    std::string Ende;      // appended to "Partieende": " nach 24 Spielen"
};
Spielinfotexte SpielinfoTexte(const Tisch& t);

}  // namespace dozo
