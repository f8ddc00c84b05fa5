// Variable access by target id and target value over a stub world of
// instances, objects and a room: which instances take part, the deferred
// lists, the messages, and the calling interface's view of the layer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/globals.h"
#include "engine/code/instance_lookup_provider.h"
#include "engine/code/method.h"
#include "engine/code/script_api.h"
#include "engine/code/script_value.h"
#include "engine/code/variable_access.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/assembled_program.h"
#include "tests/support/value_fixture.h"

namespace {

// An instance takes part in object and "all" lookups when it carries none of these three bits. By
// instance id only the two destroyed bits exclude it, so a deactivated instance can still be read
// and written by its id.
constexpr uint32_t kDestroyed = 1u << 0;
constexpr uint32_t kDeactivated = 1u << 1;
constexpr uint32_t kRollbackDestroyed = 1u << 20;
// The whole variable is asked for rather than an array element. The expected messages below print
// this index as -2147483648.
constexpr int32_t kWhole = ARRAY_INDEX_NONE;

// Objects: 10 parent of 11; 12 and 13 have no taking-part instances; 1 is
// the object a bool true names. No object has index 77.
struct StubWorld {
    // When false, reads and stores aimed at "all" return false without a report, before any
    // instance is considered.
    bool room = true;
    // Room order matters, because a read of "all" answers from the first taking-part instance in
    // this list.
    std::vector<CInstance*> active;
    std::map<int32_t, std::vector<CInstance*>> objectLists;
    // Instances here and in `reactivated` wait on a deferred list. A lookup has to match them by
    // their object index, since they may be missing from `objectLists`.
    std::vector<CInstance*> objectChanged;
    std::vector<CInstance*> reactivated;
    // Child to parent. An object without an entry ends the ancestor walks in ObjectIsA and Make,
    // so the map must stay free of cycles.
    std::map<int32_t, int32_t> parent{{11, 10}};
    std::map<int32_t, std::string> names{{1, "o_one"}, {10, "o_parent"}, {11, "o_child"}, {12, "o_empty"},
                                         {13, "o_sleeping"}};
    std::map<int32_t, CInstance*> byId;
};
// SetUp points this at the fixture's world and TearDown clears it. StubInstances dereferences it
// without a check, so lookups belong between the two.
StubWorld* g_world = nullptr;

// A visitor ends the walk by returning false, which lets a read stop at its first match while a
// write goes on through the list. The list must not change size during the walk, as that would
// invalidate the loop's iterators.
void VisitAll(const std::vector<CInstance*>& list, VariableInstanceVisitor visit, void* context) {
    for (CInstance* instance : list)
        if (!visit(instance, context)) return;
}

// The instances of the stub world.
struct StubInstances : CNullInstanceLookupProvider {
    CInstance* Find(int32_t id) override {
        auto it = g_world->byId.find(id);
        return it == g_world->byId.end() ? nullptr : it->second;
    }
    bool RoomExists() override { return g_world->room; }
    void ForEachRoomInstance(VariableInstanceVisitor visit, void* context) override {
        VisitAll(g_world->active, visit, context);
    }
    void ForEachObjectInstance(int32_t objectIndex, VariableInstanceVisitor visit, void* context) override {
        // Indexing the map creates an empty list for an unknown object such as 77, so the walk
        // simply visits nothing.
        VisitAll(g_world->objectLists[objectIndex], visit, context);
    }
    void ForEachObjectChangePending(VariableInstanceVisitor visit, void* context) override {
        VisitAll(g_world->objectChanged, visit, context);
    }
    void ForEachActivationPending(VariableInstanceVisitor visit, void* context) override {
        VisitAll(g_world->reactivated, visit, context);
    }
    // An object counts as its own ancestor. ObjectIsA(11, 10) compares 11, moves to its parent 10
    // and answers true; ObjectIsA(10, 11) finds no parent for 10 and answers false.
    bool ObjectIsA(int32_t objectIndex, int32_t ancestor) override {
        for (int32_t o = objectIndex;;) {
            if (o == ancestor) return true;
            auto it = g_world->parent.find(o);
            if (it == g_world->parent.end()) return false;
            o = it->second;
        }
    }
    // Null for an index without a name; the store message for object 77 then shows '(null)'. The
    // returned pointer belongs to the string in the map and lasts as long as that entry.
    const char* ObjectName(int32_t objectIndex) override {
        auto it = g_world->names.find(objectIndex);
        return it == g_world->names.end() ? nullptr : it->second.c_str();
    }
};

// Runs `body` inside a builtin that code running with `self` calls: the
// interpreter frame's self is then `self`.
void WithInterpreterSelf(ZMObjectBase* self, const std::function<void()>& body) {
    // The registered lambda captures nothing, so it reaches the body through this static pointer.
    // It refers to the caller's function object, which stays alive because the program runs to its
    // end before this function returns. A nested call would replace the pointer.
    static const std::function<void()>* s_body;
    s_body = &body;
    // Registration has to come before the program is linked, because linking asks for the
    // builtin's index by name.
    RegisterBuiltins({{"run_inside_code", [](RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue*) { (*s_body)(); }, 0}});
    std::unique_ptr<VMBuffer> buffer = AssembledProgram_Linked(
        "gml_Script_inside", "call run_inside_code 0\nret.v\n", {{"run_inside_code", Function_IndexOf("run_inside_code")}});
    RValue result;
    // Gives the result a defined state before the run, so that the release at the end has a valid
    // value to look at.
    RValue_InitUnset(&result);
    // The same object is passed as self and as other.
    VM_Execute(buffer.get(), self, self, &result, 0, nullptr);
    RValue_FreeIfNeeded(&result);
}

// Counts the calls of a stub instance builtin's setter.
int g_setterCalls = 0;
// Answers 500 whatever the object or index, a value no instance's hp holds.
bool StubGetter(ZMObjectBase*, int32_t, RValue* result) {
    RValue_InitReal(result, 500);
    return true;
}
// Counts the call and stores nothing. A store that went through the setter thus leaves the
// instance's own slot absent, while a raw store fills the slot and leaves the count alone.
bool StubSetter(ZMObjectBase*, int32_t, RValue*) {
    ++g_setterCalls;
    return true;
}

class VariableAccessTest : public ValueTest {
protected:
    // The order matters: the variable tables are set up before the ids of hp and mp are taken from
    // them, and Make needs m_hp because it gives each instance its hp.
    void SetUp() override {
        ValueTest::SetUp();
        Function_FreeTable();
        BuiltinVariable_Clear();
        Variable_InitTables(0, 0, 0);
        JS_InitObjectModel();
        Method_InstallServices();
        GC_CreateRoots(8);
        g_world = &m_world;
        m_hp = Variable_GetId(nullptr, "hp");
        m_mp = Variable_GetId(nullptr, "mp");
        g_setterCalls = 0;

        // Room order puts the excluded instances first: C (deactivated), D
        // (destroyed), E (destroyed under rollback).
        m_c = Make(100003, 13, kDeactivated, 3);
        // D and E go on object 10's list although they are destroyed, so the code under test has
        // to exclude them by flag. After the five calls the room order is C, D, E, A, B and object
        // 10's list is D, E, A, B.
        m_d = Make(100004, 10, kDestroyed, 4);
        m_e = Make(100005, 10, kRollbackDestroyed, 5);
        m_a = Make(100001, 10, 0, 1);
        m_b = Make(100002, 11, 0, 2);
    }

