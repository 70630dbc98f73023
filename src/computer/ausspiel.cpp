// The lead of a computer seat that believes nobody is a soloist: a trump pull
// when the seat can draw every trump, else a fixed priority list of lead
// rules, the first proposal winning, and a second look at a trump lead.
#include "computer/ausspiel.h"

#include <string>

#include "computer/erklaerung.h"
#include "computer/farbausspiel.h"
#include "computer/ausspielhilfe.h"
#include "computer/routinen.h"
#include "computer/schonen.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

using namespace ausspiel;

namespace {

// The routine name under which every explanation of this file is filed, and the title that is
// reset at each lead.
const char* const kRoutine = "AusspielWaehlen";

// The trump counter lead weighs the sum of the seat's trump order values (one
// Alte in hand). Between one Dolle with the Alte and two Dollen the seat gives
// a Karo-Zehn to draw the other side's Dolle, but only when its lesser trumps
// weigh more than a Herz-Dame and two Karo-Damen beyond those two, plus a
// step for each point of the game's risk mood.
constexpr int kDolleUndAlte = DolleRang + KreuzdameRang;
constexpr int kZweiDollen = 2 * DolleRang;
constexpr int kZehnOpferSockel = kDolleUndAlte + 0x60000;
// Example: with Risikolaune 2 the rank sum must exceed kZehnOpferSockel + 4444 before the
// Karo-Zehn is given.
constexpr int kZehnOpferLaunenschritt = 2222;
// With both Dollen and the Alte, up to the weight of a second Alte, the seat
// leads its Fuchs instead.
constexpr int kZweiDollenUndAlte = kZweiDollen + KreuzdameRang;
constexpr int kZweiDollenUndZweiAlte = kZweiDollen + 2 * KreuzdameRang;

// Adapters fix the seat to the one on move, and AlteZeigen's trump limit to 4 early and 12 late,
// so that each fits the list's one-argument form.
int Unstechbare(Tisch& t) { return UnstechbareHoechsteAusspielen(t, t.AmZug); }
int AsSpielen(Tisch& t) { return AsAusspielen(t, t.AmZug); }
int AlteFruehZeigen(Tisch& t) { return AlteZeigen(t, 4); }
int AlteSpaetZeigen(Tisch& t) { return AlteZeigen(t, 12); }
int KleinsteSingle(Tisch& t) { return KleinsteSingleAusspielen(t, t.AmZug); }
int MitZange(Tisch& t) { return StechfarbeMitZangeAusspielen(t, t.AmZug); }
int AsWagen(Tisch& t) { return AsRiskieren(t, t.AmZug); }

// The order is the seat's play: it is never re-ordered, weighted or randomised.
const Listenplatz kListe[] = {
    {VorletztenStichAusspielen, "VH001", "Karte ausspielen im vorletztem Stich!"},
    {BlankeDolleAusspielen, "VH002", "blanke Dolle ausspielen!"},
    {Unstechbare, "VH003", "Höchste ausspielen, die keiner stechen kann!"},
    {AsSpielen, nullptr, nullptr},
    {TrumpfZaehlerAusspielen, "VH005", "Trumpf-Zähler ausspielen!"},
    {AlteFruehZeigen, "VH006", "Zeige Alte!(4)"},
    {KleinsteSingle, "VH007", "Warf kleinste Single!"},
    {MitZange, "VH008", "Farbe ausspielen, die der Partner stechen kann!"},
    {PartnerInFarbeSpielen, "VH009", "Partner in die Farbe spielen!"},
    {SchwarzeDameAusspielen, "VH010", "Schwarze Dame ausgespielt!"},
    {StechfarbeFuerHinterhandAusspielen, "VH011", "Farbe ausspielen, die Partner in HH stechen kann!"},
    {StechfarbeFuerPartnerAusspielen, "VH012", "Farbe ausspielen, die Partner stechen kann!"},
    {AlteSpaetZeigen, "VH013", "Zeige Alte!(12)"},
    {AsWagen, "VH014", "As riskieren!"},
    {LetztenTrumpfAusspielen, "VH015", "Letzte Trumpfkarte ausspielen!"},
    {Freispielen, "VH016", "Freispielen!"},
    {TrumpfVonObenZiehen, "VH017", "Trumpf von oben ziehen!"},
    {GegnerOhneTrumpfAusspielen, nullptr, nullptr},
    {FehlStattLetztemTrumpfAusspielen, "VH019", "Besser Fehl als letzten Trumpf ausspielen!"},
    {MittlerenTrumpfAusspielen, "VH020", "Mit mittelmäßigen Trumpf vom Stich gehen!"},
    {KleineZiehenGrosse, "VH021", "Die Kleinen ziehen die Großen!"},
    {LangeFarbeAusspielen, "VH022", "Lange Farbe ausspielen!"},
    {RelativZufaelligAusspielen, "VH023", "Relativ zufällig ausspielen!"},
};

}  // namespace

