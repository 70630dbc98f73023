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
}

INSTANTIATE_TEST_SUITE_P(Ansturm, Fremdehost,
                         ::testing::Values(Ansturmfall{"TausendKurzeUndVierStumme", 1000, 4},
                                           Ansturmfall{"SechsStumme", 0, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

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

}  // namespace
}  // namespace dozo::test
