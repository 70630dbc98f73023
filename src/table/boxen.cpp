#include "table/boxen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "game/zug.h"
#include "table/hilfe.h"
#include "table/symbolbilder.h"

namespace dozo {

namespace {

// The boxes' one shape: the picture at the top left beside the texts, the
// buttons under them (one alone is centred); the box keeps the size its
// contents ask for.
void BoxAnordnen(QDialog* box, QWidget* bild, std::initializer_list<QWidget*> texte,
                 std::initializer_list<QPushButton*> knoepfe, int textabstand = -1) {
    auto* spalte = new QVBoxLayout;
    if (textabstand >= 0) spalte->setSpacing(textabstand);
    for (QWidget* w : texte) spalte->addWidget(w);
    auto* oben = new QHBoxLayout;
    oben->addWidget(bild, 0, Qt::AlignTop);
    oben->addLayout(spalte, 1);
    auto* l = new QVBoxLayout(box);
    l->addLayout(oben);
    if (knoepfe.size() == 1) {
        l->addWidget(*knoepfe.begin(), 0, Qt::AlignHCenter);
    } else {
        auto* reihe = new QHBoxLayout;
        for (QPushButton* k : knoepfe) reihe->addWidget(k);
        l->addLayout(reihe);
    }
    l->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel* Textfeld(QWidget* eltern, bool fett, bool umbrechen) {
    auto* l = new QLabel(eltern);
    l->setTextFormat(Qt::PlainText);  // texts from the game or a peer are never markup
    l->setWordWrap(umbrechen);
    QFont f = l->font();
    f.setBold(fett);
    l->setFont(f);
    return l;
}

QLabel* Bildfeld(QWidget* eltern, const QPixmap& bild) {
    auto* l = new QLabel(eltern);
    l->setFixedSize(34, 36);
    l->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    l->setPixmap(bild);
    return l;
}

QPushButton* Knopf(QWidget* eltern, const char* text) {
    auto* k = new QPushButton(QString::fromUtf8(text), eltern);
    k->setMinimumWidth(81);  // 1215 twips
    k->setAutoDefault(false);
    return k;
}

// A box that closes by itself: shown without waiting for an answer for the
// given eighths of a second, the main window disabled meanwhile (offline),
// so the pause is also a pause of the table. In a network game nothing is
// disabled and the box is modeless and takes no focus: the player typing in
// the table chat keeps his window and his keys.
void Zeigen(Tisch& t, QWidget* haupt, QDialog& box, Zeigeart art, int achtel) {
    if (art == Zeigeart::Modal) {
        box.exec();
        return;
    }
    if (art != Zeigeart::Automatisch) return;
    const bool netz = Netzspiel(t);
    if (netz) {
        box.setWindowModality(Qt::NonModal);
        box.setAttribute(Qt::WA_ShowWithoutActivating);
        box.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    }
    const bool sperren = !netz && haupt;
    if (sperren) {
        haupt->setEnabled(false);
        // Disabling a window disables the windows it owns as well; the box
        // is a window of its own and reads as every other box does.
        box.setEnabled(true);
    }
    // A window system that activates every window it shows gives the window
    // the player was in back at once.
    const QPointer<QWidget> vorne = QApplication::activeWindow();
    QMetaObject::Connection zurueck;
    if (netz && vorne)
        zurueck = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &box, [&box, vorne](QWindow* w) {
            if (vorne && w && w == box.windowHandle()) vorne->activateWindow();
        });
    box.show();
    box.raise();
    box.repaint();
    zug::Abwarten(t, achtel);
    QObject::disconnect(zurueck);
    if (sperren) {
        haupt->setEnabled(true);
        haupt->activateWindow();
    }
    box.hide();
}

// Sizes the box to its contents and places it over the main window.
void Einpassen(QDialog& box, QWidget* haupt) {
    box.adjustSize();
    box.setFixedSize(box.sizeHint());
    FormZentrieren(&box, haupt, 0);
}

}  // namespace

Zeigeart InfoZeigeart(int icon, int boxen, int automatic) {
    if (icon == 13 || icon == 15 || icon == 16) return Zeigeart::Modal;
    return FehlbedienungZeigeart(boxen, automatic);
}

bool InfoHinweiston(int icon, int automatic) { return InfoZeigeart(icon, -1, automatic) == Zeigeart::Modal; }

Zeigeart FehlbedienungZeigeart(int boxen, int automatic) {
    if (boxen != -1) return Zeigeart::Nicht;
    return automatic == -1 ? Zeigeart::Automatisch : Zeigeart::Modal;
}

QMessageBox::Icon Boxsymbol(int stil) {
    switch (stil & 0x70) {
        case 16: return QMessageBox::Critical;
        case 32: return QMessageBox::Question;
        case 48: return QMessageBox::Warning;
        case 64: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

QPoint FormZentrierenPunkt(QSize form, const QRect& haupt, bool hauptMinimiert, bool istHaupt,
                           const QRect& s, int versatz) {
    const int w = form.width(), h = form.height();
    if (hauptMinimiert || istHaupt)
        return {s.left() + (s.width() - w) / 2, s.top() + s.height() / 2 - h / 2 + versatz};
    int links = haupt.left() + haupt.width() / 2 - w / 2;
    if (links < s.left())
        links = s.left() + (s.width() - w) / 2;
    else if (links > s.right() + 1 - w)
        links = s.right() + 1 - w;
    int oben = haupt.top() + haupt.height() / 2 - h / 2;
    if (oben < s.top())
        oben = s.top() + s.height() / 2 - h / 2 + versatz;
    else if (oben > s.bottom() + 1 - h)
        oben = s.bottom() + 1 - h;
    return {links, oben};
}

void FormZentrieren(QWidget* form, QWidget* haupt, int versatz) {
    if (!form || form->isMinimized() || form->isMaximized()) return;
    QScreen* bildschirm = haupt ? haupt->screen() : form->screen();
    if (!bildschirm) bildschirm = QGuiApplication::primaryScreen();
    if (!bildschirm) return;
    const bool istHaupt = !haupt || form == haupt;
    const QRect h = haupt ? haupt->frameGeometry() : QRect();
    const bool minimiert = haupt && haupt->isMinimized();
    QSize g = form->size();
    if (!form->isVisible()) g = g.expandedTo(form->sizeHint());
    // A box over the main window gets the frame the main window has.
    if (!istHaupt) g += Rahmengroesse(form);
    form->move(FormZentrierenPunkt(g, h, minimiert, istHaupt, bildschirm->geometry(), versatz));
}

namespace {

// A title bar's height and a border on every side.
QSize UeblicherRahmen() { return {8, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8}; }

// The frame of a shown window, empty while the window manager has not framed it.
QSize EigenerRahmen(const QWidget* w) {
    if (!w || !w->isVisible()) return {0, 0};
    return w->frameGeometry().size() - w->size();
}

// The frame a window shown over w gets, as far as w's own tells. A maximised
// window has lost its borders (and with them a window manager may draw a
// lower title bar): its frame tells only the least.
QSize RahmenDarueber(const QWidget* w, QSize rahmen) {
    if (!rahmen.isNull() && w && (w->isMaximized() || w->isFullScreen())) return rahmen.expandedTo(UeblicherRahmen());
    return rahmen;
}

}  // namespace

QSize Rahmengroesse(const QWidget* fenster) {
    const QWidget* w = fenster ? fenster->window() : nullptr;
    if (const QSize r = EigenerRahmen(w); !r.isNull()) return r;
    // A window of the same program gets the same decoration, near enough.
    const QWidget* bezug = w ? w->parentWidget() : nullptr;
    if (bezug) bezug = bezug->window();
    if (const QSize r = EigenerRahmen(bezug); !r.isNull()) return RahmenDarueber(bezug, r);
    return UeblicherRahmen();
}

QSize Fensterplatz(const QWidget* bezug) {
    QScreen* bildschirm = bezug ? bezug->screen() : nullptr;
    if (!bildschirm) bildschirm = QGuiApplication::primaryScreen();
    if (!bildschirm) return {1024, 768};
    const QSize rand = bezug ? RahmenDarueber(bezug->window(), Rahmengroesse(bezug)) : Rahmengroesse(nullptr);
    return bildschirm->availableGeometry().size() - rand;
}

int Titelbreite(const QWidget* fenster) {
    // Window managers draw titles bold, mostly no larger than the
    // program's own font.
    QFont schrift = QApplication::font("QMdiSubWindowTitleBar");
    schrift.setBold(true);
    const int leiste = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenster);
    // The icon on the left, minimise, maximise and close on the right, and
    // a bar's height of margins and gaps between them.
    const int soll = QFontMetrics(schrift).horizontalAdvance(fenster->windowTitle()) + 5 * leiste;
    return std::min(soll, Fensterplatz(fenster).width());
}

void TitelbreiteEinhalten(QWidget* fenster, bool mitte) {
    const Qt::WindowType art = fenster->windowType();
    if (art != Qt::Window && art != Qt::Dialog) return;
    // A window that wants more than its title (the window manager may have
    // reported an older, narrower size) keeps its own least width.
    const int soll = std::max(Titelbreite(fenster), fenster->minimumWidth());
    const int mehr = soll - fenster->width();
    if (mehr <= 0) return;
    // A window of fixed size keeps it fixed; any other keeps the least size
    // its layout gives it.
    if (fenster->minimumWidth() == fenster->maximumWidth()) fenster->setFixedWidth(soll);
    fenster->resize(soll, fenster->height());
    // A placed window grows to both sides and stays on its screen.
    if (!mitte) return;
    if (!fenster->testAttribute(Qt::WA_Moved) && !(qobject_cast<QDialog*>(fenster) && fenster->parentWidget())) return;
    QScreen* bildschirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    int x = fenster->x() - mehr / 2;
    if (bildschirm) {
        const QRect frei = bildschirm->availableGeometry();
        x = std::max(frei.left(), std::min(x, frei.right() + 1 - soll));
    }
    fenster->move(x, fenster->y());
}

Titelwacht::Titelwacht() { qApp->installEventFilter(this); }

Titelwacht::~Titelwacht() { qApp->removeEventFilter(this); }

bool Titelwacht::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Show && o->isWindowType()) {
        // The native window's showing follows the widget's own show event,
        // before the window reaches the screen.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == o) {
                TitelbreiteEinhalten(w);
                break;
            }
    } else if (e->type() == QEvent::Resize && o->isWidgetType()) {
        // A shown window that sized itself anew (a message box or a fixed
        // layout does so when a text changes) is widened at once; the event
        // of the narrow size is then out of date and goes no further.
        auto* w = static_cast<QWidget*>(o);
        if (w->isWindow() && w->isVisible() && w->width() < Titelbreite(w)) {
            const QSize vorher = w->size();
            // Its left edge stayed where the wide window had it.
            TitelbreiteEinhalten(w, false);
            return w->size() != vorher;
        }
    }
    return false;
}

