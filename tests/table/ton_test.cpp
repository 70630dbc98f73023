/*
 * Tests the WAV reader and the Qt sound player without a sound device. Helpers build RIFF/WAVE
 * bytes in memory in little-endian order, and Millisekundenwelle makes a file whose byte index is
 * its millisecond, so a played stretch can be compared byte for byte with the file. Spieler wires
 * a QtTon to a clock whose waits advance in steps instead of sleeping, and to a Band output that
 * records every started frame and counts stops; tests open the temporary file, play clips and read
 * that record. The last test checks a built sound file named by an environment variable and skips
 * where it is not set.
 */
#include "table/ton.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/ton.h"
#include "game/tisch.h"
#include "table/pfade.h"

using namespace dozo;

namespace {

// Appends v as two bytes, low byte first, the order RIFF uses; bits above the lowest 16 are
// dropped.
void U16(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}
// Writes a 32-bit little-endian value as two 16-bit halves, low half first; for example 0x12345
// gives the bytes 45 23 01 00.
void U32(QByteArray& b, long long v) {
    U16(b, static_cast<int>(v & 0xFFFF));
    U16(b, static_cast<int>((v >> 16) & 0xFFFF));
}
// Builds a chunk from a four-byte id (id must hold at least four chars), a size, the contents and
// a pad byte after odd-sized contents. A groesse of 0 or more is written instead of the real size,
// so tests can make chunks that claim more than they hold; the pad byte is never counted in the
// size.
QByteArray Chunk(const char* id, const QByteArray& inhalt, long long groesse = -1) {
    QByteArray b(id, 4);
    U32(b, groesse < 0 ? inhalt.size() : groesse);
    b += inhalt;
    if (inhalt.size() % 2) b.append('\0');
    return b;
}
// Builds the 16-byte format body: tag, channels, rate, byte rate (rate × channels × bits / 8) and
// block align (channels × bits / 8). For 2 channels, 8000 Hz and 16 bits that is 32000 bytes a
// second and 4 bytes a frame; the integer division gives 12-bit mono a block align of 1.
QByteArray Fmt(int art, int kanaele, int rate, int bits) {
    QByteArray f;
    U16(f, art);
    U16(f, kanaele);
    U32(f, rate);
    U32(f, static_cast<long long>(rate) * kanaele * bits / 8);
    U16(f, kanaele * bits / 8);
    U16(f, bits);
    return f;
}
// WAVE_FORMAT_EXTENSIBLE with the given sub-format.
QByteArray FmtErweitert(int unterart, int kanaele, int rate, int bits) {
    // The extension adds its size 22 (the bytes after that field), the valid bits, a zero channel
    // mask, then a 16-byte sub-format whose first two bytes are the caller's value and the rest
    // filler.
    QByteArray f = Fmt(0xFFFE, kanaele, rate, bits);
    U16(f, 22);
    U16(f, bits);
    U32(f, 0);
    U16(f, unterart);
    f += QByteArray(14, '\x01');
    return f;
}
// The RIFF size counts the "WAVE" tag plus the chunks, not the eight header bytes before it.
QByteArray Riff(const QByteArray& chunks) {
    QByteArray b("RIFF");
    U32(b, chunks.size() + 4);
    return b + "WAVE" + chunks;
}

// A second of sound per 1000 bytes: 8-bit mono at 1000 frames a second, so
// byte i is millisecond i. Each 10 ms carry their own value.
QByteArray Millisekundenwelle(int ms = 66000) {
    // Values run 1..250, so no byte is zero and a stretch taken from the wrong place differs,
    // though the pattern repeats every 2500 ms; the default gives 66000 data bytes.
    QByteArray d;
    for (int i = 0; i < ms; ++i) d.append(static_cast<char>(1 + (i / 10) % 250));
    return Riff(Chunk("fmt ", Fmt(1, 1, 1000, 8)) + Chunk("data", d));
}

// Succeeds only if the file opened and every byte was written.
bool Schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A clock whose waits pass at once; an output stands in for the device and
// ends a clip when the clock has passed its length.
struct Uhr : Zeit {
    // Steps the clock 10 ms at a time until the condition holds or ms has passed; a negative ms
    // waits with no limit. It returns the condition's last value, so a limit reached with the
    // condition unmet reports false.
    bool WartenBis(const std::function<bool()>& bedingung, int ms) override {
        for (int t = 0; !bedingung() && (ms < 0 || t < ms); t += 10) jetzt_ += 10;
        return bedingung();
    }
};

struct Mitschrift {
    std::vector<QByteArray> gestartet;
    int angehalten = 0;
};

// Starten records the frame and sets its end one millisecond per byte after now, matching
// Millisekundenwelle's 1000 bytes a second; Laeuft turns false once the clock reaches that end, or
// after Anhalten.
class Band : public Tonausgabe {
public:
    Band(Mitschrift& m, Zeit& uhr) : m_(m), uhr_(uhr) {}
    void Starten(const QByteArray& rahmen) override {
        m_.gestartet.push_back(rahmen);
        ende_ = uhr_.Jetzt() + rahmen.size();  // a byte a millisecond
        laeuft_ = true;
    }
    void Anhalten() override {
        ++m_.angehalten;
        laeuft_ = false;
    }
    bool Laeuft() const override { return laeuft_ && uhr_.Jetzt() < ende_; }

private:
    Mitschrift& m_;
    Zeit& uhr_;
    long long ende_ = 0;
    bool laeuft_ = false;
};

// Member order matters: uhr and m are built before ton, whose factory captures this and hands each
// new Band references to them, and ordner exists before datei is made from its path. The
// constructor writes a 66-second wave into the temporary folder.
struct Spieler {
    Uhr uhr;
    Mitschrift m;
    QtTon ton{&uhr, [this](const Welle&) { return std::make_unique<Band>(m, uhr); }};
    QTemporaryDir ordner;
    QString datei = ordner.path() + "/dedaderi.wav";
    Spieler() { EXPECT_TRUE(Schreiben(datei, Millisekundenwelle())); }
};

}  // namespace

