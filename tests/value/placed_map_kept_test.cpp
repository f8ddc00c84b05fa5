// A struct whose members were placed at once keeps their map through its
// pool: the same steps run with the kept maps and with every map emptied
// give the same members, entries, slots, pool, batches and texts.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/memory/hash_map.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/var_removal.h"
#include "tests/value/gc_fixture.h"

namespace placed_map_kept {

// Members placed as a constructor that only stores its arguments places
// them: their ids, the entries inserting them in order into an empty map of
// the first capacity gives them, and their stored hashes.
struct Placement {
    std::vector<int32_t> ids;
    std::vector<uint8_t> at;
    std::vector<uint32_t> hashes;
};

Placement PlacementOf(const std::vector<const char*>& names) {
    Placement p;
    CVarMap scratch(CVarMap::kDefaultCapacity);
    for (const char* name : names) {
        const int32_t id = Variable_GetId(nullptr, name);
        p.ids.push_back(id);
        p.hashes.push_back(CVarMap::StoredHash(id));
        scratch.Insert(id, nullptr);
    }
    for (const int32_t id : p.ids) p.at.push_back(static_cast<uint8_t>(scratch.Find(id) - scratch.Entries()));
    return p;
}

bool Place(ZMObjectBase* obj, const Placement& p, const std::vector<RValue>& values) {
    return obj->AddPlacedMembers(static_cast<int32_t>(p.ids.size()), p.ids.data(), CVarMap::kDefaultCapacity,
                                 p.at.data(), p.hashes.data(), values.data());
}

RValue Real(double v) {
    RValue r;
    r.real = v;
    r.flags = 0;
    r.kind = VALUE_REAL;
    return r;
}

class PlacedMapKeptTest : public GCTestBase {
protected:
    void TearDown() override {
        Value_State().pools.keepPlacedMaps = true;
        GCTestBase::TearDown();
    }
};

// What happens to the placed structs before they die (a text or an array
// stored over a member, with the test's own reference to it).
enum class Before { Nothing, MemberAdded, MemberRemoved, TextStored, ArrayStored, RemovedAndAdded };
// How they die and are freed: the sweep's own free (threaded release, no
// thread), the sweep recycling them (no threaded release), the collector
// thread's batch.
enum class FreedBy { SweepItself, Recycled, Thread };
// How the structs are taken again from the pool.
enum class Then { SamePlacement, OtherMembers, SameMembersReordered, FewerMembers, MemberByName, Nothing };

struct Case {
    const char* name;
    Before before;
    FreedBy freedBy;
    Then then;
    bool kept;  // whether the dead structs keep their maps (with keeping on)
};

const std::vector<const char*> kMembers = {"a", "b", "c", "d"};

// Runs a case and describes everything it can see: the batches posted, the
// pool's order, each text's count after each step, the heap check, and the
// members of each struct taken again and of the held ones (names, values,
// entries, block slots, counts and capacities) in map order.
std::string RunCase(const Case& c, bool keep, std::vector<bool>* keptSeen) {
    Value_State().pools.keepPlacedMaps = keep;
    ZMObjectBase_FreePools();
    GC_SetThreadedRelease(c.freedBy != FreedBy::Recycled);
    if (c.freedBy == FreedBy::Thread) GC_StartThread();
    std::ostringstream out;
    ZMObjectBase* global = GC_CreateRoots(0);
    ZMObjectBase* holder = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    global->AddObject("holder", holder, 0);
    const Placement placed = PlacementOf(kMembers);
    std::vector<ZMObjectBase*> made;
    std::vector<RefString*> texts;
    std::vector<RefArray*> arrays;
    constexpr int kMade = 6;
    constexpr int kHeld = 2;
    for (int i = 0; i < kMade; ++i) {
        ZMObjectBase* obj = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
        std::vector<RValue> values;
        for (int m = 0; m < 4; ++m) values.push_back(Real(10 * i + m));
        EXPECT_TRUE(Place(obj, placed, values));
        switch (c.before) {
            case Before::Nothing:
                break;
            case Before::MemberAdded:
                obj->AddReal("e", 5, 0);
                break;
            case Before::MemberRemoved:
                ZMObjectBase_RemoveVar(obj, Variable_GetId(nullptr, "b"));
                break;
            case Before::TextStored: {
                obj->AddString("c", "a member text", 0);
                RefString* text = ZMObjectBase_FindVarByName(obj, "c")->str;
                text->AddRef();
                texts.push_back(text);
                break;
            }
            case Before::ArrayStored: {
                RValue array;
                RValue_InitUndefined(&array);
                arrays.push_back(RValue_SetNewArray(&array, 2));
                obj->AddRValue("b", &array, 0);
                // The roots hold it (and so its wrapper) for the test.
                global->AddRValue(("array" + std::to_string(i)).c_str(), &array, 0);
                RValue_Free(&array);
                break;
            }
            case Before::RemovedAndAdded:
                ZMObjectBase_RemoveVar(obj, Variable_GetId(nullptr, "b"));
                obj->AddReal("b", 6, 0);
                break;
        }
        if (i < kHeld) holder->AddObject(("held" + std::to_string(i)).c_str(), obj, 0);
        made.push_back(obj);
    }
    auto indexOf = [&made](const ZMObjectBase* obj) {
        for (size_t i = 0; i < made.size(); ++i)
            if (made[i] == obj) return static_cast<int>(i);
        return -1;
    };
    auto textCounts = [&]() {
        out << " texts";
        for (RefString* text : texts) out << ' ' << text->m_refCount.load();
        out << " arrays";
        for (RefArray* array : arrays) out << ' ' << array->m_refCount;
    };
    auto members = [&](const ZMObjectBase* obj) {
        // (No map and an empty one are alike to everything that reads them.)
        const CVarMap* map = obj->m_yyvarsMap;
        out << " [";
        if (map != nullptr && map->Count() != 0) {
            out << map->Count() << '/' << map->Capacity() << " used " << obj->m_memberSlotsUsed << ':';
            map->ForEach([&](const CVarMap::Element& e) {
                out << ' ' << Variable_GetName(nullptr, e.k) << '@' << (&e - map->Entries());
                if (obj->InMemberBlock(e.v)) out << "#" << (e.v - obj->m_memberSlots);
                out << '=' << (RValue_Kind(e.v) == VALUE_REAL ? std::to_string(e.v->real) : "other");
            });
        }
        out << ']';
    };

    const int64_t posted = GC_BatchesPosted();
    GC_Update(0);
    out << "batches " << GC_BatchesPosted() - posted;
    textCounts();
    GC_WaitForThread();
    out << " heap '" << GC_CheckInvariants() << "' pool";
    for (const ZMObjectBase* obj = ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT); obj != nullptr; obj = obj->m_pNext) {
        out << ' ' << indexOf(obj);
        if (indexOf(obj) >= 0) keptSeen->push_back(obj->m_keptMap != nullptr);
    }
    textCounts();

