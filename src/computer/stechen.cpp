// Ruff or discard: the dispatch by position in the trick, the refiners that
// look again at the proposal, and the nailing test the position routines share.
#include "computer/stechen.h"
#include "computer/trumpf.h"

#include <string>

#include "computer/erklaerung.h"
#include "computer/farbausspiel.h"
#include "computer/routinen.h"
#include "computer/schonen.h"
#include "computer/vorausschau.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

// --- Readings shared by the follow routines ----------------------------------

bool KarteInHand(const Tisch& t, int sitz, int slot) {
    // False for a seat outside 1..4 or a slot outside that seat's range, so a finder's result of 0
    // or any out-of-range slot can be passed straight in; a slot counts only with a nonzero code
    // that still lies in the hand.
    if (sitz < 1 || sitz > 4 || slot < t.ErsterSlot(sitz) || slot > t.LetzterSlot(sitz)) return false;
    const Kartenplatz& p = t.Platz(slot);
    return p.Kartencode != 0 && p.Kartenort == ImBlatt;
}

// Seats run 1..4 and wrap: SitzNach(3, 2) = (3 - 1 + 2) % 4 + 1 = 1.
int SitzNach(int sitz, int n) { return (sitz - 1 + n) % 4 + 1; }

// Order value of the highest card of the class still in play, 0 when the finder answers no slot.
int HoechsterRangImSpiel(Tisch& t, int klasse) {
    const int k = HoechsteImSpielFinden(t, klasse);
    return k > 0 ? t.Platz(k).Rangwert : 0;
}

int HoechsterFremdrang(Tisch& t, int sitz, int klasse) {
    const int k = HoechsteFremdeFinden(t, sitz, klasse);
    return k > 0 ? t.Platz(k).Rangwert : 0;
}

// Cards of the class in play less the seat's own: 9 in play with 3 in hand gives 6.
int FremdeAnzahlZaehlen(Tisch& t, int sitz, int klasse) {
    return FarbeImSpielZaehlen(t, klasse) - FarbeZaehlen(t, sitz, klasse);
}

// Reads the card the current trick leader has put in; with no leader in 1..4, or no card found,
// the result stays as constructed.
Stichspitze StichspitzeBestimmen(const Tisch& t) {
    Stichspitze w;
    const int f = t.Zensus.Stichfuehrer;
    if (f < 1 || f > 4) return w;
    w.Karte = StichkarteFinden(t, f);
    if (w.Karte > 0) {
        w.Rang = t.Platz(w.Karte).Rangwert;
        w.Klasse = t.Platz(w.Karte).Farbklasse;
    }
    return w;
}

// Every candidate is read for the same seat and trump; GeradeHoeherer is the seat's lowest trump
// above the order value of the card now winning the trick.
Stechkandidaten KandidatenBestimmen(Tisch& t, int sitz) {
    Stechkandidaten k;
    const int trumpf = t.Spielart;
    k.Schmierkarte = AsZumSchmierenWaehlen(t, sitz);
    k.KleinsteFarbkarte = BilligsteFehlkarteFinden(t, sitz);
    k.Schmiertrumpf = SchmiertrumpfWaehlen(t, sitz);
    k.KleinsterTrumpf = KleinstenTrumpfWaehlen(t, sitz);
    k.GeradeHoeherer = NiedrigsteHoehereFinden(t, sitz, trumpf, StichspitzeBestimmen(t).Rang);
    k.WertvollsterTrumpf = WertvollsteKarteFinden(t, sitz, trumpf);
    return k;
}

