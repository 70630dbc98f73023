// The table's chat window at a lobby table: the foyer beside the table's
// chat, the own lines copied into the foyer, the table information by a
// double-click, and the network-only layout once the lobby is left.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <map>

#include "game/tisch.h"
#include "lobby/runde.h"
#include "lobby/lobbywerte.h"
#include "hilfen.h"
#include "lobby/befehle.h"
#include "lobby/fenster/quelle.h"
#include "lobby/lobbyhilfen.h"
#include "lobby/nachrichten.h"
#include "net/chat.h"
#include "net/fenster/chatfenster.h"

namespace dozo {
namespace {

struct Tischchat {
    EigenerOrdner ordner;
    Tisch t;
    Lobbywerte L;
    // What the lobby lists in the chat window, kept as the lobby keeps it:
    // the foyer's people, then "(" + host + ")" for each table, each in
    // the order given.
    Reihe Chatliste;
    Reihenquelle quelle{Chatliste};
    std::map<std::string, std::uint64_t> nummern;
    void Liste(const std::vector<std::string>& eintraege) {
        for (const auto& [text, nr] : nummern)
            if (std::find(eintraege.begin(), eintraege.end(), text) == eintraege.end()) Chatliste.Entfernen(nr);
        for (std::size_t i = 0; i < eintraege.size(); ++i) {
            const std::string& e = eintraege[i];
            const std::uint64_t nr = nummern.emplace(e, nummern.size() + 1).first->second;
            Chatliste.Setzen(nr, e[0] == '(' ? 1 : 0, i + 1, e);
        }
    }
    Dienstwerte dienste;
    Chat chat{t};
    QWidget haupt;
    // What goes out on the lobby's connection.
    test::Mitschrift irc;
    std::vector<std::string> insFoyer, tischinfos;
    // What the copy into the foyer answers: empty when it went out.
    std::string foyerHinweis;
    bool verbunden = true;

