// Sound effect playback: every sound code's asset, mode and pitch, the view
// margin of positional effects, overlap and restart, the silencing globals,
// the special codes and the random draws each call takes.
#include <algorithm>
#include <string>

#include "tests/game/music_fixture.h"

namespace {

constexpr int kFlat = 0;
constexpr int kPositional = 1;
constexpr int kOverlap = 2;
constexpr int kRestart = 4;

// The pitch offsets a code may give: a list, or a range from low to high.
struct Offsets {
    Offsets(std::initializer_list<double> list) : values(list) {}
    Offsets(double low, double high) : values{low, high}, range(true) {}
    // Whether an asset's pitch is 1 plus one of the offsets, as the engine
    // clamps it (code 179 asks for 0 and gets the lowest pitch).
    bool Gives(double pitch) const {
        auto clamped = [](double p) { return std::clamp(p, 0.0039, 256.0); };
        if (range) return pitch >= clamped(1 + values[0]) - 1e-4 && pitch <= clamped(1 + values[1]) + 1e-4;
        return std::any_of(values.begin(), values.end(),
                           [&](double v) { return std::fabs(clamped(1 + v) - pitch) < 1e-4; });
    }
    std::vector<double> values;
    bool range = false;
};
struct Range {
    double low, high;
    operator Offsets() const { return Offsets(low, high); }
};

struct Row {
    int code;
    int kind;
    std::vector<int> sounds;
    Offsets offsets;
};

// The code table as the game's initialisation leaves it (the newer sounds on,
// no pickup streak, character 0).
const Row kRows[] = {
    {0, kFlat, {96}, {0}},
    {1, kFlat, {96}, {0}},
    {2, kFlat, {67}, {0}},
    {3, kFlat, {57, 58}, {0}},
    {4, kFlat, {53}, {0}},
    {5, kPositional, {65}, {0}},
    {6, kFlat, {64}, {0.2}},
    {7, kPositional, {118}, {0.2}},
    {8, kFlat | kOverlap, {93}, {0.4, 0.43, 0.45, 0.48, 0.5}},
    {9, kFlat | kRestart, {48}, {0.25, 0.5}},
    {10, kFlat, {49}, {0}},
    {11, kFlat, {46}, {-0.1, -0.05, 0, 0.1, 0.05}},
    {12, kFlat, {97}, {0}},
    {13, kFlat, {41, 32}, {-0.1, 0}},  // the newer sounds
    {14, kPositional, {123, 122}, {-0.15, -0.1, -0.05, 0}},
    {15, kFlat, {25, 240, 231}, {0}},
    {16, kFlat, {55}, {0}},
    {17, kFlat, {56}, {0}},
    {18, kPositional, {124}, {0}},
    {19, kFlat, {98}, {0}},
    {20, kFlat, {99}, {0}},
    {21, kFlat, {52}, {0}},
    {22, kFlat, {62}, {0}},
    {23, kFlat, {232}, {0}},
    {24, kPositional | kOverlap, {127}, {0}},
    {25, kPositional | kOverlap, {126}, {0}},
    {26, kPositional, {180}, {0}},  // positional with the newer sounds
    {27, kFlat, {61}, {0}},
    {28, kFlat, {232, 240}, {0.3}},
    {29, kFlat, {59}, {0}},
    {30, kFlat, {100}, {0}},
    {31, kPositional, {157, 156, 156}, {-0.3, -0.25, -0.2, -0.15, -0.1}},
    {32, kFlat, {188}, {0}},
    {33, kFlat, {187}, {0}},
    {35, kFlat, {190}, {0}},
    {36, kFlat, {181}, {0}},
    {37, kFlat, {63}, {0}},
    {38, kFlat, {128}, {0}},
    {39, kFlat, {129}, {0}},
    {40, kFlat, {130}, {0}},
    {41, kFlat, {131}, {0}},
    {42, kFlat, {68}, {0}},
    {43, kFlat, {107}, {0}},
    {44, kFlat, {105}, {0}},
    {45, kFlat, {106}, {0}},
    {46, kPositional, {158}, {0}},
    {47, kPositional | kOverlap, {132}, {0}},
    {48, kFlat, {50}, {0, 0.1}},
    {49, kPositional, {153}, {0}},
    {50, kPositional, {176, 177, 178, 179}, {0}},
    {51, kFlat, {154}, {0}},
    {52, kFlat, {104}, {0}},
    {53, kPositional, {47}, {0}},
    {54, kPositional, {125}, {0}},
    {55, kFlat, {101, 103}, {0}},
    {56, kFlat, {189}, {0}},
    {57, kPositional, {133}, {0}},
    {58, kFlat, {186}, {0}},
    {59, kFlat, {185}, {0}},
    {60, kFlat, {70}, {0.05, 0.1, 0.15, 0.2}},
    {61, kFlat, {184}, {0}},
    {62, kFlat, {73}, {-0.1}},
    {63, kFlat, {74}, {-0.1}},
    {64, kFlat, {108}, {0}},
    {65, kFlat, {109}, {0}},
    {66, kFlat, {110}, {0}},
    {67, kFlat, {72}, {0.1, 0.05, 0, -0.05, -0.1}},
    {68, kPositional, {119}, {0.1, 0.05, 0, -0.05, -0.1}},
    {69, kPositional, {121}, {0.1, 0.05, 0, -0.05, -0.1}},
    {70, kPositional, {120}, {0.1, 0.05, 0, -0.05, -0.1}},
    {71, kFlat, {111, 112, 113, 114}, {0}},
    {72, kPositional, {159}, {0}},
    {73, kPositional, {160}, {0}},
    {74, kPositional, {161}, {0}},
    {75, kPositional, {162, 163}, {0}},
    {76, kFlat, {182}, {0}},
    {77, kPositional, {135}, {0}},
    {78, kPositional, {136}, {0}},
    {79, kPositional, {137}, {0}},
    {80, kFlat, {183}, {0}},
    {81, kPositional | kOverlap, {138}, {0}},
    {82, kPositional, {134}, {0}},
    {83, kPositional, {139}, {0}},
    {84, kFlat, {70}, {0}},
    {85, kFlat, {115}, {0}},
    {86, kPositional, {140}, Range{-0.1, 0.1}},
    {88, kPositional, {142}, {0}},
    {89, kPositional, {164}, {0}},
    {90, kPositional, {165}, {0}},
    {91, kPositional, {166}, {0}},
    {92, kPositional, {167}, {0}},
    {93, kPositional, {51}, {0}},
    {94, kPositional, {143}, {0}},
    {95, kPositional, {168}, {0}},
    {96, kPositional, {144}, {0}},
    {97, kPositional, {105}, {0}},
    {98, kFlat, {145}, {0}},
    {99, kFlat, {116}, {0}},
    {100, kFlat, {75}, {0}},
    {101, kPositional, {146}, {0}},
    {102, kPositional, {147}, {0}},
    {103, kFlat, {76}, {0}},
    {104, kPositional, {169}, {0}},
    {105, kPositional, {170}, {0}},
    {106, kPositional, {152}, {0}},
    {107, kPositional, {148}, {0}},
    {108, kPositional, {171}, Range{-0.3, 0}},
    {109, kFlat, {77}, {0}},
    {110, kFlat, {78}, {0}},
    {111, kFlat, {79}, {0}},
    {112, kFlat, {80, 81}, {0, 0.05, 0.1, 0.15}},
    {113, kPositional, {172}, {0}},
    {114, kFlat, {82, 83, 84, 85, 86}, {0}},
    {115, kPositional, {87}, {-0.1, 0, 0.1}},
    {116, kFlat, {54}, {0}},
    {117, kPositional, {88}, {0.3}},
    {118, kPositional, {173}, {0}},
    {119, kPositional, {174}, {0.1, 0, 0.2}},
    {120, kPositional, {89}, {0.2}},
    {121, kFlat, {193}, {0}},
    {122, kFlat, {194}, {0}},
    {123, kFlat, {192}, {0}},
    {124, kFlat | kRestart, {48}, {0}},
    {125, kFlat | kOverlap, {169}, {-0.2}},
    {126, kFlat, {149}, {-0.1, 0, 0.1}},
    {127, kPositional, {175}, {-0.1, 0, 0.1}},
    {128, kFlat, {117}, {0.1}},
    {129, kFlat, {90}, {0}},
    {130, kPositional, {151}, {0}},
    {131, kPositional, {150}, {0}},
    {132, kPositional, {135}, {0.3}},
    {133, kFlat, {91}, {0}},
    {134, kFlat, {92}, {0}},
    {135, kPositional, {95}, {0.7}},
    {136, kPositional, {151}, {0.2}},
    {137, kFlat, {20}, {0}},
    {138, kFlat, {243}, {0}},
    {139, kFlat, {221}, {0}},
    {140, kFlat, {216}, {0}},
    {141, kFlat, {244}, {0}},
    {142, kFlat, {102, 227, 246, 239, 228, 254, 220, 28, 255}, {0}},  // character 0
    {144, kFlat, {103}, {-0.2}},
    {146, kFlat, {125}, {0}},
    {147, kFlat | kOverlap, {82}, {0}},  // no pickup streak
    {148, kFlat | kOverlap, {15}, {0.2}},
    {150, kFlat, {71}, {0}},
    {151, kFlat, {26}, {0}},
    {152, kFlat, {17}, {0}},
    {153, kFlat, {22}, {-0.1, 0, 0.1}},
    {154, kFlat, {27}, Range{0, 0.1}},
    {155, kFlat, {214}, {0}},
    {156, kFlat | kOverlap, {225}, {0}},
    {157, kFlat, {191}, {0}},
    {159, kFlat, {241}, {0}},
    {160, kFlat, {5}, {0}},
    {161, kPositional, {142}, {0.5}},
    {162, kPositional, {226}, Range{-0.1, 0.4}},
    {163, kPositional, {35}, {0}},
    {164, kPositional, {170}, {-0.2}},
    {165, kPositional, {30}, {0.1}},
    {166, kFlat, {137}, {-0.1}},
    {167, kFlat, {7}, {0}},
    {168, kFlat, {8}, {0}},
    {169, kFlat, {34}, {0}},
    {170, kPositional, {253}, {-0.2, -0.1, 0, 0.1, 0.2}},
    {171, kPositional, {103}, {0}},
    {172, kFlat, {18}, {0}},
    {173, kPositional, {250}, {0}},
    {174, kFlat, {230}, {0}},
    {175, kFlat, {233}, {0}},
    {176, kFlat, {16}, {0}},
    {177, kFlat, {44}, {0}},
    {178, kPositional, {146}, {0}},
    {179, kPositional, {140}, {-1}},
    {180, kFlat, {21}, {0}},
    {181, kPositional, {251}, {0}},
    {182, kPositional, {242}, {0}},
    {183, kFlat, {214}, {0.2}},
};

class SoundEffectTest : public MusicTest {
protected:
    void SetUp() override {
        MusicTest::SetUp();
        if (HasFatalFailure()) return;
        EnterQuiet(rm::rm_stats);
        StopAll();
        SetGlobal("sfx_vol", 0.5);
        SetGlobal("underwater", 0);
        View(1000, 500, 384, 216);
        caller = Make(obj::obj_3, 1100, 600);
    }
    void Place(double x, double y) {
        Set(caller, "x", x);
        Set(caller, "y", y);
    }
    int Sound() const { return InstanceValue(caller, "sound").toInt(); }

