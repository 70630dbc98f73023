#include "table/qtzeit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace dozo {

namespace {

// Ends its loop at the first event the application delivers. Whatever a
// wait waits for comes as an event (a click, a socket's bytes, a timer of
// the table, a box closed, a window hidden), and so does the end of its
// time: the waiting program looks at its condition again only when
// something happened, and sleeps in between.
class Wecker : public QObject {
public:
    explicit Wecker(QEventLoop& schleife) : schleife_(schleife) {}
    bool eventFilter(QObject*, QEvent*) override {
        if (!geweckt_) {
            geweckt_ = true;
            schleife_.quit();
        }
        return false;
    }

private:
    QEventLoop& schleife_;
    bool geweckt_ = false;
};

// One turn of the event loop: until the next event, at most `ms`
// milliseconds (-1: no limit).
void Drehen(long long ms) {
    QEventLoop schleife;
    Wecker wecker(schleife);
    QTimer frist;
    if (ms >= 0) {
        frist.setSingleShot(true);
        // A coarse timer may end the turn a little early, and the caller
        // would only turn again for the rest.
        frist.setTimerType(Qt::PreciseTimer);
        QObject::connect(&frist, &QTimer::timeout, &schleife, &QEventLoop::quit);
        frist.start(static_cast<int>(std::clamp<long long>(ms, 1, INT_MAX)));
    }
    QCoreApplication::instance()->installEventFilter(&wecker);
    schleife.exec();
    QCoreApplication::instance()->removeEventFilter(&wecker);
}

}  // namespace

void QtZeit::Warten(int millisekunden) {
    const Lauf lauf(laufend_);
    const long long bis = static_cast<long long>(millisekunden * faktor_);
    QElapsedTimer e;
    e.start();
    while (!Ende() && e.elapsed() < bis) Drehen(bis - e.elapsed());
}

void QtZeit::Ruhen(int millisekunden) {
    const Lauf lauf(laufend_);
    const long long bis = static_cast<long long>(millisekunden * faktor_);
    constexpr auto Nur = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                         QEventLoop::X11ExcludeTimers;
    QElapsedTimer e;
    e.start();
    do {
        QCoreApplication::processEvents(Nur);
        if (Ende()) return;
        const long long rest = bis - e.elapsed();
        if (rest > 0) QThread::msleep(static_cast<unsigned long>(std::min<long long>(rest, 5)));
    } while (e.elapsed() < bis);
}

bool QtZeit::WartenBis(const std::function<bool()>& bedingung, int millisekunden) {
    const Lauf lauf(laufend_);
    const long long bis = static_cast<long long>(millisekunden * faktor_);
    QElapsedTimer e;
    e.start();
    for (;;) {
        if (bedingung()) return true;
        if (Ende()) return false;
        if (millisekunden >= 0 && e.elapsed() >= bis) return false;
        Drehen(millisekunden >= 0 ? bis - e.elapsed() : -1);
    }
}

}  // namespace dozo
