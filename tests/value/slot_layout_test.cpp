// Slot blocks of instances: the layout an object learns, the block later
// instances get, the variable map that still lists every variable, and the
// collector, which finds and frees what block slots hold.
#include "engine/value/slot_layout.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/code/script_api.h"
#include "engine/memory/allocation_count.h"
#include "engine/memory/hash_map.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/property.h"
#include "engine/value/var_removal.h"
#include "engine/value/variable_names.h"
#include "tests/value/gc_fixture.h"

namespace {

constexpr int32_t kObject = 7;

class SlotLayoutTest : public GCTestBase {
protected:
    void SetUp() override {
        GCTestBase::SetUp();
        Value_ResetState();
        JS_InitObjectModel();
    }
    void TearDown() override {
        GC_FreeAll();
        Value_ResetState();
        GCTestBase::TearDown();
    }

    static CInstance* NewInstance(int32_t object = kObject) { return new CInstance(0, 0, 100001, object, false); }
    static void SetReal(ZMObjectBase* obj, const char* name, double value) { obj->AddReal(name, value, 0); }
    static double Real(ZMObjectBase* obj, const char* name) {
        const RValue* slot = obj->FindOwnVar(Id(name));
        return slot ? slot->real : -1.0;
    }
    // Ids in the variable map's order (the order every listing uses).
    static std::vector<int32_t> MapOrder(ZMObjectBase* obj) {
        std::vector<int32_t> ids;
        if (obj->m_yyvarsMap) obj->m_yyvarsMap->ForEach([&](CVarMap::Element& e) { ids.push_back(e.k); });
        return ids;
    }
};

TEST_F(SlotLayoutTest, LaterInstancesKeepLearnedVariablesInTheirBlock) {
    CInstance* first = NewInstance();
    ASSERT_EQ(first->m_slotBlockCount, ZMSlotLayout::kFirstBlockSlots) << "nothing learned yet: a block to learn into";
    SetReal(first, "hp", 3);
    SetReal(first, "speedx", 4);
    EXPECT_TRUE(first->InSlotBlock(first->FindOwnVar(Id("speedx"))));

    CInstance* second = NewInstance();
    ASSERT_EQ(second->m_slotBlockCount, 2u);
    EXPECT_EQ(second->FindOwnVar(Id("hp")), nullptr) << "a block slot is no variable until it is made";
    SetReal(second, "hp", 10);
    RValue* hp = second->FindOwnVar(Id("hp"));
    ASSERT_NE(hp, nullptr);
    EXPECT_TRUE(second->InSlotBlock(hp));
    EXPECT_EQ(second->GetVarRef(Id("hp")), hp);
    EXPECT_EQ(second->GetOrCreateVar(Id("hp")), hp);
    ASSERT_NE(second->m_yyvarsMap, nullptr);
    EXPECT_EQ(second->m_yyvarsMap->Count(), 1) << "the map lists the block's variable";
    // A variable the layout learned after the block was made, and one added by name.
    SetReal(second, "added", 5);
    RValue* added = second->FindOwnVar(Id("added"));
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(second->InSlotBlock(added));
    EXPECT_EQ(Real(second, "hp"), 10);
    EXPECT_EQ(Real(second, "added"), 5);
    EXPECT_EQ(Real(first, "hp"), 3) << "instances do not share slots";

    // A third instance has all three in its block; other objects learn their own.
    EXPECT_EQ(NewInstance()->m_slotBlockCount, 3u);
    EXPECT_EQ(NewInstance(kObject + 1)->m_slotBlockCount, ZMSlotLayout::kFirstBlockSlots);
    EXPECT_EQ(NewInstance(kObject + 1)->m_slotBlockCount, 0u) << "the second instance of an object that learned nothing";
    // An unset variable in the block is found through the map.
    RValue unset;
    RValue_InitUnset(&unset);
    second->AddRValue("hp", &unset, 0);
    EXPECT_EQ(second->FindOwnVar(Id("hp")), hp);
}

// The placed instances of a room are all made before the first Create event
// runs: those after the first join a layout that learned nothing yet and,
// once the first taught it its variables, take their block with their first
// variable, sized by what the layout holds then.
TEST_F(SlotLayoutTest, InstancesMadeBeforeTheLayoutLearnedTakeABlockWithTheirFirstVariable) {
    ZMObjectBase* global = GC_CreateRoots(0);
    CInstance* placed[3] = {NewInstance(), NewInstance(), NewInstance()};
    for (int i = 0; i < 3; ++i) global->AddObject(("placed" + std::to_string(i)).c_str(), placed[i], 0);
    ASSERT_EQ(placed[1]->m_slotBlockCount, 0u);
    ASSERT_EQ(placed[2]->m_slotBlockCount, 0u);
    // The first one's Create learns three variables.
    SetReal(placed[0], "hp", 1);
    SetReal(placed[0], "speedx", 2);
    placed[0]->AddString("label", "first", 0);
    // The second makes the learned ones in its new block, then one the layout learns after it.
    SetReal(placed[1], "hp", 10);
    ASSERT_EQ(placed[1]->m_slotBlockCount, 3u);
    placed[1]->AddString("label", "second", 0);
    SetReal(placed[1], "late", 11);
    // The third starts with a variable nobody made yet: the block holds it too.
    SetReal(placed[2], "fresh", 20);
    SetReal(placed[2], "hp", 21);
    ASSERT_EQ(placed[2]->m_slotBlockCount, 5u);

    NameSlot hp{"hp", Id("hp")};
    struct Expect {
        CInstance* inst;
        const char* name;
        bool inBlock;
    };
    for (const Expect& e : {Expect{placed[1], "hp", true}, Expect{placed[1], "label", true},
                            Expect{placed[1], "late", false}, Expect{placed[2], "fresh", true},
                            Expect{placed[2], "hp", true}}) {
        SCOPED_TRACE(e.name);
        const RValue* slot = e.inst->FindOwnVar(Id(e.name));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(e.inst->InSlotBlock(slot), e.inBlock);
        EXPECT_EQ(e.inst->GetVarRef(Id(e.name)), slot) << "the map lists the slot the block holds";
    }
    ZMObjectBase* same = NewStruct();
    for (const char* name : {"hp", "label", "late"}) SetReal(same, name, 0);
    EXPECT_EQ(MapOrder(placed[1]), MapOrder(same)) << "listed as a map without a block lists them";
    EXPECT_EQ(placed[2]->FindOwnVar(Id("speedx")), nullptr) << "a block slot is no variable until it is made";
    for (int g = 0; g < 4; ++g) Collect(g);
    EXPECT_EQ(GC_CheckInvariants(), "");
    Var(placed[2], hp) = 22;
    EXPECT_EQ(Real(placed[2], "hp"), 22);
    EXPECT_EQ(Var(placed[1], hp).get().toInt(), 10);
    EXPECT_EQ(Real(placed[1], "late"), 11);
    EXPECT_STREQ(RValue_GetStringOrEmpty(placed[1]->FindOwnVar(Id("label"))), "second");
    EXPECT_STREQ(RValue_GetStringOrEmpty(placed[0]->FindOwnVar(Id("label"))), "first");
}

TEST_F(SlotLayoutTest, VariablesListInTheSameOrderWithOrWithoutABlock) {
    const char* names[] = {"a", "zeta", "hp", "x1", "list", "m", "name", "q9", "dir", "k"};
    CInstance* learner = NewInstance();
    for (const char* name : names) SetReal(learner, name, 1);
    CInstance* withBlock = NewInstance();
    ASSERT_EQ(withBlock->m_slotBlockCount, 10u);
    SlotLayout_RetireAll();
    NewInstance();  // the first instance of the new layout, which gets a block
    CInstance* without = NewInstance();
    ZMObjectBase* grown = NewStruct();
    // The same members set in another order than they were learned.
    for (int i = 9; i >= 0; --i) {
        SetReal(withBlock, names[i], i);
        SetReal(without, names[i], i);
        SetReal(grown, names[i], i);
    }
    EXPECT_EQ(without->m_slotBlock, nullptr);
    EXPECT_EQ(MapOrder(withBlock), MapOrder(without));
    EXPECT_EQ(MapOrder(withBlock), MapOrder(grown)) << "a struct grown member by member lists the same order";
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Real(withBlock, names[i]), i);
}

