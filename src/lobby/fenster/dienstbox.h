#pragma once
// The boxes of the online services: the text as plain text, since it may
// carry what a server sent; OK alone, or "&Ja" and "&Nein".
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QLabel;

namespace dozo {

// True for "&Ja"; a box without the question answers false.
bool DienstBox(QWidget* eltern, const char* name, QMessageBox::Icon symbol, const QString& titel,
               const QString& text, bool frage);

// The lines of a text for a box whose text may be breite pixels wide in the
// font: a line of the text that fits stays as it is; a longer one is broken
// at blanks only, so no word is ever cut, an address among them, into as
// few lines as fit, of even length; a word wider than the box stands alone
// on its line.
QStringList GanzeZeilen(const QString& text, const QFontMetrics& fm, int breite);

// A service box whose lines stay whole: the message box breaks a long line
// at any point it likes (within an address too) once it is wider than half
// the screen. This one shows each line of the text as written, as wide as
// the screen it stands on allows, and breaks a line only at blanks where
// the screen is narrower (GanzeZeilen).
class Zeilenbox : public QDialog {
public:
    Zeilenbox(QWidget* eltern, const char* name, QMessageBox::Icon symbol, const QString& titel, const QString& text,
              bool frage);
    // The text as the box shows it.
    QString Text() const;
    // Answered with "&Ja".
    bool Ja() const { return ja_; }

private:
    QLabel* text_ = nullptr;
    bool ja_ = false;
};

// Shows a Zeilenbox; true for "&Ja".
bool ZeilenBoxZeigen(QWidget* eltern, const char* name, QMessageBox::Icon symbol, const QString& titel,
                     const QString& text, bool frage);

}  // namespace dozo
