#pragma once
// Card art: faces rendered from the SVG decks of the system's card-deck data,
// our own joker, card backs, trump pictures and party pointers drawn in code.
// Pixmaps are cached per deck, size and device pixel ratio.
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <QStringList>

class QSvgRenderer;

namespace dozo {

constexpr QSize NormaleKarte{70, 103};
constexpr QSize GrosseKarte{92, 136};
constexpr QSize KleineKarte{55, 80};

// SVG element id of a card code 1..24 ("1_diamond" is the Karo-As); empty for others.
QString ElementId(int kartencode);

// Outcome of looking for the decks: the deck to use and the message to show.
struct DeckWahl {
    int kartenbild = 0;  // 0: no deck at all, the program cannot go on
    QString meldung;     // a warning when the chosen deck is missing, or the fatal message
};
DeckWahl DeckWaehlen(int gewuenscht, bool franzoesischDa, bool deutschDa);

class Kartenbilder {
public:
    Kartenbilder();
    ~Kartenbilder();
    // Uses the deck 1 French / 2 German from the SVG file at the path. The
    // file is parsed when the first face is drawn, so the start does not wait
    // for it; false when the file cannot be read.
    bool Laden(int kartenbild, const QString& pfad);
    int Deck() const { return deck_; }
    // Whether the deck's file parsed (parses it now when it has not yet).
    bool Gueltig();

    QPixmap Gesicht(int kartencode, QSize groesse, qreal dpr = 1.0);
    // Back picture n: 1..8 normal, 9..16 small, 17..24 large.
    QPixmap Ruecken(int n, qreal dpr = 1.0);
    // Trump picture 1..8 for the French deck, 9..15 for types 1..7 with the German deck.
    QPixmap Trumpfbild(int n, qreal dpr = 1.0);
    // Party pointer picture 1..10.
    QPixmap Zeigerbild(int n, qreal dpr = 1.0);

    // -1 while the large joker is there; ours is drawn in code, so it
    // always is.
    int GrosseKartenDatei = -1;
    // -1 while the screen allows large cards (wider than 640 pixels).
    int GrosseKartenErlaubt = -1;
    // The size factor of the card pictures: 1.3142858 with large cards, 1 without.
    double Kartenfaktor = 1.3142858;

private:
    QPixmap Joker(QSize groesse, qreal dpr);
    QSvgRenderer* Renderer();
    QString pfad_;
    bool geparst_ = false;
    std::unique_ptr<QSvgRenderer> svg_;
    int deck_ = 0;
    QHash<QString, QPixmap> cache_;
};

struct Tisch;

// Large cards are shown only when the large joker is there and the screen
// allows them (Gk off otherwise); the size factor of the card pictures
// follows what is shown: 1.3142858 with large cards, 1 without.
void KartengroesseFestlegen(Tisch& t, Kartenbilder& bilder);

// Looks for both decks under the folders, falls back to the other deck when
// the chosen one is missing (Kartenbild changes in the live settings) and
// gives the faces of the chosen deck to the card art. Each message goes to
// `melden` (warnung true for the fallback notes). False when neither deck
// exists: the program cannot go on.
bool KartenbilderLaden(Tisch& t, Kartenbilder& bilder, const QStringList& deckOrdner,
                       const std::function<void(const QString& text, bool warnung)>& melden);

}  // namespace dozo