    explicit Tischchat(bool host, bool lobby) {
        test::ImFoyer(L);
        t.Einst.Spielername[1] = "Anna";
        t.Netz.Netzspiel = -1;
        t.Netz.IstServer = host ? -1 : 0;
        t.Netz.IstClient = host ? 0 : -1;
        t.Netz.LobbySpiel = lobby ? -1 : 0;
        haupt.resize(600, 400);
        haupt.show();
    }
    Chatlobby Anbindung() {
        Chatlobby c;
        c.verbunden = [this] { return verbunden; };
        // As the program's: sent on a standing connection, else the note.
        c.befehl = [this](const std::string& z) {
            if (verbunden && irc.Senden(t, z)) return std::string();
            return NichtGesendetZeile(z, verbunden, false);
        };
        c.listenAnfordern = [this] { ListenAnfordern(t, dienste, irc); };
        c.insFoyer = [this](const std::string& z) {
            insFoyer.push_back(z);
            return foyerHinweis;
        };
        c.tischinfo = [this](const std::string& n) { tischinfos.push_back(n); };
        c.chatOffen = [this] { return L.LobbyChatOffen == -1; };
        c.chatOffenSetzen = [this](bool offen) { L.LobbyChatOffen = offen ? -1 : 0; };
        c.ignorieren = [this](bool an) { L.ChatIgnorieren = an ? -1 : 0; };
        c.foyerliste = [this] { return &quelle; };
        return c;
    }
};

TEST(Tischchatfenster, DieLobbyAnsichtFolgtDemTischUndDerLobby) {
    struct Fall {
        const char* name;
        bool host, lobby;
        bool liste, insFoyer, ignorieren;
    };
    const Fall faelle[] = {
        {"lobby host", true, true, true, true, true},
        {"lobby client", false, true, true, true, false},
        {"local host", true, false, false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Tischchat c(f.host, f.lobby);
        c.t.ports.chatverlauf->Ersetzen("\r\nHallo Anna - Willkommen im Dozorudizo-Foyer! \r\n<Bert> Hallo und Gut Blatt!");
        c.Liste({"Zora", "Bert", "(Hugo)", "(Anna)"});
        Chatfenster w(c.t, c.chat, nullptr, &c.haupt, c.Anbindung());
        ChatfensterZeigen(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        if (!qEnvironmentVariableIsEmpty("DOZO_FOTOORDNER")) {
            EXPECT_TRUE(w.grab().save(qEnvironmentVariable("DOZO_FOTOORDNER") + "/chat_" +
                                      QString(f.name).replace(' ', '_') + ".png"));
        }
        EXPECT_EQ(w.Lobbylayout(), f.lobby);
        EXPECT_EQ(w.Foyerliste()->isVisible(), f.liste);
        EXPECT_EQ(w.findChild<QLabel*>("Label1")->isVisible(), f.liste);
        EXPECT_EQ(w.InsFoyer()->isVisible(), f.insFoyer);
        EXPECT_EQ(w.Ignorieren()->isVisible(), f.ignorieren);
        // The host copies its lines into the foyer by default, a client not.
        if (f.lobby) {
            EXPECT_EQ(w.InsFoyer()->isChecked(), f.host);
        }
        EXPECT_EQ(c.L.LobbyChatOffen, f.lobby ? -1 : 0);
        // Nothing lies outside the window or over another control.
        const QRect innen = w.rect();
        for (QWidget* k : {static_cast<QWidget*>(w.Verlauf()), static_cast<QWidget*>(w.Eingabe()),
                           static_cast<QWidget*>(w.Abschicken())})
            EXPECT_TRUE(innen.contains(k->geometry())) << k->objectName().toStdString();
        if (f.liste) {
            EXPECT_FALSE(w.Verlauf()->geometry().intersects(w.Foyerliste()->geometry()));
            EXPECT_TRUE(innen.contains(w.Foyerliste()->geometry()));
            EXPECT_TRUE(innen.contains(w.InsFoyer()->geometry()));
        }
        if (f.ignorieren) {
            // The host's tick keeps the foyer's lines away.
            w.Ignorieren()->click();
            EXPECT_EQ(c.L.ChatIgnorieren, -1);
        }
        w.Schliessen();
    }
}

TEST(Tischchatfenster, EigeneZeilenInsFoyerUndTischinfoPerDoppelklick) {
    Tischchat c(true, true);
    Chatfenster w(c.t, c.chat, nullptr, &c.haupt, c.Anbindung());
    ChatfensterZeigen(w);
    // The names the lobby asked for when the window came.
    EXPECT_EQ(c.irc.gesendet, (std::vector<std::string>{"NAMES +REVUVO300", "NAMES +REVUVOFOYER"}));
    c.irc.gesendet.clear();
    c.Liste({"Zora", "Bert", "(Hugo)"});
    w.FoyerlisteZeigen();
    ASSERT_EQ(w.Foyerliste()->Zeilen(), 3);

    w.Eingabe()->setEditText("Hallo ihr alle");
    w.Abschicken()->click();
    EXPECT_EQ(c.insFoyer, (std::vector<std::string>{"Hallo ihr alle"}));
    EXPECT_TRUE(QString::fromStdString(c.t.ports.chatverlauf->Text()).endsWith("<Anna> Hallo ihr alle"));
    // A paste of several lines is one line at the table: the own line and
    // the foyer's copy are the line the others get.
    w.Eingabe()->setEditText("Eins\r\nZwei\nDrei");
    w.Abschicken()->click();
    EXPECT_EQ(c.insFoyer.back(), "Eins  Zwei Drei");
    EXPECT_TRUE(QString::fromStdString(c.t.ports.chatverlauf->Text()).endsWith("\r\n<Anna> Eins  Zwei Drei"))
        << c.t.ports.chatverlauf->Text();
    c.insFoyer.pop_back();
    // A copy the foyer did not get is said after the own line.
    c.foyerHinweis = "*** Nicht gesendet: Die Zeile ist zu lang für IRC. ***";
    w.Eingabe()->setEditText("zu lang");
    w.Abschicken()->click();
    EXPECT_TRUE(QString::fromStdString(c.t.ports.chatverlauf->Text())
                    .endsWith(QString::fromUtf8("<Anna> zu lang\r\n*** Nicht gesendet: Die Zeile ist zu lang für IRC. ***")))
        << c.t.ports.chatverlauf->Text();
    c.foyerHinweis.clear();
    c.insFoyer.pop_back();
    // A command for the server goes there alone, and shows as typed.
    w.Eingabe()->setEditText("irc:WHOIS Zora");
    w.Abschicken()->click();
    EXPECT_EQ(c.irc.gesendet, (std::vector<std::string>{"WHOIS Zora"}));
    EXPECT_EQ(c.insFoyer.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(c.t.ports.chatverlauf->Text()).endsWith("<Anna> irc:WHOIS Zora"));
    // Unticked, or with the lobby gone, the foyer hears nothing.
    w.InsFoyer()->setChecked(false);
    w.Eingabe()->setEditText("nur der Tisch");
    w.Abschicken()->click();
    w.InsFoyer()->setChecked(true);
    c.verbunden = false;
    w.Eingabe()->setEditText("auch nur der Tisch");
    w.Abschicken()->click();
    w.Eingabe()->setEditText("irc:QUIT");
    w.Abschicken()->click();
    EXPECT_EQ(c.insFoyer.size(), 1u);
    EXPECT_EQ(c.irc.gesendet.size(), 1u);
    // The command that did not go out says so, as in the foyer.
    EXPECT_TRUE(QString::fromStdString(c.t.ports.chatverlauf->Text())
                    .endsWith("<Anna> irc:QUIT\r\n*** Nicht gesendet: Es besteht keine Verbindung zum IRC-Server. ***"))
        << c.t.ports.chatverlauf->Text();

    // A double-click on a table asks its host; on a person, nothing.
    for (int zeile : {0, 2}) {
        w.Foyerliste()->Waehlen(zeile);
        emit w.Foyerliste()->doubleClicked(w.Foyerliste()->currentIndex());
    }
    EXPECT_EQ(c.tischinfos, (std::vector<std::string>{"Hugo"}));

    // The lobby is left: the window goes back to the table's chat alone.
    c.t.Netz.LobbySpiel = 0;
    c.L.LobbyChatOffen = 0;
    w.Anordnen();
    EXPECT_FALSE(w.Foyerliste()->isVisible());
    EXPECT_FALSE(w.InsFoyer()->isVisible());
    EXPECT_FALSE(w.Ignorieren()->isVisible());
    EXPECT_TRUE(w.rect().contains(w.Abschicken()->geometry()));
    w.Schliessen();
}

// The foyer list beside the table's chat follows the lobby's list row by
// row: who stays keeps his row's item, the chosen entry stays chosen while
// it is there, and nothing is chosen once it went.
TEST(Tischchatfenster, FoyerlisteZeileFuerZeile) {
    Tischchat c(true, true);
    Chatfenster w(c.t, c.chat, nullptr, &c.haupt, c.Anbindung());
    ChatfensterZeigen(w);
    Zeilenliste* liste = w.Foyerliste();
    c.Liste({"Zora", "Bert", "Eve", "(Hugo)"});
    w.FoyerlisteZeigen();
    liste->Waehlen(1);
    const QPersistentModelIndex zora(liste->model()->index(0, 0));
    const QPersistentModelIndex bert(liste->model()->index(1, 0));
    const struct {
        const char* name;
        std::vector<std::string> neu;
        const char* gewaehlt;  // nullptr: none
    } schritte[] = {
        {"one came, one went", {"Zora", "Bert", "Kai", "(Hugo)", "(Ida)"}, "Bert"},
        {"the chosen one went", {"Zora", "Kai", "(Hugo)", "(Ida)"}, nullptr},
        {"the order changed", {"Kai", "Zora"}, nullptr},
    };
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.name);
        c.Liste(s.neu);
        w.FoyerlisteZeigen();
        const std::vector<std::string> gezeigt = test::Zeilentexte(liste);
        EXPECT_EQ(gezeigt, s.neu);
        if (s.gewaehlt) {
            ASSERT_TRUE(bert.isValid());
            EXPECT_EQ(liste->currentIndex(), QModelIndex(bert));
        } else {
            EXPECT_EQ(liste->Zeile(), -1);
        }
        if (gezeigt.front() == "Zora") {
            EXPECT_EQ(zora.row(), 0);
        }
    }
    w.Schliessen();
}

TEST(Tischchatfenster, DieFoyerzeileTraegtDenTischDesClients) {
    Tisch t;
    Lobbywerte L;
    const Dienstwerte d;
    test::ImFoyer(L);
    t.Netz.IstServer = -1;
    EXPECT_EQ(FoyerzeileVomTisch(t, L, d, "Gut Blatt!"), "PRIVMSG +REVUVOFOYER *CHATE*Gut_Blatt!");
    t.Netz.IstServer = 0;
    t.Netz.IstClient = -1;
    L.Tischgastgeber = "Hugo";
    EXPECT_EQ(FoyerzeileVomTisch(t, L, d, "Gut Blatt!"), "PRIVMSG +REVUVOFOYER *CHATE*(Am_Tisch_Hugo)_Gut_Blatt!");
    // A blank in the host's name would end the message at the server.
    L.Tischgastgeber = "Ann Kurz";
    EXPECT_EQ(FoyerzeileVomTisch(t, L, d, "Gut Blatt!"), "PRIVMSG +REVUVOFOYER *CHATE*(Am_Tisch_Ann_Kurz)_Gut_Blatt!");
}

}  // namespace
}  // namespace dozo
