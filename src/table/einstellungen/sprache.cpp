/*
 * Switches Qt's built-in texts and the default locale to German, handing back the installed
 * translator so that the caller keeps it alive.
 */
#include "table/einstellungen/sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace dozo {

std::unique_ptr<QTranslator> DeutscheTexteLaden() {
    // Set before loading, so German stays the default locale even when the load fails and nullptr
    // comes back.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto t = std::make_unique<QTranslator>();
    if (!t->load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    // The translator is installed only after a successful load, and it stays active while the
    // returned pointer owns it.
    QCoreApplication::installTranslator(t.get());
    return t;
}

}  // namespace dozo
