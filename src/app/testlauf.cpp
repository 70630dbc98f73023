#include "testlauf.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSettings>
#include <QTextStream>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "game/abfragen.h"
#include "game/ansage.h"
#include "game/bedienen.h"
#include "game/einwerfen.h"
#include "game/mitteilung.h"
#include "game/nachspiel.h"
#include "game/netzrolle.h"
#include "game/regelfelder.h"
#include "game/tisch.h"
#include "game/spielen.h"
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
#include "table/qtzeit.h"
#include "table/tischflaeche.h"

namespace dozo {

bool Neugestartet();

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
        // The guest asks the tables named here in turn, the next one after a refusal.
        tische_ = s.value("tisch").toString().split(',', Qt::SkipEmptyParts);
        annehmen_ = s.value("annehmen", "ja").toString() != "nein";
        adresse_ = s.value("adresse", "127.0.0.1").toString();
        bis_ = s.value("bis", "ende").toString();
        hand_ = s.value("hand", "nein").toString() == "ja";
        zurueck_ = s.value("zurueck", "nein").toString() == "ja";
        insFoyer_ = s.value("insfoyer", "nein").toString() == "ja";
        // A line typed into the foyer's chat box and sent, once the foyer's lists are in.
        foyerchat_ = s.value("foyerchat").toString();
        bleiben_ = s.value("bleiben", "nein").toString() == "ja";
        hilfe_ = s.value("hilfe", "nein").toString() == "ja";
        startdatei_ = s.value("startdatei").toString();
        nachlaufTakte_ = s.value("nachlauf", 1200).toInt();
        // How long the event loop stood still: every gap of a fine timer
        // past 10 ms is told, and the foyer's lists are told by their
        // counts alone (spelt out, a full foyer's would make gaps of their own).
        if (s.value("luecken", "nein").toString() == "ja") {
            zaehlen_ = true;
            luecke_.setTimerType(Qt::PreciseTimer);
            connect(&luecke_, &QTimer::timeout, this, [this] {
                const qint64 jetzt = uhr_.nsecsElapsed();
                if (zuletzt_ > 0 && jetzt - zuletzt_ > 10'000'000)
                    std::fprintf(stderr, "TESTLAUF luecke %.1f\n", static_cast<double>(jetzt - zuletzt_) / 1e6);
                zuletzt_ = jetzt;
            });
            uhr_.start();
            luecke_.start(2);
        }
        saat_ = static_cast<std::uint64_t>(qEnvironmentVariableIntValue("VELOR_TESTLAUF_SAAT"));
        // The program started again on the way back into the foyer: it logs
        // on by itself, reports the foyer it found and ends there.
        if (Neugestartet()) {
            rolle_ = "zurueck";
            bleiben_ = false;
            ergebnis_ += ".neu";
        }
        qApp->installEventFilter(this);
        connect(&zug_, &QTimer::timeout, this, &Testlauf::Takt);
        zug_.start(50);
        // The network timers as a test runs them: the same order, less waiting.
        n.Port().Pumpe().setInterval(40);
        n.Port().Begruessung().setInterval(300);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            // A window opened inside a socket's, timer's or IRC handler: a
            // fault the tests look for.
            if (const char* r = p_.tisch().ports.mitteilungen->Lage().Aktuell())
                std::fprintf(stderr, "TESTLAUF fenster im handler %s %s\n", r, qPrintable(o->objectName()));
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
        // A restarted program's dialog goes on by itself with the nick it kept.
        if (n == "frmNetzanmeldung") return Neugestartet() ? void() : Anmelden(static_cast<Netzanmeldung*>(w));
        if (n == "frmNetzinfo") return Druecken(w, QString::fromUtf8("&Schließen"));
        // A name the table has already: the player takes another one.
        if (n == "msg_spielername") {
            auto* d = static_cast<QInputDialog*>(w);
            Melden("name " + d->textValue());
            d->setTextValue(d->textValue() + "2");
            d->accept();
            return;
        }
        if (n == "frmAnmeldestatus") return;
        if (n == "frmIP") {
            auto* d = static_cast<IPDialog*>(w);
            d->Adresse()->setText(adresse_);
            d->Ok()->click();
            return;
        }
        if (n == "frmMitspielen") {
            Melden("anfrage " + static_cast<QDialog*>(w)->findChild<QLabel*>("Label1")->text().section(' ', 0, 0));
            if (annehmen_) static_cast<Mitspielwunsch*>(w)->Ja()->click();
            else if (auto* nein = w->findChild<QPushButton*>("Command2")) nein->click();
            return;
        }
        // The foyer is played from the tick, when its lists have come.
        if (n == "frmIRCAnmeldung" || n == "frmchat") return;
        // The results mailing closes by itself when it is done.
        if (n == "frmErgebnisse") return;
        // The host's rules come with the settings dialog open: the player has seen them.
        if (n == "einstellform") return Druecken(w, "&Abbrechen");  // the host's start follows the players, see Takt
        if (auto* box = qobject_cast<QMessageBox*>(w); box && n == "JaNein" &&
                                                        box->text().contains(QString::fromUtf8("zurück ins Foyer"))) {
            Melden("box " + QString(box->text()).replace('\n', ' '));
            return Druecken(w, zurueck_ ? "&Ja" : "&Nein");
        }
        // The questions of a game are answered as the computer player of
        // this seat would decide them, so that solos, throw-ins, marriages
        // and announcements come up between programs as at a computer seat.
        if (n == "msg_solo") return Druecken(w, SoloGewaehlt() > 0 ? "&Ja" : "&Nein");
        if (n == "solobox") return SoloAnsagen(w);
        if (n == "msg_jn") return Druecken(w, Einwerfen(w) ? "&Ja" : "&Nein");
        if (n == "JaNein") return Druecken(w, "&Nein");
        if (n == "rufbox") return Heiraten(w);
        if (n == "msg_zeitueberschreitung") return Druecken(w, "&Wiederholen");
        if (n == "Endbox") return Spielende(w);
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            Melden("box " + QString(box->text()).replace('\n', ' '));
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

