/*
 * Scans the command line for --help or --version and answers the first one it finds on the given
 * stream, with the usage text or the program title, version and licence line. It then returns exit
 * code 0. Any other argument is passed over, and with neither flag the result is empty, so the
 * program starts.
 */
#include "app/aufruf.h"

#include <string_view>

#include "game/programmtexte.h"

namespace dozo {

namespace {

constexpr std::string_view Gebrauch =
    "Aufruf: velor-dozorudizo [--help | --version]\n"
    "\n"
    "Velor Dozorudizo, das Kartenspiel Dozorudizo für vier Spieler mit dem doppelten Blatt:\n"
    "allein gegen drei Computerspieler, im lokalen Netzwerk oder im Internet.\n"
    "Ohne diese Angaben öffnet das Programm den Spieltisch.\n"
    "\n"
    "  --help     zeigt diesen Text und endet\n"
    "  --version  zeigt die Version und endet\n"
    "\n"
    "Die Spieloptionen stehen in $XDG_CONFIG_HOME/velor-dozorudizo/ridad301.ini,\n"
    "die Fenster- und Foyerwerte in \"$XDG_CONFIG_HOME/Velor Dozorudizo/Velor Dozorudizo.ini\"\n"
    "(ohne XDG_CONFIG_HOME unter ~/.config). Mehr in der Hilfe des Programms (F1).\n";

}  // namespace

std::optional<int> AufrufBeantworten(int argc, const char* const* argv, std::ostream& aus) {
    // The first matching flag wins, so "--version --help" answers only the version; the loop also
    // stops at a null argv entry even if argc counts further.
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help") {
            aus << Gebrauch;
            aus.flush();
            return 0;
        }
        if (a == "--version") {
            aus << Programmtitel << ' ' << Versionstext << '\n'
                << "Lizenz: GNU GPL, Version 3 oder später <https://www.gnu.org/licenses/gpl-3.0.html>\n";
            aus.flush();
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace dozo
