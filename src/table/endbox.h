#pragma once
// The end-of-game box: the result, the settlement and the standings of the
// game, the partie as four point bars or as the per-game table, the end of a
// partie with its running caption, and the four answers.
#include <QDialog>
#include <QTimer>
#include <array>
#include <string>

#include "game/nachspiel.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace dozo {

struct Tisch;

// One point bar: a sunken panel filled from the bottom.
class Punktsaeule : public QWidget {
    Q_OBJECT
public:
    explicit Punktsaeule(QWidget* eltern);
    void Setzen(int prozent, QColor farbe);
    int Prozent() const { return prozent_; }
    QColor Farbe() const { return farbe_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int prozent_ = 0;
    QColor farbe_;
};

class Endbox : public QDialog {
    Q_OBJECT
public:
    Endbox(Tisch& t, QWidget* haupt, const QString& ergebnis, const QString& abrechnung, const QString& stand,
           int endeart);
    // 0 save, 1 continue (or a new partie), 2 last trick, 3 end.
    int Antwort() const { return antwort_; }
    bool Partieende() const { return partieende_; }
    bool Tabelle() const { return tabelle_; }
    // The answer buttons by their number 0..3.
    QPushButton* Knopf(int i) const { return knoepfe_[static_cast<std::size_t>(i)]; }
    Punktsaeule* Saeule(int sitz) const { return saeulen_[static_cast<std::size_t>(sitz)]; }
    QLabel* Saeulentext(int sitz) const { return saeulenText_[static_cast<std::size_t>(sitz)]; }
    QLabel* Name(int sitz) const { return namen_[static_cast<std::size_t>(sitz)]; }
    QLabel* Endeinfo() const { return endeinfo_; }
    QWidget* Tabellenfeld() const { return tabellenfeld_; }
    // The table's game number of row r and its cell of seat s; the total row.
    QLabel* Spielnr(int r) const { return lfdNr_[static_cast<std::size_t>(r)]; }
    QLabel* Zelle(int r, int s) const { return zahl_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)]; }
    QLabel* Gesamt(int s) const { return ergebnis_[static_cast<std::size_t>(s)]; }
    QScrollBar* Rollbalken() const { return roll_; }
    QTimer& Lauftimer() { return timer_; }
    // One tick of the running caption.
    void TitelWeiter();

protected:
    void showEvent(QShowEvent* e) override;
    // Closing by the frame or with Escape goes on as "&Weiter" does.
    void reject() override;

private:
    void Antworten(int i);
    void BalkenAufbauen(int oben);
    int TabelleAufbauen(int oben);
    void ZeilenFuellen(int v);
    Tisch& t_;
    int endeart_;
    bool tabelle_;
    bool partieende_;
    bool ersteAktivierung_ = true;
    int antwort_ = Weiter;
    QLabel* textfeld_;
    QLabel* infofeld_;
    QLabel* stand_;
    std::array<Punktsaeule*, 5> saeulen_{};
    std::array<QLabel*, 5> saeulenText_{};
    std::array<QLabel*, 5> namen_{};
    QLabel* endeinfo_ = nullptr;
    QWidget* tabellenfeld_ = nullptr;
    std::array<QLabel*, 5> lfdNr_{};
    std::array<std::array<QLabel*, 5>, 5> zahl_{};
    std::array<QLabel*, 5> spName_{};
    std::array<QLabel*, 5> ergebnis_{};
    QScrollBar* roll_ = nullptr;
    std::array<QPushButton*, 4> knoepfe_{};
    QTimer timer_;
    Lauftext lauf_;
};

// Lays the box out, shows it modally over the main window and returns the
// answer. endeart: 0 the partie goes on, 1 seat 1 alone won it, 2 a tie of
// other seats, 3 a tie with seat 1, 4 another seat won. The box changes no
// state of the game: what an answer does is the settlement's.
int EndboxZeigen(Tisch& t, QWidget* haupt, const std::string& ergebnis, const std::string& abrechnung,
                 const std::string& stand, int endeart);

}  // namespace dozo
