// Second looks at a chosen trump. The Karlchen and the fox score special
// points, so a cheaper card that does the same job is played instead unless
// only the figure wins the trick or makes a Dozorudizo; and a seat with two
// trumps, one a Dolle, does not lead the other and leave the Dolle alone.
#include "computer/schonen.h"

#include <string>

#include "computer/ausspielhilfe.h"
#include "computer/erklaerung.h"
#include "computer/routinen.h"
#include "computer/vorausschau.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

using namespace ausspiel;

namespace {

// These are rank values as RangDer reports them. The steps compare a card's rank with them to tell
// the Karlchen and the fox from other trumps.
constexpr int KarlchenRang = 0x4000;
constexpr int FuchsRang = 32;

const char* const kSchonen = "FigurSchonen";
const char* const kDolle = "DolleBlankPruefen";

std::string Nr(int slot) { return std::to_string(slot); }

// The code of the rule that chose a card stays unless a refinement replaces
// the card; then the refinement's code tells why.
class Regelcode {
public:
    // alt_ captures the rule code held in t.Zensus at construction, so the notes and probed rules
    // written during the steps can be undone afterwards.
    explicit Regelcode(Tisch& t) : t_(t), alt_(t) {}
    // Only a view is stored, so callers pass literals. A later call replaces an earlier code.
    void Setzen(std::string_view code) { neu_ = code; }
    bool Leer() const { return neu_.empty(); }
    // Called with the final answer and the proposal.
    void Abschliessen(int ergebnis, int vorschlag) {
        // A step's code is kept only when the answer is a real card that differs from the proposal
        // and some step named itself. An answer of 0, or p itself, puts back the earlier code.
        // Example: FS06 is set, then the Dozorudizo step turns f back into p, so the old code
        // returns.
        if (ergebnis > 0 && ergebnis != vorschlag && !neu_.empty())
            t_.Zensus.Regelcode = neu_;
        else
            alt_.Zuruecklegen(t_);
    }

private:
    Tisch& t_;
    Codemerker alt_;
    std::string_view neu_;  // a literal
};

// Trumps of seat i, one more for a card it has already put into the trick.
int TruempfeMitStichkarte(Tisch& t, int i) {
    // Example: two trumps in hand plus one already laid into the trick count as three, so a seat
    // that has played is not undercounted.
    return FarbeZaehlen(t, i, t.Spielart) + (StichkarteFinden(t, i) > 0 ? 1 : 0);
}

// True when any seat other than s and its partner holds more trumps than the census count
// EigeneTruempfe. With auchGleich it is also true on an equal count, which the fox path uses, so
// it backs off on a tie too.
bool NichtpartnerMitMehrTruempfen(Tisch& t, int s, bool auchGleich) {
    for (int i = 1; i <= 4; ++i) {
        if (i == s || Partner(t, s, i)) continue;
        const int n = TruempfeMitStichkarte(t, i);
        if (n > t.Zensus.EigeneTruempfe || (auchGleich && n == t.Zensus.EigeneTruempfe)) return true;
    }
    return false;
}

// A low Dolle is not played while an opponent still to play may beat it with
// the other one.
bool TiefeDolle(Tisch& t, int s, int karte) {
    // Every condition must hold: the card has Dolle rank, the HerzZehn rule is 0, the seat holds
    // exactly one such card, at least two are still in play, and GegnerMitTrumpfFolgt answers -1.
    return RangDer(t, karte) == DolleRang && t.Regeln.HerzZehn == 0 &&
           FarbRangZaehlen(t, s, t.Spielart, DolleRang) == 1 &&
           FarbRangImSpielZaehlen(t, t.Spielart, DolleRang) >= 2 && GegnerMitTrumpfFolgt(t) == -1;
}

// The answer is the card to play instead of p, p itself when a later step overrules the sparing,
// or 0 for no replacement. Each set-aside lives in a scoped Vorausschau.
int FigurSchonenSchritte(Tisch& t, int p, Regelcode& code) {
    const int s = t.AmZug;
    const int T = t.Spielart;
    const int rangP = RangDer(t, p);
    const bool karlchenZaehlt = t.Regeln.Sopu_karlchen != 0;
    const bool fuchsZaehlt = t.Regeln.Sopu_Fuchs != 0;
    // Solo games, and a figure that its rule does not count, leave the choice alone.
    if (t.SoloSpiel != 0) return 0;
    if (!((rangP == KarlchenRang && karlchenZaehlt) || (rangP == FuchsRang && fuchsZaehlt))) return 0;

    const int eigene = t.Zensus.EigeneTruempfe;
    // On a lead L is 0 and cL is 0, so the later tests on cL never fire for a lead.
    const bool ausspiel = t.StichKartenzahl == 0;
    const int L = ausspiel ? 0 : StichkarteFinden(t, t.Zensus.Stichfuehrer);
    const int oL = RangDer(t, L);
    const int cL = L > 0 ? t.Platz(L).Farbklasse : 0;
    const int K = FarbRangZaehlen(t, s, T, KarlchenRang);
    const Farblage& trumpfLage = t.Wissen.Lage[static_cast<std::size_t>(T)];
    const bool vorletzter = t.FertigeStiche == AnzahlVorletzterStich(t);

    // A lone trump leads as it is; following, a lone Karlchen may wait for
    // the opponents' fox.
    if (ausspiel) {
        if (eigene == 1) return 0;
    } else if (eigene == 1 && rangP == KarlchenRang && t.AngespielteFarbe != T &&
               trumpfLage.HoechsteImSpiel == KarlchenRang && FarbRangImSpielZaehlen(t, T, KarlchenRang) < 2 &&
               trumpfLage.NochImSpiel < 4 && FarbRangImSpielZaehlen(t, T, FuchsRang) > 0) {
        // The throw-off card replaces the Karlchen only when it is worth under 10 or this is the
        // penultimate trick, and no partner shows trump. A 0 from abwerfen is returned as it is.
        const int d = abwerfen(t);
        bool partnerHatTrumpf = false;
        for (int i = 1; i <= 4; ++i)
            if (Partner(t, s, i) && HatFarbe(t, i, T) == -1) partnerHatTrumpf = true;
        if ((vorletzter || Augen(t, d) < 10) && !partnerHatTrumpf) {
            Erklaeren(t, Kanal::Box, kSchonen, "FS01",
                      "Schone KM für gegnerischen Fuchs! Partner hat ja kein Trumpf mehr! Will Sonderpunkt der "
                      "Gegner verhindern und eigenen durch Karlchen machen!");
            code.Setzen("FS01");
            return d;
        }
    }

    // The penultimate trick with two trumps.
    if (eigene == 2 && vorletzter) {
        // With more than one trump outside, a seat of another party whose trump rank sum exceeds
        // 0x7FFF makes the seat keep the figure, with answer 0.
        if (t.Zensus.FremdeTruempfe > 1) {
            for (int i = 1; i <= 4; ++i)
                if (t.Spieler[i].Partei != t.Spieler[s].Partei && RangSummeBilden(t, i, T) > 0x7FFF) return 0;
        } else if (t.Zensus.FremdeTruempfe == 0 && K == 1 && FarbArtZaehlen(t, s, T, As) == 1) {
            // When no trump is left outside and the hand holds one Karlchen and one trump ace, the
            // Karlchen itself is named, even when p is the fox.
            code.Setzen("FS02");
            return KarteMitRangFinden(t, s, T, KarlchenRang);
        }
    }

    int f = 0;
    if (rangP == KarlchenRang) {
        // The Karlchen: a cheaper trump, or a plain card, that does its job.
        if (K == 2) return 0;
        if (!NichtpartnerMitMehrTruempfen(t, s, false)) {
            Vorausschau v(t);
            v.Beiseite(p);
            // The search runs with the Karlchen set aside, so it cannot return p itself.
            f = NiedrigsteHoehereFinden(t, s, T, KarlchenRang);
            if (f > 0 && TiefeDolle(t, s, f)) {
                f = 0;
                Erklaeren(t, Kanal::Box, kSchonen, "FS03", "Tiefe Dolle nicht nehmen! Suche erneut Trumpf");
            }
            if (f == 0) {
                if (cL == T && KarlchenRang > oL) {
                    // Trump was led and the Karlchen beats it, so the cheapest trump that also
                    // beats it is taken. If that card is a Dolle, the opponents hold exactly one
                    // Dolle and an opponent with trump follows, the lowest trump of all is taken
                    // instead.
                    f = NiedrigsteHoehereFinden(t, s, T, oL);
                    if (RangDer(t, f) == DolleRang && t.Regeln.HerzZehn == 0 && GegnerDollenZaehlen(t, s) == 1 &&
                        GegnerMitTrumpfFolgt(t) == -1) {
                        f = NiedrigsteHoehereFinden(t, s, T, 0);
                        Erklaeren(t, Kanal::Box, kSchonen, "FS04",
                                  "Tiefe Dolle nicht nehmen, sondern lieber kl. Trumpf!");
                    }
                } else if (cL == T) {
                    f = NiedrigsteHoehereFinden(t, s, T, 0);
                } else {
                    f = NiedrigsteHoehereFinden(t, s, T, 0);
                    const bool dolle = f > 0 && TiefeDolle(t, s, f);
                    const bool fuchs = RangDer(t, f) == FuchsRang && IstTrumpf(t, f);
                    if (ausspiel && (dolle || fuchs)) {
                        // The lead would otherwise be a low Dolle or the fox. Instead a random
                        // card of the first class held is led, tried from class 4 down to 2. If no
                        // such class is held, f stays as it was found.
                        for (int klasse = 4; klasse >= 2; --klasse) {
                            if (HatFarbe(t, s, klasse) != -1) continue;
                            f = ZufallskarteDerFarbeWaehlen(t, klasse);
                            code.Setzen("FS05");
                            Erklaeren(t, Kanal::Box, kSchonen, "FS05",
                                      dolle ? "Dolle und KM nicht ausspielen! Spiele daher zufällig von Fehlfarbe aus!"
                                            : "Fuchs und KM nicht ausspielen! Spiele daher zufällig von Fehlfarbe aus!");
                            break;
                        }
                    }
                }
            }
        }
        // The Karlchen is back in hand here.
        if (t.HochzeitAktiv == -1 && t.Klaerungsstich == 0 && f > 0 && RangDer(t, f) >= trumpfLage.HoechsteImSpiel)
            f = 0;
    } else {
        // The fox: a trump to smear in its place.
        if (FarbArtZaehlen(t, s, T, As) == 2 || (K > 0 && karlchenZaehlt)) return 0;
        if (!NichtpartnerMitMehrTruempfen(t, s, true)) {
            Vorausschau v(t);
            v.Beiseite(p);
            const int g = SchmiertrumpfWaehlen(t, s);
            if (g != 0) f = g;
        }
        // The fox would beat the trick but the smear trump would not, so the lowest trump above
        // the fox is taken, which also beats oL. This is skipped when the seat's PV toward itself
        // is not positive and equals its PV toward the winner.
        const int w = t.Zensus.Stichfuehrer;
        const bool beideUnbekannt = PV(t, s, s) <= 0 && w >= 1 && w <= 4 && PV(t, s, w) == PV(t, s, s);
        if (FuchsRang > oL && f > 0 && RangDer(t, f) < oL && !beideUnbekannt) {
            const int h = NiedrigsteHoehereFinden(t, s, T, FuchsRang);
            if (h != 0) f = h;
        }
    }
    // FS06 is the general code, set only when no earlier step named one.
    if (f > 0 && code.Leer()) code.Setzen("FS06");

    if (f != 0 && f != p)
        Erklaeren(t, Kanal::Box, kSchonen, "FS06", [&] {
            return "Schone Figur! Hätte jetzt normalerweise ." + Nr(p) + " genommen. Nehme jetzt " + Nr(f) + ".Karte!";
        });

    // A Dozorudizo now is worth more than a special point later.
    if (!ausspiel && t.Zensus.Stichwert > 29 && (f == 0 || Augen(t, f) < 10) && Augen(t, p) > 9) {
        f = p;
        Erklaeren(t, Kanal::Box, kSchonen, "FS07",
                  "Schone Fuchs doch nicht, weil ich einen Dozorudizo machen kann! Der Dozorudizo jetzt ist mir "
                  "lieber als ein ungewisser Sonderpunkt später im letzten Stich! Abfragen, ob ich den Stich "
                  "gewinne brauche ich nicht, weil ich ja sonst bis hierher nicht den Fuchs ausgewählt hätte, es "
                  "sei denn, mein/e F-u/ü-chs/e lieg t/en blank.");
    }

    // The spared figure must still take the trick.
    const int w = t.Zensus.Stichfuehrer;
    // The winner counts as an opponent only when PV gives it a positive value that differs from
    // the seat's own.
    const bool wGegner = w >= 1 && w <= 4 && PV(t, s, w) > 0 && PV(t, s, w) != PV(t, s, s);
    if (cL == 1 && f > 0 && RangDer(t, f) <= oL) {
        Erklaeren(t, Kanal::Box, kSchonen, "FS08",
                  "Durch das Schonen der Figur kann ich den Stich nicht übernehmen!");
        // If the figure beats the trick, it is played after all. Otherwise, when the winner is an
        // opponent, two look-aheads with that winner to move decide.
        if (rangP > oL) {
            f = p;
            Erklaeren(t, Kanal::Box, kSchonen, "FS08", "was mir mit der übergebenen Karte(Figur) möglich wäre !");
        } else {
            Erklaeren(t, Kanal::Box, kSchonen, "FS08",
                      "was mir  a u c h  mit der übergebenen Karte(Figur)  n i c h t  möglich wäre !");
            if (wGegner) {
                bool gemerkt = false;
                {
                    // The first look-ahead has the replacement gone. Can the winner then draw the
                    // remaining trump? Or, with two own trumps, does its rank sum match or pass
                    // the seat's?
                    Vorausschau v(t);
                    v.Beiseite(f);
                    v.AmZugSetzen(w);
                    if (KannTrumpfAbziehen(t) == -1) {
                        gemerkt = true;
                        Erklaeren(t, Kanal::Box, kSchonen, "FS08a",
                                  "Stelle ersteinmal fest, daß, wenn ich die Figur schone, der bisherige Gewinner des "
                                  "Teilstichs den restl. noch im Spiel befindlichen Trumpf abziehen kann! Überlege "
                                  "weiter... ");
                    } else if (eigene == 2 && RangSummeBilden(t, w, T) >= RangSummeBilden(t, s, T)) {
                        gemerkt = true;
                        Erklaeren(t, Kanal::Box, kSchonen, "FS08b",
                                  "Stelle ersteinmal fest, daß, wenn ich die Figur schone, der bisherige Gewinner des "
                                  "Teilstichs  m e i n e n  restlichen Trumpf abziehen kann! Überlege weiter... ");
                    }
                }
                if (gemerkt) {
                    // The second look-ahead has the figure gone. If the winner could draw just as
                    // well, sparing costs nothing and f stays. Otherwise the figure is played.
                    Vorausschau v(t);
                    v.Beiseite(p);
                    v.AmZugSetzen(w);
                    if (KannTrumpfAbziehen(t) == -1) {
                        Erklaeren(t, Kanal::Box, kSchonen, "FS08c",
                                  "Wenn ich die Figur nicht schone, kann der bisherige Gewinner des Teilstichs meinen "
                                  "restlichen Trumpf auch abziehen! Schone daher Figur weiterhin!");
                    } else {
                        f = p;
                        Erklaeren(t, Kanal::Box, kSchonen, "FS08d",
                                  "Wenn ich die Figur nicht schone, kann der bisherige Gewinner des Teilstichs  meinen "
                                  " oder  den  restlichen Trumpf nicht abziehen, was er bei Schonen der Figur könnte! "
                                  "Schone Figur daher nicht!");
                    }
                }
            }
        }
    }

    // Rather the Karlchen than the Dolle into a trick the opponent's Dolle wins.
    if (oL == DolleRang && t.Regeln.HerzZehn == -1 && wGegner && RangDer(t, f) == DolleRang &&
        RangSummeBilden(t, s, T) == DolleRang + KarlchenRang + FuchsRang) {
        // This applies only when the seat's trump ranks add up exactly to Dolle plus Karlchen plus
        // fox and the replacement is the Dolle.
        f = KarteMitRangFinden(t, s, T, KarlchenRang);
        code.Setzen("FS09");
        Erklaeren(t, Kanal::Box, kSchonen, "FS09", "Werfe KARLCHEN MÜLLER statt Dolle ab!!");
    }

    // Only the figure keeps the seat able to draw every trump.
    if (f > 0 && f != p && GegnerTrumpfMoeglich(t) == -1) {
        // r1 and r2 tell whether the seat can draw class 1 after playing the replacement or after
        // playing the figure. The figure is kept when only playing it gives -1.
        int r1 = 0;
        int r2 = 0;
        {
            Vorausschau v(t);
            v.Beiseite(f);
            r1 = KannFarbeAbziehen(t, s, 1);
        }
        {
            Vorausschau v(t);
            v.Beiseite(p);
            r2 = KannFarbeAbziehen(t, s, 1);
        }
        if (r1 != r2 && r2 == -1) f = p;
    }
    return f;
}

}  // namespace

