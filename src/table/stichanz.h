#pragma once
// The trick viewer: a finished trick of the current game as it lay on the
// table, the cards at the places of the seats that played them, the names,
// the icons that arose in it, who led and who won, and the marriage or solo
// line; it opens on the last finished trick and pages through the others.
#include <QDialog>
#include <array>

#include "game/nachspiel.h"

class QLabel;
class QPushButton;

namespace dozo {

struct Tisch;
class Kartenbilder;
class Hauptfenster;

class Stichanzeige : public QDialog {
    Q_OBJECT
public:
    Stichanzeige(const Tisch& t, Kartenbilder& bilder, QWidget* haupt);
    // The trick shown, 1-based.
    int Stich() const { return blatt_.n; }
    QPushButton* Zurueck() const { return zurueck_; }
    QPushButton* Vor() const { return vor_; }
    QPushButton* Ok() const { return ok_; }
    QLabel* Nummer() const { return nummer_; }
    QLabel* Infozeile() const { return info_; }
    QLabel* Partnerzeile() const { return pinfo_; }
    // The card image shown at the place of the seat, and the code it shows.
    QLabel* Karte(int sitz) const { return karten_[static_cast<std::size_t>(sitz)]; }
    int KartenCode(int sitz) const { return codes_[static_cast<std::size_t>(sitz)]; }
    QLabel* Name(int sitz) const { return namen_[static_cast<std::size_t>(sitz)]; }
    // Icon place 1..4 of the seat and the kind it shows (0 free).
    QLabel* Icon(int sitz, int platz) const;
    int IconArt(int sitz, int platz) const { return ansicht_.Icons[sitz][platz]; }
    // The place of a seat's card, before any stacking.
    QPoint Kartenplatz(int sitz) const { return platz_[static_cast<std::size_t>(sitz)]; }

private:
    void StichZeichnen();
    void Blaettern(bool vor);
    const Tisch& t_;
    Kartenbilder& bilder_;
    double f_ = 1.0;
    double g_ = 1.0;
    Stichblaettern blatt_;
    Stichansicht ansicht_;
    std::array<QLabel*, 5> karten_{};
    std::array<int, 5> codes_{};
    std::array<QLabel*, 5> namen_{};
    std::array<QLabel*, 17> icons_{};
    std::array<QPoint, 5> platz_{};
    QLabel* info_;
    QLabel* pinfo_;
    QLabel* nummer_;
    QPushButton* zurueck_;
    QPushButton* vor_;
    QPushButton* ok_;
};

// Shows the viewer modally over the main window, from the last finished
// trick; does nothing before the first trick is finished.
void StichanzeigeZeigen(const Tisch& t, Kartenbilder& bilder, QWidget* haupt);

// The command "&Letzter Stich" of the game menu (a beep before the first
// finished trick).
void LetzterStichBefehl(Hauptfenster& f, Tisch& t);

}  // namespace dozo
