// Explosions: their light envelope, chips, sound, small explosions, limits
// and end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/debug_provider.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Checks the explosion objects: what they create at birth, when they hold back, how their light
// develops and when they end. The frame rate the game sees comes from g_fps, through a TestFps
// provider that SetUp installs and TearDown takes out again. Tests use it as a switch: 120 lets an
// explosion spawn small ones, 60 suppresses them so that a spy records just the explosion's own
// lights and sounds. Boom creates an explosion relative to the view corner that Prepare reads.
float g_fps = 120.0f;

// fps_real reads g_fps (the profiler that measures it stands aside).
struct TestFps : CNullDebugProvider {
    // Read at each call, so a test can change the rate between two explosions without installing a
    // new provider.
    float FpsReal() override { return g_fps; }
};

class ExplosionTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        // The provider is a member of this fixture, so the previous one is kept and must be put
        // back before the fixture is destroyed.
        m_savedDebug = Debug_SetProvider(&m_fps);
        // The variable outlives a test, and several tests leave it at 60.
        g_fps = 120.0f;
        Prepare();
    }
    void TearDown() override {
        // Null when SetUp returned early, before a provider was swapped; there is nothing to
        // restore then.
        if (m_savedDebug != nullptr) Debug_SetProvider(m_savedDebug);
        UtilityTest::TearDown();
    }
    // Kept apart from SetUp because a test that enters another room has to set the globals and
    // read the view corner again.
    void Prepare() {
        SetGlobal("stop", 0);
        SetGlobal("pause", 0);
        SetGlobal("details", 5);
        // Puts the player's recorded position far away from the explosions.
        SetGlobal("playerx", -1000);
        SetGlobal("playery", -1000);
        CallBuiltin("random_set_seed", {11});
        viewX = CallScript("__view_get", {0, 0}).real();
        viewY = CallScript("__view_get", {1, 0}).real();
        SetGlobal("view_x", viewX);
        SetGlobal("view_y", viewY);
        SetGlobal("view_xw", viewX + 384);
        SetGlobal("view_yh", viewY + 216);
    }
    ZMObjectBase* Boom(int32_t object, double dx = 150, double dy = 100) {
        return Instance_Find(CallBuiltin("instance_create_depth", {viewX + dx, viewY + dy, 0, object}).toInt());
    }
    // Walks the object's instance list and counts the small explosions at one depth, so that those
    // at other depths are left out. An object without a record counts as 0.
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
    TestFps m_fps;
    IDebugProvider* m_savedDebug = nullptr;
};

TEST_F(ExplosionTest, SlowFramesMakeNoSmallExplosions) {
    // The limit lies between the two rates: 64 gives none and 65 gives three. The first explosion
    // adds nothing, so the final count belongs to the second alone.
    g_fps = 64.0f;
    Boom(obj::o_fx_explosion_dmg);
    EXPECT_EQ(Live(obj::o_fx_explosion_mini), 0);
    g_fps = 65.0f;
    Boom(obj::o_fx_explosion_dmg);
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
    // Stops the animation, so that the explosion cannot play to its end before it meets the wall.
    Set(mini, "image_speed", 0);
    // Shifted up and left by 8 pixels so that the block covers the small explosion's position.
    Make(obj::obj_184, Get(mini, "x") - 8, Get(mini, "y") - 8);
    Run(2);
    EXPECT_EQ(Get(mini, "hspeed"), 0);
    EXPECT_EQ(Get(mini, "vspeed"), 0);
}

}  // namespace

