/*
 * Tests for the settings profile files: ProfilTextSchreiben edits one key in a file while keeping
 * every other byte, and Profildatei loads a file with Laden and then answers Wert lookups that
 * ignore case and surrounding blanks. Both accept keys in the 8-bit code page or in UTF-8, and
 * write in the code page. Most tests run a table of cases, each labelled through SCOPED_TRACE so a
 * failure names its case. The last tests cover ZahlText, the AusAnsi/NachAnsi round trip and the
 * choice of the config folder from XDG_CONFIG_HOME and HOME.
 */
#include "settings/profil.h"

#include <gtest/gtest.h>

#include "settings/konfig.h"
#include "settings/ordner.h"
#include "game/zeichensatz.h"

using namespace dozo;

namespace {

// An empty subclass, so TEST_F cases get their own fixture name while all setup, Ordner, Ablegen
// and Inhalt come from test::Konfigordner.
class Profil : public test::Konfigordner {};

// One write case: the starting file, the key to set, and the exact bytes expected afterwards.
struct Schreibfall {
    const char* was;
    std::optional<std::string> vorher;  // nothing: no file
    const char* abschnitt;
    const char* schluessel;
    // Passed to the writer as given, so the leading blank in " 5" reaches the file exactly as
    // ZahlText produces it.
    const char* wert;
    // Compared byte for byte, so line ends (CRLF or LF), blank lines and key spelling all count.
    std::string nachher;
};

TEST_F(Profil, WritingAKeyChangesOnlyWhatItMust) {
    const Schreibfall faelle[] = {
        {"missing file is created", std::nullopt, "Optionen", "Kontra", " 5", "[Optionen]\r\nKontra= 5\r\n"},
        {"empty file", "", "Optionen", "Kontra", " 5", "[Optionen]\r\nKontra= 5\r\n"},
        {"missing section goes to the end after a blank line", "[Andere]\r\nx=1\r\n", "Optionen", "Kontra", " 5",
         "[Andere]\r\nx=1\r\n\r\n[Optionen]\r\nKontra= 5\r\n"},
        {"value replaced in its line, the file's spelling of the key kept", "[optionen]\r\nKONTRA = 3\r\nB=1\r\n",
         "Optionen", "Kontra", " 5", "[optionen]\r\nKONTRA = 5\r\nB=1\r\n"},
        {"only the first of two equal keys", "[Optionen]\r\nA=1\r\nA=2\r\n", "Optionen", "a", "9",
         "[Optionen]\r\nA=9\r\nA=2\r\n"},
        {"new key after the section's last line, before the blank line and the next section",
         "[Optionen]\r\nA=1\r\n\r\n[X]\r\nC=1\r\n", "Optionen", "C", "2",
         "[Optionen]\r\nA=1\r\nC=2\r\n\r\n[X]\r\nC=1\r\n"},
        {"last line without a line end", "[Optionen]\r\nA=1", "Optionen", "B", "2", "[Optionen]\r\nA=1\r\nB=2\r\n"},
        {"foreign lines and LF line ends stay as they were", "; Kommentar\n[Optionen]\nA=1\nkeine Zuweisung\n",
         "Optionen", "A", "2", "; Kommentar\n[Optionen]\nA=2\nkeine Zuweisung\n"},
        {"umlaut key matched in other case", "[Optionen]\r\nR\xDC" "CKSEITE=3\r\n", "Optionen", "Rückseite", " 4",
         "[Optionen]\r\nR\xDC" "CKSEITE= 4\r\n"},
        {"umlaut key and value written as single bytes", "[Optionen]\r\n", "Optionen", "Geräusch", "Jürgen",
         "[Optionen]\r\nGer\xE4usch=J\xFCrgen\r\n"},
        // An editor on Linux writes UTF-8: its key is the same key, and a
        // save leaves it once, in the file's code page.
        {"a UTF-8 key takes the value, spelt in Windows-1252", "[Optionen]\r\nR\xC3\xBC" "ckseite = 3\r\nB=1\r\n",
         "Optionen", "Rückseite", " 4", "[Optionen]\r\nR\xFC" "ckseite = 4\r\nB=1\r\n"},
        {"a UTF-8 key in other case", "[Optionen]\r\nGER\xC3\x84USCH=-1\r\n", "Optionen", "Geräusch", " 0",
         "[Optionen]\r\nGER\xC4USCH= 0\r\n"},
        {"the other spelling after the key goes", "[Optionen]\r\nR\xC3\xBC" "ckseite=3\r\nB=1\r\nR\xFC" "ckseite= 5\r\n",
         "Optionen", "Rückseite", " 3", "[Optionen]\r\nR\xFC" "ckseite= 3\r\nB=1\r\n"},
        {"a Windows-1252 key first, a UTF-8 one after it", "[Optionen]\r\nR\xFC" "ckseite=3\r\nR\xC3\xBC" "ckseite=7\r\n",
         "Optionen", "Rückseite", " 4", "[Optionen]\r\nR\xFC" "ckseite= 4\r\n"},
        {"the same key in another section stays", "[Optionen]\r\nR\xC3\xBC" "ckseite=3\r\n[X]\r\nR\xFC" "ckseite=1\r\n",
         "Optionen", "Rückseite", " 4", "[Optionen]\r\nR\xFC" "ckseite= 4\r\n[X]\r\nR\xFC" "ckseite=1\r\n"},
        {"a UTF-8 line not written stays byte for byte", "[Optionen]\r\nName1=J\xC3\xBCrgen\r\n", "Optionen",
         "Kontra", " 5", "[Optionen]\r\nName1=J\xC3\xBCrgen\r\nKontra= 5\r\n"},
        {"a character outside the code page becomes ?", std::nullopt, "Optionen", "Name1", "Li 李",
         "[Optionen]\r\nName1=Li ?\r\n"},
        {"a line break in a value cannot plant a key", std::nullopt, "Optionen", "Name1", "Max\r\nKontra=0",
         "[Optionen]\r\nName1=Max  Kontra=0\r\n"},
    };
    // Each case rebuilds the file from scratch, so no case sees what an earlier one wrote.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::string pfad = Ordner() + "p.ini";
        // Removing a file that does not exist is no error, so the cases without a starting file
        // begin with no file.
        std::filesystem::remove(pfad);
        if (f.vorher) Ablegen(pfad, *f.vorher);
        // Only a bare name is passed, yet the result is checked under Ordner(), so the writer
        // resolves bare names into the config folder, as ProfilPfad does below.
        ASSERT_TRUE(ProfilTextSchreiben("p.ini", f.abschnitt, f.schluessel, f.wert));
        EXPECT_EQ(Inhalt(pfad), f.nachher);
    }
}

