// The sweep's own free of dead plain structs on the collector thread's path
// while no thread runs: which structs it frees, that what still holds a
// struct keeps it, and that every struct freed reaches its pool once, with
// the batch the sweep posts, when that batch is reclaimed.
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/object_base.h"
#include "platform/time/clock.h"
#include "tests/value/gc_fixture.h"

namespace {

// Most structs a pool walk follows: more means the list has a loop.
constexpr int kPoolWalkLimit = 100000;

RValue ObjectValue(ZMObjectBase* obj) {
    RValue v;
    v.obj = obj;
    v.flags = 0;
    v.kind = VALUE_OBJECT;
    return v;
}

// How many times each struct of the struct pool is listed in it.
std::map<const ZMObjectBase*, int> PoolCounts() {
    std::map<const ZMObjectBase*, int> counts;
    int walked = 0;
    for (ZMObjectBase* obj = ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT); obj != nullptr && walked < kPoolWalkLimit;
         obj = obj->m_pNext, ++walked)
        ++counts[obj];
    EXPECT_LT(walked, kPoolWalkLimit) << "the struct pool's list loops";
    return counts;
}

class GCSweptFreeTest : public GCTestBase {
protected:
    void SetUp() override {
        GCTestBase::SetUp();
        GC_SetThreadedRelease(true);
        ZMObjectBase* global = GC_CreateRoots(0);
        m_holder = NewStruct();
        global->AddObject("holder", m_holder, 0);
    }
    void TearDown() override {
        for (RefString* text : m_texts) RefString::Release(text);
        GCTestBase::TearDown();
    }

    // The shapes of struct the cases make: what the sweep frees itself
    // (reals, none, an object member) and what goes with the batch (a text,
    // an array, members past the member block).
    enum class Shape { Reals, NoMembers, ObjectMember, Text, Array, PastTheBlock };

    ZMObjectBase* Make(Shape shape) {
        ZMObjectBase* obj = NewStruct();
        switch (shape) {
            case Shape::Reals:
                for (const char* name : {"a", "b", "c", "d"}) obj->AddReal(name, 7, 0);
                break;
            case Shape::NoMembers:
                break;
            case Shape::ObjectMember:
                obj->AddReal("a", 7, 0);
                obj->AddObject("b", Make(Shape::Reals), 0);
                break;
            case Shape::Text: {
                obj->AddReal("a", 7, 0);
                obj->AddString("b", "a member text", 0);
                RefString* text = ZMObjectBase_FindVarByName(obj, "b")->str;
                text->AddRef();  // the test's own reference
                m_texts.push_back(text);
                break;
            }
            case Shape::Array: {
                RValue array;
                RValue_InitUndefined(&array);
                RValue_SetNewArray(&array, 2);
                obj->AddRValue("a", &array, 0);
                RValue_Free(&array);
                break;
            }
            case Shape::PastTheBlock:
                for (const char* name : {"a", "b", "c", "d", "e", "f"}) obj->AddReal(name, 7, 0);
                break;
        }
        m_made.push_back(obj);
        return obj;
    }

    // Every struct made is either still in a slot (held) or listed once in
    // the pool, never both; those of `held` are in a slot with their first
    // member intact. Returns how many went to the pool.
    int ExpectEachLiveOrPooledOnce(const std::vector<ZMObjectBase*>& held) {
        const std::map<const ZMObjectBase*, int> pool = PoolCounts();
        int pooled = 0;
        for (ZMObjectBase* obj : m_made) {
            const auto listed = pool.find(obj);
            const int times = listed == pool.end() ? 0 : listed->second;
            const bool live = obj->m_slot >= 0 && GC_SlotObject(obj->m_slot) == obj;
            EXPECT_TRUE(live != (times == 1) && times <= 1) << "live " << live << ", pooled " << times << " times";
            pooled += times;
        }
        for (ZMObjectBase* obj : held) {
            EXPECT_TRUE(obj->m_slot >= 0 && GC_SlotObject(obj->m_slot) == obj);
            const RValue* a = ZMObjectBase_FindVarByName(obj, "a");
            if (a != nullptr && (a->kind & KIND_MASK) == VALUE_REAL) {
                EXPECT_EQ(a->real, 7);
            }
        }
        return pooled;
    }
    // The counts of the test's first `texts` texts (all of them by
    // default): the test's own reference and, until a struct holding one is
    // freed and its batch reclaimed, the struct's.
    void ExpectTextCounts(int32_t count, size_t texts = SIZE_MAX) {
        for (size_t i = 0; i < m_texts.size() && i < texts; ++i) EXPECT_EQ(m_texts[i]->m_refCount.load(), count);
    }

