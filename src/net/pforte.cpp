#include "net/pforte.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include "game/mitteilung.h"
#include "game/tisch.h"
#include "net/schluessel.h"

namespace dozo {

Pforte::Pforte(Tisch& t, std::shared_ptr<std::size_t> freigegeben) : t_(t), freigegeben_(std::move(freigegeben)) {}

// --- The listening socket ---------------------------------------------------------

bool Pforte::Lauschen(quint16 port, const QString& adresse) {
    Beenden();
    lauscher_ = new QTcpServer(this);
    Mitteilungen* const& wo = t_.ports.mitteilungen;
    connect(lauscher_, &QTcpServer::newConnection, this, Behandler(wo, "NeueVerbindung", [this] {
        if (neueVerbindung) neueVerbindung();
    }));
    connect(lauscher_, &QTcpServer::acceptError, this, Behandler(wo, "LauschFehler", [this](QAbstractSocket::SocketError e) {
        // Out of descriptors for a moment: the listener goes on once the
        // room has let some go, and the table stays. Any other error ends it.
        if (e == QAbstractSocket::SocketResourceError) {
            QTimer::singleShot(Atempause, lauscher_, [l = lauscher_] { l->resumeAccepting(); });
            return;
        }
        if (fehler) fehler();
    }));
    // A burst of connections waits in the system's queue rather than
    // being refused while the port greets.
    lauscher_->setListenBacklogSize(Warteschlange);
    const QHostAddress wohin = adresse.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(adresse);
    return lauscher_->listen(wohin, port);
}

quint16 Pforte::Port() const { return lauscher_ ? lauscher_->serverPort() : 0; }

void Pforte::Beenden() {
    if (!lauscher_) return;
    disconnect(lauscher_, nullptr, this, nullptr);
    lauscher_->close();
    lauscher_->deleteLater();
    lauscher_ = nullptr;
}

bool Pforte::LauschtNoch() const { return lauscher_ && lauscher_->isListening(); }

std::string Pforte::Fehlertext() const {
    if (!lauscher_) return "-1: Keine Verbindung";
    return std::to_string(static_cast<int>(lauscher_->serverError())) + ": " + lauscher_->errorString().toStdString();
}

QTcpSocket* Pforte::Naechste() {
    if (!lauscher_ || !lauscher_->hasPendingConnections()) return nullptr;
    QTcpSocket* neu = lauscher_->nextPendingConnection();
    if (!neu) return nullptr;
    ++angenommen_;
    connect(neu, &QTcpSocket::destroyed, [frei = freigegeben_] { ++*frei; });
    return neu;
}

// --- The lobby's admissions ---------------------------------------------------------

void Pforte::Zulassen(const std::string& adresse, long long jetzt) {
    const QHostAddress a(QString::fromStdString(adresse));
    if (a.isNull()) return;
    // The oldest admission goes when too many are open at once.
    if (zulassungen_.size() >= MaxZulassungen) zulassungen_.erase(zulassungen_.begin());
    zulassungen_.push_back({Adresstext(a), jetzt});
}

bool Pforte::Zugelassen(const QHostAddress& von, long long jetzt) {
    const std::string adresse = Adresstext(von);
    std::erase_if(zulassungen_, [jetzt](const Zulassung& z) { return jetzt - z.seit > Zulassungsfrist; });
    return std::any_of(zulassungen_.begin(), zulassungen_.end(), [&](const Zulassung& z) { return z.adresse == adresse; });
}

void Pforte::Einloesen(const QHostAddress& von) {
    const std::string adresse = Adresstext(von);
    // The oldest first: it is the first to run out.
    const auto it = std::find_if(zulassungen_.begin(), zulassungen_.end(), [&](const Zulassung& z) { return z.adresse == adresse; });
    if (it != zulassungen_.end()) zulassungen_.erase(it);
}

}  // namespace dozo
