/*
 * Runs the check through an Abruf and a Versionsanzeige: it fetches the version file, reads it
 * with VersionsdateiLesen and takes the values into the services' record. It may then show the
 * bulletin and fetches the address echo into EigeneIP. It also builds the update and maintenance
 * box texts from the same record.
 */
#include "lobby/versionskontrolle.h"

#include <QDate>
#include <QUrl>

#include "game/programmtexte.h"
#include "game/tisch.h"
#include "lobby/abruf.h"
#include "lobby/versionsdatei.h"
#include "settings/dienste.h"

namespace dozo {

namespace {

constexpr int KritischSymbol = 16;

// The box of a transfer that went wrong, as the transfer reports it.
void TransferfehlerZeigen(Versionsanzeige& anzeige, const Abrufergebnis& e) {
    // A successful or cancelled transfer shows nothing; any other carries the transfer's code and
    // text.
    if (e.Erfolg || e.Abgebrochen) return;
    anzeige.Box("Fehler bei der Anmeldung: (" + std::to_string(e.Code) + ") " + e.Fehlertext, KritischSymbol);
}

QUrl Adresse(const QUrl& basis, const char* pfad) {
    QUrl u = basis;
    u.setPath(QString::fromLatin1(pfad));
    return u;
}

}  // namespace

void VersionPruefen(Tisch& t, Dienstwerte& d, Abruf& abruf, Versionsanzeige& anzeige) {
    // The flag is -1 only after a file with a complete version entry, so a run without one fetches
    // again on the next call.
    if (d.UpdateGeprueft == -1) return;
    const QUrl basis = ServerBasis(d.Updateserver);
    if (!basis.isValid()) return;
    abruf.ProxySetzen(d.ProxyServer);

    anzeige.Fortschritt(0);
    const Abrufergebnis datei = abruf.Holen(Adresse(basis, VersionsPfad), t);
    // A cancel or a quit request ends the check without any box.
    if (datei.Abgebrochen || t.BeendenAngefordert != 0) return;
    // A failed transfer's box does not end the check: with no text, the connection box follows it.
    TransferfehlerZeigen(anzeige, datei);
    const std::string text = AlsText(datei.Daten);
    if (text.empty()) {
        anzeige.Box("Fehler bei der Versionsüberprüfung. Bitte stelle sicher, dass Du mit dem Internet verbunden bist "
                    "und das Deine Proxy-Einstellungen korrekt sind!" +
                        Doppelumbruch + "Der Internet-Browser darf nicht auf Offline-Betrieb geschaltet sein!",
                    0);
        return;
    }
    // The day is stored as soon as any text came, before it is known whether the version tag is in
    // it.
    anzeige.PruefTagMerken(QDate::currentDate().day());
    anzeige.Fortschritt(100);

    const Versionsangaben a = VersionsdateiLesen(text);
    if (!a.VersionstagDa) return;
    VersionsangabenUebernehmen(d, a);
    if (MeldungZeigen(a, anzeige.GeleseneMeldung())) {
        t.ports.anzeige->Piepen(t);
        // The id is stored only when the window was closed with the box ticked; Meldungstext is
        // always set together with MeldungId.
        if (anzeige.MeldungZeigen(*a.Meldungstext)) anzeige.MeldungMerken(*a.MeldungId);
    }

    anzeige.Fortschritt(0);
    anzeige.Beschriftung("Überprüfe Datenbank ...");
    // The echo is asked only after a file with the version tag was read.
    const Abrufergebnis echo = abruf.Holen(Adresse(basis, AdressPfad), t);
    if (echo.Abgebrochen || t.BeendenAngefordert != 0) return;
    TransferfehlerZeigen(anzeige, echo);
    // An echo without a valid address leaves EigeneIP as it was.
    if (const auto ip = AdresseAusEcho(AlsText(echo.Daten))) d.EigeneIP = *ip;
}

std::string DownloadSeite(const Dienstwerte& d) {
    if (d.Herstellerseite.empty()) return {};
    const QUrl basis = ServerBasis(d.Herstellerseite);
    if (!basis.isValid()) return {};
    QUrl u = basis;
    // The path of the maker's site is replaced, so a path in the setting is dropped.
    u.setPath("/download/download.html");
    return u.toString().toStdString();
}

std::string UpdateText(const Dienstwerte& d) {
    const std::string& lf = Zeilenumbruch;
    const std::string& lf2 = Doppelumbruch;
    std::string s = "Es liegt ein kostenloses Update vor!" + lf2 + "Das Update wird für Online-Spiele zwingend!";
    const std::string seite = DownloadSeite(d);
    if (seite.empty()) return s;
    return s + lf2 + "Sollte Die Download-Seite nach betätigen der JA-Schaltfläche nicht erscheinen," + lf +
           "kannst Du den Download auch über " + seite + lf + "manuell durchführen!" + lf2 +
           "Möchtest Du das Update jetzt herunterladen?";
}

std::string WartungsText(const Dienstwerte& d) {
    const std::string& lf = Zeilenumbruch;
    return "Aufgrund von Wartungsarbeiten steht Ihnen Online-Dozorudizo" + lf + "bis ca. " + d.Wartungstext +
           " nicht zur Verfügung!" + Doppelumbruch + "Wir danken für Ihr Verständnis!";
}

}  // namespace dozo
