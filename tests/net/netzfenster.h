#pragma once
// The network table's windows in the frames their tests and their picture
// run set up: the new-partie dialog with a table, the settings store and real
// sockets, and a host that takes the connection and stays silent; the
// waiting window; the address dialog; the chat window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/tisch.h"
#include "hilfen.h"
#include "lobby/prozess.h"
#include "net/anmeldung.h"
#include "net/chat.h"
#include "net/fenster/chatfenster.h"
#include "net/fenster/ipdialog.h"
#include "net/fenster/netzanmeldung.h"
#include "net/fenster/wartefenster.h"
#include "net/netzport.h"
#include "netzhilfen.h"
#include "settings/dienste.h"
#include "settings/registrierung.h"
#include "table/qtzeit.h"

namespace dozo::netzfenster {

inline quint16 FreiesPortpaar() {
    const int p = test::FreiesPortpaar();
    if (p == 0) ADD_FAILURE() << "no free pair of ports";
    return static_cast<quint16>(p);
}

// A port of 127.0.0.1 on which nobody listens: claimed for this program,
// and outside the range the system gives to other sockets.
inline quint16 ToterPort() { return FreiesPortpaar(); }

// The program around the new-partie dialog: a table, the settings store,
// the real sockets, and counters for what the dialog reaches outside itself.
struct Programmrahmen {
    Programmrahmen() {
        t.ports.anzeige = &anzeige;
        t.ports.zeit = &zeit;
        t.Einst.Spielername = {"", "Hans", "Computer1", "Computer2", "Computer3"};
        t.Einst.Serverport = FreiesPortpaar();
        haupt.setObjectName("hfo");
        haupt.resize(640, 480);
        haupt.show();
        // The dialog itself waits for the player, as in the program.
        boxen.Bei("frmNetzanmeldung", [](QWidget*) {});
        // Left over from the partie before: the dialog starts afresh.
        t.Netz.IstServer = -1;
        t.Netz.IstClient = -1;
    }
    ~Programmrahmen() {
        netz.AllesSchliessen();
        chat.AllesSchliessen();
    }
    Anmeldeumgebung Umgebung() {
        Anmeldeumgebung u;
        u.netz = &netz;
        u.chat = &chat;
        u.reg = &reg;
        u.einstellungen = [this] { ++einstellungen; };
        u.timerStarten = [this] { ++timerGestartet; };
        u.timerStoppen = [this] { ++timerGestoppt; };
        u.netzhinweis = [this] {
            ++hinweise;
            reihenfolge << "hinweis";
        };
        return u;
    }
    // The dialog shown as the game start shows it, answering its boxes.
    std::unique_ptr<Netzanmeldung> Dialog(Anmeldeumgebung u) {
        auto d = std::make_unique<Netzanmeldung>(t, std::move(u), &haupt);
        d->open();
        return d;
    }
    void BoxenMitschreiben() {
        boxen.Bei("msg_anmeldung", [this](QWidget* w) {
            auto* b = static_cast<QMessageBox*>(w);
            texte.push_back(b->text().toStdString());
            symbole << b->icon();
            b->button(QMessageBox::Ok)->click();
        });
    }

    EigenerOrdner ordner;
    Tisch t;
    test::Zeuge anzeige;
    QtZeit zeit{&t.BeendenAngefordert};
    Registrierung reg{"Velor Dozorudizo"};
    NetzPort netz{t};
    Chat chat{t};
    QWidget haupt;
    Antworter boxen;
    std::vector<std::string> texte;
    QList<QMessageBox::Icon> symbole;
    QStringList reihenfolge;
    int hinweise = 0, einstellungen = 0, timerGestartet = 0, timerGestoppt = 0;
};

// The label that names the field.
inline QLabel* Beschriftung(QWidget* d, QWidget* feld) {
    for (QLabel* l : d->findChildren<QLabel*>())
        if (l->buddy() == feld) return l;
    return nullptr;
}

// A host whose game port takes the connection and says nothing, while its
// chat port does not answer.
struct StummerHost {
    StummerHost() : port(FreiesPortpaar()) {
        EXPECT_TRUE(server.listen(QHostAddress("127.0.0.1"), port));
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            angenommen = server.nextPendingConnection();
            if (beiVerbindung) beiVerbindung();
        });
    }
    // Whether the game connection taken is closed again (waits for it a while).
    bool Getrennt() {
        if (!angenommen) return false;
        if (angenommen->state() == QAbstractSocket::UnconnectedState) return true;
        QSignalSpy zu(angenommen, &QAbstractSocket::disconnected);
        return zu.wait(3000);
    }
    quint16 port;
    QTcpServer server;
    QTcpSocket* angenommen = nullptr;
    std::function<void()> beiVerbindung;
};

