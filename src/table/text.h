#pragma once
// The program's texts are UTF-8 in std::string; Qt's widgets take QString.
#include <QString>
#include <string>

namespace dozo {

inline QString U(const std::string& s) { return QString::fromStdString(s); }

}  // namespace dozo
