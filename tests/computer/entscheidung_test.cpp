// Every decision over many seeded deals: the computer's card belongs to the
// seat to move, is in hand and follows suit, and the decision leaves the deal,
// the trick and the seat to move as it found them. Only the pig order of the
// Karo aces may change. The game's mood is drawn exactly once per game.
#include <gtest/gtest.h>

#include <random>

#include "common/aufzeichnung.h"
#include "computer/karte.h"
#include "computer/rechner.h"
#include "game/karten.h"
#include "game/regeln.h"
#include "game/bedienen.h"
#include "game/stich.h"
#include "game/tisch.h"

using namespace dozo;

namespace {

class ZaehlenderZufall : public SaatZufall {
public:
    using SaatZufall::SaatZufall;
    double Rnd() override {
        ++gezogen;
        return SaatZufall::Rnd();
    }
    int gezogen = 0;
};

struct Partie {
    Tisch t;
    ZaehlenderZufall zufall;
    Rechner rechner;
    AufzeichnendeErklaerung erklaerung;
    AufzeichnendeAnzeige anzeige;
    std::mt19937 zug;

    explicit Partie(unsigned saat) : zufall(saat), zug(saat * 7919u + 1u) {
        t.ports.zufall = &zufall;
        t.ports.computer = &rechner;
        t.ports.erklaerung = &erklaerung;
        t.ports.anzeige = &anzeige;
    }

    // A deal under rules and a game type that vary with the seed.
    void Geben(unsigned saat) {
        Einstellungen& e = t.Einst;
        e.Joker = saat % 3 == 0 ? -1 : 0;
        e.Scharfer_Lumo = saat % 7 == 0 ? -1 : 0;
        e.HerzZehn = saat % 2 == 0 ? -1 : 0;
        e.Zwei_Schweine = saat % 4 < 2 ? -1 : 0;
        e.Schweine_ansagen = saat % 8 < 4 ? -1 : 0;
        e.Stille_befoerderung = saat % 5 == 0 ? -1 : 0;
        SpielregelnFestlegen(t);
        SpielZuruecksetzen(t);
        KartenMischen(t);
        KartenbesitzerSetzen(t);
        KartenAufschluesseln(t);
        RangfolgeSetzen(t, 1);
        ParteienErmitteln(t);
        const int art = saat % 6 == 5 ? static_cast<int>(saat / 6 % 8) + 1 : 1;
        if (art != 1 || saat % 12 == 11) {
            t.Spielart = art;
            t.SoloSpiel = -1;
            t.StilleHochzeit = 0;
            SoloParteienSetzen(t, static_cast<int>(saat % 4) + 1);
            KartenAufschluesseln(t);
            RangfolgeSetzen(t, art);
        }
        for (int s = 1; s <= 4; ++s) {
            int asse = 0;
            for (int i = t.ErsterSlot(s); i <= t.LetzterSlot(s); ++i) asse += t.Platz(i).Kartencode == KaroAsCode;
            if (asse == 2 && t.Regeln.Zwei_Schweine != 0 && t.SoloSpiel == 0) t.Schweinebesitzer = s;
        }
        if (saat % 9 == 0) t.Programmmodus = 1;
        t.AmZug = static_cast<int>(saat / 3 % 4) + 1;
        ParteiwissenAktualisieren(t);
    }

    // Plays the slot for the seat to move, completing the trick on the fourth card.
    void Spielen(int slot) {
        Kartenplatz& p = t.Platz(slot);
        p.Kartenort = ImStich;
        t.StichKarten[++t.StichKartenzahl] = slot;
        if (t.StichKartenzahl == 1) {
            t.AngespielteFarbe = p.Farbklasse;
            t.Ausspieler = t.AmZug;
            ++t.Wissen.FarbeAngespielt[p.Farbklasse];
        }
        if (t.StichKartenzahl < 4) {
            t.AmZug = t.AmZug % 4 + 1;
        } else {
            const int gewinner = StichAuswerten(t);
            for (int k = 1; k <= 4; ++k) t.Platz(t.StichKarten[k]).Kartenort = Gespielt;
            t.StichKarten = {};
            t.StichKartenzahl = 0;
            t.AngespielteFarbe = 0;
            ++t.FertigeStiche;
            t.AmZug = gewinner;
        }
        ParteiwissenAktualisieren(t);
    }

