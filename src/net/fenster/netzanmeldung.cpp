#include "net/fenster/netzanmeldung.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHostInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

#include "game/netzbild.h"
#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "net/anmeldung.h"
#include "net/chat.h"
#include "net/netzport.h"
#include "settings/adresse.h"
#include "settings/registrierung.h"
#include "table/serverbild.h"
#include "table/boxen.h"
#include "table/hilfe.h"
#include "table/text.h"

namespace dozo {

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// The whole name is selected whenever its box gets the focus, by a click too,
// so a new name is typed over the old one.
class GanzMarkieren : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Not when the window itself comes back to the front: the player's
        // selection stays as it was.
        if (e->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
            auto* feld = static_cast<QLineEdit*>(o);
            // After the click that brought the focus has placed the cursor.
            QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
        }
        return false;
    }
};

// The IPv4 addresses of this computer's network devices.
std::vector<std::string> EigeneAdressen() {
    std::vector<std::string> eigene;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) eigene.push_back(S(a.toString()));
    return eigene;
}

// A connection attempt gives up after this long.
constexpr int Verbindungsfrist = 10000;

}  // namespace

std::string EigeneLokaleAdresse(const std::string& netzadapter) {
    if (!netzadapter.empty()) return netzadapter;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return S(a.toString());
    return {};
}

