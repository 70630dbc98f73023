#pragma once
// The system's error numbers in the program's language: the boxes that tell
// a failed read or write say why in German.
#include <string>

namespace dozo {

// The German text of an errno value; an unknown number gives
// "Systemfehler" and the number.
std::string Fehlertext(int nummer);

}  // namespace dozo
