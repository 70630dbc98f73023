#include "lobby/post.h"

#include <QTimer>
#include <algorithm>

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
    frist_.setSingleShot(true);
    connect(&frist_, &QTimer::timeout, this, [this] {
        zeitUm_ = true;
        Pruefen();
    });
    connect(&sock_, &QTcpSocket::readyRead, this, [this] { DatenDa(); });
    connect(&sock_, &QTcpSocket::errorOccurred, this, [this] {
        fehler_ = true;
        Pruefen();
    });
    connect(&sock_, &QTcpSocket::disconnected, this, [this] {
        fehler_ = true;
        Pruefen();
    });
}

void Postversand::StatusZeigen(const std::string& text) {
    if (Status) Status(text);
}

void Postversand::Abbrechen() {
    if (!beschaeftigt_) return;
    abbruch_ = true;
    Pruefen();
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
    Pruefen();
}

bool Postversand::Befehl(const QByteArray& zeile) {
    // Every command that goes out is owed one reply.
    ++offen_;
    return sock_.write(zeile) == zeile.size();
}

std::optional<Postversand::Ausgang> Postversand::Beginnen(const std::string& server, int port,
                                                          const std::string& domain, const Mail& m) {
    if (beschaeftigt_) return Ausgang::Beschaeftigt;
    if (server.empty() || port < 0 || port > 65535 || !AdresseGueltig(m.Absender) || !AdresseGueltig(m.Empfaenger))
        return Ausgang::Ungueltig;
    for (unsigned char c : domain)
        if (Steuerzeichen(c) || c == ' ') return Ausgang::Ungueltig;
    beschaeftigt_ = true;
    fehler_ = false;
    abbruch_ = false;
    zeitUm_ = false;
    abschied_ = false;
    ende_.reset();
    puffer_.clear();
    antworten_.clear();
    vorzeitig_ = false;
    // The greeting is the reply to the connect.
    offen_ = 1;
    const QByteArray nachricht = Nachricht(m, QDateTime::currentDateTime(), Mailer);
    // Each step: what goes out once the reply before it came, and the codes
    // that let the dialogue go on.
    schritte_ = {
        {{}, 220, "Verbunden"},
        {"HELO " + QByteArray::fromStdString(domain) + "\r\n", 250, "Nachricht Senden"},
        {"MAIL FROM:<" + QByteArray::fromStdString(m.Absender) + ">\r\n", 250, nullptr},
        {"RCPT TO:<" + QByteArray::fromStdString(m.Empfaenger) + ">\r\n", 250, nullptr},
        {"DATA\r\n", 354, nullptr},
        {nachricht, 250, "Trennen"},
    };
    schritt_ = 0;

    StatusZeigen("Verbinde...");
    frist_.start(Wartezeit);
    sock_.connectToHost(QString::fromStdString(server), static_cast<quint16>(port == 0 ? StandardPort : port));
    return std::nullopt;
}

void Postversand::Pruefen() {
    // Each pass takes one event of the dialogue; a reply that came ahead
    // of the wait for it is taken at once, as the next pass.
    while (beschaeftigt_ && !ende_) {
        if (abschied_) {
            // The mail is the server's now; the goodbye is only a courtesy.
            if (abbruch_ || vorzeitig_ || !antworten_.empty() || fehler_ || zeitUm_) Beenden(Ausgang::Gesendet);
            return;
        }
        int code = 0;
        if (abbruch_) return Beenden(Ausgang::Abgebrochen);
        // The server is out of step: whatever it answered may belong to a
        // command it has not read yet.
        if (vorzeitig_) {
            StatusZeigen("SMTP Error! Falscher Rückgabewert");
            return Beenden(Ausgang::Abgelehnt);
        }
        if (antworten_.empty()) {
            if (fehler_) return Beenden(Ausgang::Verbindungsfehler);
            if (zeitUm_) {
                StatusZeigen("SMTP Error! Time out");
                return Beenden(Ausgang::Zeitueberschreitung);
            }
            return;
        }
        code = antworten_.front();
        antworten_.pop_front();
        const Schritt& s = schritte_[schritt_];
        // A recipient the server forwards (251) is taken as well.
        if (code != s.erwartet && !(s.erwartet == 250 && code == 251)) {
            StatusZeigen("SMTP Error! Falscher Rückgabewert");
            return Beenden(Ausgang::Abgelehnt);
        }
        if (s.status) StatusZeigen(s.status);
        zeitUm_ = false;
        if (++schritt_ == schritte_.size()) {
            StatusZeigen("Nachricht verschickt !");
            if (!Befehl("QUIT\r\n")) return Beenden(Ausgang::Gesendet);
            abschied_ = true;
            frist_.start(std::min(Wartezeit, 2000));
            continue;
        }
        if (!Befehl(schritte_[schritt_].senden)) return Beenden(Ausgang::Verbindungsfehler);
        frist_.start(Wartezeit);
    }
}

void Postversand::Beenden(Ausgang ausgang) {
    // Told from the event loop, not from the socket's or the timer's
    // handler on the stack now: the socket is closed there, and whoever is
    // told may show a box or begin the next mail.
    ende_ = ausgang;
    frist_.stop();
    QTimer::singleShot(0, this, [this] {
        sock_.abort();
        const Ausgang a = *ende_;
        ende_.reset();
        beschaeftigt_ = false;
        abbruch_ = false;
        // A copy: whoever is told may set another or none.
        if (const auto fertig = Fertig) fertig(a);
    });
}

}  // namespace dozo
