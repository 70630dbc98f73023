#pragma once
// The internet lobby in the program: the one IRC connection, the foyer
// window, the accept dialog of a join request and the table information,
// which together are the program's lobby port.
//
// FoyerZeigen is the one way into the lobby: it shows the foyer modally
// over the main window and returns when the player has joined a table,
// opened one, or left (Tisch::Netz and the lobby's record say which).
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "game/ports.h"
#include "lobby/lobbywerte.h"

class QLabel;
class QWidget;

namespace dozo {

struct Tisch;
struct Dienstwerte;
class Foyerfenster;
enum class Foyerbeginn;
class IRCVerbindung;
class Registrierung;
class Tischinfofenster;

class Lobby : public QObject, public Lobbyanzeige {
    Q_OBJECT
public:
    // Sets itself as the state's lobby port; at its end the state falls back
    // to the headless one. The server, the channels and the other services
    // come from d, which outlives the lobby. lauschen: the main window's label
    // "Warte auf Mitspieler", which blinks while it is shown (none: nothing blinks).
    Lobby(Tisch& t, const Dienstwerte& d, QWidget* haupt, Registrierung& reg, QLabel* lauschen = nullptr);
    ~Lobby() override;

    // Shows the foyer window modally; returns when it has closed.
    void FoyerZeigen();
    // The player comes back from a table he could not reach: the foyer is
    // shown again on the logon still there. Without it (the server gone,
    // the lobby being left) the lobby is left now and nothing is shown.
    // True unless the lobby was left.
    bool FoyerWiederZeigen();
    IRCVerbindung& Verbindung() { return *irc_; }
    // The lobby's run state.
    Lobbywerte& Werte() { return werte_; }
    // The foyer window while it is shown, else nullptr.
    Foyerfenster* Foyer() const;

    // What the foyer uses of other parts of the program: the external
    // address dialog, the test of a private address, the table's chat window.
    std::function<void()> adresseErfragen;
    std::function<bool(const std::string&)> privateAdresse;
    std::function<void()> chatfensterZeigen;
    // Whether the table's chat window is shown (the accept dialog leaves its
    // note there when its time runs out); unset: it is not.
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
    void LobbyZeichnen() override;
    void FoyerSchliessen(Tisch& t) override;
    void LauschenBlinken(const Tisch& t) override;
    bool Verbunden() const override;
    std::string EigenerNick() const override;
    void AnnahmeSperren(bool gesperrt) override;
    void TischgastgeberSetzen(const std::string& name) override;
    void NeuePartieEingeleitet(const Tisch& t) override;

private:
    QWidget* Oben() const;
    void Zeigen(Foyerbeginn beginn);

    Tisch& t_;
    const Dienstwerte& d_;
    QWidget* haupt_;
    QPointer<QLabel> lauschen_;
    Registrierung& reg_;
    Lobbywerte werte_;
    std::unique_ptr<IRCVerbindung> irc_;
    QPointer<Foyerfenster> foyer_;
    QPointer<Tischinfofenster> tinfo_;
};

}  // namespace dozo
