#pragma once
// The windows of the version check: "Versionskontrolle" with its progress
// bar while the version file and the address echo are fetched, the bulletin
// window "Wichtige Hinweise zu Spielen im Internet", and the gate before the
// foyer that refuses the lobby on a newer version or a maintenance notice.
#include <QDialog>
#include <functional>

#include "lobby/abruf.h"
#include "lobby/versionskontrolle.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace dozo {

struct Tisch;
struct Dienstwerte;
class Registrierung;

// frmLetzteMeldung: the bulletin, read-only, and whether it may stay away.
class Meldungsfenster : public QDialog {
    Q_OBJECT
public:
    Meldungsfenster(const Tisch& t, QWidget* haupt, const QString& text);
    bool NichtMehrZeigen() const;
    QPlainTextEdit* Text() const { return text_; }
    QCheckBox* Haken() const { return check_; }

private:
    QPlainTextEdit* text_;
    QCheckBox* check_;
};

// frmUpdate: runs the check when it is shown and closes by itself; its
// "&Abbrechen" ends the running transfer.
class Versionsfenster : public QDialog, public Versionsanzeige {
    Q_OBJECT
public:
    Versionsfenster(Tisch& t, Dienstwerte& d, QWidget* haupt, Registrierung* reg);
    Abruf& Uebertragung() { return abruf_; }

    void Box(const std::string& text, int icon) override;
    void Fortschritt(int wert) override;
    void Beschriftung(const std::string& text) override;
    bool MeldungZeigen(const std::string& text) override;
    std::string GeleseneMeldung() override;
    void MeldungMerken(const std::string& id) override;
    void PruefTagMerken(int tag) override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Tisch& t_;
    Dienstwerte& d_;
    QWidget* haupt_;
    Registrierung* reg_;
    Abruf abruf_;
    QLabel* label_;
    QProgressBar* balken_;
    QPushButton* abbrechen_;
    bool begonnen_ = false;
};

// Opens a web page in the browser; a test puts its own in.
using Seitenoeffner = std::function<void(const QString& adresse)>;

// Before the foyer opens: the version check (when an update server is set
// and it was not done in this run), then the box of a newer version (with
// the download page when the maker's web site is set) or of maintenance.
// True when the lobby may open.
bool LobbyZulassen(Tisch& t, Dienstwerte& d, QWidget* haupt, Registrierung* reg, const Seitenoeffner& oeffnen = {});

}  // namespace dozo