// The waiting window's commands, counted.
struct Zaehlbefehle : Wartebefehle {
    int ende = 0, boss = 0, angehalten = 0;
    bool lobby = false;
    void ProgrammEnde() override { ++ende; }
    void Boss() override { ++boss; }
    void LobbyAnhalten() override { ++angehalten; }
    bool LobbyOffen() const override { return lobby; }
};

struct Warterahmen {
    explicit Warterahmen(bool client, bool lobby = false) {
        t.ports.anzeige = &anzeige;
        t.Netz.LobbySpiel = lobby ? -1 : 0;
        t.Netz.Netzspiel = -1;
        t.Netz.IstServer = client ? 0 : -1;
        t.Netz.IstClient = client ? -1 : 0;
        t.Einst.Spielername = {"", "Hans", "Computer1", "Computer2", "Computer3"};
        haupt.setObjectName("hfo");
        haupt.resize(640, 480);
        haupt.show();
        b.lobby = lobby;
        w = std::make_unique<Wartefenster>(t, b, &haupt);
        w->show();
    }
    std::vector<QString> Sitze() const {
        std::vector<QString> s;
        for (int i = 1; i <= 4; ++i) s.push_back(w->Sitz(i)->text());
        return s;
    }
    Tisch t;
    test::Zeuge anzeige;
    Zaehlbefehle b;
    QWidget haupt;
    std::unique_ptr<Wartefenster> w;
};

inline const std::vector<LokaleAdresse> Adressen = {
    {"localhost", "127.0.0.1"},          {"fritz.box", "192.168.178.20"}, {"", "10.1.2.3"},
    {"router.example.net", "203.0.113.5"}, {"", "100.64.0.9"},           {"", "169.254.7.7"},
    {"", "198.51.100.7"},                 {"", "172.20.0.1"},
};

struct IPRahmen {
    IPRahmen() {
        boxen.Bei("frmIP", [](QWidget*) {});
        haupt.setObjectName("hfo");
        haupt.resize(640, 480);
        haupt.show();
    }
    std::unique_ptr<IPDialog> Dialog(const std::vector<LokaleAdresse>& a) {
        auto d = std::make_unique<IPDialog>(t, dienste, a, &haupt);
        d->open();
        return d;
    }
    Tisch t;
    Dienstwerte dienste;
    QWidget haupt;
    Antworter boxen;
};

// The entries of a list box.
inline QStringList Eintraege(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

struct Chatrahmen : test::Zeuge {
    Chatrahmen() {
        t.ports.anzeige = this;
        t.ports.chatverlauf = &chat.Verlauf();
        t.Einst.Spielername = {"", "Hans", "Grete", "Otto", "Computer3"};
        t.Netz.Netzspiel = -1;
        t.Netz.IstServer = -1;
        haupt.setObjectName("hfo");
        haupt.resize(640, 480);
        haupt.show();
        f = std::make_unique<Chatfenster>(t, chat, &reg, &haupt);
    }
    EigenerOrdner ordner;
    Tisch t;
    Registrierung reg{"Velor Dozorudizo"};
    Chat chat{t};
    QWidget haupt;
    std::unique_ptr<Chatfenster> f;
};

}  // namespace dozo::netzfenster
