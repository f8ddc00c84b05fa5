// The game keeps its progress across a stage change and a second start: the
// generated game runs from its start-up room into the first stage, leaves it,
// and starts again in the same save area; a damaged options file does not make
// the game rewrite it, and what a killed write left is gone after the next start.
// A second start waits in the main menu: no new game overwrites the slot.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/startup.h"
#include "tests/support/host_fixture.h"
#include "tests/game/call_spy.h"
#include "tests/game/save/save_fixture.h"

namespace {

class SaveGameRunTest : public SaveTest {
protected:
    // Each test starts the game itself, twice where it needs to.
    void SetUp() override { GameTest::SetUp(); }
    // Runs frames until the room is `room` (or the limit); true when reached.
    static bool RunInto(int32_t room, int limit) {
        for (int i = 0; i < limit && Run_CurrentRoomIndex() != room; ++i) Run(1);
        return Run_CurrentRoomIndex() == room;
    }
};

// Every key of an ini text: "section/key" to the value without its quotes.
std::map<std::string, std::string> AllKeys(const std::string& text) {
    std::map<std::string, std::string> all;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') section = line.substr(1, line.find(']') - 1);
        const size_t eq = line.find('=');
        if (line.empty() || line.front() == '[' || eq == std::string::npos) continue;
        std::string value = line.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        all[section + "/" + line.substr(0, eq)] = value;
    }
    return all;
}

TEST_F(SaveGameRunTest, ASecondStartWaitsInTheMainMenuAndLeavesEveryKeyOfTheSlot) {
    ASSERT_TRUE(Start()) << m_release.Text();
    ASSERT_TRUE(RunInto(rm::rm_menu, 200));
    Run_SetNewRoom(rm::rm_stage_start);
    ASSERT_TRUE(RunInto(rm::rm_stage_start, 600));
    SetGlobal("mouselock", 0);
    Run(3);
    // Progress of the first run: leaving the first stage saves it.
    SetGlobal("player_energy", 119);
    SetGlobal("stage_next", rm::rm_stage_cave);
    SetGlobal("stage_end", 1);
    ASSERT_TRUE(RunInto(rm::rm_stage_cave, 300));
    const Keys first = AllKeys(Read(SaveFile("VanStory1.tlk")));
    ASSERT_GT(first.size(), 400u);
    Stop();
    HostTest_ResetRun();

    // The second start plays no new game of its own: it waits in the menu,
    // and the slot stays as the first run left it.
    ASSERT_TRUE(Start()) << m_release.Text();
    std::set<int32_t> seen;
    for (int i = 0; i < 300; ++i) Run(1, &seen);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_menu);
    EXPECT_EQ(seen.count(rm::rm_stage_ionStart), 0u) << "no new game";
    EXPECT_TRUE(AllKeys(Read(SaveFile("VanStory1.tlk"))) == first) << "the start wrote nothing into the slot";
    EXPECT_EQ(Errors(), "");
}

TEST_F(SaveGameRunTest, LeavingTheFirstStageSavesSlotOptionsAndFogAndASecondStartKeepsThem) {
    ASSERT_TRUE(Start()) << m_release.Text();
    // A new game plays the intro and the start stage's scene first: the test goes to the first stage itself.
    ASSERT_TRUE(RunInto(rm::rm_intro, 60));
    Run_SetNewRoom(rm::rm_stage_start);
    ASSERT_TRUE(RunInto(rm::rm_stage_start, 600));
    SetGlobal("mouselock", 0);
    Run(3);
    {
        // Released before the game stops: its heap goes with it.
        ZMObjectBase* control = Control();
        CValue grid = InstanceValue(control, "mapFog");
        CValue column = grid[2];
        column[3] = 0;
        grid[2] = column;
        SetInstanceValue(control, "mapFog", grid);
    }
    SetGlobal("stage_next", rm::rm_stage_cave);
    SetGlobal("stage_end", 1);
    for (int i = 0; i < 300 && Run_CurrentRoomIndex() == rm::rm_stage_start; ++i) Run(1);
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_cave);
    const Keys slot = FileSection(SaveFile("VanStory1.tlk"), "gen");
    EXPECT_EQ(slot.at("stcr"), "100.000000");
    EXPECT_EQ(slot.at("stac"), "Clone Center");
    EXPECT_EQ(slot.at("stvs100"), "1.000000");
    EXPECT_EQ(FileSection(SaveFile("options.van"), "opt").size(), 60u);
    EXPECT_EQ(FileSection(SaveFile("iMapFog1.ini"), "map").count("100s2x3y"), 1u);

    Stop();
    std::string options = Read(SaveFile("options.van"));
    const size_t at = options.find("language=\"");
    ASSERT_NE(at, std::string::npos);
    options.replace(at, options.find('\n', at) - at, "language=\"1.000000\"\r");
    Write(SaveFile("options.van"), options);
    HostTest_ResetRun();
    ASSERT_TRUE(Start()) << m_release.Text();
    Run(3);
    EXPECT_EQ(GlobalValue("language").real(), 1);
    EXPECT_EQ(FileSection(SaveFile("iMapFog1.ini"), "map").count("100s2x3y"), 1u) << "the start-up keeps the fog";
}

TEST_F(SaveGameRunTest, ADamagedOptionsFileIsWrittenAtMostOnceAndReadsBackInRange) {
    for (const char* damage : {"nan", "inf", "1e308"}) {
        SCOPED_TRACE(damage);
        std::string options = "[opt]\n";
        for (const char* key : {"dpad", "input", "gptype", "mouselook", "fullscreen", "rumble", "window_w", "window_h",
                                "window_x", "window_y", "bgmvol", "sfxvol", "language", "brightness", "tv", "noise",
                                "shake", "numbers", "shadows", "checksum11", "checksum1", "ccheck24", "ccheck21b",
                                "ccheck1", "tcsb3", "deadzone"})
            options += std::string(key) + "=\"" + damage + "\"\n";
        Write(SaveFile("options.van"), options);
        ASSERT_TRUE(Start()) << m_release.Text();
        {
            CallSpy spy({"scr_ini_save_options"});
            Run(300);
            EXPECT_LE(spy.Count("scr_ini_save_options"), 1u);
        }
        for (const char* global : {"bgm_vol", "sfx_vol", "rumble", "language", "brightness"})
            EXPECT_EQ(GlobalValue(global).real(), global == std::string("language") ? 0 : 1) << global;
        Stop();
        HostTest_ResetRun();
    }
}

TEST_F(SaveGameRunTest, WhatAKilledWriteLeftIsGoneAfterTheNextStart) {
    Write(SaveFile("options.van"), "[opt]\nlanguage=\"1.000000\"\n");
    Write(SaveFile(".vantor-save-Kx81Qa"), "[opt]\nlanguage=\"");
    ASSERT_TRUE(Start()) << m_release.Text();
    EXPECT_FALSE(Exists(SaveFile(".vantor-save-Kx81Qa")));
    EXPECT_TRUE(Exists(SaveFile("options.van")));
    Run(3);
    EXPECT_EQ(GlobalValue("language").real(), 1) << "the file it was to replace is read";
}

}  // namespace
