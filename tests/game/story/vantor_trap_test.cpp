// The Vantor cage: its stage's first flag opens it, the second destroys it
// with 240 frames of random explosions; the first of them changes the quests
// once.
#include <gtest/gtest.h>

#include "tests/game/story/story_fixture.h"

namespace {

// Sets the stage's unlock flags and counts what the cage does in the frames that follow. Flag 1
// changes it to the open sprite, flag 2 to the destroyed one and starts the countdown iDestruct,
// during which a roll per frame decides on explosions. The fixture answers the random, quest and
// creation calls itself, so that places and counts can be checked exactly.
constexpr int32_t kStage = 87;

class VantorTrapTest : public StoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"scrQuestSet", "scr_create_depth", "irandom", "irandom_range"};
    }
    void SetUp() override {
        StoryTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stage_id", kStage);
        SetGlobal("stop", 0);
        m_spy->Answer("scrQuestSet", [](const CallSpy::Args&) { return CValue(); });
        // The answer is GameMaker's noone, so no explosion is really created and the calls are
        // merely counted.
        m_spy->Answer("scr_create_depth", [](const CallSpy::Args&) { return CValue(-4); });
        // The roll is read at each call, so a test can change m_roll between frames.
        m_spy->Answer("irandom", [this](const CallSpy::Args&) { return CValue(m_roll); });
        // Returning the upper bound puts an explosion at the far end of its spread.
        m_spy->Answer("irandom_range", [](const CallSpy::Args& a) { return a[1]; });
        m_cage = Make(obj::objVanTrap, 100, 50, spr::spr_vantrap);
        // A scale other than 1 shows whether the spread along x follows the cage's width.
        Set(m_cage, "image_xscale", 2);
    }
    std::vector<std::pair<double, double>> Quests() const {
        std::vector<std::pair<double, double>> out;
        for (const CallSpy::Args& a : m_spy->Calls("scrQuestSet")) out.emplace_back(a[0].real(), a[1].real());
        return out;
    }
    size_t Explosions() const { return m_spy->CountBy("scr_create_depth", m_cage); }

    ZMObjectBase* m_cage = nullptr;
    int m_roll = 0;
};

TEST_F(VantorTrapTest, TheFirstFlagOpensTheCageOnceAndChangesTheQuests) {
    Run(2);
    EXPECT_TRUE(Sounds().empty());
    SetFlag("stage_unlock", kStage, 1, 1);
    Run(1);
    EXPECT_EQ(Sounds(), (std::vector<double>{snd::snd_134, snd::snd_61}));
    EXPECT_DOUBLE_EQ(G("stage_flash"), 1);
    EXPECT_DOUBLE_EQ(Get(m_cage, "sprite_index"), spr::spr_923);
    EXPECT_EQ(Quests(), (std::vector<std::pair<double, double>>{{1, 1}, {0, 2}}));
    ClearCalls();
    // Put back by hand, so that a second flash in the next five frames would be noticed.
    SetGlobal("stage_flash", 0);
    Run(5);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Quests().empty());
    EXPECT_DOUBLE_EQ(G("stage_flash"), 0);
    EXPECT_EQ(Explosions(), 0u);
}

