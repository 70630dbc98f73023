#include "table/einstellungen/einstellform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <cerrno>

#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/regelfelder.h"
#include "game/tisch.h"
#include "settings/dienste.h"
#include "game/ton.h"
#include "settings/arbeitskopie.h"
#include "settings/fehlertext.h"
#include "table/einstellungen/formteile.h"
#include "table/einstellungen/rueckseitenwahl.h"
#include "settings/optionen.h"
#include "settings/profil.h"
#include "table/boxen.h"
#include "table/kartenbilder.h"
#include "table/programmwerte.h"
#include "settings/registrierung.h"

namespace dozo {

using namespace einstellteile;

QSize Einstellform::Bildschirm() const {
    if (u_.bildschirm.isValid() && !u_.bildschirm.isEmpty()) return u_.bildschirm;
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->size();
    return {1024, 768};
}

bool Einstellform::BildschirmKlein() const {
    const QSize s = Bildschirm();
    return s.width() <= 640 && s.height() <= 480;
}

bool Einstellform::LobbyVerbunden() const { return u_.lobbyVerbunden && u_.lobbyVerbunden(); }

// --- Loading -----------------------------------------------------------------

void Einstellform::Laden() {
    Teile& d = *d_;
    Tisch& t = t_;
    // 1. Without the large-card pictures there are no large cards.
    if (u_.bilder && u_.bilder->GrosseKartenDatei != -1) {
        t.Einst.Gk = 0;
        d.check_gr_karten->setChecked(false);
        d.check_gr_karten->setEnabled(false);
    }
    // 2., 3.
    rueckseiteBeimLaden_ = t.Einst.Rueckseite;
    setWindowTitle(U(Programmtitel) + " - Einstellungen");
    if (parentWidget()) setWindowIcon(parentWidget()->windowIcon());
    if (!u_.programm || !u_.programm->Hilfe()) d.Command7->setEnabled(false);
    // 5. (the lists are filled when they are made)
    ArbeitskopieFuellen();
    // 6.
    d.txt_soundkarte->setText(TonVerfuegbar(t) == -1 ? U8("Audiokarte vorhanden.") : U8("Keine Audiokarte vorhanden!"));
    // 7.
    DialogFuellen();
    // 8. A network game keeps names, port and handling as the table needs
    // them; a client sees the host's rules and cannot change them.
    if (Netzspiel(t)) {
        // Still filling: what the table forces is no choice of the player's.
        const QScopedValueRollback fuellen(fuellend_, true);
        d.Frame2->setEnabled(false);
        if (IstClient(t)) {
            for (QWidget* w : std::initializer_list<QWidget*>{d.einst_rahmen[1], d.rahmen_dolle, d.Frame4, d.Frame6,
                                                              d.Frame7, d.comb_vorhand, d.comb_Kontra, d.comb_limit,
                                                              d.Command4, d.Command3, d.Command5, d.Command6})
                w->setEnabled(false);
            d.speichern_jn->setChecked(false);
            d.speichern_jn->setEnabled(false);
        }
        d.einst_rahmen[6]->setEnabled(false);
        d.txtPort->setEnabled(false);
        d.check_einsammeln->setChecked(false);
        d.check_einsammeln->setEnabled(false);
        for (QCheckBox* c : {d.check_boxen, d.Check_automatic, d.check_tempo}) {
            c->setChecked(true);
            c->setEnabled(false);
        }
    }
    // 9.
    proxyBeimLaden_ = dienste_.ProxyServer;
    d.txtProxy->setText(U(dienste_.ProxyServer));
    d.co_info->setText(U8("Kartenbilder: „XSkat French“ und „XSkat German“ von Gunter Gerhardt") +
                       U(Zeilenumbruch) +
                       U8("aus dem Paket kdegames-card-data-kf5, unter der GNU GPL (Version 2 oder später)") +
                       U(Zeilenumbruch) + U8("www.xskat.de"));
    // 10.
    sichtbareSeite_ = 1;
    d.TabStrip1->setCurrentIndex(0);
    if (parentWidget()) parentWidget()->unsetCursor();
}

bool Einstellform::Zeigen() {
    geaendert_ = false;
    FormZentrieren(this, parentWidget(), 0);
    if (Netzspiel(t_)) {
        setModal(false);
        show();
        return false;
    }
    setModal(true);
    exec();
    return geaendert_;
}

void Einstellform::RolleEinpassen() {
    Teile& d = *d_;
    QSize platz = Fensterplatz(parentWidget());
    if (u_.bildschirm.isValid() && !u_.bildschirm.isEmpty()) platz = platz.boundedTo(u_.bildschirm - QSize(8, 30));
    // Beside the tabs the dialog needs its margins, the check box and the
    // button row.
    const QMargins m = layout()->contentsMargins();
    const int darunter = d.speichern_jn->sizeHint().height() + d.Command1->sizeHint().height() + 2 * layout()->spacing();
    const QSize frei(platz.width() - m.left() - m.right(), platz.height() - m.top() - m.bottom() - darunter);
    // The tab bar and the largest page, whole; the rules page goes narrow
    // where it would need a sideways scroll.
    const int balken = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    RegelnAnordnen(false);
    QSize inhalt = d.TabStrip1->sizeHint();
    if (inhalt.width() + (inhalt.height() > frei.height() ? balken : 0) > frei.width()) {
        RegelnAnordnen(true);
        inhalt = d.TabStrip1->sizeHint();
    }
    // A scroll bar takes its room beside the page, not from it.
    QSize soll = inhalt;
    if (soll.height() > frei.height()) soll.rwidth() += balken;
    if (soll.width() > frei.width()) soll.rheight() += balken;
    d.TabStrip1->setFixedSize(soll.boundedTo(frei).expandedTo(QSize(200, 100)));
    layout()->activate();
}

void Einstellform::showEvent(QShowEvent* e) {
    RolleEinpassen();
    QDialog::showEvent(e);
    FormZentrieren(this, parentWidget(), 0);
}

bool Einstellform::event(QEvent* e) {
    // A client's end of the partie is the host's: it may have changed while
    // the dialog stood open.
    if (e->type() == QEvent::WindowActivate && IstClient(t_)) PartieendeAuffrischen();
    return QDialog::event(e);
}

void Einstellform::PartieendeAuffrischen() {
    Teile& d = *d_;
    // The host's values, in the edit copy too: the controls are locked, and
    // what they cannot show is the host's as it came.
    const QScopedValueRollback fuellen(fuellend_, true);
    a_->Ende_bei = t_.Einst.Ende_bei;
    a_->Ende_nach = t_.Einst.Ende_nach;
    for (const QObject* c : {static_cast<QObject*>(d.txt_pkt), static_cast<QObject*>(d.opt_ende[1]),
                             static_cast<QObject*>(d.comb_spiele)})
        beruehrt_.erase(c);
    d.txt_pkt->setText(U(ZahlText(t_.Einst.Ende_bei)));
    EndeWaehlen(t_.Einst.Abr_Option);
    d.comb_spiele->setCurrentIndex(ListeVon(&Einstellungen::Ende_nach).Index(t_.Einst.Ende_nach));
}

void Einstellform::EndeWaehlen(int n) {
    Teile& d = *d_;
    if (n == 1 || n == 2) {
        d.opt_ende[n]->setChecked(true);
        return;
    }
    // A mode the dialog does not know selects neither option.
    d.endeGruppe->setExclusive(false);
    d.opt_ende[1]->setChecked(false);
    d.opt_ende[2]->setChecked(false);
    d.endeGruppe->setExclusive(true);
}

void Einstellform::reject() {
    dienste_.ProxyServer = proxyBeimLaden_;
    QDialog::reject();
}

void Einstellform::keyPressEvent(QKeyEvent* e) {
    // Escape takes back what was changed, as "&Widerrufen" does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (d_->Command4->isEnabled()) Widerrufen();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Einstellform::eventFilter(QObject* o, QEvent* e) {
    Teile& d = *d_;
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        QWidget* w = qobject_cast<QWidget*>(o);
        if (w && w->isEnabled()) {
            if (o == d.Label1 && d.opt_ende[1]->isEnabled()) d.opt_ende[1]->setChecked(true);
            if (o == d.Label2 && d.opt_ende[2]->isEnabled()) d.opt_ende[2]->setChecked(true);
            if (o == d.rueckseite) RueckseiteOeffnen();
            if ((o == d.franzbild || o == d.deutschbild) && d.Frame3D7->isEnabled()) {
                QRadioButton* opt = d.opt_bild[o == d.franzbild ? 0 : 1];
                opt->setChecked(true);
                opt->setFocus();
            }
        }
    }
    // The proxy goes live as soon as the box is left.
    if (o == d.txtProxy && e->type() == QEvent::FocusOut) dienste_.ProxyServer = d.txtProxy->text().toStdString();
    return QDialog::eventFilter(o, e);
}

