#pragma once
// The version and bulletin check before the foyer opens: once per run it
// fetches the version file from the update server, takes its values into
// the services' record, shows a new bulletin, and asks the same server for the
// program's external address. An empty update server setting skips it all
// quietly; a failed or cancelled transfer leaves the lobby open.
#include <string>

namespace dozo {

struct Tisch;
struct Dienstwerte;
class Abruf;

// What the check shows and keeps: the version window, its boxes and the
// bulletin window; the per-user store of the last bulletin and the day.
class Versionsanzeige {
public:
    virtual ~Versionsanzeige() = default;
    // A box over the version window: icon 0 none, 16 critical.
    virtual void Box(const std::string& text, int icon) {}
    // The progress bar 0..100, and the label above it.
    virtual void Fortschritt(int wert) {}
    virtual void Beschriftung(const std::string& text) {}
    // The bulletin window, modal, with the text (line ends as "\n"); true
    // when it was closed with "Diese Meldung nicht mehr anzeigen" ticked.
    virtual bool MeldungZeigen(const std::string& text) { return false; }
    // The store values "MSG" (the bulletin not to show again) and
    // "UpdateAm" (the day of the month of the last fetch).
    virtual std::string GeleseneMeldung() { return {}; }
    virtual void MeldungMerken(const std::string& id) {}
    virtual void PruefTagMerken(int tag) {}
};

inline const char* const VersionsPfad = "/download/updates.txt";
inline const char* const AdressPfad = "/php/lmipcheck.php3";

// The whole check; does nothing when it was done in this run already or no
// update server is set.
void VersionPruefen(Tisch& t, Dienstwerte& d, Abruf& abruf, Versionsanzeige& anzeige);

// The text of the box that announces a newer version: with the address of
// the download page and the question whether to open it when the maker's
// web site is set, else only the news.
std::string UpdateText(const Dienstwerte& d);
// The download page on the maker's web site; empty when none is set.
std::string DownloadSeite(const Dienstwerte& d);
// The maintenance box's text.
std::string WartungsText(const Dienstwerte& d);

}  // namespace dozo
