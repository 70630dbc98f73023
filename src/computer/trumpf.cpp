// Following a trump lead: the values derived once, the rule lists of the
// second and fourth seat, the random trump when no rule applies, and the final
// steps and refiners that may still replace the card.
#include "computer/trumpf.h"

#include <string>

#include "computer/erklaerung.h"
#include "computer/farbausspiel.h"
#include "computer/routinen.h"
#include "computer/schonen.h"
#include "computer/stechen.h"  // AlteBeimStechenZeigen
#include "computer/vorausschau.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

namespace trumpfdetail {

// Yields 0 for slot 0 and below, so an absent candidate counts as a card without eyes.
int Augen(const Tisch& t, int slot) { return slot > 0 ? t.Platz(slot).Kartenaugen : 0; }
int Rang(const Tisch& t, int slot) { return slot > 0 ? t.Platz(slot).Rangwert : 0; }
bool IstTrumpf(const Tisch& t, int slot) { return slot > 0 && t.Platz(slot).Farbklasse == t.Spielart; }
// A counter is any card worth more than four eyes; slot 0 is never one.
bool Zaehler(const Tisch& t, int slot) { return Augen(t, slot) > 4; }
// Seat arithmetic on 1..4 that wraps around, e.g. Nach(4, 1) = (3 + 1) % 4 + 1 = 1 and Nach(2, 3)
// = 4 % 4 + 1 = 1.
int Nach(int sitz, int n) { return (sitz - 1 + n) % 4 + 1; }

// Checks a slot before it is played: it must lie in the seat's own range, still be in the hand and
// be trump. A seat outside 1..4 or slot 0 outside the range answers false.
bool TrumpfInHand(const Tisch& t, int sitz, int slot) {
    if (sitz < 1 || sitz > 4 || slot < t.ErsterSlot(sitz) || slot > t.LetzterSlot(sitz)) return false;
    const Kartenplatz& p = t.Platz(slot);
    return p.Kartencode != 0 && p.Kartenort == ImBlatt && p.Farbklasse == t.Spielart;
}

// AsAusspielen may record its own rule code while probing. The saved code is put back afterwards,
// so the probe leaves the recorded decision as it found it.
int AsProbe(Tisch& t, int sitz) {
    const Codemerker code(t);
    const int as = AsAusspielen(t, sitz);
    code.Zuruecklegen(t);
    return as;
}

namespace {
// Additions appended to another rule's reason when that rule's card is missing and a stand-by card
// of the other kind is played.
const char* const ZusatzSchmieren = "Nehme prakt. werth. Trumpf anstatt zu Buttern, weil ich nur noch Trumpf habe!";
const char* const ZusatzFarbe =
    "Hätte eigentlich kleinste Farbkarte abgeworfen. Nehme prak. wertkl. Trumpf, da ich nur noch Trumpf habe!";
const char* const ZusatzTrumpf =
    "Hätte eigentlich prak. wertkl. Trumpf genommen. Werfe kleinste Farbkarte ab, da ich keinen Trumpf mehr habe!";
}  // namespace

// The candidates are computed once, for the seat t.AmZug at the time of construction, so the seat
// to move must be set before this object is built.
Stechwahl::Stechwahl(Tisch& t, const Grundtafel& gruende)
    : t_(t), gruende_(gruende), k_(KandidatenBestimmen(t, t.AmZug)) {}

// An unknown code yields an empty view, so the message is built without a reason.
std::string_view Stechwahl::Grund(const std::string& code) const {
    const auto it = gruende_.find(code);
    return it == gruende_.end() ? std::string_view() : std::string_view(it->second);
}

// Builds e.g. "Mld.(stechen_oder_abwerfen).ZH01 <reason>", with ":" in place of "." for the four
// codes listed.
std::string Stechwahl::Text(std::string_view code, std::string_view grund) const {
    // Four nailing texts of the third seat carry a colon before the code.
    const bool doppelpunkt = code == "DH23" || code == "DH38" || code == "DH56" || code == "DH70";
    return Verkettet({"Mld.(stechen_oder_abwerfen)", doppelpunkt ? ":" : ".", code, " ", grund});
}

int Stechwahl::Karte(const std::string& code, int karte) {
    // The text is passed as a lambda, so it is built only if Gewaehlt asks for it.
    return Gewaehlt(t_, "stechen_oder_abwerfen", code, [&] { return Text(code, Grund(code)); }, karte);
}

// Uses c2's own reason when the table has one. Otherwise it reuses the reason of the template code
// and appends the addition.
int Stechwahl::Ersatz(const std::string& code, const std::string& vorlage, const char* zusatz, int karte) {
    return Gewaehlt(t_, "stechen_oder_abwerfen", code, [&] {
        const auto it = gruende_.find(code);
        return Text(code, it != gruende_.end() ? it->second : Verkettet({Grund(vorlage), " ", zusatz}));
    }, karte);
}

// Plays the smear card when there is one. Otherwise it falls back to the practically most valuable
// trump under code c2.
int Stechwahl::SchmierOderTrumpf(const std::string& c1, const std::string& c2) {
    if (k_.Schmierkarte > 0) return Karte(c1, k_.Schmierkarte);
    return Ersatz(c2, c1, ZusatzSchmieren, k_.Schmiertrumpf);
}

// The same pattern for discards: plays the smallest plain card, or else the practically least
// valuable trump.
int Stechwahl::FarbeOderTrumpf(const std::string& c1, const std::string& c2) {
    if (k_.KleinsteFarbkarte > 0) return Karte(c1, k_.KleinsteFarbkarte);
    return Ersatz(c2, c1, ZusatzFarbe, k_.KleinsterTrumpf);
}

// The mirror case: plays the least valuable trump, or else the smallest plain card when the seat
// holds no trump candidate.
int Stechwahl::TrumpfOderFarbe(const std::string& c1, const std::string& c2) {
    if (k_.KleinsterTrumpf > 0) return Karte(c1, k_.KleinsterTrumpf);
    return Ersatz(c2, c1, ZusatzTrumpf, k_.KleinsteFarbkarte);
}

// Three steps: first the trump just above W, then the smallest plain card, then the least valuable
// trump.
int Stechwahl::HoeherOderFarbeOderTrumpf(const std::string& c1, const std::string& c2, const std::string& c3) {
    if (k_.GeradeHoeherer > 0) return Karte(c1, k_.GeradeHoeherer);
    return FarbeOderTrumpf(c2, c3);
}

}  // namespace trumpfdetail

