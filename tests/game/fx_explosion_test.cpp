// Explosions: their light envelope, chips, sound, small explosions, limits
// and end.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/code/game_variables.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Creates explosions inside the view of a running game and checks when small ones appear, when an
// explosion ends and how a wall stops a drifting one. The frame rate the game reads is replaced by
// this variable, which a test sets before creating an explosion. Set-up saves the real source and
// tear-down restores it, since the service table outlives the fixture.
float g_fps = 120.0f;

class ExplosionTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        m_fps = GameVariables_Services().fpsReal;
        // The service is a plain function pointer, so the lambda can capture nothing and reads a
        // variable at namespace scope.
        GameVariables_Services().fpsReal = [] { return g_fps; };
        // An earlier test may have left another rate here, such as 65.
        g_fps = 120.0f;
        Prepare();
    }
    void TearDown() override {
        GameVariables_Services().fpsReal = m_fps;
        UtilityTest::TearDown();
    }
    void Prepare() {
        SetGlobal("stop", 0);
        SetGlobal("pause", 0);
        SetGlobal("details", 5);
        SetGlobal("playerx", -1000);
        SetGlobal("playery", -1000);
        // A fixed seed makes the random choices repeat from run to run.
        CallBuiltin("random_set_seed", {11});
        viewX = CallScript("__view_get", {0, 0}).real();
        viewY = CallScript("__view_get", {1, 0}).real();
        SetGlobal("view_x", viewX);
        SetGlobal("view_y", viewY);
        SetGlobal("view_xw", viewX + 384);
        SetGlobal("view_yh", viewY + 216);
    }
    // dx and dy count from the view's top left corner, so the defaults land inside the 384 by 216
    // view.
    ZMObjectBase* Boom(int32_t object, double dx = 150, double dy = 100) {
        return Instance_Find(CallBuiltin("instance_create_depth", {viewX + dx, viewY + dy, 0, object}).toInt());
    }
    static int MinisAt(double depth) {
        int count = 0;
        const CObject* record = Object_GetByIndex(obj::o_fx_explosion_mini);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            if (Get(node->instance, "depth") == depth) ++count;
        return count;
    }
    double viewX = 0;
    double viewY = 0;

private:
    float (*m_fps)() = nullptr;
};

TEST_F(ExplosionTest, SlowFramesMakeNoSmallExplosions) {
    g_fps = 64.0f;
    Boom(obj::o_fx_explosion_dmg);
    EXPECT_EQ(Live(obj::o_fx_explosion_mini), 0);
    g_fps = 65.0f;
    Boom(obj::o_fx_explosion_dmg);
    // The total covers both explosions: the one at 64 added none, so all three come from the one
    // at 65.
    EXPECT_EQ(Live(obj::o_fx_explosion_mini), 3);
}

TEST_F(ExplosionTest, AOneFrameSpriteEndsInItsFirstDraw) {
    ZMObjectBase* boom = Boom(obj::o_fx_explosion);
    Set(boom, "sprite_index", spr::spr_block);
    Run(1);
    EXPECT_EQ(Live(obj::o_fx_explosion), 0);
}

TEST_F(ExplosionTest, ASmallExplosionDriftingIntoAWallStops) {
    ZMObjectBase* mini = Boom(obj::o_fx_explosion_mini);
    EXPECT_EQ(Number(mini, "collision"), 1);
    EXPECT_GE(Get(mini, "hspeed"), 0);
    EXPECT_LE(Get(mini, "hspeed"), 0.4);
    // Holds the animation still, so that it does not run on during the two frames below.
    Set(mini, "image_speed", 0);
    Make(obj::obj_184, Get(mini, "x") - 8, Get(mini, "y") - 8);
    Run(2);
    EXPECT_EQ(Get(mini, "hspeed"), 0);
    EXPECT_EQ(Get(mini, "vspeed"), 0);
}

}  // namespace
