/*
 * Handles throw-ins before play. Offline or on a host, EinwerfenPruefen goes through nines, kings
 * and poverty in turn. For each kind it asks seat 1 by dialog, then asks each remote human of
 * seats 2..4 or lets the computer rule decide. It also tells the remote seats who threw. A client
 * instead waits in EinwerfenAbwarten for the host's questions and decision. The state shared with
 * the network handlers lies in t.Netz: WerferSitz carries a remote answer, and WerfenFrage,
 * WerfenEntschieden, NeuGeben and the Geworfen fields carry what the host sent.
 */
#include "game/einwerfen.h"

#include <string>

#include "game/abfragen.h"
#include "game/frist.h"
#include "game/karten.h"
#include "game/netzrolle.h"
#include "game/tisch.h"
#include "game/ton.h"

namespace dozo {

namespace {


// The trump sum at or below which a computer seat throws in on nines or kings:
// one Herz-Zehn, one Kreuz-Dame, both Pik-Damen, one Kreuz-Bube, one Karo-As
// and one Karo-Neun.
constexpr int SchwacheTruempfe = 0x1604021;

// Texts, network tags and message icon of one throw-in kind.
struct Art {
    const char* frage;   // "Sie haben " + count + frage
    const char* titel;
    const char* meldung; // " hat " / " hat nur " + count + meldung
    const char* vorMeldung;
    // fragetag is sent to the asked remote seat; antworttag goes to every remote seat along with
    // the thrower's seat.
    const char* fragetag;
    const char* antworttag;
    int icon;
};

const Art& ArtVon(int art) {
    static const Art arten[4] = {
        {"", "", "", "", "", "", 0},
        {" Neunen!", "Neunerwerfen!", " Neunen! Es wird neu gegeben!", " hat ", "Neun?", "Neune", 13},
        {" Könige!", "Königewerfen!", " Könige! Es wird neu gegeben!", " hat ", "Koen?", "Koeni", 16},
        {" Trümpfe!", "Armut!", " Trümpfe! Es wird neu gegeben!", " hat nur ", "Armu?", "Armut", 15},
    };
    // A kind outside 1..3 falls back to the empty entry 0, so a caller gets blank texts and icon 0
    // instead of reading past the table.
    return arten[(art >= 1 && art <= 3) ? art : 0];
}

std::string FrageText(Tisch& t, int art) {
    const int n = EinwurfZaehlen(t, 1, art);
    // The count is always seat 1's, e.g. "Sie haben nur 2 Trümpfe!" for poverty or "Sie haben 5
    // Neunen!" for nines.
    return std::string(art == ArmutEinwurf ? "Sie haben nur " : "Sie haben ") + std::to_string(n) + ArtVon(art).frage;
}

const char* const ZweiterText = "Möchten Sie, dass neu gegeben wird?";

// A kind is checked only when its rule flag reads -1; an unknown kind yields 0 and is skipped.
int RegelVon(const Tisch& t, int art) {
    if (art == NeunenEinwurf) return t.Regeln.Neunerwerfen;
    if (art == KoenigeEinwurf) return t.Regeln.Koenigewerfen;
    if (art == ArmutEinwurf) return t.Regeln.Armut;
    return 0;
}

void AnAlleRemotenSenden(Tisch& t, const std::string& tag, const std::string& daten) {
    for (int s = 2; s <= 4; ++s)
        if (RemoterMensch(t, s)) t.ports.netz->SendeServerdaten(t, s, tag, daten);
}

// A remote human seat is asked; the host waits while its answer is out. The
// answer sets WerferSitz to the seat (throw in) or 0; still 99 means no answer.
void RemotenFragen(Tisch& t, int sitz, int art) {
    // 99 is set before the remote check, so for a seat that is not a remote human the caller still
    // sees 99 and falls back to the computer rule.
    t.Netz.WerferSitz = 99;
    if (!RemoterMensch(t, sitz)) return;
    t.ports.netz->SendeServerdaten(t, sitz, ArtVon(art).fragetag, "x");
    // The wait also ends when the seat is freed or the program closes, and WerferSitz then keeps
    // 99.
    AntwortAbwarten(t, sitz, [&t] { return t.Netz.WerferSitz != 99; });
}

}  // namespace

int EinwurfZaehlen(Tisch& t, int sitz, int art) {
    // Nines are counted as order value 1 and kings as 4, the same values EinwurfZeigen compares
    // for its sounds; trumps are counted as class 1.
    if (art == NeunenEinwurf) return RangZaehlen(t, sitz, 1);
    if (art == KoenigeEinwurf) return RangZaehlen(t, sitz, 4);
    if (art == ArmutEinwurf) return FarbeZaehlen(t, sitz, 1);
    return 0;
}

bool EinwurfMoeglich(Tisch& t, int sitz, int art) {
    const int n = EinwurfZaehlen(t, sitz, art);
    // For example, 4 trumps is no poverty, while 5 nines or 5 kings allow a throw-in.
    if (art == ArmutEinwurf) return n <= 3;
    if (art == NeunenEinwurf || art == KoenigeEinwurf) return n >= 5;
    return false;
}

bool ComputerWirftEin(Tisch& t, int sitz, int art) {
    // On poverty a computer seat always throws in. On nines or kings it does so only with a trump
    // sum at or below SchwacheTruempfe or fewer than seven trumps.
    if (art == ArmutEinwurf) return true;
    return RangSummeBilden(t, sitz, 1) <= SchwacheTruempfe || FarbeZaehlen(t, sitz, 1) < 7;
}

void EinwurfZeigen(Tisch& t, int sitz, int art) {
    if (sitz < 1 || sitz > 4 || art < 1 || art > 3) return;
    // The thrower's hand in the display order of the normal game.
    const int letzter = t.LetzterSlot(sitz);
    // The cards are decoded and the normal game's order is set before each of the two sorts (by
    // suit, then by rank) and after the last one, so WerferKartenZeigen gets fresh values.
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, 1);
    NachFarbenSortieren(t, letzter, 1);
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, 1);
    NachRangSortieren(t, letzter);
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, 1);

    t.ports.anzeige->WerferKartenZeigen(t, sitz, art);
    // Poverty plays its sound when speech output is on. Nines and kings play one sound per
    // matching card, only when neither client nor off, i.e. on a host or offline table, with both
    // speech output and noise on.
    if (art == ArmutEinwurf) {
        if (t.Einst.Sprachausgabe == -1) TonAbspielen(t, 52, false);
    } else if (!IstClient(t) && t.Einst.Sprachausgabe == -1 && t.Einst.Geraeusch == -1) {
        const int rang = (art == NeunenEinwurf) ? 1 : 4;
        for (int i = t.ErsterSlot(sitz); i <= letzter; ++i)
            if (t.Platz(i).Rangwert == rang) TonAbspielen(t, 53, false);
    }
    const Art& a = ArtVon(art);
    // For example: "Spieler2 hat nur 3 Trümpfe! Es wird neu gegeben!".
    t.ports.anzeige->InfoMitTitel(t, a.icon, a.titel,
                                  t.Einst.Spielername[sitz] + a.vorMeldung +
                                      std::to_string(EinwurfZaehlen(t, sitz, art)) + a.meldung);
}

