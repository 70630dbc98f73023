// The notices: a box asked from a handler waits for the event loop, the boxes
// come one at a time in their order, never over another box, a flood of
// them stays bounded without losing one that carries something, and the
// notices of an owner that is gone are forgotten.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/mitteilung.h"
#include "table/mitteilungen.h"

namespace dozo {
namespace {

// Turns the event loop for a while.
void Laufen(int ms) {
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// Turns the event loop until the condition holds or the time is up.
bool Bis(const std::function<bool()>& bedingung, int ms = 10000) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms) return false;
        Laufen(5);
    }
    return true;
}

// Long enough for a queue that polled to have looked several times.
constexpr int Weile = 150;

struct Notizen : ::testing::Test {
    bool frei = true;
    int gefragt = 0;  // how often the queue asked whether a box may open
    Mitteilungsschlange schlange{[this] {
        ++gefragt;
        return frei;
    }};
    Eigner eigner;
    std::vector<std::string> gezeigt;  // each box, with the handler it was shown in
    std::function<void()> Box(const std::string& name) {
        return [this, name] {
            const char* r = schlange.Lage().Aktuell();
            gezeigt.push_back(name + (r ? std::string(" in ") + r : std::string()));
        };
    }
    void Melden(const std::string& name) { schlange.Melden(eigner, name, Box(name)); }
    std::size_t Anzahl(const std::string& name) const { return std::count(gezeigt.begin(), gezeigt.end(), name); }
};

TEST_F(Notizen, OhneHandlerSofort) {
    schlange.Anstellen(eigner, Box("a"));
    Melden("b");
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Notizen, SofortNurWennKeineBoxVorneIst) {
    frei = false;
    schlange.Anstellen(eigner, Box("a"));
    EXPECT_TRUE(gezeigt.empty()) << "a box is in front";
    EXPECT_EQ(schlange.Wartend(), 1u);
    frei = true;
    schlange.Nachsehen();
    ASSERT_TRUE(Bis([&] { return gezeigt.size() == 1; }));
    EXPECT_EQ(gezeigt.front(), "a");
}

TEST_F(Notizen, AusDemHandlerNachherInIhrerReihenfolge) {
    {
        Ereignisrahmen r(schlange.Lage(), "SitzGetrennt");
        schlange.Anstellen(eigner, Box("a"));
        Melden("b");
        EXPECT_TRUE(gezeigt.empty()) << "nothing inside the handler";
    }
    // Asked by the flow while two wait: it comes after them.
    schlange.Anstellen(eigner, Box("c"));
    EXPECT_TRUE(gezeigt.empty());
    ASSERT_TRUE(Bis([&] { return gezeigt.size() == 3; }));
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(schlange.Wartend(), 0u);
}

TEST_F(Notizen, NieUeberEinerAnderenBoxUndNieZweiAufeinander) {
    frei = false;
    {
        Ereignisrahmen r(schlange.Lage(), "Begruessung");
        schlange.Anstellen(eigner, [this] {
            gezeigt.push_back("erste");
            // While the first is open, the event loop turns in it.
            Laufen(Weile);
            gezeigt.push_back("erste zu");
        });
        schlange.Anstellen(eigner, Box("zweite"));
    }
    Laufen(Weile);
    EXPECT_TRUE(gezeigt.empty()) << "another box is in front";
    frei = true;
    schlange.Nachsehen();
    ASSERT_TRUE(Bis([&] { return gezeigt.size() == 3; }));
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"erste", "erste zu", "zweite"})) << "the second after the first closed";
}

TEST_F(Notizen, EineFlutBleibtBeschraenkt) {
    {
        Ereignisrahmen r(schlange.Lage(), "SitzFehler");
        for (int i = 0; i < 1000; ++i) {
            Melden(std::to_string(i));
            // The same notice again and again waits once.
            Melden("gleich");
            // A question amid the flood: it carries its answer.
            if (i == 3) schlange.Anstellen(eigner, Box("frage"));
        }
        EXPECT_EQ(schlange.Wartend(), Mitteilungsschlange::MaxWartend + 1) << "the plain ones are bounded";
    }
    ASSERT_TRUE(Bis([&] { return schlange.Wartend() == 0; }));
    EXPECT_EQ(gezeigt.size(), Mitteilungsschlange::MaxWartend + 1);
    EXPECT_EQ(Anzahl("frage"), 1u) << "the question is never dropped";
    EXPECT_EQ(gezeigt.front(), "frage") << "the older plain ones gave way to it";
    EXPECT_EQ(Anzahl("gleich"), 1u);
    EXPECT_EQ(Anzahl("0"), 0u) << "the oldest plain ones gave way";
    EXPECT_EQ(Anzahl("999"), 1u) << "the newest are kept";
}

TEST_F(Notizen, GleichesVonVerschiedenenEignernBleibtGetrennt) {
    Eigner anderer;
    {
        Ereignisrahmen r(schlange.Lage(), "SitzFehler");
        Melden("a");
        schlange.Melden(anderer, "a", Box("a"));
        Melden("a");
    }
    ASSERT_TRUE(Bis([&] { return schlange.Wartend() == 0 && !gezeigt.empty(); }));
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"a", "a"}));
}

