#include "settings/partie.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "computer/rechner.h"
#include "game/abrechnung.h"
#include "game/mensch.h"
#include "game/start.h"
#include "game/tisch.h"
#include "settings/konfig.h"

using namespace dozo;

namespace {

// Seat 1's answers: a solo when one is set, the marriage condition; the
// boxes are kept.
struct Antworten : Anzeige, Partiezugang {
    int solo = 0;
    int hochzeit = 5;
    std::vector<std::pair<std::string, int>> boxen;
    int SoloFrageStellen(const Tisch&, const std::string&) override { return solo != 0 ? 6 : 0; }
    int SoloDialog(Tisch&) override { return solo; }
    int HochzeitDialog(const Tisch&) override { return hochzeit; }
    void InfoZeigen(const Tisch&, const std::string& text, int icon) override { boxen.emplace_back(text, icon); }
    // The end box: "&Speichern" first, then "&Weiter".
    int endboxen = 0;
    std::string gespeichert;
    Tisch amEnde;
    int EndboxZeigen(const Tisch&, const std::string&, const std::string&, const std::string&, int) override {
        return endboxen++ == 0 ? 0 : 1;
    }
    void PartieSpeichern(Tisch& t) override {
        gespeichert = PartieInhalt(t, {});
        amEnde = t;
    }
};

// A headless game with the computer players at every seat; seat 1 plays the
// card its computer player would choose.
struct Laufend {
    SaatZufall zufall;
    Zeit zeit;
    Rechner rechner;
    Antworten anzeige;
    Tisch t;

    explicit Laufend(std::uint64_t saat, const std::function<void(Laufend&)>& vorher = {}) : zufall(saat) {
        t.ports.zufall = &zufall;
        t.ports.zeit = &zeit;
        t.ports.anzeige = &anzeige;
        t.ports.partie = &anzeige;
        t.ports.computer = &rechner;
        t.Einst.Animation = 0;
        if (vorher) vorher(*this);
        m_neue_partie_click(t);
    }
    Laufend(const Laufend&) = delete;

    bool Amzug() const { return t.AmZug == 1 && t.Folgeschritt == 0 && t.FertigeStiche < t.Kartenzahl / 4; }
    // Seat 1 plays one card; the move loop runs the others up to seat 1's next turn.
    bool Spielen() {
        if (!Amzug()) return false;
        int slot = rechner.KarteWaehlen(t, 0);
        if (slot == 0)
            for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1) && slot == 0; ++i)
                if (t.Platz(i).Kartenort == ImBlatt && BedienpflichtPruefen(t, i) == 0) slot = i;
        KarteAngeklickt(t, slot);
        return true;
    }
    void ZuEnde() {
        while (Spielen()) {
        }
    }
};

using Bedingung = std::function<bool(const Tisch&)>;

// The first game of the seeds whose play reaches a moment at seat 1's turn
// that the condition picks.
std::unique_ptr<Laufend> Finden(const Bedingung& wann, const std::function<void(Laufend&)>& vorher = {}) {
    for (std::uint64_t saat = 1; saat <= 400; ++saat) {
        auto l = std::make_unique<Laufend>(saat, vorher);
        do {
            if (l->Amzug() && wann(l->t)) return l;
        } while (l->Spielen());
    }
    return nullptr;
}

int Icons(const Tisch& t) {
    int n = 0;
    for (int i = 1; i <= 32; ++i) n += t.Symbolliste[static_cast<std::size_t>(i)].Art > 0 ? 1 : 0;
    return n;
}

std::vector<std::string> Zeilen(const std::string& inhalt) {
    std::vector<std::string> z;
    std::size_t a = 0;
    for (std::size_t e; (e = inhalt.find("\r\n", a)) != std::string::npos; a = e + 2) z.push_back(inhalt.substr(a, e - a));
    return z;
}
std::string Verbinden(const std::vector<std::string>& z) {
    std::string s;
    for (const auto& x : z) s += x + "\r\n";
    return s;
}

