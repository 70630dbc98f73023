// Pictures of the network table's windows: the new-partie dialog in each
// mode and while it connects, the network hint, the waiting window of a
// host, a client and a lobby table, the chat window, the address dialog.
// How to run: main.cpp.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <memory>
#include <utility>

#include "foto.h"
#include "game/tisch.h"
#include "hilfen.h"
#include "net/chat.h"
#include "net/fenster/netzinfo.h"
#include "netzfenster.h"
#include "settings/registrierung.h"

namespace dozo {
namespace {

using fotos::Foto;
using netzfenster::Adressen;
using netzfenster::Chatrahmen;
using netzfenster::IPRahmen;
using netzfenster::Programmrahmen;
using netzfenster::ToterPort;
using netzfenster::Warterahmen;

// The blocks below each build their own frames, so one picture's windows and settings do not reach
// the next.
TEST(Netzfotos, DieFensterDesNetztisches) {
    {
        Programmrahmen p;
        Anmeldeumgebung u = p.Umgebung();
        // The internet check always succeeds for the first dialog. The second dialog, q, keeps its
        // frame's unchanged environment for the picture named without internet.
        u.internet = [](Netzanmeldung&) { return true; };
        auto d = p.Dialog(u);
        const std::pair<Startart, const char*> arten[] = {{Startart::Lokal, "anmeldung_lokal"},
                                                          {Startart::Internet, "anmeldung_internet"},
                                                          {Startart::Server, "anmeldung_server"},
                                                          {Startart::Client, "anmeldung_client"}};
        for (const auto& [art, name] : arten) {
            // Each option is clicked in turn on one dialog. Only the client option also gets an
            // address, so its field shows filled.
            d->Option(art)->click();
            if (art == Startart::Client) d->Adresse()->setText("Tisch von Grete [IP=192.168.178.20]");
            Foto(d.get(), name);
        }
        Programmrahmen q;
        auto ohne = q.Dialog(q.Umgebung());
        Foto(ohne.get(), "anmeldung_ohne_internet");
    }
    {
        // While the client's connection is attempted.
        Programmrahmen p;
        // Port and registry entry are set before Dialog() is called, so the dialog is built with
        // them.
        p.t.Einst.Serverport = ToterPort();
        p.reg.Schreiben("Netzhinweis", "nein");
        auto d = p.Dialog(p.Umgebung());
        d->Option(Startart::Client)->click();
        d->Adresse()->setText("192.168.178.20");
        // The address is not reached: the dialog waits in its attempt, as
        // the status line says, until it is cancelled.
        QObject::connect(d->findChild<QStatusBar*>("StatusBar"), &QStatusBar::messageChanged, d.get(),
                         [&](const QString& text) {
                             // messageChanged also fires when the status line is cleared. Empty
                             // text is skipped so the picture is taken only while a message shows.
                             if (text.isEmpty()) return;
                             // Deferred to the event loop, so the new status text is drawn before
                             // the grab and the cancel click does not run inside the signal.
                             QTimer::singleShot(0, d.get(), [&] {
                                 Foto(d.get(), "anmeldung_verbinden");
                                 d->Abbrechen()->click();
                             });
                         });
        // The connection above must exist before this click, since the status message follows from
        // it.
        d->Ok()->click();
    }
    {
        Antworter boxen;
        // Antworter acts on the window with this object name. The handler grabs the dialog and
        // accepts it, which closes it.
        boxen.Bei("frmNetzinfo", [](QWidget* w) {
            Foto(w, "netzinfo");
            static_cast<QDialog*>(w)->accept();
        });
        EigenerOrdner ordner;
        Tisch t;
        Registrierung reg("Velor Dozorudizo");
        NetzinfoZeigen(t, reg, nullptr);
    }
    {
        // The first argument is true only for the client frame, the second only for the lobby
        // frame. Names written into the table show only after NamenZeigen.
        Warterahmen r(false);
        r.t.Einst.Spielername[3] = "Grete";
        r.w->NamenZeigen();
        Foto(r.w.get(), "wartefenster_host");
        Warterahmen c(true);
        // Index 0 stays empty; seats are 1 to 4.
        c.t.Einst.Spielername = {"", "Grete", "Computer1", "Hans", "Computer3"};
        c.w->NamenZeigen();
        Foto(c.w.get(), "wartefenster_client");
        Warterahmen l(false, true);
        l.t.Einst.Spielername[2] = "Grete";
        l.w->NamenZeigen();
        l.w->activateWindow();
        Foto(l.w.get(), "wartefenster_lobby");
    }
    {
        Chatrahmen r;
        ChatfensterZeigen(*r.f);
        // The lines are added through the table r.t after the window is shown.
        for (const char* z : {"*** Willkommen in der Dozorudizo-Runde ***", "*** Grete hat sich angemeldet ***",
                              "<Grete> Hallo und Gut Blatt!", "<Hans> Bin gleich wieder da",
                              "<Otto> Noch warten oder anfangen?"})
            ChatZeileAnhaengen(r.t, z);
        r.f->Eingabe()->setEditText("Gut gespielt!");
        Foto(r.f.get(), "chatfenster");
    }
    {
        IPRahmen r;
        auto d = r.Dialog(Adressen);
        Foto(d.get(), "ipdialog");
    }
}

}  // namespace
}  // namespace dozo
