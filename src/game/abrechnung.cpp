#include "game/abrechnung.h"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/befehle.h"
#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/start.h"
#include "game/tisch.h"
#include "game/ton.h"

namespace dozo {

std::string PunktWort(int n) { return std::abs(n) == 1 ? "\xC2\xA0Punkt" : "\xC2\xA0Punkte"; }

namespace {

std::string Zahl(int n) { return std::to_string(n); }

// The texts are put together piece by piece in one string each, so that a
// settlement allocates little more than the texts it keeps.
void Dazu(std::string& o, std::initializer_list<std::string_view> teile) {
    for (const std::string_view teil : teile) o += teil;
}

bool EndetMit(std::string_view s, std::string_view ende) {
    return s.size() >= ende.size() && s.substr(s.size() - ende.size()) == ende;
}

// The side against the Kontra party: the soloist in a solo or a silent solo.
int AndereSeite(const Tisch& t) { return (t.SoloSpiel != 0 || t.StilleHochzeit != 0) ? Solist : RePartei; }

bool IstLimitgebot(int gebot) { return gebot == 0 || gebot == 30 || gebot == 60 || gebot == 90; }

// The first seat that made a limit bid, 0 none.
int Limitbieter(const Tisch& t) {
    if (t.LimitAngesagt != -1) return 0;
    for (int s = 1; s <= 4; ++s)
        if (IstLimitgebot(t.Spieler[s].Limitgebot)) return s;
    return 0;
}

// What the game value is made of, for the value and for its phrase.
struct Stufen {
    bool unter90, unter60, unter30, schwarz;
};

// Base value of step by step: the bid's levels go to whichever side won.
int Grundwert(int gebot, const Stufen& v) {
    switch (gebot) {
        case 90: return 3 + v.unter60 + v.unter30 + v.schwarz;
        case 60: return 5 + v.unter30 + v.schwarz;
        case 30: return 7 + v.schwarz;
        case 0: return 9;
        default: return 1 + v.unter90 + v.unter60 + v.unter30 + v.schwarz;
    }
}

// Appends the phrase to p.
void Wertphrase(std::string& p, int gebot, const Stufen& v, bool gewonnen) {
    p += gewonnen ? "Spiel einfach gewonnen" : "Spiel einfach";
    if (gebot <= 90) p += ", keine 90, keine 90 angesagt";
    if (gebot <= 60) p += ", keine 60, keine 60 angesagt";
    if (gebot <= 30) p += ", keine 30, keine 30 angesagt";
    if (gebot == 0) p += ", kein Stich, kein Stich angesagt";
    if (gebot > 90 && v.unter90) p += ", keine 90";
    if (gebot > 60 && v.unter60) p += ", keine 60";
    if (gebot > 30 && v.unter30) p += ", keine 30";
    if (gebot > 0 && v.schwarz) p += (!gewonnen && gebot == 30) ? ", keinen Stich" : ", kein Stich";
}

const std::string& Spielername(const Tisch& t, int s) { return t.Einst.Spielername[static_cast<std::size_t>(s)]; }

// Appends the standing after a game that did not end the partie.
void Zwischenstand(std::string& o, const Tisch& t) {
    if (t.Einst.Abr_Option == 1)
        Dazu(o, {"Zwischenstand nach ", Zahl(t.Spielnummer), " Spiel", t.Spielnummer > 1 ? "en" : "", ":"});
    else
        Dazu(o, {"Zwischenstand nach ", Zahl(t.Spielnummer), " von ", Zahl(t.Einst.Ende_nach), " Spielen:"});
}

// The standing at the end of the partie.
std::string Standtext(const Tisch& t, int zahl, const std::vector<int>& sieger) {
    const std::string& LF = Zeilenumbruch;
    if (sieger.empty() || sieger.size() >= 4) return "";
    const int T = t.Mitspieler[static_cast<std::size_t>(sieger[0])].Gesamtpunkte;
    const bool sie = sieger[0] == 1;
    const std::string erster = sie ? "Sie" : Spielername(t, sieger[0]);
    if (sieger.size() == 1) {
        if (zahl == 1) return sie ? "Sie haben die Partie gewonnen!" : erster + " hat die Partie gewonnen!";
        return sie ? "Sie haben die Partie mit " + Zahl(T) + PunktWort(T) + " gewonnen!"
                   : erster + " hat die Partie mit" + " " + Zahl(T) + PunktWort(T) + " gewonnen!";
    }
    if (sieger.size() == 2)
        return erster + " " + "und " + Spielername(t, sieger[1]) + " " + "haben die Partie" + LF + "mit jeweils " +
               Zahl(T) + PunktWort(T) + " gewonnen!";
    return erster + ", " + Spielername(t, sieger[1]) + " " + " und " + Spielername(t, sieger[2]) + LF +
           "haben die Partie mit jeweils " + Zahl(T) + PunktWort(T) + " gewonnen!";
}

}  // namespace

void SpielAbrechnen(Tisch& t) {
    const int stiche = t.Kartenzahl / 4;
    if (t.FertigeStiche != stiche || t.Folgeschritt != 0) return;
    // On a client the game is over now: what the host sends from here on
    // belongs between two games (its ready handshake, new rules), also once
    // the end box has cleared the trick count for the next deal.
    if (IstClient(t)) t.Netz.Sitzungsstand = 3;
    const std::string& LF = Zeilenumbruch;
    Abrechnungswerte& a = t.Abrechnung;
    a = Abrechnungswerte{};

    // 1. A game doubled by an earlier kalter Schlag counts only with the rule on.
    a.Doppelt = t.Einst.Bockrunden == -1 ? t.NaechstesDoppelt : 0;
    t.NaechstesDoppelt = 0;
    t.Automatikbetrieb = 0;

    // 2. A marriage that found no partner: the seats still without a party play Kontra.
    if (t.HochzeitAktiv != 0)
        for (int s = 1; s <= 4; ++s)
            if (t.Spieler[s].Partei == Keine) {
                if (t.Erklaerungsmodus())
                    t.ports.erklaerung->Meldung(Kanal::Box, "SpielAbrechnen", "",
                                                "Konnte Spieler" + Zahl(s) +
                                                    " bisher keiner Partei zuordnen. Stecke ihn daher in die "
                                                    "Partei der Jungen!");
                t.Spieler[s].Partei = KontraPartei;
            }
    for (int s = 1; s <= 4; ++s) a.Parteien[s] = t.Spieler[s].Partei;

    // 3. Party sums. Only the Kontra side is summed from its seats.
    const int andere = AndereSeite(t);
    int augen1 = 0, stiche1 = 0;
    for (int s = 1; s <= 4; ++s) {
        const Spielerstand& st = t.Spieler[s];
        if (st.Partei == KontraPartei) {
            stiche1 += st.GewonneneStiche;
            augen1 += st.Stichaugen;
            a.ParteiSonderpunkte[1] += st.Sonderpunkte;
        } else {
            a.ParteiSonderpunkte[2] += st.Sonderpunkte;
        }
    }
    if (andere == Solist) a.ParteiSonderpunkte[3] = a.ParteiSonderpunkte[2];
    for (int p = 1; p <= 3; ++p) t.Parteien[p] = Parteistand{};
    t.Parteien[1] = Parteistand{augen1, stiche1};
    t.Parteien[andere] = Parteistand{240 - augen1, stiche - stiche1};

    // 4. Winner: by the 120-eye rule, or by the outcome of a limit bid.
    const int bieter = Limitbieter(t);
    if (bieter > 0) {
        a.Limitpartei = t.Spieler[bieter].Partei;
        a.Limitwert = t.Spieler[bieter].Limitgebot;
        int gegner = a.Limitpartei == KontraPartei ? andere : KontraPartei;
        for (int s = 1; s <= 4; ++s)
            if (t.Spieler[s].Partei != a.Limitpartei) {
                gegner = t.Spieler[s].Partei;
                break;
            }
        const Parteistand& lp = t.Parteien[static_cast<std::size_t>(a.Limitpartei)];
        const bool erfuellt = a.Limitwert > 0 ? lp.ParteiAugen > 240 - a.Limitwert
                                              : (lp.ParteiAugen == 240 && lp.ParteiStiche == stiche);
        a.Gewinnerpartei = erfuellt ? a.Limitpartei : gegner;
    } else {
        a.Gewinnerpartei = augen1 >= 120 ? KontraPartei : andere;
    }
    a.Verliererpartei = a.Gewinnerpartei == KontraPartei ? andere : KontraPartei;
    const int G = a.Gewinnerpartei, V = a.Verliererpartei;
    const Parteistand verlierer = t.Parteien[static_cast<std::size_t>(V)];

    // 5. and 6. Base value and the party bonus.
    const int gebot = bieter > 0 ? a.Limitwert : 120;
    const Stufen stufen{verlierer.ParteiAugen < 90, verlierer.ParteiAugen < 60, verlierer.ParteiAugen < 30,
                        verlierer.ParteiStiche == 0};
    int wert = Grundwert(gebot, stufen);
    if (G == KontraPartei) ++wert;
    if (G == Solist) ++wert;

    // 7. The announcements.
    const int v = wert * t.Ansagefaktor;
    a.Spielwert = v;

    // 8. Special points of both sides; the losers' may cancel or reverse the result.
    const int sg = a.ParteiSonderpunkte[static_cast<std::size_t>(G)];
    const int sv = a.ParteiSonderpunkte[static_cast<std::size_t>(V)];
    const int mensch = t.Spieler[1].Partei;  // before a reversal
    a.Spielwert += sg;
    if (sv > 0) {
        a.Spielwert -= sv;
        if (a.Spielwert == 0 && t.Einst.Bockrunden != 0) t.NaechstesDoppelt = -1;
        if (a.Spielwert < 0)
            for (int s = 1; s <= 4; ++s) t.Spieler[s].Partei = t.Spieler[s].Partei == G ? V : G;
    }
    const int w = a.Spielwert;

    // 9. A doubled game.
    if (a.Spielwert != 0 && a.Doppelt != 0) a.Spielwert *= 2;

    // 10. Credit. The per-game table holds 96 games; past it the partie is
    // counted by points for the rest of this settlement.
    const int abrOption = t.Einst.Abr_Option;
    if (t.Einst.Abr_Option != 1 && t.Spielnummer > 96) t.Einst.Abr_Option = 1;
    const int betrag = std::abs(a.Spielwert);
    for (int s = 1; s <= 4; ++s) {
        if (t.Spieler[s].Partei != G) continue;
        t.Mitspieler[s].Gesamtpunkte += betrag;
        a.Punkte[s] = betrag;
        if (t.Einst.Abr_Option != 1 && t.Spielnummer >= 1 && t.Spielnummer <= 96)
            t.Spielpunkte[static_cast<std::size_t>((t.Spielnummer - 1) * 4 + s)] = betrag;
    }

    // 11. Is the partie over? One rule decides both the end and whether a
    // doubled game is handed on, so a partie that goes on keeps it.
    int hoechste = t.Mitspieler[1].Gesamtpunkte;
    for (int s = 2; s <= 4; ++s) hoechste = std::max(hoechste, t.Mitspieler[s].Gesamtpunkte);
    int zahl = 0;
    if (t.Einst.Abr_Option == 1) {
        for (int s = 1; s <= 4; ++s)
            if (t.Mitspieler[s].Gesamtpunkte > t.Einst.Ende_bei) ++zahl;
    } else if (t.Spielnummer >= t.Einst.Ende_nach) {
        for (int s = 1; s <= 4; ++s)
            if (t.Mitspieler[s].Gesamtpunkte == hoechste) ++zahl;
    }
    const bool vorbei = zahl > 0;
    a.PartieVorbei = vorbei ? -1 : 0;
    std::vector<int> sieger;
    if (vorbei)
        for (int s = 1; s <= 4; ++s)
            if (t.Mitspieler[s].Gesamtpunkte == hoechste) sieger.push_back(s);
    if (vorbei) {
        const bool mitMensch = t.Mitspieler[1].Gesamtpunkte == hoechste;
        a.Endeart = sieger.size() == 1 ? (mitMensch ? 1 : 4) : (mitMensch ? 3 : 2);
    }

    // 12. The texts: one running text, cut into the three of the end box.
    const bool gewonnen = mensch == G;
    const bool einGegner = mensch != Solist && andere == Solist;
    const std::string_view gegnerzeile = einGegner ? "Ihr Gegner erhält" : "Ihre Gegner erhalten";
    const Parteistand gewinner = t.Parteien[static_cast<std::size_t>(G)];
    const std::string_view S = mensch == Solist ? "Sie haben" : "Ihre Partei hat";
    std::string lauf;
    lauf.reserve(640);
    if (gewonnen) {
        if (gewinner.ParteiStiche == stiche)
            Dazu(lauf, {S, " alle Stiche gewonnen!"});
        else
            Dazu(lauf, {S, " mit ", Zahl(gewinner.ParteiAugen), " Augen gewonnen!"});
    } else if (verlierer.ParteiStiche > 0) {
        Dazu(lauf, {S, " mit ", Zahl(verlierer.ParteiAugen), " Augen verloren!"});
    } else {
        Dazu(lauf, {S, " schwarz verloren!"});
    }
    lauf += LF;
    if (!gewonnen) Dazu(lauf, {gegnerzeile, ":", LF});

    Wertphrase(lauf, gebot, stufen, gewonnen);
    if (G == KontraPartei)
        lauf += andere == Solist ? ", gegen den Solospieler gewonnen" : ", gegen die Alten gewonnen";
    else if (G == Solist)
        lauf += ", Solo";
    Dazu(lauf, {wert == 1 ? " ist " : " sind ", Zahl(wert), PunktWort(wert)});
    if (t.Ansagefaktor == 4) {
        Dazu(lauf, {", Verdoppelung jeweils durch Kontra und Re = ", Zahl(4 * wert), PunktWort(4 * wert)});
    } else if (t.Ansagefaktor == 2) {
        bool kontra = false;
        for (int s = 1; s <= 4; ++s) kontra = kontra || t.Spieler[s].KontraAngesagt != 0;
        Dazu(lauf, {kontra ? ", Verdoppelung durch Kontra = " : ", Verdoppelung durch Re = ", Zahl(2 * wert),
                    PunktWort(2 * wert)});
    }
    if (sg > 1)
        Dazu(lauf, {" + ", Zahl(sg), " erzielte Sonderpunkte = ", Zahl(v + sg), PunktWort(v + sg), ". "});
    else if (sg == 1)
        Dazu(lauf, {" + einen erzielten Sonderpunkt = ", Zahl(v + 1), PunktWort(v + 1), ". "});
    if (!EndetMit(lauf, ". ")) lauf += ". ";
    if (sv > 0) {
        Dazu(lauf, {LF, "Abzüglich "});
        if (gewonnen) {
            if (sv == 1)
                lauf += " des Sonderpunktes Ihrer Gegner ";
            else
                Dazu(lauf, {" der ", Zahl(sv), " Sonderpunkte Ihrer Gegner "});
            lauf += " hat Ihre Partei ";
            if (w != 0) Dazu(lauf, {"mit ", Zahl(w), std::abs(w) == 1 ? " Punkt " : " Punkten "});
            lauf += w == 0 ? "einen kalten Schlag! " : w > 0 ? "gewonnen! " : "verloren! ";
        } else {
            if (sv == 1)
                lauf += "des von Ihrer Partei erzielten Sonderpunktes ";
            else
                Dazu(lauf, {"der von Ihrer Partei erzielten ", Zahl(sv), " Sonderpunkte "});
            Dazu(lauf, {"hat Ihre Partei mit ", Zahl(std::abs(w)), PunktWort(w), std::abs(w) != 1 ? "n" : "", " ",
                        w == 0 ? "remis gespielt (sogenannter kalter Schlag)! " : w < 0 ? "gewonnen! " : "verloren! "});
        }
    }
    if (w != 0 && a.Doppelt != 0) {
        if (std::abs(w) > 1)
            Dazu(lauf, {LF, "Diese Punkte werden"});
        else
            lauf += "Der Punkt wird";
        lauf += " verdoppelt, da das Spiel zuvor mit einem kalten Schlag endete!";
    }
    if (!vorbei && t.NaechstesDoppelt != 0)
        lauf += "Die Punkte des nächsten Spiels werden daher verdoppelt!";
    else
        t.NaechstesDoppelt = 0;  // a partie never hands a doubled game to the next one

    const std::string_view alles = lauf;
    const std::size_t bruch = alles.find(LF);
    const std::string_view erste = alles.substr(0, bruch);
    std::string_view rest = bruch == std::string_view::npos ? std::string_view() : alles.substr(bruch + LF.size());
    if (!gewonnen) {
        const std::size_t b2 = rest.find(LF);
        rest = b2 == std::string_view::npos ? std::string_view() : rest.substr(b2 + LF.size());
    }

    // The points sentence names the side the points were credited to: after a
    // reversal that is the side that lost the game, with the value as credited.
    const bool erhalten = t.Spieler[1].Partei == G;
    std::string_view limitzeile;
    if (bieter > 0) {
        const bool eigenes = a.Limitpartei == mensch;
        if (gewonnen)
            limitzeile = eigenes     ? "Ihr Limitgebot haben Sie eingehalten!"
                         : einGegner ? "Ihr Gegner hat sein Limitgebot nicht eingehalten!"
                                     : "Ihre Gegner haben ihr Limitgebot nicht eingehalten!";
        else
            limitzeile = eigenes     ? "Ihr Limitgebot haben Sie nicht eingehalten!"
                         : einGegner ? "Ihr Gegner hat sein Limitgebot eingehalten!"
                                     : "Ihre Gegner haben Ihr Limitgebot einhalten können!";
    }
    std::string& e = a.Ergebnistext;
    e.reserve(erste.size() + limitzeile.size() + 128);
    e += erste;
    if (bieter > 0) Dazu(e, {LF, limitzeile});
    // The points sentence, on a line of its own.
    if (erhalten) {
        if (a.Spielwert == 0) {  // a kalter Schlag
            Dazu(e, {LF, "(Spielwert: ", Zahl(a.Spielwert), PunktWort(a.Spielwert), ")"});
        } else if (t.SoloSpiel != 0) {
            Dazu(e, {LF, "Sie erhalten ", Zahl(betrag), PunktWort(betrag), "."});
        } else if (t.StilleHochzeit != 0) {
            // no sentence
        } else {
            int partner = 0;
            for (int s = 2; s <= 4 && partner == 0; ++s)
                if (t.Spieler[s].Partei == t.Spieler[1].Partei) partner = s;
            if (partner == 0)
                Dazu(e, {LF, "Sie erhalten ", Zahl(betrag), PunktWort(betrag), "."});
            else
                Dazu(e, {LF, "Sie und ", Spielername(t, partner), " erhalten je ", Zahl(betrag), PunktWort(betrag), "."});
        }
    } else {
        Dazu(e, {LF, gegnerzeile, einGegner ? " " : " jeweils ", Zahl(betrag), PunktWort(betrag), "."});
    }
    a.Abrechnungstext.reserve(16 + rest.size());
    Dazu(a.Abrechnungstext, {"Abrechnung:", LF, rest});
    // Written in place: the text keeps its room from one settlement to the next.
    a.Standtext.clear();
    if (zahl == 0)
        Zwischenstand(a.Standtext, t);
    else
        a.Standtext = Standtext(t, zahl, sieger);

    // The human's side got the points (after a reversal): clip 56, else 57.
    if (!vorbei && t.Einst.Sprachausgabe == -1)
        TonAbspielen(t, t.Spieler[1].Partei == G ? 56 : 57, false);

    a.Spielnummer = t.Spielnummer;
    for (int s = 1; s <= 4; ++s) a.Gesamtpunkte[s] = t.Mitspieler[s].Gesamtpunkte;

    // 13. The end box until the user continues or ends.
    for (bool erste = true;; erste = false) {
        const int antwort = t.ports.anzeige->EndboxZeigen(t, a.Ergebnistext, a.Abrechnungstext, a.Standtext,
                                                          erste ? a.Endeart : 0);
        if (t.BeendenAngefordert != 0) break;
        if (antwort == 0) {
            const int amZug = t.AmZug;
            t.AmZug = 1;  // the save command works only while seat 1 is to move
            t.ports.partie->PartieSpeichern(t);
            t.AmZug = amZug;
            continue;
        }
        if (antwort == 2) {
            LetzterStichZeigen(t);
            continue;
        }
        if (antwort == 3) {
            t.ports.anzeige->ProgrammBeenden(t);
            break;
        }
        // "&Weiter", or "&Neue Partie" at the end of a partie.
        t.FertigeStiche = 0;
        if (vorbei) {
            t.Spielnummer = 0;
            for (int s = 1; s <= 4; ++s) t.Mitspieler[s].Gesamtpunkte = 0;
        }
        break;
    }

    // 14. Automatic play ends with every game.
    t.Menues.Automatik.Text = " &Automatisch spielen ";
    t.Menues.Automatik.Aktiv = 0;
    t.ports.anzeige->MenuesAktualisieren(t);
    t.Einst.Abr_Option = abrOption;

    // 15. The next step is the caller's loop's, never a call from here.
    if (t.BeendenAngefordert != 0) return;
    if (ClientGewaehlt(t))
        t.Netz.WeiterOption = vorbei ? 1 : 2;
    else
        t.Folgeschritt = vorbei ? 2 : 1;
}

void FolgeschrittAusfuehren(Tisch& t) {
    const int schritt = t.Folgeschritt;
    t.Folgeschritt = 0;
    if (t.BeendenAngefordert != 0) return;
    if (schritt == 1) {
        SpielStarten(t);
    } else if (schritt == 2) {
        if (HostGewaehlt(t)) t.PartieendeNeustart = -1;
        m_neue_partie_click(t);
        t.PartieendeNeustart = 0;
    }
}

}  // namespace dozo