    ZMObjectBase* caller = nullptr;
};

// Each code plays one of its assets at the effect volume with its pitch;
// flat codes play wherever the caller is, positional ones only strictly
// within 48 px of the view, and a miss leaves the asset's gain and pitch.
TEST_F(SoundEffectTest, EveryCodePlaysItsAssetAtItsPitchInItsMode) {
    for (const Row& row : kRows) {
        SCOPED_TRACE("code " + std::to_string(row.code));
        StopAll();
        const bool positional = row.kind & kPositional;
        // Flat: far outside the view; positional: 47 px left of it.
        if (positional)
            Place(1000 - 47, 600);
        else
            Place(-5000, -5000);
        Sfx(caller, row.code);
        const int sound = Sound();
        ASSERT_TRUE(std::find(row.sounds.begin(), row.sounds.end(), sound) != row.sounds.end()) << "sound " << sound;
        EXPECT_EQ(Voices(sound).size(), 1u);
        EXPECT_NEAR(Gain(sound), 0.5, 1e-5);
        EXPECT_TRUE(row.offsets.Gives(Pitch(sound))) << "pitch " << Pitch(sound);
        if (!positional) continue;
        // 48 px out: nothing starts, the asset keeps its gain and pitch.
        StopAll();
        for (int s : row.sounds) {
            CallBuiltin("audio_sound_gain", {s, 0.25, 0});
            CallBuiltin("audio_sound_pitch", {s, 1.7});
        }
        Place(1000 - 48, 600);
        Sfx(caller, row.code);
        for (int s : row.sounds) {
            EXPECT_TRUE(Voices(s).empty()) << "sound " << s;
            EXPECT_NEAR(Gain(s), 0.25, 1e-5);
            EXPECT_NEAR(Pitch(s), 1.7, 1e-5);
        }
    }
}

// The margin holds on every side, and only strictly inside it.
TEST_F(SoundEffectTest, PositionalCodesPlayOnlyStrictlyInsideTheMarginOnEverySide) {
    struct Case {
        double x, y;
        bool plays;
    };
    const Case cases[] = {
        {953, 600, true}, {952, 600, false},     // left: view_x 1000
        {1431, 600, true}, {1432, 600, false},   // right: view_xw 1384
        {1100, 453, true}, {1100, 452, false},   // top: view_y 500
        {1100, 763, true}, {1100, 764, false},   // bottom: view_yh 716
    };
    for (const Case& c : cases) {
        StopAll();
        Place(c.x, c.y);
        Sfx(caller, 5);
        EXPECT_EQ(Playing(snd::snd_65), c.plays) << c.x << ", " << c.y;
    }
}

// Codes without a row play sound 96 flat at pitch 1.
TEST_F(SoundEffectTest, CodesWithoutARowPlayTheDefaultSoundFlat) {
    Place(-5000, -5000);
    for (const CValue& code : {CValue(34), CValue(87), CValue(143), CValue(145), CValue(149), CValue(158),
                               CValue(184), CValue(188), CValue(252), CValue(-1), CValue(2.5), CValue(100000)}) {
        StopAll();
        CallBuiltin("audio_sound_pitch", {snd::snd_96, 1.7});
        Sfx(caller, code);
        EXPECT_EQ(Sound(), snd::snd_96) << code.real();
        EXPECT_EQ(Voices(snd::snd_96).size(), 1u) << code.real();
        EXPECT_NEAR(Pitch(snd::snd_96), 1, 1e-5) << code.real();
    }
}

// With the effect volume at 0, or while loading or paused, nothing plays and
// the caller's sound is left as it was; no random number is drawn.
TEST_F(SoundEffectTest, SilencedCallsPlayNothingAndLeaveTheCallerAlone) {
    struct Case {
        const char* name;
        double value;
    };
    for (const Case& c : {Case{"sfx_vol", 0}, Case{"loading", 1}, Case{"pause", 1}}) {
        SetGlobal(c.name, c.value);
        SetInstanceValue(caller, "sound", -7);
        CallBuiltin("random_set_seed", {99});
        Sfx(caller, 1);
        EXPECT_EQ(DrawsSince(99, CallBuiltin("random", {1}).real()), 0) << c.name;
        EXPECT_EQ(Sound(), -7) << c.name;
        EXPECT_EQ(PlayingCount(), 0) << c.name;
        SetGlobal("sfx_vol", 0.5);
        SetGlobal("loading", 0);
        SetGlobal("pause", 0);
    }
}

// A positional code that does not overlap starts no second voice while its
// first plays; an overlapping code starts one per call.
TEST_F(SoundEffectTest, OverlapDecidesWhetherASecondCallStartsASecondVoice) {
    struct Case {
        int code;
        int sound;
        size_t voices;
    };
    for (const Case& c : {Case{5, snd::snd_65, 1}, Case{10, snd::snd_49, 1}, Case{8, snd::snd_93, 2},
                          Case{24, snd::snd_127, 2}}) {
        StopAll();
        Sfx(caller, c.code);
        const uint32_t first = Voices(c.sound).at(0)->voiceId;
        Sfx(caller, c.code);
        const std::vector<CNoise*> voices = Voices(c.sound);
        ASSERT_EQ(voices.size(), c.voices) << "code " << c.code;
        EXPECT_EQ(voices[0]->voiceId, first) << "code " << c.code;
    }
}

// Codes 124 and 9 stop a playing sound 48 and start it again from its start;
// code 9 at pitch 1.25 or 1.5.
TEST_F(SoundEffectTest, RestartingCodesStartTheirSoundAgain) {
    for (int code : {124, 9}) {
        StopAll();
        Sfx(caller, 48);  // sound 50: another code leaves 48 alone
        Sfx(caller, code);
        const uint32_t first = Voices(snd::snd_48).at(0)->voiceId;
        Sfx(caller, code);
        const std::vector<CNoise*> voices = Voices(snd::snd_48);
        ASSERT_EQ(voices.size(), 1u) << "code " << code;
        EXPECT_NE(voices[0]->voiceId, first) << "code " << code;
        EXPECT_EQ(CallBuiltin("audio_sound_get_track_position", {int32_t(voices[0]->voiceId)}).real(), 0);
        const double pitch = Pitch(snd::snd_48);
        if (code == 9)
            EXPECT_TRUE(std::fabs(pitch - 1.25) < 1e-5 || std::fabs(pitch - 1.5) < 1e-5) << pitch;
        else
            EXPECT_NEAR(pitch, 1, 1e-5);
    }
}

// The pitch rules: the pickup streak, the speaking character, and under water.
TEST_F(SoundEffectTest, PitchRulesFollowTheStreakTheCharacterAndTheWater) {
    struct Case {
        int code;
        const char* global;
        double value;
        double underwater;
        int sound;
        double pitch;
    };
    const Case cases[] = {
        {147, "pickup_sound", 10, 0, snd::snd_82, 1.5},
        {147, "pickup_sound", 10, 1, snd::snd_82, 1.45},
        {142, "character", 9, 0, -1, 0.6},
        {142, "character", 13, 0, -1, 0.6},
        {142, "character", 12, 0, -1, 1},
        {1, "character", 0, 0, snd::snd_96, 1},
        {1, "character", 0, 1, snd::snd_96, 0.95},
    };
    for (const Case& c : cases) {
        StopAll();
        SetGlobal(c.global, c.value);
        SetGlobal("underwater", c.underwater);
        Sfx(caller, c.code);
        const int sound = c.sound < 0 ? Sound() : c.sound;
        EXPECT_EQ(Sound(), sound);
        EXPECT_NEAR(Pitch(sound), c.pitch, 1e-5) << "code " << c.code << " " << c.global << " " << c.value;
        SetGlobal(c.global, 0);
    }
}

// Code 0 stops every voice, music included, then plays sound 96.
TEST_F(SoundEffectTest, CodeZeroStopsEverythingThenPlaysTheDefault) {
    CallBuiltin("audio_play_sound", {snd::snd_31, 1, true});
    Sfx(caller, 8);
    Sfx(caller, 0);
    EXPECT_FALSE(Playing(snd::snd_31));
    EXPECT_FALSE(Playing(snd::snd_93));
    EXPECT_EQ(Voices(snd::snd_96).size(), 1u);
    EXPECT_EQ(PlayingCount(), 1);
}

// Without the newer sounds, codes 13 and 28 keep their old sounds and code 26
// plays flat, also far outside the view.
TEST_F(SoundEffectTest, WithoutTheNewerSoundsOldSoundsPlayAndCode26IsFlat) {
    SetGlobal("allNew", 0);
    Place(-5000, -5000);
    struct Case {
        int code;
        int sound;
    };
    for (const Case& c : {Case{13, snd::snd_58}, Case{15, snd::snd_66}, Case{23, snd::snd_60}, Case{28, snd::snd_69},
                          Case{26, snd::snd_180}}) {
        StopAll();
        Sfx(caller, c.code);
        EXPECT_EQ(Sound(), c.sound) << "code " << c.code;
        EXPECT_EQ(Voices(c.sound).size(), 1u) << "code " << c.code;
    }
    SetGlobal("allNew", 1);
}

// Positional voices get the falloff settings (code 178 a reference distance
// 128 farther), no loop, and the effect volume unless they overlap.
TEST_F(SoundEffectTest, PositionalVoicesCarryTheFalloffSettings) {
    struct Case {
        int code;
        int sound;
        float reference;
        double voiceGain;
    };
    SetGlobal("sfx_refdis", 64);
    SetGlobal("sfx_falloff", 160);
    SetGlobal("sfx_factor", 1.1);
    for (const Case& c : {Case{5, snd::snd_65, 64, 0.5}, Case{178, snd::snd_146, 192, 0.5},
                          Case{24, snd::snd_127, 64, 1}}) {
        StopAll();
        Place(1100, 600);
        Sfx(caller, c.code);
        const CNoise* voice = Voices(c.sound).at(0);
        EXPECT_FLOAT_EQ(SourceValue(voice, zmal::AL_REFERENCE_DISTANCE), c.reference) << "code " << c.code;
        EXPECT_FLOAT_EQ(SourceValue(voice, zmal::AL_MAX_DISTANCE), 160) << "code " << c.code;
        EXPECT_FLOAT_EQ(SourceValue(voice, zmal::AL_ROLLOFF_FACTOR), 1.1f) << "code " << c.code;
        EXPECT_FALSE(Looping(voice));
        EXPECT_NEAR(Gain(int32_t(voice->voiceId)), c.voiceGain, 1e-5) << "code " << c.code;
    }
}

// Priorities are 9 minus one of 3 to 7: whole numbers 2 to 6, each drawn.
TEST_F(SoundEffectTest, PrioritiesAreWholeNumbersFromTwoToSix) {
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 60; ++i) Sfx(caller, 8);
    for (const CNoise* voice : Voices(snd::snd_93)) {
        const float p = voice->priority;
        ASSERT_EQ(p, std::round(p));
        ASSERT_GE(p, 2);
        ASSERT_LE(p, 6);
        ++seen[size_t(p)];
    }
    for (int p = 2; p <= 6; ++p) EXPECT_GT(seen[size_t(p)], 0) << "priority " << p;
}