// Every value the file holds, taken over from the original; what the file
// leaves out stays as the loaded table had it.
void ErwarteGleich(const Tisch& a, const Tisch& b) {
    EXPECT_EQ(a.Spielblatt, b.Spielblatt);
    EXPECT_EQ(a.Kartenzahl, b.Kartenzahl);
    EXPECT_EQ(a.Spieler, b.Spieler);
    EXPECT_EQ(a.Parteien, b.Parteien);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(a.Mitspieler[s].Gesamtpunkte, b.Mitspieler[s].Gesamtpunkte);
        EXPECT_EQ(a.Einst.Spielername[s], b.Einst.Spielername[s]);
        EXPECT_EQ(a.Einst.Spielstil[s], b.Einst.Spielstil[s]);
    }
    EXPECT_EQ(a.StichKarten, b.StichKarten);
    EXPECT_EQ(a.LetzterStich, b.LetzterStich);
    EXPECT_EQ(a.Protokoll, b.Protokoll);
    EXPECT_EQ(a.Symbolliste, b.Symbolliste);
    EXPECT_EQ(a.NaechsterIconplatz, b.NaechsterIconplatz);
    EXPECT_EQ(a.Spielpunkte, b.Spielpunkte);
    EXPECT_EQ(a.Vertragstext, b.Vertragstext);
    EXPECT_EQ(a.Spielkommentar, b.Spielkommentar);
    EXPECT_EQ(a.Menues.KontraGeben, b.Menues.KontraGeben);
    EXPECT_EQ(a.Menues.Limit.Aktiv, b.Menues.Limit.Aktiv);
    EXPECT_EQ(a.Menues.Limit.Text, b.Menues.Limit.Text);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.Menues.Unter[i].Markiert, b.Menues.Unter[i].Markiert);
    Spielregeln ra = a.Regeln, rb = b.Regeln;
    rb.Sopu_karlchen = ra.Sopu_karlchen;
    EXPECT_EQ(ra, rb);
    Computerwissen wa = a.Wissen, wb = b.Wissen;
    wa.LangfarbeOhneTrumpf = wb.LangfarbeOhneTrumpf = 0;
    EXPECT_EQ(wa, wb);
    const int werte[][2] = {
        {a.Vorhandspieler, b.Vorhandspieler}, {a.AmZug, b.AmZug}, {a.Spielart, b.Spielart},
        {a.LimitAngesagt, b.LimitAngesagt}, {a.HochzeitAktiv, b.HochzeitAktiv},
        {a.HochzeitBedingung, b.HochzeitBedingung}, {a.Klaerungsstich, b.Klaerungsstich},
        {a.ParteienBekannt, b.ParteienBekannt}, {a.AngespielteFarbe, b.AngespielteFarbe},
        {a.StichKartenzahl, b.StichKartenzahl}, {a.Ausspieler, b.Ausspieler},
        {a.LetzterAusspieler, b.LetzterAusspieler}, {a.LetzterGewinner, b.LetzterGewinner},
        {a.FertigeStiche, b.FertigeStiche}, {a.SoloSpiel, b.SoloSpiel}, {a.StilleHochzeit, b.StilleHochzeit},
        {a.Ansagefaktor, b.Ansagefaktor}, {a.HochzeitWahl[1], b.HochzeitWahl[1]},
        {a.HochzeitWahl[2], b.HochzeitWahl[2]}, {a.Spielnummer, b.Spielnummer},
        {a.SoloVorhandGesetzt, b.SoloVorhandGesetzt}, {a.GemerkteVorhand, b.GemerkteVorhand},
        {a.NaechstesDoppelt, b.NaechstesDoppelt}, {a.Schweinebesitzer, b.Schweinebesitzer},
        {a.Supersaubesitzer, b.Supersaubesitzer}, {a.Hochzeitspartner, b.Hochzeitspartner},
        {a.Einst.HerzZehn, b.Einst.HerzZehn}, {a.Einst.Joker, b.Einst.Joker},
        {a.Einst.Vh_Solo, b.Einst.Vh_Solo}, {a.Einst.Abr_Option, b.Einst.Abr_Option},
        {a.Einst.Sopu_Fuchs, b.Einst.Sopu_Fuchs}, {a.Einst.Scharfer_Lumo, b.Einst.Scharfer_Lumo},
        {a.Einst.Stille_befoerderung, b.Einst.Stille_befoerderung}, {a.Einst.Solis, b.Einst.Solis},
        {a.Einst.Zwei_Schweine, b.Einst.Zwei_Schweine}, {a.Einst.Schweine_ansagen, b.Einst.Schweine_ansagen},
        {a.Einst.Sopu_Dollenschlag, b.Einst.Sopu_Dollenschlag}, {a.Einst.Sopu_Herzstich, b.Einst.Sopu_Herzstich},
        {a.Einst.Pflichtsolo, b.Einst.Pflichtsolo},
    };
    for (std::size_t i = 0; i < std::size(werte); ++i) EXPECT_EQ(werte[i][0], werte[i][1]) << "value " << i;
}

struct Phase {
    const char* was;
    Bedingung wann;
    std::function<void(Laufend&)> vorher = {};
};

// Saved in every phase of a game and read into a table that runs another
// game: the loaded table holds the original's values, saves the same bytes
// again, and plays on to the same end as the original.
TEST(Partiedatei, RoundTripInEveryPhaseAndPlayOn) {
    const Phase phasen[] = {
        {"seat 1 leads the first trick", [](const Tisch& t) { return t.FertigeStiche == 0 && t.StichKartenzahl == 0; }},
        {"mid-trick, two cards lying", [](const Tisch& t) { return t.FertigeStiche >= 3 && t.StichKartenzahl == 2; }},
        {"icons on the table", [](const Tisch& t) { return Icons(t) >= 2 && t.StichKartenzahl > 0; }},
        {"seat 1's Buben-Solo after five tricks", [](const Tisch& t) { return t.SoloSpiel == -1 && t.FertigeStiche == 5; },
         [](Laufend& l) { l.anzeige.solo = 5; }},
        {"an announced marriage, partner still open",
         [](const Tisch& t) { return t.HochzeitAktiv == -1 && t.Klaerungsstich == 0 && t.FertigeStiche > 0; }},
        {"a marriage clarified", [](const Tisch& t) { return t.HochzeitAktiv == -1 && t.Klaerungsstich > 0; }},
        {"a deal of 40 cards, pigs and special points",
         [](const Tisch& t) { return t.FertigeStiche == 4 && t.StichKartenzahl == 1; },
         [](Laufend& l) {
             Einstellungen& e = l.t.Einst;
             e.Scharfer_Lumo = e.Sopu_Fuchs = e.Sopu_Dollenschlag = e.Sopu_Herzstich = -1;
             // One of the two pig rules only: the file holds them in two orders.
             e.Schweine_ansagen = -1;
             e.HerzZehn = 0;
         }},
        // A settings file may hold 1, which is off like 0: the second Dolle
        // beats the first and the Dollenschlag stays.
        {"a Herz-Zehn of 1 beside the Dollenschlag", [](const Tisch& t) { return t.FertigeStiche == 2; },
         [](Laufend& l) {
             l.t.Einst.HerzZehn = 1;
             l.t.Einst.Sopu_Dollenschlag = -1;
         }},
        // What a settings file may hold beyond the dialog's lists is played
        // as written, saved and read again: Kontra up to the seventh trick,
        // styles between and beside the four named ones.
        {"Kontra until trick 7, unusual styles", [](const Tisch& t) { return t.FertigeStiche == 6; },
         [](Laufend& l) {
             Einstellungen& e = l.t.Einst;
             e.Kontra = 7;
             e.Limit = 8;
             e.Spielstil = {0, 1, 6, 999, -99};
             e.Pflichtsolo = 2147483647;
             e.Solis = 2;
             e.Joker = 7;
         }},
    };
    for (const Phase& p : phasen) {
        SCOPED_TRACE(p.was);
        auto original = Finden(p.wann, p.vorher);
        ASSERT_NE(original, nullptr);
        original->t.Spielkommentar = "Kurz vor dem Stich";
        const Tafelangaben tafel{"Sie heiraten den Gewinner \n des ersten Stichs! ", -1};
        const std::string bytes = PartieInhalt(original->t, tafel);
        EXPECT_EQ(Zeilen(bytes).size(), 1447u);

        Laufend geladen(999);
        geladen.Spielen();
        Tafelangaben gelesen;
        ASSERT_EQ(PartieLesen(geladen.t, gelesen, bytes), PartieGelesen);
        EXPECT_EQ(gelesen, tafel);
        ErwarteGleich(original->t, geladen.t);
        EXPECT_EQ(PartieInhalt(geladen.t, gelesen), bytes);

        // Both play on with the same random source from here.
        original->zufall.Saeen(4711);
        geladen.zufall.Saeen(4711);
        LadenAbgeschlossen(geladen.t);
        original->ZuEnde();
        geladen.ZuEnde();
        EXPECT_NE(geladen.t.Folgeschritt, 0) << "the loaded game was played to its settlement";
        EXPECT_EQ(original->t.Abrechnung.Spielwert, geladen.t.Abrechnung.Spielwert);
        EXPECT_EQ(original->t.Abrechnung.Ergebnistext, geladen.t.Abrechnung.Ergebnistext);
        EXPECT_EQ(original->t.Protokoll, geladen.t.Protokoll);
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(original->t.Mitspieler[s].Gesamtpunkte, geladen.t.Mitspieler[s].Gesamtpunkte);
    }
}

