/*
 * Tests the loading and saving of the settings file ridad301.ini, inside a temporary XDG config
 * folder that the Konfigordner fixture sets up and removes for each test. The Optionen fixture
 * attaches a sound port that reports a device, and Lesen writes a file and then runs
 * EinstellungenLaden on the table t. The tests compare defaults byte for byte with standard.ini
 * and run many single-key files through the number, range, colour, name and style rules. Further
 * tests cover the round trip of every field, merging into an existing file, UTF-8 umlaut keys and
 * the welcome key written on its own. Others force writes to fail through a file-size limit, a
 * write-protected folder or a missing folder, and check that the old file survives without stray
 * files. The last test covers two small helpers.
 */
#include "settings/optionen.h"

#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <initializer_list>

#include "game/regeln.h"
#include "settings/konfig.h"

using namespace dozo;

namespace {

// The base SetUp must run first so that XDG_CONFIG_HOME points at the temporary folder before
// anything is read or written. Loading consults t.ports.ton, so the port is attached here.
class Optionen : public test::Konfigordner {
protected:
    void SetUp() override {
        Konfigordner::SetUp();
        t.ports.ton = &ton;
    }
    std::string Datei() const { return Ordner() + "ridad301.ini"; }
    // Lesen replaces the whole file, then loads. It does not reset t, so the table-driven tests
    // build a fresh Tisch before each call.
    void Lesen(const std::string& zeilen) {
        Ablegen(Datei(), zeilen);
        EinstellungenLaden(t);
    }

