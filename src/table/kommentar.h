#pragma once
// The comment box of the save command: the user may describe the game (or a
// fault) before it is saved; the comment is stored with the game on one line.
#include <QDialog>
#include <optional>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace dozo {

struct Tisch;

// The typed text as the one line the saved game keeps: every line break
// (CR LF, LF, CR, and the Unicode line and paragraph separators) becomes one
// blank, except that a line break at the very beginning is dropped.
std::string KommentarZeile(const QString& text);

class KommentarBox : public QDialog {
    Q_OBJECT
public:
    // hilfe: whether the help pages are there (the help button is enabled).
    KommentarBox(const Tisch& t, QWidget* haupt, bool hilfe = false);
    QPlainTextEdit* Textfeld() const { return text_; }
    QPushButton* Ok() const { return ok_; }
    QPushButton* Abbrechen() const { return abbrechen_; }
    QPushButton* Hilfe() const { return hilfe_; }

private:
    QPlainTextEdit* text_;
    QPushButton* ok_;
    QPushButton* abbrechen_;
    QPushButton* hilfe_;
};

// Shows the box modally; the comment when the user confirmed with OK, none
// when he cancelled or closed the box.
std::optional<std::string> KommentarEingeben(const Tisch& t, QWidget* haupt, bool hilfe = false);

}  // namespace dozo
