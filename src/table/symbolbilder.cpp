/*
 * Draws the program's small pictures with QPainter onto transparent pixmaps. Symbolbild looks up a
 * caption and colour for each icon kind in ArtVon and draws a ring with the caption, or two rings
 * for kind 9. The stop sign, question mark, fan-of-cards logo and title picture are drawn from
 * fixed shapes scaled to the requested size. Programmsymbol renders the SVGs built into the
 * program at a set of icon sizes. No function keeps state between calls.
 */
#include "table/symbolbilder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgRenderer>
#include <QtMath>

namespace dozo {

namespace {

// A null text marks a kind that has no picture.
struct Art {
    const char* text;
    QColor farbe;
};

// Kind → short caption and colour. Kinds 2 and 14 are the provisional forms
// of 3 and 18 and show a question mark.
Art ArtVon(int art) {
    // Any kind outside 1..18 falls to the default, and Symbolbild then returns an empty picture.
    switch (art) {
        case 1: return {"K", QColor(30, 80, 200)};
        case 2: return {"F?", QColor(200, 110, 20)};
        case 3: return {"F", QColor(200, 110, 20)};
        case 4: return {"KB", QColor(90, 60, 30)};
        case 5: return {"Sau", QColor(230, 120, 160)};
        case 6: return {"30", QColor(100, 40, 140)};
        case 7: return {"60", QColor(100, 40, 140)};
        case 8: return {"90", QColor(100, 40, 140)};
        case 9: return {"H", QColor(200, 160, 20)};
        case 10: return {"40", QColor(20, 130, 60)};
        case 11: return {"Re", QColor(200, 30, 40)};
        case 12: return {"S", QColor(20, 20, 20)};
        case 13: return {"9", QColor(60, 120, 180)};
        case 14: return {"D?", QColor(170, 20, 60)};
        case 15: return {"A", QColor(120, 120, 120)};
        case 16: return {"Kö", QColor(160, 120, 0)};
        case 17: return {"H♥", QColor(200, 30, 60)};
        case 18: return {"D", QColor(170, 20, 60)};
        default: return {nullptr, QColor()};
    }
}

// A transparent square, so only the drawn shape covers what lies beneath it.
QPixmap Leer(int g) {
    QPixmap p(g, g);
    p.fill(Qt::transparent);
    return p;
}

}  // namespace

QPixmap Symbolbild(int art, int g) {
    const Art a = ArtVon(art);
    // For an unknown kind the pixmap is null (isNull), not a blank square.
    if (!a.text) return {};
    QPixmap p = Leer(g);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel inset keeps the 1.5-pixel pen inside the picture.
    const QRectF r(1, 1, g - 2, g - 2);
    m.setPen(QPen(a.farbe.darker(150), 1.5));
    m.setBrush(QColor(255, 255, 240));
    // Kind 9 ignores its caption. The rings run from 0.12g to 0.57g and from 0.43g to 0.88g, so
    // they overlap by 0.14g and sit centred; at g = 24 the pen is 2.4 pixels wide.
    if (art == 9) {
        // Marriage: two rings.
        m.setBrush(Qt::NoBrush);
        m.setPen(QPen(a.farbe, g / 10.0));
        m.drawEllipse(QRectF(g * 0.12, g * 0.28, g * 0.45, g * 0.45));
        m.drawEllipse(QRectF(g * 0.43, g * 0.28, g * 0.45, g * 0.45));
        return p;
    }
    m.drawEllipse(r);
    QFont f = m.font();
    f.setBold(true);
    const QString text = QString::fromUtf8(a.text);
    // Longer captions get smaller type. At g = 24, "Sau" is drawn at 7 pixels, "KB" at 9 and "K"
    // at 12; "H♥" counts as two characters, since ♥ is a single UTF-16 unit.
    f.setPixelSize(text.size() >= 3 ? g * 3 / 10 : text.size() == 2 ? g * 4 / 10 : g / 2);
    m.setFont(f);
    m.setPen(a.farbe);
    m.drawText(r, Qt::AlignCenter, text);
    return p;
}

QPixmap Stoppschild(int g) {
    QPixmap p = Leer(g);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    QPolygonF achteck;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts flat edges at the top and bottom; the corners lie 0.47g
        // from the centre.
        const double w = qDegreesToRadians(22.5 + 45.0 * i);
        achteck << QPointF(g / 2.0 + g * 0.47 * std::cos(w), g / 2.0 + g * 0.47 * std::sin(w));
    }
    // The white border grows with the size: 2 pixels at 32.
    m.setPen(QPen(Qt::white, g / 16.0));
    m.setBrush(QColor(200, 20, 30));
    m.drawPolygon(achteck);
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(g * 3 / 10);
    m.setFont(f);
    m.setPen(Qt::white);
    m.drawText(QRectF(0, 0, g, g), Qt::AlignCenter, "STOP");
    return p;
}

