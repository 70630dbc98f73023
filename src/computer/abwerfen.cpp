// Discarding: the seat neither follows nor ruffs. It either smears its smear
// card onto a trick its party will win or throws its cheapest plain card,
// by position, beliefs, known voids and whether the winning card can still
// be beaten.
#include <string>
#include <string_view>

#include "computer/erklaerung.h"
#include "computer/glaube.h"
#include "computer/routinen.h"
#include "computer/stechen.h"
#include "computer/vorausschau.h"
#include "game/abfragen.h"
#include "game/netzrolle.h"
#include "game/tisch.h"

namespace dozo {

namespace {

// A reason that the message shows behind "Mld.(abwerfen):" and its code.
struct Mldgrund {
    std::string_view code;
    std::string_view grund;
};

// Pairs a code with its reason so that the Schmieren/Werfen overloads below can tell a reason that
// gets the message prefix apart from a plain text.
Mldgrund Mld(std::string_view code, std::string_view grund) { return {code, grund}; }

// One rule's outcome: smear (H) or throw (C), its code and its reason.
struct Regel {
    bool schmieren;
    std::string_view code;
    std::string_view text;
    std::string_view mld;  // not empty: the text is shown behind "Mld.(abwerfen):" and this code

    // A text-only rule keeps its text as written; DH014 and DH015 carry the prefix inside their
    // text. A rule made from Mld gets the prefix built: mld "HH002" gives "Mld.(abwerfen):HH002
    // Werfe in HH ...", with the blank between code and text.
    std::string Meldung() const {
        return mld.empty() ? std::string(text) : Verkettet({"Mld.(abwerfen):", mld, " ", text});
    }
};

// The text overloads leave mld empty. The Mldgrund overloads move the reason's code into mld, so
// that code shows both as the rule code and inside the message.
Regel Schmieren(std::string_view code, std::string_view text) { return {true, code, text, {}}; }
Regel Werfen(std::string_view code, std::string_view text) { return {false, code, text, {}}; }
Regel Schmieren(std::string_view code, Mldgrund m) { return {true, code, m.grund, m.code}; }
Regel Werfen(std::string_view code, Mldgrund m) { return {false, code, m.grund, m.code}; }

// The facts of one discard, gathered once by abwerfen: seat s, the class led, the trump class (the
// game type), rank W and class Wc of the card winning so far, and whether that card is unbeatable.
// H is the smear card and C the cheapest plain card, each 0 when it is not in the seat's hand.
struct Lage {
    int s = 0;
    int led = 0;
    int trumpf = 0;
    int W = 0, Wc = 0;
    bool wTop = false;
    int H = 0, C = 0;
};

// Asks for the lowest card of seat x above rank w in the game-type class; any card found means x
// can beat w with trump.
bool KannUeberstechen(Tisch& t, int x, int w) { return NiedrigsteHoehereFinden(t, x, t.Spielart, w) > 0; }
// Reads seat s's beliefs about all four seats, its own included.
bool SolistVermutet(const Tisch& t, int s) {
    for (int x = 1; x <= 4; ++x)
        if (t.Wissen.ParteiVermutung[s][x] == Solist) return true;
    return false;
}
// Two fixed coins of the deal: they read the suit classes of deal slots 26
// and 27 and so come out alike for every seat and every trick of a game.
bool MuenzeA(const Tisch& t) { return t.Platz(27).Farbklasse == 2 || t.Platz(26).Farbklasse == 1; }
bool MuenzeB(const Tisch& t) { return t.Platz(27).Farbklasse == 4 || t.Platz(26).Farbklasse == 3; }

// Whether the card winning so far can no longer be beaten within its class.
// When a pig holder has already played to the trick its pigs do not count;
// a joker ranks level with them but may still come from a seat yet to play.
bool WinnerIstTop(Tisch& t, int w, int wc) {
    // Classes outside 1..7 have no highest rank to compare against, so the winner counts as
    // beatable.
    if (wc < 1 || wc > 7) return false;
    const int top = HoechsterRangImSpiel(t, wc);
    // A card at or above the highest rank still in play cannot be beaten.
    if (w >= top) return true;
    const int hirt = t.Schweinebesitzer;
    // The second look applies only to a trump winner below the pig rank, and only when the pig
    // holder has already played to this trick, so its remaining pigs cannot reach the trick.
    if (wc == t.Spielart && top == SchweinRang && hirt > 0 && hirt <= 4 && StichkarteFinden(t, hirt) > 0) {
        Vorausschau v(t);
        int schweine = 0;
        // Sets aside the in-hand Karo-As cards of pig rank, at most two, before
        // HoechsterRangImSpiel is asked again.
        for (int i = 1; i <= t.Kartenzahl && schweine < 2; ++i) {
            const Kartenplatz& p = t.Platz(i);
            if (p.Kartenort != ImBlatt || p.Farbklasse != wc || p.Rangwert != SchweinRang) continue;
            if (p.Kartencode != KaroAsCode) continue;
            v.Beiseite(i);
            ++schweine;
        }
        return w >= HoechsterRangImSpiel(t, wc);
    }
    return false;
}

// Second seat: vh led the single card, and dh and hh play after. With the leader an opponent, the
// seat smears only when both later seats are its partners and one of them may still win. With the
// leader a partner, it smears only when its partner's card is unbeatable and the opponent behind
// cannot ruff.
Regel Zweithand(Tisch& t, const Lage& l) {
    const int s = l.s;
    const int vh = t.Zensus.Stichfuehrer, dh = SitzNach(s, 1), hh = SitzNach(s, 2);
    if (!Partner(t, s, vh)) {
        if (!Partner(t, s, dh) || !Partner(t, s, hh))
            return Werfen("ZH1.1", "Zweithand: Werfe Kleinste ab, da der Stich noch der Gegenpartei gehört!");
        if (l.wTop)
            return Werfen("ZH1.2a", "Zweithand: Werfe Kleinste ab, da der Stich noch dem Solisten gehört und diese Karte die Höchste ist!");
        // A game type below 5, or a led class 1..4, smears at once. Only a led class above 4 in a
        // game type of 5 or more goes on to ask whether a partner can beat W in trump.
        if (t.Spielart < 5 || l.led <= 4)
            return Schmieren("ZH1.2b", "Zweithand: Buttere Höchste, da der Stich dem Solisten gehört, die Höchste der ausgesp. Farbe aber noch nicht liegt!");
        if (KannUeberstechen(t, dh, l.W) || KannUeberstechen(t, hh, l.W))
            return Schmieren("ZH1.2c", "Zweithand: Buttere Höchste, da der Stich dem Solisten gehört, die Höchste der ausgesp. Tumpffarbe aber noch nicht liegt! Vermute die höchste Trumpfkarte bei meinen Partnern!?!");
        return Werfen("ZH1.2d", "Zweithand: Werfe Kleinste ab, da der Stich noch dem Solisten gehört! Keiner meiner Partner wird wohl noch einen höheren Trumpf haben!?!");
    }
    if (!l.wTop)
        return Werfen("ZH2.1", "Zweithand: Werfe in ZH Kleinste ab, da der Stich zwar noch meiner Partei gehört, aber die Höchste vom Stich noch nicht liegt!");
    if (Partner(t, s, hh)) {
        // dh is the opponent here. A seat void in the led class that still has trump could ruff,
        // so the seat smears only when dh is void and trumpless, or when dh must still follow.
        if (Frei(t, s, dh, l.led)) {
            if (Trumpffrei(t, s, dh))
                return Schmieren("ZH2.2a", "Zweithand: Buttere Höchste, da der Stich meiner Partei gehört! Der in Dritthand sitzende Solospieler hat kein Trumpf mehr! Die Höchste der Farbe liegt ja bereits!");
            return Werfen("ZH2.2b", "Zweithand: Werfe Kleinste ab, da der Stich zwar noch meiner Partei gehört, aber Dritthand stechen könnte!");
        }
        return Schmieren("ZH2.2c", "Zweithand: Buttere, da der Stich noch meiner Partei gehört! Solospieler sitzt in Dritthand und hat die gefragte Farbe noch! Die Höchste der ausgespielten Farbe liegt ja bereits!");
    }
    if (Frei(t, s, hh, l.led)) {
        if (Trumpffrei(t, s, hh))
            return Schmieren("ZH2.3a", "Zweithand: Buttere Höchste, da der Stich noch meiner Partei gehört und Feind in Hinterhand nicht stechen kann!");
        return Werfen("ZH2.3b", "Zweithand: Werfe Kleinste ab, da der Stich zwar noch meiner Partei gehört und die Höchste vom Stich liegt, aber Hinterhand zu stechen droht!");
    }
    return Schmieren("ZH2.3c", "Zweithand: Buttere Höchste , da der Stich noch meiner Partei gehört, die Höchste der ausgesp. Farbe liegt und Hinterhand bedienen muß!");
}

// Third seat: hh is the only seat left to play. freund compares hh's believed party with the
// seat's belief about itself, while the branches on the trick leader use Partner.
Regel Dritthand(Tisch& t, const Lage& l) {
    const int s = l.s;
    const int hh = SitzNach(s, 1);
    const auto& pv = t.Wissen.ParteiVermutung[s];
    const bool freund = pv[hh] == pv[s];
    const bool trumpfSiegt = l.Wc == l.trumpf;
    const bool hhFrei = Frei(t, s, hh, l.led);
    const bool hhOhneTrumpf = Trumpffrei(t, s, hh);
    const int trumpfTop = HoechsterRangImSpiel(t, l.trumpf);

    if (!Partner(t, s, t.Zensus.Stichfuehrer)) {
        if (!freund) return Werfen("DH030", Mld("DH030", "Werfe in DH Kleinste ab, da weder der Stich noch HH zu meiner Partei gehören!"));
        if (trumpfSiegt && hhFrei) {
            if (hhOhneTrumpf)
                return Werfen("DH017", Mld("DH017", "Werfe in DH Kleinste ab, da Freund in HH kein Trumpf mehr hat und den Stich nicht übernehmen kann!"));
            if (trumpfTop < 1)
                return Werfen("DH022", Mld("DH022", "Werfe in DH Kleinste ab, da kein Trumpf mehr im Spiel ist und Freund in HH den Stich nicht übernehmen kann!"));
            if (l.W < trumpfTop)
                return Werfen("DH020", Mld("DH020", "Werfe in DH Kleinste ab, da der Stich zwar nicht genagelt ist und  Freund in HH stechen könnte! Aber ich bin mir eben nicht sicher, ob er den Stich auch übernehmen würde!"));
            return Werfen("DH018", Mld("DH018", "Werfe in DH Kleinste ab, da der Stich mit dem höchsten Trumpf genagelt ist!"));
        }
        if (trumpfSiegt && l.led == l.trumpf) {
            // einHoeherer holds outside network games when exactly one trump above W is held by
            // others and some soloist is believed. Then MuenzeA or MuenzeB decides, and since both
            // coins read fixed deal slots, the same deal always decides the same way.
            const bool einHoeherer = !Netzspiel(t) && HoehereFremdeZaehlen(t, s, l.trumpf, l.W) == 1 && SolistVermutet(t, s);
            if (KannUeberstechen(t, hh, l.W)) {
                // The coin can pick throwing only when a plain card exists (C > 0), and below it
                // can pick smearing only when a smear card exists (H > 0); otherwise the uncoined
                // rule applies.
                if (einHoeherer && MuenzeA(t) && l.C > 0)
                    return Werfen("DH014", "Mld.(abwerfen):DH014 Werfe in DH Kleinste auf Trumpf des Solisten ab! Der Stich gehört bisher dem Solisten! Bei Freund in HH vermute ich aber nur zu 50% höheres Trumpf und entscheide mich diesmal (50%iger Zufall!) nicht zu buttern!");
                return Schmieren("DH014A", Mld("DH014A", "Werfe in DH Höchste ab, da Freund in HH den Trumpf des Gegners überstechen kann!"));
            }
            if (einHoeherer && MuenzeB(t) && l.H > 0)
                return Schmieren("DH015", "Mld.(abwerfen):DH015 Werfe in DH Höchste auf Trumpf des Solisten ab! Der Stich gehört bisher dem Solisten! Bei Freund in HH vermute ich aber zu 50% höheres Trumpf und entscheide mich daher zu buttern!");
            return Werfen("DH015A", Mld("DH015A", "Werfe in DH Kleinste ab, da Freund in HH den Trumpf des Gegners nicht überstechen kann!"));
        }
        if (trumpfSiegt)
            return Werfen("DH016", Mld("DH016", "Werfe in DH Kleinste ab, da der Stich gestochen ist und Freund in HH bedienen muß!"));
        if (hhFrei) {
            if (!hhOhneTrumpf)
                return Schmieren("DH029", Mld("DH029", "Werfe in DH Höchste ab, da Freund in HH frei ist und den Stich stechen kann!"));
            return Werfen("DH028", Mld("DH028", "Werfe in DH Kleinste ab, da Freund in HH frei ist, aber kein Trumpf mehr hat!"));
        }
        // hh must follow suit here, so only whether the opponent's card is already the highest of
        // its class decides.
        if (l.W >= HoechsterRangImSpiel(t, l.Wc))
            return Werfen("DH024", Mld("DH024", "Werfe in DH Kleinste ab, da der Gegner die Höchste der Farbe gelegt hat!"));
        return Schmieren("DH026", Mld("DH026", "Werfe in DH Höchste ab, da Freund in HH die Farbe noch hat und die Höchste noch nicht liegt!"));
    }

    // Partner leads the trick with trump: the seat smears unless hh is an opponent who could still
    // overtrump. That is judged by hh's voidness, its remaining trump and, when trump was led,
    // KannUeberstechen.
    if (trumpfSiegt) {
        if (Partner(t, s, hh)) return Schmieren("DH006", Mld("DH006", "Werfe in DH Höchste ab, da der Stich meiner Partei gehört und HH auch mein Partner ist!"));
        if (hhFrei) {
            if (!hhOhneTrumpf) {
                if (l.W < trumpfTop)
                    return Werfen("DH013", Mld("DH013", "Werfe in DH Kleinste ab, da HH frei ist und den Trumpf meines Partners überstechen könnte!"));
                return Schmieren("DH012", Mld("DH012", "Werfe in DH Höchste ab, da mein Partner mit dem höchsten Trumpf gestochen hat!"));
            }
            return Schmieren("DH011", Mld("DH011", "Werfe in DH Höchste ab, da HH frei ist, aber kein Trumpf mehr hat!"));
        }
        if (l.led == l.trumpf) {
            if (KannUeberstechen(t, hh, l.W))
                return Werfen("DH008", Mld("DH008", "Werfe in DH Kleinste ab, da HH den Trumpf meines Partners überstechen kann!"));
            return Schmieren("DH009", Mld("DH009", "Werfe in DH Höchste ab, da HH den Trumpf meines Partners nicht überstechen kann!"));
        }
        return Schmieren("DH010", Mld("DH010", "Werfe in DH Höchste ab, da mein Partner gestochen hat und HH bedienen muß!"));
    }

    // Partner leads with a plain card: that card must be unbeatable, and a void hh that still has
    // trump is a danger only when it is an opponent.
    if (!l.wTop) return Werfen("DH005", Mld("DH005", "Werfe in DH Kleinste ab, da die Karte meines Partners noch nicht die Höchste ist!"));
    if (Frei(t, s, hh, l.Wc)) {
        if (!hhOhneTrumpf) {
            if (!Partner(t, s, hh))
                return Werfen("DH004", Mld("DH004", "Werfe in DH Kleinste ab, da HH frei ist und den Stich meines Partners stechen könnte!"));
            return Schmieren("DH003", Mld("DH003", "Werfe in DH Höchste ab, da HH frei ist und auch mein Partner ist!"));
        }
        return Schmieren("DH002", Mld("DH002", "Werfe in DH Höchste ab, da HH frei ist, aber kein Trumpf mehr hat!"));
    }
    return Schmieren("DH001", Mld("DH001", "Werfe in DH Höchste ab, da der Stich meiner Partei gehört und HH bedienen muß!"));
}

// Fourth seat: no one plays after it, so the owner of the trick alone decides.
Regel Hinterhand(Tisch& t, const Lage& l) {
    if (!Partner(t, l.s, t.Zensus.Stichfuehrer))
        return Werfen("HH002", Mld("HH002", "Werfe in HH Kleinste ab, da der Stich nicht meiner Partei gehört!"));
    return Schmieren("HH001", "Mld.(abwerfen):HH001 Werfe in HH Höchste ab, da der Stich meiner Partei gehört!");
}

// In the penultimate trick the fourth seat keeps a counting card for the
// last trick when the one trump left outside is its partner's.
bool ZaehlerAufsparen(Tisch& t, const Lage& l, int pick) {
    const int s = l.s;
    // Only with two tricks left, this one and the last.
    if (t.FertigeStiche != t.ProSitz() - 2) return false;
    if (t.Spielart < 1 || t.Spielart > 7) return false;
    // Exactly one trump may remain outside the seat's hand.
    if (FremdeAnzahlZaehlen(t, s, l.trumpf) != 1) return false;
    // The chosen card must be a counter, worth more than 9 eyes.
    if (!KarteInHand(t, s, pick) || t.Platz(pick).Kartenaugen <= 9) return false;
    const auto& pv = t.Wissen.ParteiVermutung[s];
    for (int x = 1; x <= 4; ++x)
        if (x != s && pv[x] != pv[s] && HatFarbe(t, x, l.trumpf) == -1) return false;
    // Eyes already counted are the open trick plus every seat's taken eyes; at 201 or more the
    // rule does not apply.
    int gezaehlt = t.Zensus.Stichwert;
    for (int x = 1; x <= 4; ++x) gezaehlt += t.Spieler[x].Stichaugen;
    if (gezaehlt >= 201) return false;
    // The counter is kept only when the cheap card thrown instead is in hand and is itself no
    // counter.
    return KarteInHand(t, s, l.C) && t.Platz(l.C).Kartenaugen < 10;
}

}  // namespace

// Returns the slot of the card to discard, or 0 when no rule yields a card.
int abwerfen(Tisch& t) {
    Lage l;
    l.s = t.AmZug;
    if (l.s < 1 || l.s > 4) return 0;
    l.led = t.AngespielteFarbe;
    l.trumpf = t.Spielart;
    const Stichspitze w = StichspitzeBestimmen(t);
    l.W = w.Rang;
    l.Wc = w.Klasse;
    l.H = AsZumSchmierenWaehlen(t, l.s);
    l.C = BilligsteFehlkarteFinden(t, l.s);
    // A candidate not in the seat's hand becomes 0, so a rule that picks it ends in the pick == 0
    // branch.
    if (!KarteInHand(t, l.s, l.H)) l.H = 0;
    if (!KarteInHand(t, l.s, l.C)) l.C = 0;

    int pick = 0;
    // Rules are asked only with a winning card on the table and one to three cards in the trick;
    // any other state falls straight through to pick 0.
    if (w.Karte > 0 && t.StichKartenzahl >= 1 && t.StichKartenzahl <= 3) {
        // wTop is worked out once, here, because the rule functions read it from Lage rather than
        // asking themselves.
        l.wTop = WinnerIstTop(t, l.W, l.Wc);
        Regel r{false, {}, {}, {}};
        switch (t.StichKartenzahl) {
            case 1: r = Zweithand(t, l); break;
            case 2: r = Dritthand(t, l); break;
            default: r = Hinterhand(t, l); break;
        }
        // A rule only chooses between the two prepared candidates.
        pick = r.schmieren ? l.H : l.C;
        if (pick > 0) {
            if (t.StichKartenzahl == 1) {
                // The second seat's reason goes to the label, as a remark without code.
                t.Zensus.Regelcode = r.code;
                Hinweisen(t, Kanal::Label, "abwerfen", [&] { return r.Meldung(); });
            } else {
                // The third and fourth seats explain in the box, with the rule's code.
                Erklaeren(t, Kanal::Box, "abwerfen", r.code, [&] { return r.Meldung(); });
            }
        }
    }

    if (pick == 0) {
        // The perplexed box is shown only before the last trick; in the last trick a 0 passes
        // silently.
        if (t.FertigeStiche < t.ProSitz() - 1)
            Erklaeren(t, Kanal::Box, "abwerfen", "",
                      "Ratlos beim  A b w e r f e n !  Erbitte entsprechende Datei mit dem gespeicherten Spiel!");
        // Only the second-seat path writes Regelcode, so it is cleared here to keep a code from an
        // earlier call from standing for this empty result.
        t.Zensus.Regelcode.clear();
        return 0;
    }

    // The fourth seat may still swap a smeared counter for C when ZaehlerAufsparen holds; its own
    // explanation follows the rule's.
    if (t.StichKartenzahl == 3 && ZaehlerAufsparen(t, l, pick)) {
        pick = l.C;
        Erklaeren(t, Kanal::Box, "abwerfen", "HH002",
                  "Mld.(abwerfen):HH002 Werfe in HH nur Kleinste ab, da der letzte Stich meinem Partner mit meinem "
                  "aufgesparten Zähler einen Dozorudizo(!) bringen wird!");
    }
    return pick;
}

}  // namespace dozo
