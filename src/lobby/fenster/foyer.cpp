#include "lobby/fenster/foyer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "game/ports.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "game/ton.h"
#include "lobby/auswertung.h"
#include "lobby/befehle.h"
#include "lobby/fenster/quelle.h"
#include "lobby/lobbywerte.h"
#include "lobby/listen.h"
#include "lobby/nachrichten.h"
#include "lobby/runde.h"
#include "lobby/verbindung.h"
#include "lobby/zeilen.h"
#include "settings/dienste.h"
#include "table/boxen.h"
#include "table/hilfe.h"
#include "settings/registrierung.h"
#include "table/text.h"

namespace dozo {

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// What the chat box holds at most: a paste of some lines.
constexpr int Eingabegrenze = 4000;

// The two font buttons: a small and a large "A".
QIcon SchriftBild(bool gross) {
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter m(&p);
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(gross ? 17 : 11);
    m.setFont(f);
    m.drawText(p.rect(), Qt::AlignCenter, "A");
    return QIcon(p);
}

// The help button: a question mark in a blue circle.
QIcon Fragezeichen() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setBrush(QColor(40, 90, 190));
    m.setPen(Qt::NoPen);
    m.drawEllipse(2, 2, 28, 28);
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(22);
    m.setFont(f);
    m.setPen(Qt::white);
    m.drawText(p.rect(), Qt::AlignCenter, "?");
    return QIcon(p);
}

}  // namespace

