#include "table/hilfe.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "table/anschrift.h"
#include "table/boxen.h"
#include "table/hauptfenster.h"
#include "table/pfade.h"
#include "settings/registrierung.h"
#include "table/spielinfo.h"

namespace dozo {

namespace {

// The splitter between the contents and the page. Until the user moves it,
// the page gets the room whenever the window's width changes (on a small
// screen the window is narrowed to it): the contents as wide as their
// titles, as long as the page keeps a reading width beside them, and a
// third of the width at least; the page the rest.
class Hilfeteiler : public QSplitter {
public:
    Hilfeteiler() {
        connect(this, &QSplitter::splitterMoved, this, [this] { verschoben_ = true; });
    }
    // The width the contents want, every title whole.
    void Titelbreite(int b) { titelbreite_ = b; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QSplitter::resizeEvent(e);
        if (verschoben_ || count() != 2) return;
        const int ganz = width() - handleWidth();
        const int lesen = widget(1)->fontMetrics().averageCharWidth() * Lesezeichen;
        const int links = std::min(titelbreite_, std::max(ganz / 3, ganz - lesen));
        setSizes({links, ganz - links});
    }

private:
    // Characters of a line the page keeps before the contents give way.
    static constexpr int Lesezeichen = 60;
    int titelbreite_ = 0;
    bool verschoben_ = false;
};

QString DateiLesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString Meta(const QString& html, const QString& name) {
    const QRegularExpression re("<meta\\s+name=\"" + name + "\"\\s+content=\"([^\"]*)\"",
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(html);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString Titel(const QString& html) {
    static const QRegularExpression re("<title>(.*?)</title>",
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(html);
    return m.hasMatch() ? m.captured(1).simplified() : QString();
}

QCollator Sortierung() {
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

// A page of the help folder: a plain file name of our own pages.
bool IstSeitenname(const QString& name) {
    static const QRegularExpression re("^[a-z0-9_-]+\\.html$");
    return re.match(name).hasMatch();
}

std::function<bool(const QUrl&)>& Oeffner() {
    static std::function<bool(const QUrl&)> o = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return o;
}

}  // namespace

// --- Index ------------------------------------------------------------------------

Hilfeindex Hilfeindex::Laden(const QString& ordner) {
    Hilfeindex x;
    if (ordner.isEmpty()) return x;
    x.ordner_ = ordner;
    const QString inhalt = DateiLesen(ordner + "/inhalt.txt");
    QSet<QString> bekannt;
    for (const QString& zeile : inhalt.split('\n')) {
        QString z = zeile;
        z.remove('\r');
        if (z.trimmed().isEmpty() || z.trimmed().startsWith('#')) continue;
        int blanks = 0;
        while (blanks < z.size() && z[blanks] == ' ') ++blanks;
        Hilfeseite s;
        s.datei = z.trimmed();
        s.ebene = blanks / 2;
        if (!IstSeitenname(s.datei)) {
            x.fehler_ << "kein Seitenname: " + s.datei;
            continue;
        }
        const QString html = DateiLesen(ordner + "/" + s.datei);
        if (html.isEmpty()) {
            x.fehler_ << "Seite fehlt: " + s.datei;
            continue;
        }
        if (bekannt.contains(s.datei)) {
            x.fehler_ << "Seite zweimal im Inhalt: " + s.datei;
            continue;
        }
        bekannt.insert(s.datei);
        s.titel = Titel(html);
        if (s.titel.isEmpty()) x.fehler_ << "Seite ohne Titel: " + s.datei;
        for (const QString& w : Meta(html, "stichworte").split(';', Qt::SkipEmptyParts)) {
            const QString wort = w.simplified();
            if (wort.isEmpty()) continue;
            const QString schluessel = wort.toLower();
            if (x.stichwort_.contains(schluessel) && x.stichwort_.value(schluessel) != s.datei)
                x.fehler_ << "Stichwort zweimal: " + wort;
            x.stichwort_.insert(schluessel, s.datei);
            x.anzeige_.insert(schluessel, wort);
            s.stichworte << wort;
        }
        for (const QString& k : Meta(html, "kontexte").split(' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int nr = k.toInt(&ok);
            if (!ok || nr <= 0) {
                x.fehler_ << "Kontext keine Zahl: " + k + " in " + s.datei;
                continue;
            }
            if (x.kontext_.contains(nr)) x.fehler_ << "Kontext zweimal: " + QString::number(nr);
            x.kontext_.insert(nr, s.datei);
            s.kontexte << nr;
        }
        x.seiten_ << s;
    }
    // Every link between the pages must lead to a page of the contents.
    static const QRegularExpression verweis("href=\"([^\"]*)\"", QRegularExpression::CaseInsensitiveOption);
    for (const Hilfeseite& s : std::as_const(x.seiten_)) {
        const QString html = DateiLesen(ordner + "/" + s.datei);
        for (auto it = verweis.globalMatch(html); it.hasNext();) {
            const QString ziel = it.next().captured(1).section('#', 0, 0);
            if (!ziel.isEmpty() && !bekannt.contains(ziel)) x.fehler_ << s.datei + " verweist auf " + ziel;
        }
    }
    for (const QString& datei : QDir(ordner).entryList({"*.html"}, QDir::Files))
        if (!bekannt.contains(datei)) x.fehler_ << "Seite nicht im Inhalt: " + datei;
    return x;
}

QString Hilfeindex::Stichwortseite(const QString& stichwort) const {
    return stichwort_.value(stichwort.simplified().toLower());
}

QString Hilfeindex::Kontextseite(int kontext) const { return kontext_.value(kontext); }

QStringList Hilfeindex::Stichworte() const {
    QStringList w = anzeige_.values();
    const QCollator c = Sortierung();
    std::sort(w.begin(), w.end(), [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    return w;
}

QStringList Hilfeindex::StichworteMit(const QString& anfang) const {
    const QString a = anfang.simplified();
    QStringList aus;
    for (const QString& w : Stichworte())
        if (w.startsWith(a, Qt::CaseInsensitive)) aus << w;
    return aus;
}

QString HilfeOrdner() {
    const QString inhalt = DatenDatei("help/inhalt.txt");
    return inhalt.isEmpty() ? QString() : QFileInfo(inhalt).absolutePath();
}

// --- Window ------------------------------------------------------------------------

HilfeFenster::HilfeFenster(Hilfeindex index, const QString& titel, QWidget* haupt)
    : QWidget(haupt, Qt::Window), index_(std::move(index)) {
    setObjectName("hilfe");
    setWindowTitle(titel + " - Hilfe");

    inhalt_ = new QTreeWidget;
    inhalt_->setObjectName("hilfe_inhalt");
    inhalt_->setHeaderHidden(true);
    QList<QTreeWidgetItem*> eltern;
    for (const Hilfeseite& s : index_.Seiten()) {
        const int ebene = std::min<int>(s.ebene, static_cast<int>(eltern.size()));
        eltern.resize(ebene);
        auto* item = ebene == 0 ? new QTreeWidgetItem(inhalt_) : new QTreeWidgetItem(eltern.last());
        item->setText(0, s.titel);
        item->setData(0, Qt::UserRole, s.datei);
        eltern << item;
    }
    inhalt_->expandAll();
    connect(inhalt_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* i) { SeiteZeigen(i->data(0, Qt::UserRole).toString()); });
    connect(inhalt_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { SeiteZeigen(i->data(0, Qt::UserRole).toString()); });

    auto* indexseite = new QWidget;
    suche_ = new QLineEdit;
    suche_->setObjectName("hilfe_suche");
    suche_->setPlaceholderText(QString::fromUtf8("Stichwort eingeben"));
    treffer_ = new QListWidget;
    treffer_->setObjectName("hilfe_treffer");
    auto* il = new QVBoxLayout(indexseite);
    il->setContentsMargins(4, 4, 4, 4);
    auto* hinweis = new QLabel(QString::fromUtf8("Geben Sie die ersten Buchstaben des gesuchten Worts ein:"));
    hinweis->setWordWrap(true);
    il->addWidget(hinweis);
    il->addWidget(suche_);
    il->addWidget(treffer_);
    connect(suche_, &QLineEdit::textChanged, this, &HilfeFenster::Filtern);
    auto oeffnen = [this](QListWidgetItem* i) {
        if (i) SeiteZeigen(index_.Stichwortseite(i->text()));
    };
    connect(treffer_, &QListWidget::itemActivated, this, oeffnen);
    connect(treffer_, &QListWidget::itemClicked, this, oeffnen);
    connect(suche_, &QLineEdit::returnPressed, this, [this, oeffnen] {
        if (treffer_->count() > 0) oeffnen(treffer_->currentItem() ? treffer_->currentItem() : treffer_->item(0));
    });

    reiter_ = new QTabWidget;
    reiter_->addTab(inhalt_, QString::fromUtf8("&Inhalt"));
    reiter_->addTab(indexseite, QString::fromUtf8("In&dex"));
    // The index is read by typing the first letters of a word: whoever
    // turns to it (a click on its tab, Alt+D, the search command) types into
    // its field at once, and what he types replaces the word he looked up
    // before, as in a search field. The field may hold the focus already
    // (the tab's page hands it on when it changes), so the word is selected
    // here and not left to the field's own taking of the focus.
    connect(reiter_, &QTabWidget::currentChanged, this, [this, indexseite](int i) {
        if (reiter_->widget(i) == indexseite) SuchfeldBereiten(Qt::TabFocusReason);
    });
    connect(reiter_, &QTabWidget::tabBarClicked, this, [this, indexseite](int i) {
        if (reiter_->widget(i) == indexseite) SuchfeldBereiten(Qt::MouseFocusReason);
    });

    browser_ = new QTextBrowser;
    browser_->setObjectName("hilfe_seite");
    // Links are followed by us, so only our own pages open.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({index_.Ordner()});
    connect(browser_, &QTextBrowser::anchorClicked, this, &HilfeFenster::Verweis);

    auto* teiler = new Hilfeteiler;
    teiler->addWidget(reiter_);
    teiler->addWidget(browser_);
    teiler->setStretchFactor(1, 1);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(teiler);
    Filtern({});

    // The contents open wide enough for every title at its indentation, with
    // room for a scroll bar; the page keeps its width beside them. The pane
    // may be narrowed by the splitter afterwards.
    const QAbstractItemView* ansicht = inhalt_;
    const int titelbreite = ansicht->sizeHintForColumn(0) + 2 * inhalt_->frameWidth() +
                            inhalt_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    inhalt_->setMinimumWidth(titelbreite);
    const int links = std::max(230, reiter_->minimumSizeHint().width());
    inhalt_->setMinimumWidth(0);
    teiler->Titelbreite(links);
    teiler->setSizes({links, 590});
    resize(links + teiler->handleWidth() + 590 + 8, 600);

    // Esc closes the help as it closes a box, wherever the focus is in it.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
}

void HilfeFenster::SuchfeldBereiten(Qt::FocusReason grund) {
    suche_->setFocus(grund);
    suche_->selectAll();
}

void HilfeFenster::Filtern(const QString& text) {
    treffer_->clear();
    treffer_->addItems(index_.StichworteMit(text));
    if (treffer_->count() > 0) treffer_->setCurrentRow(0);
}

QString HilfeFenster::Seite() const { return seite_; }

void HilfeFenster::SeiteZeigen(const QString& datei, const QString& anker) {
    if (!IstSeitenname(datei)) return;
    const QString pfad = index_.Ordner() + "/" + datei;
    if (!QFileInfo(pfad).isFile()) return;
    seite_ = datei;
    browser_->setSource(QUrl::fromLocalFile(pfad), QTextDocument::HtmlResource);
    if (!anker.isEmpty()) browser_->scrollToAnchor(anker);
    // The contents list follows the page shown.
    for (QTreeWidgetItemIterator it(inhalt_); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == datei) {
            inhalt_->setCurrentItem(*it);
            break;
        }
}

void HilfeFenster::Verweis(const QUrl& url) {
    // A link within the page, or to another of our pages; nothing else.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        browser_->scrollToAnchor(url.fragment());
        return;
    }
    QString datei;
    if (url.isLocalFile()) {
        const QFileInfo f(url.toLocalFile());
        if (QDir::cleanPath(f.absolutePath()) != QDir::cleanPath(index_.Ordner())) return;
        datei = f.fileName();
    } else if (url.isRelative() && url.scheme().isEmpty()) {
        datei = url.path();
    } else {
        return;
    }
    SeiteZeigen(datei, url.fragment());
}

QWidget* HilfeFenster::BoxUnter() const {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->isModal()) return w;
    return nullptr;
}

void HilfeFenster::BoxVerfolgen(QWidget* box) {
    if (box == box_) return;
    if (box_) box_->removeEventFilter(this);
    box_ = box;
    if (box_) box_->installEventFilter(this);
}

void HilfeFenster::Vorzeigen() {
    // Asked from a box that waits for an answer, the help must take the input
    // itself, or that box would keep it from the user. The help itself, modal
    // already, is no such box.
    QWidget* box = BoxUnter();
    const Qt::WindowModality soll = box ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != soll) {
        hide();
        setWindowModality(soll);
    }
    BoxVerfolgen(box);
    if (isMinimized()) showNormal();
    const bool neu = !isVisible();
    if (neu) AufDenBildschirm();
    show();
    // Where the frame is known at once, once more with the frame itself;
    // where it comes later, once more when it has come.
    if (neu) AufDenBildschirm();
    rahmenAbwarten_ = neu && frameGeometry() == geometry();
    raise();
    activateWindow();
}

bool HilfeFenster::eventFilter(QObject* o, QEvent* e) {
    // The box the help took the input over is gone: the help is an ordinary
    // window again, or it would keep the main window from the user. Not
    // inside the box's own hiding.
    if (o == box_ && (e->type() == QEvent::Hide || e->type() == QEvent::Destroy))
        QTimer::singleShot(0, this, [this] {
            if (!isVisible()) return;
            // Another box still waits under the help: it is watched instead.
            if (QWidget* box = BoxUnter())
                BoxVerfolgen(box);
            else if (windowModality() != Qt::NonModal)
                Vorzeigen();
        });
    return QWidget::eventFilter(o, e);
}

bool HilfeFenster::event(QEvent* e) {
    // A box shown while the help is open would keep it from the user: a help
    // on the screen takes the input over it, as when asked from it. Shown
    // anew, also when it is modal already over an older box: the newest
    // modal window is the one that takes the input.
    if (e->type() == QEvent::WindowBlocked && isVisible())
        QTimer::singleShot(0, this, [this] {
            if (!isVisible() || !BoxUnter()) return;
            hide();
            Vorzeigen();
        });
    const bool erledigt = QWidget::event(e);
    // The window manager frames a window a moment after it shows, and its
    // frame may be larger than the main window's it was sized with.
    if (rahmenAbwarten_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize) &&
        frameGeometry() != geometry()) {
        rahmenAbwarten_ = false;
        AufDenBildschirm();
    }
    return erledigt;
}

void HilfeFenster::AufDenBildschirm() {
    QWidget* haupt = parentWidget();
    QScreen* bildschirm = haupt ? haupt->screen() : screen();
    if (!bildschirm) return;
    const QRect frei = bildschirm->availableGeometry();
    // Never larger than the screen, the frame included (before the first
    // showing the frame is not known yet: counted as the main window's).
    const QSize rand = Rahmengroesse(this);
    resize(size().boundedTo(frei.size() - rand));
    // Where the user left it, as long as all of it is on the screen; else
    // centred over the main window, as the boxes are.
    if (platziert_ && frei.contains(QRect(pos(), size() + rand))) return;
    platziert_ = true;
    FormZentrieren(this, haupt, 0);
    const QRect r(pos(), size() + rand);
    move(std::clamp(r.left(), frei.left(), std::max(frei.left(), frei.right() + 1 - r.width())),
         std::clamp(r.top(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - r.height())));
}

void HilfeFenster::Inhalt() {
    reiter_->setCurrentIndex(0);
    if (!index_.Seiten().isEmpty()) SeiteZeigen(index_.Seiten().first().datei);
    Vorzeigen();
}

void HilfeFenster::Suchen(const QString& stichwort) {
    reiter_->setCurrentIndex(1);
    // Without a keyword the field keeps the word looked up last, selected.
    if (!stichwort.isEmpty()) suche_->setText(stichwort);
    Filtern(suche_->text());
    const QString seite = index_.Stichwortseite(stichwort);
    if (!seite.isEmpty())
        SeiteZeigen(seite);
    else if (seite_.isEmpty() && !index_.Seiten().isEmpty())
        SeiteZeigen(index_.Seiten().first().datei);
    Vorzeigen();
    // The word stands selected also when its page came up: the tab switch
    // selected the field's text before the word was put in.
    SuchfeldBereiten(Qt::ShortcutFocusReason);
}

void HilfeFenster::Kontext(int kontext) {
    const QString seite = index_.Kontextseite(kontext);
    if (seite.isEmpty()) {
        Inhalt();
        return;
    }
    reiter_->setCurrentIndex(0);
    SeiteZeigen(seite);
    Vorzeigen();
}

void HilfeFenster::Zeigen(const QString& seite) {
    const QString datei = seite.section('#', 0, 0);
    const auto& seiten = index_.Seiten();
    if (std::none_of(seiten.begin(), seiten.end(), [&datei](const Hilfeseite& s) { return s.datei == datei; })) {
        Inhalt();
        return;
    }
    reiter_->setCurrentIndex(0);
    SeiteZeigen(datei, seite.section('#', 1));
    Vorzeigen();
}

HilfeFenster* HilfeFuer(QWidget* haupt) {
    if (haupt)
        if (auto* h = haupt->findChild<HilfeFenster*>(QString(), Qt::FindDirectChildrenOnly)) return h;
    Hilfeindex index = Hilfeindex::Laden(HilfeOrdner());
    if (index.Leer()) return nullptr;
    const QString titel = haupt ? haupt->windowTitle() : QString();
    auto* h = new HilfeFenster(std::move(index), titel.isEmpty() ? QString::fromStdString(Programmtitel) : titel, haupt);
    if (!haupt) h->setAttribute(Qt::WA_DeleteOnClose);
    return h;
}

bool HilfeDa() { return !HilfeOrdner().isEmpty(); }

void HilfeInhalt(QWidget* haupt) {
    if (HilfeFenster* h = HilfeFuer(haupt)) h->Inhalt();
}

void HilfeStichwort(QWidget* haupt, const QString& stichwort) {
    if (HilfeFenster* h = HilfeFuer(haupt)) h->Suchen(stichwort);
}

void HilfeKontext(QWidget* haupt, int kontext) {
    if (HilfeFenster* h = HilfeFuer(haupt)) h->Kontext(kontext);
}

void HilfeSchliessen(QWidget* haupt) {
    if (!haupt) return;
    if (auto* h = haupt->findChild<HilfeFenster*>(QString(), Qt::FindDirectChildrenOnly)) h->close();
}

void HilfeSeite(QWidget* haupt, const QString& seite) {
    if (HilfeFenster* h = HilfeFuer(haupt)) h->Zeigen(seite);
}

namespace {

constexpr const char* KontextEigenschaft = "hilfekontext";
constexpr const char* SeitenEigenschaft = "hilfeseite";

// F1 in any window of the application, whichever control has the focus. A
// key the focus widget does not take goes up to its window; the first widget
// that is offered it here answers it, so the help opens once.
class Hilfetaste : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_F1 || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) return false;
        if (k->isAutoRepeat()) return true;
        QWidget* fenster = w->window();
        // In the help itself the reader keeps his page and tab.
        if (auto* h = qobject_cast<HilfeFenster*>(fenster)) {
            h->raise();
            h->activateWindow();
            return true;
        }
        QWidget* fokus = QApplication::focusWidget();
        const QWidget* ab = fokus && fokus->window() == fenster ? fokus : w;
        // The help is the main window's, as the help buttons open it.
        QWidget* haupt = fenster;
        while (haupt->parentWidget()) haupt = haupt->parentWidget()->window();
        if (const int kontext = Hilfekontext(ab); kontext > 0)
            HilfeKontext(haupt, kontext);
        else if (const QString seite = GesetzteHilfeseite(ab); !seite.isEmpty())
            HilfeSeite(haupt, seite);
        else
            HilfeInhalt(haupt);
        return true;
    }
};

// From a widget up to its window and no further: a box opened over a window
// with a topic has none of its own.
QVariant Eigenschaft(const QWidget* w, const char* name) {
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (const QVariant v = w->property(name); v.isValid()) return v;
    return {};
}

}  // namespace

