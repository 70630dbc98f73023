#pragma once
// One plain SMTP mail at a time: HELO, MAIL, RCPT and DATA, each sent only
// after the server's reply to the one before; the message with CR LF line
// ends and dot-stuffing; sent only when the server answers 250 to the data.
// Without pipelining a server answers one reply per command: a reply that
// comes while no command awaits one ends the dialogue as refused, so no
// early "250" can stand for the message before the server has read it.
// Every reply has a time limit, and a cancel ends the dialogue at once. The
// dialogue runs on the event loop, step by step as the replies come: it
// waits in no loop of its own, and its end is told once it is over.
#include <QByteArray>
#include <QDateTime>
#include <QTimer>
#include <QObject>
#include <QTcpSocket>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dozo {

struct Mail {
    std::string AbsenderName;  // UTF-8; may be empty
    std::string Absender;      // address
    std::string EmpfaengerName;
    std::string Empfaenger;
    std::string Betreff;       // UTF-8
    QByteArray Text;           // the body as its bytes (Windows-1252 text)
};

// An address that may stand in "<...>" of a command and a header: a local
// part and a domain around one "@", no blank, no control character, no
// angle bracket.
bool AdresseGueltig(const std::string& adresse);
// A display name for a header: as an atom when it is plain, quoted when it
// holds specials, as an RFC 2047 word when it is not ASCII; empty stays empty.
std::string Anzeigename(const std::string& name);
// "Tue, 15 Dec 2026 16:19:00 +0100": the date line's value, with the zone
// of the time given.
std::string Maildatum(const QDateTime& zeit);
// The message after DATA: the headers, an empty line, the body with every
// line end CR LF and every line that begins with "." given a second one,
// then the closing "." line.
QByteArray Nachricht(const Mail& m, const QDateTime& zeit, const std::string& mailer);

class Postversand : public QObject {
public:
    explicit Postversand(QObject* eltern = nullptr);

    enum class Ausgang { Gesendet, Abgelehnt, Zeitueberschreitung, Verbindungsfehler, Abgebrochen, Ungueltig, Beschaeftigt };
    // Begins to send the mail; the server name is a host, port 0 means 25.
    // A mail that cannot go (Ungueltig, or another dialogue runs:
    // Beschaeftigt) is answered at once; else the outcome comes to Fertig,
    // from the event loop, once the dialogue has ended. Status texts go to
    // the callback as the dialogue goes on.
    std::optional<Ausgang> Beginnen(const std::string& server, int port, const std::string& domain, const Mail& m);
    // Ends a running dialogue at once (Abgebrochen).
    void Abbrechen();
    bool Beschaeftigt() const { return beschaeftigt_; }

    int Wartezeit = 20000;  // ms a reply may take
    std::string Mailer = "Velor Dozorudizo";
    std::function<void(const std::string&)> Status;
    std::function<void(Ausgang)> Fertig;

private:
    struct Schritt {
        QByteArray senden;
        int erwartet;
        const char* status;
    };
    // Takes what came (a reply, an error, the time, a cancel) and goes on.
    void Pruefen();
    void Beenden(Ausgang ausgang);
    bool Befehl(const QByteArray& zeile);
    void DatenDa();
    void StatusZeigen(const std::string& text);

    QTcpSocket sock_;
    QTimer frist_;  // the time the reply awaited may take
    std::vector<Schritt> schritte_;
    std::size_t schritt_ = 0;  // the step whose reply is awaited
    QByteArray puffer_;
    std::deque<int> antworten_;
    // Commands sent (the greeting counts as one at the connect) whose reply
    // has not come yet.
    int offen_ = 0;
    bool vorzeitig_ = false;  // a reply came that no command asked for
    bool fehler_ = false;
    bool abbruch_ = false;
    bool zeitUm_ = false;
    bool abschied_ = false;  // the mail went; the reply to QUIT is awaited
    bool beschaeftigt_ = false;
    std::optional<Ausgang> ende_;  // the outcome, until it is told
};

}  // namespace dozo
