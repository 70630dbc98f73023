#pragma once
// The dialog "Neue Partie beginnen" (frmNetzanmeldung): every new partie
// outside a running network game begins here. The player types the name and
// chooses how to play: alone against the computer, as host of a table in the
// local network, as client of such a host, or on the internet through the
// lobby's foyer. "&Weiter" checks the name for network play, shows the
// network hint once, and sets up the host's listening sockets or the client's
// game and chat connections; "&Beenden" ends the program, and while a
// connection is attempted the same button reads "&Abbrechen" and cancels it.
#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimer;

namespace dozo {

struct Tisch;
class NetzPort;
class Chat;
class Registrierung;
class Netzanmeldung;

// What the dialog reaches outside itself.
struct Anmeldeumgebung {
    NetzPort* netz = nullptr;
    Chat* chat = nullptr;
    Registrierung* reg = nullptr;
    // "&Einstellungen": the settings dialog.
    std::function<void()> einstellungen;
    // The internet choice: the version check and the foyer, which leave
    // IstServer or IstClient set (with LobbySpiel) when a table was opened or
    // joined; false when the player left the lobby (the dialog stays open).
    // Empty while the lobby has no windows: the choice is then shown but
    // cannot be taken.
    std::function<bool(Netzanmeldung&)> internet;
    // The address this computer reaches the lobby from (its IRC connection's
    // local address), and the one a lobby table tells its players; a lobby
    // table listens at the one it tells when that is this computer's
    // (Lauschadresse). Unset: the lobby's address is told.
    std::function<std::string()> lobbyAdresse;
    std::function<std::string()> lobbyAngesagt;
    // The host of a lobby table whose join request was accepted: its address
    // and game port, and its nick (empty: the address names the host).
    struct Lobbygastgeber {
        std::string adresse;
        int port = 0;
        std::string nick;
    };
    std::function<Lobbygastgeber()> lobbyGastgeber;
    // That host could not be reached: the lobby's timer runs again at once,
    // so the server's pings are answered while the player reads the box.
    std::function<void()> lobbyFortsetzen;
    // Then back into the foyer on the same logon, where the player may join
    // another table or open his own; answers as internet does. Unset, or
    // with the logon gone, false: the lobby is left and the dialog stays.
    std::function<bool()> foyerZurueck;
    // The main window's network timers (the pump, the greeting, the settings
    // apply and the client's one-second timer), started and stopped together.
    std::function<void()> timerStarten;
    std::function<void()> timerStoppen;
    // The network hint window (shown modally while "Netzhinweis" reads "ja").
    std::function<void()> netzhinweis;
    // Opens the help or the web page on routers and firewalls.
    std::function<void()> firewallhilfe;
};

// The modes of optClientOrServer, by the option's index.
enum class Startart { Server = 0, Client = 1, Lokal = 2, Internet = 3 };

// The host's own address as the dialog shows it: the adapter when one is
// set, else the first IPv4 address of this computer that is no loopback one
// (empty when there is none).
std::string EigeneLokaleAdresse(const std::string& netzadapter);

class Netzanmeldung : public QDialog {
    Q_OBJECT
public:
    Netzanmeldung(Tisch& t, Anmeldeumgebung u, QWidget* haupt);
    ~Netzanmeldung() override;

    // The dialog's answer to the game start: 2 end the program, 0 go on.
    int Antwort() const { return antwort_; }

    // optClientOrServer(i) Click: the mode and which boxes take input.
    void OptionWaehlen(Startart art);
    // "&Weiter": the checks, the network hint, the set-up of the table.
    void OkKlick();
    // "&Beenden", or "&Abbrechen" while a connection is attempted.
    void AbbrechenKlick();
    // Whether a connection attempt is running (the button reads "&Abbrechen").
    bool VerbindungLaeuft() const { return laeuft_; }

    QLineEdit* Name() const { return txtName_; }
    QLineEdit* Adresse() const { return txtIPAdresse_; }
    QRadioButton* Option(Startart art) const { return opt_[static_cast<int>(art)]; }
    QPushButton* Ok() const { return cmdOK_; }
    QPushButton* Abbrechen() const { return cmdAbbrechen_; }
    QPushButton* Regeln() const { return cmdRegeln_; }
    QLabel* IPAdresse() const { return labIPAdresse_; }
    QString Status() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Melden(const std::string& text, int symbol);
    bool HostEinrichten();
    // A table opened in the lobby that cannot listen: it leaves the lobby
    // and is a lobby table no more, so no join request is answered for it.
    void LobbytischAufgeben();
    bool ClientEinrichten();
    // A join the lobby accepted came to nothing: no role of it stays, and
    // the table's chat window, shown for it, closes.
    void LobbyclientAufgeben();
    // Waits until the connection stands, the attempt failed, the player cancels,
    // the program closes or ten seconds have passed; true when it stands.
    bool Verbindung(const std::function<bool()>& steht, const std::function<bool()>& gescheitert);
    void Bedienbar(bool ja);
    void Fehler(const std::string& text);
    void Schliessen(int antwort);

    Tisch& t_;
    Anmeldeumgebung u_;
    QLineEdit* txtName_;
    QLineEdit* txtIPAdresse_;
    QLabel* label2_;
    QLabel* labIPAdresse_;
    QLabel* labserver_;
    QRadioButton* opt_[4]{};
    QPushButton* cmdOK_;
    QPushButton* cmdRegeln_;
    QPushButton* cmdAbbrechen_;
    QStatusBar* status_;
    QTimer* timer1_;
    bool aktiviert_ = false;
    bool laeuft_ = false;
    bool abbruch_ = false;
    bool fertig_ = false;
    int antwort_ = 0;
};

// Shows the dialog modally over the main window and answers as Antwort does.
int NetzanmeldungZeigen(Tisch& t, const Anmeldeumgebung& u, QWidget* haupt);

}  // namespace dozo
