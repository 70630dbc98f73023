/*
 * Finds the tournament results files in a folder and mails them one by one through Postversand.
 * Beginnen takes the file list once and hooks Postversand's Fertig. Naechste opens the current
 * file, and Senden hands its mail to the sender. Ausgewertet, called at once or later through
 * Fertig, deletes a sent file and moves on, or retries, skips or ends. Ende unhooks Fertig and
 * reports the count.
 */
#include "lobby/turnier.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QRegularExpression>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "settings/dienste.h"

namespace dozo {

namespace {

// The regular files of the folder whose names match the pattern, the
// letters in any case, as the names were always matched.
QStringList Dateien(const std::string& ordner, const char* muster) {
    // Only regular files are taken, no symbolic links, sorted by name, and each is returned with
    // its full path.
    const QDir d(QString::fromStdString(ordner));
    const QRegularExpression passt(QRegularExpression::wildcardToRegularExpression(QString::fromLatin1(muster)),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList namen;
    for (const QString& n : d.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name))
        if (passt.match(n).hasMatch()) namen << d.filePath(n);
    return namen;
}

}  // namespace

// This pattern is broader, so it can find files while Ergebnisdateien finds none.
bool TurnierdateienVorhanden(const std::string& ordner) { return !Dateien(ordner, "LM*.QRT").isEmpty(); }

std::vector<std::string> Ergebnisdateien(const std::string& ordner) {
    std::vector<std::string> v;
    for (const QString& p : Dateien(ordner, "LMXT12*.QRT")) v.push_back(p.toStdString());
    return v;
}

bool ErgebnisversandEingerichtet(const Dienstwerte& d) {
    return !d.SMTPServer.empty() && AdresseGueltig(d.Absenderadresse) && AdresseGueltig(d.Ergebnisadresse);
}

Mail Ergebnismail(const Tisch& t, const Dienstwerte& d, const QByteArray& inhalt, const QDateTime& zeit) {
    Mail m;
    m.AbsenderName = t.Einst.Spielername[1];
    m.Absender = d.Absenderadresse;
    m.EmpfaengerName = "Nimbora-Team";
    m.Empfaenger = d.Ergebnisadresse;
    m.Betreff = "Turnierwertung " + zeit.toString("dd.MM.yyyy hh:mm:ss").toStdString();
    m.Text = "<BEGINN>" + inhalt + "<ENDE>";
    return m;
}

Ergebnisuebertragung::Ergebnisuebertragung(Tisch& t, const Dienstwerte& d, Postversand& post,
                                           Ergebnisanzeige& anzeige, std::string ordner)
    : t_(t), d_(d), post_(post), anzeige_(anzeige), ordner_(std::move(ordner)) {}

Ergebnisuebertragung::~Ergebnisuebertragung() {
    // Otherwise a mailing still running would call back into this object after it is gone.
    if (laeuft_) post_.Fertig = nullptr;
}

void Ergebnisuebertragung::Beginnen() {
    if (laeuft_) return;
    laeuft_ = true;
    gesendet_ = 0;
    // An empty SMTP domain in the settings falls back to this machine's host name.
    domain_ = d_.SMTPDomain.empty() ? QHostInfo::localHostName().toStdString() : d_.SMTPDomain;
    dateien_ = Ergebnisdateien(ordner_);
    datei_ = 0;
    post_.Fertig = [this](Postversand::Ausgang a) { Ausgewertet(a); };
    Naechste();
}

void Ergebnisuebertragung::Naechste() {
    for (; datei_ < dateien_.size(); ++datei_) {
        QFile datei(QString::fromStdString(dateien_[datei_]));
        // A file that cannot be read now stays for a later end of the program.
        if (!datei.open(QIODevice::ReadOnly)) continue;
        inhalt_ = datei.readAll();
        return Senden();
    }
    Ende();
}

void Ergebnisuebertragung::Senden() {
    if (post_.Beschaeftigt()) {
        anzeige_.Box("Läuft noch!");
        // A busy sender ends the whole run, and this file and the rest stay on disk.
        return Ende();
    }
    const Mail m = Ergebnismail(t_, d_, inhalt_, QDateTime::currentDateTime());
    // An outcome known at once is judged right here; otherwise Fertig brings it later.
    if (const auto sofort = post_.Beginnen(d_.SMTPServer, d_.SMTPPort, domain_, m)) Ausgewertet(*sofort);
}

void Ergebnisuebertragung::Ausgewertet(Postversand::Ausgang ausgang) {
    // An outcome that arrives after Ende is ignored.
    if (!laeuft_) return;
    if (ausgang == Postversand::Ausgang::Gesendet) {
        QFile::remove(QString::fromStdString(dateien_[datei_]));
        ++gesendet_;
        ++datei_;
        return Naechste();
    }
    if (ausgang == Postversand::Ausgang::Abgebrochen) return Ende();
    if (ausgang == Postversand::Ausgang::Verbindungsfehler)
        anzeige_.Box("Wärend der Übertragung ist ein Fehler aufgetreten!");
    anzeige_.Box("Fehler beim Versenden aufgetreten");
    // A retry resends the bytes already read without reading the file again; a no skips the file
    // and keeps it on disk.
    if (anzeige_.Frage("Fehler beim Übertragen!" + Zeilenumbruch + "Wiederholen?")) return Senden();
    ++datei_;
    Naechste();
}

void Ergebnisuebertragung::Ende() {
    laeuft_ = false;
    // laeuft_ is cleared before Fertig runs, so its handler may call Beginnen again.
    post_.Fertig = nullptr;
    if (Fertig) Fertig(gesendet_);
}

}  // namespace dozo