    // The index error and the no-instance flag live outside the fixture. They are cleared here so
    // that a failure provoked by one test cannot change the messages of the next.
    void TearDown() override {
        Code_ResetState();
        g_world = nullptr;
        ValueTest::TearDown();
        Value_ResetState();
        Value_State().indexError.set = false;
        Variable_SetNoInstanceFlag(false);
    }

    // An instance filed in the room, its object's list and its ancestors' lists.
    CInstance* Make(int32_t id, int32_t object, uint32_t flags, double hp) {
        auto* instance = new CInstance(0, 0, id, object, false);
        // The bits are added to whatever the constructor has set rather than replacing it.
        instance->m_instanceFlags |= flags;
        m_world.byId[id] = instance;
        m_world.active.push_back(instance);
        // Climbs from the object to its root ancestor. B, of object 11, lands on the lists of 11
        // and of 10, which is why a store to 10 reaches it.
        for (int32_t o = object;;) {
            m_world.objectLists[o].push_back(instance);
            auto it = m_world.parent.find(o);
            if (it == m_world.parent.end()) break;
            o = it->second;
        }
        // Written directly into the slot, so excluded instances carry a value too and a wrong pick
        // shows up as 3, 4 or 5.
        Put(instance, m_hp, hp);
        return instance;
    }
    // An instance on no list but the instance-id map (the deferred lists' kind).
    CInstance* MakeLoose(int32_t id, int32_t object, uint32_t flags) {
        auto* instance = new CInstance(0, 0, id, object, false);
        instance->m_instanceFlags |= flags;
        m_world.byId[id] = instance;
        return instance;
    }

    // Sets the slot without going through the access layer under test. The old value is released
    // before the overwrite, since it may hold a counted array or string.
    static void Put(ZMObjectBase* obj, int32_t id, double value) {
        RValue* slot = obj->GetOrCreateVar(id);
        RValue_FreeIfNeeded(slot);
        RValue_InitReal(slot, value);
    }
    // The own variable's number; NaN when it is absent or not a number.
    static double Own(ZMObjectBase* obj, int32_t id) {
        // Looks at the instance's own slot without creating one. NaN equals nothing, so a
        // comparison with a written value is false for an instance that was not reached.
        const RValue* slot = obj->FindOwnVar(id);
        return slot && RValue_Kind(slot) == VALUE_REAL ? slot->real : std::nan("");
    }