Foyerfenster::Foyerfenster(Tisch& t, const Dienstwerte& d, IRCVerbindung& irc, Registrierung& reg, QWidget* haupt,
                           Foyerbeginn beginn)
    : QDialog(haupt),
      t_(t),
      d_(d),
      irc_(irc),
      L_(irc.Werte()),
      reg_(reg),
      haupt_(haupt),
      anfrage_(new Mitspielanfrage(t, irc.Werte(), irc, this)),
      eroeffnung_(new Tischeroeffnung(t, irc.Werte(), d, irc, this)),
      beginn_(beginn) {
    setObjectName("frmIRCAnmeldung");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);

    labStatus_ = new QLabel(this);
    labStatus_->setObjectName("labStatus");
    labStatus_->setFrameShape(QFrame::Box);
    labStatus_->setAlignment(Qt::AlignCenter);
    labStatus_->setTextFormat(Qt::PlainText);
    command1_ = new QToolButton(this);
    command1_->setObjectName("Command1");
    command1_->setIcon(Fragezeichen());
    command1_->setIconSize(QSize(32, 32));
    command1_->setToolTip("Hilfe");

    labWartende_ = new QLabel(QString::fromUtf8("&Verfügbare Spieltische:"), this);
    lstSpieler_ = new Zeilenliste(this);
    lstSpieler_->setObjectName("lstSpieler");
    labWartende_->setBuddy(lstSpieler_);
    cmdAnmelden_ = new QPushButton(QString::fromUtf8("&Am Tisch mitspielen"), this);
    cmdAnmelden_->setObjectName("cmdAnmelden");
    cmdTischInfo_ = new QPushButton(QString::fromUtf8("&Infos über den Tisch"), this);
    cmdTischInfo_->setObjectName("cmdTischInfo");
    cmdTischInfo_->setToolTip("Wer spielt an diesem Tisch?");
    cmdSelbstWarten_ = new QPushButton(QString::fromUtf8("&Neuen Tisch eröffnen"), this);
    cmdSelbstWarten_->setObjectName("cmdSelbstWarten");
    cmdSelbstWarten_->setToolTip(
        QString::fromUtf8("Einen Spieltisch eröffnen an dem sich weitere Spieler anmelden können"));
    cmdAbbruch_ = new QPushButton(QString::fromUtf8("A&bbrechen"), this);
    cmdAbbruch_->setObjectName("cmdAbbruch");
    for (QPushButton* k : {cmdAnmelden_, cmdTischInfo_, cmdSelbstWarten_, cmdAbbruch_}) k->setAutoDefault(false);
    cmdAnmelden_->setEnabled(false);
    cmdTischInfo_->setEnabled(false);
    cmdSelbstWarten_->setEnabled(false);

    label1_ = new QLabel(QString::fromUtf8("&Foyer:"), this);
    lstFoyer_ = new Zeilenliste(this);
    lstFoyer_->setObjectName("lstFoyer");
    label1_->setBuddy(lstFoyer_);

    line1_ = new QFrame(this);
    line1_->setFrameShape(QFrame::HLine);
    line1_->setFrameShadow(QFrame::Sunken);

    label3_ = new QLabel(QString::fromUtf8("&Chat:"), this);
    for (int i = 0; i < 2; ++i) {
        schrift_[i] = new QToolButton(this);
        schrift_[i]->setObjectName(QString("Schrift%1").arg(i));
        schrift_[i]->setCheckable(true);
        schrift_[i]->setAutoExclusive(true);
        schrift_[i]->setIcon(SchriftBild(i == 1));
        connect(schrift_[i], &QToolButton::clicked, this, [this, i] { SchriftWaehlen(i == 1); });
    }
    schrift_[0]->setToolTip("Kleine Schriftart");
    schrift_[1]->setToolTip(QString::fromUtf8("Große Schrift"));
    txtChat_ = new QPlainTextEdit(this);
    txtChat_->setObjectName("txtChat");
    txtChat_->setReadOnly(true);
    txtChat_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label3_->setBuddy(txtChat_);

    frame1_ = new QGroupBox(QString::fromUtf8("&Empfänger"), this);
    const char* texte[3] = {"F&oyer", "Au&swahl", "Au&swahl"};
    auto* gruppe = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        opt_[i] = new QRadioButton(QString::fromUtf8(texte[i]), frame1_);
        opt_[i]->setObjectName(QString("optEmpfaenger%1").arg(i));
        gruppe->addButton(opt_[i], i);
        connect(opt_[i], &QRadioButton::clicked, this, [this, i] { EmpfaengerGewaehlt(i); });
    }

    txtSendetext_ = new QLineEdit(this);
    txtSendetext_->setObjectName("txtSendetext");
    // Room for a paste of several lines, and for lines held back while the
    // queue to the server is full.
    txtSendetext_->setMaxLength(Eingabegrenze);
    cmdSenden_ = new QPushButton(QString::fromUtf8("Absc&hicken"), this);
    cmdSenden_->setObjectName("cmdSenden");
    cmdSenden_->setDefault(true);

    statusBar1_ = new QStatusBar(this);
    statusBar1_->setObjectName("StatusBar1");
    statusBar1_->setSizeGripEnabled(false);
    statusBar1_->showMessage("Verbinde...");
    Platzieren();

    connect(cmdAnmelden_, &QPushButton::clicked, this, [this] { cmdAnmelden_Click(); });
    connect(cmdTischInfo_, &QPushButton::clicked, this, [this] { cmdTischInfo_Click(); });
    connect(cmdSelbstWarten_, &QPushButton::clicked, this, [this] { cmdSelbstWarten_Click(); });
    connect(cmdAbbruch_, &QPushButton::clicked, this, [this] { cmdAbbruch_Click(); });
    connect(cmdSenden_, &QPushButton::clicked, this, [this] { cmdSenden_Click(); });
    connect(lstSpieler_, &Zeilenliste::clicked, this, [this] { lstSpieler_Click(); });
    connect(lstSpieler_, &Zeilenliste::gewechselt, this, [this] { lstSpieler_Click(); });
    connect(lstFoyer_, &Zeilenliste::gewechselt, this, [this](int, const QString& nick) {
        if (nick.isEmpty()) return;
        empfaenger_.PersonZeigen(L_, S(nick));
        EmpfaengerZeigen();
    });
    connect(command1_, &QToolButton::clicked, this, [this] {
        t_.ports.anzeige->HilfeZeigen(t_, 1500, "");
        txtSendetext_->setFocus();
    });
    HilfekontextSetzen(this, 1500);

    // Load.
    setWindowTitle("Spieler im Internet treffen");
    if (haupt_) setWindowIcon(haupt_->windowIcon());
    FormZentrieren(this, haupt_, -1);
    auto& L = L_;
    L.EigeneAnfrage.Vergessen();
    t_.Netz.LobbySpiel = 0;
    L.Foyerhinweis = "Verbinde mit dem Internet" + Zeilenumbruch + "Bitte warten...";
    L.Statuszeile = "Verbinde...";
    if (beginn_ == Foyerbeginn::Anmelden) L.FoyerChat.clear();
    ListenLeeren(L);
    // Who sat at a table is asked anew with the tables.
    L.Leute.Vergessen();
    L.Gaeste.Vergessen();
    const bool gross = EinstellungJaNein(reg_, "Schrift", true) == -1;
    schrift_[gross ? 1 : 0]->setChecked(true);
    QFont f = txtChat_->font();
    f.setPointSize(gross ? 10 : 8);
    txtChat_->setFont(f);
    // The log only grows at its end and loses lines at its start: nothing
    // of it is undone, and no undo steps pile up.
    txtChat_->setUndoRedoEnabled(false);
    EmpfaengerZeigen();
    Zeichnen();
}

