/*
 * Produces the card pictures: faces come from an SVG deck whose path Laden stores and which
 * Renderer parses only when a picture first needs it, while the joker, backs, trump and pointer
 * pictures are painted with QPainter. Each picture method builds a cache key from a kind letter,
 * the number, the size where it varies, and the device pixel ratio. It returns the cached pixmap
 * when the key is present, else paints on a transparent pixmap from Leer and stores it. Laden
 * empties the cache, so pictures of an earlier deck are not reused. DeckWaehlen and
 * KartenbilderLaden pick the deck file, falling back to the other deck when the wished one is
 * missing.
 */
#include "table/kartenbilder.h"

#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include "game/tisch.h"
#include "table/pfade.h"

namespace dozo {

namespace {
// Indexed by the rank 1..6 that ElementId computes; index 0 is never reached from there.
const char* const kRang[7] = {"", "9", "jack", "queen", "king", "10", "1"};
// Indexed by the suit 1..4 from ElementId; index 0 is never reached from there.
const char* const kFarbe[5] = {"", "diamond", "heart", "spade", "club"};

// Eight back designs: a base colour and a pattern each.
struct Muster {
    QColor farbe;
    Qt::BrushStyle stil;
};
// Ruecken takes entry (n - 1) % 8, so backs 1, 9 and 17 share the first design at the normal,
// small and large size.
const Muster kMuster[8] = {
    {QColor(30, 60, 150), Qt::DiagCrossPattern}, {QColor(150, 25, 30), Qt::DiagCrossPattern},
    {QColor(20, 110, 50), Qt::CrossPattern},     {QColor(110, 40, 130), Qt::BDiagPattern},
    {QColor(20, 70, 140), Qt::Dense6Pattern},    {QColor(160, 90, 20), Qt::FDiagPattern},
    {QColor(40, 40, 40), Qt::Dense5Pattern},     {QColor(0, 120, 130), Qt::HorPattern},
};

// The pixmap holds groesse * dpr device pixels but reports logical size, so painters work in
// logical units: 70 x 103 at dpr 2 gives 140 x 206 pixels. The transparent fill keeps the corners
// outside the rounded frame see-through.
QPixmap Leer(QSize groesse, qreal dpr) {
    QPixmap p(groesse * dpr);
    p.setDevicePixelRatio(dpr);
    p.fill(Qt::transparent);
    return p;
}

// The half-pixel offset puts the 1-pixel pen on whole pixels; the card is filled with whatever
// brush the caller set before.
void Rahmen(QPainter& m, QSize g) {
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(60, 60, 60), 1));
    m.drawRoundedRect(QRectF(0.5, 0.5, g.width() - 1, g.height() - 1), 5, 5);
}
}  // namespace

// Six codes per suit, suit first: code 8 gives farbe 7 / 6 + 1 = 2 and rang 8 - 6 = 2, so
// "9_heart"; code 24 gives farbe 4 and rang 6, so "1_club".
QString ElementId(int code) {
    if (code < 1 || code > 24) return {};
    const int farbe = (code - 1) / 6 + 1;
    const int rang = code - (farbe - 1) * 6;
    return QString("%1_%2").arg(kRang[rang], kFarbe[farbe]);
}

// With neither file the result keeps kartenbild 0 and the fatal message. Any wish other than 2
// means deck 1. Example: wish 2 with only the French file gives deck 1 and a warning naming the
// German file.
DeckWahl DeckWaehlen(int gewuenscht, bool fr, bool de) {
    DeckWahl w;
    if (!fr && !de) {
        w.meldung = QString::fromUtf8("Konnte die Dateien %1 und %2 nicht finden. "
                                      "Führen Sie das SETUP-Programm bitte neu aus!")
                        .arg(DeckDateiname(2), DeckDateiname(1));
        return w;
    }
    w.kartenbild = (gewuenscht == 2) ? 2 : 1;
    if (w.kartenbild == 1 && !fr) {
        w.meldung = QString::fromUtf8("Konnte die Datei %1 für das französische Kartenbild nicht finden, "
                                      "verwende daher den deutschen Kartensatz!")
                        .arg(DeckDateiname(1));
        w.kartenbild = 2;
    } else if (w.kartenbild == 2 && !de) {
        w.kartenbild = 1;
        w.meldung = QString::fromUtf8("Konnte die Datei %1 mit dem deutschen Kartensatz nicht finden, "
                                      "verwende daher das französische Kartenbild!")
                        .arg(DeckDateiname(2));
    }
    return w;
}

