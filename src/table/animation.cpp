/*
 * Computes where the table's panels (doubled game, solo with trump picture, marriage partner), the
 * 32 icon places and a sliding card go, and paints them. Tischbewegung holds what is shown: panel
 * texts, the enlarged icon, the thinking note and the moving card. It recomputes every place from
 * the Anordnung on each paint, so a new layout needs no extra step. StichWandern drives the card
 * slide with synchronous repaints and pauses. The Hauptfenster methods at the end forward game
 * events into Tischbewegung and the TischFlaeche and ask for a repaint.
 */
#include "table/animation.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <optional>

#include "game/netzrolle.h"
#include "game/pausen.h"
#include "game/symbole.h"
#include "game/tisch.h"
#include "game/tischtexte.h"
#include "table/hauptfenster.h"
#include "table/kartenbilder.h"
#include "table/rufbox.h"
#include "table/solobox.h"
#include "table/symbolbilder.h"
#include "table/tischflaeche.h"
#include "table/text.h"

namespace dozo {

namespace {

// Rechteck is x, y, width b and height h; Rechts and Unten give the edge one past the last pixel.
QRect Q(const Rechteck& r) { return QRect(r.x, r.y, r.b, r.h); }
int Rechts(const Rechteck& r) { return r.x + r.b; }
int Unten(const Rechteck& r) { return r.y + r.h; }

// Pause between two steps of the slide: the card moves about as fast as a
// window repaints.
constexpr int WanderPauseMs = 10;
// At most this many steps, whatever the table's size.
constexpr int HoechsteSchritte = 400;

// The doubled-game panel: the points of this game count twice.
const QString MalZweiText = QString::fromUtf8("\xC3\x97" "2");
// Scales by 1.6 in whichever unit the font was set in, since a pixel-sized font reports no point
// size: 10 pt becomes 16 pt, 15 px becomes 24 px.
QFont MalZweiSchrift(QFont f) {
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * 1.6);
    else
        f.setPixelSize(f.pixelSize() * 8 / 5);
    return f;
}

bool Schneiden(const Rechteck& a, const Rechteck& b) { return Q(a).intersects(Q(b)); }

// A panel's text in a panel of the width: the picture and the margins take
// their part, the rest is wrapped.
QRect Textumbruch(const QFontMetrics& fm, const QString& text, int panelbreite) {
    // The wrap width is the panel less the picture and 14 px of margins, never below 1; the height
    // of 2000 is only an upper bound for the measurement.
    return fm.boundingRect(QRect(0, 0, std::max(1, panelbreite - IconGroesse - 14), 2000), Qt::TextWordWrap, text);
}

}  // namespace

// Returns the panel moved left and narrowed until it clears the four trick-card places, the panel
// unchanged when it is empty or already clear, or nothing when no width of at least schmalste
// fits.
std::optional<Rechteck> StichFrei(const Rechteck& panel, const Anordnung& a, int kartenzahl, int linksAb,
                                  const std::function<int(int)>& hoehe) {
    if (panel.b <= 0) return panel;
    // The four places of the trick's cards are the same whoever leads.
    const auto stich = StichkartenLage(a.breite, a.hoehe, a.karten[1].b, a.karten[1].h, 1);
    constexpr int abstand = 3;
    // Right of the left seat's cards: the last of its icon places, seldom
    // taken, may lie under it (the icons are drawn over the panels).
    const int links = std::max(linksAb, Rechts(a.karten[kartenzahl / 4 + 1]) + abstand);
    // The narrowest panel still worth showing: the picture, the margins and 60 px of text.
    const int schmalste = IconGroesse + 14 + 60;
    Rechteck r = panel;
    // Narrowing makes the panel taller upward, which can bring it onto another trick card, so the
    // test is repeated; four rounds cover the four cards.
    for (int runde = 0; runde < 4; ++runde) {
        int ende = a.breite;
        for (int i = 1; i <= 4; ++i) {
            const Rechteck& s = stich[static_cast<std::size_t>(i)];
            // The panel must end left of the leftmost trick card it touches, 3 px clear.
            if (Schneiden(r, s)) ende = std::min(ende, s.x - abstand);
        }
        if (ende == a.breite) return r;
        // Left as far as it may go, then narrower, its text in more lines,
        // its bottom where it was.
        r.x = std::max(links, std::min(r.x, ende - r.b));
        r.b = std::min(r.b, ende - r.x);
        if (r.b < schmalste) return std::nullopt;
        r.h = hoehe(r.b);
        r.y = Unten(panel) - r.h;
    }
    return std::nullopt;
}

