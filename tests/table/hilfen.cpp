#include "hilfen.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

void KnopfDruecken(QWidget* w, const QString& text) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisible()) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString() << " in " << w->objectName().toStdString();
}

void BildschirmFoto(const QString& name) {
    if (qEnvironmentVariableIsEmpty("DOZO_FOTOORDNER")) return;
    QCoreApplication::processEvents();
    const QString pfad = qEnvironmentVariable("DOZO_FOTOORDNER") + "/" + name + ".png";
    QPixmap bild;
    if (QGuiApplication::platformName() == "xcb") bild = QGuiApplication::primaryScreen()->grabWindow(0);
    if (bild.isNull()) {
        // Offscreen there is no screen: the main window first, the boxes over it.
        bild = QPixmap(1280, 1024);
        bild.fill(Qt::darkGray);
        QPainter m(&bild);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == "hfo") m.drawPixmap(w->pos(), w->grab());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() != "hfo") m.drawPixmap(w->pos(), w->grab());
    }
    EXPECT_TRUE(bild.save(pfad)) << pfad.toStdString();
}

void SpielboxenBeantworten(Antworter& a) {
    a.Bei("Willkommen", [](QWidget* w) { KnopfDruecken(w, "&Weiter"); });
    for (const char* frage : {"msg_solo", "msg_jn", "JaNein"})
        a.Bei(frage, [](QWidget* w) { KnopfDruecken(w, "&Nein"); });
    a.Bei("rufbox", [](QWidget* w) { w->findChild<QPushButton*>("kn_ok")->click(); });
    a.Bei("Endbox", [](QWidget* w) { w->findChild<QPushButton*>("Entscheidung1")->click(); });
    // A box shown without its button closes by itself.
    a.Bei("msg_info", [](QWidget* w) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text() == "&OK" && b->isVisible()) b->click();
    });
}
