// The lobby's private messages: the join request on the host's side, the
// answers on the joiner's side, the table information and the foyer chat
// at a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include <QTest>

#include "game/ports.h"
#include "game/regelfelder.h"
#include "lobby/auswertung.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/nachrichten.h"
#include "lobby/versionsdatei.h"
#include "lobby/zeilen.h"
#include "net/anmeldung.h"
#include "table/mitteilungen.h"

namespace dozo {
namespace {

using test::Lobbyboxen;
using test::Mitschrift;

struct Fall {
    const char* name;
    std::string empfangen;
    std::function<void(Tisch&, Lobbywerte&, Lobbyboxen&, Dienstwerte&)> vorher;
    std::function<void(const Tisch&, const Lobbywerte&, const Lobbyboxen&)> pruefen;
    std::vector<std::string> gesendet;
};

const std::string Beschreibung =
    "*Namen*Nme1Bob*Nme2Frei*Nme3Frei*Nme4Frei*ScharferLumoN1.DulleNETWAITKONTRALIMITSKARLCHVERSION4.00.00";

void Gefragt(Tisch& t, Lobbywerte& L, Lobbyboxen&, Dienstwerte&) { L.EigeneAnfrage.Stellen("Hugo"); }

// The table information of Ann is awaited.
void InfoErwartet(Tisch& t, Lobbywerte& L, Lobbyboxen&, Dienstwerte&) {
    L.TinfoNick = "Ann";
    L.TinfoBis = t.ports.zeit->Jetzt() + 1000;
}

// This program hosts no lobby table.
void KeinTisch(Tisch& t, Lobbywerte& L, Lobbyboxen&, Dienstwerte&) { t.Netz.IstServer = 0; }

void Abgelehnt(const Tisch& t, const Lobbywerte& L, const Lobbyboxen&) {
    EXPECT_EQ(L.EigeneAnfrage.Stand(), Gesuchstand::Abgelehnt);
    EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Nick, "");
    EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Adresse, "");
}

void Unbeantwortet(const Tisch& t, const Lobbywerte& L, const Lobbyboxen&) {
    EXPECT_TRUE(L.EigeneAnfrage.Stand() == Gesuchstand::Wartet || L.EigeneAnfrage.Stand() == Gesuchstand::Keins);
    EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Nick, "");
    EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Adresse, "");
}

