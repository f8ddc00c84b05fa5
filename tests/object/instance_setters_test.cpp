// Setters of an instance's builtin variables and their coupling rules.
#include <cmath>

#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "tests/object/instance_fixture.h"

namespace {

// These tests drive the instance setters on one solid instance and check the fields and flags they
// leave behind. Speed and direction are coupled to the horizontal and vertical components, so
// setting one side recomputes the other. Setters that alter the collision box mark it dirty and
// queue the instance, and CollisionTree_Flush works off both. Tests of that bookkeeping therefore
// flush first, then call a setter, then look at the flag and the queue.
class InstanceSetterTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        m_object = AddObject();
        m_object->SetFlag(OBJECT_SOLID, true);  // solid instances take part in the collision queue
        InstanceSpriteInfo sprite;
        sprite.frameCount = 1;
        AddSprite(1, sprite);
        m_object->m_spriteIndex = 1;
        FinishObjects();
        m_instance = Create(m_object, 10, 20);
        // A new solid instance is already queued, so the queue is emptied to give the tests a
        // settled start.
        CollisionTree_Flush();
    }
    CObject* m_object = nullptr;
    CInstance* m_instance = nullptr;
};

// Whole turns are added or taken away until the value is at least 0 and below 360: -450 + 720 =
// 270, while 360 itself becomes 0.
TEST_F(InstanceSetterTest, DirectionIsKeptInZeroTo360) {
    struct Case {
        float set, expected;
    } cases[] = {{-90, 270}, {720, 0}, {360, 0}, {45, 45}, {-450, 270}, {359.5f, 359.5f}};
    for (const Case& c : cases) {
        Instance_SetDirection(m_instance, c.set);
        EXPECT_FLOAT_EQ(m_instance->m_direction, c.expected) << c.set;
    }
}

// The horizontal part is speed * cos(direction) and the vertical part is -speed * sin(direction),
// because y grows downwards. Speed 1 at 90 degrees thus gives 0,-1. Values a rounding error away
// from a whole number are expected to be exactly that number.
TEST_F(InstanceSetterTest, SpeedAndDirectionGiveSnappedComponents) {
    struct Case {
        float speed, direction, h, v;
    } cases[] = {
        {1, 90, 0, -1},  // cos(90°) in float is -4.37e-8, snapped to 0
        {3, 270, 0, 3},  // positive vspeed points down
        {2, 0, 2, 0},
        {2, 180, -2, 0},
        {1, 45, std::cos(45 * 3.1415927f / 180), -std::sin(45 * 3.1415927f / 180)},
    };
    for (const Case& c : cases) {
        // Direction is set on both sides of the speed, so the components read below come from this
        // case's pair and not from the speed the previous case left.
        Instance_SetDirection(m_instance, c.direction);
        Instance_SetSpeed(m_instance, c.speed);
        Instance_SetDirection(m_instance, c.direction);
        EXPECT_FLOAT_EQ(m_instance->m_hspeed, c.h) << c.speed << "@" << c.direction;
        EXPECT_FLOAT_EQ(m_instance->m_vspeed, c.v) << c.speed << "@" << c.direction;
    }
}

// The reverse of the test above. For 3,4 the speed is 5, and the motion points 53.13 degrees below
// the x axis, which counted anticlockwise is 360 - 53.13 = 306.87.
TEST_F(InstanceSetterTest, ComponentsGiveSpeedAndDirection) {
    struct Case {
        float h, v, speed, direction;
    } cases[] = {
        {0, 3, 3, 270}, {0, -2, 2, 90}, {0, 0, 0, 0}, {3, 4, 5, 360 - 53.130102f}, {-1, 0, 1, 180}, {2, -2, 2.828427f, 45},
    };
    for (const Case& c : cases) {
        // The field is written directly because a setter given the value already held does no
        // work.
        m_instance->m_hspeed = c.h + 1;  // make sure the first setter call differs
        Instance_SetHSpeed(m_instance, c.h);
        Instance_SetVSpeed(m_instance, c.v);
        // Repeats the value now held; speed and direction must still be right after it.
        Instance_SetHSpeed(m_instance, c.h);
        EXPECT_NEAR(m_instance->m_speed, c.speed, 1e-5) << c.h << "," << c.v;
        EXPECT_NEAR(m_instance->m_direction, c.direction, 1e-4) << c.h << "," << c.v;
    }
}

