#include "table/mitteilungen.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace dozo {

bool BoxVorne() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return false;
    // A message box or a question waits for its answer; a dialog that stays
    // long (the setup, the foyer, the end of a game, the rules) takes a box
    // over it, as it always could.
    const QString n = w->objectName();
    return qobject_cast<QMessageBox*>(w) || qobject_cast<QInputDialog*>(w) || n.startsWith("msg_") ||
           n == "frmMitspielen";
}

namespace {
bool Gleich(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

Mitteilungsschlange::Mitteilungsschlange(std::function<bool()> frei, QObject* eltern)
    : QObject(eltern), frei_(frei ? std::move(frei) : std::function<bool()>([] { return !BoxVorne(); })) {}

bool Mitteilungsschlange::SofortMoeglich() const {
    // Asked by the game flow, with nothing before it and no box in front:
    // shown now, as a box of the flow is.
    return !zeigt_ && warten_.empty() && !Lage().Haelt() && frei_();
}

void Mitteilungsschlange::Anstellen(const Eigner& eigner, std::function<void()> box) {
    if (SofortMoeglich()) {
        Zeigen(std::move(box));
        return;
    }
    Einreihen({eigner.Zeichen(), std::move(box), false, {}});
}

void Mitteilungsschlange::Melden(const Eigner& eigner, const std::string& was, std::function<void()> box) {
    if (SofortMoeglich()) {
        Zeigen(std::move(box));
        return;
    }
    Vergessen();
    const std::weak_ptr<const void> e = eigner.Zeichen();
    // The same again adds nothing to the one that waits.
    if (std::any_of(warten_.begin(), warten_.end(),
                    [&](const Eintrag& w) { return w.schlicht && w.was == was && Gleich(w.eigner, e); }))
        return;
    if (std::count_if(warten_.begin(), warten_.end(), [](const Eintrag& w) { return w.schlicht; }) >=
        static_cast<std::ptrdiff_t>(MaxWartend))
        warten_.erase(std::find_if(warten_.begin(), warten_.end(), [](const Eintrag& w) { return w.schlicht; }));
    Einreihen({e, std::move(box), true, was});
}

void Mitteilungsschlange::Einreihen(Eintrag e) {
    warten_.push_back(std::move(e));
    Nachsehen();
}

void Mitteilungsschlange::Vergessen() {
    std::erase_if(warten_, [](const Eintrag& w) { return w.eigner.expired(); });
}

void Mitteilungsschlange::Nachsehen() {
    // The look comes from the event loop, never from inside the caller:
    // that may be a handler with its socket's code still above it.
    if (geplant_) return;
    geplant_ = true;
    QTimer::singleShot(0, this, &Mitteilungsschlange::Weiter);
}

void Mitteilungsschlange::Weiter() {
    geplant_ = false;
    Vergessen();
    // A box of ours that shows looks again as it closes.
    if (warten_.empty() || zeigt_) return;
    if (Lage().Haelt()) {
        // A handler or a game step runs an event loop of its own: once it
        // has returned.
        if (amRahmen_) return;
        amRahmen_ = true;
        Lage().Danach([s = QPointer<Mitteilungsschlange>(this)] {
            if (!s) return;
            s->amRahmen_ = false;
            s->Nachsehen();
        });
        return;
    }
    if (!frei_()) {
        Beobachten(QApplication::activeModalWidget());
        return;
    }
    std::function<void()> box = std::move(warten_.front().box);
    warten_.pop_front();
    Zeigen(std::move(box));
}

void Mitteilungsschlange::Beobachten(QWidget* w) {
    if (!w || w == vorne_) return;
    if (vorne_) vorne_->removeEventFilter(this);
    vorne_ = w;
    w->installEventFilter(this);
    connect(w, &QObject::destroyed, this, &Mitteilungsschlange::Nachsehen, Qt::UniqueConnection);
}

bool Mitteilungsschlange::eventFilter(QObject* o, QEvent* e) {
    if (o == vorne_ && e->type() == QEvent::Hide) {
        vorne_->removeEventFilter(this);
        disconnect(vorne_, &QObject::destroyed, this, &Mitteilungsschlange::Nachsehen);
        vorne_ = nullptr;
        Nachsehen();
    }
    return QObject::eventFilter(o, e);
}

void Mitteilungsschlange::Zeigen(std::function<void()> box) {
    zeigt_ = true;
    struct Ende {
        Mitteilungsschlange& s;
        ~Ende() {
            s.zeigt_ = false;
            if (!s.warten_.empty()) s.Nachsehen();
        }
    } ende{*this};
    box();
}

}  // namespace dozo
