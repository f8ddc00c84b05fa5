// Effects in the generated first stage: an explosion plays to its end with
// its light and sound, and the controller turns a glitch count into bursts.
#include <gtest/gtest.h>

#include "engine/core/debug_provider.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"

namespace {

// fps_real reads 120 (the profiler that measures it stands aside).
struct FastFrames : CNullDebugProvider {
    float FpsReal() override { return 120.0f; }
};

// Swaps in the fixed frame rate before the stage is entered, so the stage's instances see it from
// their first step. The provider is a member of the fixture, so it must be uninstalled before the
// fixture is destroyed.
class StageFxTest : public RunningGameTest {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        if (HasFatalFailure()) return;
        m_savedDebug = Debug_SetProvider(&m_fps);
        Enter(rm::rm_stage_start);
        RemovePlayer();
        CallBuiltin("random_set_seed", {21});
    }
    void TearDown() override {
        // The pointer is still null when SetUp returned early, and then there is no swap to undo.
        if (m_savedDebug != nullptr) Debug_SetProvider(m_savedDebug);
        RunningGameTest::TearDown();
    }

private:
    FastFrames m_fps;
    IDebugProvider* m_savedDebug = nullptr;
};

TEST_F(StageFxTest, AnExplosionInViewPlaysToItsEndWithOneLightAndItsSound) {
    // Placed relative to the view's corner, so the explosion is in sight wherever the stage puts
    // the camera.
    const double x = GlobalValue("view_x").real() + 150, y = GlobalValue("view_y").real() + 100;
    CallSpy spy({"scr_light_create", "scr_light_destroy", "scr_sfx"});
    ZMObjectBase* boom = Instance_Find(CallBuiltin("instance_create_depth", {x, y, -400, obj::o_fx_explosion}).toInt());
    ASSERT_NE(boom, nullptr);
    ASSERT_EQ(spy.CountBy("scr_light_create", boom), 1u);
    ASSERT_EQ(spy.CountBy("scr_sfx", boom), 1u);
    EXPECT_EQ(spy.Calls("scr_sfx")[0][0], CValue(14));
    Run(40);
    EXPECT_EQ(InstanceCount(obj::o_fx_explosion), 0);
    // At least one call is asked for, not exactly one, since the spy counts calls from any
    // instance.
    EXPECT_GE(spy.Count("scr_light_destroy"), 1u);
    EXPECT_EQ(Errors(), "");
}

TEST_F(StageFxTest, TheGlitchCountBecomesThatManyBursts) {
    CallSpy spy({"scrGlitch"});
    SetGlobal("glitch", 3);
    Run(6);
    // A count of 3 must give three calls within six steps and then read zero, so no burst is
    // repeated.
    ASSERT_EQ(spy.Count("scrGlitch"), 3u);
    for (const CallSpy::Args& call : spy.Calls("scrGlitch")) EXPECT_EQ(call, (CallSpy::Args{1, 1}));
    EXPECT_EQ(GlobalValue("glitch").real(), 0);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