// --- The commands ------------------------------------------------------------

void Einstellform::Schliessen() {
    Teile& d = *d_;
    Tisch& t = t_;
    setCursor(Qt::BusyCursor);
    Registrierung* reg = u_.registrierung;
    if (reg) {
        // The user's own lobby values: what the version file set lasts only for this run.
        reg->Schreiben("IRCPort", QString::number(dienste_.GespeicherterIRCPort));
        reg->Schreiben("IRCServer", U(dienste_.GespeicherterIRCServer));
        reg->Schreiben("IRCRaum", U(dienste_.GespeicherterIRCRaum));
    }
    geaendert_ = false;
    // A port typed but not left yet is checked as a left one; one the
    // player did not touch stays as the store holds it.
    if (Beruehrt(d.txtPort)) PortPruefen(true);
    if (EinstellungenGeaendert() == -1) {
        DialogAuslesen();
        if (d.speichern_jn->isChecked()) {
            errno = 0;
            if (!EinstellungenSchreiben(t, EigeneEinstellungen(t, *a_, u_.inidatei), u_.inidatei))
                SpeicherfehlerZeigen(errno != 0 ? errno : EIO);
            if (reg) {
                const Einstellungen& a = *a_;
                reg->Schreiben("Netztempo", QString::number(a.Netztempo));
                reg->Schreiben("Serverport", QString::number(a.Serverport));
                reg->Schreiben("Verbindungsart", QString::number(a.Verbindungsart));
                reg->Schreiben("ProxyServer", U(dienste_.ProxyServer));
                if (!LobbyVerbunden()) reg->Schreiben("Netzadapter", U(a.Netzadapter));
            }
        }
        dozo::ArbeitskopieUebernehmen(t, *a_, LobbyVerbunden());
        if (Netzspiel(t)) t.Netz.EinstellungenAnstehend = -1;
        geaendert_ = true;
    }
    dienste_.IPErfragen = d.chkIP->isChecked() ? -1 : 0;
    if (reg) {
        reg->Schreiben("IPErfragen", FlagText(dienste_.IPErfragen == -1));
        reg->Sichern();
    }
    unsetCursor();
    emit Geschlossen(geaendert_);
    accept();
}

