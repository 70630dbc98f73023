// Ruff or discard in third position: two cards lie, only the fourth seat
// plays after this one.
#include <string>

#include "computer/stechen.h"
#include "computer/trumpf.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

using namespace trumpfdetail;

namespace {

// Every reason this routine can show, keyed by code; it is handed to Stechwahl together with the
// codes in each call below.
const Grundtafel Gruende = {
    {"DH152", "Gestochener Stich gehört zwar Feind. HH kann aber überstechen! Buttere daher!?!"},
    {"DH163", "Übersteche in DH den Stich mit meinem gerade so höheren Trumpf! HH(Freund) kann nicht überstechen!?!"},
    {"DH164", "Kann den gestochenen Stich nicht überstechen und HH(Freund) wohl auch nicht! Werfe kleinste Farbkarte ab!"},
    {"DH256", "Übersteche in DH den Stich mit meinem gerade so höheren Trumpf! Freund in HH hat die Farbe wohl noch!"},
    {"DH258", "Kann den gestochenen Stich nicht überstechen! Werfe kleinste Farbkarte ab!"},
    {"DH360", "Übersteche in DH den Stich mit meinem gerade so höheren Trumpf! HH(Feind) kann nicht überstechen!"},
    {"DH361", "Kann den gestochenen Stich nicht überstechen! Werfe kleinste Farbkarte ab!"},
    {"DH465", "Werfe Kleinste, da ich Stich (<15Augen) nicht nageln will!"},
    {"DH467", "Nagele gestochenen Stich, weil letzter Zähler der Mitspieler vom Spiel geworfen wurde und HH zu stechen droht!"},
    {"DH464", "Nagele gestochenen Stich, weil Zähler geworfen wurde und HH zu stechen droht!"},
    {"DH468", "Übersteche in DH den Stich mit meinem gerade so höheren Trumpf getreu dem Motto: Der dritte Mann so hoch er kann!"},
    {"DH469", "Kann den gestochenen Stich nicht überstechen und nicht nageln! Werfe kleinste Farbkarte ab!"},
    {"DH668", "Übersteche in DH den Stich mit meinem gerade so höheren Trumpf! HH muß die Farbe bedienen!"},
    {"DH669", "Kann den gestochenen Stich nicht überstechen! Werfe kleinste Farbkarte ab!"},
    {"DH118", "Gestochener Stich gehört zwar Feind. Er kann nun aber zum Freund werden, wenn ich ihm quasi als Mitgift eine Hohe zu seinem (unseren) Stich zulege anstelle von Stechen. Ich bin ja der Ausrufer der Hochzeit!"},
    {"DH119", "Übersteche und nagele in DH den Stich um unbedingt zu heiraten!"},
    {"DH121", "Übersteche in DH mit meinem gerade so höheren Trumpf um ggf. zu heiraten! Kann aber leider nicht nageln!"},
    {"DH133", "Kann Stich nicht überstechen und werfe daher ab, obwohl ich gerne geheiratet hätte!"},
    {"DH92", "Freund in HH hat die Farbe noch und wahrscheinlich auch Höhere! Buttere!?!"},
    {"DH94", "Steche in DH mit praktisch höchstem Trumpf! HH kann den Stich wohl nicht ohne ggf. zu stechen übernehmen!?!"},
    {"DH98", "Steche in DH mit praktisch höchstem Trumpf! HH hat die Farbe nicht, aber auch keinen Trumpf mehr!"},
    {"DH101", "Nagele ungestochenen Stich, weil ich sonst Zähler abwerfen würde! Praktisch kleinster Trumpf ist im übrigen ja auch ein Zähler!"},
    {"DH100", "Steche mit prak. wertkl. Trumpf, weil ich sonst einen Zähler abwerfen würde!"},
    {"DH102", "Nagele Stich (<15Augen) nicht und werfe kleinste Farbkarte ab!"},
    {"DH099", "Nagele ungestochenen Stich, weil Zähler im Stich liegen und HH zu stechen droht!"},
    {"DH0110", "Werfe Kleinste, die kein Zähler ist, da ich Stich (<15Augen) nicht nageln kann und Stechen nur mit Zähler möglich wäre!"},
    {"DH0108", "Steche mit prak. wertkl. Trumpf, da ich sonst einen Zähler abwerfen würde!"},
    {"DH106", "Steche mit prak. wertkl. Trumpf, der kein Zähler ist, obwohl ich nicht nageln kann!"},
    {"DH104", "Steche mit prak. wertkl. Trumpf, da Zähler im Stich liegen, auch wenn ich nicht nageln kann!"},
    {"DH96", "Steche in DH mit praktisch höchstem Trumpf! HH kann den Stich wohl nicht übernehmen, weil er nicht blank in der ausgespielten Farbe ist!"},
    {"DH86", "Stich gehört zwar Feind. Er kann nun aber zum Freund werden, wenn ich ihm quasi als Mitgift eine Hohe zulege. Ich bin ja der Ausrufer der Hochzeit!"},
    {"DH087", "Steche mit werth. Trumpf in DH den Stich um unbedingt Partner von HH zu werden!"},
    {"DH088", "Steche und nagele in DH den Stich um unbedingt zu heiraten!"},
    {"DH089", "Steche in DH mit meinem gerade so höheren Trumpf um ggf. zu heiraten! Kann aber leider nicht nageln!"},
    {"DH090", "Werfe Kleinste, da ich Stich nicht übernehmen kann! Falle daher leider als Partner des Hochzeiters aus!"},
    {"DH78", "Werfe in DH Höchste ab und versteche meinen letzten Trumpf (Fuchs) nicht, da er z.Z. höchster Trumpf des Spiels ist!"},
    {"DH83", "Werfe in DH Höchste ab und versteche meinen letzten Trumpf (Fuchs) nicht, da die Mitspieler kein Trumpf mehr haben!"},
    {"DH82", "Versteche in DH Fuchs ruhig auf den Stich meiner Partei ehe er mir weggefangen wird!"},
    {"DH47", "Werfe in DH Höchste ab, da der Stich meiner Partei gehört und HH mein Partner ist!"},
    {"DH66", "Werfe in DH Höchste ab, da der gestochene Stich meiner Partei gehört und HH weder bedienen noch stechen kann!"},
    {"DH72", "Nagele gestochenen Stich meiner Partei nicht, da der Stich nicht zwei Zähler enthält und werfe stattdessen kleinste Farbkarte ab!?!"},
    {"DH70", "Nagele gestochenen Stich, weil 2 Zähler geworfen wurden!?!"},
    {"DH74", "Kann gestochenen Stich meiner Partei nicht nageln, HH kann überstechen! Werfe kleinste Farbkarte ab!"},
    {"DH63", "Werfe in DH Höchste ab, da der gestochene Stich meiner Partei gehört und HH bedienen muß!"},
    {"DH54", "Werfe in DH Höchste ab, da der Stich meiner Partei gehört und HH weder bedienen noch stechen kann!"},
    {"DH57", "Nagele ungestochenen Stich meiner Partei nicht, da der Stich nicht zwei Zähler enthält und werfe stattdessen kleinste Farbkarte ab!?!"},
    {"DH56", "Nagele ungestochenen Stich meiner Partei, weil 2 Zähler geworfen wurden und HH zu stechen droht!"},
    {"DH60", "Kann Stich meiner Partei nicht nageln, HH droht zu stechen! Werfe kleinste Farbkarte ab!"},
    {"DH52", "Steche in DH den Stich meiner Partei mit meinem letzten Trumpf! Die Höchste der Farbe wird wohl in HH(Feind) liegen!"},
    {"DH50", "Werfe in DH Höchste ab und steche nicht, da der ungestochene Stich bisher meiner Partei gehört und HH bedienen muß!"},
    {"DH01", "Werfe in DH Höchste ab und steche nicht, da der Stich bisher meiner Partei gehört!"},
    {"DH04", "Lege in DH prak. werthöchsten Trumpf, da HH in meiner Partei ist und ich nur noch Trumpf habe!"},
    {"DH34", "Werfe in DH Höchste ab, da der gestochene Stich meiner Partei gehört und HH weder bedienen noch stechen kann!"},
    {"DH39", "Nagele gestochenen Stich meiner Partei nicht, da der Stich nicht zwei Zähler enthält und werfe stattdessen kleinste Farbkarte ab!?!"},
    {"DH38", "Nagele gestochenen Stich meiner Partei, weil 2 Zähler geworfen wurden und HH überstechen kann!"},
    {"DH42", "Kann gestochenen Stich meiner Partei nicht nageln, HH kann überstechen! Werfe kleinste Farbkarte ab!"},
    {"DH32", "Werfe in DH Höchste ab, da der gestochene Stich meiner Partei gehört und HH bedienen muß!"},
    {"DH21", "Werfe in DH Höchste ab, da der Stich meiner Partei gehört und HH weder bedienen noch stechen kann!"},
    {"DH25", "Nagele Stich nicht, da der Stich nicht zwei Zähler enthält und werfe stattdessen kleinste Farbkarte ab, da ein Gegner fast so viele Trümpfe hat wie ich!"},
    {"DH027", "Nagele Stich nicht, da der Stich nicht zwei Zähler enthält und werfe stattdessen prak. wertkl. Trumpf, da ich nur noch Zähler neben Trumpf habe!"},
    {"DH26", "Nagele Stich nicht, da der Stich nicht zwei Zähler enthält und werfe stattdessen prak. wertkl. Trumpf, da ich nur noch Trumpf habe!"},
    {"DH024", "Nagele Stich nicht, da der Stich nicht zwei Zähler enthält und werfe stattdessen prak. wertkl. Trumpf, da ich sowieso eine längere Trumpffarbe als die Gegner habe!?!"},
    {"DH23", "Nagele ungestochenen Stich meiner Partei, weil 2 Zähler geworfen wurden und HH zu stechen droht!"},
    {"DH28", "Steche in DH mit praktisch höchstem Trumpf, da Zähler im Stich liegen und HH zu stechen droht!"},
    {"DH29", "Steche in DH mit praktisch höchstem Trumpf, der kaum Augen hat, da HH zu stechen droht!"},
    {"DH30", "Werfe kleinste Farbkarte ab, da mein praktisch höchster Trumpf zu wertvoll ist!"},
    {"DH31", "Steche mit prak. wertkl. Trumpf, da ich sonst einen Zähler abwerfen würde!"},
    {"DH20", "Steche in DH den Stich meiner Partei! Die Höchste der Farbe wird wohl in HH(Feind) liegen!"},
    {"DH18", "Werfe in DH Höchste ab und steche nicht, da der ungestochene Stich bisher meiner Partei gehört und HH bedienen muß!"},
};

// True when seat x holds a card of class klasse ranked above w, going by NiedrigsteHoehereFinden
// returning a positive slot. Since klasse is the winning card's class, after a ruff this asks
// about trumps.
bool KannSchlagen(Tisch& t, int x, int klasse, int w) {
    return NiedrigsteHoehereFinden(t, x, klasse, w) > 0;
}

}  // namespace

