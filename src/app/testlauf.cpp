#include "testlauf.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QComboBox>
#include <QRadioButton>
#include <QSettings>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

#include "game/mensch.h"
#include "game/nachspiel.h"
#include "game/tisch.h"
#include "net/fenster/chatfenster.h"
#include "lobby/fenster/foyer.h"
#include "lobby/fenster/lobby.h"
#include "lobby/fenster/mitspielen.h"
#include "net/fenster/ipdialog.h"
#include "net/fenster/netzanmeldung.h"
#include "app/netztisch.h"
#include "net/fenster/wartefenster.h"
#include "net/netzport.h"
#include "table/hauptfenster.h"
#include "table/programm.h"
#include "table/tischflaeche.h"

namespace dozo {

namespace {

void Druecken(QWidget* w, const QString& text) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisible() && b->isEnabled()) {
            b->click();
            return;
        }
}

class Testlauf : public QObject {
public:
    Testlauf(Programm& p, Netztisch& n, Lobby& l, const QString& datei) : p_(p), n_(n), l_(l) {
        QSettings s(datei, QSettings::IniFormat);
        art_ = s.value("art", "lokal").toString();
        name_ = s.value("name", "Tester").toString();
        host_ = s.value("host", "127.0.0.1").toString();
        spieler_ = s.value("spieler", 2).toInt();
        spiele_ = s.value("spiele", 2).toInt();
        ergebnis_ = s.value("ergebnis").toString();
        chat_ = s.value("chat").toString();
        rolle_ = s.value("rolle", "gastgeber").toString();
        tisch_ = s.value("tisch").toString();
        adresse_ = s.value("adresse", "127.0.0.1").toString();
        bis_ = s.value("bis", "ende").toString();
        hand_ = s.value("hand", "nein").toString() == "ja";
        qApp->installEventFilter(this);
        connect(&zug_, &QTimer::timeout, this, &Testlauf::Takt);
        zug_.start(50);
        // The network timers as a test runs them: the same order, less waiting.
        n.Port().Pumpe().setInterval(40);
        n.Port().Begruessung().setInterval(300);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            QPointer<QWidget> w(static_cast<QWidget*>(o));
            QTimer::singleShot(0, this, [this, w] {
                if (w && w->isVisible()) Antworten(w);
            });
        }
        return false;
    }

