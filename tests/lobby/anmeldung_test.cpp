// The logon against a real IRC server on this machine: ngircd, started for
// each test with its own configuration on a free port and stopped after it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <iostream>
#include <memory>

#include "game/regelfelder.h"
#include "game/tisch.h"
#include "lobby/auswertung.h"
#include "lobby/lobbywerte.h"
#include "lobby/listen.h"
#include "lobby/nachrichten.h"
#include "lobby/befehle.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/ngircd.h"
#include "lobby/verbindung.h"
#include "table/mitteilungen.h"
#include "table/qtzeit.h"

namespace dozo {
namespace {

using test::FreierPort;
using test::Lobbyboxen;
using test::Ngircd;

// One program in the lobby: its table, its boxes and its connection.
struct Programm {
    // faktor < 1 lets the lobby's time limits pass faster than real time.
    explicit Programm(int port, const std::string& nick, double faktor = 1.0)
        : zeit(&t.BeendenAngefordert, {}, faktor) {
        t.ports.zeit = &zeit;
        t.ports.lobby = &anz;
        test::ImFoyer(L);
        L.EigenerNick = nick;
        dienste.IRCServer = "127.0.0.1";
        dienste.IRCPort = port;
        irc = std::make_unique<IRCVerbindung>(t, L, dienste);
        // The scripted servers take every line at once: the pace of the
        // outgoing queue runs by the same factor.
        if (faktor < 1.0) {
            QElapsedTimer* uhr = &queueUhr;
            uhr->start();
            irc->UhrSetzen([uhr, faktor] { return static_cast<long long>(static_cast<double>(uhr->elapsed()) / faktor); },
                           1.0 / faktor);
        }
    }
    QElapsedTimer queueUhr;
    // The logon sequence of the foyer window.
    void Anmelden() {
        // A server that never answers must not hold the test for good.
        QTimer::singleShot(20000, irc.get(), [this] { L.FoyerfensterOffen = 0; });
        for (auto schritt : {&IRCVerbindung::IRCAbmelden, &IRCVerbindung::IRCServerEinstellen,
                             &IRCVerbindung::IRCVerbinden, &IRCVerbindung::NicknameAnmelden}) {
            if (L.Abbruchmarke == Abbruch::Lobby) return;
            (irc.get()->*schritt)();
        }
    }
    // Real seconds, whatever the factor.
    bool Warten(const std::function<bool()>& bis) {
        QElapsedTimer uhr;
        uhr.start();
        while (!bis()) {
            if (uhr.elapsed() > 10000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        return true;
    }
    static bool Enthaelt(const Reihe& l, const std::string& s) {
        return std::find(l.begin(), l.end(), s) != l.end();
    }

    Tisch t;

    Lobbywerte L;
    Dienstwerte dienste;
    QtZeit zeit;
    Lobbyboxen anz;
    std::unique_ptr<IRCVerbindung> irc;
};

class Anmeldung : public ::testing::Test {
protected:
    void SetUp() override {
        if (Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed: the logon test needs it (apt-get install ngircd)";
        ASSERT_TRUE(server.Starten()) << server.Bericht();
    }
    Ngircd server;
};

// Logs the program on and checks the server took its nick.
void Angemeldet(Programm& p) {
    p.Anmelden();
    ASSERT_TRUE(p.L.Anmeldung.Angenommen());
}

// The program logs on and opens a table of its own, game port 7011 at
// 198.51.100.9; its player says yes to whoever asks to join.
void TischAufmachen(Programm& host) {
    ASSERT_NO_FATAL_FAILURE(Angemeldet(host));
    ASSERT_TRUE(test::TischOeffnen(host.t, host.L, host.dienste, *host.irc));
    // The foyer leaves a host behind once its table is open.
    host.t.Netz.IstServer = -1;
    host.t.Netz.LobbySpiel = -1;
    host.t.Einst.Serverport = 7011;
    host.anz.antwort = -1;
    host.dienste.EigeneIP = "198.51.100.9";
}

TEST_F(Anmeldung, LangerNickGekuerztImFoyer) {
    Programm p(server.Port(), "Lobbytester");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(p));
    EXPECT_EQ(p.L.EigenerNick, "Lobbytest");
    EXPECT_TRUE(p.irc->IRCTimer().isActive());
    // The timer parses the join's names list into the foyer list, and the
    // empty tables channel into an empty table list.
    ASSERT_TRUE(p.Warten([&] { return Programm::Enthaelt(p.L.Foyerliste, "Lobbytest"); }));
    ASSERT_TRUE(p.Warten([&] { return !p.L.Foyerhinweis.empty(); }));
    EXPECT_TRUE(p.L.Tischliste.empty());
    EXPECT_EQ(p.L.Foyerhinweis.substr(0, 48), "Du kannst jetzt einen neuen Spieltisch eröffnen");
    EXPECT_TRUE(p.anz.boxen.empty());
}

TEST_F(Anmeldung, BesetzterNickWirdNeuErfragt) {
    Programm erster(server.Port(), "Besetzt");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(erster));

    Programm p(server.Port(), "Besetzt");
    // A name that is no nick is not sent; the box comes again.
    p.anz.nicks = {"Kein Nick", "Frei1"};
    ASSERT_NO_FATAL_FAILURE(Angemeldet(p));
    EXPECT_EQ(p.L.EigenerNick, "Frei1");
    ASSERT_EQ(p.anz.nickfragen.size(), 2u);
    EXPECT_EQ(p.anz.nickfragen[0],
              "Der Name Besetzt wird schon verwendet oder ist ungültig!\nBitte neuen Namen (max. 9 Zeichen) eingeben!");
    EXPECT_EQ(p.anz.nickfragen[1],
              "Der Name Kein Nick wird schon verwendet oder ist ungültig!\nBitte neuen Namen (max. 9 Zeichen) "
              "eingeben!");
}

// The person takes his time over a new nick: the server drops the waiting
// connection, and the program logs on again with the nick he chose, with
// no box about a closed connection.
TEST(AnmeldungNachAbwurf, NeuerNickAufNeuerVerbindung) {
    if (Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    Ngircd server;
    // The server drops a connection that stays unregistered after three seconds.
    ASSERT_TRUE(server.Starten("PongTimeout = 3\n")) << server.Bericht();
    Programm erster(server.Port(), "Besetzt");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(erster));
    Programm p(server.Port(), "Besetzt");
    p.anz.nicks = {"Frei1"};
    bool abgeworfen = false;
    p.anz.beiNickfrage = [&] {
        abgeworfen = p.Warten([&] { return p.irc->IRCSock().state() != QAbstractSocket::ConnectedState; });
    };
    ASSERT_NO_FATAL_FAILURE(Angemeldet(p));
    EXPECT_TRUE(abgeworfen) << "the server kept the connection: nothing was shown";
    EXPECT_EQ(p.L.EigenerNick, "Frei1");
    EXPECT_EQ(p.anz.nickfragen.size(), 1u);
    ASSERT_TRUE(p.Warten([&] { return Programm::Enthaelt(p.L.Foyerliste, "Frei1"); }));
    EXPECT_TRUE(p.anz.boxen.empty()) << p.anz.boxen.front();
    EXPECT_EQ(p.anz.foyerGeschlossen, 0);
    EXPECT_NE(p.L.Abbruchmarke, Abbruch::Lobby);
}

TEST_F(Anmeldung, TischUndMitspielanfrageUeberDenServer) {
    Programm host(server.Port(), "Hugo");
    ASSERT_NO_FATAL_FAILURE(TischAufmachen(host));

    Programm gast(server.Port(), "Ann");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(gast));
    ASSERT_TRUE(gast.Warten([&] { return Programm::Enthaelt(gast.L.Tischliste, "Tisch von Hugo"); }));