void HilfetasteEinrichten() {
    static QPointer<Hilfetaste> taste;
    if (taste || !qApp) return;
    taste = new Hilfetaste(qApp);
    qApp->installEventFilter(taste);
}

int Hilfekontext(const QWidget* w) { return Eigenschaft(w, KontextEigenschaft).toInt(); }

QString GesetzteHilfeseite(const QWidget* w) { return Eigenschaft(w, SeitenEigenschaft).toString(); }

void HilfekontextSetzen(QWidget* w, int kontext) {
    if (!w) return;
    w->setProperty(KontextEigenschaft, kontext);
    HilfetasteEinrichten();
}

void HilfeseiteSetzen(QWidget* w, const QString& seite) {
    if (!w) return;
    w->setProperty(SeitenEigenschaft, seite);
    HilfetasteEinrichten();
}

// --- Web pages ------------------------------------------------------------------

QString WebseiteSchluessel(Webseite w) {
    switch (w) {
        case Webseite::Homepage: return QStringLiteral("HomepageAdresse");
        case Webseite::Forum: return QStringLiteral("ForumAdresse");
        case Webseite::Regeln: return QStringLiteral("RegelnAdresse");
    }
    return {};
}

QUrl WebAdresse(const QString& text) {
    const QString a = text.trimmed();
    if (a.isEmpty() || a.contains(QRegularExpression("\\s"))) return {};
    const QUrl u(a, QUrl::StrictMode);
    if (!u.isValid()) return {};
    const QString schema = u.scheme().toLower();
    if (schema != "http" && schema != "https") return {};
    if (u.host().isEmpty() || !u.userInfo().isEmpty()) return {};
    return u;
}

