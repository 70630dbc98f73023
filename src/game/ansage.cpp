/*
 * Handles Kontra/Re and limit announcements for computer seats, the human's menu clicks and
 * messages received over the network. Each path first checks KontraReErlaubt or LimitErlaubt,
 * which combine the rule switch, the end of play, the marriage window from Hochzeitsregel and the
 * per-rule trick deadline. An accepted announcement sets the seat's flags, icon and current
 * trick-log entry and updates the menus. A host then forwards it to the remote human seats, and a
 * client sends it to its server. Kontra/Re doubles t.Ansagefaktor, and the first limit bid sets
 * t.LimitAngesagt, which blocks any further bid.
 */
#include "game/ansage.h"
#include "game/netzrolle.h"

#include <string>

#include "game/symbole.h"
#include "game/tisch.h"
#include "game/ton.h"

namespace dozo {

namespace {


// A host tells every remote human seat but the one the news is about.
void AnRemoteSenden(Tisch& t, int ausser, const std::string& tag, const std::string& daten) {
    // Only the host forwards. Seat 1 is the host's own seat, so the loop covers only seats 2 to 4,
    // and computer seats are skipped because they have no receiver.
    if (!IstHost(t)) return;
    for (int s = 2; s <= 4; ++s)
        if (s != ausser && t.Mitspieler[s].IstComputer == 0) t.ports.netz->SendeServerdaten(t, s, tag, daten);
}

const std::string& Name(const Tisch& t, int sitz) { return t.Einst.Spielername[static_cast<std::size_t>(sitz)]; }

// True when any seat has announced Kontra. One Kontra per side is the limit, so this test is
// shared by all of the side's seats.
bool KontraGesagt(const Tisch& t) {
    for (int s = 1; s <= 4; ++s)
        if (t.Spieler[s].KontraAngesagt != 0) return true;
    return false;
}

bool ReGesagt(const Tisch& t) {
    for (int s = 1; s <= 4; ++s)
        if (t.Spieler[s].ReAngesagt != 0) return true;
    return false;
}

// The trick-log entry of the current trick; none once every trick is played,
// so nothing is ever written past the twelfth.
Stichprotokoll* AktuellerStich(Tisch& t) {
    const int k = t.FertigeStiche + 1;
    if (k < 1 || k > 12 || t.FertigeStiche >= t.Kartenzahl / 4) return nullptr;
    return &t.Protokoll[static_cast<std::size_t>(k)];
}

bool SpielVorbei(const Tisch& t) { return t.FertigeStiche >= t.Kartenzahl / 4; }

// The marriage rules come before the deadline. -1 allowed, 0 not, 1 the
// deadline decides.
int Hochzeitsregel(const Tisch& t, int sitz) {
    // In an open marriage that is not yet clarified, only the Re party may announce. This is
    // allowed regardless of the trick deadline.
    if (t.HochzeitAktiv == -1 && t.Klaerungsstich == 0) return t.Spieler[sitz].Partei == RePartei ? -1 : 0;
    // Once the clarifying trick is known, the partner may announce up to one trick past it. For
    // example, with Klaerungsstich 3, this holds while FertigeStiche is at most 4.
    if (t.HochzeitAktiv == -1 && t.Klaerungsstich > 0 && t.FertigeStiche <= t.Klaerungsstich + 1 &&
        sitz == t.Hochzeitspartner)
        return -1;
    return 1;
}

// Maps the bids 0, 30, 60 and 90 to the stages 0 to 3, which are the menu sub-item indices and the
// digit sent in network messages.
int LimitStufe(int gebot) { return gebot / 30; }

std::string LimitText(int gebot) {
    // For example, 0 gives "Limitgebot (kein Stich)" and 60 gives "Limitgebot (keine 60)".
    return "Limitgebot (kein" + (gebot == 0 ? std::string(" Stich)") : "e " + std::to_string(gebot) + ")");
}

// The bid is recorded: trick log, the menu items, the seat's bid.
void LimitEintragen(Tisch& t, int sitz, int gebot) {
    if (Stichprotokoll* p = AktuellerStich(t)) {
        p->ProtokollLimit[1] = sitz;
        p->ProtokollLimit[2] = gebot;
    }
    t.Menues.Unter[static_cast<std::size_t>(LimitStufe(gebot))].Markiert = -1;
    t.Menues.Limit.Text = LimitText(gebot);
    t.Menues.Limit.Aktiv = 0;
    t.Spieler[sitz].Limitgebot = gebot;
    // Setting this flag ends limit bidding for every seat, because LimitAnsagen and LimitKlick
    // both refuse once it is -1.
    t.LimitAngesagt = -1;
}

}  // namespace

int KontraReErlaubt(Tisch& t, int sitz) {
    // Announcements need the rule, and none can follow the last trick: this
    // holds for the marriage player and partner too.
    if (t.Regeln.KontraReZugelassen != -1 || SpielVorbei(t) || sitz < 1 || sitz > 4) return 0;
    const int regel = Hochzeitsregel(t, sitz);
    // Hochzeitsregel returns -1 with a nonzero Klaerungsstich only for the partner inside the
    // window, so this branch runs only when the human is that partner.
    if (regel == -1 && sitz == 1 && t.Klaerungsstich > 0) {
        // The human as the marriage partner announces on the Re side.
        if (!KontraGesagt(t)) t.Menues.KontraGeben.Text = "&Re ausrufen";
        if (t.Spieler[1].ReAngesagt != 0) {
            KontraReSymbolTauschen(t, 1, -1);
            t.Menues.KontraGeben.Text = "Re ausgerufen";
        }
        t.ports.anzeige->MenuesAktualisieren(t);
    }
    if (regel != 1) return regel;
    // Outside the marriage cases, the deadline is a trick number. With Regeln.Kontra 5, announcing
    // is allowed during tricks 1 to 5, that is, while FertigeStiche is at most 4.
    return t.FertigeStiche + 1 <= t.Regeln.Kontra ? -1 : 0;
}

int LimitErlaubt(const Tisch& t, int sitz) {
    if (t.Regeln.LimitZugelassen != -1 || SpielVorbei(t) || sitz < 1 || sitz > 4) return 0;
    const int regel = Hochzeitsregel(t, sitz);
    if (regel != 1) return regel;
    return t.FertigeStiche + 1 <= t.Regeln.Limit ? -1 : 0;
}

int KontraReAnsagen(Tisch& t, int sitz, int erzwungen) {
    const int warten =
        (t.Einst.Boxen != -1 || (t.HochzeitAktiv == -1 && t.ParteienBekannt != -1)) ? -1 : 0;
    // Refused calls return 0 without touching the KontraReLaeuft flag.
    if (KontraReErlaubt(t, sitz) != -1) return 0;
    t.KontraReLaeuft = -1;
    int entscheidung = 0;
    // Any party other than KontraPartei, including a soloist, announces on the Re side.
    const bool kontra = t.Spieler[sitz].Partei == KontraPartei;
    // Only the first announcement of a side counts. Later calls for a side that has already
    // announced decide nothing and return 0.
    if (kontra ? !KontraGesagt(t) : !ReGesagt(t)) {
        entscheidung = erzwungen != 0 ? -1 : (t.ports.computer->KontraReEntscheiden(t, sitz) == -1 ? -1 : 0);
        if (entscheidung == -1) {
            // Sent before the local display changes, and never to the announcing seat itself,
            // since that seat's own message started the announcement.
            AnRemoteSenden(t, sitz, "Kontr", std::to_string(sitz));
            IconSetzen(t, sitz, kontra ? 1 : 11);
            if (t.Einst.Sprachausgabe == -1 && sitz != 1) {
                SitzplatzAnsagen(t, sitz);
                TonAbspielen(t, kontra ? 10 : 11, warten != 0);
            }
            if (t.Einst.Boxen == -1) {
                Anzeige& a = *t.ports.anzeige;
                const bool lesbar = a.ZeigtTexte();
                if (kontra)
                    a.InfoMitTitel(t, 1, lesbar ? "Kontra-Ansage!" : "", lesbar ? Name(t, sitz) + " gibt Kontra!" : "");
                else
                    a.InfoMitTitel(t, 11, lesbar ? "RE-Ausruf!" : "", lesbar ? Name(t, sitz) + " ruft Re aus!" : "");
            }
            Stichprotokoll* p = AktuellerStich(t);
            if (kontra) {
                if (p) p->ProtokollKontra = sitz;
                t.Spieler[sitz].KontraAngesagt = -1;
                t.Spieler[sitz].GezeigtePartei = KontraPartei;
            } else {
                if (p) p->ProtokollRe = sitz;
                t.Spieler[sitz].ReAngesagt = -1;
                // A Re shows the seat's party only outside a solo, whereas a Kontra always shows
                // it.
                if (t.SoloSpiel == 0) t.Spieler[sitz].GezeigtePartei = RePartei;
            }
            // Each announcement doubles the factor. For example, 1 becomes 2 after Kontra and 4
            // after a later Re.
            t.Ansagefaktor *= 2;
            t.ports.anzeige->AnsageGemacht(t, sitz, kontra ? 1 : 11, 0);
            // The human's menu item is disabled once his own side has announced, whether he or a
            // partner did so.
            if (kontra && t.Spieler[1].Partei == KontraPartei) {
                t.Menues.KontraGeben.Aktiv = 0;
                t.Menues.KontraGeben.Text = "Kontra gegeben";
            } else if (!kontra && t.Spieler[1].Partei == RePartei) {
                t.Menues.KontraGeben.Aktiv = 0;
                t.Menues.KontraGeben.Text = "Re ausgerufen";
            }
            t.ports.anzeige->MenuesAktualisieren(t);
            ParteizeigerSetzen(t);
            t.ports.computer->ParteiwissenAktualisieren(t);
        }
    }
    t.KontraReLaeuft = 0;
    return entscheidung;
}

std::optional<int> LimitstufeLesen(std::string_view text) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '3') return std::nullopt;
    return text[0] - '0';
}