// Seat 1 with both club queens keeps quiet: the file holds that choice.
TEST(Partiedatei, TheHumansSilentSoloIsSavedAsAChoice) {
    auto l = Finden([](const Tisch& t) { return t.StilleHochzeit == 1 && t.FertigeStiche >= 1; },
                    [](Laufend& l) { l.anzeige.hochzeit = 0; });
    ASSERT_NE(l, nullptr);
    const std::string bytes = PartieInhalt(l->t, {});
    Laufend geladen(999);
    geladen.Spielen();
    Tafelangaben tafel;
    ASSERT_EQ(PartieLesen(geladen.t, tafel, bytes), PartieGelesen);
    EXPECT_EQ(geladen.t.HochzeitWahl[1], 1);
    EXPECT_EQ(geladen.t.HochzeitWahl[2], 0);
    EXPECT_EQ(geladen.t.HochzeitAktiv, 0);
    EXPECT_EQ(geladen.t.StilleHochzeit, 1);
}

// The end box saves the settled game with seat 1 made the seat to move: it
// reads back whole, as the load command then deals the next game from it.
TEST(Partiedatei, SettledGameReadsBack) {
    for (std::uint64_t saat : {3u, 8u}) {
        SCOPED_TRACE(saat);
        Laufend l(saat);
        l.ZuEnde();
        ASSERT_FALSE(l.anzeige.gespeichert.empty());
        EXPECT_EQ(l.anzeige.amEnde.AmZug, 1);
        Laufend geladen(999);
        Tafelangaben tafel;
        ASSERT_EQ(PartieLesen(geladen.t, tafel, l.anzeige.gespeichert), PartieGelesen);
        ErwarteGleich(l.anzeige.amEnde, geladen.t);
        EXPECT_EQ(geladen.t.FertigeStiche, geladen.t.Kartenzahl / 4);
    }
}

// Where the format fixes bytes: the header, numbers with their blanks, the
// flag words, the code page, the contract text without its last character,
// a line feed inside a text line, and CR LF after every line.
TEST(Partiedatei, BytesOfTheFormat) {
    auto l = Finden([](const Tisch& t) { return t.SoloSpiel == -1 && t.FertigeStiche == 1; },
                    [](Laufend& l) { l.anzeige.solo = 8; });
    ASSERT_NE(l, nullptr);
    Tisch& t = l->t;
    t.Einst.Spielername[3] = "Jürgen";
    t.Spielkommentar = "Straße";
    t.Menues.KontraGeben = {-1, 0, "&Re ausrufen"};
    t.Menues.Unter = {Menueeintrag{0, -1, "&kein Stich"}, Menueeintrag{0, 0, "unter &30"},
                      Menueeintrag{0, -1, "unter &60"}, Menueeintrag{0, 0, "unter &90"}};
    t.Menues.Limit = {0, 0, "S&tufenlimit ansagen  "};
    // The two pig rules stand in one order among the live settings and in the other among the game's.
    t.Einst.Zwei_Schweine = -1;
    t.Einst.Schweine_ansagen = 0;
    t.Regeln.Zwei_Schweine = 0;
    t.Regeln.Schweine_ansagen = -1;
    ASSERT_EQ(t.Vertragstext.back(), '\n');
    const std::string bytes = PartieInhalt(t, {"A heiratet den Gewinner \n des ersten Stichs! ", 0});
    EXPECT_EQ(bytes, PartieInhalt(t, {"A heiratet den Gewinner \n des ersten Stichs! ", 0})) << "saved twice";
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    const auto z = Zeilen(bytes);
    ASSERT_EQ(z.size(), 1447u);
    for (const auto& zeile : z) EXPECT_EQ(zeile.find('\r'), std::string::npos);
    EXPECT_EQ(z[0], "LUMO-PARTIE26");
    EXPECT_EQ(z[1], " " + std::to_string(t.Vorhandspieler) + " ");
    EXPECT_EQ(z[2], " 1 ");
    EXPECT_EQ(z[3], " 8 ");
    EXPECT_EQ(z[8], t.Regeln.Joker == -1 ? "-1 " : " 0 ");
    EXPECT_EQ(z[369 + 20 + 8], "J\xFCrgen");
    EXPECT_EQ(z[660], "True");
    EXPECT_EQ(z[661], "&Re ausrufen");
    EXPECT_EQ(z[662], "True");
    EXPECT_EQ(z[663], "False");
    EXPECT_EQ(z[664], "True");
    EXPECT_EQ(z[665], "False");
    EXPECT_EQ(z[666], "False");
    EXPECT_EQ(z[667], "S&tufenlimit ansagen  ");
    EXPECT_EQ(z[775], "A heiratet den Gewinner \n des ersten Stichs! ");
    EXPECT_EQ(z[776], "False");
    EXPECT_EQ(z[777], "Stra\xDF" "e");
    EXPECT_EQ(z[1035], t.Vertragstext.substr(0, t.Vertragstext.size() - 1));
    EXPECT_EQ(z[1125], "-1 ");
    EXPECT_EQ(z[1126], " 0 ");
    EXPECT_EQ(z[1141], "-1 ");
    EXPECT_EQ(z[1142], " 0 ");
    EXPECT_EQ(z[1446], t.Einst.Solis == -1 ? "-1 " : " 0 ");

    // An empty contract text is an empty line; a CR in a text cannot split the line.
    t.Vertragstext.clear();
    t.Spielkommentar = "eins\rzwei";
    const auto z2 = Zeilen(PartieInhalt(t, {}));
    ASSERT_EQ(z2.size(), 1447u);
    EXPECT_EQ(z2[1035], "");
    EXPECT_EQ(z2[777], "eins zwei");
}

