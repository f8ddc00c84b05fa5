// Builtin-variable table (registration, look-up, get and set by index) and
// the variable access of one object by id.
#include "engine/code/builtin_variables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/code/instance_lookup_provider.h"
#include "engine/code/managed_lock_provider.h"
#include "engine/code/variable_access.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/object/instance_variables.h"
#include "engine/room/builtin_variable_registration.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/property.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/value_fixture.h"

namespace {

// A test variable backed by one number; index-aware so the tests can see
// which array index reached the getter.
double g_cell = 0;
int32_t g_lastIndex = 0;
ZMObjectBase* g_lastSelf = nullptr;

bool CellGet(ZMObjectBase* self, int32_t arrayIndex, RValue* result) {
    g_lastSelf = self;
    g_lastIndex = arrayIndex;
    RValue_InitReal(result, g_cell);
    return true;
}
bool CellSet(ZMObjectBase* self, int32_t arrayIndex, RValue* value) {
    g_lastSelf = self;
    g_lastIndex = arrayIndex;
    g_cell = value->real;
    return true;
}

// The instances as the tests set them: object names by index, one instance
// found by id; and the rollback game's managed-instance lock.
struct StubInstances : CNullInstanceLookupProvider {
    std::map<int32_t, const char*> names;
    std::map<int32_t, CInstance*> byId;
    const char* ObjectName(int32_t objectIndex) override {
        auto found = names.find(objectIndex);
        return found != names.end() ? found->second : nullptr;
    }
    CInstance* Find(int32_t id) override {
        auto found = byId.find(id);
        return found != byId.end() ? found->second : nullptr;
    }
};
struct StubManagedLock : CNullManagedLockProvider {
    int32_t lockDepth = 0;
    int32_t ManagedLockDepth() override { return lockDepth; }
    const char* ManagedLockReason() override { return "(in draw)"; }
};

class BuiltinVariableTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        JS_InitObjectModel();
        BuiltinVariable_Clear();
        g_cell = 0;
        g_lastIndex = 0;
        g_lastSelf = nullptr;
    }
    void TearDown() override {
        BuiltinVariable_Clear();
        Run_SetRollbackActive(false);
        Value_ResetState();
        ValueTest::TearDown();
    }
    static RValue Real(double d) {
        RValue v;
        RValue_InitReal(&v, d);
        return v;
    }
    StubInstances m_instances;
    StubManagedLock m_lock;
    ProviderScope<IInstanceLookupProvider> m_installedInstances{InstanceLookup_SetProvider, &m_instances};
    ProviderScope<IManagedLockProvider> m_installedLock{ManagedLock_SetProvider, &m_lock};
};

// --- the table -----------------------------------------------------------------------

TEST_F(BuiltinVariableTest, AddFindAndNames) {
    BuiltinVariable_Add("alpha", CellGet, CellSet);
    BuiltinVariable_Add("beta", CellGet, nullptr, 7);
    EXPECT_EQ(BuiltinVariable_GetCount(), 2);
    EXPECT_EQ(BuiltinVariable_Find("alpha"), 0);
    EXPECT_EQ(BuiltinVariable_Find("beta"), 1);
    EXPECT_EQ(BuiltinVariable_Find("Alpha"), -1);  // case-sensitive
    EXPECT_EQ(BuiltinVariable_Find("gamma"), -1);
    EXPECT_EQ(BuiltinVariable_Find(nullptr), -1);
    EXPECT_STREQ(BuiltinVariable_GetName(1), "beta");
    EXPECT_STREQ(BuiltinVariable_GetName(-1), "<unknown built-in variable>");
    EXPECT_STREQ(BuiltinVariable_GetName(2), "<unknown built-in variable>");
    ASSERT_NE(BuiltinVariable_GetEntry(0), nullptr);
    EXPECT_EQ(BuiltinVariable_GetEntry(0)->settable, 1);
    EXPECT_EQ(BuiltinVariable_GetEntry(1)->settable, 0);
    EXPECT_EQ(BuiltinVariable_GetEntry(2), nullptr);
}

