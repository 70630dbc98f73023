#pragma once
// The table chat window (frmchat): the history of the table's chat, a line to
// send with a list of ready phrases, and the font choice. It lives from the
// first time the game shows it until the program closes it; the player
// cannot close it, only minimise it, and a new line brings it back while
// the table is the active window.
#include <QWidget>
#include <functional>
#include <string>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace dozo {

struct Tisch;
class Chat;
class Registrierung;

class Chatfenster : public QWidget {
    Q_OBJECT
public:
    Chatfenster(Tisch& t, Chat& chat, Registrierung* reg, QWidget* haupt);
    // The history shown again from t.Netz.Chatverlauf, the newest line in view.
    void VerlaufZeigen();
    // Sends the input line to the table and adds it to the history.
    void Senden();
    // The small (false) or large (true) font of the history.
    void SchriftWaehlen(bool gross);
    // Closed by the program only (its close box is refused).
    void Schliessen();

    QPlainTextEdit* Verlauf() const { return txtchattext_; }
    QComboBox* Eingabe() const { return txtSendText_; }
    QPushButton* Abschicken() const { return cmdSenden_; }

protected:
    void closeEvent(class QCloseEvent* e) override;
    void keyPressEvent(class QKeyEvent* e) override;

private:
    Tisch& t_;
    Chat& chat_;
    Registrierung* reg_;
    QWidget* haupt_;
    QPlainTextEdit* txtchattext_;
    QComboBox* txtSendText_;
    QPushButton* cmdSenden_;
    QPushButton* schrift_[2]{};
    bool schliessen_ = false;
};

// ChatfensterZeigen: loads the window when there is none, sizes it, puts it
// 20 pixels from the screen's left edge, vertically centred, and shows it
// beside the main window.
void ChatfensterZeigen(Chatfenster& f);

}  // namespace dozo