bool HinweistonErlaubt(const Tisch& t) { return t.Einst.Signal == -1 && t.Einst.Sprachausgabe != -1; }

void HinweistonGeben(const Tisch& t) {
    if (HinweistonErlaubt(t)) QApplication::beep();
}

Spielbox::Spielbox(const Tisch& t, QWidget* haupt, const char* name)
    // No close button: the boxes are answered by their buttons (closed anyway,
    // a question answers "Nein").
    : QDialog(haupt, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(name);
    setWindowTitle(QString::fromStdString(Programmtitel));
    setModal(true);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

InfoBox::InfoBox(const Tisch& t, QWidget* haupt) : Spielbox(t, haupt, "msg_info") {
    bild_ = Bildfeld(this, {});
    kopf_ = Textfeld(this, true, false);
    kopf_->setText("Info");
    rumpf_ = Textfeld(this, false, false);
    ok_ = Knopf(this, "&OK");
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    BoxAnordnen(this, bild_, {kopf_, rumpf_}, {ok_});
}

void InfoBox::Fuellen(int icon, const QString& text, const QString& text2, bool mitOk) {
    const QPixmap bild = Symbolbild(icon);
    if (!bild.isNull()) bild_->setPixmap(bild);  // a missing picture leaves the previous one
    kopf_->setText(text);
    rumpf_->setText(text2);
    // A short body is widened, so the box never looks squeezed.
    rumpf_->setMinimumWidth(164);
    ok_->setVisible(mitOk);
}

FehlbedientBox::FehlbedientBox(const Tisch& t, QWidget* haupt) : Spielbox(t, haupt, "msg_Fehlbedient") {
    auto* bild = Bildfeld(this, Stoppschild());
    auto* kopf = Textfeld(this, true, false);
    kopf->setText("Fehlbedient!");
    info1_ = Textfeld(this, false, true);
    info2_ = Textfeld(this, false, true);
    ok_ = Knopf(this, "&OK");
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    BoxAnordnen(this, bild, {kopf, info1_, info2_}, {ok_}, 3);
    // The box tells why a card was refused: F1 explains the rule it broke.
    HilfeseiteSetzen(this, QStringLiteral("karten.html#bedienen"));
}

int FehlbedientBox::Zeilenbreite(int textbreite) {
    // A long reason wraps as well, so the box stays the size of a box.
    return textbreite < 240 ? 207 : std::min(textbreite, HoechsteZeilenbreite);
}

void FehlbedientBox::Fuellen(const QString& text1, const QString& text2, bool mitOk) {
    for (auto [feld, text] : {std::pair{info1_, text1}, std::pair{info2_, text2}}) {
        feld->setText(text);
        int breite = 0;
        for (const QString& zeile : text.split('\n')) breite = std::max(breite, feld->fontMetrics().horizontalAdvance(zeile));
        feld->setFixedWidth(Zeilenbreite(breite));
        feld->setVisible(!text.isEmpty());
    }
    ok_->setVisible(mitOk);
}

JaNeinBox::JaNeinBox(const Tisch& t, QWidget* haupt, bool hilfe) : Spielbox(t, haupt, "msg_jn") {
    bild_ = Bildfeld(this, {});
    frage_ = Textfeld(this, true, true);
    zweite_ = Textfeld(this, false, true);
    frage_->setFixedWidth(233);
    zweite_->setFixedWidth(233);
    ja_ = Knopf(this, "&Ja");
    nein_ = Knopf(this, "&Nein");
    hilfe_ = Knopf(this, "&Hilfe");
    ja_->setDefault(true);
    // The help button has no action of its own here.
    hilfe_->setEnabled(hilfe);
    connect(ja_, &QPushButton::clicked, this, [this] {
        antwort_ = -1;
        accept();
    });
    connect(nein_, &QPushButton::clicked, this, &JaNeinBox::reject);
    BoxAnordnen(this, bild_, {frage_, zweite_}, {ja_, nein_, hilfe_});
}

void JaNeinBox::Fuellen(int icon, const QString& text, const QString& text2) {
    frage_->setText(text);
    zweite_->setText(text2);
    zweite_->setVisible(!text2.isEmpty());
    const QPixmap bild = Symbolbild(icon);
    if (!bild.isNull()) bild_->setPixmap(bild);
    if (text2.endsWith("gegeben wird?")) hilfe_->hide();
}

void JaNeinBox::reject() {
    // Escape, the Nein button and closing the window all answer "Nein".
    antwort_ = 0;
    QDialog::reject();
}

SoloFrageBox::SoloFrageBox(const Tisch& t, QWidget* haupt, bool hilfe) : Spielbox(t, haupt, "msg_solo"), t_(t) {
    auto* bild = Bildfeld(this, Fragezeichen());
    frage_ = Textfeld(this, true, true);
    frage_->setFixedWidth(272);
    ja_ = Knopf(this, "&Ja");
    nein_ = Knopf(this, "&Nein");
    hilfe_ = Knopf(this, "&Hilfe");
    nein_->setDefault(true);
    hilfe_->setEnabled(hilfe);
    connect(hilfe_, &QPushButton::clicked, this, [this] { t_.ports.anzeige->HilfeZeigen(t_, 102, {}); });
    HilfekontextSetzen(this, 102);
    connect(ja_, &QPushButton::clicked, this, [this] {
        antwort_ = 6;
        accept();
    });
    connect(nein_, &QPushButton::clicked, this, &SoloFrageBox::reject);
    BoxAnordnen(this, bild, {frage_}, {ja_, nein_, hilfe_});
}

void SoloFrageBox::reject() {
    antwort_ = 0;
    QDialog::reject();
}

void SoloFrageBox::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A client's human should not answer by a stray Enter; offline and on a
    // host with company the safe answer Nein is what Enter gives.
    const bool netz = Netzspiel(t_);
    if (IstClient(t_))
        nein_->setDefault(false);
    else if (IstHost(t_) && t_.Netz.SpielerVerbunden > 1)
        nein_->setDefault(true);
    else if (!netz && nein_->isVisible())
        nein_->setFocus();
}