// Returns a slot or 0. The checks run by whose trick it is (the leader's believed party), then
// ruffed or not, then an open marriage, then what HH can do. Two branches return 0 on purpose.
int StechenOderAbwerfenDH(Tisch& t) {
    const int s = t.AmZug;
    // Exactly two cards in the trick makes this the third seat.
    if (s < 1 || s > 4 || t.StichKartenzahl != 2) return 0;
    // wahl supplies the candidate cards k (smear card, smear trump, smallest trump, cheapest plain
    // card, just-higher trump) that the returns below choose from.
    Stechwahl wahl(t, Gruende);
    const Stechkandidaten& k = wahl.Kandidaten();
    const int led = t.AngespielteFarbe;
    const int trumpf = t.Spielart;
    const auto& pv = t.Wissen.ParteiVermutung[s];
    const int own = pv[s];
    const int hh = Nach(s, 1);
    const int f = t.Zensus.Stichfuehrer;
    // The card the trick leader laid; with no valid leader it is 0, which makes w and wKlasse 0 as
    // well.
    const int spitze = (f >= 1 && f <= 4) ? StichkarteFinden(t, f) : 0;
    const int w = Rang(t, spitze);
    const int wKlasse = spitze > 0 ? t.Platz(spitze).Farbklasse : 0;
    // nagel.Moeglich and nagel.Karte tell whether, and with which card, s can nail a trick won
    // with order w.
    const Nagelung nagel = NagelnMoeglich(t, s, w);
    const int stichwert = t.Zensus.Stichwert;
    const int stil = t.Einst.Spielstil[s];
    const int laune = t.Wissen.Risikolaune;

    // A look into the fourth seat's hand when it is not taken for a partner.
    const bool hhPartner = pv[hh] == own;
    // The same look into HH's real hand as in bedienen.cpp, but with the seat's style in the mood
    // bound. With laune 90, 3 finished tricks and stil 2, 90 < 93 holds, so a void HH is marked
    // with up to two foreign cards.
    if (!hhPartner) {
        const int fremde = t.Wissen.Lage[led].FremdeAnzahl;
        if (fremde <= 1 && FarbeZaehlen(t, hh, led) == 0) t.Wissen.FarbeFrei[s][hh][led] = -1;
        if (laune < t.FertigeStiche - stil + 92 && fremde <= 2 && FarbeZaehlen(t, hh, led) == 0)
            t.Wissen.FarbeFrei[s][hh][led] = -1;
    }
    // Read after the marks above, so they take effect at once.
    const bool hhFrei = t.Wissen.FarbeFrei[s][hh][led] == -1;
    const bool hhTrumpffrei = t.Wissen.TrumpfFrei[s][hh] == -1;
    // The open-marriage test from bedienen.cpp, written inline.
    const bool ehe = t.HochzeitAktiv == -1 && t.Klaerungsstich == 0 && t.HochzeitBedingung != 7;
    // Here a trick counts as ruffed when the winning card is a trump, unlike FarbeBedienen, which
    // tests for a class other than the led suit.
    const bool gestochen = wKlasse == trumpf;
    const int hoechsteDerFarbe = t.Wissen.Lage[led].HoechsteImSpiel;
    // Whether the seat looks at the fourth seat's hand at all when a club
    // queen or higher is winning: only in a daring mood.
    const bool hhPruefen = w < KreuzdameRang || laune - stil > 50;
    // Always false when hhPruefen is false. A winning card ranked at KreuzdameRang or above is
    // then treated as safe from HH unless laune - stil exceeds 50 (laune 60 and stil 5 give 55 >
    // 50, so HH is checked).
    const bool hhSchlaegt = hhPruefen && KannSchlagen(t, hh, wKlasse, w);

    // The trick is not held by a believed partner, or s has no party belief (own 0); this covers
    // every branch up to the partner section.
    if (pv[f] != own || own == 0) {
        if (gestochen && !ehe) {
            // HH is a partner, void and still holding trumps, so it can over-ruff: smear when HH
            // can beat, otherwise try to overruff.
            if (hhPartner && hhFrei && !hhTrumpffrei) {
                if (hhSchlaegt) return wahl.SchmierOderTrumpf("DH152", "DH161");
                return wahl.HoeherOderFarbeOderTrumpf("DH163", "DH164", "DH232");
            }
            if (hhPartner) return wahl.HoeherOderFarbeOderTrumpf("DH256", "DH258", "DH259");
            // HH is outside the party but out of trumps, so an overruff cannot be answered.
            if (hhTrumpffrei) return wahl.HoeherOderFarbeOderTrumpf("DH360", "DH361", "DH362");
            // For a ruffed trick under 15 points, s nails only when no full counters remain
            // foreign and the trick holds at least 9. Example: stichwert 12 with
            // FremdeVolleZaehlen 0 nails.
            if (hhFrei && nagel.Moeglich && stichwert < 15) {
                if (FremdeVolleZaehlen(t, s) > 0 || stichwert < 9) return wahl.FarbeOderTrumpf("DH465", "DH466");
                return wahl.Karte("DH467", nagel.Karte);
            }
            // HH is void and the trick holds 15 points or more: nail it.
            if (hhFrei && nagel.Moeglich) return wahl.Karte("DH464", nagel.Karte);
            if (hhFrei) return wahl.HoeherOderFarbeOderTrumpf("DH468", "DH469", "DH570");
            return wahl.HoeherOderFarbeOderTrumpf("DH668", "DH669", "DH670");
        }
        // A ruffed trick during an open marriage: the announcer smears as dowry; the others try to
        // win it in order to marry, by nailing, by a just-higher trump, or else by discarding.
        if (gestochen) {
            if (own == RePartei) return wahl.Karte("DH118", k.Schmierkarte);
            if (nagel.Moeglich) return wahl.Karte("DH119", nagel.Karte);
            if (k.GeradeHoeherer > 0) return wahl.Karte("DH121", k.GeradeHoeherer);
            return wahl.FarbeOderTrumpf("DH133", "DH144");
        }
        if (!ehe) {
            if (hhPartner) {
                // Calls KannSchlagen directly, without the hhPruefen mood gate.
                if (KannSchlagen(t, hh, wKlasse, w)) return wahl.SchmierOderTrumpf("DH92", "DH93");
                return wahl.Karte("DH94", k.Schmiertrumpf);
            }
            if (hhFrei && hhTrumpffrei) return wahl.Karte("DH98", k.Schmiertrumpf);
            // HH is void, a nail is possible and the trick is under 15: the cheapest plain card
            // goes only at 9 points or less. Otherwise s ruffs with the smallest trump if it has 9
            // or less, and nails if not.
            if (hhFrei && nagel.Moeglich && stichwert < 15) {
                if (Augen(t, k.KleinsteFarbkarte) > 9) {
                    if (Augen(t, k.KleinsterTrumpf) > 9) return wahl.Karte("DH101", nagel.Karte);
                    return wahl.Karte("DH100", k.KleinsterTrumpf);
                }
                return wahl.FarbeOderTrumpf("DH102", "DH103");
            }
            if (hhFrei && nagel.Moeglich) return wahl.Karte("DH099", nagel.Karte);
            if (hhFrei && stichwert < 15) {
                if (Augen(t, k.KleinsterTrumpf) > 9) {
                    // Without a nail, a smallest trump over 9 points is kept back whenever the
                    // cheapest plain card has under 10.
                    if (Augen(t, k.KleinsteFarbkarte) < 10) return wahl.FarbeOderTrumpf("DH0110", "DH0111");
                    return wahl.Karte("DH0108", k.KleinsterTrumpf);
                }
                return wahl.TrumpfOderFarbe("DH106", "DH0107");
            }
            if (hhFrei) return wahl.TrumpfOderFarbe("DH104", "DH105");
            // HH must follow and is not a partner, so the smear trump goes on.
            return wahl.Karte("DH96", k.Schmiertrumpf);
        }
        // An unruffed trick in an open marriage: the announcer smears; others win it to marry,
        // using the smear trump when HH is believed to be RePartei.
        if (own == RePartei) return wahl.Karte("DH86", k.Schmierkarte);
        if (nagel.Moeglich) {
            if (pv[hh] == RePartei) return wahl.Karte("DH087", k.Schmiertrumpf);
            return wahl.Karte("DH088", nagel.Karte);
        }
        return wahl.HoeherOderFarbeOderTrumpf("DH089", "DH090", "DH91");
    }

    // The trick so far belongs to a believed partner.
    const int eigene = t.Zensus.EigeneTruempfe;
    // A single trump worth 11 points. The reasons for DH78 and DH83 cover holding it back when it
    // is the highest trump in play or no foreign trumps remain; otherwise it goes onto the
    // partner's trick.
    if (eigene == 1 && Augen(t, k.WertvollsterTrumpf) == 11) {
        if (Rang(t, k.WertvollsterTrumpf) == t.Wissen.Lage[trumpf].HoechsteImSpiel)
            return wahl.SchmierOderTrumpf("DH78", "DH79");
        if (t.Zensus.FremdeTruempfe < 1) return wahl.SchmierOderTrumpf("DH83", "DH84");
        return wahl.Karte("DH82", k.Schmiertrumpf);
    }
    if (eigene == 1) {
        if (hhPartner) return wahl.SchmierOderTrumpf("DH47", "DH48");
        if (gestochen && hhFrei && hhTrumpffrei) return wahl.SchmierOderTrumpf("DH66", "DH67");
        if (gestochen && hhFrei) {
            // No proposal: HH is void but is not shown able to beat (or was not checked), so the
            // choice is left to the caller.
            if (!hhSchlaegt) return 0;
            // Under 20 points the trick is not nailed; at 20 or more it is.
            if (nagel.Moeglich && stichwert < 20) return wahl.FarbeOderTrumpf("DH72", "DH73");
            if (nagel.Moeglich) return wahl.Karte("DH70", nagel.Karte);
            return wahl.FarbeOderTrumpf("DH74", "DH75");
        }
        if (gestochen) return wahl.SchmierOderTrumpf("DH63", "DH64");
        if (hhFrei && hhTrumpffrei) return wahl.SchmierOderTrumpf("DH54", "DH55");
        if (hhFrei) {
            if (nagel.Moeglich && stichwert < 20) return wahl.FarbeOderTrumpf("DH57", "DH58");
            if (nagel.Moeglich) return wahl.Karte("DH56", nagel.Karte);
            return wahl.FarbeOderTrumpf("DH60", "DH61");
        }
        // Reached only for an unruffed trick. A higher card of the led suit is still out (w below
        // HoechsteImSpiel), so the last trump goes on.
        if (w < hoechsteDerFarbe) return wahl.Karte("DH52", k.Schmiertrumpf);
        return wahl.SchmierOderTrumpf("DH50", "DH51");
    }
    // HH is a partner as well, so the trick stays with the party.
    if (hhPartner) return wahl.SchmierOderTrumpf("DH01", "DH04");
    if (gestochen) {
        if (hhFrei && hhTrumpffrei) return wahl.SchmierOderTrumpf("DH34", "DH35");
        if (hhFrei) {
            if (!hhSchlaegt) return 0;
            if (nagel.Moeglich && stichwert < 20) return wahl.FarbeOderTrumpf("DH39", "DH40");
            if (nagel.Moeglich) return wahl.Karte("DH38", nagel.Karte);
            return wahl.FarbeOderTrumpf("DH42", "HH43");
        }
        return wahl.SchmierOderTrumpf("DH32", "DH33");
    }
    if (hhFrei && hhTrumpffrei) return wahl.SchmierOderTrumpf("DH21", "DH22");
    // The same 20-point bound: below it s plays its smallest trump or a plain card instead of
    // nailing.
    if (hhFrei && nagel.Moeglich && stichwert < 20) {
        // A seat not taken for a partner that holds nearly as many trumps as
        // this one: keep the trumps, unless the only plain card is a counter.
        bool lang = false;
        // Uses actual trump counts: with 5 own trumps, a seat outside the party holding 4 sets
        // lang.
        for (int x = 1; x <= 4; ++x)
            if (x != s && pv[x] != own && FarbeZaehlen(t, x, trumpf) >= t.Wissen.Lage[trumpf].EigeneAnzahl - 1)
                lang = true;
        if (lang) {
            // The cheapest plain card goes only at 4 points or less; the choice between DH027 and
            // DH26 only records whether s still had a plain card.
            if (k.KleinsteFarbkarte > 0 && Augen(t, k.KleinsteFarbkarte) <= 4)
                return wahl.Karte("DH25", k.KleinsteFarbkarte);
            return wahl.Karte(k.KleinsteFarbkarte > 0 ? "DH027" : "DH26", k.KleinsterTrumpf);
        }
        return wahl.Karte("DH024", k.KleinsterTrumpf);
    }
    if (hhFrei && nagel.Moeglich) return wahl.Karte("DH23", nagel.Karte);
    // HH is void and more than 9 points lie in the trick: ruff high at once.
    if (hhFrei && stichwert > 9) return wahl.Karte("DH28", k.Schmiertrumpf);
    if (hhFrei) {
        // Thresholds under 5 points: a cheap smear trump first, then a cheap plain card, else the
        // smallest trump.
        if (Augen(t, k.Schmiertrumpf) < 5) return wahl.Karte("DH29", k.Schmiertrumpf);
        if (k.KleinsteFarbkarte > 0 && Augen(t, k.KleinsteFarbkarte) < 5) return wahl.Karte("DH30", k.KleinsteFarbkarte);
        return wahl.Karte("DH31", k.KleinsterTrumpf);
    }
    // As in the single-trump case: with a higher card of the suit still out, s ruffs the partner's
    // trick.
    if (w < hoechsteDerFarbe) return wahl.Karte("DH20", k.Schmiertrumpf);
    return wahl.SchmierOderTrumpf("DH18", "DH19");
}

}  // namespace dozo