void KartengroesseFestlegen(Tisch& t, Kartenbilder& bilder) {
    // Either flag moved off -1 turns large cards off; with both at -1 the setting stays as it is.
    if (bilder.GrosseKartenDatei != -1 || bilder.GrosseKartenErlaubt != -1) t.Einst.Gk = 0;
    // The factor is 1.3142858 only while Gk is -1, so it follows the line above.
    bilder.Kartenfaktor = t.Einst.Gk == -1 ? 1.3142858 : 1.0;
}

// The fallback note reaches melden with warnung true, the fatal message with false. Kartenbild is
// written back before loading, so the setting names the deck actually used.
bool KartenbilderLaden(Tisch& t, Kartenbilder& bilder, const QStringList& deckOrdner,
                       const std::function<void(const QString&, bool)>& melden) {
    const QString fr = DeckDateiSuchen(1, deckOrdner);
    const QString de = DeckDateiSuchen(2, deckOrdner);
    const DeckWahl w = DeckWaehlen(t.Einst.Kartenbild, !fr.isEmpty(), !de.isEmpty());
    if (w.kartenbild == 0) {
        if (melden) melden(w.meldung, false);
        return false;
    }
    if (!w.meldung.isEmpty() && melden) melden(w.meldung, true);
    t.Einst.Kartenbild = w.kartenbild;
    bilder.Laden(w.kartenbild, w.kartenbild == 2 ? de : fr);
    return true;
}

Kartenbilder::Kartenbilder() = default;
Kartenbilder::~Kartenbilder() = default;

// On an unreadable file nothing changes and the earlier deck stays in use. On success the renderer
// and every cached picture are dropped, and parsing waits for Renderer.
bool Kartenbilder::Laden(int kartenbild, const QString& pfad) {
    const QFileInfo f(pfad);
    if (!f.isFile() || !f.isReadable()) return false;
    pfad_ = f.absoluteFilePath();
    deck_ = kartenbild;
    geparst_ = false;
    svg_.reset();
    cache_.clear();
    return true;
}

// geparst_ is set before parsing, so an invalid file is parsed once per Laden and not on every
// call; svg_ then stays null and Gueltig is false.
QSvgRenderer* Kartenbilder::Renderer() {
    if (!geparst_ && !pfad_.isEmpty()) {
        geparst_ = true;
        auto svg = std::make_unique<QSvgRenderer>(pfad_);
        if (svg->isValid()) svg_ = std::move(svg);
    }
    return svg_.get();
}

bool Kartenbilder::Gueltig() { return Renderer() != nullptr; }

// Code 25 is the joker. A code outside 1..24, a file that did not parse or an element missing from
// the SVG gives a blank transparent picture, which is cached like any other.
QPixmap Kartenbilder::Gesicht(int code, QSize g, qreal dpr) {
    const QString key = QString("g%1/%2x%3@%4").arg(code).arg(g.width()).arg(g.height()).arg(dpr);
    if (auto it = cache_.find(key); it != cache_.end()) return *it;
    QPixmap p;
    if (code == 25) {
        p = Joker(g, dpr);
    } else {
        p = Leer(g, dpr);
        const QString id = ElementId(code);
        QSvgRenderer* svg = Renderer();
        if (svg && !id.isEmpty() && svg->elementExists(id)) {
            QPainter m(&p);
            m.setRenderHint(QPainter::Antialiasing);
            m.setRenderHint(QPainter::SmoothPixmapTransform);
            svg->render(&m, id, QRectF(QPointF(0, 0), QSizeF(g)));
        }
    }
    cache_.insert(key, p);
    return p;
}