    // A decision of the computer player of this seat. What it draws comes
    // from a source of the seat's own, seeded anew for each game from the
    // run's seed, the game and the seat: neither what the table drew
    // meanwhile (the deal, the other seats, the windows) nor the moment it
    // is asked changes it, so a party played again under its seed repeats.
    template <class Frage>
    auto AlsComputer(Frage frage) {
        Tisch& t = p_.tisch();
        if (gesaetFuer_ != t.Spielnummer) {
            gesaetFuer_ = t.Spielnummer;
            const auto sitz = static_cast<std::uint64_t>(Hostsitz(1));
            eigenerZufall_.Saeen((saat_ * 1000003 + static_cast<std::uint64_t>(t.Spielnummer)) * 8 + sitz);
        }
        struct Umgehaengt {
            Tisch& t;
            Zufall* vorher;
            ~Umgehaengt() { t.ports.zufall = vorher; }
        } umgehaengt{t, t.ports.zufall};
        t.ports.zufall = &eigenerZufall_;
        return frage(t);
    }

    // The solo the computer player would announce from this hand; its choice
    // weighs the solos in the deal itself, so the deal is put back after it.
    int SoloGewaehlt() {
        Tisch& t = p_.tisch();
        const auto blatt = t.Spielblatt;
        const int spielart = t.Spielart;
        soloTyp_ = AlsComputer([](Tisch& t) { return t.ports.computer->SoloWaehlen(t, 1); });
        t.Spielblatt = blatt;
        MaskenAufbauen(t);
        t.Spielart = spielart;
        if (soloTyp_ < 1 || soloTyp_ > 8) soloTyp_ = 0;
        return soloTyp_;
    }

    void SoloAnsagen(QWidget* w) {
        auto* option = w->findChild<QRadioButton*>(QString("Option3D1_%1").arg(soloTyp_));
        if (soloTyp_ > 0 && option && option->isEnabled()) {
            option->click();
            std::fprintf(stderr, "TESTLAUF solo %d\n", soloTyp_);
            if (auto* k = w->findChild<QPushButton*>("kn_solo_ansagen")) return k->click();
        }
        if (auto* k = w->findChild<QPushButton*>("kn_kein_solo")) k->click();
    }

    // A throw-in question: its kind by the words of the question.
    bool Einwerfen(QWidget* w) {
        int art = KeinEinwurf;
        for (QLabel* l : w->findChildren<QLabel*>()) {
            const QString text = l->text();
            if (!text.startsWith("Sie haben")) continue;
            if (text.contains("Neunen!")) art = NeunenEinwurf;
            else if (text.contains(QString::fromUtf8("Könige!"))) art = KoenigeEinwurf;
            else if (text.contains(QString::fromUtf8("Trümpfe!"))) art = ArmutEinwurf;
        }
        const bool ja = art != KeinEinwurf && AlsComputer([art](Tisch& t) { return ComputerWirftEin(t, 1, art); });
        if (ja) std::fprintf(stderr, "TESTLAUF einwurf %d\n", art);
        return ja;
    }

