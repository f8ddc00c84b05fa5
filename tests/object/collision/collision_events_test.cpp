// The frame's collision pass: pairs found from the collision-check list get
// their events on both sides in the first overlapping frame, solid partners
// are put back, instances that stay overlapped collide every frame, and an
// instance destroyed or deactivated by one pair's event takes part in no
// later pair of the pass.
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/frame_step.h"
#include "engine/object/collision/collision_events.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/frame_passes.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "tests/object/instance_fixture.h"

namespace {

constexpr int32_t kBlock = 0;     // a 16 x 16 rectangle mask
constexpr int32_t kAnimated = 1;  // a precise mask with two frames

class CollisionEventsTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        AddSprite(kBlock, InstanceSpriteInfo{1, 1.0f, 0, 0, false, false});
        AddSprite(kAnimated, InstanceSpriteInfo{2, 1.0f, 0, 1, false, false});
    }
    void TearDown() override {
        InstanceTest::TearDown();
    }

    CInstance* Block(CObject* object, float x, float y, float hspeed = 0) {
        CInstance* instance = Create(object, x, y);
        Instance_SetSpriteIndex(instance, kBlock);
        Instance_SetHSpeed(instance, hspeed);
        return instance;
    }

    // The built-in motion of a frame, then the collision pass.
    static void Frame() {
        FramePass_RememberPositions();
        FramePass_Motion();
        HandleCollision();
    }

    // Collision events logged since the last call: (self id, partner object).
    std::vector<std::pair<int32_t, int32_t>> TakeCollisions() {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const LoggedEvent& e : LoggedOfType(EVENT_COLLISION)) out.emplace_back(e.id, e.subtype);
        Log().clear();
        return out;
    }
};

using Events = std::vector<std::pair<int32_t, int32_t>>;

// a (object A) moves right at 4 px a frame towards b (object B) at x = 30:
// the boxes first overlap in frame 4 (a spans 16..32).
TEST_F(CollisionEventsTest, ApproachingInstancesCollideInTheFirstOverlappingFrame) {
    struct Case {
        const char* name;
        bool bHandles;  // B has a collision event with A too
        bool bSolid;
        float aXAfter4, aXAfter5;
    };
    const Case cases[] = {
        {"one side handles, both are called", false, false, 16, 20},
        {"both sides handle", true, false, 16, 20},
        {"a solid partner puts both back", true, true, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObject* a = AddObject();
        CObject* b = AddObject();
        Handle(a, EVENT_COLLISION, b->m_index);
        if (c.bHandles) Handle(b, EVENT_COLLISION, a->m_index);
        FinishObjects();
        CInstance* ia = Block(a, 0, 0, 4);
        CInstance* ib = Block(b, 30, 0);
        if (c.bSolid) Instance_SetSolid(ib, true);
        for (int frame = 1; frame <= 3; ++frame) Frame();
        EXPECT_TRUE(TakeCollisions().empty());
        Frame();
        Events expected{{ia->m_id, b->m_index}};
        if (c.bHandles) expected.emplace_back(ib->m_id, a->m_index);
        EXPECT_EQ(expected, TakeCollisions());
        EXPECT_FLOAT_EQ(c.aXAfter4, ia->m_x);
        EXPECT_FLOAT_EQ(30.0f, ib->m_x);
        Frame();
        EXPECT_EQ(expected, TakeCollisions()) << "still overlapping in frame 5";
        EXPECT_FLOAT_EQ(c.aXAfter5, ia->m_x);
        TearDown();
        SetUp();
    }
}

TEST_F(CollisionEventsTest, InstancesThatStayOverlappedCollideEveryFrameWithAlternatingRoles) {
    CObject* a = AddObject();
    Handle(a, EVENT_COLLISION, a->m_index);
    FinishObjects();
    CInstance* first = Block(a, 0, 0);
    CInstance* second = Block(a, 8, 8);
    // The later instance stands first on the check list.
    const Events secondFirst{{second->m_id, a->m_index}, {first->m_id, a->m_index}};
    const Events firstFirst{{first->m_id, a->m_index}, {second->m_id, a->m_index}};
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        HandleCollision();
        EXPECT_EQ(frame % 2 == 0 ? secondFirst : firstFirst, TakeCollisions()) << "one pair, not two";
    }
    EXPECT_EQ(4, CollisionEvents_PassNumber());
}

// The frame's update runs the collision pass only while the room has no
// physics world (the world's step reports the contacts then).
TEST_F(CollisionEventsTest, TheUpdateRunsTheCollisionPassOnlyWithoutAPhysicsWorld) {
    CObject* a = AddObject();
    Handle(a, EVENT_COLLISION, a->m_index);
    FinishObjects();
    Block(a, 0, 0);
    Block(a, 8, 8);
    Run_Update();
    EXPECT_EQ(TakeCollisions().size(), 2u);
    alignas(16) unsigned char world[16] = {};  // stands for a world; never read
    m_room->physicsWorld = reinterpret_cast<CPhysicsWorld*>(world);
    Run_Update();
    m_room->physicsWorld = nullptr;
    EXPECT_TRUE(TakeCollisions().empty());
}

