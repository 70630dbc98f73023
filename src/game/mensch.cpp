// The local human's card: the click, the follow rule and the refusal texts.
#include "game/mensch.h"

#include <array>
#include <string>

#include "game/bedienen.h"
#include "game/programmtexte.h"
#include "game/spielen.h"
#include "game/zug.h"

namespace dozo {

using namespace zug;

namespace {

// A click is kept out while any other sequence of the game runs: the game
// start and a repeated deal, an announcement or a pause, offline as well; and
// in a network game while the table waits on another seat or the turn is not
// released.
bool KlickGesperrt(const Tisch& t) {
    if (t.SpielstartLaeuft != 0 || t.NeuGebenLaeuft != 0 || t.KontraReLaeuft != 0 || t.LimitLaeuft != 0 ||
        t.PauseLaeuft != 0)
        return true;
    if (!Netzspiel(t)) return false;
    if (t.Netz.SoloAntwortAusstehend != 0) return true;
    if (IstClient(t) && t.Netz.ZugFreigegeben == 0) return true;
    if (IstHost(t) && t.NeuePartieLaeuft != 0) return true;
    return false;
}

// Suit and kind of a card as the texts name it: every card under its own
// suit, the joker as a Karo card of its own kind.
int FarbeVon(int code) { return code == JokerCode ? 1 : (code - 1) / 6 + 1; }
int RangVon(int code) { return code == JokerCode ? 7 : code - (FarbeVon(code) - 1) * 6; }

struct Wortformen {
    const char* nomen[2];
    const char* artikel[2];    // "d" + ending: the led card
    const char* adjektiv[2];   // "ausgespielte" + ending
    const char* mitEin[2];     // "mit ein" + ending: the refused card
    const char* ein[2];        // " ein" + ending
};

// Index by rank 1..6, 7 the joker; inner index 0 French, 1 German deck.
const std::array<Wortformen, 8> kWorte{{
    {},
    {{"Neun", "Neun"}, {"ie", "ie"}, {"", ""}, {"er", "er"}, {"e", "e"}},
    {{"Buben", "Unter"}, {"en", "en"}, {"n", "n"}, {"em", "em"}, {"en", "en"}},
    {{"Dame", "Ober"}, {"ie", "en"}, {"", "n"}, {"er", "em"}, {"e", "en"}},
    {{"König", "König"}, {"en", "en"}, {"n", "n"}, {"em", "em"}, {"en", "en"}},
    {{"Zehn", "Zehn"}, {"ie", "ie"}, {"", ""}, {"er", "er"}, {"e", "e"}},
    {{"As", "Daus"}, {"as", "as"}, {"", ""}, {"em", "em"}, {"", ""}},
    {{"Joker", "Joker"}, {"en", "en"}, {"n", "n"}, {"em", "em"}, {"en", "en"}},
}};

const char* const kFarben[2][5] = {{"", "Karo", "Herz", "Pik", "Kreuz"}, {"", "Schellen", "Rot", "Grün", "Eichel"}};
const char* const kEroeffnungen[5] = {"", "Bitte spielen Sie ", "Spielen Sie bitte ", "Bedienen Sie bitte ",
                                      "Werfen Sie bitte "};

// A joker goes without its suit word, except as the led card of a plain
// suit: it is led as a Karo card then, and the text asks for Karo.
std::string Kartenname(int code, int deck, bool mitFarbe = false) {
    const std::string nomen = kWorte[static_cast<std::size_t>(RangVon(code))].nomen[deck];
    if (code == JokerCode) return mitFarbe ? std::string(kFarben[deck][1]) + "-" + nomen : nomen;
    return std::string(kFarben[deck][FarbeVon(code)]) + "-" + nomen;
}

std::string TrumpfHinweis(const Tisch& t, int deck) {
    std::string s = "Trumpf!" + Zeilenumbruch;
    if (t.Spielart >= 1 && t.Spielart <= 4) {
        s += "Auch ";
        if (t.Regeln.Joker == -1) s += "Joker, ";
        s += deck == 1 ? "Rot-Zehnen, " : "Herz-Zehnen, ";
    }
    if (t.Spielart == 5)
        s += deck == 1 ? "Unter" : "Buben";
    else if (t.Spielart == 6)
        s += deck == 1 ? "Ober" : "Damen";
    else
        s += deck == 1 ? "Ober und Unter" : "Damen und Buben";
    return s + " sind Trumpf";
}

}  // namespace

int BedienpflichtPruefen(const Tisch& t, int slot) {
    if (slot < 1 || slot > 48) return 0;
    return BedienpflichtErfuellt(t, 1, slot) ? 0 : -1;
}

Fehlbedienung FehlbedienungTexte(Tisch& t, int slot, int eroeffnung) {
    const int deck = t.Einst.Kartenbild == 2 ? 1 : 0;
    const int A = t.AngespielteFarbe;
    const bool trumpfGespielt = A == t.Spielart;
    if (eroeffnung < 1 || eroeffnung > 4) eroeffnung = 1;
    Fehlbedienung f;
    f.Text1 = std::string(kEroeffnungen[eroeffnung]) +
              (trumpfGespielt ? TrumpfHinweis(t, deck) : std::string(kFarben[deck][A > 4 ? 0 : A])) + "!";
    if (t.Schweinebesitzer != 0) return f;

    // The cards are named by their own suits, as under a game without trumps;
    // the deal itself is not decoded again, so a raised pig keeps its order.
    const int gespielt = t.Platz(t.StichKarten[1]).Kartencode;
    const int verweigert = t.Platz(slot).Kartencode;
    const Wortformen& g = kWorte[static_cast<std::size_t>(RangVon(gespielt))];
    const Wortformen& v = kWorte[static_cast<std::size_t>(RangVon(verweigert))];
    const std::string leader = Name(t, t.Ausspieler);
    const std::string vorn =
        " von " + leader + " ausgespielte" + g.adjektiv[deck] + " " + Kartenname(gespielt, deck, !trumpfGespielt);
    if (trumpfGespielt) {
        f.Text2 = "Sie haben versucht, auf d" + std::string(g.artikel[deck]) + vorn + "(Trumpf!)" + " ein" +
                  v.ein[deck] + " " + Kartenname(verweigert, deck) + " abzuwerfen," +
                  " obwohl Sie noch Trumpf bedienen können.";
    } else {
        // Only a card of the trump suit itself counts as trumping here.
        const bool sticht = FarbeVon(verweigert) == t.Spielart;
        f.Text2 = "Sie haben versucht, d" + std::string(g.artikel[deck]) + vorn + " mit ein" + v.mitEin[deck] + " " +
                  Kartenname(verweigert, deck) + (sticht ? "(Trumpf!) zu stechen, " : " zu bedienen, ") +
                  " obwohl Sie noch " + kFarben[deck][A > 4 ? 0 : A] + " besitzen.";
    }
    return f;
}

void SpielerkarteVerarbeiten(Tisch& t, int slot) {
    if (BedienpflichtPruefen(t, slot) == 0) {
        // A card already on its way wins; the turn stays as it was.
        if (t.Netz.KarteUnterwegs != 0) return;
        t.Netz.ZugFreigegeben = 0;
        if (IstClient(t)) t.ports.computer->KarteWaehlen(t, -1);
        KarteSpielen(t, slot);
        return;
    }
    Sprechen(t, 37, false);
    const int eroeffnung = t.ports.zufall->Ganzzahl(1, 4);
    t.ports.anzeige->TipPfeilSetzen(t, slot);
    const Fehlbedienung f = FehlbedienungTexte(t, slot, eroeffnung);
    if (t.Einst.Boxen == -1)
        t.ports.anzeige->FehlbedienungMelden(t, f.Text1, f.Text2);
    else
        t.ports.anzeige->HinweistonGeben(t);
    t.ports.anzeige->TipkarteZuruecklegen(t, 0);
}

void KarteAngeklickt(Tisch& t, int slot) {
    if (KlickGesperrt(t)) return;
    if (t.StichKartenzahl == 4) {
        t.WeiterKlick = -1;
        return;
    }
    if (slot < t.ErsterSlot(1) || slot > t.LetzterSlot(1)) return;
    const Kartenplatz& k = t.Platz(slot);
    if (k.Besitzer != 1 || t.AmZug != 1 || k.Kartenort != ImBlatt || t.Automatikbetrieb != 0) return;
    t.ports.anzeige->TipkarteZuruecklegen(t, slot);
    if (t.KlickLaeuft != 0) return;
    t.KlickLaeuft = -1;
    if (IstClient(t)) t.ports.anzeige->Mauszeiger(t, true);
    SpielerkarteVerarbeiten(t, slot);
    if (!IstClient(t)) SpielWeiterfuehren(t);
    t.KlickLaeuft = 0;
}

void TischAngeklickt(Tisch& t) {
    if (t.StichKartenzahl == 4) t.WeiterKlick = -1;
}

}  // namespace dozo
