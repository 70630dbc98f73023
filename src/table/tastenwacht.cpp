/*
 * Drops keys that another X client sent to one of our windows while a different window has the
 * keyboard. The filter installs itself for its whole lifetime and checks each xcb key press and
 * release: the sent flag, the target window and the current focus window are passed to
 * FremdeTaste, and returning true swallows the event. Without the xcb headers it never drops
 * anything.
 */
#include "table/tastenwacht.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define DOZO_XCB 1
#endif

namespace dozo {

// A key sent to window 5 while window 7 has focus is dropped; with no focus window (0), or a key
// that was typed, the key passes.
bool FremdeTaste(bool gesendet, unsigned long long ziel, unsigned long long fokus) {
    return gesendet && fokus != 0 && ziel != fokus;
}

// Installed at construction, so the application object has to exist before this object does.
Tastenwacht::Tastenwacht() { QCoreApplication::instance()->installNativeEventFilter(this); }

Tastenwacht::~Tastenwacht() {
    // Removed only while an application object still exists to remove it from.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool Tastenwacht::nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) {
#ifdef DOZO_XCB
    if (art != "xcb_generic_event_t" || !nachricht) return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(nachricht);
    // The high bit marks an event another client sent.
    const int typ = e->response_type & 0x7f;
    if (typ != XCB_KEY_PRESS && typ != XCB_KEY_RELEASE) return false;
    const auto* taste = static_cast<const xcb_key_press_event_t*>(nachricht);
    const QWindow* fokus = QGuiApplication::focusWindow();
    // winId() is the native X window, the same kind of id as the key event's target window.
    return FremdeTaste((e->response_type & 0x80) != 0, taste->event, fokus ? static_cast<unsigned long long>(fokus->winId()) : 0);
#else
    (void)art;
    (void)nachricht;
    return false;
#endif
}

}  // namespace dozo
