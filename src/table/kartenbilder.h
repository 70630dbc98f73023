#pragma once
// Card art: faces rendered from the SVG decks of the system's card-deck data,
// our own joker, card backs, trump pictures and party pointers drawn in code.
// Pixmaps are cached per deck, size and device pixel ratio.
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <memory>

class QSvgRenderer;

namespace dozo {

constexpr QSize NormaleKarte{70, 103};
constexpr QSize GrosseKarte{92, 136};
constexpr QSize KleineKarte{55, 80};

// SVG element id of a card code 1..24 ("1_diamond" is the Karo-As); empty for others.
QString ElementId(int kartencode);

// Where the decks lie: the French (1) and German (2) SVG file.
QString DeckPfad(int kartenbild);

// Outcome of looking for the decks: the deck to use and the warning to show.
struct DeckWahl {
    int kartenbild = 0;  // 0: no deck at all, the program cannot start
    QString meldung;     // a warning when the chosen deck is missing, or the fatal message
};
DeckWahl DeckWaehlen(int gewuenscht, bool franzoesischDa, bool deutschDa);

class Kartenbilder {
public:
    Kartenbilder();
    ~Kartenbilder();
    // Loads the deck 1 French / 2 German; false when its file cannot be read.
    bool Laden(int kartenbild);
    int Deck() const { return deck_; }

    QPixmap Gesicht(int kartencode, QSize groesse, qreal dpr = 1.0);
    // Back picture n: 1..8 normal, 9..16 small, 17..24 large.
    QPixmap Ruecken(int n, qreal dpr = 1.0);
    // Trump picture 1..8 for the French deck, 9..15 for types 1..7 with the German deck.
    QPixmap Trumpfbild(int n, qreal dpr = 1.0);
    // Party pointer picture 1..10.
    QPixmap Zeigerbild(int n, qreal dpr = 1.0);

private:
    QPixmap Joker(QSize groesse, qreal dpr);
    std::unique_ptr<QSvgRenderer> svg_;
    int deck_ = 0;
    QHash<QString, QPixmap> cache_;
};

}  // namespace dozo