void LimitAnsagen(Tisch& t, int sitz, std::optional<int> stufe) {
    // A stage from elsewhere is taken only when it names a bid; anything else
    // (a broken message) is no bid, never "kein Stich".
    if (stufe && (*stufe < 0 || *stufe > 3)) return;
    if (LimitErlaubt(t, sitz) != -1) return;
    t.LimitLaeuft = -1;
    // No limit has been bid yet by any seat. Otherwise the call only toggles LimitLaeuft.
    if (t.LimitAngesagt != -1) {
        const int r = stufe ? *stufe : t.ports.computer->LimitEntscheiden(t, sitz);
        // A computer answer outside 0 to 3 counts as no bid, and nothing is recorded.
        if (r >= 0 && r <= 3) {
            const int gebot = r * 30;
            const bool warten = t.Einst.Boxen != -1 || t.Einst.Geraeusch == -1;
            if (gebot > 0) {
                // Icons 6, 7 and 8 stand for 30, 60 and 90, and sounds 4, 5 and 6 follow the same
                // order. A bid of 0 uses icon 12 and sound 7.
                IconSetzen(t, sitz, r + 5);
                if (t.Einst.Sprachausgabe == -1 && sitz != 1) {
                    SitzplatzAnsagen(t, sitz);
                    TonAbspielen(t, 3 + r, warten);
                }
                if (t.Einst.Boxen == -1)
                    t.ports.anzeige->InfoMitTitel(t, r + 5, "Limit-Ansage!",
                                                  Name(t, sitz) + " sagt ein Limit von " + std::to_string(gebot) +
                                                      " an.");
            } else {
                IconSetzen(t, sitz, 12);
                if (t.Einst.Sprachausgabe == -1) {
                    SitzplatzAnsagen(t, sitz);
                    TonAbspielen(t, 7, warten);
                }
                if (t.Einst.Boxen == -1)
                    t.ports.anzeige->InfoMitTitel(t, 12, "Limit-Ansage!", Name(t, sitz) + " sagt SCHWARZ an.");
            }
            LimitEintragen(t, sitz, gebot);
            t.ports.anzeige->AnsageGemacht(t, sitz, 0, gebot);
            t.ports.anzeige->MenuesAktualisieren(t);
            // The message is the seat digit followed by the stage digit. For example, seat 3
            // bidding 60 sends "32".
            AnRemoteSenden(t, sitz, "Limit", std::to_string(sitz) + std::to_string(r));
        }
    }
    t.LimitLaeuft = 0;
}

