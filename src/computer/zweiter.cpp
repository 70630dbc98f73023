// Ruff or discard in second position: only the leader's card lies, two seats
// play after this one.
#include <string>

#include "computer/erklaerung.h"
#include "computer/stechen.h"
#include "computer/trumpf.h"
#include "computer/vorausschau.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

using namespace trumpfdetail;

namespace {

// Reason texts keyed by the codes that Entscheiden and Drohblock pass to wahl.
const Grundtafel Gruende = {
    {"ZH1622", "Buttere in ZH! Verlasse mich auf meine Partner in DH und HH! Wenigstens einer von ihnen hat die ausgespielte Farbe nicht und kann noch stechen!"},
    {"ZH1624", "Steche mit prakt. werth. Trumpf, da Partner in DH und HH Farbe wohl noch bedienen müssen!"},
    {"ZH1524", "Buttere als Ausrufer der Hochzeit! Wer den Stich nimmt, wird mein Partner!"},
    {"ZH1525", "Steche und nagele in ZH den Herz-Stich um unbedingt zu heiraten!"},
    {"ZH1526", "Steche und nagele in ZH den Stich um unbedingt zu heiraten, da nach mir einer blank ist!"},
    {"ZH1527", "Nehme prak. höchsten Trumpf und nagele Nicht, da kein großes Risiko besteht, den Stich nicht auch so zu gewinnen und zu heiraten!"},
    {"ZH1528", "Steche in ZH mit meinem gerade so höheren Trumpf um ggf. zu heiraten! Kann aber leider nicht nageln!"},
    {"ZH1529", "Werfe Kleinste, da ich Stich nicht übernehmen kann! Falle daher leider als Partner des Hochzeiters aus!"},
    {"ZH1531", "Werfe Kleinste, da ich Stich nicht übernehmen kann! Falle daher leider als Partner des Hochzeiters aus! Hätte eigentlich kleinste Farbkarte abgeworfen. Nehme prak. wertkl. Trumpf, da ich nur noch Trumpf habe!"},
    {"ZH1509", "Steche mit prakt. werth. Trumpf! Gegnerischer Ausspieler hoch im Stich! DH ist Partner u. HH (Feind) bedient ausgespielte Farbe!"},
    {"ZH1507", "Steche mit prakt. werth. Trumpf! HH (Feind) hat die Farbe nicht, aber auch keinen Trumpf mehr!"},
    {"ZH0697", "Nagele Stich nicht! Werfe kleinste Farbkarte ab! DH hat Farbe. HH droht zu stechen!"},
    {"ZH695", "Werfe meinen wertkleinsten Trumpf, da ich die paar Augen nicht nageln will! HH droht zu stechen!"},
    {"ZH689", "Nagele Stich, weil gegnerischer Ausspieler Zähler geworfen hat und HH zu stechen droht! DH hat Farbe noch."},
    {"ZH785", "Buttere in ZH! Mein Partner in DH ist blank in der Farbe und kann stechen!"},
    {"ZH904", "Steche nicht, da kein Zähler im Stich und HH ggf überstechen würde! Werfe kleinste Farbkarte ab!"},
    {"ZH902", "Steche nicht, da ich Zähler nicht opfern will und HH überstechen könnte! Werfe kleinste Farbkarte ab!"},
    {"ZH899", "Werfe meinen wertkleinsten Trumpf, da ich nicht nageln kann und HH zu stechen droht!"},
    {"ZH0068", "Steche mit prakt. werth. Trumpf! DH (Feind) kann weder bedienen noch stechen und HH ist mein Partner!"},
    {"ZH0050", "Steche mit prakt. werth. Trumpf! HH und DH sind nicht in meiner Partei, können aber nicht stechen, obwohl sie blank sind!"},
    {"ZH0058", "Nagele Stich nicht, da ich Zähler nicht blank spielen will! Werfe kleinste Farbkarte ab!"},
    {"ZH0054", "Werfe meinen wertkleinsten Trumpf, da ich die paar Augen nicht nageln will!"},
    {"ZH0051", "Nagele Stich, weil Zähler im Stich liegen und HH zu stechen droht!"},
    {"ZH0065", "Steche nicht, da kein Zähler im Stich und HH ggf überstechen würde! Werfe kleinste Farbkarte ab!"},
    {"ZH0062", "Steche nicht, da ich Zähler nicht opfern will! Werfe kleinste Farbkarte ab!"},
    {"ZH0061", "Werfe meinen wertkleinsten Trumpf, da nicht nageln kann und HH zu stechen droht!"},
    {"ZH0067", "Steche mit prakt. werth. Trumpf! DH kann nicht stechen und HH muß die Farbe bedienen!"},
    {"ZH151", "Nagele Stich nicht, da ich Zähler nicht blank spielen will! DH droht zu stechen! Werfe kleinste Farbkarte ab!"},
    {"ZH150", "Werfe meinen wertkleinsten Trumpf, da ich die paar Augen nicht nageln will! DH droht zu stechen!"},
    {"ZH069", "Nagele Stich, weil Zähler im Stich liegen und DH zu stechen droht!"},
    {"ZH258", "Steche nicht, da kein Zähler im Stich und DH ggf überstechen würde! Werfe kleinste Farbkarte ab!"},
    {"ZH254", "Steche nicht, da ich Zähler nicht opfern will und DH überstechen könnte! Werfe kleinste Farbkarte ab!"},
    {"ZH153", "Werfe meinen wertkleinsten Trumpf, da ich nicht nageln kann und DH zu stechen droht!"},
    {"ZH584", "Steche mit prakt. werth. Trumpf! Partner in HH ist blank, hat aber keinen Trumpf mehr!"},
    {"ZH585", "Buttere in ZH! Verlasse mich auf meinen Partner in HH, der blank in der Farbe ist!"},
    {"ZH587", "Steche mit prakt. werth. Trumpf, da DH (Feind) und Partner in HH die Farbe noch bedienen müssen!"},
    {"ZH470", "Steche mit prakt. werth. Trumpf! DH muß bedienen und HH ist zwar blank, hat aber keinen Trumpf!"},
    {"ZH262", "Nagele Stich nicht, da ich Zähler nicht blank spielen will! HH droht zu stechen! Werfe kleinste Farbkarte ab!"},
    {"ZH261", "Werfe meinen wertkleinsten Trumpf, da ich die paar Augen nicht nageln will! HH droht zu stechen!"},
    {"ZH260", "Nagele Stich, weil Zähler im Stich liegen und HH zu stechen droht! DH hat Farbe noch."},
    {"ZH468", "Steche nicht, da kein Zähler im Stich und HH ggf überstechen würde! DH hat Farbe noch. Werfe kleinste Farbkarte ab!"},
    {"ZH366", "Steche nicht, da ich Zähler nicht opfern will! HH droht zu überstechen! Werfe kleinste Farbkarte ab!"},
    {"ZH365", "Werfe meinen wertkleinsten Trumpf, da ich nicht nageln kann und HH zu stechen droht! DH hat Farbe noch."},
    {"ZH474", "Buttere als Ausrufer der Hochzeit! Wer den Stich nimmt, wird mein Partner!"},
    {"ZH475", "Steche und nagele in ZH den Stich um unbedingt zu heiraten!"},
    {"ZH576", "Steche in ZH mit meinem gerade so höheren Trumpf um ggf. zu heiraten! Kann aber leider nicht nageln!"},
    {"ZH577", "Werfe Kleinste, da ich Stich nicht übernehmen kann! Falle daher leider als Partner des Hochzeiters aus!"},
    {"ZH0581", "Steche nicht, da ich kein Risiko nicht eingehen will! Es sind ja höchstens noch drei bis vier dieser Farbe im Spiel. Werfe als Solist lieber eine einzelne Karte der Farbe ab, die ich als Solist noch nicht gesichtet habe!"},
    {"ZH0579", "Steche nicht, da ich kein Risiko eingehen will! Es sind ja höchstens noch zwei dieser Farbe im Spiel. Werfe als Solist lieber eine einzelne Karte der Farbe ab, die ich noch nicht gesichtet habe!"},
    {"ZH0580", "Steche nicht mit Fuchs, da ich dieses Risiko nicht eingehen will! Es sind ja höchstens noch zwei dieser Farbe im Spiel. Nehme daher nur zweitwertvollsten Trumpf!"},
    {"ZH582", "Steche mit prakt. werth. Trumpf, da DH und HH (Feinde) die Farbe wohl noch bedienen müssen!"},
    {"ZH0583", "Steche nicht mit Fuchs, da ich dieses Risiko nicht eingehen will! Es sind ja höchstens noch vier dieser Farbe im Spiel. Nehme daher nur zweitwertvollsten Trumpf!"},
    {"ZH0040", "Buttere in ZH! Partner in VH und DH, HH kann weder bedienen noch stechen!"},
    {"ZH0046", "Nehme prak. wertkl. Trumpf zum Anstechen, da HH (Feind) blank ist und stechen kann!"},
    {"ZH0049", "Steche mit prakt. werth. Trumpf, da Partner in VH nicht die Höchste der Farbe gelegt hat und HH bedienen muß!"},
    {"ZH047", "Buttere, weil der Stich meiner Partei gehört und HH die ausgesp. Farbe noch hat!"},
    {"ZH002", "Buttere in ZH! DH und HH können weder bedienen noch stechen, der Stich gehört meinem Partner!"},
    {"ZH004", "Nehme prak. wertkl. Trumpf zum Anstechen, da HH (Feind) blank ist und stechen kann!"},
    {"ZH0008", "Nehme erstmal prak. wertkl. Trumpf zum Anstechen, denn HH ist blank in der gefragten Farbe, hat aber keinen Trumpf! DH(Solist) wird mich wohl überstechen, weil Freund in HH sonst zu buttern droht!"},
    {"ZH005", "Buttere, weil Freund in HH die ausgesp. Farbe nicht hat aber stechen oder überstechen wird oder Solist in DH muß nageln, wenn er kann und will! Zwangslage für Solisten!"},
    {"ZH0010", "Nehme prak. wertkl. Trumpf zum Anstechen, da DH (Feind) blank ist und stechen kann, Freund in HH aber bedienen muß!"},
    {"ZH14", "Nagele Stich nicht, da ich Zähler nicht blank spielen will! DH droht zu stechen! Werfe kleinste Farbkarte ab!"},
    {"ZH013", "Werfe meinen wertkleinsten Trumpf, da ich die paar Augen nicht nageln will! DH droht zu stechen!"},
    {"ZH0012", "Nagele Stich meines Partners, weil Zähler im Stich liegen und DH zu stechen droht!"},
    {"ZH016", "Kann nicht nageln! Werfe kleinste Farbkarte ab, da DH (Feind) stechen kann!"},
    {"ZH021", "Steche mit prakt. werth. Trumpf, da Partner in VH nicht die Höchste der Farbe gelegt hat! Partner in HH hat keinen Trumpf mehr!"},
    {"ZH030", "Buttere, weil Freund in HH die ausgesp. Farbe nicht hat und stechen kann!"},
    {"ZH032", "Steche mit prakt. werth. Trumpf, da Partner in VH nicht die Höchste der Farbe gelegt hat und DH und HH bedienen müssen!"},
    {"ZH018", "Buttere, weil mein Partner in VH die Höchste der Farbe gelegt hat und Freund in HH sitzt!"},
    {"ZH033", "Buttere, weil der Stich meiner Partei gehört und HH weder bedienen noch stechen kann!"},
    {"ZH0036", "Nehme prak. wertkl. Trumpf zum Anstechen, da HH (Feind) blank ist und stechen kann!"},
    {"ZH0039", "Steche mit praktisch werthöchster Trumpfkarte, da Partner in VH nicht die Höchste der Farbe gelegt hat und Feinde in DH und HH bedienen müssen!"},
    {"ZH0037", "Buttere, weil der Stich meiner Partei gehört und Gegner die ausgesp. Farbe noch haben!"},
    {"ZH1629", "Steche statt mit praktisch werth. nunmehr mit augenmäßig werth. Trumpf, weil nur noch ein Schwein beim Schweinehirt in VH im Spiel!"},
};

// The nine codes of one threat block: a..d on the nailing side, e..i on the other.
struct Drohcodes {
    // A block reads only a..d when nailing is possible and only e..i when it is not, so callers
    // that know which side applies fill just that half.
    const char *a, *b, *c, *d, *e, *f, *g, *h, *i;
};

// A seat after this one may ruff: nail when the trick is worth it, else keep
// the trumps and throw small.
int Drohblock(Stechwahl& wahl, const Tisch& t, const Nagelung& nagel, const Drohcodes& c) {
    // Cards a trick worth under 10 eyes is not nailed with: when even the smallest trump counts
    // more than 4 eyes, the choice is a suit card or trump instead.
    const Stechkandidaten& k = wahl.Kandidaten();
    const int stichwert = t.Zensus.Stichwert;
    const bool kleinsterZaehler = Augen(t, k.KleinsterTrumpf) > 4;
    if (nagel.Moeglich) {
        if (stichwert < 10) {
            if (kleinsterZaehler) return wahl.FarbeOderTrumpf(c.a, c.b);
            return wahl.Karte(c.c, k.KleinsterTrumpf);
        }
        // The trick is worth 10 eyes or more and it can be nailed, so the nailing card is played.
        return wahl.Karte(c.d, nagel.Karte);
    }
    // Cannot nail: a cheap trick (under 10 eyes) gets a suit card or trump, a rich one the
    // smallest trump unless that trump is itself a counter.
    if (stichwert < 10) return wahl.FarbeOderTrumpf(c.e, c.f);
    if (kleinsterZaehler) return wahl.FarbeOderTrumpf(c.g, c.h);
    return wahl.Karte(c.i, k.KleinsterTrumpf);
}

// The practically most valuable trump again with the given card set aside.
int SchmiertrumpfOhne(Tisch& t, int sitz, int karte) {
    // The guard marks the card as played only for this call. The result is computed before the
    // destructor puts the card's place back, so the mark never outlives the call.
    Vorausschau v(t);
    v.Beiseite(karte);
    return SchmiertrumpfWaehlen(t, sitz);
}

// Returns the card chosen for the second seat, or 0 when there is nothing to propose. May write
// lasting void knowledge into t.Wissen.FarbeFrei on the way.
int Entscheiden(Tisch& t, Stechwahl& wahl) {
    const int s = t.AmZug;
    const int led = t.AngespielteFarbe;
    const int trumpf = t.Spielart;
    const Stechkandidaten& k = wahl.Kandidaten();
    const auto& pv = t.Wissen.ParteiVermutung[s];
    const int own = pv[s];
    // The seats at Nach offsets 3, 1 and 2 serve as the leader (VH), the third hand (DH) and the
    // fourth hand (HH).
    const int vh = Nach(s, 3), dh = Nach(s, 1), hh = Nach(s, 2);
    // Rank of the card now winning the trick, 0 without a valid Stichfuehrer; this drives the
    // nailing check and the comparisons with the suit's highest card.
    const int w = t.Zensus.Stichfuehrer >= 1 && t.Zensus.Stichfuehrer <= 4
                      ? Rang(t, StichkarteFinden(t, t.Zensus.Stichfuehrer))
                      : 0;
    const Nagelung nagel = NagelnMoeglich(t, s, w);
    const bool solo = t.SoloSpiel != 0;

    // A look into the hands of the seats still to play, when neither is
    // taken for a partner; what the seat learns it keeps for the game.
    const bool dhPartner = pv[dh] == own, hhPartner = pv[hh] == own;
    // Only when neither later seat is taken for a partner. A later seat holding none of the led
    // suit is marked void when at most one foreign card of the suit is left. It is also marked
    // when at most two are left and Risikolaune + 2·Spielstil < FertigeStiche + 92; for example,
    // 50 + 2·3 = 56 < 2 + 92 = 94.
    if (!dhPartner && !hhPartner) {
        const int fremde = t.Wissen.Lage[led].FremdeAnzahl;
        const int stil = t.Einst.Spielstil[s];
        for (const int x : {dh, hh}) {
            if (fremde <= 1 && FarbeZaehlen(t, x, led) == 0) t.Wissen.FarbeFrei[s][x][led] = -1;
            if (t.Wissen.Risikolaune + 2 * stil < t.FertigeStiche + 92 && fremde <= 2 && FarbeZaehlen(t, x, led) == 0)
                t.Wissen.FarbeFrei[s][x][led] = -1;
        }
    }
    // frei and trumpffrei read this seat's knowledge after the update above, so the marks just set
    // already steer the branches below.
    auto frei = [&](int x) { return t.Wissen.FarbeFrei[s][x][led] == -1; };
    auto trumpffrei = [&](int x) { return t.Wissen.TrumpfFrei[s][x] == -1; };
    // An open marriage: not yet clarified and with a condition other than 7.
    const bool ehe = t.HochzeitAktiv == -1 && t.Klaerungsstich == 0 && t.HochzeitBedingung != 7;
    const int hoechsteDerFarbe = t.Wissen.Lage[led].HoechsteImSpiel;

    // The leader is not taken for a partner, or this seat's own party is still unknown.
    if (pv[vh] != own || own == 0) {
        // Own party unknown, or both later seats are partners: outside a marriage, butter when a
        // later seat is void in the suit but still has trump, otherwise ruff high.
        if (own == 0 || (dhPartner && hhPartner)) {
            if (!ehe) {
                if ((frei(hh) && !trumpffrei(hh)) || (frei(dh) && !trumpffrei(dh)))
                    return wahl.SchmierOderTrumpf("ZH1622", "ZH1623");
                return wahl.Karte("ZH1624", k.Schmiertrumpf);
            }
            // Re in an open marriage is the announcer, who gives the trick away so that its taker
            // becomes the partner.
            if (own == RePartei) return wahl.Karte("ZH1524", k.Schmierkarte);
            if (nagel.Moeglich) {
                // On a led suit 2 (ZH1525 calls it the heart trick) the seat nails at once when it
                // can.
                if (led == 2) return wahl.Karte("ZH1525", nagel.Karte);
                if (frei(dh) || frei(hh)) return wahl.Karte("ZH1526", nagel.Karte);
                return wahl.Karte("ZH1527", k.Schmiertrumpf);
            }
            if (k.GeradeHoeherer > 0) return wahl.Karte("ZH1528", k.GeradeHoeherer);
            if (k.KleinsteFarbkarte > 0) return wahl.Karte("ZH1529", k.KleinsteFarbkarte);
            return wahl.Karte("ZH1531", k.KleinsterTrumpf);
        }
        // DH is a partner, and HH, the last seat, can only threaten a ruff if it is void in the
        // suit and still has trump.
        if (dhPartner) {
            if (!frei(hh)) return wahl.Karte("ZH1509", k.Schmiertrumpf);
            if (trumpffrei(hh)) return wahl.Karte("ZH1507", k.Schmiertrumpf);
            // nagel.Moeglich holds here, so Drohblock reads only the first four codes.
            if (nagel.Moeglich)
                return Drohblock(wahl, t, nagel, {"ZH0697", "ZH698", "ZH695", "ZH689", "", "", "", "", ""});
            if (frei(dh)) return wahl.SchmierOderTrumpf("ZH785", "ZH786");
            // Nailing was ruled out just above, so Drohblock reads only the last five codes.
            return Drohblock(wahl, t, nagel, {"", "", "", "", "ZH904", "ZH905", "ZH902", "ZH903", "ZH899"});
        }
        // DH can neither follow nor ruff, so only HH matters.
        if (frei(dh) && trumpffrei(dh)) {
            if (hhPartner) return wahl.Karte("ZH0068", k.Schmiertrumpf);
            if (frei(hh) && trumpffrei(hh)) return wahl.Karte("ZH0050", k.Schmiertrumpf);
            if (frei(hh))
                return Drohblock(wahl, t, nagel,
                                 {"ZH0058", "ZH0059", "ZH0054", "ZH0051", "ZH0065", "ZH0066", "ZH0062", "ZH0063", "ZH0061"});
            return wahl.Karte("ZH0067", k.Schmiertrumpf);
        }
        // DH (not a partner) is void and may still ruff: nail a rich trick, else keep trumps.
        if (frei(dh))
            return Drohblock(wahl, t, nagel,
                             {"ZH151", "ZH152", "ZH150", "ZH069", "ZH258", "ZH259", "ZH254", "ZH255", "ZH153"});
        // HH is a partner: ruff when it cannot help, butter when it can ruff, ruff when it must
        // follow.
        if (hhPartner) {
            if (frei(hh) && trumpffrei(hh)) return wahl.Karte("ZH584", k.Schmiertrumpf);
            if (frei(hh)) return wahl.SchmierOderTrumpf("ZH585", "ZH586");
            return wahl.Karte("ZH587", k.Schmiertrumpf);
        }
        if (frei(hh) && trumpffrei(hh)) return wahl.Karte("ZH470", k.Schmiertrumpf);
        if (frei(hh))
            return Drohblock(wahl, t, nagel,
                             {"ZH262", "ZH263", "ZH261", "ZH260", "ZH468", "ZH469", "ZH366", "ZH367", "ZH365"});
        // An open marriage with HH following suit: the announcer gives the trick away; any other
        // seat nails or overtrumps to marry, else throws small.
        if (ehe) {
            if (own == RePartei) return wahl.Karte("ZH474", k.Schmierkarte);
            if (nagel.Moeglich) return wahl.Karte("ZH475", nagel.Karte);
            return wahl.HoeherOderFarbeOderTrumpf("ZH576", "ZH577", "ZH578");
        }
        const int fremde = t.Wissen.Lage[led].FremdeAnzahl;
        // A soloist with 3 to 5 foreign cards of the led suit out throws a lone card of an
        // untouched suit rather than ruff.
        if (fremde >= 3 && fremde <= 5 && solo) {
            const int single = UnberuehrtesSingleFinden(t);
            if (single > 0) return wahl.Karte("ZH0581", single);
        }
        // At most two foreign cards of the suit out and more than two own trumps: a soloist throws
        // an untouched single. Otherwise, if the planned trump is worth 11 eyes, it ruffs with the
        // next most valuable trump.
        if (fremde <= 2 && t.Zensus.EigeneTruempfe > 2) {
            if (solo) {
                const int single = UnberuehrtesSingleFinden(t);
                if (single > 0) return wahl.Karte("ZH0579", single);
            } else if (Augen(t, k.Schmiertrumpf) == 11) {
                const int zweiter = SchmiertrumpfOhne(t, s, k.Schmiertrumpf);
                if (zweiter > 0) return wahl.Karte("ZH0580", zweiter);
            }
        }
        const int pick = wahl.Karte("ZH582", k.Schmiertrumpf);
        // Even with the planned ruff, a non-soloist holding more than 3 trumps, with fewer than 5
        // cards of the led suit still in play, holds back an 11-eye trump and ruffs with the next
        // one.
        if (t.Wissen.Lage[trumpf].EigeneAnzahl > 3 && t.Wissen.Lage[led].NochImSpiel < 5 && !solo &&
            Augen(t, pick) == 11) {
            const int zweiter = SchmiertrumpfOhne(t, s, pick);
            if (zweiter > 0) return wahl.Karte("ZH0583", zweiter);
        }
        return pick;
    }

    // From here the leader is taken for a partner; with DH also a partner, only HH's void and
    // trump status decide between buttering and ruffing.
    if (dhPartner) {
        if (frei(hh) && trumpffrei(hh)) return wahl.SchmierOderTrumpf("ZH0040", "ZH0044");
        if (frei(hh)) return wahl.Karte("ZH0046", k.KleinsterTrumpf);
        // The leader's card ranks below the highest of the suit still in play, so the trick could
        // be taken by someone following suit; ruff it safely.
        if (w < hoechsteDerFarbe) return wahl.Karte("ZH0049", k.Schmiertrumpf);
        return wahl.SchmierOderTrumpf("ZH047", "ZH0048");
    }
    // DH (not a partner) is void in the suit.
    if (frei(dh)) {
        if (trumpffrei(dh)) {
            if (!hhPartner && frei(hh) && trumpffrei(hh)) return wahl.SchmierOderTrumpf("ZH002", "ZH003");
            if (!hhPartner && frei(hh)) return wahl.Karte("ZH004", k.KleinsterTrumpf);
            // Both seats after this one are taken care of: nothing to propose.
            Hinweisen(t, Kanal::Piep, "stechen_oder_abwerfen", "");
            Hinweisen(t, Kanal::Box, "stechen_oder_abwerfen", "");
            // 0 tells StechenOderAbwerfenZH that there is no pick, so its pig rule is skipped too.
            return 0;
        }
        // HH is a partner; the choice depends on whether it can ruff after DH.
        if (hhPartner) {
            if (frei(hh) && trumpffrei(hh)) return wahl.TrumpfOderFarbe("ZH0008", "ZH009");
            if (frei(hh)) return wahl.SchmierOderTrumpf("ZH005", "ZH0007");
            return wahl.TrumpfOderFarbe("ZH0010", "ZH0011");
        }
        // Inside this block nagel.Moeglich holds, so only the first four codes are read.
        if (nagel.Moeglich) return Drohblock(wahl, t, nagel, {"ZH14", "ZH015", "ZH013", "ZH0012", "", "", "", "", ""});
        return wahl.FarbeOderTrumpf("ZH016", "ZH017");
    }
    // Both later seats must follow suit and HH is a partner, but the leader's card can still be
    // beaten, so ruff.
    if (hhPartner && w < hoechsteDerFarbe) {
        if (frei(hh) && trumpffrei(hh)) return wahl.Karte("ZH021", k.Schmiertrumpf);
        if (frei(hh)) return wahl.SchmierOderTrumpf("ZH030", "ZH031");
        return wahl.Karte("ZH032", k.Schmiertrumpf);
    }
    if (hhPartner) return wahl.SchmierOderTrumpf("ZH018", "ZH019");
    // HH is an opponent: butter when it can do nothing, ruff small when it can ruff, otherwise
    // ruff only if the leader's card can be beaten.
    if (frei(hh) && trumpffrei(hh)) return wahl.SchmierOderTrumpf("ZH033", "ZH0034");
    if (frei(hh)) return wahl.Karte("ZH0036", k.KleinsterTrumpf);
    if (w < hoechsteDerFarbe) return wahl.Karte("ZH0039", k.Schmiertrumpf);
    return wahl.SchmierOderTrumpf("ZH0037", "ZH0038");
}

}  // namespace

