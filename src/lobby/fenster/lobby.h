#pragma once
// The internet lobby in the program: the one IRC connection, the foyer
// window, the accept dialog of a join request and the table information,
// which together are the program's lobby port.
//
// FoyerZeigen is the one way into the lobby: it shows the foyer modally
// over the main window and returns when the player has joined a table,
// opened one, or left (Tisch::Netz and Tisch::Lobby say which).
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "game/ports.h"

class QWidget;

namespace dozo {

struct Tisch;
struct Dienstwerte;
class Foyerfenster;
class IRCVerbindung;
class Registrierung;
class Tischinfofenster;

class Lobby : public QObject, public Lobbyanzeige {
    Q_OBJECT
public:
    // Sets itself as the state's lobby port. The server, the channels and
    // the other services come from d, which outlives the lobby.
    Lobby(Tisch& t, const Dienstwerte& d, QWidget* haupt, Registrierung& reg);
    ~Lobby() override;

    // Shows the foyer window modally; returns when it has closed.
    void FoyerZeigen();
    IRCVerbindung& Verbindung() { return *irc_; }
    // The foyer window while it is shown, else nullptr.
    Foyerfenster* Foyer() const;

    // What the foyer uses of other parts of the program: the external
    // address dialog, the test of a private address, the table's chat window.
    std::function<void()> adresseErfragen;
    std::function<bool(const std::string&)> privateAdresse;
    std::function<void()> chatfensterZeigen;
    // Whether the table's chat window is shown (the accept dialog leaves its
    // note there when its time runs out).
    std::function<bool()> chatfensterSichtbar;
    // The lobby's lists or its state changed while the table's chat window
    // may show them (its foyer list, its layout).
    std::function<void()> chatfensterZeichnen;

    // --- Lobbyanzeige -----------------------------------------------------
    void InfoZeigen(const Tisch& t, const std::string& text, int icon) override;
    bool NickErfragen(const Tisch& t, const std::string& text, const std::string& vorschlag,
                      std::string& nick) override;
    int MitspielwunschFragen(Tisch& t, const std::string& nick, const std::string& frage, int& ignorieren) override;
    void TischinfoZeigen(const Tisch& t, const std::string& ueberschrift, const std::string& text) override;
    void LobbyZeichnen(const Tisch& t) override;
    void FoyerSchliessen(Tisch& t) override;
    void LauschenBlinken(const Tisch& t) override;

private:
    QWidget* Oben() const;

    Tisch& t_;
    const Dienstwerte& d_;
    QWidget* haupt_;
    Registrierung& reg_;
    std::unique_ptr<IRCVerbindung> irc_;
    QPointer<Foyerfenster> foyer_;
    QPointer<Tischinfofenster> tinfo_;
};

}  // namespace dozo