std::vector<Fall> Faelle() {
    return {
        // The host's side of a join request.
        {"full table answers at once", ":Ann!a@h PRIVMSG Bob :LMXFMITSP\r\n",
         [](Tisch& t, Lobbywerte& L, Lobbyboxen&, Dienstwerte&) { t.Netz.SpielerVerbunden = 4; },
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) { EXPECT_TRUE(a.fragen.empty()); }, {"PRIVMSG Ann LMXF04"}},
        {"ignored nick refused at once", ":Ann!a@h PRIVMSG Bob :LMXFMITSP\r\n",
         [](Tisch& t, Lobbywerte& L, Lobbyboxen&, Dienstwerte&) {
             L.Ignorierliste = {"Cid", "Ann"};
             L.IgnorierZahl = 2;
         },
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) { EXPECT_TRUE(a.fragen.empty()); }, {"PRIVMSG Ann LMXFNO"}},
        {"accepted with the announced address", ":Ann!a@h PRIVMSG Bob :LMXFMITSP\r\n",
         [](Tisch&, Lobbywerte& L, Lobbyboxen& a, Dienstwerte& d) {
             a.antwort = -1;
             d.EigeneIP = "203.0.113.5";
         },
         [](const Tisch& t, const Lobbywerte& L, const Lobbyboxen& a) {
             ASSERT_EQ(a.fragen.size(), 1u);
             EXPECT_EQ(a.fragen[0], "Ann möchte an Deinem Tisch mitspielen!\nAktzeptierst Du Ann als Mitspieler?");
             EXPECT_EQ(L.MitspielAntwort, -1);
         },
         {"PRIVMSG Ann LMXFOK203.0.113.5PORT7011"}},
        {"the table filled while the dialog was open", ":Ann!a@h PRIVMSG Bob :LMXFMITSP\r\n",
         [](Tisch&, Lobbywerte& L, Lobbyboxen& a, Dienstwerte&) {
             a.antwort = -1;
             a.beimFragen = [](Tisch& t) { t.Netz.SpielerVerbunden = 4; };
         },
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) {
             EXPECT_EQ(a.fragen.size(), 1u);
             EXPECT_EQ(L.MitspielAntwort, 0);
             EXPECT_FALSE(L.Anfragen.Offen());
         },
         {"PRIVMSG Ann LMXF04"}},
        {"accepted without an announced address", ":Ann!a@h PRIVMSG Bob :LMXFMITSP\r\n",
         [](Tisch&, Lobbywerte& L, Lobbyboxen& a, Dienstwerte&) { a.antwort = -1; }, {}, {"PRIVMSG Ann LMXFOK192.0.2.7PORT7011"}},
        {"refused and ignored from now on", ":Ann!a@h PRIVMSG Bob :LMXFMITSP\r\n",
         [](Tisch&, Lobbywerte& L, Lobbyboxen& a, Dienstwerte&) { a.ignorieren = -1; },
         [](const Tisch& t, const Lobbywerte& L, const Lobbyboxen&) {
             EXPECT_EQ(L.IgnorierZahl, 1);
             EXPECT_EQ(L.Ignorierliste.at(0), "Ann");
         },
         {"PRIVMSG Ann LMXFNO"}},
        {"a program without a table answers no request", ":Ann!a@h PRIVMSG Bob :LMXFMITSP\r\n", KeinTisch,
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) { EXPECT_TRUE(a.fragen.empty()); }, {}},
        {"a tag inside the text", ":Ann!a@h PRIVMSG Bob :Hallo LMXFMITSP\r\n", {},
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) { EXPECT_TRUE(a.fragen.empty()); }, {}},
        {"a tag to the foyer channel", ":Ann!a@h PRIVMSG +REVUVOFOYER :LMXFMITSP\r\n", {},
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) { EXPECT_TRUE(a.fragen.empty()); }, {}},
        {"a tag to another nick", ":Ann!a@h PRIVMSG Cid :*TINFO*\r\n", {}, {}, {}},
        {"no answer while a client is greeted", ":Ann!a@h PRIVMSG Bob :LMXFMITSP\r\n",
         [](Tisch& t, Lobbywerte& L, Lobbyboxen&, Dienstwerte&) { L.AnnahmeGesperrt = -1; },
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) { EXPECT_TRUE(a.fragen.empty()); }, {}},
        {"a second request waits behind the open question", ":Ann!a@h PRIVMSG Bob :LMXFMITSP\r\n",
         [](Tisch& t, Lobbywerte& L, Lobbyboxen&, Dienstwerte&) {
             const auto cid = test::Gast(L, "Cid");
             EXPECT_EQ(L.Anfragen.Eingang({cid, "Cid", "Cid", "h"}, t.ports.zeit->Jetzt(), false, false), Anfragefolge::Fragen);
         },
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) {
             EXPECT_TRUE(a.fragen.empty());
             EXPECT_EQ(L.Anfragen.Stand(L.Leute.Unter("Ann")->nummer), Anfragestand::Wartet);
         },
         {}},
        // The table information.
        {"table information asked", ":Ann!a@h PRIVMSG Bob :*TINFO*\r\n", {}, {},
         {"PRIVMSG Ann *TRET*" + Beschreibung}},
        {"a program without a table answers no table information", ":Ann!a@h PRIVMSG Bob :*TINFO*\r\n", KeinTisch,
         {}, {}},
        {"table information shown in the foyer", ":Ann!a@h PRIVMSG Bob :*TRET*" + Beschreibung + "\r\n",
         InfoErwartet,
         [](const Tisch& t, const Lobbywerte& L, const Lobbyboxen& a) {
             ASSERT_EQ(a.tischinfos.size(), 1u);
             EXPECT_EQ(a.tischinfos[0], "Tisch von Ann");
             EXPECT_EQ(L.Foyerhinweis, "Wenn Du Hilfe benötigst, klicke auf das Fragezeichen!");
             EXPECT_EQ(L.TinfoNick, "");
         },
         {}},
        {"table information naming a request is no request",
         ":Ann!a@h PRIVMSG Bob :*TRET**Namen*Nme1*TINFO**Nme2Frei*\r\n", InfoErwartet,
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) { EXPECT_EQ(a.tischinfos.size(), 1u); }, {}},
        {"table information nobody asked for", ":Ann!a@h PRIVMSG Bob :*TRET*" + Beschreibung + "\r\n", {},
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) { EXPECT_TRUE(a.tischinfos.empty()); }, {}},
        {"table information from a nick not asked", ":Eve!e@h PRIVMSG Bob :*TRET*" + Beschreibung + "\r\n",
         InfoErwartet, [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) { EXPECT_TRUE(a.tischinfos.empty()); }, {}},
        {"table information after its time", ":Ann!a@h PRIVMSG Bob :*TRET*" + Beschreibung + "\r\n",
         [](Tisch& t, Lobbywerte& L, Lobbyboxen& a, Dienstwerte& d) {
             InfoErwartet(t, L, a, d);
             t.ports.zeit->Vorstellen(1001);
         },
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) { EXPECT_TRUE(a.tischinfos.empty()); }, {}},
        {"table information without a lobby window", ":Ann!a@h PRIVMSG Bob :*TRET*" + Beschreibung + "\r\n",
         [](Tisch& t, Lobbywerte& L, Lobbyboxen& a, Dienstwerte& d) {
             InfoErwartet(t, L, a, d);
             L.FoyerfensterOffen = 0;
         },
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen& a) { EXPECT_TRUE(a.tischinfos.empty()); }, {}},
        // The joiner's side: the answers to its own request.
        {"accepted by the asked host", ":Hugo!h@host PRIVMSG Bob :LMXFOK198.51.100.2PORT7001\r\n", Gefragt,
         [](const Tisch& t, const Lobbywerte& L, const Lobbyboxen&) {
             EXPECT_EQ(L.EigeneAnfrage.Stand(), Gesuchstand::Angenommen);
             EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Adresse, "198.51.100.2");
             EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Port, 7001);
             EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Nick, "Hugo");
             // The player's own game port is not the host's.
             EXPECT_EQ(t.Einst.Serverport, 7011);
         },
         {}},
        {"user and host holding PORT", ":Hugo!PORT1@PORT.example PRIVMSG Bob :LMXFOK198.51.100.2PORT7005\r\n",
         Gefragt, [](const Tisch& t, const Lobbywerte& L, const Lobbyboxen&) { EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Port, 7005); }, {}},
        // No table listens on a system port, nor on the last one, whose chat
        // port would not exist: a forged answer cannot aim at a mail server.
        {"acceptance aimed at a mail server", ":Hugo!h@h PRIVMSG Bob :LMXFOK203.0.113.9PORT25\r\n", Gefragt,
         Abgelehnt, {}},
        {"acceptance of the last system port", ":Hugo!h@h PRIVMSG Bob :LMXFOK10.0.0.5PORT1023\r\n", Gefragt,
         Abgelehnt, {}},
        {"acceptance of the lowest game port", ":Hugo!h@h PRIVMSG Bob :LMXFOK10.0.0.5PORT1024\r\n", Gefragt,
         [](const Tisch& t, const Lobbywerte& L, const Lobbyboxen&) {
             EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Port, 1024);
             EXPECT_EQ(t.Einst.Serverport, 7011);
         },
         {}},
        {"acceptance of the highest game port", ":Hugo!h@h PRIVMSG Bob :LMXFOK10.0.0.5PORT65534\r\n", Gefragt,
         [](const Tisch& t, const Lobbywerte& L, const Lobbyboxen&) { EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Port, 65534); }, {}},
        {"acceptance of the last port", ":Hugo!h@h PRIVMSG Bob :LMXFOK10.0.0.5PORT65535\r\n", Gefragt, Abgelehnt,
         {}},
        {"acceptance from another nick", ":Eve!e@h PRIVMSG Bob :LMXFOK198.51.100.2PORT7001\r\n", Gefragt,
         Unbeantwortet, {}},
        // The server gives a nick in one case at a time: this is the asked host.
        {"acceptance from the asked nick in other case", ":hugo!h@h PRIVMSG Bob :LMXFOK198.51.100.2PORT7001\r\n",
         Gefragt,
         [](const Tisch&, const Lobbywerte& L, const Lobbyboxen&) {
             EXPECT_EQ(L.EigeneAnfrage.Stand(), Gesuchstand::Angenommen);
             EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Adresse, "198.51.100.2");
         },
         {}},
        {"acceptance sent to a channel", ":Hugo!h@h PRIVMSG +REVUVOFOYER :LMXFOK198.51.100.2PORT7001\r\n", Gefragt,
         Unbeantwortet, {}},
        {"acceptance without a request", ":Hugo!h@h PRIVMSG Bob :LMXFOK198.51.100.2PORT7001\r\n", {},
         Unbeantwortet, {}},
        {"acceptance pointing at this machine", ":Hugo!h@h PRIVMSG Bob :LMXFOK127.0.0.1PORT22\r\n", Gefragt,
         Abgelehnt, {}},
        {"acceptance with a host name", ":Hugo!h@h PRIVMSG Bob :LMXFOKEVIL.EXAMPLEPORT7001\r\n", Gefragt,
         Abgelehnt, {}},
        {"acceptance with a broadcast address", ":Hugo!h@h PRIVMSG Bob :LMXFOK255.255.255.255PORT7001\r\n",
         Gefragt, Abgelehnt, {}},
        {"acceptance with a short address", ":Hugo!h@h PRIVMSG Bob :LMXFOK10.1PORT7001\r\n", Gefragt, Abgelehnt,
         {}},
        {"acceptance with a port out of range", ":Hugo!h@h PRIVMSG Bob :LMXFOK198.51.100.2PORT70000\r\n", Gefragt,
         Abgelehnt, {}},
        {"acceptance with text after the port", ":Hugo!h@h PRIVMSG Bob :LMXFOK198.51.100.2PORT7001X\r\n", Gefragt,
         Abgelehnt, {}},
        {"acceptance with port 0", ":Hugo!h@h PRIVMSG Bob :LMXFOK198.51.100.2PORT0\r\n", Gefragt, Abgelehnt, {}},
        {"table full", ":Hugo!h@h PRIVMSG Bob :LMXF04\r\n", Gefragt,
         [](const Tisch& t, const Lobbywerte& L, const Lobbyboxen& a) {
             EXPECT_EQ(L.EigeneAnfrage.Stand(), Gesuchstand::Besetzt);
             EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Nick, "");
             EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Adresse, "");
         },
         {}},
        {"refused", ":Hugo!h@h PRIVMSG Bob :LMXFNO\r\n", Gefragt,
         Abgelehnt,
         {}},
    };
}

