// Draws the program's icon (an SVG file) as a square PNG of the given size,
// for the icon theme's fixed sizes: velor-symbol <svg> <pixels> <png>.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Aufruf: %s <svg> <Pixel> <png>\n", argv[0]);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    bool ok = false;
    const int g = QByteArray(argv[2]).toInt(&ok);
    if (!svg.isValid() || !ok || g < 1 || g > 4096) {
        std::fprintf(stderr, "%s: kein Bild aus %s in %s Pixeln\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    QImage bild(g, g, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    {
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        svg.render(&p, QRectF(0, 0, g, g));
    }
    if (!bild.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: %s nicht geschrieben\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