Foyerfenster::~Foyerfenster() { Entladen(); }

void Foyerfenster::Platzieren() {
    // The places of the design, widened where this screen's font needs more:
    // a table's entry ("Tisch von " and a nick of nine letters) stands whole
    // in its list, each button's caption has room at both sides, and the
    // recipient of a table ("Tisch " and the nick) fits its option.
    const QFontMetrics fm(font());
    const int listenrand = 2 * lstSpieler_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 10;
    const int tischB = std::max(118, fm.horizontalAdvance(QString::fromUtf8("Tisch von Gastgeber9")) + listenrand);
    const int foyerB = std::max(116, fm.horizontalAdvance(QString::fromUtf8("Gastgeber9")) + listenrand);
    int knopfB = 128;
    for (QPushButton* k : {cmdAnmelden_, cmdTischInfo_, cmdSelbstWarten_, cmdAbbruch_})
        knopfB = std::max(knopfB, k->sizeHint().width() + 12);
    const int marke = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                      style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    const int optionB = std::max(100, fm.horizontalAdvance(QString::fromUtf8("Tisch Gastgeber9")) + marke + 8);
    const int rahmenB = optionB + 11;
    const int knopfX = 6 + tischB + 5, foyerX = knopfX + knopfB + 5;
    const int breite = foyerX + foyerB + 6;
    const int rahmenX = breite - 7 - rahmenB;
    setFixedSize(breite, 408);

    labStatus_->setGeometry(5, 6, breite - 60, 46);
    command1_->setGeometry(breite - 49, 6, 44, 44);
    labWartende_->setGeometry(6, 58, tischB + knopfB, 17);
    lstSpieler_->setGeometry(6, 76, tischB, 147);
    cmdAnmelden_->setGeometry(knopfX, 76, knopfB, 26);
    cmdTischInfo_->setGeometry(knopfX, 108, knopfB, 26);
    cmdSelbstWarten_->setGeometry(knopfX, 154, knopfB, 26);
    cmdAbbruch_->setGeometry(knopfX, 185, knopfB, 26);
    label1_->setGeometry(foyerX, 58, foyerB, 17);
    lstFoyer_->setGeometry(foyerX, 76, foyerB, 147);
    line1_->setGeometry(7, 227, breite - 19, 4);
    label3_->setGeometry(6, 236, 36, 17);
    schrift_[0]->setGeometry(44, 232, 22, 22);
    schrift_[1]->setGeometry(69, 232, 22, 22);
    txtChat_->setGeometry(6, 255, rahmenX - 11, 97);
    frame1_->setGeometry(rahmenX, 249, rahmenB, 102);
    for (int i = 0; i < 3; ++i) opt_[i]->setGeometry(6, 22 + 25 * i, optionB, 22);
    txtSendetext_->setGeometry(6, 358, rahmenX - 11, 22);
    cmdSenden_->setGeometry(rahmenX, 356, rahmenB + 1, 26);
    statusBar1_->setGeometry(0, 386, breite, 22);
    // A longer entry is shortened with "…" rather than scrolled sideways.
    for (Zeilenliste* l : {lstSpieler_, lstFoyer_}) {
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setTextElideMode(Qt::ElideRight);
    }
}

