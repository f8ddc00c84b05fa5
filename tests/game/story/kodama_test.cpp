// The kodama: a touch saves it through its two animations, five steps of
// damage destroy it; either records its flag, changes karma and pops up the
// tally. Solid blocks protect it, and a recorded kodama removes itself.
#include <gtest/gtest.h>

#include "tests/game/story/story_fixture.h"

namespace {

// Places a kodama in a stage slot and lets a player, a shot or a solid block overlap it, then
// follows the outcome through its variables, sounds, pop-ups and stage flag. The stage_drop entry
// for the stage and the kodama's lid tells the endings apart: 0 is undecided, 1 saved and 2
// destroyed. Stage and karma are set before each test's kodama is made, so the flag is looked up
// in a known row and karma counts from 0. Actors that have done their part are moved to x -4000
// rather than destroyed.
constexpr int32_t kStage = 87;
constexpr int32_t kLid = 5;

class KodamaTest : public StoryTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"scr_create_depth"}; }
    void SetUp() override {
        StoryTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stage_id", kStage);
        for (const char* name : {"stop", "player_dash", "player_karma"}) SetGlobal(name, 0);
        m_kodama = Kodama(kLid);
    }
    ZMObjectBase* Kodama(int32_t lid, double x = 100, double y = 100) {
        ZMObjectBase* kodama = Make(obj::objKodama, x, y, spr::spr_1308);
        // The lid is assigned only after Create has run, so whatever depends on it, such as the
        // removal of a recorded kodama, shows in a later step.
        SetInstanceValue(kodama, "lid", lid);
        return kodama;
    }
    // A player standing on the kodama for one step, then gone.
    void Touch(bool dashing = false) {
        // The player is made at the kodama's own position, so the two overlap in the single step
        // that follows. The dash flag must be set before that step, since it decides whether the
        // touch counts.
        ZMObjectBase* player = Make(obj::o_player, Get(m_kodama, "x"), Get(m_kodama, "y"));
        SetGlobal("player_dash", dashing ? 1 : 0);
        Run(1);
        Set(player, "x", -4000);
        SetGlobal("player_dash", 0);
    }
    // Runs until `done` holds, at most `limit` frames; false when it never does.
    template <class Done>
    static bool RunUntil(Done done, int limit = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last frame, so a change made in that frame still counts.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Run(1);
        }
        return done();
    }
    static std::string Tally() {
        return std::to_string(CallScript("scrGetKodama", {0}).toInt()) + " / " +
               std::to_string(CallScript("scrGetKodama", {1}).toInt());
    }

    // The kodama's own sounds (karma and effects play theirs too).
    std::vector<double> KodamaSounds() const {
        std::vector<double> out;
        // Keeps the order in which the sounds were played, which the tests compare as a sequence.
        for (double s : Sounds())
            if (s == snd::snd_137 || s == snd::snd_138 || s == snd::snd_139) out.push_back(s);
        return out;
    }

    ZMObjectBase* m_kodama = nullptr;
};

TEST_F(KodamaTest, ATouchSavesItThroughTheIdleAndTheVanishingAnimations) {
    Touch();
    EXPECT_EQ(KodamaSounds(), (std::vector<double>{snd::snd_139}));
    EXPECT_DOUBLE_EQ(InstanceValue(m_kodama, "iTouch").real(), 1);
    // Clearing between phases makes each expected list cover one phase only: the touch, the idle
    // animation, then the vanishing one.
    ClearCalls();
    ASSERT_TRUE(RunUntil([&] { return Get(m_kodama, "sprite_index") == spr::spr_1324; }));
    EXPECT_EQ(KodamaSounds(), (std::vector<double>{snd::snd_137, snd::snd_138}));
    // The save is not recorded when the vanishing animation starts, only by the time the kodama is
    // gone.
    EXPECT_DOUBLE_EQ(FlagOf("stage_drop", kStage, kLid), 0);
    ClearCalls();
    ASSERT_TRUE(RunUntil([&] { return Live(obj::objKodama) == 0; }));
    EXPECT_EQ(KodamaSounds(), (std::vector<double>{snd::snd_138, snd::snd_137}));
    EXPECT_DOUBLE_EQ(G("player_karma"), 1);
    EXPECT_DOUBLE_EQ(FlagOf("stage_drop", kStage, kLid), 1);
    // The tally follows the karma pop-up.
    ASSERT_FALSE(Popups().empty());
    // Tally is worked out after the save, so it matches only if the pop-up text already counted
    // this kodama.
    EXPECT_EQ(Popups().back().first, Tally());
    EXPECT_EQ(Popups().back().first.substr(Popups().back().first.size() - 5), " / 27");
    EXPECT_DOUBLE_EQ(Popups().back().second, 16776960);
}

TEST_F(KodamaTest, ADashingPlayerDoesNotTouchIt) {
    Touch(true);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_DOUBLE_EQ(InstanceValue(m_kodama, "iTouch").real(), 0);
}

