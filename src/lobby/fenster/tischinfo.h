#pragma once
// The table information of another table ("Informationen zum Spieltisch"):
// the heading with the host's nick, the description, a button to the
// maker's download page and "&Schließen"; it closes by itself 45 seconds
// after it was loaded.
#include <QDialog>
#include <QTimer>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dozo {

class Tischinfofenster : public QDialog {
    Q_OBJECT
public:
    static constexpr int Zeigezeit = 45000;

    // downloadseite: the address of the maker's download page; empty when
    // there is none (the button is then disabled).
    Tischinfofenster(QWidget* ueber, const QString& downloadseite);
    void Fuellen(const std::string& ueberschrift, const std::string& text);

    QLabel* Ueberschrift() const { return label1_; }
    QPlainTextEdit* Text() const { return txtTinfo_; }
    QPushButton* Updateknopf() const { return command2_; }
    QPushButton* Schliessen() const { return command1_; }
    QTimer& Uhr() { return timer1_; }

private:
    QLabel* label1_;
    QPlainTextEdit* txtTinfo_;
    QPushButton* command2_;
    QPushButton* command1_;
    QTimer timer1_;
    QString seite_;
};

}  // namespace dozo
