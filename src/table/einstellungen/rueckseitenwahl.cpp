#include "game/netzrolle.h"
#include "table/einstellungen/rueckseitenwahl.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "table/boxen.h"
#include "table/kartenbilder.h"

namespace dozo {

namespace {

// The places of the eight backs, two rows of four; the rows are not quite
// even, as the window always had them.
constexpr std::array<QPoint, 8> Bildorte{{{24, 38}, {112, 40}, {204, 39}, {288, 38},
                                          {24, 163}, {111, 163}, {199, 163}, {288, 163}}};
// The frame stands this far out from the framed back on every side.
constexpr int Rahmenabstand = 6;


}  // namespace

int RueckseitenTaste(int c, int taste) {
    switch (taste) {
        case Qt::Key_Left: return c - 1 < 0 ? 7 : c - 1;
        case Qt::Key_Right: return c + 1 > 7 ? 0 : c + 1;
        case Qt::Key_Up:
        case Qt::Key_Down: return c > 3 ? c - 4 : c + 4;
        default: return c;
    }
}

Rueckseitenwahl::Rueckseitenwahl(Tisch& t, Einstellungen& arbeitskopie, QWidget* haupt, QWidget* einstellform,
                                 Kartenbilder* bilder, std::function<void()> vorschau)
    : QDialog(haupt, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      t_(t),
      a_(arbeitskopie),
      einstellform_(einstellform),
      mitForm_(einstellform != nullptr),
      vorschau_(std::move(vorschau)),
      netz_(Netzspiel(t)) {
    setObjectName("deckblatt");
    setWindowTitle(QString::fromStdString(Programmtitel));
    if (haupt) setWindowIcon(haupt->windowIcon());
    setAttribute(Qt::WA_DeleteOnClose, netz_);
    setFixedSize(458, 290);

    auto* kopf = new QLabel(QString::fromUtf8("Bitte wählen Sie die gewünschte Rückseite!"), this);
    kopf->setObjectName("Label1");
    kopf->move(19, 12);
    kopf->adjustSize();

    rahmen_ = new QFrame(this);
    rahmen_->setObjectName("rahmen");
    rahmen_->setFrameStyle(QFrame::Box | QFrame::Plain);
    rahmen_->setLineWidth(3);
    QPalette rot = rahmen_->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    rahmen_->setPalette(rot);
    rahmen_->resize(NormaleKarte.width() + 2 * Rahmenabstand, NormaleKarte.height() + 2 * Rahmenabstand);

    for (int i = 0; i < 8; ++i) {
        auto* bild = new QLabel(this);
        bild->setObjectName(QString("deckblatt%1").arg(i));
        bild->setGeometry(QRect(Bildorte[static_cast<std::size_t>(i)], NormaleKarte));
        if (bilder) bild->setPixmap(bilder->Ruecken(i + 1, devicePixelRatioF()));
        bild->setCursor(Qt::PointingHandCursor);
        bild->installEventFilter(this);
        bilder_[static_cast<std::size_t>(i)] = bild;
    }

    auto* ok = new QPushButton(QString::fromUtf8("&OK"), this);
    ok->setObjectName("Command1");
    ok->setGeometry(378, 36, 74, 25);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    auto* abbrechen = new QPushButton(QString::fromUtf8("&Abbrechen"), this);
    abbrechen->setObjectName("Command2");
    abbrechen->setGeometry(378, 67, 74, 25);
    abbrechen->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &Rueckseitenwahl::Ok);
    connect(abbrechen, &QPushButton::clicked, this, &Rueckseitenwahl::Abbrechen);
    // The keys reach the window whichever button has the focus.
    ok->installEventFilter(this);
    abbrechen->installEventFilter(this);

    auto* hinweis = new QLabel(
        QString::fromUtf8("Verwenden Sie die Maus oder die Umschalt-Taste in Verbindung mit den Pfeiltasten!"), this);
    hinweis->setObjectName("Label2");
    // Room for the whole hint in the usual fonts, which run larger than the window's own.
    hinweis->setGeometry(372, 160, 84, 128);
    hinweis->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    hinweis->setWordWrap(true);

    // The settings dialog owns the edit copy: without it there is nothing to choose for.
    if (einstellform) connect(einstellform, &QObject::destroyed, this, [this] { reject(); });

    FormZentrieren(this, haupt, 0);
    Waehlen(std::clamp(a_.Rueckseite, 1, 8) - 1);
}

void Rueckseitenwahl::Waehlen(int i) {
    if (i < 0 || i > 7) return;
    const QPoint p = Bildorte[static_cast<std::size_t>(i)];
    rahmen_->move(p.x() - Rahmenabstand, p.y() - Rahmenabstand);
    rahmen_->lower();
    gewaehlt_ = i + 1;
}

QRect Rueckseitenwahl::Bildlage(int i) const { return bilder_[static_cast<std::size_t>(i)]->geometry(); }

QRect Rueckseitenwahl::Rahmenlage() const { return rahmen_->geometry(); }

void Rueckseitenwahl::Uebernehmen(int b) {
    if ((mitForm_ && !einstellform_) || b <= 0 || b > 8 || b == a_.Rueckseite) return;
    a_.Rueckseite = b;
    if (vorschau_) vorschau_();
}

void Rueckseitenwahl::Ok() {
    // A modal chooser's choice is taken by whoever opened it once it is closed.
    if (netz_) Uebernehmen(gewaehlt_);
    accept();
}

void Rueckseitenwahl::Abbrechen() { reject(); }

void Rueckseitenwahl::reject() {
    // "&Abbrechen" and Escape take nothing. The close box keeps what is
    // framed, and only a modal chooser passes that on.
    if (!schliessfeld_ || netz_) gewaehlt_ = 0;
    QDialog::reject();
}

void Rueckseitenwahl::closeEvent(QCloseEvent* e) {
    schliessfeld_ = true;
    QDialog::closeEvent(e);
    schliessfeld_ = false;
}

namespace {

// Shift alone with an arrow key: the chooser's own keys.
bool Wahltaste(const QKeyEvent* e) {
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    if (mod != Qt::ShiftModifier) return false;
    switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: return true;
        default: return false;
    }
}

}  // namespace

