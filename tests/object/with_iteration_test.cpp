// WithIterator: the targets each kind of instance argument yields, and the
// order of the phases for an object target.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/error_context.h"
#include "engine/code/game_variables.h"
#include "engine/datafile/data_file.h"
#include "engine/host/frame_step.h"
#include "engine/datafile/host_provider.h"
#include "engine/host/startup.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object_state.h"
#include "engine/object/with_iteration.h"
#include "engine/value/gc.h"
#include "engine/value/instance_id_view.h"
#include "engine/value/object_base.h"
#include "tests/object/object_table_fixture.h"

namespace {

using datafile::ObjectRecord;

std::vector<ZMObjectBase*> Walk(int32_t target, ZMObjectBase* self, ZMObjectBase* other, bool deactivated) {
    std::vector<ZMObjectBase*> seen;
    for (WithIterator it(target, self, other, deactivated); ZMObjectBase* found = it.Current(); it.Next()) {
        seen.push_back(found);
        if (seen.size() > 100) break;  // a walk that never ends fails below
    }
    return seen;
}

class WithIterationTest : public ObjectTableTest {
protected:
    // 0 o_base; 1 o_kid (of 0); 2 o_other.
    void SetUp() override {
        ObjectTableTest::SetUp();
        ObjectRecord kid;
        kid.parent = 0;
        ASSERT_TRUE(Load({ObjectRecord{}, kid, ObjectRecord{}})) << DataFile_Error();
    }
};

TEST_F(WithIterationTest, SingleTargetsAllAndIds) {
    CInstance* a = NewInstance(0, 100001);
    CInstance* b = NewInstance(2, 100002);
    using V = std::vector<ZMObjectBase*>;
    EXPECT_EQ(Walk(-1, a, b, false), V{a});
    EXPECT_EQ(Walk(-2, a, b, false), V{b});
    EXPECT_EQ(Walk(-2, a, nullptr, false), V{});
    EXPECT_EQ(Walk(-3, a, b, false), (V{a, b}));
    EXPECT_EQ(Walk(-4, a, b, false), V{}) << "noone";
    EXPECT_EQ(Walk(100002, a, b, false), V{b});
    EXPECT_EQ(Walk(100009, a, b, false), V{});
    EXPECT_EQ(Walk(55, a, b, false), V{}) << "an object index with no object";
    Room().exists = false;
    EXPECT_EQ(Walk(-3, a, b, false), V{}) << "all without a room";
}

TEST_F(WithIterationTest, GlobalTargetIsTheGlobalObject) {
    ZMObjectBase* global = GC_GetGlobalObject();
    if (global == nullptr) global = GC_CreateRoots(0);
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(Walk(-5, nullptr, nullptr, false), std::vector<ZMObjectBase*>{global});
}

TEST_F(WithIterationTest, ObjectTargetYieldsListThenChangedThenActivatedThenDeactivated) {
    // A deactivated instance leaves its object's lists and the active list.
    auto deactivate = [](CInstance* instance) {
        instance->m_pObject->RemoveInstance(instance);
        Room().active.erase(std::find(Room().active.begin(), Room().active.end(), instance));
        Room().inactive.push_back(instance);
    };
    CInstance* base = NewInstance(0, 100001);
    CInstance* kid = NewInstance(1, 100002);
    CInstance* unrelated = NewInstance(2, 100003);
    deactivate(unrelated);
    // Moved to o_kid this frame (its lists are relinked at the next flush).
    CInstance* changed = NewInstance(2, 100004);
    changed->m_pObject = Object_GetByIndex(1);
    // Moved away from o_base to o_other.
    CInstance* moved = NewInstance(0, 100008);
    moved->m_pObject = Object_GetByIndex(2);
    Instance_AddObjectChange(moved);
    Instance_AddObjectChange(changed);
    // Reactivated this frame: still in the deactivated list.
    CInstance* reactivated = NewInstance(1, 100005);
    deactivate(reactivated);
    reactivated->m_instanceFlags |= 0x80000;
    CInstance* settled = NewInstance(0, 100006);  // reactivation already applied
    Room().activationChanges = {settled, reactivated};
    CInstance* asleep = NewInstance(0, 100007);
    deactivate(asleep);

    using V = std::vector<ZMObjectBase*>;
    // The lists are relinked only at the flush: `moved` is still in
    // o_base's list and `changed` still in o_other's.
    EXPECT_EQ(Walk(0, nullptr, nullptr, false), (V{base, kid, moved, settled, changed, reactivated}));
    // The reactivated instance still lies in the deactivated list, so a walk
    // that asks for deactivated instances meets it there as well.
    EXPECT_EQ(Walk(0, nullptr, nullptr, true),
              (V{base, kid, moved, settled, changed, reactivated, reactivated, asleep}));
    EXPECT_EQ(Walk(1, nullptr, nullptr, false), (V{kid, changed, reactivated}));
    EXPECT_EQ(Walk(2, nullptr, nullptr, true), (V{changed, moved, unrelated}));
}

TEST_F(WithIterationTest, InstancesJoiningDuringTheListPhaseAreReached) {
    NewInstance(0, 100001);
    std::vector<int32_t> ids;
    for (WithIterator it(0, nullptr, nullptr, false); ZMObjectBase* found = it.Current(); it.Next()) {
        ids.push_back(static_cast<CInstance*>(found)->m_id);
        if (ids.size() == 1) NewInstance(1, 100002);
        if (ids.size() > 10) break;
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{100001, 100002}));
}

