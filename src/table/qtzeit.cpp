#include "table/qtzeit.h"

#include <QEventLoop>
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
