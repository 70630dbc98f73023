#include "table/serverbild.h"

#include <QLinearGradient>
#include <QPainter>

namespace dozo {

QPixmap Serverbild(int nr, int groesse) {
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter m(&bild);
    m.setRenderHint(QPainter::Antialiasing);
    const qreal e = groesse / 24.0;
    // The tower: a grey case with two drive slots.
    QLinearGradient verlauf(0, 0, groesse, 0);
    verlauf.setColorAt(0, QColor(150, 155, 165));
    verlauf.setColorAt(1, QColor(95, 100, 110));
    m.setPen(QPen(QColor(40, 40, 48), e));
    m.setBrush(verlauf);
    m.drawRoundedRect(QRectF(6 * e, 1.5 * e, 12 * e, 21 * e), 1.5 * e, 1.5 * e);
    m.setBrush(QColor(55, 58, 66));
    m.drawRect(QRectF(8 * e, 4 * e, 8 * e, 2 * e));
    m.drawRect(QRectF(8 * e, 7.5 * e, 8 * e, 2 * e));
    // Two lamps: at rest both dark green, while data moves one or the other lit.
    const QColor an(80, 255, 80), aus(20, 90, 20), gelb(255, 200, 40);
    m.setPen(Qt::NoPen);
    m.setBrush(nr == 1 ? an : aus);
    m.drawEllipse(QPointF(9.5 * e, 18 * e), 1.4 * e, 1.4 * e);
    m.setBrush(nr == 2 ? gelb : (nr == 1 ? aus : QColor(90, 70, 20)));
    m.drawEllipse(QPointF(14.5 * e, 18 * e), 1.4 * e, 1.4 * e);
    return bild;
}

}  // namespace dozo
