#include "table/einstellungen/uebernehmen.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <exception>

#include "game/netzrolle.h"
#include "game/programmtexte.h"
#include "game/tisch.h"
#include "game/tischtexte.h"
#include "game/vorbehalt.h"
#include "game/zug.h"

using dozo::IstClient;
using dozo::IstHost;
using dozo::Netzspiel;
#include "table/animation.h"
#include "table/boxen.h"
#include "table/kartenbilder.h"
#include "table/tischflaeche.h"
#include "table/text.h"

namespace dozo {

namespace {

// The caption rewritten for a new name: a blank, the name, a blank and the
// old caption from the word on. Empty when the word is not in it.
QString MitNeuemNamen(const QString& text, const char* wort, const std::string& name) {
    const int stelle = text.indexOf(QString::fromUtf8(wort));
    if (stelle < 0) return {};
    return " " + U(name) + " " + text.mid(stelle);
}

}  // namespace

Einstellungsbefehl::Einstellungsbefehl(Tisch& t, Dienstwerte& d, Tischbild& f, Einstellumgebung u,
                                       QStringList deckOrdner)
    : t_(t), dienste_(d), bild_(f), f_(f.Fenster()), u_(std::move(u)), deckOrdner_(std::move(deckOrdner)) {
    // Every dialog the command opens works on the one edit copy.
    u_.arbeitskopie = &arbeitskopie_;
    timer2_.setObjectName("Timer2");
    timer2_.setInterval(1000);
    connect(&timer2_, &QTimer::timeout, this, &Einstellungsbefehl::Timer2Tick);
}

Einstellungsbefehl::~Einstellungsbefehl() {
    delete dialog_.data();
}

void Einstellungsbefehl::DialogSchliessen() {
    if (!dialog_) return;
    dialog_->close();
    delete dialog_.data();
}

void Einstellungsbefehl::SnapshotsNehmen() {
    const Einstellungen& e = t_.Einst;
    IconenVorher = e.Iconen;
    GkVorher = e.Gk;
    EfVorher = e.Ef;
    t_.KartenbildVorher = e.Kartenbild;
    RueckseiteVorher = e.Rueckseite;
    ParteiZeigenVorher = e.Partei_zeigen;
    AugenZeigenVorher = e.Augen_zeigen;
    namenVorher_ = e.Spielername;
}

void Einstellungsbefehl::m_regeln_click() {
    Tisch& t = t_;
    const bool netz = Netzspiel(t);
    const bool offen = dialog_ && dialog_->isVisible();
    // New rules of the host: the open dialog goes, so that it shows them afresh.
    if (offen && IstClient(t) && t.Netz.ServerRegelnErhalten == -1) {
        DialogSchliessen();
        aktiv_ = 0;
    } else if (offen && netz) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    if (aktiv_ != 0) return;

    bool darf = false;
    if (!netz)
        darf = t.AmZug == 1 || t.AmZug == 0;
    else if (IstClient(t))
        darf = t.Netz.ServerRegelnErhalten == -1 || t.Netz.ZugFreigegeben == -1;
    else
        darf = t.Netz.Sitzungsstand == 2 || t.AmZug == 1 || t.AmZug == 0;
    if (!darf) return;

    aktiv_ = -1;
    t.Netz.RegelnGeaendert = 0;
    SnapshotsNehmen();
    const bool zeigerGesetzt = f_.testAttribute(Qt::WA_SetCursor);
    const QCursor zeiger = f_.cursor();
    auto zeigerZurueck = [&] {
        if (zeigerGesetzt)
            f_.setCursor(zeiger);
        else
            f_.unsetCursor();
    };
    if (!netz) f_.setCursor(Qt::BusyCursor);

    if (netz) {
        if (IstClient(t)) t.Netz.ServerRegelnErhalten = 0;
        // Loaded afresh, so that it starts from the current values.
        DialogSchliessen();
        try {
            auto* d = new Einstellform(t, dienste_, &f_, u_);
            d->setAttribute(Qt::WA_DeleteOnClose);
            dialog_ = d;
            // The dialog marks its change pending; the timer takes it to the table.
            connect(d, &Einstellform::Geschlossen, this, [this] {
                if (Netzspiel(t_)) timer2_.start();
            });
            d->Zeigen();
        } catch (const std::exception&) {
        }
        zeigerZurueck();
        aktiv_ = 0;
        return;
    }

    try {
        {
            Einstellform d(t, dienste_, &f_, u_);
            d.Zeigen();
        }
        Anwenden();
    } catch (const std::exception&) {
        // An error ends the command quietly; the guard and the pointer go back all the same.
    }
    zeigerZurueck();
    aktiv_ = 0;
}

void Einstellungsbefehl::Timer2Tick() {
    if (t_.Netz.EinstellungenAnstehend == 0 || !Netzspiel(t_)) return;
    timer2_.stop();
    t_.Netz.EinstellungenAnstehend = 0;
    EinstUebernehmen();
}

void Einstellungsbefehl::EinstUebernehmen() {
    try {
        Anwenden();
    } catch (const std::exception&) {
        // What was applied stays; the table is drawn again from the state.
        bild_.Flaeche().Anordnen();
    }
}

bool Einstellungsbefehl::NamenUebernehmen() {
    Tisch& t = t_;
    bool geaendert = false;
    for (int s = 1; s <= 4; ++s) geaendert = geaendert || namenVorher_[s] != t.Einst.Spielername[s];
    namenVorher_ = t.Einst.Spielername;
    if (!geaendert) return false;
    // The name labels and the icons beside them stand where the new names need them.
    TischAnordnen();
    Tischbewegung& b = bild_.Bewegung();
    if (!b.Solotext().isEmpty() && b.Solotext().contains("spielt")) {
        int solist = 0;
        for (int s = 1; s <= 4 && solist == 0; ++s)
            if (t.Spieler[s].Partei == Solist) solist = s;
        if (solist != 0) {
            b.Vertrag(MitNeuemNamen(b.Solotext(), "spielt", t.Einst.Spielername[solist]), true,
                      TrumpfbildNummer(t.Spielart, t.Einst.Kartenbild));
        }
    } else if (!b.Partnertext().isEmpty() && b.Partnertext().contains("heiratet")) {
        const int sitz = t.HochzeitWahl[1];
        if (sitz >= 1 && sitz <= 4)
            b.Vertrag(MitNeuemNamen(b.Partnertext(), "heiratet", t.Einst.Spielername[sitz]), false, 0);
    }
    return true;
}

bool Einstellungsbefehl::BilderLaden() {
    Kartenbilder& bilder = bild_.Bewegung().Bilder();
    const bool gut = KartenbilderLaden(t_, bilder, deckOrdner_, [this](const QString& text, bool warnung) {
        QMessageBox box(warnung ? QMessageBox::Warning : QMessageBox::Critical, U(Programmtitel), text,
                        QMessageBox::Ok, &f_);
        box.setObjectName("Meldung");
        box.exec();
    });
    // With no deck left to load the table keeps the pictures it has, and
    // the setting says which deck that is, so texts and pictures agree.
    if (!gut && bilder.Deck() != 0) t_.Einst.Kartenbild = bilder.Deck();
    return gut;
}

void Einstellungsbefehl::TischAnordnen() { bild_.Flaeche().Anordnen(); }

void Einstellungsbefehl::Anwenden() {
    Tisch& t = t_;
    const Einstellungen& e = t.Einst;
    TischFlaeche& flaeche = bild_.Flaeche();

    // 1. Names.
    NamenUebernehmen();

    // 2. Colours: the table and the name labels are drawn in the live colours.
    flaeche.update();

    // 3. Card back: the other hands take the back the layout picks for the
    // table's size, so a new layout of the same size is what repaints them.
    if (e.Rueckseite != RueckseiteVorher) TischAnordnen();

    // 4. The size factor of the card pictures, changed or not. Large cards
    // stay off where the screen or the pictures do not allow them.
    KartengroesseFestlegen(t, bild_.Bewegung().Bilder());

    // 5. Large cards.
    if (e.Gk != GkVorher) {
        BilderLaden();
        flaeche.update();
        if (e.Gk == -1 && !f_.isMaximized()) {
            // At least 800 x 600 outside, centred on the screen.
            const QSize rand = f_.frameGeometry().size() - f_.size();
            const QSize innen(std::max(f_.width(), 800 - rand.width()), std::max(f_.height(), 600 - rand.height()));
            if (innen != f_.size()) f_.resize(innen);
            FormZentrieren(&f_, &f_, 0);
        }
        TischAnordnen();
        if (e.Gk == -1 && t.Spielart > 0) SoloinfoSetzen(t, t.Spielart);
    }

    // 6. True colours.
    if (e.Ef != EfVorher) {
        BilderLaden();
        flaeche.update();
        if (t.Spielart > 0) SoloinfoSetzen(t, t.Spielart);
        TischAnordnen();
    }

    // 7. Deck: the pictures, and the solo text names the suit in the deck's words.
    if (e.Kartenbild != t.KartenbildVorher) {
        BilderLaden();
        flaeche.update();
        if (t.Spielart > 0) SoloinfoSetzen(t, t.Spielart);
    }

    // 8. to 10. Icons, score panels and party pointers are drawn from their
    // options. Before the first deal (the welcome window's settings) the
    // table holds no hands, and with them none of these.
    flaeche.update();

    // 11. End-of-partie conditions: a host tells its remote players.
    if (t.Netz.PartieendeGeaendert != 0) {
        t.Netz.PartieendeGeaendert = 0;
        if (IstHost(t)) {
            for (int s = 2; s <= 4; ++s) {
                if (t.Mitspieler[s].IstComputer == -1) continue;
                t.ports.netz->SendeServerdaten(t, s, "Abrec", std::to_string(e.Abr_Option));
                t.ports.netz->SendeServerdaten(t, s, "EndeB", std::to_string(e.Ende_bei));
                t.ports.netz->SendeServerdaten(t, s, "EndeN", std::to_string(e.Ende_nach));
                t.ports.netz->SendeChatAnClient(t, s, "Bedingungen für Partieende wurden vom Server geändert!");
            }
        }
    }

    // 12. A client's end of the partie is the host's.
    if (IstClient(t) && t.Netz.ServerAbrOption > 0) {
        t.Einst.Abr_Option = t.Netz.ServerAbrOption;
        t.Einst.Ende_nach = t.Netz.ServerEndeNach;
        t.Einst.Ende_bei = t.Netz.ServerEndeBei;
        t.Netz.ServerAbrOption = 0;
        t.Netz.ServerEndeNach = 0;
        t.Netz.ServerEndeBei = 0;
    }
}

}  // namespace dozo
