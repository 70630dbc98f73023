// The pauses of the game flow and the motions the game decides: the deal's
// packets, where the trick cards wait, where a collected trick goes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/pausen.h"
#include "game/tisch.h"

namespace dozo {
namespace {

using Pakete = std::vector<std::pair<int, int>>;

// Copies the packet ranges into a vector of pairs, so that EXPECT_EQ can compare them with a
// literal list and print both on a mismatch.
Pakete Liste(const Austeilpakete& p) { return {p.begin(), p.end()}; }

TEST(Austeilen, PacketOrderWith48And40Cards) {
    // At 48 cards each of three rounds deals four packets of four cards, twelve apart: the first
    // round gives 1-4, 13-16, 25-28 and 37-40, and the next round starts at 5.
    EXPECT_EQ(Liste(AusteilPakete(48)), (Pakete{{1, 4}, {13, 16}, {25, 28}, {37, 40},
                                         {5, 8}, {17, 20}, {29, 32}, {41, 44},
                                         {9, 12}, {21, 24}, {33, 36}, {45, 48}}));
    // At 40 cards the first round still deals 37-40, but the later rounds drop 41-44 and 45-48,
    // which leaves ten packets.
    EXPECT_EQ(Liste(AusteilPakete(40)), (Pakete{{1, 4}, {13, 16}, {25, 28}, {37, 40},
                                         {5, 8}, {17, 20}, {29, 32},
                                         {9, 12}, {21, 24}, {33, 36}}));
    // Counts how often each card index 1..48 is dealt. Every index up to n must appear exactly
    // once and every index above n never, so no card is missed or dealt twice.
    for (int n : {40, 48}) {
        std::vector<int> gesehen(49, 0);
        for (auto [von, bis] : AusteilPakete(n))
            for (int i = von; i <= bis; ++i) ++gesehen[static_cast<std::size_t>(i)];
        for (int i = 1; i <= 48; ++i) EXPECT_EQ(gesehen[static_cast<std::size_t>(i)], i <= n ? 1 : 0) << n << " " << i;
    }
}

// Records what the deal showed and when, on the table's clock.
struct Austeilansicht : Anzeige {
    // Each entry is "von-bis", then "!" when the packet is drawn, then "@" and the clock time of
    // the call.
    std::vector<std::string> schritte;
    // Must be set before a deal, because PaketAusteilen and KartenAusteilen read the time through
    // it.
    Zeit* uhr = nullptr;
    void AusteilenBeginnen(const Tisch&) override { schritte.push_back("beginnen"); }
    void PaketAusteilen(const Tisch&, int von, int bis, bool zeichnen) override {
        schritte.push_back(std::to_string(von) + "-" + std::to_string(bis) + (zeichnen ? "!" : "") + "@" +
                           std::to_string(uhr->Jetzt()));
    }
    void KartenAusteilen(const Tisch&) override { schritte.push_back("fertig@" + std::to_string(uhr->Jetzt())); }
};

struct Tonband : Ton {
    // Each clip number with its wait flag, in the order played.
    std::vector<std::pair<int, bool>> clips;
    void Abspielen(int clip, bool warten) override { clips.emplace_back(clip, warten); }
};

struct Austeiltisch {
    Tisch t;
    Austeilansicht ansicht;
    Zeit zeit;
    Tonband ton;
    // Routes the table's display, clock and sound to the recorders. It sets non-brisk play with
    // card sound on and 40 cards, so a deal makes ten packet calls.
    Austeiltisch() {
        ansicht.uhr = &zeit;
        t.ports.anzeige = &ansicht;
        t.ports.zeit = &zeit;
        t.ports.ton = &ton;
        t.Einst.Karten = 0;
        t.Einst.Geraeusch = -1;
        t.Kartenzahl = 40;
    }
};

TEST(Austeilen, TheFirstShowingPausesAfterEachPacketALaterOneIsQuick) {
    Austeiltisch a;
    KartenAusteilen(a.t);
    // Twelve steps: the start, ten packets and the finish. Packets come 100 ms apart, so the first
    // is at 0, the tenth (33-36) at 900 and the finish at 1000. The single clip 55 does not wait.
    ASSERT_EQ(a.ansicht.schritte.size(), 12u);
    EXPECT_EQ(a.ansicht.schritte[0], "beginnen");
    EXPECT_EQ(a.ansicht.schritte[1], "1-4!@0");
    EXPECT_EQ(a.ansicht.schritte[2], "13-16!@100");
    EXPECT_EQ(a.ansicht.schritte[10], "33-36!@900");
    EXPECT_EQ(a.ansicht.schritte[11], "fertig@1000");
    EXPECT_EQ(a.ton.clips, (std::vector<std::pair<int, bool>>{{55, false}}));
    EXPECT_EQ(a.t.Austeilstand, 1);
    EXPECT_EQ(a.t.Netz.HandGezeigt, -1);

    // A second deal of the same table draws nothing and does not pause, so every step stays at
    // 1000. It plays no further clip, and Austeilstand counts two deals.
    a.ansicht.schritte.clear();
    KartenAusteilen(a.t);
    EXPECT_EQ(a.ansicht.schritte[1], "1-4@1000");
    EXPECT_EQ(a.ansicht.schritte.back(), "fertig@1000");
    EXPECT_EQ(a.ton.clips.size(), 1u);
    EXPECT_EQ(a.t.Austeilstand, 2);
}

TEST(Austeilen, WithoutCardSoundTheBacksComeWithThePauses) {
    Austeiltisch a;
    // With card sound off, the packets are not drawn one by one, yet the 100 ms pauses still add
    // up to 1000.
    a.t.Einst.Geraeusch = 0;
    KartenAusteilen(a.t);
    EXPECT_EQ(a.ansicht.schritte[1], "1-4@0");
    EXPECT_EQ(a.ansicht.schritte.back(), "fertig@1000");
    EXPECT_TRUE(a.ton.clips.empty());
}

// Brisk play and a network game both skip every pause, so the deal finishes at time 0; brisk play
// also plays no clip.
TEST(Austeilen, BriskPlayAndANetworkGameDealAtOnce) {
    Austeiltisch brisk;
    brisk.t.Einst.Karten = -1;
    KartenAusteilen(brisk.t);
    EXPECT_EQ(brisk.ansicht.schritte.back(), "fertig@0");
    EXPECT_TRUE(brisk.ton.clips.empty());

    Austeiltisch netz;
    netz.t.Netz.Netzspiel = -1;
    KartenAusteilen(netz.t);
    EXPECT_EQ(netz.ansicht.schritte[1], "1-4@0");
    EXPECT_EQ(netz.ansicht.schritte.back(), "fertig@0");
}

// Image i waits at the seat that plays the (5 - i)-th card of the trick.
TEST(Stichbilder, EachImageWaitsAtTheSeatThatPlaysItsCard) {
    // Row is the leader, column the image. With leader 1 the cards fall in seat order 1, 2, 3, 4,
    // so image 1 (the 4th card) waits at seat 4 and image 4 at seat 1.
    const int sitz[5][5] = {{}, {0, 4, 3, 2, 1}, {0, 1, 4, 3, 2}, {0, 2, 1, 4, 3}, {0, 3, 2, 1, 4}};
    for (int bezug = 1; bezug <= 4; ++bezug)
        for (int bild = 1; bild <= 4; ++bild)
            EXPECT_EQ(StichbildSitz(bezug, bild), sitz[bezug][bild]) << "leader " << bezug << " image " << bild;
    // A leader of 0 is treated as seat 1.
    EXPECT_EQ(StichbildSitz(0, 4), 1) << "no leader counts as seat 1";
}

TEST(Stichbilder, TheReferenceSeatAfterAResize) {
    Tisch t;
    t.Ausspieler = 3;
    t.AmZug = 4;
    t.StichKartenzahl = 2;
    EXPECT_EQ(StichkartenBezug(t), 3) << "the leader of the trick on the table";
    t.StichKartenzahl = 0;
    EXPECT_EQ(StichkartenBezug(t), 4) << "an empty table waits for the seat to move";
    t.AmZug = 0;
    t.Ausspieler = 0;
    EXPECT_EQ(StichkartenBezug(t), 1);
}

TEST(Wanderkarte, ACollectedTrickGoesToACardOfTheWinnersOwn) {
    for (int n : {48, 40}) {
        Tisch t;
        t.Kartenzahl = n;
        for (int s = 1; s <= 4; ++s) {
            // For either card count, the target slot of each seat lies within that seat's own slot
            // range; seat 0 gives slot 0.
            const int ziel = WanderzielSlot(t, s);
            EXPECT_GE(ziel, t.ErsterSlot(s)) << n << " cards, seat " << s;
            EXPECT_LE(ziel, t.LetzterSlot(s)) << n << " cards, seat " << s;
        }
        EXPECT_EQ(WanderzielSlot(t, 0), 0);
    }
    Tisch t;
    // With the default table the four targets are 12 slots apart, the same offset into each seat's
    // block.
    EXPECT_EQ((std::vector<int>{WanderzielSlot(t, 1), WanderzielSlot(t, 2), WanderzielSlot(t, 3), WanderzielSlot(t, 4)}),
              (std::vector<int>{6, 18, 30, 42}));
    t.Einst.Rueckseite = 3;
    // Argument 0 returns the back chosen in the settings, and 9 returns 5 whatever the setting is.
    EXPECT_EQ(WanderRueckseite(t, 0), 3);
    EXPECT_EQ(WanderRueckseite(t, 9), 5);
}

// A clock that records each pause and what the table said meanwhile.
struct Pausenuhr : Zeit {
    Tisch* t = nullptr;
    std::vector<int> pausen;
    std::vector<int> sperre;
    // Records the requested length and the table's PauseLaeuft at that moment, then advances the
    // clock by the length instead of sleeping.
    void Warten(int ms) override {
        pausen.push_back(ms);
        sperre.push_back(t->PauseLaeuft);
        jetzt_ += ms;
    }
};

struct Sanduhr : Anzeige {
    std::vector<bool> an;
    // Records each call that shows or hides the hourglass.
    void PauseAnzeigen(const Tisch&, bool x) override { an.push_back(x); }
};

TEST(ZeitAbwarten, EighthsOfASecondHalvedWithBriskPlay) {
    struct Fall {
        int achtel, karten, erzwungen, ms;
    };
    // The wait is eighths × 125 ms, for example 5 → 625 and 20 → 2500. Brisk or forced-brisk play
    // first halves the eighths in integers: 5 → 2 → 250, 8 → 4 → 500, 1 → 0 → 0.
    const Fall faelle[] = {
        {5, 0, 0, 625}, {5, -1, 0, 250}, {5, 0, -1, 250}, {8, -1, 0, 500}, {1, -1, 0, 0}, {20, 0, 0, 2500},
    };
    for (const Fall& f : faelle) {
        Tisch t;
        Pausenuhr uhr;
        Sanduhr sanduhr;
        uhr.t = &t;
        t.ports.zeit = &uhr;
        t.ports.anzeige = &sanduhr;
        t.Einst.Karten = f.karten;
        t.Netz.ZuegigErzwungen = f.erzwungen;
        EXPECT_TRUE(ZeitAbwarten(t, f.achtel));
        EXPECT_EQ(uhr.Jetzt(), f.ms) << f.achtel << " eighths, brisk " << f.karten << "/" << f.erzwungen;
        if (f.ms > 0) {
            // A nonzero wait makes a single Warten call with PauseLaeuft at -1. Afterwards the
            // flag is back at 0, and the hourglass is shown and hidden once, even for a zero wait.
            EXPECT_EQ(uhr.sperre, std::vector<int>{-1}) << "clicks are kept out while it waits";
        }
        EXPECT_EQ(t.PauseLaeuft, 0);
        EXPECT_EQ(sanduhr.an, (std::vector<bool>{true, false}));
    }
}

TEST(ZeitAbwarten, TellsTheCallerThatTheProgramIsClosing) {
    Tisch t;
    Pausenuhr uhr;
    uhr.t = &t;
    t.ports.zeit = &uhr;
    // A pending close makes ZeitAbwarten return false, and it still clears PauseLaeuft.
    t.BeendenAngefordert = -1;
    EXPECT_FALSE(ZeitAbwarten(t, 4));
    EXPECT_EQ(t.PauseLaeuft, 0);
}

TEST(TischPausieren, HundredthsOfASecondOfflineOnly) {
    Tisch t;
    Zeit uhr;
    t.ports.zeit = &uhr;
    // The unit here is hundredths, so 10 gives 100 ms. In a network game the same call does not
    // advance the clock.
    TischPausieren(t, 10);
    EXPECT_EQ(uhr.Jetzt(), 100);
    t.Netz.Netzspiel = -1;
    TischPausieren(t, 10);
    EXPECT_EQ(uhr.Jetzt(), 100);
}

}  // namespace
}  // namespace dozo
