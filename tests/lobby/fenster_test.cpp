// The lobby's windows against ngircd: the foyer with a table and its
// people, the foyer chat, the table information and an accepted join; the
// host's accept dialog with its own time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <memory>

#include "game/tisch.h"
#include "lobby/runde.h"
#include "lobby/auswertung.h"
#include "lobby/lobbywerte.h"
#include "hilfen.h"
#include "lobby/befehle.h"
#include "lobby/fenster/foyer.h"
#include "lobby/fenster/lobby.h"
#include "lobby/fenster/mitspielen.h"
#include "lobby/fenster/tischinfo.h"
#include "lobby/listen.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/ngircd.h"
#include "lobby/verbindung.h"
#include "net/netzport.h"
#include "table/mitteilungen.h"
#include "table/qtzeit.h"
#include "settings/registrierung.h"

namespace dozo {
namespace {

// A host at its lobby table, without windows: its answers are scripted.
struct Gastgeber {
    Gastgeber(int port, const std::string& nick) : zeit(&t.BeendenAngefordert) {
        t.ports.zeit = &zeit;
        t.ports.lobby = &boxen;
        test::ImFoyer(L);
        L.EigenerNick = nick;
        dienste.IRCServer = "127.0.0.1";
        dienste.IRCPort = port;
        t.Einst.Spielername[1] = nick;
        irc = std::make_unique<IRCVerbindung>(t, L, dienste);
        for (auto schritt : {&IRCVerbindung::IRCAbmelden, &IRCVerbindung::IRCServerEinstellen,
                             &IRCVerbindung::IRCVerbinden, &IRCVerbindung::NicknameAnmelden})
            (irc.get()->*schritt)();
    }
    Tisch t;
    Lobbywerte L;
    Dienstwerte dienste;
    QtZeit zeit;
    test::Lobbyboxen boxen;
    std::unique_ptr<IRCVerbindung> irc;
};

// The player's program: the main window stand-in and the lobby with its windows.
struct Spieler {
    Spieler(int port, const std::string& nick)
        : zeit(&t.BeendenAngefordert),
          reg("Velor Dozorudizo"),
          lobby(std::make_unique<Lobby>(t, dienste, &haupt, reg)),
          L(lobby->Werte()) {
        t.ports.zeit = &zeit;
        t.ports.netz = &netz;
        haupt.setObjectName("hfo");
        haupt.resize(700, 520);
        haupt.show();
        L.EigenerNick = nick;
        dienste.IRCServer = "127.0.0.1";
        dienste.IRCPort = port;
    }
    // ngircd holds back the lines of a client that sends many at once.
    bool Warten(const std::function<bool()>& bis) { return zeit.WartenBis(bis, 30000); }
    EigenerOrdner ordner;
    Tisch t;
    Dienstwerte dienste;
    QtZeit zeit;
    // The network side, which takes the role the lobby chose.
    NetzPort netz{t};
    Registrierung reg;
    QWidget haupt;
    std::unique_ptr<Lobby> lobby;
    Lobbywerte& L;
};

// One window alone, for a look at a window that the composed picture shows
// under another.
void FensterFoto(QWidget* w, const QString& name) {
    if (qEnvironmentVariableIsEmpty("DOZO_FOTOORDNER")) return;
    EXPECT_TRUE(w->grab().save(qEnvironmentVariable("DOZO_FOTOORDNER") + "/" + name + ".png"));
}


// A bare IRC client beside the program: it joins what it is told and sees
// what the server delivers to it.
struct Rohgast {
    Rohgast(int port, const QByteArray& n) : nick(n) {
        QObject::connect(&sock, &QTcpSocket::readyRead, &sock, [this] { empfangen += sock.readAll(); });
        sock.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    }
    // Logs on and joins the channels ("+a,+b"); whether the server took the last.
    bool Betreten(Spieler& s, const QByteArray& kanaele) {
        if (!s.Warten([&] { return sock.state() == QAbstractSocket::ConnectedState; })) return false;
        sock.write("NICK " + nick + "\r\nUSER r 0 * :R\r\nJOIN " + kanaele + "\r\n");
        return s.Warten([&] { return empfangen.contains(" 366 " + nick + " " + kanaele.split(',').last() + " "); });
    }
    void Senden(const QByteArray& zeile) { sock.write(zeile + "\r\n"); }
    QByteArray nick;
    QTcpSocket sock;
    QByteArray empfangen;
};

// The program's lobby is the table's lobby port while it stands, answers
// for its record, forgets the ignored nicks at a partie of the player's own,
// and leaves the headless port behind: whatever asks the lobby afterwards
// gets the headless answers.
TEST(Lobbyfenster, DerLobbyportUndSeinEnde) {
    EigenerOrdner ordner;
    Tisch t;
    const Dienstwerte d{};
    Registrierung reg("Velor Dozorudizo");
    auto lobby = std::make_unique<Lobby>(t, d, nullptr, reg);
    ASSERT_EQ(t.ports.lobby, lobby.get());
    Lobbywerte& L = lobby->Werte();
    L.EigenerNick = "Bob";
    L.IRCVerbindungSteht = -1;
    EXPECT_TRUE(t.ports.lobby->Verbunden());
    EXPECT_EQ(t.ports.lobby->EigenerNick(), "Bob");
    t.ports.lobby->AnnahmeSperren(true);
    EXPECT_EQ(L.AnnahmeGesperrt, -1);
    t.ports.lobby->AnnahmeSperren(false);
    EXPECT_EQ(L.AnnahmeGesperrt, 0);
    t.ports.lobby->TischgastgeberSetzen("Hugo");
    EXPECT_EQ(L.Tischgastgeber, "Hugo");

    // A new partie of a network game keeps the ignored nicks; one of the
    // player's own forgets them.
    L.Ignorierliste = {"Ann", "Eve"};
    L.IgnorierZahl = 2;
    t.Netz.Netzspiel = -1;
    t.ports.lobby->NeuePartieEingeleitet(t);
    EXPECT_EQ(L.IgnorierZahl, 2);
    EXPECT_EQ(L.Ignorierliste, (std::vector<std::string>{"Ann", "Eve"}));
    t.Netz.Netzspiel = 0;
    t.ports.lobby->NeuePartieEingeleitet(t);
    EXPECT_EQ(L.IgnorierZahl, 0);
    EXPECT_EQ(L.Ignorierliste, (std::vector<std::string>{"", ""}));

    lobby.reset();
    ASSERT_EQ(t.ports.lobby, KopflosePorts().lobby);
    EXPECT_FALSE(t.ports.lobby->Verbunden());
    EXPECT_EQ(t.ports.lobby->EigenerNick(), "");
    std::string nick = "unberuehrt";
    EXPECT_FALSE(t.ports.lobby->NickErfragen(t, "Name?", "Bob", nick));
    EXPECT_EQ(nick, "unberuehrt");
}

TEST(Lobbyfenster, FoyerTischinfoChatUndBeitritt) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    ASSERT_TRUE(server.Starten()) << server.Bericht();
    Gastgeber host(server.Port(), "Hugo");
    ASSERT_TRUE(host.L.Anmeldung.Angenommen());
    ASSERT_TRUE(test::TischOeffnen(host.t, host.L, host.dienste, *host.irc));
    host.t.Netz.IstServer = -1;
    host.t.Netz.LobbySpiel = -1;
    host.t.Einst.Serverport = 7011;
    // Without an announced address the host names the one it reaches the
    // lobby from: on this machine that is the loopback, which a lobby on
    // this machine may name.
    host.boxen.antwort = -1;
    Gastgeber zuschauer(server.Port(), "Zora");