TEST_F(VantorTrapTest, DestroyingAnOpenCageFlashesAndExplodesAgainWithoutASecondQuestChange) {
    SetFlag("stage_unlock", kStage, 1, 1);
    Run(1);
    ClearCalls();
    SetFlag("stage_unlock", kStage, 2, 1);
    // 93 is the lowest tested roll that makes an explosion, and it makes exactly one a frame, so
    // explosions count frames.
    m_roll = 93;
    Run(1);
    EXPECT_EQ(Sounds(), (std::vector<double>{snd::snd_134, snd::snd_61}));
    EXPECT_DOUBLE_EQ(Get(m_cage, "sprite_index"), spr::spr_1076);
    EXPECT_TRUE(Quests().empty());
    EXPECT_GT(G("screenshake"), 1.9);  // set to 2; the controller eases it off
    ASSERT_EQ(Explosions(), 1u);
    const CallSpy::Args first = m_spy->CallsBy("scr_create_depth", m_cage)[0];
    // The spread reaches 420 x image_xscale along x and 210 down.
    EXPECT_DOUBLE_EQ(first[0].real(), 100 + 840);
    EXPECT_DOUBLE_EQ(first[1].real(), 50 + 210);
    EXPECT_DOUBLE_EQ(first[2].real(), -200);
    EXPECT_DOUBLE_EQ(first[3].real(), obj::o_fx_explosion);
    // With the frame already run this makes 240, the whole countdown.
    Run(239);
    EXPECT_EQ(Explosions(), 240u);
    EXPECT_DOUBLE_EQ(InstanceValue(m_cage, "iDestruct").real(), 0);
    Run(10);
    EXPECT_EQ(Explosions(), 240u);  // the effect is over; the sprite stays
    EXPECT_DOUBLE_EQ(Get(m_cage, "sprite_index"), spr::spr_1076);
    EXPECT_EQ(Sounds().size(), 2u);
}

TEST_F(VantorTrapTest, TheRollDecidesHowManyExplosionsAFrameMakes) {
    // A roll of 93 passes the first threshold, and 100 passes a second one as well, which gives
    // two explosions in the same frame.
    const std::pair<int, size_t> cases[] = {{92, 0}, {93, 1}, {99, 1}, {100, 2}};
    for (const auto& [roll, perFrame] : cases) {
        ZMObjectBase* cage = Make(obj::objVanTrap, 0, 0, spr::spr_vantrap);
        // One frame of countdown is enough to see one roll, and killid 0 keeps the flags from
        // starting the full effect.
        SetInstanceValue(cage, "iDestruct", 1);
        SetInstanceValue(cage, "killid", 0);
        m_roll = roll;
        ClearCalls();
        Run(1);
        EXPECT_EQ(m_spy->CountBy("scr_create_depth", cage), perFrame) << "roll " << roll;
        EXPECT_DOUBLE_EQ(InstanceValue(cage, "_iRolla").real(), roll);
    }
}

TEST_F(VantorTrapTest, AZeroFlagIndexSwitchesItsCheckOff) {
    // The second flag is set below, yet the cage stays closed because its index for that check is
    // 0.
    SetInstanceValue(m_cage, "killid", 0);
    SetFlag("stage_unlock", kStage, 2, 1);
    Run(2);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_DOUBLE_EQ(Get(m_cage, "sprite_index"), spr::spr_vantrap);
    SetFlag("stage_unlock", kStage, 1, 1);
    Run(1);
    EXPECT_DOUBLE_EQ(Get(m_cage, "sprite_index"), spr::spr_923);  // killid 0 only opens

    // Both flags are set by now, so this cage is destroyed in its first frame without ever
    // opening. The quest change then comes with the destruction, as it had not happened for this
    // cage before.
    ZMObjectBase* other = Make(obj::objVanTrap, 0, 0, spr::spr_vantrap);
    SetInstanceValue(other, "unlockid", 0);
    ClearCalls();
    Run(1);
    EXPECT_DOUBLE_EQ(Get(other, "sprite_index"), spr::spr_1076);  // unlockid 0 only destroys
    EXPECT_EQ(Quests(), (std::vector<std::pair<double, double>>{{1, 1}, {0, 2}}));
}

TEST_F(VantorTrapTest, AFrozenGameStopsTheAnimationButNotTheCountdown) {
    SetFlag("stage_unlock", kStage, 2, 1);
    SetGlobal("stoptime", 12);  // the controller holds global.stop at 1 meanwhile
    Run(10);
    EXPECT_DOUBLE_EQ(Get(m_cage, "image_speed"), 0);
    // 240 - 10 = 230: the countdown loses a step in each frozen frame although the sprite stands
    // still.
    EXPECT_DOUBLE_EQ(InstanceValue(m_cage, "iDestruct").real(), 230);
    SetGlobal("stoptime", 0);
    Run(2);
    EXPECT_DOUBLE_EQ(Get(m_cage, "image_speed"), 1);
}

}  // namespace
