// Playing a card: the one routine through which every card reaches the table.
#include "game/spielen.h"

#include <string>

#include "game/abfragen.h"
#include "game/abrechnung.h"
#include "game/ansage.h"
#include "game/befehle.h"
#include "game/karten.h"
#include "game/sonderpunkte.h"
#include "game/stich.h"
#include "game/vorbehalt.h"
#include "game/zug.h"

namespace dozo {

using namespace zug;

namespace {

// Icon kind for a pig, the same kind that SchweineSetzen sets with the literal 5.
constexpr int SchweinIcon = 5;

// Removing a pig icon also records the pig holder for the current trick.
void SchweineiconEntfernen(Tisch& t, int sitz) {
    t.Protokoll[AktuellerStich(t)].ProtokollSchweine = t.Schweinebesitzer;
    IconEntfernen(t, sitz, SchweinIcon);
}

// Counts the seat's cards still in hand (ImBlatt) that have the given suit class and order value.
int KartenMitRang(const Tisch& t, int sitz, int klasse, int rang) {
    int n = 0;
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i) {
        const Kartenplatz& p = t.Platz(i);
        if (p.Kartenort == ImBlatt && p.Farbklasse == klasse && p.Rangwert == rang) ++n;
    }
    return n;
}

// Returns the first such slot, or 0 when the hand holds none.
int KarteMitRang(const Tisch& t, int sitz, int klasse, int rang) {
    for (int i = t.ErsterSlot(sitz); i <= t.LetzterSlot(sitz); ++i) {
        const Kartenplatz& p = t.Platz(i);
        if (p.Kartenort == ImBlatt && p.Farbklasse == klasse && p.Rangwert == rang) return i;
    }
    return 0;
}

// A pig is a Karo-As of the pig holder or the Supersau holder, outside a
// solo or in a Karo-Solo that has pigs. The joker shares the pig's order
// value but never is one.
bool IstSchwein(const Tisch& t, int sitz, const Kartenplatz& k) {
    if (k.Kartencode != KaroAsCode) return false;
    if (!(t.SoloSpiel == 0 || (t.Spielart == 1 && t.Regeln.Schweine_b_TrSolo == -1))) return false;
    return sitz == t.Schweinebesitzer || sitz == t.Supersaubesitzer;
}

// Counts the seat's shown pigs and raises the played card to SchweinRang. With Schweine_ansagen at
// -1, every pig removes an icon. Otherwise a computer seat's first pig sets the icon, plays clip
// 47 and logs the seat, while seat 1's first pig removes its icon. A second pig only logs the seat
// under Stille_befoerderung -1 for seats other than 1; in every other case it removes an icon.
void SchweinZeigen(Tisch& t, int s, Kartenplatz& k) {
    Spielerstand& st = t.Spieler[s];
    st.SchweineGezeigt += 1;
    k.Rangwert = SchweinRang;
    const bool angesagt = t.Regeln.Schweine_ansagen == -1;
    if (angesagt) {
        SchweineiconEntfernen(t, s);
    } else if (st.SchweineGezeigt == 2) {
        if (t.Regeln.Stille_befoerderung == -1 && s != 1)
            t.Protokoll[AktuellerStich(t)].ProtokollSchweine = s;
        else
            SchweineiconEntfernen(t, s);
    }
    if (st.SchweineGezeigt == 1 && !angesagt) {
        if (s == 1) {
            SchweineiconEntfernen(t, 1);
        } else {
            IconSetzen(t, s, SchweinIcon);
            Sprechen(t, 47, t.Einst.Geraeusch == -1);
            t.Protokoll[AktuellerStich(t)].ProtokollSchweine = s;
        }
    }
}

// "Karte": seat digit, order value, "#", suit class.
std::string Kartennachricht(int sitz, const Kartenplatz& k) {
    // For example, seat 3 with order value 17 and suit class 2 gives "317#2". The seat is the
    // single first digit.
    return std::to_string(sitz) + std::to_string(k.Rangwert) + "#" + std::to_string(k.Farbklasse);
}

void KarteSenden(Tisch& t, int s, const Kartenplatz& k) {
    // A host forwards the card to each remote human except the seat that played it. A client sends
    // only its own seat 1's card. An offline table sends nothing.
    if (IstHost(t)) {
        t.ports.anzeige->Statustext(t, "Bitte warten!");
        for (int i = 2; i <= 4; ++i)
            if (i != s && RemoterMensch(t, i)) t.ports.netz->SendeServerdaten(t, i, "Karte", Kartennachricht(s, k));
    } else if (IstClient(t) && s == 1) {
        t.ports.anzeige->Statustext(t, "Bitte warten!");
        t.ports.netz->SendeClientdaten(t, "Karte", Kartennachricht(1, k));
    }
}

// The marriage player's partner is the first winner of a trick of the chosen kind.
void HochzeitKlaeren(Tisch& t, int w) {
    // Acts only while the marriage is active and unresolved, and only for a winner not already Re.
    // Condition 5 takes any trick, 6 only a non-trump trick and 7 only a trump trick.
    if (t.HochzeitAktiv != -1 || t.Klaerungsstich != 0 || t.Spieler[w].Partei == RePartei) return;
    const bool trumpfstich = t.AngespielteFarbe == t.Spielart;
    const int b = t.HochzeitBedingung;
    if (!(b == 5 || (b == 6 && !trumpfstich) || (b == 7 && trumpfstich))) return;
    Sprechen(t, 38, true);
    // FertigeStiche rises only later in StichAbschliessen, so +1 names the current trick.
    t.Klaerungsstich = t.FertigeStiche + 1;
    t.Hochzeitspartner = w;
    t.Spieler[w].Partei = RePartei;
    t.Spieler[w].GezeigtePartei = RePartei;
    for (int s = 1; s <= 4; ++s)
        if (t.Spieler[s].Partei != RePartei) {
            t.Spieler[s].Partei = KontraPartei;
            t.Spieler[s].GezeigtePartei = KontraPartei;
        }
    ParteizeigerSetzen(t);
    t.ports.computer->ParteiwissenAktualisieren(t);
    bool reGesagt = false, kontraGesagt = false;
    // An announcement made under the wrong party becomes the matching one of the new party, and
    // its symbol is swapped.
    for (int s = 1; s <= 4; ++s) {
        Spielerstand& st = t.Spieler[s];
        if (st.Partei == RePartei && st.KontraAngesagt != 0) {
            st.ReAngesagt = -1;
            st.KontraAngesagt = 0;
            KontraReSymbolTauschen(t, s, -1);
        } else if (st.Partei == KontraPartei && st.ReAngesagt != 0) {
            st.KontraAngesagt = -1;
            st.ReAngesagt = 0;
            KontraReSymbolTauschen(t, s, 0);
        }
    }
    for (int s = 1; s <= 4; ++s) {
        reGesagt = reGesagt || t.Spieler[s].ReAngesagt != 0;
        kontraGesagt = kontraGesagt || t.Spieler[s].KontraAngesagt != 0;
    }
    // Seat 1's entry is relabelled for its new party and reads as announced once that side has
    // spoken.
    Menueeintrag& m = t.Menues.KontraGeben;
    if (t.Spieler[1].Partei == RePartei) {
        m = reGesagt ? Menueeintrag{0, m.Markiert, "Re ausgerufen"} : Menueeintrag{-1, m.Markiert, "&Re ausrufen"};
    } else {
        m = kontraGesagt ? Menueeintrag{0, m.Markiert, "Kontra gegeben"}
                         : Menueeintrag{-1, m.Markiert, "&Kontra geben"};
    }
    t.Menues.Limit.Aktiv = t.LimitAngesagt == -1 ? 0 : -1;
    t.ports.anzeige->MenuesAktualisieren(t);
}

// The trick record: entry k of the log is the card of seat k.
void StichProtokollieren(Tisch& t) {
    const int L = t.Ausspieler;
    Stichprotokoll& p = t.Protokoll[AktuellerStich(t)];
    for (int k = 1; k <= 4; ++k) {
        const int pos = (L + k - 2) % 4 + 1;
        t.LetzterStich[k] = t.StichKarten[pos];
        p.ProtokollKarten[k] = t.Platz(t.StichKarten[pos]).Kartencode;
    }
}

void StichAbraeumen(Tisch& t) {
    // Each card still ImStich becomes Gespielt, and StichKarten and every Stichposition return to
    // 0. This must come after logging and SupersauPruefen, which read StichKarten.
    t.Protokoll[AktuellerStich(t)].ProtokollAusspieler = t.Ausspieler;
    t.LetzterAusspieler = t.Ausspieler;
    t.StichKartenzahl = 0;
    for (int k = 1; k <= 4; ++k) {
        t.StichKarten[k] = 0;
        t.Spieler[k].Stichposition = 0;
    }
    for (int i = 1; i <= 48; ++i)
        if (t.Platz(i).Kartenort == ImStich) t.Platz(i).Kartenort = Gespielt;
}

// In explanation mode the human sees the computer's proposal when it is his turn.
void ErklaerungsTip(Tisch& t) {
    if (!t.Erklaerungsmodus()) return;
    TipGeben(t);
    t.ports.anzeige->Menuepunkt(t, "m_tip", true);
}

// Runs in a fixed order. The winner becomes AmZug before HochzeitKlaeren and SonderpunkteWerten,
// which read it as the winner. FertigeStiche rises only after the special points. A pause that
// reports false leaves the trick unfinished.
void StichAbschliessen(Tisch& t, long long gesendetUm) {
    Anzeige& a = *t.ports.anzeige;
    if (Netzspiel(t)) a.Statustext(t, "Stich komplett... Bitte warten!");
    const int w = StichAuswerten(t);
    if (!Netzspiel(t)) {
        // Offline, the trick is collected here after an optional pause. A network table collects
        // it only after the minimum display below.
        if (t.Einst.Einsammeln != -1 && !Abwarten(t, ZuegigesSpiel(t) ? 11 : 8)) return;
        a.StichEinsammeln(t, w);
        if (Beenden(t)) return;
    }
    if (!Abwarten(t, 4)) return;
    t.AmZug = w;
    if (Netzspiel(t)) {
        if (LetzterStich(t))
            a.Statustext(t, "Spiel beendet");
        else if (w != 1 && IstClient(t))
            a.Statustext(t, Name(t, w) + " überlegt...");
    }
    a.NamenRahmen(t, w);
    HochzeitKlaeren(t, w);
    SonderpunkteWerten(t);
    if (Netzspiel(t)) {
        // Everybody should see the complete trick for a moment; measured on the
        // monotonic clock, so midnight cannot cut it short or make it endless.
        const long long mindest = IstHost(t) ? 2000 : 1500;
        // For example, on a host 700 ms after the card was sent, rest = 2000 - 700 = 1300 ms more.
        const long long rest = mindest - (t.ports.zeit->Jetzt() - gesendetUm);
        if (rest > 0) t.ports.zeit->Warten(static_cast<int>(rest));
        if (Beenden(t)) return;
        a.StichEinsammeln(t, w);
    }
    StichProtokollieren(t);
    SupersauPruefen(t);
    a.AugenAnzeigen(t);
    StichAbraeumen(t);
    a.StichkartenAnordnen(t);
    t.FertigeStiche += 1;
    if (t.FertigeStiche == 1) a.Menuepunkt(t, "m_letzter_stich", true);
    if (w == 1) {
        a.Spielmenues(t, true);
        ErklaerungsTip(t);
    }
    AnsagemenuesAktualisieren(t);
    SpielAbrechnen(t);
    // The flag is cleared before SpielWeiterfuehren runs, so the loop resumes once per request.
    if (t.AutomatikFortsetzen != 0) {
        t.AutomatikFortsetzen = 0;
        SpielWeiterfuehren(t);
    }
}

}  // namespace