// An instance of an object whose layout has learned many variables gets its
// variable map in one block, sized for that many, and grows within it. Its
// listing must stay the order of a map grown block by block (a struct's, an
// instance's of an object with no layout yet): through members set in
// another order, members removed and set again, and members the layout has
// not learned. 200 members take the rebuild's gathering past its stack part.
TEST_F(SlotLayoutTest, AMapGrownInItsOneBlockListsTheOrderOfOneGrownBlockByBlock) {
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) names.push_back("member" + std::to_string(i * 37 % 211));
    CInstance* learner = NewInstance();
    for (const std::string& name : names) SetReal(learner, name.c_str(), 1);

    CInstance* sized = NewInstance();
    ZMObjectBase* grown = NewStruct();
    auto setBoth = [&](const std::string& name, double value) {
        SetReal(sized, name.c_str(), value);
        SetReal(grown, name.c_str(), value);
    };
    auto removeBoth = [&](const std::string& name) {
        for (ZMObjectBase* obj : {static_cast<ZMObjectBase*>(sized), grown}) {
            RValue* slot = obj->FindOwnVar(Id(name.c_str()));
            ASSERT_NE(slot, nullptr) << name;
            ASSERT_TRUE(obj->m_yyvarsMap->Remove(Id(name.c_str())));
            obj->ReleaseVarSlot(slot, nullptr);
        }
    };
    for (int i = 199; i >= 0; i -= 2) setBoth(names[static_cast<size_t>(i)], i);
    ASSERT_NE(sized->m_yyvarsMap, nullptr);
    const CVarMap::Element* block = sized->m_yyvarsMap->Entries();
    EXPECT_EQ(sized->m_yyvarsMap->StorageCapacity(), CVarMap::CapacityAfter(200));
    EXPECT_EQ(MapOrder(sized), MapOrder(grown));
    for (int i = 0; i < 200; i += 2) setBoth(names[static_cast<size_t>(i)], i);
    EXPECT_EQ(MapOrder(sized), MapOrder(grown));
    for (int i = 0; i < 200; i += 3) removeBoth(names[static_cast<size_t>(i)]);
    EXPECT_EQ(MapOrder(sized), MapOrder(grown));
    for (int i = 0; i < 200; i += 6) setBoth(names[static_cast<size_t>(i)], -i);
    for (int i = 0; i < 40; ++i) setBoth("unlearned" + std::to_string(i), i);
    EXPECT_EQ(MapOrder(sized), MapOrder(grown));
    EXPECT_EQ(sized->m_yyvarsMap->Capacity(), grown->m_yyvarsMap->Capacity());
    EXPECT_EQ(sized->m_yyvarsMap->Entries(), block) << "all of it within the one block";
    for (int i = 0; i < 200; ++i) {
        const double expected = i % 6 == 0 ? -i : (i % 3 == 0 ? -1.0 : i);
        EXPECT_EQ(Real(sized, names[static_cast<size_t>(i)].c_str()), expected) << names[static_cast<size_t>(i)];
    }
}