    test::TonVorhanden ton;
    Tisch t;
};

// Einstellungen{} written to Einstellungsdatei must match the stored standard.ini exactly,
// including line ends and spacing.
TEST_F(Optionen, EveryDefaultWrittenByteForByte) {
    const auto erwartet = Inhalt(DOZO_TESTDATEN "/standard.ini");
    ASSERT_TRUE(erwartet);
    ASSERT_TRUE(EinstellungenSchreiben(t, Einstellungen{}, Einstellungsdatei));
    EXPECT_EQ(Inhalt(Datei()), *erwartet);
}

// Without a file, loading puts every field back to its default, overwriting the Kontra and name
// set just before, and sets Kartenzahl to 48. It does not create the file.
TEST_F(Optionen, NoFileGivesEveryDefaultAndCreatesNothing) {
    t.Einst.Kontra = 0;
    t.Einst.Spielername[2] = "Alt";
    t.Kartenzahl = 40;
    EinstellungenLaden(t);
    EXPECT_EQ(t.Einst, Einstellungen{});
    EXPECT_EQ(t.Einst.Spielername[3], "Spieler3");
    EXPECT_EQ(t.Kartenzahl, 48);
    EXPECT_FALSE(std::filesystem::exists(Datei()));
}

// The member pointer lets one table check any int field of Einstellungen, and a case may check a
// field the key does not name.
struct Zahlfall {
    const char* zeilen;
    int Einstellungen::*feld;
    int erwartet;
};

// Each case is one file; the field must come out as given.
TEST_F(Optionen, ReadingNumbersFlagsAndColours) {
    using E = Einstellungen;
    // Section and key match without regard to case and surrounding blanks. An empty value keeps
    // the default (Kontra 5), while "abc" reads as 0 and "2x" as 2. Derived flags follow the
    // value: Kontra 7 gives KontraReZugelassen -1. Colours accept &H hex and &O octal, drop inner
    // blanks ("1 2 3" gives 123), round half to even, take E or D exponents and stop at a comma.
    // Out-of-range and beyond-32-bit numbers keep the default.
    const Zahlfall faelle[] = {
        // The number rule: blanks, case, empty values, text.
        {"[Optionen]\r\nkontra=3\r\n", &E::Kontra, 3},
        {"[optionen]\r\n  KONTRA  =   4  \r\n", &E::Kontra, 4},
        {"[Optionen]\r\nKontra=\r\n", &E::Kontra, 5},
        {"[Optionen]\r\nKontra=abc\r\n", &E::Kontra, 0},
        {"[Optionen]\r\nKontra=abc\r\n", &E::KontraReZugelassen, 0},
        {"[Optionen]\r\nLimit=2x\r\n", &E::Limit, 2},
        {"[Optionen]\r\nLimit=0\r\n", &E::LimitZugelassen, 0},
        {"[Andere]\r\nKontra=1\r\n", &E::Kontra, 5},
        {"[Optionen]\r\nhh_n_solo=-1\r\n", &E::Hh_n_solo, -1},
        // No range is tested where the game plays the value as it stands:
        // the deadlines, the first player, the length of the partie, the
        // flags and the colours are taken as written...
        {"[Optionen]\r\nKontra=7\r\n", &E::Kontra, 7},
        {"[Optionen]\r\nKontra=7\r\n", &E::KontraReZugelassen, -1},
        {"[Optionen]\r\nLimit=8\r\n", &E::Limit, 8},
        {"[Optionen]\r\nLimit=-1\r\n", &E::Limit, -1},
        {"[Optionen]\r\nLimit=-1\r\n", &E::LimitZugelassen, 0},
        {"[Optionen]\r\nVorhand=3\r\n", &E::Vorhand, 3},
        {"[Optionen]\r\nVorhand=4\r\n", &E::Vorhand, 4},
        {"[Optionen]\r\nVorhand=1\r\n", &E::Vorhand, 1},
        {"[Optionen]\r\nEnde_nach=10\r\n", &E::Ende_nach, 10},
        {"[Optionen]\r\nEnde_nach=0\r\n", &E::Ende_nach, 0},
        {"[Optionen]\r\nEnde_nach=96\r\n", &E::Ende_nach, 96},
        // Past the per-game table the games are settled by points.
        {"[Optionen]\r\nEnde_nach=97\r\n", &E::Ende_nach, 97},
        {"[Optionen]\r\nEnde_nach=100\r\n", &E::Ende_nach, 100},
        {"[Optionen]\r\nEnde_nach=999\r\n", &E::Ende_nach, 999},
        {"[Optionen]\r\nEnde_nach=-99\r\n", &E::Ende_nach, -99},
        {"[Optionen]\r\nEnde_bei=0\r\n", &E::Ende_bei, 0},
        {"[Optionen]\r\nEnde_bei=-1\r\n", &E::Ende_bei, -1},
        {"[Optionen]\r\nEnde_bei=999\r\n", &E::Ende_bei, 999},
        {"[Optionen]\r\nAbr_Option=1\r\n", &E::Abr_Option, 1},
        {"[Optionen]\r\nJoker=7\r\n", &E::Joker, 7},
        {"[Optionen]\r\nSopu_Fuchs=1\r\n", &E::Sopu_Fuchs, 1},
        {"[Optionen]\r\nAnimation=5\r\n", &E::Animation, 5},
        {"[Optionen]\r\nEinsammeln=-2147483648\r\n", &E::Einsammeln, -2147483647 - 1},
        {"[Optionen]\r\nGer\xE4usch=-1\r\n", &E::Geraeusch, -1},
        {"[Optionen]\r\nHintergrund=&H1000000\r\n", &E::Hintergrund, 0x1000000},
        {"[Optionen]\r\nHintergrund=-5\r\n", &E::Hintergrund, -5},
        // ...and only a value the game cannot play keeps the default: a seat,
        // a deck or a card back the program does not have, an end by neither
        // points nor games, and a rule the three columns of the host's rules
        // message cannot carry to a client.
        {"[Optionen]\r\nVorhand=5\r\n", &E::Vorhand, 0},
        {"[Optionen]\r\nVorhand=-1\r\n", &E::Vorhand, 0},
        {"[Optionen]\r\nKartenbild=3\r\n", &E::Kartenbild, 1},
        {"[Optionen]\r\nKartenbild=2\r\n", &E::Kartenbild, 2},
        {"[Optionen]\r\nR\xFC" "ckseite=0\r\n", &E::Rueckseite, 5},
        {"[Optionen]\r\nR\xFC" "ckseite=9\r\n", &E::Rueckseite, 5},
        {"[Optionen]\r\nr\xDC" "CKSEITE=8\r\n", &E::Rueckseite, 8},
        {"[Optionen]\r\nEnde_nach=1000\r\n", &E::Ende_nach, 24},
        {"[Optionen]\r\nEnde_nach=-100\r\n", &E::Ende_nach, 24},
        {"[Optionen]\r\nAbr_Option=3\r\n", &E::Abr_Option, 2},
        {"[Optionen]\r\nAbr_Option=0\r\n", &E::Abr_Option, 2},
        {"[Optionen]\r\nKontra=1000\r\n", &E::Kontra, 5},
        {"[Optionen]\r\nLimit=-100\r\n", &E::Limit, 5},
        {"[Optionen]\r\nEnde_bei=1000\r\n", &E::Ende_bei, 30},
        {"[Optionen]\r\nJoker=1000\r\n", &E::Joker, 0},
        {"[Optionen]\r\nSolis=-100\r\n", &E::Solis, -1},
        // A number beyond 32 bits is out of range, not wrapped round.
        {"[Optionen]\r\nKontra=4294967298\r\n", &E::Kontra, 5},
        {"[Optionen]\r\nKontra=-4294967295\r\n", &E::Kontra, 5},
        {"[Optionen]\r\nKontra=99999999999999999999999\r\n", &E::Kontra, 5},
        {"[Optionen]\r\nWillkommen=4294967296\r\n", &E::Willkommen, -1},
        {"[Optionen]\r\nWillkommen=-2147483648\r\n", &E::Willkommen, -2147483647 - 1},
        // Keys that are not read, or forced at start.
        {"[Optionen]\r\nGk=0\r\nEf=0\r\n", &E::Gk, -1},
        {"[Optionen]\r\nGk=0\r\nEf=0\r\n", &E::Ef, -1},
        {"[Optionen]\r\nPflichtsolo=-1\r\n", &E::Pflichtsolo, 0},
        // Willkommen: the welcome window writes 1 and 0.
        {"[Optionen]\r\nWillkommen= 0\r\n", &E::Willkommen, 0},
        {"[Optionen]\r\nWillkommen=1\r\n", &E::Willkommen, 1},
        {"[Optionen]\r\nWillkommen=7\r\n", &E::Willkommen, 7},
        // Colours, read as numeric literals.
        {"[Optionen]\r\nHintergrund=&HFF\r\n", &E::Hintergrund, 255},
        {"[Optionen]\r\nHintergrund=&hff00\r\n", &E::Hintergrund, 0xFF00},
        {"[Optionen]\r\nHintergrund=abc\r\n", &E::Hintergrund, 0},
        {"[Optionen]\r\nHintergrund=&O17\r\n", &E::Hintergrund, 15},
        {"[Optionen]\r\nHintergrund= 1 2 3\r\n", &E::Hintergrund, 123},
        {"[Optionen]\r\nHintergrund=2.5\r\n", &E::Hintergrund, 2},
        {"[Optionen]\r\nHintergrund=3.5\r\n", &E::Hintergrund, 4},
        {"[Optionen]\r\nHintergrund=2.51\r\n", &E::Hintergrund, 3},
        {"[Optionen]\r\nHintergrund=1.5E1x\r\n", &E::Hintergrund, 15},
        {"[Optionen]\r\nHintergrund=1D3\r\n", &E::Hintergrund, 1000},
        {"[Optionen]\r\nHintergrund=12,7\r\n", &E::Hintergrund, 12},
        {"[Optionen]\r\nVordergrund=&HFFFFFF\r\n", &E::Vordergrund, 0xFFFFFF},
        {"[Optionen]\r\nHintergrund=99999999999\r\n", &E::Hintergrund, 6196318},
        {"[Optionen]\r\nHintergrund=1E400\r\n", &E::Hintergrund, 6196318},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        // The fresh Tisch replaces the ports as well, so the sound port is attached again before
        // each load.
        t = Tisch{};
        t.ports.ton = &ton;
        Lesen(f.zeilen);
        EXPECT_EQ(t.Einst.*f.feld, f.erwartet);
    }
}

// Names are trimmed of blanks, and an empty result becomes "Spieler" plus the seat. The
// Windows-1252 byte for ü in the file comes out as "ü" in the string. A style of 999 or -99 is
// kept, but 1000 or the lowest int keeps the default 2.
TEST_F(Optionen, NamesAndStyles) {
    struct Fall {
        const char* zeile;
        int sitz;
        std::string name;
        int stil;
    } const faelle[] = {
        {"Name2=   Max  ", 2, "Max", 2},
        {"Name2=", 2, "Spieler2", 2},
        {"Name3=    ", 3, "Spieler3", 2},
        {"name1=J\xFCrgen", 1, "Jürgen", 2},
        // A style is taken as written, as far as the players' sums with it stay sound.
        {"charakter1=1", 1, "Spieler1", 1},
        {"charakter2=6", 2, "Spieler2", 6},
        {"charakter3=5", 3, "Spieler3", 5},
        {"charakter3=-2", 3, "Spieler3", -2},
        {"charakter3=999", 3, "Spieler3", 999},
        {"charakter4=-99", 4, "Spieler4", -99},
        {"charakter3=1000", 3, "Spieler3", 2},
        {"charakter4=-2147483648", 4, "Spieler4", 2},
        {"CHARAKTER4=8", 4, "Spieler4", 8},
        {"charakter1=0", 1, "Spieler1", 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        // Each case starts from a fresh table and the attached sound port, as in the number table.
        t = Tisch{};
        t.ports.ton = &ton;
        Lesen(std::string("[Optionen]\r\n") + f.zeile + "\r\n");
        EXPECT_EQ(t.Einst.Spielername[f.sitz], f.name);
        EXPECT_EQ(t.Einst.Spielstil[f.sitz], f.stil);
    }
}

// Each of the 300 file bytes becomes a two-byte character in the string. The name is cut by
// characters, not bytes: 253 "ä" make 506 bytes.
TEST_F(Optionen, ALongNameIsCutTo253Characters) {
    std::string bytes(300, '\xE4');  // 300 × "ä" in Windows-1252
    Lesen("[Optionen]\r\nName1=" + bytes + "\r\n");
    std::string erwartet;
    for (int i = 0; i < 253; ++i) erwartet += "ä";
    EXPECT_EQ(t.Einst.Spielername[1], erwartet);
}

// With the plain Ton port, the file's -1 for speech and card sound is forced to 0, while Signal
// keeps -1. The same file read with the fixture's port keeps both at -1.
TEST_F(Optionen, WithoutAWaveDeviceSpeechAndCardSoundAreOff) {
    const std::string datei = "[Optionen]\r\nSprachausgabe=-1\r\nGer\xE4usch=-1\r\nSignal=-1\r\n";
    Ton keiner;  // the headless port: no device
    t.ports.ton = &keiner;
    Lesen(datei);
    EXPECT_EQ(t.Einst.Sprachausgabe, 0);
    EXPECT_EQ(t.Einst.Geraeusch, 0);
    EXPECT_EQ(t.Einst.Signal, -1);
    t.ports.ton = &ton;
    Lesen(datei);
    EXPECT_EQ(t.Einst.Sprachausgabe, -1);
    EXPECT_EQ(t.Einst.Geraeusch, -1);
}

// Scharfer_Lumo=1 gives 40 cards right after loading, and SpielregelnFestlegen then sets 48.
TEST_F(Optionen, WithoutNinesFortyCardsAtStartFortyEightAfterTheFirstDealForOne) {
    Lesen("[Optionen]\r\nScharfer_Lumo=1\r\n");
    EXPECT_EQ(t.Einst.Scharfer_Lumo, 1);
    EXPECT_EQ(t.Kartenzahl, 40);
    SpielregelnFestlegen(t);
    EXPECT_EQ(t.Kartenzahl, 48);
}

// The store's network values are read before the file; the file leaves
// them as they are, and a record read alone keeps its own.
TEST_F(Optionen, TheFileLeavesTheStoresNetworkValuesAlone) {
    t.Einst.Serverport = 7123;
    t.Einst.Netztempo = 3;
    t.Einst.Verbindungsart = 2;
    t.Einst.Netzadapter = "10.0.0.2";
    Lesen("[Optionen]\r\nName1=Anna\r\n");
    EXPECT_EQ(t.Einst.Spielername[1], "Anna");
    EXPECT_EQ(t.Einst.Serverport, 7123);
    EXPECT_EQ(t.Einst.Netztempo, 3);
    EXPECT_EQ(t.Einst.Verbindungsart, 2);
    EXPECT_EQ(t.Einst.Netzadapter, "10.0.0.2");

    // OptionenEinlesen reads only the file into the given record, so a value the file does not
    // name, such as Serverport, stays as set.
    Einstellungen e;
    e.Serverport = 7123;
    OptionenEinlesen(e, Datei());
    EXPECT_EQ(e.Spielername[1], "Anna");
    EXPECT_EQ(e.Serverport, 7123);
}

TEST_F(Optionen, EveryFieldSurvivesTheRoundTrip) {
    Einstellungen a;
    // The names hold non-ASCII characters, an '=' and brackets, so the writer and reader must keep
    // them within one value.
    a.Spielername = {"", "Jürgen", "Zoë €", "Computer2", "A=B [x]"};
    a.Spielstil = {0, 0, 4, 8, 2};
    a.Abr_Option = 1;
    a.Ende_bei = 999;
    a.Ende_nach = 999;  // past the per-game table
    a.Vorhand = 1;
    a.Kontra = 0;
    a.Limit = 3;
    a.Kartenbild = 2;
    a.Hintergrund = 0xFFFFFF;
    a.Vordergrund = 255;
    a.Rueckseite = 8;
    a.Willkommen = 0;
    // Every flag turned over.
    for (int Einstellungen::*f : std::initializer_list<int Einstellungen::*>{
             &Einstellungen::HerzZehn, &Einstellungen::Joker, &Einstellungen::Vh_Solo, &Einstellungen::Bockrunden,
          &Einstellungen::Animation, &Einstellungen::Boxen, &Einstellungen::Automatic, &Einstellungen::Iconen,
          &Einstellungen::Karten, &Einstellungen::Einsammeln, &Einstellungen::Hh_n_solo,
          &Einstellungen::Sprachausgabe, &Einstellungen::Signal, &Einstellungen::Sopu_Fuchs,
          &Einstellungen::Sopu_doppelfuchs, &Einstellungen::Sopu_karlchen, &Einstellungen::Sopu_doppelkarlchen,
          &Einstellungen::Sopu_lumo_b_Solo, &Einstellungen::Sopu_Dollenschlag, &Einstellungen::Sopu_Herzstich,
          &Einstellungen::DaBu_Solo, &Einstellungen::Neunerwerfen, &Einstellungen::Koenigewerfen,
          &Einstellungen::Armut, &Einstellungen::Scharfer_Lumo, &Einstellungen::Zwei_Schweine,
          &Einstellungen::Schweine_ansagen, &Einstellungen::Schweine_b_TrSolo, &Einstellungen::Supersau,
          &Einstellungen::Stille_befoerderung, &Einstellungen::Vollbild, &Einstellungen::Augen_zeigen,
          &Einstellungen::Partei_zeigen, &Einstellungen::Geraeusch, &Einstellungen::Solis})
        a.*f = a.*f == 0 ? -1 : 0;
    // Stored, but not read back at start.
    a.Pflichtsolo = -1;
    a.Ef = 0;
    a.Gk = 0;
    // Pflichtsolo, Ef and Gk are written with values that differ from what loading leaves them at.
    // This shows that they are stored but not read back.
    ASSERT_TRUE(EinstellungenSchreiben(t, a, Einstellungsdatei));

    // The expected record is the written one, with the three unread keys at their start values and
    // the flags derived from Kontra 0 and Limit 3.
    Einstellungen erwartet = a;
    erwartet.Pflichtsolo = 0;
    erwartet.Ef = -1;
    erwartet.Gk = -1;
    erwartet.KontraReZugelassen = 0;
    erwartet.LimitZugelassen = -1;
    EinstellungenLaden(t);
    EXPECT_EQ(t.Einst, erwartet);
    EXPECT_EQ(t.Kartenzahl, 40);

    // The keys that are not read are nonetheless in the file as written.
    const auto datei = Inhalt(Datei());
    ASSERT_TRUE(datei);
    // A value of 0 or more is written with a leading blank, such as "Ef= 0", and a negative one
    // without. Names are written in Windows-1252, so "Zoë €" becomes the bytes \xEB and \x80.
    EXPECT_NE(datei->find("\r\nPflichtsolo=-1\r\n"), std::string::npos);
    EXPECT_NE(datei->find("\r\nEf= 0\r\nGk= 0\r\n"), std::string::npos);
    EXPECT_NE(datei->find("\r\nName2=Zo\xEB \x80\r\n"), std::string::npos);
}

// The old file has another section with a Kontra key, a lower-case [optionen] section with an
// unknown key, and a trailing section. Saving must leave the other sections and the unknown key as
// they are. It rewrites KONTRA and Gk in place under their old spelling and adds the remaining
// standard lines inside the section.
TEST_F(Optionen, WritingOverAnOldFileKeepsItsOtherKeysAndLines) {
    Ablegen(Datei(), "[Andere]\r\nKontra=1\r\n\r\n[optionen]\r\nFremd=xyz\r\nKONTRA=3\r\nGk=0\r\n\r\n[Letzte]\r\nA=1\r\n");
    ASSERT_TRUE(EinstellungenSchreiben(t, Einstellungen{}, Einstellungsdatei));
    const auto datei = Inhalt(Datei());
    ASSERT_TRUE(datei);
    const auto standard = Inhalt(DOZO_TESTDATEN "/standard.ini");
    ASSERT_TRUE(standard);
    // The standard lines without the header, Kontra and Gk, which stood in the old file.
    std::string neu = standard->substr(standard->find("\r\n") + 2);
    // neu is the standard body without its header and without the two lines already present in the
    // old section.
    for (const std::string zeile : {"Kontra= 5\r\n", "Gk=-1\r\n"}) neu.erase(neu.find(zeile), zeile.size());
    EXPECT_EQ(*datei, "[Andere]\r\nKontra=1\r\n\r\n[optionen]\r\nFremd=xyz\r\nKONTRA= 5\r\nGk=-1\r\n" + neu +
                          "\r\n[Letzte]\r\nA=1\r\n");
}

// A file a Linux editor wrote holds its umlaut keys in UTF-8: they are read,
// and the next save leaves each key once, in the file's code page.
TEST_F(Optionen, UmlautKeysInUtf8AreReadAndSavedOnce) {
    // The keys and the name arrive in UTF-8 and are still recognised, so loading matches umlaut
    // keys in either encoding.
    Lesen("[Optionen]\r\nR\xC3\xBC" "ckseite=3\r\nGer\xC3\xA4usch=-1\r\nName1=J\xC3\xBCrgen\r\n");
    EXPECT_EQ(t.Einst.Rueckseite, 3);
    EXPECT_EQ(t.Einst.Geraeusch, -1);
    EXPECT_EQ(t.Einst.Spielername[1], "Jürgen");
    ASSERT_TRUE(EinstellungenSchreiben(t, t.Einst, Einstellungsdatei));
    const auto datei = Inhalt(Datei());
    ASSERT_TRUE(datei);
    for (const std::string zeile : {"R\xFC" "ckseite= 3\r\n", "Ger\xE4usch=-1\r\n", "Name1=J\xFCrgen\r\n"}) {
        const auto stelle = datei->find(zeile);
        EXPECT_NE(stelle, std::string::npos) << zeile;
        // Searching again from just past the found line shows that the same key does not appear
        // once more further on.
        EXPECT_EQ(datei->find(zeile.substr(0, zeile.find('=') + 1), stelle + 1), std::string::npos) << zeile;
    }
    // No UTF-8 lead byte is left, so the UTF-8 spellings were replaced rather than kept beside the
    // new lines.
    EXPECT_EQ(datei->find("\xC3"), std::string::npos);
    Lesen(*datei);
    EXPECT_EQ(t.Einst.Rueckseite, 3);
}

TEST_F(Optionen, TheWelcomeKeyIsWrittenAloneAndOnlyOnAChange) {
    Ablegen(Datei(), "[Optionen]\r\nWillkommen=-1\r\nKontra= 3\r\n");
    EinstellungenLaden(t);
    // WillkommenSchreiben sets t.Einst.Willkommen and rewrites only that key's line, keeping
    // Kontra and the order.
    ASSERT_TRUE(WillkommenSchreiben(t, 0));
    EXPECT_EQ(t.Einst.Willkommen, 0);
    EXPECT_EQ(Inhalt(Datei()), "[Optionen]\r\nWillkommen= 0\r\nKontra= 3\r\n");
    EinstellungenLaden(t);
    EXPECT_EQ(t.Einst.Willkommen, 0);

    // Unchanged: nothing is written.
    std::filesystem::remove(Datei());
    ASSERT_TRUE(WillkommenSchreiben(t, 0));
    EXPECT_FALSE(std::filesystem::exists(Datei()));
    ASSERT_TRUE(WillkommenSchreiben(t, 1));
    EXPECT_EQ(Inhalt(Datei()), "[Optionen]\r\nWillkommen= 1\r\n");
}

// The old file and no stray temporary file: what a failed write must leave.
void AltUnversehrt(const std::string& ordner, const std::string& datei, const std::string& alt) {
    std::ifstream ein(datei, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ein), {}), alt);
    int eintraege = 0;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) {
        ++eintraege;
        EXPECT_EQ(e.path().filename(), "ridad301.ini");
    }
    EXPECT_EQ(eintraege, 1);
}