    ZMObjectBase* m_holder = nullptr;
    std::vector<ZMObjectBase*> m_made;
    std::vector<RefString*> m_texts;
};

// Dead structs of every shape, freed by one collection: none reaches the pool
// before the batch is reclaimed (the sweep's own frees wait with the batch),
// each then reaches it once, and each comes back from it empty, giving its
// block's first slot to its next first member. The same with the collector
// thread running, where the batch frees them all.
TEST_F(GCSweptFreeTest, DeadStructsOfEveryShapeReachThePoolOnceWhenTheBatchIsReclaimed) {
    const Shape shapes[] = {Shape::Reals, Shape::NoMembers, Shape::ObjectMember,
                            Shape::Text,  Shape::Array,     Shape::PastTheBlock};
    for (const bool thread : {false, true}) {
        SCOPED_TRACE(thread ? "collector thread" : "no thread");
        if (thread) GC_StartThread();
        std::vector<ZMObjectBase*> held;
        for (int round = 0; round < 3; ++round)
            for (const Shape shape : shapes) Make(shape);
        const size_t deadTexts = m_texts.size();
        for (const Shape shape : shapes) {
            held.push_back(Make(shape));
            m_holder->AddObject(("held" + std::to_string(held.size())).c_str(), held.back(), 0);
        }
        const ZMObjectBase* poolBefore = ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT);
        const int64_t posted = GC_BatchesPosted();
        GC_Update(0);
        EXPECT_EQ(GC_BatchesPosted(), posted + 1);
        if (!thread) {
            EXPECT_EQ(ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT), poolBefore);
            ExpectTextCounts(2);
        }
        GC_WaitForThread();
        EXPECT_EQ(GC_CheckInvariants(), "");
        ExpectTextCounts(1, deadTexts);
        // The dead of the three rounds, with the struct each object member held.
        const int dead = ExpectEachLiveOrPooledOnce(held);
        EXPECT_EQ(dead, 3 * (static_cast<int>(std::size(shapes)) + 1));
        for (int i = 0; i < dead; ++i) {
            ZMObjectBase* again = NewStruct();
            EXPECT_TRUE(again->m_yyvarsMap == nullptr || again->m_yyvarsMap->Count() == 0);
            EXPECT_EQ(again->FindOwnVar(Id("a")), nullptr);
            RValue* block = again->m_memberSlots;
            again->AddReal("z", 1, 0);
            if (block != nullptr) {
                EXPECT_EQ(again->FindOwnVar(Id("z")), &block[0]);
            }
        }
        EXPECT_EQ(GC_CheckInvariants(), "");
        if (thread) GC_StopThread();
        // The holder lets go of the held structs before the next case.
        for (int i = 1; i <= static_cast<int>(held.size()); ++i)
            m_holder->AddReal(("held" + std::to_string(i)).c_str(), 0, 0);
        Collect(0);
        for (RefString* text : m_texts) RefString::Release(text);
        m_texts.clear();
        m_made.clear();
    }
}