void Rueckseitenwahl::keyPressEvent(QKeyEvent* e) {
    // The frame moves when the key is let go; pressing it moves no focus.
    if (Wahltaste(e)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Rueckseitenwahl::keyReleaseEvent(QKeyEvent* e) {
    if (Wahltaste(e) && gewaehlt_ >= 1) {
        Waehlen(RueckseitenTaste(gewaehlt_ - 1, e->key()));
        e->accept();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

bool Rueckseitenwahl::eventFilter(QObject* o, QEvent* e) {
    // The chooser's keys are its own whichever button has the focus: the
    // press must not move the focus, and the release is taken here once, so
    // it does not reach the window a second time.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && qobject_cast<QPushButton*>(o)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (Wahltaste(k)) {
            if (e->type() == QEvent::KeyRelease) keyReleaseEvent(k);
            return true;
        }
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        if (o != bilder_[static_cast<std::size_t>(i)]) continue;
        if (e->type() == QEvent::MouseButtonPress) {
            Waehlen(i);
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            Waehlen(i);
            Ok();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void RueckseiteWaehlen(Tisch& t, Einstellungen& arbeitskopie, QWidget* haupt, QWidget* einstellform,
                       Kartenbilder* bilder, std::function<void()> vorschau) {
    if (Netzspiel(t)) {
        // Play goes on meanwhile; the chooser's "&OK" takes the back itself.
        auto* w = new Rueckseitenwahl(t, arbeitskopie, haupt, einstellform, bilder, std::move(vorschau));
        w->show();
        return;
    }
    Rueckseitenwahl w(t, arbeitskopie, haupt, einstellform, bilder, vorschau);
    QPointer<QWidget> form(einstellform);
    w.exec();
    const int b = w.Gewaehlt();
    if ((einstellform && !form) || b <= 0 || b == arbeitskopie.Rueckseite) return;
    arbeitskopie.Rueckseite = b;
    if (vorschau) vorschau();
}

}  // namespace dozo
