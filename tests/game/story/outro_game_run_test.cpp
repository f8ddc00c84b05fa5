// The end of the generated game: the final fade in a stage leads to the last
// outro room, whose story screen counts the run, raises the game mode, types
// the ending chosen by the run, shows the statistics panel and the ending
// pictures and moves on to the credits, with no runtime error on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

class OutroGameRunTest : public RunningGameTest {
protected:
    static double G(const char* name) { return GlobalValue(name).real(); }
    static std::string Text(const CValue& v) { return v.isString() ? v.text() : std::string("<not text>"); }
    static CValue Numbers(std::initializer_list<double> values) {
        CValue out;
        int32_t i = 0;
        for (double v : values) out[i++] = v;
        return out;
    }
    // Runs until the predicate holds; the frames run, or -1 after `limit`.
    template <class F>
    static int RunUntil(F done, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Run(1);
            if (done()) return frame;
        }
        return -1;
    }
};

TEST_F(OutroGameRunTest, TheFinalFadeLeadsThroughTheOutroToTheCredits) {
    ASSERT_NE(Enter(rm::rm_stage_start), nullptr);
    SetGlobal("hardmode", 0);
    SetGlobal("hardcore", 0);
    SetGlobal("player_karma", 9);
    SetGlobal("time_mode", Numbers({1500, 0, 0}));
    SetGlobal("time_best", Numbers({0, 0, 0, 0}));
    const double runs = G("stats_runs");
    CallBuiltin("instance_create_depth", {0, 0, -9999999, obj::o_finalfade});

    const int fade = RunUntil([] { return Run_CurrentRoomIndex() == rm::rm_outro3; }, 900);
    ASSERT_GT(fade, 0) << "the fade ends in the last outro room";
    EXPECT_GE(fade, 500);
    ZMObjectBase* story = FirstInstance(obj::o_story);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(InstanceCount(obj::objVantorOutro), 2);
    // The run is counted in the mode it was played in, and the next one is NG+.
    EXPECT_EQ(G("stats_runs"), runs + 1);
    EXPECT_EQ(G("hardmode"), 1);
    const std::string ending = Text(CallScript("scr_text", {426})) + "##" + Text(CallScript("scr_text", {425})) +
                               "##" + Text(CallScript("scr_text", {420}));
    EXPECT_EQ(Text(InstanceValue(story, "typofull3")), ending);
    EXPECT_EQ(Text(InstanceValue(story, "tModus")), "Normal ");
    // The clock ran on during the fade.
    const double played = CValue(InstanceValue(story, "tMode")[0]).real();
    EXPECT_GE(played, 1500);
    EXPECT_LE(played, 1510);
    EXPECT_EQ(Text(InstanceValue(story, "tTrans")),
              Text(CallScript("scr_time_decode", {played, 0})) + " NEW RECORD!");
    EXPECT_EQ(CValue(GlobalValue("time_mode")[0]).real(), 0);

    // The statistics panel slides in while the text waits to scroll.
    Run(500);
    if (G("final") == 1) {
        EXPECT_EQ(CValue(GlobalValue("time_best")[0]).real(), played) << "a release build keeps the record";
    }
    EXPECT_GT(InstanceValue(story, "statsAlpha").real(), 0.5);
    EXPECT_LT(InstanceValue(story, "statsH").real(), 20);
    // The outro text is typed once the screen's wait is over.
    const int typing = RunUntil([&] { return InstanceValue(story, "anim").real() == 1; }, 1000);
    ASSERT_GT(typing, 0);
    // The pictures follow the scroll, the panel is gone by then.
    const int pictures = RunUntil([&] { return InstanceValue(story, "streamAlpha").real() > 0; }, 1000);
    ASSERT_GT(pictures, 0);
    EXPECT_EQ(InstanceValue(story, "statsAlpha").real(), 0);
    const int credits = RunUntil([] { return Run_CurrentRoomIndex() == rm::rm_credits; }, 12000);
    EXPECT_GT(credits, 0) << "the outro moves on to the credits";
    EXPECT_TRUE(Errors().empty()) << Errors();
}

// The run's ending choices outlast the slot's reset for the next run, so the
// options save that the outro asks for puts them down.
TEST_F(OutroGameRunTest, TheEndingChoicesReachTheOptionsSave) {
    ASSERT_NE(Enter(rm::rm_stage_start), nullptr);
    SetGlobal("player_karma", 9);
    SetGlobal("hardmode", 0);
    SetGlobal("ending", Numbers({0, 0, 0}));
    const std::filesystem::path options = std::filesystem::path(SaveArea()) / "save" / "options.van";
    std::filesystem::remove(options);
    ASSERT_NE(Enter(rm::rm_outro3), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CValue(GlobalValue("ending")[i]).real(), i == 1 ? 3 : 1) << "picture " << i + 1;
    Run(2);
    ASSERT_TRUE(std::filesystem::exists(options));
    std::ifstream in(options, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("ccheck23=\"3.000000\""), std::string::npos) << "the second picture's best choice";
    EXPECT_NE(text.find("ccheck22=\"1.000000\""), std::string::npos);
}

}  // namespace
