// The moves that test placements: contact and outside moves, bounces, random
// placement and move_and_collide, against solid and non-solid blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/object/motion.h"
#include "engine/object/object.h"
#include "engine/value/value.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

// Passed to AddSprite as the sprite's index and later to Instance_SetSpriteIndex, so each value
// has to match the sprite added for it in SetUp.
constexpr int32_t kBlock = 0;  // 16 x 16
constexpr int32_t kWall = 1;   // 16 wide, 200 tall

// Gives each test a mover and obstacles made from two separate objects. Because of that split,
// move_and_collide can be handed the obstacle's object index without the mover itself matching it.
class MotionMovesTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        Motion_RegisterBuiltins();
        AddSprite(kBlock, InstanceSpriteInfo{1, 1.0f, 0, 0, false, false});
        // The last two arguments are the right and bottom edges of the box, counted inclusively:
        // 15 and 199 give 16 by 200 pixels.
        AddSprite(kWall, InstanceSpriteInfo{1, 1.0f, 0, 0, false, false}, 15, 199);
        m_mover = AddObject();
        m_wall = AddObject();
        FinishObjects();
    }
    void TearDown() override {
        Function_FreeTable();
        InstanceTest::TearDown();
    }

    // Sets the previous position to the start position as well, because a bounce that begins
    // inside something goes back to the previous position. A test that wants another previous
    // position has to set it after this call.
    CInstance* Mover(float x, float y) {
        CInstance* instance = Create(m_mover, x, y);
        Instance_SetSpriteIndex(instance, kBlock);
        instance->m_xprevious = x;
        instance->m_yprevious = y;
        return instance;
    }
    // The solid flag decides whether the _solid moves see the obstacle; the _all moves and
    // move_and_collide meet it either way.
    CInstance* Obstacle(float x, float y, bool solid, int32_t sprite = kBlock) {
        CInstance* instance = Create(m_wall, x, y);
        Instance_SetSpriteIndex(instance, sprite);
        Instance_SetSolid(instance, solid);
        return instance;
    }

    // The instance ids of an array result.
    static std::vector<int32_t> Ids(const CValue& value) {
        // A result that is no array gives an empty list, the same as an array with no hits, so
        // callers that expect no hits must check the value's kind too. In each element the upper
        // 32 bits hold the reference type and the lower 32 the instance id.
        std::vector<int32_t> ids;
        const RValue* v = value.raw();
        if (RValue_Kind(v) != VALUE_ARRAY || !v->arr) return ids;
        for (int32_t i = 0; i < v->arr->m_length; ++i) {
            const RValue& e = v->arr->m_elements[i];
            EXPECT_EQ(static_cast<uint32_t>(VALUE_REF), RValue_Kind(&e));
            EXPECT_EQ(kRefTypeInstance, static_cast<int32_t>(static_cast<uint64_t>(e.v64) >> 32));
            ids.push_back(static_cast<int32_t>(e.v64 & 0xFFFFFFFF));
        }
        return ids;
    }

    CObject* m_mover = nullptr;
    CObject* m_wall = nullptr;
};