TEST(Lobbynachrichten, TagTabelle) {
    for (const Fall& f : Faelle()) {
        SCOPED_TRACE(f.name);
        Tisch t;
        Lobbywerte L;
        Lobbyboxen anz;
        t.ports.lobby = &anz;
        test::ImFoyer(L);
        t.Einst.Spielername[1] = "Bob";
        t.Einst.Serverport = 7011;
        // A host at its lobby table, unless the case says otherwise.
        t.Netz.IstServer = -1;
        t.Netz.LobbySpiel = -1;
        Dienstwerte dienste;
        // Ann is in the foyer: her requests are hers.
        test::Gast(L, "Ann");
        if (f.vorher) f.vorher(t, L, anz, dienste);
        Mitschrift aus;
        std::string puffer = f.empfangen;
        VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
        if (f.pruefen) f.pruefen(t, L, anz);
        EXPECT_EQ(aus.gesendet, f.gesendet);
    }
}

// Each form of an address through every place that reads or writes one:
// the address dialog, the echo of the own address check, the host's answer
// to an accepted request and the joiner's reading of it. A form that one of
// them takes, all take, and the joiner connects to what the host named; a
// form they refuse the host does not send, it names its connection's own.
TEST(Lobbynachrichten, AdresseGiltUeberallGleich) {
    const struct {
        const char* form;
        bool gilt;
        bool privat;
    } faelle[] = {
        {"198.51.100.2", true, false},     {"8.1.2.3", true, false},          {"10.1.2.3", true, true},
        {"43.13.1.81", true, false},       {"0.0.0.1", true, false},          {"1.0.0.0", true, false},
        {"223.255.255.255", true, false},  {"255.255.255.254", true, false},  {"127.0.0.1", true, true},
        {"010.1.2.3", false, true},        {"43.13.1.081", false, true},      {"1.2.3.00", false, true},
        {"0.0.0.0", false, true},          {"255.255.255.255", false, true},  {"224.0.0.1", false, true},
        {"239.255.255.255", false, true},  {"256.1.2.3", false, true},        {"1.2.3", false, true},
        {"1.2.3.4.5", false, true},        {"1.2.3.4 ", false, true},         {"+1.2.3.4", false, true},
        {"0x7f.0.0.1", false, true},       {"1.2.3.0004", false, true},       {"", false, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.form);
        EXPECT_EQ(IPv4Gueltig(f.form), f.gilt);
        EXPECT_EQ(AdresseAusEcho(std::string("<IP>") + f.form + "<EndeIP>").has_value(), f.gilt);
        EXPECT_EQ(PrivateAdresse(f.form), f.privat);

        Tisch host;
        Lobbywerte hostLobby;
        Lobbyboxen anz;
        anz.antwort = -1;
        host.ports.lobby = &anz;
        test::ImFoyer(hostLobby);
        host.Einst.Serverport = 7011;
        Dienstwerte dienste;
        dienste.EigeneIP = f.form;
        Mitschrift aus;
        test::Gast(hostLobby, "Ann");
        MitspielanfrageBeantworten(host, hostLobby, dienste, aus, "Ann");
        const std::string genannt = f.gilt ? f.form : aus.adresse;
        ASSERT_EQ(aus.gesendet, std::vector<std::string>{"PRIVMSG Ann LMXFOK" + genannt + "PORT7011"});
        // The joiner reads the text as its parser hands it over; a lobby on
        // this machine may name it.
        const auto zusage = ZusageLesen(Gross(aus.gesendet[0].substr(12)), true);
        ASSERT_TRUE(zusage);
        EXPECT_EQ(zusage->Adresse, genannt);
        EXPECT_EQ(ZusageLesen(std::string("LMXFOK") + f.form + "PORT7011", true).has_value(), f.gilt);
    }
}

