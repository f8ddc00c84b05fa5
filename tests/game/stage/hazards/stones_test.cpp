// Falling and rolling stones: one stone alive per spawner and none out of its
// range, the stone's brake in water with one effect, shattering only once
// breakable (silent out of view), and the boulder that starts in view or by
// its flag and makes one explosion at a wall, none at the player.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

class StoneTest : public HazardTest {
protected:
    // Equal time_min and time_max leave no spread in the waiting time, and alarm 0 at 1 comes due
    // in the next step, so the first stone does not depend on a long or random delay.
    static ZMObjectBase* Spawner(double x, double y) {
        ZMObjectBase* spawner = Make(obj::o_stage_stone_spawn, x, y, spr::spr_stage_stone_spawn);
        SetInstanceValue(spawner, "time_min", 5);
        SetInstanceValue(spawner, "time_max", 5);
        SetInstanceValue(spawner, "ispare", 32);
        Builtin(spawner, BuiltinName("alarm"), 0) = 1;
        return spawner;
    }
    static ZMObjectBase* Stone(double x, double y) { return Make(obj::o_stage_stone, x, y, spr::spr_stage_stone); }
    static ZMObjectBase* Boulder(double x) { return Make(obj::objRollingStone, x, kFloor, spr::spr_1262); }
};

TEST_F(StoneTest, ASpawnerKeepsOneStoneAliveAndNoneOutOfRange) {
    // One frame runs before view_xw is read, since positions in and out of view are worked out
    // from it.
    Run(1);
    const double right = GlobalValue("view_xw").real();
    ZMObjectBase* spawner = Spawner(100, 20);
    ZMObjectBase* away = Spawner(right + 32, 20);
    CallSpy spy({"scr_create_depth"});
    // The count is taken after each frame and its maximum kept, so even a brief second stone would
    // raise it to 2.
    int most = 0;
    for (int i = 0; i < 600; ++i) {
        Run(1);
        most = std::max(most, Live(obj::o_stage_stone));
    }
    EXPECT_EQ(most, 1);
    int made = 0;
    for (const auto& a : spy.Calls("scr_create_depth")) {
        // Other objects are made through the same call; argument 3 tells which object it was, and
        // only stones are checked.
        if (a.at(3).real() != obj::o_stage_stone) continue;
        ++made;
        EXPECT_EQ(a.at(2).real(), 850);
        // With ispare 32 and the spawner at x 100, a stone may appear from x 68 to 132.
        EXPECT_GE(a.at(0).real(), 100 - 32);
        EXPECT_LE(a.at(0).real(), 100 + 32);
    }
    EXPECT_GE(made, 2) << "a new stone after the old one has gone";
    EXPECT_EQ(spy.CountBy("scr_create_depth", away), 0u);
    EXPECT_EQ(Number(away, "oov"), 1);
    EXPECT_EQ(Number(spawner, "oov"), 0);
}

TEST_F(StoneTest, BreaksInWaterDownToHalfAPixelWithOneEffect) {
    ZMObjectBase* water = Make(obj::o_water, 200, 20);
    Set(water, "image_xscale", 2);
    Set(water, "image_yscale", 10);
    ZMObjectBase* stone = Stone(216, 30);
    Set(stone, "vspeed", 4);
    CallSpy spy({"scr_create_depth"});
    Run(5);
    // The brake takes 0.05 off the speed per frame: 4 - 5 * 0.05 = 3.75. The 40 frames below give
    // 4 - 40 * 0.05 = 2 in the same way, while the stone sinks about 120 px, so the water has to
    // be tall enough to hold it throughout.
    EXPECT_NEAR(Get(stone, "vspeed"), 3.75, 1e-5);
    Set(stone, "y", 30);  // into the water once more
    Set(stone, "vspeed", 4);
    Run(40);
    EXPECT_NEAR(Get(stone, "vspeed"), 2, 1e-4);
    Set(stone, "y", 40);
    // Five full brakes would take 0.6 down to 0.35. The expected 0.5 is reached after two, and the
    // other three frames must leave it there.
    Set(stone, "vspeed", 0.6);
    Run(5);
    EXPECT_NEAR(Get(stone, "vspeed"), 0.5, 1e-4) << "it sinks on at half a pixel per step";
    int effects = 0;
    for (const auto& a : spy.Calls("scr_create_depth")) effects += a.at(3).real() == obj::o_fx_groundstomp;
    // The total covers all three runs, so moving the stone back up in the water must not bring a
    // second effect.
    EXPECT_EQ(effects, 1);
}

