#pragma once
// The welcome window: at the first new partie it decides how the program
// goes on (continue, load, settings, end); from the menu "&Info..." it is the
// information window with the version and the system-information button.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace dozo {

struct Tisch;

// What the welcome window can offer: the load and settings buttons are
// enabled only when their commands exist.
struct WillkommenAngebot {
    bool laden = false;
    bool einstellungen = false;
};

class WillkommenFenster : public QDialog {
    Q_OBJECT
public:
    // willkommen true: the welcome screen; false: the information window.
    WillkommenFenster(Tisch& t, QWidget* haupt, bool willkommen, WillkommenAngebot angebot = {});
    // The welcome screen's answer: 0 continue, 1 load, 2 settings, 4 end.
    int Antwort() const { return antwort_; }
    QPushButton* Knopf(int index) const;  // 0, 1, 2, 4
    QPushButton* Ok() const { return ok_; }
    QPushButton* Sysinfo() const { return sysinfo_; }
    QCheckBox* Haken() const { return haken_; }

    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void SysinfoZeigen();
    Tisch& t_;
    bool willkommen_;
    int antwort_ = 0;
    bool geschlossen_ = false;
    QPushButton* knoepfe_[5]{};
    QPushButton* ok_;
    QPushButton* sysinfo_;
    QCheckBox* haken_;
    QLabel* revision_;
};

// Shows the window modally over the main window; with willkommen −1 the
// welcome screen (the answer is returned), with 0 the information window
// (returns 0). Either way the window sets Versionstext and Versionsnummer.
int willkommen_zeigen(Tisch& t, QWidget* haupt, int willkommen, WillkommenAngebot angebot = {});

}  // namespace dozo