// The send button names the recipient without the option's marked letter:
// that letter belongs to the option (Enter sends, the button is the default).
QString Foyerfenster::Sendetext(const QRadioButton* o) {
    QString text = o->text();
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') {
            text.remove(i, 1);
            break;
        }
        ++i;
    }
    return "An " + text;
}

void Foyerfenster::SendeknopfBeschriften() {
    for (QRadioButton* o : opt_) {
        if (o->isChecked()) {
            cmdSenden_->setText(Sendetext(o));
            return;
        }
    }
}

std::string Foyerfenster::TischNick() const {
    if (lstSpieler_->Zeile() < 0) return {};
    // "Tisch von " + nick.
    return S(lstSpieler_->Gewaehlt().mid(10));
}

void Foyerfenster::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The logon runs from the event loop of the shown window, not inside
    // its show event.
    QTimer::singleShot(0, this, [this] { Aktivieren(); });
}

void Foyerfenster::Aktivieren() {
    if (entladen_ || !isVisible()) return;
    auto& L = L_;
    L.FoyerfensterOffen = -1;
    if (!foyerAktiviert_) {
        foyerAktiviert_ = true;
        empfaenger_.Waehlen(Empfaengerart::Foyer);
        EmpfaengerZeigen();
        if (beginn_ == Foyerbeginn::Angemeldet) {
            // The server has the nick already: the lobby's timer runs and
            // the lists are asked as after a logon.
            if (!irc_.IRCTimer().isActive()) irc_.IRCTimer().start();
            ListenAuffrischen(t_, L_, d_, irc_);
            Zeichnen();
            txtSendetext_->setFocus();
            return;
        }
        L.Statuszeile = "Verbinde mit IRC-Server...";
        Zeichnen();
        IRCAnmelden();
        if (entladen_) return;
        if (L.Abbruchmarke != Abbruch::Lobby) {
            FoyerchatAnhaengen(L.FoyerChat, "Hallo " + L.EigenerNick + " - Willkommen im Dozorudizo-Foyer! ");
            ListenAuffrischen(t_, L_, d_, irc_);
            Zeichnen();
        }
    }
    txtSendetext_->setFocus();
}

void Foyerfenster::IRCAnmelden() {
    auto& L = L_;
    setCursor(Qt::BusyCursor);
    using Schritt = void (IRCVerbindung::*)();
    for (Schritt s : {&IRCVerbindung::IRCAbmelden, &IRCVerbindung::IRCServerEinstellen, &IRCVerbindung::IRCVerbinden,
                      &IRCVerbindung::NicknameAnmelden}) {
        if (L.Abbruchmarke == Abbruch::Lobby || entladen_) break;
        (irc_.*s)();
    }
    if (entladen_) return;
    t_.ports.zeit->Warten(1);
    // Otherwise the pointer stays busy until the first list refresh.
    if (L.Abbruchmarke == Abbruch::Lobby) unsetCursor();
}