    StubWorld m_world;
    StubInstances m_instances;
    // Declared after m_instances, whose address it takes. Members are destroyed in reverse order,
    // so this scope ends while the stub still exists.
    ProviderScope<IInstanceLookupProvider> m_installedInstances{InstanceLookup_SetProvider, &m_instances};
    int32_t m_hp = -1;
    int32_t m_mp = -1;
    CInstance* m_a = nullptr;  // 100001, object 10, hp 1
    CInstance* m_b = nullptr;  // 100002, object 11 (child of 10), hp 2
    CInstance* m_c = nullptr;  // 100003, object 13, deactivated, hp 3
    CInstance* m_d = nullptr;  // 100004, object 10, destroyed, hp 4
    CInstance* m_e = nullptr;  // 100005, object 10, destroyed under rollback, hp 5
};

// --- reads --------------------------------------------------------------------------

TEST_F(VariableAccessTest, ReadsPickTheFirstTakingPartInstanceOfEachTarget) {
    // The fixture leaves the global object without hp; this value serves the global read at the
    // end of the test.
    Put(GC_GetGlobalObject(), m_hp, 7);
    // Differs from every hp in the world, so a result still at 99 shows that the read wrote
    // nothing.
    constexpr double kUntouched = 99;
    struct Case {
        const char* what;
        int32_t target;
        bool noErrorOk;    // Variable_GetByTargetNoError's answer (false sets the no-instance flag)
        double expected;   // what both read when found; kUntouched: Variable_GetByTarget leaves result alone
    };
    const Case cases[] = {
        {"all skips deactivated and destroyed", VARIABLE_TARGET_ALL, true, 1},
        {"object index: its list, destroyed skipped", 10, true, 1},
        {"child object", 11, true, 2},
        {"object without instances", 12, false, kUntouched},
        {"object with only a deactivated instance", 13, false, kUntouched},
        {"deactivated instance by id", 100003, true, 3},
        {"destroyed instance by id", 100004, false, kUntouched},
        {"rollback-destroyed instance by id", 100005, false, kUntouched},
        {"missing instance id", 100099, false, kUntouched},
    };
    // Each target is read twice. The quiet read tells found from not found by its answer and the
    // flag. The loud read answers true without a message in every one of these cases, and only its
    // result shows whether an instance was found: object 12 leaves 99 in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CValue quiet = kUntouched;
        const bool ok = Variable_GetByTargetNoError(c.target, m_hp, kWhole, quiet.raw());
        EXPECT_EQ(c.noErrorOk, ok);
        // The flag is checked after successes as well. The row for 100003 follows two misses that
        // set it, so a successful quiet read must also clear it.
        EXPECT_EQ(!c.noErrorOk, Variable_NoInstanceFlag());
        if (ok) {
            EXPECT_EQ(c.expected, quiet.real());
        }

        CValue loud = kUntouched;
        EXPECT_EQ("", ReportOf([&] { EXPECT_TRUE(Variable_GetByTarget(c.target, m_hp, kWhole, loud.raw())); }));
        EXPECT_EQ(c.expected, loud.real());
    }

    // Global and noone: no instance for the quiet read; the loud read answers.
    for (int32_t target : {VARIABLE_TARGET_GLOBAL, VARIABLE_TARGET_NOONE}) {
        CValue out;
        EXPECT_FALSE(Variable_GetByTargetNoError(target, m_hp, kWhole, out.raw())) << target;
        EXPECT_TRUE(Variable_NoInstanceFlag()) << target;
    }
    // The loud read takes 7 from the global object. For noone it overwrites the 99 with undefined,
    // unlike an object without instances, which leaves the result alone.
    CValue global = kUntouched, noone = kUntouched;
    EXPECT_TRUE(Variable_GetByTarget(VARIABLE_TARGET_GLOBAL, m_hp, kWhole, global.raw()));
    EXPECT_EQ(7.0, global.real());
    EXPECT_TRUE(Variable_GetByTarget(VARIABLE_TARGET_NOONE, m_hp, kWhole, noone.raw()));
    EXPECT_TRUE(noone.isUndefined());
}