void NeunenZeigen(Tisch& t, int sitz) { EinwurfZeigen(t, sitz, NeunenEinwurf); }
void KoenigeZeigen(Tisch& t, int sitz) { EinwurfZeigen(t, sitz, KoenigeEinwurf); }
void TruempfeZeigen(Tisch& t, int sitz) { EinwurfZeigen(t, sitz, ArmutEinwurf); }

int EinwerfenPruefen(Tisch& t, int* artAus, int* sitzAus) {
    if (artAus) *artAus = KeinEinwurf;
    if (sitzAus) *sitzAus = 0;
    // The first kind that finds a thrower ends the check, so a later kind is not asked about once
    // a deal is thrown in.
    for (int art = NeunenEinwurf; art <= ArmutEinwurf; ++art) {
        if (RegelVon(t, art) != -1) continue;
        const Art& a = ArtVon(art);
        int werfer = 0;
        if (EinwurfMoeglich(t, 1, art)) {
            // The poverty sound plays before the question, since seat 1 is the one affected.
            if (art == ArmutEinwurf && t.Einst.Sprachausgabe == -1) TonAbspielen(t, 52, false);
            if (t.ports.anzeige->JaNeinFrageMitIcon(t, a.icon, FrageText(t, art), ZweiterText) == -1) {
                werfer = 1;
                AnAlleRemotenSenden(t, a.antworttag, "1");
            }
        }
        // When seat 1 threw in, no other seat is asked. Otherwise the loop stops at the first seat
        // that throws in.
        for (int s = 2; s <= 4 && werfer == 0; ++s) {
            if (!EinwurfMoeglich(t, s, art)) continue;
            RemotenFragen(t, s, art);
            // With no remote answer (still 99), the computer rule decides for this seat.
            if (t.Netz.WerferSitz == 99) t.Netz.WerferSitz = ComputerWirftEin(t, s, art) ? s : 0;
            // An answer of 0, or of any seat but s, means this seat does not throw in.
            if (t.Netz.WerferSitz != s) continue;
            werfer = s;
            EinwurfZeigen(t, s, art);
            AnAlleRemotenSenden(t, a.antworttag, std::to_string(s));
        }
        if (werfer != 0) {
            // Flags the redeal for the caller's game flow.
            t.NeuGebenLaeuft = -1;
            if (artAus) *artAus = art;
            if (sitzAus) *sitzAus = werfer;
            return -1;
        }
    }
    return 0;
}