void KarteSpielen(Tisch& t, int slot) {
    const int s = t.AmZug;
    // Ignores the call when a next step is pending, when all Kartenzahl / 4 tricks are done (40
    // cards give 10), or when the trick already holds four cards. It also ignores an out-of-range
    // seat or slot and a card that is not in hand.
    if (t.Folgeschritt != 0 || t.FertigeStiche >= t.Kartenzahl / 4 || t.StichKartenzahl >= 4) return;
    if (s < 1 || s > 4 || slot < t.ErsterSlot(s) || slot > t.LetzterSlot(s)) return;
    Kartenplatz& k = t.Platz(slot);
    if (k.Kartenort != ImBlatt || k.Kartencode == 0) return;
    Anzeige& a = *t.ports.anzeige;

    a.UeberlegtLoeschen(t);
    // The card leaves the hand first, so a second call for the same slot is refused by the check
    // above.
    k.Kartenort = ImStich;
    MaskeNachfuehren(t, slot);
    // KarteUnterwegs stays -1 while the card is played and returns to 0 only when the play runs to
    // its end.
    t.Netz.KarteUnterwegs = -1;
    a.Spielmenues(t, false);
    a.NamenRahmen(t, 0);

    const bool kreuzdame = k.Rangwert == KreuzdameRang && t.SoloSpiel == 0;
    if (kreuzdame) {
        t.Spieler[s].GezeigtePartei = RePartei;
        t.Spieler[s].KreuzdamenGespielt += 1;
        for (int i = 1; i <= 4; ++i)
            if (i != s) t.Spieler[i].KreuzdamenImBlatt += 1;
    }
    if (IstSchwein(t, s, k)) SchweinZeigen(t, s, k);

    t.StichKartenzahl += 1;
    if (!Netzspiel(t)) Geraeusch(t, 48, false);
    a.KarteAufTisch(t, slot);
    if (kreuzdame && s != 1) ParteizeigerSetzen(t);
    t.ports.computer->ParteiwissenAktualisieren(t);

    long long gesendetUm = 0;
    if (Netzspiel(t)) {
        KarteSenden(t, s, k);
        gesendetUm = t.ports.zeit->Jetzt();
    }

    if (!t.Erklaerungsmodus()) {
        bool weiter = true;
        // Before a trick is full, automatic play pauses after every card, and normal play after
        // every card except seat 4's. A full trick pauses only offline with collection on. A pause
        // that reports false stops the play before the card enters StichKarten.
        if (t.StichKartenzahl < 4) {
            if (t.Automatikbetrieb != 0) {
                t.AmZug = 0;  // no click may count as seat 1's turn meanwhile
                weiter = Abwarten(t, 6);
                t.AmZug = s;
            } else if (s != 4) {
                weiter = Abwarten(t, 5);
            }
        } else if (t.Einst.Einsammeln != -1 && !Netzspiel(t)) {
            weiter = Abwarten(t, 6);
        }
        if (!weiter) return;
    }

    t.StichKarten[t.StichKartenzahl] = slot;
    t.Spieler[s].Stichposition = t.StichKartenzahl;

    // During the first trick a host or offline table runs the reservation round outside a solo,
    // unless a marriage is active, and the solo re-sort after each card.
    if (t.FertigeStiche == 0 && !IstClient(t)) {
        if (t.SoloSpiel == 0 && t.HochzeitAktiv != -1) Vorbehaltsrunde(t);
        NachSoloOrdnen(t);
    }

    if (t.StichKartenzahl == 4) {
        StichAbschliessen(t, gesendetUm);
    } else {
        // The lead card fixes Ausspieler and the led suit and is counted in
        // Wissen.FarbeAngespielt.
        if (t.StichKartenzahl == 1) {
            t.Ausspieler = s;
            t.AngespielteFarbe = k.Farbklasse;
            t.Wissen.FarbeAngespielt[k.Farbklasse] += 1;
        }
        t.AmZug = Naechster(s);
        if (IstClient(t) && t.AmZug != 1) a.Statustext(t, Name(t, t.AmZug) + " überlegt...");
        if (IstHost(t) || (IstClient(t) && t.AmZug != 1)) a.NamenRahmen(t, t.AmZug);
        if (t.AmZug == 1) {
            a.Spielmenues(t, true);
            ErklaerungsTip(t);
        }
    }
    if (IstClient(t) && t.Netz.ZugFreigegeben != 0) a.Mauszeiger(t, false);
    t.Netz.KarteUnterwegs = 0;
}

