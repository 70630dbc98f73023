#pragma once
// The sound port of the program: plays stretches of the wave file
// "dedaderi.wav" through Qt Multimedia. Without an audio output the program
// has no sound; the settings then switch card sound and speech off.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "game/ports.h"

namespace dozo {

// A PCM wave file in memory.
struct Welle {
    int Abtastrate = 0;  // frames per second
    int Kanaele = 0;
    int Bits = 0;        // per sample: 8 (unsigned), 16 or 32 (signed)
    QByteArray Daten;    // the frames, channels interleaved

    int Rahmengroesse() const { return Kanaele * Bits / 8; }
    long long DauerMs() const;
    // The whole frames from vonMs up to bisMs, cut to the data; empty when
    // nothing of the stretch lies in it.
    QByteArray Ausschnitt(int vonMs, int bisMs) const;
};

// Reads a PCM wave file (RIFF/WAVE with a "fmt " and a "data" chunk). Refuses
// anything else or a header that is cut short, with the reason in fehler; a
// data chunk that claims more than the file holds is cut to what is there.
std::optional<Welle> WelleLesen(const QByteArray& bytes, QString* fehler = nullptr);
std::optional<Welle> WelleLaden(const QString& pfad, QString* fehler = nullptr);

// The sound file where the program is installed (beside the executable, or
// the data folder of the build and source trees), never in the working
// folder; empty when there is none.
QString TondateiPfad();

// What plays the samples of one clip. A new start cuts off what still plays.
class Tonausgabe {
public:
    virtual ~Tonausgabe() = default;
    virtual void Starten(const QByteArray& rahmen) = 0;
    virtual void Anhalten() = 0;
    virtual bool Laeuft() const = 0;
};

class QtTon : public Ton {
public:
    // Makes the output for the opened file's format; nullptr when it cannot
    // be played.
    using Fabrik = std::function<std::unique_ptr<Tonausgabe>(const Welle&)>;

    // zeit: the program's time port; a clip that is waited for waits through
    // it, so the wait ends when the program closes. The audio output is the
    // system's default one, when there is any.
    explicit QtTon(Zeit* zeit);
    // With an output of the caller's (an empty fabrik: no audio output).
    QtTon(Zeit* zeit, Fabrik fabrik);
    ~QtTon() override;
    QtTon(const QtTon&) = delete;
    QtTon& operator=(const QtTon&) = delete;

    // An audio output exists (whether or not the file could be opened).
    bool Verfuegbar() override;
    // Opens the sound file found by TondateiPfad.
    bool Oeffnen() override;
    bool Oeffnen(const QString& pfad);
    // Plays the stretch of clip 1..62; other numbers are ignored. With warten
    // it returns when the clip has ended or the program is closing.
    void Abspielen(int clip, bool warten) override;
    // Stops what plays and closes the file; closing again does nothing.
    void Schliessen() override;

    bool Offen() const { return ausgabe_ != nullptr; }
    // The file that is open; empty when none is.
    QString Datei() const { return datei_; }

private:
    void Warten(long long ms);

    Zeit* zeit_;
    Fabrik fabrik_;
    Welle welle_;
    std::unique_ptr<Tonausgabe> ausgabe_;
    QString datei_;
};

}  // namespace dozo