namespace {

// The explosion family: what each member brings at creation.
TEST_F(ExplosionTest, EachMemberBringsItsLightChipsSoundAndSmallExplosions) {
    struct Case {
        int32_t object;
        bool light;
        double scaleLow, scaleHigh;
        int sound;  // -1: none
        int minis;
    };
    const Case cases[] = {
        {obj::o_fx_explosion, true, 0.5, 1, 14, 2},
        {obj::o_fx_explosion_dmg, true, 0.5, 1, 14, 3},
        {obj::o_fx_explosion_dmg_quiet, true, 0.5, 1, 68, 3},
        {obj::o_fx_explosion_micro, false, 0.2, 0.5, -1, 0},
    };
    for (const Case& c : cases) {
        // Small explosions bring lights, chips and sounds of their own: count
        // them apart, then the member's own without them.
        {
            Boom(c.object);
            EXPECT_EQ(MinisAt(-400), c.minis) << c.object;
            // Cleared before the second half, because explosions still alive could deny the next
            // one its light and sound.
            for (int32_t object : {c.object, obj::o_fx_explosion_mini, obj::o_fx_parts})
                CallBuiltin("instance_destroy", {object});
            Run(1);
        }
        // Below the rate for small explosions, so what the spy records from here on comes from the
        // member itself.
        g_fps = 60.0f;
        CallSpy spy({"scr_light_create", "scr_sfx"});
        ZMObjectBase* boom = Boom(c.object);
        const double scale = Get(boom, "image_xscale");
        EXPECT_GE(scale, c.scaleLow) << c.object;
        EXPECT_LE(scale, c.scaleHigh) << c.object;
        const double angle = Get(boom, "image_angle");
        EXPECT_TRUE(angle == 0 || angle == 180 || angle == 270) << angle;
        ASSERT_EQ(spy.Count("scr_light_create"), c.light ? 1u : 0u) << c.object;
        if (c.light) {
            const CallSpy::Args& light = spy.Calls("scr_light_create")[0];
            EXPECT_EQ(light[0], CValue(spr::spr_1442));
            // One of three colours is picked at random: 0xC0C0C0, 0xFFFFFF or 0x40A0FF.
            const double colour = light[4].real();
            EXPECT_TRUE(colour == 12632256 || colour == 16777215 || colour == 4235519) << colour;
            EXPECT_EQ(Live(obj::o_fx_parts), 6) << "1 + details chips";
            EXPECT_EQ(Get(FirstInstance(obj::o_fx_parts), "depth"), 820);
        }
        ASSERT_EQ(spy.Count("scr_sfx"), c.sound < 0 ? 0u : 1u) << c.object;
        if (c.sound >= 0) { EXPECT_EQ(spy.Calls("scr_sfx")[0][0], CValue(c.sound)); }
        // The next member's first half counts small explosions again, which needs the high rate.
        g_fps = 120.0f;
        for (int32_t object : {obj::o_fx_explosion, obj::o_fx_explosion_dmg, obj::o_fx_explosion_dmg_quiet,
                               obj::o_fx_explosion_micro, obj::o_fx_explosion_mini, obj::o_fx_parts})
            CallBuiltin("instance_destroy", {object});
        Run(1);
    }
}

TEST_F(ExplosionTest, AThirdExplosionWhileTwoLiveGetsNoLightChipsOrSound) {
    g_fps = 60.0f;
    Boom(obj::o_fx_explosion);
    Boom(obj::o_fx_explosion, 200, 100);
    // Removes the chips of the first two explosions, so that any chip found at the end would be
    // the third one's.
    CallBuiltin("instance_destroy", {obj::o_fx_parts});
    Run(1);
    // Both must have survived the step above, or the third would not meet the limit and the test
    // would prove nothing.
    ASSERT_EQ(Live(obj::o_fx_explosion), 2);
    CallSpy spy({"scr_light_create", "scr_sfx"});
    Boom(obj::o_fx_explosion, 100, 100);
    EXPECT_EQ(spy.Count("scr_light_create"), 0u);
    EXPECT_EQ(spy.Count("scr_sfx"), 0u);
    EXPECT_EQ(Live(obj::o_fx_parts), 0);
}

TEST_F(ExplosionTest, APausedStoppedOrOutOfViewExplosionMakesNoLightChipsOrSound) {
    g_fps = 60.0f;
    struct Case {
        const char* global;
        double dx;
    };
    // Each row gives one reason to hold back. "none" sets no global; that row relies on its
    // offset, which puts the explosion 600 pixels left of the view's corner.
    for (const Case& c : {Case{"pause", 150}, Case{"stop", 150}, Case{"none", -600}}) {
        if (std::string(c.global) != "none") SetGlobal(c.global, 1);
        CallSpy spy({"scr_light_create", "scr_sfx"});
        Boom(obj::o_fx_explosion, c.dx);
        EXPECT_EQ(spy.Count("scr_light_create"), 0u) << c.global;
        EXPECT_EQ(spy.Count("scr_sfx"), 0u) << c.global;
        EXPECT_EQ(Live(obj::o_fx_parts), 0) << c.global;
        // Undone before the next row, so that each reason is tested alone.
        if (std::string(c.global) != "none") SetGlobal(c.global, 0);
        CallBuiltin("instance_destroy", {obj::o_fx_explosion});
        CallBuiltin("instance_destroy", {obj::o_fx_explosion_mini});
        Run(1);
    }
}

TEST_F(ExplosionTest, NoSoundInTheIntroStage) {
    Enter(rm::rm_stage_ionIntro);
    Prepare();
    g_fps = 60.0f;
    CallSpy spy({"scr_light_create", "scr_sfx"});
    Boom(obj::o_fx_explosion);
    // The light shows that the explosion was otherwise complete, so the missing sound is due to
    // the room.
    EXPECT_EQ(spy.Count("scr_light_create"), 1u);
    EXPECT_EQ(spy.Count("scr_sfx"), 0u);
}

TEST_F(ExplosionTest, TheLightRisesOverEighteenDrawsHoldsAndFalls) {
    g_fps = 60.0f;
    ZMObjectBase* boom = Boom(obj::o_fx_explosion);
    Set(boom, "image_speed", 0.2);  // a long enough animation to see the whole envelope
    CallSpy spy({"scr_light_step_ext"});
    Run(22);
    Set(boom, "image_speed", 0);
    // Limited to calls made by this explosion, so that the index matches its own draw number.
    const auto calls = spy.CallsBy("scr_light_step_ext", boom);
    ASSERT_GE(calls.size(), 21u);
    // The first draw has 0.15 and the eighteenth 0.15 + 17 * 0.05 = 1.0; the nineteenth repeats
    // 1.0 before the fall by 0.05 per draw begins.
    for (int i = 0; i < 18; ++i) EXPECT_NEAR(calls[i][7].real(), 0.15 + 0.05 * i, 1e-9) << "draw " << i + 1;
    EXPECT_NEAR(calls[18][7].real(), 1.0, 1e-9) << "held in the 19th draw";
    EXPECT_NEAR(calls[19][7].real(), 0.95, 1e-9);
    EXPECT_NEAR(calls[20][7].real(), 0.90, 1e-9);
}

TEST_F(ExplosionTest, TheDamageExplosionShakesTheScreenWithinEightyPixels) {
    for (double distance : {79.99, 80.0}) {
        SetGlobal("screenshake", 0);
        CallSpy spy({"distance_to_point"});
        // The distance is supplied by the spy, so both sides of the limit can be hit exactly
        // without placing a player. The limit itself is outside: 79.99 shakes and 80 does not.
        spy.Answer("distance_to_point", [&](const CallSpy::Args&) { return CValue(distance); });
        Boom(obj::o_fx_explosion_dmg);
        EXPECT_EQ(GlobalValue("screenshake").real(), distance < 80 ? 1 : 0) << distance;
    }
}

TEST_F(ExplosionTest, TheLastFrameIsDrawnInTheDrawThatEndsIt) {
    ZMObjectBase* boom = Boom(obj::o_fx_explosion);
    const int32_t id = int32_t(Get(boom, "id"));
    CallSpy spy({"draw_self"});
    int frames = 0;
    (void)id;
    // The bound of 30 keeps an explosion that does not end from hanging the test; the assertion
    // below turns that case into a failure.
    while (Live(obj::o_fx_explosion) > 0 && frames < 30) {
        Run(1);
        ++frames;
    }
    ASSERT_LT(frames, 30);
    // If the ending draw skipped the sprite, the count would be one short of the frames run.
    EXPECT_EQ(spy.CountBy("draw_self", boom), size_t(frames)) << "drawn in every frame, the last one too";
}

}  // namespace
