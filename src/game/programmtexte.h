#pragma once
// The program's name, version and line breaks: the same for every table. The
// game's texts and box titles read them, as do the windows and the lobby.
#include <string>

namespace dozo {

inline const std::string Programmtitel = "Velor Dozorudizo";
inline const std::string Zeilenumbruch = "\n";
inline const std::string Doppelumbruch = "\n\n";
// The version the information window shows, the lobby sends and the version
// check compares with the newest one.
inline const std::string Versionstext = "4.00.00";
inline constexpr int Versionsnummer = 40000;

}  // namespace dozo
