// Strangers at a real host program: a thousand connections that close at
// once, silent ones on every seat and beside the table, and then a real
// client program that must still get its seat; and a real client program
// that a host turns away. The programs answer every box they are shown and
// report it, so a box the host shows for nobody is seen.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <filesystem>
#include <memory>
#include <string>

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

// Waits until the program wrote the text, or the time is up.
bool Geschrieben(Programmlauf& p, const QByteArray& text, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        p.prozess->waitForReadyRead(50);
        p.Lesen();
        if (p.ausgabe.contains(text)) return true;
        if (p.prozess->state() != QProcess::Running) return false;
    }
    return false;
}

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
        ASSERT_EQ(w.Befehl("senden " + QByteArray("Name:~&~").toHex().toStdString()), "ok");
    }
    Skript reihe({"reihe", QString::number(port), "30", "250"});
    Programmlauf& gast = tisch.Starten("Gast1", "client", {{"host", "127.0.0.1"}, {"spiele", "1"}});
    EXPECT_TRUE(Geschrieben(gast, "TESTLAUF stiche 1 1\n", 90000)) << tisch.Bericht();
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

// A host that greets the client and closes the connection before it took
// its name turned the client away, as one that closes before any greeting:
// the player is told so and is back in the network setup. Once the name is
// given, the close is the loss of the table, and the program ends.
TEST(Fremdehost, VorDemNamenGeschlossenIstAbgewiesen) {
    struct Fall {
        const char* was;
        QByteArray gruss;
        int ms;           // how long the host waits before it closes
        bool abgewiesen;  // else the table is lost and the program ends
    };
    const QByteArray anfang = "Netzt2~&~Serve3Wirt~&~CompN3~&~";
    const Fall faelle[] = {
        {"greeted, no name question", anfang, 300, true},
        // The host's name is the client's own: its player is asked for
        // another one, and the host closes while the box is open.
        {"greeted, the player chooses another name", "Netzt2~&~Serve3Gast1~&~CompN3~&~Name?x~&~", 1500, true},
        {"greeted and named", anfang + "Name?x~&~", 1500, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Skript host({"abweisen", QString::fromLatin1(f.gruss.toHex()), QString::number(f.ms)});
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

}  // namespace
}  // namespace dozo::test