// The file is only 23 bytes, so it is laid down in full before any size limit applies.
const std::string AlteDatei = "[Optionen]\r\nKontra= 3\r\n";

// The size limit and the ignored SIGXFSZ are both restored before the result is checked. A failed
// expectation therefore never leaves the process under the limit. Ignoring the signal makes the
// oversize write fail with an error instead of ending the process.
TEST_F(Optionen, AWriteThatRunsOutOfSpaceIsReportedAndKeepsTheOldFile) {
    Ablegen(Datei(), AlteDatei);
    // A file-size limit makes every write past 64 bytes fail, as a full disk would.
    rlimit alt{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
    const auto signal_alt = signal(SIGXFSZ, SIG_IGN);
    rlimit eng = alt;
    eng.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
    const bool ergebnis = EinstellungenSchreiben(t, Einstellungen{}, Einstellungsdatei);
    setrlimit(RLIMIT_FSIZE, &alt);
    signal(SIGXFSZ, signal_alt);
    EXPECT_FALSE(ergebnis);
    AltUnversehrt(Ordner(), Datei(), AlteDatei);
}

// Makes a folder unwritable for the duration: immutable where the file system
// and the privileges allow it (root ignores permission bits), else read-only.
class Schreibschutz {
public:
    // FS_IMMUTABLE_FL is tried first because permission bits alone do not stop root. If getting or
    // setting the flag fails, the folder falls back to owner read and search only.
    explicit Schreibschutz(const std::string& ordner) : ordner_(ordner) {
        fd_ = open(ordner.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (!immutable_) std::filesystem::permissions(ordner, std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::owner_exec);
    }
    // The flag is cleared and owner_all restored in every case, so TearDown's remove_all can
    // delete the folder afterwards.
    ~Schreibschutz() {
        if (immutable_) {
            int flags = 0;
            ioctl(fd_, FS_IOC_GETFLAGS, &flags);
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0) close(fd_);
        std::filesystem::permissions(ordner_, std::filesystem::perms::owner_all);
    }
    // Whether a new file really cannot be made there.
    bool Wirksam() const {
        // O_EXCL with O_CREAT makes a probe file that cannot already exist. If it can be made, the
        // protection failed, and the probe is removed again.
        const std::string probe = ordner_ + "probe";
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return true;
        close(fd);
        unlink(probe.c_str());
        return false;
    }

private:
    std::string ordner_;
    int fd_ = -1;
    bool immutable_ = false;
};

TEST_F(Optionen, AWriteIntoAnUnwritableFolderIsReportedAndKeepsTheOldFile) {
    Ablegen(Datei(), AlteDatei);
    {
        Schreibschutz schutz(Ordner());
        if (!schutz.Wirksam()) GTEST_SKIP() << "the folder cannot be made unwritable here";
        EXPECT_FALSE(EinstellungenSchreiben(t, Einstellungen{}, Einstellungsdatei));
        // Willkommen is set to -1 so that writing 0 is a change, and the welcome write really
        // tries the protected folder.
        t.Einst.Willkommen = -1;
        EXPECT_FALSE(WillkommenSchreiben(t, 0));
    }
    AltUnversehrt(Ordner(), Datei(), AlteDatei);
}

TEST_F(Optionen, AWriteIntoAMissingFolderIsReported) {
    // The writer reports failure and does not create the missing folder along the way.
    EXPECT_FALSE(EinstellungenSchreiben(t, Einstellungen{}, Wurzel() + "/gibt-es-nicht/regeln.ini"));
    EXPECT_FALSE(std::filesystem::exists(Wurzel() + "/gibt-es-nicht"));
}

// ProfilTextBereinigen strips leading spaces (but not tabs or trailing blanks) from the text in
// place. It returns the part before the first NUL, so "  ab\0cd" leaves "ab\0cd" and returns "ab".
// HakenGesetzt maps only 1 to the flag -1; both 0 and 2 give 0.
TEST(Hilfsroutinen, TextCleaningAndCheckBoxes) {
    struct Fall {
        std::string text, danach, ergebnis;
    } const faelle[] = {
        {"  ab", "ab", "ab"},
        {std::string("  ab\0cd", 7), std::string("ab\0cd", 5), "ab"},
        {"\tab ", "\tab ", "\tab "},
        {"   ", "", ""},
        {"", "", ""},
    };
    for (const auto& f : faelle) {
        std::string text = f.text;
        EXPECT_EQ(ProfilTextBereinigen(text), f.ergebnis);
        EXPECT_EQ(text, f.danach);
    }
    EXPECT_EQ(HakenGesetzt(1), -1);
    EXPECT_EQ(HakenGesetzt(0), 0);
    EXPECT_EQ(HakenGesetzt(2), 0);
}

}  // namespace
