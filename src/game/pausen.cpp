/*
 * Runs the timed parts of the game flow through the table's time and display ports, and decides
 * where trick cards and a collected trick are shown. ZeitAbwarten sets PauseLaeuft and shows the
 * pause around the wait. KartenAusteilen lays the packets that AusteilPakete gives and then
 * records that the deal was shown. The seat and slot helpers are pure calculations.
 */
#include "game/netzrolle.h"
#include "game/pausen.h"

#include <algorithm>

#include "game/regeln.h"
#include "game/tisch.h"
#include "game/ton.h"

namespace dozo {

namespace {
}  // namespace

bool ZeitAbwarten(Tisch& t, int achtel) {
    t.PauseLaeuft = -1;
    // Example: 5 eighths becomes 2 with brisk play, which is 250 ms.
    if (ZuegigesSpiel(t)) achtel /= 2;
    Anzeige& a = *t.ports.anzeige;
    a.PauseAnzeigen(t, true);
    // At 125 ms per eighth, a count of zero or less skips the wait, but the pause is still shown
    // and hidden.
    if (achtel > 0) t.ports.zeit->Warten(achtel * 125);
    a.PauseAnzeigen(t, false);
    t.PauseLaeuft = 0;
    return t.BeendenAngefordert == 0;
}

void TischPausieren(Tisch& t, int hundertstel) {
    if (Netzspiel(t) || hundertstel <= 0) return;
    // 10 ms per hundredth.
    t.ports.zeit->Ruhen(hundertstel * 10);
}

Austeilpakete AusteilPakete(int n) {
    Austeilpakete pakete;
    // Example: 48 cards gives packets starting at 1, 13, 25, 37, then 5, 17, 29, 41, then 9, 21,
    // 33, 45, which is twelve packets.
    for (int erster : {1, 5, 9})
        for (int p = erster; p <= n - 3 && pakete.Zahl < pakete.Paket.size(); p += 12)
            pakete.Paket[pakete.Zahl++] = {p, std::min(p + 3, n)};
    return pakete;
}

void KartenAusteilen(Tisch& t) {
    Anzeige& a = *t.ports.anzeige;
    const bool voll = t.Austeilstand == 0 && !ZuegigesSpiel(t);
    a.AusteilenBeginnen(t);
    if (voll && t.Einst.Geraeusch == -1) TonAbspielen(t, 55, false);
    // Each packet appears at once only in the full showing; without the card
    // sound the backs come with the pause that follows.
    const bool zeichnen =
        t.Austeilstand == 0 && !Netzspiel(t) && (t.Einst.Geraeusch == -1 || t.Erklaerungsmodus());
    for (const auto& [von, bis] : AusteilPakete(t.Kartenzahl)) {
        a.PaketAusteilen(t, von, bis, zeichnen);
        if (voll) TischPausieren(t, 10);
        // A close request stops the remaining packets, but the final display call and the
        // Austeilstand count still happen.
        if (t.BeendenAngefordert != 0) break;
    }
    a.KartenAusteilen(t);
    t.Austeilstand += 1;
    t.Netz.HandGezeigt = -1;
}

int StichbildSitz(int bezug, int bild) {
    if (bezug < 1 || bezug > 4) bezug = 1;
    int sitz = bezug - bild;
    while (sitz <= 0) sitz += 4;
    return sitz;
}

int StichkartenBezug(const Tisch& t) {
    if (t.StichKartenzahl == 0 && t.AmZug >= 1 && t.AmZug <= 4) return t.AmZug;
    return (t.Ausspieler >= 1 && t.Ausspieler <= 4) ? t.Ausspieler : 1;
}

int WanderzielSlot(const Tisch& t, int sitz) {
    if (sitz < 1 || sitz > 4) return 0;
    return t.ErsterSlot(sitz) + 5;
}

int WanderRueckseite(const Tisch& t, int gezeigt) {
    if (gezeigt == 9) return 5;
    const int r = t.Einst.Rueckseite;
    return (r >= 1 && r <= 8) ? r : 5;
}

}  // namespace dozo
