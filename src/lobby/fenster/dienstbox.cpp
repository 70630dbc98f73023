#include "lobby/fenster/dienstbox.h"

#include <QPushButton>

namespace dozo {

bool DienstBox(QWidget* eltern, const char* name, QMessageBox::Icon symbol, const QString& titel,
               const QString& text, bool frage) {
    QMessageBox box(symbol, titel, text, QMessageBox::NoButton, eltern);
    box.setObjectName(name);
    box.setTextFormat(Qt::PlainText);
    if (!frage) {
        box.addButton(QString::fromUtf8("&OK"), QMessageBox::AcceptRole);
        box.exec();
        return false;
    }
    QPushButton* ja = box.addButton(QString::fromUtf8("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QString::fromUtf8("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(ja);
    box.setEscapeButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}

}  // namespace dozo