// A freed instance leaves its map's entry block and its slot block for the
// next instance of its object, which then asks the heap for nothing. The
// reused entry block still holds the freed map's entries past the first
// capacity: the new map must list its variables in the order a fresh map
// gives, through growth within the block.
TEST_F(SlotLayoutTest, AFreedInstancesStorageServesTheNextInTheOrderOfAFreshMap) {
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i) names.push_back("field" + std::to_string(i * 7 % 61));
    CInstance* learner = NewInstance();
    for (const std::string& name : names) SetReal(learner, name.c_str(), 1);
    GC_CreateRoots(0)->AddObject("learner", learner, 0);
    for (bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        GC_SetThreadedRelease(threaded);
        CInstance* freed = NewInstance();
        for (const std::string& name : names) SetReal(freed, name.c_str(), 2);
        ASSERT_EQ(freed->m_slotBlockCount, 60u);
        const void* entries = freed->m_yyvarsMap->Entries();
        const RValue* block = freed->m_slotBlock;
        Collect(0);
        GC_ReclaimFreed();

        const int64_t allocations = MemoryManager_AllocationCount();
        CInstance* next = NewInstance();
        ZMObjectBase* fresh = NewStruct();
        // Another order than the freed instance's, and only some of them.
        for (int i = 59; i >= 0; i -= 2) SetReal(next, names[static_cast<size_t>(i)].c_str(), i);
        EXPECT_EQ(MemoryManager_AllocationCount() - allocations, 0);
        for (int i = 59; i >= 0; i -= 2) SetReal(fresh, names[static_cast<size_t>(i)].c_str(), i);
        EXPECT_EQ(next->m_yyvarsMap->Entries(), entries) << "the freed map's block";
        EXPECT_EQ(next->m_slotBlock, block) << "the freed slot block";
        EXPECT_EQ(MapOrder(next), MapOrder(fresh));
        for (int i = 59; i >= 0; i -= 2) EXPECT_EQ(Real(next, names[static_cast<size_t>(i)].c_str()), i);
        EXPECT_EQ(next->FindOwnVar(Id(names[0].c_str())), nullptr) << "nothing of the freed instance's";
        Collect(0);
        GC_ReclaimFreed();
    }
}

TEST_F(SlotLayoutTest, TheCollectorFindsValuesHeldOnlyInBlockSlots) {
    ZMObjectBase* global = GC_CreateRoots(0);
    SetReal(NewInstance(), "held", 0);
    CInstance* holder = NewInstance();
    ASSERT_EQ(holder->m_slotBlockCount, 1u);
    global->AddObject("holder", holder, 0);
    ZMObjectBase* held = NewStruct();
    holder->AddObject("held", held, 0);
    ASSERT_TRUE(holder->InSlotBlock(holder->FindOwnVar(Id("held"))));
    for (int g = 0; g < 4; ++g) Collect(g);
    EXPECT_EQ(GC_SlotObject(held->m_slot), held) << "kept alive by the block slot alone";
    // Dropped from the block: freed by the next collection of its generation.
    RValue undefined;
    RValue_InitUndefined(&undefined);
    holder->AddRValue("held", &undefined, 0);
    const int32_t heldSlot = held->m_slot;
    const int32_t gen = held->m_GCgen;
    Collect(gen);
    EXPECT_NE(GC_SlotObject(heldSlot), held);
}

