#pragma once
// The boxes of the online services: the text as plain text, since it may
// carry what a server sent; OK alone, or "&Ja" and "&Nein".
#include <QMessageBox>
#include <QString>

namespace dozo {

// True for "&Ja"; a box without the question answers false.
bool DienstBox(QWidget* eltern, const char* name, QMessageBox::Icon symbol, const QString& titel,
               const QString& text, bool frage);

}  // namespace dozo