// The mover (16 wide, at x = 0) heads right towards a block at x = 100: the
// last free place is x = 84, where the boxes touch.
TEST_F(MotionMovesTest, ContactMovesStopBeforeWhatTheyTestAgainst) {
    struct Case {
        const char* name;
        const char* builtin;
        bool solidBlock;
        float startX, distance;
        float wantX;
    };
    // A distance of 0 means the limit of 1000 pixels, which the second case reaches because a
    // non-solid block doesn't stop a solid test. Steps are whole pixels, so a limit of 10.5 ends
    // at 10. From x = 92 the mover's box reaches 108 and already overlaps the block at 100, so it
    // stays.
    const Case cases[] = {
        {"solid block, solid test", "move_contact_solid", true, 0, 0, 84},
        {"other block, solid test goes 1000 pixels", "move_contact_solid", false, 0, 0, 1000},
        {"other block, all test", "move_contact_all", false, 0, 0, 84},
        {"distance limit", "move_contact_solid", true, 0, 10.5f, 10},
        {"already inside does not move", "move_contact_solid", true, 92, 0, 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* block = Obstacle(100, 0, c.solidBlock);
        CInstance* mover = Mover(c.startX, 0);
        CallBuiltinByName(c.builtin, {0, c.distance}, mover);
        EXPECT_FLOAT_EQ(c.wantX, mover->m_x);
        EXPECT_FLOAT_EQ(0.0f, mover->m_y);
        // Both instances go before the next case, or its mover would also meet the blocks left
        // over from earlier ones.
        Instance_DestroyOne(mover);
        Instance_DestroyOne(block);
    }
}

TEST_F(MotionMovesTest, OutsideMovesStepOutOrStopAfterTheirDistance) {
    struct Case {
        const char* name;
        const char* builtin;
        bool solidBlock;
        float direction, distance;
        float wantY;
    };
    // Mover and block start on the same spot, so leaving takes a full box height: 50 - 16 = 34
    // upwards (direction 90) and 50 + 16 = 66 downwards (270). A distance of 5 ends the move at
    // 45, still inside. In the last case the block isn't solid, so the solid test finds the place
    // free at once.
    const Case cases[] = {
        {"deep inside stops after 5 steps", "move_outside_all", false, 90, 5, 45},
        {"out upwards", "move_outside_all", false, 90, 0, 34},
        {"out downwards of a solid", "move_outside_solid", true, 270, 0, 66},
        {"a free place does not move", "move_outside_solid", false, 90, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* block = Obstacle(50, 50, c.solidBlock);
        CInstance* mover = Mover(50, 50);
        CallBuiltinByName(c.builtin, {c.direction, c.distance}, mover);
        EXPECT_NEAR(50.0f, mover->m_x, 1e-4f);
        EXPECT_NEAR(c.wantY, mover->m_y, 1e-4f);
        Instance_DestroyOne(mover);
        Instance_DestroyOne(block);
    }
}

// The mover at (50, 50) moving (4, 4) (or along 0 at speed 4); a solid block
// to its right or on its diagonal.
TEST_F(MotionMovesTest, BouncesTurnTheVelocityAwayFromSolids) {
    struct Case {
        const char* name;
        bool advanced;
        float blockX, blockY;  // negative: no block
        float hspeed, vspeed;
        float wantH, wantV;
    };
    // The mover's box ends at 66 and a step of 4 takes it to 70, past an edge at 68. With the
    // block to the right only the horizontal step is blocked, so only hspeed flips. With the block
    // at (68, 68) each axis alone is free and just the combined step hits, so both flip.
    const Case cases[] = {
        {"wall to the right", false, 68, 50, 4, 4, -4, 4},
        {"only the diagonal blocked", false, 68, 68, 4, 4, -4, -4},
        {"wall below", false, 50, 68, 4, 4, 4, -4},
        {"nothing near", false, -1, -1, 4, 4, 4, 4},
        {"advanced with free space changes nothing", true, -1, -1, 4, 0, 4, 0},
        {"advanced against a wall reverses", true, 68, 50, 4, 0, -4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A negative blockX leaves the pointer null, which is why the destroy at the end of the
        // loop is guarded.
        CInstance* block = c.blockX >= 0 ? Obstacle(c.blockX, c.blockY, true) : nullptr;
        CInstance* mover = Mover(50, 50);
        Instance_SetHSpeed(mover, c.hspeed);
        Instance_SetVSpeed(mover, c.vspeed);
        CallBuiltinByName("move_bounce_solid", {c.advanced}, mover);
        EXPECT_NEAR(c.wantH, mover->m_hspeed, 1e-4f);
        EXPECT_NEAR(c.wantV, mover->m_vspeed, 1e-4f);
        Instance_DestroyOne(mover);
        if (block) Instance_DestroyOne(block);
    }
}

TEST_F(MotionMovesTest, ABounceFromInsideStartsFromThePreviousPosition) {
    Obstacle(64, 50, true);
    CInstance* mover = Mover(50, 50);
    // Set after Mover, which had made it 50. At x = 50 the box reaches 66 and overlaps the block
    // at 64; at 40 it ends at 56 and is free. The bounce therefore puts the mover back to 40
    // before it turns the speed round.
    mover->m_xprevious = 40;
    // From x = 40 a step of 10 still meets the block; from 50 it would not be free either.
    Instance_SetHSpeed(mover, 10);
    CallBuiltinByName("move_bounce_all", {false}, mover);
    EXPECT_FLOAT_EQ(40.0f, mover->m_x);
    EXPECT_FLOAT_EQ(-10.0f, mover->m_hspeed);
}

TEST_F(MotionMovesTest, MoveAndCollideSlidesAndListsWhatItMet) {
    // A tall wall whose left edge is at 21: the mover (at 0) is last free at 5.
    CInstance* wall = Obstacle(21, -100, false, kWall);
    struct Case {
        const char* name;
        float startX;
        std::vector<CValue> args;
        float wantX, wantY;
        std::vector<int32_t> met;
    };
    const int32_t wallObject = m_wall->m_index;
    // Four steps of 10 pixels are 2.5 each: 2.5 and 5 are free, 7.5 would put the right edge at
    // 23.5, past 21. The wall spans y from -100 to 100, so no short slide gets round it, and its
    // id is listed once. A start at 10 already overlaps, which gives no move and an empty list.
    // The x limit of 3 also holds for a move to the left, hence -3 instead of -10.
    const Case cases[] = {
        {"meets the wall after two steps", 0, {10, 0, wallObject, 4}, 5, 0, {wall->m_id}},
        {"the default of four steps", 0, {10, 0, wallObject}, 5, 0, {wall->m_id}},
        {"already overlapping", 10, {10, 0, wallObject}, 10, 0, {}},
        {"no distance", 0, {0, 0, wallObject}, 0, 0, {}},
        {"no steps", 0, {10, 0, wallObject, 0}, 0, 0, {}},
        {"noone", 0, {10, 0, -4}, 0, 0, {}},
        {"away from the wall", 0, {-10, 0, wallObject}, -10, 0, {}},
        {"x limit", 0, {-10, 0, wallObject, 4, 0, 0, 3, -1}, -3, 0, {}},
        {"undefined steps keep the default", 0, {10, 0, wallObject, CValue()}, 5, 0, {wall->m_id}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* mover = Mover(c.startX, 0);
        const CValue result = CallBuiltinByName("move_and_collide", c.args, mover);
        // Checked apart from the ids, since Ids would turn a non-array into the empty list that
        // several cases expect.
        EXPECT_EQ(static_cast<uint32_t>(VALUE_ARRAY), RValue_Kind(result.raw()));
        EXPECT_EQ(c.met, Ids(result));
        EXPECT_NEAR(c.wantX, mover->m_x, 1e-4f);
        EXPECT_NEAR(c.wantY, mover->m_y, 1e-4f);
        Instance_DestroyOne(mover);
    }
}

// A low block whose top edge is at 14 ahead of the mover (16 tall, at y 0):
// a slide up clears it, a slide down does not.
TEST_F(MotionMovesTest, MoveAndCollideSlidesPastALowBlock) {
    // The box of the mover reaches down to 16 and the block begins at 14, so they overlap by only
    // 2 pixels in height.
    CInstance* block = Obstacle(21, 14, false);
    struct Case {
        const char* name;
        std::vector<CValue> args;
        float wantX, wantY;
    };
    // Blocked at 7.5; the first slide candidate (k = 1) is 1.7678 right and up.
    const Case cases[] = {
        {"no slide direction turns counter-clockwise first", {10, 0, -3}, 9.267767f, -1.767767f},
        {"slide up", {10, 0, -3, 4, 0, -1}, 9.267767f, -1.767767f},
        {"slide down stays blocked", {10, 0, -3, 4, 0, 1}, 5, 0},
        {"slide values need both arguments", {10, 0, -3, 4, 0}, 9.267767f, -1.767767f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* mover = Mover(0, 0);
        const CValue result = CallBuiltinByName("move_and_collide", c.args, mover);
        // The block is listed even when the slide gets past it, and the mover isn't in the list
        // although the target is -3, not one object.
        EXPECT_EQ(std::vector<int32_t>{block->m_id}, Ids(result));
        EXPECT_NEAR(c.wantX, mover->m_x, 1e-4f);
        EXPECT_NEAR(c.wantY, mover->m_y, 1e-4f);
        Instance_DestroyOne(mover);
    }
}

TEST_F(MotionMovesTest, MoveRandomKeepsTheBoxInTheRoomOnTheGridAndOffSolids) {
    CInstance* mover = Mover(0, 0);
    // Places are random, so one call proves little; the bounds and the grid are checked after each
    // of 50 moves. The upper bounds are the 640 by 480 room less the 16 pixel box.
    for (int i = 0; i < 50; ++i) {
        CallBuiltinByName("move_random", {32, 16}, mover);
        EXPECT_GE(mover->m_x, 0.0f);
        EXPECT_LE(mover->m_x, 640.0f - 16.0f);
        EXPECT_GE(mover->m_y, 0.0f);
        EXPECT_LE(mover->m_y, 480.0f - 16.0f);
        EXPECT_EQ(0.0f, std::fmod(mover->m_x, 32.0f));
        EXPECT_EQ(0.0f, std::fmod(mover->m_y, 16.0f));
    }
    // A solid covering the whole room leaves no free place: no move.
    CInstance* cover = Obstacle(-8, -8, true);
    // Scaled to 16 * 50 = 800 by 16 * 40 = 640 pixels from (-8, -8), the cover reaches past the
    // right and bottom edges of the room.
    Instance_SetImageXScale(cover, 50.0f);
    Instance_SetImageYScale(cover, 40.0f);
    // An odd position, off the grid used above, so an unwanted move would show.
    Instance_SetPosition(mover, 7, 9);
    CallBuiltinByName("move_random", {0, 0}, mover);
    EXPECT_FLOAT_EQ(7.0f, mover->m_x);
    EXPECT_FLOAT_EQ(9.0f, mover->m_y);
}

TEST_F(MotionMovesTest, MovesNeedAnInstanceAsSelf) {
    // These four share one message; move_and_collide puts its own name in front, and move_random
    // does nothing without a report.
    const char* const needing[] = {"move_contact_solid", "move_contact_all", "move_outside_solid",
                                   "move_outside_all"};
    for (const char* name : needing) {
        SCOPED_TRACE(name);
        EXPECT_EQ("current self is not an instance", ReportOf([&] { CallBuiltinByName(name, {0, 0}); }));
    }
    EXPECT_EQ("current self is not an instance", ReportOf([] { CallBuiltinByName("move_bounce_all", {false}); }));
    EXPECT_EQ("Error:: move_and_collide::current self is not an instance",
              ReportOf([] { CallBuiltinByName("move_and_collide", {1, 1, -3}); }));
    EXPECT_EQ("", ReportOf([] { CallBuiltinByName("move_random", {0, 0}); }));
}

}  // namespace
