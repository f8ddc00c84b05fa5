// The block objects: draw-stepped blocks step only while visible, the snow
// stage's metal backing, the metal blocks held in the entrance, the long
// slope's frame by placement, the snow block cleared at room start, the
// conveyors' animation, the cave edge's flip and the cave decoration's look.
#include <gtest/gtest.h>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/utility_fixture.h"

namespace {

// Checks what the block objects do in their own events, by letting frames run or by firing one
// event with PerformEvent. Block creates an instance at a given centre, and Placed gives it scales
// and an angle before repeating Create, for objects whose look depends on their placement. SetUp
// zeroes the freeze, camera and auto-edge globals, so a test that needs one of them raises it
// itself.
class BlockObjectsTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("mouselock", 0);
        for (const char* name : {"stop", "stage_camx", "stage_camy", "autoedge"}) SetGlobal(name, 0);
    }
    static ZMObjectBase* Block(int32_t object, double x = 100, double y = 100) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    // Runs the Create event again, as a room does after placing the instance.
    static void Placed(ZMObjectBase* i, double xs, double ys, double angle) {
        Set(i, "image_xscale", xs);
        Set(i, "image_yscale", ys);
        Set(i, "image_angle", angle);
        // The scales and the angle must be set before this, because Create reads them; the
        // instance's own object index selects whose Create event runs.
        PerformEvent(i, i, int32_t(Get(i, "object_index")), EVENT_CREATE, 0);
    }
};

TEST_F(BlockObjectsTest, AnInvisibleDrawSteppedBlockDoesNotStep) {
    ZMObjectBase* hidden = Block(obj::o_block_4816);
    Set(hidden, "visible", false);
    ZMObjectBase* shown = Block(obj::o_block_4816, 200, 100);
    Run(5);
    // 60 is the value from before the first step, so five hidden frames have not touched it.
    EXPECT_EQ(Number(hidden, "initcd"), 60);
    EXPECT_LT(Number(shown, "initcd"), 60);
    // Showing the block lets the countdown start, so being hidden merely holds it back.
    Set(hidden, "visible", true);
    Run(2);
    EXPECT_LT(Number(hidden, "initcd"), 60);
}

TEST_F(BlockObjectsTest, InTheSnowStageEachScratchBlockPlacesAMetalBlockBehindIt) {
    Block(obj::o_block_1616);
    EXPECT_EQ(Live(obj::o_blockmetal16), 0);
    Enter(rm::rm_stage_snow);
    // Counted after entering, so metal blocks that the room itself may hold do not upset the
    // comparison.
    const int before = Live(obj::o_blockmetal16);
    Block(obj::o_block_1616, 40, 40);
    ASSERT_EQ(Live(obj::o_blockmetal16), before + 1);
    const CValue metal = CallBuiltin("instance_position", {40, 40, obj::o_blockmetal16});
    // instance_position gives a negative value when it finds nothing, so the result is checked
    // before it is used as an id.
    ASSERT_GT(metal.real(), 0);
    // The block in front was created at depth 0, and a greater depth is drawn earlier, so 800 puts
    // the metal behind it.
    EXPECT_EQ(Get(Instance_Find(metal.toInt()), "depth"), 800);
}

TEST_F(BlockObjectsTest, TheMetalBlocksHoldTheirPlaceInTheEntrance) {
    Enter(rm::rm_stage_entrance);
    for (int32_t object : {obj::o_blockmetal_6416, obj::o_blockmetal_6416m, obj::o_blockmetal_6416e,
                           obj::o_blockmetal_1664, obj::o_blockmetal_1664m, obj::o_blockmetal_1664e})
        EXPECT_EQ(Number(Block(object, 100, 100), "bottom"), 1) << object;
    // The counterexample in the same room: an ordinary block of this size is not held.
    EXPECT_EQ(Number(Block(obj::o_block_6416, 100, 200), "bottom"), 0);
}

TEST_F(BlockObjectsTest, TheLongSlopeTakesItsFrameFromItsPlacement) {
    struct Case {
        double xs, ys, angle, frame;
    };
    // 7: no test holds and the frame of the set-up stays.
    const Case cases[] = {{1, 1, 180, 0}, {1, -1, 0, 0},  {1, 1, 0, 1},  {1, -1, 180, 1},
                          {1, 1, 90, 2},  {-1, 1, 270, 2}, {1, 1, 45, 7}, {-1, 1, 0, 7}};
    // A half turn and a vertical flip have the same effect: either alone gives frame 0, and both
    // together cancel out to frame 1. The horizontal scale counts as well, since -1 at angle 0
    // matches no test although 1 does.
    for (const Case& c : cases) {
        ZMObjectBase* slope = Block(obj::o_block_128ftb);
        // Set before Create is repeated, so that a 7 afterwards proves that Create left the frame
        // alone.
        Set(slope, "image_index", 7);
        Placed(slope, c.xs, c.ys, c.angle);
        EXPECT_EQ(Get(slope, "image_index"), c.frame) << c.xs << " " << c.ys << " " << c.angle;
        EXPECT_EQ(Get(slope, "image_speed"), 0);
    }
}

