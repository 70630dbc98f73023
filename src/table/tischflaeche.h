#pragma once
// The card table: draws the hands, the trick, the names, the eyes and the
// party pointers at the positions of the table layout, and reports clicks on
// seat 1's cards, on the pointers and on the table. It only draws and keeps
// what the table shows (which cards lie in the trick images, which name is
// framed, which card the hint raised); the game flow decides what a click means.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "table/anordnung.h"

namespace dozo {

struct Tisch;
class Kartenbilder;

class TischFlaeche : public QWidget {
    Q_OBJECT
public:
    TischFlaeche(Tisch& t, Kartenbilder& bilder, QWidget* eltern = nullptr);
    const Anordnung& Lage() const { return lage_; }
    // Lays the table out again for the current size and settings.
    void Anordnen();
    // The face size in use: large cards or normal ones.
    QSize Kartengroesse() const;
    // Where the hand card of the slot lies now (a raised card higher); empty when not shown.
    QRect KartenRechteck(int slot) const;
    // The slot of seat 1's hand card under a point, or 0.
    int SlotBei(QPoint p) const;
    // The seat whose party pointer lies under the point, or 0.
    int ZeigerBei(QPoint p) const;
    // The info button stands beside seat 1's pointer while hands are shown.
    bool InfoknopfBei(QPoint p) const;
    // Height kept free for the status bar in a network game.
    void SetzeStatusleistenHoehe(int h) { statusHoehe_ = h; }

    // The hands are dealt (shown) or hidden until the next deal.
    void HaendeZeigen(bool ja);
    bool HaendeGezeigt() const { return haende_; }
    // The trick images wait at the seats from the reference seat on.
    void StichkartenAnordnen(int bezug);
    // The k-th card of the trick (slot) lies in image 5 - k.
    void KarteAufTisch(int slot, int k);
    void StichLeeren();
    // The trick images show back n instead of their faces (0: the faces again).
    void StichVerdeckt(int rueckseite);
    // A hand card not yet laid while the deal is shown; HaendeZeigen(true) lays them all.
    void Ausgeteilt(int slot, bool ja);
    // What is drawn over the table by its owner (icons, panels, the sliding card).
    void Ueberlagerung(std::function<void(class QPainter&)> f) { ueberlagerung_ = std::move(f); }
    // Slot shown in trick image i (1..4), 0 when empty.
    int Stichbild(int i) const { return stich_[i]; }
    const std::array<Rechteck, 5>& StichLage() const { return stichLage_; }
    // The seat's name label framed (true) or plain.
    void Rahmen(int sitz, bool ja);
    bool Gerahmt(int sitz) const { return rahmen_[sitz]; }
    // The name labels laid out anew when a seat's name (or its waiting mark)
    // differs from the one its label was made for, and drawn again.
    void NamenPruefen();
    // The text of a seat's name label.
    QString Beschriftung(int sitz) const;
    // The hint arrow over the slot, the card raised; 0 takes both away.
    void TipPfeil(int slot);
    int TipSlot() const { return tip_; }
    // Where the hint arrow stands, empty while there is none.
    QRect TipPfeilRechteck() const;

signals:
    void KarteGeklickt(int slot);
    void ZeigerGeklickt(int sitz, bool rechts, QPoint global);
    void TischGeklickt();
    void InfoGeklickt();
    // A seat's name label was pressed (any button): the host's player menu.
    void NameGeklickt(int sitz, QPoint global);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    void NameZeichnen(class QPainter& m, int sitz);
    // The layout without the repaint Anordnen asks for.
    void Auslegen();
    bool NamenVeraltet() const;
    void InfoknopfZeichnen(class QPainter& m);
    int Hebung() const;
    Tisch& t_;
    Kartenbilder& bilder_;
    Anordnung lage_;
    int statusHoehe_ = 0;
    bool haende_ = false;
    int stichBezug_ = 1;
    std::array<int, 5> stich_{};
    std::array<Rechteck, 5> stichLage_{};
    std::array<bool, 5> rahmen_{};
    std::array<QString, 5> gelegteNamen_{};
    int tip_ = 0;
    bool ordnetAn_ = false;
    int stichVerdeckt_ = 0;
    std::array<bool, 49> ausgeteilt_{};
    std::function<void(class QPainter&)> ueberlagerung_;
};

}  // namespace dozo