// Coordinates are fractions of the size, so the drawing scales with the card. The text size is
// height / 9 with at least 8: 103 pixels give 11. Gesicht caches the result.
QPixmap Kartenbilder::Joker(QSize g, qreal dpr) {
    QPixmap p = Leer(g, dpr);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setBrush(Qt::white);
    Rahmen(m, g);
    m.setPen(Qt::NoPen);
    // A jester's cap with three bells, and the word at the corners.
    const qreal w = g.width(), h = g.height();
    QPainterPath kappe;
    kappe.moveTo(w * 0.25, h * 0.62);
    kappe.quadTo(w * 0.10, h * 0.30, w * 0.18, h * 0.25);
    kappe.quadTo(w * 0.40, h * 0.40, w * 0.50, h * 0.22);
    kappe.quadTo(w * 0.60, h * 0.40, w * 0.82, h * 0.25);
    kappe.quadTo(w * 0.90, h * 0.30, w * 0.75, h * 0.62);
    kappe.closeSubpath();
    QLinearGradient verlauf(0, 0, w, 0);
    verlauf.setColorAt(0, QColor(200, 20, 40));
    verlauf.setColorAt(0.5, QColor(250, 200, 0));
    verlauf.setColorAt(1, QColor(30, 90, 200));
    m.setBrush(verlauf);
    m.drawPath(kappe);
    m.setBrush(QColor(250, 200, 0));
    for (const QPointF& glocke : {QPointF(w * 0.18, h * 0.25), QPointF(w * 0.50, h * 0.22), QPointF(w * 0.82, h * 0.25)})
        m.drawEllipse(glocke, w * 0.05, w * 0.05);
    m.setBrush(QColor(220, 40, 60));
    m.drawRect(QRectF(w * 0.25, h * 0.62, w * 0.5, h * 0.06));
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(std::max(8, g.height() / 9));
    m.setFont(f);
    m.setPen(QColor(120, 0, 20));
    m.drawText(QRectF(0, h * 0.72, w, h * 0.2), Qt::AlignCenter, "JOKER");
    return p;
}

QPixmap Kartenbilder::Ruecken(int n, qreal dpr) {
    // An out-of-range number falls back to back 5.
    if (n < 1 || n > 24) n = 5;
    // The key holds no size because n alone decides it.
    const QString key = QString("r%1@%2").arg(n).arg(dpr);
    if (auto it = cache_.find(key); it != cache_.end()) return *it;
    // 17..24 large, 9..16 small, 1..8 normal.
    const QSize g = n >= 17 ? GrosseKarte : n >= 9 ? KleineKarte : NormaleKarte;
    const Muster& mu = kMuster[(n - 1) % 8];
    QPixmap p = Leer(g, dpr);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setBrush(Qt::white);
    Rahmen(m, g);
    const QRectF innen(4, 4, g.width() - 8, g.height() - 8);
    m.setPen(Qt::NoPen);
    m.setBrush(mu.farbe);
    m.drawRoundedRect(innen, 3, 3);
    // The pattern brush leaves gaps, so the base colour painted just before shows between its
    // lighter lines.
    m.setBrush(QBrush(mu.farbe.lighter(160), mu.stil));
    m.drawRoundedRect(innen, 3, 3);
    m.setPen(QPen(mu.farbe.lighter(180), 1.5));
    m.setBrush(Qt::NoBrush);
    m.drawEllipse(innen.center(), innen.width() * 0.28, innen.height() * 0.22);
    cache_.insert(key, p);
    return p;
}

namespace {

// The German suits drawn in a 32 x 32 square: bell, heart, leaf and acorn.
void DeutscheFarbeZeichnen(QPainter& m, int farbe) {
    // save and restore keep the pen and brush changes out of Trumpfbild's painter; a suit outside
    // 1..4 draws nothing.
    m.save();
    switch (farbe) {
        case 1: {  // Schellen: a golden bell with its band and slit
            m.setPen(QPen(QColor(120, 70, 0), 1.2));
            m.setBrush(QColor(235, 170, 20));
            m.drawEllipse(QRectF(13.5, 3.5, 5, 5));
            m.drawEllipse(QRectF(6, 7, 20, 20));
            m.setPen(QPen(QColor(120, 70, 0), 2));
            m.drawLine(QPointF(6.5, 16), QPointF(25.5, 16));
            m.setBrush(QColor(90, 50, 0));
            m.setPen(Qt::NoPen);
            m.drawRoundedRect(QRectF(12, 20.5, 8, 2.5), 1.2, 1.2);
            break;
        }
        case 2: {  // Rot: a heart
            QPainterPath herz;
            herz.moveTo(16, 27);
            herz.cubicTo(4, 18, 4, 7, 10.5, 7);
            herz.cubicTo(13.5, 7, 15.5, 9, 16, 11.5);
            herz.cubicTo(16.5, 9, 18.5, 7, 21.5, 7);
            herz.cubicTo(28, 7, 28, 18, 16, 27);
            m.setPen(QPen(QColor(130, 10, 20), 1));
            m.setBrush(QColor(210, 25, 35));
            m.drawPath(herz);
            break;
        }
        case 3: {  // Grün: a leaf on its stem, with its vein
            QPainterPath blatt;
            blatt.moveTo(16, 3);
            blatt.cubicTo(25, 9, 26, 19, 16, 25);
            blatt.cubicTo(6, 19, 7, 9, 16, 3);
            m.setPen(QPen(QColor(20, 80, 25), 1));
            m.setBrush(QColor(50, 150, 50));
            m.drawPath(blatt);
            m.setPen(QPen(QColor(20, 80, 25), 1.5));
            m.drawLine(QPointF(16, 8), QPointF(16, 29));
            break;
        }
        case 4: {  // Eichel: an acorn under its cup
            m.setPen(QPen(QColor(70, 40, 10), 1));
            m.setBrush(QColor(190, 130, 50));
            m.drawEllipse(QRectF(10, 11, 12, 17));
            QPainterPath kappe;
            kappe.moveTo(8.5, 15.5);
            kappe.cubicTo(8.5, 8, 23.5, 8, 23.5, 15.5);
            kappe.closeSubpath();
            m.setBrush(QColor(110, 65, 20));
            m.drawPath(kappe);
            m.setPen(QPen(QColor(70, 40, 10), 2));
            m.drawLine(QPointF(16, 9.5), QPointF(16, 5));
            break;
        }
    }
    m.restore();
}

}  // namespace

