#include "table/programm.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "computer/rechner.h"
#include "game/abrechnung.h"
#include "game/ansage.h"
#include "game/befehle.h"
#include "game/mensch.h"
#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/start.h"
#include "game/tisch.h"
#include "settings/dienste.h"
#include "settings/optionen.h"
#include "settings/profil.h"
#include "table/anschluesse.h"
#include "table/boxen.h"
#include "table/hauptfenster.h"
#include "table/hilfe.h"
#include "table/kartenbilder.h"
#include "table/mitteilungen.h"
#include "table/symbolbilder.h"
#include "table/pfade.h"
#include "table/programmwerte.h"
#include "table/qtzeit.h"
#include "settings/registrierung.h"
#include "table/stichanz.h"
#include "table/tischflaeche.h"
#include "table/ton.h"
#include "table/willkommen.h"
#include "table/text.h"

namespace dozo {

namespace {

// Window positions are kept in twips, as the store always held them.
constexpr int TwipsProPixel = 15;
// The window's size when nothing is stored (its outer size 703 x 553 less
// the frame of a usual title bar and border).
constexpr QSize Standardgroesse{695, 515};

[[noreturn]] void SofortBeenden(int code) {
    // Nothing may run after the shutdown: no destructor, no frame of a wait
    // that would return into the game. What must last is written already.
    std::fflush(nullptr);
    std::_Exit(code);
}

// The computer players' reasons in explanation mode: a box that holds up the
// game, the main window's caption, and the hidden reason label.
class Fenstererklaerung : public Erklaerung {
public:
    explicit Fenstererklaerung(Hauptfenster& f) : f_(f) {}
    void Meldung(Kanal kanal, const std::string&, const std::string&, const std::string& text) override {
        switch (kanal) {
            case Kanal::Box: {
                QMessageBox box(QMessageBox::NoIcon, U(Programmtitel), U(text), QMessageBox::Ok, &f_);
                box.exec();
                break;
            }
            case Kanal::Titel: f_.setWindowTitle(U(text)); break;
            case Kanal::Label: label_ = text; break;
            case Kanal::Piep: QApplication::beep(); break;
        }
    }

private:
    Hauptfenster& f_;
    std::string label_;
};

}  // namespace

QRect AufBildschirm(const QRect& f, const QList<QRect>& bildschirme) {
    if (bildschirme.isEmpty()) return f;
    // The title bar is what the user needs to drag the window: a good piece
    // of it must lie on some screen.
    const QRect titel(f.left(), f.top(), f.width(), 20);
    for (const QRect& s : bildschirme) {
        const QRect teil = s.intersected(titel);
        if (teil.height() > 0 && teil.width() >= std::min(40, f.width())) return f;
    }
    const QRect& s = bildschirme.first();
    QRect r(f.topLeft(), f.size().boundedTo(s.size()));
    r.moveLeft(std::clamp(r.left(), s.left(), s.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), s.top(), s.bottom() + 1 - r.height()));
    return r;
}

struct Programm::Teile {
    explicit Teile(const Startoptionen& o)
        : optionen(o),
          zeit(&t.BeendenAngefordert, [this] { return !fenster.isVisible(); }, o.zeitfaktor),
          reg(QString::fromStdString(Programmtitel)),
          fenster(t, bilder, &programm),
          erklaerung(fenster) {}
    Startoptionen optionen;
    Tisch t;
    SaatZufall zufall;
    QtZeit zeit;
    Rechner rechner;
    Registrierung reg;
    // The online services' settings beside the store that holds them.
    Dienstwerte dienste;
    Programmwerte programm;
    Kartenbilder bilder;
    Hauptfenster fenster;
    Fenstererklaerung erklaerung;
    Mitteilungsschlange mitteilungen;
    std::unique_ptr<Ton> ton;
    std::unique_ptr<Einstellzugang> einstellungen;
    std::unique_ptr<Partiezugang> partie;
};