void Foyerfenster::Zeichnen() {
    if (entladen_) return;
    const auto& L = L_;
    labStatus_->setText(U(L.Foyerhinweis));
    statusBar1_->showMessage(U(L.Statuszeile));
    // The lists follow row by row, and the selection stays on its entry;
    // where the entry went, on the person's new entry (folgt: a renamed
    // person's), else on the first, as the list box selects it when filled.
    auto Fuellen = [](Zeilenliste* w, const Reihe& eintraege, const QString& folgt) {
        const QString gewaehlt = w->Gewaehlt();
        const QSignalBlocker sperre(w);
        if (!w->Folgen(Reihenquelle(eintraege))) return false;
        if (w->Zeilen() == 0) return true;
        int jetzt = w->Zeile() >= 0 && w->Gewaehlt() == gewaehlt ? w->Zeile() : -1;
        for (const QString& n : {gewaehlt, folgt}) {
            if (jetzt >= 0 || n.isEmpty()) continue;
            const std::size_t stelle = eintraege.Stelle(S(n));
            if (stelle < eintraege.size()) jetzt = static_cast<int>(stelle);
        }
        if (jetzt < 0) jetzt = 0;
        if (w->Zeile() != jetzt) w->Waehlen(jetzt);
        return true;
    };
    // The person the selection names, under the entry he has now.
    const std::uint64_t nr = empfaenger_.PersonNr();
    const Person* gast = FoyergastFrei(L, nr) ? L.Leute.Suchen(nr) : nullptr;
    const QString folgt =
        gast && lstFoyer_->Zeile() >= 0 && S(lstFoyer_->Gewaehlt()) == empfaenger_.PersonEintrag()
            ? U(gast->Anzeige())
            : QString();
    if (Fuellen(lstFoyer_, L.Foyerliste, folgt) || empfaenger_.PersonEintrag().empty())
        FoyerEmpfaengerPruefen();
    if (Fuellen(lstSpieler_, L.Tischliste, QString())) {
        TischEmpfaengerPruefen();
        if (!L.EigeneAnfrage.Offen()) lstSpieler_Click();
    }
    if (L.Tischrunde != tischrunde_) {
        tischrunde_ = L.Tischrunde;
        Tischlistenwirkung();
    }
    if (L.FoyerChat != gezeigterChat_) {
        ChatNachziehen(L.FoyerChat);
        gezeigterChat_ = L.FoyerChat;
        // The newest line stays in view.
        txtChat_->verticalScrollBar()->setValue(txtChat_->verticalScrollBar()->maximum());
    }
}