TEST(Lobbynachrichten, IgnorierlisteHoechstensHundert) {
    Tisch t;
    Lobbywerte L;
    Lobbyboxen anz;
    anz.ignorieren = -1;
    t.ports.lobby = &anz;
    test::ImFoyer(L);
    const Dienstwerte dienste;
    Mitschrift aus;
    // Each request a minute after the one before, so none is held back.
    auto Anfrage = [&](const std::string& nick) {
        t.ports.zeit->Vorstellen(AnfrageFenster);
        test::Gast(L, nick);
        MitspielanfrageBeantworten(t, L, dienste, aus, nick);
    };
    for (int i = 0; i < 101; ++i) Anfrage("N" + std::to_string(i));
    EXPECT_EQ(L.IgnorierZahl, 100);
    EXPECT_EQ(L.Ignorierliste.at(99), "N99");
    // The 101st was asked about and not stored: it is asked again.
    Anfrage("N100");
    EXPECT_EQ(anz.fragen.size(), 102u);
    Anfrage("N5");
    EXPECT_EQ(anz.fragen.size(), 102u);
}

TEST(Lobbynachrichten, AnfragenFlutBringtKeineDialogflut) {
    Tisch t;
    Lobbywerte L;
    Lobbyboxen anz;
    t.ports.lobby = &anz;
    test::ImFoyer(L);
    const Dienstwerte dienste;
    Mitschrift aus;
    auto Antworten = [&](const std::string& zeile) { return std::count(aus.gesendet.begin(), aus.gesendet.end(), zeile); };
    test::Gast(L, "Eve");
    for (int i = 0; i < 40; ++i) test::Gast(L, "N" + std::to_string(i));
    // Thirty requests of one nick: one dialog; its answer, and the same for
    // a few of the requests that came too soon after it.
    for (int i = 0; i < 30; ++i) MitspielanfrageBeantworten(t, L, dienste, aus, "Eve");
    EXPECT_EQ(anz.fragen.size(), 1u);
    EXPECT_EQ(aus.gesendet, std::vector<std::string>(1 + AnfragenJeFenster, "PRIVMSG Eve LMXFNO"));
    // Forty nicks at once, three times: a few dialogs in a minute; of the rest,
    // as many as the host remembers are told it is busy, each time they ask.
    for (int runde = 0; runde < 3; ++runde)
        for (int i = 0; i < 40; ++i) MitspielanfrageBeantworten(t, L, dienste, aus, "N" + std::to_string(i));
    EXPECT_EQ(anz.fragen.size(), AnfragenJeFenster);
    EXPECT_EQ(Antworten("PRIVMSG N0 LMXFNO"), 3);
    EXPECT_EQ(Antworten("PRIVMSG N4 LMXF04"), 3);
    EXPECT_EQ(Antworten("PRIVMSG N" + std::to_string(AnfragenGemerkt - 2) + " LMXF04"), 3);
    EXPECT_EQ(Antworten("PRIVMSG N" + std::to_string(AnfragenGemerkt - 1) + " LMXF04"), 0);
    EXPECT_EQ(aus.gesendet.size(), 1 + AnfragenJeFenster + 3 * (AnfragenGemerkt - 1));
    aus.gesendet.clear();
    // Half a minute on, the first nick may ask again; a minute on, all may.
    t.ports.zeit->Vorstellen(AnfrageAbstand);
    MitspielanfrageBeantworten(t, L, dienste, aus, "Eve");
    EXPECT_EQ(anz.fragen.size(), AnfragenJeFenster);
    EXPECT_EQ(aus.gesendet, std::vector<std::string>{"PRIVMSG Eve LMXF04"});
    t.ports.zeit->Vorstellen(AnfrageFenster);
    MitspielanfrageBeantworten(t, L, dienste, aus, "Eve");
    MitspielanfrageBeantworten(t, L, dienste, aus, "N0");
    EXPECT_EQ(anz.fragen.size(), AnfragenJeFenster + 2);
}

// A host at its lobby table, its lines written down, and the addresses its
// table was told to let in.
struct Hostlage {
    struct Einlassmitschrift : Netz {
        void BeitrittZulassen(Tisch&, const std::string& adresse) override { zugelassen.push_back(adresse); }
        std::vector<std::string> zugelassen;
    };
    Tisch t;
    Lobbywerte L;
    Lobbyboxen anz;
    Dienstwerte dienste;
    Mitschrift aus;
    Einlassmitschrift netz;
    Hostlage() {
        t.ports.lobby = &anz;
        t.ports.netz = &netz;
        test::ImFoyer(L);
        t.Einst.Spielername[1] = "Bob";
        t.Netz.IstServer = -1;
        t.Netz.LobbySpiel = -1;
        test::Gast(L, "Ann");
    }
    void Empfangen(const std::string& zeile) {
        std::string puffer = zeile;
        VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    }
};