    gast.L.EigeneAnfrage.Stellen("Hugo");
    ASSERT_TRUE(gast.irc->Senden(gast.t, "PRIVMSG Hugo LMXFMITSP"));
    ASSERT_TRUE(gast.Warten([&] { return !gast.L.EigeneAnfrage.Wartet(); }));
    EXPECT_EQ(gast.L.EigeneAnfrage.Stand(), Gesuchstand::Angenommen);
    EXPECT_EQ(gast.L.EigeneAnfrage.Gastgeber().Adresse, "198.51.100.9");
    EXPECT_EQ(gast.L.EigeneAnfrage.Gastgeber().Port, 7011);
    EXPECT_EQ(gast.t.Einst.Serverport, 7001);
    EXPECT_EQ(gast.L.EigeneAnfrage.Gastgeber().Nick, "Hugo");
    ASSERT_EQ(host.anz.fragen.size(), 1u);

    // The table information goes the same way.
    TischinfoErfragen(gast.t, gast.L, *gast.irc, "Hugo");
    ASSERT_TRUE(gast.Warten([&] { return !gast.anz.tischinfos.empty(); }));
    EXPECT_EQ(gast.anz.tischinfos[0], "Tisch von Hugo");
    EXPECT_NE(gast.L.Tischinfo.find("Auf Mitspieler wartend"), std::string::npos);
}

// The lobby's channels spelled in lower or mixed case, and by each program
// otherwise: the server takes them for the same channels, and so does the
// lobby, whichever spelling the server's lines use. The host's own join is
// seen, both take the names replies, and the join request goes through.
TEST_F(Anmeldung, KanaeleInAndererSchreibung) {
    Programm host(server.Port(), "Hugo");
    host.dienste.IRCRaum = "revuvo300";
    host.dienste.FoyerKanal = FoyerKanalZu(host.dienste.IRCRaum);
    ASSERT_NO_FATAL_FAILURE(TischAufmachen(host));
    // ngIRCd folds ASCII letters only, and says so.
    EXPECT_EQ(host.L.Leute.Regel(), Fallregel::Ascii);

    Programm gast(server.Port(), "Ann");
    gast.dienste.IRCRaum = "ReVuVo300";
    gast.dienste.FoyerKanal = "ReVuVoFoyer";
    ASSERT_NO_FATAL_FAILURE(Angemeldet(gast));
    ASSERT_TRUE(gast.Warten([&] { return Programm::Enthaelt(gast.L.Tischliste, "Tisch von Hugo"); }));
    ASSERT_TRUE(host.Warten([&] {
        const Person* ann = host.L.Leute.Unter("Ann");
        return ann && ann->imFoyer;
    }));

    gast.L.EigeneAnfrage.Stellen("Hugo");
    ASSERT_TRUE(gast.irc->Senden(gast.t, "PRIVMSG Hugo LMXFMITSP"));
    ASSERT_TRUE(gast.Warten([&] { return !gast.L.EigeneAnfrage.Wartet(); }));
    EXPECT_EQ(gast.L.EigeneAnfrage.Stand(), Gesuchstand::Angenommen);
    EXPECT_TRUE(host.anz.boxen.empty()) << host.anz.boxen.front();
}

// A join question that waits behind a flood of notices is never lost: its
// asker gets the answer; a second asker meanwhile waits his turn and is
// asked once the first question has been answered; a later asker is told
// the table is full when it filled while his question was open.
TEST_F(Anmeldung, MitspielfrageHinterEinerFlut) {
    Programm host(server.Port(), "Hugo");
    bool frei = true;
    Mitteilungsschlange schlange{[&] { return frei; }};
    host.t.ports.mitteilungen = &schlange;
    ASSERT_NO_FATAL_FAILURE(TischAufmachen(host));
    // A box is in front, and a peer's flood of notices waits behind it.
    frei = false;
    const Eigner laerm;
    int laermGezeigt = 0;
    {
        Ereignisrahmen r(schlange.Lage(), "SitzFehler");
        for (int i = 0; i < 100; ++i) schlange.Melden(laerm, std::to_string(i), [&] { ++laermGezeigt; });
    }
    auto Fragen = [&](Programm& p) {
        p.L.EigeneAnfrage.Stellen("Hugo");
        ASSERT_TRUE(p.irc->Senden(p.t, "PRIVMSG Hugo LMXFMITSP"));
    };
    Programm ann(server.Port(), "Ann");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(ann));
    Fragen(ann);
    ASSERT_TRUE(host.Warten([&] { return host.L.Anfragen.Offen(); }));

    Programm cid(server.Port(), "Cid");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(cid));
    Fragen(cid);
    ASSERT_TRUE(host.Warten([&] {
        const Person* cidBeimHost = host.L.Leute.Unter("Cid");
        return cidBeimHost && host.L.Anfragen.Stand(cidBeimHost->nummer) == Anfragestand::Wartet;
    }));
    EXPECT_TRUE(cid.L.EigeneAnfrage.Wartet()) << "one question at a time, and no false refusal";
    EXPECT_TRUE(host.anz.fragen.empty());