namespace {

const char* const Routine = "stechen_oder_abwerfen";

// A message that explains a step without being the rule that chose the card:
// the rule code already recorded stays.
template <class Text>
void Hinweis(Tisch& t, Kanal k, Text&& text) {
    // Passes the text on under this file's routine name, leaving the recorded rule code to the
    // caller.
    Hinweisen(t, k, Routine, std::forward<Text>(text));
}

// A slot of 0 or below is no trump, and Rang and Augen give it 0, so an empty finder result never
// wins a comparison.
bool IstTrumpf(const Tisch& t, int slot) { return slot > 0 && t.Platz(slot).Farbklasse == t.Spielart; }
int Rang(const Tisch& t, int slot) { return slot > 0 ? t.Platz(slot).Rangwert : 0; }
int Augen(const Tisch& t, int slot) { return slot > 0 ? t.Platz(slot).Kartenaugen : 0; }
bool IstDolle(const Tisch& t, int slot) { return IstTrumpf(t, slot) && Rang(t, slot) == DolleRang; }

// The deciding seat's position in the trick: 2 ZH, 3 DH, 4 HH.
int Position(const Tisch& t) { return t.StichKartenzahl + 1; }

// The seat believes x to be its partner: equal beliefs, also when both are
// unknown (the ruff refiners' sense of the word).
bool GleicheVermutung(const Tisch& t, int s, int x) {
    return t.Wissen.ParteiVermutung[s][x] == t.Wissen.ParteiVermutung[s][s];
}

// False when there is no winning card; true only for a trump at or above the given order value.
bool WinnerIstHoherTrumpf(const Tisch& t, const Stichspitze& w, int rang) {
    return w.Karte > 0 && w.Klasse == t.Spielart && w.Rang >= rang;
}

}  // namespace

// --- The nailing test ---------------------------------------------------------

Nagelung NagelnMoeglich(Tisch& t, int sitz, int w) {
    Nagelung n;
    const int trumpf = t.Spielart;
    // k starts as the top trump still in play; the seat may nail only with a card at that height.
    int k = HoechsterRangImSpiel(t, trumpf);

    // The pig holder has already played to this trick: its pigs no longer
    // threaten it, so the top trump that matters is the highest one besides them.
    const int hirt = t.Schweinebesitzer;
    // The joker shares the pigs' order value: only cards of seats that have
    // already played are set aside, the way the trick evaluation sees them, so a
    // joker still to come is neither lost nor counted twice.
    if (k == SchweinRang && hirt > 0 && hirt != sitz && w < k && StichkarteFinden(t, hirt) > 0 && sitz == t.AmZug)
        k = HoechsterKommenderTrumpf(t);

    // Asking above k - 1 yields the seat's lowest trump at or above k; when it holds none the
    // default answer is returned.
    const int l = NiedrigsteHoehereFinden(t, sitz, trumpf, k - 1);
    if (!KarteInHand(t, sitz, l)) return n;
    n.Karte = l;
    const int rl = t.Platz(l).Rangwert;
    const bool dolle = rl == DolleRang;
    // Below the card: possible only when the seat's card is the top trump itself, and a Dolle
    // needs HerzZehn 0 plus no opposing Dollen or a trump-following opponent. Otherwise the winner
    // ties it, which counts only for a Dolle in types below 5.
    if (w < rl) {
        n.Moeglich = rl == k && (!dolle || (t.Regeln.HerzZehn == 0 && (GegnerDollenZaehlen(t, sitz) == 0 ||
                                                                        GegnerMitTrumpfFolgt(t) != -1)));
    } else {
        n.Moeglich = w == rl && dolle && t.Regeln.HerzZehn == 0 && t.Spielart < 5;
    }
    return n;
}

// --- Refiners -----------------------------------------------------------------

