// Following a trump lead in third position: two cards lie, only the fourth
// seat plays after this one.
#include <string_view>

#include "computer/erklaerung.h"
#include "computer/trumpf.h"
#include "computer/vorausschau.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

using namespace trumpfdetail;

namespace {

const char* const Routine = "Trumpf_bedienen";
// The value W carries for a Dolle that the second Dolle beats; the Dolle checks below accept it as
// well as the plain Dolle order.
constexpr int UnterDolle = 0xffffff;
// The order value this file compares against to recognise a fox.
constexpr int FuchsRang = 32;

// Passes this routine's name to Gewaehlt. The message joins the fixed prefix, the code and the
// reason, and it is built only when explanations are wanted. A card of 0 is returned unreported.
int Regel(Tisch& t, std::string_view code, std::string_view grund, int karte) {
    return Gewaehlt(t, Routine, code, [&] { return Verkettet({"Mld.(Trumpf_bedienen):", code, " ", grund}); }, karte);
}

// A marriage trick needs the marriage active at -1, no clarifying trick yet and a condition other
// than 6. HochzeitLaeuft below also accepts any nonzero marriage value and any condition.
bool Hochzeitsstich(const Tisch& t) {
    return t.HochzeitAktiv == -1 && t.Klaerungsstich == 0 && t.HochzeitBedingung != 6;
}

// The marriage is still open, whatever its condition.
bool HochzeitLaeuft(const Tisch& t) { return t.HochzeitAktiv != 0 && t.Klaerungsstich == 0; }

// A coin that depends only on the deal.
bool Muenze(const Tisch& t) { return t.Platz(27).Farbklasse == 4 || t.Platz(26).Farbklasse == 3; }

// True when the seat would lead an ace now and, with that ace set aside, would still lead another.
// The Vorausschau puts the first ace back when it leaves scope, and the probes keep the rule code
// recorded so far.
bool ZweiAsseZumAusspielen(Tisch& t, int sitz) {
    Vorausschau v(t);
    const int a = AsProbe(t, sitz);
    if (a <= 0) return false;
    v.Beiseite(a);
    return AsProbe(t, sitz) > 0;
}

// The rule codes of the four outcomes of SchmierenPruefen, so that one check reports under its own
// codes at each call site.
struct Pruefcodes {
    const char* FuchsAufDolle;
    const char* FuchsAufAlte;
    const char* DolleAufDolle;
    const char* Sonst;
};

const char* const GrundFuchsAufDolle =
    "Riskiere!?! Fuchs nicht auf Dolle zu legen, da Gegner noch Trumpf haben! HH ist Freund. Nehme widerwillig "
    "zweithöchsten Trumpf! Wäre im übrigen auch über den Stich gekommen!";
const char* const GrundFuchsAufAlte =
    "Lege meinen Fuchs nicht auf die Alte, da die Gegner kaum noch Höhere haben! HH ist Freund. Nehme lieber "
    "zweithöchsten Trumpf!";
const char* const GrundDolleAufDolle =
    "Lege meine Dolle nicht auf die Dolle, die vor mir liegt und sie ohnehin schlägt! Nehme prak. wertkl. Trumpf!";

// The smear trump S goes to a partner in fourth seat who is to take the
// trick; a fox is not given away where the opponents may still catch it, and
// a Dolle is not thrown under a Dolle that beats it.
int SchmierenPruefen(Tisch& t, const Trumpflage& l, const Pruefcodes& c, std::string_view sonst) {
    const int s = l.Sitz;
    // The fox and Dolle checks run only when GegnerTrumpfMoeglich gives -1, the fourth seat is not
    // the pig holder and no solo is played. In every other case S is smeared under c.Sonst.
    if (GegnerTrumpfMoeglich(t) == -1 && l.HH != t.Schweinebesitzer && t.SoloSpiel == 0) {
        if (Rang(t, l.S) == FuchsRang) {
            // Fox on a Dolle: W is a Dolle, plain or raised, and more than one foreign trump lies
            // outside the fourth seat's hand. For example, 4 foreign trumps with 2 of them in HH
            // leaves 2, so the fox is held back.
            const bool aufDolle = (l.W == DolleRang || l.W == UnterDolle) &&
                                  t.Zensus.FremdeTruempfe - FarbeZaehlen(t, l.HH, l.Trumpf) > 1;
            // Fox on the club queen: only when no Dolle case applies and the other hands hold
            // fewer than two trumps above the club queen.
            const bool aufAlte = !aufDolle && l.W == KreuzdameRang &&
                                 HoehereFremdeZaehlen(t, s, l.Trumpf, KreuzdameRang) < 2;
            if (aufDolle || aufAlte) {
                int r = 0;
                {
                    // The fox is set aside so that SchmiertrumpfWaehlen picks another smear trump.
                    // It comes back at the closing brace, before the rule is reported. If no other
                    // trump is found (r <= 0), the fox itself is played.
                    Vorausschau v(t);
                    v.Beiseite(l.S);
                    r = SchmiertrumpfWaehlen(t, s);
                }
                const int karte = r > 0 ? r : l.S;
                if (aufDolle) return Regel(t, c.FuchsAufDolle, GrundFuchsAufDolle, karte);
                return Regel(t, c.FuchsAufAlte, GrundFuchsAufAlte, karte);
            }
        } else if (Rang(t, l.S) == DolleRang && l.W == DolleRang) {
            // Only W at the plain Dolle order matches here, not the raised value. The least
            // valuable trump K then goes instead of the Dolle.
            return Regel(t, c.DolleAufDolle, GrundDolleAufDolle, l.K);
        }
    }
    return Regel(t, c.Sonst, sonst, l.S);
}

}  // namespace

