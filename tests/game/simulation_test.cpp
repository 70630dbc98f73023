#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>

#include "computer/rechner.h"
#include "game/karten.h"
#include "game/regeln.h"
#include "game/simulation.h"
#include "game/tisch.h"

namespace dozo::test {
namespace {

struct Regelsatz {
    const char* name;
    std::function<void(Einstellungen&)> setzen;
};
void PrintTo(const Regelsatz& r, std::ostream* os) { *os << r.name; }

// The pig holder as the log gives it, 0 none.
int Schweinehirt(const Simspiel& s) {
    for (const auto& [name, wert] : s.Felder)
        if (name == "schweine") return std::stoi(wert);
    return 0;
}

// The winner of a trick recomputed from the card codes alone: the highest
// order of the winning class, a Karo-As of the pig holder above all; equal
// orders keep the earlier card, except two Dollen when the second beats the first.
int Gewinner(const Simstich& st, int spielart, int herzZehn, int hirt) {
    auto rang = [&](const Simkarte& k) {
        auto r = RangBestimmen(k.Code, spielart);
        if (k.Code == KaroAsCode && hirt != 0 && k.Sitz == hirt && spielart == 1) r.Rangwert = SchweinRang;
        return r;
    };
    const int angespielt = rang(st.Karten[0]).Farbklasse;
    int klasse = angespielt;
    for (const Simkarte& k : st.Karten)
        if (rang(k).Farbklasse == spielart) klasse = spielart;
    int best = -1, bestRang = 0;
    for (int p = 0; p < 4; ++p) {
        const auto r = rang(st.Karten[p]);
        if (r.Farbklasse != klasse) continue;
        if (best < 0 || r.Rangwert > bestRang || (r.Rangwert == bestRang && r.Rangwert == DolleRang && herzZehn == 0)) {
            best = p;
            bestRang = r.Rangwert;
        }
    }
    return st.Karten[best].Sitz;
}

void SpielPruefen(const Simspiel& s) {
    const int stiche = s.Kartenzahl / 4;
    ASSERT_EQ(static_cast<int>(s.Stiche.size()), stiche);
    std::array<std::multiset<int>, 5> rest;
    for (int sitz = 1; sitz <= 4; ++sitz) rest[sitz] = {s.Blatt[sitz].begin(), s.Blatt[sitz].end()};
    int augen = 0;
    int leader = s.Vorhand;
    for (int k = 0; k < stiche; ++k) {
        const Simstich& st = s.Stiche[k];
        SCOPED_TRACE("trick " + std::to_string(k + 1));
        ASSERT_EQ(st.Karten.size(), 4u);
        EXPECT_EQ(st.Ausspieler, leader);
        const int angespielt = RangBestimmen(st.Karten[0].Code, s.Spielart).Farbklasse;
        int stichaugen = 0;
        for (int p = 0; p < 4; ++p) {
            const Simkarte& c = st.Karten[p];
            EXPECT_EQ(c.Sitz, (leader + p - 1) % 4 + 1);
            // Every card comes from the seat's own hand, once.
            auto it = rest[c.Sitz].find(c.Code);
            ASSERT_NE(it, rest[c.Sitz].end()) << "seat " << c.Sitz << " played " << c.Code << " twice or not dealt";
            rest[c.Sitz].erase(it);
            // It follows the class led whenever the seat still held that class.
            if (p > 0 && RangBestimmen(c.Code, s.Spielart).Farbklasse != angespielt) {
                for (const int r : rest[c.Sitz])
                    EXPECT_NE(RangBestimmen(r, s.Spielart).Farbklasse, angespielt)
                        << "seat " << c.Sitz << " threw " << c.Code << " holding " << r;
            }
            stichaugen += AugenVon(c.Code);
        }
        EXPECT_EQ(st.Augen, stichaugen);
        EXPECT_EQ(st.Gewinner, Gewinner(st, s.Spielart, s.HerzZehn, Schweinehirt(s)));
        augen += st.Augen;
        leader = st.Gewinner;
    }
    EXPECT_EQ(augen, 240);
    for (const Simsonderpunkt& p : s.Sonderpunkte) {
        ASSERT_GE(p.Stich, 1);
        ASSERT_LE(p.Stich, stiche);
        EXPECT_EQ(p.Sitz, s.Stiche[p.Stich - 1].Gewinner);
    }
}

class GanzeSpiele : public ::testing::TestWithParam<Regelsatz> {};

TEST_P(GanzeSpiele, JedeKarteEinmalBedientUndRichtigGestochen) {
    for (const std::uint64_t saat : {1u, 42u, 2024u}) {
        Rechner rechner;
        Simulation sim(saat, rechner);
        GetParam().setzen(sim.tisch().Einst);
        for (int g = 0; g < 12; ++g) {
            SCOPED_TRACE("seed " + std::to_string(saat) + " game " + std::to_string(g + 1));
            const Simspiel s = sim.SpielSpielen();
            SpielPruefen(s);
            int stichaugen = 0;
            for (int sitz = 1; sitz <= 4; ++sitz) stichaugen += sim.tisch().Spieler[sitz].Stichaugen;
            EXPECT_EQ(stichaugen, 240);
            if (HasFatalFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Regeln, GanzeSpiele,
    ::testing::Values(Regelsatz{"Grundeinstellung", [](Einstellungen&) {}},
                      Regelsatz{"MitJoker", [](Einstellungen& e) { e.Joker = -1; }},
                      Regelsatz{"OhneNeunen", [](Einstellungen& e) { e.Scharfer_Lumo = -1; }},
                      Regelsatz{"ZweiSchweine", [](Einstellungen& e) { e.Zwei_Schweine = -1; }},
                      Regelsatz{"AngesagteSchweine",
                                [](Einstellungen& e) {
                                    e.Zwei_Schweine = -1;
                                    e.Schweine_ansagen = -1;
                                }},
                      Regelsatz{"ZweiteDolleUndAlleSonderpunkte",
                                [](Einstellungen& e) {
                                    e.HerzZehn = 0;
                                    e.Sopu_Dollenschlag = -1;
                                    e.Sopu_Herzstich = -1;
                                    e.Sopu_Fuchs = -1;
                                    e.Sopu_doppelfuchs = -1;
                                    e.Sopu_doppelkarlchen = -1;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Simulation, GleicheSaatGleichesProtokoll) {
    auto protokoll = [](std::uint64_t saat) {
        Rechner rechner;
        Simulation sim(saat, rechner);
        std::string text;
        for (int g = 0; g < 8; ++g) text += SimspielJson(sim.SpielSpielen()) + "\n";
        return text;
    };
    const std::string a = protokoll(7);
    EXPECT_EQ(a, protokoll(7));
    EXPECT_NE(a, protokoll(8));
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 8);
}

// Every card of every game is chosen at the same depth of the call stack: the
// move loop does not recurse, and no game starts from inside the last one.
struct Tiefenmesser : Rechner {
    std::vector<std::uintptr_t> tiefen;
    int KarteWaehlen(Tisch& t, int flag) override {
        if (flag == 0) tiefen.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
        return Rechner::KarteWaehlen(t, flag);
    }
};

TEST(Simulation, AufrufketteWaechstNicht) {
    Tiefenmesser messer;
    Simulation sim(3, messer);
    for (int g = 0; g < 20; ++g) sim.SpielSpielen();
    ASSERT_EQ(messer.tiefen.size(), 20u * 48u);
    EXPECT_EQ(*std::min_element(messer.tiefen.begin(), messer.tiefen.end()),
              *std::max_element(messer.tiefen.begin(), messer.tiefen.end()));
}

std::string FeldVon(const Simspiel& s, const std::string& name) {
    for (const auto& [n, w] : s.Felder)
        if (n == name) return w;
    return {};
}

// The log's parties are the ones the settlement counted: every seat has one,
// and the Kontra seats' tricks make the Kontra eyes. A marriage that finds
// its partner only in the last trick, and one that finds none, are among the
// games of this seed.
TEST(Simulation, ParteienWieAbgerechnet) {
    Rechner rechner;
    Simulation sim(1, rechner);
    const Tisch& t = sim.tisch();
    int imLetztenStich = 0, ohnePartner = 0;
    for (int g = 0; g < 1400; ++g) {
        const Simspiel s = sim.SpielSpielen();
        if (FeldVon(s, "ergebnis") == "null") continue;
        SCOPED_TRACE("game " + std::to_string(s.Nummer));
        int kontraAugen = 0;
        for (const Simstich& st : s.Stiche)
            if (s.Parteien[st.Gewinner] == KontraPartei) kontraAugen += st.Augen;
        for (int sitz = 1; sitz <= 4; ++sitz) EXPECT_NE(s.Parteien[sitz], Keine) << "seat " << sitz;
        EXPECT_EQ(kontraAugen, t.Parteien[KontraPartei].ParteiAugen);
        const std::string h = FeldVon(s, "hochzeit");
        if (h.find("\"spieler\":0,") != std::string::npos) continue;
        if (h.find("\"klaerungsstich\":" + std::to_string(s.Kartenzahl / 4) + "}") != std::string::npos) ++imLetztenStich;
        if (h.find("\"klaerungsstich\":0}") != std::string::npos) ++ohnePartner;
    }
    EXPECT_GT(imLetztenStich, 0);
    EXPECT_GT(ohnePartner, 0);
}

// Partien of every length a settings file may ask for, played through.
// Past the 96 games of the per-game table a game is settled by points: with
// 30 points to pass, a partie of 100 games ends at game 97; with 999 it goes
// on until a total passes 999. Each settled game credits its points to the
// totals, past game 96 as before it.
TEST(Simulation, PartienJederLaenge) {
    const struct Fall {
        int endeNach, endeBei;
        int laenge;  // games of each partie; 0: by points past the table
    } faelle[] = {{100, 30, 97}, {999, 999, 0}, {96, 30, 96}, {-99, 30, 1}};
    // Four numbers of the log line after the key.
    auto vier = [](const Simspiel& s, const std::string& feld, const char* schluessel) {
        std::array<int, 4> w{};
        const std::string text = FeldVon(s, feld);
        const std::size_t pos = text.find(schluessel);
        EXPECT_NE(pos, std::string::npos) << text;
        if (pos == std::string::npos) return w;
        EXPECT_EQ(std::sscanf(text.c_str() + pos + std::strlen(schluessel), "[%d,%d,%d,%d]", &w[0], &w[1], &w[2],
                              &w[3]),
                  4)
            << text;
        return w;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("Ende_nach " + std::to_string(f.endeNach) + ", Ende_bei " + std::to_string(f.endeBei));
        Rechner rechner;
        Simulation sim(11, rechner);
        sim.tisch().Einst.Ende_nach = f.endeNach;
        sim.tisch().Einst.Ende_bei = f.endeBei;
        std::string partie = "1";
        std::array<int, 4> stand{};  // the totals before the next game
        int letzte = 0;              // the last settled game of the partie
        int partien = 0, spaete = 0;
        for (int g = 0; partien < 2; ++g) {
            ASSERT_LT(g, 5000);
            const Simspiel s = sim.SpielSpielen();
            if (FeldVon(s, "partie") != partie) {
                // The partie before ended with its last settled game.
                ++partien;
                partie = FeldVon(s, "partie");
                if (f.laenge > 0) {
                    EXPECT_EQ(letzte, f.laenge);
                } else {
                    EXPECT_GT(letzte, 97);
                    EXPECT_GT(std::ranges::max(stand), f.endeBei);
                }
                stand = {};
                letzte = 0;
            }
            if (FeldVon(s, "ergebnis") == "null") continue;  // a thrown-in deal
            const int nummer = std::stoi(FeldVon(s, "spielnummer"));
            ASSERT_EQ(nummer, letzte + 1);
            // A partie by points past the table goes on while no total passed the mark.
            if (f.laenge == 0 && letzte > 96) {
                EXPECT_LE(std::ranges::max(stand), f.endeBei);
            }
            const auto punkte = vier(s, "ergebnis", "\"punkte\":");
            const auto gesamt = vier(s, "gesamt", "");
            for (int sitz = 0; sitz < 4; ++sitz) EXPECT_EQ(gesamt[sitz], stand[sitz] + punkte[sitz]) << sitz;
            spaete += nummer > 96 && std::ranges::max(punkte) > 0;
            stand = gesamt;
            letzte = nummer;
            if (HasFailure()) return;
        }
        if (f.laenge == 0 || f.laenge > 96) {
            EXPECT_GT(spaete, 0) << "games past 96 credited their points";
        }
    }
}

TEST(SimspielJson, SchluesselUndZeichen) {
    Simspiel s;
    s.Nummer = 3;
    s.Vorhand = 2;
    s.Kartenzahl = 48;
    s.Spielart = 1;
    s.Stiche.push_back({2, {{2, 6, "VH\"1"}, {3, 25, ""}, {4, 1, "a\\b"}, {1, 24, "Ü"}}, 3, 22});
    s.Sonderpunkte.push_back({1, 3, 10, 1});
    s.Felder.emplace_back("eingeworfen", "null");
    const std::string j = SimspielJson(s);
    EXPECT_EQ(j.find('\n'), std::string::npos);
    EXPECT_NE(j.find(R"("tricks":[{"leader":2,"cards":[[2,6,"VH\"1"],[3,25,""],[4,1,"a\\b"],[1,24,"Ü"]],)"
                     R"("winner":3,"eyes":22}])"),
              std::string::npos)
        << j;
    EXPECT_NE(j.find(R"("sonderpunkte":[{"trick":1,"seat":3,"art":10,"wert":1}],"eingeworfen":null})"),
              std::string::npos)
        << j;
    EXPECT_EQ(j.rfind(R"({"game":3,"vorhand":2,"kartenzahl":48,"spielart":1,"solo":false,"solist":0,)", 0), 0u);
}

}  // namespace
}  // namespace dozo::test
