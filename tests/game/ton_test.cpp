/*
 * Tests the sound module through a recording Ton port. It covers the fixed table of clip
 * stretches, which clips TonAbspielen passes on under the card-sound and speech settings, and how
 * a waited-for clip sets PauseLaeuft. It also covers each seat's voice and the spoken Kontra/Re
 * announcement. Aufnahme reads PauseLaeuft from the table at every call, so a test can see whether
 * clicks were kept out while a clip played.
 */
#include "game/ton.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/ansage.h"
#include "game/tisch.h"

using namespace dozo;

namespace {

// What the sound port was asked to play, and whether clicks were kept out
// while it played.
struct Aufnahme : Ton {
    // Defaulted == lets whole clip lists be compared in one expectation.
    struct Clip {
        int nummer;
        bool warten;
        int pause;  // PauseLaeuft during the call
        bool operator==(const Clip&) const = default;
    };
    // Keeps a reference to the table, so t is declared before ton in Tontisch.
    explicit Aufnahme(const Tisch& t) : t(t) {}
    void Abspielen(int clip, bool warten) override { clips.push_back({clip, warten, t.PauseLaeuft}); }
    std::vector<std::pair<int, bool>> Gespielt() const {
        std::vector<std::pair<int, bool>> aus;
        for (const Clip& c : clips) aus.emplace_back(c.nummer, c.warten);
        return aus;
    }
    const Tisch& t;
    std::vector<Clip> clips;
};

struct Tontisch {
    Tisch t;
    Aufnahme ton{t};
    // Both settings default to -1, on.
    Tontisch(int geraeusch = -1, int sprache = -1) {
        t.ports.ton = &ton;
        t.Einst.Geraeusch = geraeusch;
        t.Einst.Sprachausgabe = sprache;
    }
};

}  // namespace

TEST(Cliptabelle, AllSixtyTwoStretches) {
    // clip, start, end in milliseconds
    const int erwartet[62][3] = {
        {1, 0, 890},         {2, 900, 1740},      {3, 1750, 2500},     {4, 2510, 3980},
        {5, 3990, 5430},     {6, 5440, 6880},     {7, 6890, 7940},     {8, 7950, 9290},
        {9, 9300, 10710},    {10, 10720, 11450},  {11, 11460, 12280},  {12, 12290, 13620},
        {13, 13630, 14740},  {14, 14750, 15720},  {15, 15730, 16630},  {16, 16640, 17800},
        {17, 17810, 19070},  {18, 19080, 20520},  {19, 20530, 21300},  {20, 21310, 22460},
        {21, 22470, 23190},  {22, 23200, 23970},  {23, 23980, 24710},  {24, 24720, 25560},
        {25, 25570, 26490},  {26, 26500, 27230},  {27, 27240, 28420},  {28, 28430, 29530},
        {29, 29540, 30410},  {30, 30420, 31260},  {31, 31270, 32100},  {32, 32110, 32930},
        {33, 32940, 33840},  {34, 33850, 34670},  {35, 34680, 35580},  {36, 35590, 36670},
        {37, 36680, 37780},  {38, 37790, 41310},  {39, 41320, 42740},  {40, 42750, 44930},
        {41, 44940, 45930},  {42, 45940, 46920},  {43, 46930, 47460},  {44, 47470, 49230},
        {45, 49240, 50570},  {46, 50580, 51720},  {47, 51730, 52470},  {48, 52570, 52870},
        {49, 53230, 53720},  {50, 53730, 54780},  {51, 54790, 55600},  {52, 55610, 58100},
        {53, 52480, 52980},  {54, 58120, 59300},  {55, 59310, 61280},  {56, 61290, 61640},
        {57, 61650, 62140},  {58, 1, 1},          {59, 62150, 63100},  {60, 63120, 63160},
        {61, 63190, 64900},  {62, 64910, 65610},
    };
    // Each clip is checked both through the lookup and through the table by number; the stretches
    // are not in time order by clip, so none can be derived from its neighbour.
    for (const auto& e : erwartet) {
        SCOPED_TRACE("clip " + std::to_string(e[0]));
        EXPECT_EQ(ClipPosition(e[0]), (Clipstrecke{e[1], e[2]}));
        EXPECT_EQ(Cliptabelle()[static_cast<std::size_t>(e[0])], (Clipstrecke{e[1], e[2]}));
    }
    // Numbers outside 1..62 give an empty stretch.
    for (int n : {-1, 0, 63, 1000}) EXPECT_EQ(ClipPosition(n), Clipstrecke{}) << n;
}