int UeberFuchsStechen(Tisch& t, int pick) {
    const int s = t.AmZug;
    const int pos = Position(t);
    const Stichspitze w = StichspitzeBestimmen(t);
    const int led = t.AngespielteFarbe;
    // Only the second and third seat may go over the fox; any failed condition answers 0 and the
    // pick stands.
    if (pos != 2 && pos != 3) return 0;
    if (GegnerMitTrumpfFolgt(t) != -1) return 0;
    if (t.StilleHochzeit != 0) return 0;
    if (GegnerFuechseZaehlen(t, s) <= 0) return 0;
    if (led >= 1 && led <= 7 && t.Wissen.FarbeAngespielt[led] == 1) return 0;
    // A pick of order value 16 or more is already high enough here.
    if (Rang(t, pick) >= 16) return 0;
    if (WinnerIstHoherTrumpf(t, w, 32)) return 0;
    const int r = NiedrigsteHoehereFinden(t, s, t.Spielart, 32);
    // Without a trump above 32 the answer is the pick itself, which the dispatcher treats as no
    // change.
    if (!KarteInHand(t, s, r)) return pick;
    Hinweis(t, Kanal::Box, "Gebe lieber überm Fuchs zu!");
    return r;
}

int EntbehrlichenTrumpfWaehlen(Tisch& t, int sitz, int pick) {
    // In the last position no later seat can overtrump, and the search only runs while the seat
    // can still pull trumps.
    if (Position(t) == 4) return 0;
    if (KannTrumpfAbziehen(t) != -1) return 0;
    int kandidat = pick;
    {
        // Inside v's block, the smallest trump is set aside again and again; kandidat becomes the
        // last one whose absence still leaves the trump pull possible. The loop ends when the seat
        // runs out of trumps or the pull fails.
        Vorausschau v(t);
        for (;;) {
            const int k = KleinstenTrumpfWaehlen(t, sitz);
            if (!KarteInHand(t, sitz, k)) break;
            v.Beiseite(k);
            if (KannTrumpfAbziehen(t) != -1) break;
            kandidat = k;
        }
    }
    // Only a card under 10 eyes is given away: a candidate ten stays in the hand and the pick is
    // kept.
    return Augen(t, kandidat) < 10 ? kandidat : pick;
}

int UebertrumpfenVermeiden(Tisch& t, int pick) {
    const int s = t.AmZug;
    const int pos = Position(t);
    // Nailing is tested against the order value of the card now winning the trick.
    const Nagelung nagel = NagelnMoeglich(t, s, StichspitzeBestimmen(t).Rang);
    const Stichspitze w = StichspitzeBestimmen(t);

    // A pick already beaten by a higher trump in the trick is kept as a deliberate choice.
    if (WinnerIstHoherTrumpf(t, w, Rang(t, pick))) {
        Hinweis(t, Kanal::Box,
                "Wäre mit dem bisher ausgewählten Trumpf sowieso nicht höher als der aktuelle Stich, weil bereits "
                "höhere Trümpfe gespielt wurden! Nehme daher an, daß ich mit dem Werfen der bisher ausgewählten "
                "Trumpfkarte eine Absicht verfolge und ändere dieses Vorhaben daher lieber nicht!");
        return 0;
    }
    if (t.SoloSpiel == 0 && IstDolle(t, pick)) return 0;
    if (Augen(t, pick) < 10) return 0;
    if (pos == 4) return 0;
    // A seat whose style plus risk mood exceeds 97 keeps the bold card.
    if (t.Einst.Spielstil[s] + t.Wissen.Risikolaune > 97) return 0;
    if (FremdeAnzahlZaehlen(t, s, t.AngespielteFarbe) > 3) return 0;

    const int c = KleinstenTrumpfWaehlen(t, s);
    // Average eyes per card already in the trick: 14 eyes over 2 cards gives 7, enough for nailing
    // (above 4).
    const double schnitt = t.StichKartenzahl > 0 ? static_cast<double>(t.Zensus.Stichwert) / t.StichKartenzahl : 0.0;
    const int fremdHoechster = HoechsterFremdrang(t, s, t.Spielart);
    // A later seat threatens when the seat believes it to be an opponent, it is void in the led
    // suit, it is not known to be free of trump, and the highest outside trump beats the pick.
    auto droht = [&](int f) {
        return t.Wissen.ParteiVermutung[s][f] != t.Wissen.ParteiVermutung[s][s] &&
               FarbeZaehlen(t, f, t.AngespielteFarbe) == 0 && t.Wissen.TrumpfFrei[s][f] != -1 &&
               fremdHoechster > Rang(t, pick);
    };
    const bool nageln = nagel.Moeglich && schnitt > 4;
    auto hinterhandDroht = [&]() {
        Hinweis(t, Kanal::Box,
                "Hätte jetzt waghalsig mit Zähler gestochen, Feind in HH droht aber mich zu überstechen. Steche "
                "daher vorsichtig!");
        if (nageln) {
            Hinweis(t, Kanal::Box, "Nagele, weil Zähler im Stich!");
            return nagel.Karte;
        }
        return c;
    };

    int r = 0;
    // Second position: the threat from the last seat is checked after the one from the third seat
    // and overrides its choice.
    if (pos == 2) {
        const int dh = SitzNach(s, 1), hh = SitzNach(s, 2);
        int m = 0;
        if (droht(dh)) {
            Hinweis(t, Kanal::Box,
                    "Hätte jetzt waghalsig mit Zähler gestochen, DH droht mich aber zu überstechen. Steche daher "
                    "jetzt vorsichtiger!");
            m = c;
            if (nageln) {
                Hinweis(t, Kanal::Box, "Nagele, weil Zähler im Stich!");
                m = nagel.Karte;
            }
        }
        r = droht(hh) ? hinterhandDroht() : m;
    } else if (pos == 3) {
        const int hh = SitzNach(s, 1);
        r = droht(hh) ? hinterhandDroht() : 0;
    }
    if (r > 0 && r != pick)
        Hinweis(t, Kanal::Box, [&] {
            return "Steche mit " + std::to_string(r) + ". Karte statt mit " + std::to_string(pick) +
                   ". Karte, weil bei der " + std::to_string(pick) + ". Karte ein hohes Risiko des Übertrumpfens besteht!";
        });
    return r;
}