    void Heiraten(QWidget* w) {
        const int b = AlsComputer([](Tisch& t) { return t.ports.computer->HochzeitEntscheiden(t, 1); });
        if (auto* o = w->findChild<QRadioButton*>(QString("opt_ausruf_%1").arg(b)); o && o->isEnabled()) o->click();
        if (auto* k = w->findChild<QPushButton*>("kn_ok")) k->click();
    }

    // Before its card the seat announces as its computer player would: once
    // per trick it is asked, through the menu items a player uses.
    bool Ansagen() {
        Tisch& t = p_.tisch();
        const int stich = t.Spielnummer * 100 + t.FertigeStiche;
        if (stich == angesagtBei_) return false;
        angesagtBei_ = stich;
        Hauptfenster& f = p_.fenster();
        if (QAction* a = f.Aktion("m_kontra_geben");
            a && a->isEnabled() && KontraReErlaubt(t, 1) == -1 &&
            AlsComputer([](Tisch& t) { return t.ports.computer->KontraReEntscheiden(t, 1); }) == -1) {
            std::fprintf(stderr, "TESTLAUF ansage kontra/re\n");
            QTimer::singleShot(0, a, &QAction::trigger);
            return true;
        }
        if (LimitErlaubt(t, 1) == -1 && t.LimitAngesagt != -1) {
            const int r = AlsComputer([](Tisch& t) { return t.ports.computer->LimitEntscheiden(t, 1); });
            if (r >= 0 && r <= 3)
                if (QAction* a = f.Aktion(QString("m_unter%1").arg(r * 30)); a && a->isEnabled()) {
                    std::fprintf(stderr, "TESTLAUF ansage limit %d\n", r * 30);
                    QTimer::singleShot(0, a, &QAction::trigger);
                    return true;
                }
        }
        return false;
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
        // The player presses F1 a moment after the setup closed, while his
        // client is still on its way to a seat; once.
        if (hilfe_ && art == Startart::Client) {
            hilfe_ = false;
            QTimer::singleShot(200, this, [this] {
                QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : &p_.fenster();
                std::fprintf(stderr, "TESTLAUF taste F1 %s\n", qPrintable(w->window()->objectName()));
                QKeyEvent taste(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
                QApplication::sendEvent(w, &taste);
            });
        }
    }

    // Seat l of this program in the host's numbers.
    int Hostsitz(int l) const {
        const Tisch& t = p_.tisch();
        if (!ClientGewaehlt(t)) return l;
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
        // What the settlement made of the game, per host seat: the kind of
        // game, each seat's party, trick eyes and the points credited.
        std::array<int, 5> partei{}, augen{}, gutschrift{};
        for (int l = 1; l <= 4; ++l) {
            const auto h = static_cast<std::size_t>(Hostsitz(l));
            partei[h] = t.Abrechnung.Parteien[static_cast<std::size_t>(l)];
            augen[h] = t.Spieler[l].Stichaugen;
            gutschrift[h] = t.Abrechnung.Punkte[static_cast<std::size_t>(l)];
        }
        Melden(QString("wertung %1 art %2 solo %3 parteien %4 %5 %6 %7 augen %8 %9 %10 %11 gutschrift %12 %13 %14 %15")
                   .arg(gespielt_)
                   .arg(t.Spielart)
                   .arg(t.SoloSpiel == -1 ? 1 : 0)
                   .arg(partei[1]).arg(partei[2]).arg(partei[3]).arg(partei[4])
                   .arg(augen[1]).arg(augen[2]).arg(augen[3]).arg(augen[4])
                   .arg(gutschrift[1]).arg(gutschrift[2]).arg(gutschrift[3]).arg(gutschrift[4]));
        // The rules this copy played the game by, as the INI file names
        // them: scripts/partien.py checks that each variant's are in force.
        QStringList regeln;
        for (const Regelfeld& f : Regelfelder)
            if (f.schluessel && f.netz.platz >= 0) regeln << QString("%1=%2").arg(f.schluessel).arg(t.Einst.*f.feld);
        std::fprintf(stderr, "TESTLAUF regeln %d %s\n", gespielt_, qPrintable(regeln.join(' ')));
        std::array<int, 5> punkte{};
        for (int l = 1; l <= 4; ++l)
            punkte[static_cast<std::size_t>(Hostsitz(l))] = t.Mitspieler[static_cast<std::size_t>(l)].Gesamtpunkte;
        if (LobbytischOffen(t)) Melden(QString("servermenue ") + (n_.Port().ServermenueOeffnen(true) ? "ja" : "nein"));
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
        // A request runs on after its click; once it has ended, a foyer
        // still open was refused, and the next table is asked.
        if (!gefragterTisch_.isEmpty()) {
            if (l_.Werte().EigeneAnfrage.Wartet() || QApplication::activeModalWidget() != f) return;
            if (f->isVisible() && !ClientGewaehlt(p_.tisch())) {
                Melden("abgelehnt " + gefragterTisch_);
                ++naechsterTisch_;
                foyerGeklickt_ = false;
            }
            gefragterTisch_.clear();
            return;
        }
        if (foyerGeklickt_ || QApplication::activeModalWidget() != f) return;
        if (!foyerchat_.isEmpty() && f->lstFoyer()->Zeilen() > 0) {
            Melden("foyerchat " + foyerchat_);
            f->txtSendetext()->setText(foyerchat_);
            foyerchat_.clear();
            QTimer::singleShot(0, f->cmdSenden(), &QPushButton::click);
            return;
        }
        if (rolle_ == "zurueck") {
            if (f->lstFoyer()->Zeilen() == 0) return;
            foyerGeklickt_ = true;
            Melden("foyer tische " + Liste(f->lstSpieler()) + " leute " + Liste(f->lstFoyer()));
            Schreiben();
            QTimer::singleShot(0, f->cmdAbbruch(), &QPushButton::click);
            fertig_ = true;
            return;
        }
        if (rolle_ == "gastgeber") {
            if (!f->cmdSelbstWarten()->isEnabled() || f->lstFoyer()->Zeilen() == 0) return;
            foyerGeklickt_ = true;
            Melden("foyer tische " + Liste(f->lstSpieler()) + " leute " + Liste(f->lstFoyer()));
            QTimer::singleShot(0, f->cmdSelbstWarten(), &QPushButton::click);
            return;
        }
        if (naechsterTisch_ >= tische_.size()) return;
        const QString tisch = tische_[naechsterTisch_];
        const int treffer = f->lstSpieler()->Suchen("Tisch von " + tisch);
        if (treffer < 0 || !f->cmdAnmelden()->isEnabled()) return;
        foyerGeklickt_ = true;
        if (naechsterTisch_ == 0) Melden("foyer tische " + Liste(f->lstSpieler()) + " leute " + Liste(f->lstFoyer()));
        f->lstSpieler()->Waehlen(treffer);
        QTimer::singleShot(0, f->cmdAnmelden(), [this, knopf = f->cmdAnmelden(), tisch] {
            gefragterTisch_ = tisch;
            knopf->click();
        });
    }

    static QString Liste(const Zeilenliste* l) {
        QStringList s;
        for (int i = 0; i < l->Zeilen(); ++i) s << l->Text(i);
        return s.join(',');
    }

    // The own cards of the first deal, once the table shows them.
    bool Ausgeteilt() {
        Tisch& t = p_.tisch();
        if (!Netzspiel(t) || !p_.fenster().Flaeche().HaendeGezeigt()) return false;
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
        for (const QString& z : QString::fromStdString(p_.tisch().ports.chatverlauf->Text()).split("\r\n", Qt::SkipEmptyParts))
            if (z.startsWith('<')) s << "chat " << z << "\n";
        f.close();
        QFile::remove(ergebnis_);
        f.rename(ergebnis_);
    }

    void Takt() {
        Tisch& t = p_.tisch();
        if (++takte_ % 40 == 0)
            std::fprintf(stderr, "TESTLAUF stand netz %d stand %d spieler %d amzug %d spiel %d stiche %d aktiv %s fenster %s puffer %s\n",
                         Netzspiel(t) ? -1 : 0, t.Netz.Sitzungsstand, t.Netz.SpielerVerbunden, t.AmZug, t.Spielnummer,
                         t.FertigeStiche,
                         QApplication::activeModalWidget() ? qPrintable(QApplication::activeModalWidget()->objectName()) : "-",
                         QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "-",
                         n_.Port().Empfangspuffer(1).substr(0, 40).c_str());
        // The seat names as this copy shows them, in the host's seat numbers
        // (a person's with a star), and its own host seat, each time they change.
        if (Netzspiel(t)) {
            QStringList plaetze(4);
            for (int l = 1; l <= 4; ++l) {
                const int h = Hostsitz(l);
                if (h < 1 || h > 4) continue;
                QString name = QString::fromStdString(t.Einst.Spielername[static_cast<std::size_t>(l)]);
                name.replace(' ', '_');
                plaetze[h - 1] = QString("%1:%2%3").arg(h).arg(name).arg(
                    t.Mitspieler[static_cast<std::size_t>(l)].IstComputer == 0 ? "*" : "");
            }
            const QString sitze = QString("%1 %2").arg(ClientGewaehlt(t) ? t.Netz.EigenerServerSitz : 1).arg(plaetze.join(' '));
            if (sitze != gezeigteSitze_) {
                gezeigteSitze_ = sitze;
                std::fprintf(stderr, "TESTLAUF sitze %s\n", qPrintable(sitze));
            }
        }
        // The table chat's new lines, for a test that waits on them; also
        // once the history is full and drops a line for each new one.
        const QString neu = QString::fromStdString(t.ports.chatverlauf->Seit(gezeigterChat_));
        for (const QString& z : neu.split("\r\n", Qt::SkipEmptyParts))
            std::fprintf(stderr, "TESTLAUF chat %s\n", qPrintable(z));
        if (t.FertigeStiche != gemeldeteStiche_) {
            // Progress for the test that watches: game and trick count.
            gemeldeteStiche_ = t.FertigeStiche;
            if (gemeldeteStiche_ > 0) std::fprintf(stderr, "TESTLAUF stiche %d %d\n", gespielt_ + 1, gemeldeteStiche_);
        }
        // A chat line, typed and sent as a player does, once play is under way.
        if (!chat_.isEmpty() && gemeldeteStiche_ >= 1 && gespielt_ == 0)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<Chatfenster*>(w); c && c->isVisible()) {
                    if (insFoyer_)
                        if (auto* k = c->findChild<QCheckBox*>("chkFoyer")) k->setChecked(true);
                    c->Eingabe()->setEditText(chat_);
                    c->Abschicken()->click();
                    chat_.clear();
                }
        if (fertig_) {
            // The host gives its players a moment to see the last card, then
            // closes the table; a client ends when its host is gone.
            ++nachlauf_;
            // A client told to stay waits for its host's end and the question it brings.
            if ((!ClientGewaehlt(t) && nachlauf_ > 60 && !bleiben_) || nachlauf_ > nachlaufTakte_)
                p_.SubPrgBeenden(-1);
            return;
        }
        if (Wartefenster* w = n_.Warteanzeige(); w && w->isVisible() && HostGewaehlt(t)) {
            // A test that orders the start itself names a file: the host
            // starts only once it is there.
            // It starts as its player would: once the players it waits for
            // have given their names, unless one of them is choosing
            // another. A connection that keeps silent holds nothing; the
            // start closes it.
            const bool freigegeben = startdatei_.isEmpty() || QFile::exists(startdatei_);
            if (freigegeben && n_.Port().AlleBegruesst()) {
                int benannt = 1;
                bool waehlt = false;
                for (int s = 2; s <= 4; ++s) {
                    if (t.Mitspieler[s].IstComputer == 0 && !n_.Port().Namenlos(s)) ++benannt;
                    waehlt = waehlt || n_.Port().Waehlt(s);
                }
                if (benannt >= spieler_ && !waehlt) w->Starten()->click();
            }
            return;
        }
        if (Foyerfenster* f = l_.Foyer(); f && f->isVisible()) {
            // The foyer's lists each time they change, for a test that waits on them.
            const QString listen =
                zaehlen_ ? QString("tische %1 leute %2 knopf %3")
                               .arg(f->lstSpieler()->Zeilen())
                               .arg(f->lstFoyer()->Zeilen())
                               .arg(f->cmdSelbstWarten()->isEnabled() ? 1 : 0)
                         : "tische " + Liste(f->lstSpieler()) + " leute " + Liste(f->lstFoyer()) +
                               (f->cmdSelbstWarten()->isEnabled() ? " knopf" : "");
            if (listen != gezeigteListen_ || f != gezeigtesFoyer_) {
                gezeigteListen_ = listen;
                gezeigtesFoyer_ = f;
                std::fprintf(stderr, "TESTLAUF foyerlisten %s\n", qPrintable(listen));
            }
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
        if (ClientGewaehlt(t) && t.Netz.ZugFreigegeben == 0) return;
        // Only while the game waits for this seat, not from a pause in the
        // middle of a step that has already handed it the turn: the game,
        // not the clock, fixes what the seat sees when it decides.
        if (auto* z = dynamic_cast<QtZeit*>(t.ports.zeit); z && z->Wartet()) return;
        if (Ansagen()) return;
        // The card the computer player would play here, else the first that follows suit.
        int karte = AlsComputer([](Tisch& t) { return ZugkarteWaehlen(t); });
        if (!KarteErlaubt(t, karte)) karte = ErsteErlaubteKarte(t);
        if (karte == 0) return;
        // Clicked from the event loop, not from this tick: the card may run
        // the whole rest of the game, end box included.
        QTimer::singleShot(0, this, [this, karte] { emit p_.fenster().Flaeche().KarteGeklickt(karte); });
    }

    Programm& p_;
    Netztisch& n_;
    Lobby& l_;
    QString art_, name_, host_, ergebnis_, rolle_, adresse_, bis_, chat_, startdatei_, foyerchat_;
    QStringList tische_;
    QString gefragterTisch_;  // the table asked, until its request has ended
    QString gezeigteSitze_;   // the seat names as last printed
    QString gezeigteListen_;  // the foyer's lists as last printed, and its window
    QPointer<Foyerfenster> gezeigtesFoyer_;
    qsizetype naechsterTisch_ = 0;
    bool annehmen_ = true;
    bool foyerGeklickt_ = false, hand_ = false, handGemeldet_ = false;
    int spieler_ = 2, spiele_ = 2, gespielt_ = 0, nachlauf_ = 0, takte_ = 0, gemeldeteStiche_ = 0;
    int soloTyp_ = 0, angesagtBei_ = -1;
    bool fertig_ = false;
    bool zurueck_ = false, bleiben_ = false, insFoyer_ = false, hilfe_ = false;
    std::uint64_t gezeigterChat_ = 0;  // the chat history's mark of what was printed
    int nachlaufTakte_ = 1200;
    bool zaehlen_ = false;
    QTimer luecke_;
    QElapsedTimer uhr_;
    qint64 zuletzt_ = 0;
    QStringList protokoll_;
    QTimer zug_;
    std::uint64_t saat_ = 0;
    SaatZufall eigenerZufall_;
    int gesaetFuer_ = -1;  // the game the seat's source was seeded for
};

}  // namespace

