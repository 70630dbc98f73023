// Accepting, seating and greeting clients on the host.
#include <gtest/gtest.h>

#include <memory>

#include "game/netzrolle.h"
#include "net/begruessung.h"
#include "netzhilfen.h"

namespace dozo {
namespace {

using test::Gast;
using test::Hosttisch;
using test::Warten;

TEST(Sitze, ReihenfolgeDreiZweiVierUndVollerTisch) {
    Hosttisch h;
    Gast a(h.Port());
    EXPECT_EQ(h.Hinzu(a), 3);
    Gast b(h.Port());
    EXPECT_EQ(h.Hinzu(b), 2);
    Gast c(h.Port());
    EXPECT_EQ(h.Hinzu(c), 4);
    // The count includes the host's own seat: one plus three clients.
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 4);
    ASSERT_FALSE(h.a.lauschen.empty());
    EXPECT_FALSE(h.a.lauschen.back()) << "\"Warte auf Mitspieler\" is hidden at a full table";
    for (int s = 2; s <= 4; ++s) EXPECT_EQ(h.t.Mitspieler[s].IstComputer, 0) << s;
    // Each seat holds its own non-zero value while its greeting is pending; a tick that greets
    // sets it to 0.
    EXPECT_EQ(h.port.BegruessungOffen(3), 3);
    EXPECT_EQ(h.port.BegruessungOffen(2), 4);
    EXPECT_EQ(h.port.BegruessungOffen(4), 2);
    EXPECT_TRUE(h.port.Begruessung().isActive());

    // None of the three has given its name: a fourth waits beside the table.
    Gast vierter(h.Port());
    EXPECT_TRUE(vierter.Verbunden());
    // The fourth connection stands at TCP level but is held aside, and the count stays at 4.
    EXPECT_TRUE(Warten([&] { return h.port.Beiseite() == 1; }));
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 4);

    h.port.Abmelden(3, false);
    Gast neu(h.Port());
    EXPECT_EQ(h.Hinzu(neu), 3) << "a freed seat 3 is given first again";

    // Every connection closed at once (a new partie, the shutdown): the
    // table's copies of the seats follow, whatever path closed them.
    h.port.AllesSchliessen();
    // The host is alone again: every seat is back with the computer and none is a receiver.
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 1);
    for (int s = 2; s <= 4; ++s) {
        EXPECT_EQ(h.t.Mitspieler[s].IstComputer, -1) << s;
        EXPECT_FALSE(Empfaenger(h.t, s)) << s << ": nobody is sent to";
    }
}

TEST(Sitze, KeineAnnahmeImLaufendenLanSpielOderOhneNetzspiel) {
    // The pairs are a network game in a running session (Sitzungsstand 2) and no network game at
    // all; in both cases a connection is closed without taking a seat.
    for (auto [netzspiel, stand] : {std::pair{-1, 2}, std::pair{0, 3}}) {
        Hosttisch h;
        h.t.Netz.Netzspiel = netzspiel;
        h.t.Netz.Sitzungsstand = stand;
        Gast g(h.Port());
        EXPECT_TRUE(Warten([&] { return g.s.state() == QAbstractSocket::UnconnectedState; }));
        EXPECT_EQ(h.t.Netz.SpielerVerbunden, 1);
        for (int s = 2; s <= 4; ++s) EXPECT_EQ(h.t.Mitspieler[s].IstComputer, -1);
    }
}

