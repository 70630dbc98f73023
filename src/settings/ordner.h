#pragma once
#include <string>

namespace dozo {

// The program's own config folder, with a trailing slash:
// $XDG_CONFIG_HOME/velor-dozorudizo/, or ~/.config/velor-dozorudizo/ when the
// variable is unset, empty or not an absolute path. Created when missing; a
// folder that cannot be created shows up as a failed read or write later.
std::string WindowsVerzeichnis();

}  // namespace dozo