// Eight places per seat, indexes 1–8, 9–16, 17–24 and 25–32, each g+1 px apart; index 0 stays an
// empty rectangle. Seat 1's row runs rightward above its cards, starting right of the solo panel
// when there is one. Seat 2's column lies right of its cards, seat 3's row lies below its cards,
// and seat 4's column lies left of its cards.
std::array<Rechteck, 33> IconLage(const Anordnung& a, int n, const Rechteck& panel) {
    std::array<Rechteck, 33> lage{};
    const int g = IconGroesse;
    const int n4 = n / 4;
    const Rechteck& k1 = a.karten[1];
    const Rechteck& k2 = a.karten[n4 + 2];
    const Rechteck& k3 = a.karten[n / 2 + 1];
    const Rechteck& k4 = a.karten[3 * n4 + 1];
    int x = panel.b > 0 ? Rechts(panel) + 10 : Rechts(a.namen[1]) + 5 + g;
    for (int i = 1; i <= 8; ++i, x += g + 1) lage[i] = {x, k1.y - g - 2, g, g};
    int y = k2.y;
    for (int i = 9; i <= 16; ++i, y += g + 1) lage[i] = {Rechts(a.karten[n4 + 1]) + 2, y, g, g};
    x = Rechts(a.namen[3]) + 5;
    for (int i = 17; i <= 24; ++i, x += g + 1) lage[i] = {x, Unten(k3) + 2, g, g};
    y = a.karten[3 * n4 + 2].y;
    for (int i = 25; i <= 32; ++i, y += g + 1) lage[i] = {k4.x - g - 2, y, g, g};
    return lage;
}

// Doubles the icon, growing up for row 1 and left for row 4 so that it stays off the cards;
// {10,20,16,16} in row 1 becomes {10,4,32,32}.
Rechteck IconVergroessert(const Rechteck& r, int reihe) {
    Rechteck g{r.x, r.y, 2 * r.b, 2 * r.h};
    if (reihe == 1) g.y -= r.h;
    if (reihe == 4) g.x -= r.b;
    return g;
}

// Seat 1 moves down, 2 left, 3 up, 4 right, each step clamped onto the target line, so the last
// rectangle lies exactly on it; with a step of 60 a card going from y 100 to 250 passes 160, 220,
// 250. Any other seat gives an empty way.
std::vector<Rechteck> Wanderweg(const Rechteck& start, int sitz, const Rechteck& ziel) {
    std::vector<Rechteck> weg;
    Rechteck r = start;
    // The step that brings the card onto the target line or past it ends the way.
    for (int schritt = 0; schritt < HoechsteSchritte; ++schritt) {
        bool da = false;
        switch (sitz) {
            case 1: da = r.y >= ziel.y; if (!da) r.y = std::min(r.y + Wanderschritt, ziel.y); break;
            case 2: da = r.x <= ziel.x; if (!da) r.x = std::max(r.x - Wanderschritt, ziel.x); break;
            case 3: da = r.y <= ziel.y; if (!da) r.y = std::max(r.y - Wanderschritt, ziel.y); break;
            case 4: da = r.x >= ziel.x; if (!da) r.x = std::min(r.x + Wanderschritt, ziel.x); break;
            default: da = true;
        }
        if (da) break;
        weg.push_back(r);
    }
    return weg;
}

// An empty text clears both panels; a solo text replaces the solo panel and its picture, and any
// other text replaces only the partner panel.
void Tischbewegung::Vertrag(const QString& text, bool solo, int trumpfbild) {
    if (text.isEmpty()) {
        solo_.clear();
        partner_.clear();
        trumpfbild_ = 0;
        return;
    }
    if (solo) {
        solo_ = text;
        trumpfbild_ = trumpfbild;
    } else {
        partner_ = text;
    }
}

Rechteck Tischbewegung::MalZweiPanel(const Anordnung& a) const {
    if (!malZwei_) return {};
    const QFontMetrics fm(MalZweiSchrift(schrift_));
    const int b = fm.horizontalAdvance(MalZweiText) + 14, h = IconGroesse + 6;
    // Sits above seat 1's name, 2 px clear, at the left of the points column; a hidden doubled
    // panel yields an empty rectangle, which the callers test by its width.
    return {a.punkte[1].x, a.namen[1].y - h - 2, b, h};
}

