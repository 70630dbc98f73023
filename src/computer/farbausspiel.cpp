// Lead rules that lead plain-suit cards: aces of suits not yet led, the top
// card nobody can ruff, singletons to become void, suits a partner can ruff,
// the partner's ace suit, a long suit, and plain cards when the opponents hold
// no trump or the seat's last trump should stay.
#include "computer/farbausspiel.h"

#include <string>

#include "computer/ausspielhilfe.h"
#include "computer/erklaerung.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

using namespace ausspiel;

namespace {

const char* const kRoutine = "AusspielWaehlen";

// Wissen.Lage is indexed by suit class (1..7, as the census fills it).
Farblage& Lage(Tisch& t, int klasse) { return t.Wissen.Lage[static_cast<std::size_t>(klasse)]; }

// A single ace is led only when no opponent is known to be void in its suit
// or has thrown a card of it; the daring variant, for a seat that knows its
// own party, allows one such discard while the suit is still long.
bool GegnerLassenAsDurch(Tisch& t, int s, int c, bool riskant) {
    // Only seats other than s that are not its partners are tested.
    for (int k = 1; k <= 4; ++k) {
        if (k == s || Partner(t, s, k)) continue;
        const bool frei = t.Wissen.FarbeFrei[s][k][c] != 0;
        const int abwuerfe = t.Wissen.FehlAbwuerfe[k][c];
        // A daring call still gets the cautious test while PV(t, s, s) is 0; then any void or any
        // discard blocks the ace. Otherwise a void, two or more discards, at most one ace of the
        // suit in play, or fewer than six cards still in play block it.
        if (!riskant || PV(t, s, s) == 0) {
            if (frei || abwuerfe > 0) return false;
        } else if (frei || abwuerfe >= 2 || FarbArtImSpielZaehlen(t, c, As) <= 1 || Lage(t, c).NochImSpiel < 6) {
            return false;
        }
    }
    return true;
}

// Three stages: exactly one single-ace suit, several single-ace suits (shortest wins), then a suit
// holding both aces. Aces are counted only in suits not yet led, and the trump class is skipped.
int AsWaehlen(Tisch& t, int s, bool riskant) {
    auto sitz = [s] { return std::to_string(s); };
    const char* const code = riskant ? "VH014" : "VH004";
    int asse[5] = {};
    for (int c = 1; c <= 4; ++c)
        if (t.Wissen.FarbeAngespielt[c] == 0) asse[c] = FarbArtZaehlen(t, s, c, As);

    int einzeln[5] = {};
    int zahl = 0;
    for (int c = 1; c <= 4; ++c)
        if (c != t.Spielart && asse[c] == 1) einzeln[zahl++] = c;

    if (zahl == 1) {
        const int c = einzeln[0];
        const int karte = KarteMitArtFinden(t, s, c, As);
        const int laenge = FarbeZaehlen(t, s, c);
        const bool farbspiel = t.Spielart <= 4;
        // A lone ace in a suit of six or more cards, or five in a suit game, is kept. Class 2 is
        // capped at three cards in a suit game and four otherwise. A rejection here returns 0 at
        // once, so the double-ace stage is never tried.
        if (laenge >= 6 || (laenge == 5 && farbspiel)) return 0;
        if (c == 2 && ((laenge >= 3 && farbspiel) || (laenge >= 4 && !farbspiel))) return 0;
        if (!GegnerLassenAsDurch(t, s, c, riskant)) return 0;
        Erklaeren(t, Kanal::Titel, kRoutine, code, [&] {
            return riskant ? std::string("As riskieren!") : "Spieler" + sitz() + " hat sein einziges As ausgespielt!";
        });
        return karte;
    }

    if (zahl >= 2) {
        int beste = 0;
        int besteZahl = 5;
        for (int k = 0; k < zahl; ++k) {
            const int c = einzeln[k];
            // Class 2 counts two cards longer. Because besteZahl starts at 5, only n < 5
            // qualifies: class 2 with three cards gives 5 and is never chosen. On a tie the
            // earlier class stays.
            const int n = FarbeZaehlen(t, s, c) + (c == 2 ? 2 : 0);
            if (n < besteZahl) {
                besteZahl = n;
                beste = c;
            }
        }
        // All single-ace suits may reach 5 or more, which leaves beste at 0 and falls through to
        // the double aces.
        if (beste > 0) {
            Erklaeren(t, Kanal::Titel, kRoutine, riskant ? "VH014b" : "VH004b", [&] {
                return "Spieler" + sitz() + " hat sein am wenigsten besetzte einfache As ausgespielt!";
            });
            return KarteMitArtFinden(t, s, beste, As);
        }
    }

    // Double aces always get the cautious test, even for the daring variant. Suits of five or more
    // cards, and class 2 with three or more, are skipped.
    for (int c = 1; c <= 4; ++c) {
        if (c == t.Spielart || asse[c] != 2) continue;
        const int laenge = FarbeZaehlen(t, s, c);
        if (laenge >= 5 || (c == 2 && laenge >= 3)) continue;
        if (!GegnerLassenAsDurch(t, s, c, false)) continue;
        Erklaeren(t, Kanal::Titel, kRoutine, riskant ? "VH014c" : "VH004c",
                  [&] { return "Spieler" + sitz() + " hat nur irgendein  D o p p e l - A s  ausgespielt!"; });
        return KarteMitArtFinden(t, s, c, As);
    }
    return 0;
}

// Every other seat takes the true parties of the leader and of the partner
// who will ruff into its beliefs.
void ParteienOffenlegen(Tisch& t, int s, int partner, bool hinterhand) {
    // The beliefs are overwritten with the seats' real parties. A message is sent only where a
    // belief actually changes. The code is VH011a for the partner in fourth seat and VH012a
    // otherwise.
    const int ps = t.Spieler[s].Partei;
    const int pp = t.Spieler[partner].Partei;
    const char* const rufzeichen = hinterhand ? "!" : "";
    const char* const code = hinterhand ? "VH011a" : "VH012a";
    for (int d = 1; d <= 4; ++d) {
        if (d == s) continue;
        int& ueberS = t.Wissen.ParteiVermutung[d][s];
        if (ueberS != ps) {
            ueberS = ps;
            Erklaeren(t, Kanal::Box, kRoutine, code, [&] {
                return "Spieler" + std::to_string(d) + " vermutet Ausspieler " + std::to_string(s) +
                       "der Fehlkarte in der Partei " + std::to_string(ps) + rufzeichen;
            });
        }
        int& ueberP = t.Wissen.ParteiVermutung[d][partner];
        if (ueberP != pp) {
            ueberP = pp;
            Erklaeren(t, Kanal::Box, kRoutine, code, [&] {
                return "Spieler" + std::to_string(d) +
                       (hinterhand ? " vermutet in Hinterhand stechenden Partner" : " vermutet stechenden Partner") +
                       std::to_string(partner) + " des Ausspielers" + std::to_string(s) +
                       " der Fehlkarte in der Partei " + std::to_string(pp) + rufzeichen;
            });
        }
    }
}

// The leader's code is what it proposed; its boxes must not take its place.
class CodeMerken {
public:
    // The constructor copies Regelcode and the destructor restores it. Scoping an instance around
    // ParteienOffenlegen undoes the codes its messages record.
    explicit CodeMerken(Tisch& t) : t_(t), code_(t) {}
    ~CodeMerken() { code_.Zuruecklegen(t_); }

private:
    Tisch& t_;
    Codemerker code_;
};

}  // namespace