void KontraReSymbolTauschen(Tisch& t, int sitz, int zuRe) {
    // Icon kind 1 marks Kontra and kind 11 marks Re. The swap turns old into new for this seat
    // only.
    const int alt = zuRe != 0 ? 1 : 11;
    const int neu = zuRe != 0 ? 11 : 1;
    auto umtragen = [&](int stich) {
        if (stich < 1 || stich > 12) return;
        // Moves the trick's log entry to the new side and clears the old side for that trick.
        Stichprotokoll& p = t.Protokoll[static_cast<std::size_t>(stich)];
        if (zuRe != 0) {
            p.ProtokollRe = sitz;
            p.ProtokollKontra = 0;
        } else {
            p.ProtokollKontra = sitz;
            p.ProtokollRe = 0;
        }
    };
    // The icon table is worked on as a copy and written back as a whole.
    auto liste = t.Symbolliste;
    bool geaendert = false;
    for (int i = 1; i <= 32; ++i) {
        Symbol& sy = liste[static_cast<std::size_t>(i)];
        if (sy.Sitz != sitz || sy.Art != alt) continue;
        sy.Art = neu;
        umtragen(sy.Stich);
        geaendert = true;
    }
    t.Symbolliste = liste;
    // The trick log follows the announcement itself as well, so it is right
    // where no icon was kept (headless) or an icon was lost.
    for (int k = 1; k <= 12; ++k) {
        const Stichprotokoll& p = t.Protokoll[static_cast<std::size_t>(k)];
        if ((zuRe != 0 ? p.ProtokollKontra : p.ProtokollRe) == sitz) umtragen(k);
    }
    // A redraw happens only when an icon actually changed.
    if (geaendert) t.ports.anzeige->Neuzeichnen(t);
}