// Dead instances whose blocks hold strings, arrays and structs are freed on
// the collector thread and on the main thread without leaks (the sanitizer
// build checks) and without touching a freed block.
TEST_F(SlotLayoutTest, DeadInstancesWithBlocksAreFreedOnEitherPath) {
    for (bool threaded : {false, true}) {
        GC_SetThreadedRelease(threaded);
        GC_CreateRoots(0);
        CInstance* learner = NewInstance();
        learner->AddString("label", "learn", 0);
        for (int i = 0; i < 20; ++i) {
            CInstance* inst = NewInstance();
            ASSERT_GE(inst->m_slotBlockCount, 1u);
            inst->AddString("label", "text held by a block slot", 0);
            RValue array;
            array.arr = Array_Create();
            array.flags = 0;
            array.kind = VALUE_ARRAY;
            inst->AddRValue("list", &array, 0);
            RValue_Free(&array);
            inst->AddObject("box", NewStruct(), 0);
            inst->AddString("late", "a pool slot", 0);
        }
        Collect(0);
        GC_WaitForThread();
        GC_ReclaimFreed();
        EXPECT_EQ(GC_CheckInvariants(), "");
        GC_FreeAll();
        SlotLayout_RetireAll();
    }
    EXPECT_EQ(SlotLayout_LiveCount(), 0) << "every layout went with its last instance";
}

// The global object's form: a layout of a whole id range, attached to an
// object that already has variables, which keep their own slots.
TEST_F(SlotLayoutTest, ADenseLayoutJoinsAnObjectThatHasVariables) {
    ZMObjectBase* global = GC_CreateRoots(0);
    SetReal(global, "before", 1);
    RValue* before = global->FindOwnVar(Id("before"));
    const int32_t lastId = Id("after");
    ZMSlotLayout* layout = SlotLayout_NewDense(kVariableUserIdBase, static_cast<uint32_t>(lastId - kVariableUserIdBase + 1));
    global->AttachSlotLayout(layout);
    layout->Release();
    ASSERT_EQ(global->m_slotBlockCount, static_cast<uint32_t>(lastId - kVariableUserIdBase + 1));
    EXPECT_EQ(global->FindOwnVar(Id("before")), before) << "an existing variable keeps its slot";
    EXPECT_FALSE(global->InSlotBlock(before));
    SetReal(global, "before", 2);
    EXPECT_EQ(Real(global, "before"), 2);
    SetReal(global, "after", 3);
    EXPECT_TRUE(global->InSlotBlock(global->FindOwnVar(lastId)));
    EXPECT_EQ(Real(global, "after"), 3);
    ZMSlotLayout* none = SlotLayout_NewDense(-1, 5);
    EXPECT_EQ(none->Count(), 0u) << "no ids below 0";
    none->Release();
}