// What the reader takes from the lines: an empty name, the flag words of
// either language or numbers, a contract text given its last character back.
TEST(Partiedatei, ReaderFillsInAndAcceptsFlagWords) {
    auto l = Finden([](const Tisch& t) { return t.SoloSpiel == -1 && t.FertigeStiche == 2; },
                    [](Laufend& l) { l.anzeige.solo = 2; });
    ASSERT_NE(l, nullptr);
    auto z = Zeilen(PartieInhalt(l->t, {}));
    z[369 + 20 + 8] = "";  // seat 3's name
    struct Fall {
        const char* wort;
        int aktiv;
    } faelle[] = {{"True", -1}, {"False", 0}, {"Wahr", -1}, {"FALSCH", 0}, {" true ", -1}, {"-1", -1},
                  {"1", -1}, {"0", 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wort);
        z[660] = f.wort;
        Tisch u;
        Tafelangaben tafel;
        ASSERT_EQ(PartieLesen(u, tafel, Verbinden(z)), PartieGelesen);
        EXPECT_EQ(u.Menues.KontraGeben.Aktiv, f.aktiv);
        EXPECT_EQ(u.Einst.Spielername[3], "Spieler3");
        EXPECT_EQ(u.Vertragstext, l->t.Vertragstext);
    }
}

// Versions 20 to 25 leave out the items of later versions; what they leave
// out is set as the format says, never kept from the game before the load.
TEST(Partiedatei, OlderVersionsAreRead) {
    auto l = Finden([](const Tisch& t) { return t.FertigeStiche == 6 && t.StichKartenzahl == 1; },
                    [](Laufend& l) { l.t.Einst.Zwei_Schweine = l.t.Einst.Schweine_ansagen = -1; });
    ASSERT_NE(l, nullptr);
    Tisch& t = l->t;
    t.Protokoll[2].ProtokollSchweine = 3;
    t.Spielpunkte[200] = 17;
    t.Einst.Solis = 0;
    const auto z26 = Zeilen(PartieInhalt(t, {}));

    // The trick log by slots, as versions before 24 hold it.
    auto alsSlots = [&](std::vector<std::string> z) {
        for (int n = 1; n <= 12; ++n)
            for (int s = 1; s <= 4; ++s) {
                const int code = t.Protokoll[n].ProtokollKarten[s];
                int slot = 0;
                for (int i = 1; i <= 48 && slot == 0 && code != 0; ++i)
                    if (t.Platz(i).Kartencode == code) slot = i;
                z[779 + (n - 1) * 13 + 2 + (s - 1)] = " " + std::to_string(slot) + " ";
            }
        return z;
    };
    auto ohne = [](std::vector<std::string> z, std::size_t von, std::size_t bis) {
        z.erase(z.begin() + static_cast<long>(von), z.begin() + static_cast<long>(bis));
        return z;
    };
    struct Fall {
        int v;
        std::vector<std::string> zeilen;
        bool schweine, solis, punkte;  // taken from the file
    };
    const auto z25 = ohne(z26, 1446, 1447);
    const auto z24 = ohne(z25, 1434, 1446);
    const auto z23 = alsSlots(z24);
    const auto z21 = ohne(z23, 1146, 1434);
    const auto z20 = ohne(z21, 1130, 1146);
    const Fall faelle[] = {{25, z25, true, false, true}, {24, z24, false, false, true},
                           {23, z23, false, false, true}, {22, z23, false, false, true},
                           {21, z21, false, false, false}, {20, z20, false, false, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.v);
        auto z = f.zeilen;
        z[0] = "LUMO-PARTIE" + std::to_string(f.v);
        Tisch u;
        u.Einst.Solis = -1;
        u.Spielpunkte[200] = 5;
        u.Regeln.Zwei_Schweine = 0;
        u.Protokoll[2].ProtokollSchweine = 4;
        Tafelangaben tafel;
        ASSERT_EQ(PartieLesen(u, tafel, Verbinden(z)), PartieGelesen);
        for (int n = 1; n <= 12; ++n) EXPECT_EQ(u.Protokoll[n].ProtokollKarten, t.Protokoll[n].ProtokollKarten);
        EXPECT_EQ(u.Protokoll[2].ProtokollSchweine, f.schweine ? 3 : 0);
        EXPECT_EQ(u.Einst.Solis, f.solis ? 0 : -1);
        EXPECT_EQ(u.Spielpunkte[200], f.punkte ? 17 : 0);
        // The game's rules: from the file, or up to version 20 from the
        // settings it holds, as the deal took them.
        EXPECT_EQ(u.Regeln, t.Regeln);
        EXPECT_EQ(u.Spielblatt, t.Spielblatt);
    }
}