void KontraReUmwandeln(Tisch& t) {
    // Conversion applies only once a solo is fixed, because only then can a seat's announcement
    // contradict its party.
    if (t.SoloSpiel == 0) return;
    for (int s = 1; s <= 4; ++s) {
        Spielerstand& st = t.Spieler[s];
        // The conversion does not change t.Ansagefaktor: the announcement keeps its doubling and
        // only changes side.
        if (st.Partei == Solist && st.KontraAngesagt != 0) {
            t.ports.anzeige->InfoMitTitel(t, 1, "Kontra/Re-Umwandlung!",
                                          "Das bereits vom Solospieler " + std::to_string(s) +
                                              "angesagte Kontra wird jetzt in ein Re umgewandelt!");
            st.ReAngesagt = -1;
            st.KontraAngesagt = 0;
            KontraReSymbolTauschen(t, s, -1);
        } else if (st.Partei != Solist && st.ReAngesagt != 0) {
            t.ports.anzeige->InfoMitTitel(t, 1, "Kontra/Re-Umwandlung!",
                                          "Das bereits von " + std::to_string(s) +
                                              "angesagte Re wird jetzt in ein Kontra umgewandelt!");
            st.KontraAngesagt = -1;
            st.ReAngesagt = 0;
            KontraReSymbolTauschen(t, s, 0);
        }
    }
    // The human's item; it is offered only while he may still announce.
    Menueeintrag& m = t.Menues.KontraGeben;
    // Tested after the conversions, so the permission reflects the new parties.
    const bool erlaubt = KontraReErlaubt(t, 1) == -1;
    if (t.Spieler[1].Partei == Solist) {
        const bool gesagt = t.Spieler[1].ReAngesagt != 0;
        m.Text = gesagt ? "Re ausgerufen" : "&Re ausrufen";
        m.Aktiv = (!gesagt && erlaubt) ? -1 : 0;
    } else {
        const bool gesagt = KontraGesagt(t);
        m.Text = gesagt ? "Kontra gegeben" : "&Kontra geben";
        m.Aktiv = (!gesagt && erlaubt) ? -1 : 0;
    }
    t.ports.anzeige->MenuesAktualisieren(t);
}