// When the seat can draw every trump and opponents may still hold some, the highest trump goes out
// before any list rule. Otherwise the first list rule yielding a card wins. Either way the card
// then passes through AusspielVerfeinern.
int AusspielWaehlen(Tisch& t) {
    const int s = t.AmZug;
    AusspielTitelZuruecksetzen(t, kRoutine);

    int karte = 0;
    if (KannTrumpfAbziehen(t) == -1 && GegnerTrumpfMoeglich(t) == -1) {
        karte = HoechsteKarteFinden(t, s, t.Spielart);
        // The title is set only when a trump was actually found.
        if (karte > 0) Erklaeren(t, Kanal::Titel, kRoutine, "VH000", "Ziehe Trumpf von oben! Kann Trumpf abziehen!");
    } else {
        karte = ListeFragen(t, kRoutine, kListe);
    }
    return AusspielVerfeinern(t, karte);
}

// Only trump leads are refined: FigurSchonen may swap in a card to spare, then DolleBlankPruefen
// may swap again. A 0, negative or plain card passes unchanged.
int AusspielVerfeinern(Tisch& t, int karte) {
    if (karte <= 0 || t.Platz(karte).Farbklasse != t.Spielart) return karte;
    const int c = FigurSchonen(t, karte);
    if (c > 0) karte = c;
    const int d = DolleBlankPruefen(t, karte);
    return d > 0 ? d : karte;
}

int VorletztenStichAusspielen(Tisch& t) {
    const int s = t.AmZug;
    // Applies only in the penultimate trick. A seat that can draw all trump leads its smallest
    // trump; any other leads its cheapest plain card, and its smallest trump only when it has
    // none.
    if (t.FertigeStiche != AnzahlVorletzterStich(t)) return 0;
    if (KannFarbeAbziehen(t, s, t.Spielart) == -1) return KleinstenTrumpfWaehlen(t, s);
    const int fehl = BilligsteFehlkarteFinden(t, s);
    return fehl > 0 ? fehl : KleinstenTrumpfWaehlen(t, s);
}

int BlankeDolleAusspielen(Tisch& t) {
    const int s = t.AmZug;
    // The Dolle order is read from the rules fixed for this game, so a
    // setting changed during the game never changes how it is played.
    if (GegnerTrumpfMoeglich(t) != -1) return 0;
    if (FarbRangImSpielZaehlen(t, t.Spielart, DolleRang) < 2) return 0;
    if (t.SoloSpiel != 0 || t.Regeln.HerzZehn != -1 || t.Zensus.EigeneTruempfe != 1) return 0;
    return KarteMitRangFinden(t, s, t.Spielart, DolleRang);
}

int TrumpfZaehlerAusspielen(Tisch& t) {
    // Needs possible opponent trump, no joker, no solo and exactly one Alte in hand. The rank sum
    // a then picks one of two bands, and outside both no card is proposed.
    const int s = t.AmZug;
    if (GegnerTrumpfMoeglich(t) != -1 || t.Regeln.Joker != 0 || t.SoloSpiel != 0) return 0;
    if (t.Spieler[s].KreuzdamenImBlatt != 1) return 0;
    const int a = RangSummeBilden(t, s, t.Spielart);
    if (a > kDolleUndAlte && a < kZweiDollen) {
        if (a <= kZehnOpferLaunenschritt * t.Wissen.Risikolaune + kZehnOpferSockel) return 0;
        // Asks for the card of rank 16, the one the message names; when the seat lacks it the
        // result is 0 and no message is shown.
        const int zehn = KarteMitRangFinden(t, s, t.Spielart, 16);
        if (zehn > 0)
            Erklaeren(t, Kanal::Box, kRoutine, "VH005a",
                      "Opfere Karo-Zehn für gegnerische Dolle, um mit meinen Trümpfen freie Bahn zu haben!");
        return zehn;
    }
    if (a > kZweiDollenUndAlte && a < kZweiDollenUndZweiAlte) {
        // Second band: the trump As (Fuchs) is led unless FigurSchonen would spare it for a
        // different card, in which case the rule yields 0 and the list moves on.
        const int fuchs = KarteMitArtFinden(t, s, t.Spielart, As);
        if (fuchs > 0) {
            const int anders = FigurSchonen(t, fuchs);
            if (anders > 0 && anders != fuchs) return 0;
        }
        return fuchs;
    }
    return 0;
}

