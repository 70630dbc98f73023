#include "net/begruessung.h"

#include <algorithm>
#include <array>

#include "game/netzrolle.h"
#include "game/regelfelder.h"
#include "game/tisch.h"

namespace dozo {

namespace {

// The value written into its columns, never wider than them: a value that
// would not fit (the dialog allows none) must not shift the fields behind it.
void Feld(std::string& s, std::size_t spalte, int wert, std::size_t breite) {
    std::string text = std::to_string(wert);
    if (text.size() > breite) text = wert < 0 ? "-" + std::string(breite - 1, '9') : std::string(breite, '9');
    s.replace(spalte - 1, text.size(), text);
}

}  // namespace

int FreierSitz(const Tisch& t) {
    for (int s : {3, 2, 4})
        if (SitzFrei(t, s)) return s;
    return 0;
}

int HostsitzBeimClient(int sitz) {
    switch (sitz) {
        case 2: return 4;
        case 3: return 3;
        case 4: return 2;
        default: return 0;
    }
}

std::string EinstellungenText(const Einstellungen& e) {
    std::string s(96, ' ');
    for (const Regelfeld& f : Regelfelder)
        if (f.netz.platz >= 0) Feld(s, 3 * static_cast<std::size_t>(f.netz.platz) + 1, e.*f.feld, 3);
    return s;
}

std::string VerteilungText(const Tisch& t) {
    std::string s(96, ' ');
    for (int i = 1; i <= 48; ++i) Feld(s, 2 * static_cast<std::size_t>(i) - 1, std::clamp(t.Platz(i).Kartencode, 0, 99), 2);
    return s;
}

void EinstellungenSenden(Tisch& t, int sitz) {
    if (!Empfaenger(t, sitz)) return;
    t.ports.netz->SendeServerdaten(t, sitz, "Einst", EinstellungenText(t.Einst));
}

void VerteilungSenden(Tisch& t) {
    const std::string daten = VerteilungText(t);
    for (int s = 2; s <= 4; ++s)
        if (t.Mitspieler[s].IstComputer == 0) t.ports.netz->SendeServerdaten(t, s, "Verte", daten);
}

void BegruessungSenden(Tisch& t, int sitz, const std::string& servertext, const std::string& eigenerSitz,
                       const std::string& schluessel) {
    if (sitz < 2 || sitz > 4) return;
    Netz& n = *t.ports.netz;
    BegruessungSenden(
        t, sitz, servertext, eigenerSitz, schluessel, t.Mitspieler[sitz].WartetAufSpiel == -1,
        [&](const std::string& tag, const std::string& daten) { n.SendeServerdaten(t, sitz, tag, daten); },
        [&](const std::string& text) { n.SendeChatAnClient(t, sitz, text); });
}

void BegruessungSenden(Tisch& t, int sitz, const std::string& servertext, const std::string& eigenerSitz,
                       const std::string& schluessel, bool nachzuegler, const Begruessungsbote& senden,
                       const std::function<void(const std::string&)>& plaudern) {
    if (sitz < 2 || sitz > 4) return;
    senden("Netzt", std::to_string(t.Einst.Netztempo));
    senden("Serve", servertext);
    senden("CompN", eigenerSitz);
    // The key the client's chat connection must begin with.
    if (!schluessel.empty()) senden("Chatk", schluessel);
    if (nachzuegler) senden("Waite", "x");
    for (int s = 2; s <= 4; ++s)
        if (s != sitz) senden("Name" + std::to_string(s), t.Einst.Spielername[s]);
    // The seat keeps its computer's name until the client's answer brings
    // its own, so no label, box or status line shows an empty one.
    plaudern("*** Willkommen in der Dozorudizo-Runde ***");
    senden("Einst", EinstellungenText(t.Einst));
    senden("Name?", "x");
}

void StatuszeileSetzen(Tisch& t, std::string& text) {
    if (t.Netz.InternetModus == -1 && text.rfind("Warte", 0) == 0)
        text += " (Dies kann in in Spitzenzeiten bis zu mehreren Minuten dauern!)";
    t.ports.anzeige->Statustext(t, text);
}

void RegelnMelden(Tisch& t) {
    // A passing notice: what the players were told before comes back after it.
    const std::string vorher = t.ports.anzeige->StatustextLesen(t);
    std::string status = "Benachrichtige Spieler über geänderte Regeln";
    StatuszeileSetzen(t, status);
    for (int s = 2; s <= 4; ++s) {
        if (t.Mitspieler[s].IstComputer != 0) continue;
        t.ports.netz->SendeChatAnClient(t, s, "Das Spiel wird mit den angezeigten Regeln gespielt!");
        EinstellungenSenden(t, s);
    }
    t.Netz.RegelnGeaendert = 0;
    t.ports.anzeige->Statustext(t, vorher);
}

}  // namespace dozo
