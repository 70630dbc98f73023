#pragma once
// A server process of the tests: a free port of 127.0.0.1 (or a free pair
// for a table), the wait until the process takes a connection there, and
// its stop.
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace dozo::test {

inline int FreierPort() {
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0)) return 0;
    return s.serverPort();
}

// A game port with its chat port beside it, both free, below the range the
// system hands out, so the sockets other tests open meanwhile cannot take
// the chat port before the table listens on it.
inline int FreiesPortpaar() {
    for (int versuch = 0; versuch < 200; ++versuch) {
        const auto p = static_cast<quint16>(20000 + QRandomGenerator::global()->bounded(10000));
        QTcpServer a, b;
        if (a.listen(QHostAddress::Any, p) && b.listen(QHostAddress::Any, static_cast<quint16>(p + 1))) return p;
    }
    return 0;
}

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
