#pragma once
// The network table in the program: the game and chat connections, the
// windows of a table (the new-partie dialog, the waiting window, the network
// hint, the chat window) and the host's menus, wired to the program's game
// state and main window. The program's start creates one beside the program;
// the table layer itself never sees it.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "net/fenster/chatfenster.h"
#include "table/anschluesse.h"

namespace dozo {

class Programm;
class NetzPort;
class Chat;
class Wartefenster;
class Netzanmeldung;
struct Anmeldeumgebung;

class Netztisch : public QObject, private Wartebefehle {
    Q_OBJECT
public:
    // Installs the network port into the program's game state.
    explicit Netztisch(Programm& p);
    ~Netztisch() override;

    NetzPort& Port() { return *port_; }
    Chat& Chatverbindung() { return *chat_; }
    // The client's one-second timer (timWeiteroption).
    QTimer& Weiteroption() { return weiter_; }
    // The chat window, nullptr until the game first shows it.
    Chatfenster* Chatanzeige() const { return chatfenster_; }
    Wartefenster* Warteanzeige() const { return wartefenster_; }

    // What the new-partie dialog reaches; the lobby adds its internet choice here.
    Anmeldeumgebung& Umgebung() { return *umgebung_; }
    // What the chat window reaches of the lobby; the lobby fills it in.
    Chatlobby& Chatlobbyanbindung() { return chatlobby_; }
    // The lobby's timer stopped (the waiting window's start without late
    // joiners); the lobby sets it in.
    std::function<void()> lobbyAnhalten;

private:
    void Verdrahten();
    void MenuesVerbinden();
    void TimerStarten();
    void TimerStoppen();
    void ChatfensterZeigen();
    void WartefensterZeigen();
    void WartefensterSchliessen();
    // The waiting window's commands.
    void ProgrammEnde() override;
    void Boss() override;
    void ZumFoyer() override;
    void LobbyAnhalten() override;
    bool LobbyOffen() const override;

    Programm& p_;
    std::unique_ptr<NetzPort> port_;
    std::unique_ptr<Chat> chat_;
    std::unique_ptr<Anmeldeumgebung> umgebung_;
    Chatlobby chatlobby_;
    QTimer weiter_;
    Chatfenster* chatfenster_ = nullptr;
    Wartefenster* wartefenster_ = nullptr;
};

}  // namespace dozo