// Ann asks, Cid asks a second later and waits behind her; while Ann's
// question waits or stands, Ann leaves, a newcomer takes her nick, she
// renames, or the connection goes. Her answer reaches her alone, under the
// nick she has; nobody else gets it, and the player hears of one he could
// not answer. Cid is asked after her while the connection stands. Only a
// yes that went out lets its asker's address in.
TEST(Lobbynachrichten, AntwortGehoertDemFrager) {
    const std::string zusage = "LMXFOK192.0.2.7PORT7011";
    // The connection stands, goes, sends nothing more, or has a full queue.
    enum Weg { Steht, Getrennt, Stumm, Ueberfuellt };
    const struct {
        const char* name;
        bool vorDerFrage;  // the events come before her question shows, else while it stands
        std::vector<std::string> zeilen;
        Weg weg;
        int antwort;
        std::vector<std::string> gesendet;
        std::vector<std::string> boxen;
        std::size_t fragen;
        std::vector<std::string> zugelassen;
    } faelle[] = {
        {"she quits, a newcomer takes her nick, yes", false,
         {":Ann!a@h QUIT :weg\r\n", ":Ann!x@y JOIN +REVUVOFOYER\r\n"}, Steht, -1,
         {"PRIVMSG Cid " + zusage}, {"Ann wartet nicht mehr auf Deine Antwort."}, 2, {"hc"}},
        {"she quits, no", false, {":Ann!a@h QUIT :weg\r\n"}, Steht, 0, {"PRIVMSG Cid LMXFNO"}, {}, 2, {}},
        {"she parts the foyer, yes", false, {":Ann!a@h PART +REVUVOFOYER\r\n"}, Steht, -1, {"PRIVMSG Cid " + zusage},
         {"Ann wartet nicht mehr auf Deine Antwort."}, 2, {"hc"}},
        {"she renames, yes", false, {":Ann!a@h NICK :Anna\r\n"}, Steht, -1,
         {"PRIVMSG Anna " + zusage, "PRIVMSG Cid " + zusage}, {}, 2, {"h", "hc"}},
        {"she quits and a newcomer asks under her nick before she is shown", true,
         {":Ann!a@h QUIT :weg\r\n", ":Ann!x@y JOIN +REVUVOFOYER\r\n", ":Ann!x@y PRIVMSG Bob :LMXFMITSP\r\n"}, Steht,
         -1, {"PRIVMSG Cid " + zusage, "PRIVMSG Ann " + zusage}, {"Ann wollte zwischenzeitlich mit Dir spielen!"}, 2,
         {"hc", "y"}},
        {"the connection goes while she is shown, yes", false, {}, Getrennt, -1, {},
         {"Deine Zusage hat Ann nicht erreicht: Die Verbindung zum IRC-Server ist getrennt."}, 1, {}},
        {"the connection goes while she is shown, no", false, {}, Getrennt, 0, {}, {}, 1, {}},
        {"the connection goes before she is shown", true, {}, Getrennt, -1, {}, {}, 0, {}},
        // The connection still counts as there, but the yes does not go out.
        {"her yes cannot be sent", false, {}, Stumm, -1, {},
         {"Deine Zusage hat Ann nicht erreicht: Die Verbindung zum IRC-Server ist getrennt.",
          "Deine Zusage hat Cid nicht erreicht: Die Verbindung zum IRC-Server ist getrennt."},
         2, {}},
        // Connected, but the queue holds no more: that is said, not a lost connection.
        {"her yes finds the queue full", false, {}, Ueberfuellt, -1, {},
         {"Deine Zusage hat Ann nicht erreicht: Es warten noch zu viele Zeilen auf den IRC-Server.",
          "Deine Zusage hat Cid nicht erreicht: Es warten noch zu viele Zeilen auf den IRC-Server."},
         2, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Hostlage h;
        h.t.Einst.Serverport = 7011;
        test::Gast(h.L, "Cid");
        bool frei = false;
        Mitteilungsschlange schlange{[&] { return frei; }};
        h.t.ports.mitteilungen = &schlange;
        h.anz.antwort = f.antwort;
        auto Ereignisse = [&] {
            Ereignisrahmen r(schlange.Lage(), "IRCTakt");
            for (const auto& z : f.zeilen) h.Empfangen(z);
            if (f.weg == Getrennt) h.L.Anfragen.Vergessen();
            if (f.weg == Ueberfuellt) h.aus.voll = true;
            else if (f.weg != Steht) h.aus.verbunden = false;
        };
        bool einmal = false;
        h.anz.beimFragen = [&](Tisch&) {
            if (!f.vorDerFrage && !std::exchange(einmal, true)) Ereignisse();
        };
        {
            Ereignisrahmen r(schlange.Lage(), "IRCTakt");
            h.Empfangen(":Ann!a@h PRIVMSG Bob :LMXFMITSP\r\n");
            h.t.ports.zeit->Vorstellen(1000);
            h.Empfangen(":Cid!c@hc PRIVMSG Bob :LMXFMITSP\r\n");
        }
        if (f.vorDerFrage) Ereignisse();
        frei = true;
        schlange.Nachsehen();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !h.L.Anfragen.Offen() && schlange.Wartend() == 0 && !schlange.Zeigt(); }, 5000));
        EXPECT_EQ(h.aus.gesendet, f.gesendet);
        // The answers go before the player's chat.
        EXPECT_EQ(std::count(h.aus.arten.begin(), h.aus.arten.end(), Sendeart::Protokoll),
                  static_cast<long>(h.aus.arten.size()));
        EXPECT_EQ(h.anz.boxen, f.boxen);
        EXPECT_EQ(h.anz.fragen.size(), f.fragen);
        EXPECT_EQ(h.netz.zugelassen, f.zugelassen);
    }
}

