#pragma once
// The command line's own questions: --help and --version are answered on
// standard output before any window or display is needed; every other
// argument is left to the program (and to Qt) as before.
#include <optional>
#include <ostream>

namespace dozo {

// The exit code when the command line asked for the usage or the version
// (the answer is written to aus); nothing when the program is to start.
std::optional<int> AufrufBeantworten(int argc, const char* const* argv, std::ostream& aus);

}  // namespace dozo