TEST(TonAbspielen, PlaysOnlyWhileCardSoundOrSpeechIsOn) {
    struct Fall {
        int geraeusch, sprache;
        bool spielt;
    };
    // Either card sound or speech being on is enough to play.
    const Fall faelle[] = {{0, 0, false}, {-1, 0, true}, {0, -1, true}, {-1, -1, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.geraeusch) + "/" + std::to_string(f.sprache));
        Tontisch a(f.geraeusch, f.sprache);
        for (int n = 1; n <= ClipAnzahl; ++n) TonAbspielen(a.t, n, n % 2 == 0);
        for (int s = 1; s <= 4; ++s) SitzplatzAnsagen(a.t, s);
        // One clip per number plus the voices of seats 2..4; seat 1 has none.
        EXPECT_EQ(a.ton.clips.size(), f.spielt ? ClipAnzahl + 3u : 0u);
    }
}

TEST(TonAbspielen, IgnoresClipNumbersOutsideTheTable) {
    Tontisch a;
    // Invalid numbers play nothing and leave PauseLaeuft untouched.
    for (int n : {-1, 0, 63, 99, 1000}) TonAbspielen(a.t, n, true);
    EXPECT_TRUE(a.ton.clips.empty());
    EXPECT_EQ(a.t.PauseLaeuft, 0);
    TonAbspielen(a.t, 1, false);
    TonAbspielen(a.t, 62, true);
    EXPECT_EQ(a.ton.Gespielt(), (std::vector<std::pair<int, bool>>{{1, false}, {62, true}}));
}

TEST(TonAbspielen, KeepsClicksOutOnlyWhileAClipIsWaitedFor) {
    Tontisch a;
    TonAbspielen(a.t, 48, false);
    TonAbspielen(a.t, 10, true);
    // PauseLaeuft is 0 again, yet the recorder saw -1 during the waited clip: clicks were kept out
    // only while it played.
    EXPECT_EQ(a.t.PauseLaeuft, 0);
    // A clip waited for inside a pause leaves the pause running.
    a.t.PauseLaeuft = -1;
    TonAbspielen(a.t, 11, true);
    EXPECT_EQ(a.t.PauseLaeuft, -1);
    EXPECT_EQ(a.ton.clips, (std::vector<Aufnahme::Clip>{{48, false, 0}, {10, true, -1}, {11, true, -1}}));
}

TEST(SitzplatzAnsagen, EachSeatsVoiceWaits) {
    // Seats 2, 3 and 4 have voice clips 2, 3 and 1, each waited for; seat 1 and seats outside 1..4
    // play nothing.
    const std::vector<std::pair<int, bool>> erwartet[5] = {{}, {}, {{2, true}}, {{3, true}}, {{1, true}}};
    for (int s = 0; s <= 5; ++s) {
        SCOPED_TRACE("seat " + std::to_string(s));
        Tontisch a;
        SitzplatzAnsagen(a.t, s);
        EXPECT_EQ(a.ton.Gespielt(), (s >= 1 && s <= 4 ? erwartet[s] : std::vector<std::pair<int, bool>>{}));
    }
}

TEST(TonAnsage, KontraAndReNameTheSeatThenTheAnnouncement) {
    struct Fall {
        const char* name;
        int sitz;
        int boxen;
        int sprache;
        bool hochzeit;  // a clarified marriage whose parties are not all shown
        std::vector<std::pair<int, bool>> clips;
    };
    // As the case names show, seats 2 and 4 are Kontra and 1 and 3 are Re; the seat's voice comes
    // first, then clip 10 for Kontra or 11 for Re.
    const Fall faelle[] = {
        {"Kontra with hint boxes: the clip does not wait for the box", 2, -1, -1, false, {{2, true}, {10, false}}},
        {"Kontra without hint boxes waits", 2, 0, -1, false, {{2, true}, {10, true}}},
        {"Kontra while a marriage's parties are not all shown waits", 2, -1, -1, true, {{2, true}, {10, true}}},
        {"Re by seat 3", 3, -1, -1, false, {{3, true}, {11, false}}},
        {"Kontra by seat 4 without boxes", 4, 0, -1, false, {{1, true}, {10, true}}},
        {"speech off: no voice even with the card sound on", 2, 0, 0, false, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Tontisch a(-1, f.sprache);
        Tisch& t = a.t;
        t.Kartenzahl = 48;
        t.StichKartenzahl = 1;
        t.Einst.Boxen = f.boxen;
        t.Regeln.KontraReZugelassen = -1;
        t.Regeln.Kontra = 12;
        const int partei[5] = {0, 2, 1, 2, 1};
        for (int s = 1; s <= 4; ++s) t.Spieler[s].Partei = partei[s];
        // A marriage clarified in trick 1 with partner seat 3, whose parties are not all known.
        if (f.hochzeit) {
            t.HochzeitAktiv = -1;
            t.Klaerungsstich = 1;
            t.Hochzeitspartner = 3;
            t.FertigeStiche = 3;
            t.ParteienBekannt = 0;
        } else {
            t.ParteienBekannt = -1;
        }
        // The announcement is accepted (-1) in every case, also when no voice is played.
        EXPECT_EQ(KontraReAnsagen(t, f.sitz, -1), -1);
        EXPECT_EQ(a.ton.Gespielt(), f.clips);
    }
}