Programm::Programm(Startoptionen o) : d_(std::make_unique<Teile>(o)) {
    // The icon of every window of the program (a dialog takes the main
    // window's, which is the application's), and the name of the desktop
    // entry that menus and task bars match the windows with: the program's
    // reverse-DNS identity, its Wayland app id. On X11 they match the window
    // class, which stays velor-dozorudizo (StartupWMClass), as do the
    // settings' folders.
    QApplication::setWindowIcon(Programmsymbol());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.velor_dozorudizo.velor_dozorudizo"));
    if (!d_->optionen.prozessBeenden) d_->optionen.prozessBeenden = dozo::SofortBeenden;
    if (!d_->optionen.neuStarten)
        d_->optionen.neuStarten = [](const QString& p) { return QProcess::startDetached(p, {}); };
    Tisch& t = d_->t;
    d_->ton = o.mitTon ? std::unique_ptr<Ton>(std::make_unique<QtTon>(&d_->zeit)) : std::make_unique<Ton>();
    t.ports.ton = d_->ton.get();
    t.ports.zufall = &d_->zufall;
    t.ports.zeit = &d_->zeit;
    t.ports.computer = &d_->rechner;
    t.ports.anzeige = &d_->fenster;
    t.ports.erklaerung = &d_->erklaerung;
    t.ports.mitteilungen = &d_->mitteilungen;
    BefehleVerbinden();
}

Programm::~Programm() {
    // The settings command goes before the window that still points at it.
    d_->fenster.EinstellungenAnschliessen(nullptr);
}

void Programm::EinstellungenEinsetzen(std::unique_ptr<Einstellzugang> e) {
    Hauptfenster& f = d_->fenster;
    d_->einstellungen = std::move(e);
    f.EinstellungenAnschliessen(d_->einstellungen.get());
    f.Verbinden("m_regeln", [this] { Spielschritt([this] { d_->einstellungen->m_regeln_click(); }); });
    // Like the other game commands it waits for the game menus to offer it.
    f.Freigeben("m_regeln", false);
}

Einstellzugang* Programm::Einstellungen() { return d_->einstellungen.get(); }

void Programm::PartieEinsetzen(std::unique_ptr<Partiezugang> p) {
    d_->partie = std::move(p);
    d_->t.ports.partie = d_->partie ? d_->partie.get() : KopflosePorts().partie;
}
const Startoptionen& Programm::Optionen() const { return d_->optionen; }

Tisch& Programm::tisch() { return d_->t; }
Hauptfenster& Programm::fenster() { return d_->fenster; }
Kartenbilder& Programm::bilder() { return d_->bilder; }
Registrierung& Programm::registrierung() { return d_->reg; }
Dienstwerte& Programm::dienste() { return d_->dienste; }
Programmwerte& Programm::programmwerte() { return d_->programm; }

QSize Programm::Bildschirm() const {
    if (d_->optionen.bildschirm) return *d_->optionen.bildschirm;
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->size();
    return {1024, 768};
}

void Programm::Melden(const QString& text, int stil) {
    QMessageBox box(Boxsymbol(stil), U(Programmtitel), text, QMessageBox::Ok, &d_->fenster);
    box.setObjectName("Meldung");
    box.exec();
}