// Returns the lowest own card of a non-trump suit in which this seat holds exactly one card and
// all of the suit's cards are still in play (6 for suit 2, 8 for the others). Suits are tried from
// 4 down to 1; the result is 0 for game types 5 and up or when no suit fits.
int UnberuehrtesSingleFinden(Tisch& t) {
    if (t.Spielart >= 5) return 0;
    for (const int c : {4, 3, 2, 1}) {
        if (c == t.Spielart) continue;
        const Farblage& l = t.Wissen.Lage[c];
        // With EigeneAnzahl == 1, the lowest own card is the only one.
        if (l.NochImSpiel == (c == 2 ? 6 : 8) && l.EigeneAnzahl == 1) return l.EigeneNiedrigste;
    }
    return 0;
}

int StechenOderAbwerfenZH(Tisch& t) {
    const int s = t.AmZug;
    // Exactly one card lies in the trick, so this seat plays second.
    if (s < 1 || s > 4 || t.StichKartenzahl != 1) return 0;
    Stechwahl wahl(t, Gruende);
    int pick = Entscheiden(t, wahl);

    // The penultimate trick with one pig left at the pig holder, who has
    // already led: the trumps' eyes count more than their rank.
    const Stechkandidaten& k = wahl.Kandidaten();
    const int hirt = t.Schweinebesitzer;
    // Only when Entscheiden chose Schmiertrumpf. It applies in the penultimate trick (ProSitz() -
    // 2 finished), when the highest trump in play has pig rank, the pig holder has a card in this
    // trick, and exactly 3 trumps remain in play.
    if (pick > 0 && pick == k.Schmiertrumpf && t.FertigeStiche == t.ProSitz() - 2 &&
        t.Wissen.Lage[t.Spielart].HoechsteImSpiel == SchweinRang && hirt > 0 && StichkarteFinden(t, hirt) > 0 &&
        t.Zensus.TruempfeImSpiel == 3 && k.WertvollsterTrumpf > 0)
        pick = wahl.Karte("ZH1629", k.WertvollsterTrumpf);
    // A pick of 0 passes through unchanged, meaning no proposal.
    return pick;
}

}  // namespace dozo