// Not a saved game, too old, or broken anywhere: refused, and the game in
// progress stays exactly as it was.
TEST(Partiedatei, BrokenFilesAreRefusedAndTheGameStays) {
    auto l = Finden([](const Tisch& t) { return t.FertigeStiche == 4 && t.StichKartenzahl == 2; });
    ASSERT_NE(l, nullptr);
    const auto z = Zeilen(PartieInhalt(l->t, {}));
    auto mit = [&](std::size_t zeile, const std::string& text) {
        auto x = z;
        x[zeile] = text;
        return Verbinden(x);
    };
    auto bis = [&](std::size_t n) { return Verbinden(std::vector<std::string>(z.begin(), z.begin() + n)); };
    int handSlot = 0;
    for (int i = 1; i <= 12 && handSlot == 0; ++i)
        if (l->t.Platz(i).Kartenort == ImBlatt) handSlot = i;
    // Two more cards of slot 1's rank become copies of slot 1's card.
    std::string dreifach;
    {
        auto x = z;
        const Kartenplatz& eins = l->t.Platz(1);
        int kopien = 0;
        for (int i = 2; i <= 48 && kopien < 2; ++i) {
            const Kartenplatz& p = l->t.Platz(i);
            if (p.Kartencode != eins.Kartencode && p.Kartenart == eins.Kartenart) {
                x[33 + (i - 1) * 7] = " " + std::to_string(eins.Kartencode) + " ";
                ++kopien;
            }
        }
        dreifach = Verbinden(x);
    }
    // Four cards carry the rank of a raised pig.
    std::string schweine;
    {
        auto x = z;
        for (int i = 1; i <= 4; ++i) x[38 + (i - 1) * 7] = " 67108864 ";
        schweine = Verbinden(x);
    }
    struct Fall {
        const char* was;
        std::string bytes;
        int ergebnis;
        bool veraltet;
    };
    const Fall faelle[] = {
        {"a rule-set file", "[Optionen]\r\nKontra= 5\r\n", KeinePartie, false},
        {"a header alone, no version", "LUMO-PARTIE\r\n", PartieAbgelehnt, true},
        {"version 1", "LUMO-PARTIE1\r\n", PartieAbgelehnt, true},
        {"version 19", mit(0, "LUMO-PARTIE19"), PartieAbgelehnt, true},
        {"ends in the trick log", bis(850), PartieAbgelehnt, false},
        {"ends before the last item", bis(1446), PartieAbgelehnt, false},
        {"a word where a number is due", mit(5, "neunzig"), PartieAbgelehnt, false},
        {"an empty number line", mit(2, ""), PartieAbgelehnt, false},
        {"a number beyond 32 bits", mit(370, " 4294967296 "), PartieAbgelehnt, false},
        {"first player 5", mit(1, " 5 "), PartieAbgelehnt, false},
        {"seat 2 to move", mit(2, " 2 "), PartieAbgelehnt, false},
        {"game type 9", mit(3, " 9 "), PartieAbgelehnt, false},
        {"a limit bid of 45", mit(4, " 45 "), PartieAbgelehnt, false},
        {"card code 26", mit(33, " 26 "), PartieAbgelehnt, false},
        {"a card dealt to the wrong seat", mit(35, " 3 "), PartieAbgelehnt, false},
        {"a card kind that is not the card's", mit(37, l->t.Platz(1).Kartenart == 32 ? " 16 " : " 32 "),
         PartieAbgelehnt, false},
        {"an order value that is no power of two", mit(38, " 6 "), PartieAbgelehnt, false},
        {"an order value above a raised pig's", mit(38, " 134217728 "), PartieAbgelehnt, false},
        {"an order value between the Dolle's and a pig's", mit(38, " 33554432 "), PartieAbgelehnt, false},
        {"four cards ranked as raised pigs", schweine, PartieAbgelehnt, false},
        {"a third copy of a card", dreifach, PartieAbgelehnt, false},
        {"a trick card that lies in the hand",
         mit(369 + 5, " " + std::to_string(handSlot) + " "), PartieAbgelehnt, false},
        {"a trick card beyond the deal", mit(369 + 5, " 49 "), PartieAbgelehnt, false},
        {"pointer picture 11", mit(369 + 9, " 11 "), PartieAbgelehnt, false},
        {"tricks done 13", mit(419, " 13 "), PartieAbgelehnt, false},
        {"a party belief of 7", mit(538 + 3, " 7 "), PartieAbgelehnt, false},
        {"a flag word nobody writes", mit(660, "Vielleicht"), PartieAbgelehnt, false},
        {"icon kind 19", mit(675, " 19 "), PartieAbgelehnt, false},
        {"an icon place outside the seat's row", mit(772, " 1 "), PartieAbgelehnt, false},
        {"a mood of 101", mit(778, " 101 "), PartieAbgelehnt, false},
        {"a trick log card code 26", mit(781, " 26 "), PartieAbgelehnt, false},
        {"a negative game number", mit(937, "-1 "), PartieAbgelehnt, false},
        {"game number 10000000", mit(937, " 10000000 "), PartieAbgelehnt, false},
        {"playing style 1000", mit(1103, " 1000 "), PartieAbgelehnt, false},
        {"a Kontra deadline the rules message cannot carry", mit(12, " 1000 "), PartieAbgelehnt, false},
        {"pig holder 5", mit(1111, " 5 "), PartieAbgelehnt, false},
        // Scores the settlement adds to: none may come near the end of 32 bits.
        {"special points of 2147483647", mit(369 + 2, " 2147483647 "), PartieAbgelehnt, false},
        {"negative special points", mit(369 + 2, "-1 "), PartieAbgelehnt, false},
        {"total points of 2147483647", mit(369 + 3, " 2147483647 "), PartieAbgelehnt, false},
        {"an announcement factor of 3", mit(425, " 3 "), PartieAbgelehnt, false},
        {"an announcement factor of 2147483647", mit(425, " 2147483647 "), PartieAbgelehnt, false},
        {"a trick log's special points of 2147483647", mit(779 + 12, " 2147483647 "), PartieAbgelehnt, false},
        {"game points of 2147483647", mit(938, " 2147483647 "), PartieAbgelehnt, false},
        {"a solo estimate of 2147483647 tricks", mit(1038, " 2147483647 "), PartieAbgelehnt, false},
        {"a solo estimate of 2147483647 eyes", mit(1039, " 2147483647 "), PartieAbgelehnt, false},
        {"game points of game 25 of 2147483647", mit(1146, " 2147483647 "), PartieAbgelehnt, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Tisch& t = l->t;
        l->anzeige.boxen.clear();
        const std::string vorher = PartieInhalt(t, {"x", -1});
        const std::string beschreibung = Beschreibung(t);
        Tafelangaben tafel{"x", -1};
        EXPECT_EQ(PartieLesen(t, tafel, f.bytes), f.ergebnis);
        EXPECT_EQ(PartieInhalt(t, tafel), vorher);
        EXPECT_EQ(Beschreibung(t), beschreibung);
        if (f.veraltet) {
            ASSERT_EQ(l->anzeige.boxen.size(), 1u);
            EXPECT_EQ(l->anzeige.boxen[0].first, "Diese Datei ist veraltet.");
            EXPECT_EQ(l->anzeige.boxen[0].second, 16);
        } else {
            EXPECT_TRUE(l->anzeige.boxen.empty());
        }
    }
}

// A partie by games longer than the per-game table: saved in game 97, read
// into another table and played on there, game 97 settled by points and
// the next game dealt, as on the table that saved it. The file keeps the
// table of the first 96 games and the game number as it stands.
TEST(Partiedatei, APartiePastItsPerGameTableIsSavedAndPlaysOn) {
    const auto lange = [](Laufend& l) {
        l.t.Einst.Ende_nach = 100;
        l.t.Einst.Ende_bei = 999;
    };
    Laufend l(5, lange);
    while (!(l.t.Spielnummer == 97 && l.Amzug() && l.t.FertigeStiche == 3)) {
        if (!l.Spielen()) {
            ASSERT_NE(l.t.Folgeschritt, 0) << "game " << l.t.Spielnummer << " stopped before its settlement";
            ASSERT_EQ(l.t.Folgeschritt, 1) << "the partie ended in game " << l.t.Spielnummer;
            FolgeschrittAusfuehren(l.t);
        }
        ASSERT_LE(l.t.Spielnummer, 97);
    }
    int eintraege = 0;
    for (int i = 1; i <= 384; ++i) eintraege += l.t.Spielpunkte[static_cast<std::size_t>(i)] != 0;
    ASSERT_GE(eintraege, 96) << "every game of the table credited a side";

    const std::string bytes = PartieInhalt(l.t, {});
    const auto z = Zeilen(bytes);
    ASSERT_EQ(z.size(), 1447u);
    EXPECT_EQ(z[937], " 97 ");
    Laufend geladen(999, lange);
    geladen.Spielen();
    Tafelangaben tafel;
    ASSERT_EQ(PartieLesen(geladen.t, tafel, bytes), PartieGelesen);
    ErwarteGleich(l.t, geladen.t);
    EXPECT_EQ(PartieInhalt(geladen.t, tafel), bytes);

    l.zufall.Saeen(4711);
    geladen.zufall.Saeen(4711);
    LadenAbgeschlossen(geladen.t);
    for (Laufend* x : {&l, &geladen}) {
        x->ZuEnde();
        ASSERT_EQ(x->t.Folgeschritt, 1) << "game 97 does not end a partie whose totals are below 999";
        EXPECT_EQ(x->t.Abrechnung.Standtext, "Zwischenstand nach 97 Spielen:");
        EXPECT_EQ(x->t.Einst.Abr_Option, 2);
        FolgeschrittAusfuehren(x->t);
        EXPECT_EQ(x->t.Spielnummer, 98);
    }
    EXPECT_EQ(l.t.Abrechnung.Ergebnistext, geladen.t.Abrechnung.Ergebnistext);
    EXPECT_EQ(l.t.Spielpunkte, geladen.t.Spielpunkte);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(l.t.Mitspieler[s].Gesamtpunkte, geladen.t.Mitspieler[s].Gesamtpunkte);
        EXPECT_EQ(l.t.Abrechnung.Punkte[s], geladen.t.Abrechnung.Punkte[s]);
    }
    EXPECT_EQ(l.t.Spielblatt, geladen.t.Spielblatt) << "the same next deal";
}

