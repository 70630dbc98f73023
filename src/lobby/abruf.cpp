/*
 * Fetches one URL at a time over HTTP with the Qt network classes and returns the outcome as an
 * Abrufergebnis. ServerBasis and ProxySetzen both read address settings through OhneSchema. Holen
 * sends the GET, watches the declared and the buffered size of the reply, and waits through the
 * table's time port. antwort_ and abgebrochen_ are shared by Holen, Abbrechen and the destructor:
 * Abbrechen only sets the flag and aborts the reply, and Holen, once its wait ends, reports the
 * cancel and clears both.
 */
#include "lobby/abruf.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

#include "game/tisch.h"
#include "game/zeichensatz.h"

namespace dozo {

namespace {

QString OhneSchema(QString s, QString* schema = nullptr) {
    for (const char* vorne : {"http://", "https://"}) {
        if (s.startsWith(QLatin1String(vorne), Qt::CaseInsensitive)) {
            if (schema) *schema = QString::fromLatin1(vorne).chopped(3);
            s = s.mid(static_cast<int>(qstrlen(vorne)));
            break;
        }
    }
    while (s.endsWith('/')) s.chop(1);
    return s;
}

// What went wrong, in the player's words; the server's own status text as it came.
QString Fehlerbeschreibung(QNetworkReply::NetworkError f, const QString& qt) {
    switch (f) {
        case QNetworkReply::ConnectionRefusedError: return QString::fromUtf8("Der Server hat die Verbindung abgelehnt.");
        case QNetworkReply::HostNotFoundError: return QString::fromUtf8("Der Server wurde nicht gefunden.");
        case QNetworkReply::RemoteHostClosedError: return QString::fromUtf8("Der Server hat die Verbindung getrennt.");
        case QNetworkReply::TimeoutError: return QString::fromUtf8("Der Server antwortet nicht.");
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
            return QString::fromUtf8("Der Proxyserver ist nicht erreichbar.");
        default: return qt;
    }
}

}  // namespace

QUrl ServerBasis(const std::string& einstellung) {
    QString schema = "http";
    const QString rest = OhneSchema(QString::fromStdString(einstellung).trimmed(), &schema);
    if (rest.isEmpty()) return {};
    QUrl u(schema + "://" + rest, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty() || !u.userInfo().isEmpty() || !u.path().isEmpty() || u.hasQuery() ||
        u.hasFragment())
        return {};
    return u;
}

std::string AlsText(const QByteArray& daten) {
    // The decoder is stateless and called once over all the data, so any invalid sequence sets
    // hasError. The fallback, AusAnsi, accepts every byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8(daten);
    if (!utf8.hasError()) return s.toStdString();
    return AusAnsi(std::string_view(daten.constData(), static_cast<std::size_t>(daten.size())));
}

// The manager is a child of this object, so Qt deletes it together with the Abruf.
Abruf::Abruf(QObject* eltern) : QObject(eltern), netz_(new QNetworkAccessManager(this)) {
    // Direct by default, which ignores any system proxy until ProxySetzen names one.
    netz_->setProxy(QNetworkProxy::NoProxy);
}

Abruf::~Abruf() {
    // The QPointer is null once the reply has been deleted, so only a live reply is aborted.
    if (antwort_) antwort_->abort();
}

void Abruf::ProxySetzen(const std::string& proxy) {
    const QString p = OhneSchema(QString::fromStdString(proxy).trimmed());
    if (p.isEmpty()) {
        netz_->setProxy(QNetworkProxy::NoProxy);
        return;
    }
    QString host = p;
    quint16 port = 8080;
    // dp > 0 requires a host before the colon. For example, "proxy:3128" gives host "proxy" and
    // port 3128, while "proxy:0" keeps "proxy:0" as the host with port 8080.
    const int dp = p.lastIndexOf(':');
    bool ok = false;
    const uint n = dp > 0 ? p.mid(dp + 1).toUInt(&ok) : 0;
    if (ok && n >= 1 && n <= 65535) {
        host = p.left(dp);
        port = static_cast<quint16>(n);
    }
    netz_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host, port));
}

void Abruf::Abbrechen() {
    if (!antwort_) return;
    // The flag is set before the abort so that Holen reports a cancel, not a transfer error.
    abgebrochen_ = true;
    antwort_->abort();
}

Abrufergebnis Abruf::Holen(const QUrl& url, Tisch& t) {
    // Only one transfer at a time: one still running ends first.
    if (antwort_) {
        antwort_->abort();
        antwort_.clear();
    }
    abgebrochen_ = false;
    Abrufergebnis e;
    QNetworkRequest anfrage(url);
    anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    anfrage.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Velor Dozorudizo"));
    QNetworkReply* r = netz_->get(anfrage);
    antwort_ = r;
    bool zeitUm = false;
    bool zuGross = false;
    connect(r, &QNetworkReply::metaDataChanged, this, [&] {
        emit Fortschritt();
        const QVariant laenge = r->header(QNetworkRequest::ContentLengthHeader);
        // The declared length ends an oversized reply before any body arrives. The readyRead check
        // below catches a reply whose length header is missing or too small, since nothing reads
        // the buffer until the end.
        if (laenge.isValid() && laenge.toLongLong() > Hoechstgroesse) {
            zuGross = true;
            r->abort();
        }
    });
    connect(r, &QNetworkReply::readyRead, this, [&] {
        emit Fortschritt();
        if (r->bytesAvailable() > Hoechstgroesse) {
            zuGross = true;
            r->abort();
        }
    });
    emit Fortschritt();
    // The program's one wait: it ends when the reply is in (a cancel or a
    // reply too big ends it too), when the time is up, or when the program
    // closes, which ends the transfer as a cancel does.
    if (!t.ports.zeit->WartenBis([r] { return r->isFinished(); }, Zeitlimit)) {
        if (t.BeendenAngefordert != 0) abgebrochen_ = true;
        else zeitUm = true;
        r->abort();
    }

    // The status is 0 when no HTTP reply arrived at all.
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The checks run in a fixed order: cancel, time, size, transport error, then HTTP status. A
    // 404 carries a nonzero status, so it gets the server's reason phrase rather than Qt's error
    // text.
    if (abgebrochen_) {
        e.Abgebrochen = true;
    } else if (zeitUm) {
        e.Zeitueberschreitung = true;
        e.Code = QNetworkReply::TimeoutError;
        e.Fehlertext = Fehlerbeschreibung(QNetworkReply::TimeoutError, {}).toStdString();
    } else if (zuGross) {
        e.Code = QNetworkReply::UnknownContentError;
        e.Fehlertext = "Die Antwort des Servers ist zu groß.";
    } else if (r->error() != QNetworkReply::NoError && status == 0) {
        e.Code = r->error();
        e.Fehlertext = Fehlerbeschreibung(r->error(), r->errorString()).toStdString();
    } else if (status < 200 || status > 299) {
        e.Code = status;
        e.Fehlertext = r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
    } else {
        e.Erfolg = true;
        e.Daten = r->readAll();
    }
    // antwort_ is cleared before returning so that Laeuft, Abbrechen and the destructor no longer
    // reach this reply.
    antwort_.clear();
    r->deleteLater();
    abgebrochen_ = false;
    return e;
}

}  // namespace dozo
