// Which trump a seat plays: taking over with the Dolle or holding it back,
// the nail card, the trump to smear and the smallest trump.
#include "game/abfragen.h"

#include <array>
#include <cstdint>
#include <string>

#include "game/haende.h"
#include "game/tisch.h"

namespace dozo {

using namespace haende;

// Returns the seat's Dolle slot, or 0 to keep the proposal. This happens only when no opponent
// follows with trump, exactly one Dolle is with the opponents, the second Dolle beats the first,
// and the proposal is not a trump of order value 32.
int MitDolleUebernehmen(Tisch& t, int vorschlag) {
    const int s = t.AmZug;
    if (s < 1 || s > 4) return 0;
    if (GegnerMitTrumpfFolgt(t) == -1) return 0;
    if (GegnerDollenZaehlen(t, s) != 1) return 0;
    const int dolle = KarteMitRangFinden(t, s, t.Spielart, DolleRang);
    if (dolle == 0) return 0;
    if (vorschlag > 0 && Trumpf(t, t.Platz(vorschlag)) && t.Platz(vorschlag).Rangwert == 32) return 0;
    // With 48 cards ProSitz is 12, so this passes only after 10 finished tricks, in the trick
    // before the last.
    if (t.FertigeStiche != t.ProSitz() - 2) return 0;
    if (!ZweiteDolleSchlaegtErste(t)) return 0;
    if (dolle != vorschlag)
        Melden(t, "MitDolleUebernehmen", [&] { return std::string("Übernehme statt mit " + std::to_string(vorschlag) +
                   ". Karte nunmehr mit meiner Dolle, weil ich meine Dolle nicht im letzten Stich an den Gegner verlieren will!"); });
    return dolle;
}

// This mirrors MitDolleUebernehmen for the case where an opponent does follow with trump. A
// proposal that is the seat's Dolle, beats zuSchlagen and is the highest card still in play is
// swapped for the result of NiedrigsteHoehereFinden. It returns 0 when any condition fails.
int DolleZurueckhalten(Tisch& t, int vorschlag, int zuSchlagen) {
    const int s = t.AmZug;
    if (s < 1 || s > 4 || vorschlag < 1) return 0;
    if (GegnerMitTrumpfFolgt(t) != -1) return 0;
    if (GegnerDollenZaehlen(t, s) != 1) return 0;
    const Kartenplatz& p = t.Platz(vorschlag);
    if (!Trumpf(t, p) || p.Rangwert <= zuSchlagen) return 0;
    if (p.Rangwert != Rang(t, HoechsteImSpielFinden(t, t.Spielart))) return 0;
    if (!IstDolle(t, vorschlag) || !ZweiteDolleSchlaegtErste(t)) return 0;
    const int antwort = NiedrigsteHoehereFinden(t, s, t.Spielart, zuSchlagen);
    if (antwort != vorschlag)
        Melden(t, "DolleZurueckhalten", [&] { return std::string("Übernehme statt mit " + std::to_string(vorschlag) + ". Karte nunmehr mit " + std::to_string(antwort) +
                   ". Karte, weil ich meine Dolle nicht an nachfolgenden Gegner mit der vermutlich zweiten Dolle verlieren will!"); });
    return antwort;
}

int NagelkarteWaehlen(Tisch& t, int vorschlag, int zuSchlagen) {
    const int s = t.AmZug;
    if (s < 1 || s > 4 || vorschlag < 1) return 0;
    const int trumpf = t.Spielart;
    const Kartenplatz& p = t.Platz(vorschlag);
    if (!Trumpf(t, p) || p.Rangwert <= zuSchlagen) return 0;
    if (IstDolle(t, vorschlag) && ZweiteDolleSchlaegtErste(t)) return 0;
    int oben = Rang(t, HoechsteImSpielFinden(t, trumpf));
    // Only a proposal at least as high as the highest card still in play can start the walk down
    // the seat's unbroken run of top trumps.
    if (p.Rangwert < oben) return 0;

    int antwort = 0;
    {
        // The braces end the Gedankenspiel before Melden and the Dolle check below read the table
        // again.
        Gedankenspiel spiel(t);
        for (;;) {
            // Each round takes the seat's card of the current top order value, sets it aside and
            // looks at the next top in play. If the seat holds the top two cards left, say A and
            // B, and an opponent holds C next, the walk picks A, then B, then finds no C and
            // answers with B.
            const int karte = KarteMitRangFinden(t, s, trumpf, oben);
            if (karte == 0) break;
            antwort = karte;
            spiel.Beiseite(karte);
            const int naechste = Rang(t, HoechsteImSpielFinden(t, trumpf));
            if (naechste == 0) break;
            // Outside a solo the Karlchen and the fox are kept for their special points.
            if (t.SoloSpiel == 0 && naechste == 0x4000 && t.Regeln.Sopu_karlchen != 0) break;
            if (t.SoloSpiel == 0 && naechste == 32 && t.Regeln.Sopu_Fuchs != 0) break;
            if (naechste <= zuSchlagen) break;
            if (FarbeZaehlen(t, s, trumpf) == 0) break;
            oben = naechste;
        }
    }
    if (antwort != vorschlag)
        Melden(t, "NagelkarteWaehlen", [&] { return std::string("Nagele statt mit " + std::to_string(vorschlag) + ". Karte nunmehr mit " + std::to_string(antwort) +
                   ". Karte!"); });
    // A Dolle reached by the walk goes back to the proposal while fewer than three cards lie in
    // the trick, the second Dolle beats the first, one Dolle is with the opponents and no opponent
    // has been seen following with trump.
    if (IstDolle(t, antwort) && t.StichKartenzahl < 3 && ZweiteDolleSchlaegtErste(t) && GegnerDollenZaehlen(t, s) == 1 &&
        GegnerMitTrumpfFolgt(t) != -1) {
        Melden(t, "NagelkarteWaehlen", [&] { return std::string("Nagele statt mit Dolle lieber mit vorher ausgewählter " + std::to_string(vorschlag) +
                   ". Karte! Es muß sich hierbei immer um ein Schwein/Supersau handeln!"); });
        antwort = vorschlag;
    }
    return antwort;
}

namespace {

// The seat's trumps in the order a walk visits them; equal cards keep their
// slot order.
struct Reihe {
    // 48 places fit any hand, because no seat holds more slots than the deal has.
    std::array<int, 48> slots;
    std::size_t n = 0;
    std::size_t size() const { return n; }
    bool empty() const { return n == 0; }
    int front() const { return slots[0]; }
    int operator[](std::size_t k) const { return slots[k]; }
};

template <class Vor>
Reihe Trumpfreihe(Tisch& t, int sitz, Vor vor) {
    Reihe r;
    JedeKarte(t, Hand(t, sitz, t.Spielart), [&](int i, const Kartenplatz& p) {
        std::size_t k = r.n++;
        // This is an insertion sort. A card moves ahead only while vor says it goes strictly
        // before the earlier one, so equal cards stay in slot order.
        for (; k > 0 && vor(p, t.Platz(r.slots[k - 1])); --k) r.slots[k] = r.slots[k - 1];
        r.slots[k] = i;
    });
    return r;
}

// The Dolle is kept for smearing only when exactly one Dolle is with the
// opponents and the seat is short of trump against seat 1.
bool DolleBehalten(Tisch& t, int sitz) {
    if (!ZweiteDolleSchlaegtErste(t) || GegnerDollenZaehlen(t, sitz) != 1) return false;
    const int eigene = t.Zensus.EigeneTruempfe;
    // EigeneTruempfe is taken from the decision census and compared with seat 1's trump count.
    return eigene < FarbeZaehlen(t, 1, t.Spielart) && eigene < 5;
}

}  // namespace

// The row runs in Wertvoller order. Pigs are passed over, and a hand of only pigs returns its
// first card. A kept Dolle is returned at once. Past the Dollen, dame is just the first remaining
// card, whatever its kind, and bube is the first card past any queens.
int SchmiertrumpfWaehlen(Tisch& t, int sitz) {
    const Reihe reihe = Trumpfreihe(t, sitz, Wertvoller);
    if (reihe.empty()) return 0;
    const int erste = reihe.front();
    std::size_t i = 0;
    auto art = [&](std::size_t k) { return t.Platz(reihe[k]).Kartenart; };

    while (i < reihe.size() && t.Platz(reihe[i]).Rangwert == SchweinRang) ++i;
    if (i == reihe.size()) return erste;
    while (i < reihe.size() && IstDolle(t, reihe[i])) {
        if (DolleBehalten(t, sitz)) return reihe[i];
        ++i;
    }
    if (i == reihe.size()) return erste;
    const int dame = reihe[i];
    while (i < reihe.size() && art(i) == Dame) ++i;
    if (i == reihe.size()) return dame;
    const int bube = reihe[i];
    while (i < reihe.size() && art(i) == Bube) ++i;
    if (i == reihe.size()) return bube;
    // Only as the fourth card of the trick, with a fox still at the opponents, is the card after
    // the jacks smeared instead of the jack.
    if (t.StichKartenzahl == 3 && GegnerFuechseZaehlen(t, sitz) > 0) return reihe[i];
    return bube;
}

int KleinstenTrumpfWaehlen(Tisch& t, int sitz) {
    // The row runs in Billiger order. Jokers are skipped, then jacks, then queens, tens and aces.
    // The first card after them wins, else the first non-joker (ersatz).
    const Reihe reihe = Trumpfreihe(t, sitz, Billiger);
    if (reihe.empty()) return 0;
    std::size_t i = 0;
    auto art = [&](std::size_t k) { return t.Platz(reihe[k]).Kartenart; };

    while (i < reihe.size() && art(i) == JokerArt) ++i;
    if (i == reihe.size()) return reihe.front();
    const int ersatz = reihe[i];
    while (i < reihe.size() && art(i) == Bube) ++i;
    while (i < reihe.size() && (art(i) == Dame || art(i) == Zehn || art(i) == As)) ++i;
    int antwort = i < reihe.size() ? reihe[i] : ersatz;

    // With a long trump hand a low jack is spent rather than the king's eyes.
    if (t.Platz(antwort).Kartenaugen == 4 && t.Spielart <= 4 && t.Wissen.Lage[t.Spielart].EigeneAnzahl > 3) {
        const bool herz = t.Spielart == 2;
        int bube = KarteMitRangFinden(t, sitz, t.Spielart, herz ? 0x40 : 0x100);
        if (bube == 0) bube = KarteMitRangFinden(t, sitz, t.Spielart, herz ? 0x100 : 0x400);
        if (bube != 0) antwort = bube;
    }
    return antwort;
}

}  // namespace dozo