Rechteck Tischbewegung::TrumpfpanelPlatz(const Anordnung& a) const {
    if (solo_.isEmpty()) return {};
    const QFontMetrics fm(schrift_);
    // The unwrapped text size; the 400×200 box only gives the origin, since the text is measured
    // without wrapping.
    const QRect text = fm.boundingRect(QRect(0, 0, 400, 200), Qt::AlignLeft, solo_);
    const int b = text.width() + IconGroesse + 14, h = std::max(text.height(), IconGroesse) + 6;
    const Rechteck mal = MalZweiPanel(a);
    return {mal.b > 0 ? Rechts(mal) : a.punkte[1].x, a.namen[1].y - h - 2, b, h};
}

Rechteck Tischbewegung::Trumpfpanel(const Anordnung& a) const {
    const Rechteck platz = TrumpfpanelPlatz(a);
    if (platz.b <= 0) return platz;
    const QFontMetrics fm(schrift_);
    auto hoehe = [&](int b) { return std::max(Textumbruch(fm, solo_, b).height(), IconGroesse) + 6; };
    const Rechteck mal = MalZweiPanel(a);
    // First beside the doubled panel, with its right edge as the left limit so that the solo panel
    // cannot slide over it. If no place clears the trick, the unmoved place is kept even though it
    // overlaps.
    if (const auto r = StichFrei(platz, a, t_.Kartenzahl, mal.b > 0 ? Rechts(mal) : 0, hoehe)) return *r;
    // Beside the doubled-game panel there is no room: above it.
    if (mal.b > 0)
        if (const auto r = StichFrei({mal.x, mal.y - platz.h - 2, platz.b, platz.h}, a, t_.Kartenzahl, 0, hoehe))
            return *r;
    return platz;
}

Rechteck Tischbewegung::Partnerpanel(const Anordnung& a) const {
    if (partner_.isEmpty()) return {};
    const QFontMetrics fm(schrift_);
    const QRect text = fm.boundingRect(QRect(0, 0, 400, 200), Qt::AlignLeft, partner_);
    const Rechteck mal = MalZweiPanel(a);
    // Beside the doubled-game panel no taller than it, so that it keeps off
    // seat 1's icons as that one does.
    const int rand = mal.b > 0 ? 6 : 8;
    const int b = IconGroesse + text.width() + 14, h = std::max(text.height(), IconGroesse) + rand;
    auto hoehe = [&](int breite) { return std::max(Textumbruch(fm, partner_, breite).height(), IconGroesse) + rand; };
    const Rechteck platz = mal.b > 0 ? Rechteck{Rechts(mal), mal.y, b, h} : Rechteck{a.punkte[1].x, a.namen[1].y - h - 3, b, h};
    if (const auto r = StichFrei(platz, a, t_.Kartenzahl, mal.b > 0 ? Rechts(mal) : 0, hoehe)) return *r;
    if (mal.b > 0)
        if (const auto r = StichFrei({mal.x, mal.y - h - 2, b, h}, a, t_.Kartenzahl, 0, hoehe)) return *r;
    return platz;
}

std::array<Rechteck, 33> Tischbewegung::Icons(const Anordnung& a) const {
    // Seat 1's icons keep to the right of where the solo panel belongs, wherever it stands.
    return IconLage(a, t_.Kartenzahl, TrumpfpanelPlatz(a));
}

