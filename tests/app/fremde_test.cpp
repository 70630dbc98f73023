// Strangers at a real host program: a thousand connections that close at
// once, silent ones on every seat and beside the table, and then a real
// client program that must still get its seat; and a real client program
// that a host turns away. The programs answer every box they are shown and
// report it, so a box the host shows for nobody is seen.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/programme.h"

namespace dozo::test {
namespace {

// The stranger's script of the network tests (tests/net/fremder.py).
class Skript {
public:
    explicit Skript(const QStringList& argumente) {
        const std::filesystem::path skript = std::filesystem::path(DOZO_QUELLORDNER) / "tests" / "net" / "fremder.py";
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start("/usr/bin/python3", QStringList{QString::fromStdString(skript.string())} + argumente);
        p_.waitForStarted(5000);
    }
    ~Skript() {
        p_.closeWriteChannel();
        if (!p_.waitForFinished(3000)) p_.kill();
        p_.waitForFinished(1000);
    }
    // The script's next line, within the time.
    std::string Zeile(int ms) {
        QElapsedTimer uhr;
        uhr.start();
        while (!p_.canReadLine() && p_.state() == QProcess::Running && uhr.elapsed() < ms) p_.waitForReadyRead(50);
        return p_.canReadLine() ? p_.readLine().trimmed().toStdString() : std::string();
    }
    // A command, answered by a line.
    std::string Befehl(const std::string& zeile) {
        p_.write(QByteArray::fromStdString(zeile + "\n"));
        return Zeile(10000);
    }

private:
    QProcess p_;
};


// The client was told it was turned away and is back in the network setup,
// and the program goes on.
void AbgewiesenInDerAnmeldung(Programmtisch& tisch, Programmlauf& gast) {
    ASSERT_TRUE(Geschrieben(gast, "TESTLAUF meldung box Der Tisch ist voll oder nimmt zur Zeit keine Mitspieler an!", 30000))
        << tisch.Bericht();
    const qsizetype box = gast.ausgabe.indexOf("TESTLAUF meldung box Der Tisch ist voll");
    QElapsedTimer uhr;
    uhr.start();
    while (gast.ausgabe.indexOf("TESTLAUF fenster frmNetzanmeldung", box) < 0 && uhr.elapsed() < 10000 &&
           gast.prozess->state() == QProcess::Running) {
        gast.prozess->waitForReadyRead(50);
        gast.Lesen();
    }
    EXPECT_GE(gast.ausgabe.indexOf("TESTLAUF fenster frmNetzanmeldung", box), 0) << tisch.Bericht();
    EXPECT_EQ(gast.prozess->state(), QProcess::Running) << "the program goes on";
    EXPECT_FALSE(gast.ausgabe.contains("Das Programm wird beendet")) << tisch.Bericht();
    EXPECT_FALSE(gast.ausgabe.contains("im handler")) << tisch.Bericht();
}

struct Ansturmfall {
    const char* name;
    int wirbel;  // connections that close at once
    int stumme;  // silent ones that stay
};
void PrintTo(const Ansturmfall& f, std::ostream* os) { *os << f.name; }

class Fremdehost : public ::testing::TestWithParam<Ansturmfall> {};

TEST_P(Fremdehost, EinEchterGastBekommtSeinenSitz) {
    const Ansturmfall fall = GetParam();
    const int port = FreiesPortpaar();
    Programmtisch tisch(port);
    ASSERT_TRUE(tisch.Bereit());
    Programmlauf& host = tisch.Starten("Gastgeber", "server", {{"spieler", "2"}, {"spiele", "1"}});
    ASSERT_TRUE(tisch.HostLauscht(20000)) << host.ausgabe.toStdString();
    if (fall.wirbel > 0) {
        Skript wirbel({"wirbeln", QString::number(port), QString::number(fall.wirbel)});
        EXPECT_EQ(wirbel.Zeile(60000), "fertig " + std::to_string(fall.wirbel));
    }
    std::vector<std::unique_ptr<Skript>> stumme;
    for (int i = 0; i < fall.stumme; ++i) {
        stumme.push_back(std::make_unique<Skript>(QStringList{"verbinden", QString::number(port)}));
        ASSERT_EQ(stumme.back()->Befehl("warten 0"), "ok") << i;
    }
    ASSERT_EQ(host.prozess->state(), QProcess::Running) << tisch.Bericht();
    Programmlauf& gast = tisch.Starten("Gast1", "client", {{"host", "127.0.0.1"}, {"spiele", "1"}});
    // Seated and playing: the first trick of the first game is done.
    EXPECT_TRUE(Geschrieben(gast, "TESTLAUF stiche 1 1\n", 60000)) << tisch.Bericht();
    host.Lesen();
    EXPECT_EQ(host.prozess->state(), QProcess::Running);
    EXPECT_FALSE(host.ausgabe.contains("TESTLAUF meldung box")) << tisch.Bericht();
    EXPECT_FALSE(host.ausgabe.contains("abgemeldet")) << tisch.Bericht();
    EXPECT_FALSE(host.ausgabe.contains("im handler")) << tisch.Bericht();
    gast.Lesen();
    EXPECT_FALSE(gast.ausgabe.contains("im handler")) << tisch.Bericht();
    EXPECT_EQ(gast.ausgabe.count("TESTLAUF chat *** Willkommen in der Dozorudizo-Runde ***\n"), 1) << tisch.Bericht();
}

INSTANTIATE_TEST_SUITE_P(Ansturm, Fremdehost,
                         ::testing::Values(Ansturmfall{"TausendKurzeUndVierStumme", 1000, 4},
                                           Ansturmfall{"SechsStumme", 0, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three strangers answer the name question with the empty name, as a client
// of ours does while its player chooses another, and then keep silent; more
// silent strangers come one after another. A real player who comes
// meanwhile still gets a seat and plays once the three are closed, without a
// word, when their time to choose is over.
TEST(Fremdehost, LeereNamenHaltenDieSitzeNichtFuerImmer) {
    const int port = FreiesPortpaar();
    Programmtisch tisch(port);
    ASSERT_TRUE(tisch.Bereit());
    // The host's clock runs five times as fast: the time to choose is 36 s.
    Programmlauf& host =
        tisch.Starten("Gastgeber", "server", {{"spieler", "2"}, {"spiele", "1"}, {"zeitfaktor", "0.2"}});
    ASSERT_TRUE(tisch.HostLauscht(20000)) << host.ausgabe.toStdString();
    std::vector<std::unique_ptr<Skript>> waehlende;
    QElapsedTimer ersteAntwort;
    for (int i = 0; i < 3; ++i) {
        waehlende.push_back(std::make_unique<Skript>(QStringList{"verbinden", QString::number(port)}));
        Skript& w = *waehlende.back();
        QByteArray gelesen;
        QElapsedTimer uhr;
        uhr.start();
        while (!gelesen.contains("Name?x~&~") && uhr.elapsed() < 20000) {
            const std::string a = w.Befehl("lesen");
            if (a.rfind("gelesen", 0) == 0) gelesen += QByteArray::fromHex(QByteArray::fromStdString(a.substr(7)).trimmed());
        }
        ASSERT_TRUE(gelesen.contains("Name?x~&~")) << i << tisch.Bericht();
        if (i == 0) ersteAntwort.start();
        ASSERT_EQ(w.Befehl("senden " + QByteArray("Name:~&~").toHex().toStdString()), "ok");
    }
    Skript reihe({"reihe", QString::number(port), "30", "250"});
    Programmlauf& gast = tisch.Starten("Gast1", "client", {{"host", "127.0.0.1"}, {"spiele", "1"}});
    EXPECT_TRUE(Geschrieben(gast, "TESTLAUF stiche 1 1\n", 90000)) << tisch.Bericht();
    // The first answer reached the host after the timer started: no
    // newcomer takes a chooser's seat within his time to think (60 s, 12 s
    // on this clock), however slow the machine.
    EXPECT_GE(ersteAntwort.elapsed(), 12000) << "seated before the choosers' time was over";
    for (auto& w : waehlende) EXPECT_EQ(w->Befehl("ende"), "ende ja") << "closed once its time was over";
    host.Lesen();
    EXPECT_EQ(host.prozess->state(), QProcess::Running);
    EXPECT_FALSE(host.ausgabe.contains("TESTLAUF meldung box")) << tisch.Bericht();
    EXPECT_FALSE(host.ausgabe.contains("abgemeldet")) << tisch.Bericht();
    gast.Lesen();
    EXPECT_FALSE(gast.ausgabe.contains("Das Programm wird beendet")) << tisch.Bericht();
    EXPECT_FALSE(gast.ausgabe.contains("im handler")) << tisch.Bericht();
}

// A few that connect and close before their greeting: nobody was at the
// table, so the host shows nothing and tells nothing.
TEST(Fremdehost, VorDemGrussGeschlossenIstKeinSpieler) {
    const int port = FreiesPortpaar();
    Programmtisch tisch(port);
    ASSERT_TRUE(tisch.Bereit());
    Programmlauf& host = tisch.Starten("Gastgeber", "server", {{"spieler", "2"}, {"spiele", "1"}});
    ASSERT_TRUE(tisch.HostLauscht(20000)) << host.ausgabe.toStdString();
    for (int i = 0; i < 5; ++i) {
        Skript f({"verbinden", QString::number(port)});
        ASSERT_EQ(f.Befehl("warten 100"), "ok") << i;
        ASSERT_EQ(f.Befehl("zu"), "ok") << i;
    }
    // Long enough for the greetings and the pump to have seen them all.
    Geschrieben(host, "nie", 1500);
    EXPECT_EQ(host.prozess->state(), QProcess::Running);
    EXPECT_FALSE(host.ausgabe.contains("TESTLAUF meldung box")) << tisch.Bericht();
    EXPECT_FALSE(host.ausgabe.contains("abgemeldet")) << tisch.Bericht();
}

// Turned away before any greeting: the client says why and is back in the
// network setup, and the program goes on.
TEST(Fremdehost, AbgewiesenerGastKommtInDieAnmeldungZurueck) {
    Skript abweisend({"abweisen"});
    const std::string zeile = abweisend.Zeile(10000);
    ASSERT_EQ(zeile.rfind("port ", 0), 0u) << zeile;
    Programmtisch tisch(std::stoi(zeile.substr(5)));
    ASSERT_TRUE(tisch.Bereit());
    Programmlauf& gast = tisch.Starten("Gast1", "client", {{"host", "127.0.0.1"}});
    AbgewiesenInDerAnmeldung(tisch, gast);
}

// A host of ours (its greeting tells the chat key) that greets the client
// and closes the connection before it took its name turned the client away,
// as one that closes before any greeting: the player is told so and is back
// in the network setup, whether or not the name had gone out, and whatever
// else the host sent after the name. Only once the wire showed the name
// taken (the relay of the own seat's name) is the close the loss of the
// table, and the program ends. A host that tells no key keeps nobody beside
// its table: its name question seated the client, and its close after it is
// the table's end, also while the player chooses a name. Each host waits
// for the client's name where the case needs it, so the order is the test's.
TEST(Fremdehost, VorDemNamenGeschlossenIstAbgewiesen) {
    struct Fall {
        const char* was;
        QByteArray gruss;
        int ms;             // how long the host waits before it closes
        const char* nach;   // sent once the client's name came; nullptr: no wait for it
        bool abgewiesen;    // else the table is lost and the program ends
    };
    const QByteArray schluessel = "Chatk0123456789abcdef~&~";
    const QByteArray anfang = "Netzt2~&~Serve3Wirt~&~CompN3~&~" + schluessel;
    const QByteArray wortlaut = "Netzt2~&~Serve3Wirt~&~CompN3~&~Name2Computer1~&~Name4Computer3~&~Name?x~&~";
    const Fall faelle[] = {
        {"greeted, no name question", anfang, 300, nullptr, true},
        // The host's name is the client's own: its player is asked for
        // another one, and the host closes while the box is open.
        {"greeted, the player chooses another name", "Netzt2~&~Serve3Gast1~&~CompN3~&~" + schluessel + "Name?x~&~", 1500,
         nullptr, true},
        {"a host without a key: the player chooses another name", "Netzt2~&~Serve3Gast1~&~CompN3~&~Name?x~&~", 1500,
         nullptr, false},
        {"a host without a key: named, no relay back", wortlaut, 1500, "-", false},
        {"greeted and asked, closed at any moment", anfang + "Name?x~&~", 1500, nullptr, true},
        {"named, closed before the host took it", anfang + "Name?x~&~", 300, "-", true},
        {"named and refused, then closed", anfang + "Name?x~&~", 300, "Name2Gast1~&~Name4Computer3~&~Name?x~&~", true},
        {"named, another player's name follows", anfang + "Name?x~&~", 300, "Name2Anna~&~", true},
        {"named and taken: its own seat's name follows", anfang + "Name?x~&~", 1500, "Name2Anna~&~Name3Gast1~&~", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QStringList argumente{"abweisen", QString::fromLatin1(f.gruss.toHex()), QString::number(f.ms)};
        if (f.nach) argumente << (std::string(f.nach) == "-" ? QString("-") : QString::fromLatin1(QByteArray(f.nach).toHex()));
        Skript host(argumente);
        const std::string zeile = host.Zeile(10000);
        ASSERT_EQ(zeile.rfind("port ", 0), 0u) << zeile;
        Programmtisch tisch(std::stoi(zeile.substr(5)));
        ASSERT_TRUE(tisch.Bereit());
        Programmlauf& gast = tisch.Starten("Gast1", "client", {{"host", "127.0.0.1"}});
        if (!f.abgewiesen) {
            EXPECT_TRUE(Geschrieben(gast, "TESTLAUF meldung box Die Verbindung zum Server ist unterbrochen! Das Programm wird beendet!", 30000))
                << tisch.Bericht();
            EXPECT_TRUE(tisch.AlleBeendet(20000)) << tisch.Bericht();
            EXPECT_FALSE(gast.ausgabe.contains("Der Tisch ist voll")) << tisch.Bericht();
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(AbgewiesenInDerAnmeldung(tisch, gast));
    }
}

// Players who come at the same moment: whoever the table cannot seat is
// told he was turned away and is back in the network setup, and whoever
// brings a name the table has already is asked for another one; nobody's
// program ends, and the host shows nobody who was not seated. Which of them
// comes last is the machine's choice: each outcome is checked for whoever
// it fell to.
TEST(Zutritt, GleichzeitigKommendeWerdenGesetztAbgewiesenOderUmbenannt) {
    struct Fall {
        const char* was;
        std::vector<const char*> namen;  // the players' names, one program each
        int abstand;                     // ms between their starts
        int abgewiesen;                  // how many the three seats cannot take
    };
    const Fall faelle[] = {
        {"four players for three seats", {"Gast1", "Gast2", "Gast3", "Gast4"}, 300, 1},
        {"two players of one name", {"Zwilling", "Zwilling"}, 200, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const int port = FreiesPortpaar();
        Programmtisch tisch(port);
        ASSERT_TRUE(tisch.Bereit());
        const int sitzende = static_cast<int>(f.namen.size()) - f.abgewiesen;
        // The host starts its game (and takes nobody any more) once the
        // test has seen every player seated or turned away: a busy machine's
        // slow start of the last one must not find the table playing.
        QTemporaryDir frei;
        const QString start = frei.filePath("start");
        Programmlauf& host = tisch.Starten(
            "Gastgeber", "server",
            {{"spieler", QString::number(sitzende + 1)}, {"spiele", "1"}, {"startdatei", start}});
        ASSERT_TRUE(tisch.HostLauscht(20000)) << host.ausgabe.toStdString();
        std::vector<Programmlauf*> gaeste;
        for (std::size_t i = 0; i < f.namen.size(); ++i) {
            if (i > 0) Geschrieben(host, "nie", f.abstand);
            gaeste.push_back(&tisch.Starten("Platz" + QString::number(i + 1), "client",
                                            {{"host", "127.0.0.1"}, {"spiele", "1"}, {"name", f.namen[i]}}));
        }
        const auto abgewiesene = [&] {
            int n = 0;
            for (Programmlauf* g : gaeste) n += g->ausgabe.contains("TESTLAUF meldung box Der Tisch ist voll") ? 1 : 0;
            return n;
        };
        EXPECT_TRUE(tisch.Bis(
            [&] {
                return host.ausgabe.count(" hat sich angemeldet! ***\n") >= sitzende && abgewiesene() >= f.abgewiesen;
            },
            60000))
            << tisch.Bericht();
        QFile startzeichen(start);
        ASSERT_TRUE(startzeichen.open(QIODevice::WriteOnly));
        startzeichen.close();
        // The host plays its game with those it seated and ends.
        EXPECT_TRUE(tisch.Bis([&] { return host.prozess->state() == QProcess::NotRunning; }, 60000))
            << tisch.Bericht();
        host.Lesen();
        ASSERT_EQ(host.prozess->state(), QProcess::NotRunning) << tisch.Bericht();
        int gespielt = 0;
        int weg = 0;
        int umbenannt = 0;
        for (Programmlauf* g : gaeste) {
            g->prozess->waitForFinished(f.abgewiesen > 0 ? 50 : 20000);
            g->Lesen();
            EXPECT_FALSE(g->ausgabe.contains("im handler")) << tisch.Bericht();
            // The driver reports the tricks at its ticks: the first may be skipped.
            gespielt += g->ausgabe.contains("TESTLAUF stiche 1 ") ? 1 : 0;
            umbenannt += g->ausgabe.contains("TESTLAUF meldung name Zwilling\n") ? 1 : 0;
            const qsizetype box = g->ausgabe.indexOf("TESTLAUF meldung box Der Tisch ist voll");
            if (box < 0) continue;
            ++weg;
            EXPECT_GE(g->ausgabe.indexOf("TESTLAUF fenster frmNetzanmeldung", box), 0) << tisch.Bericht();
            // Turned away, never a table that ended under him.
            EXPECT_FALSE(g->ausgabe.contains("Die Verbindung zum Server ist unterbrochen")) << tisch.Bericht();
        }
        EXPECT_EQ(gespielt, sitzende) << tisch.Bericht();
        EXPECT_EQ(weg, f.abgewiesen) << tisch.Bericht();
        // The second of one name is asked for another, whether the host
        // refused it or his greeting already showed the first.
        EXPECT_EQ(umbenannt, f.abgewiesen == 0 ? 1 : 0) << tisch.Bericht();
        EXPECT_FALSE(host.ausgabe.contains("abgemeldet")) << tisch.Bericht();
        EXPECT_FALSE(host.ausgabe.contains("im handler")) << tisch.Bericht();
    }
}

// A player who presses F1 while his client is on its way to a seat reads
// the help and still sits: the help holds up none of the greeting, and the
// waiting window comes as without it.
TEST(Zutritt, F1BeimBeitretenKostetDenSitzNicht) {
    Programmtisch tisch(FreiesPortpaar());
    ASSERT_TRUE(tisch.Bereit());
    Programmlauf& host = tisch.Starten("Gastgeber", "server", {{"spieler", "3"}, {"spiele", "1"}});
    ASSERT_TRUE(tisch.HostLauscht(20000)) << host.ausgabe.toStdString();
    Programmlauf& gast = tisch.Starten("Gast1", "client", {{"host", "127.0.0.1"}, {"hilfe", "ja"}});
    ASSERT_TRUE(tisch.Bis([&] { return gast.ausgabe.contains("TESTLAUF taste F1"); }, 60000)) << tisch.Bericht();
    EXPECT_TRUE(tisch.Bis([&] { return gast.ausgabe.contains("TESTLAUF fenster hilfe\n"); }, 60000)) << tisch.Bericht();
    EXPECT_TRUE(tisch.Bis([&] { return host.ausgabe.contains("*** Gast1 hat sich angemeldet! ***"); }, 60000))
        << tisch.Bericht();
    EXPECT_TRUE(tisch.Bis([&] { return gast.ausgabe.contains("TESTLAUF fenster frmAnmeldestatus\n"); }, 60000))
        << tisch.Bericht();
    EXPECT_FALSE(gast.ausgabe.contains("Der Tisch ist voll")) << tisch.Bericht();
    EXPECT_EQ(gast.prozess->state(), QProcess::Running) << tisch.Bericht();
}

}  // namespace
}  // namespace dozo::test