// A first store makes a variable the block covers in its block slot with
// one map entry, however it comes: compiled code's stores (a number, a
// text, an element of an array it makes) and the by-name setters, for a new
// name, one set before, one made unset (still listed), one removed and set
// again, and one the block does not cover. The instance lists the order,
// count and values of a struct given the same stores, and every look-up
// finds the slot the store used.
TEST_F(SlotLayoutTest, FirstStoresMakeBlockVariablesAsTheMapListsThem) {
    GC_CreateRoots(0);
    const char* learned[] = {"hp", "speed", "label", "dir", "gone", "blank", "cells"};
    CInstance* learner = NewInstance();
    for (const char* name : learned) SetReal(learner, name, 1);
    CInstance* inst = NewInstance();
    ZMObjectBase* plain = NewStruct();
    GC_GetGlobalObject()->AddObject("inst", inst, 0);
    GC_GetGlobalObject()->AddObject("plain", plain, 0);
    ASSERT_EQ(inst->m_slotBlockCount, 7u);

    enum class Op { Number, Text, Element, ByName, MakeUnset, Remove };
    struct Step {
        const char* name;
        Op op;
        double value;
        bool inBlock;  // where the instance's variable is afterwards
    };
    const Step steps[] = {
        {"hp", Op::Number, 1, true},       // new
        {"hp", Op::Number, 2, true},       // set before
        {"label", Op::Text, 0, true},      // new, a counted value
        {"label", Op::Number, 3, true},    // a number over the text
        {"blank", Op::MakeUnset, 0, true}, // listed, unset
        {"blank", Op::Number, 4, true},    // set where it is listed
        {"gone", Op::ByName, 5, true},
        {"gone", Op::Remove, 0, false},
        {"gone", Op::Number, 6, true},     // back in its block slot
        {"cells", Op::Element, 7, true},   // made by storing an element
        {"later", Op::Number, 8, false},   // learned after the block was made
        {"speed", Op::ByName, 9, true},
        {"dir", Op::Text, 0, true},
    };
    std::vector<NameSlot> slots;
    slots.reserve(std::size(steps));
    for (const Step& step : steps) slots.push_back(NameSlot{step.name, Id(step.name)});
    for (size_t k = 0; k < std::size(steps); ++k) {
        const Step& step = steps[k];
        SCOPED_TRACE(std::string(step.name) + " step " + std::to_string(k));
        const NameSlot& slot = slots[k];
        for (ZMObjectBase* holder : {static_cast<ZMObjectBase*>(inst), plain}) {
            switch (step.op) {
                case Op::Number: Var(holder, slot) = step.value; break;
                case Op::Text: Var(holder, slot) = CValue("some text"); break;
                case Op::Element: Var(holder, slot)[2] = step.value; break;
                case Op::ByName: SetReal(holder, step.name, step.value); break;
                case Op::MakeUnset: {
                    RValue unset;
                    RValue_InitUnset(&unset);
                    holder->AddRValue(step.name, &unset, 0);
                    break;
                }
                case Op::Remove: ASSERT_TRUE(ZMObjectBase_RemoveVar(holder, slot.id)); break;
            }
        }
        ASSERT_EQ(inst->m_yyvarsMap->Count(), plain->m_yyvarsMap->Count());
        ASSERT_EQ(MapOrder(inst), MapOrder(plain));
        RValue* made = inst->FindOwnVar(slot.id);
        if (step.op == Op::Remove) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(inst->InSlotBlock(made), step.inBlock);
        EXPECT_EQ(inst->GetOrCreateVar(slot.id), made);
        EXPECT_EQ(*inst->m_yyvarsMap->FindValue(slot.id), made) << "the map lists the slot the store used";
        if (step.op == Op::MakeUnset) {
            EXPECT_EQ(RValue_Kind(made), VALUE_UNSET);
            continue;
        }
        const CValue got = Var(inst, slot).get();
        const CValue want = Var(plain, slot).get();
        if (step.op == Op::Element) {
            // Arrays compare by identity: compare what they hold.
            EXPECT_EQ(got.length(), 3);
            EXPECT_EQ(got.length(), want.length());
            EXPECT_EQ(got[2].toInt(), 7);
            EXPECT_TRUE(got[0] == want[0]);
        } else {
            EXPECT_TRUE(got == want);
        }
    }
    for (int g = 0; g < 4; ++g) Collect(g);
    EXPECT_EQ(std::string(Var(inst, slots[12]).get().text()), "some text") << "the collector kept the block's text";

    // A variable with a slot of its own from before its object had a layout
    // keeps that slot through stores where the block would hold it.
    ZMObjectBase* global = GC_GetGlobalObject();
    const NameSlot before{"before", Id("before")};
    Var(global, before) = CValue("old");
    RValue* own = global->FindOwnVar(before.id);
    const int32_t lastId = Id("afterwards");
    ZMSlotLayout* layout = SlotLayout_NewDense(before.id, static_cast<uint32_t>(lastId - before.id + 1));
    global->AttachSlotLayout(layout);
    layout->Release();
    ASSERT_GT(global->m_slotBlockCount, 0u);
    const int32_t count = global->m_yyvarsMap->Count();
    Var(global, before) = 2;
    SetReal(global, "before", 3);
    EXPECT_EQ(global->FindOwnVar(before.id), own);
    EXPECT_EQ(global->GetOrCreateVar(before.id), own);
    EXPECT_FALSE(global->InSlotBlock(own));
    EXPECT_EQ(own->real, 3);
    EXPECT_EQ(global->m_yyvarsMap->Count(), count);
}