int AsAusspielen(Tisch& t, int sitz) { return AsWaehlen(t, sitz, false); }

int AsRiskieren(Tisch& t, int sitz) { return AsWaehlen(t, sitz, true); }

int UnstechbareHoechsteAusspielen(Tisch& t, int s) {
    // Any foreign trump left stops the rule, except when Spielart is 8.
    if (t.Zensus.FremdeTruempfe != 0 && t.Spielart != 8) return 0;
    for (int c = 1; c <= 4; ++c) {
        if (!IstFehlfarbe(t, c)) continue;
        // The seat's card ranked as the highest still in play wins. The first plain class in order
        // 1..4 that has one decides.
        const int karte = KarteMitRangFinden(t, s, c, Lage(t, c).HoechsteImSpiel);
        if (karte > 0) return karte;
    }
    return 0;
}

int KleinsteSingleAusspielen(Tisch& t, int s) {
    // Never in a solo, during an active Hochzeit, or when ParteienVermutet returns -1.
    if (t.SoloSpiel != 0 || t.HochzeitAktiv != 0 || ParteienVermutet(t) == -1) return 0;
    int ergebnis = 0;
    for (int c = 4; c >= 1; --c) {
        // The class must be plain and not yet led, and the seat must hold exactly one card of it.
        // Every other seat must have at least one recorded discard in it.
        if (!IstFehlfarbe(t, c) || t.Wissen.FarbeAngespielt[c] != 0 || FarbeZaehlen(t, s, c) != 1) continue;
        bool alleAbgeworfen = true;
        for (int j = 1; j <= 4; ++j)
            if (j != s && t.Wissen.FehlAbwuerfe[j][c] == 0) alleAbgeworfen = false;
        if (!alleAbgeworfen) continue;
        const int karte = BilligsteKarteFinden(t, s, c);
        // Classes run from 4 down with a strict <, so on equal Augen the higher class is kept.
        if (ergebnis == 0 || Augen(t, karte) < Augen(t, ergebnis)) ergebnis = karte;
    }
    return ergebnis;
}

