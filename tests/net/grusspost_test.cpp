// The greeting's chat line of a seat and the seat's chat connection, in
// every order the network can bring them: the line goes once per greeting,
// and only to the connection with that greeting's key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/grusspost.h"

namespace dozo {
namespace {

constexpr const char* Willkommen = "*** Willkommen in der Dozorudizo-Runde ***";

// One seat's events: G the greeting's line, P the connection paired (again
// after a drop: the client builds it anew with the same key), D the
// connection dropped.
struct Sitzlauf {
    Grusspost post;
    bool steht = false;
    std::vector<std::string> gesendet;
    void Ereignis(char e, const std::string& schluessel = "k1") {
        std::string raus;
        if (e == 'G') raus = post.Gruss(3, schluessel, Willkommen, steht);
        if (e == 'P') {
            steht = true;
            raus = post.Gepaart(3, schluessel);
        }
        if (e == 'D') steht = false;
        if (!raus.empty()) gesendet.push_back(raus);
    }
};

TEST(Grusspost, EinmalProGrussInJederReihenfolge) {
    for (std::string folge : {"GPPD", "GPPDD", "GPPPDD"}) {
        std::sort(folge.begin(), folge.end());
        do {
            Sitzlauf s;
            // Whether the line met a standing connection: at the greeting, or
            // by a pairing after it.
            bool erreichbar = false, gegruesst = false, steht = false;
            for (char e : folge) {
                if (e == 'G') {
                    gegruesst = true;
                    erreichbar = erreichbar || steht;
                }
                if (e == 'P') {
                    steht = true;
                    erreichbar = erreichbar || gegruesst;
                }
                if (e == 'D') steht = false;
                s.Ereignis(e);
            }
            EXPECT_EQ(s.gesendet.size(), erreichbar ? 1u : 0u) << folge;
            if (erreichbar) {
                EXPECT_EQ(s.post.StandVon(3), Grusspost::Stand::Zugestellt) << folge;
            }
        } while (std::next_permutation(folge.begin(), folge.end()));
    }
}

// A line is its own greeting's: a connection of another key gets none of
// it, and a seat emptied forgets it.
TEST(Grusspost, NurDieVerbindungDesEigenenSchluessels) {
    struct Fall {
        const char* was;
        std::vector<std::pair<char, std::string>> folge;  // L: the seat emptied
        std::size_t gesendet;
    } faelle[] = {
        {"another key paired", {{'G', "k1"}, {'P', "k2"}}, 0},
        {"the new holder's own greeting", {{'G', "k1"}, {'P', "k2"}, {'G', "k2"}}, 1},
        {"the seat emptied before the pairing", {{'G', "k1"}, {'L', ""}, {'P', "k1"}}, 0},
        {"a new greeting after the seat was emptied", {{'G', "k1"}, {'P', "k1"}, {'L', ""}, {'G', "k2"}, {'P', "k2"}}, 2},
        {"a connection of the old key stands at the new greeting", {{'P', "k1"}, {'G', "k2"}}, 0},
    };
    for (const Fall& f : faelle) {
        Sitzlauf s;
        for (const auto& [e, schluessel] : f.folge)
            if (e == 'L')
                s.post.Leeren(3);
            else
                s.Ereignis(e, schluessel);
        EXPECT_EQ(s.gesendet.size(), f.gesendet) << f.was;
    }
}

}  // namespace
}  // namespace dozo