QPixmap Fragezeichen(int g) {
    QPixmap p = Leer(g);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(20, 60, 160), 1.5));
    m.setBrush(QColor(230, 240, 255));
    m.drawEllipse(QRectF(1, 1, g - 2, g - 2));
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(g * 7 / 10);
    m.setFont(f);
    m.setPen(QColor(20, 60, 160));
    m.drawText(QRectF(0, 0, g, g), Qt::AlignCenter, "?");
    return p;
}

QPixmap Logobild(int g) {
    QPixmap p = Leer(g);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    // The card reaches from 0.42g above the origin to 0.10g below it and is centred on it
    // horizontally, so rotating about the origin fans the three cards from a point near their
    // lower ends.
    const QRectF karte(-g * 0.18, -g * 0.42, g * 0.36, g * 0.52);
    const QColor farben[3] = {QColor(30, 80, 200), QColor(20, 130, 60), QColor(200, 30, 40)};
    for (int i = 0; i < 3; ++i) {
        m.save();
        m.translate(g / 2.0, g * 0.78);
        // Angles of -25, 0 and +25 degrees; save/restore makes each card start from the unrotated
        // painter.
        m.rotate(-25 + 25 * i);
        m.setPen(QPen(QColor(60, 60, 60), 1));
        m.setBrush(Qt::white);
        m.drawRoundedRect(karte, 3, 3);
        m.setPen(Qt::NoPen);
        m.setBrush(farben[i]);
        // The coloured back is inset 3 pixels, leaving a white margin on every card.
        m.drawRoundedRect(karte.adjusted(3, 3, -3, -3), 2, 2);
        m.restore();
    }
    return p;
}

QPixmap Titelbild(int b) {
    // The height is 30 percent of the width: 63 pixels at the default width of 213.
    const int h = b * 30 / 100;
    QPixmap p(b, h);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    QFont f = m.font();
    f.setBold(true);
    f.setItalic(true);
    // The type is 45 percent of the height, 28 pixels at a height of 63.
    f.setPixelSize(h * 45 / 100);
    m.setFont(f);
    QPainterPath text;
    text.addText(0, 0, f, "Velor Dozorudizo");
    // The title fills the picture's width, whatever the font's own width.
    const double mass = b * 0.96 / text.boundingRect().width();
    // The font only ever shrinks: it is scaled down, to no less than 6 pixels, only when the text
    // is wider than 96 percent of b, and a narrower title keeps its size.
    if (mass < 1) {
        f.setPixelSize(std::max(6, int(f.pixelSize() * mass)));
        text = QPainterPath();
        text.addText(0, 0, f, "Velor Dozorudizo");
    }
    const QRectF r = text.boundingRect();
    // The path's origin is its baseline, so r.top() is negative; subtracting r.left() and r.top()
    // centres the bounding box itself in the picture.
    m.translate((b - r.width()) / 2 - r.left(), (h - r.height()) / 2 - r.top());
    m.setPen(QPen(QColor(90, 20, 20), 1.2));
    m.setBrush(QColor(200, 40, 40));
    m.drawPath(text);
    return p;
}

QIcon Programmsymbol() {
    // The 16-pixel picture is drawn on its own pixel grid: scaled down, the
    // fan of cards would blur into one grey patch.
    QSvgRenderer gross(QStringLiteral(":/velor-dozorudizo.svg"));
    QSvgRenderer klein(QStringLiteral(":/velor-dozorudizo-16.svg"));
    QIcon symbol;
    // Drawn here rather than left to Qt's SVG icon plugin: the icon does not
    // depend on a plugin being installed.
    for (const int g : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // At 16 pixels the small SVG is used when it loaded, otherwise the large one; a size whose
        // renderer is invalid is skipped, so the icon can end up with no pictures at all.
        QSvgRenderer& svg = g == 16 && klein.isValid() ? klein : gross;
        if (!svg.isValid()) continue;
        QPixmap p = Leer(g);
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        svg.render(&m, QRectF(0, 0, g, g));
        // Painting is ended before the pixmap is added to the icon.
        m.end();
        symbol.addPixmap(p);
    }
    return symbol;
}

}  // namespace dozo