// Each readable case holds 2-channel 16-bit 8000 Hz PCM, so one set of expectations checks them
// all; each refused input must also leave an error text.
TEST(WelleLesen, TakesPcmAndRefusesWhatItCannotPlay) {
    const QByteArray daten("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    const QByteArray fmt16 = Chunk("fmt ", Fmt(1, 2, 8000, 16));
    struct Fall {
        const char* name;
        QByteArray bytes;
        bool gelesen;
        qsizetype datenbytes;
    };
    // In the over-long data case only 6 bytes follow; with 4-byte frames one whole frame, 4 bytes,
    // is kept. left(15) ends inside the first chunk's header, which spans bytes 12 to 19.
    const Fall faelle[] = {
        {"plain PCM", Riff(fmt16 + Chunk("data", daten)), true, 8},
        {"an odd-sized chunk before the data is skipped with its pad byte",
         Riff(fmt16 + Chunk("LIST", "abc") + Chunk("data", daten)), true, 8},
        {"extensible PCM", Riff(Chunk("fmt ", FmtErweitert(1, 2, 8000, 16)) + Chunk("data", daten)), true, 8},
        {"data claiming more than the file holds is cut to whole frames",
         Riff(fmt16 + Chunk("data", daten.left(6), 1000000)), true, 4},
        {"not a RIFF file", QByteArray("RIFX") + Riff(fmt16).mid(4), false, 0},
        {"not WAVE", Riff(fmt16).replace(8, 4, "AVI "), false, 0},
        {"cut inside the first chunk header", Riff(fmt16).left(15), false, 0},
        {"no format chunk", Riff(Chunk("data", daten)), false, 0},
        {"data before the format", Riff(Chunk("data", daten) + fmt16), false, 0},
        {"format chunk cut short", Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16).left(12))), false, 0},
        {"format chunk claiming more than the file holds", Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16).left(10), 16)),
         false, 0},
        {"float samples", Riff(Chunk("fmt ", Fmt(3, 1, 8000, 32)) + Chunk("data", daten)), false, 0},
        {"extensible float", Riff(Chunk("fmt ", FmtErweitert(3, 1, 8000, 32)) + Chunk("data", daten)), false, 0},
        {"12-bit samples", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 12)) + Chunk("data", daten)), false, 0},
        {"no channels", Riff(Chunk("fmt ", Fmt(1, 0, 8000, 16)) + Chunk("data", daten)), false, 0},
        {"rate 0", Riff(Chunk("fmt ", Fmt(1, 1, 0, 16)) + Chunk("data", daten)), false, 0},
        {"no data chunk", Riff(fmt16), false, 0},
        {"empty", QByteArray(), false, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QString fehler;
        const std::optional<Welle> w = WelleLesen(f.bytes, &fehler);
        ASSERT_EQ(w.has_value(), f.gelesen);
        if (!w) {
            EXPECT_FALSE(fehler.isEmpty());
            continue;
        }
        EXPECT_EQ(w->Kanaele, 2);
        EXPECT_EQ(w->Abtastrate, 8000);
        EXPECT_EQ(w->Bits, 16);
        EXPECT_EQ(w->Daten, daten.left(f.datenbytes));
    }
}

