/*
 * Wraps a QSettings store kept as an INI file in the user's scope, with every key under the group
 * "Settings/". Lesen and Schreiben pass text through; Zahl and EinstellungJaNein parse that text,
 * and the three Registry readers use them to fill Dienstwerte and the Tisch. LobbyRegistryLesen
 * ends by calling DiensteRegistryLesen. NetzRegistryLesen also writes: it clears "Restart" in
 * memory, which reaches the disk only through Sichern or the object's end.
 */
#include "settings/registrierung.h"

#include <QSettings>

#include "game/tisch.h"
#include "settings/dienste.h"

namespace dozo {

// The program title serves as both the organisation and the application name of the store.
Registrierung::Registrierung(const QString& titel)
    : s_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, titel, titel)) {}

Registrierung::~Registrierung() = default;

QString Registrierung::Lesen(const QString& k, const QString& vorgabe) const {
    return s_->value("Settings/" + k, vorgabe).toString();
}

void Registrierung::Schreiben(const QString& k, const QString& wert) { s_->setValue("Settings/" + k, wert); }

int Registrierung::Zahl(const QString& k, int vorgabe) const {
    bool ok = false;
    // The default goes in as text, so a missing key parses back to it; trimmed() lets " 5" read as
    // 5, while "5x" or "" fail toInt and give vorgabe.
    const int v = Lesen(k, QString::number(vorgabe)).trimmed().toInt(&ok);
    return ok ? v : vorgabe;
}

bool Registrierung::Sichern() {
    // status() is checked after sync(), so a failed write shows here as false.
    s_->sync();
    return s_->status() == QSettings::NoError;
}

QString Registrierung::Datei() const { return s_->fileName(); }

QString FlagText(bool wert) { return wert ? QStringLiteral("True") : QStringLiteral("False"); }

int EinstellungJaNein(const Registrierung& r, const QString& k, bool vorgabe) {
    // The default is turned into "True"/"False" so that a missing key takes the same test; "TRUE"
    // or "Wahr" give -1, while "1" or "ja" give 0.
    const QString text = r.Lesen(k, FlagText(vorgabe)).toLower();
    return (text.contains("wahr") || text.contains("true")) ? -1 : 0;
}

void LobbyRegistryLesen(const Registrierung& r, Dienstwerte& d) {
    d.IRCServer = r.Lesen("IRCServer", StandardIRCServer).toStdString();
    d.IRCPort = r.Zahl("IRCPort", StandardIRCPort);
    QString raum = r.Lesen("IRCRaum", StandardIRCRaum);
    // A store that still names the channel ZIZORA35 gets the usual one.
    if (raum == "ZIZORA35") raum = StandardIRCRaum;
    d.IRCRaum = raum.toStdString();
    d.FoyerKanal = FoyerKanalZu(d.IRCRaum);
    // The saved copies start out equal to the live values just read.
    d.GespeicherterIRCServer = d.IRCServer;
    d.GespeicherterIRCPort = d.IRCPort;
    d.GespeicherterIRCRaum = d.IRCRaum;
    DiensteRegistryLesen(r, d);
}

void DiensteRegistryLesen(const Registrierung& r, Dienstwerte& d) {
    // These keys default to the empty text, trimmed of blanks.
    auto text = [&r](const char* k) { return r.Lesen(k, "").trimmed().toStdString(); };
    d.Updateserver = text("Updateserver");
    d.Herstellerseite = text("Herstellerseite");
    d.SMTPServer = text("SMTPServer");
    d.SMTPPort = r.Zahl("SMTPPort", 0);
    d.SMTPDomain = text("SMTPDomain");
    d.Absenderadresse = text("Absenderadresse");
    d.Ergebnisadresse = text("Ergebnisadresse");
}

void NetzRegistryLesen(Registrierung& r, Tisch& t, Dienstwerte& d) {
    d.IPErfragen = EinstellungJaNein(r, "IPErfragen", false);
    d.ProxyServer = r.Lesen("ProxyServer", QString::fromStdString(d.ProxyServer)).toStdString();
    t.Einst.Serverport = r.Zahl("Serverport", Standardspielport);
    t.Einst.Netztempo = r.Zahl("Netztempo", 1);
    t.Einst.Verbindungsart = r.Zahl("Verbindungsart", 1);
    t.Einst.Netzadapter = r.Lesen("Netzadapter", "").toStdString();
    // Read once, then blanked, so a second start does not see the same nick again.
    t.Netz.NeustartNick = r.Lesen("Restart", "").toStdString();
    r.Schreiben("Restart", "");
}

}  // namespace dozo