using namespace trumpfdetail;

namespace {

const char* const Routine = "Trumpf_bedienen";
// Put into W in place of a Dolle's order value (see LageBestimmen). Then W is at least every real
// order value, so "W >= T" holds and "W < Rang(S)" fails.
constexpr int UnterDolle = 0xffffff;
constexpr int FuchsRang = 32;

// Records the choice under this routine's name with the message "Mld.(Trumpf_bedienen):<code>
// <reason>". The text is built only if it is needed.
int Regel(Tisch& t, std::string_view code, std::string_view grund, int karte) {
    return Gewaehlt(t, Routine, code, [&] { return Verkettet({"Mld.(Trumpf_bedienen):", code, " ", grund}); }, karte);
}

// Seat 0, used for a position that has already played or does not exist, can never overtrump.
bool KannUebertrumpfen(Tisch& t, int x, int rang) {
    return x >= 1 && x <= 4 && NiedrigsteHoehereFinden(t, x, t.Spielart, rang) > 0;
}

// True while the wedding is active (-1), no clarifying trick is fixed yet and the wedding
// condition is not 6.
bool Hochzeitsstich(const Tisch& t) {
    return t.HochzeitAktiv == -1 && t.Klaerungsstich == 0 && t.HochzeitBedingung != 6;
}

// The party that seat sitz believes seat x belongs to.
int Vermutung(const Tisch& t, int sitz, int x) { return t.Wissen.ParteiVermutung[sitz][x]; }

// --- Second position -------------------------------------------------------

// An ace probe: the seat would lead an ace now and another one after it.
bool ZweiAsseZumAusspielen(Tisch& t, int sitz) {
    // Takes the first ace out of consideration, so that the second probe can only find a different
    // ace.
    Vorausschau v(t);
    const int a = AsProbe(t, sitz);
    if (a <= 0) return false;
    v.Beiseite(a);
    return AsProbe(t, sitz) > 0;
}

// Handles second-seat play to a trump lead. The first branch covers the case where the seat
// believes the trick winner is its partner. The remaining code handles an opposing winner, split
// into three cases: cannot beat it (N == 0), can beat it but not surely, and surely wins. Each
// return records its rule code through Regel.
int ZweiteHand(Tisch& t, const Trumpflage& l) {
    const int s = l.Sitz;
    const bool solo = t.SoloSpiel != 0;
    const bool kannSchlagen = l.N > 0;

    if (GeglaubterPartner(t, s, l.Gewinner)) {
        // W at or above TF means no opposing trump can beat the partner, so the seat smears.
        if (l.W >= l.TF) return Regel(t, "ZH01", "Schmiere prakt. werth. Trumpf, da mein Partner mit keinem Trumpf der Gegner mehr zu schlagen ist!", l.S);
        if (!kannSchlagen) return Regel(t, "ZH029", " Werfe prak. wertkl. Trumpf, da ich den Stich meines Partners nicht übernehmen kann!", l.K);
        if (!l.Sicher) {
            if (!solo) {
                const int alte = KarteMitRangFinden(t, s, l.Trumpf, KreuzdameRang);
                // Checks for a fox in the trick and the seat's own club queen; both are required
                // before covering the fox.
                if (FuechseImStichZaehlen(t) > 0 && alte > 0)
                    return Regel(t, "ZH015", "Übernehme den Fuchs meines Partners mit meiner Alten, damit er nicht gefangen wird!", alte);
                // Overtakes only with a cheap card (under 4 eyes), to gain the lead.
                if (FuechseImStichZaehlen(t) == 0 && Augen(t, l.N) < 4)
                    return Regel(t, "ZH017", "Übersteche Stich meines Partners  um in VH zu kommen und drohe so, die Gegner im nächsten Stich in die Zange(!) zu nehmen!", l.N);
            }
            if (Zaehler(t, l.K)) {
                // When K is a counter anyway and N is worth fewer eyes, taking the trick with N
                // costs less than giving K away.
                if (Augen(t, l.N) < Augen(t, l.K))
                    return Regel(t, "ZH019", "Übernehme Stich lieber, um  nicht einen Zähler zu opfern!", l.N);
                return Regel(t, "ZH020", "Lege prak. wertkl. Trumpf zu, obwohl er ein Zähler ist, da mein gerade so höherer Trumpf noch wertvoller wäre!", l.K);
            }
            return Regel(t, "ZH018", "Lege prak. wertkl. Trumpf zu, da ich den Stich nicht sicher übernehmen kann!", l.K);
        }
        // At 10 or more eyes already in the trick, the seat plays the nailing card to secure it.
        if (t.Zensus.Stichwert >= 10) return Regel(t, "ZH02", "Nagele den Stich meines Partners, da Zähler im Stich liegen!", l.Nagel);
        if (Zaehler(t, l.K)) return Regel(t, "ZH009", "Nagele, da mein prak. wertkl. Trumpf ohnehin ein Zähler wäre!", l.Nagel);
        if (ZweiAsseZumAusspielen(t, s))
            return Regel(t, "ZH006", "Nagele, um in VH zu kommen und meine beiden Asse auszuspielen!", l.Nagel);
        return Regel(t, "ZH008", "Lege prak. wertkl. Trumpf zu, da der Stich meinem Partner gehört und ich nichts auszuspielen habe!", l.K);
    }

    const bool vhSolist = Vermutung(t, s, l.VH) == Solist;
    const bool nachUns = KannUebertrumpfen(t, l.DH, l.W) || KannUebertrumpfen(t, l.HH, l.W);
    const bool ehe = Hochzeitsstich(t);
    // W >= T means nothing left in play beats the card lying in the trick.
    if (l.W >= l.T) return Regel(t, "ZH031", " Werfe prak. wertkl. Trumpf, da der höchste Trumpf schon im Stich liegt!", l.K);
    if (!kannSchlagen) {
        if (!ehe) {
            if (vhSolist) {
                if (nachUns) return Regel(t, "ZH077", "Schmiere prakt. werth. Trumpf, da nach mir einer den Solisten noch überstechen kann!", l.S);
                return Regel(t, "ZH078", "Werfe prak. wertkl. Trumpf, da den Solisten nach mir keiner überstechen kann!", l.K);
            }
            return Regel(t, "ZH079", "Werfe prak. wertkl. Trumpf, da ich den Stich nicht übernehmen kann!", l.K);
        }
        if (Vermutung(t, s, s) == RePartei) return Regel(t, "ZH075", "Schmiere prakt. werth. Trumpf, damit der Hochzeiter einen Partner findet!", l.S);
        return Regel(t, "ZH076", "Werfe prak. wertkl. Trumpf, da ich den Hochzeitsstich nicht übernehmen kann!", l.K);
    }
    if (!l.Sicher) {
        if (!ehe) {
            if (vhSolist) {
                // Smears against the soloist when a later seat can still overtrump, or when the
                // smear trump itself beats W.
                if (nachUns || l.W < Rang(t, l.S))
                    return Regel(t, "ZH070", "Lege prakt. werth. Trumpf gegen den Solisten, da nach mir noch überstochen werden kann!", l.S);
                return Regel(t, "ZH071", "Übernehme den Solisten mit meinem gerade so höheren Trumpf!", l.N);
            }
            // Only for trump class 1 with the fox winning so far. It checks whether the seat's
            // highest trump X could itself still be overtrumped by the third or fourth seat.
            if (l.WRoh == FuchsRang && t.Spielart == 1) {
                const bool hoeher = KannUebertrumpfen(t, l.DH, Rang(t, l.X)) || KannUebertrumpfen(t, l.HH, Rang(t, l.X));
                if (hoeher) return Regel(t, "ZH072", "Werfe prak. wertkl. Trumpf, da der Fuchs auch über meinem höchsten Trumpf noch überstochen werden kann!", l.K);
                return Regel(t, "ZH073", "Fange den Fuchs mit meinem höchsten Trumpf, den nach mir keiner überstechen kann!", l.X);
            }
            return Regel(t, "ZH074", "Werfe prak. wertkl. Trumpf, da ich den Stich nicht sicher übernehmen kann!", l.K);
        }
        if (Vermutung(t, s, s) == RePartei) return Regel(t, "ZH062", "Schmiere prakt. werth. Trumpf, damit der Hochzeiter einen Partner findet!", l.S);
        return Regel(t, "ZH064", "Werfe prak. wertkl. Trumpf, da ich den Hochzeitsstich nicht sicher übernehmen kann!", l.K);
    }

    // Sure of the trick. A club queen led by the other party under the first
    // Dolle rule in force: taking it with the Dolle shows the Kontra partner
    // who is with him.
    if (Rang(t, l.N) == DolleRang && !solo && t.StichKarten[1] > 0 &&
        t.Platz(t.StichKarten[1]).Kartencode == KreuzDameCode && t.Regeln.HerzZehn == -1 &&
        t.Spieler[s].Partei == KontraPartei) {
        // Counts the seat as recognised when some same-party seat already believes it belongs to
        // the same party as that seat believes itself to be.
        bool erkannt = false;
        for (int m = 1; m <= 4; ++m)
            if (m != s && t.Spieler[m].Partei == t.Spieler[s].Partei && Vermutung(t, m, s) == Vermutung(t, m, m))
                erkannt = true;
        if (!erkannt)
            return Regel(t, "ZH033", " Übernehme gegnerische Alte, um mich meinem Partner als Junger erkennen zu geben!", l.N);
    }
    // In this branch the trick is sure, so the nailing card secures the counters lying in it.
    if (t.Zensus.Stichwert >= 10) return Regel(t, "ZH035", "Nagele den Stich, da Zähler im Stich liegen!", l.Nagel);
    if (vhSolist) {
        if (nachUns || l.W < Rang(t, l.S))
            return Regel(t, "ZH037", "Lege prakt. werth. Trumpf gegen den Solisten!", l.S);
        return Regel(t, "ZH040", "Übernehme den Solisten mit meinem gerade so höheren Trumpf!", l.N);
    }
    if (!ehe && Zaehler(t, l.N)) {
        const int hirt = t.Schweinebesitzer;
        bool schweinOben = false;
        // Looks for a raised pig only when N is the Dolle and the pig holder has already played a
        // card to this trick.
        if (Rang(t, l.N) == DolleRang && hirt > 0 && StichkarteFinden(t, hirt) > 0) {
            // The top trump still out is a raised pig (not merely the joker, which ranks equal).
            const int top = Rang(t, HoechsteImSpielFinden(t, l.Trumpf));
            for (int i = 1; i <= t.Kartenzahl && !schweinOben; ++i) {
                const Kartenplatz& p = t.Platz(i);
                // Needs the top trump still in play to have the pig order value and a
                // club-independent check: a trump in hand with that value and the diamond ace
                // code.
                schweinOben = top == SchweinRang && p.Kartenort == ImBlatt && p.Farbklasse == l.Trumpf &&
                              p.Rangwert == SchweinRang && p.Kartencode == KaroAsCode;
            }
        }
        if (schweinOben) return Regel(t, "ZH0055", "Rette meine Dolle, denn Ausspieler ist feindlicher Schweinehirt!", l.N);
        if (Zaehler(t, l.K)) return Regel(t, "ZH061", "Nagele, da mein prak. wertkl. Trumpf ohnehin ein Zähler wäre!", l.Nagel);
        return Regel(t, "ZH060", "Werfe prak. wertkl. Trumpf, da ich den Stich nur mit einem Zähler übernehmen könnte!", l.K);
    }
    if (!ehe) {
        // Example: one Dolle and two trumps in all gives 2 < 1 + 2, so the Dolle is thrown. With
        // three trumps the seat takes with N.
        const int dollen = RangZaehlen(t, s, DolleRang);
        if (dollen >= 1 && t.Wissen.Lage[l.Trumpf].EigeneAnzahl < dollen + 2)
            return Regel(t, "ZH0050", "Werfe Dolle, weil ich nur einen Trumpf neben der Dolle habe! Schweinehirt legt in dioesem Stich ja nicht mehr zu.",
                         KarteMitRangFinden(t, s, l.Trumpf, DolleRang));
        return Regel(t, "ZH0054", "Übernehme den Stich mit meinem gerade so höheren Trumpf, der kein Zähler ist!", l.N);
    }
    // In a wedding trick a Re seat smears; the others nail to become the wedding player's partner.
    if (Vermutung(t, s, s) == RePartei) return Regel(t, "ZH045", "Schmiere prakt. werth. Trumpf, damit der Hochzeiter einen Partner findet!", l.S);
    return Regel(t, "ZH047", "Nagele den Hochzeitsstich, um selbst Partner des Hochzeiters zu werden!", l.Nagel);
}

// --- Fourth position -------------------------------------------------------

int VierteHand(Tisch& t, const Trumpflage& l) {
    // Handles fourth-seat play to a trump lead. The seat ruffs against an opponent only when it
    // can beat W, and smears or overtakes when its partner is winning.
    const int s = l.Sitz;
    if (!GeglaubterPartner(t, s, l.Gewinner)) {
        if (l.W < Rang(t, l.S)) return Regel(t, "HH06", "Steche mit prakt. werth. Trumpf, da er den Stich des Gegners übernimmt!", l.S);
        if (l.N == 0) {
            if (t.Spieler[s].Partei == RePartei && Hochzeitsstich(t))
                return Regel(t, "HH016", "Schmiere prakt. werth. Trumpf, damit der Hochzeitsstich unserer Partei zugute kommt!", l.S);
            // Only adds a notice in this case; K is still played.
            if (Rang(t, l.K) == DolleRang && Augen(t, l.S) == 11)
                Hinweisen(t, Kanal::Box, Routine,
                          "Mld.(Trumpf_bedienen):HH017 Was soll ich tun? Sonderpunkt opfern oder H10 aufheben? Opfere vorerst H10 ohne nachzudenken!");
            return Regel(t, "HH018", "Werfe prak. wertkl. Trumpf, da ich den Stich des Gegners nicht übernehmen kann!", l.K);
        }
        if (!Hochzeitsstich(t)) return Regel(t, "HH015", "Übernehme in HH den Stich mit meinem gerade so höheren Trumpf!", l.N);
        if (Vermutung(t, s, s) == RePartei) return Regel(t, "HH07", "Schmiere prakt. werth. Trumpf, damit der Hochzeiter einen Partner findet!", l.S);
        return Regel(t, "HH08", "Übernehme den Hochzeitsstich mit meinem gerade so höheren Trumpf!", l.N);
    }

    if (t.SoloSpiel != 0 || t.StilleHochzeit != 0) {
        int solist = 0;
        // The first seat believed to be the soloist. When none is found, seat 1 is used as the
        // seat after the soloist.
        for (int i = 1; i <= 4 && solist == 0; ++i)
            if (Vermutung(t, s, i) == Solist) solist = i;
        const int hinterSolist = solist == 0 ? 1 : Nach(solist, 1);
        // If the winning partner does not sit right after the soloist, winning the trick leaves
        // the next lead harmless, so the seat simply smears.
        if (l.Gewinner != hinterSolist)
            return Regel(t, "HH05", "Schmiere prakt. werth. Trumpf, da der Solist im nächsten Stich nicht in HH sitzt!", l.S);
        // When the smear trump would not take the trick, N (if any) is used so that this seat wins
        // and leads next instead of the partner.
        if (l.W >= Rang(t, l.S)) {
            if (l.N > 0)
                return Regel(t, "HH03", "Übernehme in HH den Stich mit meinem gerade so höheren Trumpf! Hätte ich nur meine werth. Trumpfkarte genommen, wäre der Solist in HH gekommen. Dieses galt es zu verhindern!", l.N);
            return Regel(t, "HH004", "Schmiere prakt. werth. Trumpf, da ich den Stich meines Partners nicht übernehmen kann!", l.S);
        }
        return Regel(t, "HH02", "Übernehme mit prakt. werth. Trumpf, damit der Solist im nächsten Stich nicht in HH sitzt!", l.S);
    }
    return Regel(t, "HH01", "Schmiere prakt. werth. Trumpf auf den Stich meines Partners!", l.S);
}

// --- Preparation -------------------------------------------------------------

Trumpflage LageBestimmen(Tisch& t) {
    // Derives every value the position routines share from the current trick, the seat's hand and
    // the census.
    Trumpflage l;
    const int s = t.AmZug;
    l.Sitz = s;
    l.Trumpf = t.Spielart;
    const int n = t.StichKartenzahl;
    // n cards lie in the trick, so the leader sits n seats before, that is 4 - n after. Example: s
    // = 3, n = 2 gives Nach(3, 2) = 1. DH and HH are 0 for positions that have already played.
    l.VH = Nach(s, 4 - n);
    l.DH = n == 1 ? Nach(s, 1) : 0;
    l.HH = n == 1 ? Nach(s, 2) : n == 2 ? Nach(s, 1) : 0;
    l.Gewinner = t.Zensus.Stichfuehrer;
    const int wKarte = (l.Gewinner >= 1 && l.Gewinner <= 4) ? StichkarteFinden(t, l.Gewinner) : 0;
    l.WRoh = Rang(t, wKarte);
    l.K = KleinstenTrumpfWaehlen(t, s);
    l.S = SchmiertrumpfWaehlen(t, s);
    // N is the seat's lowest trump above the raw winning value, or 0 if it has none.
    l.N = NiedrigsteHoehereFinden(t, s, l.Trumpf, l.WRoh);
    l.T = t.Zensus.HoechsterTrumpf;
    l.TF = t.Zensus.HoechsterFremdtrumpf;

    // The pig holder has already played to this trick: its pigs cannot come into it.
    const int hirt = t.Schweinebesitzer;
    // Pigs held by a seat that has already played cannot enter this trick, so T is recomputed
    // without them.
    if (l.T == SchweinRang && hirt > 0 && hirt != s && l.WRoh < SchweinRang && StichkarteFinden(t, hirt) > 0)
        l.T = HoechsterKommenderTrumpf(t);

    // p is the seat's lowest trump ranking at least T.
    const int p = NiedrigsteHoehereFinden(t, s, l.Trumpf, l.T - 1);
    if (p > 0) {
        const int rp = Rang(t, p);
        const bool zweiteSchlaegt = t.Regeln.HerzZehn == 0;
        // A card above the winner is sure when it is the top trump. A Dolle is sure only when the
        // second Dolle beats the first and the opponents hold no Dolle or none of them still
        // follows with trump.
        if (rp > l.WRoh) {
            if (l.T != DolleRang)
                l.Sicher = rp == l.T;
            else
                l.Sicher = rp == l.T && zweiteSchlaegt &&
                           (GegnerDollenZaehlen(t, s) == 0 || GegnerMitTrumpfFolgt(t) == 0);
        } else {
            // A card not above the winner is sure only in a suit game (Spielart < 5), as the
            // second Dolle on a Dolle under second-beats-first.
            l.Sicher = rp == l.WRoh && rp == DolleRang && zweiteSchlaegt && t.Spielart < 5;
        }
    }
    l.X = HoechsteKarteFinden(t, s, l.Trumpf);
    // Under second-beats-first, a Dolle winning so far makes W exceed every order value.
    l.W = (t.Regeln.HerzZehn == 0 && t.Spielart < 5 && l.WRoh == DolleRang) ? UnterDolle : l.WRoh;
    // The nailing card is the seat's copy of the top trump, or 0 when the seat lacks it.
    l.Nagel = KarteMitRangFinden(t, s, l.Trumpf, l.T);
    return l;
}

// --- Final steps -------------------------------------------------------------

// The pick can neither win nor is it the top trump; once the seat's highest
// trump is gone it would be. Playing that highest trump now wins the trick
// and keeps the pick as the top trump. 0 keeps the pick.
int Angeln(Tisch& t, const Trumpflage& l, int pick) {
    // Only applies when X is a different card and the pick neither wins nor is the top trump.
    if (l.X <= 0 || l.X == pick || !(Rang(t, pick) < l.T && Rang(t, pick) < l.W)) return 0;
    int oben = 0;
    {
        // While X is set aside, the highest trump in play is recomputed.
        Vorausschau v(t);
        v.Beiseite(l.X);
        oben = Rang(t, HoechsteImSpielFinden(t, l.Trumpf));
    }
    // Example with order values pick 20, X 30, W 25: if 20 becomes the highest once X is gone, X
    // is played and takes the trick.
    if (oben != Rang(t, pick) || Rang(t, l.X) <= l.W) return 0;
    Hinweisen(t, Kanal::Box, Routine, [&] {
        const std::string x = std::to_string(l.X), p = std::to_string(pick);
        return "Werfe " + x + ". Karte statt " + p + ". Karte! Mit der bisher ausgewählten " + p +
               ".Karte kann ich den Stich nicht mitnehmen! Wenn ich den Stich jedoch mit der " + x +
               ".Karte angele, bin ich mit der " + p + ". Karte immer noch am Höchsten vom Spiel!";
    });
    return l.X;
}

// A Re seat that nobody knows as Re yet shows itself to its partner with the
// club queen, as long as the queen takes the trick so far. 0 keeps the pick.
int AlteErkennenLassen(Tisch& t, const Trumpflage& l, int pick) {
    const int s = l.Sitz;
    // Applies only to a Re seat that has not announced Re.
    if (t.Spieler[s].Partei != RePartei || t.Spieler[s].ReAngesagt != 0) return 0;
    bool partner = false;
    for (int m = 1; m <= 4; ++m) {
        if (m == s) continue;
        // If any other seat already believes this seat is Re, nothing needs showing. Without a
        // real Re partner there is no one to show it to.
        if (Vermutung(t, m, s) == RePartei) return 0;
        if (t.Spieler[m].Partei == RePartei) partner = true;
    }
    // The club queen must beat W, otherwise it would not take the trick.
    if (!partner || l.W >= KreuzdameRang) return 0;
    const int alte = KarteMitRangFinden(t, s, l.Trumpf, KreuzdameRang);
    if (alte <= 0 || alte == pick) return 0;
    Hinweisen(t, Kanal::Box, Routine, [&] {
        return "Werfe Alte statt " + std::to_string(pick) + ". Karte um mich meinem Partner erkennen zu geben!";
    });
    return alte;
}

}  // namespace