int StechfarbeMitZangeAusspielen(Tisch& t, int s) {
    const int dh = Dritthand(s);
    const int hh = Hinterhand(s);
    int ergebnis = 0;
    const char* text = nullptr;
    const char* code = nullptr;
    // Each qualifying partner and suit overwrites the result, so the last match in seat-then-class
    // order decides.
    for (int i = 1; i <= 4; ++i) {
        if (!Partner(t, s, i) || (i != hh && i != dh)) continue;
        for (int c = 1; c <= 4; ++c) {
            if (!IstFehlfarbe(t, c) || t.Wissen.FarbeFrei[s][i][c] != -1 || HatFarbe(t, s, c) != -1) continue;
            const char* grund = nullptr;
            const char* nummer = nullptr;
            if (i == hh) {
                grund = "Warf Stechfarbe, da Partner in HH blank. Gegner sind in der Zange!";
                nummer = "VH008a";
            } else if (Partner(t, s, hh)) {
                grund = "Warf Stechfarbe, da Partner in DH blank und Solist in der Zange!";
                nummer = "VH008b";
            } else if (t.Wissen.FarbeFrei[s][hh][c] == -1) {
                // With the fourth-seat opponent also void, the suit is led only while
                // TrumpfFrei[s][hh] is nonzero.
                if (t.Wissen.TrumpfFrei[s][hh] == 0) continue;
                grund = "Warf Stechfarbe, da Partner in DH blank und HH nicht mehr stechen kann!";
                nummer = "VH008c";
            } else {
                grund = "Warf Stechfarbe, da Partner in DH blank und HH bedienen muß!";
                nummer = "VH008d";
            }
            ergebnis = Lage(t, c).EigeneHoechste;
            text = grund;
            code = nummer;
        }
    }
    // Only the reason of the card finally kept is recorded.
    if (ergebnis > 0) Erklaeren(t, Kanal::Titel, kRoutine, code, text);
    return ergebnis;
}