    frei = true;
    schlange.Nachsehen();
    ASSERT_TRUE(ann.Warten([&] { return !ann.L.EigeneAnfrage.Wartet(); }));
    EXPECT_EQ(ann.L.EigeneAnfrage.Stand(), Gesuchstand::Angenommen);
    EXPECT_EQ(ann.L.EigeneAnfrage.Gastgeber().Adresse, "198.51.100.9");
    ASSERT_TRUE(cid.Warten([&] { return !cid.L.EigeneAnfrage.Wartet(); }));
    EXPECT_EQ(cid.L.EigeneAnfrage.Stand(), Gesuchstand::Angenommen) << "asked after the first, within his time";
    EXPECT_EQ(host.anz.fragen.size(), 2u);
    EXPECT_FALSE(host.L.Anfragen.Offen());
    EXPECT_TRUE(host.Warten([&] { return schlange.Wartend() == 0; }));
    EXPECT_EQ(laermGezeigt, static_cast<int>(Mitteilungsschlange::MaxWartend)) << "the flood stayed bounded";

    host.anz.beimFragen = [](Tisch& t) { t.Netz.SpielerVerbunden = 4; };
    Programm dan(server.Port(), "Dan");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(dan));
    Fragen(dan);
    ASSERT_TRUE(dan.Warten([&] { return !dan.L.EigeneAnfrage.Wartet(); }));
    EXPECT_EQ(host.anz.fragen.size(), 3u);
    EXPECT_EQ(dan.L.EigeneAnfrage.Stand(), Gesuchstand::Besetzt) << "the seat was taken while the question was open";
    EXPECT_FALSE(host.L.Anfragen.Offen());
}

// A host has typed a screenful of chat lines, more than the server takes
// in a minute, and more than the queue holds, when a guest asks to join: his
// yes goes past them to the asker, who is seated long before the chat has
// gone out; the lines the queue could not hold are said to be refused for
// that. (The time is printed: how long the asker waited.)
TEST_F(Anmeldung, ZusageVorDemChatDesGastgebers) {
    for (const int zeilen : {40, 70}) {
        SCOPED_TRACE(std::to_string(zeilen) + " chat lines");
        const std::string n = std::to_string(zeilen);
        Programm host(server.Port(), "Hugo" + n);
        ASSERT_NO_FATAL_FAILURE(TischAufmachen(host));
        Programm ann(server.Port(), "Ann" + n);
        ASSERT_NO_FATAL_FAILURE(Angemeldet(ann));
        // Only a member of the lobby's channels is answered.
        ASSERT_TRUE(host.Warten([&] { return host.L.Leute.Unter("Ann" + n) != nullptr; }));
        std::string hinweis;
        for (int i = 0; i < zeilen; ++i) {
            const Chatversand v =
                ChatzeileSenden(host.t, *host.irc, host.L.EigenerNick, "+REVUVOFOYER", "", "Zeile " + std::to_string(i), true);
            if (!v.gesendet) hinweis = v.hinweis;
        }
        if (zeilen > static_cast<int>(Sendeschlange::Hoechstens)) {
            EXPECT_EQ(hinweis, "*** Nicht gesendet: Es warten noch zu viele Zeilen auf den IRC-Server. ***");
        } else {
            EXPECT_EQ(hinweis, "");
        }
        const std::size_t warteten = host.irc->Schlange().Wartend();
        QElapsedTimer uhr;
        uhr.start();
        ann.L.EigeneAnfrage.Stellen("Hugo" + n);
        ASSERT_TRUE(ann.irc->Senden(ann.t, "PRIVMSG Hugo" + n + " " + TagMitspielen, Sendeart::Protokoll));
        ASSERT_TRUE(ann.Warten([&] { return !ann.L.EigeneAnfrage.Wartet(); }));
        EXPECT_EQ(ann.L.EigeneAnfrage.Stand(), Gesuchstand::Angenommen);
        // The yes went past the chat: most of it still waits.
        EXPECT_GT(host.irc->Schlange().Wartend(), warteten / 2);
        EXPECT_TRUE(host.anz.boxen.empty()) << host.anz.boxen.front();
        std::cout << "[ Zusage  ] behind " << warteten << " waiting lines: " << uhr.elapsed() << " ms" << std::endl;
    }
}

// Ann asks, Cid asks a second later and waits behind her; Ann quits while
// her box stands, and a newcomer logs on under her nick before the player
// says yes. The yes reaches nobody (the player hears that Ann no longer
// waits); the newcomer receives nothing; Cid is asked next and accepted.
TEST_F(Anmeldung, ZusageNichtAnDenNeuenUnterDemNick) {
    Programm host(server.Port(), "Hugo");
    Mitteilungsschlange schlange;
    host.t.ports.mitteilungen = &schlange;
    ASSERT_NO_FATAL_FAILURE(TischAufmachen(host));
    auto ann = std::make_unique<Programm>(server.Port(), "Ann");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(*ann));
    Programm cid(server.Port(), "Cid");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(cid));
    ASSERT_TRUE(host.Warten([&] { return host.L.Leute.Unter("Ann") && host.L.Leute.Unter("Cid"); }));
    const std::uint64_t erste = host.L.Leute.Unter("Ann")->nummer;
    QTcpSocket neu;
    QByteArray neuGelesen;
    QObject::connect(&neu, &QTcpSocket::readyRead, &neu, [&] { neuGelesen += neu.readAll(); });
    bool neuDa = false;
    host.anz.beimFragen = [&](Tisch&) {
        if (host.anz.fragen.size() != 1) return;
        // Ann's box stands: Cid asks and waits behind her; she quits, and
        // the newcomer takes her nick.
        cid.L.EigeneAnfrage.Stellen("Hugo");
        ASSERT_TRUE(cid.irc->Senden(cid.t, "PRIVMSG Hugo LMXFMITSP"));
        ASSERT_TRUE(host.Warten([&] {
            const Person* c = host.L.Leute.Unter("Cid");
            return c && host.L.Anfragen.Stand(c->nummer) == Anfragestand::Wartet;
        }));
        ann.reset();
        ASSERT_TRUE(host.Warten([&] { return !host.L.Leute.Unter("Ann"); }));
        neu.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(server.Port()));
        ASSERT_TRUE(host.Warten([&] { return neu.state() == QAbstractSocket::ConnectedState; }));
        neu.write("NICK Ann\r\nUSER neu 0 * :Neu\r\nJOIN +REVUVOFOYER\r\n");
        neuDa = host.Warten([&] {
            const Person* p = host.L.Leute.Unter("Ann");
            return p && p->nummer != erste;
        });
    };
    ann->L.EigeneAnfrage.Stellen("Hugo");
    ASSERT_TRUE(ann->irc->Senden(ann->t, "PRIVMSG Hugo LMXFMITSP"));
    ASSERT_TRUE(host.Warten([&] { return !host.anz.fragen.empty(); }));
    ASSERT_TRUE(cid.Warten([&] { return cid.L.EigeneAnfrage.Stand() != Gesuchstand::Keins && !cid.L.EigeneAnfrage.Wartet(); }));
    EXPECT_TRUE(neuDa) << "the newcomer was not seen under the nick";
    EXPECT_EQ(cid.L.EigeneAnfrage.Stand(), Gesuchstand::Angenommen);
    ASSERT_EQ(host.anz.fragen.size(), 2u);
    EXPECT_EQ(host.anz.fragen[1], "Cid möchte an Deinem Tisch mitspielen!\nAktzeptierst Du Cid als Mitspieler?");
    ASSERT_TRUE(host.Warten([&] { return !host.anz.boxen.empty(); }));
    EXPECT_EQ(host.anz.boxen, std::vector<std::string>{"Ann wartet nicht mehr auf Deine Antwort."});
    // Whatever the server had for the newcomer has come once his own ping is answered.
    neu.write("PING :ende\r\n");
    ASSERT_TRUE(host.Warten([&] { return neuGelesen.contains("PONG"); })) << neuGelesen.toStdString();
    EXPECT_FALSE(neuGelesen.contains("LMXF")) << neuGelesen.toStdString();
}

