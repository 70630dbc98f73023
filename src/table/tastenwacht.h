#pragma once
// Keys that another program sends to one of our windows (xdotool, XSendEvent)
// reach the window they were sent to, or none: Qt hands every key to the
// window that has the keyboard, so a Return sent to the main window would
// answer the box in front of it. While it lives, this drops such a key when
// it was meant for another window than the one with the keyboard. Keys
// typed on the keyboard are not touched.
#include <QAbstractNativeEventFilter>
#include <QByteArray>

namespace dozo {

class Tastenwacht : public QAbstractNativeEventFilter {
public:
    // Installs itself on the application.
    Tastenwacht();
    ~Tastenwacht() override;
    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr* ergebnis) override;
};

// Whether a key event is dropped: one sent by another program (gesendet)
// to the window ziel while the window fokus has the keyboard (0: none).
bool FremdeTaste(bool gesendet, unsigned long long ziel, unsigned long long fokus);

}  // namespace dozo