    Spieler ann(server.Port(), "Ann");
    Antworter a;
    bool tischinfoGesehen = false;
    a.Bei("frmTinfo", [&](QWidget* w) {
        auto* info = static_cast<Tischinfofenster*>(w);
        FensterFoto(info, "lobby_tischinfo");
        EXPECT_EQ(info->windowTitle(), "Informationen zum Spieltisch");
        EXPECT_EQ(info->Ueberschrift()->text(), "Tisch von Hugo");
        EXPECT_TRUE(info->Text()->toPlainText().contains("Status: Auf Mitspieler wartend"));
        EXPECT_TRUE(info->Text()->toPlainText().contains("HUGO <Server>, FREI, FREI, FREI"));
        tischinfoGesehen = true;
        info->Schliessen()->click();
    });
    a.Bei("frmIRCAnmeldung", [&](QWidget* w) {
        auto* f = static_cast<Foyerfenster*>(w);
        // Logged on: the table and the people of the foyer come in.
        ASSERT_TRUE(ann.Warten([&] { return test::Hat(f->lstSpieler(), "Tisch von Hugo"); }));
        ASSERT_TRUE(ann.Warten([&] { return test::Hat(f->lstFoyer(), "Zora") && test::Hat(f->lstFoyer(), "Ann"); }));
        EXPECT_TRUE(f->cmdAnmelden()->isEnabled());
        EXPECT_TRUE(f->cmdSelbstWarten()->isEnabled());
        EXPECT_TRUE(f->txtChat()->toPlainText().contains("Hallo Ann - Willkommen im Dozorudizo-Foyer!"));
        // A line to the foyer reaches the others with its blanks.
        f->txtSendetext()->setText("Hallo ihr beiden");
        f->cmdSenden()->click();
        EXPECT_TRUE(ann.Warten([&] { return zuschauer.L.FoyerChat.find("<Ann> Hallo ihr beiden") != std::string::npos; }))
            << zuschauer.L.FoyerChat << "/" << ann.L.FoyerChat << "/" << f->cmdSenden()->text().toStdString();
        EXPECT_TRUE(f->txtChat()->toPlainText().endsWith("<Ann> Hallo ihr beiden"));
        BildschirmFoto("lobby_foyer");
        // The table information; its window is answered where it shows.
        f->cmdTischInfo()->click();
        EXPECT_TRUE(ann.Warten([&] { return tischinfoGesehen; }));
        // The join: the host's answer closes the foyer.
        f->cmdAnmelden()->click();
    });
    ann.lobby->FoyerZeigen();
    EXPECT_TRUE(tischinfoGesehen);
    EXPECT_EQ(ann.t.Netz.IstClient, -1);
    EXPECT_EQ(ann.t.Netz.LobbySpiel, -1);
    EXPECT_EQ(ann.L.EigeneAnfrage.Gastgeber().Adresse, "127.0.0.1");
    EXPECT_EQ(ann.L.EigeneAnfrage.Gastgeber().Port, 7011);
    EXPECT_EQ(ann.L.EigeneAnfrage.Gastgeber().Nick, "Hugo");
    EXPECT_EQ(ann.L.FoyerfensterOffen, 0);
    // The foyer's chat goes on in the table's chat.
    EXPECT_NE(ann.t.ports.chatverlauf->Text().find("<Ann> Hallo ihr beiden"), std::string::npos);
    ASSERT_EQ(host.boxen.fragen.size(), 1u);
    EXPECT_EQ(host.boxen.fragen[0], "Ann möchte an Deinem Tisch mitspielen!\nAktzeptierst Du Ann als Mitspieler?");
}

// A line longer than one IRC line goes out in pieces and shows once; a
// command that cannot go out says so and stays in the box; a paste goes as
// its lines; a join request
// to a host who has left ends at the server's word, without a box.
TEST(Lobbyfenster, LangeZeileUndVerschwundenerGastgeber) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    ASSERT_TRUE(server.Starten()) << server.Bericht();
    auto host = std::make_unique<Gastgeber>(server.Port(), "Hugo");
    ASSERT_TRUE(host->L.Anmeldung.Angenommen());
    ASSERT_TRUE(test::TischOeffnen(host->t, host->L, host->dienste, *host->irc));
    Spieler ann(server.Port(), "Ann");
    // A bare IRC client in the foyer sees what the server delivers.
    QTcpSocket roh;
    QByteArray empfangen;
    QObject::connect(&roh, &QTcpSocket::readyRead, &roh, [&] { empfangen += roh.readAll(); });
    roh.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(server.Port()));
    ASSERT_TRUE(ann.Warten([&] { return roh.state() == QAbstractSocket::ConnectedState; }));
    roh.write("NICK Roh\r\nUSER roh 0 * :Roh\r\nJOIN +REVUVOFOYER\r\n");
    ASSERT_TRUE(ann.Warten([&] { return empfangen.contains(" 366 Roh +REVUVOFOYER "); }));

    QString umlaute;
    for (int i = 0; i < 250; ++i) umlaute += QString::fromUtf8("ä");
    Antworter a;
    a.Bei("frmIRCAnmeldung", [&](QWidget* w) {
        auto* f = static_cast<Foyerfenster*>(w);
        ASSERT_TRUE(ann.Warten([&] { return test::Hat(f->lstSpieler(), "Tisch von Hugo") && ann.L.Anmeldung.Angenommen(); }));
        // 500 bytes in UTF-8, which ngIRCd announces: two messages.
        f->txtSendetext()->setText(umlaute);
        f->cmdSenden()->click();
        EXPECT_EQ(f->txtSendetext()->text(), "");
        EXPECT_TRUE(f->txtChat()->toPlainText().endsWith("<Ann> " + umlaute));
        ASSERT_TRUE(ann.Warten([&] { return empfangen.count("PRIVMSG +REVUVOFOYER :*CHATE*") == 2; }))
            << empfangen.toStdString();
        const QString gekommen = QString::fromUtf8(empfangen);
        EXPECT_EQ(gekommen.count(QString::fromUtf8("ä")), 250);

        // Umlauts make more than a line of 300 characters; what was not
        // sent stays, and what is typed next goes on a line of its own.
        const QString lang = "ircd:PRIVMSG Roh :" + umlaute.left(300);
        f->txtSendetext()->setText(lang);
        f->cmdSenden()->click();
        EXPECT_EQ(f->txtSendetext()->text(), lang + "\n");
        EXPECT_TRUE(f->txtChat()->toPlainText().endsWith(
            QString::fromUtf8("*** Nicht gesendet: Die Zeile ist zu lang für IRC. ***")));
        f->txtSendetext()->clear();

        // A paste of several lines goes as its lines, paced; its blank ones carry nothing.
        f->txtSendetext()->setText("eins\nzwei drei\n\nvier");
        f->cmdSenden()->click();
        EXPECT_EQ(f->txtSendetext()->text(), "");
        ASSERT_TRUE(ann.Warten([&] { return empfangen.contains(":*CHATE*vier\r\n"); })) << empfangen.toStdString();
        EXPECT_TRUE(empfangen.contains(":*CHATE*eins\r\n") && empfangen.contains(":*CHATE*zwei_drei\r\n"));
        EXPECT_EQ(empfangen.count("PRIVMSG +REVUVOFOYER :*CHATE*"), 5);

        // The host leaves the server. Ann's program reads nothing meanwhile,
        // so the table is still listed when she asks it: her request goes
        // out before her program learns of the QUIT, as on a slow line.
        ann.lobby->Verbindung().IRCTimer().stop();
        host.reset();
        ASSERT_TRUE(ann.Warten([&] { return empfangen.contains(" QUIT "); })) << empfangen.toStdString();
        ASSERT_TRUE(test::Hat(f->lstSpieler(), "Tisch von Hugo"));
        ASSERT_TRUE(f->cmdAnmelden()->isEnabled());
        const QString vorher = f->labStatus()->text();
        f->cmdAnmelden()->click();
        ann.lobby->Verbindung().IRCTimer().start();
        EXPECT_TRUE(ann.L.EigeneAnfrage.Wartet());
        ASSERT_TRUE(ann.Warten([&] { return !ann.L.EigeneAnfrage.Offen(); }));
        EXPECT_TRUE(f->txtChat()->toPlainText().endsWith(
            "*** Hugo ist nicht im IRC-Netz angemeldet; die Nachricht wurde nicht zugestellt. ***"))
            << f->txtChat()->toPlainText().right(200).toStdString();
        EXPECT_EQ(f->labStatus()->text(), vorher);
        EXPECT_EQ(ann.L.EigeneAnfrage.Nick(), "");
        FensterFoto(f, "lobby_foyer_hinweise");
        f->close();
    });
    ann.lobby->FoyerZeigen();
    EXPECT_EQ(a.Anzahl("Lobbymeldung"), 0);
    EXPECT_EQ(ann.t.Netz.IstClient, 0);
}