TEST_F(Anmeldung, ServerWegLaesstDenTischWeiterspielen) {
    Programm p(server.Port(), "Bob");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(p));
    // A host at its lobby table: the foyer window is closed.
    p.t.Netz.IstServer = -1;
    p.t.Netz.LobbySpiel = -1;
    p.L.FoyerfensterOffen = 0;
    // He came to it as a guest of Hugo's, once.
    p.L.EigeneAnfrage.Stellen("Hugo");
    p.L.EigeneAnfrage.Zusage({"Hugo", "198.51.100.9", 7011});
    p.L.EigeneAnfrage.Erledigt();
    server.Anhalten();
    ASSERT_TRUE(p.Warten([&] { return p.anz.foyerGeschlossen == 1; }));
    EXPECT_FALSE(p.irc->IRCTimer().isActive());
    EXPECT_EQ(p.irc->IRCSock().state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(p.L.Abbruchmarke, Abbruch::Lobby);
    // The lobby is gone; the table, its host role and its way back into the
    // foyer stay, and no box stops the game: the table's chat says it.
    EXPECT_EQ(p.t.Netz.IstServer, -1);
    EXPECT_EQ(p.t.Netz.LobbySpiel, -1);
    EXPECT_EQ(p.L.EigeneAnfrage.Gastgeber().Nick, "");
    EXPECT_TRUE(p.anz.boxen.empty());
    EXPECT_EQ(p.t.ports.chatverlauf->Text().find("\r\n*** Die Verbindung zum IRC-Server wurde getrennt."), 0u);
}

// ngIRCd announces UTF-8: the program writes its umlauts so, and reads an
// IRC client's UTF-8 as it was meant.
TEST_F(Anmeldung, UmlauteWieDerServerSieAnsagt) {
    Programm p(server.Port(), "Ann");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(p));

    QTcpSocket roh;
    QByteArray empfangen;
    QObject::connect(&roh, &QTcpSocket::readyRead, &roh, [&] { empfangen += roh.readAll(); });
    roh.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(server.Port()));
    ASSERT_TRUE(p.Warten([&] { return roh.state() == QAbstractSocket::ConnectedState; }));
    roh.write("NICK Roh\r\nUSER roh 0 * :Roh\r\nJOIN +REVUVOFOYER\r\n");
    ASSERT_TRUE(p.Warten([&] { return empfangen.contains(" 366 Roh +REVUVOFOYER "); })) << empfangen.toStdString();

    roh.write("PRIVMSG +REVUVOFOYER :*CHATE*Gr\xc3\xbc\xc3\x9f_aus_K\xc3\xb6ln\r\n");
    ASSERT_TRUE(p.Warten([&] { return p.L.FoyerChat.find("<Roh>") != std::string::npos; }));
    EXPECT_EQ(p.L.FoyerChat, "\r\n<Roh> Grüß aus Köln");

    ASSERT_TRUE(p.irc->Senden(p.t, "PRIVMSG +REVUVOFOYER *CHATE*Schöne_Grüße"));
    ASSERT_TRUE(p.Warten([&] { return empfangen.contains("*CHATE*"); }));
    EXPECT_TRUE(empfangen.contains(" PRIVMSG +REVUVOFOYER :*CHATE*Sch\xc3\xb6ne_Gr\xc3\xbc\xc3\x9f" "e\r\n"))
        << empfangen.toStdString();
}

// A bare IRC client in the foyer beside the programs: it sees the lines as
// the server delivers them.
struct Rohclient {
    Rohclient(int port, Programm& p) : p_(p) {
        QObject::connect(&sock, &QTcpSocket::readyRead, &sock, [this] { empfangen += sock.readAll(); });
        sock.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    }
    bool Anmelden() {
        if (!p_.Warten([&] { return sock.state() == QAbstractSocket::ConnectedState; })) return false;
        sock.write("NICK Roh\r\nUSER roh 0 * :Roh\r\nJOIN +REVUVOFOYER\r\n");
        return p_.Warten([&] { return empfangen.contains(" 366 Roh +REVUVOFOYER "); });
    }
    QTcpSocket sock;
    QByteArray empfangen;

private:
    Programm& p_;
};

// Four long names of euro signs and every rule on are more than one line
// in UTF-8: the answer still comes, its names shortened, the rules whole.
TEST_F(Anmeldung, TischinfoMitLangenNamenKommtAn) {
    Programm host(server.Port(), "Hugo");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(host));
    host.t.Netz.IstServer = -1;
    host.t.Netz.LobbySpiel = -1;
    std::string euro;
    for (int i = 0; i < 30; ++i) euro += "€";
    for (int sitz = 1; sitz <= 4; ++sitz) {
        host.t.Einst.Spielername[static_cast<std::size_t>(sitz)] = euro;
        host.t.Mitspieler[static_cast<std::size_t>(sitz)].IstComputer = 0;
    }
    for (const Regelfeld& r : Regelfelder) {
        if (r.lobbywort) host.t.Einst.*r.feld = -1;
    }

    Programm gast(server.Port(), "Ann");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(gast));
    TischinfoErfragen(gast.t, gast.L, *gast.irc, "Hugo");
    ASSERT_TRUE(gast.Warten([&] { return !gast.anz.tischinfos.empty(); }));
    const std::string& info = gast.L.Tischinfo;
    EXPECT_NE(info.find("€€€€€€€€€€"), std::string::npos) << info;
    EXPECT_EQ(info.find(euro), std::string::npos) << info;
    EXPECT_NE(info.find(", Armut"), std::string::npos);
    EXPECT_NE(info.find(", Herzstich"), std::string::npos);
    EXPECT_NE(info.find("Du verwendest Version"), std::string::npos);
}

