#include <gtest/gtest.h>

#include <QImage>

#include "table/kartenbilder.h"

using namespace dozo;

namespace {

TEST(Kartenbilder, EveryCodeHasItsElementInBothDecks) {
    const char* erwartet[25] = {"", "9_diamond", "jack_diamond", "queen_diamond", "king_diamond", "10_diamond",
                                "1_diamond", "9_heart", "jack_heart", "queen_heart", "king_heart", "10_heart",
                                "1_heart", "9_spade", "jack_spade", "queen_spade", "king_spade", "10_spade",
                                "1_spade", "9_club", "jack_club", "queen_club", "king_club", "10_club", "1_club"};
    for (int c = 1; c <= 24; ++c) EXPECT_EQ(ElementId(c), QString(erwartet[c])) << c;
    EXPECT_TRUE(ElementId(25).isEmpty());
    EXPECT_TRUE(ElementId(0).isEmpty());
    for (int deck : {1, 2}) {
        Kartenbilder k;
        ASSERT_TRUE(k.Laden(deck)) << DeckPfad(deck).toStdString();
        for (int c = 1; c <= 25; ++c) {
            const QImage bild = k.Gesicht(c, NormaleKarte).toImage();
            ASSERT_EQ(bild.size(), NormaleKarte);
            // Not blank: the centre area holds some non-transparent pixels.
            int gefuellt = 0;
            for (int y = 20; y < 80; y += 4)
                for (int x = 10; x < 60; x += 4) gefuellt += qAlpha(bild.pixel(x, y)) > 0;
            EXPECT_GT(gefuellt, 10) << "deck " << deck << " code " << c;
        }
    }
}

TEST(Kartenbilder, MissingDeckFallsBackAndNoDeckStops) {
    struct Fall {
        int gewuenscht;
        bool fr, de;
        int deck;
        bool warnung;
    } faelle[] = {
        {1, true, true, 1, false}, {2, true, true, 2, false}, {1, false, true, 2, true},
        {2, true, false, 1, true}, {1, false, false, 0, true}, {2, false, false, 0, true},
    };
    for (const auto& f : faelle) {
        const DeckWahl w = DeckWaehlen(f.gewuenscht, f.fr, f.de);
        EXPECT_EQ(w.kartenbild, f.deck);
        EXPECT_EQ(!w.meldung.isEmpty(), f.warnung);
    }
}

TEST(Kartenbilder, BacksInThreeSizes) {
    Kartenbilder k;
    EXPECT_EQ(k.Ruecken(5).size(), NormaleKarte);
    EXPECT_EQ(k.Ruecken(13).size(), KleineKarte);
    EXPECT_EQ(k.Ruecken(21).size(), GrosseKarte);
}

}  // namespace