// A foyer window shown without its logon, drawn whenever the lobby asks,
// for the player "Bob".
struct Gezeichnetesfoyer {
    EigenerOrdner ordner;
    Tisch t;
    Lobbywerte L;
    const Dienstwerte d{};
    Registrierung reg{"Velor Dozorudizo"};
    struct Zeichner : Lobbyanzeige {
        Foyerfenster* foyer = nullptr;
        void LobbyZeichnen() override {
            if (foyer) foyer->Zeichnen();
        }
    } port;
    // The lobby port is in place before the connection and the window exist.
    bool angeschlossen = (t.ports.lobby = &port) != nullptr;
    IRCVerbindung irc{t, L, d};
    Foyerfenster f{t, d, irc, reg, nullptr};
    test::Mitschrift aus;

    ~Gezeichnetesfoyer() { port.foyer = nullptr; }
    void Zeigen() {
        L.Abbruchmarke = Abbruch::Lobby;
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        L.Abbruchmarke = Abbruch::Keiner;
        L.FoyerfensterOffen = -1;
        L.EigenerNick = "Bob";
        port.foyer = &f;
    }
};

// The foyer's chat follows its log line by line: what it shows is the log,
// also once old lines fall out at its top.
TEST(Lobbyfenster, ChatZeigtDasProtokoll) {
    Gezeichnetesfoyer g;
    ASSERT_NO_FATAL_FAILURE(g.Zeigen());
    Tisch& t = g.t;
    Lobbywerte& L = g.L;
    const Dienstwerte& d = g.d;
    Foyerfenster& f = g.f;
    test::Mitschrift& aus = g.aus;
    auto Log = [&] {
        QString s = QString::fromStdString(L.FoyerChat);
        if (s.startsWith("\r\n")) s.remove(0, 2);
        return s.replace("\r\n", "\n");
    };
    for (int i = 0; i < 3000; ++i) {
        std::string puffer = i % 7 == 0 ? std::string(":irc.test 404 Bob +REVUVOFOYER :Cannot send\r\n")
                                        : ":Eve!e@h PRIVMSG +REVUVOFOYER :*CHATE*Zeile_" + std::to_string(i) +
                                              (i % 5 == 0 ? "_mit_etwas_mehr_Text_als_sonst" : "") + "\r\n";
        VerarbeiteIRCZeile(t, L, d, aus, puffer);
        if (i % 97 == 0) {
            ASSERT_EQ(FoyerzeileSenden(t, L, aus, "Eigene Zeile " + std::to_string(i), "+REVUVOFOYER", true),
                      Foyereingabe::Gezeigt);
            f.Zeichnen();
        }
        if (i % 250 == 0 || i > 2995) {
            ASSERT_EQ(f.txtChat()->toPlainText(), Log()) << i;
        }
    }
    EXPECT_GT(L.FoyerChat.size() + 200, Loglaenge);
    EXPECT_EQ(f.txtChat()->verticalScrollBar()->value(), f.txtChat()->verticalScrollBar()->maximum());
}

