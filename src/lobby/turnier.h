#pragma once
// The tournament results files in the program's config folder and their
// mailing: each file "LMXT12*.QRT" goes out as one mail, its bytes as they
// lie on disk between "<BEGINN>" and "<ENDE>", and is deleted only once the
// mail server has taken the mail.
#include <QByteArray>
#include <QDateTime>
#include <functional>
#include <string>
#include <vector>

#include "lobby/post.h"

namespace dozo {

struct Tisch;
struct Dienstwerte;

// Whether the folder holds a file "LM*.QRT" (the shutdown then offers the mailing).
bool TurnierdateienVorhanden(const std::string& ordner);
// The files "LMXT12*.QRT" of the folder, by name; the letters in any case.
std::vector<std::string> Ergebnisdateien(const std::string& ordner);
// Whether the settings name a mail server, a sender and a results address
// that can be used: without them there is nothing to offer.
bool ErgebnisversandEingerichtet(const Dienstwerte& d);

// The mail of one results file: from the local player to the results
// address, the subject "Turnierwertung " and the time.
Mail Ergebnismail(const Tisch& t, const Dienstwerte& d, const QByteArray& inhalt, const QDateTime& zeit);

// The mailing window's boxes and status line.
class Ergebnisanzeige {
public:
    virtual ~Ergebnisanzeige() = default;
    virtual void Status(const std::string& text) {}
    virtual void Box(const std::string& text) {}
    // A yes/no question: true for yes.
    virtual bool Frage(const std::string& text) { return false; }
};

// The mailing of every results file of the folder, one mail after the
// other on the event loop: a file mailed is deleted, a file that failed is
// kept (the user may try again at once), a cancel keeps it and every file
// after it. Its end, with how many files were mailed, goes to Fertig; the
// boxes and questions are shown from the event loop, never from a handler
// of the socket.
class Ergebnisuebertragung {
public:
    Ergebnisuebertragung(Tisch& t, const Dienstwerte& d, Postversand& post, Ergebnisanzeige& anzeige,
                         std::string ordner);
    ~Ergebnisuebertragung();
    Ergebnisuebertragung(const Ergebnisuebertragung&) = delete;
    Ergebnisuebertragung& operator=(const Ergebnisuebertragung&) = delete;
    void Beginnen();
    bool Laeuft() const { return laeuft_; }
    int Gesendet() const { return gesendet_; }
    std::function<void(int gesendet)> Fertig;

private:
    // The next file that can be read, from the current one on; the end when none is left.
    void Naechste();
    void Senden();
    void Ausgewertet(Postversand::Ausgang ausgang);
    void Ende();

    Tisch& t_;
    const Dienstwerte& d_;
    Postversand& post_;
    Ergebnisanzeige& anzeige_;
    std::string ordner_;
    std::string domain_;
    std::vector<std::string> dateien_;
    std::size_t datei_ = 0;
    QByteArray inhalt_;
    int gesendet_ = 0;
    bool laeuft_ = false;
};

}  // namespace dozo
