/*
 * Reads a PCM wave file into memory, cuts stretches out of it by milliseconds and plays them
 * through an output made by a factory. QtTon::Oeffnen loads the file with WelleLaden and
 * WelleLesen, then asks the factory for an output that fits the wave's format, and keeps wave,
 * output and path only when both steps succeed. Abspielen turns a clip number into its stretch
 * through ClipPosition, cuts the frames with Ausschnitt and hands them to the output, and can wait
 * until the output stops. The default factory wraps a QAudioSink that reads from a QBuffer; with
 * no audio output at all the factory is empty, so Verfuegbar reports false.
 */
#include "table/ton.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cstring>

#include "game/ton.h"
#include "table/pfade.h"

namespace dozo {

namespace {

// Reads two bytes little-endian, as RIFF stores its numbers. Each byte goes through unsigned char
// first so that a byte above 0x7F does not sign-extend; the bytes 0x10 0x00 give 16.
quint16 U16(const char* p) {
    return static_cast<quint16>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}
quint32 U32(const char* p) { return static_cast<quint32>(U16(p)) | static_cast<quint32>(U16(p + 2)) << 16; }

// Stores the reason only when the caller passed a string, and returns nullopt so a reader can end
// with return Fehler(...).
std::optional<Welle> Fehler(QString* fehler, const char* grund) {
    if (fehler) *fehler = QString::fromUtf8(grund);
    return std::nullopt;
}

constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatErweitert = 0xFFFE;  // the sub-format then says PCM or not

// Plays through a QAudioSink; the clip's frames are copied into its buffer.
class SinkAusgabe : public Tonausgabe {
public:
    // The sink goes idle once the buffer is read to its end, so laeuft_ turns false when the clip
    // is over; the sink is the context object, so the connection ends with it.
    SinkAusgabe(const QAudioDevice& geraet, const QAudioFormat& format) : sink_(geraet, format) {
        QObject::connect(&sink_, &QAudioSink::stateChanged, &sink_, [this](QAudio::State s) {
            if (s == QAudio::IdleState || s == QAudio::StoppedState) laeuft_ = false;
        });
    }
    ~SinkAusgabe() override { Anhalten(); }

