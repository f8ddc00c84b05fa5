// The drill anchor and the band end block dispenser: the drill placed 64 px
// below an anchor that shows only in debug mode; the dispenser's countdown
// that runs only while it is on, the place is free and the player away, and
// its blocks without coins or explosion.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

class PlacedObjectTest : public HazardTest {};

TEST_F(PlacedObjectTest, TheDrillAnchorPlacesItsDrillAndShowsOnlyInDebugMode) {
    for (double debug : {0.0, 1.0}) {
        SetGlobal("zdebug", debug);
        const int drills = Live(obj::o_enemy_drill);
        ZMObjectBase* anchor = Make(obj::o_stage_drillanker, 100, 40, spr::spr_stage_drillanker);
        EXPECT_EQ(Live(obj::o_enemy_drill), drills + 1);
        ZMObjectBase* drill = nullptr;
        for (int i = 0; i < CallBuiltin("instance_number", {obj::o_enemy_drill}).toInt(); ++i) {
            ZMObjectBase* it = Instance_Find(CallBuiltin("instance_find", {obj::o_enemy_drill, i}).toInt());
            if (Get(it, "x") == 100) drill = it;
        }
        ASSERT_NE(drill, nullptr);
        EXPECT_EQ(Get(drill, "depth"), Get(anchor, "depth") + 10);
        EXPECT_NEAR(Get(anchor, "image_alpha"), 0.4, 1e-6);
        Run(2);
        EXPECT_EQ(Get(anchor, "visible"), debug);
        SetGlobal("zdebug", 1);
        Run(2);
        EXPECT_EQ(Get(anchor, "visible"), debug) << "once hidden, it stays hidden";
        SetGlobal("zdebug", 0);
        CallBuiltin("instance_destroy", {Get(anchor, "id")});
        CallBuiltin("instance_destroy", {Get(drill, "id")});
        Run(1);
    }
}

class DispenserTest : public HazardTest {
protected:
    static ZMObjectBase* Dispenser(double x, double y) {
        ZMObjectBase* d = Make(obj::o_stage_bandend, x, y, spr::spr_stage_bandend);
        SetInstanceValue(d, "sprite", spr::spr_stage_bandend);
        return d;
    }
    void SetUp() override {
        HazardTest::SetUp();
        SetGlobal("playerx", 300);
        SetGlobal("playery", 100);
    }
};

TEST_F(DispenserTest, OffItNeverDispensesAndKeepsItsSprite) {
    ZMObjectBase* d = Dispenser(100, 60);
    const double wait = Number(d, "wait");
    EXPECT_GE(wait, 120);
    EXPECT_LE(wait, 240);
    Run(300);
    EXPECT_EQ(Live(obj::o_block_1616nocol), 0);
    EXPECT_EQ(Get(d, "sprite_index"), spr::spr_stage_bandend);
    EXPECT_EQ(Number(d, "wait"), wait);
}

TEST_F(DispenserTest, ABlockComesAfterTheDelayWithoutCoinsOrExplosion) {
    ZMObjectBase* d = Dispenser(100, 60);
    SetInstanceValue(d, "spawn", 1);
    SetInstanceValue(d, "wait", 10);
    CallSpy spy({"scr_create_depth", "draw_sprite_ext"});
    Run(10);
    EXPECT_EQ(Live(obj::o_block_1616nocol), 0);
    EXPECT_EQ(Get(d, "sprite_index"), -1);
    EXPECT_EQ(Get(d, "mask_index"), spr::spr_1263);
    Run(1);
    ASSERT_EQ(Live(obj::o_block_1616nocol), 1);
    ZMObjectBase* block = FirstInstance(obj::o_block_1616nocol);
    EXPECT_EQ(Get(block, "x"), 92);
    EXPECT_EQ(Get(block, "y"), 52);
    EXPECT_EQ(Get(block, "depth"), 1000);
    EXPECT_EQ(Number(block, "dropcoin"), 0);
    EXPECT_EQ(Number(block, "explosion"), 0);
    EXPECT_GE(Number(d, "wait"), 60);
    EXPECT_LE(Number(d, "wait"), 120);
    // Drawn with its creation sprite at frame 0 after the sprite was cleared.
    bool drawn = false;
    for (const auto& a : spy.CallsBy("draw_sprite_ext", d))
        drawn |= a.at(0).real() == spr::spr_stage_bandend && a.at(1).real() == 0;
    EXPECT_TRUE(drawn);
}

TEST_F(DispenserTest, TheCountHoldsWhileThePlayerIsCloseOrThePlaceIsTaken) {
    ZMObjectBase* d = Dispenser(100, 60);
    SetInstanceValue(d, "spawn", 1);
    SetInstanceValue(d, "wait", 50);
    SetGlobal("playerx", 140);  // 33 px beside the dispenser's box
    SetGlobal("playery", 60);
    Run(10);
    EXPECT_EQ(Number(d, "wait"), 50) << "the player within 48 px";
    SetGlobal("playerx", 170);
    Run(10);
    EXPECT_EQ(Number(d, "wait"), 40);
    // A crate there, resting on a metal block so that it does not fall away.
    Make(obj::o_blockmetal16, 96, 72);
    ZMObjectBase* block = Make(obj::o_block_1616nocol, 96, 56);
    Run(10);
    EXPECT_EQ(Number(d, "wait"), 40) << "the place is taken";
    CallBuiltin("instance_destroy", {Get(block, "id")});
    Run(5);
    EXPECT_EQ(Number(d, "wait"), 35) << "the count resumes where it stood";
    Freeze(true);
    Run(5);
    EXPECT_EQ(Number(d, "wait"), 35);
    Freeze(false);
}

}  // namespace