// Two instances of B overlap a (object A); the event of the first pair
// removes a from play, so the second pair is skipped.
TEST_F(CollisionEventsTest, AnInstanceTakenOutByAnEventTakesPartInNoLaterPair) {
    struct Case {
        const char* name;
        void (*takeOut)(CInstance* self);
    };
    const Case cases[] = {
        {"destroyed", [](CInstance* self) { Instance_DestroyOne(self); }},
        {"deactivated", [](CInstance* self) { Instance_Deactivate(self); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObject* a = AddObject();
        CObject* b = AddObject();
        Handle(a, EVENT_COLLISION, b->m_index, c.takeOut);
        Handle(b, EVENT_COLLISION, a->m_index);
        FinishObjects();
        CInstance* ia = Block(a, 0, 0);
        CInstance* b1 = Block(b, 4, 0);
        CInstance* b2 = Block(b, 8, 0);
        HandleCollision();
        // b2 stands first on the check list, so its pair comes first.
        const Events expected{{b2->m_id, a->m_index}, {ia->m_id, b->m_index}};
        EXPECT_EQ(expected, TakeCollisions());
        HandleCollision();
        EXPECT_TRUE(TakeCollisions().empty()) << "b1 " << b1->m_id << " never meets a";
        TearDown();
        SetUp();
    }
}

TEST_F(CollisionEventsTest, EveryGatheredPairIsHandledWhenTheBufferGrows) {
    CObject* a = AddObject();
    CObject* b = AddObject();
    Handle(b, EVENT_COLLISION, a->m_index);
    FinishObjects();
    Block(a, 0, 0);
    constexpr int kPartners = 70;
    for (int i = 0; i < kPartners; ++i) Block(b, static_cast<float>(i % 8), 0);
    HandleCollision();
    EXPECT_EQ(static_cast<size_t>(kPartners), TakeCollisions().size());
    EXPECT_EQ(128, CollisionEvents_PairCapacity());
}

TEST_F(CollisionEventsTest, AnAnimatedPreciseMaskStaysOnTheCheckList) {
    CObject* a = AddObject();
    Handle(a, EVENT_COLLISION, a->m_index);
    FinishObjects();
    CInstance* animated = Create(a, 100, 100);
    Instance_SetSpriteIndex(animated, kAnimated);
    CInstance* plain = Block(a, 300, 300);
    HandleCollision();
    EXPECT_TRUE(CollisionTree_IsOnCheckList(animated));
    EXPECT_FALSE(CollisionTree_IsOnCheckList(plain));
    EXPECT_EQ(0, animated->m_collisionStamp);
    EXPECT_EQ(1, CollisionEvents_PassNumber());
}

TEST_F(CollisionEventsTest, ObjectsWithoutCollisionEventsForEachOtherMakeNoPair) {
    CObject* a = AddObject();
    CObject* b = AddObject();
    CObject* c = AddObject();
    Handle(a, EVENT_COLLISION, c->m_index);
    FinishObjects();
    Block(a, 0, 0);
    Block(b, 4, 0);
    HandleCollision();
    EXPECT_TRUE(TakeCollisions().empty());
}

// While a rollback game runs, managed instances stay out of the collision
// tree; the exhaustive pass over the collision pairs handles them, for a
// pair of one object with itself in both orders.
TEST_F(CollisionEventsTest, TheManagedPassHandlesManagedObjectsDuringARollbackGame) {
    CObject* a = AddObject();
    CObject* b = AddObject();
    a->m_flags |= OBJECT_MANAGED;
    b->m_flags |= OBJECT_MANAGED;
    Handle(a, EVENT_COLLISION, b->m_index);
    Handle(b, EVENT_COLLISION, a->m_index);
    Handle(a, EVENT_COLLISION, a->m_index);
    FinishObjects();
    Run_SetRollbackActive(true);
    CInstance* a1 = Block(a, 0, 0);
    CInstance* a2 = Block(a, 8, 0);
    CInstance* far = Block(b, 200, 0);
    CInstance* near = Block(b, 4, 4);
    HandleCollision();
    Run_SetRollbackActive(false);
    std::vector<std::pair<int32_t, int32_t>> got = TakeCollisions();
    const Events selfPairs{{a1->m_id, a->m_index}, {a2->m_id, a->m_index},
                           {a2->m_id, a->m_index}, {a1->m_id, a->m_index}};
    const Events crossPairs{{a1->m_id, b->m_index}, {near->m_id, a->m_index},
                            {a2->m_id, b->m_index}, {near->m_id, a->m_index}};
    // The pair set's order is not fixed: the A-A pairs and the A-B pairs
    // come as two runs, each in its instances' list order.
    ASSERT_EQ(8u, got.size());
    const Events firstRun(got.begin(), got.begin() + 4), secondRun(got.begin() + 4, got.end());
    EXPECT_TRUE((firstRun == selfPairs && secondRun == crossPairs) ||
                (firstRun == crossPairs && secondRun == selfPairs));
    EXPECT_EQ(200.0f, far->m_x);
}

// The frame update runs built-in motion (friction included) and then the
// collision pass.
TEST_F(CollisionEventsTest, TheFrameUpdateMovesInstancesAndRunsThePass) {
    CObject* a = AddObject();
    CObject* b = AddObject();
    Handle(a, EVENT_COLLISION, b->m_index);
    FinishObjects();
    CInstance* ia = Block(a, 0, 0, 11);
    ia->m_friction = 1.0f;
    CInstance* ib = Block(b, 30, 0);
    Run_Update();
    EXPECT_FLOAT_EQ(10.0f, ia->m_x);
    EXPECT_TRUE(TakeCollisions().empty());
    Run_Update();
    EXPECT_FLOAT_EQ(19.0f, ia->m_x);
    EXPECT_EQ((Events{{ia->m_id, b->m_index}}), TakeCollisions());
    EXPECT_FLOAT_EQ(30.0f, ib->m_x);
}

}  // namespace
