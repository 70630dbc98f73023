/*
 * Turns an errno value into the German text that the failed-read and failed-write boxes show.
 * Several related numbers share one text, and any number not listed gives "Systemfehler" followed
 * by the number itself.
 */
#include "settings/fehlertext.h"

#include <cerrno>

namespace dozo {

std::string Fehlertext(int nummer) {
    switch (nummer) {
        // A missing path and a path through something that is not a directory both read as not
        // found.
        case ENOENT:
        case ENOTDIR: return "Pfad nicht gefunden";
        case EACCES:
        case EPERM: return "Zugriff verweigert";
        case EROFS: return "Datenträger ist schreibgeschützt";
        case ENOSPC:
        case EDQUOT: return "Datenträger voll";
        case EFBIG: return "Datei zu groß";
        case EISDIR: return "Fehler beim Zugriff auf Pfad/Datei";
        case EIO: return "Ein-/Ausgabefehler";
        case EEXIST: return "Datei existiert bereits";
        case ENAMETOOLONG: return "Dateiname zu lang";
        case ELOOP: return "Zu viele symbolische Verknüpfungen";
        // Too many open files, whether in this process or in the whole system.
        case EMFILE:
        case ENFILE: return "Zu viele Dateien geöffnet";
        case EBUSY: return "Gerät oder Datei wird verwendet";
        case ETXTBSY: return "Datei wird verwendet";
        case EXDEV: return "Verschieben auf einen anderen Datenträger nicht möglich";
        case ENOMEM: return "Nicht genügend Arbeitsspeicher";
        case EINVAL: return "Ungültiger Dateityp";
        case ENXIO:
        case ENODEV: return "Gerät nicht vorhanden";
        case EAGAIN: return "Vorübergehend nicht verfügbar";
        case EINTR: return "Unterbrochen";
        case ESTALE: return "Netzlaufwerk nicht mehr verfügbar";
        // The default keeps the number, so an unlisted error can still be looked up.
        default: return "Systemfehler " + std::to_string(nummer);
    }
}

}  // namespace dozo
