// The move loop: who plays next, and the cards of the seats this program plays.
#include "game/zug.h"

#include <algorithm>
#include <string>

#include "game/abfragen.h"
#include "game/ansage.h"
#include "game/bedienen.h"
#include "game/frist.h"
#include "game/karten.h"
#include "game/spielen.h"
#include "game/vorbehalt.h"

namespace dozo {

using namespace zug;

namespace zug {

namespace {

// Host: the remote human holding both club queens is asked whether he
// announces a marriage. Until he answers (or drops out) the table waits.
void HochzeitErfragen(Tisch& t, int i) {
    t.ports.anzeige->Statustext(t, "Bitte warten!");
    t.ports.netz->SendeServerdaten(t, i, "Hoch?", "x");
    AntwortAbwarten(t, i, [&] { return t.Netz.HochzeitAntwort[i] != 99; });
    const int antwort = t.Netz.HochzeitAntwort[i];
    if (antwort == 99) {
        VorbehaltAbfragen(t, i);
        return;
    }
    t.Netz.HochzeitBeantwortet[i] = -1;
    if (antwort > 0) {
        VorbehaltAbfragen(t, i, 0, antwort);
        for (int j = 2; j <= 4; ++j)
            if (j != i && RemoterMensch(t, j))
                t.ports.netz->SendeServerdaten(t, j, "Hochz", std::to_string(i) + std::to_string(antwort));
    }
}

}  // namespace

void Vorbehaltsrunde(Tisch& t) {
    for (int i = 2; i <= 4; ++i) {
        if (!IstHost(t)) {
            VorbehaltAbfragen(t, i);
        } else {
            t.Netz.HochzeitAntwort[i] = 99;
            if (!RemoterMensch(t, i) || t.Netz.HochzeitBeantwortet[i] == -1)
                VorbehaltAbfragen(t, i);
            else if (i == t.StilleHochzeit)
                HochzeitErfragen(t, i);
        }
        if (t.HochzeitAktiv == -1) return;
        KontraReUmwandeln(t);
    }
}

void NachSoloOrdnen(Tisch& t) {
    if (t.Spielart <= 1) return;
    KartenAufschluesseln(t);
    RangfolgeSetzen(t, t.Spielart);
    HandSortieren(t, t.Spielart);
    if (t.Spielart == 8)
        for (int o = 1; o <= 4; ++o)
            for (int s = 1; s <= 4; ++s) t.Wissen.TrumpfFrei[o][s] = -1;
}

}  // namespace zug

int ZugkarteWaehlen(Tisch& t) {
    const int vorschlag = t.ports.computer->KarteWaehlen(t, 0);
    if (KarteErlaubt(t, vorschlag)) return vorschlag;
    t.Zensus.Regelcode.clear();
    return ErsteErlaubteKarte(t);
}

namespace {

// Before the first card, when a seat holds both club queens unannounced.
void StillesSoloKlaeren(Tisch& t) {
    HochzeitFragen(t, 0);
    const int still = t.StilleHochzeit;
    const bool gastFragen = !IstHost(t) || (still > 0 && RemoterMensch(t, still) && still == t.Vorhandspieler);
    if (t.SoloSpiel == 0 && t.HochzeitAktiv != -1 && gastFragen) Vorbehaltsrunde(t);
    NachSoloOrdnen(t);
    if (t.Spielart != 1 && t.BlattNeuGezeigt != -1) {
        KartenAusteilen(t);
        t.BlattNeuGezeigt = -1;
    }
}

// Host: the remote human's card. He is reminded every 45 s; after 240 s the
// host may log him off. A card that arrives while that question is open is
// played: the player did answer. Measured on the monotonic clock.
int FernkarteAbwarten(Tisch& t, int s) {
    constexpr long long Erinnerung = 45000, Frist = 240000;
    Zeit& zeit = *t.ports.zeit;
    t.Netz.EmpfangeneKarte[s] = 0;
    t.ports.anzeige->NamenRahmen(t, s);
    t.ports.netz->SendeServerdaten(t, s, "Kart?", std::to_string(s));
    t.ports.anzeige->Statustext(t, Name(t, s) + " überlegt...");
    // Only a card the seat may play ends the wait: no other card is played in
    // its place while the seat is the remote player's, so the tables never
    // play different cards.
    auto karte = [&] {
        int& k = t.Netz.EmpfangeneKarte[s];
        if (k != 0 && !KarteErlaubt(t, k)) k = 0;
        return k != 0;
    };
    auto fertig = [&] { return karte() || Beenden(t) || t.Mitspieler[s].IstComputer == -1; };
    long long erinnert = zeit.Jetzt(), gefragt = erinnert;
    while (!fertig()) {
        const long long jetzt = zeit.Jetzt();
        const long long bis = std::max(1LL, std::min(erinnert + Erinnerung, gefragt + Frist) - jetzt);
        if (!zeit.WartenBis(fertig, static_cast<int>(bis)) && zeit.Jetzt() == jetzt) zeit.Warten(static_cast<int>(bis));
        if (fertig()) break;
        const long long nun = zeit.Jetzt();
        if (nun - erinnert >= Erinnerung) {
            if (RemoterMensch(t, s)) t.ports.netz->SendeChatAnClient(t, s, "*** Wir warten auf Dich !!! ***");
            erinnert = nun;
        }
        if (nun - gefragt >= Frist) {
            const int ja = t.ports.anzeige->JaNeinFrage(
                t, Name(t, s) + " reagiert nicht! Möchten Sie dessen Rechner abmelden?");
            if (karte()) break;
            if (ja == -1 && RemoterMensch(t, s)) t.ports.netz->Abmelden(t, s);
            gefragt = zeit.Jetzt();
        }
    }
    // 0 once the seat became a computer seat: the computer player plays it.
    return karte() ? t.Netz.EmpfangeneKarte[s] : 0;
}

}  // namespace

void SpielWeiterfuehren(Tisch& t) {
    Anzeige& a = *t.ports.anzeige;
    // The hands' masks are kept while the loop runs: a played card leaves
    // them where it is played, every decode or sort of the deal has them read
    // anew, so the questions of the seats and their card choices do not read
    // every slot again at each card.
    const Maskenzeit masken(t);
    // One pass per card: a loop, so the call chain stays flat however many
    // cards are played.
    for (;;) {
        if (IstClient(t) || t.Folgeschritt != 0 || Beenden(t)) return;
        if (t.FertigeStiche >= t.Kartenzahl / 4) return;
        if (t.AmZug == 1 && t.Automatikbetrieb == 0 && t.TipAngefordert == 0) {
            if (IstHost(t)) a.Statustext(t, "Ihre Karte bitte!");
            a.NamenRahmen(t, 1);
            // The hint is offered whenever seat 1 is to play, also before the
            // first card of a game seat 1 leads.
            a.Menuepunkt(t, "m_tip", true);
            return;
        }
        a.Menuepunkt(t, "m_tip", false);
        a.Mauszeiger(t, true);
        if (t.FertigeStiche == 0 && t.StilleHochzeit > 0) StillesSoloKlaeren(t);
        const int s = t.AmZug;
        if (t.TipAngefordert == 0 && !RemoterMensch(t, s)) {
            KontraReAnsagen(t, s);
            LimitAnsagen(t, s);
        }
        if (Beenden(t) || t.Folgeschritt != 0) {
            a.Mauszeiger(t, false);
            return;
        }
        int slot = 0;
        if (RemoterMensch(t, s)) slot = FernkarteAbwarten(t, s);
        if (Beenden(t)) return;
        if (slot == 0) slot = ZugkarteWaehlen(t);
        if (t.TipAngefordert != 0) {
            a.Menuepunkt(t, "m_tip", true);
            a.TipPfeilSetzen(t, slot);
            a.Mauszeiger(t, false);
            return;
        }
        const int vorher = t.FertigeStiche * 4 + t.StichKartenzahl;
        KarteSpielen(t, slot);
        a.Menuepunkt(t, "m_tip", true);
        a.Mauszeiger(t, false);
        // A seat without a card to play (a broken state) must not spin the loop.
        if (slot == 0 || t.FertigeStiche * 4 + t.StichKartenzahl == vorher) return;
    }
}

}  // namespace dozo
