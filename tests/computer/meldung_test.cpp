// The reason messages of the follow routines in explanation mode, over
// seeded whole games: each message that names a rule code begins in the form
// its routine gives it, carries the code recorded for the card, and a reason
// follows the code. The texts are put together only in explanation mode, so a
// lost prefix, code or reason shows only here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computer/rechner.h"
#include "game/simulation.h"
#include "game/tisch.h"

using namespace dozo;

namespace {

struct Eintrag {
    std::string routine, code, text, regelcode;
};

class Sammler : public Erklaerung {
public:
    const Tisch* t = nullptr;
    std::vector<Eintrag> liste;
    void Meldung(Kanal kanal, const std::string& routine, const std::string& code, const std::string& text) override {
        if (kanal == Kanal::Box && !code.empty()) liste.push_back({routine, code, text, t->Zensus.Regelcode});
    }
};

struct Form {
    const char* routine;
    std::string (*kopf)(const std::string& code);
};

std::string TrumpfKopf(const std::string& c) { return "Mld.(Trumpf_bedienen):" + c + " "; }
std::string StechenKopf(const std::string& c) {
    const bool doppelpunkt = c == "DH23" || c == "DH38" || c == "DH56" || c == "DH70";
    return "Mld.(stechen_oder_abwerfen)" + std::string(doppelpunkt ? ":" : ".") + c + " ";
}
std::string BedienenKopf(const std::string& c) {
    // The marriage announcer's smear carries the ruff routine's head.
    if (c == "ZH0136" || c == "DH0236") return "Mld.(stechen_oder_abwerfen)." + c + " ";
    return "Mld." + c + " ";
}
std::string AbwerfenKopf(const std::string& c) { return "Mld.(abwerfen):" + c + " "; }

TEST(Erklaerung, EveryFollowReasonBeginsWithItsRoutinesHeadAndCode) {
    const Form formen[] = {
        {"Trumpf_bedienen", TrumpfKopf},
        {"stechen_oder_abwerfen", StechenKopf},
        {"FarbeBedienen", BedienenKopf},
        {"abwerfen", AbwerfenKopf},
    };
    Rechner rechner;
    Simulation sim(1, rechner);
    Sammler sammler;
    sammler.t = &sim.tisch();
    sim.tisch().Programmmodus = 1;
    sim.tisch().ports.erklaerung = &sammler;
    for (int g = 0; g < 150; ++g) sim.SpielSpielen();

    for (const Form& f : formen) {
        int gesehen = 0;
        for (const Eintrag& e : sammler.liste) {
            if (e.routine != f.routine) continue;
            ++gesehen;
            const std::string kopf = f.kopf(e.code);
            EXPECT_EQ(e.text.rfind(kopf, 0), 0u) << f.routine << ": " << e.text;
            EXPECT_GT(e.text.size(), kopf.size()) << f.routine << " " << e.code << " without a reason";
            EXPECT_EQ(e.regelcode, e.code) << f.routine << ": the recorded code differs from the message's";
        }
        EXPECT_GT(gesehen, 20) << f.routine << " gave too few reasons to check";
    }
}

}  // namespace
