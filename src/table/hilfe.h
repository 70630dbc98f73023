#pragma once
// The program's help: our own German pages in the data folder "help", their
// contents list, keyword index and context numbers, shown in one help window;
// the three web pages of the help menu, whose addresses are settings; and the
// commands of the help menu.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace dozo {

struct Tisch;
class Hauptfenster;

// One help page: its file (relative to the help folder), its title, its
// level in the contents, and the keywords and context numbers that lead to it.
struct Hilfeseite {
    QString datei;
    QString titel;
    int ebene = 0;
    QStringList stichworte;
    QList<int> kontexte;
};

// The index of the help pages. The contents file "inhalt.txt" lists the pages
// in their order, two blanks of indentation per level; each page names its
// title in <title>, its keywords in <meta name="stichworte" content="a; b">
// and its context numbers in <meta name="kontexte" content="102 103">.
class Hilfeindex {
public:
    // Reads the index of the help folder; empty when it has no contents file.
    static Hilfeindex Laden(const QString& ordner);
    bool Leer() const { return seiten_.isEmpty(); }
    const QString& Ordner() const { return ordner_; }
    const QList<Hilfeseite>& Seiten() const { return seiten_; }
    // The page of a keyword (letter case does not matter); empty when none.
    QString Stichwortseite(const QString& stichwort) const;
    // The page of a context number; empty when none.
    QString Kontextseite(int kontext) const;
    // Every keyword, sorted as a person looks them up.
    QStringList Stichworte() const;
    // The keywords that begin with the text (letter case does not matter).
    QStringList StichworteMit(const QString& anfang) const;
    // Problems of the help folder: a page in the contents that is missing, a
    // context number or keyword given twice, a link to a page that is not there.
    QStringList Fehler() const { return fehler_; }

private:
    QString ordner_;
    QList<Hilfeseite> seiten_;
    QHash<QString, QString> stichwort_;  // lower-case keyword → page
    QHash<QString, QString> anzeige_;    // lower-case keyword → as written
    QHash<int, QString> kontext_;
    QStringList fehler_;
};

// The help folder of the program; empty when it is not installed.
QString HilfeOrdner();

// The help window: the contents and the keyword index on the left, the page on
// the right. It only shows our own pages; a link that leads anywhere else is
// not followed.
class HilfeFenster : public QWidget {
    Q_OBJECT
public:
    HilfeFenster(Hilfeindex index, const QString& titel, QWidget* haupt);
    const Hilfeindex& Index() const { return index_; }
    // The contents, at the first page.
    void Inhalt();
    // The keyword index; with a keyword that names a page that page is shown,
    // otherwise the search field holds the text, selected, and lists what
    // begins with it. Without a keyword the field keeps the word it holds.
    void Suchen(const QString& stichwort);
    // The page of a context number (the contents when there is none).
    void Kontext(int kontext);
    // A page of the help folder, in the contents (the contents when it is not
    // there); "karten.html#bedienen" opens it at that place.
    void Zeigen(const QString& seite);
    // The page shown, relative to the help folder ("speichern.html").
    QString Seite() const;
    QTextBrowser* Browser() const { return browser_; }
    QLineEdit* Suchfeld() const { return suche_; }
    QListWidget* Trefferliste() const { return treffer_; }
    QTreeWidget* Inhaltsliste() const { return inhalt_; }
    QTabWidget* Reiter() const { return reiter_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void SeiteZeigen(const QString& datei, const QString& anker = {});
    void Verweis(const QUrl& url);
    void Vorzeigen();
    // A modal window on the screen besides the help: a box that waits for an answer.
    QWidget* BoxUnter() const;
    // Watches the box the help took the input over for its close.
    void BoxVerfolgen(QWidget* box);
    // Sized and placed so that the whole window lies on the screen.
    void AufDenBildschirm();
    void Filtern(const QString& text);
    // The search field takes the keys, its word selected.
    void SuchfeldBereiten(Qt::FocusReason grund);
    Hilfeindex index_;
    QTabWidget* reiter_;
    QTreeWidget* inhalt_;
    QLineEdit* suche_;
    QListWidget* treffer_;
    QTextBrowser* browser_;
    QString seite_;
    bool platziert_ = false;
    bool rahmenAbwarten_ = false;  // shown before the window manager framed it
    QPointer<QWidget> box_;        // the box the help took the input over
};

// The one help window of the program, made at its first use as a window of
// the main window; nullptr when the help is not installed.
HilfeFenster* HilfeFuer(QWidget* haupt);
// Whether the help pages are there (the boxes' help buttons depend on it).
bool HilfeDa();
// The help calls of the program: the contents, the keyword search (an empty
// keyword opens the index), a topic by its context number, and closing it.
void HilfeInhalt(QWidget* haupt);
void HilfeStichwort(QWidget* haupt, const QString& stichwort);
void HilfeKontext(QWidget* haupt, int kontext);
void HilfeSchliessen(QWidget* haupt);

// F1 opens the help in every window of the program: at the context of the
// control with the focus, or of the nearest widget around it in the same
// window that has one, as the window's help button does; else at the page of
// the window (or of a widget around the focus in it); else at the contents.
// Ctrl+F1 is the contents, from the main window's menu.
void HilfekontextSetzen(QWidget* w, int kontext);
// The help page of a window or a part of it ("tisch.html", or a place in
// it: "karten.html#bedienen"), for F1.
void HilfeseiteSetzen(QWidget* w, const QString& seite);
// The context F1 opens for a widget with the focus; 0 when none.
int Hilfekontext(const QWidget* w);
// The page F1 opens for a widget with the focus when it has no context;
// empty when none (F1 then opens the contents).
QString GesetzteHilfeseite(const QWidget* w);
// Makes F1 reach the help in every window of the application (once; the
// calls above do it as well).
void HilfetasteEinrichten();
// The help at a page of the help folder (the contents when it is not there).
void HilfeSeite(QWidget* haupt, const QString& seite);

// --- Web pages ------------------------------------------------------------------

// The three web pages of the help menu and the settings ("Settings" of the
// per-user store) that hold their addresses; empty by default.
enum class Webseite { Homepage, Forum, Regeln };
QString WebseiteSchluessel(Webseite w);
// The address as it may be opened: only http or https with a host, nothing
// with user name, password or blanks; an empty address for anything else (a
// file, a program, another scheme, a typo).
QUrl WebAdresse(const QString& text);
// The stored address of the page, checked; empty when none may be opened.
QUrl WebseiteAdresse(const QString& programmtitel, Webseite w);
// Opens the page in the user's browser; false when no address may be opened.
// The opener is the desktop's; a test may put its own in.
bool WebseiteOeffnen(const QString& programmtitel, Webseite w);
void WebOeffnerSetzen(std::function<bool(const QUrl&)> oeffner);
// The maker's home page, with the hourglass while the browser is asked.
void HomepageOeffnen(Tisch& t, QWidget* haupt);

// The help menu's commands: the help, the web pages (an item without a valid
// address is hidden, checked again whenever the menu opens), the contact box
// and the game information.
void HilfemenueEinrichten(Hauptfenster& f, Tisch& t);

}  // namespace dozo