Netzanmeldung::Netzanmeldung(Tisch& t, Anmeldeumgebung u, QWidget* haupt)
    : QDialog(haupt, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      t_(t),
      u_(std::move(u)) {
    setObjectName("frmNetzanmeldung");
    setWindowTitle(QString::fromUtf8("Neue Partie beginnen"));
    HilfeseiteSetzen(this, QStringLiteral("netzwerk.html"));
    if (haupt) setWindowIcon(haupt->windowIcon());

    auto* label1 = new QLabel(QString::fromUtf8("&Wie heißt Du?"), this);
    txtName_ = new QLineEdit(this);
    txtName_->setObjectName("txtName");
    txtName_->installEventFilter(new GanzMarkieren(txtName_));
    // At most 13 characters typed; a longer stored name still reaches the
    // check of "&Weiter" (a length limit of the box would cut it unseen).
    txtName_->setValidator(new QRegularExpressionValidator(QRegularExpression(".{0,13}"), txtName_));
    label1->setBuddy(txtName_);

    auto* fraNetz = new QGroupBox(QString::fromUtf8("&Startoptionen"), this);
    fraNetz->setObjectName("fraNetz");
    opt_[2] = new QRadioButton(QString::fromUtf8("Lokal gegen den Computer spielen"), fraNetz);
    opt_[3] = new QRadioButton(QString::fromUtf8("Live gegen Andere im Internet spielen"), fraNetz);
    opt_[0] = new QRadioButton(QString::fromUtf8("Als Server im  lokalen Netzwerk auf Mitspieler warten.\n"
                                                 "Die Mitspieler müssen Deine Netzwerk-Adresse kennen. Sie lautet derzeit:"),
                               fraNetz);
    labIPAdresse_ = new QLabel(fraNetz);
    labIPAdresse_->setObjectName("labIPAdresse");
    QFont fett = labIPAdresse_->font();
    fett.setBold(true);
    labIPAdresse_->setFont(fett);
    labIPAdresse_->setTextFormat(Qt::PlainText);
    opt_[1] = new QRadioButton(QString::fromUtf8("Als Client Im lokalen Netzwerk bei einem wartenden Spieler anmelden"),
                               fraNetz);
    for (int i = 0; i < 4; ++i) {
        opt_[i]->setObjectName(QString("optClientOrServer%1").arg(i));
        connect(opt_[i], &QRadioButton::clicked, this, [this, i] { OptionWaehlen(static_cast<Startart>(i)); });
    }
    label2_ = new QLabel(QString::fromUtf8("Name oder IP-Adresse des Servers:"), fraNetz);
    txtIPAdresse_ = new QLineEdit(fraNetz);
    txtIPAdresse_->setObjectName("txtIPAdresse");
    label2_->setBuddy(txtIPAdresse_);
    auto* label4 = new QLabel(QString::fromUtf8("<a href=\"#\">Hier klicken bei Problemen mit Firewall und/oder Router!</a>"),
                              fraNetz);
    label4->setObjectName("Label4");
    label4->setCursor(Qt::PointingHandCursor);
    connect(label4, &QLabel::linkActivated, this, [this] {
        if (u_.firewallhilfe) u_.firewallhilfe();
    });
    auto* label3 = new QLabel(QString::fromUtf8("(Falsche Konfiguration äußert sich durch lange Anmeldezeiten und/oder daß "
                                                "sich keine Mitspieler am Tisch anmelden können!)"),
                              fraNetz);
    label3->setWordWrap(true);

    auto* netz = new QVBoxLayout(fraNetz);
    netz->addWidget(opt_[2]);
    netz->addWidget(opt_[3]);
    netz->addWidget(opt_[0]);
    auto* einzug = new QHBoxLayout;
    einzug->addSpacing(22);
    einzug->addWidget(labIPAdresse_, 1);
    netz->addLayout(einzug);
    netz->addWidget(opt_[1]);
    auto* adresse = new QGridLayout;
    adresse->setColumnMinimumWidth(0, 22);
    adresse->addWidget(label2_, 0, 1);
    adresse->addWidget(txtIPAdresse_, 1, 1);
    netz->addLayout(adresse);
    netz->addSpacing(6);
    netz->addWidget(label4);
    netz->addWidget(label3);

    cmdOK_ = new QPushButton(QString::fromUtf8("We&iter"), this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdRegeln_ = new QPushButton(QString::fromUtf8("&Einstellungen"), this);
    cmdRegeln_->setObjectName("cmdRegeln");
    cmdAbbrechen_ = new QPushButton(QString::fromUtf8("&Beenden"), this);
    cmdAbbrechen_->setObjectName("cmdAbbrechen");
    labserver_ = new QLabel(this);
    labserver_->setObjectName("labserver");
    labserver_->setToolTip(QString::fromUtf8("Server"));
    labserver_->setPixmap(Serverbild(0, 32));
    labserver_->setVisible(false);
    connect(cmdOK_, &QPushButton::clicked, this, &Netzanmeldung::OkKlick);
    connect(cmdAbbrechen_, &QPushButton::clicked, this, &Netzanmeldung::AbbrechenKlick);
    connect(cmdRegeln_, &QPushButton::clicked, this, [this] {
        if (!u_.einstellungen) return;
        const int amZug = t_.AmZug;
        t_.AmZug = 1;
        u_.einstellungen();
        t_.AmZug = amZug;
    });

    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(cmdOK_);
    knoepfe->addWidget(cmdRegeln_);
    knoepfe->addWidget(cmdAbbrechen_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(labserver_, 0, Qt::AlignRight);

    status_ = new QStatusBar(this);
    status_->setObjectName("StatusBar");
    status_->setSizeGripEnabled(false);

    auto* links = new QVBoxLayout;
    links->addWidget(label1);
    links->addWidget(txtName_);
    links->addWidget(fraNetz, 1);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 1);
    oben->addLayout(knoepfe);
    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(oben);
    ganz->addWidget(status_);
    ganz->setSizeConstraint(QLayout::SetFixedSize);

    timer1_ = new QTimer(this);
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, [this] {
        if (labserver_->isVisible() && t_.ports.bildzufall->Ganzzahl(1, 3) == 1) {
            labserver_->setPixmap(Serverbild(AktivitaetsbildWaehlen(t_), 32));
        }
    });

    // Load.
    const std::string adresseText = EigeneLokaleAdresse(t_.Einst.Netzadapter);
    labIPAdresse_->setText(U("IP-Adresse: " + adresseText + "\nComputername: ") + QHostInfo::localHostName());
    if (u_.netz) u_.netz->ClientVerbindungVergessen();
    txtName_->setText(U(t_.Einst.Spielername[1]));
    // "lokal" is ticked: the choices of a dialog before, the internet's too,
    // are left behind with it, so "&Weiter" does what the dialog shows.
    t_.Netz.IstClient = 0;
    t_.Netz.IstServer = 0;
    t_.Netz.InternetModus = 0;
    if (u_.reg) txtIPAdresse_->setText(u_.reg->Lesen("Verbindung1", ""));
    opt_[2]->setChecked(true);
    label2_->setEnabled(false);
    txtIPAdresse_->setEnabled(false);
    // The internet choice waits for the lobby's windows.
    opt_[3]->setEnabled(static_cast<bool>(u_.internet));
    connect(txtName_, &QLineEdit::textChanged, this, [this](const QString& s) {
        if (s.isEmpty()) return;
        t_.Einst.Spielername[1] = S(s);
        t_.ports.anzeige->NamenAnzeigen(t_);
    });
}

Netzanmeldung::~Netzanmeldung() = default;

QString Netzanmeldung::Status() const { return status_->currentMessage(); }

void Netzanmeldung::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (aktiviert_) return;
    aktiviert_ = true;
    if (txtName_->text() != U(t_.Einst.Spielername[1])) txtName_->setText(U(t_.Einst.Spielername[1]));
    if (!t_.Netz.NeustartNick.empty() && u_.internet) {
        // A program restarted from a network table goes straight back to the lobby.
        txtName_->setText(U(t_.Netz.NeustartNick));
        t_.Netz.NeustartNick.clear();
        if (u_.reg) u_.reg->Schreiben("Restart", "");
        opt_[3]->setChecked(true);
        OptionWaehlen(Startart::Internet);
        QTimer::singleShot(0, this, &Netzanmeldung::OkKlick);
        return;
    }
    t_.Netz.NeustartNick.clear();
    if (u_.reg && !u_.reg->Lesen("StartNick", "").isEmpty()) txtName_->setText(u_.reg->Lesen("StartNick", ""));
    txtName_->setFocus();
    txtName_->selectAll();
}

