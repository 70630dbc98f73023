#include "net/fenster/chatfenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "game/tisch.h"
#include "net/chat.h"
#include "table/registrierung.h"

namespace dozo {

namespace {
QString U(const std::string& s) { return QString::fromStdString(s); }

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

Chatfenster::Chatfenster(Tisch& t, Chat& chat, Registrierung* reg, QWidget* haupt)
    : QWidget(haupt, Qt::Tool | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      t_(t),
      chat_(chat),
      reg_(reg),
      haupt_(haupt) {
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

    auto* g = new QGridLayout(this);
    g->setContentsMargins(3, 3, 3, 3);
    g->setSpacing(3);
    g->addWidget(txtchattext_, 0, 0, 1, 4);
    g->addWidget(txtSendText_, 1, 0);
    g->addWidget(cmdSenden_, 1, 1);
    g->addWidget(schrift_[0], 1, 2);
    g->addWidget(schrift_[1], 1, 3);
    g->setColumnStretch(0, 1);
    g->setRowStretch(0, 1);

    const bool grossWahl = reg_ ? EinstellungJaNein(*reg_, "Schrift", true) == -1 : true;
    schrift_[grossWahl ? 1 : 0]->setChecked(true);
    SchriftWaehlen(grossWahl);
    VerlaufZeigen();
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

void Chatfenster::VerlaufZeigen() {
    // The history is kept with CR LF before every line; the box shows lines.
    QString text = U(t_.Netz.Chatverlauf);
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
    const std::string zeile = "<" + t_.Einst.Spielername[1] + "> " + eingabe.toStdString();
    if (t_.Netz.IstClient == -1) {
        chat_.SendeChatAnServer(zeile);
    } else {
        for (int s = 2; s <= 4; ++s) chat_.SendeChatAnClient(s, zeile);
    }
    ChatZeileAnhaengen(t_, zeile);
    txtSendText_->setEditText({});
    unsetCursor();
}

void Chatfenster::Schliessen() {
    schliessen_ = true;
    close();
    schliessen_ = false;
}

void Chatfenster::closeEvent(QCloseEvent* e) {
    if (schliessen_ || t_.Prog.BeendenAngefordert != 0)
        e->accept();
    else
        e->ignore();
}

void Chatfenster::keyPressEvent(QKeyEvent* e) {
    // F2 starts the game while the host waits for players.
    if (e->key() == Qt::Key_F2) {
        if (t_.Netz.IstServer == -1 && t_.Netz.Sitzungsstand == 3) t_.Netz.SofortStarten = -1;
        return;
    }
    QWidget::keyPressEvent(e);
}

void ChatfensterZeigen(Chatfenster& f) {
    f.resize(250, 150);
    f.setMinimumSize(200, 110);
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
