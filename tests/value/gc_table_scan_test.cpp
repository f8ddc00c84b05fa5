// The collector's marking of large variable maps and container member sets
// in slices across steps, while the mutator changes them between the steps.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/object_base.h"
#include "engine/value/var_removal.h"
#include "engine/value/slot_layout.h"
#include "engine/value/variable_names.h"
#include "platform/time/clock.h"
#include "tests/value/gc_fixture.h"

namespace {

// An object with the slot the collector gave it, to be asked about later.
struct SlotHeld {
    ZMObjectBase* obj;
    int32_t slot;
    bool Alive() const { return GC_SlotObject(slot) == obj; }
};

// A struct of the global object ("big") with many members: every third holds
// a young struct that nothing else holds, the others numbers. Every clock read
// passes the budget, so each step marks one slice of its map.
class GCTableScanTest : public GCTestBase {
public:  // the cases' changes reach the map through the fixture
    static constexpr int kMembers = 3000;  // a table of 8,192 entries: 16 slices

    void SetUp() override {
        GCTestBase::SetUp();
        m_clockScope = new ClockScope(m_clock);
    }
    void TearDown() override {
        delete m_clockScope;
        GCTestBase::TearDown();
    }

    void BuildBig(ZMSlotLayout* layout = nullptr, int members = kMembers) {
        ZMObjectBase* global = GC_CreateRoots(0);
        m_big = NewStruct();
        if (layout) m_big->AttachSlotLayout(layout);
        global->AddObject("big", m_big, 0);
        for (int m = 0; m < members; ++m) {
            if (m % 3 != 0) {
                m_big->AddReal(Name(m).c_str(), m, 0);
                continue;
            }
            m_held.push_back(Hold(Name(m)));
        }
    }
    static std::string Name(int m) { return "m" + std::to_string(m); }
    // A new struct held by the big struct's member `name` only.
    SlotHeld Hold(const std::string& name) {
        ZMObjectBase* member = NewStruct();
        m_big->AddObject(name.c_str(), member, 0);
        return SlotHeld{member, member->m_slot};
    }

    CVarMap& Map() const { return *m_big->m_yyvarsMap; }
    int32_t Mask() const { return Map().Capacity() - 1; }
    int32_t IndexOf(const std::string& name) const {
        const CVarMap::Element* e = Map().Find(Variable_FindIdOf(m_big, name.c_str()));
        return e ? static_cast<int32_t>(e - Map().Entries()) : -1;
    }
    int32_t Home(int32_t id) const {
        return static_cast<int32_t>(CVarMap::StoredHash(id) & static_cast<uint32_t>(Mask()));
    }
    // A name not in the map whose id's home entry is `home`.
    std::string NameWithHome(int32_t home) {
        for (;;) {
            const std::string name = "h" + std::to_string(m_nextName++);
            if (Home(Variable_GetId(m_big, name.c_str())) == home) return name;
        }
    }
    // Removes whatever members sit at these table entries, until they are empty.
    void ClearEntries(std::initializer_list<int32_t> indices) {
        for (bool removed = true; removed;) {
            removed = false;
            for (const int32_t i : indices) {
                const CVarMap::Element& e = Map().Entries()[i];
                if (e.hash == 0) continue;
                ASSERT_TRUE(ZMObjectBase_RemoveVar(m_big, e.k));
                removed = true;
            }
        }
    }

