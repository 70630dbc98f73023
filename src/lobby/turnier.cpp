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
    const QDir d(QString::fromStdString(ordner));
    const QRegularExpression passt(QRegularExpression::wildcardToRegularExpression(QString::fromLatin1(muster)),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList namen;
    for (const QString& n : d.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name))
        if (passt.match(n).hasMatch()) namen << d.filePath(n);
    return namen;
}

}  // namespace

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

int ErgebnisseUebertragen(Tisch& t, const Dienstwerte& d, Postversand& post, Ergebnisanzeige& anzeige,
                          const std::string& ordner) {
    const std::string domain = d.SMTPDomain.empty() ? QHostInfo::localHostName().toStdString() : d.SMTPDomain;
    int gesendet = 0;
    for (const std::string& pfad : Ergebnisdateien(ordner)) {
        QFile datei(QString::fromStdString(pfad));
        // A file that cannot be read now stays for a later end of the program.
        if (!datei.open(QIODevice::ReadOnly)) continue;
        const QByteArray inhalt = datei.readAll();
        datei.close();
        while (true) {
            if (post.Beschaeftigt()) {
                anzeige.Box("Läuft noch!");
                return gesendet;
            }
            const Mail m = Ergebnismail(t, d, inhalt, QDateTime::currentDateTime());
            const auto ausgang = post.MailSenden(d.SMTPServer, d.SMTPPort, domain, m);
            if (ausgang == Postversand::Ausgang::Gesendet) {
                QFile::remove(datei.fileName());
                ++gesendet;
                break;
            }
            if (ausgang == Postversand::Ausgang::Abgebrochen) return gesendet;
            if (ausgang == Postversand::Ausgang::Verbindungsfehler)
                anzeige.Box("Wärend der Übertragung ist ein Fehler aufgetreten!");
            anzeige.Box("Fehler beim Versenden aufgetreten");
            if (!anzeige.Frage("Fehler beim Übertragen!" + Zeilenumbruch + "Wiederholen?")) break;
        }
    }
    return gesendet;
}

}  // namespace dozo
