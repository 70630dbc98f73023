#pragma once
// A server process of the tests: a free port of 127.0.0.1 (or a free pair
// for a table), the wait until the process takes a connection there, and
// its stop.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace dozo::test {

// The ports the tests give to servers of their own (a table and its chat,
// ngircd, a mail or web server, or nobody) lie below the range the system
// hands out, so no socket another test opens meanwhile takes one by chance.
// Each pair is claimed through a lock file for the life of the test program,
// which every test program respects: two programs running side by side never
// get the same pair, nor one program twice. The kernel drops the lock with
// the process, even one that crashed.
inline int FreiesPortpaar() {
    static const QString ordner = [] {
        const QString o = QDir::tempPath() + "/velor-dozorudizo-ports";
        QDir().mkpath(o);
        return o;
    }();
    for (int versuch = 0; versuch < 500; ++versuch) {
        const int p = 20000 + 2 * QRandomGenerator::global()->bounded(5000);
        const QByteArray datei = QFile::encodeName(ordner + "/" + QString::number(p));
        const int fd = ::open(datei.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        // Claimed; the descriptor stays open until the program ends. A pair
        // some other program listens on is kept claimed and passed over.
        QTcpServer a, b;
        if (a.listen(QHostAddress::Any, static_cast<quint16>(p)) &&
            b.listen(QHostAddress::Any, static_cast<quint16>(p + 1)))
            return p;
    }
    return 0;
}

// One port of a claimed pair: for a server process, or for nobody to listen on.
inline int FreierPort() { return FreiesPortpaar(); }

// Ready once the port takes a connection; false when the process ended or
// the time ran out first.
inline bool BereitAmPort(const QProcess& proc, int port, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        if (probe.waitForConnected(100)) return true;
        if (proc.state() != QProcess::Running) return false;
        QThread::msleep(30);
    }
    return false;
}

inline void ProzessAnhalten(QProcess& proc) {
    if (proc.state() == QProcess::NotRunning) return;
    proc.terminate();
    if (!proc.waitForFinished(5000)) {
        proc.kill();
        proc.waitForFinished(2000);
    }
}

}  // namespace dozo::test