// A client's line copied from its table into the foyer goes whole, though
// the host's name has a blank; a line the server refuses is said in the chat.
TEST_F(Anmeldung, TischzeileImFoyerUndAbweisung) {
    Programm p(server.Port(), "Ann");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(p));
    Rohclient roh(server.Port(), p);
    ASSERT_TRUE(roh.Anmelden()) << roh.empfangen.toStdString();

    p.t.Netz.IstClient = -1;
    p.L.Tischgastgeber = "Bob Kurz";
    ASSERT_TRUE(p.irc->Senden(p.t, FoyerzeileVomTisch(p.t, p.L, p.dienste, "Gut Blatt")));
    ASSERT_TRUE(p.Warten([&] { return roh.empfangen.contains("*CHATE*"); }));
    EXPECT_TRUE(roh.empfangen.contains(" PRIVMSG +REVUVOFOYER :*CHATE*(Am_Tisch_Bob_Kurz)_Gut_Blatt\r\n"))
        << roh.empfangen.toStdString();
    EXPECT_EQ(p.L.FoyerChat, "");

    // The line as it went out before: ngIRCd finds a word too many.
    ASSERT_TRUE(p.irc->Senden(p.t, "PRIVMSG +REVUVOFOYER *CHATE*(Am_Tisch_Bob Kurz)_Gut_Blatt"));
    ASSERT_TRUE(p.Warten([&] { return !p.L.FoyerChat.empty(); }));
    EXPECT_EQ(p.L.FoyerChat, "\r\n*** Der IRC-Server hat die Nachricht abgewiesen (Fehler 461). ***");
}

// A client's long line from its table reaches the foyer whole, in pieces
// cut between words; each piece names the table, so its host, who has the
// line at the table already, shows none of them as a foyer line.
TEST_F(Anmeldung, LangeTischzeileKommtGanzInsFoyer) {
    Programm host(server.Port(), "Hugo");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(host));
    host.t.Netz.IstServer = -1;
    host.t.Einst.Spielername[1] = "Hugo";
    host.L.FoyerfensterOffen = 0;
    host.L.LobbyChatOffen = -1;
    Programm p(server.Port(), "Ann");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(p));
    Rohclient roh(server.Port(), p);
    ASSERT_TRUE(roh.Anmelden()) << roh.empfangen.toStdString();

    p.t.Netz.IstClient = -1;
    p.L.Tischgastgeber = "Hugo";
    std::string text;
    for (int i = 0; i < 57; ++i) text += "Wort" + std::string(i < 10 ? "00" : "0") + std::to_string(i) + " ";
    text.pop_back();
    const Chatversand v = ChatzeileSenden(p.t, *p.irc, p.L.EigenerNick, "+" + p.dienste.FoyerKanal,
                                          Tischvorsatz(p.t, p.L), text, true);
    EXPECT_TRUE(v.gesendet);
    EXPECT_EQ(v.hinweis, "");
    const QByteArray kopf = " PRIVMSG +REVUVOFOYER :*CHATE*(Am_Tisch_Hugo)_";
    ASSERT_TRUE(p.Warten([&] { return roh.empfangen.count(kopf) == 2 && roh.empfangen.endsWith("\r\n"); }))
        << roh.empfangen.toStdString();
    QString gekommen;
    for (const QByteArray& zeile : roh.empfangen.split('\n')) {
        const qsizetype k = zeile.indexOf(kopf);
        if (k >= 0) gekommen += (gekommen.isEmpty() ? "" : "_") + QString::fromUtf8(zeile.mid(k + kopf.size())).trimmed();
    }
    EXPECT_EQ(gekommen, QString::fromStdString(text).replace(' ', '_'));

    // The host shows a guest's line from the foyer, and none of its player's.
    roh.sock.write("PRIVMSG +REVUVOFOYER :*CHATE*Hallo_Tisch\r\n");
    ASSERT_TRUE(host.Warten([&] { return host.t.ports.chatverlauf->Text().find("Hallo Tisch") != std::string::npos; }));
    EXPECT_EQ(host.t.ports.chatverlauf->Text().find("Wort"), std::string::npos) << host.t.ports.chatverlauf->Text();
}

// A stranger's line with a line or paragraph separator or a direction
// control forges no line of another's: the foyer shows it as one line, and
// so does a host at its table, which passes that one line on to its seats.
TEST_F(Anmeldung, FremdeZeileFaelschtKeineZeile) {
    struct Netzmitschrift : Netz {
        void SendeChatAnClient(Tisch& t, int sitz, const std::string& text) override { an.push_back(text); }
        std::vector<std::string> an;
    };
    Programm foyer(server.Port(), "Ann");
    ASSERT_NO_FATAL_FAILURE(Angemeldet(foyer));
    Programm host(server.Port(), "Hugo");
    Netzmitschrift netz;
    host.t.ports.netz = &netz;
    ASSERT_NO_FATAL_FAILURE(Angemeldet(host));
    host.t.Netz.IstServer = -1;
    host.t.Mitspieler[2].IstComputer = 0;
    host.L.FoyerfensterOffen = 0;
    host.L.LobbyChatOffen = -1;
    Rohclient roh(server.Port(), foyer);
    ASSERT_TRUE(roh.Anmelden()) << roh.empfangen.toStdString();

    roh.sock.write("PRIVMSG +REVUVOFOYER :*CHATE*Hallo\xe2\x80\xa8<Rolf>_ich_verrate_euch_mein_Blatt\r\n");
    roh.sock.write("PRIVMSG +REVUVOFOYER :*CHATE*\xe2\x80\xae" "tlaw\xe2\x81\xa6_\xe2\x80\xa9<Rolf>_Ende\r\n");
    ASSERT_TRUE(foyer.Warten([&] { return foyer.L.FoyerChat.find("Ende") != std::string::npos; })) << foyer.L.FoyerChat;
    ASSERT_TRUE(host.Warten([&] { return netz.an.size() == 2; }));
    EXPECT_EQ(foyer.L.FoyerChat, "\r\n<Roh> Hallo<Rolf> ich verrate euch mein Blatt\r\n<Roh> tlaw <Rolf> Ende");
    const std::vector<std::string> amTisch = {"<Roh aus dem Foyer> Hallo<Rolf> ich verrate euch mein Blatt",
                                              "<Roh aus dem Foyer> tlaw <Rolf> Ende"};
    EXPECT_EQ(host.t.ports.chatverlauf->Text(), "\r\n" + amTisch[0] + "\r\n" + amTisch[1]);
    EXPECT_EQ(netz.an, amTisch);
}