void Programm::BefehleVerbinden() {
    Tisch& t = d_->t;
    Hauptfenster& f = d_->fenster;
    f.Verbinden("m_neue_partie", [this, &t] {
        // A new partie never starts inside a running step: the games would nest.
        if (tiefe_ > 0) {
            QApplication::beep();
            return;
        }
        Spielschritt([&t] { m_neue_partie_click(t); });
    });
    f.Verbinden("m_kontra_geben", [this, &t] { Spielschritt([&t] { KontraGebenKlick(t); }); });
    for (int stufe : {0, 30, 60, 90})
        f.Verbinden(QString("m_unter%1").arg(stufe), [this, &t, stufe] { Spielschritt([&t, stufe] { LimitKlick(t, stufe); }); });
    f.Verbinden("m_tip", [this, &t] { Spielschritt([&t] { TipGeben(t); }); });
    f.Verbinden("m_allein_weiterspielen", [this, &t] { Spielschritt([&t] { AutomatikUmschalten(t); }); });
    f.Verbinden("MnuBoss", [&f] { f.BossKommt(); });
    f.Verbinden("m_ende", [this] { SubPrgBeenden(0); });
    f.Verbinden("m_info", [&t, &f] { willkommen_zeigen(t, &f, 0); });
    HilfemenueEinrichten(f, t);
    LetzterStichBefehl(f, t);
    f.Verbinden("m_msgboxen_zeigen", [&t, &f] {
        t.Programmmodus = f.Aktion("m_msgboxen_zeigen")->isChecked() ? 1 : 3;
        f.Flaeche().Anordnen();
    });
    for (int i = 1; i <= 3; ++i)
        f.Verbinden(QString("m_parteivermutung%1").arg(i),
                    [this, &t, i] { Spielschritt([this, &t, i] { ParteivermutungWaehlen(t, vermutungSitz_, i); }); });
    // Saving and loading a game. A load replaces the whole game, so it never
    // runs inside a step that is still at work on the game it would replace.
    f.Verbinden("m_partie_laden", [this, &t] {
        if (tiefe_ > 0) {
            QApplication::beep();
            return;
        }
        Spielschritt([&t] { PartieLaden(t); });
    });
    f.Verbinden("m_partie_speichern", [this, &t] { Spielschritt([&t] { t.ports.partie->PartieSpeichern(t); }); });
    // Only what this window itself built starts enabled; the rest comes with its command.
    f.Aktion("m_msgboxen_zeigen")->setEnabled(true);
    for (const char* n : {"m_neue_partie", "m_kontra_geben", "m_tip", "m_allein_weiterspielen"})
        f.Freigeben(n, false);
    f.Menue("m_limit")->setEnabled(false);
    // Both wait for the first game: the game menus enable them while seat 1 is to move.
    f.Freigeben("m_partie_laden", false);
    f.Freigeben("m_partie_speichern", false);

    TischFlaeche& tisch = f.Flaeche();
    connect(&tisch, &TischFlaeche::KarteGeklickt, this,
            [this, &t](int slot) { Spielschritt([&t, slot] { KarteAngeklickt(t, slot); }); });
    connect(&tisch, &TischFlaeche::TischGeklickt, this, [&t] { TischAngeklickt(t); });
    // The info button does what the menu item does.
    connect(&tisch, &TischFlaeche::InfoGeklickt, this, [&f] {
        if (QAction* a = f.Aktion("m_allg_info"); a != nullptr && a->isEnabled()) a->trigger();
    });
    connect(&tisch, &TischFlaeche::ZeigerGeklickt, this, [this, &t, &f](int sitz, bool rechts, QPoint wo) {
        // Only a pointer whose party is not shown takes a guess.
        if (t.Spieler[sitz].GezeigtePartei != 0) return;
        if (!rechts) {
            Spielschritt([&t, sitz] { ParteivermutungWeiter(t, sitz); });
            return;
        }
        vermutungSitz_ = sitz;
        const int markiert = ParteivermutungMarkiert(t, sitz);
        for (int i = 1; i <= 3; ++i) f.Aktion(QString("m_parteivermutung%1").arg(i))->setChecked(i == markiert);
        f.Menue("m_vermutung")->popup(wo);
    });
    connect(&f, &Hauptfenster::SchliessenVerlangt, this, [this] { SubPrgBeenden(0); });
    f.BeimSofortBeenden([this] { SofortBeenden(0); });
    f.BeimBeenden([this] { SubPrgBeenden(0); });
}

void Programm::SofortBeenden(int code) {
    d_->t.BeendenAngefordert = -1;
    d_->optionen.prozessBeenden(code);
}

void Programm::BeimBeenden(std::function<void()> schritt) { beenden_.push_back(std::move(schritt)); }

void Programm::Spielschritt(const std::function<void()>& schritt) {
    Tisch& t = d_->t;
    if (t.BeendenAngefordert != 0) return;
    ++tiefe_;
    maxTiefe_ = std::max(maxTiefe_, tiefe_);
    try {
        schritt();
    } catch (const std::exception& e) {
        // A fault of the game must not take the window down with it.
        d_->fenster.Programmfehler(t, e.what());
    }
    --tiefe_;
    if (tiefe_ == 0) FolgeschrittPlanen();
}

void Programm::FolgeschrittPlanen() {
    Tisch& t = d_->t;
    if (t.Folgeschritt == 0 || geplant_ || t.BeendenAngefordert != 0) return;
    geplant_ = true;
    QTimer::singleShot(0, this, [this] {
        geplant_ = false;
        // Inside a wait of a running step it waits for that step's end, which plans it again.
        if (tiefe_ > 0) return;
        Spielschritt([this] { FolgeschrittAusfuehren(d_->t); });
    });
}

