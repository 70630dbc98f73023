// Whole network games between copies of the program on 127.0.0.1: a host and
// its clients open and join the table through the new-partie dialog and play
// by the same clicks a player makes. Every program must have seen the same
// cards in every trick and end with the same totals.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include "app/programme.h"

namespace dozo::test {
namespace {

// The longest the programs may go without a step (a trick, a window, a chat
// line, an end) before the party counts as hung; a whole party has no time
// of its own but the test's limit.
constexpr int Stillstand = 60000;

std::string Text(const QStringList& z) { return z.join(QChar(10)).toStdString(); }

// The trick and totals lines of a result file, without the boxes only one
// program shows and the chat.
QStringList Spielzeilen(const QStringList& z) {
    QStringList r;
    for (const QString& s : z)
        if (!s.startsWith("box ") && !s.startsWith("chat ")) r << s;
    return r;
}

// The chat lines, in an order of their own: each program adds its own line
// when it sends it, the others' when they arrive.
QStringList Chatzeilen(const QStringList& z) {
    QStringList r = z.filter(QRegularExpression("^chat "));
    r.sort();
    return r;
}

QList<QPair<QString, QString>> Antworten(const QString& name, QList<QPair<QString, QString>> werte) {
    werte.append(qMakePair(QString("spiele"), QString("2")));
    werte.append(qMakePair(QString("chat"), QString::fromUtf8("Grüß euch von ") + name));
    return werte;
}

struct Tischfall {
    const char* name;
    int gaeste;
};
void PrintTo(const Tischfall& f, std::ostream* os) { *os << f.name; }

class Netzspiel : public ::testing::TestWithParam<Tischfall> {};

TEST_P(Netzspiel, AlleProgrammeSehenDieselbenZweiSpieleUndDenselbenChat) {
    const Tischfall fall = GetParam();
    Programmtisch tisch(FreiesPortpaar());
    ASSERT_TRUE(tisch.Bereit());
    Programmlauf& host = tisch.Starten("Gastgeber", "server", Antworten("Gastgeber", {{"spieler", QString::number(fall.gaeste + 1)}}));
    ASSERT_TRUE(tisch.HostLauscht(20000)) << host.ausgabe.toStdString();
    std::vector<Programmlauf*> gaeste;
    QStringList chat{QString::fromUtf8("chat <Gastgeber> Grüß euch von Gastgeber")};
    for (int i = 1; i <= fall.gaeste; ++i) {
        const QString name = QString("Gast%1").arg(i);
        gaeste.push_back(&tisch.Starten(name, "client", Antworten(name, {{"host", "127.0.0.1"}})));
        chat << QString::fromUtf8("chat <%1> Grüß euch von %1").arg(name);
    }
    chat.sort();
    ASSERT_TRUE(tisch.AlleBeendet(Stillstand)) << tisch.Bericht();

    const QStringList h = host.Zeilen();
    ASSERT_EQ(h.filter("stich ").size(), 24) << Text(h) << host.ausgabe.right(3000).toStdString();
    ASSERT_EQ(h.filter("punkte 2 ").size(), 1) << Text(h);
    EXPECT_TRUE(h.filter("box ").isEmpty()) << Text(h);
    EXPECT_EQ(Text(Chatzeilen(h)), Text(chat));
    // No program opened a window inside a socket's, timer's or IRC handler.
    EXPECT_FALSE(host.ausgabe.contains("fenster im handler")) << tisch.Bericht();
    for (Programmlauf* g : gaeste) EXPECT_FALSE(g->ausgabe.contains("fenster im handler")) << tisch.Bericht();
    // Each guest's chat welcomed it once, though its chat connection was
    // paired only after the greeting.
    for (Programmlauf* g : gaeste)
        EXPECT_EQ(g->ausgabe.count("TESTLAUF chat *** Willkommen in der Dozorudizo-Runde ***\n"), 1) << tisch.Bericht();
    for (Programmlauf* g : gaeste) {
        const QStringList z = g->Zeilen();
        EXPECT_EQ(Text(Spielzeilen(z)), Text(Spielzeilen(h))) << g->name.toStdString() << "\n" << g->ausgabe.right(3000).toStdString();
        EXPECT_EQ(Text(Chatzeilen(z)), Text(chat)) << g->name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Tische, Netzspiel,
                         ::testing::Values(Tischfall{"EinGast", 1}, Tischfall{"DreiGaeste", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A client killed in the middle of the first game: the host tells its player,
// a computer player takes the seat, and the host and the other clients play
// that game and the next to their ends, alike.
TEST(NetzspielAusfall, EinGetoeteterGastWirdVomComputerErsetzt) {
    Programmtisch tisch(FreiesPortpaar());
    ASSERT_TRUE(tisch.Bereit());
    Programmlauf& host = tisch.Starten("Gastgeber", "server", {{"spieler", "4"}, {"spiele", "2"}});
    ASSERT_TRUE(tisch.HostLauscht(20000)) << host.ausgabe.toStdString();
    Programmlauf& g1 = tisch.Starten("Gast1", "client", {{"host", "127.0.0.1"}, {"spiele", "2"}});
    Programmlauf& g2 = tisch.Starten("Gast2", "client", {{"host", "127.0.0.1"}, {"spiele", "2"}});
    Programmlauf& g3 = tisch.Starten("Gast3", "client", {{"host", "127.0.0.1"}, {"spiele", "2"}});
    bool getoetet = false;
    const bool beendet = tisch.AlleBeendet(Stillstand, [&] {
        if (!getoetet && g2.ausgabe.contains("TESTLAUF stiche 1 4\n")) {
            g2.prozess->kill();  // no goodbye: the socket just goes
            getoetet = true;
        }
    });
    ASSERT_TRUE(getoetet) << tisch.Bericht();
    ASSERT_TRUE(beendet) << tisch.Bericht();

    const QStringList h = host.Zeilen();
    EXPECT_EQ(Text(h.filter("box ")), "box Die Verbindung wurde von Gast2 getrennt!");
    // The box came after the socket's handler, from the event loop.
    EXPECT_FALSE(host.ausgabe.contains("fenster im handler")) << host.ausgabe.right(3000).toStdString();
    ASSERT_EQ(h.filter("stich ").size(), 24) << Text(h);
    ASSERT_EQ(h.filter("punkte 2 ").size(), 1) << Text(h);
    EXPECT_EQ(Text(Spielzeilen(g1.Zeilen())), Text(Spielzeilen(h))) << g1.ausgabe.right(3000).toStdString();
    EXPECT_EQ(Text(Spielzeilen(g3.Zeilen())), Text(Spielzeilen(h))) << g3.ausgabe.right(3000).toStdString();
    EXPECT_TRUE(g2.Zeilen().isEmpty());
}

}  // namespace
}  // namespace dozo::test

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