int AlteBeimStechenZeigen(Tisch& t, int pick) {
    const int s = t.AmZug;
    // Only in a normal game without an active marriage, below the club queen, and before the seat
    // has announced Re.
    if (t.SoloSpiel != 0) return 0;
    if (t.HochzeitAktiv == -1) return 0;
    if (StichspitzeBestimmen(t).Rang >= KreuzdameRang) return 0;
    if (t.Spieler[s].ReAngesagt != 0) return 0;
    // The pick must be a 3-eye card, or under 10 eyes while the seat holds fewer than six trumps.
    const bool passend = Augen(t, pick) == 3 || (Augen(t, pick) < 10 && FarbeZaehlen(t, s, t.Spielart) < 6);
    if (!KarteInHand(t, s, pick) || !passend) return 0;
    // The loop also reaches the seat itself; any member of its party whose belief about it is
    // still 0 makes it show the club queen, and when it holds none the 0 result changes nothing.
    for (int m = 1; m <= 4; ++m) {
        if (t.Spieler[m].Partei != t.Spieler[s].Partei) continue;
        if (t.Wissen.ParteiVermutung[m][s] == 0) return KarteMitRangFinden(t, s, t.Spielart, KreuzdameRang);
    }
    return 0;
}

int TrumpfaugenRetten(Tisch& t, int pick) {
    const int s = t.AmZug;
    const int trumpf = t.Spielart;
    const Stichspitze w = StichspitzeBestimmen(t);
    // Applies only to a trump pick that is not already beaten and a seat with a known party
    // belief.
    if (!IstTrumpf(t, pick)) return 0;
    if (WinnerIstHoherTrumpf(t, w, Rang(t, pick))) return 0;
    if (t.Wissen.ParteiVermutung[s][s] <= 0) return 0;
    bool gegnerMitTrumpf = false;
    for (int x = 1; x <= 4; ++x)
        if (x != s && t.Wissen.TrumpfFrei[s][x] != -1 && !GleicheVermutung(t, s, x)) gegnerMitTrumpf = true;
    if (!gegnerMitTrumpf) return 0;
    if (Position(t) != 4) return 0;
    const int eigene = FarbeZaehlen(t, s, trumpf);
    // With more than one trump beyond the outside count the seat's trumps are not at risk.
    if (eigene > FremdeAnzahlZaehlen(t, s, trumpf) + 1) return 0;
    if (KannTrumpfAbziehen(t) != 0) return 0;
    const int m = SchmiertrumpfWaehlen(t, s);
    // The smearing trump is taken only when it still beats the winning card.
    if (!KarteInHand(t, s, m) || Rang(t, m) <= w.Rang) return 0;
    if (m != pick)
        Hinweis(t, Kanal::Box, [&] {
            return "Rette Augen von Trumpf! Hätte normalerweise " + std::to_string(pick) + ". Karte genommen. Nehme jetzt " +
                   std::to_string(m) + ". Karte!";
        });
    return m;
}

