#pragma once
// The mailing of the tournament results at the end of the program: the
// question of the shutdown and the small window "Turnierergebnisse werden
// übertragen ..." that mails each file, shows the dialogue's state as it
// goes on, asks whether to try again after a failure, and closes by itself
// once the mailing has ended. Its "&Abbrechen" ends the mailing at once;
// what was not sent stays. The mailing runs on the window's event loop,
// also while the program is closing, when no wait of the game may run.
#include <QDialog>
#include <functional>

#include "lobby/post.h"
#include "lobby/turnier.h"

class QLabel;
class QPushButton;

namespace dozo {

struct Tisch;
struct Dienstwerte;

class Ergebnisfenster : public QDialog, public Ergebnisanzeige {
    Q_OBJECT
public:
    Ergebnisfenster(Tisch& t, const Dienstwerte& d, QWidget* haupt, const std::string& ordner);
    Postversand& Versand() { return post_; }
    int Gesendet() const { return gesendet_; }

    void Status(const std::string& text) override;
    void Box(const std::string& text) override;
    bool Frage(const std::string& text) override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Postversand post_;
    Ergebnisuebertragung uebertragung_;
    QLabel* status_;
    QPushButton* abbrechen_;
    bool uebertragen_ = false;
    int gesendet_ = 0;
};

// Shows the window modally over the main window; it mails and closes by itself.
// Answers how many files went out.
int ErgebnisfensterZeigen(Tisch& t, const Dienstwerte& d, QWidget* haupt, const std::string& ordner);

// The shutdown's step: while the lobby is connected, results files wait and
// the mailing is set up, the lobby is closed first and the user asked
// whether to mail them now.
void ErgebnisseBeimBeenden(Tisch& t, const Dienstwerte& d, QWidget* haupt, const std::string& ordner,
                           bool lobbyVerbunden, const std::function<void()>& lobbyTrennen);

}  // namespace dozo
