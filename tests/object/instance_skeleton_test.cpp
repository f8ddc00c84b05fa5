// Skeleton states of an instance: made for skeletal sprites and skeleton
// masks, dropped when the sprite or mask no longer asks for one.
#include <map>
#include <optional>

#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "engine/value/instance_record_provider.h"
#include "tests/object/instance_fixture.h"

namespace {

// Fake states: the sprite index they were made for, counted while live.
std::map<const CSkeletonInstance*, int32_t> g_states;
// Counts states made and is never lowered by a free, so it tells a state that was kept from one
// that was freed and made again.
int32_t g_made = 0;

// Each state is really a heap integer behind a cast pointer, which gives it a distinct address
// while it lives. It must never be dereferenced as a CSkeletonInstance.
CSkeletonInstance* MakeState(int32_t sprite) {
    auto* state = reinterpret_cast<CSkeletonInstance*>(new int32_t(sprite));
    g_states[state] = sprite;
    ++g_made;
    return state;
}
void FreeState(CSkeletonInstance* state) {
    g_states.erase(state);
    // Cast back to the type it was allocated as, which delete requires.
    delete reinterpret_cast<int32_t*>(state);
}
// The lookup adds an entry for a pointer it does not know, and TearDown would count that as a
// leak, so only live states may be asked about.
bool Matches(const CSkeletonInstance* state, int32_t sprite) { return g_states[state] == sprite; }

class SkeletonTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        g_states.clear();
        g_made = 0;
        // Held in an optional so that TearDown can end the scope at a chosen moment, before the
        // base fixture is torn down.
        m_skeletons.emplace(Skeleton_SetProvider, &m_provider);
        InstanceSpriteInfo plain, skeletal, skeletonMask, otherSkeletonMask;
        plain.frameCount = 1;
        skeletal = plain;
        skeletal.skeletal = true;
        skeletonMask = skeletal;
        skeletonMask.collisionKind = 3;
        // Sprite 4 is identical to sprite 3 except for its index, so a state made again for it
        // shows that the index decides.
        otherSkeletonMask = skeletonMask;
        AddSprite(1, plain);
        AddSprite(2, skeletal);
        AddSprite(3, skeletonMask);
        AddSprite(4, otherSkeletonMask);
        m_object = AddObject();
        m_object->SetFlag(OBJECT_SOLID, true);
        FinishObjects();
    }
    void TearDown() override {
        // The teardown step the record runs before an instance is freed.
        for (CInstance* i = m_room->activeInstances.head; i; i = i->m_pRoomNext) {
            // Must run while the test's provider is still installed, because the states go back
            // through FreeSkeleton, which also removes them from g_states.
            InstanceRecord_Provider().DestroySkeletons(i);
            EXPECT_EQ(i->m_pSkeletonAnimation, nullptr);
            EXPECT_EQ(i->m_pSkeletonSecond, nullptr);
        }
        EXPECT_TRUE(g_states.empty()) << g_states.size() << " skeleton states leaked";
        m_skeletons.reset();
        InstanceTest::TearDown();
    }
    // The test's skeletal states.
    struct SkeletonStates : InstanceTestSkeletons {
        CSkeletonInstance* MakeSkeleton(int32_t sprite) override { return MakeState(sprite); }
        void FreeSkeleton(CSkeletonInstance* state) override { FreeState(state); }
        // A copy is a new state for the same sprite, so it raises g_made as well.
        CSkeletonInstance* CopySkeleton(const CSkeletonInstance* state) override { return MakeState(g_states[state]); }
        bool SkeletonMatches(const CSkeletonInstance* state, int32_t sprite) override { return Matches(state, sprite); }
    };
    SkeletonStates m_provider;
    std::optional<ProviderScope<ISkeletonProvider>> m_skeletons;
    CObject* m_object = nullptr;
};

// Going from sprite 2 to 1 and back makes two states, since the first is dropped with its sprite
// and not kept for later. The getter only returns the current state, so the count stays at 1 after
// it.
TEST_F(SkeletonTest, ASkeletalSpriteGetsAStateThatGoesWithTheSprite) {
    CInstance* instance = Create(m_object);
    Instance_SetSpriteIndex(instance, 2);
    ASSERT_NE(instance->m_pSkeletonAnimation, nullptr);
    EXPECT_EQ(Instance_GetSkeletonAnimation(instance), instance->m_pSkeletonAnimation);
    EXPECT_EQ(g_made, 1);
    Instance_SetSpriteIndex(instance, 1);
    EXPECT_EQ(instance->m_pSkeletonAnimation, nullptr);
    EXPECT_EQ(Instance_GetSkeletonAnimation(instance), nullptr);
    Instance_SetSpriteIndex(instance, 2);
    EXPECT_EQ(g_made, 2);
}

TEST_F(SkeletonTest, TheMaskStateFollowsTheMask) {
    CInstance* instance = Create(m_object);
    struct Case {
        int32_t mask;
        bool hasState;
        int32_t stateFor;  // sprite the state was made from
        bool changed;      // the box was dirtied and the instance queued
    } cases[] = {
        {1, false, -1, false},
        {3, true, 3, true},
        {3, true, 3, false},  // same mask: kept
        {4, true, 4, true},   // another skeleton: made again
        {-1, false, -1, true},
    };
    for (const Case& c : cases) {
        // Written past the setter, so it is Instance_GetMaskSkeleton that has to notice the
        // change. The flush follows, which leaves any queueing seen below to that call.
        instance->m_maskIndex = c.mask;
        CollisionTree_Flush();
        const CSkeletonInstance* before = instance->m_pSkeletonSecond;
        CSkeletonInstance* state = Instance_GetMaskSkeleton(instance);
        EXPECT_EQ(state != nullptr, c.hasState) << c.mask;
        if (state) {
            // Told apart by sprite and not by address, because a new state may be given the
            // address of the one just freed.
            EXPECT_EQ(g_states[state], c.stateFor);
        }
        EXPECT_EQ(CollisionTree_IsQueued(instance), c.changed) << c.mask;
        if (!c.changed) {
            EXPECT_EQ(state, before);
        }
    }
}

TEST_F(SkeletonTest, ACopyGetsStatesOfItsOwn) {
    CInstance* source = Create(m_object);
    Instance_SetSpriteIndex(source, 2);
    source->m_maskIndex = 3;
    // The mask state is made on demand, so it has to be asked for before there is one to copy.
    Instance_GetMaskSkeleton(source);
    CInstance* copy = Create(m_object);
    Instance_CopyFrom(copy, source, false);
    copy->m_id = Instance_NextId();
    ASSERT_NE(copy->m_pSkeletonAnimation, nullptr);
    ASSERT_NE(copy->m_pSkeletonSecond, nullptr);
    EXPECT_NE(copy->m_pSkeletonAnimation, source->m_pSkeletonAnimation);
    EXPECT_NE(copy->m_pSkeletonSecond, source->m_pSkeletonSecond);
    // Two states for each of the two instances: none is shared and none was left over.
    EXPECT_EQ(g_states.size(), 4u);
}

}  // namespace