bool Neugestartet() { return qEnvironmentVariableIntValue("VELOR_TESTLAUF_NEU") == 1; }

bool TestlaufGewuenscht() { return !qEnvironmentVariableIsEmpty("VELOR_TESTLAUF"); }

void TestlaufOptionen(Startoptionen& o) {
    // The pauses run faster; every deadline shrinks with them, so a run that
    // waits on a real server (the lobby's) keeps them whole ("zeitfaktor" 1).
    QSettings s(qEnvironmentVariable("VELOR_TESTLAUF"), QSettings::IniFormat);
    o.zeitfaktor = s.value("zeitfaktor", 0.25).toDouble();
    o.mitTon = false;
    o.saat = static_cast<std::uint64_t>(qEnvironmentVariableIntValue("VELOR_TESTLAUF_SAAT") + 1);
    // The restart into the foyer: the new program is marked as such, and its
    // process number is left beside the result file for the test to end it.
    const QString pidDatei = s.value("ergebnis").toString() + ".pid";
    o.neuStarten = [pidDatei](const QString& programm) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELOR_TESTLAUF_NEU", "1");
        p.setProcessEnvironment(env);
        p.setProgram(programm);
        qint64 pid = 0;
        if (!p.startDetached(&pid)) return false;
        QFile f(pidDatei);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(pid));
        return true;
    };
}

void TestlaufVorbereiten(Programm& p, Netztisch& n, Lobby& l) {
    new Testlauf(p, n, l, qEnvironmentVariable("VELOR_TESTLAUF"));
}

}  // namespace dozo
