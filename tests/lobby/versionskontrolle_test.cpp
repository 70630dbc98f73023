// The version check end to end against Python's http.server serving a
// version file and an address echo from a temporary folder.
#include <gtest/gtest.h>

#include <QDate>
#include <QTimer>
#include <functional>
#include <map>

#include "dienste.h"
#include "game/tisch.h"
#include "lobby/abruf.h"
#include "lobby/versionskontrolle.h"
#include "settings/dienste.h"
#include "table/qtzeit.h"

namespace dozo {
namespace {

// What the check showed and kept.
struct Aufzeichnung : Versionsanzeige {
    // Text of each message box in the order shown, so tests can count the boxes and check how each
    // one starts.
    std::vector<std::string> boxen;
    // Every progress value reported; the first test expects 0 first and 100 at some point, and a
    // rejected server address leaves it empty.
    std::vector<int> fortschritt;
    std::vector<std::string> beschriftungen;
    std::vector<std::string> meldungen;
    // The answer MeldungZeigen gives; true means the user asked not to see the bulletin again, and
    // the check then stores its id through MeldungMerken.
    bool nichtMehrZeigen = false;
    // Key-value store used by the last three methods: "MSG" holds the bulletin id last ticked away
    // and "UpdateAm" the day of the check.
    std::map<std::string, std::string> ablage;
    void Box(const std::string& text, int icon) override { boxen.push_back(text); }
    void Fortschritt(int wert) override { fortschritt.push_back(wert); }
    void Beschriftung(const std::string& text) override { beschriftungen.push_back(text); }
    bool MeldungZeigen(const std::string& text) override {
        meldungen.push_back(text);
        return nichtMehrZeigen;
    }
    // operator[] inserts an empty string, so the store reads as "" until an id has been kept.
    std::string GeleseneMeldung() override { return ablage["MSG"]; }
    void MeldungMerken(const std::string& id) override { ablage["MSG"] = id; }
    void PruefTagMerken(int tag) override { ablage["UpdateAm"] = std::to_string(tag); }
};

// Served version file: the version tag carries 40100 for NeuesteVersion, the channel tag the foyer
// and room names, the IRC tag host:port, and the bulletin its id "0005" in the first four
// characters followed by a two-line text.
const QByteArray Datei =
    "<Lumo301>40100/40000/x<EndeLumo301><IRCLumo>NEUFOYER/NEURAUM/<EIRCLumo>"
    "<LumoIRC>irc.neu.test:6670<LumoIRCEnde><LumoMeldung>0005Erste Zeile\nZweite Zeile<ELumoMeldung>";

// Each test starts its own local web server serving the version file and the address echo page,
// and points the update server at it.
class Versionskontrolle : public ::testing::Test {
protected:
    void SetUp() override {
        // Bericht gives the reason when the server cannot start.
        ASSERT_TRUE(web.Starten()) << web.Bericht();
        web.Datei("/download/updates.txt", Datei);
        web.Datei("/php/lmipcheck.php3", "<html><IP>203.0.113.44<EndeIP></html>");
        dienste.Updateserver = web.Adresse();
        // Own IRC values set beforehand, so a test can tell whether the file replaced them or left
        // them alone.
        dienste.IRCServer = "irc.eigen.test";
        dienste.IRCPort = 6668;
        // 5000 ms is far beyond what the local server needs, so only the slow-server and cancel
        // tests hit a limit.
        abruf.Zeitlimit = 5000;
        // The check reads time through the table's clock port.
        t.ports.zeit = &zeit;
    }
    test::Webserver web;
    Tisch t;
    // Declared after t, so t exists when zeit takes the address of its BeendenAngefordert flag;
    // setting that flag to -1 ends a running transfer.
    QtZeit zeit{&t.BeendenAngefordert};
    Dienstwerte dienste;
    Abruf abruf;
    Aufzeichnung anz;
};

TEST_F(Versionskontrolle, ReadsTheFileShowsTheBulletinAndTakesTheEchoedAddress) {
    // One call fetches the version file, then the address echo, then shows the bulletin.
    VersionPruefen(t, dienste, abruf, anz);
    EXPECT_TRUE(anz.boxen.empty()) << anz.boxen.front();
    // -1 marks a completed check; every failing case below leaves 0, so the next start tries
    // again.
    EXPECT_EQ(dienste.UpdateGeprueft, -1);
    EXPECT_EQ(dienste.NeuesteVersion, 40100);
    EXPECT_EQ(dienste.IRCServer, "irc.neu.test");
    EXPECT_EQ(dienste.IRCPort, 6670);
    EXPECT_EQ(dienste.FoyerKanal, "NEUFOYER");
    EXPECT_EQ(dienste.IRCRaum, "NEURAUM");
    EXPECT_EQ(dienste.EigeneIP, "203.0.113.44");
    ASSERT_EQ(anz.meldungen.size(), 1u);
    EXPECT_EQ(anz.meldungen[0], "Erste Zeile\nZweite Zeile");
    // Kept as the day of the month, for example "17" on the 17th.
    EXPECT_EQ(anz.ablage["UpdateAm"], std::to_string(QDate::currentDate().day()));
    // Shown but not ticked away (nichtMehrZeigen is false), so no id is kept.
    EXPECT_EQ(anz.ablage["MSG"], "");
    EXPECT_EQ(anz.beschriftungen, std::vector<std::string>{"Überprüfe Datenbank ..."});
    EXPECT_EQ(anz.fortschritt.front(), 0);
    EXPECT_NE(std::find(anz.fortschritt.begin(), anz.fortschritt.end(), 100), anz.fortschritt.end());

    // Once per run: a second start of the lobby fetches nothing.
    web.Anhalten();
    // A second fetch would now either fail with boxes or overwrite this value; neither happens
    // once the same Dienstwerte holds a completed check.
    dienste.IRCServer = "x";
    VersionPruefen(t, dienste, abruf, anz);
    EXPECT_TRUE(anz.boxen.empty());
    EXPECT_EQ(dienste.IRCServer, "x");
}

TEST_F(Versionskontrolle, ABulletinTickedAwayStaysAwayUntilANewIdComes) {
    // The user ticks "don't show again".
    anz.nichtMehrZeigen = true;
    VersionPruefen(t, dienste, abruf, anz);
    // The ticked bulletin's id is kept.
    EXPECT_EQ(anz.ablage["MSG"], "0005");
    // The next program run, the same file: not shown again.
    Tisch zweiter;
    // A fresh table and fresh Dienstwerte stand for the next program run, while anz keeps the
    // stored "0005".
    zweiter.ports.zeit = &zeit;
    Dienstwerte zweiteDienste;
    zweiteDienste.Updateserver = web.Adresse();
    VersionPruefen(zweiter, zweiteDienste, abruf, anz);
    // Still one: the same id is not shown again.
    EXPECT_EQ(anz.meldungen.size(), 1u);
    // A new id is shown; "0000" every time.
    for (const char* id : {"0006", "0000", "0000"}) {
        // Only the id changes in the served file.
        web.Datei("/download/updates.txt", QByteArray(Datei).replace("0005", id));
        Tisch neu;
        neu.ports.zeit = &zeit;
        Dienstwerte neueDienste;
        neueDienste.Updateserver = web.Adresse();
        VersionPruefen(neu, neueDienste, abruf, anz);
    }
    EXPECT_EQ(anz.meldungen.size(), 4u);
}

TEST_F(Versionskontrolle, AnEchoWithoutItsEndTagChangesNothing) {
    // The echo lacks its end tag.
    web.Datei("/php/lmipcheck.php3", "<IP>203.0.113.44");
    dienste.EigeneIP = "198.51.100.1";
    VersionPruefen(t, dienste, abruf, anz);
    // The address is kept, yet the version is still read: a broken echo does not fail the check.
    EXPECT_EQ(dienste.EigeneIP, "198.51.100.1");
    EXPECT_EQ(dienste.NeuesteVersion, 40100);
}

TEST_F(Versionskontrolle, AFileWithoutTheVersionTagIsFetchedAgainNextTime) {
    // A reply with none of the tags.
    web.Datei("/download/updates.txt", "Wartung");
    VersionPruefen(t, dienste, abruf, anz);
    // Without the version tag the check stays undone, and the IRC values from the fixture remain.
    EXPECT_EQ(dienste.UpdateGeprueft, 0);
    EXPECT_EQ(dienste.IRCServer, "irc.eigen.test");
    EXPECT_TRUE(anz.boxen.empty());
    // The echo is asked only after a version file.
    EXPECT_TRUE(dienste.EigeneIP.empty());
}

TEST_F(Versionskontrolle, AnEmptyFileSaysSoAndLeavesTheLobbyOpen) {
    // An empty body gives a single box, the version error, and no login error.
    web.Datei("/download/updates.txt", "");
    VersionPruefen(t, dienste, abruf, anz);
    ASSERT_EQ(anz.boxen.size(), 1u);
    // rfind at position 0 checks only how the text starts.
    EXPECT_EQ(anz.boxen[0].rfind("Fehler bei der Versionsüberprüfung. Bitte stelle sicher", 0), 0u);
    EXPECT_EQ(dienste.NeuesteVersion, 0);
    EXPECT_EQ(dienste.UpdateGeprueft, 0);
}

TEST_F(Versionskontrolle, AServerThatIsGoneGivesBothBoxes) {
    // A stopped server gives two boxes: the login error with a code in parentheses, then the
    // version error.
    web.Anhalten();
    VersionPruefen(t, dienste, abruf, anz);
    ASSERT_EQ(anz.boxen.size(), 2u);
    EXPECT_EQ(anz.boxen[0].rfind("Fehler bei der Anmeldung: (", 0), 0u) << anz.boxen[0];
    EXPECT_EQ(anz.boxen[1].rfind("Fehler bei der Versionsüberprüfung.", 0), 0u);
    EXPECT_EQ(dienste.NeuesteVersion, 0);
    EXPECT_EQ(dienste.UpdateGeprueft, 0);
    EXPECT_EQ(dienste.IRCServer, "irc.eigen.test");
}

TEST_F(Versionskontrolle, AMissingFileNamesItsHttpStatus) {
    // This server serves no files, so the version file request gets 404.
    test::Webserver leer;
    ASSERT_TRUE(leer.Starten());
    // Full URL form with scheme and trailing slash.
    dienste.Updateserver = "http://" + leer.Adresse() + "/";
    VersionPruefen(t, dienste, abruf, anz);
    ASSERT_EQ(anz.boxen.size(), 2u);
    EXPECT_EQ(anz.boxen[0].rfind("Fehler bei der Anmeldung: (404) ", 0), 0u) << anz.boxen[0];
    EXPECT_EQ(dienste.UpdateGeprueft, 0);
}

TEST_F(Versionskontrolle, ASlowServerTimesOut) {
    test::LangsamerServer langsam;
    ASSERT_TRUE(langsam.Starten(30));
    dienste.Updateserver = langsam.Adresse();
    // 700 ms runs out long before the slow server answers.
    abruf.Zeitlimit = 700;
    VersionPruefen(t, dienste, abruf, anz);
    ASSERT_EQ(anz.boxen.size(), 2u);
    // A timeout is reported with code 4 and the "not answering" text.
    EXPECT_EQ(anz.boxen[0], "Fehler bei der Anmeldung: (4) Der Server antwortet nicht.");
    EXPECT_EQ(dienste.UpdateGeprueft, 0);
}

TEST_F(Versionskontrolle, ACancelOrTheProgramsClosingEndsTheTransferQuietly) {
    test::LangsamerServer langsam;
    ASSERT_TRUE(langsam.Starten(30));
    dienste.Updateserver = langsam.Adresse();
    // Long before the time is up, so only the cancel can end the wait.
    abruf.Zeitlimit = 60000;
    // Two ways to end a transfer: the cancel button and the program closing; each must end it
    // without a box.
    const std::pair<const char*, std::function<void()>> enden[] = {
        {"the cancel button", [this] { abruf.Abbrechen(); }},
        {"the program closing", [this] { t.BeendenAngefordert = -1; }},
    };
    for (const auto& [was, ende] : enden) {
        SCOPED_TRACE(was);
        // Both the flag and the recorder are reset so the second pass starts clean.
        t.BeendenAngefordert = 0;
        anz = Aufzeichnung{};
        // The shot fires after 200 ms, and only while VersionPruefen runs an event loop during its
        // wait; using &abruf as context ties the lambda to abruf's life.
        QTimer::singleShot(200, &abruf, ende);
        VersionPruefen(t, dienste, abruf, anz);
        EXPECT_TRUE(anz.boxen.empty()) << anz.boxen.front();
        // The fetch is no longer running when the check returns.
        EXPECT_FALSE(abruf.Laeuft());
        EXPECT_EQ(dienste.UpdateGeprueft, 0);
    }
}

TEST_F(Versionskontrolle, AnEmptyUpdateServerSkipsTheCheckQuietly) {
    // Empty, blanks only, a name with a space and path, and a URL with a user part: each is
    // refused before any request, so not even progress is shown.
    for (const char* server : {"", "   ", "host name/with/path", "http://user@host/"}) {
        dienste.Updateserver = server;
        VersionPruefen(t, dienste, abruf, anz);
        EXPECT_TRUE(anz.boxen.empty()) << server;
        EXPECT_TRUE(anz.fortschritt.empty()) << server;
        EXPECT_EQ(dienste.UpdateGeprueft, 0);
    }
}

TEST_F(Versionskontrolle, BothRequestsGoThroughTheProxy) {
    // The update server's own name need not resolve: the proxy answers.
    test::Vermittler proxy;
    // The proxy serves the same folder as the web server.
    ASSERT_TRUE(proxy.Starten(web.Ordner())) << proxy.Bericht();
    // A name under the reserved .invalid domain never resolves, so only the proxy can answer it.
    dienste.Updateserver = "update.invalid";
    dienste.ProxyServer = "http://" + proxy.Adresse();
    VersionPruefen(t, dienste, abruf, anz);
    EXPECT_TRUE(anz.boxen.empty()) << anz.boxen.front();
    EXPECT_EQ(dienste.NeuesteVersion, 40100);
    EXPECT_EQ(dienste.EigeneIP, "203.0.113.44");
    // The proxy sees both requests as absolute URLs, version file first and echo second.
    EXPECT_EQ(proxy.Angefragt(), (QStringList{"http://update.invalid/download/updates.txt",
                                              "http://update.invalid/php/lmipcheck.php3"}));
}

TEST_F(Versionskontrolle, AHugeReplyIsCutOff) {
    // A valid version tag followed by 400 KiB of filler.
    web.Datei("/download/updates.txt", "<Lumo301>1/2/<EndeLumo301>" + QByteArray(400 * 1024, 'x'));
    VersionPruefen(t, dienste, abruf, anz);
    ASSERT_EQ(anz.boxen.size(), 2u);
    // The reply is rejected as too large as a whole, so even the version tag at its start is not
    // read.
    EXPECT_NE(anz.boxen[0].find("zu groß"), std::string::npos);
    EXPECT_EQ(dienste.NeuesteVersion, 0);
}

TEST(Updatebox, NamesTheDownloadPageOnlyWhenTheMakersSiteIsSet) {
    Tisch t;
    Dienstwerte dienste;
    // Without a maker's site the update text ends after its two sentences.
    EXPECT_EQ(UpdateText(dienste),
              "Es liegt ein kostenloses Update vor!\n\nDas Update wird für Online-Spiele zwingend!");
    EXPECT_EQ(DownloadSeite(dienste), "");
    dienste.Herstellerseite = "dozo.example";
    // DownloadSeite adds the scheme and the download path to the bare host name.
    EXPECT_EQ(DownloadSeite(dienste), "http://dozo.example/download/download.html");
    EXPECT_EQ(UpdateText(dienste),
              "Es liegt ein kostenloses Update vor!\n\nDas Update wird für Online-Spiele zwingend!\n\n"
              "Sollte Die Download-Seite nach betätigen der JA-Schaltfläche nicht erscheinen,\n"
              "kannst Du den Download auch über http://dozo.example/download/download.html\nmanuell durchführen!\n\n"
              "Möchtest Du das Update jetzt herunterladen?");
    // The maintenance text is placed after "bis ca. " unchanged.
    dienste.Wartungstext = "18:00 Uhr";
    EXPECT_EQ(WartungsText(dienste), "Aufgrund von Wartungsarbeiten steht Ihnen Online-Dozorudizo\nbis ca. 18:00 "
                                        "Uhr nicht zur Verfügung!\n\nWir danken für Ihr Verständnis!");
}

}  // namespace
}  // namespace dozo
