#pragma once
// The table chat window (frmchat): the history of the table's chat, a line to
// send with a list of ready phrases, and the font choice. At a table reached
// through the internet lobby it also shows the foyer's people and the open
// tables ("(nick)", a double-click asks for the table's description), copies
// the own lines into the foyer while "&Nachrichten auch ins Foyer senden" is
// ticked, and lets the host ignore the foyer's lines. It lives from the
// first time the game shows it until the program closes it; the player
// cannot close it, only minimise it, and a new line brings it back while
// the table is the active window.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "table/zeilenmodell.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dozo {

struct Tisch;
class Chat;
class Registrierung;

// What the window reaches of the internet lobby at a table reached through
// it. The program fills it when it has a lobby; empty, the window has none.
struct Chatlobby {
    // The lobby's connection stands.
    std::function<bool()> verbunden;
    // A raw command on the lobby's connection (the "irc:" input); answers
    // the note for the table's chat when it did not go out, else nothing.
    std::function<std::string(const std::string&)> befehl;
    // Asks for the names of the tables channel and of the foyer.
    std::function<void()> listenAnfordern;
    // Copies a line of the table, as the player typed it, into the foyer;
    // answers the note for the table's chat when it or a piece of it did
    // not go out, else nothing.
    std::function<std::string(const std::string&)> insFoyer;
    // Asks the host of a table for its description.
    std::function<void(const std::string& nick)> tischinfo;
    // The lobby's part of the window's state: whether the window shows the
    // foyer (the lobby then fills its list), set when it is shown or active
    // at a lobby table and cleared when it closes; whether it ignores the
    // foyer's lines; the foyer list it shows. Unset: no lobby.
    std::function<bool()> chatOffen;
    std::function<void(bool)> chatOffenSetzen;
    std::function<void(bool)> ignorieren;
    // The list notes its changes, so that the window follows it row by
    // row and a drawing of a long list that did not change costs nothing.
    std::function<const Zeilenquelle*()> foyerliste;
};

class Chatfenster : public QWidget {
    Q_OBJECT
public:
    Chatfenster(Tisch& t, Chat& chat, Registrierung* reg, QWidget* haupt, Chatlobby lobby = {});
    // The lobby layout (with the foyer list and the check boxes) at a lobby
    // table while the lobby is open, else the network-only one.
    bool Lobbylayout() const;
    // Lays the window out for its present layout; the size follows a change.
    void Anordnen();
    // The foyer list the lobby keeps for the window.
    void FoyerlisteZeigen();
    // The history shown again from the table's chat history, the newest line in view.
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
    Zeilenliste* Foyerliste() const { return lstFoyer_; }
    QCheckBox* InsFoyer() const { return chkFoyer_; }
    QCheckBox* Ignorieren() const { return chkIgnorieren_; }

protected:
    void closeEvent(class QCloseEvent* e) override;
    void keyPressEvent(class QKeyEvent* e) override;
    void showEvent(class QShowEvent* e) override;
    void changeEvent(class QEvent* e) override;

private:
    void FoyerDoppelklick();
    // The input takes no more than a line of the table's chat carries.
    void EingabeBegrenzen();
    Tisch& t_;
    Chat& chat_;
    Registrierung* reg_;
    QWidget* haupt_;
    QPlainTextEdit* txtchattext_;
    QComboBox* txtSendText_;
    QPushButton* cmdSenden_;
    QPushButton* schrift_[2]{};
    QCheckBox* chkIgnorieren_;
    QCheckBox* chkFoyer_;
    QLabel* label1_;
    Zeilenliste* lstFoyer_;
    Chatlobby lobby_;
    int layout_ = -1;  // the layout last laid out: 0 network-only, 1 lobby, 2 lobby on the host
    bool schliessen_ = false;
};

// ChatfensterZeigen: sizes the window for its layout, puts it 20 pixels
// from the screen's left edge, vertically centred, and shows it beside the
// main window.
void ChatfensterZeigen(Chatfenster& f);

}  // namespace dozo
