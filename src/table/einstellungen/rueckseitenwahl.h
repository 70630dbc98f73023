#pragma once
// The card-back chooser "deckblatt": the eight backs side by side; one is
// picked with the mouse or with Shift and the arrow keys. It works on the
// settings dialog's edit copy only; the live back changes when the settings
// dialog is closed with "&Schließen".
#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

class QLabel;
class QFrame;

namespace dozo {

struct Tisch;
struct Einstellungen;
class Kartenbilder;

// Opens the chooser with the main window as owner, the edit copy's back
// (arbeitskopie.Rueckseite) framed. When a back other than the edit
// copy's is taken, the edit copy's back becomes it and `vorschau` runs, so
// the settings dialog's picture can show it.
// Offline the chooser is modal: it returns once it is closed; "&OK", a double
// click and the window's close box take the framed back, "&Abbrechen" and
// Escape take none. In a network game it is modeless and returns at once; only
// its "&OK" (or a double click) takes the back then. `einstellform` is the
// settings dialog that owns the edit copy: should it go while the chooser is
// open, the chooser closes and takes nothing. `bilder` may be nullptr (no
// pictures shown).
void RueckseiteWaehlen(Tisch& t, Einstellungen& arbeitskopie, QWidget* haupt, QWidget* einstellform,
                       Kartenbilder* bilder, std::function<void()> vorschau);

// The index (0..7) the Shift+arrow key moves the frame to from index c;
// c itself for any other key.
int RueckseitenTaste(int c, int taste);

class Rueckseitenwahl : public QDialog {
    Q_OBJECT
public:
    Rueckseitenwahl(Tisch& t, Einstellungen& arbeitskopie, QWidget* haupt, QWidget* einstellform,
                    Kartenbilder* bilder, std::function<void()> vorschau);
    // The back now framed, 1..8; 0 after "&Abbrechen".
    int Gewaehlt() const { return gewaehlt_; }
    // Frames back index i (0..7).
    void Waehlen(int i);
    // Where back index i (0..7) lies in the window, and the frame.
    QRect Bildlage(int i) const;
    QRect Rahmenlage() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Ok();
    void Abbrechen();
    // The back goes into the edit copy when it differs from it.
    void Uebernehmen(int b);
    Tisch& t_;
    Einstellungen& a_;
    QPointer<QWidget> einstellform_;
    bool mitForm_ = false;
    std::function<void()> vorschau_;
    std::array<QLabel*, 8> bilder_{};
    QFrame* rahmen_ = nullptr;
    int gewaehlt_ = 0;
    bool netz_ = false;
    bool schliessfeld_ = false;
};

}  // namespace dozo
