/*
 * Builds a sort key for names and orders ranked entries by it. Sortierform lower-cases the name,
 * strips accents by canonical decomposition and spells ß as "ss". Suchform keeps up to Kurz units
 * of that key inline, plus the whole key only when it is longer, so Vergleich settles most pairs
 * on the inline units. RangVor orders by teil, then folge, then key, then text, and finally
 * nummer.
 */
#include "lobby/rang.h"

#include <algorithm>

namespace dozo {

QString Sortierform(const QString& name) {
    QString form;
    form.reserve(name.size() + 2);
    for (QChar z : name) {
        // Most nicks are ASCII, which has nothing to decompose.
        if (z.unicode() < 0x80) {
            const char16_t c = z.unicode();
            form += QChar(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
            continue;
        }
        // ß has no canonical decomposition, so it is spelled out here: "Straße" becomes "strasse".
        if (z == QChar(0xDF)) {
            form += u"ss";
            continue;
        }
        while (z.decompositionTag() == QChar::Canonical) z = z.decomposition().at(0);
        form += z.toCaseFolded();
    }
    return form;
}

Suchform::Suchform(const QString& form) {
    const auto n = static_cast<std::size_t>(form.size());
    // Units past Kurz are kept only in ganz, which stays null for a short form; Sicht relies on
    // that.
    laenge = static_cast<std::uint8_t>(std::min(n, Kurz));
    std::copy_n(reinterpret_cast<const char16_t*>(form.utf16()), laenge, kurz);
    if (n > Kurz) ganz = form;
}

Suchform Suchform::Von(const QString& name) {
    // Most nicks are ASCII: their form is their letters in lower case.
    const char16_t* z = reinterpret_cast<const char16_t*>(name.utf16());
    const auto n = static_cast<std::size_t>(name.size());
    if (std::any_of(z, z + n, [](char16_t c) { return c >= 0x80; })) return Suchform(Sortierform(name));
    auto Klein = [](char16_t c) { return static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c); };
    Suchform f;
    f.laenge = static_cast<std::uint8_t>(std::min(n, Kurz));
    std::transform(z, z + f.laenge, f.kurz, Klein);
    // As in the constructor, ganz is filled only past Kurz, and it holds every unit, not just the
    // rest.
    if (n > Kurz) {
        f.ganz = QString(static_cast<qsizetype>(n), Qt::Uninitialized);
        std::transform(z, z + n, reinterpret_cast<char16_t*>(f.ganz.data()), Klein);
    }
    return f;
}

std::u16string_view Suchform::Sicht() const {
    if (ganz.isNull()) return {kurz, laenge};
    return {reinterpret_cast<const char16_t*>(ganz.utf16()), static_cast<std::size_t>(ganz.size())};
}

// As QString::compare: unit by unit, a shorter form before a longer one it
// begins.
int Vergleich(const Suchform& a, const Suchform& b) {
    const std::size_t n = std::min(a.laenge, b.laenge);
    for (std::size_t i = 0; i < n; ++i)
        if (a.kurz[i] != b.kurz[i]) return a.kurz[i] < b.kurz[i] ? -1 : 1;
    // Equal inline units pass the decision to the whole forms; for "anna" against "annabel", the
    // shorter sorts first.
    return a.Sicht().compare(b.Sicht());
}

bool RangVor::operator()(const Rang& a, const Rang& b) const {
    if (a.teil != b.teil) return a.teil < b.teil;
    if (a.folge != b.folge) return a.folge < b.folge;
    if (const int k = Vergleich(a.form, b.form); k != 0) return k < 0;
    // Entries with equal keys, such as "Rene" and "René", are told apart by their text, ignoring
    // case first.
    if (const int k = QString::compare(a.text, b.text, Qt::CaseInsensitive); k != 0) return k < 0;
    if (const int k = QString::compare(a.text, b.text); k != 0) return k < 0;
    return a.nummer < b.nummer;
}

}  // namespace dozo