int FrageObNeunerwerfen(Tisch& t) {
    const int ja = t.ports.anzeige->JaNeinFrageMitIcon(t, 13, FrageText(t, NeunenEinwurf), ZweiterText);
    // The answer goes to the host as "1" or "0" under the kind's answer tag, whichever the human
    // chose. The king and poverty questions below do the same.
    t.ports.netz->SendeClientdaten(t, "Neune", ja == -1 ? "1" : "0");
    return ja == -1 ? -1 : 0;
}

int FrageObKoenigewerfen(Tisch& t) {
    const int ja = t.ports.anzeige->JaNeinFrageMitIcon(t, 16, FrageText(t, KoenigeEinwurf), ZweiterText);
    t.ports.netz->SendeClientdaten(t, "Koeni", ja == -1 ? "1" : "0");
    return ja == -1 ? -1 : 0;
}

int FrageObArmut(Tisch& t) {
    const int ja = t.ports.anzeige->JaNeinFrageMitIcon(t, 15, FrageText(t, ArmutEinwurf), ZweiterText);
    t.ports.netz->SendeClientdaten(t, "Armut", ja == -1 ? "1" : "0");
    return ja == -1 ? -1 : 0;
}

int EinwerfenAbwarten(Tisch& t) {
    // When all three rules are off, there is nothing to wait for and no redeal.
    if (t.Regeln.Neunerwerfen != -1 && t.Regeln.Koenigewerfen != -1 && t.Regeln.Armut != -1) return 0;
    Anzeige& a = *t.ports.anzeige;
    a.Statustext(t, "Warte, ob einer der Mitspieler passen möchte...");
    // The host's notice or "NoPas" sets WerfenEntschieden; its questions come
    // as WerfenFrage 1, 2 or 3 meanwhile.
    while (t.Netz.WerfenEntschieden == 0 && !ClientwartenAbbrechen(t)) {
        const int frage = t.Netz.WerfenFrage;
        if (frage >= 1 && frage <= 3) {
            if (frage == NeunenEinwurf) FrageObNeunerwerfen(t);
            if (frage == KoenigeEinwurf) FrageObKoenigewerfen(t);
            if (frage == ArmutEinwurf) FrageObArmut(t);
            // The question is cleared after it is answered so that it is not asked again on the
            // next pass.
            t.Netz.WerfenFrage = 0;
            a.Statustext(t, "Bitte warten ...");
            continue;
        }
        // Wakes on a decision or a new question. With Aufgeben::Sofort, giving up on a silent host
        // ends the program at once.
        HostAbwarten(
            t, Hostfrist, [&t] { return t.Netz.WerfenEntschieden != 0 || t.Netz.WerfenFrage != 0; }, Aufgeben::Sofort);
    }
    // There is no redeal unless the host's NeuGeben reads -1, and none when the wait was cut
    // short.
    if (t.Netz.NeuGeben != -1 || ClientwartenAbbrechen(t)) return 0;
    t.NeuGebenLaeuft = -1;
    a.Statustext(t, "Spiel wurde eingepasst, es wird neu gegeben...");
    // Only a value of 2 or more is shown as a thrower's seat. Nines take precedence over kings,
    // and kings over poverty.
    if (t.Netz.NeunenGeworfen >= 2)
        NeunenZeigen(t, t.Netz.NeunenGeworfen);
    else if (t.Netz.KoenigeGeworfen >= 2)
        KoenigeZeigen(t, t.Netz.KoenigeGeworfen);
    else if (t.Netz.ArmutGeworfen >= 2)
        TruempfeZeigen(t, t.Netz.ArmutGeworfen);
    return -1;
}

}  // namespace dozo