// The highest scores the reader takes are played on and settled as numbers.
TEST(Partiedatei, TheHighestScoresAFileMayHoldPlayOnToTheSettlement) {
    auto l = Finden([](const Tisch& t) { return t.FertigeStiche == 11 && t.StichKartenzahl == 0; });
    ASSERT_NE(l, nullptr);
    auto z = Zeilen(PartieInhalt(l->t, {}));
    for (int s = 0; s < 4; ++s) z[369 + 10 * s + 3] = " 95904 ";
    z[938] = " 999 ";
    Tafelangaben tafel;
    ASSERT_EQ(PartieLesen(l->t, tafel, Verbinden(z)), PartieGelesen);
    l->ZuEnde();
    int hoechste = 0;
    for (int s = 1; s <= 4; ++s) hoechste = std::max(hoechste, l->t.Mitspieler[s].Gesamtpunkte);
    EXPECT_GE(hoechste, 95904);
    EXPECT_LT(hoechste, 95904 + 1000);
}

// A version-20 file has no rules of the game; its card count comes from
// its deal, whatever deck the running game has.
TEST(Partiedatei, AVersion20FileTakesItsCardCountFromItsDeal) {
    for (const bool ohneNeunen : {true, false}) {
        SCOPED_TRACE(ohneNeunen);
        auto l = Finden([](const Tisch& t) { return t.FertigeStiche == 3 && t.StichKartenzahl == 0; },
                        [ohneNeunen](Laufend& l) { l.t.Einst.Scharfer_Lumo = ohneNeunen ? -1 : 0; });
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(l->t.Kartenzahl, ohneNeunen ? 40 : 48);
        auto z = Zeilen(PartieInhalt(l->t, {}));
        z.erase(z.begin() + 1130, z.end());  // items 44 to 47
        z[0] = "LUMO-PARTIE20";
        // Up to version 23 the trick log holds the cards' slots.
        for (int n = 1; n <= 12; ++n)
            for (int s = 1; s <= 4; ++s) {
                const int code = l->t.Protokoll[n].ProtokollKarten[s];
                int slot = 0;
                for (int i = 1; i <= 48 && slot == 0 && code != 0; ++i)
                    if (l->t.Platz(i).Kartencode == code) slot = i;
                z[779 + (n - 1) * 13 + 2 + (s - 1)] = " " + std::to_string(slot) + " ";
            }
        for (const int laufend : {-1, 0}) {
            SCOPED_TRACE(laufend);
            Tisch u;
            u.Regeln.Scharfer_Lumo = laufend;
            u.Kartenzahl = laufend == -1 ? 40 : 48;
            Tafelangaben tafel;
            ASSERT_EQ(PartieLesen(u, tafel, Verbinden(z)), PartieGelesen);
            EXPECT_EQ(u.Kartenzahl, ohneNeunen ? 40 : 48);
            EXPECT_EQ(u.Regeln.Scharfer_Lumo, ohneNeunen ? -1 : 0);
        }
    }
}

// The lines of a file of an older version: the items it lacks left out,
// the trick log by slots before version 24. Versions 1 and 2 end after the
// game number; versions 3 to 9 are not made here.
std::vector<std::string> AlsVersion(const Tisch& t, int v) {
    auto z = Zeilen(PartieInhalt(t, {}));
    const std::size_t ende = v > 21 ? 1434 : v > 20 ? 1146 : v > 19 ? 1130 : v > 9 ? 1107 : 938;
    z.erase(z.begin() + static_cast<long>(ende), z.end());
    z[0] = "LUMO-PARTIE" + std::to_string(v);
    for (int n = 1; n <= 12; ++n)
        for (int s = 1; s <= 4; ++s) {
            const int code = t.Protokoll[n].ProtokollKarten[s];
            int slot = 0;
            for (int i = 1; i <= 48 && slot == 0 && code != 0; ++i)
                if (t.Platz(i).Kartencode == code) slot = i;
            z[779 + (n - 1) * 13 + 2 + (s - 1)] = " " + std::to_string(slot) + " ";
        }
    return z;
}

