#pragma once
// The program's start and shutdown: the start routine, the loading of the
// main window in its order, the first placement of the window, and the one
// routine that ends the program. It owns the game state and the ports that
// reach the window, and runs every step of the game from the event loop.
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dozo {

struct Tisch;
struct Dienstwerte;
struct Programmwerte;
class Einstellzugang;
class Hauptfenster;
class Partiezugang;
class Kartenbilder;
class Registrierung;

struct Startoptionen {
    // Ends the process; it must not return. Default: stdio flushed, then the
    // process ends at once, so no frame of a wait returns into the game.
    std::function<void(int code)> prozessBeenden;
    // Starts the program's executable again (the return to the lobby).
    std::function<bool(const QString& programm)> neuStarten;
    // The screen size in pixels; default the primary screen's.
    std::optional<QSize> bildschirm;
    // The folders searched for the card decks; default the system's.
    std::optional<QStringList> deckOrdner;
    // Scales every pause of the game (tests play faster).
    double zeitfaktor = 1.0;
    // Sound through the system's audio output; false: the game is silent.
    bool mitTon = true;
    std::optional<std::uint64_t> saat;
};

// Where a restored window goes: unchanged while its title bar lies on one of
// the screens, else moved (and shrunk if need be) onto the first screen.
QRect AufBildschirm(const QRect& fenster, const QList<QRect>& bildschirme);

class Programm : public QObject {
    Q_OBJECT
public:
    explicit Programm(Startoptionen o = {});
    ~Programm() override;

    // The start routine: the small-screen advice, the loading of the main
    // window, the first new partie (it shows the window and the welcome
    // window), then the boxes that later calls reuse. False when loading
    // ended the program (no card pictures).
    bool Starten();
    // Step 1 of the start: the advice on a screen smaller than 800 x 600,
    // given once per user.
    void BildschirmPruefen();
    // Loading the main window in its order; false when the card pictures are missing.
    bool FormLoad();
    // The first placement of the main window.
    void FensterPlatzieren();
    // The one routine that ends the program. endgueltig -1 ends without the
    // question of a network game. Does not return once the program ends.
    void SubPrgBeenden(int endgueltig);
    // The lobby command "&Beenden und zurück in Foyer": ends without the
    // network game's question and starts the program again into the lobby.
    // Its menu item stays disabled until the network table offers it.
    void m_foyer_Click();

    // A step of the shutdown of another part of the program (the help, the
    // network connections, the lobby): run in the order given, after the
    // closing flag is set and before the windows close.
    void BeimBeenden(std::function<void()> schritt);

    // Runs one step of the game entered from the event loop. What the step
    // leaves in Folgeschritt (the next game, a new partie) runs from a later
    // turn of the event loop, never inside this call.
    void Spielschritt(const std::function<void()>& schritt);
    // The deepest nesting of game steps seen so far (1 when no step ever ran
    // inside another one).
    int MaxSchritttiefe() const { return maxTiefe_; }
    // Whether a step of the game is at work (a timer that starts a game waits for its end).
    bool SchrittLaeuft() const { return tiefe_ > 0; }
    // The process ends at once, without the shutdown (a client whose host is gone).
    void SofortBeenden(int code);

    // The settings command (its dialog stands above the table): the program
    // owns it, the menu item and the main window call it.
    void EinstellungenEinsetzen(std::unique_ptr<Einstellzugang> e);
    // The settings command; nullptr until it is set in.
    Einstellzugang* Einstellungen();
    // The save and load commands (their dialogs stand above the table): the
    // program owns them and sets them in as the table's port; until then
    // the table has the headless one.
    void PartieEinsetzen(std::unique_ptr<Partiezugang> p);
    // The options the program was started with.
    const Startoptionen& Optionen() const;

    Tisch& tisch();
    Hauptfenster& fenster();
    Kartenbilder& bilder();
    Registrierung& registrierung();
    // The online services' settings the store fills at the start; the start
    // hands them to the lobby, the network windows and the settings dialog.
    Dienstwerte& dienste();
    // The help's presence and the file dialogs' folder, which the start
    // sets; the start hands them to the windows that read them.
    Programmwerte& programmwerte();

private:
    void FolgeschrittPlanen();
    void BefehleVerbinden();
    void FensterlageSpeichern();
    void Melden(const QString& text, int stil);
    QSize Bildschirm() const;
    struct Teile;
    std::unique_ptr<Teile> d_;
    int tiefe_ = 0;
    int maxTiefe_ = 0;
    bool geplant_ = false;
    int vermutungSitz_ = 0;
    std::vector<std::function<void()>> beenden_;
};

}  // namespace dozo