int PartnerInFarbeSpielen(Tisch& t) {
    const int s = t.AmZug;
    int farbe = 0;
    for (int i = 1; i <= 4; ++i) {
        if (Partner(t, s, i)) {
            // The partner's real aces: more than a player could know.
            for (int c = 1; c <= 4; ++c)
                if (IstFehlfarbe(t, c) && Lage(t, c).FremdeAnzahl > 3 && FarbArtZaehlen(t, i, c, As) == 2) farbe = c;
        } else if (t.Spieler[i].Stichaugen == 0) {
            // A non-partner with no trick points yet ends the rule with 0.
            return 0;
        }
    }
    return farbe > 0 ? WertvollsteKarteFinden(t, s, farbe) : 0;
}

int StechfarbeFuerHinterhandAusspielen(Tisch& t) {
    const int s = t.AmZug;
    const int hh = Hinterhand(s);
    if (!Partner(t, s, hh) || t.Wissen.TrumpfFrei[s][hh] == -1) return 0;
    for (int c = 1; c <= 4; ++c) {
        // Any nonzero FarbeFrei value for fourth seat qualifies, not only a known void (-1).
        if (!IstFehlfarbe(t, c) || t.Wissen.FarbeFrei[s][hh][c] == 0 || HatFarbe(t, s, c) != -1) continue;
        // The card is read first. The inner block restores Regelcode before returning, so this
        // rule records no code of its own.
        const int karte = Lage(t, c).EigeneHoechste;
        {
            CodeMerken merken(t);
            ParteienOffenlegen(t, s, hh, true);
        }
        return karte;
    }
    return 0;
}

int StechfarbeFuerPartnerAusspielen(Tisch& t) {
    const int s = t.AmZug;
    int b = 0;
    // The first partner in seat order is taken.
    for (int i = 1; i <= 4 && b == 0; ++i)
        if (Partner(t, s, i)) b = i;
    if (b == 0 || t.Wissen.TrumpfFrei[s][b] == -1) return 0;
    for (int c = 1; c <= 4; ++c) {
        if (!IstFehlfarbe(t, c) || t.Wissen.FarbeFrei[s][b][c] == 0 || HatFarbe(t, s, c) != -1) continue;
        bool offen = true;
        for (int o = 1; o <= 4; ++o)
            if (o != s && o != b && !Partner(t, s, o) && t.Wissen.FarbeFrei[s][o][c] == -1) offen = false;
        if (!offen) continue;
        const Farblage& l = Lage(t, c);
        // With two or more outstanding cards the highest goes, otherwise the lowest. For example,
        // FremdeAnzahl 1 leads EigeneNiedrigste.
        const int karte = l.FremdeAnzahl >= 2 ? l.EigeneHoechste : l.EigeneNiedrigste;
        {
            CodeMerken merken(t);
            ParteienOffenlegen(t, s, b, false);
        }
        return karte;
    }
    return 0;
}

int Freispielen(Tisch& t) {
    const int s = t.AmZug;
    if (t.Spieler[s].Partei == Solist) return 0;
    int ergebnis = 0;
    // Classes 4 down to 2 only; class 1 is never a candidate.
    for (int c = 4; c >= 2; --c) {
        if (c == t.Spielart) continue;
        const Farblage& l = Lage(t, c);
        // An untouched suit, counted as in a deal with nines.
        if (l.NochImSpiel != (c == 2 ? 6 : 8) || l.EigeneAnzahl != 1) continue;
        const int karte = l.EigeneNiedrigste;
        // Cards of 10 Augen or more are kept back. The cheapest wins, and on ties the higher class
        // stays.
        if (karte <= 0 || Augen(t, karte) >= 10) continue;
        if (ergebnis == 0 || Augen(t, karte) < Augen(t, ergebnis)) ergebnis = karte;
    }
    return ergebnis;
}