QPixmap Kartenbilder::Trumpfbild(int n, qreal dpr) {
    const QString key = QString("t%1@%2").arg(n).arg(dpr);
    if (auto it = cache_.find(key); it != cache_.end()) return *it;
    const QSize g(32, 32);
    QPixmap p = Leer(g, dpr);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    const bool deutsch = n >= 9;
    const int typ = deutsch ? n - 8 : n;
    m.setBrush(Qt::white);
    m.setPen(QPen(QColor(80, 80, 80), 1));
    m.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 4, 4);
    if (deutsch && typ >= 1 && typ <= 4) {
        DeutscheFarbeZeichnen(m, typ);
        cache_.insert(key, p);
        return p;
    }
    // The French suits by their symbol; the others by the letter of the trump card.
    QString text;
    QColor farbe(20, 20, 20);
    switch (typ) {
        case 5: text = deutsch ? "U" : "B"; break;
        case 6: text = deutsch ? "O" : "D"; break;
        case 7: text = deutsch ? "OU" : "DB"; break;
        case 8: text = QString::fromUtf8("∅"); break;
        default: {
            static const char* const fr[5] = {"", "♦", "♥", "♠", "♣"};
            // The clamp keeps the index inside the table for any typ outside the other cases.
            text = QString::fromUtf8(fr[std::clamp(typ, 0, 4)]);
            if (typ <= 2) farbe = QColor(200, 20, 30);
        }
    }
    QFont f = m.font();
    f.setBold(true);
    // Two-letter texts get 14 pixels so they fit the 32-pixel square.
    f.setPixelSize(text.size() > 1 ? 14 : 22);
    m.setFont(f);
    m.setPen(farbe);
    m.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, text);
    cache_.insert(key, p);
    return p;
}

// Pairs decide the colour and parity the direction: n 4 is blue and even, so its tip is at x 21 on
// the right; n 3 points left. Numbers above 10 take the light red of 9 and 10.
QPixmap Kartenbilder::Zeigerbild(int n, qreal dpr) {
    const QString key = QString("z%1@%2").arg(n).arg(dpr);
    if (auto it = cache_.find(key); it != cache_.end()) return *it;
    const QSize g(24, 24);
    QPixmap p = Leer(g, dpr);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    // 1/2 open, 3/4 Kontra, 5/6 Re or soloist, 7..10 the player's own guesses;
    // odd numbers point one way, even the other.
    QColor farbe = QColor(170, 170, 170);
    if (n == 3 || n == 4) farbe = QColor(40, 90, 210);
    if (n == 5 || n == 6) farbe = QColor(210, 40, 40);
    if (n >= 7) farbe = (n <= 8) ? QColor(120, 160, 230) : QColor(230, 140, 140);
    QPainterPath pfeil;
    if (n % 2 == 1) {
        pfeil.moveTo(3, 12); pfeil.lineTo(13, 3); pfeil.lineTo(13, 8); pfeil.lineTo(21, 8);
        pfeil.lineTo(21, 16); pfeil.lineTo(13, 16); pfeil.lineTo(13, 21);
    } else {
        pfeil.moveTo(21, 12); pfeil.lineTo(11, 3); pfeil.lineTo(11, 8); pfeil.lineTo(3, 8);
        pfeil.lineTo(3, 16); pfeil.lineTo(11, 16); pfeil.lineTo(11, 21);
    }
    pfeil.closeSubpath();
    m.setPen(QPen(farbe.darker(150), 1));
    m.setBrush(farbe);
    m.drawPath(pfeil);
    cache_.insert(key, p);
    return p;
}

}  // namespace dozo