TEST_F(KodamaTest, FourDamageStepsFlashItAndTheFifthDestroysIt) {
    ZMObjectBase* shot = Make(obj::obj_183, 100, 100);
    // The shot stays on the kodama and costs it 1 hp a step: 4, 3, 2, 1, 0. Reaching 0 does not
    // destroy it; the next damage step does.
    Run(4);
    EXPECT_DOUBLE_EQ(InstanceValue(m_kodama, "hp").real(), 0);
    EXPECT_GT(InstanceValue(m_kodama, "hit").real(), 0);  // the flash fades in its Draw
    EXPECT_EQ(Live(obj::objKodama), 1);
    EXPECT_TRUE(Sounds().empty());
    Run(1);
    Set(shot, "x", -4000);
    EXPECT_EQ(Live(obj::objKodama), 0);
    EXPECT_EQ(KodamaSounds(), (std::vector<double>{snd::snd_137}));
    std::vector<CallSpy::Args> effects;
    // The kodama may create other things through the same script, so only the two effects are
    // kept, in the order of their calls.
    for (const CallSpy::Args& a : m_spy->CallsBy("scr_create_depth", m_kodama))
        if (a[3].real() == obj::o_fx_explosion_mini || a[3].real() == obj::o_attack_circle) effects.push_back(a);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_DOUBLE_EQ(effects[0][3].real(), obj::o_fx_explosion_mini);
    EXPECT_DOUBLE_EQ(effects[1][3].real(), obj::o_attack_circle);
    for (const auto& e : effects) {
        EXPECT_DOUBLE_EQ(e[0].real(), 100);
        EXPECT_DOUBLE_EQ(e[1].real(), 100);
        EXPECT_DOUBLE_EQ(e[2].real(), 200);
    }
    EXPECT_DOUBLE_EQ(G("player_karma"), -1);
    EXPECT_DOUBLE_EQ(FlagOf("stage_drop", kStage, kLid), 2);
    ASSERT_FALSE(Popups().empty());
    EXPECT_EQ(Popups().back().first, Tally());
}

TEST_F(KodamaTest, ATouchedKodamaCannotBeHurt) {
    Touch();
    Make(obj::obj_183, 100, 100);
    // Six steps are one more than would destroy an untouched kodama, so hp still at 4 shows that
    // the touch stopped the damage.
    Run(6);
    EXPECT_DOUBLE_EQ(InstanceValue(m_kodama, "hp").real(), 4);
    EXPECT_EQ(Live(obj::objKodama), 1);
}

TEST_F(KodamaTest, SolidBlocksProtectItUntilTenStepsAfterItIsClear) {
    ZMObjectBase* block = Make(obj::obj_184, 96, 96);
    ZMObjectBase* player = Make(obj::o_player, 100, 100);
    Run(3);
    // While the block overlaps, the counter is held at 10 instead of running down, so the wait
    // starts afresh from the step in which the block is gone.
    EXPECT_DOUBLE_EQ(InstanceValue(m_kodama, "isBlocked").real(), 10);
    Set(block, "x", -4000);
    for (int step = 1; step < 10; ++step) {
        // Put back before each step, because the player may move during a step and a missed
        // overlap would look like protection. The touch is refused in steps 1 to 9 and taken in
        // the tenth.
        Set(player, "x", 100);
        Set(player, "y", 100);
        Run(1);
        ASSERT_DOUBLE_EQ(InstanceValue(m_kodama, "iTouch").real(), 0) << "step " << step;
    }
    Set(player, "x", 100);
    Set(player, "y", 100);
    Run(1);
    EXPECT_DOUBLE_EQ(InstanceValue(m_kodama, "iTouch").real(), 1);
}

TEST_F(KodamaTest, ARecordedKodamaRemovesItselfAndOneWithoutASlotIsNeverRecorded) {
    SetFlag("stage_drop", kStage, 7, 2);
    Kodama(7, 300, 100);
    Run(1);
    EXPECT_EQ(Live(obj::objKodama), 1);  // only the unrecorded one stays

    // A lid of 0 means no slot: five damage steps destroy this one as usual, and the kodama from
    // SetUp is the one still counted.
    ZMObjectBase* unrecorded = Kodama(0, 200, 100);
    Make(obj::obj_183, 200, 100);
    Run(5);
    EXPECT_EQ(Live(obj::objKodama), 1);
    EXPECT_NE(unrecorded, nullptr);
    // Slot 0 is checked as well, so the destroyed kodama must not have been written under its own
    // lid either. Slot 7 is left out because the test filled it itself.
    for (int32_t flag = 0; flag < 21; ++flag)
        if (flag != 7) { EXPECT_DOUBLE_EQ(FlagOf("stage_drop", kStage, flag), 0) << flag; }
}

}  // namespace
