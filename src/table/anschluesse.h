#pragma once
// Where the windows above the table meet the main window. The settings
// dialog and the save and load commands stand above the table: they see the
// main window only as a Tischbild, and the main window and the program reach
// them only through the settings command below and the game's save and load
// port (Partiezugang), which the program's start sets in. So the table never
// includes a window of another folder.
#include <QString>
#include <string>

class QWidget;

namespace dozo {

struct Tisch;
class TischFlaeche;
class Tischbewegung;

// The main window as a window above it needs it: the widget its boxes
// stand on, the table drawing and its motion, and the few menu and frame
// calls of a redraw after a load or a change of settings.
class Tischbild {
public:
    virtual ~Tischbild() = default;
    virtual QWidget& Fenster() = 0;
    virtual TischFlaeche& Flaeche() = 0;
    virtual Tischbewegung& Bewegung() = 0;
    // Enables or disables a menu item, never one without a command.
    virtual void Freigeben(const QString& name, bool frei) = 0;
    virtual void MenuesAktualisieren(const Tisch& t) = 0;
    virtual void AugenAnzeigen(const Tisch& t) = 0;
    virtual void Spielmenues(const Tisch& t, bool frei) = 0;
    virtual void NamenRahmen(const Tisch& t, int sitz) = 0;
};

// The settings command ("&Einstellungen...") as the main window, the
// program and the network table call it.
class Einstellzugang {
public:
    virtual ~Einstellzugang() = default;
    // The command: the dialog, then the table brought in line.
    virtual void m_regeln_click() = 0;
    // The apply sequence for changes that came without the dialog.
    virtual void EinstUebernehmen() = 0;
    // Closes an open dialog; nothing is taken.
    virtual void DialogSchliessen() = 0;
};

// What the network's waiting window reaches: the program's end command, the
// boss key, the return to the foyer and the lobby. This base does nothing
// and knows no lobby, as a waiting window without a program needs it.
class Wartebefehle {
public:
    virtual ~Wartebefehle() = default;
    virtual void ProgrammEnde() {}
    virtual void Boss() {}
    virtual void ZumFoyer() {}
    // The host starts without late joiners: the lobby's timer stops, so
    // that the table no longer answers the lobby's traffic.
    virtual void LobbyAnhalten() {}
    // Whether the lobby's IRC connection is up.
    virtual bool LobbyOffen() const { return false; }
};

}  // namespace dozo