// Compiled code reaches block slots through the index its name slot
// remembers: one name slot serves instances of objects whose layouts hold
// the variable at the same index, at another index, or not at all, and a
// slot linked to another id; reads, writes, strings and structs (the
// collector's barrier) come out as through the variable map.
TEST_F(SlotLayoutTest, CompiledCodeReachesBlockSlotsThroughTheRememberedIndex) {
    GC_CreateRoots(0);
    NameSlot hp{"hp", Id("hp")};
    NameSlot label{"label", Id("label")};
    // Object A learns hp at 0, object B at 1, object C never.
    CInstance* learnA = NewInstance(kObject);
    SetReal(learnA, "hp", 1);
    SetReal(learnA, "label", 1);
    CInstance* learnB = NewInstance(kObject + 1);
    SetReal(learnB, "label", 1);
    SetReal(learnB, "hp", 1);
    CInstance* a = NewInstance(kObject);
    CInstance* b = NewInstance(kObject + 1);
    CInstance* c = NewInstance(kObject + 2);
    ASSERT_EQ(a->m_slotBlockCount, 2u);
    ASSERT_EQ(b->m_slotBlockCount, 2u);
    for (int round = 0; round < 2; ++round) {
        for (CInstance* inst : {a, b, c, learnA}) {
            Var(inst, hp) = 10 + round;
            EXPECT_EQ(Var(inst, hp).get().toInt(), 10 + round);
            EXPECT_EQ(Real(inst, "hp"), 10 + round) << "the map finds what the name slot wrote";
        }
    }
    EXPECT_TRUE(a->InSlotBlock(a->FindOwnVar(Id("hp"))));
    EXPECT_TRUE(b->InSlotBlock(b->FindOwnVar(Id("hp"))));
    EXPECT_EQ(Real(b, "label"), -1.0) << "b's label, at hp's index in a's layout, was not touched";
    Var(a, hp) += 5;
    EXPECT_EQ(Real(a, "hp"), 16);

    // A string and a struct in a block slot, then numbers over them.
    Var(b, label) = CValue("text in a block slot");
    EXPECT_EQ(std::string(Var(b, label).get().text()), "text in a block slot");
    CValue box = Struct_New();
    ZMObjectBase* held = box.object();
    Var(b, label) = box;
    box = CValue();
    ZMObjectBase* global = GC_GetGlobalObject();
    const char* holders[] = {"h0", "h1", "h2", "h3", "h4"};
    int next = 0;
    for (CInstance* inst : {a, b, c, learnA, learnB}) global->AddObject(holders[next++], inst, 0);
    for (int g = 0; g < 4; ++g) Collect(g);
    EXPECT_EQ(GC_SlotObject(held->m_slot), held) << "kept alive by the block slot the name slot wrote";
    Var(b, label) = 3;
    EXPECT_EQ(Var(b, label).get().toInt(), 3);

    // Linked to another id (a new data file): the remembered index is checked
    // against the id, never trusted.
    Var(a, label) = 1;
    hp.id = Id("label");
    EXPECT_EQ(Var(a, hp).get().toInt(), 1) << "a's label";
    hp.id = Id("hp");
    EXPECT_EQ(Var(a, hp).get().toInt(), 16);
    // An unset block slot still reads as not set.
    RValue unset;
    RValue_InitUnset(&unset);
    a->AddRValue("label", &unset, 0);
    EXPECT_NE(ReportOf([&] { (void)Var(a, label).get(); }).find("not set before reading it"), std::string::npos);
}

int g_propertyReads = 0;
void CountedGetter(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    ++g_propertyReads;
    RValue_InitReal(result, 42);
}

// Counted values in block slots read as through the variable map: a struct
// and a string come back as they are (the remembered index found or not), a
// property runs its getter.
TEST_F(SlotLayoutTest, CompiledReadsOfCountedBlockValuesMatchTheMap) {
    GC_CreateRoots(0);
    NameSlot box{"box", Id("box")};
    NameSlot prop{"prop", Id("prop")};
    CInstance* learnA = NewInstance(kObject);
    SetReal(learnA, "box", 1);
    SetReal(learnA, "prop", 1);
    CInstance* learnB = NewInstance(kObject + 1);
    SetReal(learnB, "prop", 1);
    SetReal(learnB, "box", 1);
    CInstance* a = NewInstance(kObject);
    CInstance* b = NewInstance(kObject + 1);
    ZMObjectBase* global = GC_GetGlobalObject();
    global->AddObject("ha", a, 0);
    global->AddObject("hb", b, 0);
    global->AddObject("hla", learnA, 0);
    global->AddObject("hlb", learnB, 0);
    CValue made = Struct_New();
    ZMObjectBase* held = made.object();
    Var(a, box) = made;
    Var(b, box) = CValue("text");
    made = CValue();
    RValue property;
    property.obj = Property_Create(nullptr, CountedGetter, nullptr);
    property.flags = 0;
    property.kind = VALUE_OBJECT;
    a->AddRValue("prop", &property, 0);
    b->AddRValue("prop", &property, 0);
    ASSERT_TRUE(a->InSlotBlock(a->FindOwnVar(Id("prop"))));
    ASSERT_TRUE(b->InSlotBlock(b->FindOwnVar(Id("box"))));
    g_propertyReads = 0;
    // Alternating holders: the remembered index is right for one of them only.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Var(a, box).get().object(), held);
        EXPECT_EQ(std::string(Var(b, box).get().text()), "text");
        EXPECT_EQ(Var(a, prop).get().toInt(), 42);
        EXPECT_EQ(Var(b, prop).get().toInt(), 42);
    }
    EXPECT_EQ(g_propertyReads, 6);
    for (int g = 0; g < 4; ++g) Collect(g);
    EXPECT_EQ(GC_SlotObject(held->m_slot), held);
    EXPECT_EQ(Var(a, box).get().object(), held);
}