TEST_F(BuiltinVariableTest, NameIsCopiedAndLaterDuplicateWinsTheMap) {
    char name[] = "temp";
    BuiltinVariable_Add(name, CellGet, nullptr);
    name[0] = 'X';  // the caller's text changes; the table keeps its copy
    BuiltinVariable_Add("temp", CellGet, CellSet);
    EXPECT_EQ(BuiltinVariable_GetCount(), 2);
    EXPECT_STREQ(BuiltinVariable_GetName(0), "temp");
    EXPECT_EQ(BuiltinVariable_Find("temp"), 1);
    EXPECT_EQ(BuiltinVariable_Find("Xemp"), -1);
}

TEST_F(BuiltinVariableTest, FullTableRefusesThe501stEntry) {
    for (int i = 0; i < kBuiltinVariableCapacity; ++i) {
        BuiltinVariable_Add(("v" + std::to_string(i)).c_str(), CellGet, nullptr);
    }
    MessageBoxCapture boxes;
    EXPECT_TRUE(boxes.Texts().empty());
    BuiltinVariable_Add("one_too_many", CellGet, nullptr);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"INTERNAL ERROR: Adding too many variables"});
    EXPECT_EQ(BuiltinVariable_GetCount(), kBuiltinVariableCapacity);
    EXPECT_EQ(BuiltinVariable_Find("one_too_many"), -1);
    EXPECT_EQ(BuiltinVariable_Find("v499"), 499);
}