int LetztenStichRetten(Tisch& t, int sitz, int pick) {
    const int trumpf = t.Spielart;
    const Stichspitze w = StichspitzeBestimmen(t);
    // Applies only when exactly two tricks remain (10 done with 12 per seat), in last position,
    // while others still hold trump.
    if (t.FertigeStiche != t.ProSitz() - 2) return pick;
    if (Position(t) != 4) return pick;
    if (FremdeAnzahlZaehlen(t, sitz, trumpf) <= 0) return pick;
    // The pick must be the top trump in play and beat the current winner, and no believed partner
    // may still hold trump.
    if (!IstTrumpf(t, pick) || Rang(t, pick) <= w.Rang || Rang(t, pick) != HoechsterRangImSpiel(t, trumpf)) return pick;
    if (t.Wissen.ParteiVermutung[sitz][sitz] > 0)
        for (int x = 1; x <= 4; ++x)
            if (x != sitz && GleicheVermutung(t, sitz, x) && t.Wissen.TrumpfFrei[sitz][x] != -1) return pick;
    if (FarbeZaehlen(t, sitz, trumpf) != 1) return pick;
    // Eyes left in the other three hands, an upper bound for the last trick.
    int augen = 0;
    for (int x = 1; x <= 4; ++x) {
        if (x == sitz) continue;
        for (int i = t.ErsterSlot(x); i <= t.LetzterSlot(x); ++i)
            if (KarteInHand(t, x, i)) augen += t.Platz(i).Kartenaugen;
    }
    // When the current trick is worth at least that much, taking it with the last trump is kept.
    if (t.Zensus.Stichwert >= augen) return pick;
    const int r = BilligsteFehlkarteFinden(t, sitz);
    if (!KarteInHand(t, sitz, r)) return pick;
    Hinweis(t, Kanal::Box, [&] {
        return "Nehme lieber " + std::to_string(r) + " Karte als bisher ausgewählte " + std::to_string(pick) +
               " Karte, um den letzten Stich für meine Partei zu retten!";
    });
    return r;
}

