#include "table/mitteilungen.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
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

Mitteilungsschlange::Mitteilungsschlange(std::function<bool()> frei, QObject* eltern)
    : QObject(eltern), frei_(frei ? std::move(frei) : std::function<bool()>([] { return !BoxVorne(); })) {
    takt_.setInterval(Takt);
    connect(&takt_, &QTimer::timeout, this, &Mitteilungsschlange::Weiter);
}

void Mitteilungsschlange::Anstellen(std::function<void()> box) {
    // Asked by the game flow, with nothing before it: shown now, as a box of
    // the flow is.
    if (!zeigt_ && warten_.empty() && Ereignisrahmen::Aktuell() == nullptr) {
        Zeigen(std::move(box));
        return;
    }
    if (warten_.size() >= MaxWartend) return;
    warten_.push_back(std::move(box));
    // The first look comes at once, from the event loop.
    if (!takt_.isActive()) {
        takt_.start();
        QTimer::singleShot(0, this, &Mitteilungsschlange::Weiter);
    }
}

void Mitteilungsschlange::Weiter() {
    if (warten_.empty()) {
        takt_.stop();
        return;
    }
    if (zeigt_ || Ereignisrahmen::Aktuell() != nullptr || !frei_()) return;
    std::function<void()> box = std::move(warten_.front());
    warten_.pop_front();
    Zeigen(std::move(box));
    if (warten_.empty()) takt_.stop();
}

void Mitteilungsschlange::Zeigen(std::function<void()> box) {
    zeigt_ = true;
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{zeigt_};
    box();
}

}  // namespace dozo