// Counted values read and stored off the inline paths (a string, for an
// instance made after its object's layout learned the variable and for the
// first instance of an object) are counted once for each copy: a read gives
// its copy to the reader, a store takes its own, and a store of the
// variable's own value changes nothing.
TEST_F(SlotLayoutTest, CountedValuesReadAndStoredOutOfLineKeepTheirCount) {
    GC_CreateRoots(0);
    NameSlot label{"label", Id("label")};
    CInstance* learn = NewInstance(kObject);
    SetReal(learn, "label", 1);
    CInstance* inBlock = NewInstance(kObject);
    CInstance* first = NewInstance(kObject + 2);
    ZMObjectBase* global = GC_GetGlobalObject();
    global->AddObject("hl", learn, 0);
    global->AddObject("hb", inBlock, 0);
    global->AddObject("hf", first, 0);
    CValue text("kept");
    const RefString* record = text.raw()->str;
    const int32_t start = record->m_refCount;
    for (CInstance* holder : {inBlock, first}) {
        Var(holder, label) = text;
        EXPECT_EQ(record->m_refCount, start + 1);
        for (int i = 0; i < 3; ++i) {
            const CValue read = Var(holder, label).get();
            EXPECT_EQ(read.raw()->str, record);
            EXPECT_EQ(record->m_refCount, start + 2);
        }
        Var(holder, label) = Var(holder, label).get();
        EXPECT_EQ(record->m_refCount, start + 1);
        EXPECT_TRUE(Var(holder, label) == "kept");
        Var(holder, label) = 5;
        EXPECT_EQ(record->m_refCount, start);
        EXPECT_EQ(Var(holder, label).get().toInt(), 5);
    }
    EXPECT_TRUE(inBlock->InSlotBlock(inBlock->FindOwnVar(Id("label"))));
}

// A number stored off the inline path lands where the general store puts
// it: over a counted value in the holder's block (released), into a
// variable the holder's block does not hold (made as an own variable), and
// through an unresolved name nowhere (reported).
TEST_F(SlotLayoutTest, NumbersStoredOffTheInlinePathReachTheVariableTheyName) {
    GC_CreateRoots(0);
    NameSlot label{"label", Id("label")};
    NameSlot fresh{"fresh", Id("fresh")};
    NameSlot unresolved{"nowhere", -1};
    CInstance* learn = NewInstance(kObject);
    SetReal(learn, "label", 1);
    CInstance* inBlock = NewInstance(kObject);
    ZMObjectBase* global = GC_GetGlobalObject();
    global->AddObject("hl", learn, 0);
    global->AddObject("hb", inBlock, 0);
    CValue text("counted");
    const int32_t start = text.raw()->str->m_refCount;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Var(inBlock, label) = text;
        EXPECT_EQ(text.raw()->str->m_refCount, start + 1);
        Var(inBlock, label) = 2.5;
        EXPECT_EQ(text.raw()->str->m_refCount, start);
        EXPECT_EQ(Var(inBlock, label).get().real(), 2.5);
        EXPECT_TRUE(inBlock->InSlotBlock(inBlock->FindOwnVar(Id("label"))));

        Var(inBlock, fresh) = 7 + round;
        ASSERT_NE(inBlock->FindOwnVar(Id("fresh")), nullptr);
        EXPECT_EQ(inBlock->FindOwnVar(Id("fresh"))->real, 7 + round);
        EXPECT_EQ(Var(inBlock, fresh).get().real(), 7 + round);

        EXPECT_EQ(ReportOf([&] { Var(inBlock, unresolved) = 3; }),
                  "Variable " + std::string(inBlock->m_class ? inBlock->m_class : "<unknown_object>") +
                      ".nowhere(-1, -2147483648) cannot be resolved.");
    }
}

// A variable compared with a text (global.dialog != "") answers as its read
// value does: a string in a block slot is compared where it lies, and any
// other value, a struct's variable, an unset one and a property take the
// read.
TEST_F(SlotLayoutTest, VariablesComparedWithATextAnswerAsTheirReadValue) {
    GC_CreateRoots(0);
    NameSlot said{"said", Id("said")};
    CInstance* learn = NewInstance(kObject);
    SetReal(learn, "said", 1);
    CInstance* inBlock = NewInstance(kObject);
    CValue box = Struct_New();
    ZMObjectBase* inStruct = box.object();
    ZMObjectBase* global = GC_GetGlobalObject();
    global->AddObject("hl", learn, 0);
    global->AddObject("hb", inBlock, 0);
    global->AddObject("hs", inStruct, 0);
    RValue property;
    property.obj = Property_Create(nullptr, CountedGetter, nullptr);
    property.flags = 0;
    property.kind = VALUE_OBJECT;
    const std::vector<std::pair<const char*, CValue>> values = {
        {"empty", CValue("")}, {"text", CValue("text")}, {"longer", CValue("text and more")},
        {"zero", CValue(0)},   {"undefined", CValue()},  {"struct", Struct_New()}};
    for (ZMObjectBase* holder : {static_cast<ZMObjectBase*>(inBlock), inStruct}) {
        for (const auto& [what, value] : values) {
            Var(holder, said) = value;
            if (holder == inBlock && value.isString()) {
                ASSERT_TRUE(inBlock->InSlotBlock(inBlock->FindOwnVar(Id("said"))));
            }
            for (const char* text : {"", "text", "tex", "text and more"}) {
                SCOPED_TRACE(testing::Message() << what << " against \"" << text << "\"");
                const CValue read = Var(holder, said).get();
                EXPECT_EQ(Var(holder, said) == text, read == CValue(text));
                EXPECT_EQ(Var(holder, said) != text, read != CValue(text));
            }
        }
    }
    Var(inBlock, said) = CValue("");
    EXPECT_TRUE(Var(inBlock, said) == "");
    EXPECT_FALSE(Var(inBlock, said) != "");
    Var(inBlock, said) = CValue("hello");
    EXPECT_TRUE(Var(inBlock, said) != "");
    // A property runs its getter; an unset variable is reported as by a read.
    inBlock->AddRValue("said", &property, 0);
    g_propertyReads = 0;
    EXPECT_TRUE(Var(inBlock, said) != "");
    EXPECT_EQ(g_propertyReads, 1);
    RValue unset;
    RValue_InitUnset(&unset);
    inBlock->AddRValue("said", &unset, 0);
    EXPECT_NE(ReportOf([&] { (void)(Var(inBlock, said) == ""); }).find("not set before reading it"), std::string::npos);
}