int SchweinehirtEndspielPruefen(Tisch& t, int pick) {
    const int s = t.AmZug;
    const int hirt = t.Schweinebesitzer;
    const Stichspitze w = StichspitzeBestimmen(t);
    if (HoechsterRangImSpiel(t, t.Spielart) != SchweinRang) return pick;
    if (hirt < 1 || hirt > 4 || hirt == s) return pick;
    if (StichkarteFinden(t, hirt) == 0) return pick;
    if (w.Rang >= SchweinRang) return pick;
    if (Position(t) != 4) return pick;
    // The pig holder has played to this trick, so it keeps ProSitz - FertigeStiche - 1 cards: with
    // 12 per seat and 9 done, exactly 2 pigs mean it holds nothing else.
    if (RangZaehlen(t, hirt, SchweinRang) != t.ProSitz() - t.FertigeStiche - 1) return pick;

    const int f = t.Zensus.Stichfuehrer;
    if (f < 1 || f > 4) return pick;
    const int eigene = t.Spieler[s].Partei;
    const bool fuehrerFreund = t.Spieler[f].Partei == eigene;
    // Pigs on the own side win the rest anyway: overtake an opposing leader cheaply or shed the
    // cheapest card.
    if (t.Spieler[hirt].Partei == eigene) {
        if (fuehrerFreund) return pick;
        const int r = NiedrigsteHoehereFinden(t, s, t.Spielart, w.Rang);
        if (KarteInHand(t, s, r)) {
            Hinweis(t, Kanal::Box, "Steche, da restl. Stich(e) ohnehin Partner mit Schwein(en) erhält!");
            return r;
        }
        Hinweis(t, Kanal::Box,
                "Werfe wertkleinste Karte(auch ggf. Trumpf) ab, da ich nicht (über-)stechen kann! Restl. Stich(e) "
                "erhält ja ohnehin Partner mit Schwein(en)!");
        return BilligsteHandkarteFinden(t, s);
    }
    // Opposing pigs take the rest: load the friendly trick, or else ruff with the most valuable
    // trump.
    if (fuehrerFreund) {
        Hinweis(t, Kanal::Box,
                "Werfe meine  wertvollste Karte auf den Stich meiner Partei, weil gegnerischer Schweinehirt nur noch "
                "Schweine hält!");
        return WertvollsteHandkarteFinden(t, s);
    }
    Hinweis(t, Kanal::Box,
            "(Ver-)steche werthöchsten Trumpf(also auch wenn das nicht gut aussieht!), da gegnerischer Schweinehirt "
            "nur noch Schweine hält!");
    return WertvollsteKarteFinden(t, s, t.Spielart);
}

// --- The dispatcher -------------------------------------------------------------