TEST_F(InstanceSetterTest, UnchangedValuesDoNotDirtyTheBoxOrQueueWork) {
    // The instance is left moving with speed 2 in direction 0, so the speed setters below have
    // real values to repeat.
    Instance_SetHSpeed(m_instance, 2);
    Instance_SetSpeed(m_instance, 2);
    CollisionTree_Flush();
    ASSERT_FALSE(m_instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY);
    const float direction = m_instance->m_direction;
    struct Case {
        const char* name;
        // A plain function pointer is enough, as none of the lambdas captures anything.
        void (*set)(CInstance*);
    } cases[] = {
        {"hspeed", [](CInstance* i) { Instance_SetHSpeed(i, i->m_hspeed); }},
        {"vspeed", [](CInstance* i) { Instance_SetVSpeed(i, i->m_vspeed); }},
        {"speed", [](CInstance* i) { Instance_SetSpeed(i, i->m_speed); }},
        {"position", [](CInstance* i) { Instance_SetPosition(i, i->m_x, i->m_y); }},
        {"xscale", [](CInstance* i) { Instance_SetImageXScale(i, i->m_imageXScale); }},
        {"angle", [](CInstance* i) { Instance_SetImageAngle(i, i->m_imageAngle); }},
        {"mask", [](CInstance* i) { Instance_SetMaskIndex(i, i->m_maskIndex); }},
        {"sprite", [](CInstance* i) { Instance_SetSpriteIndex(i, i->m_spriteIndex); }},
    };
    // There is no flush between cases: each one relies on the one before having left the box clean
    // and the queue empty.
    for (const Case& c : cases) {
        c.set(m_instance);
        EXPECT_FALSE(m_instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) << c.name;
        EXPECT_FALSE(CollisionTree_IsQueued(m_instance)) << c.name;
        // Compared exactly, since even a recomputed direction with a small rounding difference
        // would mean the setter did work.
        EXPECT_EQ(m_instance->m_direction, direction) << c.name;
    }
}

// The direction case passes the value already held and still expects a dirty box and a queued
// instance. Instance_SetDirection therefore has no early return for an equal value, unlike the
// setters in the test above.
TEST_F(InstanceSetterTest, ChangedValuesDirtyTheBoxAndQueueTheInstance) {
    struct Case {
        const char* name;
        void (*set)(CInstance*);
    } cases[] = {
        {"position", [](CInstance* i) { Instance_SetPosition(i, i->m_x + 1, i->m_y); }},
        {"xscale", [](CInstance* i) { Instance_SetImageXScale(i, 2); }},
        {"yscale", [](CInstance* i) { Instance_SetImageYScale(i, -1); }},
        {"angle", [](CInstance* i) { Instance_SetImageAngle(i, 30); }},
        {"mask", [](CInstance* i) { Instance_SetMaskIndex(i, 4); }},
        {"direction", [](CInstance* i) { Instance_SetDirection(i, i->m_direction); }},
    };
    for (const Case& c : cases) {
        // Undoes the previous case, so the flag and the queue entry can only come from this
        // setter.
        CollisionTree_Flush();
        ASSERT_FALSE(m_instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY);
        c.set(m_instance);
        EXPECT_TRUE(m_instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) << c.name;
        EXPECT_TRUE(CollisionTree_IsQueued(m_instance)) << c.name;
    }
}

