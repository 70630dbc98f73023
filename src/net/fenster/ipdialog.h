#pragma once
// The dialog "Externe IP-Adresse" (frmIP): before a host opens a table in the
// lobby it names the address the joiners are to connect to. It lists the
// addresses of this computer worth telling (none private, shared, link-local
// or loopback), each with its reverse name, proposes one, and takes a typed
// address too. OK stores it in the services' EigeneIP; "&Abbrechen" leaves
// IPAbgebrochen set, and the foyer then opens no table.
//
// The address echoed by the version check is handed over in EigeneIP
// before the dialog opens (or with EigeneAdresseSetzen while it is open); it
// is kept in the box whatever the list holds.
#include <QDialog>
#include <vector>

#include "net/anmeldung.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace dozo {

struct Tisch;
struct Dienstwerte;

// This computer's IPv4 addresses with their reverse names, looked up until
// the limit (milliseconds) has passed; the addresses found so far are kept.
std::vector<LokaleAdresse> LokaleAdressenSuchen(int grenzeMs = 10000);

class IPDialog : public QDialog {
    Q_OBJECT
public:
    // adressen: the addresses to choose from (LokaleAdressenSuchen for this computer).
    IPDialog(Tisch& t, Dienstwerte& d, const std::vector<LokaleAdresse>& adressen, QWidget* haupt);
    // The text box shows the address, and it is what OK stores unless the player changes it.
    void EigeneAdresseSetzen(const std::string& ip);
    // True when the dialog was left with "&Abbrechen".
    bool Abgebrochen() const { return abgebrochen_; }

    QComboBox* Liste() const { return combo1_; }
    QLineEdit* Adresse() const { return txtIP_; }
    QPushButton* Ok() const { return ok_; }
    QPushButton* Abbrechen() const { return abbrechen_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Gewaehlt(int index);
    void OkKlick();
    Tisch& t_;
    Dienstwerte& d_;
    QComboBox* combo1_;
    QLineEdit* txtIP_;
    QPushButton* ok_;
    QPushButton* abbrechen_;
    QString gewaehlt_;  // Command1.Tag: the address of the item last chosen
    bool aktiviert_ = false;
    bool abgebrochen_ = false;
};

// Shows the dialog modally with this computer's addresses: true when an
// address was confirmed (EigeneIP holds it, possibly empty), false
// when the player cancelled.
bool IPDialogZeigen(Tisch& t, Dienstwerte& d, QWidget* haupt);

}  // namespace dozo
