// Second looks at the trump a seat has chosen to follow a trump lead. Each
// returns the card to play instead, or 0 to keep the pick. Cards set aside
// while they look are put back on every way out.
#include <string>

#include "computer/erklaerung.h"
#include "computer/trumpf.h"
#include "computer/vorausschau.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

using namespace trumpfdetail;

namespace {

const char* const Routine = "Trumpf_bedienen";
constexpr int FuchsRang = 32;

// A remark on the box channel without a rule code. Every hint in this file goes through it.
template <class Text>
void Hinweis(Tisch& t, Text&& text) {
    Hinweisen(t, Kanal::Box, Routine, std::forward<Text>(text));
}

// Order value of the card winning the trick so far; 0 when none lies.
int Spitzenrang(const Tisch& t) {
    // A Stichfuehrer outside 1..4 means no card lies yet, which gives 0.
    const int f = t.Zensus.Stichfuehrer;
    return (f >= 1 && f <= 4) ? Rang(t, StichkarteFinden(t, f)) : 0;
}

bool SpitzeIstTrumpf(const Tisch& t) {
    const int f = t.Zensus.Stichfuehrer;
    return f >= 1 && f <= 4 && IstTrumpf(t, StichkarteFinden(t, f));
}

// A Dolle is recognised by 10 eyes together with an order value above 100.
bool IstDolle(const Tisch& t, int slot) { return Augen(t, slot) == 10 && Rang(t, slot) > 100; }

// Eyes still in the hands of every seat but the given one.
int FremdeHandaugen(const Tisch& t, int sitz) {
    int summe = 0;
    for (int x = 1; x <= 4; ++x) {
        if (x == sitz) continue;
        // Only cards whose place is ImBlatt count; played cards and cards set aside by a
        // Vorausschau are left out.
        for (int i = t.ErsterSlot(x); i <= t.LetzterSlot(x); ++i)
            if (t.Platz(i).Kartenort == ImBlatt) summe += t.Platz(i).Kartenaugen;
    }
    return summe;
}

// Eyes the seat's true party needs to win, as the fox rescue weighs it.
int BenoetigteAugen(const Tisch& t, int sitz) {
    const int partei = t.Spieler[sitz].Partei;
    // With a limit announced (-1), the bidder is the last seat whose bid differs from 120. A bid
    // of 151 gives 89 to the bidder's party and 151 to the others.
    if (t.LimitAngesagt == -1) {
        int bieter = 0;
        for (int i = 1; i <= 4; ++i)
            if (t.Spieler[i].Limitgebot != 120) bieter = i;
        if (bieter > 0) {
            const int gebot = t.Spieler[bieter].Limitgebot;
            return t.Spieler[bieter].Partei == partei ? 240 - gebot : gebot;
        }
    }
    // Without a limit, Kontra needs 120 and Re 121; a seat of neither party gets 0.
    return partei == KontraPartei ? 120 : partei == RePartei ? 121 : 0;
}

}  // namespace

int HoehereFigurNehmen(Tisch& t, int pick) {
    const int s = t.AmZug;
    const int trumpf = t.Spielart;
    // z is the seat's lowest trump above the pick; every check below must pass before z replaces
    // the pick.
    const int z = NiedrigsteHoehereFinden(t, s, trumpf, Rang(t, pick));
    if (z <= 0) return 0;
    if (Rang(t, z) < Spitzenrang(t)) return 0;
    // This applies only when the pick is a trump, the trump class is below 5, the seat holds more
    // than 3 trumps, and exactly one card lies, so the seat plays second.
    if (!IstTrumpf(t, pick) || trumpf >= 5 || t.Zensus.EigeneTruempfe <= 3 || t.StichKartenzahl != 1) return 0;
    const auto& b = t.Wissen.ParteiVermutung[s];
    const int dh = Nach(s, 1), hh = Nach(s, 2);
    // dh and hh are the next seat and the one after it. The swap is dropped when the seat guesses
    // HH outside and DH inside its own party.
    if (b[s] != b[hh] && b[s] == b[dh]) return 0;
    if (Augen(t, pick) != Augen(t, z)) return 0;
    if (Augen(t, pick) == 2) {
        Hinweis(t, "nehme höheren Buben!  es treffen nicht zu: (Feind nicht in HH und Freund in DH) Habe min. 4 Trümpfe.");
        return z;
    }
    // Both queen bounds depend on whether the trump class is 2. The pick must lie at or below
    // damenGrenze, and z at or below hoechsteDame.
    const int damenGrenze = trumpf == 2 ? 0x10000 : 0x40000;
    const int hoechsteDame = trumpf == 2 ? 0x40000 : 0x100000;
    if (Augen(t, pick) == 3 && Rang(t, pick) <= damenGrenze && Rang(t, z) <= hoechsteDame) {
        Hinweis(t,
                "nicht Karo- auf KaroDame oder Herz- auf HerzDame werfen, sondern lieber eine höhere Dame aber nicht "
                "die Alte.  Nehme also höhere Dame!  Es treffen  n i c h t  zu: (Feind nicht in HH und Freund in DH). "
                "Habe min. 4 Trümpfe.");
        return z;
    }
    return 0;
}