void Foyerfenster::ChatNachziehen(const std::string& neu) {
    const std::string& alt = gezeigterChat_;
    // Each line begins with its line break; the log grows at its end and
    // loses whole lines at its start. The shown text follows it so: the
    // lines gone are taken off the top, the new ones put below.
    const std::string umbruch = "\r\n";
    std::size_t weg = 0;
    int zeilenWeg = 0;
    bool folgt = alt.rfind(umbruch, 0) == 0 && neu.rfind(umbruch, 0) == 0;
    // A change of another kind is drawn anew, as is one that would take
    // long to find.
    constexpr int Suche = 200;
    while (folgt) {
        const std::size_t bleibt = alt.size() - weg;
        if (neu.size() >= bleibt && neu.compare(0, bleibt, alt, weg, bleibt) == 0) break;
        weg = alt.find(umbruch, weg + umbruch.size());
        ++zeilenWeg;
        if (weg == std::string::npos || zeilenWeg > Suche) folgt = false;
    }
    if (!folgt) {
        // The first line shows no line break.
        QString text = U(neu);
        if (text.startsWith("\r\n")) text.remove(0, 2);
        txtChat_->setPlainText(text);
        return;
    }
    QTextCursor c(txtChat_->document());
    if (zeilenWeg > 0) {
        // The lines gone and the line break after them, in the document's
        // places: a CR LF is one break there, as is any other break.
        const QString vorn = U(alt.substr(umbruch.size(), weg - umbruch.size()));
        c.setPosition(0);
        c.setPosition(static_cast<int>(vorn.size() - vorn.count(u"\r\n")) + 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    const std::string dazu = neu.substr(alt.size() - weg);
    if (!dazu.empty()) {
        c.movePosition(QTextCursor::End);
        c.insertText(U(dazu));
    }
}

void Foyerfenster::Tischlistenwirkung() {
    const auto& L = L_;
    // A join request under way keeps its buttons off until it has ended.
    if (L.EigeneAnfrage.Offen()) return;
    if (lstSpieler_->Zeilen() == 0) {
        labWartende_->setEnabled(false);
        // Only the tables option loses its table: a private choice of a
        // person still in the foyer stays as it is.
        lstSpieler_Click();
        cmdAnmelden_->setEnabled(false);
        cmdTischInfo_->setEnabled(false);
    } else {
        labWartende_->setEnabled(true);
        cmdAnmelden_->setEnabled(true);
        cmdTischInfo_->setEnabled(true);
        lstSpieler_Click();
    }
    // A table is opened only once the server has taken the nick, and a
    // table under way is opened once.
    cmdSelbstWarten_->setEnabled(TischMoeglich());
    unsetCursor();
}

bool Foyerfenster::TischMoeglich() const {
    const auto& L = L_;
    return L.IRCVerbindungSteht != 0 && L.Anmeldung.Angenommen() && !eroeffnung_->Laeuft();
}

void Foyerfenster::cmdAnmelden_Click() {
    auto& L = L_;
    const std::string nick = TischNick();
    if (nick.empty() || L.EigeneAnfrage.Offen()) return;
    const std::string vorher = L.Foyerhinweis;
    // The status says the request was sent once it has left for the server.
    const auto Gesendet = [this, nick] {
        L_.Foyerhinweis = "Anfrage wurde an " + nick + " gesendet..." + Zeilenumbruch + "Warte auf Antwort...";
        Zeichnen();
    };
    if (!anfrage_->Stellen(nick, [this, nick, vorher] { AnfrageBeendet(nick, vorher); }, Gesendet)) return;
    setCursor(Qt::BusyCursor);
    cmdAnmelden_->setEnabled(false);
    cmdTischInfo_->setEnabled(false);
    cmdSelbstWarten_->setEnabled(false);
    if (!anfrage_->Gegangen())
        L.Foyerhinweis = "Anfrage an " + nick + " wird gesendet..." + Zeilenumbruch + "Bitte warten...";
    Zeichnen();
}

void Foyerfenster::AnfrageBeendet(const std::string& nick, const std::string& vorher) {
    auto& L = L_;
    Gesuch& g = L.EigeneAnfrage;
    if (entladen_) {
        g.Erledigt();
        return;
    }
    const std::string& lf = Zeilenumbruch;
    switch (g.Stand()) {
        case Gesuchstand::Angenommen:
            g.Erledigt();
            t_.Netz.LobbySpiel = -1;
            irc_.IRCTimer().stop();
            t_.ports.netz->LobbyClientGewaehlt(t_);
            // The foyer's chat goes on in the table's chat window.
            t_.ports.chatverlauf->Ersetzen(L.FoyerChat);
            if (chatfensterZeigen) chatfensterZeigen();
            unsetCursor();
            Entladen();
            accept();
            return;
        case Gesuchstand::Unzustellbar:
            // The server's line in the chat has said that the host is gone.
            break;
        case Gesuchstand::Besetzt:
            t_.ports.lobby->InfoZeigen(t_,
                                       "Der Tisch von " + nick + " ist leider besetzt!" + Doppelumbruch +
                                           "Wähle bitte einen anderen Tisch aus oder" + lf +
                                           "mach Deinen eigenen Tisch auf!",
                                       64);
            break;
        case Gesuchstand::Abgelehnt:
            if (L.FoyerfensterOffen == -1) {
                FoyerchatAnhaengen(L.FoyerChat, "<" + nick + "> Bitte nicht böse sein! Ich kann jetzt leider nicht mit Dir spielen.");
                if (t_.Einst.Sprachausgabe == -1) TonAbspielen(t_, 62, false);
            } else {
                t_.ports.lobby->InfoZeigen(t_, nick + " möchte zur Zeit nicht mit Dir spielen!", 64);
            }
            break;
        default:
            // No answer in time, or the player cancelled the wait.
            t_.ports.lobby->InfoZeigen(t_, nick + " hat auf deine Anfrage nicht reagiert!", 64);
            break;
    }
    if (entladen_) {
        g.Erledigt();
        return;
    }
    cmdAnmelden_->setEnabled(true);
    cmdSelbstWarten_->setEnabled(TischMoeglich());
    cmdTischInfo_->setEnabled(true);
    L.Foyerhinweis = vorher;
    ListenAuffrischen(t_, L_, d_, irc_, true);
    unsetCursor();
    g.Erledigt();
    Zeichnen();
}

void Foyerfenster::cmdSelbstWarten_Click() {
    auto& L = L_;
    if (eroeffnung_->Laeuft()) return;
    const std::string adresse = irc_.LokaleAdresse();
    if ((privateAdresse && privateAdresse(adresse)) || d_.IPErfragen == -1) {
        L.IPAbgebrochen = 0;
        if (adresseErfragen) adresseErfragen();
        if (entladen_ || L.IPAbgebrochen == -1) return;
        if (d_.EigeneIP.empty()) {
            QMessageBox frage(QMessageBox::Question, U(Programmtitel),
                              QString::fromUtf8("Warnung: An der internen IP-Adresse kann sich kein Mitspieler "
                                                "anmelden! \nMöchtest du zurück ins Foyer?"),
                              QMessageBox::Yes | QMessageBox::No, this);
            frage.setObjectName("IPWarnung");
            frage.button(QMessageBox::Yes)->setText("&Ja");
            frage.button(QMessageBox::No)->setText("&Nein");
            if (frage.exec() != QMessageBox::No || entladen_) return;
        }
    }
    L.RaumNamensliste.clear();
    L.FoyerNamensliste.clear();
    cmdSelbstWarten_->setEnabled(false);
    cmdAbbruch_->setEnabled(false);
    setCursor(Qt::BusyCursor);
    L.Statuszeile = "Anmeldung im Raum...";
    Zeichnen();
    // The click ends here; the server's echo of the join, or the step's
    // other end, brings the rest.
    eroeffnung_->Starten([this](bool offen) { TischEroeffnet(offen); });
}

void Foyerfenster::TischEroeffnet(bool offen) {
    auto& L = L_;
    if (entladen_) return;
    if (!offen) {
        // No table without the server's word: back in the foyer.
        cmdSelbstWarten_->setEnabled(true);
        cmdAbbruch_->setEnabled(true);
        unsetCursor();
        return;
    }
    // The host stays in the foyer's channel: a channel that takes no lines
    // from outside would refuse the table's copies, and the foyer's lines
    // reach the table only there. The others see it as a table, not as a guest.
    t_.ports.netz->LobbyHostGewaehlt(t_);
    ListenAuffrischen(t_, L_, d_, irc_);
    foyerAktiviert_ = false;
    unsetCursor();
    t_.Netz.LobbySpiel = -1;
    // The foyer's chat goes on in the table's chat window when the game starts.
    t_.ports.chatverlauf->Ersetzen(L.FoyerChat);
    Entladen();
    accept();
}

std::string Foyerfenster::FoyerGezeigt() const { return S(lstFoyer_->Gewaehlt()); }

void Foyerfenster::EmpfaengerZeigen() {
    const int gewaehlt = static_cast<int>(empfaenger_.Gewaehlt());
    if (!opt_[gewaehlt]->isChecked()) opt_[gewaehlt]->setChecked(true);
    opt_[1]->setText(U(empfaenger_.PersonText()));
    opt_[2]->setText(U(empfaenger_.TischText()));
    opt_[2]->setEnabled(empfaenger_.TischAn());
    SendeknopfBeschriften();
}

void Foyerfenster::FoyerEmpfaengerPruefen() {
    const std::string zeile = empfaenger_.FoyerGeaendert(L_, FoyerGezeigt());
    if (!zeile.empty()) FoyerchatAnhaengen(L_.FoyerChat, zeile);
    EmpfaengerZeigen();
}

void Foyerfenster::cmdSenden_Click() {
    std::string zeile;
    const auto ziel = empfaenger_.Ziel(L_, d_.FoyerKanal, FoyerGezeigt(), zeile);
    if (!ziel) {
        // A recipient who has gone: the choice fell back, and what was
        // typed stays for another recipient.
        if (!zeile.empty()) FoyerchatAnhaengen(L_.FoyerChat, zeile);
        EmpfaengerZeigen();
        Zeichnen();
        txtSendetext_->setFocus();
        return;
    }
    const bool verbunden = irc_.IRCSock().state() == QAbstractSocket::ConnectedState;
    // What did not go out stays for another try, and what is typed next
    // goes on a line of its own; the chat says why.
    const std::string rest = FoyertextSenden(t_, L_, irc_, S(txtSendetext_->text()), *ziel, verbunden);
    txtSendetext_->setText(U(rest));
    Zeichnen();
    txtSendetext_->setFocus();
}

void Foyerfenster::cmdTischInfo_Click() {
    const std::string nick = TischNick();
    if (nick.empty()) return;
    L_.Foyerhinweis =
        "Informationen von Tisch " + nick + " werden abgefragt..." + Zeilenumbruch + "Bitte warten...";
    Zeichnen();
    TischinfoErfragen(t_, L_, irc_, nick);
}

void Foyerfenster::lstSpieler_Click() {
    empfaenger_.TischZeigen(L_, lstSpieler_->Zeile() >= 0 ? TischNick() : std::string());
    EmpfaengerZeigen();
}

void Foyerfenster::TischEmpfaengerPruefen() {
    const std::string zeile = empfaenger_.TischeGeaendert(L_);
    if (!zeile.empty()) FoyerchatAnhaengen(L_.FoyerChat, zeile);
    if (const Person* host = L_.Leute.Suchen(empfaenger_.Host()); host && host->imTischkanal) {
        // Still a table, perhaps under a new nick: the list shows it chosen.
        const std::string text = "Tisch von " + host->nick;
        const std::size_t stelle = L_.Tischliste.Stelle(text);
        const int zeile = stelle < L_.Tischliste.size() ? static_cast<int>(stelle) : -1;
        if (zeile >= 0 && lstSpieler_->Text(zeile) == U(text) && lstSpieler_->Zeile() != zeile) {
            const QSignalBlocker sperre(lstSpieler_);
            lstSpieler_->Waehlen(zeile);
        }
    }
    EmpfaengerZeigen();
}

void Foyerfenster::EmpfaengerGewaehlt(int i) {
    empfaenger_.Waehlen(static_cast<Empfaengerart>(i));
    EmpfaengerZeigen();
}

void Foyerfenster::SchriftWaehlen(bool gross) {
    QFont f = txtChat_->font();
    f.setPointSize(gross ? 10 : 8);
    txtChat_->setFont(f);
    reg_.Schreiben("Schrift", FlagText(gross));
}

void Foyerfenster::cmdAbbruch_Click() {
    auto& L = L_;
    // During a join request only the request is cancelled.
    if (L.EigeneAnfrage.Offen()) {
        anfrage_->Abbrechen();
        return;
    }
    L.Abbruchmarke = Abbruch::Lobby;
    foyerAktiviert_ = false;
    Entladen();
    reject();
}

void Foyerfenster::Schliessen() {
    if (entladen_) return;
    Entladen();
    QDialog::reject();
}

void Foyerfenster::reject() {
    // Escape and the close box do what "&Abbrechen" does.
    if (entladen_) {
        QDialog::reject();
        return;
    }
    cmdAbbruch_Click();
}

void Foyerfenster::closeEvent(QCloseEvent* e) {
    if (!entladen_) {
        e->ignore();
        cmdAbbruch_Click();
        return;
    }
    QDialog::closeEvent(e);
}

void Foyerfenster::Entladen() {
    if (entladen_) return;
    entladen_ = true;
    anfrage_->Abbrechen();
    L_.FoyerfensterOffen = 0;
    foyerAktiviert_ = false;
    // An own table under way ends now, while the window and its connection
    // are still there; its rest finds the window unloaded.
    eroeffnung_->Abbrechen();
}

}  // namespace dozo