    int ZufaelligeErlaubteKarte() {
        std::vector<int> erlaubt;
        for (int i = t.ErsterSlot(t.AmZug); i <= t.LetzterSlot(t.AmZug); ++i)
            if (KarteErlaubt(t, i)) erlaubt.push_back(i);
        return erlaubt[std::uniform_int_distribution<std::size_t>(0, erlaubt.size() - 1)(zug)];
    }
};

// What a decision may write besides its knowledge tables and census: the pig
// order of the Karo aces. Everything else of the deal and trick must be as before.
void UnveraendertPruefen(const Tisch& vorher, const Tisch& nachher, const std::string& wo) {
    for (int i = 1; i <= 48; ++i) {
        Kartenplatz a = vorher.Platz(i), b = nachher.Platz(i);
        if (a.Kartencode == KaroAsCode) {
            EXPECT_TRUE(b.Rangwert == 32 || b.Rangwert == SchweinRang || b.Rangwert == a.Rangwert) << wo << " slot " << i;
            a.Rangwert = b.Rangwert = 0;
        }
        ASSERT_EQ(a, b) << wo << " slot " << i << "\n" << Beschreibung(nachher);
    }
    EXPECT_EQ(vorher.AmZug, nachher.AmZug) << wo;
    EXPECT_EQ(vorher.Spielart, nachher.Spielart) << wo;
    EXPECT_EQ(vorher.StichKarten, nachher.StichKarten) << wo;
    EXPECT_EQ(vorher.StichKartenzahl, nachher.StichKartenzahl) << wo;
    EXPECT_EQ(vorher.AngespielteFarbe, nachher.AngespielteFarbe) << wo;
    EXPECT_EQ(vorher.Ausspieler, nachher.Ausspieler) << wo;
    EXPECT_EQ(vorher.FertigeStiche, nachher.FertigeStiche) << wo;
    EXPECT_EQ(vorher.Spieler, nachher.Spieler) << wo;
}

TEST(Kartenwahl, EveryDecisionOverManyDealsFollowsSuitAndLeavesTheDeal) {
    int entscheidungen = 0;
    for (unsigned saat = 1; saat <= 240; ++saat) {
        Partie p(saat);
        p.Geben(saat);
        const int karten = p.t.Kartenzahl;
        const int zufaellig = std::uniform_int_distribution<int>(0, karten - 1)(p.zug);
        const int ziehungenVorher = p.zufall.gezogen;
        for (int n = 0; n < karten; ++n) {
            const std::string wo = "seed " + std::to_string(saat) + " card " + std::to_string(n + 1);
            if (n < zufaellig) {
                p.Spielen(p.ZufaelligeErlaubteKarte());
                continue;
            }
            const Tisch vorher = p.t;
            const int karte = ComputerkarteWaehlen(p.t, 0);
            ++entscheidungen;
            ASSERT_TRUE(KarteErlaubt(p.t, karte)) << wo << " slot " << karte << "\n" << Beschreibung(p.t);
            UnveraendertPruefen(vorher, p.t, wo);
            if (HasFatalFailure()) return;
            p.Spielen(karte);
        }
        EXPECT_EQ(p.zufall.gezogen - ziehungenVorher, 1) << "seed " << saat;
        EXPECT_GE(p.t.Wissen.Risikolaune, 1);
        EXPECT_LE(p.t.Wissen.Risikolaune, 100);
        EXPECT_TRUE(p.anzeige.fehler.empty()) << "seed " << saat << ": " << p.anzeige.fehler.front();
    }
    EXPECT_GT(entscheidungen, 240 * 10);
}

}  // namespace