TEST_F(VariableAccessTest, ReadFailuresReportTheFirstMessageThatApplies) {
    // hp of A becomes [10, 20] for the index case.
    CValue list = CValue::Adopt([] {
        RValue v;
        v.arr = Array_Create();
        v.flags = 0;
        v.kind = VALUE_ARRAY;
        // The length of 2 is what the index message reports as the range when element 5 is asked
        // for.
        Array_Resize(v.arr, 2);
        return v;
    }());
    Variable_SetOnObject(m_a, m_hp, kWhole, list.raw());
    // No instance is given mp in this test, so reading it fails on the variable and not on the
    // instance. The messages show the variable's id, not its name.
    const std::string missing = std::to_string(m_mp);
    struct Case {
        const char* what;
        int32_t target;
        int32_t id;
        int32_t index;
        std::string error;
    };
    // The messages name the target as it was passed, with one exception: self is replaced by the
    // id of the instance whose code is running, here 100002 for B. Other stays -2 and global stays
    // -5.
    const Case cases[] = {
        {"index out of range", 10, m_hp, 5,
         "Variable Index [5] out of range [2] - 10." + std::to_string(m_hp) + "(" + std::to_string(m_hp) + ",5)"},
        {"variable missing on the instance", 10, m_mp, kWhole, "Variable Get 10 (" + missing + ", -2147483648)"},
        {"self shows the interpreter frame's instance", VARIABLE_TARGET_SELF, m_mp, kWhole,
         "Variable Get 100002 (" + missing + ", -2147483648)"},
        {"other", VARIABLE_TARGET_OTHER, m_mp, kWhole, "Variable Get -2 (" + missing + ", -2147483648)"},
        {"global without the variable", VARIABLE_TARGET_GLOBAL, m_mp, kWhole,
         "Variable Get -5 (" + missing + ", -2147483648)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read inside code whose self is B.
        std::string report;
        // The report is captured inside the running builtin, because the frame whose self is B
        // exists only during that call. The comparison can wait until it has returned.
        WithInterpreterSelf(m_b, [&] {
            CValue out;
            report = ReportOf([&] { Variable_GetByTarget(c.target, c.id, c.index, out.raw()); });
        });
        EXPECT_EQ(c.error, report);
    }
    // A stale no-instance flag from an earlier quiet read does not colour the message.
    CValue out;
    // Object 12 has no instances, so this sets the flag. The next read does find A under object
    // 10, and its message must speak of the missing variable, not of a missing instance.
    Variable_GetByTargetNoError(12, m_hp, kWhole, out.raw());
    EXPECT_EQ("Variable Get 10 (" + missing + ", -2147483648)",
              ReportOf([&] { Variable_GetByTarget(10, m_mp, kWhole, out.raw()); }));
}

// Two ways for "all" to find nothing. Without a room the read and the normal store return false
// silently, and the no-error store still answers true. With a room whose instances are all
// excluded, the read and the normal store each report their own message.
TEST_F(VariableAccessTest, AllWithoutRoomOrWithoutTakingPartInstances) {
    CValue out = 99.0;
    m_world.room = false;
    EXPECT_EQ("", ReportOf([&] { EXPECT_FALSE(Variable_GetByTarget(VARIABLE_TARGET_ALL, m_hp, kWhole, out.raw())); }));
    EXPECT_EQ("", ReportOf([&] { EXPECT_FALSE(Variable_SetByTarget(VARIABLE_TARGET_ALL, m_hp, kWhole, out.raw())); }));
    EXPECT_TRUE(Variable_SetByTargetNoError(VARIABLE_TARGET_ALL, m_hp, kWhole, out.raw()));

    m_world.room = true;
    // Only the deactivated and the destroyed instance remain, so the room's list is not empty but
    // nobody on it takes part.
    m_world.active = {m_c, m_d};
    const std::string get = "Variable Get -3 (" + std::to_string(m_hp) + ", -2147483648)";
    EXPECT_EQ(get, ReportOf([&] { Variable_GetByTarget(VARIABLE_TARGET_ALL, m_hp, kWhole, out.raw()); }));
    EXPECT_EQ("Unable to find any instance for object index '-3'",
              ReportOf([&] { Variable_SetByTarget(VARIABLE_TARGET_ALL, m_hp, kWhole, out.raw()); }));
}

// --- the deferred lists --------------------------------------------------------------

TEST_F(VariableAccessTest, InstancesOnTheDeferredListsAreFoundUnderTheirNewObject) {
    // E changed to object 11 this frame; F was reactivated into object 12;
    // G changed to 11 but was destroyed since.
    CInstance* e = MakeLoose(100010, 11, 0);
    CInstance* f = MakeLoose(100011, 12, 0);
    CInstance* g = MakeLoose(100012, 11, kDestroyed);
    Put(e, m_hp, 10);
    Put(f, m_hp, 11);
    // The destroyed G stands first, so the lookup has to pass over it to reach E.
    m_world.objectChanged = {g, e};
    m_world.reactivated = {f};
    // With this list empty, object 11 can be answered only from the deferred list. B is still on
    // object 10's list, which the store below relies on.
    m_world.objectLists[11].clear();  // B left the child object's list

    CValue out;
    ASSERT_TRUE(Variable_GetByTargetNoError(11, m_hp, kWhole, out.raw()));
    EXPECT_EQ(10.0, out.real());
    ASSERT_TRUE(Variable_GetByTargetNoError(12, m_hp, kWhole, out.raw()));
    EXPECT_EQ(11.0, out.real());

    // Both kinds of write reach them through the ancestor's index too.
    CValue v = 40.0;
    // A and B come from object 10's list. E waits with object 11, whose parent is 10, so it is
    // written as well. F has object 12, which does not descend from 10, and stays untouched.
    EXPECT_TRUE(Variable_SetByTarget(10, m_mp, kWhole, v.raw()));
    EXPECT_EQ(40.0, Own(m_a, m_mp));
    EXPECT_EQ(40.0, Own(m_b, m_mp));  // still on the parent's list
    EXPECT_EQ(40.0, Own(e, m_mp));
    EXPECT_TRUE(std::isnan(Own(g, m_mp)));
    EXPECT_TRUE(std::isnan(Own(f, m_mp)));

    CValue w = 41.0;
    EXPECT_TRUE(Variable_SetByTargetNoError(12, m_mp, kWhole, w.raw()));
    EXPECT_EQ(41.0, Own(f, m_mp));

    // A destroyed instance waiting on a deferred list counts as found: no message.
    m_world.objectChanged = {g};
    CValue x = 42.0;
    // Nothing is written, yet no message appears, in contrast to a store to an object with neither
    // listed nor waiting instances, which reports that none was found.
    EXPECT_EQ("", ReportOf([&] { Variable_SetByTarget(11, m_mp, kWhole, x.raw()); }));
    EXPECT_TRUE(std::isnan(Own(g, m_mp)));
}

// The setter's call count is used because storing the same plain value twice would leave no trace.
TEST_F(VariableAccessTest, AnInstanceOnTwoListsIsWrittenOnce) {
    BuiltinVariable_Add("stub_speed", StubGetter, StubSetter);
    BuiltinVariable_MarkInstanceEnd();
    // A can now be met twice, on object 10's list and on the activation list. Writing it both
    // times would give a count of 3.
    m_world.reactivated = {m_a};  // also still on object 10's list
    CValue v = 3.0;
    Variable_SetByTarget(10, BuiltinVariable_Find("stub_speed"), kWhole, v.raw());
    EXPECT_EQ(2, g_setterCalls);  // A and B
}

// --- writes ----------------------------------------------------------------------------

TEST_F(VariableAccessTest, WritesReachEveryTakingPartInstanceOfTheTarget) {
    struct Case {
        const char* what;
        int32_t target;
        bool result;
        std::vector<CInstance*> written;
        std::string error;
    };
    // An unsuccessful store is not always reported. Missing instances and objects without
    // instances give a message, while destroyed instances, noone, self and global just answer
    // false.
    const Case cases[] = {
        {"all", VARIABLE_TARGET_ALL, true, {m_a, m_b}, ""},
        {"object index with its child", 10, true, {m_a, m_b}, ""},
        {"deactivated instance by id", 100003, true, {m_c}, ""},
        {"destroyed instance by id", 100004, false, {}, ""},
        {"rollback-destroyed instance by id", 100005, false, {}, ""},
        {"missing instance", 100099, false, {}, "Unable to find any instance for object index '100099'"},
        {"object without instances", 12, false, {}, "Unable to find any instance for object index '12' name 'o_empty'"},
        {"no such object", 77, false, {}, "Unable to find any instance for object index '77' name '(null)'"},
        {"noone", VARIABLE_TARGET_NOONE, false, {}, ""},
        {"self", VARIABLE_TARGET_SELF, false, {}, ""},
        {"global", VARIABLE_TARGET_GLOBAL, false, {}, ""},
    };
    // Rises by one for each case, from 101 on. Since mp is not reset between cases, a value left
    // by an earlier case cannot be taken for a write of the current one.
    double value = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        value += 1;
        CValue v = value;
        // Starts as the opposite of the expected answer, so the check fails if the call never
        // assigns it.
        bool result = !c.result;
        EXPECT_EQ(c.error, ReportOf([&] { result = Variable_SetByTarget(c.target, m_mp, kWhole, v.raw()); }));
        if (c.error.empty()) {
            EXPECT_EQ(c.result, result);
        }
        // Goes through the excluded instances too, so a store that reaches too many instances
        // fails as surely as one that reaches too few.
        for (CInstance* instance : {m_a, m_b, m_c, m_d, m_e}) {
            bool expected = false;
            for (CInstance* w : c.written) expected |= w == instance;
            EXPECT_EQ(expected, Own(instance, m_mp) == value) << instance->m_id;
        }
    }
}

