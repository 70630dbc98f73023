#pragma once
// The table in motion: the announcement icons beside the hands, the solo and
// marriage panels, the note of a seat weighing a solo, the deal laid packet
// by packet, a collected trick sliding to its winner and a resolved icon
// flashing. The game decides what moves (game/pausen.h, game/symbole.h);
// this draws it over the card table and paces it through the time port.
#include <QFont>
#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "table/anordnung.h"

class QPainter;

namespace dozo {

struct Tisch;
class Kartenbilder;
class TischFlaeche;

constexpr int IconGroesse = 32;
// Pixels the sliding card moves per step.
constexpr int Wanderschritt = 15;

// The 32 icon places beside the hands: seat 1 a row over its cards, right of
// the solo panel when it shows (else right of its name), seat 2 a column
// right of its cards, seat 3 a row under its cards, seat 4 a column left of
// its cards. Entry 0 is unused.
std::array<Rechteck, 33> IconLage(const Anordnung& a, int kartenzahl, const Rechteck& trumpfpanel);
// A panel over seat 1's name that reaches into the places of the trick's
// cards moves left of them (not left of linksAb, nor over the left seat's
// cards), narrower if need be, its text in more lines (hoehe gives its
// height at a width) and its bottom kept; none when there is no room.
std::optional<Rechteck> StichFrei(const Rechteck& panel, const Anordnung& a, int kartenzahl, int linksAb,
                                  const std::function<int(int)>& hoehe);
// A flashing icon is twice its size; seat 1's row grows upwards, seat 4's to the left.
Rechteck IconVergroessert(const Rechteck& r, int reihe);

// The places of the sliding card from the start to the winner's hand card
// ziel: downwards to its top (seat 1), leftwards to its left (seat 2),
// upwards (seat 3), rightwards (seat 4), in steps of Wanderschritt; the
// last place is the target line itself. Empty when the card is there
// already; never longer than the way.
std::vector<Rechteck> Wanderweg(const Rechteck& start, int sitz, const Rechteck& ziel);

// What the table shows over the cards, drawn by TischFlaeche's overlay.
class Tischbewegung {
public:
    Tischbewegung(const Tisch& t, Kartenbilder& bilder, const QFont& schrift)
        : t_(t), bilder_(bilder), schrift_(schrift) {}
    Kartenbilder& Bilder() { return bilder_; }

    // The contract caption: a solo shows in the trump panel with the trump
    // picture, a marriage in the partner panel; an empty text clears both.
    void Vertrag(const QString& text, bool solo, int trumpfbild);
    void PartnerLeeren() { partner_.clear(); }
    // The doubled-game panel, shown after a deal or a load while the next
    // game counts double, hidden with the hands.
    void MalZwei(bool gezeigt) { malZwei_ = gezeigt; }
    bool MalZweiGezeigt() const { return malZwei_; }
    QString Solotext() const { return solo_; }
    QString Partnertext() const { return partner_; }
    void Ueberlegt(const QString& text) { ueberlegt_ = text; }
    QString UeberlegtText() const { return ueberlegt_; }
    long long& PruefBeginn() { return pruefBeginn_; }

    void Gross(int platz) { gross_ = platz; }
    int GrossPlatz() const { return gross_; }
    void Wanderkarte(const Rechteck& r, int rueckseite) {
        wander_ = r;
        wanderRuecken_ = rueckseite;
    }
    void WanderkarteWeg() { wanderRuecken_ = 0; }
    bool WanderkarteSichtbar() const { return wanderRuecken_ != 0; }
    Rechteck WanderkarteLage() const { return wander_; }

    // Where the panels and the icons lie on the table laid out as a. The
    // doubled-game panel stands over name 1 at the left of score panel 1
    // (empty while hidden); the solo and marriage panels stand to its right
    // while it shows.
    Rechteck MalZweiPanel(const Anordnung& a) const;
    // The solo and marriage panels keep clear of the trick's cards (StichFrei).
    Rechteck Trumpfpanel(const Anordnung& a) const;
    Rechteck Partnerpanel(const Anordnung& a) const;
    std::array<Rechteck, 33> Icons(const Anordnung& a) const;

    void Zeichnen(QPainter& m, const Anordnung& a, qreal dpr);

private:
    // The solo panel's own place, before it keeps clear of the trick.
    Rechteck TrumpfpanelPlatz(const Anordnung& a) const;
    const Tisch& t_;
    Kartenbilder& bilder_;
    QFont schrift_;
    QString solo_, partner_, ueberlegt_;
    int trumpfbild_ = 0;
    bool malZwei_ = false;
    int gross_ = 0;
    Rechteck wander_;
    int wanderRuecken_ = 0;
    long long pruefBeginn_ = 0;
};

// A collected trick: the trick cards turn over, a back slides from the
// middle of the table to the winner's hand, then the trick is gone.
// Offline with Animation on only; otherwise the trick is just cleared.
void StichWandern(Tisch& t, TischFlaeche& flaeche, Tischbewegung& b, int gewinner);

}  // namespace dozo
