#pragma once
// One HTTP transfer at a time from the update server: a GET as text, through
// the proxy of the settings or directly, with a time limit, a bound on the
// size of the reply and a cancel. The caller waits through the program's time
// port, so the window that shows the transfer stays alive, its cancel button
// works, and the program's closing ends the transfer.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace dozo {

struct Tisch;

struct Abrufergebnis {
    bool Erfolg = false;       // a reply of status 2xx came whole
    bool Abgebrochen = false;  // the user cancelled
    bool Zeitueberschreitung = false;
    int Code = 0;              // the HTTP status, or the transfer's error number
    std::string Fehlertext;    // what went wrong, for the error box (plain text)
    QByteArray Daten;          // the body; empty unless Erfolg
};

// The base of a web server's addresses from its setting ("host",
// "host:port", or the same behind "http://" or "https://"); an invalid URL
// when the setting is empty or holds more than that.
QUrl ServerBasis(const std::string& einstellung);

// The reply as text: UTF-8 when it is valid UTF-8, else Windows-1252, as
// the program's files are.
std::string AlsText(const QByteArray& daten);

class Abruf : public QObject {
    Q_OBJECT
public:
    explicit Abruf(QObject* eltern = nullptr);
    ~Abruf() override;

    // The proxy for the next transfers: "host", "host:port" (port 8080
    // when none is given) or the same behind "http://"; empty for a direct
    // connection, whatever the environment says.
    void ProxySetzen(const std::string& proxy);
    // Fetches the URL and waits through the table's time port until the
    // reply is in, the time is up, the reply grew past the bound, Abbrechen
    // was called or the program closes (Abgebrochen, as a cancel).
    Abrufergebnis Holen(const QUrl& url, Tisch& t);
    // Ends the running transfer (the wait returns with Abgebrochen).
    void Abbrechen();
    bool Laeuft() const { return !antwort_.isNull(); }

    int Zeitlimit = 20000;              // ms for the whole transfer
    qint64 Hoechstgroesse = 256 * 1024;  // bytes a reply may have

signals:
    // The transfer went a step further (sent, headers, data): the progress
    // bar moves on.
    void Fortschritt();

private:
    QNetworkAccessManager* netz_;
    QPointer<QNetworkReply> antwort_;
    bool abgebrochen_ = false;
};

}  // namespace dozo
