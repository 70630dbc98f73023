#pragma once
// The per-user settings store ("registry"): text values under the program
// title, section "Settings". QSettings follows XDG_CONFIG_HOME, so a test that
// points it at a temporary folder touches nothing of the user's.
#include <QString>
#include <memory>

class QSettings;

namespace dozo {

struct Tisch;
struct Dienstwerte;

class Registrierung {
public:
    explicit Registrierung(const QString& programmtitel);
    ~Registrierung();
    QString Lesen(const QString& schluessel, const QString& vorgabe) const;
    // Writes are kept in memory until Sichern (or the end of this object).
    void Schreiben(const QString& schluessel, const QString& wert);
    // A whole number; the default when missing or not a number.
    int Zahl(const QString& schluessel, int vorgabe) const;
    // Puts what was written on disk, so another process (a restarted
    // program) reads it. False when the store could not be written.
    bool Sichern();
    // The file behind the store.
    QString Datei() const;

private:
    std::unique_ptr<QSettings> s_;
};

// -1 when the stored text contains "wahr" or "true" in any case, else 0.
int EinstellungJaNein(const Registrierung& r, const QString& schluessel, bool vorgabe);
// The flag text as it is written: "True" or "False".
QString FlagText(bool wert);

// The lobby values the start reads first: server, port, room and the foyer
// channel, live and saved alike.
void LobbyRegistryLesen(const Registrierung& r, Dienstwerte& d);
// The online services' settings, none of them with a default: the update
// server, the maker's web site, the mail server and port, the greeting
// domain, the sender and the results address. LobbyRegistryLesen reads them.
void DiensteRegistryLesen(const Registrierung& r, Dienstwerte& d);
// The values the start reads once the card pictures were found, in their
// order: the external-address question, proxy, game port, pace, connection
// kind, adapter and "Restart", which is cleared at once.
void NetzRegistryLesen(Registrierung& r, Tisch& t, Dienstwerte& d);

}  // namespace dozo