// A UTF-8 server passes on a line that is no UTF-8 as it came: the answer
// goes to the bytes the nick came in, which name him, not to their UTF-8
// reading, which names another nick.
TEST(Lobbynachrichten, AntwortAnDieBytesDesNicks) {
    const struct {
        const char* name;
        std::string empfangen;
        std::string gesendet;
    } faelle[] = {
        {"table information, Windows-1252 nick", ":Ann\xf6!a@h PRIVMSG Bob :*TINFO*\r\n",
         "PRIVMSG Ann\xf6 *TRET*" + Beschreibung},
        {"table information, UTF-8 nick", ":Ann\xc3\xb6!a@h PRIVMSG Bob :*TINFO*\r\n", "PRIVMSG Annö *TRET*" + Beschreibung},
        {"join request, Windows-1252 nick", ":Ann\xf6!a@h PRIVMSG Bob :LMXFMITSP\r\n", "PRIVMSG Ann\xf6 LMXFNO"},
        {"join request, UTF-8 nick", ":Ann\xc3\xb6!a@h PRIVMSG Bob :LMXFMITSP\r\n", "PRIVMSG Annö LMXFNO"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Hostlage h;
        h.aus.utf8 = true;
        test::Gast(h.L, "Annö");
        // Refused at once: the nick is ignored.
        h.L.Ignorierliste = {"Annö"};
        h.L.IgnorierZahl = 1;
        h.Empfangen(f.empfangen);
        EXPECT_EQ(h.aus.gesendet, std::vector<std::string>{f.gesendet});
    }
}

// A join question waits behind a box in front. Shown while its asker still
// waits, it is answered as the player says; an asker who gave up meanwhile
// gets no "yes" he would never read, and the player learns that he has gone.
TEST(Lobbynachrichten, FrageHinterEinerBoxBisDerFragerGeht) {
    const struct {
        const char* name;
        long long boxOffen;  // how long the box in front stays open
        int antwort;
        long long bedenkzeit;  // how long the player takes over the question
        std::vector<std::string> gesendet;
        std::size_t fragen;
        std::vector<std::string> boxen;
    } faelle[] = {
        {"shown in time, yes", 10000, -1, 1000, {"PRIVMSG Ann LMXFOK192.0.2.7PORT7011"}, 1, {}},
        {"shown in time, no", 10000, 0, 1000, {"PRIVMSG Ann LMXFNO"}, 1, {}},
        {"the asker gave up behind the box", FragerWartet, -1, 0, {}, 0, {"Ann wollte zwischenzeitlich mit Dir spielen!"}},
        {"yes after the asker gave up", 10000, -1, FragerWartet - 10000, {}, 1,
         {"Ann wartet nicht mehr auf Deine Antwort."}},
        {"no after the asker gave up", 10000, 0, 65530, {"PRIVMSG Ann LMXFNO"}, 1, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Hostlage h;
        h.t.Einst.Serverport = 7011;
        bool frei = false;
        Mitteilungsschlange schlange{[&] { return frei; }};
        h.t.ports.mitteilungen = &schlange;
        h.anz.antwort = f.antwort;
        h.anz.beimFragen = [&](Tisch& t) { t.ports.zeit->Vorstellen(f.bedenkzeit); };
        {
            Ereignisrahmen r(schlange.Lage(), "IRCTakt");
            h.Empfangen(":Ann!a@h PRIVMSG Bob :LMXFMITSP\r\n");
        }
        EXPECT_TRUE(h.aus.gesendet.empty());
        EXPECT_TRUE(h.L.Anfragen.Offen());
        h.t.ports.zeit->Vorstellen(f.boxOffen);
        frei = true;
        schlange.Nachsehen();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !h.L.Anfragen.Offen() && schlange.Wartend() == 0 && !schlange.Zeigt(); }, 5000));
        EXPECT_EQ(h.aus.gesendet, f.gesendet);
        EXPECT_EQ(h.anz.fragen.size(), f.fragen);
        EXPECT_EQ(h.anz.boxen, f.boxen);
    }
}

// Table information is answered a few times per nick and a few more in
// all within a minute, however many ask; then again.
TEST(Lobbynachrichten, TischinfoHoechstensEinigeJeMinute) {
    Hostlage h;
    for (int i = 0; i < 300; ++i) h.Empfangen(":Eve!e@h PRIVMSG Bob :*TINFO*\r\n");
    EXPECT_EQ(h.aus.gesendet.size(), TinfosJeNick);
    for (int i = 0; i < 300; ++i) h.Empfangen(":N" + std::to_string(i) + "!e@h PRIVMSG Bob :*TINFO*\r\n");
    EXPECT_EQ(h.aus.gesendet.size(), TinfosJeFenster);
    EXPECT_TRUE(h.aus.gesendet.back().starts_with("PRIVMSG N" + std::to_string(TinfosJeFenster - TinfosJeNick - 1) + " *TRET*"))
        << h.aus.gesendet.back();
    h.t.ports.zeit->Vorstellen(AnfrageFenster);
    h.Empfangen(":Eve!e@h PRIVMSG Bob :*TINFO*\r\n");
    EXPECT_EQ(h.aus.gesendet.size(), TinfosJeFenster + 1);
}

TEST(Tischbeschreibung, SitzeRegelnUndNamen) {
    Tisch t;
    Lobbywerte L;
    t.Einst.Spielername = {"", "Hans Peter", "Eve*NME3", "Karl", "Computer3"};
    t.Mitspieler[2].IstComputer = 0;         // a remote human
    t.Mitspieler[3].WartetAufSpiel = -1;     // a late joiner, still played by the computer
    t.Einst.Scharfer_Lumo = -1;
    t.Einst.HerzZehn = 0;
    t.Einst.KontraReZugelassen = 0;
    t.Einst.LimitZugelassen = 0;
    t.Einst.Sopu_karlchen = 0;
    t.Einst.Supersau = -1;
    t.Einst.Schweine_ansagen = -1;
    t.Einst.Zwei_Schweine = -1;
    t.Einst.Sopu_Herzstich = -1;
    t.Spielnummer = 1;
    // A blank would cut the message at the server and a "*" would start a field.
    EXPECT_EQ(Tischbeschreibung(t),
              "*Namen*Nme1Hans_Peter*Nme2Eve_NME3*Nme3Karl*Nme4Frei*ScharferLumoY2.DulleSPLFTGSUPERSAUANS2SCHW"
              "HERZSTICHVERSION4.00.00");
    t.Netz.SpielerVerbunden = 4;
    EXPECT_NE(Tischbeschreibung(t).find("TIIVLL"), std::string::npos);
}

