#pragma once
// Where the network table's sockets end: each is closed and freed here,
// once, from the event loop. The one who asks may be one of the socket's
// own handlers, with the socket's code still above it on the stack; so
// nothing closes or frees a socket anywhere else.
#include <QObject>
#include <QPointer>
#include <cstddef>
#include <vector>

class QTcpSocket;

namespace dozo {

class Entsorgung : public QObject {
public:
    explicit Entsorgung(QObject* eltern = nullptr) : QObject(eltern) {}
    // What still waits is closed and freed with it.
    ~Entsorgung() override;
    // From now on no event of the socket reaches `von` (nullptr: anyone),
    // and the socket is
    // ours, whatever becomes of the object that held it; it is closed and
    // freed once the event loop runs again. A socket given twice goes once.
    void Wegwerfen(QTcpSocket* s, const QObject* von);
    // Sockets given and not yet closed.
    std::size_t Wartend() const { return liste_.size(); }

private:
    void Ausfuehren();
    std::vector<QPointer<QTcpSocket>> liste_;
};

}  // namespace dozo
