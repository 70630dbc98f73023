/*
 * Keeps the program's settings per user in an INI file named after the title, with every key under
 * the group "Settings", and reads groups of them into the table's lobby, service and network
 * values. Values are stored as text: numbers and flags are parsed when read, and a missing or
 * unreadable value gives the caller's default. Sichern writes the file and reports whether that
 * worked.
 */
#include "table/registrierung.h"

#include <QSettings>

#include "game/tisch.h"

namespace dozo {

Registrierung::Registrierung(const QString& titel)
    : s_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, titel, titel)) {}

Registrierung::~Registrierung() = default;

QString Registrierung::Lesen(const QString& k, const QString& vorgabe) const {
    return s_->value("Settings/" + k, vorgabe).toString();
}

void Registrierung::Schreiben(const QString& k, const QString& wert) { s_->setValue("Settings/" + k, wert); }

// Parses the trimmed text: " 42 " gives 42, while an empty or non-numeric text such as "abc" gives
// vorgabe.
int Registrierung::Zahl(const QString& k, int vorgabe) const {
    bool ok = false;
    const int v = Lesen(k, QString::number(vorgabe)).trimmed().toInt(&ok);
    return ok ? v : vorgabe;
}

bool Registrierung::Sichern() {
    s_->sync();
    return s_->status() == QSettings::NoError;
}

QString Registrierung::Datei() const { return s_->fileName(); }

QString FlagText(bool wert) { return wert ? QStringLiteral("True") : QStringLiteral("False"); }

// Yields -1 for yes and 0 for no. The lowered text counts as yes when it contains "wahr" or
// "true", so "True" gives -1 and "Falsch" gives 0.
int EinstellungJaNein(const Registrierung& r, const QString& k, bool vorgabe) {
    const QString text = r.Lesen(k, FlagText(vorgabe)).toLower();
    return (text.contains("wahr") || text.contains("true")) ? -1 : 0;
}

void LobbyRegistryLesen(const Registrierung& r, Tisch& t) {
    t.Lobby.IRCServer = r.Lesen("IRCServer", StandardIRCServer).toStdString();
    t.Lobby.IRCPort = r.Zahl("IRCPort", 6668);
    QString raum = r.Lesen("IRCRaum", "REVUVO300");
    if (raum == "ZIZORA35") raum = "REVUVO300";
    t.Lobby.IRCRaum = raum.toStdString();
    // The lobby channel is the room's first six characters plus "FOYER": a room "ABCDEFGH" gives
    // "ABCDEFFOYER".
    t.Lobby.FoyerKanal = raum.left(6).toStdString() + "FOYER";
    t.Lobby.GespeicherterIRCServer = t.Lobby.IRCServer;
    t.Lobby.GespeicherterIRCPort = t.Lobby.IRCPort;
    t.Lobby.GespeicherterIRCRaum = t.Lobby.IRCRaum;
    DiensteRegistryLesen(r, t);
}

void DiensteRegistryLesen(const Registrierung& r, Tisch& t) {
    auto text = [&r](const char* k) { return r.Lesen(k, "").trimmed().toStdString(); };
    t.Lobby.Updateserver = text("Updateserver");
    t.Lobby.Herstellerseite = text("Herstellerseite");
    t.Lobby.SMTPServer = text("SMTPServer");
    t.Lobby.SMTPPort = r.Zahl("SMTPPort", 0);
    t.Lobby.SMTPDomain = text("SMTPDomain");
    t.Lobby.Absenderadresse = text("Absenderadresse");
    t.Lobby.Ergebnisadresse = text("Ergebnisadresse");
}

void NetzRegistryLesen(Registrierung& r, Tisch& t) {
    t.Lobby.IPErfragen = EinstellungJaNein(r, "IPErfragen", false);
    // The proxy already held by the table is the default, so a missing key leaves it unchanged.
    t.Lobby.ProxyServer = r.Lesen("ProxyServer", QString::fromStdString(t.Lobby.ProxyServer)).toStdString();
    t.Einst.Serverport = r.Zahl("Serverport", 7001);
    t.Einst.Netztempo = r.Zahl("Netztempo", 1);
    t.Einst.Verbindungsart = r.Zahl("Verbindungsart", 1);
    t.Einst.Netzadapter = r.Lesen("Netzadapter", "").toStdString();
    // The restart value is cleared as soon as it is read, so it applies to this start only.
    t.Netz.NeustartNick = r.Lesen("Restart", "").toStdString();
    r.Schreiben("Restart", "");
}

}  // namespace dozo
