// The switch-fired guns' laser beam: it reaches from the gun down to the
// ground, lives 60 running steps and fades at the end, stops ageing while the
// game is frozen and ends at once on `iDestroy`; in the tank's room the left
// gun's beam reaches the arena floor.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

class LaserBeamTest : public AttackTest {
protected:
    static double Top(ZMObjectBase* beam) { return Get(beam, "bbox_top"); }
    static double Bottom(ZMObjectBase* beam) { return Get(beam, "bbox_bottom"); }
    // A beam as a gun fires it: its own sprite and mask, made at the gun's position.
    static ZMObjectBase* Beam(double x, double y) { return Fresh(obj::obj_44, x, y); }
};

TEST_F(LaserBeamTest, ItReachesFromTheGunDownToTheGround) {
    struct Case {
        double y;
        const char* what;
    };
    for (const Case& c : {Case{40, "high above the floor"}, Case{150, "just above it"}}) {
        SCOPED_TRACE(c.what);
        ZMObjectBase* beam = Beam(100, c.y);
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(Top(beam), c.y);
        // It ends where the floor begins, not short of it and not through it.
        EXPECT_GE(Bottom(beam), kFloor - 4);
        EXPECT_LT(Bottom(beam), kFloor + 4);
        EXPECT_TRUE(CallBuiltin("collision_point", {100, kFloor - 8, obj::obj_44, 0, 1}).real() > 0);
        EXPECT_FALSE(CallBuiltin("collision_point", {100, kFloor + 8, obj::obj_44, 0, 1}).real() > 0);
        Kill(obj::obj_44);
        Run(1);
    }
}

TEST_F(LaserBeamTest, ItLivesSixtyRunningStepsFadingOverTheLastTen) {
    ZMObjectBase* beam = Beam(100, 40);
    Run(45);
    ASSERT_EQ(LiveOne(obj::obj_44), beam);
    EXPECT_GE(Get(beam, "image_alpha"), 0.8);
    Run(10);
    ASSERT_EQ(LiveOne(obj::obj_44), beam);
    EXPECT_LT(Get(beam, "image_alpha"), 0.6);
    Run(5);
    EXPECT_EQ(LiveOne(obj::obj_44), nullptr);
}

TEST_F(LaserBeamTest, FrozenItKeepsItsTimeButStillEndsWhenItsGunSaysSo) {
    ZMObjectBase* beam = Beam(100, 40);
    Frozen(true);
    Run(120);
    ASSERT_EQ(LiveOne(obj::obj_44), beam);
    EXPECT_EQ(Number(beam, "life"), 60);
    SetInstanceValue(beam, "iDestroy", 1);
    Run(1);
    EXPECT_EQ(LiveOne(obj::obj_44), nullptr);
    Frozen(false);
}

TEST_F(LaserBeamTest, InTheTanksRoomTheLeftGunsBeamReachesTheArenaFloor) {
    Enter(rm::rm_stage_emperor);
    Run(3);
    SetCell("stage_unlock", GlobalValue("stage_id").toInt(), 6, 1);
    Run(41);
    ZMObjectBase* beam = LiveOne(obj::obj_44);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(Get(beam, "x"), 560);
    // Down past the tank's upper line (y 600) to the floor it drives on (y 692).
    EXPECT_GT(Bottom(beam), 692);
    EXPECT_LT(Bottom(beam), 720);
    Run(60);
    EXPECT_EQ(LiveOne(obj::obj_44), nullptr);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