// An older file loaded over a game of other rules brings its own: those it
// holds, those its settings gave the deal, or the defaults of a time
// without them. Saved and loaded again over yet another game, nothing
// flips (a Dollenschlag kept beside the file's Herz-Zehn would).
TEST(Partiedatei, AnOlderFileBringsItsOwnRulesAndKeepsThem) {
    auto l = Finden([](const Tisch& t) { return t.FertigeStiche == 3 && t.StichKartenzahl == 0; },
                    [](Laufend& l) {
                        Einstellungen& e = l.t.Einst;
                        e.Sopu_Fuchs = e.Neunerwerfen = e.Zwei_Schweine = e.Schweine_ansagen = -1;
                        e.Sopu_karlchen = 0;
                    });
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->t.Regeln.HerzZehn, -1);
    // The game before the load: the Dollenschlag instead of the Herz-Zehn,
    // the Supersau, the Karlchen, 12 games scored.
    auto vorher = [](Tisch& u) {
        Einstellungen& e = u.Einst;
        e.HerzZehn = 0;
        e.Sopu_Dollenschlag = e.Supersau = e.Stille_befoerderung = e.Sopu_karlchen = -1;
        SpielregelnFestlegen(u);
        for (int i = 1; i <= 384; ++i) u.Spielpunkte[static_cast<std::size_t>(i)] = 3;
    };
    l->t.Spielpunkte[5] = 7;
    Spielregeln ohne = Spielregeln{};
    for (int Spielregeln::* f : {&Spielregeln::Joker, &Spielregeln::HerzZehn, &Spielregeln::LimitZugelassen,
                                 &Spielregeln::KontraReZugelassen, &Spielregeln::Kontra, &Spielregeln::Limit,
                                 &Spielregeln::Vh_Solo})
        ohne.*f = l->t.Regeln.*f;
    struct Fall {
        int v;
        Spielregeln regeln;
        int punkteBis;  // the scores the file holds
    } faelle[] = {{21, l->t.Regeln, 96}, {20, l->t.Regeln, 96}, {19, ohne, 96}, {2, ohne, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.v);
        const std::string datei = Verbinden(AlsVersion(l->t, f.v));
        Tisch u;
        u.Programmmodus = 1;
        vorher(u);
        Tafelangaben tafel;
        ASSERT_EQ(PartieLesen(u, tafel, datei), PartieGelesen);
        EXPECT_EQ(u.Regeln, f.regeln);
        EXPECT_EQ(u.Kartenzahl, 48);
        for (int i = 1; i <= 384; ++i)
            EXPECT_EQ(u.Spielpunkte[static_cast<std::size_t>(i)],
                      i <= f.punkteBis ? l->t.Spielpunkte[static_cast<std::size_t>(i)] : 0)
                << "score " << i;
        if (f.v < 20) {
            EXPECT_EQ(u.Einst.Sopu_Dollenschlag, 0) << "the settings beside the file's Herz-Zehn";
        }

        const std::string gespeichert = PartieInhalt(u, tafel);
        Tisch w;
        vorher(w);
        ASSERT_EQ(PartieLesen(w, tafel, gespeichert), PartieGelesen);
        EXPECT_EQ(w.Regeln, u.Regeln);
        EXPECT_EQ(w.Einst, u.Einst);
        EXPECT_EQ(PartieInhalt(w, tafel), gespeichert);
    }
}

