// Instance record: constructor defaults, the object-index rule, the instance
// prototype and the temporary instance list.
#include "engine/value/instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/value/gc.h"
#include "engine/value/instance_blocks.h"
#include "engine/value/js_object.h"
#include "engine/value/physics_provider.h"
#include "engine/value/var_map_records.h"
#include "engine/value/variable_names.h"
#include "tests/support/value_fixture.h"

namespace {

class InstanceTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
    }
    void TearDown() override {
        Value_ResetState();
        ValueTest::TearDown();
    }
};

TEST_F(InstanceTest, ConstructorDefaults) {
    auto* inst = new CInstance(10.5f, -3.0f, 100001, 4, false);
    EXPECT_EQ(inst->m_kind, OBJECT_KIND_INSTANCE);
    EXPECT_GE(inst->m_slot, 0);
    EXPECT_EQ(inst->m_id, 100001);
    EXPECT_EQ(inst->m_objectIndex, 4);
    for (int32_t alarm : inst->m_alarm) EXPECT_EQ(alarm, -1);
    EXPECT_EQ(inst->m_gravityDirection, 270.0f);
    EXPECT_EQ(inst->m_imageBlend, 0xFFFFFFu);
    EXPECT_EQ(inst->m_imageSpeed, 1.0f);
    EXPECT_EQ(inst->m_imageXScale, 1.0f);
    EXPECT_EQ(inst->m_imageYScale, 1.0f);
    EXPECT_EQ(inst->m_layerId, -1);
    EXPECT_EQ(inst->m_xstart, 10.5f);
    EXPECT_EQ(inst->m_xprevious, 10.5f);
    EXPECT_EQ(inst->m_ystart, -3.0f);
    EXPECT_EQ(inst->m_yprevious, -3.0f);
    EXPECT_EQ(inst->m_instanceFlags, INSTANCE_FLAG_DRAWN_BY_SEQUENCE);
    EXPECT_EQ(inst->m_skeletonFrameCount, -1.0f);
    EXPECT_EQ(inst->m_mouseOver, 2);
    for (const CInstanceLink& link : inst->m_links) {
        EXPECT_EQ(link.next, inst);
        EXPECT_EQ(link.prev, inst);
    }
    ASSERT_NE(inst->m_prototype, nullptr);
    EXPECT_STREQ(inst->m_prototype->m_class, "[[Instance]]");
    EXPECT_EQ(Instance_GetId(inst), 100001);
}

TEST_F(InstanceTest, ObjectIndexMinusOneIsZero) {
    auto* inst = new CInstance(0, 0, 100002, -1, false);
    EXPECT_EQ(inst->m_objectIndex, 0);
}

TEST_F(InstanceTest, ToNumberOfAnInstanceIsItsId) {
    auto* inst = new CInstance(0, 0, 100007, 0, false);
    RValue v, out;
    v.obj = inst, v.flags = 0, v.kind = VALUE_OBJECT;
    ASSERT_EQ(JS_ToNumber(&out, &v, false), JS_STATUS_OK);
    EXPECT_EQ(out.real, 100007);
}

TEST_F(InstanceTest, IterationList) {
    auto* a = new CInstance(0, 0, 100010, 0, false);
    auto* b = new CInstance(0, 0, 100011, 0, false);
    EXPECT_FALSE(a->AppendToIterationList());
    EXPECT_FALSE(b->AppendToIterationList());
    EXPECT_TRUE(b->AppendToIterationList());  // already at the tail: the order stays
    ASSERT_EQ(InstanceSet_Count(), 2);
    EXPECT_EQ(InstanceSet_Get(0), a);
    EXPECT_EQ(InstanceSet_Get(1), b);
    EXPECT_TRUE(a->AppendToIterationList());  // moved to the tail
    ASSERT_EQ(InstanceSet_Count(), 2);
    EXPECT_EQ(InstanceSet_Get(0), b);
    EXPECT_EQ(InstanceSet_Get(1), a);
    EXPECT_EQ(InstanceSet_Get(2), nullptr);
    InstanceSet_Clear();
    EXPECT_EQ(InstanceSet_Count(), 0);
    EXPECT_FALSE(a->AppendToIterationList());
}

