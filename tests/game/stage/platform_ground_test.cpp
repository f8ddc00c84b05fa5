// One-way platform colliders: a platform block lets the player pass from
// below by dropping its own mask, and its collider, ground of the second
// kind, keeps holding the items, enemies and falling blocks on it.
#include <gtest/gtest.h>

#include "tests/game/utility_fixture.h"

namespace {

class PlatformGroundTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* name : {"stop", "stoptime", "loading", "pause", "inventory", "hardmode", "move_jump_press",
                                 "move_down", "player_fire", "view_x", "view_y"})
            SetGlobal(name, 0);
        SetGlobal("player_exists", 1);
        SetGlobal("playerx", 1000);
        SetGlobal("playery", 1000);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 216);
        SetGlobal("dialog", "");
        SetGlobal("grav", 0.25);
    }
    // A platform block at (x, 100), stepped once with the player coming up
    // through it: it has made its collider and is passable itself.
    static ZMObjectBase* PlatformBlock(int32_t object, int32_t sprite, double x) {
        SetGlobal("playerx", x);
        SetGlobal("playery", 110);
        ZMObjectBase* b = Instance_Find(CallBuiltin("instance_create_depth", {x, 100, 0, object}).toInt());
        if (sprite >= 0) Set(b, "sprite_index", sprite);
        SetInstanceValue(b, "platform", 1);
        SetInstanceValue(b, "bottom", 1);
        SetInstanceValue(b, "twoStep", 3);
        Call(b, "scr_block_step");
        return b;
    }
    // Whether a 16 px body with its bottom at `bottom` lands there this step.
    static bool Lands(double x, double bottom) {
        ZMObjectBase* body = Make(obj::o_path2, x - 8, bottom - 16);
        Set(body, "vspeed", 0);
        Call(body, "scr_move_gravity");
        return Get(body, "gravity") == 0;
    }
};

TEST_F(PlatformGroundTest, ThingsLandOnTheColliderOfEveryWidthOfPlatform) {
    struct Case {
        int32_t block;
        int32_t sprite;  // -1: the block's own
        int32_t collider;
        double halfWidth;
    };
    const Case cases[] = {
        {obj::o_blockmetal16, -1, obj::platform_collider_single, 8},
        {obj::o_blockmetal16, spr::spr_89, obj::platform_collider_double, 16},
        {obj::o_blockmetal_6416, -1, obj::second_ground, 32},
    };
    double x = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.block << ", collider " << c.collider);
        ZMObjectBase* block = PlatformBlock(c.block, c.sprite, x);
        const CValue made = InstanceValue(block, "platform_noplayer");
        ZMObjectBase* collider = Instance_Find(made.toInt());
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(Get(collider, "object_index"), c.collider);
        EXPECT_TRUE(Object_IsAncestor(c.collider, obj::second_ground) || c.collider == obj::second_ground);
        // The block itself gives no ground now: only its collider holds.
        EXPECT_EQ(Get(block, "mask_index"), spr::no_collision_mask);
        EXPECT_TRUE(Lands(x, 92)) << "on the collider's top";
        EXPECT_TRUE(Lands(x + c.halfWidth - 2, 92)) << "near the collider's edge";
        EXPECT_FALSE(Lands(x, 80)) << "well above it";
        EXPECT_FALSE(Lands(x + c.halfWidth + 16, 92)) << "beside it";
        x += 120;
    }
}

// An item that rests on a platform (its box ending at the platform's top)
// gains no more speed there.
TEST_F(PlatformGroundTest, AnItemOnAPlatformGainsNoSpeed) {
    PlatformBlock(obj::o_blockmetal16, -1, 200);
    ZMObjectBase* item = Instance_Find(CallBuiltin("instance_create_depth", {200, 60, 0, obj::o_item}).toInt());
    ASSERT_NE(item, nullptr);
    const double above = Get(item, "bbox_bottom");
    Set(item, "y", Get(item, "y") + (92 - above));
    Set(item, "vspeed", 0);
    Set(item, "gravity", 0);
    Run(3);
    EXPECT_EQ(Get(item, "vspeed"), 0);
}

}  // namespace