TEST_F(VariableAccessTest, RawStoresBypassBuiltinSettersAndAlwaysAnswerForKnownTargets) {
    BuiltinVariable_Add("stub_speed", StubGetter, StubSetter);
    BuiltinVariable_MarkInstanceEnd();
    const int32_t speed = BuiltinVariable_Find("stub_speed");
    CValue v = 8.0;
    // Both stores aim at the same two instances. The normal one calls the setter for A and B and
    // leaves their slots absent; the no-error one puts 8 into the slots and the count stays at 2.
    EXPECT_TRUE(Variable_SetByTarget(10, speed, kWhole, v.raw()));
    EXPECT_EQ(2, g_setterCalls);
    EXPECT_TRUE(std::isnan(Own(m_a, speed)));

    EXPECT_TRUE(Variable_SetByTargetNoError(10, speed, kWhole, v.raw()));
    EXPECT_EQ(2, g_setterCalls);
    EXPECT_EQ(8.0, Own(m_a, speed));
    EXPECT_EQ(8.0, Own(m_b, speed));
    EXPECT_TRUE(std::isnan(Own(m_d, speed)));

    struct Case {
        int32_t target;
        bool result;
    };
    // For an object index or an instance id the no-error store answers true even when nobody was
    // written, as with 12, 100099 and the destroyed 100004. False is the answer for noone, global
    // and other.
    for (const Case& c : {Case{12, true}, Case{100099, true}, Case{100004, true}, Case{VARIABLE_TARGET_NOONE, false},
                          Case{VARIABLE_TARGET_GLOBAL, false}, Case{VARIABLE_TARGET_OTHER, false}}) {
        EXPECT_EQ("", ReportOf([&] { EXPECT_EQ(c.result, Variable_SetByTargetNoError(c.target, m_mp, kWhole, v.raw())); }))
            << c.target;
    }
    EXPECT_TRUE(std::isnan(Own(m_d, m_mp)));
}