int FigurSchonen(Tisch& t, int p) {
    if (p <= 0) return 0;
    // It is built before the steps so that Abschliessen can judge whatever code they leave against
    // p.
    Regelcode code(t);
    const int f = FigurSchonenSchritte(t, p, code);
    code.Abschliessen(f, p);
    return f;
}

int DolleBlankPruefen(Tisch& t, int p) {
    const int s = t.AmZug;
    // This runs only for a trump p when GegnerTrumpfMoeglich answers -1, the HerzZehn rule is -1,
    // the seat holds exactly two trumps, Spielart is 1 to 4 and p is not of pig rank. Otherwise
    // the answer is 0.
    if (p <= 0 || GegnerTrumpfMoeglich(t) != -1 || !IstTrumpf(t, p) || t.Regeln.HerzZehn != -1) return 0;
    if (t.Zensus.EigeneTruempfe != 2 || t.Spielart < 1 || t.Spielart > 4 || RangDer(t, p) == SchweinRang) return 0;

    Regelcode code(t);
    int ergebnis = 0;
    {
        Vorausschau v(t);
        v.Beiseite(p);
        // With p set aside, o is the seat's other trump. The check goes on only if o is worth 10
        // and ranks above 100.
        const int o = HoechsteKarteFinden(t, s, t.Spielart);
        if (Augen(t, o) == 10 && RangDer(t, o) > 100) {
            const int j = FarbRangImSpielZaehlen(t, t.Spielart, SchweinRang);
            const int dollen = FarbRangImSpielZaehlen(t, t.Spielart, DolleRang);
            // With exactly one pig-rank card in play, the cheapest plain card is led, or p when
            // there is none. Otherwise, when two or more Dollen are in play, o is led.
            if (dollen >= 2 || j == 1) {
                if (j == 1) {
                    ergebnis = BilligsteFehlkarteFinden(t, s);
                    if (ergebnis > 0) {
                        code.Setzen("DB01");
                        Erklaeren(t, Kanal::Box, kDolle, "DB01",
                                  "Spiele lieber Farbkarte aus, als Dolle blankzu spielen! Joker ist noch im Spiel, so "
                                  "aß ich mich auch nicht traue , die Dolle ausszuspielen!");
                    } else {
                        ergebnis = p;
                        Erklaeren(t, Kanal::Box, kDolle, "DB02",
                                  "Spiele Dolle blank, weil Joker noch im Spiel und ich auch nicht besseres mehr zum "
                                  "Ausspielen habe!");
                    }
                } else {
                    ergebnis = o;
                    code.Setzen("DB03");
                    Erklaeren(t, Kanal::Box, kDolle, "DB03", "Spiele Dolle lieber aus anstatt sie blankzuspielen!");
                }
            }
        }
    }
    // An answer of p, from DB02, or of 0 sets no new code, so the earlier code is put back.
    code.Abschliessen(ergebnis, p);
    return ergebnis;
}

}  // namespace dozo