void Programm::BildschirmPruefen() {
    Registrierung& reg = d_->reg;
    const QSize bs = Bildschirm();
    if ((bs.width() < 800 || bs.height() < 600) && reg.Lesen("Warnung", "").isEmpty()) {
        Melden(QString::fromUtf8("Wir empfehlen eine Bildschirmauflösung von mindestens800*600 Punkten!"), 16);
        reg.Schreiben("Warnung", FlagText(true));
        reg.Sichern();
    }
}

bool Programm::Starten() {
    Tisch& t = d_->t;
    BildschirmPruefen();
    if (!FormLoad()) return false;
    Hauptfenster& f = d_->fenster;
    f.show();
    Spielschritt([&t] { m_neue_partie_click(t); });
    if (t.BeendenAngefordert != 0) return true;
    f.SoloFrageLaden();
    return true;
}

bool Programm::FormLoad() {
    Tisch& t = d_->t;
    Registrierung& reg = d_->reg;
    Hauptfenster& f = d_->fenster;
    d_->zufall.Saeen(d_->optionen.saat ? *d_->optionen.saat
                                       : static_cast<std::uint64_t>(QTime::currentTime().msecsSinceStartOfDay()));

    // A developer reaches the explanation mode through the environment.
    t.Programmmodus = qEnvironmentVariableIntValue("VELOR_ERKLAERUNGSMODUS") == 1 ? 1 : 3;

    LobbyRegistryLesen(reg, d_->dienste);

    // The help buttons of the boxes work when our help pages are installed.
    d_->programm.HilfeVerfuegbar = HilfeDa() ? -1 : 0;
    const bool grossErlaubt = Bildschirm().width() > 640;
    d_->bilder.GrosseKartenErlaubt = grossErlaubt ? -1 : 0;
    t.Einst.Gk = -1;

    const QStringList deckOrdner = d_->optionen.deckOrdner.value_or(DeckOrdner());
    if (DeckDateiSuchen(1, deckOrdner).isEmpty() && DeckDateiSuchen(2, deckOrdner).isEmpty()) {
        Melden(QString::fromUtf8("Die Dateien mit den Kartenmotiven konnten nicht gefunden werden!") + "\n" +
                   QString::fromUtf8("Bitte wiederholen Sie die Installation!"),
               16);
        d_->optionen.prozessBeenden(1);
        return false;
    }

    if (ProfilZahlLesen(Einstellungsdatei, "Optionen", "links", 0) == 0) {
        ProfilTextSchreiben(Einstellungsdatei, "Optionen", "eF", "True");
        ProfilTextSchreiben(Einstellungsdatei, "Optionen", "links", "-1");
    }
    NetzRegistryLesen(reg, t, d_->dienste);
    // The file dialogs open where the user last chose a file, else at home.
    d_->programm.Programmordner =
        QFile::encodeName(DateiOrdner(reg.Lesen("Dateiordner", QString()), ProgrammOrdner(), QDir::homePath()))
            .toStdString();

    if (t.Programmmodus == 1) {
        QAction* a = f.Aktion("m_msgboxen_zeigen");
        a->setVisible(true);
        a->setChecked(false);
        t.Programmmodus = 3;
    }
    f.setCursor(Qt::BusyCursor);

    EinstellungenLaden(t);
    KartengroesseFestlegen(t, d_->bilder);

    // Without an audio output or the sound file the game is silent.
    t.ports.ton->Oeffnen();

    const bool geladen = KartenbilderLaden(t, d_->bilder, deckOrdner,
                                           [this](const QString& text, bool warnung) { Melden(text, warnung ? 48 : 0); });
    if (!geladen) {
        d_->optionen.prozessBeenden(1);
        return false;
    }
    t.Menues.Automatik = Menueeintrag{0, 0, " &Automatisch spielen "};
    f.MenuesAktualisieren(t);

    t.Partiebeginn = 99;
    FensterPlatzieren();
    t.Partiebeginn = 3;
    f.unsetCursor();
    return true;
}