int GegnerOhneTrumpfAusspielen(Tisch& t) {
    const int s = t.AmZug;
    // The seat must have TrumpfFrei[s][s] at 0 and PV above 0. Every non-partner must be known
    // trump-free.
    if (t.Wissen.TrumpfFrei[s][s] != 0 || PV(t, s, s) <= 0) return 0;
    for (int i = 1; i <= 4; ++i)
        if (i != s && !Partner(t, s, i) && t.Wissen.TrumpfFrei[s][i] != -1) return 0;

    for (int c = 1; c <= 4; ++c) {
        if (!IstFehlfarbe(t, c) || HatFarbe(t, s, c) != -1) continue;
        bool alleFrei = true;
        for (int i = 1; i <= 4; ++i)
            if (i != s && !Partner(t, s, i) && t.Wissen.FarbeFrei[s][i][c] != -1) alleFrei = false;
        if (!alleFrei) continue;
        Erklaeren(t, Kanal::Titel, kRoutine, "VH018", "Spiele höchste Karte der Farbe aus, die Gegner nicht haben!");
        return Lage(t, c).EigeneHoechste;
    }
    // Fallback order: a suit all opponents are void in, any held plain suit, a trump ranked
    // neither 32 nor 0x4000, then the ace of class Spielart.
    for (int c = 1; c <= 4; ++c) {
        if (!IstFehlfarbe(t, c) || HatFarbe(t, s, c) != -1) continue;
        Erklaeren(t, Kanal::Titel, kRoutine, "VH018b", "Spiele höchste Karte irgendeiner Farbe aus!");
        return Lage(t, c).EigeneHoechste;
    }
    for (int i = t.ErsterSlot(s); i <= t.LetzterSlot(s); ++i) {
        if (!ImBlattVon(t, s, i) || RangDer(t, i) == 32 || RangDer(t, i) == 0x4000) continue;
        Erklaeren(t, Kanal::Titel, kRoutine, "VH018c", "Spiele höchsten Trumpf aus, der keine Figur ist!");
        return i;
    }
    // VH018d is recorded only when that card exists. Otherwise 0 returns with no code.
    const int fuchs = KarteMitArtFinden(t, s, t.Spielart, As);
    if (fuchs > 0) Erklaeren(t, Kanal::Titel, kRoutine, "VH018d", "Spiele kleinste Figur aus!");
    return fuchs;
}

int FehlStattLetztemTrumpfAusspielen(Tisch& t) {
    // Applies only with exactly two trumps in play, one of them the seat's own, and
    // KannTrumpfAbziehen at 0.
    if (t.Zensus.TruempfeImSpiel != 2 || t.Zensus.EigeneTruempfe != 1 || KannTrumpfAbziehen(t) != 0) return 0;
    return BilligsteFehlkarteFinden(t, t.AmZug);
}

int LangeFarbeAusspielen(Tisch& t) {
    const int s = t.AmZug;
    // Only a seat that believes it has no partner plays a long suit.
    for (int i = 1; i <= 4; ++i)
        if (Partner(t, s, i)) return 0;
    int ergebnis = 0;
    for (int c = 1; c <= 4; ++c) {
        if (!IstFehlfarbe(t, c)) continue;
        const Farblage& l = Lage(t, c);
        // More than half of what is still in play: with 5 in play the seat needs 3 (3 > 2.5).
        if (!(l.EigeneAnzahl > l.NochImSpiel / 2.0)) continue;
        // An eighth of the top card's order, halves to the even neighbour.
        const int wert = RangDer(t, l.EigeneHoechste);
        int v = wert / 8;
        const int rest = wert % 8;
        // Worked values: 100 gives 12 remainder 4, and 12 is even, so v stays 12. 108 gives 13
        // remainder 4, so v becomes 14. 13 gives 1 remainder 5, so v becomes 2.
        if (rest > 4 || (rest == 4 && v % 2 == 1)) ++v;
        const int m = NiedrigsteHoehereFinden(t, s, c, v);
        // A later class with a match replaces an earlier one.
        if (m > 0) ergebnis = m;
    }
    return ergebnis;
}

}  // namespace dozo