TEST_F(StoneTest, ShattersOnlyOnceBreakableAndSilentlyOutOfView) {
    // Created 20 px above the floor: it sinks into it before it may break.
    ZMObjectBase* stone = Stone(100, kFloor - 20);
    CallSpy spy({"scr_sfx", "scr_create_depth"});
    int frames = 0;
    // The frame limit ends the loop if the stone never breaks. The stone is read only while one is
    // still alive.
    while (Live(obj::o_stage_stone) > 0 && frames < 400) {
        // The stone starts at kFloor - 20 and must be more than 32 px below that, past kFloor +
        // 12, before kill may change.
        if (Get(stone, "y") <= kFloor - 20 + 32) { EXPECT_EQ(Number(stone, "kill"), 0) << "not breakable yet"; }
        Run(1), ++frames;
    }
    EXPECT_EQ(Live(obj::o_stage_stone), 0);
    EXPECT_EQ(CountSound(spy, 68), 1);
    int parts = 0, explosions = 0;
    EXPECT_GT(frames, 20) << "it sank into the floor first";
    for (const auto& a : spy.CallsBy("scr_create_depth", stone)) {
        parts += a.at(3).real() == obj::o_fx_parts && a.at(2).real() == 820;
        explosions += a.at(3).real() == obj::o_fx_explosion && a.at(2).real() == -400;
    }
    EXPECT_EQ(parts, 4);
    EXPECT_EQ(explosions, 1);
    // Out of view: the light and the stone go without a sound.
    Run(1);
    const double right = GlobalValue("view_xw").real();
    Row(right + 200, right + 264, kFloor);
    ZMObjectBase* away = Stone(right + 216, 60);
    // The light's id is fetched while the stone still exists, because the stone can't be asked for
    // it afterwards.
    const CValue light = InstanceValue(away, "mylight");
    // Drops the sound of the first stone, so that the zero below speaks for the second one alone.
    spy.Clear();
    Run(200);
    EXPECT_EQ(Live(obj::o_stage_stone), 0);
    EXPECT_FALSE(CallBuiltin("instance_exists", {light}).truth());
    EXPECT_EQ(CountSound(spy, 68), 0);
}

TEST_F(StoneTest, ABreakableStoneShattersOnAnAttack) {
    ZMObjectBase* stone = Stone(100, 20);
    Run(40);
    // The attack proves something only if the stone is breakable by now, so the test ends here if
    // it is not.
    ASSERT_EQ(Number(stone, "kill"), 1);
    ZMObjectBase* attack = Make(obj::obj_182, Get(stone, "x") - 8, Get(stone, "y") - 4);
    Run(1);
    EXPECT_EQ(Live(obj::o_stage_stone), 0);
    (void)attack;
}

TEST_F(StoneTest, TheBoulderStartsInViewOrByItsFlagAndExplodesOnceAtAWall) {
    Run(1);
    const double right = GlobalValue("view_xw").real();
    Row(right + 200, right + 600, kFloor);
    // Three boulders tell the starting rules apart: this one is out of view with a flag, the next
    // out of view without one, and the last in view. Only the last may move before flag 2 is set.
    ZMObjectBase* far = Boulder(right + 400);
    SetInstanceValue(far, "unlockid", 2);
    ZMObjectBase* waiting = Boulder(right + 300);
    Make(obj::obj_184, 40, kFloor - 16);
    ZMObjectBase* rolling = Boulder(120);
    CallSpy spy({"instance_create_depth", "scr_sfx"});
    Run(5);
    EXPECT_LT(Get(rolling, "x"), 120);
    EXPECT_EQ(Get(waiting, "x"), right + 300);
    EXPECT_EQ(Get(far, "x"), right + 400);
    SetFlag(2, 1);
    Run(5);
    EXPECT_LT(Get(far, "x"), right + 400) << "the flag starts it far from the view";
    EXPECT_EQ(Get(waiting, "x"), right + 300);
    Run(120);
    EXPECT_EQ(Live(obj::objRollingStone), 2) << "the one at the wall broke";
    int explosions = 0;
    for (const auto& a : spy.Calls("instance_create_depth")) {
        if (a.at(3).real() != obj::o_fx_explosion_dmg) continue;
        ++explosions;
        EXPECT_EQ(a.at(2).real(), 200);
        // Bounds the explosion to x 57 or less, which places it at the wall at x 40 and not
        // somewhere along the way from 120.
        EXPECT_LE(a.at(0).real(), 72 - 16 + 1);
    }
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(CountSound(spy, 69), 1);
}

TEST_F(StoneTest, TheBoulderBreaksOnThePlayerWithoutAnExplosion) {
    ZMObjectBase* player = Spawn(60, kStand);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* boulder = Boulder(140);
    CallSpy spy({"instance_create_depth"});
    int frames = 0;
    while (Number(boulder, "hitPlayer") == 0 && frames < 200) RunWithPlayerAt(player, 60, kStand), ++frames;
    EXPECT_EQ(Number(boulder, "hitPlayer"), 1);
    // The hit is noticed as soon as hitPlayer is set; two more frames let the boulder stop and
    // change its mask before both are checked.
    RunWithPlayerAt(player, 60, kStand, 2);
    EXPECT_EQ(Get(boulder, "hspeed"), 0);
    EXPECT_EQ(Get(boulder, "mask_index"), spr::spr_1263);
    for (const auto& a : spy.Calls("instance_create_depth")) EXPECT_NE(a.at(3).real(), obj::o_fx_explosion_dmg);
}

TEST_F(StoneTest, AStoppedBoulderNeitherRollsNorAnimates) {
    ZMObjectBase* boulder = Boulder(200);
    Run(3);
    const double x = Get(boulder, "x");
    Freeze(true);
    Run(1);  // this frame's motion ran before the Draw event stopped it
    EXPECT_EQ(Get(boulder, "x"), x - 1);
    Run(10);
    // Ten more frames of rolling would have carried it well past x - 1.
    EXPECT_EQ(Get(boulder, "x"), x - 1);
    EXPECT_EQ(Get(boulder, "image_speed"), 0);
    Freeze(false);
}

}  // namespace
