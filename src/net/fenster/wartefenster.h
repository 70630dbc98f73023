#pragma once
// The waiting window (frmAnmeldestatus) between the set-up of a network table
// and its first game: the four seats with the players who joined, a status
// line, and the host's start button (on a client the button ends the program).
#include <QDialog>
#include <array>
#include <string>

#include "table/anschluesse.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace dozo {

struct Tisch;

class Wartefenster : public QDialog {
    Q_OBJECT
public:
    // The commands outlive the window.
    Wartefenster(Tisch& t, Wartebefehle& b, QWidget* haupt);
    ~Wartefenster() override;
    // The seat labels drawn again from the names at the table.
    void NamenZeigen();
    // The status line; the text it showed before is returned.
    std::string StatusSetzen(const std::string& text);
    QString Status() const;
    // -1 once the window was activated, while it stands.
    int StatusfensterAktiv() const { return statusfensterAktiv_; }
    QLabel* Sitz(int sitz) const { return labGemSpieler_[static_cast<std::size_t>(sitz)]; }
    QPushButton* Starten() const { return cmdSpielStarten_; }
    QCheckBox* Weitere() const { return chkWeitereSpieler_; }
    // cmdSpielStarten Click: the host asks for the start, a client ends the program.
    void StartenKlick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    Tisch& t_;
    Wartebefehle& b_;
    std::array<QLabel*, 5> labGemSpieler_{};
    QCheckBox* chkWeitereSpieler_;
    QPushButton* cmdSpielStarten_;
    QPushButton* command1_;
    QStatusBar* status_;
    bool entladen_ = false;
    int statusfensterAktiv_ = 0;
};

}  // namespace dozo
