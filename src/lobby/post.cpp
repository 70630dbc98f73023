#include "lobby/post.h"

#include <QEventLoop>
#include <QTimer>

namespace dozo {

namespace {

// A reply is at most a few lines; a server that floods is cut off.
constexpr qsizetype Puffergrenze = 64 * 1024;
constexpr int StandardPort = 25;

bool Steuerzeichen(unsigned char c) { return c < 0x20 || c == 0x7f; }

}  // namespace

bool AdresseGueltig(const std::string& a) {
    if (a.empty() || a.size() > 254) return false;
    const std::size_t at = a.find('@');
    if (at == 0 || at == std::string::npos || at + 1 >= a.size() || a.find('@', at + 1) != std::string::npos)
        return false;
    for (unsigned char c : a)
        if (Steuerzeichen(c) || c == ' ' || c == '<' || c == '>' || c > 0x7e) return false;
    return true;
}

std::string Anzeigename(const std::string& name) {
    if (name.empty()) return {};
    bool ascii = true, schlicht = true;
    for (unsigned char c : name) {
        if (c > 0x7e || Steuerzeichen(c)) ascii = false;
        const bool atom = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          std::string_view("!#$%&'*+-/=?^_`{|}~ ").find(static_cast<char>(c)) != std::string::npos;
        if (!atom) schlicht = false;
    }
    if (!ascii) {
        const QByteArray b = QByteArray::fromStdString(name).toBase64();
        return "=?UTF-8?B?" + b.toStdString() + "?=";
    }
    if (schlicht && name.front() != ' ' && name.back() != ' ') return name;
    std::string s = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\') s += '\\';
        s += c;
    }
    return s + "\"";
}

