#include "table/tischflaeche.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "game/netzrolle.h"
#include "game/tisch.h"
#include "table/kartenbilder.h"

namespace dozo {

namespace {

// Colours are stored as Windows RGB values: red in the low byte.
QColor Farbe(int rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

QRect Q(const Rechteck& r) { return QRect(r.x, r.y, r.b, r.h); }

}  // namespace

TischFlaeche::TischFlaeche(Tisch& t, Kartenbilder& bilder, QWidget* eltern)
    : QWidget(eltern), t_(t), bilder_(bilder) {
    setObjectName("Tisch");
    // The table is never smaller than the layout's least size, so no hand
    // hangs over the window's edge; small backs still come below 612 x 470.
    setMinimumSize(632, 434);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TischFlaeche::Kartengroesse() const { return t_.Einst.Gk == -1 ? GrosseKarte : NormaleKarte; }

int TischFlaeche::Hebung() const { return Runden(15 * bilder_.Kartenfaktor); }

QString TischFlaeche::Beschriftung(int s) const {
    QString name = QString::fromStdString(t_.Einst.Spielername[static_cast<std::size_t>(s)]);
    if (t_.Mitspieler[static_cast<std::size_t>(s)].WartetAufSpiel == -1) name += "**";
    return name;
}

bool TischFlaeche::NamenVeraltet() const {
    for (int s = 1; s <= 4; ++s)
        if (gelegteNamen_[static_cast<std::size_t>(s)] != Beschriftung(s)) return true;
    return false;
}

void TischFlaeche::Anordnen() {
    Auslegen();
    update();
}

void TischFlaeche::Auslegen() {
    // Moving pieces may raise further resize events; one layout at a time.
    if (ordnetAn_) return;
    ordnetAn_ = true;
    AnordnungEingabe e;
    e.breite = width();
    e.hoehe = height();
    e.mindestB = minimumWidth();
    e.mindestH = minimumHeight();
    e.kartenzahl = t_.Kartenzahl;
    e.netzspiel = Netzspiel(t_);
    e.statusleisteHoehe = statusHoehe_;
    e.erklaerungsmodus = t_.Erklaerungsmodus();
    e.rueckseite = std::clamp(t_.Einst.Rueckseite, 1, 8);
    e.rueckseiteGezeigt = lage_.RueckseiteSoll;
    const QSize g = Kartengroesse();
    e.gesichtB = g.width();
    e.gesichtH = g.height();
    QFont fett = font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    // Each label as wide as its name; a name that changes later lays the table out anew.
    for (int s = 1; s <= 4; ++s) {
        gelegteNamen_[static_cast<std::size_t>(s)] = Beschriftung(s);
        e.nameB[s] = fm.horizontalAdvance(gelegteNamen_[static_cast<std::size_t>(s)]) + 12;
    }
    e.nameH = fm.height() + 4;
    e.hebung = Hebung();
    // Room for three digits of eyes.
    e.punkteB = QFontMetrics(font()).horizontalAdvance("000") + 10;
    e.punkteH = QFontMetrics(font()).height() + 4;
    lage_ = TischAnordnen(e);
    // The trick images keep their cards and move with the table, counted
    // from the leader of the trick on the table.
    int bezug = t_.Ausspieler;
    if (t_.StichKartenzahl == 0 && t_.AmZug != 0) bezug = t_.AmZug;
    if (bezug == 0) bezug = stichBezug_;
    stichBezug_ = bezug;
    stichLage_ = StichkartenLage(lage_.breite, lage_.hoehe, g.width(), g.height(), bezug);
    ordnetAn_ = false;
}

void TischFlaeche::resizeEvent(QResizeEvent*) {
    // While the window is being placed at start there is nothing to lay out.
    if (t_.Partiebeginn == 99) return;
    Anordnen();
}

void TischFlaeche::HaendeZeigen(bool ja) {
    haende_ = ja;
    if (ja) ausgeteilt_.fill(true);
    if (!ja) tip_ = 0;
    update();
}

void TischFlaeche::StichkartenAnordnen(int bezug) {
    stichBezug_ = (bezug >= 1 && bezug <= 4) ? bezug : 1;
    const QSize g = Kartengroesse();
    stichLage_ = StichkartenLage(lage_.breite, lage_.hoehe, g.width(), g.height(), stichBezug_);
    update();
}

void TischFlaeche::KarteAufTisch(int slot, int k) {
    if (k >= 1 && k <= 4) stich_[5 - k] = slot;
    if (slot == tip_) tip_ = 0;
    update();
}

void TischFlaeche::StichLeeren() {
    stich_ = {};
    update();
}

void TischFlaeche::Rahmen(int sitz, bool ja) {
    if (sitz < 1 || sitz > 4 || rahmen_[sitz] == ja) return;
    rahmen_[sitz] = ja;
    update();
}

void TischFlaeche::TipPfeil(int slot) {
    tip_ = (slot >= 1 && slot <= t_.Kartenzahl / 4) ? slot : 0;
    update();
}

QRect TischFlaeche::KartenRechteck(int slot) const {
    if (!haende_ || slot < 1 || slot > t_.Kartenzahl || !ausgeteilt_[slot]) return {};
    const Kartenplatz& p = t_.Platz(slot);
    if (p.Kartencode == 0 || p.Kartenort != ImBlatt) return {};
    QRect r = Q(lage_.karten[slot]);
    if (slot == tip_) r.translate(0, -Hebung());
    return r;
}

QRect TischFlaeche::TipPfeilRechteck() const {
    const QRect r = KartenRechteck(tip_);
    if (tip_ == 0 || r.isEmpty()) return {};
    // Over the raised card, midway to the next one when that is shown, else
    // 34 pixels in from the card's left edge.
    const QRect naechste = KartenRechteck(tip_ + 1);
    const int x = (tip_ == t_.Kartenzahl / 4 || naechste.isEmpty()) ? r.x() + 34 : (r.x() + naechste.x()) / 2;
    constexpr int breite = 19, hoehe = 22;
    QRect pfeil(x - breite / 2, r.y() - Runden(0.9 * hoehe), breite, hoehe);
    // There it would hide letters of seat 1's name: then it points down on
    // the raised card's own top, in its middle, clear of its corner.
    if (pfeil.intersects(Q(lage_.namen[1]))) pfeil.moveTo(r.center().x() - breite / 2, r.y() + 3);
    return pfeil;
}

void TischFlaeche::NameZeichnen(QPainter& m, int s) {
    const QRect r = Q(lage_.namen[s]);
    if (rahmen_[s]) {
        m.setPen(QPen(Qt::black, 1));
        m.setBrush(palette().color(QPalette::ToolTipBase));
        m.drawRect(r.adjusted(0, 0, -1, -1));
        m.setPen(palette().color(QPalette::ToolTipText));
    } else {
        m.setPen(Farbe(t_.Einst.Vordergrund));
    }
    // A name wider than the room of its seat is shortened with "…".
    m.drawText(r, Qt::AlignCenter, m.fontMetrics().elidedText(Beschriftung(s), Qt::ElideRight, r.width() - 4));
}

void TischFlaeche::NamenPruefen() {
    if (haende_ && t_.Partiebeginn != 99 && NamenVeraltet()) Anordnen();
}

void TischFlaeche::paintEvent(QPaintEvent*) {
    // Only draws: the layout follows the size, the settings, the deal and
    // every change of a name (NamenPruefen), never the painting.
    QPainter m(this);
    m.fillRect(rect(), Farbe(t_.Einst.Hintergrund));
    const qreal dpr = devicePixelRatioF();
    const QSize g = Kartengroesse();
    const int n = t_.Kartenzahl;
    auto handkarte = [&](int i) {
        const QRect r = KartenRechteck(i);
        if (r.isEmpty()) return;
        const bool offen = i <= n / 4 || t_.Erklaerungsmodus();
        const QPixmap bild = offen ? bilder_.Gesicht(t_.Platz(i).Kartencode, g, dpr)
                                   : bilder_.Ruecken(lage_.RueckseiteSoll, dpr);
        m.drawPixmap(r.topLeft(), bild);
    };
    for (int i = 1; i <= n && haende_; ++i)
        if (i != tip_) handkarte(i);
    // The raised card stands above its neighbours, its whole face in view.
    if (haende_ && tip_ > 0) handkarte(tip_);
    // The trick: image 4 holds the lead, image 1 the fourth card; later cards lie on top.
    for (int i = 4; i >= 1; --i) {
        const int slot = stich_[i];
        if (slot < 1 || slot > 48) continue;
        m.drawPixmap(Q(stichLage_[i]).topLeft(), stichVerdeckt_ > 0 ? bilder_.Ruecken(stichVerdeckt_, dpr)
                                                                    : bilder_.Gesicht(t_.Platz(slot).Kartencode, g, dpr));
    }
    QFont f = font();
    f.setBold(true);
    m.setFont(f);
    // The names stand at their hands; before the first deal there are none.
    if (haende_)
        for (int s = 1; s <= 4; ++s) NameZeichnen(m, s);
    if (t_.Einst.Augen_zeigen == -1 && haende_) {
        f.setBold(false);
        m.setFont(f);
        for (int s = 1; s <= 4; ++s) {
            const QRect r = Q(lage_.punkte[s]);
            m.setPen(QPen(QColor(80, 80, 80), 1));
            m.setBrush(QColor(255, 255, 255, 210));
            m.drawRoundedRect(r.adjusted(0, 0, -1, -1), 3, 3);
            m.setPen(Qt::black);
            m.drawText(r, Qt::AlignCenter, QString::number(t_.Spieler[s].Stichaugen));
        }
    }
    if (t_.Einst.Partei_zeigen == -1 && haende_) {
        for (int s = 1; s <= 4; ++s) {
            const int bild = t_.Spieler[s].Zeigerbild;
            if (bild < 1) continue;
            m.drawPixmap(Q(lage_.zeiger[s]).topLeft(), bilder_.Zeigerbild(bild, dpr));
        }
    }
    if (haende_) InfoknopfZeichnen(m);
    if (const QRect p = TipPfeilRechteck(); !p.isEmpty()) {
        const int x = p.x() + p.width() / 2, y = p.y(), hoehe = p.height();
        QPainterPath pfeil;
        pfeil.moveTo(x, y + hoehe);
        pfeil.lineTo(x - 9, y + hoehe - 10);
        pfeil.lineTo(x - 4, y + hoehe - 10);
        pfeil.lineTo(x - 4, y);
        pfeil.lineTo(x + 4, y);
        pfeil.lineTo(x + 4, y + hoehe - 10);
        pfeil.lineTo(x + 9, y + hoehe - 10);
        pfeil.closeSubpath();
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(QPen(QColor(120, 20, 20), 1));
        m.setBrush(QColor(230, 50, 40));
        m.drawPath(pfeil);
    }
    if (ueberlagerung_) ueberlagerung_(m);
}

void TischFlaeche::InfoknopfZeichnen(QPainter& m) {
    const QRectF r = QRectF(Q(lage_.infoknopf)).adjusted(1.5, 1.5, -1.5, -1.5);
    m.save();
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(20, 60, 130), 1.5));
    m.setBrush(QColor(235, 242, 255));
    m.drawEllipse(r);
    QFont f("serif");
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(std::max(8, static_cast<int>(r.height() * 0.7)));
    m.setFont(f);
    m.setPen(QColor(20, 60, 130));
    m.drawText(r, Qt::AlignCenter, "i");
    m.restore();
}

void TischFlaeche::StichVerdeckt(int rueckseite) {
    stichVerdeckt_ = rueckseite;
    update();
}

void TischFlaeche::Ausgeteilt(int slot, bool ja) {
    if (slot >= 1 && slot <= 48) ausgeteilt_[slot] = ja;
    update();
}

int TischFlaeche::SlotBei(QPoint p) const {
    // The raised card lies on top of all; else later cards on top of earlier ones.
    if (tip_ > 0 && KartenRechteck(tip_).contains(p)) return tip_;
    for (int i = t_.Kartenzahl / 4; i >= 1; --i)
        if (KartenRechteck(i).contains(p)) return i;
    return 0;
}

int TischFlaeche::ZeigerBei(QPoint p) const {
    if (!haende_ || t_.Einst.Partei_zeigen != -1) return 0;
    for (int s = 1; s <= 4; ++s)
        if (t_.Spieler[s].Zeigerbild >= 1 && Q(lage_.zeiger[s]).contains(p)) return s;
    return 0;
}

bool TischFlaeche::InfoknopfBei(QPoint p) const { return haende_ && Q(lage_.infoknopf).contains(p); }

void TischFlaeche::mousePressEvent(QMouseEvent* e) {
    NamenPruefen();
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton && InfoknopfBei(p)) {
        emit InfoGeklickt();
        return;
    }
    if (const int sitz = ZeigerBei(p)) {
        emit ZeigerGeklickt(sitz, e->button() == Qt::RightButton, e->globalPosition().toPoint());
        return;
    }
    for (int s = 2; s <= 4; ++s)
        if (Q(lage_.namen[s]).contains(p)) {
            emit NameGeklickt(s, mapToGlobal(Q(lage_.namen[s]).topLeft() + QPoint(33, 0)));
            return;
        }
    if (e->button() != Qt::LeftButton) return;
    if (const int slot = SlotBei(p))
        emit KarteGeklickt(slot);
    else
        emit TischGeklickt();
}

}  // namespace dozo