TEST(Sitze, ZaehlerUndSitzeUneinigNimmtNiemandenAn) {
    Hosttisch h;
    // The counter says one client, yet every seat holds a late joiner, so the new connection is
    // refused and the counter stays at 2.
    h.t.Netz.SpielerVerbunden = 2;
    for (int s = 2; s <= 4; ++s) h.t.Mitspieler[s].WartetAufSpiel = -1;
    Gast g(h.Port());
    EXPECT_TRUE(Warten([&] { return g.s.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(h.t.Netz.SpielerVerbunden, 2);
}

// The greeting messages one client receives, as tags with their payloads.
std::vector<std::string> Begruessung(Gast& g) {
    // Warten's result is ignored here: after a timeout the partial list shows up as a mismatch in
    // the caller's EXPECT.
    Warten([&] { return g.empfangen.contains("Name?x~&~"); });
    std::vector<std::string> n = g.Nachrichten();
    // Anything received before "Netzt" is dropped.
    auto start = std::find_if(n.begin(), n.end(), [](const std::string& m) { return m.rfind("Netzt", 0) == 0; });
    return {start, n.end()};
}

// Players who wait are greeted at one tick, not one a tick: the seats in
// the order 3, 2, 4.
TEST(Sitze, DreiGaesteWerdenInEinemTaktInDerReihenfolgeDreiZweiVierBegruesst) {
    Hosttisch h;
    h.t.Einst.Netztempo = 2;
    std::vector<std::unique_ptr<Gast>> g;
    std::array<Gast*, 5> amSitz{};
    for (int i = 0; i < 3; ++i) {
        g.push_back(std::make_unique<Gast>(h.Port()));
        amSitz[h.Hinzu(*g.back())] = g.back().get();
    }
    // Seat 3 is freed and taken again: its client connected last of all.
    h.port.Abmelden(3, false);
    g.push_back(std::make_unique<Gast>(h.Port()));
    ASSERT_EQ(h.Hinzu(*g.back()), 3);
    amSitz[3] = g.back().get();
    // The chat is cleared so that only the lines written by the one tick are counted.
    h.chat.clear();
    h.port.BegruessungsTick();
    EXPECT_TRUE(h.port.AlleBegruesst());
    std::vector<int> reihe;
    // Each chat entry is a (seat, line) pair in sending order.
    for (const auto& [sitz, zeile] : h.chat) reihe.push_back(sitz);
    EXPECT_EQ(reihe, (std::vector<int>{3, 2, 4}));

    const std::string einst = "Einst" + EinstellungenText(h.t.Einst);
    // Seat 3 was greeted first, when seats 2 and 4 still had their computer names.
    EXPECT_EQ(Begruessung(*amSitz[3]),
              (std::vector<std::string>{"Netzt2", "Serve3Gastgeber", "CompN3", "Chatk" + h.port.ChatSchluessel(3),
                                        "Name2Computer1", "Name4Computer3", einst, "Name?x"}));
    // Seat 2 sees the host at 4; seat 3 keeps its computer's name until its
    // answer, so no name is ever empty.
    EXPECT_EQ(Begruessung(*amSitz[2]),
              (std::vector<std::string>{"Netzt2", "Serve4Gastgeber", "CompN2", "Chatk" + h.port.ChatSchluessel(2),
                                        "Name3Computer2", "Name4Computer3", einst, "Name?x"}));
    // Each client gets the host's seat as the greeting lists it for that client: 3 for seat 3, 4
    // for seat 2, 2 for seat 4.
    EXPECT_EQ(Begruessung(*amSitz[4])[1], "Serve2Gastgeber");
    // Seat 3 keeps its computer's name until the client answers "Name?".
    EXPECT_EQ(h.t.Einst.Spielername[3], "Computer2");
    ASSERT_EQ(h.chat.size(), 3u);
    EXPECT_EQ(h.chat[0], (std::pair<int, std::string>{3, "*** Willkommen in der Dozorudizo-Runde ***"}));
}

TEST(Sitze, NachzueglerBekommtWaiteZwischenCompNUndDenNamen) {
    Hosttisch h;
    h.t.Netz.LobbySpiel = -1;
    h.t.Netz.NachzueglerErlaubt = -1;
    h.t.Netz.Sitzungsstand = 2;
    h.port.BeitrittZulassen(h.t, "127.0.0.1");
    Gast g(h.Port());
    const int sitz = h.Hinzu(g);
    EXPECT_EQ(h.t.Mitspieler[sitz].WartetAufSpiel, -1);
    EXPECT_EQ(h.t.Mitspieler[sitz].IstComputer, -1) << "the computer keeps the seat until the next game";
    h.port.BegruessungsTick();
    const auto n = Begruessung(g);
    ASSERT_GE(n.size(), 5u);
    EXPECT_EQ(n[2], "CompN3");
    EXPECT_EQ(n[3], "Chatk" + h.port.ChatSchluessel(3));
    // A late joiner gets "Waitex" right after its chat key.
    EXPECT_EQ(n[4], "Waitex");
}

TEST(Sitze, KeineBegruessungSolangeEinAnderesFensterAktivIst) {
    Hosttisch h;
    std::vector<std::string> wartestatus{"Warte auf Mitspieler"};
    // The hook records each new status and hands back the previous one, so the greeting can
    // restore it afterwards.
    h.port.wartefensterStatus = [&](const std::string& neu) {
        const std::string alt = wartestatus.back();
        wartestatus.push_back(neu);
        return alt;
    };
    Gast g(h.Port());
    h.Hinzu(g);
    h.a.aktiv = false;
    // While another window is active, the tick greets nobody and the value stays 3.
    h.port.BegruessungsTick();
    EXPECT_EQ(h.port.BegruessungOffen(3), 3);
    h.a.aktiv = true;
    h.port.BegruessungsTick();
    EXPECT_EQ(h.port.BegruessungOffen(3), 0);
    EXPECT_EQ(wartestatus, (std::vector<std::string>{"Warte auf Mitspieler", "Anmeldung läuft! Bitte warten...",
                                                     "Warte auf Mitspieler"}))
        << "the waiting window says so while the greeting runs";
}

// Fault mended: a client that left before its greeting kept the greeting
// pending, so the start command beeped for good and the next tick wiped the
// computer seat's name.
TEST(Sitze, WerVorDerBegruessungGehtBlockiertDenStartNicht) {
    Hosttisch h;
    auto g = std::make_unique<Gast>(h.Port());
    const int sitz = h.Hinzu(*g);
    // Destroying the guest closes its connection before any greeting was sent.
    g.reset();
    ASSERT_TRUE(Warten([&] { return h.t.Mitspieler[sitz].IstComputer == -1; }));
    EXPECT_TRUE(h.port.AlleBegruesst());
    h.port.BegruessungsTick();
    // After the empty tick, the computer seat's name is still there.
    EXPECT_EQ(h.t.Einst.Spielername[sitz], "Computer2");
    h.port.NetzstartKlick();
    // The start is accepted without a beep: the session moves on to stage 2.
    EXPECT_EQ(h.t.Netz.Sitzungsstand, 2);
    EXPECT_EQ(h.a.piepen, 0);
}

TEST(Sitze, EinstellungstimerWendetGeaenderteEinstellungenEinmalAn) {
    Hosttisch h;
    int angewandt = 0;
    h.port.einstellungenUebernehmen = [&] { ++angewandt; };
    h.port.Einstellungstimer().start();
    // With nothing pending the tick applies nothing.
    h.port.EinstellungsTick();
    EXPECT_EQ(angewandt, 0);
    EXPECT_TRUE(h.port.Einstellungstimer().isActive()) << "nothing pending: it keeps running";
    h.t.Netz.EinstellungenAnstehend = -1;
    // Pending settings are applied once, the flag is cleared and the timer stops.
    h.port.EinstellungsTick();
    EXPECT_EQ(angewandt, 1);
    EXPECT_EQ(h.t.Netz.EinstellungenAnstehend, 0);
    EXPECT_FALSE(h.port.Einstellungstimer().isActive());
}

TEST(Sitze, StatuszeileImInternetspiel) {
    struct Fall {
        int internet;
        std::string text, gezeigt;
    };
    const std::string zusatz = " (Dies kann in in Spitzenzeiten bis zu mehreren Minuten dauern!)";
    // Only with InternetModus on does the waiting text get the note about peak times; "Anna
    // überlegt..." and a lowercase "warte" stay as they are.
    const Fall faelle[] = {
        {-1, "Warte auf Vorbehaltmeldung von Anna...", "Warte auf Vorbehaltmeldung von Anna..." + zusatz},
        {-1, "Anna überlegt...", "Anna überlegt..."},
        {-1, "warte", "warte"},
        {0, "Warte auf Mitspieler", "Warte auf Mitspieler"},
    };
    for (const Fall& f : faelle) {
        Hosttisch h;
        h.t.Netz.InternetModus = f.internet;
        std::string text = f.text;
        // The text is changed in place and the same text is shown in the status line.
        StatuszeileSetzen(h.t, text);
        EXPECT_EQ(text, f.gezeigt);
        EXPECT_EQ(h.a.status.back(), f.gezeigt);
    }
}

// The notice of changed rules passes; the line shown before comes back.
TEST(Sitze, RegelnMeldenGibtDieStatuszeileZurueck) {
    Hosttisch h;
    test::Schreiber n;
    h.t.ports.netz = &n;
    h.t.Mitspieler[3].IstComputer = 0;
    h.t.Netz.RegelnGeaendert = -1;
    h.a.Statustext(h.t, "Warte bis alle Mitspieler bereit sind...");
    // The notice is shown while the chat line goes to human seat 3, and then the earlier line is
    // restored; the flag is cleared.
    RegelnMelden(h.t);
    EXPECT_EQ(h.a.status, (std::vector<std::string>{"Warte bis alle Mitspieler bereit sind...",
                                                    "Benachrichtige Spieler über geänderte Regeln",
                                                    "Warte bis alle Mitspieler bereit sind..."}));
    ASSERT_EQ(n.chat.size(), 1u);
    EXPECT_EQ(n.chat[0], (std::pair<int, std::string>{3, "Das Spiel wird mit den angezeigten Regeln gespielt!"}));
    EXPECT_EQ(h.t.Netz.RegelnGeaendert, 0);
}

TEST(Sitze, RegelnUndVerteilung) {
    Einstellungen e;
    e.Solis = -1;
    e.Scharfer_Lumo = 0;
    e.Ende_bei = 120;
    e.Kontra = 5;
    const std::string s = EinstellungenText(e);
    // The rules form 32 fields of 3 left-aligned characters each; Solis starts at 0, Scharfer_Lumo
    // at 36, Ende_bei at 63 and Kontra at 87, and the last six characters are blank.
    ASSERT_EQ(s.size(), 96u);
    EXPECT_EQ(s.substr(0, 3), "-1 ");
    EXPECT_EQ(s.substr(36, 3), "0  ");
    EXPECT_EQ(s.substr(63, 3), "120");
    EXPECT_EQ(s.substr(87, 3), "5  ");
    EXPECT_EQ(s.substr(90), "      ");
    e.Ende_bei = 1000;  // no value may push the fields behind it
    // 1000 does not fit in 3 characters, yet the next field at 66 still matches the default's.
    EXPECT_EQ(EinstellungenText(e).substr(66, 3), EinstellungenText(Einstellungen{}).substr(66, 3));

    Tisch t;
    t.Platz(1).Kartencode = 7;
    t.Platz(2).Kartencode = 25;
    t.Platz(48).Kartencode = 24;
    // Places 1 to 48 each give 2 characters: code 7 becomes "7 ", then "25" follows, and place 48
    // sits at 94.
    const std::string v = VerteilungText(t);
    ASSERT_EQ(v.size(), 96u);
    EXPECT_EQ(v.substr(0, 4), "7 25");
    EXPECT_EQ(v.substr(94), "24");
}

TEST(Sitze, DieVerteilungGehtNurAnMitspielendeMenschen) {
    Hosttisch h;
    test::Schreiber n;
    h.t.ports.netz = &n;
    h.t.Mitspieler[2].IstComputer = 0;
    h.t.Mitspieler[4].WartetAufSpiel = -1;
    // Only seat 2 is a human who plays now: seat 3 stays a computer and seat 4 waits for the next
    // game.
    VerteilungSenden(h.t);
    ASSERT_EQ(n.gesendet.size(), 1u);
    EXPECT_EQ(n.gesendet[0].first, 2);
    // A 5-character tag followed by the 96-character distribution.
    EXPECT_EQ(n.gesendet[0].second.size(), 5u + 96u);
    EinstellungenSenden(h.t, 4);
    // Seat 4 is sent the rules as a late joiner; computer seat 3 is not.
    EinstellungenSenden(h.t, 3);
    ASSERT_EQ(n.gesendet.size(), 2u) << "the rules go to a late joiner, not to a computer seat";
    EXPECT_EQ(n.gesendet[1].first, 4);
}

}  // namespace
}  // namespace dozo
