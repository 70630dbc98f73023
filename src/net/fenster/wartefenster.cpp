#include "net/fenster/wartefenster.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "table/hilfe.h"
#include "table/text.h"

namespace dozo {

Wartefenster::Wartefenster(Tisch& t, Wartebefehle& b, QWidget* haupt)
    : QDialog(haupt, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      t_(t),
      b_(b) {
    setObjectName("frmAnmeldestatus");
    setWindowTitle(QString::fromUtf8("Auf Mitspieler warten"));
    if (haupt) setWindowIcon(haupt->windowIcon());
    const bool client = ClientGewaehlt(t);

    auto* label1 = new QLabel(QString::fromUtf8("Angemeldete Spieler:"), this);
    QFont fett = label1->font();
    fett.setBold(true);
    label1->setFont(fett);
    auto* sitze = new QGridLayout;
    // Placed like the seats at the table: 1 bottom, 2 left, 3 top, 4 right.
    const int zeile[5] = {0, 2, 1, 0, 1}, spalte[5] = {0, 1, 0, 1, 2};
    for (int s = 1; s <= 4; ++s) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("labGemSpieler%1").arg(s));
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        l->setTextFormat(Qt::PlainText);
        l->setMinimumWidth(96);
        l->setMinimumHeight(24);
        labGemSpieler_[static_cast<std::size_t>(s)] = l;
        sitze->addWidget(l, zeile[s], spalte[s]);
    }
    chkWeitereSpieler_ = new QCheckBox(QString::fromUtf8("&Weitere Mitspieler auch nach Spielbeginn zulassen"), this);
    chkWeitereSpieler_->setObjectName("chkWeitereSpieler");
    chkWeitereSpieler_->setChecked(true);
    connect(chkWeitereSpieler_, &QCheckBox::toggled, this,
            [this](bool an) { t_.Netz.NachzueglerErlaubt = an ? -1 : 0; });
    cmdSpielStarten_ = new QPushButton(client ? QString::fromUtf8("&Beenden") : QString::fromUtf8("&Spiel starten"), this);
    cmdSpielStarten_->setObjectName("cmdSpielStarten");
    cmdSpielStarten_->setDefault(true);
    connect(cmdSpielStarten_, &QPushButton::clicked, this, &Wartefenster::StartenKlick);
    HilfekontextSetzen(cmdSpielStarten_, client ? 1266 : 1267);
    command1_ = new QPushButton(QString::fromUtf8("&Zum Foyer"), this);
    command1_->setObjectName("Command1");
    command1_->hide();
    connect(command1_, &QPushButton::clicked, this, [this] {
        if (t_.Netz.SpielerVerbunden > 1) {
            QMessageBox frage(QMessageBox::Question, U(Programmtitel),
                              QString::fromUtf8("Möchten Sie wirklich alle Spieler abmelden und ins Foyer zurückkehren?"),
                              QMessageBox::Yes | QMessageBox::No, this);
            if (frage.exec() != QMessageBox::Yes) return;
        }
        b_.ZumFoyer();
    });
    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    status_ = new QStatusBar(this);
    status_->setObjectName("StatusBar1");
    status_->setSizeGripEnabled(false);
    // A client that joined a running partie was told so before the window came.
    status_->showMessage(!client                          ? QString::fromUtf8("Warte auf Mitspieler ...")
                         : t.Netz.WarteAufNaechstes != 0 ? QString::fromUtf8("Warte auf nächstes Spiel...")
                                                          : QString::fromUtf8("Warte bis Spiel vom Server gestartet wird ..."));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(command1_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdSpielStarten_);
    auto* ganz = new QVBoxLayout(this);
    ganz->addWidget(label1);
    ganz->addLayout(sitze);
    ganz->addWidget(linie);
    ganz->addWidget(chkWeitereSpieler_);
    ganz->addLayout(knoepfe);
    ganz->addWidget(status_);
    ganz->setSizeConstraint(QLayout::SetFixedSize);

    // Load.
    const bool lobby = b_.LobbyOffen();
    if (client || t.Netz.LobbySpiel != -1) chkWeitereSpieler_->hide();
    if (lobby && !client) command1_->show();
    NamenZeigen();
}

Wartefenster::~Wartefenster() = default;

void Wartefenster::NamenZeigen() {
    const bool client = ClientGewaehlt(t_);
    for (int s = 1; s <= 4; ++s) {
        QString name = U(t_.Einst.Spielername[static_cast<std::size_t>(s)]);
        // A seat the computer plays reads "Dein PC", whatever number it carries.
        if (name.left(8) == "Computer") name = QString::fromUtf8("Dein PC");
        if (s == 1 && !client) name = QString::fromUtf8("Du selbst");
        labGemSpieler_[static_cast<std::size_t>(s)]->setText(name);
    }
}

std::string Wartefenster::StatusSetzen(const std::string& text) {
    const std::string vorher = status_->currentMessage().toStdString();
    status_->showMessage(U(text));
    return vorher;
}

QString Wartefenster::Status() const { return status_->currentMessage(); }

bool Wartefenster::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        statusfensterAktiv_ = -1;
        // In a lobby game the host always admits late joiners anew, a client never.
        if (b_.LobbyOffen()) {
            const bool host = HostGewaehlt(t_);
            chkWeitereSpieler_->setEnabled(host);
            chkWeitereSpieler_->setVisible(host);
            chkWeitereSpieler_->setChecked(host);
        }
    }
    return QDialog::event(e);
}

void Wartefenster::StartenKlick() {
    Netzwerte& n = t_.Netz;
    const bool client = ClientGewaehlt(t_);
    if (chkWeitereSpieler_->isChecked()) {
        n.NachzueglerErlaubt = -1;
    } else {
        n.NachzueglerErlaubt = 0;
        b_.LobbyAnhalten();
    }
    if (client) {
        // The end command asks first; the window stays while the player stays.
        b_.ProgrammEnde();
        return;
    }
    Anzeige& a = *t_.ports.anzeige;
    // The box stays ticked where it is hidden, so a host on the local
    // network admits late joiners as a lobby host does, and says so.
    if (n.NachzueglerErlaubt == -1) {
        a.NetzbildZeigen(t_, true);
        a.Statustext(t_, "Bereit für weitere Spieler");
        a.StatusleisteZeigen(t_, true);
        a.LauschenZeigen(t_, true);
    }
    n.SofortStarten = -1;
    entladen_ = true;
    hide();
}

void Wartefenster::closeEvent(QCloseEvent* e) {
    // The close box does what the button does; only the program unloads the window.
    if (!entladen_ && t_.BeendenAngefordert == 0) {
        e->ignore();
        StartenKlick();
        return;
    }
    e->accept();
}

void Wartefenster::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Only an Esc that reaches the window itself is the boss key; one
        // that a control with the focus passed on does nothing here, and
        // it never closes the window the way a dialog's Esc would.
        QWidget* fokus = focusWidget();
        if (!fokus || fokus == this) b_.Boss();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace dozo
