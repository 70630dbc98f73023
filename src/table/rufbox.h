#pragma once
// rufbox: the human holding both club queens chooses whose partner he is
// (the winner of the first trick, plain-suit trick or trump trick) or plays
// a silent solo. Made for each showing; answers with the condition.
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace dozo {

struct Tisch;

class RufBox : public QDialog {
    Q_OBJECT
public:
    // hilfe: whether the help pages are there (the help button is enabled).
    RufBox(const Tisch& t, QWidget* haupt, bool hilfe = false);
    // The condition of the option selected: 5, 6, 7 or 0 (the silent solo).
    int Ergebnis() const;
    // The option for condition 5, 6, 7 or 0.
    QRadioButton* Option(int bedingung) const;
    QPushButton* Ok() const { return ok_; }

protected:
    // Only the buttons leave the dialog.
    void reject() override {}
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::array<QRadioButton*, 4> optionen_{};  // 5, 6, 7, 0
    QPushButton* ok_;
    QPushButton* hilfe_;
};

// Shows the dialog modally over the main window; the condition chosen.
int RufboxZeigen(const Tisch& t, QWidget* haupt, bool hilfe = false);

}  // namespace dozo
