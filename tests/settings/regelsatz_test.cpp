#include "settings/regelsatz.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <unistd.h>

#include "settings/konfig.h"
#include "settings/optionen.h"
#include "settings/profil.h"
#include "game/zeichensatz.h"

using namespace dozo;

namespace {

class Regelsatz : public test::Konfigordner {
protected:
    void SetUp() override {
        Konfigordner::SetUp();
        t.ports.ton = &ton;
    }
    std::string Datei() const { return Wurzel() + "/regeln.lmr"; }
    // A file that passes both marks, with the lines given after them, in
    // the 8-bit code page as the files hold them.
    void Ablegen(const std::string& zeilen) {
        Konfigordner::Ablegen(Datei(),
                              NachAnsi("[Optionen]\r\nProgramm=Velor Dozorudizo\r\nVersionsnr= 200\r\n" + zeilen));
    }
    Regelsatzergebnis Lesen() { return EinstellungsdateiLesen(t, kopie, Datei()).ergebnis; }

    test::TonVorhanden ton;
    Tisch t;
    Einstellungen kopie;  // the settings dialog's edit copy
};

TEST_F(Regelsatz, ExportAndImportGiveTheSameSettings) {
    Einstellungen a;
    a.Spielername = {"", "Anna", "Bär", "Cäsar", "Dora"};
    a.Spielstil = {0, 0, 4, 8, 2};
    a.Kontra = 2;
    a.Limit = 0;
    a.Kartenbild = 2;
    a.Rueckseite = 8;
    a.Hintergrund = 0x123456;
    a.Vordergrund = 255;
    a.Joker = -1;
    a.Sopu_Herzstich = -1;
    a.Willkommen = 0;
    a.Gk = 0;
    a.Ef = 0;
    a.Pflichtsolo = -1;
    a.Ende_nach = 12;
    ASSERT_EQ(EinstellungsdateiSchreiben(t, a, Datei()).ergebnis, Regelsatzergebnis::Gelesen);

    t.Einst.Spielstil = a.Spielstil;  // styles missing from a file would come from here
    ASSERT_EQ(Lesen(), Regelsatzergebnis::Gelesen);
    Einstellungen erwartet = a;
    erwartet.LimitZugelassen = 0;
    EXPECT_EQ(kopie, erwartet);
}

TEST_F(Regelsatz, RefusedFilesLeaveTheEditCopyAlone) {
    struct Fall {
        const char* name;
        std::string inhalt;  // nullopt-like: empty means no file at all
        Regelsatzergebnis ergebnis;
    } faelle[] = {
        {"no file", "", Regelsatzergebnis::KeinRegelsatz},
        {"title in other case", "[Optionen]\r\nProgramm=velor dozorudizo\r\nVersionsnr= 200\r\nKontra= 1\r\n",
         Regelsatzergebnis::KeinRegelsatz},
        {"no title", "[Optionen]\r\nVersionsnr= 200\r\nKontra= 1\r\n", Regelsatzergebnis::KeinRegelsatz},
        {"version 199", "[Optionen]\r\nProgramm=Velor Dozorudizo\r\nVersionsnr= 199\r\nKontra= 1\r\n",
         Regelsatzergebnis::Veraltet},
        {"no version", "[Optionen]\r\nProgramm=Velor Dozorudizo\r\nKontra= 1\r\n", Regelsatzergebnis::Veraltet},
        {"title with leading blanks is fine", "[Optionen]\r\nProgramm=   Velor Dozorudizo\r\nVersionsnr=200\r\n",
         Regelsatzergebnis::Gelesen},
    };
    for (const Fall& f : faelle) {
        ::unlink(Datei().c_str());
        if (!f.inhalt.empty()) Konfigordner::Ablegen(Datei(), f.inhalt);
        kopie = Einstellungen{};
        kopie.Kontra = 4;
        EXPECT_EQ(Lesen(), f.ergebnis) << f.name;
        if (f.ergebnis != Regelsatzergebnis::Gelesen) {
            EXPECT_EQ(kopie.Kontra, 4) << f.name;
        }
    }
}

TEST_F(Regelsatz, MissingKeysKeepTheEditValuesButStylesComeFromTheLiveOnes) {
    kopie.Spielername[2] = "Bert";
    kopie.Spielstil = {0, 8, 8, 8, 8};
    kopie.Rueckseite = 3;
    kopie.Hintergrund = 99;
    t.Einst.Spielstil = {0, 0, 2, 4, 2};
    Ablegen("");
    Einstellungen erwartet = kopie;
    erwartet.Spielstil = t.Einst.Spielstil;
    ASSERT_EQ(Lesen(), Regelsatzergebnis::Gelesen);
    EXPECT_EQ(kopie, erwartet);
}

TEST_F(Regelsatz, ValuesTheSettingCannotTakeKeepTheEditValue) {
    struct Fall {
        const char* zeile;
        int Einstellungen::*feld;
        int erwartet;
    } faelle[] = {
        {"Rückseite= 9", &Einstellungen::Rueckseite, 5},
        {"Rückseite= 0", &Einstellungen::Rueckseite, 5},
        {"Rückseite= 8", &Einstellungen::Rueckseite, 8},
        {"Kartenbild= 3", &Einstellungen::Kartenbild, 1},
        {"Kartenbild= 2", &Einstellungen::Kartenbild, 2},
        {"Ende_nach= 1000", &Einstellungen::Ende_nach, 24},
        {"Kontra= 1000", &Einstellungen::Kontra, 5},
        {"Vorhand= 5", &Einstellungen::Vorhand, 0},
        // Values out of the dialog's lists that the game plays are taken as written.
        {"Kontra= 7", &Einstellungen::Kontra, 7},
        {"Kontra=abc", &Einstellungen::Kontra, 0},  // no digit: 0, which is "unzulässig"
        {"Kontra=", &Einstellungen::Kontra, 5},
        {"Limit= 8", &Einstellungen::Limit, 8},
        {"Vorhand= 3", &Einstellungen::Vorhand, 3},
        {"Ende_nach= 13", &Einstellungen::Ende_nach, 13},
        {"Ende_nach= 96", &Einstellungen::Ende_nach, 96},
        {"Ende_nach= 100", &Einstellungen::Ende_nach, 100},
        {"Joker= 5", &Einstellungen::Joker, 5},
        {"Joker=-1", &Einstellungen::Joker, -1},
        {"Hintergrund=&HFF", &Einstellungen::Hintergrund, 255},
        {"Hintergrund=&H1000000", &Einstellungen::Hintergrund, 0x1000000},
        {"Hintergrund=-5", &Einstellungen::Hintergrund, -5},
        {"Vordergrund=abc", &Einstellungen::Vordergrund, 0},
        // The mandatory solo by the key it is written with; files with only
        // the older key still give it.
        {"Pflichtsolo=-1", &Einstellungen::Pflichtsolo, -1},
        {"Solo=-1", &Einstellungen::Pflichtsolo, -1},
        {"Pflichtsolo= 0\r\nSolo=-1", &Einstellungen::Pflichtsolo, 0},
        {"Kontra=4294967298", &Einstellungen::Kontra, 5},
        {"Ende_bei= 0", &Einstellungen::Ende_bei, 0},
        {"gK= 0", &Einstellungen::Gk, 0},
        {"eF= 0", &Einstellungen::Ef, 0},
        {"Willkommen= 1", &Einstellungen::Willkommen, 1},
    };
    for (const Fall& f : faelle) {
        kopie = Einstellungen{};
        Ablegen(std::string(f.zeile) + "\r\n");
        ASSERT_EQ(Lesen(), Regelsatzergebnis::Gelesen) << f.zeile;
        EXPECT_EQ(kopie.*f.feld, f.erwartet) << f.zeile;
    }
    // Styles as written, also between the four the dialog names; one the
    // players cannot count with is the live style.
    t.Einst.Spielstil[3] = 4;
    t.Einst.Spielstil[4] = 0;
    Ablegen("charakter3= 3\r\ncharakter2= 8\r\ncharakter4= 1000\r\n");
    ASSERT_EQ(Lesen(), Regelsatzergebnis::Gelesen);
    EXPECT_EQ(kopie.Spielstil[3], 3);
    EXPECT_EQ(kopie.Spielstil[2], 8);
    EXPECT_EQ(kopie.Spielstil[4], 0);
}

TEST_F(Regelsatz, DerivedValuesSoundAndNamesAfterReading) {
    t.Einst.Boxen = 0;
    t.Einst.Kontra = 5;
    Ablegen("Kontra= 0\r\nLimit= 2\r\nBoxen= -1\r\nSprachausgabe=-1\r\nGeräusch=-1\r\nSignal=-1\r\n"
            "Name1=   Zoë\r\nName2=\r\n");
    Ton stumm;
    t.ports.ton = &stumm;
    ASSERT_EQ(Lesen(), Regelsatzergebnis::Gelesen);
    const Einstellungen& a = kopie;
    EXPECT_EQ(a.KontraReZugelassen, 0);
    EXPECT_EQ(a.LimitZugelassen, -1);
    EXPECT_EQ(a.Sprachausgabe, 0) << "no sound device";
    EXPECT_EQ(a.Geraeusch, 0);
    EXPECT_EQ(a.Signal, -1);
    EXPECT_EQ(a.Spielername[1], "Zoë");
    EXPECT_EQ(a.Spielername[2], "Spieler2") << "an empty name keeps the edit name";
    // The live record: only BoxenAus, from the live Boxen.
    EXPECT_EQ(t.Einst.BoxenAus, -1);
    EXPECT_EQ(t.Einst.Kontra, 5);
}

TEST_F(Regelsatz, UmlautKeysInUtf8AreRead) {
    // Written by an editor: not through the code page.
    Konfigordner::Ablegen(Datei(), "[Optionen]\nProgramm=Velor Dozorudizo\nVersionsnr= 200\nR\xC3\xBC"
                                   "ckseite=2\nGer\xC3\xA4usch=-1\n");
    ASSERT_EQ(Lesen(), Regelsatzergebnis::Gelesen);
    EXPECT_EQ(kopie.Rueckseite, 2);
    EXPECT_EQ(kopie.Geraeusch, -1);
}

TEST_F(Regelsatz, TheIniFileItselfCanBeImported) {
    Einstellungen a;
    a.Limit = 1;
    ASSERT_TRUE(EinstellungenSchreiben(t, a, Einstellungsdatei));
    ASSERT_EQ(EinstellungsdateiLesen(t, kopie, Ordner() + "ridad301.ini").ergebnis,
              Regelsatzergebnis::Gelesen);
    EXPECT_EQ(kopie.Limit, 1);
}

TEST_F(Regelsatz, AFailedWriteIsReportedAndTheOldFileStays) {
    Ablegen("Kontra= 3\r\n");
    const auto vorher = Inhalt(Datei());
    // A file-size limit makes every write past 64 bytes fail, as a full disk
    // would, for root as well.
    rlimit alt{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
    const auto signal_alt = signal(SIGXFSZ, SIG_IGN);
    rlimit eng = alt;
    eng.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
    const Regelsatzantwort a = EinstellungsdateiSchreiben(t, Einstellungen{}, Datei());
    setrlimit(RLIMIT_FSIZE, &alt);
    signal(SIGXFSZ, signal_alt);
    EXPECT_EQ(a.ergebnis, Regelsatzergebnis::Fehler);
    EXPECT_NE(a.fehler, 0);
    EXPECT_EQ(Inhalt(Datei()), vorher);
}

TEST_F(Regelsatz, AFileThatCannotBeReadIsAnErrorNotARefusedRuleSet) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    Ablegen("Kontra= 3\r\n");
    ASSERT_EQ(::chmod(Datei().c_str(), 0000), 0);
    kopie.Kontra = 1;
    const Regelsatzantwort b = EinstellungsdateiLesen(t, kopie, Datei());
    ::chmod(Datei().c_str(), 0600);
    EXPECT_EQ(b.ergebnis, Regelsatzergebnis::Fehler);
    EXPECT_EQ(kopie.Kontra, 1);
}

// A device, a pipe or a huge file is no rule set: the reader neither blocks
// nor reads without end, and the edit copy stays.
TEST_F(Regelsatz, OnlyARegularFileOfASettingsFilesSizeIsRead) {
    const std::string fifo = Wurzel() + "/rohr.lmr";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string gross = Wurzel() + "/gross.lmr";
    Konfigordner::Ablegen(gross, "[Optionen]\r\nProgramm=Velor Dozorudizo\r\nVersionsnr= 200\r\nKontra= 1\r\n;" +
                                     std::string(Profildatei::Hoechstgroesse, 'x') + "\r\n");
    for (const std::string& pfad : {std::string("/dev/zero"), fifo, gross}) {
        SCOPED_TRACE(pfad);
        kopie.Kontra = 4;
        EXPECT_EQ(EinstellungsdateiLesen(t, kopie, pfad).ergebnis, Regelsatzergebnis::KeinRegelsatz);
        EXPECT_EQ(kopie.Kontra, 4);
    }
}

// A C string ends at its NUL: the blanks before it are trailing blanks,
// in the names and in the title alike.
TEST_F(Regelsatz, TextsAreCutAtANulBeforeTheirBlanksAreTrimmed) {
    static constexpr char inhalt[] =
        "[Optionen]\r\nProgramm=Velor Dozorudizo \0x\r\nVersionsnr= 200\r\nName1=A\t\0x\r\nName2=  \0Bert\r\n";
    Konfigordner::Ablegen(Datei(), std::string(inhalt, sizeof inhalt - 1));
    ASSERT_EQ(Lesen(), Regelsatzergebnis::Gelesen);
    EXPECT_EQ(kopie.Spielername[1], "A");
    EXPECT_EQ(kopie.Spielername[2], "Spieler2") << "nothing before the NUL keeps the edit name";
}

// A name longer than a text key holds is cut where it is read. The cut may
// not bare blanks that the export keeps and the next import drops: what an
// import gives, its export gives again, byte for byte. Names up to the
// limit come whole, their blanks inside too.
TEST_F(Regelsatz, LongNamesReadTheSameAfterTheirExport) {
    for (std::size_t laenge = 250; laenge <= 257; ++laenge) {
        for (const std::string& leer : {std::string(" "), std::string("  "), std::string(" \t")}) {
            for (std::size_t stelle = 248; stelle + leer.size() < laenge; ++stelle) {
                std::string name(laenge, 'n');
                name.replace(stelle, leer.size(), leer);
                SCOPED_TRACE(std::to_string(laenge) + " characters, blanks from " + std::to_string(stelle));
                Ablegen("Name2=" + name + "\r\n");
                ASSERT_EQ(Lesen(), Regelsatzergebnis::Gelesen);
                const std::string gelesen = kopie.Spielername[2];
                if (laenge <= 253) {
                    EXPECT_EQ(gelesen, name);
                }
                EXPECT_EQ(name.rfind(gelesen, 0), 0u);
                EXPECT_LE(gelesen.size(), 253u);

                ASSERT_EQ(EinstellungsdateiSchreiben(t, kopie, Datei()).ergebnis, Regelsatzergebnis::Gelesen);
                const auto ausgefuehrt = Inhalt(Datei());
                ASSERT_EQ(Lesen(), Regelsatzergebnis::Gelesen);
                EXPECT_EQ(kopie.Spielername[2], gelesen);
                ASSERT_EQ(EinstellungsdateiSchreiben(t, kopie, Datei()).ergebnis, Regelsatzergebnis::Gelesen);
                EXPECT_EQ(Inhalt(Datei()), ausgefuehrt);
            }
        }
    }
}

TEST(RegelsatzOrdner, FolderPartOfAPath) {
    EXPECT_EQ(OrdnerVon("/home/a/regeln.lmr"), "/home/a/");
    EXPECT_EQ(OrdnerVon("/regeln.lmr"), "/");
    EXPECT_EQ(OrdnerVon("regeln.lmr"), "");
}

}  // namespace