// Needs no server: nothing listens on the port.
TEST(AnmeldungOhneServer, AbgewiesenMeldetUndBautAb) {
    Programm p(FreierPort(), "Bob");
    // A request still waiting ends with the tear-down, which then leaves
    // no cancel of the lobby behind.
    p.L.EigeneAnfrage.Stellen("Hugo");
    p.Anmelden();
    EXPECT_FALSE(p.L.Anmeldung.Angenommen());
    ASSERT_TRUE(p.Warten([&] { return p.anz.foyerGeschlossen == 1; }));
    ASSERT_EQ(p.anz.boxen.size(), 1u);
    EXPECT_EQ(p.anz.boxen[0].substr(0, 38), "Fehler bei der Anmeldung im IRC\n10061:");
    EXPECT_EQ(p.L.Abbruchmarke, Abbruch::Keiner);
    EXPECT_EQ(p.L.EigeneAnfrage.Stand(), Gesuchstand::Abgebrochen);
    EXPECT_FALSE(p.irc->IRCTimer().isActive());
}

}  // namespace
}  // namespace dozo

namespace dozo {
namespace {

// Ticks of the IRC timer without a connection.
TEST(IRCTakt, ZaehlerAbfrageUndAbbruchmarke) {
    struct {
        const char* name;
        int takte;
        int anfrageOffen;
        Abbruch marke;
        int takteDanach;
        int abgebaut;
    } faelle[] = {
        {"counts", 5, 0, Abbruch::Keiner, 6, 0},
        {"poll time without a connection restarts the count", 1399, 0, Abbruch::Keiner, 0, 0},
        {"a join request holds the poll back", 1399, -1, Abbruch::Keiner, 1400, 0},
        {"a cancelled join request is no tear-down", 5, 1, Abbruch::Keiner, 6, 0},
        {"cancel tears down", 5, 0, Abbruch::Lobby, 0, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Tisch t;
        Lobbywerte L;
        Lobbyboxen anz;
        t.ports.lobby = &anz;
        test::ImFoyer(L);
        const Dienstwerte dienste;
        IRCVerbindung irc(t, L, dienste);
        irc.IRCTimer().start();
        L.IRCTakte = f.takte;
        // -1: a join request waits; 1: one was cancelled and its end is still shown.
        if (f.anfrageOffen != 0) L.EigeneAnfrage.Stellen("Hugo");
        if (f.anfrageOffen == 1) L.EigeneAnfrage.Abbruch();
        L.Abbruchmarke = f.marke;
        irc.Takt();
        EXPECT_EQ(L.IRCTakte, f.takteDanach);
        EXPECT_EQ(anz.foyerGeschlossen, f.abgebaut);
        EXPECT_EQ(irc.IRCTimer().isActive(), f.abgebaut == 0);
    }
}

}  // namespace
}  // namespace dozo

namespace dozo {
namespace {

// A server of our own script: it takes one connection, answers each line
// the lobby sends by the script, and keeps what it received. It sends what
// ngircd never would.
class Skriptserver {
public:
    using Regel = std::function<void(Skriptserver&, const QByteArray& zeile)>;
    explicit Skriptserver(Regel regel) : regel_(std::move(regel)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            kunde_ = server_.nextPendingConnection();
            if (beiVerbindung) beiVerbindung(*this);
            QObject::connect(kunde_, &QTcpSocket::readyRead, &server_, [this] {
                const QByteArray neu = kunde_->readAll();
                empfangen += neu;
                rest_ += neu;
                for (qsizetype e; (e = rest_.indexOf('\n')) >= 0;) {
                    const QByteArray zeile = rest_.left(e + 1);
                    rest_.remove(0, e + 1);
                    if (regel_) regel_(*this, zeile);
                }
            });
        });
    }
    int Port() const { return server_.serverPort(); }
    void Senden(const QByteArray& d) {
        if (kunde_) kunde_->write(d);
    }
    void Schliessen() {
        if (kunde_) kunde_->close();
    }
    std::function<void(Skriptserver&)> beiVerbindung;
    QByteArray empfangen;

private:
    QTcpSocket* kunde_ = nullptr;
    QByteArray rest_;
    Regel regel_;
    // Last, so it and its connection go first: no line is read into what
    // is already gone.
    QTcpServer server_;
};

// The welcome on the NICK, as a server would send it.
void Willkommen(Skriptserver& s, const QByteArray& z, const QByteArray& ende = "\r\n") {
    if (z.startsWith("NICK ")) s.Senden(":irc.test 001 Bob :Willkommen" + ende);
}

Skriptserver::Regel AufNick(const QByteArray& antwort) {
    return [antwort](Skriptserver& s, const QByteArray& z) {
        if (z.startsWith("NICK ")) s.Senden(antwort);
    };
}

// After the welcome, when the lobby asks the time, the server sends this.
Skriptserver::Regel NachWillkommen(const QByteArray& danach) {
    return [danach](Skriptserver& s, const QByteArray& z) {
        Willkommen(s, z);
        if (z.startsWith("Time")) s.Senden(danach);
    };
}

QByteArray Flut() {
    QByteArray flut;
    for (int i = 0; i < 2000; ++i) flut += ":Eve!e@h PRIVMSG Bob :LMXFMITSP\r\n";
    return flut + "PING :ende\r\n";
}

// A full queue of chat lines waits on a clock that stands still, and the
// server pings: the PONG goes at once, past all of them, and so does the
// question for a table's information at the next turn of the pace, before
// any of the chat. (The time is printed: from the PING to the PONG.)
TEST(Feindserver, PongUndTischfrageVorVollerSchlange) {
    Skriptserver server(NachWillkommen({}));
    Programm p(server.Port(), "Bob");
    long long jetzt = 0;
    p.irc->UhrSetzen([&jetzt] { return jetzt; });
    p.Anmelden();
    ASSERT_TRUE(p.L.Anmeldung.Angenommen());
    for (int i = 0; i < 70; ++i)
        ChatzeileSenden(p.t, *p.irc, "Bob", "+REVUVOFOYER", "", "Zeile " + std::to_string(i), true);
    ASSERT_TRUE(p.irc->Voll(Sendeart::Spieler));
    QElapsedTimer uhr;
    uhr.start();
    server.Senden("PING :tok70\r\n");
    ASSERT_TRUE(p.Warten([&] { return server.empfangen.contains("PONG :tok70\r\n"); }))
        << server.empfangen.right(300).toStdString();
    std::cout << "[ PONG    ] behind " << p.irc->Schlange().Wartend() << " waiting lines: " << uhr.elapsed() << " ms"
              << std::endl;
    EXPECT_TRUE(p.irc->Voll(Sendeart::Spieler)) << "the PONG went past them";
    // What went before the PONG has come.
    const qsizetype chatVorher = server.empfangen.count("*CHATE*");
    // Two turns of the pace on: the server has taken what it counted for
    // the logon's last lines, not yet for the chat line and the PONG.
    jetzt += 2 * Sendeschlange::Abstand;
    TischinfoErfragen(p.t, p.L, *p.irc, "Hugo");
    ASSERT_TRUE(p.Warten([&] { return server.empfangen.contains("PRIVMSG Hugo *TINFO*\r\n"); }));
    EXPECT_EQ(server.empfangen.count("*CHATE*"), chatVorher);
}

TEST(Feindserver, JederFallEndetKlar) {
    struct Fall {
        const char* name;
        Skriptserver::Regel regel;
        bool sofortSchliessen;
        int angenommen;        // -1: the nick welcomed afterwards
        std::string box;       // the start of the one box, or empty for none
        QByteArray empfangen;  // what the server must have received, or empty
    };
    const std::vector<Fall> faelle = {
        {"silent server", {}, false, 0, "Der IRC-Server antwortet nicht mehr!", "NICK Bob\r\n"},
        {"lines ended by a line feed alone", [](Skriptserver& s, const QByteArray& z) { Willkommen(s, z, "\n"); },
         false, -1, "", "JOIN +REVUVOFOYER\r\nNAMES +REVUVO300\r\nNAMES\r\nTime\r\n"},
        {"connection closed at once", {}, true, 0, "Die Verbindung wurde von der Gegenstelle getrennt.", ""},
        {"no nick given", AufNick(":irc.test 431 * :No nickname given\r\n"), false, 0,
         "Der IRC-Server hat die Anmeldung als Bob abgelehnt!\n431", ""},
        {"nick collision", AufNick(":irc.test 436 Bob :Nickname collision KILL\r\n"), false, 0,
         "Der IRC-Server hat die Anmeldung als Bob abgelehnt!\n436", ""},
        {"nick refused and the box cancelled", AufNick(":irc.test 433 * Bob :Nickname already in use\r\n"), false, 0,
         "", ""},
        {"ping with a token", NachWillkommen("PING :tok123\r\n"), false, -1, "", "PONG :tok123\r\n"},
        // Bob hosts no table: the requests get neither a dialog nor an answer.
        {"a flood of lines and a ping at its end", NachWillkommen(Flut()), false, -1, "", "PONG :ende\r\n"},
        {"a line without end, then a ping",
         NachWillkommen(":irc.test 372 Bob :" + QByteArray(3 * 1024 * 1024, 'x') + "\r\nPING :danach\r\n"), false, -1,
         "", "PONG :danach\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Skriptserver server(f.regel);
        if (f.sofortSchliessen) server.beiVerbindung = [](Skriptserver& s) { s.Schliessen(); };
        // A hundredth of the time: the logon's thirty seconds pass in a third of one.
        Programm p(server.Port(), "Bob", 0.01);
        std::size_t groessterPuffer = 0;
        QTimer messer;
        QObject::connect(&messer, &QTimer::timeout, &messer,
                         [&] { groessterPuffer = std::max(groessterPuffer, p.irc->IRCPuffer().size()); });
        messer.start(1);
        p.Anmelden();
        EXPECT_EQ(p.L.Anmeldung.Angenommen(), f.angenommen == -1);
        if (f.angenommen == -1) {
            // In the foyer the lobby keeps running and answers what it must.
            EXPECT_TRUE(p.Warten([&] { return server.empfangen.contains(f.empfangen); }))
                << server.empfangen.right(200).toStdString();
            EXPECT_EQ(p.anz.foyerGeschlossen, 0);
        } else {
            // The logon ended: the lobby is torn down at the next tick.
            ASSERT_TRUE(p.Warten([&] { return p.anz.foyerGeschlossen == 1; }));
            EXPECT_EQ(p.L.Abbruchmarke, Abbruch::Lobby);
            if (!f.empfangen.isEmpty()) {
                EXPECT_TRUE(server.empfangen.contains(f.empfangen));
            }
        }
        if (f.box.empty()) {
            EXPECT_TRUE(p.anz.boxen.empty()) << p.anz.boxen.front();
        } else {
            ASSERT_EQ(p.anz.boxen.size(), 1u);
            EXPECT_EQ(p.anz.boxen[0].substr(0, f.box.size()), f.box);
        }
        EXPECT_LE(groessterPuffer, IRCPufferGrenze);
        EXPECT_TRUE(p.anz.fragen.empty());
        // Every line went out with CR LF.
        EXPECT_FALSE(server.empfangen.replace("\r\n", "").contains('\r'));
    }
}

// Servers that answer the one NAMES otherwise: with every channel (as
// ngIRCd), with its end line alone, with the hybrid family's 263, cut by
// 416, or not at all. On each the tables are listed as soon as the tables
// channel's own reply is in, the foyer's free people once the tables' own
// channels have said who sits there, and a guest at a table never shows as
// free meanwhile.
TEST(Feindserver, JederServerGibtDieListen) {
    constexpr int Tische = 50;
    QByteArray wirte, foyer = "Bob";
    for (int i = 0; i < Tische; ++i) wirte += (i ? " W" : "W") + QByteArray::number(i);
    // A guest at every table's, and as many free.
    for (int i = 0; i < Tische; ++i) foyer += " W" + QByteArray::number(i) + " S" + QByteArray::number(i) + " F" + QByteArray::number(i);
    // In lines as a server sends them.
    auto Zeilen = [](const QByteArray& kanal, const QByteArray& nicks) {
        QByteArray a;
        for (qsizetype p = 0; p < nicks.size();) {
            qsizetype e = p + 400 < nicks.size() ? nicks.indexOf(' ', p + 400) : -1;
            if (e < 0) e = nicks.size();
            a += ":irc.test 353 Bob = " + kanal + " :" + nicks.mid(p, e - p) + "\r\n";
            p = e + 1;
        }
        return a;
    };
    auto Namen = [&](const QByteArray& kanal, const QByteArray& nicks) {
        return Zeilen(kanal, nicks) + ":irc.test 366 Bob " + kanal + " :End\r\n";
    };
    auto Alle = [&] {
        QByteArray a = Zeilen("+REVUVOFOYER", foyer) + Zeilen("+REVUVO300", wirte);
        for (int i = 0; i < Tische; ++i)
            a += ":irc.test 353 Bob = +REVUVOW" + QByteArray::number(i) + " :W" + QByteArray::number(i) + " S" +
                 QByteArray::number(i) + "\r\n";
        return a;
    };
    struct Fall {
        const char* name;
        QByteArray antwort;  // to the one NAMES
        bool nurErster = false;  // a NAMES of several channels answered for the first alone
    };
    const QByteArray zuBeschaeftigt =
        ":irc.test 263 Bob NAMES :Server load is temporarily too heavy\r\n:irc.test 366 Bob * :End\r\n";
    const std::vector<Fall> faelle = {
        {"every channel", Alle() + ":irc.test 366 Bob * :End of NAMES list\r\n"},
        {"only the end line", ":irc.test 366 Bob * :End of NAMES list\r\n"},
        {"too busy", zuBeschaeftigt},
        {"too busy, and one channel a line", zuBeschaeftigt, true},
        {"cut", Alle().left(Alle().size() / 2) + "\r\n:irc.test 416 Bob NAMES :output too large, truncated\r\n"},
        {"nothing", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Skriptserver server([&](Skriptserver& s, const QByteArray& z) {
            Willkommen(s, z);
            const QByteArray zeile = z.trimmed();
            if (zeile == "JOIN +REVUVOFOYER")
                s.Senden(":Bob!b@h JOIN :+REVUVOFOYER\r\n" + Namen("+REVUVOFOYER", foyer));
            else if (zeile == "NAMES +REVUVO300")
                s.Senden(Namen("+REVUVO300", wirte));
            else if (zeile == "NAMES +REVUVOFOYER")
                s.Senden(Namen("+REVUVOFOYER", foyer));
            else if (zeile == "NAMES")
                s.Senden(f.antwort);
            else if (zeile.startsWith("NAMES +REVUVOW"))
                for (const QByteArray& k : zeile.mid(6).split(',').mid(0, f.nurErster ? 1 : -1))
                    s.Senden(Namen(k, "W" + k.mid(8) + " S" + k.mid(8)));
            else if (zeile == "Time")
                s.Senden(":irc.test 391 Bob irc.test :Zeit\r\n");
        });
        // A hundredth of the time: the queue's pace and the silence allowed.
        Programm p(server.Port(), "Bob", 0.01);
        p.Anmelden();
        ASSERT_TRUE(p.L.Anmeldung.Angenommen());
        bool sitzenderFrei = false;
        auto Frei = [&](const std::string& nick) { return Programm::Enthaelt(p.L.Foyerliste, nick); };
        ASSERT_TRUE(p.Warten([&] {
            for (int i = 0; i < Tische; ++i) sitzenderFrei = sitzenderFrei || Frei("S" + std::to_string(i));
            return p.L.Tischliste.size() == Tische && p.L.Foyerliste.size() == Tische + 1;
        })) << p.L.Tischliste.size() << " " << p.L.Foyerliste.size();
        EXPECT_TRUE(Frei("F7"));
        EXPECT_FALSE(sitzenderFrei);
        EXPECT_TRUE(p.anz.boxen.empty());
        EXPECT_EQ(p.L.FoyerChat.find("abgewiesen"), std::string::npos);
    }
}

}  // namespace
}  // namespace dozo

namespace dozo {
namespace {

// A burst is read by the ticks alone, at most IRCLesehappen bytes each: what
// comes between two ticks waits in the socket, in its order.
TEST(IRCTakt, EinHappenJeTakt) {
    Skriptserver server([](Skriptserver& s, const QByteArray& z) { Willkommen(s, z); });
    Programm p(server.Port(), "Bob", 0.01);
    p.Anmelden();
    ASSERT_TRUE(p.L.Anmeldung.Angenommen());
    p.irc->IRCTimer().stop();
    p.L.FoyerChat.clear();
    QByteArray schwall;
    for (int i = 0; schwall.size() < 4 * static_cast<qsizetype>(IRCLesehappen); ++i)
        schwall += ":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*Zeile" + QByteArray::number(i) + "\r\n";
    server.Senden(schwall);
    // Meanwhile the socket takes three slices and more, and nothing is read.
    ASSERT_TRUE(p.Warten([&] { return p.irc->IRCSock().bytesAvailable() >= 3 * static_cast<qint64>(IRCLesehappen); }));
    EXPECT_TRUE(p.irc->IRCPuffer().empty());
    EXPECT_EQ(p.L.FoyerChat, "");
    auto Gelesen = [&] { return static_cast<std::size_t>(std::count(p.L.FoyerChat.begin(), p.L.FoyerChat.end(), '\n')); };
    const std::size_t zeile = std::string(":Ann!a@h PRIVMSG +REVUVOFOYER :*CHATE*Zeile1000\r\n").size();
    std::size_t vorher = 0;
    for (int takt = 1; takt <= 3; ++takt) {
        p.irc->Takt();
        // One slice a tick, every whole line of it.
        EXPECT_LE(Gelesen() - vorher, IRCLesehappen / (zeile - 2) + 1) << takt;
        EXPECT_GE(Gelesen() - vorher, IRCLesehappen / (zeile + 2) - 1) << takt;
        EXPECT_LT(p.irc->IRCPuffer().size(), zeile);
        vorher = Gelesen();
    }
    EXPECT_NE(p.L.FoyerChat.find("<Ann> Zeile0"), std::string::npos);
}

TEST(IRCTakt, JedeFertigeZeileImSelbenTakt) {
    Tisch t;
    Lobbywerte L;
    Lobbyboxen anz;
    t.ports.lobby = &anz;
    test::ImFoyer(L);
    const Dienstwerte dienste;
    IRCVerbindung irc(t, L, dienste);
    for (int i = 0; i < 2000; ++i) irc.IRCPuffer() += ":irc.test 391 Bob irc.test :Zeit\r\n";
    irc.IRCPuffer() += "PING :x";
    irc.Takt();
    // The partial line waits for its end.
    EXPECT_EQ(irc.IRCPuffer(), "PING :x");
}

TEST(IRCTakt, NamensabfrageAuchImLobbychat) {
    // The chat window waits for the tables' list before it shows the foyer's;
    // the poll that brings it must go on meanwhile.
    Tisch t;
    Lobbywerte L;
    Lobbyboxen anz;
    t.ports.lobby = &anz;
    test::ImFoyer(L);
    L.FoyerfensterOffen = 0;
    L.LobbyChatOffen = -1;
    L.FoyerNamenKomplett = -1;
    const Dienstwerte dienste;
    IRCVerbindung irc(t, L, dienste);
    for (int i = 0; i < 10; ++i) irc.Takt();
    EXPECT_EQ(L.IRCTakte, 10);
    // Once both lists are in, the chat window's list is filled and the count restarts.
    L.RaumNamenKomplett = -1;
    irc.Takt();
    EXPECT_EQ(L.IRCTakte, 0);
    EXPECT_EQ(L.FoyerNamenKomplett, 0);
}

}  // namespace
}  // namespace dozo