TEST_F(InstanceTest, DepthOfInstancesAndOthers) {
    auto* inst = new CInstance(0, 0, 100020, 0, false);
    inst->m_depth = -50;
    EXPECT_EQ(ZMObjectBase_GetDepth(inst), -50.0f);
    EXPECT_EQ(ZMObjectBase_GetDepth(nullptr), 0.0f);
}

// A collection hands back a stage's worth of dead instances at once (two
// thousand and more); their blocks are all kept and made into the next ones.
TEST_F(InstanceTest, ACollectionsDeadInstancesGiveTheirBlocksToTheNextOnes) {
    constexpr int kBatch = 2500;
    GC_CollectAll();
    for (int i = 0; i < kBatch; ++i) new CInstance(0, 0, 200000 + i, 0, false);  // unrooted: dead at once
    const size_t keptWhileInPlay = Instance_KeptBlockCount();
    GC_CollectAll();
    EXPECT_EQ(Instance_KeptBlockCount(), keptWhileInPlay + kBatch);
    for (int i = 0; i < kBatch; ++i) {
        auto* next = new CInstance(1, 2, 300000 + i, 0, false);
        EXPECT_EQ(next->m_id, 300000 + i);
        EXPECT_EQ(next->m_x, 1.0f);
        EXPECT_EQ(next->m_kind, OBJECT_KIND_INSTANCE);
    }
    // The address sanitizer's builds make new records while fewer than the
    // reuse delay are kept.
    EXPECT_EQ(Instance_KeptBlockCount(), std::max(keptWhileInPlay, Instance_BlockReuseDelay()));
}

// Every dead instance gives back its variable map as well: the map records
// of a collection's worth are all kept for the next maps.
TEST_F(InstanceTest, ACollectionsWorthOfVariableMapRecordsIsKept) {
    constexpr int kBatch = 2500;
    std::vector<CVarMap*> maps;
    for (int i = 0; i < kBatch; ++i) maps.push_back(VarMap_New());
    const size_t keptWhileInPlay = VarMap_KeptRecordCount();
    for (CVarMap* map : maps) VarMap_Delete(map);
    EXPECT_EQ(VarMap_KeptRecordCount(), keptWhileInPlay + kBatch);
    for (CVarMap*& map : maps) map = VarMap_New();
    EXPECT_EQ(VarMap_KeptRecordCount(), std::max(keptWhileInPlay, VarMap_RecordReuseDelay()));
    for (CVarMap* map : maps) VarMap_Delete(map);
}

// The physics area ends an instance's body when the instance leaves the
// collector's roots and when its record is freed, each time only while it
// still has one.
TEST_F(InstanceTest, AnInstancesBodyEndsThroughThePhysicsProvider) {
    struct RecordingPhysics : CNullPhysicsProvider {
        std::vector<CInstance*> freed;
        void FreeBody(CInstance* instance) override {
            freed.push_back(instance);
            instance->m_pPhysicsObject = nullptr;
        }
    } physics;
    ProviderScope<IPhysicsProvider> installed(Physics_SetProvider, &physics);
    alignas(16) static unsigned char body[64];  // stands for a physics object; never used as one
    auto* rooted = new CInstance(0, 0, 100030, 0, false);
    GC_AddRoot(rooted);
    rooted->m_pPhysicsObject = reinterpret_cast<CPhysicsObject*>(body);
    GC_RemoveRoot(rooted);
    EXPECT_EQ(physics.freed, std::vector<CInstance*>{rooted});
    EXPECT_EQ(rooted->m_pPhysicsObject, nullptr);
    GC_AddRoot(rooted);
    GC_RemoveRoot(rooted);  // no body left: nothing to end
    auto* record = new CInstance(0, 0, 100031, 0, false);
    record->m_pPhysicsObject = reinterpret_cast<CPhysicsObject*>(body);
    record->PreFree();
    EXPECT_EQ(physics.freed, (std::vector<CInstance*>{rooted, record}));
    EXPECT_EQ(record->m_pPhysicsObject, nullptr);
}

}  // namespace
