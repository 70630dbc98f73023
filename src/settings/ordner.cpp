/*
 * Finds the program's config folder and creates it. XDG_CONFIG_HOME is used when it is absolute;
 * otherwise the home folder plus "/.config" is used. The home folder comes from HOME, then the
 * passwd entry, then ".".
 */
#include "settings/ordner.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace dozo {

namespace {

std::string Heimatordner() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    std::vector<char> puffer(16384);
    passwd eintrag{};
    passwd* gefunden = nullptr;
    // Used only when HOME is unset or empty; a failed lookup falls back to ".".
    if (getpwuid_r(getuid(), &eintrag, puffer.data(), puffer.size(), &gefunden) == 0 && gefunden != nullptr &&
        gefunden->pw_dir != nullptr)
        return gefunden->pw_dir;
    return ".";
}

}  // namespace

std::string WindowsVerzeichnis() {
    std::string basis;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
        basis = xdg;
    else
        basis = Heimatordner() + "/.config";
    while (!basis.empty() && basis.back() == '/') basis.pop_back();
    std::string ordner = basis + "/velor-dozorudizo/";
    std::error_code fehler;
    // The error_code overload does not throw; a failure is ignored here and shows up later.
    std::filesystem::create_directories(ordner, fehler);
    return ordner;
}

}  // namespace dozo