    // Anhalten closes the buffer of the previous clip first, because QBuffer::setData does nothing
    // while the buffer is open.
    void Starten(const QByteArray& rahmen) override {
        Anhalten();
        puffer_.setData(rahmen);
        if (!puffer_.open(QIODevice::ReadOnly)) return;
        laeuft_ = true;
        sink_.start(&puffer_);
        if (sink_.state() == QAudio::StoppedState) laeuft_ = false;  // the device refused
    }
    void Anhalten() override {
        laeuft_ = false;
        if (sink_.state() != QAudio::StoppedState) sink_.stop();
        if (puffer_.isOpen()) puffer_.close();
    }
    bool Laeuft() const override { return laeuft_; }

private:
    QBuffer puffer_;  // outlives the sink that reads it
    QAudioSink sink_;
    bool laeuft_ = false;
};

QtTon::Fabrik Systemausgabe() {
    // On a machine without a sound server this list is empty (and Qt warns
    // about PulseAudio once): the program then simply has no sound.
    if (QMediaDevices::audioOutputs().isEmpty()) return {};
    return [](const Welle& w) -> std::unique_ptr<Tonausgabe> {
        const QAudioDevice geraet = QMediaDevices::defaultAudioOutput();
        if (geraet.isNull()) return nullptr;
        QAudioFormat f;
        f.setSampleRate(w.Abtastrate);
        f.setChannelCount(w.Kanaele);
        // WelleLesen lets only 8, 16 and 32 bits through, so the last branch means 32.
        f.setSampleFormat(w.Bits == 8 ? QAudioFormat::UInt8 : w.Bits == 16 ? QAudioFormat::Int16 : QAudioFormat::Int32);
        // A format the device rejects gives nullptr, and Oeffnen then fails.
        if (!geraet.isFormatSupported(f)) return nullptr;
        return std::make_unique<SinkAusgabe>(geraet, f);
    };
}

}  // namespace

// Whole frames times 1000 divided by the rate, truncated. For example, 88200 bytes of 16-bit
// stereo (4 bytes a frame) at 44100 Hz are 22050 frames, which is 500 ms. A zero frame size or
// rate gives 0 instead of dividing by zero.
long long Welle::DauerMs() const {
    const int rahmen = Rahmengroesse();
    if (rahmen <= 0 || Abtastrate <= 0) return 0;
    return static_cast<long long>(Daten.size() / rahmen) * 1000 / Abtastrate;
}

QByteArray Welle::Ausschnitt(int vonMs, int bisMs) const {
    const int rahmen = Rahmengroesse();
    if (rahmen <= 0 || Abtastrate <= 0 || bisMs <= vonMs) return {};
    const long long gesamt = Daten.size() / rahmen;
    // Milliseconds become frame indices in long long, multiplying before dividing; a negative
    // start counts as 0 and both ends are clamped to the frame count. At 44100 Hz, 250..750 ms
    // become frames 11025..33075, and with 4-byte frames that is byte 44100 with length 88200.
    const long long von = std::clamp<long long>(static_cast<long long>(std::max(vonMs, 0)) * Abtastrate / 1000, 0, gesamt);
    const long long bis = std::clamp<long long>(static_cast<long long>(bisMs) * Abtastrate / 1000, 0, gesamt);
    if (bis <= von) return {};
    return Daten.mid(static_cast<qsizetype>(von * rahmen), static_cast<qsizetype>((bis - von) * rahmen));
}

std::optional<Welle> WelleLesen(const QByteArray& b, QString* fehler) {
    const char* d = b.constData();
    if (b.size() < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return Fehler(fehler, "Keine Wave-Datei.");
    Welle w;
    bool format = false;
    qsizetype pos = 12;
    // Walks the chunks: each has an 8-byte header of a four-letter id and a little-endian size,
    // and unknown chunks are skipped.
    while (pos + 8 <= b.size()) {
        const char* kopf = d + pos;
        const qsizetype groesse = U32(kopf + 4);
        const qsizetype inhalt = pos + 8;
        // In a truncated file the bytes that follow the header can be fewer than the size the
        // header claims.
        const qsizetype vorhanden = b.size() - inhalt;
        if (std::memcmp(kopf, "fmt ", 4) == 0) {
            if (groesse < 16 || vorhanden < 16) return Fehler(fehler, "Die Formatangabe ist zu kurz.");
            const char* f = d + inhalt;
            quint16 art = U16(f);
            // In the extensible format the real format code is the first field of the sub-format,
            // 24 bytes into the chunk.
            if (art == FormatErweitert) {
                if (groesse < 40 || vorhanden < 40) return Fehler(fehler, "Die Formatangabe ist zu kurz.");
                art = U16(f + 24);
            }
            if (art != FormatPcm) return Fehler(fehler, "Die Datei enthält kein PCM.");
            w.Kanaele = U16(f + 2);
            const quint32 rate = U32(f + 4);
            w.Bits = U16(f + 14);
            if (w.Kanaele < 1 || w.Kanaele > 8 || rate < 1 || rate > 384000 ||
                (w.Bits != 8 && w.Bits != 16 && w.Bits != 32))
                return Fehler(fehler, "Dieses Format wird nicht abgespielt.");
            w.Abtastrate = static_cast<int>(rate);
            format = true;
        } else if (std::memcmp(kopf, "data", 4) == 0) {
            if (!format) return Fehler(fehler, "Die Daten stehen vor der Formatangabe.");
            // The data is cut to what the file holds and then to whole frames. The frame size
            // cannot be 0 here, because the format checks require at least one channel and 8 bits.
            // Only the first data chunk is read.
            qsizetype n = std::min(groesse, vorhanden);
            n -= n % w.Rahmengroesse();
            w.Daten = b.mid(inhalt, n);
            return w;
        }
        // A chunk of size 3 is followed by the next header 4 bytes after its content.
        pos = inhalt + groesse + (groesse & 1);  // chunks are padded to even sizes
    }
    return Fehler(fehler, format ? "Die Datei enthält keine Daten." : "Die Formatangabe fehlt.");
}

std::optional<Welle> WelleLaden(const QString& pfad, QString* fehler) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return Fehler(fehler, "Die Datei lässt sich nicht öffnen.");
    return WelleLesen(f.readAll(), fehler);
}

QString TondateiPfad() { return DatenDatei(QStringLiteral("dedaderi.wav")); }

QtTon::QtTon(Zeit* zeit) : QtTon(zeit, Systemausgabe()) {}

QtTon::QtTon(Zeit* zeit, Fabrik fabrik) : zeit_(zeit), fabrik_(std::move(fabrik)) {}

QtTon::~QtTon() { Schliessen(); }

bool QtTon::Verfuegbar() { return static_cast<bool>(fabrik_); }

bool QtTon::Oeffnen() { return Oeffnen(TondateiPfad()); }

// Closing first means that a failed open leaves nothing open.
bool QtTon::Oeffnen(const QString& pfad) {
    Schliessen();
    if (!fabrik_ || pfad.isEmpty()) return false;
    std::optional<Welle> w = WelleLaden(pfad);
    if (!w) return false;
    std::unique_ptr<Tonausgabe> a = fabrik_(*w);
    if (!a) return false;
    welle_ = std::move(*w);
    ausgabe_ = std::move(a);
    datei_ = QFileInfo(pfad).absoluteFilePath();
    return true;
}

void QtTon::Abspielen(int clip, bool warten) {
    if (clip < 1 || clip > ClipAnzahl || !ausgabe_) return;
    const Clipstrecke s = ClipPosition(clip);
    const QByteArray rahmen = welle_.Ausschnitt(s.Anfang, s.Ende);
    if (rahmen.isEmpty()) {
        // An empty stretch still cuts off the clip before it.
        ausgabe_->Anhalten();
        return;
    }
    ausgabe_->Starten(rahmen);
    // It waits for the length of the stretch as listed, not for the length of the part that was
    // cut.
    if (warten) Warten(s.Ende - s.Anfang);
}

void QtTon::Warten(long long ms) {
    // A second more than the clip: an output that never reports its end must
    // not hold the game for good. The file may be closed during the wait.
    const int grenze = static_cast<int>(ms + 1000);
    // A missing output also counts as finished, because Schliessen may run during the wait.
    auto fertig = [this] { return !ausgabe_ || !ausgabe_->Laeuft(); };
    if (zeit_ != nullptr) {
        zeit_->WartenBis(fertig, grenze);
        return;
    }
    QElapsedTimer uhr;
    uhr.start();
    // Without a time port, it polls every 10 ms in a local event loop that leaves out user input,
    // so the sink's state signals arrive but clicks do not reach the game meanwhile.
    while (!fertig() && uhr.elapsed() < grenze) {
        QEventLoop schleife;
        QTimer::singleShot(10, &schleife, &QEventLoop::quit);
        schleife.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

void QtTon::Schliessen() {
    if (ausgabe_) ausgabe_->Anhalten();
    ausgabe_.reset();
    welle_ = Welle{};
    datei_.clear();
}

}  // namespace dozo
