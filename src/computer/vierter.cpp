// Ruff or discard in fourth position: nobody plays after this seat, so only
// the seat winning the trick so far matters.
#include <string>

#include "computer/stechen.h"
#include "computer/trumpf.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

using namespace trumpfdetail;

namespace {

// Reason texts looked up by the codes passed to wahl below; every code this file passes has an
// entry here.
const Grundtafel Gruende = {
    {"HH01", "Werfe in HH Höchste ab, da der Stich meiner Partei gehört!"},
    {"HH04", "Werfe in HH Höchste ab, da der Stich meiner Partei gehört! Nehme prakt. werth. Trumpf anstatt zu Buttern, weil ich nur noch Trumpf habe!"},
    {"HH07", "Werfe in HH Höchste ab und versteche meinen letzten Trumpf <>Fuchs nicht, da der Stich bisher meiner Partei gehört!"},
    {"HH08", " Nehme letzten Trumpf anstatt zu Buttern, weil ich nur noch Trumpf habe!"},
    {"HH10", "Werfe in HH Höchste ab und versteche meinen letzten Trumpf <>Fuchs(z.Z.höchster Trumpf des Spiels) nicht, da der Stich bisher meiner Partei gehört!"},
    {"HH11", "Werfe in HH Höchste ab und versteche meinen letzten Trumpf <>Fuchs(z.Z.höchster Trumpf des Spiels) nicht, da der Stich bisher meiner Partei gehört! Nehme prakt. werth. Trumpf anstatt zu Buttern, weil ich nur noch Trumpf habe!"},
    {"HH17", "Versteche in HH Fuchs ruhig auf den Stich meiner Partei, ehe er mir weggefangen wird!"},
    {"HH19", "Werfe in HH Höchste ab und versteche meinen letzten Trumpf (Fuchs) nicht, da der Stich bisher meiner Partei gehört und Mitspieler kein Trumpf mehr haben!"},
    {"HH20", "Werfe in HH Höchste ab und versteche meinen letzten Trumpf (Fuchs) nicht, da der Stich bisher meiner Partei gehört und Mitspieler kein Trumpf mehr haben! Nehme prakt. werth. Trumpf anstatt zu Buttern, weil ich nur noch Trumpf habe!"},
    {"HH24", "Stich gehört zwar Feind. Er kann nun aber zum Freund werden, wenn ich ihm quasi als Mitgift eine Hohe zu seinem (unseren) Stich zulege anstelle von Stechen. Ich bin ja der Ausrufer der Hochzeit!"},
    {"HH25", "Stich gehört zwar Feind. Er kann nun aber zum Freund werden, wenn ich ihm quasi als Mitgift eine Hohe zu seinem (unseren) Stich zulege anstelle von Stechen. Ich bin ja der Ausrufer der Hochzeit! Nehme prakt. werth. Trumpf anstatt zu Buttern, weil ich nur noch Trumpf habe oder ich vorerst eigenes Hohes durchbringen will!"},
    {"HH33", "Steche in HH mit praktisch werth. Trumpf ungestochenen Stich!"},
    {"HH36", "Übersteche in HH den Stich mit meinem gerade so höheren Trumpf!"},
    {"HH38", "Werfe Kleinste, da ich nicht überstechen kann!"},
    {"HH39", "Werfe Kleinste, da ich nicht überstechen kann! Hätte eigentlich kleinste Farbkarte abgeworfen. Nehme prak. wertkl. Trumpf, da ich nur noch Trumpf habe!"},
};

}  // namespace

// Returns the card to play, or 0 when the seat to move is outside 1..4 or the trick does not
// already hold three cards, which would mean this is not the last seat.
int StechenOderAbwerfenHH(Tisch& t) {
    const int s = t.AmZug;
    if (s < 1 || s > 4 || t.StichKartenzahl != 3) return 0;
    Stechwahl wahl(t, Gruende);
    const Stechkandidaten& k = wahl.Kandidaten();
    const int trumpf = t.Spielart;
    const auto& pv = t.Wissen.ParteiVermutung[s];
    const int own = pv[s];
    const int f = t.Zensus.Stichfuehrer;
    // The card the trick's current winner laid, or 0 when Stichfuehrer is no seat, so the ruff
    // test below then fails and the seat ruffs with Schmiertrumpf.
    const int spitze = (f >= 1 && f <= 4) ? StichkarteFinden(t, f) : 0;

    // The trick is not known to belong to this seat's party: no valid winner, the winner taken for
    // the other party, or this seat's own party still unknown (0).
    if (f < 1 || f > 4 || pv[f] != own || own == 0) {
        // An open marriage, not yet clarified and with a condition other than 7, in which this
        // seat is Re, so it is the announcer (as HH24 says).
        if (t.HochzeitAktiv == -1 && t.Klaerungsstich == 0 && t.HochzeitBedingung != 7 && own == RePartei) {
            // The marriage announcer gives the trick a present: whoever wins
            // it becomes its partner. An ace it would lead itself it keeps.
            const int pick = k.Schmierkarte > 0 && k.Schmierkarte == AsProbe(t, s)
                                 ? wahl.Karte("HH25", k.Schmiertrumpf)
                                 : wahl.Karte("HH24", k.Schmierkarte);
            // A zero pick means nothing was found to give, so the normal ruff-or-discard choice
            // below still applies.
            if (pick > 0) return pick;
        }
        // The trick is already ruffed: overtrump with the barely higher trump, else throw the
        // smallest suit card, else the smallest trump.
        if (spitze > 0 && t.Platz(spitze).Farbklasse == trumpf) {
            if (k.GeradeHoeherer > 0) return wahl.Karte("HH36", k.GeradeHoeherer);
            if (k.KleinsteFarbkarte > 0) return wahl.Karte("HH38", k.KleinsteFarbkarte);
            return wahl.Karte("HH39", k.KleinsterTrumpf);
        }
        // The winning card is no trump, so any trump takes the trick; the practically most
        // valuable one is used.
        return wahl.Karte("HH33", k.Schmiertrumpf);
    }

    // The trick belongs to this seat's party. With zero or several trumps left, nothing special is
    // kept back, so it butters, or plays a trump when it holds only trumps.
    if (t.Zensus.EigeneTruempfe != 1) return wahl.SchmierOderTrumpf("HH01", "HH04");
    const int letzter = k.WertvollsterTrumpf;
    // Exactly one trump left. If it is not worth 11 eyes (HH07 calls it no fox), it is kept back
    // and the seat butters.
    if (Augen(t, letzter) != 11) return wahl.SchmierOderTrumpf("HH07", "HH08");
    // That fox is the highest trump still in the game, so it cannot be caught and is kept.
    if (Rang(t, letzter) == t.Wissen.Lage[trumpf].HoechsteImSpiel) return wahl.SchmierOderTrumpf("HH10", "HH11");
    // Other trumps are still out and could catch the fox later, so it goes onto the party's trick
    // now.
    if (t.Zensus.FremdeTruempfe > 0) return wahl.Karte("HH17", k.Schmiertrumpf);
    return wahl.SchmierOderTrumpf("HH19", "HH20");
}

}  // namespace dozo