    // The scan of the big struct's map, or null when none is under way.
    const GCTableScan* Scan() const {
        for (const GCTableScan& scan : GC_State().tableScans)
            if (scan.holder == m_big && scan.table == GCTable::Variables) return &scan;
        return nullptr;
    }
    // Steps the cycle (starting one when none is open) until the scan's
    // cursor is at least `index`; false when the scan is not under way then.
    bool StepToCursor(int32_t index) {
        for (int steps = 0; steps < 1000; ++steps) {
            if (const GCTableScan* scan = Scan(); scan && scan->next >= index) return true;
            if (steps > 0 && !GC_CycleInProgress()) return false;
            GC_Update(-1);
            EXPECT_EQ(GC_CheckInvariants(), "");
        }
        return false;
    }
    int FinishCycle() {
        int steps = 0;
        while (GC_CycleInProgress() && steps < 10000) {
            GC_Update(-1);
            ++steps;
            EXPECT_EQ(GC_CheckInvariants(), "");
        }
        EXPECT_FALSE(GC_CycleInProgress());
        EXPECT_TRUE(GC_State().tableScans.empty());
        return steps;
    }
    // Every struct the big struct's members hold now is alive.
    void ExpectEveryHeldStructAlive() const {
        int32_t held = 0;
        Map().ForEach([&](const CVarMap::Element& e) {
            if ((e.v->kind & KIND_MASK) != VALUE_OBJECT) return;
            ++held;
            EXPECT_EQ(GC_SlotObject(e.v->obj->m_slot), e.v->obj) << Variable_GetName(m_big, e.k);
        });
        EXPECT_GT(held, 0);
    }

