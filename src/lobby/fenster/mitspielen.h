#pragma once
// The host's accept dialog of a join request ("Mitspielwunsch"): the
// question, the box that ignores the nick until the program ends, "&Ja" and
// "&Nein"; unanswered it says "&Nein" by itself after 65530 ms.
// Enter answers nothing: a yes comes from its button alone.
#include <QDialog>
#include <QTimer>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace dozo {

class Mitspielwunsch : public QDialog {
    Q_OBJECT
public:
    static constexpr int Wartezeit = 65530;

    explicit Mitspielwunsch(QWidget* haupt);
    // Fills the dialog for the nick and lays it out below the question.
    void Fuellen(const std::string& nick, const std::string& frage);
    // -1 "&Ja", 0 "&Nein" (also when the time ran out or the box was closed).
    int Antwort() const { return antwort_; }
    bool Ignorieren() const;
    // The time ran out: the dialog's note for the chat window, before it
    // closes with "&Nein".
    std::function<void(const std::string& nick)> zeitAbgelaufen;

    QLabel* Frage() const { return label1_; }
    QCheckBox* Ignorierbox() const { return check1_; }
    QPushButton* Ja() const { return command1_; }
    QPushButton* Nein() const { return command2_; }
    QTimer& Uhr() { return timer1_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* label1_;
    QCheckBox* check1_;
    QPushButton* command1_;
    QPushButton* command2_;
    QTimer timer1_;
    std::string nick_;
    int antwort_ = 0;
};

}  // namespace dozo