// 8000 frames a second of 4 bytes each is 32 bytes a millisecond, so 320 bytes last 10 ms.
TEST(WelleLesen, StretchesAreWholeFramesCutToTheData) {
    // 16-bit stereo at 8000 Hz: 4 bytes a frame, 8 frames a millisecond; 10 ms.
    Welle w{8000, 2, 16, QByteArray(320, 'x')};
    EXPECT_EQ(w.DauerMs(), 10);
    struct Fall {
        int von, bis;
        qsizetype bytes;
    };
    // Stretches are clamped to 0..10 ms: -5..1 yields 32 bytes like 0..1, 9..20 yields the last
    // millisecond, and empty, reversed or past-the-end ranges yield nothing.
    const Fall faelle[] = {{0, 1, 32}, {0, 10, 320}, {9, 20, 32}, {-5, 1, 32}, {5, 5, 0}, {6, 5, 0}, {10, 20, 0},
                           {1000, 2000, 0}};
    for (const Fall& f : faelle) EXPECT_EQ(w.Ausschnitt(f.von, f.bis).size(), f.bytes) << f.von << ".." << f.bis;
    // A rate that does not give whole frames per millisecond still cuts at frames.
    Welle krumm{22050, 1, 16, QByteArray(22050 * 2, 'x')};
    EXPECT_EQ(krumm.Ausschnitt(0, 10).size(), 220 * 2);
    EXPECT_EQ(krumm.Ausschnitt(10, 20).size(), 221 * 2);
}

// Because each byte of the test wave is its own millisecond, the frame started for a clip must
// equal the file's bytes from its Anfang to its Ende.
TEST(QtTon, PlaysTheClipsStretchOfTheFile) {
    Spieler s;
    ASSERT_TRUE(s.ton.Oeffnen(s.datei));
    const QByteArray d = WelleLesen(Millisekundenwelle())->Daten;
    for (int clip : {1, 2, 38, 48, 49, 53, 62}) {
        SCOPED_TRACE(clip);
        s.ton.Abspielen(clip, false);
        const Clipstrecke c = ClipPosition(clip);
        ASSERT_FALSE(s.m.gestartet.empty());
        EXPECT_EQ(s.m.gestartet.back(), d.mid(c.Anfang, c.Ende - c.Anfang));
    }
    // The empty clip plays nothing but cuts off what still plays.
    const std::size_t vorher = s.m.gestartet.size();
    const int angehalten = s.m.angehalten;
    s.ton.Abspielen(58, false);
    EXPECT_EQ(s.m.gestartet.size(), vorher);
    EXPECT_EQ(s.m.angehalten, angehalten + 1);
}

// With waiting, Abspielen returns only after the clock has advanced at least the expected length,
// and by under a second more; without waiting the clock does not move at all.
TEST(QtTon, WithWaitingReturnsOnlyWhenTheClipHasEnded) {
    Spieler s;
    ASSERT_TRUE(s.ton.Oeffnen(s.datei));
    const long long start = s.uhr.Jetzt();
    s.ton.Abspielen(38, true);
    EXPECT_GE(s.uhr.Jetzt() - start, 41310 - 37790);
    EXPECT_LT(s.uhr.Jetzt() - start, 41310 - 37790 + 1000);

    const long long danach = s.uhr.Jetzt();
    s.ton.Abspielen(38, false);
    EXPECT_EQ(s.uhr.Jetzt(), danach);
}