// A burst of comings and goings in a full foyer changes the rows that
// changed: every other row stays the item it was, and the selection stays
// on its person, under his new nick too, and the option with it.
TEST(Lobbyfenster, SchwallAendertNurSeineZeilen) {
    Gezeichnetesfoyer g;
    ASSERT_NO_FATAL_FAILURE(g.Zeigen());
    Tisch& t = g.t;
    Lobbywerte& L = g.L;
    const Dienstwerte& d = g.d;
    Foyerfenster& f = g.f;
    test::Mitschrift& aus = g.aus;
    auto Zeilen = [&](std::string puffer) { AlleZeilenVerarbeiten(t, L, d, aus, puffer); };
    auto Gast = [](int i) { return "Gast" + std::to_string(1000 + i); };
    std::string antwort;
    // As many as the list shows with the newcomers.
    constexpr int Gaeste = 800;
    for (int i = 0; i < Gaeste; ++i) antwort += ":irc.test 353 Bob = +REVUVOFOYER :" + Gast(i) + "\r\n";
    Zeilen(antwort + ":irc.test 366 Bob +REVUVOFOYER :End\r\n:irc.test 366 Bob +REVUVO300 :End\r\n");
    Zeilenliste* liste = f.lstFoyer();
    ASSERT_EQ(liste->Zeilen(), Gaeste);
    liste->Waehlen(500);
    ASSERT_EQ(liste->Gewaehlt().toStdString(), Gast(500));
    ASSERT_EQ(f.optEmpfaenger(1)->text().toStdString(), Gast(500));
    // Every row held: a list filled anew lets go of them all.
    std::vector<QPersistentModelIndex> vorher;
    for (int i = 0; i < liste->Zeilen(); ++i) vorher.emplace_back(liste->model()->index(i, 0));

    // Newcomers, some leaving, and the chosen one renamed, in one tick.
    std::string schwall;
    for (int i = 0; i < 100; ++i) schwall += ":Neu" + std::to_string(i) + "!n@h JOIN :+REVUVOFOYER\r\n";
    for (int i = 0; i < 50; ++i) schwall += ":" + Gast(2 * i + 1) + "!g@h PART +REVUVOFOYER\r\n";
    schwall += ":" + Gast(500) + "!g@h NICK :Zora\r\n";
    Zeilen(schwall);
    EXPECT_EQ(test::Zeilentexte(liste), L.Foyerliste);
    EXPECT_EQ(liste->Gewaehlt(), "Zora");
    EXPECT_EQ(f.optEmpfaenger(1)->text(), "Zora");
    // Who stayed as he was is still his row, where it went.
    std::vector<std::string> neuGemacht;
    for (int i = 0; i < Gaeste; ++i) {
        const bool blieb = i % 2 == 0 || i >= 100;
        if (blieb && i != 500 && liste->Text(vorher[i].row()).toStdString() != Gast(i)) neuGemacht.push_back(Gast(i));
        if (!blieb && vorher[i].isValid()) neuGemacht.push_back("gone: " + Gast(i));
    }
    EXPECT_EQ(neuGemacht, std::vector<std::string>{});
    // The chosen one leaves: the first entry is chosen, and the option names it.
    Zeilen(":Zora!g@h QUIT :weg\r\n");
    EXPECT_EQ(liste->Zeile(), 0);
    EXPECT_EQ(f.optEmpfaenger(1)->text(), liste->Text(0));
}

// With a thousand tables whose hosts sort before hers, Zora's table is
// listed in the window at its place, and choosing it asks her.
TEST(Lobbyfenster, TischHinterTausendAnderenIstWaehlbar) {
    Gezeichnetesfoyer g;
    ASSERT_NO_FATAL_FAILURE(g.Zeigen());
    Lobbywerte& L = g.L;
    Foyerfenster& f = g.f;
    auto Zeilen = [&](std::string puffer) { AlleZeilenVerarbeiten(g.t, L, g.d, g.aus, puffer); };
    constexpr int Tische = 1000;
    std::string antwort;
    for (int i = 0; i < Tische; ++i) {
        if (i % 40 == 0) antwort += (i ? "\r\n" : "") + std::string(":irc.test 353 Bob = +REVUVO300 :");
        antwort += "Wirt" + std::to_string(1000 + i) + " ";
    }
    Zeilen(antwort + "Zora\r\n:irc.test 366 Bob +REVUVO300 :End\r\n:irc.test 366 Bob +REVUVOFOYER :End\r\n");
    ++L.Tischrunde;
    f.Zeichnen();
    Zeilenliste* tische = f.lstSpieler();
    ASSERT_EQ(tische->Zeilen(), Tische + 1);
    EXPECT_EQ(tische->Text(Tische), "Tisch von Zora");
    tische->Waehlen(Tische);
    ASSERT_TRUE(f.cmdAnmelden()->isEnabled());
    f.cmdAnmelden()->click();
    EXPECT_TRUE(L.EigeneAnfrage.Wartet());
    EXPECT_EQ(L.EigeneAnfrage.Nick(), "Zora");
    // The window's connection is not up: the request has not left.
    EXPECT_EQ(L.Foyerhinweis, "Anfrage an Zora wird gesendet...\nBitte warten...");
    // Her table stays chosen while others come and go before it.
    Zeilen(":Adam!a@h JOIN :+REVUVO300\r\n:Wirt1000!w@h PART +REVUVO300\r\n");
    EXPECT_EQ(tische->Gewaehlt(), "Tisch von Zora");
    EXPECT_EQ(tische->Zeile(), Tische);
}

TEST(Lobbyfenster, AbbrechenVerlaesstDieLobby) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    ASSERT_TRUE(server.Starten()) << server.Bericht();
    Spieler ann(server.Port(), "Ann");
    Antworter a;
    a.Bei("frmIRCAnmeldung", [&](QWidget* w) {
        auto* f = static_cast<Foyerfenster*>(w);
        ASSERT_TRUE(ann.Warten([&] { return ann.L.Anmeldung.Angenommen(); }));
        // The close box does what "&Abbrechen" does.
        f->close();
    });
    ann.lobby->FoyerZeigen();
    EXPECT_EQ(ann.L.Abbruchmarke, Abbruch::Lobby);
    EXPECT_EQ(ann.L.FoyerfensterOffen, 0);
    EXPECT_EQ(ann.t.Netz.IstClient, 0);
    // The next tick tears the lobby down.
    EXPECT_TRUE(ann.Warten([&] { return !ann.lobby->Verbindung().IRCTimer().isActive(); }));
}

