#pragma once
// The foyer window ("Spieler im Internet treffen"): at its first activation
// it logs on to the lobby; it shows the open tables, the people in the
// foyer and the foyer chat, and asks to join a table, asks a table for its
// description, opens an own table, or leaves.
//
// What it leaves behind when it closes: IstClient and LobbySpiel with the
// host's address and port after an accepted join; IstServer and LobbySpiel
// after a table was opened here; the cancel marker Abbruch::Lobby after the
// lobby was left.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lobby/empfaenger.h"
#include "table/zeilenmodell.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;

namespace dozo {

struct Tisch;
struct Lobbywerte;
struct Dienstwerte;
class IRCVerbindung;
class Mitspielanfrage;
class Registrierung;
class Tischeroeffnung;

// How a showing of the foyer begins: with a logon of its own, or on the
// logon still there when the player comes back from a table he could not
// reach (its chat goes on, its lists are asked anew).
enum class Foyerbeginn { Anmelden, Angemeldet };

class Foyerfenster : public QDialog {
    Q_OBJECT
public:
    Foyerfenster(Tisch& t, const Dienstwerte& d, IRCVerbindung& irc, Registrierung& reg, QWidget* haupt,
                 Foyerbeginn beginn = Foyerbeginn::Anmelden);
    ~Foyerfenster() override;

    // Draws the lists, the chat, the hints and the status from L.
    void Zeichnen();
    // The cancel command: only the pending join request while one waits,
    // else the lobby is left and the window closes.
    void cmdAbbruch_Click();
    // The lobby was torn down: the window closes.
    void Schliessen();

    // The external address dialog before a table is opened; it leaves its
    // answer in the services' EigeneIP and L.IPAbgebrochen. Without it the
    // command asks nothing.
    std::function<void()> adresseErfragen;
    // Whether the address the table will be reached at is a private one
    // (the address dialog is then shown).
    std::function<bool(const std::string& adresse)> privateAdresse;
    // The chat window of the table, shown after an accepted join.
    std::function<void()> chatfensterZeigen;

    // The controls, for the tests and the screenshots.
    QLabel* labStatus() const { return labStatus_; }
    Zeilenliste* lstSpieler() const { return lstSpieler_; }
    Zeilenliste* lstFoyer() const { return lstFoyer_; }
    QPushButton* cmdAnmelden() const { return cmdAnmelden_; }
    QPushButton* cmdTischInfo() const { return cmdTischInfo_; }
    QPushButton* cmdSelbstWarten() const { return cmdSelbstWarten_; }
    QPushButton* cmdAbbruch() const { return cmdAbbruch_; }
    QPushButton* cmdSenden() const { return cmdSenden_; }
    QPlainTextEdit* txtChat() const { return txtChat_; }
    QLineEdit* txtSendetext() const { return txtSendetext_; }
    QRadioButton* optEmpfaenger(int i) const { return opt_[i]; }
    QStatusBar* StatusBar1() const { return statusBar1_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Platzieren();
    static QString Sendetext(const QRadioButton* o);
    void Aktivieren();
    void IRCAnmelden();
    void cmdAnmelden_Click();
    // The rest of the join command once its request has ended.
    void AnfrageBeendet(const std::string& nick, const std::string& vorher);
    void cmdSelbstWarten_Click();
    // The rest of the own table command once the server echoed the join or
    // the step ended otherwise.
    void TischEroeffnet(bool offen);
    void cmdSenden_Click();
    void cmdTischInfo_Click();
    void lstSpieler_Click();
    void EmpfaengerGewaehlt(int i);
    // Shows the recipient choice: the options checked, named and on as it says.
    void EmpfaengerZeigen();
    void SchriftWaehlen(bool gross);
    void Entladen();
    std::string TischNick() const;
    // Logged on, and no own table under way: "&Neuen Tisch eröffnen" may be clicked.
    bool TischMoeglich() const;
    void SendeknopfBeschriften();
    // The foyer list's chosen entry, for the recipient choice.
    std::string FoyerGezeigt() const;
    // After the foyer or the tables list changed: the choice follows, and
    // its line, if any, goes into the chat.
    void FoyerEmpfaengerPruefen();
    void TischEmpfaengerPruefen();
    // Brings the shown chat from gezeigterChat_ to the new log.
    void ChatNachziehen(const std::string& neu);
    void Tischlistenwirkung();

    Tisch& t_;
    const Dienstwerte& d_;
    IRCVerbindung& irc_;
    Lobbywerte& L_;
    Registrierung& reg_;
    QWidget* haupt_;
    Mitspielanfrage* anfrage_;
    Tischeroeffnung* eroeffnung_;
    QLabel* labStatus_;
    QToolButton* command1_;
    QLabel* labWartende_;
    Zeilenliste* lstSpieler_;
    QPushButton* cmdAnmelden_;
    QPushButton* cmdTischInfo_;
    QPushButton* cmdSelbstWarten_;
    QPushButton* cmdAbbruch_;
    QLabel* label1_;
    Zeilenliste* lstFoyer_;
    QFrame* line1_;
    QLabel* label3_;
    QToolButton* schrift_[2];
    QPlainTextEdit* txtChat_;
    QGroupBox* frame1_;
    QRadioButton* opt_[3];
    QLineEdit* txtSendetext_;
    QPushButton* cmdSenden_;
    QStatusBar* statusBar1_;
    Foyerbeginn beginn_;
    bool foyerAktiviert_ = false;
    bool entladen_ = false;
    int tischrunde_ = -1;
    std::string gezeigterChat_;
    // Whom the chat box's lines go to.
    Empfaengerwahl empfaenger_;
};

}  // namespace dozo