    const Placement other = PlacementOf({"p", "q", "r"});
    const Placement reordered = PlacementOf({"b", "a", "c", "d"});
    const Placement fewer = PlacementOf({"a", "b", "c"});
    std::vector<ZMObjectBase*> again;
    for (int i = 0; i < kMade - kHeld; ++i) {
        ZMObjectBase* obj = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
        again.push_back(obj);
        out << "\nagain " << indexOf(obj);
        members(obj);
        std::vector<RValue> values;
        for (int m = 0; m < 4; ++m) values.push_back(Real(100 + 10 * i + m));
        switch (c.then) {
            case Then::SamePlacement:
                out << " placed " << Place(obj, placed, values);
                break;
            case Then::OtherMembers:
                out << " placed " << Place(obj, other, values);
                break;
            case Then::SameMembersReordered:
                out << " placed " << Place(obj, reordered, values);
                break;
            case Then::FewerMembers:
                out << " placed " << Place(obj, fewer, values);
                break;
            case Then::MemberByName:
                obj->AddReal("z", 1, 0);
                obj->AddReal("a", 2, 0);
                break;
            case Then::Nothing:
                break;
        }
        members(obj);
        for (const char* name : {"a", "b", "c", "d", "p", "z"}) {
            const RValue* found = obj->FindOwnVar(Variable_GetId(nullptr, name));
            out << ' ' << name << (found != nullptr ? "+" : "-");
        }
        holder->AddObject(("again" + std::to_string(i)).c_str(), obj, 0);
    }
    for (int i = 0; i < kHeld; ++i) {
        out << "\nheld " << i;
        members(made[static_cast<size_t>(i)]);
    }
    out << "\nheap '" << GC_CheckInvariants() << "'";

    // Everything dies: freed the same way, the pool trimmed (a kept map goes
    // with its struct), the heap checked on the way.
    global->AddReal("holder", 0, 0);
    GC_Update(GC_NUM_GENERATIONS - 1);
    GC_WaitForThread();
    textCounts();
    out << " heap '" << GC_CheckInvariants() << "'";
    GC_Update(GC_NUM_GENERATIONS - 1);
    GC_WaitForThread();
    out << " heap '" << GC_CheckInvariants() << "' trimmed " << (ZMObjectBase_TrimPools(3) > 0);
    out << " heap '" << GC_CheckInvariants() << "'";
    textCounts();
    if (c.freedBy == FreedBy::Thread) GC_StopThread();
    for (RefString* text : texts) RefString::Release(text);
    GC_FreeAll();
    ZMObjectBase_FreePools();
    return out.str();
}

