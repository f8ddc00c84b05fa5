// Built-in motion without placement tests: friction and gravity in the
// per-frame step, speed and direction coupling through motion_add,
// motion_set and move_towards_point, snapping and wrapping.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/object/frame_passes.h"
#include "engine/object/motion.h"
#include "engine/object/object.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

// No sprites are added here, as none of these tests depends on a collision box.
class MotionTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        Motion_RegisterBuiltins();
        m_object = AddObject();
        FinishObjects();
    }
    // Undoes SetUp in reverse: the function table goes before the base fixture is torn down.
    void TearDown() override {
        Function_FreeTable();
        InstanceTest::TearDown();
    }

    CInstance* Make(float x = 0, float y = 0) { return Create(m_object, x, y); }

    CObject* m_object = nullptr;
};

TEST_F(MotionTest, FrictionSlowsSpeedTowardsZeroAndNeverThrough) {
    struct Case {
        const char* name;
        float speed, friction;
        std::vector<float> speeds;  // after each application
    };
    // From 1.0 with friction 0.3 the speed falls to 0.1; the next step would pass zero, so it
    // stops at 0 and stays there. A negative speed climbs towards zero in the same way, and a
    // negative friction adds to the speed instead.
    const Case cases[] = {
        {"forwards", 1.0f, 0.3f, {0.7f, 0.4f, 0.1f, 0.0f, 0.0f}},
        {"backwards", -1.0f, 0.3f, {-0.7f, -0.4f, -0.1f, 0.0f}},
        {"exactly to zero", 1.0f, 0.5f, {0.5f, 0.0f}},
        {"negative friction speeds up", 1.0f, -0.5f, {1.5f, 2.0f}},
        {"no friction", 2.0f, 0.0f, {2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* instance = Make();
        // Facing 180 makes hspeed the opposite of speed, so a mix-up of the two values or a lost
        // sign shows up in the checks.
        Instance_SetDirection(instance, 180.0f);
        Instance_SetSpeed(instance, c.speed);
        instance->m_friction = c.friction;
        for (float expected : c.speeds) {
            Instance_ApplyFrictionGravity(instance);
            EXPECT_NEAR(expected, instance->m_speed, 1e-6f);
            // The components follow the speed along direction 180.
            EXPECT_NEAR(-expected, instance->m_hspeed, 1e-6f);
        }
    }
}

TEST_F(MotionTest, GravityAddsAlongItsDirectionAndRecomputesTheSpeed) {
    CInstance* instance = Make();
    Instance_SetHSpeed(instance, 3.0f);
    // The gravity direction is left at its default, which pulls down: vspeed grows by 0.5 a frame
    // to 2.0 after four, while hspeed keeps its 3.
    instance->m_gravity = 0.5f;
    for (int frame = 1; frame <= 4; ++frame) {
        Instance_ApplyFrictionGravity(instance);
        EXPECT_NEAR(0.5f * static_cast<float>(frame), instance->m_vspeed, 1e-5f);
        EXPECT_NEAR(3.0f, instance->m_hspeed, 1e-5f);
    }
    EXPECT_NEAR(std::sqrt(9.0f + 4.0f), instance->m_speed, 1e-4f);
    instance->m_gravityDirection = 0.0f;
    // Clearing vspeed leaves purely horizontal motion, so gravity along direction 0 gives 3 + 0.5
    // = 3.5 and a direction of exactly 0.
    Instance_SetVSpeed(instance, 0.0f);
    Instance_ApplyFrictionGravity(instance);
    EXPECT_NEAR(3.5f, instance->m_hspeed, 1e-5f);
    EXPECT_NEAR(0.0f, instance->m_direction, 1e-4f);
}

// The frame step applies friction and gravity, then moves by the new speeds.
TEST_F(MotionTest, TheFrameStepMovesByTheSpeedsAfterFrictionAndGravity) {
    CInstance* instance = Make(100, 100);
    Instance_SetHSpeed(instance, 2.0f);
    // The numbers tell the orders apart. With gravity first, the speed would be 2.236 before
    // friction and hspeed would end near 1.553 instead of 1.5; moving before either would end at
    // (102, 100).
    instance->m_friction = 0.5f;
    instance->m_gravity = 1.0f;
    FramePass_Motion();
    // Friction takes the speed to 1.5 (hspeed 1.5); gravity adds vspeed 1.
    EXPECT_NEAR(101.5f, instance->m_x, 1e-4f);
    EXPECT_NEAR(101.0f, instance->m_y, 1e-4f);
}

TEST_F(MotionTest, VelocityBuiltinsKeepBothFormsInStep) {
    struct Case {
        const char* name;
        const char* builtin;
        std::vector<double> args;
        float startH, startV;
        float hspeed, vspeed, speed, direction;
    };
    // Directions are brought into one turn: -90 becomes 270 and 450 becomes 90. Vertical speed is
    // positive downwards, so direction 90 gives a negative vspeed. Adding 4 upwards to 3
    // rightwards gives (3, -4), speed 5. From (10, 10) the point (13, 14) is (3, 4) away, a length
    // of 5, which a speed of 10 scales to (6, 8).
    const Case cases[] = {
        {"motion_set wraps a negative direction", "motion_set", {-90, 2}, 0, 0, 0, 2, 2, 270},
        {"motion_set past a full turn", "motion_set", {450, 3}, 0, 0, 0, -3, 3, 90},
        {"motion_add to a standing instance", "motion_add", {0, 3}, 0, 0, 3, 0, 3, 0},
        {"motion_add against the motion", "motion_add", {180, 4}, 3, 0, -1, 0, 1, 180},
        {"motion_add across", "motion_add", {90, 4}, 3, 0, 3, -4, 5, 53.130104f},
        {"move_towards_point", "move_towards_point", {13, 14, 10}, 0, 0, 6, 8, 10, 306.8699f},
        {"move_towards_point on the spot", "move_towards_point", {10, 10, 0}, 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The move_towards_point cases count on this start: their targets are offsets from (10,
        // 10).
        CInstance* instance = Make(10, 10);
        Instance_SetHSpeed(instance, c.startH);
        Instance_SetVSpeed(instance, c.startV);
        std::vector<CValue> args(c.args.begin(), c.args.end());
        CallBuiltinByName(c.builtin, args, instance);
        EXPECT_NEAR(c.hspeed, instance->m_hspeed, 1e-4f);
        EXPECT_NEAR(c.vspeed, instance->m_vspeed, 1e-4f);
        EXPECT_NEAR(c.speed, instance->m_speed, 1e-4f);
        EXPECT_NEAR(c.direction, instance->m_direction, 1e-3f);
    }
}

TEST_F(MotionTest, SnapAndWrapMoveThePosition) {
    struct Case {
        const char* name;
        const char* builtin;
        std::vector<CValue> args;
        float x, y, wantX, wantY;
    };
    // Halves snap to the even multiple: 24 / 16 = 1.5 goes to 2 and gives 32, 8 / 16 = 0.5 goes to
    // 0. A grid of 0 or less leaves that axis alone. Wrapping shifts by the room size plus twice
    // the margin: with margin 10, -11 + 660 = 649 and 491 - 500 = -9. A position exactly on the
    // room's edge, such as 640, still counts as inside.
    const Case cases[] = {
        {"snap 24 by 16 rounds half up to even 2", "move_snap", {16, 0}, 24, 7, 32, 7},
        {"snap 8 by 16 rounds half to even 0", "move_snap", {16, 0}, 8, 7, 0, 7},
        {"snap both", "move_snap", {10, 4}, 14, 7, 10, 8},
        {"snap by nothing", "move_snap", {0, -2}, 13.3f, 7.6f, 13.3f, 7.6f},
        {"wrap left edge", "move_wrap", {true, false, 0}, -1, 500, 639, 500},
        {"wrap right edge", "move_wrap", {true, false, 0}, 641, -5, 1, -5},
        {"inside stays", "move_wrap", {true, true, 0}, 640, 480, 640, 480},
        {"margin", "move_wrap", {true, true, 10}, -11, 491, 649, -9},
        {"vertical only", "move_wrap", {false, true, 0}, -50, -1, -50, 479},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* instance = Make(c.x, c.y);
        CallBuiltinByName(c.builtin, c.args, instance);
        EXPECT_FLOAT_EQ(c.wantX, instance->m_x);
        EXPECT_FLOAT_EQ(c.wantY, instance->m_y);
    }
}

TEST_F(MotionTest, BuiltinsLeaveAnythingButAnInstanceAlone) {
    // Without a self, motion_add and move_wrap return with no report, while move_snap raises the
    // error.
    EXPECT_EQ("", ReportOf([] { CallBuiltinByName("motion_add", {0, 3}); }));
    EXPECT_EQ("", ReportOf([] { CallBuiltinByName("move_wrap", {true, true, 0}); }));
    EXPECT_EQ("current self is not an instance", ReportOf([] { CallBuiltinByName("move_snap", {16, 16}); }));
}

}  // namespace
