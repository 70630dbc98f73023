#pragma once
// The host's door: the listening socket that takes the game connections in,
// and the admissions a lobby hands out for the players it lets in. What
// becomes of a connection taken in is the port's business; the door only
// hands it on, counted.
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QHostAddress;
class QTcpServer;
class QTcpSocket;

namespace dozo {

struct Tisch;

class Pforte : public QObject {
public:
    // How long, and how many at once, the lobby's admissions stay open.
    static constexpr long long Zulassungsfrist = 60000;
    static constexpr std::size_t MaxZulassungen = 8;
    // Connections the system may hold for the listener before it takes
    // them, and how long it rests when the process is out of descriptors.
    static constexpr int Warteschlange = 1024;
    static constexpr int Atempause = 100;

    // t: the table whose notices frame the listener's handlers;
    // freigegeben: the count of freed sockets, one for all of the port's owners.
    Pforte(Tisch& t, std::shared_ptr<std::size_t> freigegeben);

    // --- What the port wires ---------------------------------------------------
    // Connections wait to be taken (Naechste), and the listening socket failed.
    std::function<void()> neueVerbindung;
    std::function<void()> fehler;

    // --- The listening socket ----------------------------------------------------
    // Listens on the port (0: any free port) at the address (empty: any).
    bool Lauschen(quint16 port, const QString& adresse = QString());
    quint16 Port() const;
    // No further connection comes in.
    void Beenden();
    bool LauschtNoch() const;
    // Why the last Lauschen failed, or the listening socket's error, as
    // "number: text".
    std::string Fehlertext() const;
    // The next connection that came, counted and from now on the port's;
    // nullptr when none waits.
    QTcpSocket* Naechste();
    // Connections taken so far.
    std::size_t Angenommen() const { return angenommen_; }

    // --- The lobby's admissions --------------------------------------------------
    // The lobby let a player in from this address (a text QHostAddress
    // reads) at the time jetzt.
    void Zulassen(const std::string& adresse, long long jetzt);
    // Whether the lobby let a player in from this address within the
    // Zulassungsfrist before jetzt. Asking uses nothing up: whoever comes
    // from the address may be a stranger who never answers, and the player
    // behind him must still find his admission.
    bool Zugelassen(const QHostAddress& von, long long jetzt);
    // A name was taken from this address: one of its admissions is used
    // up (one admission, one seat).
    void Einloesen(const QHostAddress& von);

private:
    Tisch& t_;
    std::shared_ptr<std::size_t> freigegeben_;
    QTcpServer* lauscher_ = nullptr;
    std::size_t angenommen_ = 0;
    struct Zulassung {
        std::string adresse;
        long long seit = 0;
    };
    std::vector<Zulassung> zulassungen_;
};

}  // namespace dozo
