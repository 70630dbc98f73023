#pragma once
// The program's own values beside the game, set at the start. The program
// owns them and hands them to the windows that read them: the main window
// (for the boxes it makes), the settings dialog and the save and load
// dialogs. A window made without them has no help and opens its file
// dialogs in the working folder.
#include <string>

namespace dozo {

struct Programmwerte {
    // The folder the file dialogs open in (in the file system's encoding);
    // the store keeps it as "Dateiordner" from one run to the next.
    std::string Programmordner;
    // -1 when our help pages are installed: the help buttons work.
    int HilfeVerfuegbar = 0;
    bool Hilfe() const { return HilfeVerfuegbar == -1; }
};

}  // namespace dozo