TEST_F(VariableAccessTest, ArrayElementWritesByTarget) {
    CValue v = 5.0;
    // A has no mp yet, so writing element 2 creates an array just long enough to hold it, which
    // makes its length 3.
    EXPECT_TRUE(Variable_SetByTarget(100001, m_mp, 2, v.raw()));
    CValue out;
    ASSERT_TRUE(Variable_GetByTarget(100001, m_mp, 2, out.raw()));
    EXPECT_EQ(5.0, out.real());
    ASSERT_TRUE(Variable_GetByTarget(100001, m_mp, kWhole, out.raw()));
    EXPECT_EQ(3, out.length());
}

// --- target values ---------------------------------------------------------------------

TEST_F(VariableAccessTest, TargetValuesNameObjectsOrTargetIds) {
    // The only instance of object 1, with hp 5. The bool case reaches it because true converts to
    // object index 1.
    CInstance* one = Make(100020, 1, 0, 5);
    ZMObjectBase* record = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    Put(record, m_hp, 6);
    RValue ref;
    RValue_InitRef(&ref, 100002);
    struct Case {
        const char* what;
        CValue target;
        double expected;
    };
    const Case cases[] = {
        {"instance value", CValue::Object(m_a), 1},
        {"struct value", CValue::Object(record), 6},
        {"real object index", CValue(10.0), 1},
        {"bool true is object index 1", CValue(true), 5},
        {"int64 instance id", CValue::Adopt([] {
             RValue v;
             RValue_InitInt64(&v, 100003);
             return v;
         }()),
         3},
        {"reference", CValue::Adopt(ref), 2},
    };
    // Reads hp through the target value, then stores ten times that number in mp and reads it back
    // through the same value. For the real 10.0 the store reaches A and B, and the read answers
    // from A.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CValue out;
        ASSERT_TRUE(Variable_GetByValue(c.target.raw(), m_hp, kWhole, out.raw()));
        EXPECT_EQ(c.expected, out.real());
        CValue v = c.expected * 10;
        EXPECT_TRUE(Variable_SetByValue(c.target.raw(), m_mp, kWhole, v.raw()));
        CValue back;
        ASSERT_TRUE(Variable_GetByValue(c.target.raw(), m_mp, kWhole, back.raw()));
        EXPECT_EQ(c.expected * 10, back.real());
    }
    // Confirms that the store through the bool landed on this instance: 5 * 10.
    EXPECT_EQ(50.0, Own(one, m_mp));

    // Strings are no target for stores; an object with no instance reads nothing.
    CValue text = "10", v = 1.0, out = 99.0;
    // The text would convert to the valid object index 10, but a store does not make that
    // conversion.
    EXPECT_FALSE(Variable_SetByValue(text.raw(), m_mp, kWhole, v.raw()));
    CValue empty = 12.0;
    EXPECT_TRUE(Variable_GetByValue(empty.raw(), m_hp, kWhole, out.raw()));
    EXPECT_EQ(99.0, out.real());
}

TEST_F(VariableAccessTest, TargetValueReadFailuresName) {
    ZMObjectBase* record = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    CValue structValue = CValue::Object(record);
    CValue out;
    const std::string message = ReportOf([&] { Variable_GetByValue(structValue.raw(), m_mp, kWhole, out.raw()); });
    // Only the start of the message is compared. For a struct it gives the variable's name, where
    // the messages for target ids give its number.
    EXPECT_EQ(0u, message.find("Unable to get variable mp from object ")) << message;

    // An instance value shows its object index in the index message.
    CValue list = CValue::Adopt([] {
        RValue v;
        v.arr = Array_Create();
        v.flags = 0;
        v.kind = VALUE_ARRAY;
        return v;
    }());
    // The array is empty, so index 1 is already out of range and the message shows a length of 0.
    // It names 11, the object index of B, not its id 100002.
    Variable_SetOnObject(m_b, m_hp, kWhole, list.raw());
    CValue instanceValue = CValue::Object(m_b);
    EXPECT_EQ("Variable Index [1] out of range [0] - 11." + std::to_string(m_hp) + "(" + std::to_string(m_hp) + ",1)",
              ReportOf([&] { Variable_GetByValue(instanceValue.raw(), m_hp, 1, out.raw()); }));
}

TEST_F(VariableAccessTest, SelfOtherValuesStandForTheCallersInstances) {
    CValue self = -1.0, other = -2.0, out;
    // The values -1 and -2 select the two instances passed as the last arguments, A and B. No
    // interpreter frame is involved.
    ASSERT_TRUE(Variable_GetByValueSelfOther(self.raw(), m_hp, kWhole, out.raw(), m_a, m_b));
    EXPECT_EQ(1.0, out.real());
    ASSERT_TRUE(Variable_GetByValueSelfOther(other.raw(), m_hp, kWhole, out.raw(), m_a, m_b));
    EXPECT_EQ(2.0, out.real());
    ASSERT_TRUE(Variable_GetByValueSelfOther(CValue::Object(m_c).raw(), m_hp, kWhole, out.raw(), m_a, m_b));
    EXPECT_EQ(3.0, out.real());

    // Failures are reported by the calling interface from this layer's flags.
    CValue empty = 12.0;
    EXPECT_EQ("Unable to find any instance for object index '12' name 'o_empty'",
              ReportOf([&] { Variable_GetByValueSelfOther(empty.raw(), m_hp, kWhole, out.raw(), m_a, m_b); }));
    CValue text = "x";
    // A string that names no target makes the read return false without a report, unlike the
    // object without instances just before.
    EXPECT_EQ("", ReportOf([&] {
                  EXPECT_FALSE(Variable_GetByValueSelfOther(text.raw(), m_hp, kWhole, out.raw(), m_a, m_b));
              }));
}