TEST_F(BuiltinVariableTest, GetAndSetByIndex) {
    BuiltinVariable_Add("cell", CellGet, CellSet);
    BuiltinVariable_Add("readonly", CellGet, nullptr);
    ZMObjectBase self;
    RValue value = Real(42);
    EXPECT_TRUE(BuiltinVariable_Set(&self, 0, 3, &value));
    EXPECT_EQ(g_cell, 42);
    EXPECT_EQ(g_lastIndex, 3);
    EXPECT_EQ(g_lastSelf, &self);

    RValue out = Real(99);
    EXPECT_TRUE(BuiltinVariable_Get(&self, 0, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.kind, VALUE_REAL);
    EXPECT_EQ(out.real, 42);
    EXPECT_EQ(g_lastIndex, ARRAY_INDEX_NONE);

    // Read-only: no setter, false, nothing changes.
    RValue other = Real(7);
    EXPECT_FALSE(BuiltinVariable_Set(&self, 1, ARRAY_INDEX_NONE, &other));
    EXPECT_EQ(g_cell, 42);
}

TEST_F(BuiltinVariableTest, IndexesOutsideTheTableFail) {
    BuiltinVariable_Add("cell", CellGet, CellSet);
    RValue value = Real(1);
    for (int32_t index : {-1, 1, 499, 500, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(index);
        RValue out = Real(5);
        EXPECT_FALSE(BuiltinVariable_Get(nullptr, index, ARRAY_INDEX_NONE, &out));
        EXPECT_EQ(out.kind, VALUE_UNSET);
        EXPECT_FALSE(BuiltinVariable_Set(nullptr, index, ARRAY_INDEX_NONE, &value));
    }
    EXPECT_EQ(g_cell, 0);
}

TEST_F(BuiltinVariableTest, ClearEmptiesTheTable) {
    BuiltinVariable_Add("cell", CellGet, CellSet);
    BuiltinVariable_MarkInstanceEnd();
    BuiltinVariable_Clear();
    EXPECT_EQ(BuiltinVariable_GetCount(), 0);
    EXPECT_EQ(BuiltinVariable_GetInstanceEnd(), 0);
    EXPECT_EQ(BuiltinVariable_Find("cell"), -1);
    BuiltinVariable_Add("again", CellGet, nullptr);
    EXPECT_EQ(BuiltinVariable_Find("again"), 0);
}

TEST_F(BuiltinVariableTest, RegisterAllPutsInstanceVariablesFirstAndWiresTheNameTable) {
    BuiltinVariable_RegisterAll();
    EXPECT_EQ(BuiltinVariable_GetInstanceEnd(), kInstanceVariableCount);
    EXPECT_GT(BuiltinVariable_GetCount(), kInstanceVariableCount);
    EXPECT_LE(BuiltinVariable_GetCount(), kBuiltinVariableCapacity);
    EXPECT_EQ(BuiltinVariable_Find("x"), 0);
    EXPECT_EQ(BuiltinVariable_Find("drawn_by_sequence"), kInstanceVariableCount - 1);
    EXPECT_GE(BuiltinVariable_Find("room"), kInstanceVariableCount);
    // The variable-name table answers builtin names through the table.
    Variable_InitTables(0, 8, 0);
    EXPECT_EQ(Variable_FindMemberId("alarm"), BuiltinVariable_Find("alarm"));
    EXPECT_STREQ(Variable_GetName(nullptr, BuiltinVariable_Find("image_blend")), "image_blend");
    // A second registration starts afresh rather than appending.
    const int32_t count = BuiltinVariable_GetCount();
    BuiltinVariable_RegisterAll();
    EXPECT_EQ(BuiltinVariable_GetCount(), count);
}

// --- variable access of one object --------------------------------------------------------

class ObjectVariableAccessTest : public BuiltinVariableTest {
protected:
    void SetUp() override {
        BuiltinVariableTest::SetUp();
        Variable_InitTables(0, 8, 0);
        BuiltinVariable_Add("inst_cell", CellGet, CellSet);   // 0: instance builtin
        BuiltinVariable_Add("inst_ro", CellGet, nullptr);     // 1: read-only instance builtin
        BuiltinVariable_MarkInstanceEnd();
        BuiltinVariable_Add("game_cell", CellGet, CellSet);   // 2: game-wide
        m_instance = new CInstance(0, 0, 100001, 0, false);
        m_struct = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
        GC_AddRoot(m_instance);
        GC_AddRoot(m_struct);
    }
    ZMObjectBase* m_instance = nullptr;
    ZMObjectBase* m_struct = nullptr;
};

TEST_F(ObjectVariableAccessTest, InstanceBuiltinGoesToItsAccessorsOnlyOnInstances) {
    RValue value = Real(9);
    EXPECT_TRUE(Variable_SetOnObject(m_instance, 0, 4, &value));
    EXPECT_EQ(g_cell, 9);
    EXPECT_EQ(g_lastIndex, 4);
    RValue out;
    EXPECT_TRUE(Variable_GetOnObject(m_instance, 0, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.real, 9);
    EXPECT_EQ(m_instance->FindOwnVar(0), nullptr);

    // The same id on a struct is an ordinary member.
    RValue memberValue = Real(5);
    EXPECT_TRUE(Variable_SetOnObject(m_struct, 0, ARRAY_INDEX_NONE, &memberValue));
    EXPECT_EQ(g_cell, 9);
    ASSERT_NE(m_struct->FindOwnVar(0), nullptr);
    EXPECT_TRUE(Variable_GetOnObject(m_struct, 0, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.real, 5);
}

TEST_F(ObjectVariableAccessTest, GameWideIndexIsAnOrdinarySlotEvenOnInstances) {
    RValue out;
    EXPECT_FALSE(Variable_GetOnObject(m_instance, 2, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.kind, VALUE_UNSET);
    RValue value = Real(3);
    EXPECT_TRUE(Variable_SetOnObject(m_instance, 2, ARRAY_INDEX_NONE, &value));
    EXPECT_EQ(g_cell, 0);
    EXPECT_TRUE(Variable_GetOnObject(m_instance, 2, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.real, 3);
}

TEST_F(ObjectVariableAccessTest, ReadOnlyInstanceBuiltinReportsAndChangesNothing) {
    RValue value = Real(1);
    const std::string message = ReportOf([&] { Variable_SetOnObject(m_instance, 1, ARRAY_INDEX_NONE, &value); });
    EXPECT_EQ(message, "unable to set built in variable inst_ro\n");
    {
        ErrorCaptureScope capture;  // the report returns instead of throwing
        EXPECT_FALSE(Variable_SetOnObject(m_instance, 1, ARRAY_INDEX_NONE, &value));
        EXPECT_TRUE(capture.Raised());
    }
    EXPECT_EQ(g_cell, 0);
}

TEST_F(ObjectVariableAccessTest, AbsentVariableReadFailsOrIsMadeAnArrayForWrite) {
    const int32_t id = kVariableUserIdBase + 3;
    RValue out;
    EXPECT_FALSE(Variable_GetOnObject(m_struct, id, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.kind, VALUE_UNSET);
    EXPECT_EQ(m_struct->FindOwnVar(id), nullptr);

    EXPECT_TRUE(Variable_GetOnObject(m_struct, id, 2, &out, true, true));
    RValue* slot = m_struct->FindOwnVar(id);
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(RValue_Kind(slot), VALUE_ARRAY);
    ASSERT_EQ(out.kind, VALUE_PTR);
    ASSERT_GE(slot->arr->m_length, 3);
    EXPECT_EQ(out.ptr, &slot->arr->m_elements[2]);
    EXPECT_EQ(Variable_GetSlotHolder(), nullptr);  // restored after the access
    EXPECT_EQ(GC_GetContext(), nullptr);
}

TEST_F(ObjectVariableAccessTest, ReadSearchesPrototypesThenTheRunningStatics) {
    const int32_t id = kVariableUserIdBase + 1;
    ZMObjectBase* base = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    GC_AddRoot(base);
    RValue inherited = Real(11);
    ASSERT_TRUE(Variable_SetOnObject(base, id, ARRAY_INDEX_NONE, &inherited));
    ZMObjectBase* child = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    GC_AddRoot(child);
    ZMObjectBase* middle = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    GC_AddRoot(middle);
    middle->m_prototype = base;
    child->m_prototype = middle;
    RValue out;
    EXPECT_TRUE(Variable_GetOnObject(child, id, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.real, 11);

    // Without a prototype and with no code running, nothing is found (the
    // running code's statics: VMVariableTest).
    m_struct->m_prototype = nullptr;
    EXPECT_FALSE(Variable_GetOnObject(m_struct, id, ARRAY_INDEX_NONE, &out));
}

int g_propertySets = 0;
void CountingPropertySetter(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) {
    ++g_propertySets;
    if (result) RValue_InitUndefined(result);
}
void PropertyGetter(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) { RValue_InitReal(result, 1); }

TEST_F(ObjectVariableAccessTest, PropertyOfTheImmediatePrototypeIsWrittenThroughItsSetter) {
    const int32_t id = kVariableUserIdBase + 2;
    g_propertySets = 0;
    ZMObjectBase* proto = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    GC_AddRoot(proto);
    RValue* protoSlot = proto->GetOwnVarRef(id);
    protoSlot->obj = Property_Create(nullptr, PropertyGetter, CountingPropertySetter);
    protoSlot->flags = 0;
    protoSlot->kind = VALUE_OBJECT;

    ZMObjectBase* child = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    GC_AddRoot(child);
    child->m_prototype = proto;
    RValue value = Real(4);
    EXPECT_TRUE(Variable_SetOnObject(child, id, ARRAY_INDEX_NONE, &value));
    EXPECT_EQ(g_propertySets, 1);
    EXPECT_EQ(child->FindOwnVar(id), nullptr);

    // Two levels up: shadowed by a new own member.
    ZMObjectBase* grandchild = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    GC_AddRoot(grandchild);
    grandchild->m_prototype = child;
    EXPECT_TRUE(Variable_SetOnObject(grandchild, id, ARRAY_INDEX_NONE, &value));
    EXPECT_EQ(g_propertySets, 1);
    ASSERT_NE(grandchild->FindOwnVar(id), nullptr);
    EXPECT_EQ(grandchild->FindOwnVar(id)->real, 4);
}

TEST_F(ObjectVariableAccessTest, ManagedInstancesRefuseWritesDuringRollback) {
    Run_SetRollbackActive(true);
    static_cast<CInstance*>(m_instance)->m_instanceFlags |= INSTANCE_FLAG_MANAGED;
    m_lock.lockDepth = 1;
    auto* unmanaged = new CInstance(0, 0, 100002, 1, false);
    GC_AddRoot(unmanaged);
    m_instances.byId[100002] = unmanaged;
    m_instances.names = {{0, "o_net"}, {1, "o_free"}};

    const int32_t id = kVariableUserIdBase + 4;
    RValue number = Real(2);
    std::string message = ReportOf([&] { Variable_SetOnObject(m_instance, id, ARRAY_INDEX_NONE, &number); });
    {
        ErrorCaptureScope capture;  // refused stores still answer true
        EXPECT_TRUE(Variable_SetOnObject(m_instance, id, ARRAY_INDEX_NONE, &number));
        EXPECT_TRUE(capture.Raised());
    }
    EXPECT_NE(message.find("in managed object 'o_net' which is read-only. (in draw)"), std::string::npos) << message;
    EXPECT_EQ(m_instance->FindOwnVar(id), nullptr);

    m_lock.lockDepth = 0;
    RValue reference;
    BuiltinVariable_SetRef(&reference, kRefTypeInstance, 100002);
    message = ReportOf([&] { Variable_SetOnObject(m_instance, id, ARRAY_INDEX_NONE, &reference); });
    EXPECT_NE(message.find("Writing reference to unmanaged object 'o_free'"), std::string::npos) << message;
    EXPECT_EQ(m_instance->FindOwnVar(id), nullptr);

    // A managed target, or no rollback, lets the store through.
    static_cast<CInstance*>(unmanaged)->m_instanceFlags |= INSTANCE_FLAG_MANAGED;
    EXPECT_EQ(ReportOf([&] { Variable_SetOnObject(m_instance, id, ARRAY_INDEX_NONE, &reference); }), "");
    ASSERT_NE(m_instance->FindOwnVar(id), nullptr);
    Run_SetRollbackActive(false);
    m_lock.lockDepth = 1;
    EXPECT_EQ(ReportOf([&] { Variable_SetOnObject(m_instance, id, ARRAY_INDEX_NONE, &number); }), "");
    EXPECT_EQ(m_instance->FindOwnVar(id)->real, 2);
}

TEST_F(ObjectVariableAccessTest, TargetNames) {
    struct Case {
        const char* className;
        int32_t kind;
        const char* expected;
    };
    const Case cases[] = {
        {"tsk_Script_gml_Object_o_hud_Create_0", OBJECT_KIND_STRUCT, "gml_Object_o_hud_Create_0"},
        {"tsk_Script____struct___17", OBJECT_KIND_STRUCT, "struct"},
        {"tsk_Script", OBJECT_KIND_STRUCT, "tsk_Script"},  // too short to lose the prefix
        {"___struct___9", OBJECT_KIND_STRUCT, "struct"},
        {"Object", OBJECT_KIND_STRUCT, "Object"},
        {nullptr, OBJECT_KIND_STRUCT, "<unknown_object>"},
        {"x", OBJECT_KIND_ACCESSOR_PAIR, "accessor"},
        {"x", OBJECT_KIND_METHOD, "function"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ZMObjectBase object;
        object.m_class = c.className;
        object.m_kind = c.kind;
        Variable_SetNoInstanceFlag(false);
        EXPECT_STREQ(Variable_TargetName(&object, nullptr, -1, 0), c.expected);
        // Only a target without a name counts as no instance.
        EXPECT_EQ(Variable_NoInstanceFlag(), c.className == nullptr);
    }
    // No target, and an instance whose object has no name.
    for (ZMObjectBase* self : {static_cast<ZMObjectBase*>(nullptr), static_cast<ZMObjectBase*>(m_instance)}) {
        Variable_SetNoInstanceFlag(false);
        EXPECT_STREQ(Variable_TargetName(self, nullptr, self ? -1 : -2, 0), "<unknown_object>");
        EXPECT_TRUE(Variable_NoInstanceFlag());
    }
    Variable_SetNoInstanceFlag(false);
    m_instances.names[0] = "o_player";
    EXPECT_STREQ(Variable_TargetName(nullptr, m_instance, -2, 0), "o_player");
}

}  // namespace