void Einstellform::SpeicherfehlerZeigen(int fehler) {
    // The change is made live all the same; only the file keeps the old values.
    QMessageBox box(QMessageBox::Warning, U(Programmtitel),
                    U8("Die Einstellungen konnten nicht gesichert werden.") + U(Zeilenumbruch) +
                        U8("Fehler: ") + QString::number(fehler) + " (" + U(Fehlertext(fehler)) + ")",
                    QMessageBox::Ok, this);
    box.setObjectName("Speicherfehler");
    box.exec();
}

void Einstellform::Widerrufen() {
    ArbeitskopieFuellen();
    DialogFuellen();
}

void Einstellform::RueckseiteOeffnen() {
    // The chooser writes the edit copy's back; the picture here follows it.
    RueckseiteWaehlen(t_, *a_, parentWidget(), this, u_.bilder, [this] { RueckseiteZeigen(); });
}

void Einstellform::RueckseiteZeigen() {
    const int n = a_->Rueckseite;
    if (u_.bilder && n >= 1 && n <= 8)
        d_->rueckseite->setPixmap(u_.bilder->Ruecken(n, devicePixelRatioF()));
    else
        d_->rueckseite->clear();
}

void Einstellform::FarbenSetzen(int hintergrund, int vordergrund) {
    Teile& d = *d_;
    d.hintergrund = hintergrund;
    d.vordergrund = vordergrund;
    QPalette p = d.Picture6->palette();
    p.setColor(QPalette::Window, Farbe(hintergrund));
    d.Picture6->setPalette(p);
    QPalette q = d.beispieltext->palette();
    q.setColor(QPalette::WindowText, Farbe(vordergrund));
    d.beispieltext->setPalette(q);
}

void Einstellform::FarbeWaehlen(bool hintergrund) {
    Teile& d = *d_;
    const int vorher = hintergrund ? d.hintergrund : d.vordergrund;
    const QColor c = QColorDialog::getColor(Farbe(vorher), this,
                                            hintergrund ? U8("Hintergrundfarbe") : U8("Schriftfarbe"));
    // A cancelled choice keeps the colour.
    if (!c.isValid()) return;
    if (hintergrund)
        FarbenSetzen(Rgb(c), d.vordergrund);
    else
        FarbenSetzen(d.hintergrund, Rgb(c));
    d.einst_rahmen[3]->update();
}

// --- Pages -------------------------------------------------------------------

void Einstellform::SeiteWaehlen(int n) {
    if (n >= 1 && n <= 6) d_->TabStrip1->setCurrentIndex(n - 1);
}

void Einstellform::SeiteGezeigt(int n) {
    Teile& d = *d_;
    if (n < 1 || n > 6) return;
    sichtbareSeite_ = n;
    QWidget* ziel = nullptr;
    switch (n) {
        case 1: ziel = d.opt_ende[1]->isChecked() ? d.opt_ende[1] : d.opt_ende[2]; break;
        case 2: ziel = d.einst_name[1]; break;
        case 3: ziel = d.opt_bild[0]->isChecked() ? d.opt_bild[0] : d.opt_bild[1]; break;
        case 4: ziel = d.check_boxen; break;
        case 5: ziel = d.check_sprache->isEnabled() ? d.check_sprache : d.check_beep; break;
        case 6: ziel = d.txtPort->isEnabled() ? d.txtPort : nullptr; break;
    }
    // A disabled control takes no focus; that is no error.
    if (ziel && ziel->isEnabled()) ziel->setFocus();
}

}  // namespace dozo