// The answer to "*TINFO*" is one line whatever the names and the charset:
// the longest names give way until it fits, the rest stays as it was, and
// the asker's reader still finds every field. A table that fitted before
// answers with the same bytes.
TEST(Tischbeschreibung, AntwortPasstInEineZeile) {
    auto Mal = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += s;
        return r;
    };
    const struct {
        const char* name;
        bool utf8;
        std::string frager;
        std::array<std::string, 4> namen;
        bool gekuerzt;
    } faelle[] = {
        {"short names", true, "Ann", {"Bob", "Cid", "Dora", "Eve"}, false},
        {"umlauts in UTF-8", true, "Ann", {Mal("ä", 30), Mal("ä", 30), Mal("ä", 30), Mal("ä", 30)}, false},
        {"euro signs in UTF-8", true, "Ann", {Mal("€", 30), Mal("€", 30), Mal("€", 30), Mal("€", 30)}, true},
        {"ellipses in UTF-8", true, "Ann", {Mal("…", 30), Mal("…", 30), Mal("…", 30), Mal("…", 30)}, true},
        {"euro signs in Windows-1252", false, "Ann", {Mal("€", 30), Mal("€", 30), Mal("€", 30), Mal("€", 30)}, false},
        {"one long name among short ones", true, Mal("N", 30), {"Bob", Mal("€", 120), "Dora", "Eve"}, true},
        {"four-byte characters and a long asker", true, Mal("Ж", 30),
         {Mal("🂡", 30), Mal("🂡", 30), Mal("🂡", 30), Mal("🂡", 30)}, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Tisch t;
        Lobbywerte L;
        Lobbyboxen anz;
        t.ports.lobby = &anz;
        test::ImFoyer(L);
        t.Netz.IstServer = -1;
        t.Netz.LobbySpiel = -1;
        for (int sitz = 1; sitz <= 4; ++sitz) {
            t.Einst.Spielername[static_cast<std::size_t>(sitz)] = f.namen[static_cast<std::size_t>(sitz - 1)];
            t.Mitspieler[static_cast<std::size_t>(sitz)].IstComputer = 0;
        }
        // Every rule word on.
        for (const Regelfeld& r : Regelfelder) {
            if (r.lobbywort) t.Einst.*r.feld = -1;
        }
        const Dienstwerte dienste;
        Mitschrift aus;
        aus.utf8 = f.utf8;
        std::string puffer = ":" + f.frager + "!a@h PRIVMSG Bob :*TINFO*\r\n";
        VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
        // The recording takes only what would go out as one IRC line.
        ASSERT_EQ(aus.gesendet.size(), 1u);
        const std::string kopf = "PRIVMSG " + f.frager + " *TRET*";
        ASSERT_EQ(aus.gesendet[0].rfind(kopf, 0), 0u);
        const std::string beschreibung = aus.gesendet[0].substr(kopf.size());
        EXPECT_EQ(beschreibung == Tischbeschreibung(t), !f.gekuerzt);
        // Also as the server delivers it, with room for the longest prefix.
        EXPECT_LE(Drahtlaenge(aus.gesendet[0], f.utf8) + 2 + Zustellaufschlag(aus, "Bob"), IRCZeilenlaenge);
        // The reader on the other side: every name at least begun, each a
        // start of the whole one, and every rule and the version there.
        const std::string text = TischinfoText(dienste, Gross(beschreibung));
        const std::size_t a = text.find("Spieler an Tisch:\r\n") + 19;
        const std::string spieler = text.substr(a, text.find("\r\n", a) - a);
        std::size_t von = 0;
        for (int sitz = 1; sitz <= 4; ++sitz) {
            const std::string& ganz = f.namen[static_cast<std::size_t>(sitz - 1)];
            std::size_t bis = sitz < 4 ? spieler.find(", ", von) : spieler.size();
            std::string name = spieler.substr(von, bis - von);
            if (sitz == 1) name = name.substr(0, name.size() - std::string(" <Server>").size());
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(Gross(ganz).rfind(name, 0), 0u) << name;
            // A short name beside a long one stays whole.
            if (ganz.size() <= 4) {
                EXPECT_EQ(name, Gross(ganz));
            }
            von = bis + 2;
        }
        EXPECT_NE(text.find("Du verwendest Version 4.00.00"), std::string::npos);
        EXPECT_NE(text.find("Kontra/Re, Limitabsagen, Schweinerei mit Ansage, Neunerwerfen, Königewerfen, Armut"),
                  std::string::npos);
        EXPECT_NE(text.find("Fuchsfang, Fuchs am Ende, 2 Füchse am Ende, Karlchen am Ende, 2 Karlchen am Ende, "
                            "Dollenschlag, Herzstich"),
                  std::string::npos);
    }
}

// On a server that speaks UTF-8 a nick it gave is a nick for every lobby
// message: the host's answer to a join request, the table information both
// ways. Before its announcement only IRC's own letters count.
TEST(Lobbynachrichten, NickUeberAsciiHinausAufUtf8Server) {
    const std::string beschreibung = "*TRET*" + Beschreibung;
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1252");
        Tisch t;
        Lobbywerte L;
        Lobbyboxen anz;
        t.ports.lobby = &anz;
        test::ImFoyer(L);
        const Dienstwerte dienste;
        Mitschrift aus;
        aus.utf8 = utf8;
        L.EigeneAnfrage.Stellen("Müller");
        std::string puffer = ":Müller!m@h PRIVMSG Bob :LMXFOK198.51.100.2PORT7001\r\n";
        VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
        EXPECT_EQ(L.EigeneAnfrage.Stand(), utf8 ? Gesuchstand::Angenommen : Gesuchstand::Wartet);
        EXPECT_EQ(L.EigeneAnfrage.Gastgeber().Nick, utf8 ? "Müller" : "");

        TischinfoErfragen(t, L, aus, "Müller");
        EXPECT_EQ(aus.gesendet, utf8 ? std::vector<std::string>{"PRIVMSG Müller *TINFO*"} : std::vector<std::string>{});
        puffer = ":Müller!m@h PRIVMSG Bob :" + beschreibung + "\r\n";
        VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
        EXPECT_EQ(anz.tischinfos, utf8 ? std::vector<std::string>{"Tisch von Müller"} : std::vector<std::string>{});

        // This program as the host, asked by such a nick.
        aus.gesendet.clear();
        t.Netz.IstServer = -1;
        t.Netz.LobbySpiel = -1;
        puffer = ":Jörg!j@h PRIVMSG Bob :*TINFO*\r\n";
        VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
        EXPECT_EQ(aus.gesendet.size(), utf8 ? 1u : 0u);
        if (utf8) {
            EXPECT_EQ(aus.gesendet[0].rfind("PRIVMSG Jörg *TRET**Namen*", 0), 0u);
        }
    }
}