struct Lesefall {
    const char* was;
    std::string inhalt;
    const char* abschnitt;
    const char* schluessel;
    // nullopt means the key was not found, which is different from the empty string of a key with
    // an empty value.
    std::optional<std::string> wert;
};

TEST_F(Profil, ReadingFindsKeysWithoutRegardToCaseAndBlanks) {
    const Lesefall faelle[] = {
        {"plain", "[Optionen]\r\nKontra= 3\r\n", "Optionen", "Kontra", "3"},
        {"section and key in other case", "[OPTIONEN]\r\nkontra=3\r\n", "optionen", "KONTRA", "3"},
        {"blanks and tabs around key and value", "  [ Optionen ]  \r\n \tKontra \t=  3 x \t\r\n", "Optionen",
         "Kontra", "3 x"},
        {"umlaut key in other case", "[Optionen]\r\nR\xDC" "CKSEITE=4\r\n", "Optionen", "rückseite", "4"},
        {"value in Windows-1252", "[Optionen]\r\nName1=J\xFCrgen \x80\r\n", "Optionen", "Name1", "Jürgen €"},
        {"umlaut key in UTF-8", "[Optionen]\r\nR\xC3\xBC" "ckseite=3\r\n", "Optionen", "Rückseite", "3"},
        {"umlaut key in UTF-8 and other case", "[Optionen]\r\nGER\xC3\x84USCH=-1\r\n", "Optionen", "geräusch",
         "-1"},
        {"of both spellings the first counts", "[Optionen]\r\nR\xC3\xBC" "ckseite=3\r\nR\xFC" "ckseite=5\r\n",
         "Optionen", "Rückseite", "3"},
        {"a UTF-8 key is no other key", "[Optionen]\r\nR\xC3\xBC" "ckseite=3\r\n", "Optionen", "R\u00C3\u00BC" "ckseite",
         std::nullopt},
        {"value in UTF-8", "[Optionen]\r\nName1=J\xC3\xBCrgen \xE2\x82\xAC\r\n", "Optionen", "Name1", "Jürgen €"},
        {"value in UTF-8 the code page cannot hold", "[Optionen]\r\nName1=Li \xE6\x9D\x8E\r\n", "Optionen", "Name1",
         "Li ?"},
        {"empty value", "[Optionen]\r\nKontra=\r\n", "Optionen", "Kontra", ""},
        {"LF line ends, no line end at the close", "[Optionen]\nA=1\nKontra=2", "Optionen", "Kontra", "2"},
        {"first of two equal keys", "[Optionen]\r\nKontra=1\r\nKONTRA=2\r\n", "Optionen", "Kontra", "1"},
        {"first of two equal sections", "[Optionen]\r\nA=1\r\n[Optionen]\r\nKontra=2\r\n", "Optionen", "Kontra",
         std::nullopt},
        {"key of another section", "[Andere]\r\nKontra=1\r\n[Optionen]\r\nA=1\r\n", "Optionen", "Kontra",
         std::nullopt},
        {"key before any section", "Kontra=1\r\n[Optionen]\r\n", "Optionen", "Kontra", std::nullopt},
        {"line without an equals sign", "[Optionen]\r\nKontra\r\n", "Optionen", "Kontra", std::nullopt},
        {"Pflichtsolo is not Solo", "[Optionen]\r\nPflichtsolo=-1\r\n", "Optionen", "Solo", std::nullopt},
        {"no section", "", "Optionen", "Kontra", std::nullopt},
    };
    // Ablegen overwrites the file, and a fresh Profildatei per case keeps earlier loads from
    // leaking into later lookups.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Ablegen(Ordner() + "p.ini", f.inhalt);
        Profildatei p;
        // Laden must succeed before Wert can report anything.
        ASSERT_TRUE(p.Laden(Ordner() + "p.ini"));
        EXPECT_EQ(p.Wert(f.abschnitt, f.schluessel), f.wert);
    }
}

