#pragma once
// The contact box: how to reach the maker of the program, with a way to the
// maker's web page. The details are settings of the per-user store, empty by
// default; the box shows only what is filled in.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace dozo {

struct Tisch;

// The settings of the contact details, in the order the box shows them.
extern const char* const KontaktSchluessel[7];

// One contact detail as filled in (blanks around it dropped); empty when unset.
QString Kontaktangabe(const QString& programmtitel, const char* schluessel);

// The lines of the contact details: each filled-in value on its own line,
// telephone, fax, e-mail and web page with their label; the web page only
// when it is an address that may be opened. Empty when nothing is filled in.
QString Kontaktzeilen(const QString& programmtitel);

enum class AnschriftAntwort { Ok, Homepage };

class AnschriftBox : public QDialog {
    Q_OBJECT
public:
    AnschriftBox(const Tisch& t, QWidget* haupt);
    AnschriftAntwort Antwort() const { return antwort_; }
    QLabel* Angaben() const { return angaben_; }
    QPushButton* Ok() const { return ok_; }
    QPushButton* Homepage() const { return homepage_; }

private:
    QLabel* angaben_;
    QPushButton* ok_;
    QPushButton* homepage_;
    AnschriftAntwort antwort_ = AnschriftAntwort::Ok;
};

// Shows the box modally over the main window. Only the web-page button
// answers Homepage; every other way of closing it answers Ok.
AnschriftAntwort AnschriftZeigen(const Tisch& t, QWidget* haupt);

}  // namespace dozo