QUrl WebseiteAdresse(const QString& programmtitel, Webseite w) {
    const Registrierung reg(programmtitel);
    return WebAdresse(reg.Lesen(WebseiteSchluessel(w), QString()));
}

void WebOeffnerSetzen(std::function<bool(const QUrl&)> oeffner) {
    Oeffner() = oeffner ? std::move(oeffner) : [](const QUrl& u) { return QDesktopServices::openUrl(u); };
}

bool WebseiteOeffnen(const QString& programmtitel, Webseite w) {
    const QUrl u = WebseiteAdresse(programmtitel, w);
    if (u.isEmpty()) return false;
    return Oeffner()(u);
}

void HomepageOeffnen(Tisch& t, QWidget* haupt) {
    const bool eigener = haupt && haupt->testAttribute(Qt::WA_SetCursor);
    const QCursor vorher = haupt ? haupt->cursor() : QCursor();
    if (haupt) haupt->setCursor(Qt::BusyCursor);
    // What the browser answers does not matter here.
    WebseiteOeffnen(QString::fromStdString(Programmtitel), Webseite::Homepage);
    if (haupt) {
        if (eigener)
            haupt->setCursor(vorher);
        else
            haupt->unsetCursor();
    }
}

// --- Help menu ---------------------------------------------------------------------

