#include "net/fenster/chatfenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "game/netzrolle.h"
#include "game/tisch.h"
#include "net/chat.h"
#include "game/zeichensatz.h"
#include "settings/registrierung.h"
#include "table/text.h"

namespace dozo {

namespace {

const char* const Phrasen[] = {":-)",
                               ";-)",
                               ":-(",
                               "Hallo und Gut Blatt!",
                               "Letztes Spiel für mich. Ich sag' schon mal tschüss!",
                               "Bin gleich wieder da",
                               "Bin kurz Kaffee/Tee holen",
                               "Muss mal ans Telefon!",
                               "Geh' mal zum Backofen",
                               "Bin mal kurz für kleine Junx",
                               "Bin mal kurz für kleine Mädels",
                               "Gut gespielt!",
                               "Noch warten oder anfangen?",
                               "Warte auf vierte(n) Frau/Mann",
                               "Morgen wieder um die gleiche Zeit?",
                               "Bis bald"};
}  // namespace

Chatfenster::Chatfenster(Tisch& t, Chat& chat, Registrierung* reg, QWidget* haupt, Chatlobby lobby)
    : QWidget(haupt, Qt::Tool | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      t_(t),
      chat_(chat),
      reg_(reg),
      haupt_(haupt),
      lobby_(std::move(lobby)) {
    setObjectName("frmchat");
    setWindowTitle(QString::fromUtf8("Chat"));
    if (haupt) setWindowIcon(haupt->windowIcon());
    txtchattext_ = new QPlainTextEdit(this);
    txtchattext_->setObjectName("txtchattext");
    txtchattext_->setReadOnly(true);
    txtchattext_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSendText_ = new QComboBox(this);
    txtSendText_->setObjectName("txtSendText");
    txtSendText_->setEditable(true);
    txtSendText_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* p : Phrasen) txtSendText_->addItem(QString::fromUtf8(p));
    txtSendText_->setCurrentIndex(-1);
    txtSendText_->setEditText({});
    cmdSenden_ = new QPushButton(QString::fromUtf8("&Abschicken"), this);
    cmdSenden_->setObjectName("cmdSenden");
    cmdSenden_->setEnabled(false);
    connect(txtSendText_, &QComboBox::editTextChanged, this,
            [this](const QString& s) { cmdSenden_->setEnabled(!s.isEmpty()); });
    connect(txtSendText_->lineEdit(), &QLineEdit::returnPressed, this, &Chatfenster::Senden);
    connect(cmdSenden_, &QPushButton::clicked, this, &Chatfenster::Senden);
    for (int i = 0; i < 2; ++i) {
        schrift_[i] = new QPushButton(QString::fromUtf8("A"), this);
        schrift_[i]->setObjectName(QString("Schrift%1").arg(i));
        schrift_[i]->setCheckable(true);
        schrift_[i]->setAutoExclusive(true);
        schrift_[i]->setFixedSize(22, 20);
        connect(schrift_[i], &QPushButton::clicked, this, [this, i] { SchriftWaehlen(i == 1); });
    }
    schrift_[0]->setToolTip(QString::fromUtf8("Kleine Schriftart"));
    schrift_[1]->setToolTip(QString::fromUtf8("Große Schrift"));
    QFont gross = schrift_[1]->font();
    gross.setPointSize(12);
    schrift_[1]->setFont(gross);

    chkIgnorieren_ = new QCheckBox(QString::fromUtf8("Nachrichten aus dem Foyer &ignorieren"), this);
    chkIgnorieren_->setObjectName("chkIgnorieren");
    chkFoyer_ = new QCheckBox(QString::fromUtf8("&Nachrichten auch ins Foyer senden"), this);
    chkFoyer_->setObjectName("chkFoyer");
    label1_ = new QLabel(QString::fromUtf8("Foyer/(Tische)"), this);
    label1_->setObjectName("Label1");
    lstFoyer_ = new Zeilenliste(this);
    lstFoyer_->setObjectName("lstFoyer");
    lstFoyer_->setBackgroundRole(QPalette::Button);
    lstFoyer_->setAutoFillBackground(true);
    QPalette knopf = lstFoyer_->palette();
    knopf.setColor(QPalette::Base, knopf.color(QPalette::Button));
    lstFoyer_->setPalette(knopf);
    connect(lstFoyer_, &Zeilenliste::doubleClicked, this, [this] { FoyerDoppelklick(); });
    connect(chkIgnorieren_, &QCheckBox::toggled, this, [this](bool an) {
        if (lobby_.ignorieren) lobby_.ignorieren(an);
    });
    // The host copies its lines into the foyer unless it unticks it; a
    // client does only when it ticks it, and foyer lines are the host's.
    if (ClientGewaehlt(t_)) {
        chkIgnorieren_->setChecked(false);
        chkIgnorieren_->hide();
    } else {
        chkFoyer_->setChecked(true);
        chkIgnorieren_->setChecked(false);
    }
    if (lobby_.ignorieren) lobby_.ignorieren(false);
    Anordnen();

    const bool grossWahl = reg_ ? EinstellungJaNein(*reg_, "Schrift", true) == -1 : true;
    schrift_[grossWahl ? 1 : 0]->setChecked(true);
    SchriftWaehlen(grossWahl);
    VerlaufZeigen();
    connect(&chat_, &Chat::VerlaufGewachsen, this, &Chatfenster::VerlaufZeigen);
}

bool Chatfenster::Lobbylayout() const {
    return t_.Netz.LobbySpiel == -1 || (lobby_.chatOffen && lobby_.chatOffen());
}

void Chatfenster::Anordnen() {
    const bool lobby = Lobbylayout();
    const bool host = lobby && HostGewaehlt(t_);
    label1_->setVisible(lobby);
    lstFoyer_->setVisible(lobby);
    chkFoyer_->setVisible(lobby);
    chkIgnorieren_->setVisible(host);
    const int art = lobby ? (host ? 2 : 1) : 0;
    if (art == layout_) return;
    layout_ = art;
    setMinimumSize(0, 0);
    delete layout();
    auto* g = new QGridLayout(this);
    g->setContentsMargins(3, 2, 3, 3);
    g->setSpacing(3);
    g->setColumnStretch(0, 1);
    if (!lobby) {
        // The history above, the input line with the send and font buttons below.
        g->addWidget(txtchattext_, 0, 0, 1, 4);
        g->addWidget(txtSendText_, 1, 0);
        g->addWidget(cmdSenden_, 1, 1);
        g->addWidget(schrift_[0], 1, 2);
        g->addWidget(schrift_[1], 1, 3);
        g->setRowStretch(0, 1);
        setMinimumSize(200, 110);
        return;
    }
    // The history and the foyer list side by side, the list as wide as the
    // send button below it; the check boxes under the input line, the font
    // buttons under the send button.
    g->addWidget(txtchattext_, 0, 0, 2, 1);
    g->addWidget(label1_, 0, 1);
    g->addWidget(lstFoyer_, 1, 1);
    g->addWidget(txtSendText_, 2, 0);
    g->addWidget(cmdSenden_, 2, 1);
    auto* schriften = new QHBoxLayout;
    schriften->setSpacing(1);
    schriften->addStretch(1);
    schriften->addWidget(schrift_[0]);
    schriften->addWidget(schrift_[1]);
    g->addLayout(schriften, 3, 1);
    int zeile = 3;
    if (host) g->addWidget(chkIgnorieren_, zeile++, 0);
    g->addWidget(chkFoyer_, zeile, 0);
    g->setRowStretch(1, 1);
    lstFoyer_->setFixedWidth(cmdSenden_->sizeHint().width());
    // The check boxes keep their whole texts.
    g->activate();
    setMinimumSize(g->minimumSize());
}

void Chatfenster::FoyerlisteZeigen() {
    const Zeilenquelle* quelle = lobby_.foyerliste ? lobby_.foyerliste() : nullptr;
    if (!quelle) return;
    // The entry chosen stays chosen while it is there; once it went,
    // nothing is.
    const QString gewaehlt = lstFoyer_->Gewaehlt();
    if (!lstFoyer_->Folgen(*quelle)) return;
    if (lstFoyer_->Zeile() >= 0 && lstFoyer_->Gewaehlt() == gewaehlt) return;
    lstFoyer_->Waehlen(gewaehlt.isEmpty() ? -1 : lstFoyer_->Suchen(gewaehlt));
}

void Chatfenster::FoyerDoppelklick() {
    // "(nick)" is the table of that host; a plain nick is someone in the foyer.
    const QString e = lstFoyer_->Gewaehlt();
    if (!e.startsWith('(') || e.size() < 3 || !lobby_.tischinfo) return;
    const QString nick = e.mid(1, e.size() - 2);
    lobby_.tischinfo(nick.toStdString());
}

void Chatfenster::SchriftWaehlen(bool gross) {
    QFont f = txtchattext_->font();
    f.setPointSize(gross ? 10 : 8);
    txtchattext_->setFont(f);
    if (reg_) {
        reg_->Schreiben("Schrift", FlagText(gross));
        reg_->Sichern();
    }
}

void Chatfenster::EingabeBegrenzen() {
    // The others keep MaxChatzeile characters of "<name> " and the text; a
    // character beyond the code page is one byte on the wire but may be two
    // here, so the input never holds more than goes out. A longer line is
    // not sent in pieces: one Enter stays one line on the wire, as every
    // program at the table expects.
    const std::size_t kopf = Zeichenzahl("<" + t_.Einst.Spielername[1] + "> ");
    txtSendText_->lineEdit()->setMaxLength(static_cast<int>(kopf < MaxChatzeile ? MaxChatzeile - kopf : 1));
}

void Chatfenster::VerlaufZeigen() {
    // The own name may have changed with the table's news.
    EingabeBegrenzen();
    // The history is kept with CR LF before every line; the box shows lines.
    QString text = U(chat_.Verlauf().Text());
    text.replace("\r\n", "\n");
    if (text.startsWith('\n')) text.remove(0, 1);
    txtchattext_->setPlainText(text);
    txtchattext_->verticalScrollBar()->setValue(txtchattext_->verticalScrollBar()->maximum());
    // A minimised window comes back while the table is what the player looks at.
    QWidget* aktiv = QApplication::activeWindow();
    if (isMinimized() && (aktiv == nullptr || aktiv == haupt_)) showNormal();
}

void Chatfenster::Senden() {
    const QString eingabe = txtSendText_->currentText();
    if (eingabe.isEmpty()) return;
    setCursor(Qt::BusyCursor);
    // A paste of several lines is one line at the table, its breaks blanks
    // (the chat's frame makes them so): the own line shown and the foyer's
    // copy are that line too, not lines the others never get.
    std::string text = eingabe.toStdString();
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    const std::string zeile = "<" + t_.Einst.Spielername[1] + "> " + text;
    const bool lobby = lobby_.verbunden && lobby_.verbunden();
    // The own line first: what the chat says of a line that could not go
    // out comes after it.
    ChatZeileAnhaengen(t_, zeile);
    if (text.rfind("irc:", 0) == 0) {
        // A command for the lobby's server; the table sees nothing of it.
        // It goes out only on a standing connection; one that does not go
        // out says why, as in the foyer.
        if (lobby_.befehl) {
            const std::string hinweis = lobby_.befehl(text.substr(4));
            if (!hinweis.empty()) ChatZeileAnhaengen(t_, hinweis);
        }
    } else {
        if (ClientGewaehlt(t_)) {
            chat_.SendeChatAnServer(zeile);
        } else {
            for (int s = 2; s <= 4; ++s) chat_.SendeChatAnClient(s, zeile);
        }
        if (lobby && chkFoyer_->isChecked() && lobby_.insFoyer) {
            const std::string hinweis = lobby_.insFoyer(text);
            if (!hinweis.empty()) ChatZeileAnhaengen(t_, hinweis);
        }
    }
    txtSendText_->setEditText({});
    unsetCursor();
}

void Chatfenster::Schliessen() {
    schliessen_ = true;
    close();
    schliessen_ = false;
}

void Chatfenster::closeEvent(QCloseEvent* e) {
    if (schliessen_ || t_.BeendenAngefordert != 0) {
        if (lobby_.chatOffenSetzen) lobby_.chatOffenSetzen(false);
        e->accept();
    } else {
        e->ignore();
    }
}

void Chatfenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    EingabeBegrenzen();
    // At a lobby table the window shows the foyer: the lobby fills its list
    // from the names it asks for now, and from its poll after that.
    if (t_.Netz.LobbySpiel == -1 && !(lobby_.chatOffen && lobby_.chatOffen())) {
        if (lobby_.chatOffenSetzen) lobby_.chatOffenSetzen(true);
        if (lobby_.verbunden && lobby_.verbunden() && lobby_.listenAnfordern) lobby_.listenAnfordern();
    }
    Anordnen();
    FoyerlisteZeigen();
}

