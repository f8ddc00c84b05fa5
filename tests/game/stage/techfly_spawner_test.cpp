// The flying tech platform sinking, springing back, launching and falling
// away; the container and falling-block spawners refilling their spots.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Drives the flying platform by performing its step events directly, so a count of calls is a
// count of the platform's steps, while whole frames run only where instances must settle. The
// tests put the platform into a state through its variables (iCharged, didRelease, iFall), step it
// and read back its height and the rider's. SetUp must draw one frame first, because the rest
// height that the sinking and rising are measured against is taken then.
class TechflyTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // asked for here before the unprepared room is used.
        if (HasFatalFailure()) return;
        for (const char* name : {"stop", "player_shield", "player_exists", "stoptime", "loading", "autoedge"})
            SetGlobal(name, 0);
        SetGlobal("autoAimRange", 200);
        SetGlobal("playerx", 1000);
        SetGlobal("playery", 1000);
        m_platform = Instance_Find(CallBuiltin("instance_create_depth", {100, 100, 0, obj::objBlockTechfly}).toInt());
        Run(1);  // its first drawn frame fixes its rest height
    }
    void Begin() { PerformEvent(m_platform, m_platform, obj::objBlockTechfly, EVENT_STEP, EVENT_STEP_BEGIN); }
    void Step() { PerformEvent(m_platform, m_platform, obj::objBlockTechfly, EVENT_STEP, EVENT_STEP_NORMAL); }
    ZMObjectBase* m_platform = nullptr;
};

TEST_F(TechflyTest, ItSinksWithThePlayer16PixelsAndRisesBackExactly) {
    ZMObjectBase* player = Make(obj::o_player, 92, 76);  // standing on it
    // Twenty steps are more than the sinking needs, so 116 is its limit: 100 + 16. The rider ends
    // at 92 and keeps the 24 px it stood above the platform at the start.
    for (int i = 0; i < 20; ++i) Begin();
    EXPECT_EQ(Get(m_platform, "y"), 116);
    EXPECT_EQ(Get(player, "y"), 92);
    CallBuiltin("instance_destroy", {Get(player, "id")});
    Run(1);
    int frames = 0;
    // The cap of 60 ends the loop if the platform never returns; the equality below then fails
    // instead of the test hanging.
    while (Get(m_platform, "y") > 100 && frames < 60) {
        Begin();
        ++frames;
    }
    EXPECT_EQ(Get(m_platform, "y"), 100);
    EXPECT_LE(frames, 16 + 11) << "the pull outlasts the weight by at most 11 frames";
    EXPECT_LE(Number(m_platform, "shieldActivation"), 11);
}

TEST_F(TechflyTest, AChargedPlatformLaunchesTheRiderWithTwoSounds) {
    CallSpy spy({"scr_sfx"});
    ZMObjectBase* player = Make(obj::o_player, 92, 86);  // on the platform sunk to 110
    SetInstanceValue(m_platform, "iCharged", 3);
    SetInstanceValue(m_platform, "didRelease", 1);  // a release lets it spring back with the rider
    Set(m_platform, "y", 110);
    // Begin step comes before step, as in a real frame. The rider is lifted one pixel, from 86 to
    // 85, and leaves with a vertical speed of -6.
    Begin();
    Step();
    EXPECT_EQ(Get(player, "vspeed"), -6);
    EXPECT_EQ(Get(player, "y"), 85);
    int launches = 0;
    for (const CallSpy::Args& a : spy.Calls("scr_sfx")) launches += a.at(0).real() == 81 ? 1 : 0;
    EXPECT_EQ(launches, 2);
    EXPECT_EQ(Number(m_platform, "fullyCharged"), 0);
}

TEST_F(TechflyTest, AFallingPlatformAcceleratesToFourAndGoesBelowTheRoom) {
    SetInstanceValue(m_platform, "iFall", 2);
    double last = Get(m_platform, "y");
    int frames = 0;
    while (Live(obj::objBlockTechfly) > 0 && frames < 200) {
        Begin();
        ++frames;
        // The platform has just been removed, so its position must not be read any more; last
        // keeps the height from before the final step.
        if (Live(obj::objBlockTechfly) == 0) break;
        const double now = Get(m_platform, "y");
        EXPECT_LE(now - last, 4 + 1e-9);
        last = now;
    }
    EXPECT_EQ(Live(obj::objBlockTechfly), 0);
    // The platform goes at 216 + 32 = 248. The last height read may be one step of at most 4 px
    // short of that, hence 244.
    EXPECT_GE(last, 216 + 32 - 4);
}

// Counts the spawners' time in draw events, which is where they do their work. SetUp makes the
// conditions for an active spawner: nothing holds the game, the room is past its first three
// seconds, and the view of 384 by 216 at the origin covers the default spot at 100, 100.
class BlockSpawnerTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* name : {"stop", "stage_camx", "stage_camy", "loading", "hardmode", "zdebug", "autoedge"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        SetGlobal("time_room", 5);
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 216);
    }
    static ZMObjectBase* Spawner(int32_t object, double x = 100, double y = 100) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    static void Draw(ZMObjectBase* s, int times = 1) {
        // The event is looked up by the instance's own object, so one helper serves both kinds of
        // spawner.
        for (int i = 0; i < times; ++i) PerformEvent(s, s, int32_t(Get(s, "object_index")), EVENT_DRAW, 0);
    }
};

