#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "game/tisch.h"
#include "table/kartenbilder.h"
#include "table/pfade.h"

using namespace dozo;

namespace {

// A deck folder holding only the named decks (copies of the system's files).
class Deckordner {
public:
    explicit Deckordner(std::initializer_list<int> decks) {
        for (int d : decks) {
            const QString quelle = DeckDateiSuchen(d);
            const QString ziel = dir_.path() + (d == 2 ? "/svg-xskat-german/" : "/svg-xskat-french/");
            QDir().mkpath(ziel);
            EXPECT_TRUE(QFile::copy(quelle, ziel + DeckDateiname(d))) << quelle.toStdString();
        }
    }
    QStringList Liste() const { return {dir_.path()}; }

private:
    QTemporaryDir dir_;
};

int Gefuellt(const QImage& bild) {
    int n = 0;
    for (int y = 20; y < 80; y += 4)
        for (int x = 10; x < 60; x += 4) n += qAlpha(bild.pixel(x, y)) > 0;
    return n;
}

TEST(Kartenbilder, EveryCodeHasItsOwnFaceInBothDecks) {
    const char* erwartet[25] = {"", "9_diamond", "jack_diamond", "queen_diamond", "king_diamond", "10_diamond",
                                "1_diamond", "9_heart", "jack_heart", "queen_heart", "king_heart", "10_heart",
                                "1_heart", "9_spade", "jack_spade", "queen_spade", "king_spade", "10_spade",
                                "1_spade", "9_club", "jack_club", "queen_club", "king_club", "10_club", "1_club"};
    for (int c = 1; c <= 24; ++c) EXPECT_EQ(ElementId(c), QString(erwartet[c])) << c;
    EXPECT_TRUE(ElementId(25).isEmpty());
    EXPECT_TRUE(ElementId(0).isEmpty());
    for (int deck : {1, 2}) {
        Kartenbilder k;
        ASSERT_TRUE(k.Laden(deck, DeckDateiSuchen(deck))) << "deck " << deck;
        ASSERT_TRUE(k.Gueltig());
        QList<QImage> gesehen;
        for (int c = 1; c <= 25; ++c) {
            for (QSize g : {NormaleKarte, GrosseKarte}) {
                const QImage bild = k.Gesicht(c, g).toImage();
                ASSERT_EQ(bild.size(), g);
                EXPECT_GT(Gefuellt(bild), 10) << "deck " << deck << " code " << c;
            }
            const QImage bild = k.Gesicht(c, NormaleKarte).toImage();
            EXPECT_FALSE(gesehen.contains(bild)) << "deck " << deck << ": code " << c << " looks like an earlier one";
            gesehen << bild;
        }
    }
}

TEST(Kartenbilder, TheTwoDecksDiffer) {
    Kartenbilder fr, de;
    ASSERT_TRUE(fr.Laden(1, DeckDateiSuchen(1)));
    ASSERT_TRUE(de.Laden(2, DeckDateiSuchen(2)));
    EXPECT_NE(fr.Gesicht(21, NormaleKarte).toImage(), de.Gesicht(21, NormaleKarte).toImage());
}

TEST(Kartenbilder, MissingDeckFallsBackToTheOther) {
    struct Fall {
        std::initializer_list<int> vorhanden;
        int gewuenscht;
        int deck;
        const char* meldung;  // empty: none
    } faelle[] = {
        {{1, 2}, 1, 1, ""},
        {{1, 2}, 2, 2, ""},
        {{2}, 1, 2, "Konnte die Datei french.svgz für das französische Kartenbild nicht finden, verwende daher den "
                    "deutschen Kartensatz!"},
        {{1}, 2, 1, "Konnte die Datei german.svgz mit dem deutschen Kartensatz nicht finden, verwende daher das "
                    "französische Kartenbild!"},
    };
    for (const Fall& f : faelle) {
        Deckordner ordner(f.vorhanden);
        Tisch t;
        t.Einst.Kartenbild = f.gewuenscht;
        Kartenbilder k;
        QStringList meldungen;
        QList<bool> warnungen;
        ASSERT_TRUE(KartenbilderLaden(t, k, ordner.Liste(), [&](const QString& m, bool w) {
            meldungen << m;
            warnungen << w;
        }));
        EXPECT_EQ(t.Einst.Kartenbild, f.deck);
        EXPECT_EQ(k.Deck(), f.deck);
        EXPECT_TRUE(k.Gueltig());
        if (*f.meldung) {
            ASSERT_EQ(meldungen.size(), 1);
            EXPECT_EQ(meldungen[0], QString::fromUtf8(f.meldung));
            EXPECT_TRUE(warnungen[0]);
        } else {
            EXPECT_TRUE(meldungen.isEmpty());
        }
    }
}

TEST(Kartenbilder, NoDeckAtAllStopsWithTheFilesNamed) {
    Deckordner leer({});
    Tisch t;
    Kartenbilder k;
    QStringList meldungen;
    EXPECT_FALSE(KartenbilderLaden(t, k, leer.Liste(), [&](const QString& m, bool) { meldungen << m; }));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QString::fromUtf8("Konnte die Dateien german.svgz und french.svgz nicht finden. "
                                              "Führen Sie das SETUP-Programm bitte neu aus!"));
    EXPECT_EQ(k.Deck(), 0);
}

TEST(Kartenbilder, SizeFactorFollowsTheCardsShown) {
    struct Fall {
        int datei, erlaubt;
        int gk;
        double faktor;
    } faelle[] = {
        {-1, -1, -1, 1.3142858},  // large joker there, screen wide enough
        {0, -1, 0, 1.0},          // no large joker: normal cards, and the factor with them
        {-1, 0, 0, 1.0},          // a screen of 640 pixels or less
    };
    for (const Fall& f : faelle) {
        Tisch t;
        Kartenbilder bilder;
        t.Einst.Gk = -1;
        bilder.Kartenfaktor = 1.3142858;
        bilder.GrosseKartenDatei = f.datei;
        bilder.GrosseKartenErlaubt = f.erlaubt;
        KartengroesseFestlegen(t, bilder);
        EXPECT_EQ(t.Einst.Gk, f.gk);
        EXPECT_DOUBLE_EQ(bilder.Kartenfaktor, f.faktor);
    }
}

TEST(Kartenbilder, BacksInThreeSizes) {
    Kartenbilder k;
    EXPECT_EQ(k.Ruecken(5).size(), NormaleKarte);
    EXPECT_EQ(k.Ruecken(13).size(), KleineKarte);
    EXPECT_EQ(k.Ruecken(21).size(), GrosseKarte);
    EXPECT_NE(k.Ruecken(1).toImage(), k.Ruecken(2).toImage());
}

}  // namespace