// Pigs still in hands whose owner (other than the seat to move) has already played to this trick
// are set aside. The result is the highest trump that can still come into the trick.
int HoechsterKommenderTrumpf(Tisch& t) {
    const int trumpf = t.Spielart;
    Vorausschau v(t);
    for (int i = 1; i <= t.Kartenzahl; ++i) {
        const Kartenplatz& p = t.Platz(i);
        if (p.Kartenort != ImBlatt || p.Farbklasse != trumpf || p.Rangwert != SchweinRang) continue;
        if (p.Besitzer != t.AmZug && StichkarteFinden(t, p.Besitzer) > 0) v.Beiseite(i);
    }
    return Rang(t, HoechsteImSpielFinden(t, trumpf));
}

int Trumpf_bedienen(Tisch& t) {
    const int s = t.AmZug;
    // A seat outside 1..4 gets no card.
    if (s < 1 || s > 4) return 0;
    const int trumpf = t.Spielart;
    const int n = t.StichKartenzahl;

    Trumpflage l;
    int pick = 0;
    // Positions two to four go to their rule lists. On a lead, or with no valid trick count, only
    // the seat and trump of l are set.
    if (n >= 1 && n <= 3) {
        l = LageBestimmen(t);
        pick = n == 1 ? ZweiteHand(t, l) : n == 2 ? TrumpfDritterHand(t, l) : VierteHand(t, l);
    } else {
        l.Sitz = s;
        l.Trumpf = trumpf;
    }
    // A missing or invalid pick is replaced by a random trump and recorded as "ALL". The notice is
    // shown only before the last trick, and 0 is returned when no trump is found.
    if (!TrumpfInHand(t, s, pick)) {
        pick = ZufallskarteDerFarbeWaehlen(t, trumpf);
        t.Zensus.Regelcode = "ALL";
        if (t.FertigeStiche < t.ProSitz() - 1)
            Erklaeren(t, Kanal::Box, Routine, "ALL",
                      "Mld.(Trumpf_bedienen):ALL B e d i e n e nur  z u f ä l l i g  einen T r u m p f ! Ratlos! Erbitte entsprechende Datei mit dem gespeicherten Spiel!");
        if (pick <= 0) return 0;
    }
    // A random card on the lead goes out without the refiners.
    if (n < 1 || n > 3) return pick;

    // A later step's card replaces the pick only when it is a trump the seat
    // holds: with trump led and trump in hand, nothing else follows suit. The
    // step that replaced it is recorded as the rule that chose the card.
    auto ersetzen = [&](int r, const char* name) {
        if (r > 0 && r != pick && TrumpfInHand(t, s, r)) {
            pick = r;
            t.Zensus.Regelcode = name;
        }
    };
    // The order matters: each refiner sees the pick left by the ones before it, and the last
    // accepted replacement sets the recorded rule code.
    ersetzen(Angeln(t, l, pick), "Angeln");
    ersetzen(AlteErkennenLassen(t, l, pick), "AlteErkennen");
    ersetzen(HoehereFigurNehmen(t, pick), "HoehereFigurNehmen");
    ersetzen(AlteBeimStechenZeigen(t, pick), "AlteBeimStechenZeigen");
    ersetzen(NagelkarteWaehlen(t, pick, l.W), "NagelkarteWaehlen");
    ersetzen(DolleZurueckhalten(t, pick, l.W), "DolleZurueckhalten");
    ersetzen(FuchsBeiBluffZurueckhalten(t, pick), "FuchsBeiBluffZurueckhalten");
    ersetzen(FigurSchonen(t, pick), "FigurSchonen");
    ersetzen(VorletztenStichAbwaegen(t, s, pick), "VorletztenStichAbwaegen");
    ersetzen(static_cast<short>(DolleNichtBlankLassen(t, pick)), "DolleNichtBlankLassen");
    return pick;
}

}  // namespace dozo