int FuchsBeiBluffZurueckhalten(Tisch& t, int pick) {
    const int s = t.AmZug;
    const int f = t.Zensus.Stichfuehrer;
    // Only in a normal game with no marriage active at -1, for a fox pick, and with more than 2
    // own trumps.
    if (t.SoloSpiel != 0 || t.HochzeitAktiv == -1) return 0;
    if (!IstTrumpf(t, pick) || Rang(t, pick) != FuchsRang || t.Zensus.EigeneTruempfe <= 2) return 0;
    // The winner f is of another true party, yet the seat believes it a partner.
    if (f < 1 || f > 4 || t.Spieler[f].Partei == t.Spieler[s].Partei || !GeglaubterPartner(t, s, f)) return 0;
    int r = 0;
    {
        Vorausschau v(t);
        v.Beiseite(pick);
        r = SchmiertrumpfWaehlen(t, s);
        // A replacement of 11 eyes or more is set aside too, and the choice is made once more.
        // Both cards come back at the closing brace. The result may be 0 or the pick itself, which
        // the caller takes as keeping the pick.
        if (Augen(t, r) >= 11) {
            v.Beiseite(r);
            r = SchmiertrumpfWaehlen(t, s);
        }
    }
    if (r > 0 && r != pick) Hinweis(t, "Lasse mich zwar bluffen, bin mit meinen Fuchs aber noch vorsichtig!");
    return r;
}

int DolleNichtBlankLassen(Tisch& t, int pick) {
    const int s = t.AmZug;
    const int trumpf = t.Spielart;
    if (t.StichKartenzahl < 1 || !IstTrumpf(t, pick) || t.Regeln.HerzZehn == 0 || GegnerTrumpfMoeglich(t) != -1)
        return 0;
    // The seat must hold exactly two trumps, the trump class must be 1..4, and the pick must not
    // be of pig order.
    if (t.Zensus.EigeneTruempfe != 2 || trumpf < 1 || trumpf > 4 || Rang(t, pick) == SchweinRang) return 0;
    Vorausschau v(t);
    v.Beiseite(pick);
    // With the pick aside, d is the seat's other trump.
    const int d = HoechsteKarteFinden(t, s, trumpf);
    int r = 0;
    // d is a Dolle, and either two cards of its order are still in play or one pig-order card is,
    // and a trump leads the trick. The pick is kept if it beats the leader; otherwise the Dolle is
    // played if it beats.
    if (IstDolle(t, d) &&
        (FarbRangImSpielZaehlen(t, trumpf, Rang(t, d)) == 2 || FarbRangImSpielZaehlen(t, trumpf, SchweinRang) == 1) &&
        SpitzeIstTrumpf(t)) {
        const int e = Spitzenrang(t);
        if (Rang(t, pick) > e) {
            r = pick;
        } else if (Rang(t, d) > e) {
            Hinweis(t, "Spiele Dolle lieber nicht blank! Übernehme deshalb mit Dolle!");
            r = d;
        }
    }
    return static_cast<short>(r);
}