// The special rules stand each on its own line: among the live settings
// from version 20 on, among the game's own from version 21 on (there the
// pig rules swap places and the Karlchen has none). A file of every
// version from 20 on is read into the field of its line, and saved and
// read again it keeps it.
TEST(Partiedatei, EachSpecialRuleHasItsLineInEveryVersion) {
    auto l = Finden([](const Tisch& t) { return t.FertigeStiche == 2 && t.StichKartenzahl == 1; });
    ASSERT_NE(l, nullptr);
    using E = Einstellungen;
    using R = Spielregeln;
    struct Fall {
        const char* name;
        int E::* einst;
        std::size_t einstZeile;
        int R::* regel;  // nullptr: the game's rule has no line
        std::size_t regelZeile;
    } faelle[] = {
        {"Fuchs", &E::Sopu_Fuchs, 1113, &R::Sopu_Fuchs, 1130},
        {"Doppelfuchs", &E::Sopu_doppelfuchs, 1114, &R::Sopu_doppelfuchs, 1131},
        {"Karlchen", &E::Sopu_karlchen, 1115, nullptr, 0},
        {"Doppelkarlchen", &E::Sopu_doppelkarlchen, 1116, &R::Sopu_doppelkarlchen, 1132},
        {"Dozorudizo bei Solo", &E::Sopu_lumo_b_Solo, 1117, &R::Sopu_lumo_b_Solo, 1133},
        {"Dollenschlag", &E::Sopu_Dollenschlag, 1118, &R::Sopu_Dollenschlag, 1134},
        {"Herzstich", &E::Sopu_Herzstich, 1119, &R::Sopu_Herzstich, 1135},
        {"Damen-Buben-Solo", &E::DaBu_Solo, 1120, &R::DaBu_Solo, 1136},
        {"Neunerwerfen", &E::Neunerwerfen, 1121, &R::Neunerwerfen, 1137},
        {"Koenigewerfen", &E::Koenigewerfen, 1122, &R::Koenigewerfen, 1138},
        {"Armut", &E::Armut, 1123, &R::Armut, 1139},
        {"Scharfer", &E::Scharfer_Lumo, 1124, &R::Scharfer_Lumo, 1140},
        {"Zwei Schweine", &E::Zwei_Schweine, 1125, &R::Zwei_Schweine, 1142},
        {"Schweine ansagen", &E::Schweine_ansagen, 1126, &R::Schweine_ansagen, 1141},
        {"Schweine bei Trumpfsolo", &E::Schweine_b_TrSolo, 1127, &R::Schweine_b_TrSolo, 1143},
        {"Supersau", &E::Supersau, 1128, &R::Supersau, 1144},
        {"Stille Befoerderung", &E::Stille_befoerderung, 1129, &R::Stille_befoerderung, 1145},
    };
    // Every rule off, and the Herz-Zehn too, which would clear the Dollenschlag.
    Tisch grund = l->t;
    grund.Einst.HerzZehn = grund.Regeln.HerzZehn = 0;
    for (const Fall& f : faelle) {
        grund.Einst.*f.einst = 0;
        if (f.regel) grund.Regeln.*f.regel = 0;
    }
    // The file of version v: the trick log by slots before version 24.
    auto alsVersion = [](const Tisch& t, int v) {
        if (v < 24) return Verbinden(AlsVersion(t, v));
        auto z = Zeilen(PartieInhalt(t, {}));
        z.erase(z.begin() + (v > 25 ? 1447 : v > 24 ? 1446 : 1434), z.end());
        z[0] = "LUMO-PARTIE" + std::to_string(v);
        return Verbinden(z);
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const bool alsRegel : {false, true}) {
            if (alsRegel && !f.regel) continue;
            SCOPED_TRACE(alsRegel ? "the game's rule" : "the setting");
            Tisch t = grund;
            if (alsRegel)
                t.Regeln.*f.regel = -1;
            else
                t.Einst.*f.einst = -1;
            const auto z = Zeilen(PartieInhalt(t, {}));
            ASSERT_EQ(z.size(), 1447u);
            const std::size_t zeile = alsRegel ? f.regelZeile : f.einstZeile;
            for (std::size_t i = 1113; i <= 1145; ++i) EXPECT_EQ(z[i], i == zeile ? "-1 " : " 0 ") << "line " << i;
            // The game's own deck rule must match its deal of 48 cards to be read.
            if (alsRegel && f.regel == &R::Scharfer_Lumo) continue;
            for (int v = alsRegel ? 21 : 20; v <= Partieformat; ++v) {
                SCOPED_TRACE(v);
                Tisch u;
                Tafelangaben tafel;
                ASSERT_EQ(PartieLesen(u, tafel, alsVersion(t, v)), PartieGelesen);
                for (const Fall& g : faelle) {
                    EXPECT_EQ(u.Einst.*g.einst, !alsRegel && &g == &f ? -1 : 0) << g.name;
                    if (g.regel && v > 20) {
                        EXPECT_EQ(u.Regeln.*g.regel, alsRegel && &g == &f ? -1 : 0) << g.name;
                    }
                }
                const std::string gespeichert = PartieInhalt(u, tafel);
                Tisch w;
                ASSERT_EQ(PartieLesen(w, tafel, gespeichert), PartieGelesen);
                EXPECT_EQ(w.Einst, u.Einst);
                EXPECT_EQ(w.Regeln, u.Regeln);
                EXPECT_EQ(PartieInhalt(w, tafel), gespeichert);
            }
        }
    }
}

// In the explanation mode files of every version are read: a version 19
// file lacks the pigs and the rules of items 41 to 47.
TEST(Partiedatei, ExplanationModeReadsOldFiles) {
    auto l = Finden([](const Tisch& t) { return t.FertigeStiche == 2 && t.StichKartenzahl == 0; });
    ASSERT_NE(l, nullptr);
    auto z = Zeilen(PartieInhalt(l->t, {}));
    z.erase(z.begin() + 1107, z.end());
    z[0] = "LUMO-PARTIE19";
    Tisch u;
    u.Programmmodus = 1;
    u.Spieler[2].SchweineGezeigt = 1;
    Tafelangaben tafel;
    ASSERT_EQ(PartieLesen(u, tafel, Verbinden(z)), PartieGelesen);
    EXPECT_EQ(u.Spielblatt, l->t.Spielblatt);
    EXPECT_EQ(u.Spieler[2].SchweineGezeigt, 1);
}

class Partiedateien : public test::Konfigordner {};

// The file on disk: written whole through a temporary file, a failed write
// reported and the older file kept; a missing or empty file is an error
// the load command shows.
TEST_F(Partiedateien, WritingAndReadingFiles) {
    auto l = Finden([](const Tisch& t) { return t.FertigeStiche == 1 && t.StichKartenzahl == 1; });
    ASSERT_NE(l, nullptr);
    const std::string ordner = Wurzel() + "/spiele";
    std::filesystem::create_directories(ordner);
    const std::string pfad = ordner + "/spiel.lmx";
    std::string fehler;
    ASSERT_TRUE(PartieSchreiben(l->t, {}, pfad, fehler)) << fehler;
    EXPECT_EQ(Inhalt(pfad), PartieInhalt(l->t, {}));
    Tisch u;
    Tafelangaben tafel;
    EXPECT_EQ(PartieDateiLesen(u, tafel, pfad), PartieGelesen);
    EXPECT_EQ(u.Spielblatt, l->t.Spielblatt);

    // A folder that cannot be written: the old file stays, nothing is left behind.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(ordner.c_str(), 0555), 0);
        l->Spielen();
        EXPECT_FALSE(PartieSchreiben(l->t, {}, pfad, fehler));
        EXPECT_EQ(fehler, "Zugriff verweigert");
        chmod(ordner.c_str(), 0755);
        EXPECT_EQ(Inhalt(pfad), PartieInhalt(u, {}));
    }
    EXPECT_FALSE(PartieSchreiben(l->t, {}, ordner + "/fehlt/spiel.lmx", fehler));
    EXPECT_EQ(fehler, "Pfad nicht gefunden");
    EXPECT_EQ(std::filesystem::directory_iterator(ordner)->path().filename(), "spiel.lmx");

    EXPECT_THROW(PartieDateiLesen(u, tafel, Wurzel() + "/keine.lmx"), Partiefehler);
    Ablegen(Wurzel() + "/leer.lmx", "");
    try {
        PartieDateiLesen(u, tafel, Wurzel() + "/leer.lmx");
        ADD_FAILURE() << "an empty file was read";
    } catch (const Partiefehler& e) {
        EXPECT_STREQ(e.what(), "Einlesen hinter Dateiende");
    }
    EXPECT_EQ(PartieOrdner("/a/b/spiel.lmx"), "/a/b/");
}

}  // namespace