TEST_F(WithIterationTest, AnObjectWithNoInstancesStillWalksThisFramesChanges) {
    CInstance* changed = NewInstance(2, 100001);
    changed->m_pObject = Object_GetByIndex(1);
    Instance_AddObjectChange(changed);
    EXPECT_EQ(Walk(0, nullptr, nullptr, false), std::vector<ZMObjectBase*>{changed});
}

}  // namespace

namespace {

// The live targets of a walk: counted in full, written only up to the room
// given, destroyed and deactivated instances left out.
TEST_F(WithIterationTest, CollectLiveCountsEveryLiveTargetAndWritesWhatFits) {
    CInstance* base = NewInstance(0, 100001);
    CInstance* destroyed = NewInstance(1, 100002);
    CInstance* kid = NewInstance(1, 100003);
    CInstance* deactivated = NewInstance(0, 100004);
    NewInstance(2, 100005);
    destroyed->m_instanceFlags |= 0x1;
    deactivated->m_instanceFlags |= 0x2;
    ZMObjectBase* out[4] = {nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(WithIterator(0, nullptr, nullptr, false).CollectLive(out, 4), 2);
    EXPECT_EQ(out[0], base);
    EXPECT_EQ(out[1], kid);
    EXPECT_EQ(out[2], nullptr);
    ZMObjectBase* one[1] = {nullptr};
    EXPECT_EQ(WithIterator(0, nullptr, nullptr, false).CollectLive(one, 1), 2);
    EXPECT_EQ(one[0], base);
    EXPECT_EQ(WithIterator(0, nullptr, nullptr, false).CollectLive(nullptr, 0), 2);
    EXPECT_EQ(WithIterator(100003, nullptr, nullptr, false).CollectLive(out, 4), 1);
    EXPECT_EQ(WithIterator(100002, nullptr, nullptr, false).CollectLive(out, 4), 0);
    EXPECT_EQ(WithIterator(-3, nullptr, nullptr, false).CollectLive(nullptr, 0), 3);
}

// Collecting walks the object's list in one loop: it must keep the walk's
// order and phases (the list with the destroyed left out, then the
// instances that changed object and those reactivated this frame).
TEST_F(WithIterationTest, CollectLiveKeepsTheWalksOrderThroughEveryPhase) {
    CInstance* base = NewInstance(0, 100001);
    CInstance* destroyed = NewInstance(1, 100002);
    destroyed->m_instanceFlags |= 0x1;
    CInstance* kid = NewInstance(1, 100003);
    CInstance* changed = NewInstance(2, 100004);
    changed->m_pObject = Object_GetByIndex(1);
    Instance_AddObjectChange(changed);
    CInstance* reactivated = NewInstance(1, 100005);
    reactivated->m_pObject->RemoveInstance(reactivated);
    Room().active.erase(std::find(Room().active.begin(), Room().active.end(), reactivated));
    Room().inactive.push_back(reactivated);
    reactivated->m_instanceFlags |= 0x80000;
    Room().activationChanges = {reactivated};
    CInstance* last = NewInstance(0, 100006);
    for (const int32_t target : {0, 1, 2}) {
        SCOPED_TRACE(target);
        std::vector<ZMObjectBase*> live;
        for (ZMObjectBase* found : Walk(target, nullptr, nullptr, false))
            if (Instance_IsLive(static_cast<CInstance*>(found))) live.push_back(found);
        std::vector<ZMObjectBase*> out(8, nullptr);
        const int32_t count = WithIterator(target, nullptr, nullptr, false).CollectLive(out.data(), 8);
        out.resize(static_cast<size_t>(std::max(count, 0)));
        EXPECT_EQ(out, live);
    }
    std::vector<ZMObjectBase*> out(8, nullptr);
    ASSERT_EQ(WithIterator(0, nullptr, nullptr, false).CollectLive(out.data(), 8), 5);
    EXPECT_EQ(out[0], base);
    EXPECT_EQ(out[1], kid);
    EXPECT_EQ(out[2], last);
    EXPECT_EQ(out[3], changed);
    EXPECT_EQ(out[4], reactivated);
}

// Collecting ends with the object's own list only when neither an object
// change nor an activation change is pending: with either one alone, the
// walk's later phase still adds its instance.
TEST_F(WithIterationTest, CollectLiveReachesEachLaterPhaseWhenItAloneHasInstances) {
    CInstance* base = NewInstance(0, 100001);
    CInstance* changed = NewInstance(2, 100002);
    CInstance* reactivated = NewInstance(1, 100003);
    CInstance* last = NewInstance(0, 100004);
    auto collected = [&] {
        std::vector<ZMObjectBase*> out(8, nullptr);
        const int32_t count = WithIterator(0, nullptr, nullptr, false).CollectLive(out.data(), 8);
        out.resize(static_cast<size_t>(std::max(count, 0)));
        EXPECT_EQ(out, Walk(0, nullptr, nullptr, false));
        return out;
    };
    EXPECT_EQ(collected(), (std::vector<ZMObjectBase*>{base, reactivated, last})) << "no changes";

    reactivated->m_pObject->RemoveInstance(reactivated);
    Room().active.erase(std::find(Room().active.begin(), Room().active.end(), reactivated));
    Room().inactive.push_back(reactivated);
    reactivated->m_instanceFlags |= 0x80000;
    Room().activationChanges = {reactivated};
    EXPECT_EQ(collected(), (std::vector<ZMObjectBase*>{base, last, reactivated})) << "an activation change only";

    Room().activationChanges.clear();
    Room().inactive.clear();
    Room().active.push_back(reactivated);
    reactivated->m_instanceFlags &= ~0x80000u;
    reactivated->m_pObject->AddInstance(reactivated);
    changed->m_pObject = Object_GetByIndex(1);
    Instance_AddObjectChange(changed);
    EXPECT_EQ(collected(), (std::vector<ZMObjectBase*>{base, last, reactivated, changed})) << "an object change only";
}

// The provider's collection reads an object's list without setting up a
// walk: for every kind of target, with and without changes pending this
// frame and with room for all, one or none, it must answer as the walk's
// collection does, count and targets alike.
TEST_F(WithIterationTest, CollectLiveTargetsAnswersAsTheWalkForEveryTarget) {
    CInstance* base = NewInstance(0, 100001);
    CInstance* destroyed = NewInstance(1, 100002);
    destroyed->m_instanceFlags |= 0x1;
    NewInstance(1, 100003);
    CInstance* changed = NewInstance(2, 100004);
    CInstance* reactivated = NewInstance(1, 100005);
    NewInstance(2, 100006);
    auto expectSame = [&](const char* state) {
        for (const int32_t target : {0, 1, 2, 3, 500, 99999, -1, -2, -3, -4, -5, -7}) {
            for (const int32_t capacity : {8, 1, 0}) {
                SCOPED_TRACE(std::string(state) + ", target " + std::to_string(target) + ", room for " +
                             std::to_string(capacity));
                std::vector<ZMObjectBase*> walked(8, base), read(8, base);
                ZMObjectBase** walkedOut = capacity > 0 ? walked.data() : nullptr;
                ZMObjectBase** readOut = capacity > 0 ? read.data() : nullptr;
                EXPECT_EQ(WithIterator::CollectLiveTargets(target, readOut, capacity),
                          WithIterator(target, nullptr, nullptr, false).CollectLive(walkedOut, capacity));
                EXPECT_EQ(read, walked);
            }
            if (target < 0) continue;
            bool metLive = false;
            for (WithIterator it(target, nullptr, nullptr, false); ZMObjectBase* t = it.Current(); it.Next())
                metLive = metLive || (t->m_kind == OBJECT_KIND_INSTANCE && Instance_IsLive(static_cast<CInstance*>(t)));
            EXPECT_EQ(WithIterator::AnyLiveTargetOfObject(target), metLive) << state << ", target " << target;
        }
    };
    expectSame("no changes");
    EXPECT_EQ(WithIterator::CollectLiveTargets(0, nullptr, 0), 3) << "the object and its child's live instances";

    reactivated->m_pObject->RemoveInstance(reactivated);
    Room().active.erase(std::find(Room().active.begin(), Room().active.end(), reactivated));
    Room().inactive.push_back(reactivated);
    reactivated->m_instanceFlags |= 0x80000;
    Room().activationChanges = {reactivated};
    expectSame("an activation change");
    EXPECT_EQ(WithIterator::CollectLiveTargets(1, nullptr, 0), 2) << "the reactivated instance follows the list";

    changed->m_pObject = Object_GetByIndex(1);
    Instance_AddObjectChange(changed);
    expectSame("an activation change and an object change");
    Room().activationChanges.clear();
    expectSame("an object change");
    std::vector<ZMObjectBase*> out(8, nullptr);
    ASSERT_EQ(WithIterator::CollectLiveTargets(1, out.data(), 8), 2);
    EXPECT_EQ(out[1], changed) << "the instance moved to the object this frame follows its list";

    // With every instance of its own list gone, the object's one live target
    // is the instance moved to it.
    for (CObjectInstanceNode* node = Object_GetByIndex(1)->m_instancesRecursive.first; node; node = node->next)
        if (node->instance != nullptr) node->instance->m_instanceFlags |= 0x1;
    expectSame("an object change to an object whose own instances are gone");
    EXPECT_TRUE(WithIterator::AnyLiveTargetOfObject(1));
}

// The engine's own with-statements (compiled code) take their targets from
// the object walk through the program's instances provider: live instances only.
TEST_F(WithIterationTest, WithStatementsOfCompiledCodeVisitTheLiveTargets) {
    const InstanceProvidersScope instances{InstanceSide::kProgram};
    const ProviderScope<IHostProvider> host{Host_SetProvider, &Host_Provider()};
    const DataFileHookLists savedLists = DataFile_HookLists();
    Object_Install();

    CInstance* base = NewInstance(0, 100001);
    CInstance* destroyed = NewInstance(1, 100002);
    CInstance* kid = NewInstance(1, 100003);
    NewInstance(2, 100004);
    destroyed->m_instanceFlags |= 0x1;
    std::vector<ZMObjectBase*> visited;
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    RValue target;
    RValue_InitReal(&target, 0);
    WithState state;
    const int32_t count = With_Begin(&state, &self, &other, &target);
    if (count > 0) {
        do visited.push_back(self);
        while (With_Next(&state, &self));
    }
    With_End(&state, &self, &other);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(visited, (std::vector<ZMObjectBase*>{kid, base})) << "from the last met to the first";

    DataFile_HookLists() = savedLists;
}

// Every target number means the same as a real, a reference and an int32:
// the special targets, object indices, instance ids, numbers no instance
// or object has.
TEST_F(WithIterationTest, WithTargetsReadTheSameAsRealReferenceAndInt32) {
    const InstanceProvidersScope instances{InstanceSide::kProgram};
    const ProviderScope<IHostProvider> host{Host_SetProvider, &Host_Provider()};
    const DataFileHookLists savedLists = DataFile_HookLists();
    Object_Install();
    CInstance* kid = NewInstance(1, 100020);
    CInstance* another = NewInstance(2, 100021);
    ZMObjectBase* caller = NewInstance(0, 100022);
    ZMObjectBase* caller_other = another;
    const auto visits = [&](const RValue& target) {
        ZMObjectBase* self = caller;
        ZMObjectBase* other = caller_other;
        WithState state;
        std::vector<ZMObjectBase*> visited;
        const int32_t count = With_Begin(&state, &self, &other, &target);
        if (count > 0) {
            do visited.push_back(self);
            while (With_Next(&state, &self) && visited.size() < 10);
        }
        With_End(&state, &self, &other);
        EXPECT_EQ(self, caller);
        EXPECT_EQ(other, caller_other);
        return std::make_pair(count, visited);
    };
    const int32_t numbers[] = {-1, -2, -3, -4, -5, -6, -7, -8, 0, 1, 2, 3, 99999, 100020, 100021, 100023};
    for (const int32_t n : numbers) {
        SCOPED_TRACE(n);
        RValue real, reference, int32;
        RValue_InitReal(&real, n);
        reference.v64 = Ref_Make(kRefTypeInstance, n);
        reference.flags = 0;
        reference.kind = VALUE_REF;
        RValue_InitInt32(&int32, n);
        const auto byReal = visits(real);
        EXPECT_EQ(visits(reference), byReal);
        EXPECT_EQ(visits(int32), byReal);
        if (n == 100020) { EXPECT_EQ(byReal.second, std::vector<ZMObjectBase*>{kid}); }
        if (n == 0) { EXPECT_EQ(byReal.second.size(), 2u) << "the object and its child"; }
    }
    DataFile_HookLists() = savedLists;
}

// A with over one instance id visits that instance once while it is live,
// and nothing once it is destroyed, deactivated or waiting to be destroyed.
TEST_F(WithIterationTest, WithOverAnIdVisitsTheLiveInstanceOnly) {
    const InstanceProvidersScope instances{InstanceSide::kProgram};
    const ProviderScope<IHostProvider> host{Host_SetProvider, &Host_Provider()};
    const DataFileHookLists savedLists = DataFile_HookLists();
    Object_Install();

    struct Case {
        const char* what;
        uint32_t flags;
        int32_t visits;
    };
    const Case cases[] = {
        {"live", 0x0, 1},
        {"destroyed", 0x1, 0},
        {"deactivated", 0x2, 0},
        {"destruction deferred", 0x100000, 0},
        {"other flags", 0x10 | 0x20, 1},
    };
    int32_t id = 100010;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* instance = NewInstance(2, ++id);
        instance->m_instanceFlags |= c.flags;
        ZMObjectBase* caller = NewInstance(0, id + 1000);
        // The id as every kind of value that names it: a real (a fraction
        // truncates), an instance reference, 32- and 64-bit integers, a text.
        RValue targets[6];
        RValue_InitReal(&targets[0], id);
        RValue_InitReal(&targets[1], id + 0.75);
        targets[2].v64 = Ref_Make(kRefTypeInstance, id);
        targets[2].flags = 0;
        targets[2].kind = VALUE_REF;
        RValue_InitInt32(&targets[3], id);
        RValue_InitInt64(&targets[4], id);
        const CValue text(std::to_string(id).c_str());
        targets[5] = *text.raw();
        for (const RValue& target : targets) {
            SCOPED_TRACE(RValue_Kind(&target));
            ZMObjectBase* self = caller;
            ZMObjectBase* other = nullptr;
            WithState state;
            std::vector<ZMObjectBase*> visited;
            if (With_Begin(&state, &self, &other, &target) > 0) {
                do visited.push_back(self);
                while (With_Next(&state, &self));
            }
            if (c.visits == 1) {
                EXPECT_EQ(visited, std::vector<ZMObjectBase*>{instance});
                EXPECT_EQ(other, caller);
            } else {
                EXPECT_TRUE(visited.empty());
            }
            With_End(&state, &self, &other);
            EXPECT_EQ(self, caller);
            EXPECT_EQ(other, nullptr);
        }
        EXPECT_EQ(WithIterator_FirstTarget(caller, nullptr, id), c.visits == 1 ? instance : nullptr);
    }
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    EXPECT_EQ(WithIterator_FirstTarget(self, other, 199999), nullptr) << "an id no instance has";

    DataFile_HookLists() = savedLists;
}

// A with over an id reads the id index the provider hands out, or walks the
// table when the index misses ids: both visit the first entry of the id
// while it is live (a live twin entered later is not reached), and the
// engine provider's own answer agrees.
TEST_F(WithIterationTest, WithOverAnIdAnswersAlikeFromTheIndexAndTheTableWalk) {
    const InstanceProvidersScope instances{InstanceSide::kProgram};
    const ProviderScope<IHostProvider> host{Host_SetProvider, &Host_Provider()};
    const DataFileHookLists savedLists = DataFile_HookLists();
    Object_Install();
    ASSERT_NE(WithTarget_IdView(), nullptr) << "the engine provider hands out its id index";

    CInstance* live = NewInstance(2, 100030);
    CInstance* first = NewInstance(2, 100031);
    NewInstance(2, 100031);         // a live twin, entered later
    first->m_instanceFlags |= 0x1;  // destroyed
    CInstance* deactivated = NewInstance(2, 100032);
    deactivated->m_instanceFlags |= 0x2;
    struct Case {
        int32_t id;
        CInstance* visited;
    };
    const Case cases[] = {{100030, live}, {100031, nullptr}, {100032, nullptr}, {100033, nullptr}};
    const auto visits = [](int32_t id) {
        ZMObjectBase* self = nullptr;
        ZMObjectBase* other = nullptr;
        RValue target;
        target.v64 = Ref_Make(kRefTypeInstance, id);
        target.flags = 0;
        target.kind = VALUE_REF;
        WithState state;
        std::vector<ZMObjectBase*> visited;
        if (With_Begin(&state, &self, &other, &target) > 0) {
            do visited.push_back(self);
            while (With_Next(&state, &self) && visited.size() < 10);
        }
        With_End(&state, &self, &other);
        return visited;
    };
    bool& missesIds = Object_State().instanceTable.indexMissesIds;
    for (const bool walk : {false, true}) {
        missesIds = walk;
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "id " << c.id << (walk ? " by the table walk" : " by the index"));
            const std::vector<ZMObjectBase*> expected =
                c.visited != nullptr ? std::vector<ZMObjectBase*>{c.visited} : std::vector<ZMObjectBase*>{};
            EXPECT_EQ(visits(c.id), expected);
            ZMObjectBase* found = nullptr;
            EXPECT_EQ(WithTarget_EngineProvider().CollectWithTargets(c.id, &found, 1), c.visited != nullptr ? 1 : 0);
            EXPECT_EQ(found, c.visited);
        }
    }
    missesIds = false;
    DataFile_HookLists() = savedLists;
}

}  // namespace
