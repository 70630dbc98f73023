// Whole games with four computer seats: at every follow decision the card the
// follow routines propose follows suit, and every card they set aside while
// looking ahead is back where it was when they return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computer/karte.h"
#include "computer/wissen.h"
#include "game/karten.h"
#include "game/regeln.h"
#include "game/bedienen.h"
#include "game/stich.h"
#include "game/tisch.h"

namespace {

class FehlerAnzeige : public dozo::Anzeige {
public:
    void Programmfehler(const dozo::Tisch&, const std::string& text) override { fehler.push_back(text); }
    std::vector<std::string> fehler;
};

// Deals and fixes the contract: the normal game, or a solo of the given type
// for seat 1.
void Geben(dozo::Tisch& t, int spielart) {
    dozo::SpielregelnFestlegen(t);
    dozo::SpielZuruecksetzen(t);
    dozo::StichverlaufLoeschen(t);
    dozo::KartenMischen(t);
    dozo::KartenbesitzerSetzen(t);
    dozo::KartenAufschluesseln(t);
    dozo::RangfolgeSetzen(t, 1);
    dozo::ParteienErmitteln(t);
    if (spielart != 1) {
        t.Spielart = spielart;
        t.SoloSpiel = -1;
        dozo::SoloParteienSetzen(t, 1);
        dozo::KartenAufschluesseln(t);
        dozo::RangfolgeSetzen(t, spielart);
        if (spielart == 8)
            for (int o = 1; o <= 4; ++o)
                for (int s = 1; s <= 4; ++s) t.Wissen.TrumpfFrei[o][s] = -1;
    }
    dozo::ParteiwissenAktualisieren(t);
    t.AmZug = 1;
}

void Legen(dozo::Tisch& t, int slot) {
    dozo::Kartenplatz& p = t.Platz(slot);
    p.Kartenort = dozo::ImStich;
    t.StichKarten[++t.StichKartenzahl] = slot;
    if (t.StichKartenzahl == 1) {
        t.AngespielteFarbe = p.Farbklasse;
        t.Ausspieler = t.AmZug;
        ++t.Wissen.FarbeAngespielt[p.Farbklasse];
    }
    if (t.StichKartenzahl < 4) {
        dozo::ParteiwissenAktualisieren(t);
        t.AmZug = t.AmZug % 4 + 1;
        return;
    }
    const int gewinner = dozo::StichAuswerten(t);
    for (int k = 1; k <= 4; ++k) {
        t.Spieler[gewinner].Stichaugen += t.Platz(t.StichKarten[k]).Kartenaugen;
        t.Platz(t.StichKarten[k]).Kartenort = dozo::Gespielt;
        t.StichKarten[k] = 0;
    }
    t.StichKartenzahl = 0;
    ++t.FertigeStiche;
    t.AmZug = gewinner;
}

// The follow routines on a copy of the table, as the card choice calls them
// after its census: what they propose and whether they left the deal alone.
void FolgePruefen(const dozo::Tisch& t, const std::string& wo) {
    dozo::Tisch probe = t;
    dozo::SaatZufall stumm(7);
    probe.ports.zufall = &stumm;
    dozo::SchweineSichtSetzen(probe);
    dozo::SchweinehirtErkennen(probe);
    dozo::ZufallsfaktorWuerfeln(probe);
    dozo::TrumpfZensusErheben(probe);
    dozo::FarbZensusErheben(probe);
    const auto vorher = probe.Spielblatt;
    const int amZug = probe.AmZug;
    const int karte = dozo::FolgekarteWaehlen(probe);
    EXPECT_EQ(probe.Spielblatt, vorher) << wo << ": a card set aside was not put back";
    EXPECT_EQ(probe.AmZug, amZug) << wo;
    if (karte != 0) {
        EXPECT_TRUE(dozo::KarteErlaubt(probe, karte)) << wo << ": proposed slot " << karte << " breaks the follow rule";
    }
}

}  // namespace

TEST(FolgenImGanzenSpiel, JedeFolgeIstErlaubtUndJedeVorausschauRaeumtAuf) {
    const int spielarten[] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int saat = 1; saat <= 120; ++saat) {
        dozo::Tisch t;
        dozo::SaatZufall zufall(static_cast<std::uint64_t>(saat));
        FehlerAnzeige anzeige;
        t.ports.zufall = &zufall;
        t.ports.anzeige = &anzeige;
        // Vary the rules that change the trumps at the top.
        t.Einst.HerzZehn = saat % 2 ? -1 : 0;
        t.Einst.Joker = saat % 5 == 0 ? -1 : 0;
        t.Einst.Scharfer_Lumo = saat % 7 == 0 ? -1 : 0;
        t.Einst.Zwei_Schweine = saat % 3 == 0 ? -1 : 0;
        t.Einst.Schweine_ansagen = saat % 6 == 0 ? -1 : 0;
        t.Einst.Sopu_Fuchs = -1;
        const int spielart = spielarten[saat % 10];
        Geben(t, spielart);
        if (t.Regeln.Zwei_Schweine != 0 && spielart == 1) {
            // The seat dealt both Karo aces holds the pigs.
            for (int s = 1; s <= 4; ++s) {
                int asse = 0;
                for (int i = t.ErsterSlot(s); i <= t.LetzterSlot(s); ++i) asse += t.Platz(i).Kartencode == 6 ? 1 : 0;
                if (asse == 2) t.Schweinebesitzer = s;
            }
        }

        const int karten = t.Kartenzahl;
        for (int zug = 0; zug < karten; ++zug) {
            const std::string wo = "seed " + std::to_string(saat) + ", game type " + std::to_string(spielart) +
                                   ", trick " + std::to_string(t.FertigeStiche + 1) + ", card " +
                                   std::to_string(t.StichKartenzahl + 1);
            if (t.StichKartenzahl > 0) FolgePruefen(t, wo);
            const int slot = dozo::ComputerkarteWaehlen(t, 0);
            ASSERT_TRUE(dozo::KarteErlaubt(t, slot)) << wo;
            Legen(t, slot);
        }
        EXPECT_EQ(t.FertigeStiche, karten / 4);
        EXPECT_TRUE(anzeige.fehler.empty()) << "seed " << saat << ": " << (anzeige.fehler.empty() ? "" : anzeige.fehler[0]);
    }
}
