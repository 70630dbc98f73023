// The version file's tags as a table of files: sound ones, cut ones and
// hostile ones, each with the live lobby values it must leave behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/dienste.h"
#include "lobby/versionsdatei.h"

namespace dozo {
namespace {

// Tests how the version file's tags are read into Versionsangaben and then taken over into
// Dienstwerte. Each Fall is one file, run through VersionsdateiLesen and then, only when its
// version tag was found, through VersionsangabenUebernehmen on values preset as the user's own.
// Entries that are cut off or hold unsafe text are dropped and leave the preset server, port and
// channels in place, while the stored copies never follow the file. Further tests cover repeated
// tags, when a bulletin is shown, the cleanup of line ends and the reading of an address echo.
const std::string Sauber =
    "Kopf <Lumo301>40100/40000/Hinweis<EndeLumo301> dann <IRCLumo>NEUESFOYER/NEUERRAUM/x<EIRCLumo> Ende";

// One file and what it must leave behind; the fields after versionstag are checked only when
// versionstag is true.
struct Fall {
    const char* name;
    std::string datei;
    bool versionstag;
    int version;                 // NeuesteVersion afterwards
    int geprueft;                // UpdateGeprueft afterwards
    std::string server;          // IRCServer afterwards (configured: "irc.eigen.test")
    int port;                    // configured 6668
    std::string foyer, raum;     // configured "REVUVOFOYER", "REVUVO300"
    // Wartungstext afterwards. It is preset to "alt", so an expected "" shows that a file with the
    // version tag but no complete maintenance entry clears it.
    std::string wartung;
    // Compared with the Meldungstext that was read, not with any lobby field; nullopt where no
    // complete bulletin was read.
    std::optional<std::string> meldung;
};

class Versionsdatei : public ::testing::TestWithParam<Fall> {};

TEST_P(Versionsdatei, LeavesTheLiveValues) {
    const Fall& f = GetParam();
    Dienstwerte dienste;
    // The live server and its stored copy start out equal, so the check below can show that a
    // server taken from the file reaches only the live field.
    dienste.IRCServer = dienste.GespeicherterIRCServer = "irc.eigen.test";
    dienste.IRCPort = 6668;
    dienste.FoyerKanal = "REVUVOFOYER";
    dienste.IRCRaum = "REVUVO300";
    dienste.NeuesteVersion = 77;
    dienste.Wartungstext = "alt";
    const Versionsangaben a = VersionsdateiLesen(f.datei);
    EXPECT_EQ(a.VersionstagDa, f.versionstag);
    // Taken over only when the version tag was found; without it every preset value stays as it
    // was.
    if (a.VersionstagDa) VersionsangabenUebernehmen(dienste, a);
    // Without the tag nothing more is checked, so the later fields of such a Fall are filler.
    if (!f.versionstag) return;
    EXPECT_EQ(dienste.NeuesteVersion, f.version);
    EXPECT_EQ(dienste.UpdateGeprueft, f.geprueft);
    EXPECT_EQ(dienste.IRCServer, f.server);
    EXPECT_EQ(dienste.IRCPort, f.port);
    EXPECT_EQ(dienste.FoyerKanal, f.foyer);
    EXPECT_EQ(dienste.IRCRaum, f.raum);
    EXPECT_EQ(dienste.Wartungstext, f.wartung);
    // What the store gets back is the user's own, whatever the file said.
    EXPECT_EQ(dienste.GespeicherterIRCServer, "irc.eigen.test");
    // The test sets only the live port and room, so these two checks also require the stored
    // copies to end up equal to those preset live values.
    EXPECT_EQ(dienste.GespeicherterIRCPort, 6668);
    EXPECT_EQ(dienste.GespeicherterIRCRaum, "REVUVO300");
    EXPECT_EQ(a.Meldungstext, f.meldung);
}

// Short names for the preset server, foyer and room, expected wherever a file's entry is refused
// or missing.
const std::string E = "irc.eigen.test";
const std::string F = "REVUVOFOYER";
const std::string R = "REVUVO300";

// Each case is named by its Fall's name, which must therefore be unique and a valid test name.
// Port digits are read up to the first non-digit and over at most five characters, so "6667 x" and
// "066671" both give 6667. A refused server or channel entry is dropped as a whole: a bad foyer
// also keeps the preset room.
INSTANTIATE_TEST_SUITE_P(
    Dateien, Versionsdatei,
    ::testing::Values(
        // Sound files.
        Fall{"NurVersionUndKanaele", Sauber, true, 40100, -1, E, 6668, "NEUESFOYER", "NEUERRAUM", "", std::nullopt},
        Fall{"AllesDa",
             "<LumoOffline>18:00 Uhr<ELumoOffline><LumoIRC>irc.neu.test:6667<LumoIRCEnde>"
             "<LumoMeldung>0042Zeile eins\nZeile zwei\r\nZeile drei<ELumoMeldung><lumoZwangsupdate>001"
             "<Lumo301>40000.6/1/<EndeLumo301><IRCLumo>AFOYER/ARAUM/<EIRCLumo>",
             true, 40001, -1, "irc.neu.test", 6667, "AFOYER", "ARAUM", "18:00 Uhr",
             std::string("Zeile eins\nZeile zwei\nZeile drei")},
        Fall{"PortDirektVorDemEndtag", "<Lumo301>1/2/<EndeLumo301><LumoIRC>10.0.0.7:7000<LumoIRCEnde>", true, 1, -1,
             "10.0.0.7", 7000, F, R, "", std::nullopt},
        Fall{"PortEndetVorDemErstenNichtziffer", "<Lumo301>1/2/<EndeLumo301><LumoIRC>h.test:6667 x<LumoIRCEnde>",
             true, 1, -1, "h.test", 6667, F, R, "", std::nullopt},
        Fall{"PortNurAusFuenfZeichen", "<Lumo301>1/2/<EndeLumo301><LumoIRC>h.test:066671<LumoIRCEnde>", true, 1, -1,
             "h.test", 6667, F, R, "", std::nullopt},
        Fall{"NichtsOhneVersionstag", "<IRCLumo>A/B/<E <LumoIRC>x.test:1<LumoIRCEnde>", false, 0, 0, E, 6668, F, R,
             "", std::nullopt},
        Fall{"KanaeleNurHinterDemZweitenStrich", "<IRCLumo>A/B/<E<Lumo301>1/2/<EndeLumo301>", true, 1, -1, E, 6668, F,
             R, "", std::nullopt},
        // Cut off in the middle of an entry.
        Fall{"VersionOhneEndtag", "<Lumo301>40100/40000/Hinw", true, 0, 0, E, 6668, F, R, "", std::nullopt},
        Fall{"VersionOhneZweitenStrich", "<Lumo301>40100", true, 0, 0, E, 6668, F, R, "", std::nullopt},
        Fall{"KanaeleAbgeschnitten", "<Lumo301>40100/4/<EndeLumo301><IRCLumo>NEUFOYER/NEU", true, 40100, -1, E, 6668,
             F, R, "", std::nullopt},
        Fall{"ServerOhneEndtag", "<Lumo301>3/4/<EndeLumo301><LumoIRC>irc.x.test:6667", true, 3, -1, E, 6668, F, R, "",
             std::nullopt},
        Fall{"MeldungOhneEndtag", "<Lumo301>3/4/<EndeLumo301><LumoMeldung>0001Text", true, 3, -1, E, 6668, F, R, "",
             std::nullopt},
        Fall{"MeldungKuerzerAlsIhreId", "<Lumo301>3/4/<EndeLumo301><LumoMeldung>00<ELumoMeldung>", true, 3, -1, E,
             6668, F, R, "", std::nullopt},
        Fall{"WartungOhneEndtag", "<Lumo301>3/4/<EndeLumo301><LumoOffline>bald", true, 3, -1, E, 6668, F, R, "",
             std::nullopt},
        // Hostile values: none of them reaches the lobby.
        Fall{"ServerMitZeilenumbruch", "<Lumo301>3/4/<EndeLumo301><LumoIRC>a.test\r\nQUIT:6667<LumoIRCEnde>", true,
             3, -1, E, 6668, F, R, "", std::nullopt},
        Fall{"ServerMitLeerzeichen", "<Lumo301>3/4/<EndeLumo301><LumoIRC>a b:6667<LumoIRCEnde>", true, 3, -1, E, 6668,
             F, R, "", std::nullopt},
        Fall{"PortNull", "<Lumo301>3/4/<EndeLumo301><LumoIRC>a.test:0<LumoIRCEnde>", true, 3, -1, E, 6668, F, R, "",
             std::nullopt},
        Fall{"PortZuGross", "<Lumo301>3/4/<EndeLumo301><LumoIRC>a.test:70000<LumoIRCEnde>", true, 3, -1, E, 6668, F,
             R, "", std::nullopt},
        Fall{"PortKeineZahl", "<Lumo301>3/4/<EndeLumo301><LumoIRC>a.test:x1<LumoIRCEnde>", true, 3, -1, E, 6668, F, R,
             "", std::nullopt},
        Fall{"LeererServer", "<Lumo301>3/4/<EndeLumo301><LumoIRC>:6667<LumoIRCEnde>", true, 3, -1, E, 6668, F, R, "",
             std::nullopt},
        Fall{"KanalMitLeerzeichen", "<Lumo301>3/4/<EndeLumo301><IRCLumo>A FOYER/B/<E", true, 3, -1, E, 6668, F, R, "",
             std::nullopt},
        Fall{"KanalMitKomma", "<Lumo301>3/4/<EndeLumo301><IRCLumo>A,#x/B/<E", true, 3, -1, E, 6668, F, R, "",
             std::nullopt},
        Fall{"KanalLeer", "<Lumo301>3/4/<EndeLumo301><IRCLumo>/B/<E", true, 3, -1, E, 6668, F, R, "", std::nullopt},
        Fall{"KanalZuLang",
             "<Lumo301>3/4/<EndeLumo301><IRCLumo>" + std::string(50, 'A') + "/B/<E", true, 3, -1, E, 6668, F, R, "",
             std::nullopt},
        Fall{"VersionZuGross", "<Lumo301>99999999999999999999/4/<EndeLumo301>", true, 0, 0, E, 6668, F, R, "",
             std::nullopt},
        Fall{"VersionOhneZiffern", "<Lumo301>neu/4/<EndeLumo301>", true, 0, -1, E, 6668, F, R, "", std::nullopt},
        Fall{"WartungMitSteuerzeichen", "<Lumo301>3/4/<EndeLumo301><LumoOffline>18\r\n\a Uhr<ELumoOffline>", true, 3,
             -1, E, 6668, F, R, "18  Uhr", std::nullopt},
        Fall{"MeldungsIdMitSteuerzeichen", "<Lumo301>3/4/<EndeLumo301><LumoMeldung>00\n1Text<ELumoMeldung>", true, 3,
             -1, E, 6668, F, R, "", std::nullopt}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// Later copies of a tag are ignored: the version stays 5, not 9. The bulletin's first four
// characters, "0001", are its id, and "erste" is its text.
TEST(Versionsdatei, OnlyTheFirstOfEachTagCounts) {
    const auto a = VersionsdateiLesen("<Lumo301>5/6/<EndeLumo301><Lumo301>9/9/<EndeLumo301>"
                                      "<LumoMeldung>0001erste<ELumoMeldung><LumoMeldung>0002zweite<ELumoMeldung>");
    EXPECT_EQ(a.NeuesteVersion, 5);
    EXPECT_EQ(a.MeldungId, "0001");
    EXPECT_EQ(a.Meldungstext, "erste");
}

// The second argument is the id last shown. A bulletin shows unless that id equals its own, except
// that an id of "0000" shows every time; an empty Versionsangaben never shows.
TEST(Versionsdatei, BulletinShownForItsIdOrZeros) {
    Versionsangaben a;
    a.MeldungId = "0007";
    a.Meldungstext = "x";
    EXPECT_TRUE(MeldungZeigen(a, ""));
    EXPECT_TRUE(MeldungZeigen(a, "0006"));
    EXPECT_FALSE(MeldungZeigen(a, "0007"));
    a.MeldungId = "0000";
    EXPECT_TRUE(MeldungZeigen(a, "0000"));
    EXPECT_FALSE(MeldungZeigen(Versionsangaben{}, ""));
}

// CR LF, a lone LF and a lone CR each become one LF, so "\r\n\r\n" gives two. Other control
// characters such as 0x01 and 0x7f are dropped, while a tab is kept.
TEST(Versionsdatei, LineEndsOfEveryKindBecomeOneLineFeed) {
    EXPECT_EQ(ZeilenendenVereinheitlichen("a\r\nb\nc\rd\r\n\r\ne"), "a\nb\nc\nd\n\ne");
    EXPECT_EQ(ZeilenendenVereinheitlichen("x\x01y\tz\x7f"), "xy\tz");
}

// Both tags must be present and enclose exactly four dot-separated decimal parts. A part of 256, a
// line break, a host name, an empty value and a four-digit part such as 0001 are all refused.
TEST(Adressecho, TakesOnlyADottedAddressBetweenItsTags) {
    struct {
        const char* antwort;
        std::optional<std::string> adresse;
    } faelle[] = {
        {"<html><IP>203.0.113.9<EndeIP></html>", "203.0.113.9"},
        {"<IP>203.0.113.9", std::nullopt},
        {"203.0.113.9<EndeIP>", std::nullopt},
        {"<IP>203.0.113.9\r\nPRIVMSG x<EndeIP>", std::nullopt},
        {"<IP>256.1.1.1<EndeIP>", std::nullopt},
        {"<IP>1.2.3<EndeIP>", std::nullopt},
        {"<IP>1.2.3.4.5<EndeIP>", std::nullopt},
        {"<IP>host.example<EndeIP>", std::nullopt},
        {"<IP><EndeIP>", std::nullopt},
        {"<IP>0001.2.3.4<EndeIP>", std::nullopt},
    };
    // The response is printed with each failure so that the failing case can be found.
    for (const auto& f : faelle) EXPECT_EQ(AdresseAusEcho(f.antwort), f.adresse) << f.antwort;
}

}  // namespace
}  // namespace dozo