// Each call draws the priority, then one number per list or range it chooses
// from, also when the caller is outside the view.
TEST_F(SoundEffectTest, EachCallDrawsOncePerRandomChoice) {
    struct Case {
        int code;
        double x;
        int draws;
    };
    const Case cases[] = {
        {1, 1100, 1},    // the priority only
        {8, 1100, 2},    // and the pitch
        {31, 1100, 3},   // and the sound
        {31, -5000, 3},  // outside the view: drawn all the same
        {13, 1100, 3},   // newer sound and pitch, not the single old sound
        {86, 1100, 2},   // a range
        {142, 1100, 2},  // the voice; its pitch is a rule
    };
    for (const Case& c : cases) {
        StopAll();
        Place(c.x, 600);
        CallBuiltin("random_set_seed", {1234});
        Sfx(caller, c.code);
        EXPECT_EQ(DrawsSince(1234, CallBuiltin("random", {1}).real()), c.draws) << "code " << c.code;
    }
}

// Gain and pitch belong to the asset: a new effect volume reaches a playing
// sound on its next play.
TEST_F(SoundEffectTest, TheAssetsGainChangesOnlyWithTheNextPlay) {
    Sfx(caller, 10);
    SetGlobal("sfx_vol", 0.8);
    EXPECT_NEAR(Gain(snd::snd_49), 0.5, 1e-5);
    Sfx(caller, 10);
    EXPECT_NEAR(Gain(snd::snd_49), 0.8, 1e-5);
    EXPECT_EQ(Voices(snd::snd_49).size(), 1u);
}

}  // namespace