void Netzanmeldung::OptionWaehlen(Startart art) {
    const int i = static_cast<int>(art);
    if (!opt_[i]->isChecked()) opt_[i]->setChecked(true);
    Netzwerte& n = t_.Netz;
    n.IstServer = art == Startart::Server ? -1 : 0;
    n.IstClient = art == Startart::Client ? -1 : 0;
    n.InternetModus = art == Startart::Internet ? -1 : 0;
    label2_->setEnabled(art == Startart::Client);
    txtIPAdresse_->setEnabled(art == Startart::Client);
    cmdRegeln_->setEnabled(true);
}

void Netzanmeldung::Melden(const std::string& text, int symbol) {
    QMessageBox box(Boxsymbol(symbol), U(Programmtitel), U(text), QMessageBox::Ok, this);
    box.setObjectName("msg_anmeldung");
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Netzanmeldung::Bedienbar(bool ja) {
    cmdOK_->setEnabled(ja);
    txtName_->setEnabled(ja);
    cmdRegeln_->setEnabled(ja);
    for (QRadioButton* o : opt_) o->setEnabled(ja && (o != opt_[3] || u_.internet));
    txtIPAdresse_->setEnabled(ja && ClientGewaehlt(t_));
    cmdAbbrechen_->setText(ja ? QString::fromUtf8("&Beenden") : QString::fromUtf8("&Abbrechen"));
    if (ja) unsetCursor();
    else setCursor(Qt::BusyCursor);
}

void Netzanmeldung::Fehler(const std::string& text) {
    labserver_->setVisible(false);
    timer1_->stop();
    Melden("Während der Verbindungsaufnahme ist folgender Fehler aufgetreten: \n\n<" + text + ">", 64);
}

void Netzanmeldung::OkKlick() {
    if (laeuft_ || fertig_) return;
    Netzwerte& n = t_.Netz;
    if (u_.timerStoppen) u_.timerStoppen();
    bool fortsetzen = true;
    const bool netzmodus = ClientGewaehlt(t_) || HostGewaehlt(t_) || n.InternetModus == -1;
    if (netzmodus) {
        std::string name = S(txtName_->text());
        const auto meldungen = NetznamePruefen(name, ClientGewaehlt(t_), S(txtIPAdresse_->text()));
        if (name != S(txtName_->text())) txtName_->setText(U(name));
        for (const Namensmeldung& m : meldungen) {
            Melden(m.text, m.symbol);
            fortsetzen = false;
        }
        if (!fortsetzen) txtName_->setFocus();
    }
    if (u_.reg) {
        u_.reg->Schreiben("StartNick", txtName_->text());
        u_.reg->Sichern();
    }
    if (netzmodus && fortsetzen && u_.reg && u_.reg->Lesen("Netzhinweis", "ja") == "ja" && u_.netzhinweis)
        u_.netzhinweis();
    if (n.InternetModus == -1 && fortsetzen) {
        if (!u_.internet) return;
        if (!u_.internet(*this)) fortsetzen = false;
    }
    if (!fortsetzen || fertig_) return;

    timer1_->start();
    n.RegelnGeaendert = 0;
    const std::string name = S(txtName_->text());
    if (!HostGewaehlt(t_) && !ClientGewaehlt(t_)) {
        n.Netzspiel = 0;
        t_.ports.anzeige->NetzbildZeigen(t_, false);
        if (!name.empty()) t_.Einst.Spielername[1] = name;
        t_.ports.anzeige->NamenAnzeigen(t_);
        timer1_->stop();
        Schliessen(0);
        return;
    }
    bool verbunden = false;
    for (;;) {
        labserver_->setVisible(true);
        const bool lobbyclient = ClientGewaehlt(t_) && n.LobbySpiel == -1;
        verbunden = HostGewaehlt(t_) ? HostEinrichten() : ClientEinrichten();
        timer1_->stop();
        labserver_->setVisible(false);
        // A lobby host that could not be reached: the player is back in
        // the foyer he came from, and what he chooses there is set up.
        if (verbunden || !lobbyclient || t_.BeendenAngefordert != 0 || !u_.foyerZurueck || !u_.foyerZurueck() ||
            fertig_ || (!HostGewaehlt(t_) && !ClientGewaehlt(t_)))
            break;
        timer1_->start();
    }
    if (!verbunden || t_.BeendenAngefordert != 0) return;
    t_.Einst.Spielername[1] = name;
    for (int s = 2; s <= 4; ++s) t_.Einst.Spielername[s] = "Computer" + std::to_string(s - 1);
    n.Netzspiel = -1;
    t_.ports.anzeige->NamenAnzeigen(t_);
    Schliessen(0);
}

bool Netzanmeldung::HostEinrichten() {
    NetzPort& netz = *u_.netz;
    netz.AllesSchliessen();
    // A lobby table listens where its players are told to connect, and
    // there only, when that address is this computer's; at every address
    // when it is a router's in front of it, which this computer cannot bind.
    // The player's adapter setting stays as it is for the next table in the
    // local network.
    std::string adapterText = t_.Einst.Netzadapter;
    if (t_.Netz.LobbySpiel == -1 && t_.ports.lobby->Verbunden()) {
        const std::string lobby = u_.lobbyAdresse ? u_.lobbyAdresse() : std::string();
        std::vector<std::string> eigene = EigeneAdressen();
        if (!lobby.empty()) eigene.push_back(lobby);
        adapterText = Lauschadresse(u_.lobbyAngesagt ? u_.lobbyAngesagt() : lobby, eigene);
    }
    const QString adapter = U(adapterText);
    // A port from an older store may lie where no table can listen (or
    // beyond the ports there are); the player is told where to mend it.
    if (!SpielportGueltig(t_.Einst.Serverport)) {
        LobbytischAufgeben();
        Melden("Die Portadresse " + std::to_string(t_.Einst.Serverport) + " ist für einen Tisch nicht möglich!" +
                   Zeilenumbruch + "Bitte unter \"Einstellungen\" eine Portadresse von " +
                   std::to_string(SpielportKleinste) + " bis " + std::to_string(SpielportGroesste) + " wählen!",
               64);
        return false;
    }
    const auto port = static_cast<quint16>(t_.Einst.Serverport);
    if (!netz.Lauschen(port, adapter)) {
        LobbytischAufgeben();
        Fehler(netz.LauschFehlertext());
        netz.LauschenBeenden();
        return false;
    }
    const std::string eigene = EigeneLokaleAdresse(adapterText);
    if (eigene.empty() || eigene == "127.0.0.1") Melden("Warnung: Es besteht zur Zeit keine Netzwerkverbindung!", 64);
    if (!u_.chat->Lauschen(static_cast<quint16>(port + 1), adapter)) {
        LobbytischAufgeben();
        Fehler(u_.chat->LauschFehlertext());
        netz.LauschenBeenden();
        return false;
    }
    if (u_.timerStarten) u_.timerStarten();
    return true;
}

void Netzanmeldung::LobbytischAufgeben() {
    if (t_.Netz.LobbySpiel != -1) return;
    // Before the box: while it is open, the lobby must not admit anyone to
    // a port another program holds. Leaving the lobby leaves its tables
    // channel; the next "&Weiter" logs on afresh through the foyer.
    NetzPort& netz = *u_.netz;
    if (netz.lobbyAbmelden) netz.lobbyAbmelden();
    t_.Netz.LobbySpiel = 0;
    t_.Netz.NachzueglerErlaubt = 0;
    netz.LobbyRollenLoesen(t_);
}

bool Netzanmeldung::Verbindung(const std::function<bool()>& steht, const std::function<bool()>& gescheitert) {
    // Ends as soon as the socket tells: connected, or refused and unreachable
    // at once; only a host that stays silent is waited for the whole time.
    t_.ports.zeit->WartenBis(
        [&] { return steht() || gescheitert() || abbruch_ || t_.BeendenAngefordert != 0; },
        Verbindungsfrist);
    return steht() && !abbruch_ && t_.BeendenAngefordert == 0;
}

bool Netzanmeldung::ClientEinrichten() {
    Netzwerte& n = t_.Netz;
    NetzPort& netz = *u_.netz;
    n.EigenerServerSitz = 0;
    const Anmeldeumgebung::Lobbygastgeber lobby =
        n.InternetModus == -1 && u_.lobbyGastgeber ? u_.lobbyGastgeber() : Anmeldeumgebung::Lobbygastgeber{};
    const std::string adresse = n.InternetModus == -1 ? lobby.adresse : ServerAdresseAus(S(txtIPAdresse_->text()));
    const std::string wer = lobby.nick.empty() ? adresse : lobby.nick;
    // A lobby table is reached at the port its host's answer named; the own
    // port setting is for tables this program hosts.
    const auto port = static_cast<quint16>(n.InternetModus == -1 ? lobby.port : t_.Einst.Serverport);

    laeuft_ = true;
    abbruch_ = false;
    Bedienbar(false);
    // Where the greeting goes, so the player sees it before anything is sent.
    const std::string ziel = wer == adresse ? adresse + ", Port " + std::to_string(port)
                                            : wer + " (" + adresse + ", Port " + std::to_string(port) + ")";
    status_->showMessage(U("Verbinde mit Rechner " + ziel + ". Bitte warten ..."));
    netz.ClientVerbindungVergessen();
    u_.chat->ClientVerbindungVergessen();
    netz.Verbinden(U(adresse), port);
    bool ok = Verbindung([&netz] { return netz.ClientVerbunden(); }, [&netz] { return netz.VerbindungGescheitert(); });
    if (ok) {
        // The chat connection follows at once, so the host puts it on the same seat.
        u_.chat->Verbinden(U(adresse), static_cast<quint16>(port + 1));
        ok = Verbindung([this] { return u_.chat->ClientVerbunden(); }, [this] { return u_.chat->VerbindungGescheitert(); });
    }
    const bool abgebrochen = abbruch_;
    laeuft_ = false;
    abbruch_ = false;
    if (ok) {
        if (u_.reg) {
            u_.reg->Schreiben("Verbindung1", txtIPAdresse_->text());
            u_.reg->Sichern();
        }
        if (u_.timerStarten) u_.timerStarten();
        status_->clearMessage();
        Bedienbar(true);
        return true;
    }
    // Neither connection stays half open: the next try starts afresh.
    netz.AllesSchliessen();
    u_.chat->ClientSchliessen();
    netz.ClientVerbindungVergessen();
    u_.chat->ClientVerbindungVergessen();
    LobbyclientAufgeben();
    status_->clearMessage();
    Bedienbar(true);
    if (!abgebrochen && t_.BeendenAngefordert == 0)
        Melden("Der Rechner " + adresse + " konnte nicht erreicht werden!", 0);
    return false;
}

void Netzanmeldung::LobbyclientAufgeben() {
    Netzwerte& n = t_.Netz;
    if (n.LobbySpiel != -1 || !ClientGewaehlt(t_)) return;
    n.LobbySpiel = 0;
    NetzPort& netz = *u_.netz;
    netz.LobbyRollenLoesen(t_);
    if (netz.chatfensterSchliessen) netz.chatfensterSchliessen();
    // Before the box: the foyer's server is answered while it is open.
    if (u_.lobbyFortsetzen && t_.BeendenAngefordert == 0) u_.lobbyFortsetzen();
}

void Netzanmeldung::AbbrechenKlick() {
    if (laeuft_) {
        abbruch_ = true;
        return;
    }
    Schliessen(2);
}

void Netzanmeldung::Schliessen(int antwort) {
    fertig_ = true;
    antwort_ = antwort;
    if (u_.reg) {
        u_.reg->Schreiben("StartNick", txtName_->text());
        u_.reg->Sichern();
    }
    accept();
}

void Netzanmeldung::closeEvent(QCloseEvent* e) {
    // While a connection is attempted the frame's close cancels it first.
    if (laeuft_) {
        abbruch_ = true;
        e->ignore();
        return;
    }
    if (!fertig_) {
        // Closed from its frame: the game goes on as a local one.
        t_.Netz.IstServer = 0;
        t_.Netz.IstClient = 0;
        t_.Netz.Netzspiel = 0;
        Schliessen(0);
    }
    e->accept();
}

void Netzanmeldung::keyPressEvent(QKeyEvent* e) {
    // Escape is "&Beenden" only while nothing runs; during an attempt it cancels.
    if (e->key() == Qt::Key_Escape) {
        AbbrechenKlick();
        return;
    }
    QDialog::keyPressEvent(e);
}

int NetzanmeldungZeigen(Tisch& t, const Anmeldeumgebung& u, QWidget* haupt) {
    Netzanmeldung d(t, u, haupt);
    d.exec();
    return d.Antwort();
}

}  // namespace dozo