void HilfemenueEinrichten(Hauptfenster& f, Tisch& t) {
    // F1 in every window of the program, its own topic or the contents.
    HilfetasteEinrichten();
    f.Verbinden("m_help_index", [&f] { HilfeInhalt(&f); });
    f.Verbinden("m_help_regeln", [&f] { HilfeInhalt(&f); });
    f.Verbinden("m_help_suchen", [&f] { HilfeStichwort(&f, {}); });
    if (!HilfeDa())
        for (const char* n : {"m_help_index", "m_help_regeln", "m_help_suchen"}) f.Freigeben(n, false);

    f.Verbinden("m_homepage", [&t, &f] { HomepageOeffnen(t, &f); });
    f.Verbinden("MnuOnlineHilfe",
                [] { WebseiteOeffnen(QString::fromStdString(Programmtitel), Webseite::Forum); });
    f.Verbinden("mnu_rules", [] { WebseiteOeffnen(QString::fromStdString(Programmtitel), Webseite::Regeln); });
    auto sichtbar = [&f] {
        const QString titel = QString::fromStdString(Programmtitel);
        const std::pair<const char*, Webseite> seiten[] = {
            {"m_homepage", Webseite::Homepage}, {"MnuOnlineHilfe", Webseite::Forum}, {"mnu_rules", Webseite::Regeln}};
        for (const auto& [name, w] : seiten)
            if (QAction* a = f.Aktion(name)) a->setVisible(!WebseiteAdresse(titel, w).isEmpty());
    };
    sichtbar();
    if (QMenu* m = f.Menue("m_hilfe")) QObject::connect(m, &QMenu::aboutToShow, &f, sichtbar);

    f.Verbinden("m_autoren", [&t, &f] {
        if (AnschriftZeigen(t, &f) == AnschriftAntwort::Homepage) HomepageOeffnen(t, &f);
    });
    f.Verbinden("m_allg_info", [&t, &f] { SpielinfoZeigen(t, &f); });
}

void Hauptfenster::HilfeZeigen(const Tisch&, int kontext, const std::string& stichwort) {
    if (kontext > 0)
        HilfeKontext(this, kontext);
    else
        HilfeStichwort(this, QString::fromStdString(stichwort));
}

}  // namespace dozo