TEST_F(Notizen, OhneEignerNichtMehr) {
    {
        auto weg = std::make_unique<Eigner>();
        Ereignisrahmen r(schlange.Lage(), "Tischeroeffnung");
        schlange.Anstellen(*weg, Box("weg"));
        schlange.Melden(*weg, "auch weg", Box("auch weg"));
        Melden("bleibt");
        // Each holder is an owner of its own: a copy does not keep one alive.
        const Eigner kopie = *weg;
        schlange.Anstellen(kopie, Box("kopie"));
        weg.reset();
    }
    ASSERT_TRUE(Bis([&] { return schlange.Wartend() == 0; }));
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"bleibt"}));
}

TEST_F(Notizen, SiehtErstNachDemAeusserstenHandlerNach) {
    {
        Ereignisrahmen aussen(schlange.Lage(), "SitzDaten");
        {
            Ereignisrahmen innen(schlange.Lage(), "Verloren");
            Melden("a");
        }
        // A handler that turns the event loop (as a test's box port may):
        // nothing shows while it runs.
        Laufen(Weile);
        EXPECT_TRUE(gezeigt.empty());
    }
    ASSERT_TRUE(Bis([&] { return gezeigt.size() == 1; }));
    EXPECT_EQ(gezeigt.front(), "a");
}

TEST_F(Notizen, WartetOhneZuFragen) {
    frei = false;
    {
        Ereignisrahmen r(schlange.Lage(), "SitzFehler");
        Melden("a");
    }
    // The event loop turns for a while without a reason to look again.
    int takte = 0;
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, [&] { ++takte; });
    uhr.start(10);
    ASSERT_TRUE(Bis([&] { return takte >= 30; }));
    EXPECT_LE(gefragt, 1) << "it looked while nothing had changed";
    EXPECT_TRUE(gezeigt.empty());
}

// With the program's own rule: the box in front is a real one.
TEST(NotizenVorEinerBox, KommtWennSieZugeht) {
    int gefragt = 0;
    std::vector<std::string> gezeigt;
    QMessageBox vorne(QMessageBox::Information, "Titel", "vorne");
    Mitteilungsschlange schlange{[&] {
        ++gefragt;
        const bool offen = BoxVorne();
        // The box is answered once the queue has found it in front.
        if (offen && gefragt == 1)
            QTimer::singleShot(0, &vorne, [&] {
                EXPECT_TRUE(gezeigt.empty()) << "shown while the box is open";
                vorne.accept();
            });
        return !offen;
    }};
    Eigner eigner;
    {
        Ereignisrahmen r(schlange.Lage(), "SitzFehler");
        schlange.Melden(eigner, "a", [&] { gezeigt.push_back(BoxVorne() ? "a über einer Box" : "a"); });
    }
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, &vorne, &QMessageBox::reject);
    notbremse.start(10000);
    vorne.exec();
    ASSERT_TRUE(Bis([&] { return gezeigt.size() == 1; }));
    EXPECT_EQ(gezeigt.front(), "a");
    EXPECT_EQ(gefragt, 2) << "once in front of the box, once after it closed";
}

// A handler connected through Behandler runs in a frame of its own in the
// notices the ports name when it runs, not when it was connected; it takes
// the signal's argument when it asks for it, and a temporary pointer to the
// notices, gone by the time the handler runs, is refused at compile time.
struct Leer {
    void operator()() const {}
};
template <class P>
concept BehandlerNimmt = requires(P&& p) { Behandler(std::forward<P>(p), "x", Leer{}); };
static_assert(BehandlerNimmt<Mitteilungen*&>);
static_assert(!BehandlerNimmt<Mitteilungen*>);

TEST(Behandler, RunsInTheNoticesNamedWhenItRunsWithOrWithoutTheArgument) {
    Mitteilungsschlange a, b;
    Mitteilungen* wo = &a;
    QObject quelle;
    std::vector<std::string> gesehen;
    auto rahmen = [&] {
        const char* in_a = a.Lage().Aktuell();
        const char* in_b = b.Lage().Aktuell();
        return std::string(in_a ? std::string(" a:") + in_a : "") + (in_b ? std::string(" b:") + in_b : "");
    };
    QObject::connect(&quelle, &QObject::objectNameChanged, &quelle,
                     Behandler(wo, "Name", [&](const QString& n) { gesehen.push_back(n.toStdString() + rahmen()); }));
    QObject::connect(&quelle, &QObject::objectNameChanged, &quelle,
                     Behandler(wo, "Ohne", [&] { gesehen.push_back("ohne" + rahmen()); }));
    quelle.setObjectName("eins");
    wo = &b;
    quelle.setObjectName("zwei");
    EXPECT_EQ(gesehen, (std::vector<std::string>{"eins a:Name", "ohne a:Ohne", "zwei b:Name", "ohne b:Ohne"}));
    EXPECT_EQ(a.Lage().Aktuell(), nullptr) << "the frame ends with the handler";
}

}  // namespace
}  // namespace dozo