int VorletztenStichAbwaegen(Tisch& t, int sitz, int pick) {
    const int trumpf = t.Spielart;
    // This applies only in the second-last trick with three cards lying, two own trumps, and
    // GegnerTrumpfMoeglich at -1.
    if (GegnerTrumpfMoeglich(t) != -1 || t.FertigeStiche != t.ProSitz() - 2 || t.StichKartenzahl != 3 ||
        t.Zensus.EigeneTruempfe != 2)
        return 0;
    const int e = Spitzenrang(t);
    const int g = Rang(t, pick);

    // The pick stays aside until the answer is found, on every way out.
    Vorausschau v(t);
    v.Beiseite(pick);
    // With the pick aside, o is the seat's other card, the one left for the last trick.
    const int o = HoechsteKarteFinden(t, sitz, trumpf);

    // With the Dolle rule at 0, a Dolle pick counts as beating a lying Dolle.
    const bool zweiDollen = e == DolleRang && g == DolleRang && t.Regeln.HerzZehn == 0;
    if (e >= g && !zweiDollen) {
        // The pick cannot win here. It is swapped for o only if the pick is the top trump in play
        // and o is below it, so that the pick takes the last trick instead.
        if (g == t.Wissen.Lage[trumpf].HoechsteImSpiel && Rang(t, o) < Rang(t, HoechsteImSpielFinden(t, trumpf))) {
            Hinweis(t,
                    "Kann den aktuellen Stich mit der bisher Ausgew. nicht mitnehmen. Kann mit dieser Karte  jedoch  "
                    "den letzten Stich mitnehmen, was ich mit meiner anderen Karte   n i c h t   könnte");
            return o;
        }
        return 0;
    }

    bool fremdHoeher = false;
    for (int x = 1; x <= 4; ++x)
        if (x != sitz && Rang(t, HoechsteKarteFinden(t, x, trumpf)) >= Rang(t, o) &&
            HoechsteKarteFinden(t, x, trumpf) > 0)
            fremdHoeher = true;
    // No other seat reaches o, so o takes the last trick anyway, and the pick stays.
    if (!fremdHoeher) return 0;

    const int summe = FremdeHandaugen(t, sitz);
    const int stichwert = t.Zensus.Stichwert;
    const int j = Augen(t, o);
    // The pick stays when the current trick holds at least as many eyes as all foreign hands
    // together.
    if (stichwert >= summe) return 0;

    const int m = Rang(t, HoechsteImSpielFinden(t, trumpf));
    bool gegnerHatM = false;
    for (int x = 1; x <= 4; ++x)
        if (t.Spieler[x].Partei != t.Spieler[sitz].Partei && FarbRangZaehlen(t, x, trumpf, m) > 0) gegnerHatM = true;
    // The swap needs an opponent holding the top order m, and m below the pick's order.
    if (!gegnerHatM || m >= g) return 0;

    const int bisher = Augen(t, pick);
    auto rechnung = [&] {
        return "Meine Bisherige " + std::to_string(bisher) + "und der Wert der aktuellen Stich " + std::to_string(stichwert) +
        " minus " + "dem letzten Stich " + std::to_string(summe) + "und meine andere Karte " + std::to_string(j) +
        " bringt weniger Augen  " + " als die Augen des letzten Stichs" + std::to_string(summe) + " + meine Bisherige " +
        std::to_string(bisher) + " abzüglich meiner anderen Karte" + std::to_string(j) +
        " + die Augen des aktuellen Stichs" + std::to_string(stichwert) +
        "Da der letzte Stich normalerweise von den Gegnern kassiert wird " + "werfe ich nunmehr doch besser die " +
        std::to_string(o) + ". Karte!";
    };
    if (t.SoloSpiel != 0) {
        Hinweis(t, [&] { return "Es wird ein Solo gespielt! " + rechnung(); });
        return o;
    }
    const int fuechse = FuechseImStichZaehlen(t);
    if (fuechse == 0) {
        Hinweis(t, [&] { return "Aktueller Stich enthält keinen Fuchs! " + rechnung(); });
        return o;
    }

    int gewonnen = 0;
    for (int x = 1; x <= 4; ++x)
        if (t.Spieler[x].Partei == t.Spieler[sitz].Partei) gewonnen += t.Spieler[x].Stichaugen;
    // Stages of 30 eyes. With bisher 10, stichwert 25, gewonnen 60 and summe 40, u = 95/30 = 3 and
    // w = 110/30 = 3, so u == w and the fox is rescued.
    const int u = (bisher + stichwert + gewonnen) / 30;
    const int w = (bisher + summe + gewonnen) / 30;
    Hinweis(t, [&] { return "1.=" + std::to_string(u) + " :  2.=" + std::to_string(w); });
    auto vorn = [&](const char* rest) {
        return "Aktueller Stich enthält " + std::to_string(fuechse) + " Füchse! " + rest;
    };
    // Taking the last trick gains at least as many stages as there are foxes in the trick, so o is
    // played.
    if (w - u >= fuechse) {
        Hinweis(t, [&] {
            return vorn("Es würden jedoch durch Mitnahme der Füchse "
                        "nicht mehr Punkte gerettet, als durch Überschreiten "
                        "von zusätzlichen Gewinnstufen erzielt werden, "
                        "wenn ich den letzten Stich mitnehme! "
                        "Vielleicht verhindere ich hierdurch auch noch Sonderpunkt des Gegners im letzten Stich.");
        });
        return o;
    }
    if (u == w) {
        Hinweis(t, [&] { return vorn("Rette Fuchs, da mit letztem oder vorletztem Stich die selbe Gewinnstufe erreicht wird."); });
        return pick;
    }
    // The foxes outweigh the stages won, but the stages differ: the foxes are
    // kept unless only the last trick brings the party the eyes it needs.
    const int noetig = BenoetigteAugen(t, sitz);
    // Each sum is compared against what the party needs: gewinntJetzt when the seat takes this
    // trick, gewinntZuletzt when it takes the last one.
    const bool gewinntJetzt = bisher + stichwert + gewonnen >= noetig;
    const bool gewinntZuletzt = bisher + summe + gewonnen >= noetig;
    if (gewinntZuletzt && !gewinntJetzt) {
        Hinweis(t, [&] { return vorn("Rette Fuchs nicht, da ich nur mit dem letztem Stich das Spiel gewinnen kann!"); });
        return o;
    }
    Hinweis(t, [&] { return vorn("Rette Fuchs, da sich mit dem letztem oder vorletztem Stich am Spielergebnis nichts mehr ändert."); });
    return pick;
}

}  // namespace dozo
