#pragma once
// solobox: the human declares a solo. Eight game types in two columns, the
// trump picture of the selected one and seat 1's hand sorted for it. It is
// made for each showing and answers with the type declared, 0 for none.
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace dozo {

struct Tisch;
class Kartenbilder;

class SoloBox : public QDialog {
    Q_OBJECT
public:
    // hilfe: whether the help pages are there (the help button is enabled).
    SoloBox(Tisch& t, Kartenbilder& bilder, QWidget* haupt, bool hilfe = false);
    // The game type selected (1 when the dialog opens).
    int Gewaehlt() const { return gewaehlt_; }
    // The type declared with "&Solo ansagen", 0 after "K&ein Solospiel".
    int Ergebnis() const { return ergebnis_; }
    QRadioButton* Option(int typ) const { return optionen_[static_cast<std::size_t>(typ)]; }
    QPushButton* Ansagen() const { return ansagen_; }
    QPushButton* KeinSolo() const { return keinSolo_; }
    QLabel* Position() const { return position_; }
    QLabel* Trumpficon() const { return trumpf_; }
    // The code of the card shown in place i (1..N/4).
    int Kartenbild(int i) const { return gezeigt_[static_cast<std::size_t>(i)]; }

    // The bottom edge of the frame the box keeps once the window manager
    // has framed it (-1: none).
    void UntenHalten(int unten) { unten_ = unten; }

protected:
    void reject() override;
    bool event(QEvent* e) override;

private:
    void Waehlen(int typ);
    void KartenZeigen();
    Tisch& t_;
    Kartenbilder& bilder_;
    int unten_ = -1;
    std::array<QRadioButton*, 9> optionen_{};
    std::array<QLabel*, 13> karten_{};
    std::array<int, 13> gezeigt_{};
    QLabel* trumpf_;
    QLabel* position_;
    QPushButton* ansagen_;
    QPushButton* keinSolo_;
    QPushButton* hilfe_;
    int gewaehlt_ = 1;
    int ergebnis_ = 0;
};

// Shows the dialog modally over the main window; the type declared or 0.
int SoloboxZeigen(Tisch& t, Kartenbilder& bilder, QWidget* haupt, bool hilfe = false);

}  // namespace dozo
