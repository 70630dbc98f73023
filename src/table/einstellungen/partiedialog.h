#pragma once
// Saving and loading a running game in the window: the save command with its
// comment box and save dialog, the open dialog and the reader the load
// command calls, and the redraw of the table from a loaded game so that it
// is played on from where it was saved.
#include <QString>
#include <string>

#include "game/ports.h"
#include "settings/partie.h"
#include "table/anschluesse.h"

class QWidget;

namespace dozo {

struct Tisch;
struct Programmwerte;

// "Dozorudizo-Partie speichern" / "Dozorudizo-Partie laden": the path
// chosen, empty when cancelled. Opens in `ordner`.
QString PartiedateiWaehlen(const std::string& ordner, QWidget* haupt, bool speichern);

// The program's one table is the one the commands work on.

class Partiedialog : public Partiezugang {
public:
    // programm: the program's values; the file dialogs open in its folder
    // and leave the chosen file's folder there, and the comment box's help
    // button works when they say the help is there.
    Partiedialog(Tisch& t, Tischbild& f, Programmwerte& programm) : t_(t), f_(f), programm_(programm) {}

    // The save command (menu "Partie &speichern unter...", the end box's
    // "&Speichern"): only while seat 1 is to move; the comment box, then the
    // save dialog and the file. A failed write is reported.
    void PartieSpeichern(Tisch&) override;
    // The load command's open dialog.
    std::string LadedateiWaehlen(const Tisch&) override;
    // The reader on the chosen file: -1 read, 0 refused, 99 not a saved
    // game. Throws Partiefehler when the file cannot be read at all.
    int PartieDateiLesen(Tisch&, const std::string& pfad) override;
    // The table drawn again from the loaded game, its comment shown, and
    // seat 1's play enabled.
    void GeladenePartieAnzeigen(Tisch&) override;

private:
    Tafelangaben Tafel() const;
    Tisch& t_;
    Tischbild& f_;
    Programmwerte& programm_;
};

}  // namespace dozo