int AlteZeigen(Tisch& t, int m) {
    const int s = t.AmZug;
    // The Alte is shown only while the seat holds at most m trumps, is of the Re party and no
    // other seat's beliefs have it as Re yet; the result is 0 without an Alte in hand.
    if (t.Zensus.EigeneTruempfe > m || t.Spieler[s].Partei != RePartei) return 0;
    for (int i = 1; i <= 4; ++i)
        if (i != s && t.Wissen.ParteiVermutung[i][s] == RePartei) return 0;
    return KarteMitRangFinden(t, s, t.Spielart, KreuzdameRang);
}

int SchwarzeDameAusspielen(Tisch& t) {
    const int s = t.AmZug;
    // Needs possible opponent trump, a known own side, no suspected soloist, a partner sitting
    // behind and more than five trumps. The card of rank 0x100000 goes first, the Alte otherwise.
    if (GegnerTrumpfMoeglich(t) != -1 || PV(t, s, s) <= 0 || SolistVermutet(t, s, false)) return 0;
    if (!Partner(t, s, Hinterhand(s)) || t.Zensus.EigeneTruempfe <= 5) return 0;
    const int pikdame = KarteMitRangFinden(t, s, t.Spielart, 0x100000);
    return pikdame > 0 ? pikdame : KarteMitRangFinden(t, s, t.Spielart, KreuzdameRang);
}

int LetztenTrumpfAusspielen(Tisch& t) {
    const int s = t.AmZug;
    // Leads only the seat's one trump, with at least 8 trumps still in play and no soloist
    // suspected.
    if (SolistVermutet(t, s, true) || t.Zensus.EigeneTruempfe != 1 || t.Zensus.TruempfeImSpiel < 8) return 0;
    const int c = BilligsteKarteFinden(t, s, t.Spielart);
    // An 11-eye trump is kept unless the seat is the pig holder, and a Dolle is kept when HerzZehn
    // is 0.
    if (IstTrumpf(t, c) && Augen(t, c) == 11 && t.Schweinebesitzer != s) return 0;
    if (RangDer(t, c) == DolleRang && t.Regeln.HerzZehn == 0) return 0;
    return c;
}

int TrumpfVonObenZiehen(Tisch& t) {
    const int s = t.AmZug;
    if (GegnerTrumpfMoeglich(t) != -1) return 0;
    int c = 0;
    // Without a fixed opponent, only a full trump draw counts. With one, the highest trump leads
    // while foreign trumps remain; a counter is replaced by the smallest trump when the draw is
    // incomplete, and dropped if that is a counter too.
    if (!FesterGegner(t, s)) {
        if (KannTrumpfAbziehen(t) == -1) {
            c = HoechsteKarteFinden(t, s, t.Spielart);
            Erklaeren(t, Kanal::Titel, kRoutine, "VH017a", "Ziehe Trumpf von oben! Kann Trumpf abziehen!");
        }
    } else {
        c = t.Zensus.FremdeTruempfe > 0 ? HoechsteKarteFinden(t, s, t.Spielart) : 0;
        if (Augen(t, c) > 9 && KannTrumpfAbziehen(t) != -1) {
            c = KleinstenTrumpfWaehlen(t, s);
            if (Augen(t, c) > 9) {
                Erklaeren(t, Kanal::Titel, kRoutine, "VH017b",
                          "Hätte Trumpf von oben gezogen, aber Zähler opfere ich dafür nicht!");
                c = 0;
            } else {
                Erklaeren(t, Kanal::Titel, kRoutine, "VH017c", "Ziehe Trumpf von oben, aber nicht mit Zähler!");
            }
        }
    }
    const int k = TrumpfUebermachtZaehlen(t, s, t.Spielart);
    // Holding k > 2 top trumps overrides everything above when the foreign trumps per top trump
    // stay under k. With k = 3, 8 foreign trumps give 2.67 < 3 and the highest is led; 9 give 3
    // and it is not.
    if (k > 2 && static_cast<double>(t.Zensus.FremdeTruempfe) / k < k) {
        Erklaeren(t, Kanal::Box, kRoutine, "VH017d",
                  "Ziehe Trumpf von oben, weil ich mindestens die drei höchsten Trümpfe habe!");
        c = HoechsteKarteFinden(t, s, t.Spielart);
    }
    return c;
}

