#pragma once
// The game's own small boxes: the info box, the wrong-card box, the yes/no
// box and the solo question, with the rules of when and how they show and
// the placement of every dialog over the main window.
#include <QDialog>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

namespace dozo {

struct Tisch;

// The icon of a message box by the box style number, as the game's plain
// notes give it (16 stop, 32 question, 48 warning, 64 information; the
// button bits below 16 do not count).
QMessageBox::Icon Boxsymbol(int stil);

// How a hint box shows: not at all, closing by itself after a while without
// an OK button, or modal until OK.
enum class Zeigeart { Nicht, Automatisch, Modal };

// The info box follows Boxen and Automatic, except that the throw-in icons
// (13 nines, 15 poverty, 16 kings) always show and wait for OK.
Zeigeart InfoZeigeart(int icon, int boxen, int automatic);
// The info box gives the hint beep when it is made unless it would close by
// itself, also when Boxen keeps it from showing.
bool InfoHinweiston(int icon, int automatic);
// The wrong-card box follows Boxen and Automatic without exception.
Zeigeart FehlbedienungZeigeart(int boxen, int automatic);

// Where a dialog of the size goes: centred over the main window and kept on
// the screen; centred on the screen (plus the vertical offset, pixels) when
// the main window is minimised, is the dialog itself, or the place would lie
// left of or above the screen.
QPoint FormZentrierenPunkt(QSize form, const QRect& haupt, bool hauptMinimiert, bool istHaupt,
                           const QRect& bildschirm, int versatz);
// Moves the dialog there (a minimised or maximised dialog stays).
void FormZentrieren(QWidget* form, QWidget* haupt, int versatz);

// What the window manager's frame adds to a window's size: its own frame
// once it is framed; before that (the frame comes some time after the
// showing) the frame of the window it stands over, or a title bar's height
// and a border while no window is framed; a maximised window's frame, which
// lacks the borders, counts there as at least the latter.
QSize Rahmengroesse(const QWidget* fenster);

// The room a window over `bezug` has on that screen's free area, its frame
// taken off: the frame the shown `bezug` has (at least a title bar's height
// and borders when `bezug` is maximised), or a title bar's height while
// nothing is shown yet.
QSize Fensterplatz(const QWidget* bezug);

// The width a window needs for a window manager to show its whole title:
// the title in a title bar's bold font beside the bar's icon and buttons,
// bounded by the free width of the window's screen.
int Titelbreite(const QWidget* fenster);
// Widens a window narrower than its title needs, in the middle of where it
// was placed (or keeping its left edge) and on its screen.
void TitelbreiteEinhalten(QWidget* fenster, bool mitte = true);

// Keeps every window the program shows at least as wide as its title
// needs, while it lives: installs itself on the application. A window is
// widened once its own show handling has sized it (a message box fixes its
// size then) and before the screen shows it, and again when it has sized
// itself narrower while shown.
class Titelwacht : public QObject {
    Q_OBJECT
public:
    Titelwacht();
    ~Titelwacht() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The hint beep: only with Signal on and speech output off.
bool HinweistonErlaubt(const Tisch& t);
void HinweistonGeben(const Tisch& t);

// Shared look of the four boxes: fixed size, caption the program title,
// no window buttons.
class Spielbox : public QDialog {
    Q_OBJECT
public:
    Spielbox(const Tisch& t, QWidget* haupt, const char* name);
};

// msg_info: an icon, a bold headline and the body text, with OK unless it closes by itself.
class InfoBox : public Spielbox {
    Q_OBJECT
public:
    InfoBox(const Tisch& t, QWidget* haupt);
    void Fuellen(int icon, const QString& text, const QString& text2, bool mitOk);
    QLabel* Kopf() const { return kopf_; }
    QLabel* Rumpf() const { return rumpf_; }
    QPushButton* Ok() const { return ok_; }

private:
    QLabel* bild_;
    QLabel* kopf_;
    QLabel* rumpf_;
    QPushButton* ok_;
};

// msg_Fehlbedient: the stop sign, "Fehlbedient!" and the two lines of the reason.
class FehlbedientBox : public Spielbox {
    Q_OBJECT
public:
    FehlbedientBox(const Tisch& t, QWidget* haupt);
    void Fuellen(const QString& text1, const QString& text2, bool mitOk);
    QLabel* Zeile(int n) const { return n == 1 ? info1_ : info2_; }
    // The width a line of the reason gets for its one-line width: a short
    // line is set to 207 pixels and wraps there, a longer one keeps its
    // width up to the widest line the box takes.
    static int Zeilenbreite(int textbreite);
    static constexpr int HoechsteZeilenbreite = 400;

private:
    QLabel* info1_;
    QLabel* info2_;
    QPushButton* ok_;
};

// msg_jn: icon, question, second line; Ja -1, Nein 0. Closing it any other
// way is a "Nein". hilfe: whether the help pages are there (the help button
// is enabled).
class JaNeinBox : public Spielbox {
    Q_OBJECT
public:
    JaNeinBox(const Tisch& t, QWidget* haupt, bool hilfe = false);
    void Fuellen(int icon, const QString& text, const QString& text2);
    int Antwort() const { return antwort_; }
    QPushButton* Hilfe() const { return hilfe_; }

protected:
    void reject() override;

private:
    QLabel* bild_;
    QLabel* frage_;
    QLabel* zweite_;
    QPushButton* ja_;
    QPushButton* nein_;
    QPushButton* hilfe_;
    int antwort_ = 0;
};

// msg_solo: the solo question; Ja 6, Nein 0, also when closed without an
// answer. Loaded once at the start and reused. hilfe as for msg_jn.
class SoloFrageBox : public Spielbox {
    Q_OBJECT
public:
    SoloFrageBox(const Tisch& t, QWidget* haupt, bool hilfe = false);
    int Fragen(const QString& text);
    int Antwort() const { return antwort_; }

protected:
    void reject() override;
    void showEvent(QShowEvent* e) override;

private:
    const Tisch& t_;
    QLabel* frage_;
    QPushButton* ja_;
    QPushButton* nein_;
    QPushButton* hilfe_;
    int antwort_ = 0;
};

// The four routines of the game flow. The main window is disabled while a
// box that closes by itself is up (offline), so no card is clicked meanwhile.
void InfoZeigen(Tisch& t, QWidget* haupt, int icon, const QString& text, const QString& text2);
void FehlbedienungMelden(Tisch& t, QWidget* haupt, const QString& text1, const QString& text2);
int JaNeinFrage(Tisch& t, QWidget* haupt, int icon, const QString& text, const QString& text2, bool hilfe = false);
int SoloFrageStellen(SoloFrageBox& box, const QString& text);

}  // namespace dozo