// What holds a struct the sweep would free itself keeps it, and what it
// holds: another struct's member, an element of an array a live struct
// holds, the roots, and a word of a native frame at a safe point. Its dead
// neighbours in the slot table are freed around it.
TEST_F(GCSweptFreeTest, WhatHoldsAStructKeepsItAndWhatItHolds) {
    enum class Holder { Member, ArrayElement, Root, NativeFrame };
    for (const Holder holder : {Holder::Member, Holder::ArrayElement, Holder::Root, Holder::NativeFrame}) {
        SCOPED_TRACE(static_cast<int>(holder));
        Make(Shape::Reals);
        ZMObjectBase* volatile kept = Make(Shape::ObjectMember);
        Make(Shape::Reals);
        const RValue* inner = ZMObjectBase_FindVarByName(kept, "b");
        ASSERT_NE(inner, nullptr);
        ZMObjectBase* const held[] = {kept, inner->obj};
        RValue list;
        RValue_InitUndefined(&list);
        switch (holder) {
            case Holder::Member:
                m_holder->AddObject("kept", kept, 0);
                break;
            case Holder::ArrayElement:
                RValue_SetNewArray(&list, 3);
                list.arr->m_elements[1] = ObjectValue(kept);
                GC_WriteBarrier(list.arr->m_wrapper, kept);
                m_holder->AddRValue("list", &list, 0);
                RValue_Free(&list);
                break;
            case Holder::Root:
                GC_AddRoot(kept);
                break;
            case Holder::NativeFrame:
                break;
        }
        if (holder == Holder::NativeFrame) {
            const int64_t before = GC_InFrameCollections();
            GC_MakeInFrameCollectionDue();
            GC_SafePoint();
            EXPECT_EQ(GC_InFrameCollections(), before + 1);
        } else {
            GC_Update(0);
        }
        GC_WaitForThread();
        EXPECT_EQ(GC_CheckInvariants(), "");
        // The stack is read conservatively: a stale word may keep a
        // neighbour too, which then is live and not pooled.
        ExpectEachLiveOrPooledOnce({held[0], held[1]});
        EXPECT_EQ(ZMObjectBase_FindVarByName(held[0], "b")->obj, held[1]);
        if (holder == Holder::Root) GC_RemoveRoot(kept);
        m_holder->AddReal("kept", 0, 0);
        m_holder->AddReal("list", 0, 0);
        kept = nullptr;
        Collect(0);
        m_made.clear();
    }
}

// A sweep spread over steps frees its structs step by step but keeps them
// from the pool until the batch it posts at its end is reclaimed; structs
// made and held between its steps live on. A heap freed whole in the middle
// of such a sweep frees the structs the sweep has freed so far once (the
// sanitizer build catches a double free or a leak).
TEST_F(GCSweptFreeTest, ASweepOverStepsHandsItsFreesToTheBatchItPostsAtItsEnd) {
    constexpr int kDead = 3000;
    for (const bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "freed whole mid-sweep" : "swept to its end");
        SteppingClock clock(10);
        ClockScope scope(clock);
        GC_SetTargetFrameTime(100);
        for (int i = 0; i < kDead; ++i) Make(i % 10 == 0 ? Shape::Text : Shape::Reals);
        const std::vector<ZMObjectBase*> dead = m_made;
        const int64_t posted = GC_BatchesPosted();
        int steps = 0;
        while (!GC_State().sweeping && steps < 1000) {
            GC_Update(-1);
            ++steps;
        }
        ASSERT_TRUE(GC_State().sweeping);
        std::vector<ZMObjectBase*> fresh;
        int sweepSteps = 0;
        while (GC_State().sweeping && steps < 10000) {
            const std::map<const ZMObjectBase*, int> pool = PoolCounts();
            int pooled = 0;
            for (const ZMObjectBase* obj : dead) pooled += pool.count(obj) ? 1 : 0;
            EXPECT_EQ(pooled, 0) << "step " << steps;
            EXPECT_EQ(GC_BatchesPosted(), posted) << "step " << steps;
            ExpectTextCounts(2);
            fresh.push_back(Make(Shape::Reals));
            m_holder->AddObject(("fresh" + std::to_string(fresh.size())).c_str(), fresh.back(), 0);
            if (cutShort && sweepSteps == 2) break;
            GC_Update(-1);
            ++steps;
            ++sweepSteps;
            ASSERT_EQ(GC_CheckInvariants(), "") << "step " << steps;
        }
        EXPECT_GE(sweepSteps, 2) << "the sweep took several steps";
        if (cutShort) {
            GC_FreeAll();
            ExpectTextCounts(1);
            EXPECT_EQ(ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT), nullptr);
            EXPECT_EQ(GC_CheckInvariants(), "");
            break;  // the heap is gone; TearDown frees the texts
        }
        StepToCycleEnd();
        EXPECT_EQ(GC_BatchesPosted(), posted + 1);
        GC_WaitForThread();
        ExpectTextCounts(1);
        EXPECT_EQ(ExpectEachLiveOrPooledOnce(fresh), kDead);
        for (int i = 1; i <= static_cast<int>(fresh.size()); ++i)
            m_holder->AddReal(("fresh" + std::to_string(i)).c_str(), 0, 0);
        Collect(0);
        for (RefString* text : m_texts) RefString::Release(text);
        m_texts.clear();
        m_made.clear();
    }
}

}  // namespace
