// The pending depth-change list: its membership set (an open-addressing
// pointer set), the order a flush handles the list in, and that steady frames
// of depth changes reuse the storage of the first.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/room/layer/layer_internal.h"
#include "engine/room/room_state.h"
#include "tests/room/layer/layer_fixture.h"

namespace {

// Distinct, aligned addresses standing in for instances (never read).
CInstance* FakeInstance(uintptr_t n) { return reinterpret_cast<CInstance*>((n + 1) * 0x40); }

TEST(InstancePointerSet, AgreesWithAnOrderedSetThroughGrowthAndRemovals) {
    InstancePointerSet set;
    std::set<CInstance*> model;
    // Inserts with repeats, then removals in a scattered order (which moves
    // entries back over the holes), then inserts into the reused table.
    auto check = [&](const char* stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(set.Count(), model.size());
        for (uintptr_t n = 0; n < 1200; ++n)
            ASSERT_EQ(set.Contains(FakeInstance(n)), model.count(FakeInstance(n)) == 1) << n;
    };
    for (uintptr_t n = 0; n < 1000; ++n) {
        CInstance* p = FakeInstance((n * 7) % 1000);
        EXPECT_EQ(set.Insert(p), model.insert(p).second);
        EXPECT_FALSE(set.Insert(p)) << "a second insert finds the entry";
    }
    check("filled");
    for (uintptr_t n = 0; n < 1000; n += 3) {
        CInstance* p = FakeInstance((n * 13) % 1000);
        EXPECT_EQ(set.Erase(p), model.erase(p) == 1);
    }
    EXPECT_FALSE(set.Erase(FakeInstance(1100))) << "never inserted";
    check("after removals");
    const size_t capacity = set.Capacity();
    for (uintptr_t n = 1000; n < 1100; ++n) EXPECT_EQ(set.Insert(FakeInstance(n)), model.insert(FakeInstance(n)).second);
    check("refilled");
    EXPECT_EQ(set.Capacity(), capacity) << "room freed by removals is reused";
    for (CInstance* p : std::vector<CInstance*>(model.begin(), model.end())) EXPECT_TRUE(set.Erase(p));
    model.clear();
    check("emptied");
    EXPECT_FALSE(set.Insert(nullptr));
    EXPECT_FALSE(set.Contains(nullptr));
}

using LayerDepthQueue = LayerTest;

TEST_F(LayerDepthQueue, AFlushHandlesInstancesInTheOrderTheyWereFirstQueued) {
    CRoom* room = MakeRoom();
    SetCurrent(room);
    CInstance* a = MakeInstance(100001, 10.0f);
    CInstance* b = MakeInstance(100002, 10.0f);
    CInstance* c = MakeInstance(100003, 10.0f);
    CInstance* keep = MakeInstance(100004, 10.0f);  // keeps the depth-10 layer
    for (CInstance* i : {a, b, c, keep}) Layer_AddInstance(room, i);
    // The first mover handled makes a layer at depth 50 and the later ones
    // join it, each at the head of its element list.
    for (CInstance* i : {c, a, b}) i->m_depth = 50.0f;
    Layer_QueueDepthChange(c);
    Layer_QueueDepthChange(a);
    Layer_QueueDepthChange(c);  // already queued: keeps its place
    Layer_QueueDepthChange(b);
    EXPECT_EQ(Layer_PendingDepthChangeCount(), 3);
    Layer_FlushDepthChanges();
    EXPECT_EQ(Layer_PendingDepthChangeCount(), 0);
    CLayer* moved = Layer_Find(room, c->m_layerId);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->depth, 50);
    EXPECT_EQ(a->m_layerId, c->m_layerId);
    EXPECT_EQ(b->m_layerId, c->m_layerId);
    EXPECT_EQ(Elements(moved), "i100002 i100001 i100003") << "handled as c, a, b";
    SetCurrent(nullptr);
}

TEST_F(LayerDepthQueue, SteadyFramesOfDepthChangesReuseTheFirstFramesStorage) {
    CRoom* room = MakeRoom();
    SetCurrent(room);
    std::vector<CInstance*> movers;
    for (int32_t i = 0; i < 300; ++i) {
        movers.push_back(MakeInstance(100001 + i, 10.0f));
        Layer_AddInstance(room, movers.back());
    }
    auto frame = [&](float depth) {
        for (CInstance* m : movers) {
            m->m_depth = depth;
            Layer_QueueDepthChange(m);
        }
        Layer_FlushDepthChanges();
    };
    frame(40.0f);
    frame(80.0f);
    const LayerGlobals& g = Layer_Globals();
    const size_t setRoom = g.pendingDepthSet.Capacity();
    const size_t listRoom = g.pendingDepthChanges.capacity();
    const size_t workRoom = g.flushWork.capacity();
    ASSERT_GE(listRoom, movers.size());
    ASSERT_GE(workRoom, movers.size());
    for (int32_t n = 0; n < 6; ++n) frame(n % 2 ? 40.0f : 80.0f);
    EXPECT_EQ(g.pendingDepthSet.Capacity(), setRoom);
    EXPECT_EQ(g.pendingDepthSet.Count(), 0u);
    EXPECT_EQ(g.pendingDepthChanges.capacity(), listRoom);
    EXPECT_EQ(g.flushWork.capacity(), workRoom);
    CLayer* now = Layer_Find(room, movers.front()->m_layerId);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->depth, 40);
    SetCurrent(nullptr);
}

TEST_F(LayerDepthQueue, AnInstanceForgottenWhileQueuedCanBeQueuedAgain) {
    CInstance* a = MakeInstance(100001);
    CInstance* b = MakeInstance(100002);
    Layer_QueueDepthChange(a);
    Layer_QueueDepthChange(b);
    Layer_ForgetInstance(a);
    Layer_ForgetInstance(a);  // not queued any more: nothing
    EXPECT_EQ(Layer_PendingDepthChangeCount(), 1);
    Layer_QueueDepthChange(a);
    EXPECT_EQ(Layer_PendingDepthChangeCount(), 2);
    Layer_FlushDepthChanges();  // no current room: the list is emptied all the same
    EXPECT_EQ(Layer_PendingDepthChangeCount(), 0);
    Layer_QueueDepthChange(b);
    EXPECT_EQ(Layer_PendingDepthChangeCount(), 1) << "a flushed instance queues anew";
    Layer_FlushDepthChanges();
}

}  // namespace
