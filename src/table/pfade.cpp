#include "table/pfade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace dozo {

namespace {

// Only absolute, existing folders, each once.
QStringList Bereinigt(const QStringList& ordner) {
    QStringList aus;
    for (const QString& o : ordner) {
        if (o.isEmpty() || QDir::isRelativePath(o)) continue;
        const QString sauber = QDir::cleanPath(o);
        if (!aus.contains(sauber)) aus << sauber;
    }
    return aus;
}

QString DeckUnterordner(int kartenbild) {
    return kartenbild == 2 ? QStringLiteral("svg-xskat-german") : QStringLiteral("svg-xskat-french");
}

}  // namespace

QString ProgrammOrdner() {
    // applicationDirPath needs the application object; without one (a tool
    // or a test before it exists) /proc tells the same.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

QString DateiOrdner(const QString& zuletzt, const QString& programmordner, const QString& heim) {
    auto mitStrich = [](const QString& o) { return o.endsWith('/') ? o : o + '/'; };
    const QFileInfo z(zuletzt);
    if (zuletzt.isEmpty() || QDir::isRelativePath(zuletzt) || !z.isDir()) return mitStrich(heim);
    const QString ordner = mitStrich(QDir::cleanPath(z.canonicalFilePath()));
    const QString programm = mitStrich(QDir::cleanPath(QFileInfo(programmordner).canonicalFilePath()));
    if (!programmordner.isEmpty() && ordner.startsWith(programm)) return mitStrich(heim);
    return ordner;
}

// The ways from the configured bin folder to the program's data folder and
// to the shared data folder (of the desktop entries and the card decks), as
// the build was configured (DOZO_DATENWEG, DOZO_TEILWEG); relative, so an
// installed tree may be moved.

QStringList DatenOrdner() {
    const QString bin = ProgrammOrdner();
    return Bereinigt({bin + "/" DOZO_DATENWEG, bin + "/data"});
}

QString DatenDatei(const QString& name) {
    if (name.isEmpty() || QDir::isAbsolutePath(name)) return {};
    for (const QString& ordner : DatenOrdner()) {
        const QFileInfo f(ordner + "/" + name);
        if (f.isFile() && f.isReadable()) return f.absoluteFilePath();
    }
    return {};
}

QStringList DeckOrdner() {
    QStringList o{ProgrammOrdner() + "/" DOZO_TEILWEG "/carddecks"};
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        o << d + "/carddecks";
    o << QStringLiteral("/usr/local/share/carddecks") << QStringLiteral("/usr/share/carddecks");
    return Bereinigt(o);
}

QString DeckDateiname(int kartenbild) {
    return kartenbild == 2 ? QStringLiteral("german.svgz") : QStringLiteral("french.svgz");
}

QString DeckDateiSuchen(int kartenbild, const QStringList& ordner) {
    for (const QString& o : Bereinigt(ordner)) {
        const QFileInfo f(o + "/" + DeckUnterordner(kartenbild) + "/" + DeckDateiname(kartenbild));
        if (f.isFile() && f.isReadable()) return f.absoluteFilePath();
    }
    return {};
}

QString DeckDateiSuchen(int kartenbild) { return DeckDateiSuchen(kartenbild, DeckOrdner()); }

}  // namespace dozo
