// Following a led plain suit that the seat holds. Only two cards are ever
// candidates: the seat's most valuable card of the suit (to smear or to take
// the trick) and its cheapest one; a fixed decision tree per position in the
// trick chooses between them.
#include <string>
#include <string_view>

#include "computer/erklaerung.h"
#include "computer/glaube.h"
#include "computer/routinen.h"
#include "computer/stechen.h"
#include "game/abfragen.h"
#include "game/tisch.h"

namespace dozo {

namespace {

// The outcome of one leaf of the tree: the most valuable card (hoch) or the
// cheapest one, the leaf's code, and its reason for the explanation box
// (empty: the leaf shows nothing).
struct Blatt {
    // hoch: true makes FarbeBedienen play the seat's most valuable card of the suit (H), false its
    // cheapest (C).
    bool hoch;
    // code: shown together with the reason when there is one, otherwise just stored in
    // Zensus.Regelcode.
    std::string_view code;
    // An empty reason hides the leaf, except for the three marriage-announcer codes ZH0136, DH0236
    // and HH02, whose text Meldetext builds.
    std::string_view text;
};

// Hoch picks H, Klein picks C; both keep the code and the reason as given.
Blatt Hoch(std::string_view code, std::string_view grund) { return {true, code, grund}; }
Blatt Klein(std::string_view code, std::string_view grund) { return {false, code, grund}; }

// What every position reads.
struct Lage {
    // s is the seat to move; led is the led colour class, 1 to 7 once FarbeBedienen's guard has
    // passed.
    int s = 0;
    int led = 0;
    // What s believes its own party to be; compared with RePartei to spot the marriage announcer.
    int pvS = 0;
    // H and C are slots of the seat's hand, both nonzero past the guard, and the same slot when
    // the seat holds a single card of the suit.
    int H = 0, C = 0;
    int rangH = 0;
    int oL = 0;           // order of the card winning so far
    // True when the winning card's colour class differs from the led one.
    bool gestochen = false;
    int top = 0;          // highest order of the led suit in any hand
    // hSchlaegt means H outranks the winning card; hTop means H is the highest of the suit left in
    // any hand. With oL 10, top 14 and rangH 12, hSchlaegt is true and hTop false.
    bool hSchlaegt = false;
    bool hTop = false;
};


// An announced marriage that the first trick or the first plain-suit trick
// will clarify, and has not yet.
bool OffeneHochzeit(const Tisch& t) {
    // All three must hold: HochzeitAktiv at -1, no clarifying trick recorded (Klaerungsstich 0),
    // and any HochzeitBedingung other than 7. dritter.cpp makes the same test inline as ehe.
    return t.HochzeitAktiv == -1 && t.Klaerungsstich == 0 && t.HochzeitBedingung != 7;
}

// The second seat first looks into the real hands of the two seats after it
// and notes the voids it finds.
void InDieHaendeSehen(Tisch& t, const Lage& l, int dh, int hh) {
    // Writes only into s's own FarbeFrei table, using -1 as the void mark, so the Frei calls in
    // Zweithand see it; it has to run before them.
    Computerwissen& w = t.Wissen;
    const int pv = l.pvS;
    const int pvDH = w.ParteiVermutung[l.s][dh];
    const int pvHH = w.ParteiVermutung[l.s][hh];
    const int fremde = FremdeAnzahlZaehlen(t, l.s, l.led);
    // Marks DH or HH void for s only when that seat's real hand holds none of the led suit.
    auto leereMarkieren = [&] {
        for (int x : {dh, hh})
            if (FarbeZaehlen(t, x, l.led) == 0) w.FarbeFrei[l.s][x][l.led] = -1;
    };
    // Neither later seat is a believed partner: with fewer than two foreign cards, DH holding the
    // suit marks HH void, otherwise DH is marked. When exactly one of them is a believed partner
    // nothing is marked.
    if (pvDH != pv && pvHH != pv) {
        if (fremde < 2) {
            if (FarbeZaehlen(t, dh, l.led) > 0)
                w.FarbeFrei[l.s][hh][l.led] = -1;
            else
                w.FarbeFrei[l.s][dh][l.led] = -1;
        }
    } else if (pvDH == pv && pvHH == pv) {
        if (fremde < 2) leereMarkieren();
        // The mood test widens the look: with Risikolaune 95 after 4 finished tricks, 95 < 96
        // holds, so voids are marked even with two foreign cards.
        if (w.Risikolaune < t.FertigeStiche + 92 && fremde < 3) leereMarkieren();
    }
}

// The tree splits first on HH: a believed partner known to be void, then a partner who still holds
// the suit, then an HH outside the party; DH and VH refine each branch.
Blatt Zweithand(Tisch& t, const Lage& l) {
    const int s = l.s;
    // vh, dh and hh are the seats 3, 1 and 2 places on from s, as SitzNach counts them.
    const int vh = SitzNach(s, 3), dh = SitzNach(s, 1), hh = SitzNach(s, 2);
    // Must come first, since it may set FarbeFrei marks that Frei reads on the next lines.
    InDieHaendeSehen(t, l, dh, hh);

    const bool pDH = Partner(t, s, dh), pHH = Partner(t, s, hh), pVH = Partner(t, s, vh);
    const bool vDH = Frei(t, s, dh, l.led), vHH = Frei(t, s, hh, l.led);
    const bool tDH = Trumpffrei(t, s, dh), tHH = Trumpffrei(t, s, hh);
    const bool hb = l.hSchlaegt, ht = l.hTop;

    // A void partner in HH can ruff behind, so most leaves here smear H; C is played only when no
    // ruff from a partner can follow.
    if (pHH && vHH) {
        if (pDH) {
            if (hb) return Hoch("ZH01", "Bediene in ZH mit meiner Höchsten, da ich höher als der Solist bin!");
            if (vDH && !tDH)
                return Hoch("ZH02", "Lege in ZH meine Höchste, da mein Partner in DH frei ist und stechen kann!");
            // DH is void but out of trumps, so whether H is worth giving depends on HH alone still
            // holding trumps.
            if (vDH) {
                if (!tHH)
                    return Hoch("ZH03", "Lege in ZH meine Höchste, da mein Partner in HH frei ist und noch stechen kann!");
                return Klein("ZH04", "Lege in ZH meine Kleinste, da keiner meiner Partner mehr stechen kann!");
            }
            if (!tHH)
                return Hoch("ZH05", "Lege in ZH meine Höchste, da mein Partner in HH frei ist und stechen kann!");
            return Klein("ZH06", "Lege in ZH meine Kleinste, da mein Partner in HH zwar frei ist, aber kein Trumpf mehr hat!");
        }
        // DH is outside the party and void: H goes only while HH still holds trumps to over-ruff a
        // DH ruff.
        if (vDH) {
            if (!tHH)
                return Hoch("ZH07", "Lege in ZH meine Höchste! DH ist zwar frei, aber mein Partner in HH kann nachstechen!");
            return Klein("ZH08", "Lege in ZH meine Kleinste, da DH stechen kann und mein Partner in HH kein Trumpf mehr hat!");
        }
        return Hoch("ZH08a", "Lege in ZH meine Höchste, da DH bedienen muß und mein Partner in HH frei ist!");
    }

    if (pHH) {  // HH a believed partner who still holds the suit
        // With DH a partner too, H goes only when it beats the current winner or DH can ruff;
        // otherwise both partners must follow and C is kept.
        if (pDH) {
            if (hb) return Hoch("ZH09", "Bediene in ZH mit meiner Höchsten, da ich den Solisten überbiete!");
            if (vDH) {
                if (!tDH)
                    return Hoch("ZH10", "Lege in ZH meine Höchste, da mein Partner in DH frei ist und stechen kann!");
                return Klein("ZH11", "Lege in ZH meine Kleinste, da mein Partner in DH kein Trumpf mehr hat!");
            }
            return Klein("ZH12", "Lege in ZH meine Kleinste, da ich nicht höher als der Solist bin und meine Partner bedienen müssen!");
        }
        // DH is outside the party: H takes the trick only when it is also the top card, and then
        // only if DH must follow or cannot ruff.
        if (hb) {
            if (ht) {
                if (vDH) {
                    if (tDH)
                        return Hoch("ZH14", "Nehme den Stich in ZH mit meiner Höchsten, da DH frei ist, aber kein Trumpf mehr hat!");
                    return Klein("ZH13", "Lege in ZH meine Kleinste, da DH frei ist und meine Höchste stechen könnte!");
                }
                return Hoch("ZH15", "Nehme den Stich in ZH mit meiner Höchsten, da sie die Höchste im Spiel ist!");
            }
            return Klein("ZH16", "Lege in ZH meine Kleinste, da meine Höchste nicht die Höchste im Spiel ist!");
        }
        // VH is outside the party and H does not beat the winner, so there is nothing to win or to
        // smear.
        if (!pVH)
            return Klein("ZH0022", "Lege in ZH meine Kleinste, da der Stich nicht meiner Partei gehört und ich nicht höher bin!");
        if (vDH) {
            if (tDH)
                return Hoch("ZH0018", "Buttere in ZH meine Höchste auf den Stich meines Partners, da DH nicht stechen kann!");
            return Klein("ZH0017", "Lege in ZH meine Kleinste, da DH frei ist und den Stich meines Partners stechen könnte!");
        }
        // A higher card of the suit is still out (top > oL), so the partner's card may yet be
        // beaten. Example: the partner wins with order 10 and top is 14, so C is played.
        if (l.top > l.oL)
            return Klein("ZH0020", "Lege in ZH meine Kleinste, da mein Partner nicht die Höchste der Farbe ausgespielt hat!");
        return Hoch("ZH0019", "Buttere in ZH meine Höchste, da mein Partner die Höchste der Farbe ausgespielt hat!");
    }

    // HH is not a believed partner.
    if (hb && ht) {
        if (!vHH) {
            if (pDH)
                return Hoch("ZH0124", "Nehme den Stich in ZH mit meiner Höchsten, da sie die Höchste im Spiel ist und HH bedienen muß!");
            if (!vDH) {
                // DH and HH must both follow, yet with fewer than two cards of the suit in play C
                // is kept.
                if (FarbeImSpielZaehlen(t, l.led) < 2)
                    return Klein("ZH0024", "Lege in ZH meine Kleinste, da kaum noch Karten der Farbe im Spiel sind!");
                return Hoch("ZH0026", "Nehme den Stich in ZH mit meiner Höchsten, da DH und HH bedienen müssen!");
            }
            if (tDH)
                return Hoch("ZH0029", "Nehme den Stich in ZH mit meiner Höchsten, da DH frei ist, aber kein Trumpf mehr hat!");
            return Klein("ZH0028", "Lege in ZH meine Kleinste, da DH frei ist und stechen könnte!");
        }
        if (tHH)
            return Hoch("ZH0126", "Nehme den Stich in ZH mit meiner Höchsten, da HH frei ist, aber kein Trumpf mehr hat!");
        return Klein("ZH0125", "HH ist nicht in meiner Partei(Feind?) und droht zu stechen - Werfe daher (erstmal) meine Kleinste der Farbe!");
    }
    // H beats the winner but is not the top card, so a later seat could still take it.
    if (hb) return Klein("ZH0127", "Lege in ZH meine Kleinste, da meine Höchste nicht die Höchste im Spiel ist!");
    // VH is a believed partner and H does not beat its card: H is smeared only when the partner's
    // card is the top one and no later seat can ruff it.
    if (pVH) {
        if (l.top > l.oL)
            return Klein("ZH0134", "Lege in ZH meine Kleinste, da mein Partner nicht die Höchste der Farbe ausgespielt hat!");
        if (!vHH) {
            if (pDH) return Hoch("ZH0131", "Buttere in ZH meine Höchste auf den Stich meines Partners!");
            if (!vDH)
                return Hoch("ZH0128", "Buttere in ZH meine Höchste, da mein Partner die Höchste ausgespielt hat und DH und HH bedienen müssen!");
            if (tDH) return Hoch("ZH0130", "Buttere in ZH meine Höchste, da DH frei ist, aber kein Trumpf mehr hat!");
            return Klein("ZH0129", "Lege in ZH meine Kleinste, da DH frei ist und den Stich meines Partners stechen könnte!");
        }
        if (tHH) return Hoch("ZH0133", "Buttere in ZH meine Höchste, da HH frei ist, aber kein Trumpf mehr hat!");
        return Klein("ZH0132", "Lege in ZH meine Kleinste, da HH frei ist und den Stich meines Partners stechen könnte!");
    }
    if (OffeneHochzeit(t)) {
        if (l.pvS == RePartei)
            return Hoch("ZH0136", "");
        return Klein("ZH0137", "Lege in ZH meine Kleinste! Die Hochzeit ist noch nicht geklärt, und ich bin nicht der Ausrufer!");
    }
    return Klein("ZH0138", "VH nicht in meiner Partei(Feind?) - Ich habe sowieso keine höhere Farbkarte als der Ausspieler! Lege Kleinste!");
}

// Only HH plays after this seat, so every test looks at HH alone: is it a partner, must it follow,
// is it out of trumps.
Blatt Dritthand(Tisch& t, const Lage& l) {
    const int s = l.s;
    const int hh = SitzNach(s, 1);
    const bool pHH = Partner(t, s, hh);
    const bool vHH = Frei(t, s, hh, l.led);
    const bool tHH = Trumpffrei(t, s, hh);

    // The winning seat is a believed partner. The cases are an unruffed trick whose card is the
    // top of the suit, an unruffed trick that can still be beaten, and a trick the partner ruffed.
    if (Partner(t, s, t.Zensus.Stichfuehrer)) {
        if (!l.gestochen && l.top <= l.oL) {
            if (pHH)
                return Hoch("DH0014", "Werfe in DH meine Höchste, da mein Partner die Höchste des Spiels liegt und HH auch mein Partner ist!");
            if (!vHH) {
                // HH must follow, but a recorded discard of this suit by HH in FehlAbwuerfe turns
                // the smear into C.
                if (t.Wissen.FehlAbwuerfe[hh][l.led] != 0)
                    return Klein("DH0002", "Werfe in DH meine Kleinste, da HH diese Farbe schon einmal abgeworfen hat!");
                return Hoch("DH0001", "Werfe in DH meine Höchste, da entweder die z. Z. Höchste des Spiels von meinen Partner liegt!");
            }
            if (tHH) return Hoch("DH0004", "Werfe in DH meine Höchste, da HH frei ist, aber kein Trumpf mehr hat!");
            return Klein("DH0003", "Werfe in DH meine Kleinste, da HH frei ist und stechen könnte!");
        }
        if (!l.gestochen) {
            // The partner's card can still be beaten: H overtakes it only as the top card, and
            // only if HH cannot ruff.
            if (l.hTop) {
                if (pHH)
                    return Hoch("DH0028", "Übernehme in DH mit meiner Höchsten, da sie die Höchste im Spiel ist und HH mein Partner ist!");
                if (!vHH)
                    return Hoch("DH0015", "Übernehme in DH mit meiner Höchsten, da sie die Höchste im Spiel ist und HH bedienen muß!");
                if (tHH)
                    return Hoch("DH0017", "Übernehme in DH mit meiner Höchsten, da HH frei ist, aber kein Trumpf mehr hat!");
                return Klein("DH0016", "Werfe in DH meine Kleinste, da HH frei ist und meine Höchste stechen könnte!");
            }
            if (pHH) return Hoch("DH0031", "Werfe in DH meine Höchste, da HH mein Partner ist!");
            return Klein("DH0029", "Werfe in DH meine Kleinste, da die Höchste der Farbe noch nicht liegt!");
        }
        // Ruffed by the partner. With no trump left in another hand nobody
        // can over-ruff, so the highest foreign trump reads as 0.
        if (l.oL >= HoechsterFremdrang(t, s, t.Spielart))
            return Hoch("DH0032", "Gestochen von Freund! Ich lege meine höchste zu, da HH nicht überstechen kann!");
        if (!vHH) return Hoch("DH0033", "Gestochen von Freund! Ich lege meine Höchste zu, da HH bedienen muß!");
        if (tHH) return Hoch("DH0140", "Gestochen von Freund! Ich lege meine Höchste zu, da HH kein Trumpf mehr hat!");
        return Klein("DH0034", "Gestochen von Freund! Ich lege meine Kleinste zu, da HH überstechen könnte!");
    }

    // The trick belongs to a seat outside the party: H takes it only when the trick is unruffed
    // and H is both the top card and above the winner, and HH cannot ruff.
    if (!l.gestochen && l.hTop && l.hSchlaegt) {
        if (!vHH) return Hoch("DH0150", "Übernehme den Stich in DH mit meiner Höchsten, da HH bedienen muß!");
        if (tHH) return Hoch("DH0180", "Übernehme den Stich in DH mit meiner Höchsten, da HH frei ist, aber kein Trumpf mehr hat!");
        return Klein("DH0160", "Werfe in DH meine Kleinste, da HH frei ist und stechen könnte!");
    }
    if (!l.gestochen) {
        if (OffeneHochzeit(t)) {
            if (l.pvS == RePartei) return Hoch("DH0236", "");
            return Klein("DH0237", "Werfe in DH meine Kleinste! Die Hochzeit ist noch nicht geklärt, und ich bin nicht der Ausrufer!");
        }
        return Klein("DH0247", "Werfe in DH meine Kleinste, da der Stich nicht meiner Partei gehört und ich ihn nicht sicher bekomme!");
    }
    // Ruffed by a seat outside the party, so following suit cannot win it.
    return Klein("DH0248", "Stelle in DH fest, daß von (Feind?) gestochen wurde!");
}

// The fourth seat. The leaves without a reason of their own carry a code for
// the log only.
Blatt Hinterhand(Tisch& t, const Lage& l) {
    // No seat plays after the fourth, so nothing is checked about later seats: a partner's trick
    // gets H, and otherwise H goes only to win an unruffed trick or as the announcer's dowry.
    if (Partner(t, l.s, t.Zensus.Stichfuehrer)) return Hoch("HH-Partner", "");
    if (OffeneHochzeit(t)) {
        if (l.pvS == RePartei) return Hoch("HH02", "");
        if (!l.gestochen) {
            if (l.hSchlaegt)
                return Hoch("HH03", "Nehme den ungestochenen Stich in HH so hoch wie möglich mit und heirate somit!");
            return Klein("HH07", "Lege in HH meine Kleinste, da ich den Stich nicht bekommen kann!");
        }
        return Klein("HH08", "Lege in HH meine Kleinste, da der Stich gestochen ist!");
    }
    if (!l.gestochen) {
        // FarbeBedienen may narrow this leaf to the lowest card that still wins.
        if (l.hSchlaegt) return Hoch("HH-Hoechste", "");
        return Klein("HH-Kleinste", "");
    }
    return Klein("HH-Gestochen", "");
}

// The texts of the marriage announcer begin otherwise than the rest.
std::string Meldetext(const Blatt& b) {
    // The three announcer codes get their own prefix and text; every other code is shown as
    // "Mld.", the code, a space and the leaf's reason.
    const std::string_view code = b.code;
    const std::string_view mitgift =
        " Stich gehört zwar Feind. Er oder der Gewinner des Stichs wird aber zum Freund werden, wenn ich ihm "
        "quasi als Mitgift eine Hohe zu seinem (unseren) Stich zulege Ich bin der Ausrufer der Hochzeit!";
    // ZH0136 and DH0236 carry empty reasons; the shared dowry text takes their place.
    if (code == "ZH0136" || code == "DH0236") return Verkettet({"Mld.(stechen_oder_abwerfen).", code, mitgift});
    if (code == "HH02")
        return "Mld.HH02 Stich gehört zwar Feind. Er kann nun aber zum Freund werden, wenn ich ihm quasi als "
               "Mitgift eine Hohe zu seinem (unseren) Stich zulege Ich bin der Ausrufer der Hochzeit!";
    return Verkettet({"Mld.", code, " ", b.text});
}

}  // namespace

// Returns the slot to play, or 0 for no proposal: a bad seat or suit, no card of the led suit in
// hand, or a trick count other than 1 to 3.
int FarbeBedienen(Tisch& t) {
    Lage l;
    l.s = t.AmZug;
    l.led = t.AngespielteFarbe;
    // Seats run 1 to 4 and colour classes 1 to 7; anything else yields 0.
    if (l.s < 1 || l.s > 4 || l.led < 1 || l.led > 7) return 0;
    l.pvS = t.Wissen.ParteiVermutung[l.s][l.s];
    // Read from the hand as it is now rather than from stored slots, so that
    // both candidates are always cards the seat holds.
    l.H = WertvollsteKarteFinden(t, l.s, l.led);
    l.C = BilligsteKarteFinden(t, l.s, l.led);
    // A zero from either search means the seat holds no card of the led suit, so following is not
    // this routine's case.
    if (l.H == 0 || l.C == 0) return 0;
    l.rangH = t.Platz(l.H).Rangwert;

    // With no winning card (Karte 0), gestochen stays false.
    const Stichspitze w = StichspitzeBestimmen(t);
    l.oL = w.Rang;
    l.gestochen = w.Karte > 0 && w.Klasse != l.led;
    l.top = HoechsterRangImSpiel(t, l.led);
    l.hSchlaegt = l.rangH > l.oL;
    l.hTop = l.rangH == l.top;

    Blatt b{false, "", ""};
    // StichKartenzahl counts the cards already in the trick: 1 means this seat plays second, 2
    // third and 3 fourth.
    switch (t.StichKartenzahl) {
        case 1: b = Zweithand(t, l); break;
        case 2: b = Dritthand(t, l); break;
        case 3: b = Hinterhand(t, l); break;
        default: return 0;
    }

    int karte = b.hoch ? l.H : l.C;
    // Only the fourth seat's plain winning leaf is narrowed, and only with Spielart 8 and H as the
    // top card.
    if (b.code == "HH-Hoechste" && t.Spielart == 8 && l.hTop) {
        // Without trumps the top card of a suit is as good as a trump: take
        // the trick just so and keep it.
        const int knapp = NiedrigsteHoehereFinden(t, l.s, l.led, l.oL);
        // Guards against a 0 or stray slot from the search; in that case H stays the card.
        if (KarteInHand(t, l.s, knapp)) {
            karte = knapp;
            b = Hoch("HH14", "Nehme den ungestochenen Stich in HH nur gerade so mit und hebe meine Höchste dieser Farbe als Ersatztrumpf auf!");
        }
    }

    // Leaves with an empty reason are only logged by code, except the three announcer codes.
    const bool mitText = !b.text.empty() || b.code == "ZH0136" || b.code == "DH0236" || b.code == "HH02";
    if (mitText)
        Erklaeren(t, Kanal::Box, "FarbeBedienen", b.code, [&] { return Meldetext(b); });
    else
        t.Zensus.Regelcode = b.code;
    return karte;
}

}  // namespace dozo
