#include "net/entsorgung.h"

#include <QMetaObject>
#include <QTcpSocket>
#include <algorithm>
#include <utility>

namespace dozo {

Entsorgung::~Entsorgung() {
    // No handler of ours runs any more: what waits is freed now.
    for (const QPointer<QTcpSocket>& s : liste_)
        if (s) s->abort();
}

void Entsorgung::Wegwerfen(QTcpSocket* s, const QObject* von) {
    if (!s) return;
    disconnect(s, nullptr, von, nullptr);
    s->setParent(this);
    if (std::find(liste_.begin(), liste_.end(), s) != liste_.end()) return;
    liste_.emplace_back(s);
    if (liste_.size() == 1) QMetaObject::invokeMethod(this, [this] { Ausfuehren(); }, Qt::QueuedConnection);
}

void Entsorgung::Ausfuehren() {
    const std::vector<QPointer<QTcpSocket>> jetzt = std::exchange(liste_, {});
    for (const QPointer<QTcpSocket>& s : jetzt) {
        if (!s) continue;
        // Its own close may still report to whoever else listens: that
        // runs now, from the event loop, with nothing of ours above it.
        s->abort();
        s->deleteLater();
    }
}

}  // namespace dozo
