#pragma once
// The game-information window: the contract of the game in progress, the
// eyes of both parties once every party is shown, the players' totals and
// when the partie ends.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace dozo {

struct Tisch;

class SpielinfoFenster : public QDialog {
    Q_OBJECT
public:
    SpielinfoFenster(const Tisch& t, QWidget* haupt);
    QLabel* Vertrag() const { return vertrag_; }
    QGroupBox* Rahmen() const { return rahmen_; }
    QLabel* Namen() const { return namen_; }
    QLabel* Punkte() const { return punkte_; }
    QLabel* Ende() const { return ende_; }

private:
    QLabel* vertrag_;
    QGroupBox* rahmen_;
    QLabel* namen_;
    QLabel* punkte_;
    QLabel* ende_;
    QPushButton* schliessen_;
};

// Shows the window modally over the main window.
void SpielinfoZeigen(const Tisch& t, QWidget* haupt);

}  // namespace dozo