void Chatfenster::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && t_.Netz.LobbySpiel == -1 &&
        lobby_.chatOffenSetzen)
        lobby_.chatOffenSetzen(true);
}

void Chatfenster::keyPressEvent(QKeyEvent* e) {
    // F2 starts the game while the host waits for players.
    if (e->key() == Qt::Key_F2) {
        if (HostGewaehlt(t_) && t_.Netz.Sitzungsstand == 3) t_.Netz.SofortStarten = -1;
        return;
    }
    QWidget::keyPressEvent(e);
}

void ChatfensterZeigen(Chatfenster& f) {
    f.Anordnen();
    if (f.Lobbylayout()) {
        // The foyer list beside the history; the host's check box below.
        const bool host = f.Ignorieren()->isVisibleTo(&f);
        const int hoehe = 166 + (host ? 0 : -f.Ignorieren()->sizeHint().height() - 2);
        // No narrower than the whole texts of its check boxes need.
        f.resize(std::max(265, f.minimumWidth()), std::max(hoehe, f.minimumHeight()));
    } else {
        f.resize(250, 150);
    }
    const QScreen* bild = f.screen() ? f.screen() : QGuiApplication::primaryScreen();
    const QRect r = bild ? bild->availableGeometry() : QRect(0, 0, 1024, 768);
    f.move(r.left() + 20, r.top() + (r.height() - f.frameGeometry().height()) / 2);
    f.show();
    if (!f.isMinimized()) {
        QPoint p = f.pos();
        if (p.y() < r.top()) p.setY(r.top());
        if (p.x() < r.left()) p.setX(r.left());
        f.move(p);
    }
}

}  // namespace dozo