// The rules run in a fixed order, and each returns at once, so an earlier rule shadows every later
// one. The order is: the believed partner wins so far; the lying card already reaches T; the seat
// cannot beat; S itself beats; the seat wins for sure; HH is partner; the rest. A rule whose card
// is 0 returns 0 without a report.
int TrumpfDritterHand(Tisch& t, const Trumpflage& l) {
    const int s = l.Sitz;
    const bool kannSchlagen = l.N > 0;
    const bool hhPartner = GeglaubterPartner(t, s, l.HH);
    // HH counts as free of trump only when the seat's knowledge marks it with -1.
    const bool hhTrumpffrei = t.Wissen.TrumpfFrei[s][l.HH] == -1;
    // HH can take the trick when it holds a trump above W. The later rules read this as "my
    // partner in HH may take over".
    const bool hhUebertrumpft = NiedrigsteHoehereFinden(t, l.HH, l.Trumpf, l.W) > 0;
    const int stichwert = t.Zensus.Stichwert;
    const bool ehe = Hochzeitsstich(t);
    // The seat's guess about its own party; in a marriage trick it decides between smearing and
    // throwing low.
    const bool eigenRe = t.Wissen.ParteiVermutung[s][s] == RePartei;

    if (GeglaubterPartner(t, s, l.Gewinner)) {
        // The partner's card is at or above TF, so no trump in another hand beats it, and S is
        // smeared onto it.
        if (l.W >= l.TF) return Regel(t, "DH01", "Schmiere prakt. werth. Trumpf, da mein Partner mit keinem Trumpf der Gegner mehr zu schlagen ist!", l.S);
        if (hhPartner) return Regel(t, "DH02", "Schmiere prakt. werth. Trumpf, da auch HH mein Partner ist!", l.S);
        if (!kannSchlagen) return Regel(t, "DH025", "Werfe prak. wertkl. Trumpf, da ich den Stich meines Partners nicht übernehmen kann!", l.K);
        // S itself would beat W. The rules below choose between smearing, nailing with the top
        // card and taking with N.
        if (Rang(t, l.S) > l.W) {
            if (hhTrumpffrei) return Regel(t, "DH04", "Schmiere prakt. werth. Trumpf, da HH keinen Trumpf mehr hat!", l.S);
            if (l.Sicher) {
                // A trick of 9 or more eyes is nailed with the top-order card. Below 9 eyes, N is
                // played only when it is worth under 5 eyes: N with 3 eyes is played, while N with
                // 10 eyes gives way to K.
                if (stichwert >= 9) return Regel(t, "DH05", "Nagele den Stich meines Partners, da Zähler im Stich liegen!", l.Nagel);
                if (Augen(t, l.N) < 5) return Regel(t, "DH06", "Übernehme mit meinem minimal höheren Trumpf(<5Augen), da im Stich kaum Augen liegen!", l.N);
                return Regel(t, "DH07", "Lege prak. wertkl. Trumpf zu, da mein gerade so höherer Trumpf ein Zähler wäre!", l.K);
            }
            if (Augen(t, l.N) < 5) return Regel(t, "DH08", "Werfe meinen minimal höheren Trumpf(<5Augen),getreu dem Motto: Der dritte Mann, so hoch er kann! Kann Stich eh nicht nageln!", l.N);
            return Regel(t, "DH09", "Lege prak. wertkl. Trumpf zu, da ich nicht nageln kann und mein gerade so höherer Trumpf ein Zähler wäre!", l.K);
        }
        if (l.Sicher) {
            if (stichwert >= 9) return Regel(t, "DH10", "Nagele den Stich meines Partners, da Zähler im Stich liegen!", l.Nagel);
            if (Augen(t, l.N) < 5) return Regel(t, "DH11", "Übernehme mit meinem minimal höheren Trumpf(<5Augen)!", l.N);
            // A sure trick of under 9 eyes, where N is a counter, is nailed only if winning the
            // lead lets the seat lead two aces in turn.
            if (ZweiAsseZumAusspielen(t, s)) return Regel(t, "DH016", "Nagele, um in VH zu kommen und meine beiden Asse auszuspielen!", l.Nagel);
            return Regel(t, "DH018", "Lege prak. wertkl. Trumpf zu, da der Stich meinem Partner gehört und ich nichts auszuspielen habe!", l.K);
        }
        // The seat has no sure win but a fox lies in the trick, so its club queen is played.
        // KarteMitRangFinden gives 0 when the seat has none, and then this rule returns 0.
        if (FuechseImStichZaehlen(t) > 0)
            return Regel(t, "ZH019", "Kann zwar nicht nageln, aber bei einem Fuchs will ich meine Alte auch nicht schonen!",
                         KarteMitRangFinden(t, s, l.Trumpf, KreuzdameRang));
        if (Zaehler(t, l.N)) return Regel(t, "DH024", "Lege prak. wertkl. Trumpf zu, da mein gerade so höherer Trumpf ein Zähler wäre!", l.K);
        return Regel(t, "DH023", "Übernehme mit meinem gerade so höheren Trumpf, der kein Zähler ist!", l.N);
    }

    // W reaches T, so no card still to come beats the lying one. Only a marriage trick with the
    // seat guessing itself Re makes it smear.
    if (l.W >= l.T) {
        if (ehe) {
            if (eigenRe) return Regel(t, "DH026", "Schmiere prakt. werth. Trumpf, damit der Hochzeiter einen Partner findet!", l.S);
            return Regel(t, "DH027", "Werfe prak. wertkl. Trumpf, da der höchste Trumpf schon im Hochzeitsstich liegt!", l.K);
        }
        return Regel(t, "DH033", "Werfe prak. wertkl. Trumpf, da der höchste Trumpf schon im Stich liegt!", l.K);
    }
    // N is 0: the seat cannot beat the trick.
    if (!kannSchlagen) {
        if (hhPartner) {
            // Below the club queen order, HH's overtrump alone counts. At or above it, the risk
            // mood must also exceed twice the seat's play style plus 10; a style of 3, for
            // example, needs a mood above 16.
            const bool hhNimmt = l.W < KreuzdameRang
                                     ? hhUebertrumpft
                                     : t.Wissen.Risikolaune > 2 * t.Einst.Spielstil[s] + 10 && hhUebertrumpft;
            if (hhNimmt)
                return SchmierenPruefen(t, l, {"DH0184", "DH0185", "DH0186", "DH0283"},
                                        "Schmiere prakt. werth. Trumpf, da mein Partner in HH den Stich wohl übernimmt!");
            return Regel(t, "DH0287", "Werfe prak. wertkl. Trumpf, da ich nicht übernehmen kann und HH den Stich wohl auch nicht bekommt!", l.K);
        }
        return Regel(t, "DH0288", "Werfe prak. wertkl. Trumpf, da ich den Stich des Gegners nicht übernehmen kann!", l.K);
    }
    // S beats W, so smearing S would also take the trick.
    if (Rang(t, l.S) > l.W) {
        if (hhPartner) return Regel(t, "DH034", "Übernehme mit prakt. werth. Trumpf, da HH mein Partner ist!", l.S);
        if (ehe) {
            if (eigenRe) return Regel(t, "DH035", "Schmiere prakt. werth. Trumpf, damit der Hochzeiter einen Partner findet!", l.S);
            return Regel(t, "DH036", "Übernehme den Hochzeitsstich mit meinem höchsten Trumpf!", l.X);
        }
        if (hhTrumpffrei) return Regel(t, "DH037", "Übernehme mit prakt. werth. Trumpf, da HH keinen Trumpf mehr hat!", l.S);
        if (l.Sicher) {
            if (stichwert >= 9) return Regel(t, "DH039", "Nagele den Stich, da Zähler im Stich liegen!", l.Nagel);
            if (Zaehler(t, l.N)) return Regel(t, "DH043", "Werfe prak. wertkl. Trumpf, da ich den Stich nur mit einem Zähler übernehmen könnte!", l.K);
            return Regel(t, "DH042", "Übernehme mit meinem gerade so höheren Trumpf, der kein Zähler ist!", l.N);
        }
        if (Zaehler(t, l.N)) return Regel(t, "DH046", "Werfe prak. wertkl. Trumpf, da ich nicht nageln kann und mein gerade so höherer Trumpf ein Zähler wäre!", l.K);
        return Regel(t, "DH044", "Übernehme mit meinem gerade so höheren Trumpf, der kein Zähler ist!", l.N);
    }
    // From here N beats W but S does not, and the seat is sure to win with the top trump.
    if (l.Sicher) {
        // A club queen led by the other party under the first Dolle rule in
        // force: taking it with the Dolle shows the Kontra partner who is with him.
        const int vh = t.StichKarten[1];
        // All of these must hold: N is of Dolle order, no solo is played, a club queen was led,
        // the Dolle rule is -1, and the seat's true party is Kontra.
        if (Rang(t, l.N) == DolleRang && t.SoloSpiel == 0 && vh > 0 && t.Platz(vh).Kartencode == KreuzDameCode &&
            t.Regeln.HerzZehn == -1 && t.Spieler[s].Partei == KontraPartei) {
            bool erkannt = false;
            // The seat counts as recognised when a seat of its own true party already guesses it
            // in the same party that seat guesses for itself.
            for (int m = 1; m <= 4; ++m)
                if (m != s && t.Spieler[m].Partei == t.Spieler[s].Partei &&
                    t.Wissen.ParteiVermutung[m][s] == t.Wissen.ParteiVermutung[m][m])
                    erkannt = true;
            if (!erkannt) {
                // Regel runs first, so DH050 is reported even when DH051 then replaces the card
                // and reports too.
                const int pick = Regel(t, "DH050", "Übernehme gegnerische Alte, um mich meinem Partner als Junger erkennen zu geben!", l.N);
                // DH051 overrules only when K has fewer than 3 eyes, the seat has no ace to lead,
                // and the deal coin falls true.
                if (Augen(t, l.K) < 3 && AsProbe(t, s) == 0 && Muenze(t))
                    return Regel(t, "DH051", "Übernehme gegnerische Alte doch nicht, da ich kein As zum Ausspiel habe! Werfe Trumpf wertkleiner als 3 Augen ab und zudem kommt der Zufall zum Tragen!", l.K);
                return pick;
            }
        }
        // While the marriage is open, even a trick under 9 eyes is nailed, provided the seat holds
        // a top-order card.
        if (stichwert < 9 && HochzeitLaeuft(t) && l.Nagel > 0)
            return Regel(t, "DH063", "Nagele den Stich, da die Hochzeit noch nicht geklärt ist!", l.Nagel);
        if (stichwert >= 9) {
            // With 9 eyes or more, HH being neither partner nor free of trump and Nagel being 0
            // matches none of these three rules. That case falls through to DH0078.
            if (!hhPartner && !hhTrumpffrei && l.Nagel > 0)
                return Regel(t, "DH060", "Nagele den Stich, da Zähler im Stich liegen und HH noch Trumpf haben kann!", l.Nagel);
            if (!hhPartner && hhTrumpffrei) return Regel(t, "DH059", "Übernehme mit meinem gerade so höheren Trumpf, da HH keinen Trumpf mehr hat!", l.N);
            if (hhPartner) return Regel(t, "DH057", "Übernehme mit meinem gerade so höheren Trumpf, da HH mein Partner ist!", l.N);
        }
        if (!hhPartner) return Regel(t, "DH0078", "Werfe prak. wertkl. Trumpf, da kaum Augen im Stich liegen!", l.K);
        if (hhUebertrumpft)
            return SchmierenPruefen(t, l, {"DH0065", "DH0066", "DH0067", "DH0068"},
                                    "Schmiere prakt. werth. Trumpf, da mein Partner in HH den Stich übernehmen kann!");
        return Regel(t, "DH0069", "Übernehme mit meinem gerade so höheren Trumpf, da HH den Stich nicht übernehmen kann!", l.N);
    }
    // From here the seat can beat W with N, but not with S, and it has no sure win.
    if (hhPartner) {
        if (Augen(t, l.S) < 5) return Regel(t, "DH0174", "Übernehme mit meinem gerade so höheren Trumpf, da mein prakt. werth. Trumpf kaum Augen hat!", l.N);
        if (hhUebertrumpft) return Regel(t, "DH0171", "Schmiere prakt. werth. Trumpf, da mein Partner in HH den Stich übernehmen kann!", l.S);
        return Regel(t, "DH0172", "Übernehme mit meinem gerade so höheren Trumpf, da HH den Stich nicht übernehmen kann!", l.N);
    }
    const int vh = t.StichKarten[1];
    // The leader is of the seat's true party and led an 11-eye card, and the seat's highest trump
    // X is a club queen. X goes on top.
    if (vh > 0 && Augen(t, vh) == 11 && Rang(t, l.X) == KreuzdameRang && t.Spieler[s].Partei == t.Spieler[l.VH].Partei)
        return Regel(t, "DH0176", "Werfe meine Alte auf den ausgespielten Fuchs meines Partners! Meistens reicht hier auch eine kleinere , z.B. Pik-Dame zum Nageln. Das muß noch überarbeitet werden, weil der Stich mitunter nicht als genagelt gilt!", l.X);
    if (FuechseImStichZaehlen(t) > 0) return Regel(t, "DH0177", "Übernehme mit meinem höchsten Trumpf, da ein Fuchs im Stich liegt!", l.X);
    // N is a counter. It is risked only in a marriage trick when the seat guesses itself Re.
    if (Zaehler(t, l.N)) {
        if (!ehe) return Regel(t, "DH0182", "Werfe prak. wertkl. Trumpf, da ich den Stich nur mit einem Zähler und nicht sicher übernehmen könnte!", l.K);
        if (eigenRe) return Regel(t, "DH0180", "Übernehme den Hochzeitsstich mit meinem gerade so höheren Trumpf!", l.N);
        return Regel(t, "DH0181", "Werfe prak. wertkl. Trumpf, da ich den Hochzeitsstich nur mit einem Zähler übernehmen könnte!", l.K);
    }
    return Regel(t, "DH0178", "Übernehme mit meinem gerade so höheren Trumpf, der kein Zähler ist!", l.N);
}

}  // namespace dozo