// Only clip 10 reaches the output; the numbers outside the table start nothing and, unlike clip
// 58, stop nothing.
TEST(QtTon, IgnoresClipNumbersOutsideTheTable) {
    Spieler s;
    ASSERT_TRUE(s.ton.Oeffnen(s.datei));
    s.ton.Abspielen(10, false);
    for (int clip : {-1, 0, 63, 1000}) s.ton.Abspielen(clip, true);
    EXPECT_EQ(s.m.gestartet.size(), 1u);
    EXPECT_EQ(s.m.angehalten, 0);  // the clip still playing goes on
}

// The closes through the Tisch's port and the direct one stop the output only once in all; while
// closed, playing starts nothing.
TEST(QtTon, ClosingTwiceIsHarmlessAndSilencesThePlayer) {
    Spieler s;
    Tisch t;
    t.ports.ton = &s.ton;
    ASSERT_TRUE(s.ton.Oeffnen(s.datei));
    s.ton.Abspielen(38, false);
    // The lobby command closes the file, then the shutdown closes it again.
    TonDateiSchliessen(t);
    TonDateiSchliessen(t);
    s.ton.Schliessen();
    EXPECT_FALSE(s.ton.Offen());
    EXPECT_TRUE(s.ton.Datei().isEmpty());
    EXPECT_EQ(s.m.angehalten, 1);
    s.ton.Abspielen(10, true);
    EXPECT_EQ(s.m.gestartet.size(), 1u);
    // It can be opened again.
    EXPECT_TRUE(s.ton.Oeffnen(s.datei));
    s.ton.Abspielen(10, false);
    EXPECT_EQ(s.m.gestartet.size(), 2u);
}

// A file that is no readable wave, a missing file and an empty path each fail to open and start
// nothing, yet the player still reports itself available, unlike the player without an output in
// the next test.
TEST(QtTon, AFileThatIsNoWaveLeavesThePlayerSilent) {
    Spieler s;
    const QString kaputt = s.ordner.path() + "/kaputt.wav";
    ASSERT_TRUE(Schreiben(kaputt, "RIFF\x10\0\0\0WAVEfmt "));
    for (const QString& pfad : {kaputt, s.ordner.path() + "/fehlt.wav", QString()}) {
        EXPECT_FALSE(s.ton.Oeffnen(pfad)) << pfad.toStdString();
        s.ton.Abspielen(10, true);
    }
    EXPECT_TRUE(s.m.gestartet.empty());
    EXPECT_TRUE(s.ton.Verfuegbar());
}

TEST(QtTon, WithoutAnAudioOutputThereIsNoSound) {
    Uhr uhr;
    // Built with an empty output factory: it reports no sound, refuses a readable file and takes
    // play and close calls without starting anything.
    QtTon stumm(&uhr, {});
    Tisch t;
    t.ports.ton = &stumm;
    EXPECT_EQ(TonVerfuegbar(t), 0);
    QTemporaryDir ordner;
    const QString datei = ordner.path() + "/dedaderi.wav";
    ASSERT_TRUE(Schreiben(datei, Millisekundenwelle(100)));
    EXPECT_FALSE(stumm.Oeffnen(datei));
    stumm.Abspielen(1, true);
    TonDateiSchliessen(t);

    // The system's player answers from the outputs the system has (none on a
    // machine without a sound server).
    QtTon system(&uhr);
    EXPECT_EQ(system.Verfuegbar(), !QMediaDevices::audioOutputs().isEmpty());
}

