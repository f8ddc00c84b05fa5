// The stage-entry overlay: the loading state it sets from the stage flag,
// the countdown that clears it, the skip accepted from frame 103 and the
// loading word of each language, and the lightning of rooms with thunder.
#include <gtest/gtest.h>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

class StageOverlayTest : public RunningGameTest {
protected:
    // Starts a room; the overlay's Create has run, its first Draw comes with
    // the next frame.
    ZMObjectBase* Enter(int32_t room) {
        Run_SetNewRoom(room);
        Run(1);
        EXPECT_EQ(Run_CurrentRoomIndex(), room);
        return FirstInstance(obj::o_fx_darkness);
    }
    static double Loading() { return GlobalValue("loading").real(); }

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(StageOverlayTest, LoadingEndsInFrame232WithoutASkip) {
    ASSERT_NE(Enter(rm::rm_stage_cave), nullptr);
    EXPECT_EQ(Loading(), 1);
    Run(231);
    EXPECT_EQ(Loading(), 1);
    Run(1);
    EXPECT_EQ(Loading(), 0);
}

TEST_F(StageOverlayTest, ASkipIsAcceptedFromFrame103AndFadesOutIn50Frames) {
    ZMObjectBase* overlay = Enter(rm::rm_stage_cave);
    ASSERT_NE(overlay, nullptr);
    Run(101);
    SetGlobal("move_fire", 1);
    Run(1);
    EXPECT_EQ(InstanceValue(overlay, "skipre").real(), 0) << "frame 102 is too early";
    Run(1);
    EXPECT_EQ(InstanceValue(overlay, "skipre").real(), 1);
    Run(49);
    EXPECT_EQ(Loading(), 1);
    Run(1);
    EXPECT_EQ(Loading(), 0);
}

TEST_F(StageOverlayTest, AnOverlayOutsideAStageEndsLoadingAtOnceAndNamesItsLanguage) {
    SetGlobal("language", 1);
    ZMObjectBase* overlay = Enter(rm::rm_stage_cave);
    ASSERT_NE(overlay, nullptr);
    EXPECT_STREQ(InstanceValue(overlay, "str_entering").text(), "SYNCHRONISIERUNG");
    EXPECT_EQ(Loading(), 1);
    ASSERT_NE(Enter(rm::rm_menu), nullptr);
    EXPECT_EQ(Loading(), 0) << "the menu is no stage";
}

TEST_F(StageOverlayTest, LightningFlashesOnlyInRoomsWithThunder) {
    for (const int thunder : {0, 1}) {
        ZMObjectBase* overlay = Enter(rm::rm_menu);
        ASSERT_NE(overlay, nullptr);
        SetGlobal("thunder", thunder);
        // The menu branch runs while loading is raised; each frame is one roll.
        for (int i = 0; i < 1500 && InstanceCount(obj::o_fx_blitz) == 0; ++i) {
            SetInstanceValue(overlay, "tempdark", 1);
            SetGlobal("loading", 1);
            Run(1);
        }
        EXPECT_EQ(InstanceCount(obj::o_fx_blitz) > 0, thunder == 1);
        if (thunder == 1) {
            const double dark = InstanceValue(overlay, "tempdark").real();
            EXPECT_GE(dark, 0.2 + 0.005 - 1e-9) << "0.2 to 0.3, then one step of recovery";
            EXPECT_LE(dark, 0.3 + 0.005 + 1e-9);
        }
    }
}

}  // namespace

namespace {

// The overlay copies global.stage in its Create, and the controller's Create
// sets global.stage for the room: the controller must come first. Entering
// a stage from the menu leaves global.stage at 0 until the controller runs.
TEST_F(StageOverlayTest, TheOverlayCreatedBeforeTheControllerMissesTheStageAndHoldsNoLoading) {
    struct Case {
        bool controllerFirst;
        double loading;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        ASSERT_NE(Enter(rm::rm_stage_cave), nullptr);
        SetGlobal("stage", 0);
        SetGlobal("loading", 0);
        const int32_t order[2][2] = {{obj::o_control, obj::o_fx_darkness}, {obj::o_fx_darkness, obj::o_control}};
        for (int32_t object : order[c.controllerFirst ? 0 : 1])
            CallBuiltin("instance_create_depth", {0, 0, 0, object});
        EXPECT_EQ(GlobalValue("stage").real(), 1) << "the controller marks the stage either way";
        EXPECT_EQ(Loading(), c.loading) << (c.controllerFirst ? "controller first" : "overlay first");
    }
}

}  // namespace
