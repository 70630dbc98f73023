#include "hilfen.h"

#include <QAbstractButton>

void KnopfDruecken(QWidget* w, const QString& text) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisible()) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString() << " in " << w->objectName().toStdString();
}