TEST_F(BlockSpawnerTest, TheContainerSpawnerRefillsAfter161FramesWithItsChime) {
    CallSpy spy({"scr_sfx", "draw_sprite"});
    ZMObjectBase* spawner = Spawner(obj::o_block_16161_spawn);
    Draw(spawner);
    ASSERT_EQ(Live(obj::o_block_16161), 1) << "the first on the first active frame";
    Draw(spawner);
    EXPECT_EQ(spy.Count("scr_sfx"), 0u);
    CallBuiltin("instance_destroy", {obj::o_block_16161});
    int frames = 0, warnings = 0;
    while (Live(obj::o_block_16161) == 0 && frames < 400) {
        // The spawner draws a sprite only as a warning, so the first draw that raises this count
        // marks its start: draw 111, 60 before the container returns on draw 171.
        const size_t before = spy.Count("draw_sprite");
        Draw(spawner);
        ++frames;
        if (spy.Count("draw_sprite") > before && warnings == 0) warnings = frames;
    }
    EXPECT_EQ(frames, 10 + 161);
    EXPECT_EQ(warnings, 10 + 101);
    ASSERT_EQ(spy.Count("scr_sfx"), 1u);
    EXPECT_EQ(spy.Calls("scr_sfx")[0].at(0).real(), 77);
    ZMObjectBase* made = FirstInstance(obj::o_block_16161);
    EXPECT_EQ(Number(made, "dropcoin"), 0);
    EXPECT_EQ(Get(made, "depth"), 1000);
}

TEST_F(BlockSpawnerTest, OutOfViewOrInactiveItDoesNotCountAndHardModeStopsItInTheFallRoom) {
    ZMObjectBase* far = Spawner(obj::o_block_16161_spawn, 2000, 100);
    Draw(far, 5);
    EXPECT_EQ(Live(obj::o_block_16161), 0);
    // The counter still stands at 19 after five draws out of view: the wait is held, not merely
    // the creation.
    EXPECT_EQ(Number(far, "iex"), 19);
    ZMObjectBase* idle = Spawner(obj::o_block_16161_spawn);
    SetGlobal("time_room", 2);
    Draw(idle, 5);
    EXPECT_EQ(Live(obj::o_block_16161), 0) << "the first 3 seconds";
    Enter(rm::rm_stage_ionFall);
    SetGlobal("mouselock", 0);
    SetGlobal("hardmode", 1);
    SetGlobal("time_room", 5);
    SetGlobal("stop", 0);
    SetGlobal("dialog", "");
    SetGlobal("view_x", 0);
    SetGlobal("view_y", 0);
    SetGlobal("view_xw", 384);
    SetGlobal("view_yh", 216);
    // The room can hold containers of its own, so the count is compared with this one and not with
    // zero. Apart from hardmode, the globals above are those of an active spawner.
    const int before = Live(obj::o_block_16161);
    Draw(Spawner(obj::o_block_16161_spawn), 5);
    EXPECT_EQ(Live(obj::o_block_16161), before);
}

TEST_F(BlockSpawnerTest, AnItemSpawnerStopsAtTwoHeldAndAnAddonMakesContainersExplosive) {
    CallSpy spy({"scr_inv_get_amount"});
    double held = 2;
    // The answer reads held by reference, so changing the variable later changes what the spawner
    // is told.
    spy.Answer("scr_inv_get_amount", [&](const CallSpy::Args&) { return CValue(held); });
    ZMObjectBase* items = Spawner(obj::o_block_16161_spawn);
    SetInstanceValue(items, "blockType", obj::o_item);
    SetInstanceValue(items, "haveCheck", 1);
    SetInstanceValue(items, "myid", 7);
    Draw(items, 3);
    EXPECT_EQ(Live(obj::o_item), 0);
    held = 1;
    // One draw is enough once fewer than two are held: the refused draws did not start a new wait.
    Draw(items);
    ASSERT_EQ(Live(obj::o_item), 1);
    ZMObjectBase* item = FirstInstance(obj::o_item);
    EXPECT_EQ(Get(item, "depth"), 200);
    EXPECT_EQ(Number(item, "myid"), 7);
    ZMObjectBase* addon = Spawner(obj::o_block_16161_spawn, 200, 100);
    SetInstanceValue(addon, "blockAddon", 1);
    Draw(addon);
    ASSERT_EQ(Live(obj::o_block_16161), 1);
    EXPECT_EQ(Number(FirstInstance(obj::o_block_16161), "isExplosive"), 1);
}

TEST_F(BlockSpawnerTest, TheFallingBlockSpawnerReturnsItsBlock180FramesLaterOnceThePlayerIsAway) {
    // This spawner makes its first block on creation, before any draw.
    ZMObjectBase* spawner = Spawner(obj::o_block_fall_spawn);
    ASSERT_EQ(Live(obj::o_block_fall), 1);
    CallBuiltin("instance_destroy", {obj::o_block_fall});
    int frames = 0;
    while (Live(obj::o_block_fall) == 0 && frames < 400) {
        Draw(spawner);
        ++frames;
    }
    EXPECT_EQ(frames, 180 + 96 + 1) << "grace, count-down, creation";
    CallBuiltin("instance_destroy", {obj::o_block_fall});
    ZMObjectBase* player = Make(obj::o_player, 96, 96);
    // The wait runs on while the player stands in the spot and only the creation is held back, so
    // the block comes without a fresh wait once the player is gone.
    Draw(spawner, 200);
    EXPECT_EQ(Live(obj::o_block_fall), 0) << "the player stands in the spot";
    CallBuiltin("instance_destroy", {Get(player, "id")});
    Run(1);
    Draw(spawner);
    EXPECT_EQ(Live(obj::o_block_fall), 1);
}

}  // namespace
