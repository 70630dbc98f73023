#pragma once
// The network hint (frmNetzinfo): a note, shown once, that announcements in a
// network game can be made only at one's own turn.
#include <QDialog>

class QCheckBox;

namespace dozo {

struct Tisch;
class Registrierung;

class Netzinfo : public QDialog {
    Q_OBJECT
public:
    Netzinfo(const Tisch& t, Registrierung& reg, QWidget* haupt);
    QCheckBox* Haken() const { return check1_; }
    void done(int r) override;

private:
    Registrierung& reg_;
    QCheckBox* check1_;
};

// Shows the hint modally; however it is closed, "Netzhinweis" is written.
void NetzinfoZeigen(const Tisch& t, Registrierung& reg, QWidget* haupt);

}  // namespace dozo