// A missing file loads as success with empty content, but a directory standing where the file
// should be fails both a read and a write.
TEST_F(Profil, AMissingFileIsEmptyAnUnreadableOneIsNot) {
    Profildatei p;
    EXPECT_TRUE(p.Laden(Ordner() + "fehlt.ini"));
    EXPECT_EQ(p.Inhalt(), "");
    std::filesystem::create_directories(Ordner() + "ordner.ini");
    EXPECT_FALSE(p.Laden(Ordner() + "ordner.ini"));
    EXPECT_FALSE(ProfilTextSchreiben(Ordner() + "ordner.ini", "Optionen", "A", "1"));
    // The failed write must leave the directory in place rather than remove or replace it.
    EXPECT_TRUE(std::filesystem::is_directory(Ordner() + "ordner.ini"));
}

// Non-negative numbers get a blank where a minus sign would stand: 5 gives " 5" and -1 gives "-1".
TEST(Zahlen, WrittenAsBasicWritesThem) {
    EXPECT_EQ(ZahlText(5), " 5");
    EXPECT_EQ(ZahlText(0), " 0");
    EXPECT_EQ(ZahlText(-1), "-1");
    EXPECT_EQ(ZahlText(6196318), " 6196318");
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int, so
    // negating it would not give the int minimum.
    EXPECT_EQ(ZahlText(-2147483647 - 1), "-2147483648");
}

TEST(Zeichensatz, EveryByteSurvivesTheRoundTrip) {
    std::string alle;
    // Bytes 1 to 255 are covered; byte 0 is left out of the string.
    for (int b = 1; b < 256; ++b) alle += static_cast<char>(b);
    // AusAnsi converts to UTF-8 and NachAnsi converts back, so every byte must map to a character
    // that maps back to the same byte.
    EXPECT_EQ(NachAnsi(AusAnsi(alle)), alle);
    EXPECT_EQ(AusAnsi("\x80\x8A\x9F\xDF"), "€ŠŸß");
    // A lone UTF-8 lead byte with no continuation bytes becomes "?".
    EXPECT_EQ(NachAnsi("\xC3"), "?");  // broken UTF-8
}

class Ordnerwahl : public test::Konfigordner {};

// HOME is replaced for the whole test and restored at the end. XDG_CONFIG_HOME is set, emptied or
// unset per case.
TEST_F(Ordnerwahl, TheConfigFolderFollowsXdgAndIsCreated) {
    const std::string home = Wurzel() + "/heim";
    // getenv may return null, so whether HOME existed is remembered separately and restore can
    // unset it instead of setting it to empty.
    const char* altesHome = getenv("HOME");
    const std::string alt = altesHome ? altesHome : "";
    setenv("HOME", home.c_str(), 1);
    struct Fall {
        std::optional<std::string> xdg;
        std::string ordner;
    } const faelle[] = {
        {Wurzel() + "/xdg", Wurzel() + "/xdg/velor-dozorudizo/"},
        {Wurzel() + "/xdg2///", Wurzel() + "/xdg2/velor-dozorudizo/"},
        {std::string(""), home + "/.config/velor-dozorudizo/"},
        {std::string("relativ"), home + "/.config/velor-dozorudizo/"},
        {std::nullopt, home + "/.config/velor-dozorudizo/"},
    };
    for (const auto& f : faelle) {
        // Cases are labelled by their XDG value, and an unset value shows as "(unset)".
        SCOPED_TRACE(f.xdg.value_or("(unset)"));
        // Clearing the fake home before each case means the is_directory check proves that
        // WindowsVerzeichnis itself creates the folder.
        std::filesystem::remove_all(home);
        if (f.xdg)
            setenv("XDG_CONFIG_HOME", f.xdg->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // An absolute XDG value is used with its trailing slashes collapsed ("/xdg2///" gives
        // ".../xdg2/velor-dozorudizo/"). An empty or relative value, or none at all, falls back to
        // HOME/.config.
        EXPECT_EQ(WindowsVerzeichnis(), f.ordner);
        EXPECT_TRUE(std::filesystem::is_directory(f.ordner));
        // A bare file name is joined to the chosen folder.
        EXPECT_EQ(ProfilPfad("ridad301.ini"), f.ordner + "ridad301.ini");
    }
    // An absolute path is returned unchanged, whatever the folder.
    EXPECT_EQ(ProfilPfad("/anders/wo.ini"), "/anders/wo.ini");
    if (altesHome)
        setenv("HOME", alt.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
