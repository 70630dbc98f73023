/*
 * Writes addresses as text for comparison, makes random 64-bit keys as zero-padded hex, and checks
 * text against that key form, either whole or as a prefix.
 */
#include "net/schluessel.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QString>

namespace dozo {

std::string Adresstext(const QHostAddress& a) {
    bool v4 = false;
    const quint32 ip4 = a.toIPv4Address(&v4);
    return (v4 ? QHostAddress(ip4) : a).toString().toStdString();
}

std::string NeuerSchluessel() {
    const quint64 z = QRandomGenerator::system()->generate64();
    // QString::number writes lowercase hex, which matches SchluesselAnfang's a-f check; the
    // padding keeps a small value at exactly 16 digits.
    return QString::number(z, 16).rightJustified(Schluessellaenge, QLatin1Char('0')).toStdString();
}

bool SchluesselAnfang(const std::string& text) {
    if (text.size() > Schluessellaenge) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool SchluesselForm(const std::string& text) { return text.size() == Schluessellaenge && SchluesselAnfang(text); }

}  // namespace dozo