TEST_F(BlockObjectsTest, ASnowBlockInsideThePlayerAtRoomStartVanishes) {
    // At 0 the room has just started, and the first snow block lies under the player while the
    // second is 100 px away.
    SetGlobal("time_room", 0);
    Block(obj::o_blocksnow16);
    Make(obj::o_player, 96, 96);
    Block(obj::o_blocksnow16, 200, 100);
    Run(1);
    EXPECT_EQ(Live(obj::o_blocksnow16), 1);
    SetGlobal("time_room", 2);
    // This player covers the surviving block, so the later room time is what saves it.
    Make(obj::o_player, 196, 96);
    Run(2);
    EXPECT_EQ(Live(obj::o_blocksnow16), 1) << "entered later: it stays";
}

TEST_F(BlockObjectsTest, TheConveyorsRunAndHoldTheirBelts) {
    ZMObjectBase* left = Block(obj::o_block_6416_fb);
    ZMObjectBase* right = Block(obj::o_block_6416_fbr, 200, 100);
    // Create leaves the belt at half speed; the first frame raises it to 1.
    EXPECT_EQ(Get(left, "image_speed"), 0.5);
    Run(1);
    EXPECT_EQ(Get(left, "image_speed"), 1);
    SetGlobal("stage_camx", 5);
    // 5 and -5 add up to 0, so the belt keeps running. With stage_camy back at 0 the sum is 5 and
    // the belt must stop.
    SetGlobal("stage_camy", -5);
    Run(1);
    EXPECT_EQ(Get(left, "image_speed"), 1) << "a pan target summing to 0 counts as none";
    SetGlobal("stage_camy", 0);
    Run(1);
    EXPECT_EQ(Get(left, "image_speed"), 0);
    // A freeze stops the right-hand belt on frame 0.
    SetGlobal("stop", 1);
    Set(right, "image_index", 3);
    // The Draw event is fired directly, so the result comes from that event and not from a whole
    // frame.
    PerformEvent(right, right, obj::o_block_6416_fbr, EVENT_DRAW, 0);
    EXPECT_EQ(Get(right, "image_index"), 0);
    EXPECT_EQ(Get(right, "image_speed"), 0);
}

TEST_F(BlockObjectsTest, TheCaveEdgeTakesTheHangingSpriteAfterItsFirstDrawnFrame) {
    Make(obj::obj_123, 0, 0);
    ZMObjectBase* edge = Block(obj::o_block_cave_edge);
    Set(edge, "sprite_index", spr::spr_151);
    // The flip is in place before the first frame, so that frame can see it.
    Set(edge, "image_yscale", -1);
    Run(1);
    EXPECT_EQ(Get(edge, "sprite_index"), spr::spr_969);
    EXPECT_EQ(Number(edge, "caveMod"), 0);
    ZMObjectBase* plain = Block(obj::o_block_cave_edge2, 200, 100);
    Set(plain, "sprite_index", spr::spr_151);
    Run(1);
    // Here one frame has already passed with the block upright, so the later flip must no longer
    // change the sprite.
    Set(plain, "image_yscale", -1);
    Run(1);
    EXPECT_EQ(Get(plain, "sprite_index"), spr::spr_151);
}

TEST_F(BlockObjectsTest, TheCaveDecorationHangsWhenFlippedOrTurned) {
    struct Case {
        double yscale, angle;
        bool hanging;
    };
    // A flip or a half turn makes it hang, and both together cancel out, as in the row with -1 and
    // 180. Turns of 120 and 240 are not enough, and for the flip the sign counts, not the size:
    // -0.5 will do.
    for (const Case& c : {Case{1, 180, true}, Case{1, 120, false}, Case{1, 240, false}, Case{-0.5, 0, true},
                          Case{-1, 180, false}, Case{1, 0, false}}) {
        ZMObjectBase* deko = Block(obj::o_block_cave_deko);
        // A known starting sprite, so that a row without hanging can show that it was kept.
        Set(deko, "sprite_index", spr::spr_151);
        Placed(deko, 1, c.yscale, c.angle);
        EXPECT_EQ(Get(deko, "sprite_index"), c.hanging ? spr::spr_149 : spr::spr_151) << c.yscale << " " << c.angle;
    }
}

}  // namespace
