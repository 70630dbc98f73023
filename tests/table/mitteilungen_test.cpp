// The notices: a box asked from a handler waits for the event loop, the boxes
// come one at a time in their order, never over another box, and a flood of
// them stays bounded.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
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

struct Notizen : ::testing::Test {
    bool frei = true;
    Mitteilungsschlange schlange{[this] { return frei; }};
    std::vector<std::string> gezeigt;  // each box, with the handler it was shown in
    std::function<void()> Box(const std::string& name) {
        return [this, name] {
            const char* r = Ereignisrahmen::Aktuell();
            gezeigt.push_back(name + (r ? std::string(" in ") + r : std::string()));
        };
    }
};

TEST_F(Notizen, OhneHandlerSofort) {
    schlange.Anstellen(Box("a"));
    EXPECT_EQ(gezeigt, std::vector<std::string>{"a"});
}

TEST_F(Notizen, AusDemHandlerNachherInIhrerReihenfolge) {
    {
        Ereignisrahmen r("SitzGetrennt");
        schlange.Anstellen(Box("a"));
        schlange.Anstellen(Box("b"));
        EXPECT_TRUE(gezeigt.empty()) << "nothing inside the handler";
    }
    // Asked by the flow while two wait: it comes after them.
    schlange.Anstellen(Box("c"));
    EXPECT_TRUE(gezeigt.empty());
    ASSERT_TRUE(Bis([&] { return gezeigt.size() == 3; }));
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(schlange.Wartend(), 0u);
}

TEST_F(Notizen, NieUeberEinerAnderenBoxUndNieZweiAufeinander) {
    frei = false;
    {
        Ereignisrahmen r("Begruessung");
        schlange.Anstellen([this] {
            gezeigt.push_back("erste");
            // While the first is open, the event loop turns in it.
            Laufen(3 * Mitteilungsschlange::Takt);
            gezeigt.push_back("erste zu");
        });
        schlange.Anstellen(Box("zweite"));
    }
    Laufen(3 * Mitteilungsschlange::Takt);
    EXPECT_TRUE(gezeigt.empty()) << "another box is in front";
    frei = true;
    ASSERT_TRUE(Bis([&] { return gezeigt.size() == 3; }));
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"erste", "erste zu", "zweite"})) << "the second after the first closed";
}

TEST_F(Notizen, EineFlutBleibtBeschraenkt) {
    {
        Ereignisrahmen r("SitzFehler");
        for (int i = 0; i < 1000; ++i) schlange.Anstellen(Box(std::to_string(i)));
    }
    EXPECT_EQ(schlange.Wartend(), Mitteilungsschlange::MaxWartend);
    ASSERT_TRUE(Bis([&] { return schlange.Wartend() == 0; }));
    ASSERT_EQ(gezeigt.size(), Mitteilungsschlange::MaxWartend);
    EXPECT_EQ(gezeigt.front(), "0") << "the first ones are kept";
}

}  // namespace
}  // namespace dozo
