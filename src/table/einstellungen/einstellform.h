#pragma once
// The settings dialog: six pages of rules, players, looks, handling, sound
// and network. It works on three layers: its controls, the edit copy
// (Einstellumgebung::arbeitskopie) and the live settings (t.Einst). Opening fills the edit
// copy from the live settings and the controls from the edit copy;
// "&Schließen" reads back the controls the player changed (every other field
// keeps the edit copy's value, also one no control can show), saves the edit
// copy when asked to and makes it live. Offline the dialog is modal; in a network game it is
// modeless and a network client sees the host's rules read-only.
#include <QDialog>
#include <QSize>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QKeyEvent;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace dozo {

struct Tisch;
struct Dienstwerte;
struct Einstellungen;
struct Programmwerte;
struct Regelfolge;
struct Regelschalter;
class Registrierung;
class Kartenbilder;

// What the dialog needs of its surroundings besides the game state.
struct Einstellumgebung {
    // The per-user store the dialog writes its lobby and network values to;
    // nullptr writes none.
    Registrierung* registrierung = nullptr;
    // The card-back pictures; nullptr shows none.
    Kartenbilder* bilder = nullptr;
    // The screen size in pixels; empty: the primary screen's.
    QSize bildschirm;
    // Whether the lobby connection is up (the adapter is then kept as it is).
    std::function<bool()> lobbyVerbunden;
    // Where "&Schließen" saves the edit copy: a bare name lies in the
    // program's config folder.
    std::string inidatei = "ridad301.ini";
    // The edit copy. It outlives the dialog, so what a rule-set file put
    // into a field without a control (Pflichtsolo) stays for the next
    // opening; nullptr: the dialog keeps one of its own while it lasts.
    Einstellungen* arbeitskopie = nullptr;
    // The program's values: the help button works when they say the help
    // is there, and the rule-set files' dialogs open in their folder and
    // leave a saved file's folder there. nullptr: no help, and the dialogs
    // open in the working folder.
    Programmwerte* programm = nullptr;
};

class Einstellform : public QDialog {
    Q_OBJECT
public:
    // d: the online services' settings the network page shows and writes.
    Einstellform(Tisch& t, Dienstwerte& d, QWidget* haupt, Einstellumgebung u = {});
    ~Einstellform() override;

    // Offline: shows the dialog modally and returns once it is closed; true
    // when "&Schließen" found a change and made it live. In a network game:
    // shows it modelessly and returns false at once; the change then arrives
    // through EinstellungenAnstehend (and the signal Geschlossen).
    // RegelnGeaendert and PartieendeGeaendert are set by "&Schließen" only
    // (the caller clears them before it opens the dialog).
    bool Zeigen();
    // Whether the last "&Schließen" made a change live.
    bool Geaendert() const { return geaendert_; }

    // The transfers between the layers, also for the rule-set files and the
    // card-back chooser, which work on the edit copy.
    void ArbeitskopieFuellen();  // live settings to edit copy
    void DialogFuellen();        // edit copy to controls
    void DialogAuslesen();       // controls to edit copy
    // -1 when any control differs from the live settings, else 0; sets
    // RegelnGeaendert and PartieendeGeaendert on the way.
    int EinstellungenGeaendert();
    // The picture of the edit copy's card back (after the chooser set it).
    void RueckseiteZeigen();

    // The page shown, 1..6.
    int SichtbareSeite() const { return sichtbareSeite_; }
    void SeiteWaehlen(int n);

signals:
    // "&Schließen" ran; mitAenderung when a change was made live. In a
    // network game the main window then switches on its one-second timer.
    void Geschlossen(bool mitAenderung);

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // "&Abbrechen" and the close box: nothing is taken, the proxy typed
    // meanwhile neither.
    void reject() override;

private:
    // The scroll area of the pages as large as the pages, or as the screen
    // allows beside the button row.
    void RolleEinpassen();
    // The rules page side by side, or narrower (the list captions above
    // their lists, the extras in two columns) for a small screen.
    void RegelnAnordnen(bool schmal);
    void Laden();
    void Schliessen();
    void Widerrufen();
    void Standard();
    void RegelnVerbinden();
    // The last step of filling, still under its mark: the rows of the option
    // dependencies once, in order, on the controls as filled, then the locks
    // and the end mode and captions as the controls stand.
    void RegelnAnwenden();
    // The control of a coupled option; for the Dolle's order its first option.
    QAbstractButton* Regelknopf(const Regelschalter& s) const;
    // Whether a row holds for the controls as they stand.
    bool Gilt(const Regelfolge& f) const;
    void RegelSetzen(const Regelschalter& s, bool an);
    // The rows that depend on `grund` and hold, as its control has just changed.
    void FolgenAnwenden(const Regelschalter& grund);
    void SperrenSetzen();
    void SpeicherfehlerZeigen(int fehler);
    void SeiteGezeigt(int n);
    void EndeWaehlen(int n);
    void PartieendeAuffrischen();
    void FuellenTempo();
    int TempoGelesen() const;
    int EinsammelnGelesen() const;
    // A field's control the player changed since the dialog was filled, or
    // that "St&andard" set. Only those are read back: every other field
    // keeps what the edit copy holds, also a value no control can show.
    void BeruehrungVerfolgen();
    bool Beruehrt(const QObject* steuerung) const { return beruehrt_.count(steuerung) > 0; }
    void Beruehren(const QObject* steuerung);
    void AllesBeruehrt(bool spieler);
    // The edit copy with what the touched controls hold.
    Einstellungen Gelesen() const;
    void FarbenSetzen(int hintergrund, int vordergrund);
    void FarbeWaehlen(bool hintergrund);
    void RueckseiteOeffnen();
    void NameMarkieren(int sitz);
    void NameGeaendert(int sitz);
    void FranzoesischeBeschriftung();
    void DeutscheBeschriftung();
    void GrosseKartenGesetzt();
    void PunkteGeaendert();
    void PortGeaendert();
    // The port box's check (verlassen: the box is left or the dialog closed);
    // a refused port gets its message and the live port back.
    bool PortPruefen(bool verlassen);
    QSize Bildschirm() const;
    bool BildschirmKlein() const;
    bool LobbyVerbunden() const;
    struct Teile;
    Teile* d_;
    Tisch& t_;
    Dienstwerte& dienste_;
    Einstellumgebung u_;
    std::unique_ptr<Einstellungen> eigeneKopie_;
    Einstellungen* a_;
    // The end mode's and the deck's controls and what they switch.
    std::vector<std::pair<QAbstractButton*, std::function<void(bool)>>> anzeigen_;
    // The controls are being filled: the option rows wait for one pass
    // afterwards, and no control counts as touched.
    bool fuellend_ = false;
    std::set<const QObject*> beruehrt_;
    // The controls that stand for a field: the names' and styles' apart,
    // which a network game's "St&andard" leaves alone.
    std::vector<const QObject*> felder_;
    std::vector<const QObject*> spielerfelder_;
    std::string proxyBeimLaden_;
    int rueckseiteBeimLaden_ = 5;
    int sichtbareSeite_ = 1;
    bool geaendert_ = false;
    // The port's message is open: the focus it takes is no leaving of the box.
    bool portMeldung_ = false;
};

}  // namespace dozo