int StechwahlVerfeinern(Tisch& t, int pick, int s0, int m0) {
    const int s = t.AmZug;
    // A pick that is no card of the seat's hand yields 0 before any refiner runs.
    if (s < 1 || s > 4 || !KarteInHand(t, s, pick)) return 0;
    const int trumpf = t.Spielart;
    const int pos = Position(t);
    // The refiners are probes: the code recorded is the rule's, or the last
    // refiner's that replaced the card.
    const Codemerker regel(t);
    const char* code = nullptr;

    // A refiner's card replaces the pick only when it is a card the seat holds.
    auto ersetzen = [&](int r, const char* name) {
        if (r > 0 && r != pick && KarteInHand(t, s, r)) {
            pick = r;
            code = name;
        }
    };
    const int w = StichspitzeBestimmen(t).Rang;

    if (IstTrumpf(t, pick)) {
        ersetzen(UeberFuchsStechen(t, pick), "UeberFuchsStechen");
        ersetzen(EntbehrlichenTrumpfWaehlen(t, s, pick), "EntbehrlichenTrumpfWaehlen");
        ersetzen(UebertrumpfenVermeiden(t, pick), "UebertrumpfenVermeiden");
        ersetzen(AlteBeimStechenZeigen(t, pick), "AlteBeimStechenZeigen");
        ersetzen(TrumpfaugenRetten(t, pick), "TrumpfaugenRetten");
        ersetzen(NagelkarteWaehlen(t, pick, w), "NagelkarteWaehlen");
        ersetzen(FigurSchonen(t, pick), "FigurSchonen");
        ersetzen(LetztenStichRetten(t, s, pick), "LetztenStichRetten");

        // Only while the pick is still the smearing trump read before the position routine ran, in
        // second position on a led class 2.
        if (pick == m0 && pos == 2 && t.AngespielteFarbe == 2) {
            const int as = AsAusspielen(t, s);
            const int eigene = FarbeZaehlen(t, s, trumpf);
            if (as > 0 && eigene >= 10 && t.SoloSpiel == 0 && Augen(t, pick) == 11) {
                int r = 0;
                {
                    // The pick is set aside only for the look-ahead, so the next smearing trump is
                    // chosen as if it were gone.
                    Vorausschau v(t);
                    v.Beiseite(pick);
                    r = SchmiertrumpfWaehlen(t, s);
                }
                if (KarteInHand(t, s, r) && r != pick) {
                    Hinweis(t, Kanal::Box,
                            "Steche Herz nicht mit Fuchs, da ich dieses Risiko angesichts meiner langen Trumpffarbe "
                            "nicht eingehen will!");
                    ersetzen(r, "Herz-Fuchs");
                }
            } else if (as <= 0 && eigene >= 7 && t.Wissen.ParteiVermutung[s][s] == Solist) {
                const int r = Freispielen(t);
                if (KarteInHand(t, s, r) && r != pick) {
                    Hinweis(t, Kanal::Box,
                            "Steche ausnahmsweise Herz nicht! Steche später die Farbe meiner Abgeworfenen!");
                    ersetzen(r, "Herz-Freispielen");
                }
            }
        }
    } else {
        const int pvS = t.Wissen.ParteiVermutung[s][s];
        const int f = t.Zensus.Stichfuehrer;
        // Last position behind a believed opponent, with a trick of at least 30 eyes and only a
        // counting card to throw: ruff cheaply instead.
        if (pos == 4 && pvS > 0 && f >= 1 && f <= 4 && !GleicheVermutung(t, s, f) && HatFarbe(t, s, trumpf) == -1 &&
            t.Zensus.Stichwert >= 30 && Augen(t, pick) > 9) {
            const int k = KleinstenTrumpfWaehlen(t, s);
            if (KarteInHand(t, s, k) && Augen(t, k) < 10) {
                Hinweis(t, Kanal::Box,
                        "Steche in HH, weil ich nur Zähler abwerfen kann und Gegner einen Dozorudizo bekommen würde!");
                ersetzen(k, "HH-Dozorudizo");
            }
        }
        // Only the ace read for smearing before the position routine ran may be exchanged for a
        // freeing card.
        if (pick == s0) ersetzen(Freispielen(t), "Freispielen");
    }

    ersetzen(MitDolleUebernehmen(t, pick), "MitDolleUebernehmen");
    ersetzen(SchweinehirtEndspielPruefen(t, pick), "SchweinehirtEndspielPruefen");
    // The last replacing refiner's name wins; with no replacement the rule code saved at entry is
    // put back.
    if (code)
        t.Zensus.Regelcode = code;
    else
        regel.Zuruecklegen(t);
    return pick;
}

int stechen_oder_abwerfen(Tisch& t) {
    const int s = t.AmZug;
    if (s < 1 || s > 4) return 0;

    // Read before the position routine so the refiners can tell whether the pick is still one of
    // these two cards.
    const int s0 = AsZumSchmierenWaehlen(t, s);
    const int m0 = SchmiertrumpfWaehlen(t, s);

    // Cleared so only the position routine's rule is recorded before refinement.
    t.Zensus.Regelcode.clear();
    int pick = 0;
    switch (Position(t)) {
        case 2: pick = StechenOderAbwerfenZH(t); break;
        case 3: pick = StechenOderAbwerfenDH(t); break;
        case 4: pick = StechenOderAbwerfenHH(t); break;
        default: return 0;
    }
    // A proposal that is no card of the seat's hand counts as none.
    if (!KarteInHand(t, s, pick)) {
        // No message when the seat plays its last card.
        if (t.FertigeStiche < t.ProSitz() - 1) {
            Hinweis(t, Kanal::Piep, "");
            Hinweis(t, Kanal::Box,
                    "Ratlos bei  S t e c h e n  oder Abwerfen ! Erbitte entsprechende Datei mit dem gespeicherten Spiel!");
        }
        t.Zensus.Regelcode.clear();
        return 0;
    }
    return StechwahlVerfeinern(t, pick, s0, m0);
}

}  // namespace dozo