// Before the server has taken the nick there is no room to open a table
// in: a click then would wait for an echo that cannot come. A server that
// takes the connection and never answers keeps the logon waiting.
TEST(Lobbyfenster, KeinEigenerTischVorDerAnmeldung) {
    QTcpServer stumm;
    ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost, 0));
    Spieler ann(stumm.serverPort(), "Ann");
    QPointer<Foyerfenster> foyer;
    bool nickGelesen = false;
    // The logon waits for the welcome inside the window; what the server
    // reads is the moment to look at the window from.
    QByteArray gelesen;
    QObject::connect(&stumm, &QTcpServer::newConnection, &stumm, [&] {
        QTcpSocket* c = stumm.nextPendingConnection();
        QObject::connect(c, &QTcpSocket::readyRead, c, [&, c] {
            gelesen += c->readAll();
            if (nickGelesen || !gelesen.contains("NICK Ann") || !foyer) return;
            nickGelesen = true;
            EXPECT_EQ(ann.L.IRCVerbindungSteht, -1);
            EXPECT_FALSE(foyer->cmdSelbstWarten()->isEnabled());
            foyer->close();
        });
    });
    Antworter a;
    a.Bei("frmIRCAnmeldung", [&](QWidget* w) {
        foyer = static_cast<Foyerfenster*>(w);
        EXPECT_FALSE(foyer->cmdSelbstWarten()->isEnabled());
    });
    ann.lobby->FoyerZeigen();
    EXPECT_TRUE(nickGelesen) << gelesen.toStdString();
    EXPECT_EQ(a.Anzahl("frmIRCAnmeldung"), 1);
    EXPECT_EQ(ann.t.Netz.IstServer, 0);
}

// The own table: the click only starts the step, and the window goes on
// while the server's echo is awaited; the echo closes the foyer with the
// table open, and a click that comes meanwhile opens nothing more. The
// foyer closed before the echo leaves the lobby without a table.
TEST(Lobbyfenster, EigenerTischNachDemKlick) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    ASSERT_TRUE(server.Starten()) << server.Bericht();
    Gastgeber zuschauer(server.Port(), "Zora");
    const struct {
        const char* name;
        const char* nick;
        bool schliessen;
    } faelle[] = {{"the server's echo", "Ann", false}, {"the foyer closed meanwhile", "Bea", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Spieler s(server.Port(), fall.nick);
        Antworter a;
        a.Bei("frmIRCAnmeldung", [&](QWidget* w) {
            auto* f = static_cast<Foyerfenster*>(w);
            // Logged on, with the lists in: the foyer's names and the
            // tables' round come as answers of their own, in either order,
            // and the button waits for the tables.
            ASSERT_TRUE(s.Warten([&] {
                return test::Hat(f->lstFoyer(), "Zora") && test::Hat(f->lstFoyer(), fall.nick) && s.L.Tischrunde > 0;
            }));
            ASSERT_TRUE(f->cmdSelbstWarten()->isEnabled());
            f->cmdSelbstWarten()->click();
            // The click has returned before the server could answer it.
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(s.t.Netz.IstServer, 0);
            EXPECT_FALSE(f->cmdSelbstWarten()->isEnabled());
            EXPECT_FALSE(f->cmdAbbruch()->isEnabled());
            EXPECT_EQ(f->StatusBar1()->currentMessage(), "Anmeldung im Raum...");
            if (fall.schliessen) {
                f->close();
                return;
            }
            // Should the button come back on, its click starts no second table.
            f->cmdSelbstWarten()->setEnabled(true);
            f->cmdSelbstWarten()->click();
        });
        s.lobby->FoyerZeigen();
        EXPECT_EQ(a.Anzahl("frmIRCAnmeldung"), 1);
        EXPECT_EQ(s.L.FoyerfensterOffen, 0);
        if (fall.schliessen) {
            EXPECT_EQ(s.t.Netz.IstServer, 0);
            EXPECT_EQ(s.t.Netz.LobbySpiel, 0);
            EXPECT_EQ(s.L.Abbruchmarke, Abbruch::Lobby);
            continue;
        }
        EXPECT_EQ(s.t.Netz.IstServer, -1);
        EXPECT_EQ(s.t.Netz.LobbySpiel, -1);
        EXPECT_EQ(s.L.Abbruchmarke, Abbruch::Keiner);
        // The foyer's chat goes on in the table's chat.
        EXPECT_NE(s.t.ports.chatverlauf->Text().find("Hallo Ann - Willkommen im Dozorudizo-Foyer!"), std::string::npos);
        // The others see the table.
        TischlisteAnfordern(zuschauer.t, zuschauer.dienste, *zuschauer.irc);
        EXPECT_TRUE(s.Warten([&] {
            const auto& l = zuschauer.L.Tischliste;
            return std::find(l.begin(), l.end(), "Tisch von Ann") != l.end();
        }));
    }
}