TEST(QtTon, TheFileIsFoundWhereTheProgramIsInstalledNotInTheWorkingFolder) {
    const QString installiert = ProgrammOrdner() + "/data/dedaderi.wav";
    if (QFile::exists(installiert)) GTEST_SKIP() << "a sound file lies beside the test program";
    // The test moves the working folder, so Zurueck restores it and removes the installed copy and
    // its folder when the test ends, also after a failed assertion; rmdir removes the folder only
    // if it is empty. The skip above ensures no file already there is deleted.
    QTemporaryDir arbeit;
    ASSERT_TRUE(Schreiben(arbeit.path() + "/dedaderi.wav", Millisekundenwelle(100)));
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(arbeit.path()));
    struct Zurueck {
        QString ordner, datei;
        ~Zurueck() {
            QDir::setCurrent(ordner);
            QFile::remove(datei);
            QDir().rmdir(QFileInfo(datei).absolutePath());
        }
    } zurueck{vorher, installiert};

    const QString gefunden = TondateiPfad();
    // Both the canonical and the given path are checked, as the temporary path may reach the same
    // folder through a link.
    EXPECT_FALSE(gefunden.startsWith(QDir(arbeit.path()).canonicalPath())) << gefunden.toStdString();
    EXPECT_FALSE(gefunden.startsWith(arbeit.path())) << gefunden.toStdString();

    // Once a file lies beside the program, the lookup and Oeffnen without an argument must both
    // use it.
    ASSERT_TRUE(QDir().mkpath(ProgrammOrdner() + "/data"));
    ASSERT_TRUE(Schreiben(installiert, Millisekundenwelle()));
    EXPECT_EQ(TondateiPfad(), QFileInfo(installiert).absoluteFilePath());
    Spieler s;
    ASSERT_TRUE(s.ton.Oeffnen());
    EXPECT_EQ(s.ton.Datei(), QFileInfo(installiert).absoluteFilePath());
}

// The file the build made from scripts/tondatei.sh; only run where it was made.
TEST(Tondatei, EveryClipSoundsInsideItsStretch) {
    const char* pfad = std::getenv("DOZO_TONDATEI");
    if (pfad == nullptr || *pfad == '\0') GTEST_SKIP() << "DOZO_TONDATEI not set: the sound file was not made";
    QString fehler;
    const std::optional<Welle> w = WelleLaden(QString::fromLocal8Bit(pfad), &fehler);
    ASSERT_TRUE(w.has_value()) << fehler.toStdString();
    ASSERT_EQ(w->Bits, 16);
    EXPECT_GE(w->DauerMs(), ClipPosition(62).Ende);
    for (int n = 1; n <= ClipAnzahl; ++n) EXPECT_GE(w->DauerMs(), ClipPosition(n).Ende) << n;

    // Reads the stretch as signed 16-bit little-endian samples and returns the largest absolute
    // value; a trailing odd byte is ignored, and an empty stretch gives 0.
    auto Spitze = [&](int von, int bis) {
        const QByteArray r = w->Ausschnitt(von, bis);
        int spitze = 0;
        for (qsizetype i = 0; i + 1 < r.size(); i += 2) {
            const int probe = static_cast<qint16>(static_cast<unsigned char>(r[i]) |
                                                  static_cast<unsigned char>(r[i + 1]) << 8);
            spitze = std::max(spitze, std::abs(probe));
        }
        return spitze;
    };
    // The spoken clips and the effects; 53 is the card sound with silence
    // around it. The others are played by no routine.
    const std::vector<int> stumm = {9, 43, 45, 54, 58, 59, 60};
    // Clips listed in stumm are skipped; every other clip must peak above 2000 inside its own
    // stretch.
    for (int n = 1; n <= ClipAnzahl; ++n) {
        if (std::find(stumm.begin(), stumm.end(), n) != stumm.end()) continue;
        const Clipstrecke c = ClipPosition(n);
        EXPECT_GT(Spitze(c.Anfang, c.Ende), 2000) << "clip " << n << " is silent";
    }
    // Nothing sounds between the stretches: a clip that spills over its end
    // would be cut off when it plays, or heard in the next one.
    std::vector<Clipstrecke> strecken;
    for (int n = 1; n <= ClipAnzahl; ++n)
        if (n != 48 && n != 58) strecken.push_back(ClipPosition(n));  // 48 lies inside 53
    // Sorted by start, the gap from each stretch's end to the next one's start must be silent;
    // where stretches touch or overlap the range is empty and Spitze gives 0.
    std::sort(strecken.begin(), strecken.end(), [](auto a, auto b) { return a.Anfang < b.Anfang; });
    for (std::size_t i = 0; i + 1 < strecken.size(); ++i)
        EXPECT_EQ(Spitze(strecken[i].Ende, strecken[i + 1].Anfang), 0) << "after " << strecken[i].Ende << " ms";
    // Clip 53 holds the card sound of clip 48 and nothing else.
    EXPECT_EQ(Spitze(52480, 52570), 0);
    EXPECT_EQ(Spitze(52870, 52980), 0);
}
