#include <gtest/gtest.h>

#include <functional>

#include "game/mensch.h"
#include "game/bedienen.h"
#include "spieltisch.h"

namespace dozo::test {
namespace {

// Seat 4 led the card; seat 1 (the human) is to move with the hand given.
void MenschAmZug(Spieltisch& st, const std::vector<int>& hand, int gespielt, int spielart = 1) {
    st.Austeilen(hand, {}, {}, {gespielt}, spielart);
    st.StichLegen(4, {gespielt});
}

struct Bedienfall {
    const char* name;
    int spielart;
    int gespielt;  // 0: seat 1 leads
    std::vector<int> hand;
    int geklickt;
    bool erlaubt;
};
void PrintTo(const Bedienfall& f, std::ostream* os) { *os << f.name; }

class Bedienpflicht : public ::testing::TestWithParam<Bedienfall> {};

TEST_P(Bedienpflicht, WieDieFarbklassen) {
    const Bedienfall& f = GetParam();
    Spieltisch st;
    if (f.gespielt) {
        MenschAmZug(st, f.hand, f.gespielt, f.spielart);
    } else {
        st.Austeilen(f.hand, {}, {}, {}, f.spielart);
        st.t.AmZug = 1;
    }
    const int slot = st.Slot(1, f.geklickt);
    EXPECT_EQ(BedienpflichtPruefen(st.t, slot), f.erlaubt ? 0 : -1);
    // The computer seats follow the same rule.
    EXPECT_EQ(KarteErlaubt(st.t, slot), f.erlaubt);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Bedienpflicht,
    ::testing::Values(
        Bedienfall{"Frei_Farbe", 1, PikNeun, {HerzAs, KaroNeun, KreuzKoenig}, HerzAs, true},
        Bedienfall{"FreiDarfStechen", 1, PikNeun, {HerzAs, KaroNeun, KreuzKoenig}, KaroNeun, true},
        Bedienfall{"TrumpfMitDame", 1, KaroKoenig, {KreuzDame, PikAs}, KreuzDame, true},
        Bedienfall{"TrumpfNichtMitFarbe", 1, KaroKoenig, {KreuzDame, PikAs}, PikAs, false},
        Bedienfall{"TrumpfMitDolle", 1, KaroKoenig, {HerzZehn, HerzAs}, HerzZehn, true},
        Bedienfall{"TrumpfNichtMitHerzAs", 1, KaroKoenig, {HerzZehn, HerzAs}, HerzAs, false},
        Bedienfall{"TrumpfMitJoker", 1, KaroKoenig, {Joker, PikNeun}, Joker, true},
        Bedienfall{"TrumpfNichtNebenJoker", 1, KaroKoenig, {Joker, PikNeun}, PikNeun, false},
        Bedienfall{"HerzNichtMitDolle", 1, HerzKoenig, {HerzZehn, HerzNeun}, HerzZehn, false},
        Bedienfall{"HerzMitHerz", 1, HerzKoenig, {HerzZehn, HerzNeun}, HerzNeun, true},
        Bedienfall{"DolleZaehltNichtAlsHerz", 1, HerzKoenig, {HerzZehn, PikAs}, PikAs, true},
        Bedienfall{"PikDameZaehltNichtAlsPik", 1, PikNeun, {PikDame, KreuzAs}, KreuzAs, true},
        Bedienfall{"BubenSoloDameIstPik", 5, PikNeun, {PikDame, PikBube}, PikDame, true},
        Bedienfall{"BubenSoloBubeIstKeinPik", 5, PikNeun, {PikDame, PikBube}, PikBube, false},
        Bedienfall{"OhneTrumpfJokerIstKaro", 8, KaroKoenig, {Joker, PikNeun}, PikNeun, false},
        Bedienfall{"Ausspiel", 1, 0, {HerzAs, KaroNeun}, HerzAs, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct Textfall {
    const char* name;
    int deck;  // Kartenbild
    int spielart;
    int joker;
    int gespielt;
    std::vector<int> hand;
    int geklickt;
    int eroeffnung;
    int schweinebesitzer;
    const char* text1;
    const char* text2;
};
void PrintTo(const Textfall& f, std::ostream* os) { *os << f.name; }

class Fehlbedienungstexte : public ::testing::TestWithParam<Textfall> {};

TEST_P(Fehlbedienungstexte, WieDieTabelle) {
    const Textfall& f = GetParam();
    Spieltisch st;
    st.t.Einst.Kartenbild = f.deck;
    st.t.Einst.Spielername[4] = "Anna";
    st.t.Regeln.Joker = f.joker;
    MenschAmZug(st, f.hand, f.gespielt, f.spielart);
    st.t.Schweinebesitzer = f.schweinebesitzer;
    const int slot = st.Slot(1, f.geklickt);
    ASSERT_EQ(BedienpflichtPruefen(st.t, slot), -1);
    const auto vorher = st.t.Spielblatt;
    const Fehlbedienung text = FehlbedienungTexte(st.t, slot, f.eroeffnung);
    EXPECT_EQ(text.Text1, f.text1);
    EXPECT_EQ(text.Text2, f.text2);
    EXPECT_EQ(st.t.Spielblatt, vorher);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Fehlbedienungstexte,
    ::testing::Values(
        Textfall{"PikNeunHerzZehn", 1, 1, 0, PikNeun, {PikKoenig, HerzZehn}, HerzZehn, 2, 0, "Spielen Sie bitte Pik!",
                 "Sie haben versucht, die von Anna ausgespielte Pik-Neun mit einer Herz-Zehn zu bedienen,  "
                 "obwohl Sie noch Pik besitzen."},
        Textfall{"GruenNeunRotZehn", 2, 1, 0, PikNeun, {PikKoenig, HerzZehn}, HerzZehn, 2, 0,
                 "Spielen Sie bitte Grün!",
                 "Sie haben versucht, die von Anna ausgespielte Grün-Neun mit einer Rot-Zehn zu bedienen,  "
                 "obwohl Sie noch Grün besitzen."},
        Textfall{"TrumpfPikAs", 1, 1, -1, KreuzDame, {KaroNeun, PikAs}, PikAs, 3, 0,
                 "Bedienen Sie bitte Trumpf!\nAuch Joker, Herz-Zehnen, Damen und Buben sind Trumpf!",
                 "Sie haben versucht, auf die von Anna ausgespielte Kreuz-Dame(Trumpf!) ein Pik-As abzuwerfen, "
                 "obwohl Sie noch Trumpf bedienen können."},
        Textfall{"TrumpfGruenDaus", 2, 1, 0, KreuzDame, {KaroNeun, PikAs}, PikAs, 1, 0,
                 "Bitte spielen Sie Trumpf!\nAuch Rot-Zehnen, Ober und Unter sind Trumpf!",
                 "Sie haben versucht, auf den von Anna ausgespielten Eichel-Ober(Trumpf!) ein Grün-Daus "
                 "abzuwerfen, obwohl Sie noch Trumpf bedienen können."},
        Textfall{"KaroNeunSticht", 1, 1, 0, PikAs, {PikNeun, KaroNeun}, KaroNeun, 4, 0, "Werfen Sie bitte Pik!",
                 "Sie haben versucht, das von Anna ausgespielte Pik-As mit einer Karo-Neun(Trumpf!) zu stechen,  "
                 "obwohl Sie noch Pik besitzen."},
        Textfall{"RotKoenigEichelUnter", 2, 1, 0, HerzKoenig, {HerzNeun, KreuzBube}, KreuzBube, 2, 0,
                 "Spielen Sie bitte Rot!",
                 "Sie haben versucht, den von Anna ausgespielten Rot-König mit einem Eichel-Unter zu bedienen,  "
                 "obwohl Sie noch Rot besitzen."},
        Textfall{"BubenSolo", 1, 5, 0, PikBube, {KaroBube, HerzAs}, HerzAs, 1, 0,
                 "Bitte spielen Sie Trumpf!\nBuben sind Trumpf!",
                 "Sie haben versucht, auf den von Anna ausgespielten Pik-Buben(Trumpf!) ein Herz-As abzuwerfen, "
                 "obwohl Sie noch Trumpf bedienen können."},
        Textfall{"UnterSolo", 2, 5, 0, PikBube, {KaroBube, HerzAs}, HerzAs, 1, 0,
                 "Bitte spielen Sie Trumpf!\nUnter sind Trumpf!",
                 "Sie haben versucht, auf den von Anna ausgespielten Grün-Unter(Trumpf!) ein Rot-Daus abzuwerfen, "
                 "obwohl Sie noch Trumpf bedienen können."},
        Textfall{"JokerSticht", 1, 1, -1, PikKoenig, {PikNeun, Joker}, Joker, 2, 0, "Spielen Sie bitte Pik!",
                 "Sie haben versucht, den von Anna ausgespielten Pik-König mit einem Joker(Trumpf!) zu stechen,  "
                 "obwohl Sie noch Pik besitzen."},
        Textfall{"JokerAusgespielt", 1, 1, -1, Joker, {KaroNeun, KreuzAs}, KreuzAs, 2, 0,
                 "Spielen Sie bitte Trumpf!\nAuch Joker, Herz-Zehnen, Damen und Buben sind Trumpf!",
                 "Sie haben versucht, auf den von Anna ausgespielten Joker(Trumpf!) ein Kreuz-As abzuwerfen, "
                 "obwohl Sie noch Trumpf bedienen können."},
        Textfall{"JokerAlsKaroImBubenSolo", 1, 5, -1, Joker, {KaroNeun, PikAs}, PikAs, 2, 0,
                 "Spielen Sie bitte Karo!",
                 "Sie haben versucht, den von Anna ausgespielten Karo-Joker mit einem Pik-As zu bedienen,  "
                 "obwohl Sie noch Karo besitzen."},
        Textfall{"JokerAlsSchellenOhneTrumpf", 2, 8, -1, Joker, {KaroNeun, PikAs}, PikAs, 2, 0,
                 "Spielen Sie bitte Schellen!",
                 "Sie haben versucht, den von Anna ausgespielten Schellen-Joker mit einem Grün-Daus zu bedienen,  "
                 "obwohl Sie noch Schellen besitzen."},
        Textfall{"MitSchweinehirtNurErsterText", 1, 1, 0, PikNeun, {PikKoenig, HerzZehn}, HerzZehn, 2, 3,
                 "Spielen Sie bitte Pik!", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts name the cards by their own suits without decoding the deal
// again, which would drop a silently promoted Supersau lying in the trick
// back to fox order.
TEST(Fehlbedienung, TexteLassenEineGehobeneSauImStich) {
    Spieltisch st;
    MenschAmZug(st, {KaroNeun, PikAs}, KaroAs);
    st.t.Supersaubesitzer = 4;
    Kartenplatz& sau = st.t.Platz(st.t.StichKarten[1]);
    sau.Rangwert = SchweinRang;
    const Fehlbedienung text = FehlbedienungTexte(st.t, st.Slot(1, PikAs), 1);
    EXPECT_NE(text.Text2.find("Karo-As(Trumpf!) ein Pik-As abzuwerfen,"), std::string::npos) << text.Text2;
    EXPECT_EQ(sau.Rangwert, SchweinRang);
    EXPECT_EQ(st.t.Spielart, 1);
}

TEST(Fehlbedienung, VerweigerteKarteAendertNichtsUndMeldetSich) {
    for (const int boxen : {-1, 0}) {
        Spieltisch st;
        st.t.Einst.Boxen = boxen;
        st.t.Einst.Sprachausgabe = -1;
        MenschAmZug(st, {PikKoenig, HerzZehn}, PikNeun);
        const Tisch vorher = st.t;
        const int slot = st.Slot(1, HerzZehn);
        KarteAngeklickt(st.t, slot);
        EXPECT_EQ(st.t.Spielblatt, vorher.Spielblatt);
        EXPECT_EQ(st.t.AmZug, 1);
        EXPECT_EQ(st.t.StichKartenzahl, 1);
        EXPECT_EQ(st.t.KlickLaeuft, 0);
        EXPECT_EQ(st.ton.clips, (std::vector<std::pair<int, bool>>{{37, false}}));
        EXPECT_EQ(st.anzeige.tippfeil, std::vector<int>{slot});
        EXPECT_EQ(st.anzeige.fehlbedient.size(), boxen == -1 ? 1u : 0u);
        EXPECT_EQ(st.anzeige.hinweistoene, boxen == -1 ? 0 : 1);
    }
}

struct Sperrfall {
    const char* name;
    std::function<void(Spieltisch&)> setzen;
};
void PrintTo(const Sperrfall& f, std::ostream* os) { *os << f.name; }

class Klicksperre : public ::testing::TestWithParam<Sperrfall> {};

// Seat 1 leads a Kreuz-Dame that wins the trick, so an accepted click plays
// the trick through and seat 1 is to move again.
void KlickTisch(Spieltisch& st) {
    st.Austeilen({KreuzDame, PikNeun}, {KaroNeun}, {KaroKoenig}, {KaroZehn});
    st.t.AmZug = 1;
}

TEST_P(Klicksperre, KlickZaehltNicht) {
    Spieltisch st;
    KlickTisch(st);
    GetParam().setzen(st);
    const int ort = st.t.Platz(1).Kartenort;
    KarteAngeklickt(st.t, 1);
    EXPECT_EQ(st.t.Platz(1).Kartenort, ort);
    EXPECT_EQ(st.t.StichKartenzahl, 0);
    EXPECT_EQ(st.t.FertigeStiche, 0);
    EXPECT_EQ(st.t.WeiterKlick, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Klicksperre,
    ::testing::Values(
        Sperrfall{"SpielstartOffline", [](Spieltisch& s) { s.t.SpielstartLaeuft = -1; }},
        Sperrfall{"NeuGebenOffline", [](Spieltisch& s) { s.t.NeuGebenLaeuft = -1; }},
        Sperrfall{"KontraReOffline", [](Spieltisch& s) { s.t.KontraReLaeuft = -1; }},
        Sperrfall{"LimitOffline", [](Spieltisch& s) { s.t.LimitLaeuft = -1; }},
        Sperrfall{"PauseOffline", [](Spieltisch& s) { s.t.PauseLaeuft = -1; }},
        Sperrfall{"KlickLaeuftSchon", [](Spieltisch& s) { s.t.KlickLaeuft = -1; }},
        Sperrfall{"Automatik", [](Spieltisch& s) { s.t.Automatikbetrieb = -1; }},
        Sperrfall{"NichtAmZug", [](Spieltisch& s) { s.t.AmZug = 2; }},
        Sperrfall{"KarteSchonGespielt", [](Spieltisch& s) { s.t.Platz(1).Kartenort = Gespielt; }},
        Sperrfall{"ClientOhneFreigabe",
                  [](Spieltisch& s) {
                      s.t.Netz.Netzspiel = -1;
                      s.t.Netz.IstClient = -1;
                      s.t.Netz.ZugFreigegeben = 0;
                  }},
        Sperrfall{"HostWartetAufSolo",
                  [](Spieltisch& s) {
                      s.t.Netz.Netzspiel = -1;
                      s.t.Netz.IstServer = -1;
                      s.t.Netz.SoloAntwortAusstehend = -1;
                  }},
        Sperrfall{"HostNeuePartie",
                  [](Spieltisch& s) {
                      s.t.Netz.Netzspiel = -1;
                      s.t.Netz.IstServer = -1;
                      s.t.NeuePartieLaeuft = -1;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Klick, GueltigeKarteSpieltDenStichBisZumMenschen) {
    Spieltisch st;
    KlickTisch(st);
    KarteAngeklickt(st.t, st.Slot(1, KreuzDame));
    EXPECT_EQ(st.t.FertigeStiche, 1);
    EXPECT_EQ(st.t.Protokoll[1].ProtokollGewinner, 1);
    EXPECT_EQ(st.t.AmZug, 1);
    EXPECT_EQ(st.t.KlickLaeuft, 0);
    EXPECT_EQ(st.anzeige.gerahmt.back(), 1);
}

TEST(Klick, KompletterStichWartetAufWeiterklick) {
    Spieltisch st;
    st.Austeilen({KreuzDame, PikNeun}, {KaroNeun}, {KaroKoenig}, {KaroZehn});
    st.StichLegen(1, {KreuzDame, KaroNeun, KaroKoenig, KaroZehn});
    st.t.AmZug = 1;
    KarteAngeklickt(st.t, st.Slot(1, PikNeun));
    EXPECT_EQ(st.t.WeiterKlick, -1);
    EXPECT_EQ(st.t.Platz(st.Slot(1, PikNeun)).Kartenort, ImBlatt);
    st.t.WeiterKlick = 0;
    TischAngeklickt(st.t);
    EXPECT_EQ(st.t.WeiterKlick, -1);
    st.t.WeiterKlick = 0;
    st.t.StichKartenzahl = 3;
    TischAngeklickt(st.t);
    EXPECT_EQ(st.t.WeiterKlick, 0);
}

TEST(Klick, KarteUnterwegsLaesstDenZugWieErWar) {
    Spieltisch st;
    KlickTisch(st);
    st.t.Netz.KarteUnterwegs = -1;
    st.t.Netz.ZugFreigegeben = -1;
    SpielerkarteVerarbeiten(st.t, st.Slot(1, KreuzDame));
    EXPECT_EQ(st.t.Netz.ZugFreigegeben, -1);
    EXPECT_EQ(st.t.StichKartenzahl, 0);
    st.t.Netz.KarteUnterwegs = 0;
    SpielerkarteVerarbeiten(st.t, st.Slot(1, KreuzDame));
    EXPECT_EQ(st.t.Netz.ZugFreigegeben, 0);
    EXPECT_EQ(st.t.StichKartenzahl, 1);
}

}  // namespace
}  // namespace dozo::test