// A first instance's block is larger than what its layout has learned. A
// remembered index among those spare slots (left by another layout, or
// kept by a name linked again to no variable) is never taken for the
// variable: reads answer as the variable map does, a store makes the
// variable where the layout learns it, and a name of no variable is
// reported without touching the block.
TEST_F(SlotLayoutTest, RememberedIndicesPastWhatTheLayoutLearnedAreNotTrusted) {
    GC_CreateRoots(0);
    CInstance* first = NewInstance(kObject + 3);
    ASSERT_EQ(first->m_slotBlockCount, ZMSlotLayout::kFirstBlockSlots);
    GC_GetGlobalObject()->AddObject("hf", first, 0);
    SetReal(first, "hp", 4);
    ASSERT_EQ(first->FindOwnVar(Id("hp")), &first->m_slotBlock[0]);

    NameSlot later{"later", Id("later")};
    NameSlot unlinked{"unlinked", -1};
    // In order: `later` is made by the first case's store.
    struct Case {
        const char* what;
        NameSlot* slot;
        int32_t remembered;
        const char* readReport;  // null: reads 9
    };
    const Case cases[] = {
        {"a spare index", &later, 5, "not set before reading it"},
        {"the last spare index", &later, static_cast<int32_t>(ZMSlotLayout::kFirstBlockSlots) - 1, nullptr},
        {"an unlinked name at a spare index", &unlinked, 7, "cannot be resolved"},
        {"an unlinked name at a learned index", &unlinked, 0, "cannot be resolved"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.slot->blockIndex = c.remembered;
        const bool linked = c.slot->id >= 0;
        CValue value;
        const std::string read = ReportOf([&] { value = Var(first, *c.slot).get(); });
        if (c.readReport != nullptr) {
            EXPECT_NE(read.find(c.readReport), std::string::npos) << read;
        } else {
            EXPECT_EQ(read, "");
            EXPECT_EQ(value.toInt(), 9);
        }
        c.slot->blockIndex = c.remembered;
        const std::string stored = ReportOf([&] { Var(first, *c.slot) = 9; });
        EXPECT_EQ(stored.empty(), linked) << stored;
        for (uint32_t i = 1; i < first->m_slotBlockCount; ++i) {
            if (first->m_slotBlock + i == first->FindOwnVar(Id("later"))) continue;
            EXPECT_EQ(RValue_Kind(&first->m_slotBlock[i]), VALUE_UNSET) << "block slot " << i;
        }
        EXPECT_EQ(Real(first, "hp"), 4);
    }
    // The store made `later` in the slot its layout learned for it, the next
    // after hp, and reads find it there.
    EXPECT_EQ(first->FindOwnVar(Id("later")), &first->m_slotBlock[1]);
    later.blockIndex = 5;
    EXPECT_EQ(Var(first, later).get().toInt(), 9);
    EXPECT_EQ(later.blockIndex, 1);
    Var(first, later) += 1;
    EXPECT_EQ(Real(first, "later"), 10);
}

TEST_F(SlotLayoutTest, LayoutsStopLearningWhenFull) {
    ZMSlotLayout* layout = SlotLayout_ForObject(kObject);
    ASSERT_NE(layout, nullptr);
    for (uint32_t i = 0; i < ZMSlotLayout::kMaxSlots; ++i)
        EXPECT_EQ(layout->Learn(100000 + 3 * static_cast<int32_t>(i)), static_cast<int32_t>(i));
    EXPECT_EQ(layout->Learn(99), -1);
    EXPECT_EQ(layout->Learn(100000 + 3 * 17), 17) << "a learned id keeps its index";
    EXPECT_EQ(layout->IndexOf(100001), -1);
    EXPECT_EQ(layout->Learn(-5), -1);
    EXPECT_EQ(SlotLayout_ForObject(-1), nullptr);
    EXPECT_EQ(SlotLayout_ForObject(1 << 20), nullptr);
}

}  // namespace