// Needs the Supersau rule and no solo. The winner must still hold exactly one card of suit class 1
// with order value 32, and must have played a fox of the game's class into this trick himself.
void SupersauPruefen(Tisch& t) {
    const int w = t.AmZug;
    if (t.Regeln.Supersau != -1 || t.SoloSpiel != 0 || w < 1 || w > 4) return;
    if (KartenMitRang(t, w, 1, 32) != 1) return;
    const bool neuSortieren = w == 1 || t.Erklaerungsmodus();
    for (int p = 1; p <= 4; ++p) {
        const Kartenplatz& f = t.Platz(t.StichKarten[p]);
        if (f.Kartenaugen != 11 || f.Farbklasse != t.Spielart || f.Besitzer != w) continue;
        // Silent promotion marks only the Supersau holder, with the icon shown only for seat 1.
        // Otherwise the winner becomes the pig holder, with icon, log entry, clip and box, and his
        // card keeps SchweinRang.
        if (t.Regeln.Stille_befoerderung == -1) {
            if (w == 1) IconSetzen(t, 1, SchweinIcon);
            t.Supersaubesitzer = w;
            // Raised only for the sort, so the held card moves to the front of
            // the trumps; it counts as a pig once it is played.
            const int sau = KarteMitRang(t, w, 1, 32);
            if (neuSortieren && sau != 0) {
                t.Platz(sau).Rangwert = SchweinRang;
                TruempfeNachsortieren(t, t.LetzterSlot(w));
                // The sort moves the raised card, so it is found again by its raised rank before
                // being lowered back.
                const int jetzt = KarteMitRang(t, w, 1, SchweinRang);
                if (jetzt != 0) t.Platz(jetzt).Rangwert = 32;
            }
        } else {
            t.Schweinebesitzer = w;
            IconSetzen(t, w, SchweinIcon);
            Stichprotokoll& pr = t.Protokoll[AktuellerStich(t)];
            pr.ProtokollSonderpunkte = {0, w, SchweinIcon, 1};
            Sprechen(t, 47, t.Einst.Geraeusch == -1);
            if (t.Einst.Boxen == -1)
                t.ports.anzeige->InfoMitTitel(t, SchweinIcon, "Supersau!",
                                              "Supersau für Schweinehirt (Spieler " + std::to_string(w) + ").");
            const int sau = KarteMitRang(t, w, 1, 32);
            if (sau != 0) t.Platz(sau).Rangwert = SchweinRang;
            if (neuSortieren) TruempfeNachsortieren(t, t.LetzterSlot(w));
        }
        // Marks one pig as shown, so playing the remaining card counts as the second pig in
        // SchweinZeigen.
        t.Spieler[w].SchweineGezeigt = 1;
    }
}

}  // namespace dozo