TEST(Lobbyfenster, MitspielwunschAntwortetSelbst) {
    Spieler host(0, "Hugo");
    host.lobby->chatfensterSichtbar = [] { return true; };
    Antworter a;
    struct {
        const char* name;
        std::function<void(Mitspielwunsch*)> antworten;
        int antwort;
        int ignorieren;
        bool notiz;
    } faelle[] = {
        {"yes, and the nick ignored from now on",
         [](Mitspielwunsch* d) {
             FensterFoto(d, "lobby_mitspielwunsch");
             d->Ignorierbox()->setChecked(true);
             d->Ja()->click();
         },
         -1, -1, false},
        {"Escape says no", [](Mitspielwunsch* d) { d->reject(); }, 0, 0, false},
        // The dialog's own time, made short: it answers no and leaves a note.
        {"left alone", [](Mitspielwunsch* d) { d->Uhr().start(1); }, 0, 0, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        host.t.ports.chatverlauf->Leeren();
        a.Bei("frmMitspielen", [&](QWidget* w) {
            auto* d = static_cast<Mitspielwunsch*>(w);
            EXPECT_EQ(d->windowTitle(), "Mitspielwunsch");
            EXPECT_EQ(d->Uhr().interval(), 65530);
            EXPECT_EQ(d->Ignorierbox()->text(), QString::fromUtf8("Ann bis zum nächsten Programmstart ignorieren"));
            // The buttons lie below the whole question.
            EXPECT_GT(d->Ja()->y(), d->Ignorierbox()->y() + d->Ignorierbox()->height() - 1);
            EXPECT_LE(d->Ja()->y() + d->Ja()->height(), d->height());
            // The check box shows its whole text.
            EXPECT_GE(d->Ignorierbox()->width(), d->Ignorierbox()->sizeHint().width());
            EXPECT_LE(d->Ignorierbox()->x() + d->Ignorierbox()->width(), d->width());
            f.antworten(d);
        });
        int ign = 0;
        const int antwort = host.lobby->MitspielwunschFragen(
            host.t, "Ann", "Ann möchte an Deinem Tisch mitspielen!\nAktzeptierst Du Ann als Mitspieler?", ign);
        EXPECT_EQ(antwort, f.antwort);
        EXPECT_EQ(ign, f.ignorieren);
        EXPECT_EQ(host.t.ports.chatverlauf->Text(),
                  f.notiz ? "\r\n<Online-Host> Ann wollte zwischenzeitlich mit Dir spielen!" : "");
    }
}

// The host's player answers the join questions with their own buttons and
// nothing else: a Return for the main window while a question stands, or
// after it was answered for an asker who had gone, answers nothing, and
// neither does Enter in the box itself. Cid, who asked while Ann's question
// stood, gets a question of his own and no answer until its button says so.
TEST(Lobbyfenster, NurDieKnoepfeDerFrageAntworten) {
    Spieler host(0, "Bob");
    Lobbywerte& L = host.L;
    L.FoyerfensterOffen = 0;
    host.t.Netz.IstServer = -1;
    host.t.Netz.LobbySpiel = -1;
    host.t.Einst.Serverport = 7011;
    host.t.Einst.Spielername[1] = "Bob";
    test::Gast(L, "Ann");
    test::Gast(L, "Cid");
    Mitteilungsschlange schlange;
    host.t.ports.mitteilungen = &schlange;
    test::Mitschrift aus;
    const Dienstwerte dienste;
    auto Empfangen = [&](const std::string& zeile) {
        Ereignisrahmen r(schlange.Lage(), "IRCTakt");
        std::string puffer = zeile;
        VerarbeiteIRCZeile(host.t, L, dienste, aus, puffer);
    };
    // Return, pressed and let go, as the window system and as a program
    // give it to the main window; then what it would bring has come.
    auto ReturnAnsHauptfenster = [&] {
        QTest::keyClick(host.haupt.windowHandle(), Qt::Key_Return);
        QTest::keyClick(&host.haupt, Qt::Key_Return);
        QApplication::postEvent(&host.haupt, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
        QApplication::postEvent(&host.haupt, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r"));
        EXPECT_TRUE(Nachgelaufen());
    };
    Antworter a;
    std::vector<std::string> gefragt;
    a.Bei("frmMitspielen", [&](QWidget* w) {
        auto* frage = static_cast<Mitspielwunsch*>(w);
        const std::string nick = frage->Ignorierbox()->text().left(3).toStdString();
        gefragt.push_back(nick);
        SCOPED_TRACE(nick);
        ReturnAnsHauptfenster();
        QTest::keyClick(frage, Qt::Key_Return);
        QTest::keyClick(frage, Qt::Key_Enter);
        EXPECT_TRUE(Nachgelaufen());
        EXPECT_TRUE(frage->isVisible()) << "a key answered the question";
        EXPECT_TRUE(aus.gesendet.empty());
        if (nick == "Ann") {
            // Cid asks while her question stands; she quits. Its yes then
            // reaches nobody.
            Empfangen(":Cid!c@h PRIVMSG Bob :LMXFMITSP\r\n");
            Empfangen(":Ann!a@h QUIT :weg\r\n");
            ReturnAnsHauptfenster();
            EXPECT_TRUE(frage->isVisible());
        }
        EXPECT_TRUE(aus.gesendet.empty());
        frage->Ja()->click();
    });
    // The word that Ann does not wait any more, with the main window's Return behind it.
    a.Bei("Lobbymeldung", [&](QWidget* w) {
        ReturnAnsHauptfenster();
        EXPECT_TRUE(w->isVisible());
        static_cast<QMessageBox*>(w)->buttons().first()->click();
    });

    Empfangen(":Ann!a@h PRIVMSG Bob :LMXFMITSP\r\n");
    ASSERT_TRUE(host.Warten([&] { return !aus.gesendet.empty() && !L.Anfragen.Offen() && !schlange.Zeigt(); }));
    EXPECT_EQ(gefragt, (std::vector<std::string>{"Ann", "Cid"}));
    EXPECT_EQ(a.Anzahl("Lobbymeldung"), 1);
    EXPECT_EQ(aus.gesendet, std::vector<std::string>{"PRIVMSG Cid LMXFOK192.0.2.7PORT7011"});
    // Nothing else comes of the keys.
    ReturnAnsHauptfenster();
    EXPECT_EQ(a.Anzahl("frmMitspielen"), 2);
    EXPECT_EQ(aus.gesendet.size(), 1u);
}

// The recipient options name whom a line goes to: a refill keeps the
// lists' selections by name, and a chosen nick who left the foyer makes the
// option fall back to the foyer before anything is sent to another.
TEST(Lobbyfenster, EmpfaengerBleibtBeimNamen) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    ASSERT_TRUE(server.Starten()) << server.Bericht();
    Spieler ann(server.Port(), "Ann");
    Rohgast hugo(server.Port(), "Hugo"), abe(server.Port(), "Abe"), bert(server.Port(), "Bert"), bob(server.Port(), "bob");
    ASSERT_TRUE(hugo.Betreten(ann, "+REVUVOFOYER,+REVUVO300"));
    ASSERT_TRUE(abe.Betreten(ann, "+REVUVOFOYER"));
    ASSERT_TRUE(bert.Betreten(ann, "+REVUVOFOYER"));
    ASSERT_TRUE(bob.Betreten(ann, "+REVUVOFOYER"));
    Antworter a;
    a.Bei("frmIRCAnmeldung", [&](QWidget* w) {
        auto* f = static_cast<Foyerfenster*>(w);
        ASSERT_TRUE(ann.Warten([&] { return test::Hat(f->lstSpieler(), "Tisch von Hugo") && test::Hat(f->lstFoyer(), "bob"); }));
        ASSERT_TRUE(test::Waehlen(f->lstFoyer(), "Bert"));
        f->optEmpfaenger(1)->click();
        EXPECT_EQ(f->cmdSenden()->text(), "An Bert");
        // Abe opens a table before Hugo's, Bert leaves: the rows move.
        abe.Senden("JOIN +REVUVO300");
        bert.Senden("QUIT");
        ASSERT_TRUE(ann.Warten([&] { return bert.sock.state() == QAbstractSocket::UnconnectedState; }));
        ann.L.IRCTakte = 100000;
        ASSERT_TRUE(ann.Warten([&] { return !test::Hat(f->lstFoyer(), "Bert") && test::Hat(f->lstSpieler(), "Tisch von Abe"); }));
        EXPECT_TRUE(f->optEmpfaenger(0)->isChecked());
        EXPECT_EQ(f->cmdSenden()->text(), "An Foyer");
        ASSERT_GE(f->lstFoyer()->Zeile(), 0);
        EXPECT_EQ(f->optEmpfaenger(1)->text(), f->lstFoyer()->Gewaehlt());
        EXPECT_TRUE(f->txtChat()->toPlainText().endsWith("*** Bert ist nicht mehr im Foyer. ***"));
        EXPECT_EQ(f->lstSpieler()->Gewaehlt(), "Tisch von Hugo");
        EXPECT_EQ(f->optEmpfaenger(2)->text(), "Tisch Hugo");

        // A line goes to the one its option names, and to him alone.
        f->optEmpfaenger(2)->click();
        f->txtSendetext()->setText("an den Tisch");
        f->cmdSenden()->click();
        ASSERT_TRUE(ann.Warten([&] { return hugo.empfangen.contains(" PRIVMSG Hugo :*CHATE*an_den_Tisch\r\n"); }));
        ASSERT_TRUE(test::Waehlen(f->lstFoyer(), "bob"));
        f->optEmpfaenger(1)->click();
        EXPECT_EQ(f->cmdSenden()->text(), "An bob");
        f->txtSendetext()->setText("nur an bob");
        f->cmdSenden()->click();
        ASSERT_TRUE(ann.Warten([&] { return bob.empfangen.contains(" PRIVMSG bob :*CHATE*nur_an_bob\r\n"); }));
        EXPECT_EQ(bob.empfangen.count(" PRIVMSG bob "), 1);
        EXPECT_FALSE(abe.empfangen.contains("PRIVMSG Abe"));
        f->close();
    });
    ann.lobby->FoyerZeigen();
}

// A private choice names a person, not a nick: it follows him under a new
// nick, falls back to the foyer (with a line that says so) the moment he
// quits, and one who takes his nick afterwards is another person. A chosen
// table that closes falls back to the foyer in the same way, never to
// another host's table; and with no table open a private choice stays.
TEST(Lobbyfenster, EmpfaengerFolgtDerPerson) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    ASSERT_TRUE(server.Starten()) << server.Bericht();
    Spieler ann(server.Port(), "Ann");
    Rohgast bert(server.Port(), "Bert"), bob(server.Port(), "bob"), hugo(server.Port(), "Hugo"), abe(server.Port(), "Abe");
    for (Rohgast* g : {&bert, &bob, &hugo, &abe}) ASSERT_TRUE(g->Betreten(ann, "+REVUVOFOYER"));
    std::unique_ptr<Rohgast> neuerBob;
    Antworter a;
    a.Bei("frmIRCAnmeldung", [&](QWidget* w) {
        auto* f = static_cast<Foyerfenster*>(w);
        auto Waehlen = [&](const QString& nick) {
            ASSERT_TRUE(test::Waehlen(f->lstFoyer(), nick));
            f->optEmpfaenger(1)->click();
        };
        auto Refresh = [&] {
            const int runde = ann.L.Tischrunde;
            ann.L.IRCTakte = 100000;
            return ann.Warten([&] { return ann.L.Tischrunde > runde; });
        };
        ASSERT_TRUE(ann.Warten([&] { return test::Hat(f->lstFoyer(), "Bert") && test::Hat(f->lstFoyer(), "Abe"); }));
        ASSERT_EQ(f->lstSpieler()->Zeilen(), 0);
        Waehlen("Bert");
        EXPECT_EQ(f->cmdSenden()->text(), "An Bert");
        // The tables' refresh with no table open leaves the private choice.
        ASSERT_TRUE(Refresh());
        EXPECT_TRUE(f->optEmpfaenger(1)->isChecked());
        EXPECT_EQ(f->cmdSenden()->text(), "An Bert");

        // Bert takes another nick: the choice goes with him.
        bert.Senden("NICK Bertram");
        ASSERT_TRUE(ann.Warten([&] { return test::Hat(f->lstFoyer(), "Bertram"); }));
        EXPECT_TRUE(f->optEmpfaenger(1)->isChecked());
        EXPECT_EQ(f->cmdSenden()->text(), "An Bertram");
        f->txtSendetext()->setText("noch da");
        f->cmdSenden()->click();
        ASSERT_TRUE(ann.Warten([&] { return bert.empfangen.contains(" PRIVMSG Bertram :*CHATE*noch_da\r\n"); }));

        // bob quits, and another takes his nick before any refresh.
        Waehlen("bob");
        EXPECT_EQ(f->cmdSenden()->text(), "An bob");
        bob.Senden("QUIT");
        ASSERT_TRUE(ann.Warten([&] { return f->optEmpfaenger(0)->isChecked(); }));
        EXPECT_TRUE(f->txtChat()->toPlainText().endsWith("*** bob ist nicht mehr im Foyer. ***"));
        EXPECT_EQ(f->cmdSenden()->text(), "An Foyer");
        neuerBob = std::make_unique<Rohgast>(server.Port(), "bob");
        ASSERT_TRUE(neuerBob->Betreten(ann, "+REVUVOFOYER"));
        ASSERT_TRUE(ann.Warten([&] { return test::Hat(f->lstFoyer(), "bob"); }));
        f->txtSendetext()->setText("an alle");
        f->cmdSenden()->click();
        ASSERT_TRUE(ann.Warten([&] { return neuerBob->empfangen.contains(" PRIVMSG +REVUVOFOYER :*CHATE*an_alle\r\n"); }));
        EXPECT_FALSE(neuerBob->empfangen.contains(" PRIVMSG bob "));

        // Two tables; Hugo's chosen closes: back to the foyer, not to Abe's.
        hugo.Senden("JOIN +REVUVO300");
        abe.Senden("JOIN +REVUVO300");
        ASSERT_TRUE(ann.Warten([&] { return abe.empfangen.contains(" 366 Abe +REVUVO300 "); }));
        ASSERT_TRUE(Refresh());
        ASSERT_EQ(f->lstSpieler()->Zeilen(), 2);
        ASSERT_TRUE(test::Waehlen(f->lstSpieler(), "Tisch von Hugo"));
        f->optEmpfaenger(2)->click();
        EXPECT_EQ(f->cmdSenden()->text(), "An Tisch Hugo");
        hugo.Senden("PART +REVUVO300");
        ASSERT_TRUE(Refresh());
        EXPECT_FALSE(test::Hat(f->lstSpieler(), "Tisch von Hugo"));
        EXPECT_TRUE(f->txtChat()->toPlainText().endsWith("*** Der Tisch von Hugo ist geschlossen. ***"));
        EXPECT_TRUE(f->optEmpfaenger(0)->isChecked());
        EXPECT_EQ(f->cmdSenden()->text(), "An Foyer");
        EXPECT_EQ(f->optEmpfaenger(2)->text(), "Tisch Abe");
        f->txtSendetext()->setText("wer spielt");
        f->cmdSenden()->click();
        ASSERT_TRUE(ann.Warten([&] { return abe.empfangen.contains(" PRIVMSG +REVUVOFOYER :*CHATE*wer_spielt\r\n"); }));
        EXPECT_FALSE(abe.empfangen.contains(" PRIVMSG Abe "));
        // Back from his table, Hugo is one of the foyer's people again.
        EXPECT_TRUE(test::Hat(f->lstFoyer(), "Hugo"));
        f->close();
    });
    ann.lobby->FoyerZeigen();
    EXPECT_EQ(a.Anzahl("frmIRCAnmeldung"), 1);
}

// A player at a table stays in the foyer's channel (the server takes his
// lines into the foyer only so) and joins his table's own channel: the
// foyer lists him as it lists a host, not among the free people, and a
// private line chosen for him is not sent; the chat says he is at a table.
// One who sits at a table when the program comes into the foyer is never
// listed as free, not even before the tables' own channels have answered.
TEST(Lobbyfenster, SpielerAmTischIstKeinFoyergast) {
    if (test::Ngircd::Programm().isEmpty()) GTEST_SKIP() << "ngircd is not installed";
    test::Ngircd server;
    ASSERT_TRUE(server.Starten()) << server.Bericht();
    Spieler ann(server.Port(), "Ann");
    Rohgast hugo(server.Port(), "Hugo"), kai(server.Port(), "Kai"), eve(server.Port(), "Eve");
    ASSERT_TRUE(hugo.Betreten(ann, "+REVUVOFOYER,+REVUVO300"));
    ASSERT_TRUE(kai.Betreten(ann, "+REVUVOFOYER"));
    Rohgast cora(server.Port(), "Cora");
    ASSERT_TRUE(cora.Betreten(ann, "+REVUVOFOYER,+REVUVOHugo"));
    // Outside the foyer's channel no line gets into it.
    ASSERT_TRUE(eve.Betreten(ann, "+REVUVOEVE"));
    eve.Senden("PRIVMSG +REVUVOFOYER :*CHATE*von_draussen");
    ASSERT_TRUE(ann.Warten([&] { return eve.empfangen.contains(" 404 Eve +REVUVOFOYER "); })) << eve.empfangen.toStdString();
    Antworter a;
    a.Bei("frmIRCAnmeldung", [&](QWidget* w) {
        auto* f = static_cast<Foyerfenster*>(w);
        bool coraFrei = false;
        // Whether rows came one by one or the list was filled anew.
        auto Nachsehen = [&] { coraFrei = coraFrei || test::Hat(f->lstFoyer(), "Cora"); };
        QObject::connect(f->lstFoyer()->model(), &QAbstractItemModel::rowsInserted, f, Nachsehen);
        QObject::connect(f->lstFoyer()->model(), &QAbstractItemModel::modelReset, f, Nachsehen);
        ASSERT_TRUE(ann.Warten([&] { return test::Hat(f->lstSpieler(), "Tisch von Hugo") && test::Hat(f->lstFoyer(), "Kai"); }));
        ASSERT_TRUE(test::Waehlen(f->lstFoyer(), "Kai"));
        f->optEmpfaenger(1)->click();
        EXPECT_EQ(f->cmdSenden()->text(), "An Kai");
        kai.Senden("JOIN +REVUVOHugo");
        ASSERT_TRUE(ann.Warten([&] { return kai.empfangen.contains(" 366 Kai +REVUVOHugo "); }));
        ann.L.IRCTakte = 100000;
        ASSERT_TRUE(ann.Warten([&] { return !test::Hat(f->lstFoyer(), "Kai"); }));
        EXPECT_TRUE(test::Hat(f->lstSpieler(), "Tisch von Hugo"));
        EXPECT_TRUE(f->txtChat()->toPlainText().endsWith(
            "*** Kai sitzt an einem Tisch; private Nachrichten aus dem Foyer erreichen ihn dort nicht. ***"));
        EXPECT_TRUE(f->optEmpfaenger(0)->isChecked());
        EXPECT_EQ(f->cmdSenden()->text(), "An Foyer");
        FensterFoto(f, "lobby_foyer_amtisch");
        // What is sent now goes to the foyer, where he reads it.
        f->txtSendetext()->setText("Hallo");
        f->cmdSenden()->click();
        ASSERT_TRUE(ann.Warten([&] { return kai.empfangen.contains(" PRIVMSG +REVUVOFOYER :*CHATE*Hallo\r\n"); }));
        EXPECT_FALSE(kai.empfangen.contains(" PRIVMSG Kai "));
        // Back from the table, he is a guest again.
        kai.Senden("PART +REVUVOHugo");
        ann.L.IRCTakte = 100000;
        ASSERT_TRUE(ann.Warten([&] { return test::Hat(f->lstFoyer(), "Kai"); }));
        EXPECT_FALSE(coraFrei);
        f->close();
    });
    ann.lobby->FoyerZeigen();
}

}  // namespace
}  // namespace dozo
