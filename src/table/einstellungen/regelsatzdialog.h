#pragma once
// The settings dialog's "&Laden..." and "S&peichern...": the file dialogs of
// the rule-set files and the boxes of a refused or failed file.
#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace dozo {

struct Tisch;
struct Einstellungen;

// The filter both file dialogs offer, the first entry chosen.
inline constexpr const char* RegelsatzFilter = "Dozorudizo-INI-Datei (*.lmr);;Alle Dateien(*.*)";

// "&Laden...": asks for a file in `ordner` and reads it into the
// settings dialog's edit copy. True when the edit copy was filled: the caller then fills
// its controls from it. A cancelled dialog changes nothing; a refused file
// shows its box with the error icon and leaves the edit copy as it was.
bool EinstellungenEinlesen(Tisch& t, Einstellungen& arbeitskopie, QWidget* dialog, const std::string& ordner);

// "S&peichern...": asks for a file in `ordner`; once one is chosen,
// `ordner` becomes its folder, `auslesen` brings the controls into the
// edit copy, and the edit copy is written. A cancelled dialog changes
// nothing. A failed write is shown ("Fehler: " ...). True when written.
bool EinstellungenSpeichern(Tisch& t, const Einstellungen& arbeitskopie, QWidget* dialog, std::string& ordner,
                            const std::function<void()>& auslesen);

}  // namespace dozo
