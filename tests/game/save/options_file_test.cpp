// The options file: the 60 keys its writer puts down, the defaults of a first
// run, the window of a windowed desktop game, the platform defaults and
// damaged numbers, which read back in their settings' ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/save/save_fixture.h"

namespace {

// Passes ini texts through the options writer and reader and checks the globals that come out.
// Written gives the text of the current settings, and ReadText applies a text, with defaults for
// the keys it lacks. Calls that reach the window or the system are watched or answered by a
// CallSpy. The controller has to exist before either script runs, so each test enters a room
// first.
class OptionsFileTest : public SaveTest {};

TEST_F(OptionsFileTest, TheWriterPutsDownExactlyTheSixtyKeysInSixDecimals) {
    Enter(rm::rm_stats);
    // Entry 0 is given a value only to show that the writer sets it back to 0 in the live table.
    Put("achievements", 0, 5);
    Put("achievements", 23, 2);
    SetGlobal("bgm_vol", 0.5);
    const Keys keys = Section(Written(Control(), "scr_ini_save_options"), "opt");
    EXPECT_EQ(keys.size(), 60u);
    for (const char* key : {"dpad", "input", "gptype", "window_w", "language", "shadows", "checksum11", "checksum1",
                            "ccheck24", "ccheck22", "ccheck21b", "ccheck21a", "ccheck21", "ccheck1", "tcsb3", "tcsb0",
                            "deadzone"})
        EXPECT_EQ(keys.count(key), 1u) << key;
    EXPECT_EQ(keys.count("checksum10"), 0u);
    // This is the 2 put into entry 23: the numbers in the keys do not follow the table's indexes.
    EXPECT_EQ(keys.at("ccheck21b"), "2.000000");
    EXPECT_EQ(keys.at("bgmvol"), "0.500000");
    EXPECT_EQ(At("achievements", 0).real(), 0);
    SetGlobal("bgm_vol", 1);
    // The argument is evaluated first, so the writer's in-memory ini is closed before ReadText
    // opens its own.
    ReadText(Control(), "scr_ini_load_options", Written(Control(), "scr_ini_save_options"));
    EXPECT_EQ(At("achievements", 23).real(), 2) << "the achievement progress comes back";
}

TEST_F(OptionsFileTest, AnEmptyFileGivesTheFirstRunDefaultsWithoutTouchingTheWindow) {
    Enter(rm::rm_stats);
    CallSpy spy({"window_set_size", "window_set_position"});
    // 7 is the default of none of these, so a setting the reader skips would still show it.
    for (const char* name : {"fx_noise", "fx_tv", "deadzone", "control_input", "mouselook"}) SetGlobal(name, 7);
    ReadText(Control(), "scr_ini_load_options", "");
    struct Case {
        const char* global;
        double value;
    };
    // The comparison is exact, even for 0.15: the reader has to yield the very same double.
    for (const Case& c : {Case{"control_dpad", 1}, Case{"control_input", 0}, Case{"control_gptype", 0},
                          Case{"mouselook", 1}, Case{"fullscreen", 1}, Case{"rumble", 1}, Case{"window_w", 1280},
                          Case{"window_h", 720}, Case{"window_x", 32}, Case{"window_y", 32}, Case{"bgm_vol", 1},
                          Case{"sfx_vol", 1}, Case{"brightness", 1}, Case{"fx_tv", 1}, Case{"fx_noise", 1},
                          Case{"fx_shake", 1}, Case{"fx_numbers", 1}, Case{"fx_shadows", 1}, Case{"stats_kills", 0},
                          Case{"deadzone", 0.15}})
        EXPECT_EQ(GlobalValue(c.global).real(), c.value) << c.global;
    EXPECT_EQ(At("time_best", 3).real(), 0);
    // fullscreen has just defaulted to 1, and a stored window size is applied only to a windowed
    // game.
    EXPECT_EQ(spy.Count("window_set_size"), 0u);
}

TEST_F(OptionsFileTest, AWindowedGameTakesItsStoredSizeAndPlace) {
    Enter(rm::rm_stats);
    CallSpy spy({"window_set_size", "window_set_position"});
    // fullscreen 0 is what makes the reader apply the other four numbers, the size in one call and
    // the place in another.
    ReadText(Control(), "scr_ini_load_options",
             "[opt]\nfullscreen=\"0\"\nwindow_w=\"1600\"\nwindow_h=\"900\"\nwindow_x=\"100\"\nwindow_y=\"50\"\n");
    ASSERT_EQ(spy.Count("window_set_size"), 1u);
    EXPECT_EQ(spy.Calls("window_set_size")[0][0].real(), 1600);
    EXPECT_EQ(spy.Calls("window_set_size")[0][1].real(), 900);
    ASSERT_EQ(spy.Count("window_set_position"), 1u);
    EXPECT_EQ(spy.Calls("window_set_position")[0][0].real(), 100);
    EXPECT_EQ(spy.Calls("window_set_position")[0][1].real(), 50);
}

TEST_F(OptionsFileTest, TheSystemLanguageIsOnlyTheDefault) {
    Enter(rm::rm_stats);
    CallSpy spy({"os_get_language"});
    spy.Answer("os_get_language", [](const CallSpy::Args&) { return CValue("de"); });
    // Without a language key the system's answer decides, and "de" gives 1.
    ReadText(Control(), "scr_ini_load_options", "");
    EXPECT_EQ(GlobalValue("language").real(), 1);
    // The system still answers "de" here, so the 0 can only come from the file.
    ReadText(Control(), "scr_ini_load_options", "[opt]\nlanguage=\"0\"\n");
    EXPECT_EQ(GlobalValue("language").real(), 0);
    spy.Answer("os_get_language", [](const CallSpy::Args&) { return CValue("en"); });
    // The same empty text now gives 0, which shows that the earlier 1 followed the system and was
    // no fixed default.
    ReadText(Control(), "scr_ini_load_options", "");
    EXPECT_EQ(GlobalValue("language").real(), 0);
}

TEST_F(OptionsFileTest, OnTheSwitchShadowsAreOffAndPadsAreTheDefaultInput) {
    Enter(rm::rm_stats);
    SetGlobal("switch_os", 1);
    SetGlobal("console", 1);
    // The text asks for shadows and still gets 0, so the platform overrules the file here. The two
    // input settings have no key in it and show the platform's default, 2 where the desktop has 0.
    ReadText(Control(), "scr_ini_load_options", "[opt]\nshadows=\"1\"\n");
    EXPECT_EQ(GlobalValue("fx_shadows").real(), 0);
    EXPECT_EQ(GlobalValue("control_gptype").real(), 2);
    EXPECT_EQ(GlobalValue("control_input").real(), 2);
    // Both globals go back to the desktop values. The checks above are EXPECTs, which do not end
    // the test, so these lines are reached even when one fails.
    SetGlobal("switch_os", 0);
    SetGlobal("console", 0);
}

// Every key of the file holding the same damaged text: each setting reads back
// finite and in its range, the defaults standing in for what is no number.
TEST_F(OptionsFileTest, DamagedNumbersReadBackInTheirRanges) {
    Enter(rm::rm_stats);
    // The key names come from the writer itself, so the damaged text covers all it stores without
    // a second list to maintain.
    const Keys keys = Section(Written(Control(), "scr_ini_save_options"), "opt");
    ASSERT_EQ(keys.size(), 60u);
    // The settings are checked against lo and hi with both ends included; whole also demands a
    // value without a fraction.
    struct Range {
        const char* global;
        int32_t entry;  // -1: the global itself
        double lo, hi;
        bool whole;
    };
    std::vector<Range> ranges;
    for (const char* name : {"control_dpad", "mouselook", "fullscreen", "rumble", "language", "fx_tv", "fx_noise",
                             "fx_shake", "fx_shadows"})
        ranges.push_back({name, -1, 0, 1, true});
    for (const char* name : {"control_input", "control_gptype", "fx_numbers"}) ranges.push_back({name, -1, 0, 2, true});
    for (const char* name : {"window_w", "window_h"}) ranges.push_back({name, -1, 64, 16384, true});
    // Positions may be negative, unlike sizes, which start at 64.
    for (const char* name : {"window_x", "window_y"}) ranges.push_back({name, -1, -16384, 16384, true});
    ranges.push_back({"bgm_vol", -1, 0, 1, false});
    ranges.push_back({"sfx_vol", -1, 0, 1, false});
    // Brightness starts at 1, not 0, so a stored 0.5 reads back as 1 while the same text leaves a
    // volume at 0.5.
    ranges.push_back({"brightness", -1, 1, 2, false});
    ranges.push_back({"deadzone", -1, 0, 1, false});
    for (const char* name : {"stats_quests", "stats_completed", "stats_ngpp", "stats_ngp", "stats_runs", "stats_loot",
                             "stats_bosskills", "stats_died", "stats_kills", "stats_crafting"})
        ranges.push_back({name, -1, 0, 1e9, false});
    for (int32_t e = 0; e <= 2; ++e) ranges.push_back({"ending", e, 0, 1e9, false});
    for (int32_t t = 0; t <= 3; ++t) ranges.push_back({"time_best", t, 0, 1e9, false});
    // Starts at 1 because entry 0 holds no progress: the writer clears it.
    for (int32_t a = 1; a <= 23; ++a) ranges.push_back({"achievements", a, 0, 1e9, false});

    struct Case {
        const char* text;
        double bgm;         // bgm_vol afterwards
        double brightness;  // brightness afterwards
    };
    // Two kinds of damage behave differently. A plain number outside the range moves to the
    // nearest end: 7 gives volume 1 and brightness 2, and -3 gives 0 and 1. Text that is not
    // finite, or as huge as 1e308, gives the default instead, which is why brightness is then 1
    // and not 2, and why -1e308 leaves the volume at 1 and not 0.
    for (const Case& c : {Case{"nan", 1, 1}, Case{"-nan", 1, 1}, Case{"inf", 1, 1}, Case{"-inf", 1, 1},
                          Case{"1e308", 1, 1}, Case{"-1e308", 1, 1}, Case{"7", 1, 2}, Case{"-3", 0, 1},
                          Case{"0.5", 0.5, 1}}) {
        SCOPED_TRACE(c.text);
        std::string text = "[opt]\n";
        // Each key gets the same text, so one pass tries the damage on switches, sizes, volumes
        // and counters alike.
        for (const auto& [key, value] : keys) text += key + "=\"" + c.text + "\"\n";
        ReadText(Control(), "scr_ini_load_options", text);
        for (const Range& r : ranges) {
            // A negative entry means a plain global; otherwise the value is an element of the
            // named table.
            const CValue value = r.entry < 0 ? GlobalValue(r.global) : At(r.global, r.entry);
            const double n = value.real();
            EXPECT_TRUE(std::isfinite(n) && n >= r.lo && n <= r.hi && (!r.whole || n == std::floor(n)))
                << r.global << " " << r.entry << ": " << n;
        }
        EXPECT_EQ(GlobalValue("bgm_vol").real(), c.bgm);
        EXPECT_EQ(GlobalValue("brightness").real(), c.brightness);
    }
}

}  // namespace