int SoloFrageBox::Fragen(const QString& text) {
    frage_->setText(text);
    antwort_ = 0;
    adjustSize();
    FormZentrieren(this, parentWidget(), 0);
    exec();
    hide();
    return antwort_;
}

void InfoZeigen(Tisch& t, QWidget* haupt, int icon, const QString& text, const QString& text2) {
    const Zeigeart art = InfoZeigeart(icon, t.Einst.Boxen, t.Einst.Automatic);
    if (InfoHinweiston(icon, t.Einst.Automatic)) HinweistonGeben(t);
    if (art == Zeigeart::Nicht) return;
    InfoBox box(t, haupt);
    box.Fuellen(icon, text, text2, art == Zeigeart::Modal);
    Einpassen(box, haupt);
    Zeigen(t, haupt, box, art, 20);
}

void FehlbedienungMelden(Tisch& t, QWidget* haupt, const QString& text1, const QString& text2) {
    const Zeigeart art = FehlbedienungZeigeart(t.Einst.Boxen, t.Einst.Automatic);
    HinweistonGeben(t);
    if (art == Zeigeart::Nicht) return;
    FehlbedientBox box(t, haupt);
    box.Fuellen(text1, text2, art == Zeigeart::Modal);
    Einpassen(box, haupt);
    Zeigen(t, haupt, box, art, 30);
}

int JaNeinFrage(Tisch& t, QWidget* haupt, int icon, const QString& text, const QString& text2, bool hilfe) {
    JaNeinBox box(t, haupt, hilfe);
    box.Fuellen(icon, text, text2);
    Einpassen(box, haupt);
    if (t.Einst.Signal == -1) QApplication::beep();
    box.exec();
    return box.Antwort();
}

int SoloFrageStellen(SoloFrageBox& box, const QString& text) { return box.Fragen(text); }

}  // namespace dozo