TEST_F(VariableAccessTest, NoErrorValueWritesStoreRawOrThroughTheObject) {
    CValue v = 9.0;
    // An instance value is the target itself, so the store reaches C although it is deactivated.
    EXPECT_TRUE(Variable_SetByValueNoError(CValue::Object(m_c).raw(), m_mp, kWhole, v.raw()));
    EXPECT_EQ(9.0, Own(m_c, m_mp));
    CValue target = 11.0;
    EXPECT_TRUE(Variable_SetByValueNoError(target.raw(), m_mp, kWhole, v.raw()));
    EXPECT_EQ(9.0, Own(m_b, m_mp));
    // Object 11 is the child of A's object. A store to a child does not climb to instances of the
    // parent.
    EXPECT_TRUE(std::isnan(Own(m_a, m_mp)));
}

// --- the calling interface --------------------------------------------------------------

TEST_F(VariableAccessTest, CallingInterfaceReadsAndWritesThroughThisLayer) {
    CValue out;
    ASSERT_TRUE(Variable_GetOrReport(11, m_hp, kWhole, out.raw()));
    EXPECT_EQ(2.0, out.real());
    // Object 13 does have an instance, C, but it is deactivated, so the message is the same kind
    // as for an object with none.
    EXPECT_EQ("Unable to find any instance for object index '13' name 'o_sleeping'",
              ReportOf([&] { Variable_GetOrReport(13, m_hp, kWhole, out.raw()); }));
    EXPECT_EQ("Variable Get 100002 (" + std::to_string(m_mp) + ", -2147483648)",
              ReportOf([&] { Variable_GetOrReport(100002, m_mp, kWhole, out.raw()); }));

    CValue v = 12.0;
    // This entry point accepts global and stores in the global object, while Variable_SetByTarget
    // answers false for that target.
    EXPECT_TRUE(Variable_SetForCalls(VARIABLE_TARGET_GLOBAL, m_mp, kWhole, v.raw()));
    ASSERT_TRUE(Variable_GetOrReport(VARIABLE_TARGET_GLOBAL, m_mp, kWhole, out.raw()));
    EXPECT_EQ(12.0, out.real());
    // The earlier store gave the global object mp, not hp, so this read fails on the variable.
    EXPECT_EQ("Variable Get -5 (" + std::to_string(m_hp) + ", -2147483648)",
              ReportOf([&] { Variable_GetOrReport(VARIABLE_TARGET_GLOBAL, m_hp, kWhole, out.raw()); }));

    EXPECT_TRUE(Variable_SetForCalls(10, m_mp, kWhole, v.raw()));
    EXPECT_EQ(12.0, Own(m_b, m_mp));
    // A destroyed instance by id: the layer's rules say nothing is done, quietly.
    EXPECT_TRUE(Variable_SetForCalls(100004, m_mp, kWhole, v.raw()));
    EXPECT_FALSE(Variable_SetForCalls(VARIABLE_TARGET_NOONE, m_mp, kWhole, v.raw()));
}