TEST_F(PlacedMapKeptTest, KeptMapsGiveWhatEmptiedMapsGive) {
    const Case cases[] = {
        {"placed again", Before::Nothing, FreedBy::SweepItself, Then::SamePlacement, true},
        {"placed again, recycled", Before::Nothing, FreedBy::Recycled, Then::SamePlacement, true},
        {"placed again, thread", Before::Nothing, FreedBy::Thread, Then::SamePlacement, false},
        {"other members", Before::Nothing, FreedBy::SweepItself, Then::OtherMembers, true},
        {"same members reordered", Before::Nothing, FreedBy::SweepItself, Then::SameMembersReordered, true},
        {"fewer members", Before::Nothing, FreedBy::Recycled, Then::FewerMembers, true},
        {"members by name", Before::Nothing, FreedBy::SweepItself, Then::MemberByName, true},
        {"members by name, recycled", Before::Nothing, FreedBy::Recycled, Then::MemberByName, true},
        {"taken and left empty", Before::Nothing, FreedBy::SweepItself, Then::Nothing, true},
        {"a member added", Before::MemberAdded, FreedBy::SweepItself, Then::SamePlacement, false},
        {"a member removed", Before::MemberRemoved, FreedBy::Recycled, Then::SamePlacement, false},
        {"removed and added again", Before::RemovedAndAdded, FreedBy::Recycled, Then::SamePlacement, false},
        {"a text, swept", Before::TextStored, FreedBy::SweepItself, Then::SamePlacement, false},
        {"a text, recycled", Before::TextStored, FreedBy::Recycled, Then::SamePlacement, true},
        {"a text, thread", Before::TextStored, FreedBy::Thread, Then::MemberByName, false},
        {"an array, swept", Before::ArrayStored, FreedBy::SweepItself, Then::SamePlacement, false},
        {"an array, recycled", Before::ArrayStored, FreedBy::Recycled, Then::SamePlacement, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> keptWith;
        std::vector<bool> keptWithout;
        const std::string with = RunCase(c, true, &keptWith);
        const std::string without = RunCase(c, false, &keptWithout);
        EXPECT_EQ(with, without);
        // The dead structs reached the pool, keeping their maps or not.
        ASSERT_EQ(keptWith.size(), 4u);
        for (const bool kept : keptWith) EXPECT_EQ(kept, c.kept);
        for (const bool kept : keptWithout) EXPECT_FALSE(kept);
    }
}

// A struct keeping a map, its member block and the map are given back with
// it: when it is deleted from the pool, freed without keeping (a struct
// that is not pooled) and when the whole heap is freed (the sanitizer's
// build reports a leak or a double free).
TEST_F(PlacedMapKeptTest, AKeptMapGoesWithItsStruct) {
    const Placement placed = PlacementOf(kMembers);
    const std::vector<RValue> values = {Real(1), Real(2), Real(3), Real(4)};
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        GC_CreateRoots(0);
        ZMObjectBase* obj = NewStruct();
        ASSERT_TRUE(Place(obj, placed, values));
        obj->FreeVars(true, nullptr);
        ASSERT_NE(obj->m_keptMap, nullptr);
        EXPECT_EQ(obj->m_yyvarsMap, nullptr);
        EXPECT_EQ(obj->FindOwnVar(Variable_GetId(nullptr, "a")), nullptr);
        if (way == 1) {
            obj->FreeVars(false, nullptr);
            EXPECT_EQ(obj->m_keptMap, nullptr);
            EXPECT_EQ(obj->m_memberSlots, nullptr);
        }
        ASSERT_TRUE(Place(obj, placed, values));
        EXPECT_EQ(obj->FindOwnVar(Variable_GetId(nullptr, "d"))->real, 4);
        EXPECT_EQ(GC_CheckInvariants(), "");
        if (way == 2) ZMObjectBase::Recycle(obj, true, true);
        GC_FreeAll();
        ZMObjectBase_TrimPools(1000);
    }
}

// The heap check finds a kept map that lists a member holding a value, one
// kept by a struct that has members of its own, and a live struct whose map
// changed without its shape's number being taken away.
TEST_F(PlacedMapKeptTest, TheHeapCheckReadsKeptMaps) {
    GC_CreateRoots(0);
    const Placement placed = PlacementOf(kMembers);
    ZMObjectBase* live = NewStruct();
    ASSERT_TRUE(Place(live, placed, {Real(1), Real(2), Real(3), Real(4)}));
    EXPECT_EQ(GC_CheckInvariants(), "");
    live->m_yyvarsMap->Remove(Variable_GetId(nullptr, "d"));
    EXPECT_NE(GC_CheckInvariants(), "");
    live->m_placedShape = 0;
    EXPECT_EQ(GC_CheckInvariants(), "");

    ZMObjectBase* obj = NewStruct();
    ASSERT_TRUE(Place(obj, placed, {Real(1), Real(2), Real(3), Real(4)}));
    obj->FreeVars(true, nullptr);
    ASSERT_NE(obj->m_keptMap, nullptr);
    EXPECT_EQ(GC_CheckInvariants(), "");
    obj->m_memberSlots[2] = Real(9);
    EXPECT_NE(GC_CheckInvariants(), "");
    RValue_InitUnset(&obj->m_memberSlots[2]);
    EXPECT_EQ(GC_CheckInvariants(), "");
    obj->m_memberSlotsUsed = 1;
    EXPECT_NE(GC_CheckInvariants(), "");
    obj->m_memberSlotsUsed = 0;
    EXPECT_EQ(GC_CheckInvariants(), "");
}

}  // namespace placed_map_kept
