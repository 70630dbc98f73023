#pragma once
// A throw-away config folder: XDG_CONFIG_HOME points into a fresh temporary
// folder for each test, so nothing of the user's is read or touched.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "game/ports.h"

namespace dozo::test {

class Konfigordner : public ::testing::Test {
protected:
    void SetUp() override {
        char vorlage[] = "/tmp/dozo-settings-XXXXXX";
        ASSERT_NE(mkdtemp(vorlage), nullptr);
        wurzel_ = vorlage;
        if (const char* alt = getenv("XDG_CONFIG_HOME")) altesXdg_ = alt;
        setenv("XDG_CONFIG_HOME", wurzel_.c_str(), 1);
    }
    void TearDown() override {
        if (altesXdg_)
            setenv("XDG_CONFIG_HOME", altesXdg_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code fehler;
        std::filesystem::remove_all(wurzel_, fehler);
    }

    // The program's folder inside the temporary one (where bare names lie).
    std::string Ordner() const { return wurzel_ + "/velor-dozorudizo/"; }
    const std::string& Wurzel() const { return wurzel_; }

    void Ablegen(const std::string& pfad, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(pfad).parent_path());
        std::ofstream aus(pfad, std::ios::binary);
        aus << bytes;
    }
    static std::optional<std::string> Inhalt(const std::string& pfad) {
        std::ifstream ein(pfad, std::ios::binary);
        if (!ein) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(ein), {});
    }

private:
    std::string wurzel_;
    std::optional<std::string> altesXdg_;
};

// A machine with a wave output device.
class TonVorhanden : public Ton {
public:
    bool Verfuegbar() override { return true; }
};

}  // namespace dozo::test