private:
    void Melden(const QString& zeile) {
        std::fprintf(stderr, "TESTLAUF meldung %s\n", qPrintable(zeile));
        protokoll_ << zeile;
    }

    void Antworten(QWidget* w) {
        const QString n = w->objectName();
        std::fprintf(stderr, "TESTLAUF fenster %s\n", qPrintable(n));
        Tisch& t = p_.tisch();
        if (n == "Willkommen") return Druecken(w, "&Weiter");
        if (n == "frmNetzanmeldung") return Anmelden(static_cast<Netzanmeldung*>(w));
        if (n == "frmNetzinfo") return Druecken(w, QString::fromUtf8("&Schließen"));
        if (n == "frmAnmeldestatus") return;
        if (n == "frmIP") {
            auto* d = static_cast<IPDialog*>(w);
            d->Adresse()->setText(adresse_);
            d->Ok()->click();
            return;
        }
        if (n == "frmMitspielen") {
            Melden("anfrage " + static_cast<QDialog*>(w)->findChild<QLabel*>("Label1")->text().section(' ', 0, 0));
            static_cast<Mitspielwunsch*>(w)->Ja()->click();
            return;
        }
        // The foyer is played from the tick, when its lists have come.
        if (n == "frmIRCAnmeldung" || n == "frmchat") return;
        // The results mailing closes by itself when it is done.
        if (n == "frmErgebnisse") return;
        // The host's rules come with the settings dialog open: the player has seen them.
        if (n == "einstellform") return Druecken(w, "&Abbrechen");  // the host's start follows the players, see Takt
        if (n == "msg_solo" || n == "msg_jn" || n == "JaNein") return Druecken(w, "&Nein");
        if (n == "rufbox") {
            if (auto* k = w->findChild<QPushButton*>("kn_ok")) k->click();
            return;
        }
        if (n == "msg_zeitueberschreitung") return Druecken(w, "&Wiederholen");
        if (n == "Endbox") return Spielende(w);
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            Melden("box " + box->text().replace('\n', ' '));
            if (QAbstractButton* b = box->defaultButton()) b->click();
            else if (!box->buttons().isEmpty()) box->buttons().first()->click();
            return;
        }
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isModal()) {
            if (auto* k = d->findChild<QPushButton*>("kn_ok")) k->click();
            else d->accept();
        }
        (void)t;
    }

    void Anmelden(Netzanmeldung* d) {
        d->Name()->setText(name_);
        const Startart art = art_ == "server"     ? Startart::Server
                             : art_ == "client"   ? Startart::Client
                             : art_ == "internet" ? Startart::Internet
                                                  : Startart::Lokal;
        d->Option(art)->click();
        if (art == Startart::Client) d->Adresse()->setText(host_);
        d->Ok()->click();
    }

    // Seat l of this program in the host's numbers.
    int Hostsitz(int l) const {
        const Tisch& t = p_.tisch();
        if (t.Netz.IstClient != -1) return l;
        for (int h = 1; h <= 4; ++h)
            if (t.Netz.SitzUmrechnung[static_cast<std::size_t>(h)] == l) return h;
        return 0;
    }

    void Spielende(QWidget* box) {
        Tisch& t = p_.tisch();
        ++gespielt_;
        for (int n = 1; n <= t.FertigeStiche && n <= 12; ++n) {
            const Stichansicht a = StichBeschreiben(t, n);
            const Stichprotokoll& pr = t.Protokoll[static_cast<std::size_t>(n)];
            std::array<int, 5> karte{};
            for (int l = 1; l <= 4; ++l) karte[static_cast<std::size_t>(Hostsitz(l))] = a.KarteBeiSitz[static_cast<std::size_t>(l)];
            Melden(QString("stich %1 %2 aus %3 an %4 karten %5 %6 %7 %8")
                       .arg(gespielt_)
                       .arg(n)
                       .arg(Hostsitz(pr.ProtokollAusspieler))
                       .arg(Hostsitz(pr.ProtokollGewinner))
                       .arg(karte[1])
                       .arg(karte[2])
                       .arg(karte[3])
                       .arg(karte[4]));
        }
        std::array<int, 5> punkte{};
        for (int l = 1; l <= 4; ++l)
            punkte[static_cast<std::size_t>(Hostsitz(l))] = t.Mitspieler[static_cast<std::size_t>(l)].Gesamtpunkte;
        Melden(QString("punkte %1 %2 %3 %4 %5").arg(gespielt_).arg(punkte[1]).arg(punkte[2]).arg(punkte[3]).arg(punkte[4]));
        if (gespielt_ < spiele_) {
            if (auto* k = box->findChild<QPushButton*>("Entscheidung1")) k->click();
            return;
        }
        Schreiben();
        fertig_ = true;
    }

    // The foyer: the host opens its table once it may; the guest asks to
    // join the table it was told of once that shows.
    void ImFoyer(Foyerfenster* f) {
        if (foyerGeklickt_ || QApplication::activeModalWidget() != f) return;
        if (rolle_ == "gastgeber") {
            if (!f->cmdSelbstWarten()->isEnabled() || f->lstFoyer()->count() == 0) return;
            foyerGeklickt_ = true;
            Melden("foyer tische " + Liste(f->lstSpieler()) + " leute " + Liste(f->lstFoyer()));
            QTimer::singleShot(0, f->cmdSelbstWarten(), &QPushButton::click);
            return;
        }
        const auto treffer = f->lstSpieler()->findItems("Tisch von " + tisch_, Qt::MatchExactly);
        if (treffer.isEmpty() || !f->cmdAnmelden()->isEnabled()) return;
        foyerGeklickt_ = true;
        Melden("foyer tische " + Liste(f->lstSpieler()) + " leute " + Liste(f->lstFoyer()));
        f->lstSpieler()->setCurrentItem(treffer.first());
        QTimer::singleShot(0, f->cmdAnmelden(), &QPushButton::click);
    }

    static QString Liste(QListWidget* l) {
        QStringList s;
        for (int i = 0; i < l->count(); ++i) s << l->item(i)->text();
        return s.join(',');
    }

    // The own cards of the first deal, once the table shows them.
    bool Ausgeteilt() {
        Tisch& t = p_.tisch();
        if (t.Netz.Netzspiel != -1 || !p_.fenster().Flaeche().HaendeGezeigt()) return false;
        QStringList karten;
        for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1); ++i)
            if (t.Platz(i).Kartenort == ImBlatt && t.Platz(i).Kartencode != 0)
                karten << QString::number(t.Platz(i).Kartencode);
        if (karten.size() != t.LetzterSlot(1) - t.ErsterSlot(1) + 1) return false;
        Melden(QString("ausgeteilt sitz %1 spieler %2 karten %3")
                   .arg(Hostsitz(1))
                   .arg(QString::fromStdString(t.Einst.Spielername[1]))
                   .arg(karten.join(',')));
        return true;
    }

    void Schreiben() {
        QFile f(ergebnis_ + ".tmp");
        if (!f.open(QIODevice::WriteOnly)) return;
        QTextStream s(&f);
        for (const QString& z : protokoll_) s << z << "\n";
        // The players' lines of the table chat as this program shows them.
        for (const QString& z : QString::fromStdString(p_.tisch().Netz.Chatverlauf).split("\r\n", Qt::SkipEmptyParts))
            if (z.startsWith('<')) s << "chat " << z << "\n";
        f.close();
        QFile::remove(ergebnis_);
        f.rename(ergebnis_);
    }

    void Takt() {
        Tisch& t = p_.tisch();
        if (++takte_ % 40 == 0)
            std::fprintf(stderr, "TESTLAUF stand netz %d stand %d spieler %d amzug %d spiel %d stiche %d aktiv %s fenster %s puffer %s\n",
                         t.Netz.Netzspiel, t.Netz.Sitzungsstand, t.Netz.SpielerVerbunden, t.AmZug, t.Spielnummer,
                         t.FertigeStiche,
                         QApplication::activeModalWidget() ? qPrintable(QApplication::activeModalWidget()->objectName()) : "-",
                         QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "-",
                         t.Netz.Empfangspuffer[1].substr(0, 40).c_str());
        if (t.FertigeStiche != gemeldeteStiche_) {
            // Progress for the test that watches: game and trick count.
            gemeldeteStiche_ = t.FertigeStiche;
            if (gemeldeteStiche_ > 0) std::fprintf(stderr, "TESTLAUF stiche %d %d\n", gespielt_ + 1, gemeldeteStiche_);
        }
        // A chat line, typed and sent as a player does, once play is under way.
        if (!chat_.isEmpty() && gemeldeteStiche_ >= 1 && gespielt_ == 0)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<Chatfenster*>(w); c && c->isVisible()) {
                    c->Eingabe()->setEditText(chat_);
                    c->Abschicken()->click();
                    chat_.clear();
                }
        if (fertig_) {
            // The host gives its players a moment to see the last card, then
            // closes the table; a client ends when its host is gone.
            ++nachlauf_;
            if ((t.Netz.IstClient != -1 && nachlauf_ > 60) || nachlauf_ > 1200) p_.SubPrgBeenden(-1);
            return;
        }
        if (Wartefenster* w = n_.Warteanzeige(); w && w->isVisible() && t.Netz.IstServer == -1) {
            if (t.Netz.SpielerVerbunden >= spieler_ && n_.Port().AlleBegruesst()) {
                bool namen = true;
                for (int s = 2; s <= 4; ++s)
                    namen = namen && (t.Mitspieler[s].IstComputer != 0 || t.Einst.Spielername[s].rfind("Computer", 0) != 0);
                if (namen) w->Starten()->click();
            }
            return;
        }
        if (Foyerfenster* f = l_.Foyer(); f && f->isVisible()) {
            ImFoyer(f);
            return;
        }
        if ((bis_ == "austeilen" || hand_) && !handGemeldet_ && QApplication::activeModalWidget() == nullptr)
            handGemeldet_ = Ausgeteilt();
        if (bis_ == "austeilen") {
            if (handGemeldet_) {
                Schreiben();
                fertig_ = true;
            }
            return;
        }
        if (QApplication::activeModalWidget() != nullptr) return;
        if (t.AmZug != 1 || t.StichKartenzahl >= 4 || !p_.fenster().Flaeche().HaendeGezeigt()) return;
        for (int i = t.ErsterSlot(1); i <= t.LetzterSlot(1); ++i)
            if (t.Platz(i).Kartenort == ImBlatt && BedienpflichtPruefen(t, i) == 0) {
                // Clicked from the event loop, not from this tick: the card may
                // run the whole rest of the game, end box included.
                QTimer::singleShot(0, this, [this, i] { emit p_.fenster().Flaeche().KarteGeklickt(i); });
                return;
            }
    }

    Programm& p_;
    Netztisch& n_;
    Lobby& l_;
    QString art_, name_, host_, ergebnis_, rolle_, tisch_, adresse_, bis_, chat_;
    bool foyerGeklickt_ = false, hand_ = false, handGemeldet_ = false;
    int spieler_ = 2, spiele_ = 2, gespielt_ = 0, nachlauf_ = 0, takte_ = 0, gemeldeteStiche_ = 0;
    bool fertig_ = false;
    QStringList protokoll_;
    QTimer zug_;
};

}  // namespace

bool TestlaufGewuenscht() { return !qEnvironmentVariableIsEmpty("VELOR_TESTLAUF"); }

void TestlaufOptionen(Startoptionen& o) {
    // The pauses run faster; every deadline shrinks with them, so a run that
    // waits on a real server (the lobby's) keeps them whole ("zeitfaktor" 1).
    QSettings s(qEnvironmentVariable("VELOR_TESTLAUF"), QSettings::IniFormat);
    o.zeitfaktor = s.value("zeitfaktor", 0.25).toDouble();
    o.mitTon = false;
    o.saat = static_cast<std::uint64_t>(qEnvironmentVariableIntValue("VELOR_TESTLAUF_SAAT") + 1);
}

void TestlaufVorbereiten(Programm& p, Netztisch& n, Lobby& l) {
    new Testlauf(p, n, l, qEnvironmentVariable("VELOR_TESTLAUF"));
}

}  // namespace dozo
