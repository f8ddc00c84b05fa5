// The inline write barrier against the whole one: the same flags, remembered
// sets and grey marks in every collector state, and a sound heap after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/value/gc.h"
#include "engine/value/gc_barrier_inline.h"
#include "engine/value/gc_internal.h"
#include "engine/value/object_base.h"
#include "platform/time/clock.h"
#include "tests/value/gc_fixture.h"

namespace {

class GCBarrierInlineTest : public GCTestBase {
protected:
    // What a barrier leaves on one object: its barrier flags and the
    // generations whose sets hold it.
    static std::string Trace(const ZMObjectBase* obj) {
        constexpr uint32_t kBarrierFlags = OBJECT_FLAG_HELD | OBJECT_FLAG_REMEMBERED | OBJECT_FLAG_GREY;
        std::string out = "flags " + std::to_string(obj->m_flags & kBarrierFlags) + " sets";
        for (int g = 0; g < GC_NUM_GENERATIONS; ++g)
            if (GC_IsRemembered(g, obj)) out += " " + std::to_string(g);
        return out;
    }
    static ZMObjectBase* StructOfGeneration(int generation) {
        GC_SetCurrentGeneration(generation);
        ZMObjectBase* obj = NewStruct();
        GC_SetCurrentGeneration(0);
        return obj;
    }
};

TEST_F(GCBarrierInlineTest, LeavesWhatTheWholeBarrierLeavesInEveryState) {
    constexpr int kChainLength = 1000;  // more links than one step of the cycle marks
    struct Case {
        const char* name;
        int holderGeneration;
        int targetGeneration;
        bool holderIsRoots;  // the root container holds the target
        bool cycleOpen;      // a cycle of generation 0 open, the target not yet marked
        bool holderMarked;   // the open cycle has marked the holder already
    };
    const Case cases[] = {
        {"same generation", 0, 0, false, false, false},
        {"older target", 0, 4, false, false, false},
        {"younger target", 4, 0, false, false, false},
        {"a generation apart", 2, 1, false, false, false},
        {"root container holder, old target", 0, 4, true, false, false},
        {"open cycle, pending target", 0, 0, false, true, false},
        {"open cycle, marked holder", 0, 0, false, true, true},
        {"open cycle, old holder", 4, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GC_FreeAll();
        SteppingClock clock(200);  // every clock read passes the step's budget
        ClockScope scope(clock);
        ZMObjectBase* global = GC_CreateRoots(0);
        // Each pair held from the roots, so an open cycle still has to reach
        // it; under an open cycle through a chain longer than a step marks,
        // so that the step leaves both pairs as it found them.
        ZMObjectBase* pairsHolder = global;
        for (int i = 0; i < kChainLength && c.cycleOpen; ++i) {
            ZMObjectBase* next = NewStruct();
            pairsHolder->AddObject("next", next, 0);
            pairsHolder = next;
        }
        ZMObjectBase* holders[2];
        ZMObjectBase* targets[2];
        for (int i = 0; i < 2; ++i) {
            holders[i] = c.holderIsRoots ? GC_GetRootContainer() : StructOfGeneration(c.holderGeneration);
            targets[i] = StructOfGeneration(c.targetGeneration);
            pairsHolder->AddObject(("h" + std::to_string(i)).c_str(), holders[i], 0);
            pairsHolder->AddObject(("t" + std::to_string(i)).c_str(), targets[i], 0);
            targets[i]->m_flags &= ~OBJECT_FLAG_HELD;  // as a fresh object not yet held
        }
        if (c.cycleOpen) {
            GC_Update(-1);
            ASSERT_TRUE(GC_CycleInProgress());
            ASSERT_NE(targets[0]->m_visited, GC_State().cycle) << "the target was marked already";
            for (ZMObjectBase* holder : holders)
                if (c.holderMarked) holder->m_visited = GC_State().cycle;
        }
        ASSERT_EQ(Trace(targets[0]), Trace(targets[1])) << "the pairs differ before the barriers";
        ASSERT_EQ(Trace(holders[0]), Trace(holders[1])) << "the pairs differ before the barriers";
        GC_WriteBarrierInline(holders[0], targets[0]);
        GC_WriteBarrier(holders[1], targets[1]);
        EXPECT_EQ(Trace(targets[0]), Trace(targets[1]));
        EXPECT_EQ(Trace(holders[0]), Trace(holders[1]));
        EXPECT_EQ(GC_CheckInvariants(), "");
        StepToCycleEnd();
        Collect(0);
        EXPECT_EQ(Trace(targets[0]), Trace(targets[1])) << "after a collection";
    }
}

TEST_F(GCBarrierInlineTest, PromotesAHolderTheOpenCompactionHasNotReachedAsTheWholeBarrierDoes) {
    SteppingClock clock(2);  // about 50 clock reads per 100 us step
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    ZMObjectBase* global = GC_CreateRoots(0);
    std::vector<ZMObjectBase*> chain{NewStruct()};
    global->AddObject("head", chain.back(), 0);
    for (int i = 0; i < 12000; ++i) {
        if (i % 3 == 0) NewStruct();  // garbage between the survivors
        ZMObjectBase* next = NewStruct();
        chain.back()->AddObject("next", next, 0);
        chain.push_back(next);
    }
    GC_SetScheduledGeneration(2);
    int steps = 0;
    do {
        GC_Update(-1);
        ++steps;
    } while (!GC_State().compaction.open && GC_CycleInProgress() && steps < 10000);
    ASSERT_TRUE(GC_State().compaction.open);
    ZMObjectBase* holders[2] = {chain[chain.size() - 2], chain.back()};
    for (ZMObjectBase* holder : holders) ASSERT_GT(holder->m_slot, GC_State().compaction.next) << "reached already";
    ZMObjectBase* targets[2] = {NewStruct(), NewStruct()};
    ASSERT_EQ(holders[0]->m_GCgen, targets[0]->m_GCgen) << "the quiet case but for the compaction";
    // Held from the roots, so that the holders see no store but the barrier's.
    global->AddObject("young0", targets[0], 0);
    global->AddObject("young1", targets[1], 0);
    GC_WriteBarrierInline(holders[0], targets[0]);
    GC_WriteBarrier(holders[1], targets[1]);
    EXPECT_EQ(holders[0]->m_GCgen, holders[1]->m_GCgen);
    EXPECT_EQ(Trace(holders[0]), Trace(holders[1]));
    EXPECT_EQ(Trace(targets[0]), Trace(targets[1]));
    EXPECT_EQ(GC_CheckInvariants(), "");
    StepToCycleEnd();
    Collect(0);
    EXPECT_EQ(Trace(targets[0]), Trace(targets[1])) << "after a collection";
}

}  // namespace