// The calling interface's read failures: a pending index error first, then an
// object with no instance (by its name), then the target.
TEST_F(VariableAccessTest, CallingInterfaceReadFailuresNameTheirCause) {
    CValue array;
    std::vector<RValue> four(4);
    for (RValue& element : four) RValue_InitReal(&element, 0);
    F_NewTSKArray(array.raw(), nullptr, nullptr, 4, four.data());
    RValue* slot = m_a->GetOrCreateVar(m_mp);
    // The slot's old value is released before the copy, which then fills the slot without looking
    // at what was there.
    RValue_FreeIfNeeded(slot);
    RValue_Copy(slot, array.raw());
    struct Case {
        int32_t target;
        int32_t variable;
        int32_t index;
        std::string error;
    };
    const Case cases[] = {
        {100001, m_mp, 9, "Variable Index [9] out of range [4] - 100001." + std::to_string(m_mp) + "(" +
                              std::to_string(m_mp) + ",9)"},
        {13, m_hp, kWhole, "Unable to find any instance for object index '13' name 'o_sleeping'"},
        // Self and other are not targets of this layer: no instance is found.
        {-1, m_hp, kWhole, "Unable to find any instance for object index '-1' name '<undefined>'"},
        {100001, m_hp + 1000, kWhole, "Variable Get 100001 (" + std::to_string(m_hp + 1000) + ", -2147483648)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Some of these reads set the flag. Clearing it before each one ties the message to the
        // current read and not to the row before it.
        Variable_SetNoInstanceFlag(false);
        CValue out;
        EXPECT_EQ(c.error, ReportOf([&] { Variable_GetOrReport(c.target, c.variable, c.index, out.raw()); }));
    }
}

// Compiled code's variable of a number holder (Var(value, slot)) reads and
// stores through this layer with the number as the target, whatever its
// sign and size: the same value and the same report as the layer's own
// calls. A holder value of 0 names no holder at all.
TEST_F(VariableAccessTest, CompiledVariablesOfNumberHoldersUseTheNumberAsTarget) {
    Put(GC_GetGlobalObject(), m_hp, 7);
    const NameSlot hp{"hp", m_hp};
    // Mixes instance ids, objects with and without a taking-part instance, special targets, an
    // unknown object and both ends of the int32 range.
    const int32_t targets[] = {100002, 100001, 11, 13, VARIABLE_TARGET_GLOBAL, VARIABLE_TARGET_NOONE, -1,
                               INT32_MIN, INT32_MAX, 77};
    for (int32_t target : targets) {
        SCOPED_TRACE(target);
        Variable_SetNoInstanceFlag(false);
        CValue expected;
        // The direct call serves as the reference. The flag is cleared before both reads so that
        // they start from the same state and their reports can be compared.
        const std::string expectedReport =
            ReportOf([&] { Variable_GetOrReport(target, m_hp, kWhole, expected.raw()); });
        Variable_SetNoInstanceFlag(false);
        CValue read;
        EXPECT_EQ(expectedReport, ReportOf([&] { read = Var(CValue(target), hp).get(); }));
        EXPECT_EQ(expected.kind(), read.kind());
        if (expected.kind() == VALUE_REAL) { EXPECT_EQ(expected.real(), read.real()); }

        // A store: the layer's own report, else the calling interface's
        // when the layer refuses; a taken store reads back.
        Variable_SetNoInstanceFlag(false);
        // The remainder varies the value by target and keeps the sign of the dividend: 100002
        // gives 40, 100001 gives 46 and -1 gives 39.
        CValue stored = 40.0 + target % 7;
        bool takes = false;
        const std::string layerReport =
            ReportOf([&] { takes = Variable_SetForCalls(target, m_mp, kWhole, stored.raw()); });
        // The second store uses a value one higher than the first, for example 41 after 40 for
        // target 100002. The read-back then proves the store through Var, not the direct one
        // before it.
        stored += 1;
        const NameSlot mp{"mp", m_mp};
        Variable_SetNoInstanceFlag(false);
        const std::string storeReport = ReportOf([&] { Var(CValue(target), mp) = stored; });
        if (!layerReport.empty()) {
            EXPECT_EQ(layerReport, storeReport);
        } else if (takes) {
            EXPECT_EQ("", storeReport);
            CValue back;
            bool found = false;
            // The report is dropped on purpose. A store may be accepted without leaving anything
            // to read, so the value is compared only when the read succeeds.
            ReportOf([&] { found = Variable_GetOrReport(target, m_mp, kWhole, back.raw()); });
            if (found) { EXPECT_EQ(stored.real(), back.real()); }
        } else {
            EXPECT_EQ("Variable Set " + std::to_string(target) + " (" + std::to_string(m_mp) + ", -2147483648)",
                      storeReport);
        }
    }
    // No holder: reported by the calling interface.
    const std::string noHolder =
        "Unable to access variable hp(" + std::to_string(m_hp) + "): there is no instance or struct";
    // The number 0, a default-built value and a null object pointer all count as no holder, and
    // reads and stores give the same message.
    EXPECT_EQ(noHolder, ReportOf([&] { (void)Var(CValue(0), hp).get(); }));
    EXPECT_EQ(noHolder, ReportOf([&] { Var(CValue(), hp) = 3; }));
    EXPECT_EQ(noHolder, ReportOf([&] { Var(static_cast<ZMObjectBase*>(nullptr), hp) = 3; }));
    // An instance value is the holder itself.
    EXPECT_EQ(2.0, Var(CValue::Object(m_b), hp).get().real());
    // An instance reference (what instance_create_depth answers) names its
    // instance as its number does, for reads and stores.
    const NameSlot mp{"mp", m_mp};
    // The id's parity gives each instance its own value: 100001 stores 10 and 100002 stores 9. A
    // reference that led to the wrong instance would therefore be noticed.
    for (CInstance* instance : {m_a, m_b}) {
        CValue ref;
        BuiltinVariable_SetRef(ref.raw(), kRefTypeInstance, instance->m_id);
        ASSERT_EQ(ref.kind(), static_cast<uint32_t>(VALUE_REF));
        EXPECT_EQ("", ReportOf([&] { Var(ref, mp) = 9.0 + instance->m_id % 2; }));
        EXPECT_EQ(9.0 + instance->m_id % 2, Var(CValue::Object(instance), mp).get().real());
        EXPECT_EQ(9.0 + instance->m_id % 2, Var(ref, mp).get().real());
    }
}

TEST_F(VariableAccessTest, TargetNameOfNobodySetsTheNoInstanceFlag) {
    // Cleared first, so the flag found set afterwards must come from the name lookup. Asking for a
    // target's name is thus not free of side effects.
    Variable_SetNoInstanceFlag(false);
    EXPECT_STREQ("<unknown_object>", Variable_TargetName(nullptr, nullptr, VARIABLE_TARGET_NOONE, m_hp));
    EXPECT_TRUE(Variable_NoInstanceFlag());
}

}  // namespace
