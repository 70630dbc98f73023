#include "game/frist.h"

#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"

namespace dozo {

namespace {

bool Beendet(const Tisch& t) { return t.BeendenAngefordert != 0; }

}  // namespace

bool AntwortAbwarten(Tisch& t, int sitz, const std::function<bool()>& da, int ms) {
    if (sitz < 2 || sitz > 4) return da();
    Zeit& z = *t.ports.zeit;
    auto fertig = [&] { return da() || SitzFrei(t, sitz) || Beendet(t); };
    long long start = z.Jetzt();
    long long frist = ms;
    while (!fertig()) {
        const long long vorher = z.Jetzt();
        const long long rest = frist - (vorher - start);
        if (rest <= 0) {
            // A player who keeps silent may be thinking, or away for a
            // moment: the host's player, not the clock, removes him. With
            // "Nein" the wait goes on for as long again.
            const int ja = t.ports.anzeige->JaNeinFrage(
                t, t.Einst.Spielername[sitz] + " reagiert nicht! Möchten Sie dessen Rechner abmelden?");
            // The answer may have come while the box was open: it counts.
            if (fertig()) break;
            if (ja == -1) {
                t.ports.netz->Abmelden(t, sitz);
                break;
            }
            start = z.Jetzt();
            frist = Antwortfrist;
            continue;
        }
        if (z.WartenBis(fertig, static_cast<int>(rest))) break;
        // A clock that did not move can wait for nothing (a table without an
        // event loop): the time is taken as spent, so the wait cannot spin.
        if (z.Jetzt() == vorher) z.Vorstellen(rest);
    }
    return da();
}

int ZeitueberschreitungPruefen(Tisch& t, long long startMs, int sekunden) {
    // The clock is monotonic: a wait across midnight does not time out early.
    const long long verstrichen = t.ports.zeit->Jetzt() - startMs;
    if (verstrichen <= static_cast<long long>(sekunden) * 1000) return 0;
    const int antwort = t.ports.anzeige->NochmalVersuchenFrage(
        t, "Der Server antwortet nicht mehr!" + Zeilenumbruch + "Nochmal versuchen oder Programm beenden?");
    return antwort == 4 ? 4 : 2;
}

bool ClientwartenAbbrechen(const Tisch& t) {
    return Beendet(t) || (ClientGewaehlt(t) && t.Netz.WeiterOption == 1);
}

void HostAbwarten(Tisch& t, int sekunden, const std::function<bool()>& da, Aufgeben aufgeben) {
    Zeit& z = *t.ports.zeit;
    long long start = z.Jetzt();
    const long long grenze = static_cast<long long>(sekunden) * 1000;
    while (!da() && !ClientwartenAbbrechen(t)) {
        const int r = ZeitueberschreitungPruefen(t, start, sekunden);
        if (r == 4) {
            start = z.Jetzt();
        } else if (r == 2) {
            if (aufgeben == Aufgeben::Sofort) {
                t.BeendenAngefordert = -1;
                t.ports.anzeige->ProgrammSofortBeenden(t);
                return;
            }
            t.ports.anzeige->ProgrammBeenden(t);
            if (Beendet(t)) return;
        }
        const long long vorher = z.Jetzt();
        // Just past the limit, so the next pass sees it over; once it is over
        // (the player declined to end) the box comes back at once.
        const long long bis = grenze - (vorher - start);
        const long long rest = bis >= 0 ? bis + 1 : 0;
        if (z.WartenBis([&] { return da() || ClientwartenAbbrechen(t); }, static_cast<int>(rest))) continue;
        if (z.Jetzt() == vorher) z.Vorstellen(rest);
    }
}

}  // namespace dozo