    SteppingClock m_clock{200};
    ClockScope* m_clockScope = nullptr;
    ZMObjectBase* m_big = nullptr;
    std::vector<SlotHeld> m_held;
    int m_nextName = 0;
};

// A map of many slices is marked over as many steps: while its scan is under
// way its holder counts as marked, and every struct only a member holds lives
// through the cycle, the members' values held in a slot block or in slots of
// their own alike. A member overwritten by a number before the cycle lets its
// struct go.
TEST_F(GCTableScanTest, StructsHeldOnlyByMembersOfALargeMapSurviveItsScanAcrossSteps) {
    for (const bool withBlock : {false, true}) {
        SCOPED_TRACE(withBlock ? "members in a slot block" : "members in pool slots");
        GC_FreeAll();
        m_held.clear();
        ZMSlotLayout* layout = withBlock ? SlotLayout_NewDense(Variable_GetId(nullptr, Name(0).c_str()), 300) : nullptr;
        BuildBig(layout);
        if (layout) layout->Release();
        if (withBlock) { ASSERT_TRUE(m_big->InSlotBlock(*Map().FindValue(Variable_FindIdOf(m_big, Name(0).c_str())))); }
        const SlotHeld dropped = m_held[1];
        m_big->AddReal(Name(3).c_str(), 0.5, 0);
        ASSERT_GT(Map().Capacity(), 8 * GC_TABLE_SLICE);

        ASSERT_TRUE(StepToCursor(1));
        EXPECT_EQ(m_big->m_visited, GC_GetCycleCounter());
        EXPECT_TRUE(m_big->m_flags & OBJECT_FLAG_TABLE_SCAN);
        const int steps = FinishCycle();
        EXPECT_GE(steps, Map().Capacity() / GC_TABLE_SLICE - 1);
        EXPECT_FALSE(m_big->m_flags & OBJECT_FLAG_TABLE_SCAN);
        for (size_t h = 0; h < m_held.size(); ++h)
            if (h != 1) { EXPECT_TRUE(m_held[h].Alive()) << h; }
        EXPECT_FALSE(dropped.Alive());
        EXPECT_EQ(GC_GetStats().freed, 1);
    }
}

// Changes of the map between two slices of its scan: the cursor is put right
// for each, and every struct the map holds at the cycle's end has lived.
TEST_F(GCTableScanTest, AMapChangedBetweenTheSlicesOfItsScanKeepsEveryStructItHolds) {
    struct Case {
        const char* name;
        void (*change)(GCTableScanTest& t, int32_t cursor);
    };
    const Case cases[] = {
        {"grown: its entries placed anew",
         [](GCTableScanTest& t, int32_t) {
             const int32_t capacity = t.Map().Capacity();
             for (int m = 0; t.Map().Capacity() == capacity; ++m)
                 t.m_big->AddReal(("g" + std::to_string(m)).c_str(), m, 0);
             ASSERT_GT(t.Map().Capacity(), capacity);
         }},
        {"shrunk: every other member removed, on both sides of the cursor",
         [](GCTableScanTest& t, int32_t) {
             for (int m = 0; m < kMembers; m += 2)
                 ASSERT_TRUE(ZMObjectBase_RemoveVar(t.m_big, Variable_FindIdOf(t.m_big, Name(m).c_str())));
         }},
        {"a struct moved from a member past the cursor into one before it, through the barrier",
         [](GCTableScanTest& t, int32_t cursor) {
             std::string before, after;
             for (int m = 0; m < kMembers; m += 3) {
                 const int32_t index = t.IndexOf(Name(m));
                 if (index < cursor && before.empty()) before = Name(m);
                 if (index >= cursor + GC_TABLE_SLICE && after.empty()) after = Name(m);
             }
             ASSERT_FALSE(before.empty() || after.empty());
             ZMObjectBase* moved = ZMObjectBase_FindVarByName(t.m_big, after.c_str())->obj;
             ASSERT_NE(moved->m_visited, GC_GetCycleCounter());
             RValue v;
             v.obj = moved;
             v.flags = 0;
             v.kind = VALUE_OBJECT;
             {
                 GCContextScope scope(t.m_big);
                 RValue_Assign(ZMObjectBase_FindVarByName(t.m_big, before.c_str()), &v);
             }
             t.m_big->AddReal(after.c_str(), 1.0, 0);
         }},
        {"a struct moved into new members, some placed before the cursor",
         [](GCTableScanTest& t, int32_t cursor) {
             int placedBefore = 0;
             for (int m = 0; m < kMembers; m += 3) {
                 const std::string from = Name(m);
                 if (t.IndexOf(from) < cursor + GC_TABLE_SLICE) continue;
                 ZMObjectBase* moved = ZMObjectBase_FindVarByName(t.m_big, from.c_str())->obj;
                 const std::string to = "n" + std::to_string(m);
                 t.m_big->AddObject(to.c_str(), moved, 0);
                 t.m_big->AddReal(from.c_str(), 1.0, 0);
                 if (t.IndexOf(to) < cursor) ++placedBefore;
             }
             ASSERT_GT(placedBefore, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GC_FreeAll();
        m_held.clear();
        BuildBig();
        const int32_t cursor = 4 * GC_TABLE_SLICE;
        ASSERT_TRUE(StepToCursor(cursor));
        c.change(*this, Scan()->next);
        FinishCycle();
        ExpectEveryHeldStructAlive();
        // What the cycle kept of the rest is freed by the next one.
        Collect(0);
        ExpectEveryHeldStructAlive();
        int32_t held = 0;
        Map().ForEach([&](const CVarMap::Element& e) { held += (e.v->kind & KIND_MASK) == VALUE_OBJECT; });
        const auto alive = std::count_if(m_held.begin(), m_held.end(), [](const SlotHeld& t) { return t.Alive(); });
        EXPECT_EQ(static_cast<int32_t>(alive), held);
    }
}

// Robin Hood placement moves entries on insertion: a new member whose home
// entry is the last but one carries the member of the last entry past the
// table's end, into the entries from index 0 on, which the scan has passed.
// Its struct lives. A removal moves the entries after it back by one: the
// member at the cursor moves before it, and its struct lives too.
TEST_F(GCTableScanTest, EntriesMovedBehindTheCursorByAnInsertionOrARemovalAreMarked) {
    struct Case {
        const char* name;
        bool wrap;
    };
    for (const Case c : {Case{"carried past the table's end", true}, Case{"shifted back by a removal", false}}) {
        SCOPED_TRACE(c.name);
        GC_FreeAll();
        m_held.clear();
        // A table of 2,048 entries: the names sought for an entry are fewer.
        BuildBig(nullptr, 700);
        ASSERT_EQ(Map().Capacity(), 4 * GC_TABLE_SLICE);
        const int32_t last = Mask();
        const int32_t cursor = 2 * GC_TABLE_SLICE;  // a slice boundary
        // Two members at their own home entries: a number first, then the
        // struct, at the table's end or at the cursor's entry (there one
        // entry past its home).
        const int32_t first = c.wrap ? last - 1 : cursor - 1;
        ClearEntries({first, first + 1, c.wrap ? 0 : first + 2});
        const std::string number = NameWithHome(first);
        m_big->AddReal(number.c_str(), 1.0, 0);
        const std::string holder = NameWithHome(c.wrap ? last : first);
        const SlotHeld moved = Hold(holder);
        ASSERT_EQ(IndexOf(number), first);
        ASSERT_EQ(IndexOf(holder), c.wrap ? last : cursor);

        ASSERT_TRUE(StepToCursor(cursor));
        ASSERT_EQ(Scan()->next, cursor);
        if (c.wrap) {
            m_big->AddReal(NameWithHome(first).c_str(), 2.0, 0);
        } else {
            ASSERT_TRUE(ZMObjectBase_RemoveVar(m_big, Variable_FindIdOf(m_big, number.c_str())));
        }
        ASSERT_LT(IndexOf(holder), cursor);
        ASSERT_NE(moved.obj->m_visited, GC_GetCycleCounter());
        FinishCycle();
        EXPECT_TRUE(moved.Alive());
        ExpectEveryHeldStructAlive();
    }
}

// A map whose holder is freed or recycled while its scan is under way takes
// the scan with it: the marking goes on without reading the freed table, and
// the structs only the holder held go.
TEST_F(GCTableScanTest, AMapFreedBetweenTheSlicesOfItsScanEndsTheScan) {
    BuildBig();
    ASSERT_TRUE(StepToCursor(3 * GC_TABLE_SLICE));
    RValue_InitUndefined(ZMObjectBase_FindVarByName(GC_GetGlobalObject(), "big"));
    ZMObjectBase::Recycle(m_big, false);
    EXPECT_TRUE(GC_State().tableScans.empty());
    FinishCycle();
    Collect(0);
    EXPECT_TRUE(std::none_of(m_held.begin(), m_held.end(), [](const SlotHeld& t) { return t.Alive(); }));
}

// The root container's member set is marked in slices too (in a cycle of
// generation 1 it is a remembered member, and the young roots are reached
// through it only). Roots removed mid-scan (the set shrinks when sparse) and
// added mid-scan leave every root still held alive.
TEST_F(GCTableScanTest, RootsOfALargeContainerSurviveItsScanWhileRootsComeAndGo) {
    GC_CreateRoots(0);
    constexpr int kRoots = 4000;
    std::vector<SlotHeld> roots;
    for (int i = 0; i < kRoots; ++i) {
        ZMObjectBase* root = NewStruct();
        GC_AddRoot(root);
        roots.push_back(SlotHeld{root, root->m_slot});
    }
    GCObjectContainer* container = GC_GetRootContainer();
    ASSERT_TRUE(GC_IsRemembered(1, container));
    const int32_t capacity = container->m_objects->Capacity();
    ASSERT_GT(capacity, 4 * GC_TABLE_SLICE);
    GC_SetScheduledGeneration(1);
    auto containerScan = [container]() -> const GCTableScan* {
        for (const GCTableScan& scan : GC_State().tableScans)
            if (scan.holder == container && scan.table == GCTable::Members) return &scan;
        return nullptr;
    };
    int steps = 0;
    for (; steps < 1000 && !(containerScan() && containerScan()->next >= 2 * GC_TABLE_SLICE); ++steps) GC_Update(-1);
    ASSERT_NE(containerScan(), nullptr);
    // Three roots in four go, the set rebuilt smaller; new ones come.
    std::vector<bool> kept(kRoots, true);
    for (int i = 0; i < kRoots; ++i) {
        if (i % 4 == 0) continue;
        GC_RemoveRoot(roots[static_cast<size_t>(i)].obj);
        kept[static_cast<size_t>(i)] = false;
    }
    EXPECT_LT(container->m_objects->Capacity(), capacity);
    for (int i = 0; i < 100; ++i) {
        ZMObjectBase* root = NewStruct();
        GC_AddRoot(root);
        roots.push_back(SlotHeld{root, root->m_slot});
        kept.push_back(true);
    }
    FinishCycle();
    for (size_t i = 0; i < roots.size(); ++i)
        if (kept[i]) { EXPECT_TRUE(roots[i].Alive()) << i; }
    Collect(1);
    for (size_t i = 0; i < roots.size(); ++i) EXPECT_EQ(roots[i].Alive(), kept[i]) << i;
}

}  // namespace