void Programm::FensterPlatzieren() {
    Tisch& t = d_->t;
    Registrierung& reg = d_->reg;
    Hauptfenster& f = d_->fenster;
    const QSize bs = Bildschirm();
    QList<QRect> bildschirme;
    for (QScreen* s : QGuiApplication::screens()) bildschirme << s->availableGeometry();
    bool maximiert = bs.width() <= 640;
    // On a screen lower than the window's least size (640 x 480) the table
    // gives way, so that the window with its frame, menu and status bar
    // stays on the screen.
    QRect frei(QPoint(), bs);
    if (!d_->optionen.bildschirm)
        if (QScreen* s = QGuiApplication::primaryScreen()) frei = s->availableGeometry();
    const int titel = f.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    const int leisten = f.menuBar()->sizeHint().height() + f.statusBar()->minimumHeight();
    f.Flaeche().setMinimumSize(std::clamp(frei.width() - 8, 320, 632),
                               std::clamp(frei.height() - titel - leisten, 240, 434));
    if (!maximiert) {
        const int sx = reg.Zahl("sx", 0);
        if (sx <= 0) {
            f.resize(Standardgroesse);
            FormZentrieren(&f, &f, 0);
        } else {
            // What is not stored keeps the design value.
            QRect r(QPoint(sx / TwipsProPixel, 0), Standardgroesse);
            if (const int sy = reg.Zahl("sy", 0); sy > 0) r.moveTop(sy / TwipsProPixel);
            if (const int sw = reg.Zahl("sw", 0); sw > 0) r.setWidth(sw / TwipsProPixel);
            if (const int sh = reg.Zahl("sh", 0); sh > 0) r.setHeight(sh / TwipsProPixel);
            // A place stored on a screen that is gone would hide the window.
            r = AufBildschirm(r, bildschirme);
            f.move(r.topLeft());
            f.resize(r.size());
        }
    }
    if (t.Einst.Vollbild == -1) maximiert = true;
    if (maximiert) f.setWindowState(f.windowState() | Qt::WindowMaximized);
}

void Programm::FensterlageSpeichern() {
    Hauptfenster& f = d_->fenster;
    Registrierung& reg = d_->reg;
    reg.Schreiben("Dateiordner", QFile::decodeName(QByteArray::fromStdString(d_->programm.Programmordner)));
    if (f.isMinimized()) return;
    reg.Schreiben("sx", QString::number(f.x() * TwipsProPixel));
    reg.Schreiben("sy", QString::number(f.y() * TwipsProPixel));
    reg.Schreiben("sw", QString::number(f.width() * TwipsProPixel));
    reg.Schreiben("sh", QString::number(f.height() * TwipsProPixel));
}

void Programm::m_foyer_Click() {
    d_->t.Netz.ZurueckInsFoyer = -1;
    d_->t.ports.ton->Schliessen();
    SubPrgBeenden(-1);
}

void Programm::SubPrgBeenden(int endgueltig) {
    Tisch& t = d_->t;
    Hauptfenster& f = d_->fenster;
    Registrierung& reg = d_->reg;
    if (t.BeendenAngefordert != 0) return;  // the shutdown runs already
    if (Netzspiel(t) && endgueltig != -1) {
        QMessageBox frage(QMessageBox::Question, U(Programmtitel),
                          QString::fromUtf8("Dozorudizo wirklich beenden?"), QMessageBox::NoButton, &f);
        QPushButton* ja = frage.addButton(QString::fromUtf8("&Ja"), QMessageBox::YesRole);
        QPushButton* nein = frage.addButton(QString::fromUtf8("&Nein"), QMessageBox::NoRole);
        frage.setEscapeButton(nein);
        frage.exec();
        if (frage.clickedButton() != ja) return;
    }
    // From here on every wait of the game ends at its next look at the flag,
    // and no step of the game starts again.
    t.BeendenAngefordert = -1;
    f.setCursor(Qt::BusyCursor);
    HilfeSchliessen(&f);
    t.ports.ton->Schliessen();
    // The other parts' own steps; none of them may stop the shutdown.
    for (const auto& schritt : beenden_) {
        try {
            schritt();
        } catch (...) {
        }
    }

    // Every window closes; the main window keeps its place for the next start.
    FensterlageSpeichern();
    f.schliessenErlaubt = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &f && w->isVisible()) w->close();
    f.close();

    if (t.Netz.ZurueckInsFoyer == -1) {
        // The new program reads the nick at its start: it must be on disk first.
        reg.Schreiben("Restart", U(t.ports.lobby->EigenerNick()));
        reg.Sichern();
        d_->optionen.neuStarten(QCoreApplication::applicationFilePath());
    } else {
        reg.Schreiben("Restart", "");
    }
    reg.Sichern();
    d_->optionen.prozessBeenden(0);
}

}  // namespace dozo