int MittlerenTrumpfAusspielen(Tisch& t) {
    const int s = t.AmZug;
    // Not with a single trump or in a solo. The lowest own trump above rank 255 is taken only
    // below the Alte's rank; without one, the smallest trump is taken if it is worth under 10
    // eyes.
    if (t.Zensus.EigeneTruempfe == 1 || t.SoloSpiel != 0) return 0;
    const int m = NiedrigsteHoehereFinden(t, s, t.Spielart, 255);
    if (m > 0) return RangDer(t, m) < KreuzdameRang ? m : 0;
    const int k = KleinstenTrumpfWaehlen(t, s);
    return Augen(t, k) < 10 ? k : 0;
}

int KleineZiehenGrosse(Tisch& t) {
    const int s = t.AmZug;
    // Needs possible opponent trump, more than one trump and no fixed opponent; the proposal is
    // dropped when it is a counter.
    if (GegnerTrumpfMoeglich(t) != -1 || t.Zensus.EigeneTruempfe == 1 || FesterGegner(t, s)) return 0;
    int c = 0;
    if (t.Spieler[s].Partei == Solist) {
        // A soloist plays this only in a suit solo, with its highest figure under a rank bound
        // that differs for game type 2.
        if (t.Spielart >= 5) return 0;
        c = HoechsteFigurUnterRangFinden(t, s, t.Spielart == 2 ? 0x4000 : 0x10000);
    } else if (!SolistVermutet(t, s, true)) {
        c = KleinstenTrumpfWaehlen(t, s);
    }
    return Augen(t, c) <= 9 ? c : 0;
}

// No random draw takes place: every choice follows slot order.
int RelativZufaelligAusspielen(Tisch& t) {
    const int s = t.AmZug;
    const bool selbstSolist = PV(t, s, s) == Solist;
    bool zuSchritt3 = false;
    // A seat that knows its side and suspects a soloist leads its first plain card under 10 eyes,
    // unless it believes itself the soloist.
    if (PV(t, s, s) > 0 && SolistVermutet(t, s, false)) {
        for (int i = t.ErsterSlot(s); i <= t.LetzterSlot(s); ++i) {
            if (!ImBlattVon(t, s, i) || IstTrumpf(t, i) || Augen(t, i) >= 10) continue;
            if (!selbstSolist) return i;
            zuSchritt3 = true;
            break;
        }
    }
    if (!zuSchritt3) {
        // Otherwise a non-soloist leads the last card in its hand.
        int letzte = 0;
        for (int i = t.ErsterSlot(s); i <= t.LetzterSlot(s); ++i)
            if (ImBlattVon(t, s, i)) letzte = i;
        if (!selbstSolist) return letzte;
    }
    // The seat believes itself the soloist: a low card of any class, else a
    // card it can afford to give away.
    for (int i = t.ErsterSlot(s); i <= t.LetzterSlot(s); ++i)
        if (ImBlattVon(t, s, i) && Augen(t, i) < 10) return i;
    // Last resort for a soloist: a plain card, an 11-eye trump when it is the pig holder, a 10-eye
    // trump other than the Dolle, or a Dolle when HerzZehn is -1. The result is 0 when none fits.
    for (int i = t.ErsterSlot(s); i <= t.LetzterSlot(s); ++i) {
        if (!ImBlattVon(t, s, i)) continue;
        const Kartenplatz& k = t.Platz(i);
        const bool trumpf = IstTrumpf(t, i);
        if (!trumpf) return i;
        if (k.Kartenaugen == 11 && t.Schweinebesitzer == s) return i;
        if (k.Kartenaugen == 10 && k.Rangwert != DolleRang) return i;
        if (k.Rangwert == DolleRang && t.Regeln.HerzZehn == -1) return i;
    }
    return 0;
}

}  // namespace dozo