TEST(Tischinfo, TextAusBeschreibung) {
    Tisch t;
    Lobbywerte L;
    Dienstwerte dienste;
    const std::string text = TischinfoText(dienste, Gross(Beschreibung));
    EXPECT_EQ(text,
              "Verwendete Version des Servers:\r\nVelor Dozorudizo 4.00.00 \r\nDu verwendest Version 4.00.00\r\n"
              "Die Versionen sind kompatibel.\r\n\r\n\r\nStatus: Auf Mitspieler wartend\r\n\r\nSpieler an Tisch:\r\n"
              "BOB <Server>, FREI, FREI, FREI\r\n\r\nEingestellte Regeln: \r\nSpiel mit Neunen,   1.  Dulle hoch, "
              "Kontra/Re, Limitabsagen\r\n\r\nSonderpunkte für: \r\nFuchsfang, Karlchen am Ende\r\n\r\n");
    // A newer host offers the update where the maker's site is set; names
    // cannot switch rules on.
    const std::string neuereTafel =
        "*NAMEN*NME1ARMUT*NME2FREI*NME3FREI*NME4FREI*SCHARFERLUMOY1.DULLESPLFTGVERSION4.10.00";
    EXPECT_EQ(TischinfoText(dienste, neuereTafel).find("Update"), std::string::npos);
    dienste.Herstellerseite = "example.org";
    const std::string neuer = TischinfoText(dienste, neuereTafel);
    EXPECT_NE(neuer.find("Update Ihrer Version auf example.org an."), std::string::npos);
    EXPECT_NE(neuer.find("Spiel läuft. Mitspielen ist noch möglich!"), std::string::npos);
    EXPECT_EQ(neuer.find(", Armut"), std::string::npos);
    EXPECT_EQ(TischinfoText(dienste, "*NAMEN*NME1A*SCHARFERLUMON1.DULLETIIVLL").substr(0, 26),
              "Status: Tisch ist besetzt!");
    // A seat name cannot forge the version or the status.
    const std::string gefaelscht =
        TischinfoText(dienste, "*NAMEN*NME1VERSION9.99.99TIIVLL*NME2FREI*NME3FREI*NME4FREI"
                                  "*SCHARFERLUMON1.DULLENETWAITVERSION4.00.00");
    EXPECT_NE(gefaelscht.find("Velor Dozorudizo 4.00.00 "), std::string::npos);
    EXPECT_EQ(gefaelscht.find("9.99.99 "), std::string::npos);
    EXPECT_EQ(gefaelscht.find("Update"), std::string::npos);
    EXPECT_NE(gefaelscht.find("Status: Auf Mitspieler wartend"), std::string::npos);
    EXPECT_EQ(TischinfoText(dienste, "*NAMEN*NME1TIIVLL*NME2VERSION9.99.99").substr(0, 8), "Status: ");
    // What the line reader took out (U+001A) and other control characters
    // show in no name, as in the foyer's chat.
    const std::string steuer = TischinfoText(dienste, "*NAMEN*NME1B\x1aOB*NME2AN\x01N*NME3FREI*NME4FREI"
                                                     "*SCHARFERLUMON1.DULLENETWAITVERSION4.\x1a" "00.00");
    EXPECT_NE(steuer.find("BOB <Server>, ANN, FREI, FREI"), std::string::npos) << steuer;
    EXPECT_EQ(steuer.find_first_of("\x1a\x01"), std::string::npos);
    EXPECT_EQ(Zeigetext("B\x1ao\x7f" "b\tx"), "Bobx");
}

TEST(Foyerchat, AmTischDesGastgebers) {
    struct Netzmitschrift : Netz {
        void SendeChatAnClient(Tisch& t, int sitz, const std::string& text) override {
            an.push_back(std::to_string(sitz) + text);
        }
        std::vector<std::string> an;
    };
    Tisch t;
    Lobbywerte L;
    Netzmitschrift netz;
    t.ports.netz = &netz;
    test::ImFoyer(L);
    L.FoyerfensterOffen = 0;
    L.LobbyChatOffen = -1;
    t.Netz.IstServer = -1;
    t.Mitspieler[2].IstComputer = 0;      // a human
    t.Mitspieler[4].WartetAufSpiel = -1;  // a late joiner waits
    const Dienstwerte dienste;
    Mitschrift aus;
    std::string puffer = ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*Hallo_da\r\n";
    VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    EXPECT_EQ(t.ports.chatverlauf->Text(), "\r\n<Ann aus dem Foyer> Hallo da");
    EXPECT_EQ(netz.an, (std::vector<std::string>{"2<Ann aus dem Foyer> Hallo da", "4<Ann aus dem Foyer> Hallo da"}));

    // A table player's copy of its own line comes back from the foyer: the
    // table has it already. The client wrote it so.
    t.Einst.Spielername[1] = "Ann Kurz";
    Tisch client;
    Lobbywerte clientLobby;
    client.Netz.IstClient = -1;
    clientLobby.Tischgastgeber = "Ann Kurz";
    const std::string kopie = FoyerzeileVomTisch(client, clientLobby, dienste, "Hallo");
    ASSERT_EQ(kopie, "PRIVMSG +REVUVOFOYER *CHATE*(Am_Tisch_Ann_Kurz)_Hallo");
    puffer = ":Bert!b@h PRIVMSG +REVUVOFOYER :" + kopie.substr(21) + "\r\n";
    VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    EXPECT_EQ(netz.an.size(), 2u);

    // Ignoring the foyer, or this nick, shows and passes on nothing.
    L.Ignorierliste = {"Ann"};
    L.IgnorierZahl = 1;
    puffer = ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*Noch_was\r\n";
    VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    L.IgnorierZahl = 0;
    L.ChatIgnorieren = -1;
    puffer = ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*Noch_was\r\n";
    VerarbeiteIRCZeile(t, L, dienste, aus, puffer);
    EXPECT_EQ(netz.an.size(), 2u);
    EXPECT_EQ(t.ports.chatverlauf->Text(), "\r\n<Ann aus dem Foyer> Hallo da");
}

}  // namespace
}  // namespace dozo
