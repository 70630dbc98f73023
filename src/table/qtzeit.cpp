#include "table/qtzeit.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace dozo {

namespace {
// One turn of the event loop of at most `ms` milliseconds.
void Drehen(int ms) {
    QEventLoop schleife;
    QTimer::singleShot(std::max(1, ms), &schleife, &QEventLoop::quit);
    schleife.exec();
}
}  // namespace

void QtZeit::Warten(int millisekunden) {
    const long long bis = static_cast<long long>(millisekunden * faktor_);
    QElapsedTimer e;
    e.start();
    while (!Ende() && e.elapsed() < bis) Drehen(static_cast<int>(std::min<long long>(20, bis - e.elapsed())));
}

void QtZeit::Ruhen(int millisekunden) {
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
    const long long bis = static_cast<long long>(millisekunden * faktor_);
    QElapsedTimer e;
    e.start();
    for (;;) {
        if (bedingung()) return true;
        if (Ende()) return false;
        if (millisekunden >= 0 && e.elapsed() >= bis) return false;
        Drehen(20);
    }
}

}  // namespace dozo