TEST_F(InstanceSetterTest, SimpleDrawFlagFollowsTransformAndColour) {
    auto simple = [this] { return (m_instance->m_instanceFlags & INSTANCE_FLAG_SIMPLE_DRAW) != 0; };
    // Brings the flag up to date once; from here on the setters have to maintain it themselves.
    Instance_UpdateSimpleDrawFlag(m_instance);
    EXPECT_TRUE(simple());
    Instance_SetImageAlpha(m_instance, 0.5f);
    EXPECT_FALSE(simple());
    Instance_SetImageAlpha(m_instance, 1.0f);
    EXPECT_TRUE(simple());
    Instance_SetImageBlend(m_instance, 0xFF0000);
    EXPECT_FALSE(simple());
    // White is restored before the mirroring, so the scale alone accounts for the flag being off
    // in the next check.
    Instance_SetImageBlend(m_instance, 0xFFFFFF);
    Instance_SetImageXScale(m_instance, -1);
    EXPECT_FALSE(simple());
    Instance_SetImageXScale(m_instance, 1);
    EXPECT_TRUE(simple());
}

// Slots 0 to 11 exist. An unset alarm also reads -1, so a caller cannot tell it from an index out
// of range.
TEST_F(InstanceSetterTest, AlarmsOutsideZeroToElevenReadMinusOneAndIgnoreWrites) {
    Instance_SetAlarm(m_instance, 11, 5);
    Instance_SetAlarm(m_instance, 12, 7);
    Instance_SetAlarm(m_instance, -1, 7);
    EXPECT_EQ(Instance_GetAlarm(m_instance, 11), 5);
    EXPECT_EQ(Instance_GetAlarm(m_instance, 12), -1);
    EXPECT_EQ(Instance_GetAlarm(m_instance, -1), -1);
    // Slots 0 to 10 were never written, so a stray 7 here would mean an out-of-range write had
    // landed in a neighbouring slot.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Instance_GetAlarm(m_instance, i), -1) << i;
}

TEST_F(InstanceSetterTest, PathPositionsAreClampedAndTheStateHasItsDefaults) {
    // The path and timeline record is made by the first setter that needs it, so code that reads
    // it must allow for null.
    ASSERT_EQ(m_instance->m_pPathAndTimeline, nullptr);
    Instance_SetPathPosition(m_instance, 1.5f);
    const CPathAndTimeline* state = m_instance->m_pPathAndTimeline;
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->pathPosition, 1.0f);
    EXPECT_EQ(state->pathScale, 0.0f);  // reads 1 only while no record exists
    EXPECT_EQ(state->pathIndex, -1);
    EXPECT_EQ(state->timelineIndex, -1);
    EXPECT_EQ(state->timelineSpeed, 1.0f);
    // The pointer taken above is still used for the checks, so later setters must reuse the
    // record. Positions are held to 0 to 1: -0.2 becomes 0 and 7 becomes 1.
    Instance_SetPathPosition(m_instance, -0.2f);
    EXPECT_EQ(state->pathPosition, 0.0f);
    Instance_SetPathPositionPrevious(m_instance, 7);
    EXPECT_EQ(state->pathPositionPrevious, 1.0f);
}

// An instance that is no longer solid stays in the tree if its object has one of the two flags, or
// if the tree is set to hold all instances.
TEST_F(InstanceSetterTest, ClearingSolidLeavesTheTreeUnlessTheObjectTakesCollisions) {
    struct Case {
        uint32_t objectFlags;
        bool holdsAll;
        bool staysInTree;
    } cases[] = {
        {0, false, false},
        {OBJECT_COLLISIONS, false, true},
        {OBJECT_KEEP_IN_TREE, false, true},
        {0, true, true},
    };
    for (const Case& c : cases) {
        // The whole flag word is replaced, which also drops the OBJECT_SOLID that SetUp gave the
        // object, so only this case's flags can keep the instance in the tree.
        m_object->m_flags = OBJECT_VISIBLE | c.objectFlags;
        CollisionTree_SetHoldsAll(c.holdsAll);
        Instance_SetSolid(m_instance, true);
        // Entering the tree waits for the flush, whereas leaving it is checked straight after the
        // setter, without one.
        CollisionTree_Flush();
        ASSERT_TRUE(m_instance->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
        Instance_SetSolid(m_instance, false);
        EXPECT_FALSE(m_instance->m_instanceFlags & INSTANCE_FLAG_SOLID);
        EXPECT_EQ((m_instance->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE) != 0, c.staysInTree)
            << c.objectFlags << " " << c.holdsAll;
    }
}

}  // namespace