void KontraGebenKlick(Tisch& t) {
    if (Netzspiel(t) && t.AmZug != 1) {
        t.ports.anzeige->InfoZeigen(
            t, "Kontra/Re können Sie beim Netzwerkspiel erst ansagen, wenn Sie am Spiel sind!", 16);
        return;
    }
    // The item is offered only while the human's side may announce and has
    // not; a click that comes anyway is ignored.
    if (KontraReErlaubt(t, 1) != -1) return;
    Stichprotokoll* p = AktuellerStich(t);
    Menueeintrag& m = t.Menues.KontraGeben;
    if (t.Spieler[1].Partei == KontraPartei) {
        // A second click for a side that has already announced is ignored, and the factor is not
        // doubled again.
        if (KontraGesagt(t)) return;
        t.Spieler[1].KontraAngesagt = -1;
        m.Text = "Kontra gegeben";
        IconSetzen(t, 1, 1);
        if (p) p->ProtokollKontra = 1;
    } else {
        if (ReGesagt(t)) return;
        t.Spieler[1].ReAngesagt = -1;
        m.Text = "Re ausgerufen";
        IconSetzen(t, 1, 11);
        if (p) p->ProtokollRe = 1;
    }
    // The host forwards "1" as the announcing seat, the same form that remote seats receive from
    // KontraReAnsagen.
    if (IstHost(t))
        AnRemoteSenden(t, 1, "Kontr", "1");
    else if (IstClient(t))
        t.ports.netz->SendeClientdaten(t, "Kontr", "1");
    t.Ansagefaktor *= 2;
    m.Aktiv = 0;
    t.ports.anzeige->AnsageGemacht(t, 1, t.Spieler[1].KontraAngesagt != 0 ? 1 : 11, 0);
    t.ports.anzeige->MenuesAktualisieren(t);
}

void LimitKlick(Tisch& t, int index) {
    if (Netzspiel(t) && t.AmZug != 1) {
        t.ports.anzeige->InfoZeigen(
            t, "Limitansagen sind beim Netzwerkspiel nur möglich, wenn Sie am Spiel sind!", 16);
        return;
    }
    // Only the four menu values are accepted, so LimitStufe always yields a stage from 0 to 3.
    if (index != 0 && index != 30 && index != 60 && index != 90) return;
    if (LimitErlaubt(t, 1) != -1 || t.LimitAngesagt == -1) return;
    LimitEintragen(t, 1, index);
    // For example, 60 gives icon 7, and 0 gives the schwarz icon 12.
    IconSetzen(t, 1, index == 0 ? 12 : index / 30 + 5);
    t.ports.anzeige->AnsageGemacht(t, 1, 0, index);
    const std::string stufe = std::to_string(LimitStufe(index));
    // The host sends seat 1 plus the stage, such as "12" for 60. A client sends only the single
    // stage digit, which is the one-digit form that LimitstufeLesen accepts.
    if (IstHost(t))
        AnRemoteSenden(t, 1, "Limit", "1" + stufe);
    else if (IstClient(t))
        t.ports.netz->SendeClientdaten(t, "Limit", stufe);
    t.ports.anzeige->MenuesAktualisieren(t);
}

void AnsagemenuesAktualisieren(Tisch& t) {
    // The side is Kontra or Re depending on whether the human belongs to KontraPartei. A soloist
    // counts on the Re side.
    const bool seiteGesagt = t.Spieler[1].Partei == KontraPartei ? KontraGesagt(t) : ReGesagt(t);
    if (KontraReErlaubt(t, 1) == -1) {
        // When announcing is allowed but the side has already announced, the item is left as it
        // is, not re-enabled.
        if (!seiteGesagt) t.Menues.KontraGeben.Aktiv = -1;
    } else {
        t.Menues.KontraGeben.Aktiv = 0;
    }
    // The limit item is enabled only while bidding is allowed and no seat has bid yet. After a bid
    // it keeps whatever state LimitEintragen gave it.
    if (LimitErlaubt(t, 1) != -1)
        t.Menues.Limit.Aktiv = 0;
    else if (t.LimitAngesagt != -1)
        t.Menues.Limit.Aktiv = -1;
    t.ports.anzeige->MenuesAktualisieren(t);
}

}  // namespace dozo