std::string Maildatum(const QDateTime& zeit) {
    static const char* const tage[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const monate[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = zeit.date();
    const QTime z = zeit.time();
    const int versatz = zeit.offsetFromUtc() / 60;
    const int betrag = versatz < 0 ? -versatz : versatz;
    return QString("%1, %2 %3 %4 %5:%6:%7 %8%9%10")
        .arg(tage[d.dayOfWeek() - 1])
        .arg(d.day(), 2, 10, QChar('0'))
        .arg(monate[d.month() - 1])
        .arg(d.year(), 4, 10, QChar('0'))
        .arg(z.hour(), 2, 10, QChar('0'))
        .arg(z.minute(), 2, 10, QChar('0'))
        .arg(z.second(), 2, 10, QChar('0'))
        .arg(versatz < 0 ? '-' : '+')
        .arg(betrag / 60, 2, 10, QChar('0'))
        .arg(betrag % 60, 2, 10, QChar('0'))
        .toStdString();
}

QByteArray Nachricht(const Mail& m, const QDateTime& zeit, const std::string& mailer) {
    auto adresse = [](const std::string& name, const std::string& a) {
        const std::string n = Anzeigename(name);
        return n.empty() ? "<" + a + ">" : n + " <" + a + ">";
    };
    std::string betreff;
    for (unsigned char c : m.Betreff)
        if (!Steuerzeichen(c)) betreff += static_cast<char>(c);
    if (Anzeigename(betreff).rfind("=?", 0) == 0) betreff = Anzeigename(betreff);
    QByteArray s;
    s += "From: " + adresse(m.AbsenderName, m.Absender) + "\r\n";
    s += "Date: " + Maildatum(zeit) + "\r\n";
    s += "X-Mailer: " + mailer + "\r\n";
    s += "To: " + adresse(m.EmpfaengerName, m.Empfaenger) + "\r\n";
    s += "Subject: " + betreff + "\r\n";
    s += "MIME-Version: 1.0\r\n";
    s += "Content-Type: text/plain; charset=windows-1252\r\n";
    s += "Content-Transfer-Encoding: 8bit\r\n";
    s += "\r\n";
    // The body line by line: a bare CR or LF becomes CR LF, as SMTP wants,
    // and a line that begins with a dot gets a second one.
    bool zeilenanfang = true;
    const QByteArray& b = m.Text;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (c == '\r' || c == '\n') {
            s += "\r\n";
            if (c == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
            zeilenanfang = true;
            continue;
        }
        if (zeilenanfang && c == '.') s += '.';
        s += c;
        zeilenanfang = false;
    }
    if (!zeilenanfang) s += "\r\n";
    s += ".\r\n";
    return s;
}

Postversand::Postversand(QObject* eltern) : QObject(eltern) {
    connect(&sock_, &QTcpSocket::readyRead, this, [this] { DatenDa(); });
    connect(&sock_, &QTcpSocket::errorOccurred, this, [this] {
        fehler_ = true;
        Wecken();
    });
    connect(&sock_, &QTcpSocket::disconnected, this, [this] {
        fehler_ = true;
        Wecken();
    });
}

void Postversand::StatusZeigen(const std::string& text) {
    if (Status) Status(text);
}

void Postversand::Abbrechen() {
    if (!beschaeftigt_) return;
    abbruch_ = true;
    Wecken();
}

void Postversand::DatenDa() {
    puffer_ += sock_.readAll();
    // Whole lines only; a reply ends with the line whose code stands before a
    // blank (or alone), continuation lines have a "-" there.
    qsizetype ende;
    while ((ende = puffer_.indexOf('\n')) >= 0) {
        QByteArray zeile = puffer_.left(ende);
        puffer_.remove(0, ende + 1);
        if (zeile.endsWith('\r')) zeile.chop(1);
        if (zeile.size() < 3) continue;
        bool ok = false;
        const int code = zeile.left(3).toInt(&ok);
        if (!ok) continue;
        if (zeile.size() != 3 && zeile[3] != ' ') continue;
        if (offen_ == 0) {
            vorzeitig_ = true;
            continue;
        }
        --offen_;
        antworten_.push_back(code);
    }
    if (puffer_.size() > Puffergrenze || antworten_.size() > 16) {
        fehler_ = true;
        puffer_.clear();
        sock_.abort();
    }
    Wecken();
}

Postversand::Warten Postversand::WarteAufAntwort(int& code) {
    code = 0;
    if (antworten_.empty() && !vorzeitig_ && !fehler_ && !abbruch_) {
        QEventLoop schleife;
        QTimer frist;
        frist.setSingleShot(true);
        connect(&frist, &QTimer::timeout, &schleife, &QEventLoop::quit);
        frist.start(Wartezeit);
        schleife_ = &schleife;
        schleife.exec();
        schleife_ = nullptr;
    }
    if (abbruch_) return Warten::Abbruch;
    // The server is out of step: whatever it answered may belong to a
    // command it has not read yet.
    if (vorzeitig_) return Warten::Vorzeitig;
    if (!antworten_.empty()) {
        code = antworten_.front();
        antworten_.pop_front();
        return Warten::Antwort;
    }
    return fehler_ ? Warten::Fehler : Warten::Zeit;
}

void Postversand::Wecken() {
    if (schleife_ && (!antworten_.empty() || vorzeitig_ || fehler_ || abbruch_)) schleife_->quit();
}

bool Postversand::Befehl(const QByteArray& zeile) {
    // Every command that goes out is owed one reply.
    ++offen_;
    return sock_.write(zeile) == zeile.size();
}

Postversand::Ausgang Postversand::MailSenden(const std::string& server, int port, const std::string& domain,
                                             const Mail& m) {
    if (beschaeftigt_) return Ausgang::Beschaeftigt;
    if (server.empty() || port < 0 || port > 65535 || !AdresseGueltig(m.Absender) || !AdresseGueltig(m.Empfaenger))
        return Ausgang::Ungueltig;
    for (unsigned char c : domain)
        if (Steuerzeichen(c) || c == ' ') return Ausgang::Ungueltig;
    beschaeftigt_ = true;
    fehler_ = false;
    abbruch_ = false;
    puffer_.clear();
    antworten_.clear();
    vorzeitig_ = false;
    // The greeting is the reply to the connect.
    offen_ = 1;
    const QByteArray nachricht = Nachricht(m, QDateTime::currentDateTime(), Mailer);

    StatusZeigen("Verbinde...");
    sock_.connectToHost(QString::fromStdString(server), static_cast<quint16>(port == 0 ? StandardPort : port));
    // Each step: what goes out once the reply before it came, and the codes
    // that let the dialogue go on.
    struct Schritt {
        QByteArray senden;
        int erwartet;
        const char* status;
    };
    const Schritt schritte[] = {
        {{}, 220, "Verbunden"},
        {"HELO " + QByteArray::fromStdString(domain) + "\r\n", 250, "Nachricht Senden"},
        {"MAIL FROM:<" + QByteArray::fromStdString(m.Absender) + ">\r\n", 250, nullptr},
        {"RCPT TO:<" + QByteArray::fromStdString(m.Empfaenger) + ">\r\n", 250, nullptr},
        {"DATA\r\n", 354, nullptr},
        {nachricht, 250, "Trennen"},
    };
    Ausgang ausgang = Ausgang::Gesendet;
    for (const Schritt& s : schritte) {
        if (!s.senden.isEmpty() && !Befehl(s.senden)) {
            ausgang = Ausgang::Verbindungsfehler;
            break;
        }
        int code = 0;
        const Warten w = WarteAufAntwort(code);
        // A recipient the server forwards (251) is taken as well.
        const bool passt = w == Warten::Antwort && (code == s.erwartet || (s.erwartet == 250 && code == 251));
        if (passt) {
            if (s.status) StatusZeigen(s.status);
            continue;
        }
        if (w == Warten::Abbruch) {
            ausgang = Ausgang::Abgebrochen;
        } else if (w == Warten::Antwort || w == Warten::Vorzeitig) {
            StatusZeigen("SMTP Error! Falscher Rückgabewert");
            ausgang = Ausgang::Abgelehnt;
        } else if (w == Warten::Fehler) {
            ausgang = Ausgang::Verbindungsfehler;
        } else {
            StatusZeigen("SMTP Error! Time out");
            ausgang = Ausgang::Zeitueberschreitung;
        }
        break;
    }
    if (ausgang == Ausgang::Gesendet) {
        // The mail is the server's now; the goodbye is only a courtesy.
        StatusZeigen("Nachricht verschickt !");
        if (Befehl("QUIT\r\n")) {
            const int frueher = Wartezeit;
            Wartezeit = std::min(Wartezeit, 2000);
            int code = 0;
            WarteAufAntwort(code);
            Wartezeit = frueher;
        }
    }
    sock_.abort();
    beschaeftigt_ = false;
    abbruch_ = false;
    return ausgang;
}

}  // namespace dozo