void Tischbewegung::Zeichnen(QPainter& m, const Anordnung& a, qreal dpr) {
    m.save();
    m.setFont(schrift_);
    // The frame is inset by one pixel so that the 1 px pen stays inside the rectangle; the picture
    // sits vertically centred at the left or right end.
    auto panel = [&](const Rechteck& r, const QString& text, const QPixmap& bild, bool bildLinks) {
        const QRect q = Q(r);
        m.setPen(QPen(QColor(90, 90, 90), 1));
        m.setBrush(QColor(250, 248, 235));
        m.drawRect(q.adjusted(0, 0, -1, -1));
        const QRect bildOrt(bildLinks ? q.x() + 4 : q.right() - IconGroesse - 3, q.y() + (q.height() - IconGroesse) / 2,
                            IconGroesse, IconGroesse);
        if (!bild.isNull()) m.drawPixmap(bildOrt, bild);
        m.setPen(Qt::black);
        const QRect textOrt = bildLinks ? q.adjusted(IconGroesse + 8, 0, -4, 0) : q.adjusted(5, 0, -IconGroesse - 6, 0);
        m.drawText(textOrt, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
    };
    // Draw order sets the stacking: panels, then icons, the enlarged icon last among them, then
    // the note, and the moving card on top of all.
    if (malZwei_) {
        const QRect q = Q(MalZweiPanel(a));
        m.setPen(QPen(QColor(90, 90, 90), 1));
        m.setBrush(QColor(250, 248, 235));
        m.drawRect(q.adjusted(0, 0, -1, -1));
        m.setFont(MalZweiSchrift(schrift_));
        m.setPen(QColor(170, 20, 20));
        m.drawText(q, Qt::AlignCenter, MalZweiText);
        m.setFont(schrift_);
    }
    if (!solo_.isEmpty()) panel(Trumpfpanel(a), solo_, bilder_.Trumpfbild(trumpfbild_, dpr), false);
    if (!partner_.isEmpty()) panel(Partnerpanel(a), partner_, Symbolbild(HochzeitSymbol, IconGroesse), true);

    // With the icon option off the icons are kept but not shown.
    if (t_.Einst.Iconen == -1) {
        const auto lage = Icons(a);
        for (int i = 1; i <= 32; ++i) {
            const int art = t_.Symbolliste[static_cast<std::size_t>(i)].Art;
            // Empty places (Art ≤ 0) are skipped; the enlarged one is left out here and drawn
            // after the others so that it covers its neighbours.
            if (art <= 0 || i == gross_) continue;
            m.drawPixmap(Q(lage[static_cast<std::size_t>(i)]), Symbolbild(art, IconGroesse));
        }
        if (gross_ >= 1 && gross_ <= 32) {
            const int art = t_.Symbolliste[static_cast<std::size_t>(gross_)].Art;
            const Rechteck g = IconVergroessert(lage[static_cast<std::size_t>(gross_)], IconReihe(gross_));
            if (art > 0) m.drawPixmap(Q(g), Symbolbild(art, g.b));
        }
    }
    if (!ueberlegt_.isEmpty()) {
        const QFontMetrics fm(schrift_);
        const QRect r = fm.boundingRect(ueberlegt_).adjusted(-6, -3, 6, 3);
        const QRect ort(a.breite / 2 - r.width() / 2, a.hoehe / 2 - r.height() / 2, r.width(), r.height());
        // Vordergrund holds red in the low byte, then green, then blue.
        m.setPen(QColor(t_.Einst.Vordergrund & 0xFF, (t_.Einst.Vordergrund >> 8) & 0xFF,
                        (t_.Einst.Vordergrund >> 16) & 0xFF));
        m.drawText(ort, Qt::AlignCenter, ueberlegt_);
    }
    if (wanderRuecken_ != 0) m.drawPixmap(Q(wander_).topLeft(), bilder_.Ruecken(wanderRuecken_, dpr));
    m.restore();
}

void StichWandern(Tisch& t, TischFlaeche& flaeche, Tischbewegung& b, int w) {
    // No slide in a network game, with animation off or for a seat outside 1..4: the trick is just
    // cleared.
    const bool bewegt = !Netzspiel(t) && t.Einst.Animation == -1 && w >= 1 && w <= 4;
    if (!bewegt) {
        flaeche.StichLeeren();
        flaeche.repaint();
        return;
    }
    const int ruecken = WanderRueckseite(t, flaeche.Lage().RueckseiteSoll);
    // The trick is shown face down and painted before the sliding card takes over.
    flaeche.StichVerdeckt(ruecken);
    flaeche.repaint();
    const QSize g = NormaleKarte;
    const Rechteck start{flaeche.width() / 2 - 35, flaeche.height() / 2 - 52, g.width(), g.height()};
    const Rechteck ziel = flaeche.Lage().karten[static_cast<std::size_t>(WanderzielSlot(t, w))];
    flaeche.StichLeeren();
    flaeche.StichVerdeckt(0);
    b.Wanderkarte(start, ruecken);
    flaeche.repaint();
    // repaint, not update, because the loop blocks the event loop; an update would show nothing
    // until the slide had ended.
    for (const Rechteck& r : Wanderweg(start, w, ziel)) {
        // A request to quit cuts the slide short; the card is still removed below.
        if (t.BeendenAngefordert != 0) break;
        b.Wanderkarte(r, ruecken);
        flaeche.repaint();
        t.ports.zeit->Ruhen(WanderPauseMs);
    }
    b.WanderkarteWeg();
    flaeche.repaint();
}

// --- The main window's part of the table in motion -----------------------

int Hauptfenster::SoloDialog(Tisch& t) { return SoloboxZeigen(t, bewegung_->Bilder(), this, MitHilfe()); }

int Hauptfenster::HochzeitDialog(const Tisch& t) { return RufboxZeigen(t, this, MitHilfe()); }

// Once every party is known the marriage panel is cleared.
void Hauptfenster::ParteizeigerSetzen(Tisch& t) {
    // Once every party is known the marriage panel has said what it had to.
    if (t.ParteienBekannt == -1) bewegung_->PartnerLeeren();
    flaeche_->update();
}

// Icons are painted from the Tisch's symbol list, so an update is all that is needed; the result
// is 0 in every case.
int Hauptfenster::IconSetzen(Tisch&, int, int) {
    flaeche_->update();
    return 0;
}

void Hauptfenster::IconEntfernen(Tisch&, int, int) { flaeche_->update(); }

void Hauptfenster::IconVergroessern(const Tisch&, int platz, bool gross) {
    bewegung_->Gross(gross ? platz : 0);
    flaeche_->repaint();
}

void Hauptfenster::AusteilenBeginnen(const Tisch& t) {
    // The number of cards may differ from the last deal.
    flaeche_->Anordnen();
    flaeche_->HaendeZeigen(true);
    for (int i = 1; i <= 48; ++i) flaeche_->Ausgeteilt(i, false);
    // The hidden hands are painted at once only when the deal starts from its beginning.
    if (t.Austeilstand == 0) flaeche_->repaint();
}

void Hauptfenster::PaketAusteilen(const Tisch&, int von, int bis, bool zeichnen) {
    // Marks the cards from von to bis, both included, as dealt.
    for (int i = von; i <= bis; ++i) flaeche_->Ausgeteilt(i, true);
    if (zeichnen) flaeche_->repaint();
}

void Hauptfenster::PauseAnzeigen(const Tisch&, bool an) {
    if (an) {
        // Shapes are stacked so that nested pauses restore in reverse order; a window with no
        // cursor of its own gets the arrow back, and an end without a matching start does nothing.
        zeigerVorPause_.push_back(testAttribute(Qt::WA_SetCursor) ? cursor().shape() : Qt::ArrowCursor);
        setCursor(Qt::BusyCursor);
        return;
    }
    if (zeigerVorPause_.empty()) return;
    const Qt::CursorShape vorher = zeigerVorPause_.back();
    zeigerVorPause_.pop_back();
    setCursor(vorher);
}

void Hauptfenster::VertragZeigen(const Tisch& t, const std::string& text) {
    bewegung_->Vertrag(U(text), t.SoloSpiel == -1, TrumpfbildNummer(t.Spielart, t.Einst.Kartenbild));
    flaeche_->update();
}

void Hauptfenster::SoloPruefungAnzeigen(const Tisch& t, int sitz, int start) {
    if (t.Einst.Solis != -1) return;
    Tischbewegung& b = *bewegung_;
    // A start call, or a call while no note is showing, puts the note up, but not once the trick
    // holds cards; only a start call resets the time the note has been showing.
    if (start != 0 || b.UeberlegtText().isEmpty()) {
        if (t.StichKartenzahl > 0) return;
        if (start != 0) b.PruefBeginn() = t.ports.zeit->Jetzt();
        b.Ueberlegt(U(SoloPruefungText(t, sitz)));
        flaeche_->repaint();
        return;
    }
    // The note stays for at least 0.4 s; the wait takes no input.
    const long long rest = 400 - (t.ports.zeit->Jetzt() - b.PruefBeginn());
    if (rest > 0) t.ports.zeit->Ruhen(static_cast<int>(rest));
    b.Ueberlegt({});
    flaeche_->update();
}

void Hauptfenster::UeberlegtLoeschen(const Tisch&) {
    // Without a note there is nothing to clear and no repaint.
    if (bewegung_->UeberlegtText().isEmpty()) return;
    bewegung_->Ueberlegt({});
    flaeche_->update();
}

}  // namespace dozo
