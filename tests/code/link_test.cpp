// Link record and code objects: test code bound through the link table the
// way the game's compiled code is, each entry called through its kind's
// signature, linking of name slots, the room-code table and statics.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "engine/code/script.h"
#include "engine/code/stack_trace.h"
#include "engine/core/process.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/value_fixture.h"

namespace {

// --- compiled test code -------------------------------------------------------------

struct Calls {
    // One counter per code kind, so a test can tell which function ran and how often. SetUp
    // assigns a fresh Calls before each test, which makes a count of 1 mean exactly one run in
    // that test.
    int script = 0;
    int event = 0;
    int room = 0;
    int instance = 0;
    int global = 0;
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    // Starts at -1 because the execute test expects 0: a 0 can then only come from a function that
    // was really called with no arguments.
    int argc = -1;
};
Calls g_calls;

// Records everything the script signature hands over and returns 42, which the execute test reads
// back to see that a return value reaches the caller's result.
RValue tsk_Script_scr_answer(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    ++g_calls.script;
    g_calls.self = self;
    g_calls.other = other;
    g_calls.argc = argc;
    RValue_InitReal(&result, 42);
    return result;
}
// The event signature has no argument count and no return value, so a run of this function leaves
// g_calls.argc as it was.
void tsk_Object_o_door_Draw_0(ZMObjectBase* self, ZMObjectBase* other) {
    ++g_calls.event;
    g_calls.self = self;
    g_calls.other = other;
}
RValue tsk_Room_rm_start_Create(ZMObjectBase*, ZMObjectBase*, int argc, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    ++g_calls.room;
    g_calls.argc = argc;
    return result;
}
RValue tsk_RoomCC_rm_start_3_Create(ZMObjectBase*, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    ++g_calls.instance;
    return result;
}
RValue tsk_GlobalScript_scr_globals(ZMObjectBase*, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    ++g_calls.global;
    return result;
}

// Empty on purpose: the linking tests need a routine to register, and only its position in the
// builtin table matters to them.
void F_TestBuiltin(RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue*) {}

// Linking writes ids into these shared slots, so SetUp assigns both name and id again before each
// test.
NameSlot g_varX;
NameSlot g_varFixed;
NameSlot g_fnBuiltin;
NameSlot g_fnScript;
NameSlot g_ownSlot;
// The link record carries no length for the slot lists; the null pointer at the end is what stops
// the walk.
NameSlot* g_varSlots[] = {&g_varX, &g_varFixed, nullptr};
NameSlot* g_fnSlots[] = {&g_fnBuiltin, &g_fnScript, nullptr};

// Each entry fills one of its two function pointers, the one matching its kind: the second for the
// object event, the first for the rest. The last field is a name slot belonging to the entry
// itself, which linking fills like those in the lists.
CodeTableEntry g_codeTable[] = {
    {"tsk_Script_scr_answer", CodeKind::Script, tsk_Script_scr_answer, nullptr, &g_ownSlot},
    {"tsk_Object_o_door_Draw_0", CodeKind::ObjectEvent, nullptr, tsk_Object_o_door_Draw_0, nullptr},
    {"tsk_Room_rm_start_Create", CodeKind::RoomCreation, tsk_Room_rm_start_Create, nullptr, nullptr},
    {"tsk_RoomCC_rm_start_3_Create", CodeKind::InstanceCreation, tsk_RoomCC_rm_start_3_Create, nullptr, nullptr},
    {"tsk_GlobalScript_scr_globals", CodeKind::GlobalScript, tsk_GlobalScript_scr_globals, nullptr, nullptr},
};
// Positions in g_codeTable, used as code indices. Reordering the table means changing these as
// well.
constexpr int kScript = 0, kEvent = 1, kRoom = 2, kInstance = 3, kGlobal = 4;

CodeLinkTable g_source;

// Each test starts with a complete link source, but the record is not initialised here: several
// tests alter g_source first and then run the initialisation themselves to see what it makes of
// the change.
class LinkTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Process_State() = ProcessState{};
        Process_Settings().headless = true;
        g_calls = Calls{};
        // The starting ids differ on purpose. Linking has to give "x" a new id in place of -1,
        // while "hp" comes with 100005 and has to keep it.
        g_varX = {"x", -1};
        g_varFixed = {"hp", 100005};
        g_fnBuiltin = {"tst_builtin", 0};
        g_fnScript = {"tsk_Script_scr_answer", 0};
        g_ownSlot = {"tsk_Script_scr_answer", 0};
        // The numbers are 10 global slots, 12 instance slots and 5 code entries. The last must
        // match the size of g_codeTable; tests also use 5 as the first index outside the table.
        g_source = CodeLinkTable{nullptr, 0, 10, 12, 5, g_varSlots, g_fnSlots, g_codeTable, &g_StackTraceHead};
        // The source is registered by address, so edits a test makes to g_source afterwards are
        // seen by its next Code_InitLinkTable.
        Code_SetLinkSource(&g_source);
    }
    // The code state refers to m_record, a member of this fixture, so it is reset here while the
    // record still exists.
    void TearDown() override {
        Code_ResetState();
        Variable_FreeTables();
        Process_State() = ProcessState{};
        ValueTest::TearDown();
    }
    // A failing ASSERT leaves only this helper, not the test that called it: the failure is
    // recorded and the test carries on.
    void InitRecord() { ASSERT_EQ(Code_InitLinkTable(&m_record), 0) << LastError(); }

    CodeLinkTable m_record{};
};

TEST_F(LinkTest, InitCopiesTheCompiledCodesRecord) {
    InitRecord();
    // The record in use is the caller's own, filled from g_source, so it has to outlive every
    // lookup made through it.
    EXPECT_EQ(Code_GetLinkTable(), &m_record);
    EXPECT_EQ(m_record.codeTable, g_codeTable);
    EXPECT_EQ(m_record.stackTraceHead, &g_StackTraceHead);
    EXPECT_EQ(Code_GetInstanceSlotCount(), 12u);
    EXPECT_EQ(Code_GetGlobalSlotCount(), 10u);
    EXPECT_EQ(Code_GetTableEntry(kEvent), &g_codeTable[kEvent]);
    // Both ends of the range are tried: with 5 entries the last valid index is 4, and a negative
    // index gives null too.
    EXPECT_EQ(Code_GetTableEntry(5), nullptr);
    EXPECT_EQ(Code_GetTableEntry(-1), nullptr);
}

TEST_F(LinkTest, WithoutCompiledCodeTheRecordIsEmpty) {
    Code_SetLinkSource(nullptr);
    // A leftover count that initialisation has to overwrite. If it stayed, the record would claim
    // 99 entries with no table behind them.
    m_record.codeCount = 99;
    EXPECT_EQ(Code_InitLinkTable(&m_record), 0);
    EXPECT_EQ(m_record.codeCount, 0u);
    EXPECT_EQ(Code_GetInstanceSlotCount(), 0u);
}

// Calling a function pointer through the wrong signature is undefined behaviour, so a bad entry
// has to be stopped when the record is filled, before anything can call it.
TEST_F(LinkTest, EntriesThatCouldBeCalledThroughTheWrongSignatureAreRefused) {
    struct Case {
        CodeTableEntry entry;
        const char* error;
    };
    // The cases are a kind that contradicts the name, a function in the wrong field, both fields
    // filled, neither filled, an unknown prefix and a missing name. The third shows that an extra
    // function is refused even when the right one is present.
    const Case cases[] = {
        {{"tsk_Object_o_a_Step_0", CodeKind::Script, tsk_Script_scr_answer, nullptr, nullptr},
         "Link record error: code entry 0 'tsk_Object_o_a_Step_0' is marked script but named as object event"},
        {{"tsk_Script_b", CodeKind::Script, nullptr, tsk_Object_o_door_Draw_0, nullptr},
         "Link record error: code entry 0 'tsk_Script_b' (script) needs exactly one function, with the script "
         "signature"},
        {{"tsk_Room_r_Create", CodeKind::RoomCreation, tsk_Room_rm_start_Create, tsk_Object_o_door_Draw_0, nullptr},
         "Link record error: code entry 0 'tsk_Room_r_Create' (room creation code) needs exactly one function, "
         "with the script signature"},
        {{"tsk_Object_o_c_Draw_0", CodeKind::ObjectEvent, nullptr, nullptr, nullptr},
         "Link record error: code entry 0 'tsk_Object_o_c_Draw_0' (object event) needs exactly one function, with "
         "the event signature"},
        {{"scr_plain", CodeKind::Script, tsk_Script_scr_answer, nullptr, nullptr},
         "Link record error: code entry 0 'scr_plain' has no known code prefix"},
        {{nullptr, CodeKind::Script, tsk_Script_scr_answer, nullptr, nullptr},
         "Link record error: code entry 0 has no name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ClearErrors();
        // Lives for one pass of the loop only. The next pass points g_source at its own table, and
        // the next SetUp rebuilds g_source altogether.
        CodeTableEntry table[] = {c.entry};
        g_source.codeTable = table;
        g_source.codeCount = 1;
        EXPECT_EQ(Code_InitLinkTable(&m_record), -1);
        EXPECT_EQ(LastError(), c.error);
        // The refused table must not remain in the record, where later lookups would find its
        // entries.
        EXPECT_EQ(m_record.codeTable, nullptr);
    }
}

TEST_F(LinkTest, NamelessSlotsAreRefused) {
    NameSlot nameless{nullptr, 0};
    // The valid slot comes first so that the report has to name position 1, counted from 0.
    NameSlot* slots[] = {&g_fnBuiltin, &nameless, nullptr};
    g_source.functionSlots = slots;
    EXPECT_EQ(Code_InitLinkTable(&m_record), -1);
    EXPECT_EQ(LastError(), "Link record error: function slot 1 has no name");
}

TEST_F(LinkTest, CodeKindFollowsTheNamePrefix) {
    struct Case {
        const char* name;
        CodeKind kind;
    };
    // The room and instance prefixes both begin with "tsk_Room", so the characters after that have
    // to decide between them.
    const Case cases[] = {
        {"tsk_Script_scrProgressPlanet", CodeKind::Script},
        {"tsk_GlobalScript_scrProgressPlanet", CodeKind::GlobalScript},
        {"tsk_Object_objUiFeedback_Draw_0", CodeKind::ObjectEvent},
        {"tsk_Room_rm_title_Create", CodeKind::RoomCreation},
        {"tsk_RoomCC_rm_title_12_Create", CodeKind::InstanceCreation},
    };
    for (const Case& c : cases) {
        CodeKind kind = CodeKind::ObjectEvent;
        ASSERT_TRUE(CodeKind_FromName(c.name, &kind)) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
    CodeKind kind;
    // One letter short of the script prefix: a partial match has to fail, and so does a null name.
    EXPECT_FALSE(CodeKind_FromName("tsk_Scrip", &kind));
    EXPECT_FALSE(CodeKind_FromName(nullptr, &kind));
}

TEST_F(LinkTest, LinkingGivesEverySlotItsId) {
    Variable_InitTables(0, 8, 0);
    // "first" takes builtin index 0, so "tst_builtin" gets 1. As the slot starts at 0, the
    // expected 1 shows that linking really wrote it.
    RegisterBuiltins({
        {"first", F_TestBuiltin, 0},
        {"tst_builtin", F_TestBuiltin, 0},
    });
    // Takes script number 0 for the same reason: the script under test becomes number 1, and its
    // function id is 100000 + 1 = 100001.
    Script_Add("tsk_Script_other", 0);
    Script_Add("tsk_Script_scr_answer", kScript);
    InitRecord();

    EXPECT_TRUE(Code_LinkNames());
    EXPECT_EQ(g_fnBuiltin.id, 1);
    EXPECT_EQ(g_fnScript.id, 100001);
    EXPECT_EQ(g_ownSlot.id, 100001);
    EXPECT_GE(g_varX.id, 100000);
    EXPECT_EQ(Variable_GetId(nullptr, "x"), g_varX.id);
    // A slot that arrives with an id keeps it, and the name is entered in the tables under that
    // id, so looking up "hp" gives 100005.
    EXPECT_EQ(g_varFixed.id, 100005);
    EXPECT_EQ(Variable_FindId("hp"), 100005);
}

TEST_F(LinkTest, AFunctionNameThatResolvesToNothingIsALoadError) {
    // No variable tables: errors are displayed, not thrown.
    RegisterBuiltins({{"tst_builtin", F_TestBuiltin, 0}});
    g_varSlots[0] = nullptr;  // variables are not under test here
    InitRecord();
    EXPECT_FALSE(Code_LinkNames());
    // SetUp refills the slots but not this list of pointers. Left null, the entry would end the
    // variable list at once for the tests that follow.
    g_varSlots[0] = &g_varX;
    EXPECT_EQ(LastError(), "Error on load\nUnable to find function tsk_Script_scr_answer (link slot 1)\n");
    // Only the slot that failed is marked -1; the builtin's slot holds its index 0 although
    // linking as a whole reports failure.
    EXPECT_EQ(g_fnScript.id, -1);
    EXPECT_EQ(g_fnBuiltin.id, 0);
}

// --- code objects ---------------------------------------------------------------------

TEST_F(LinkTest, EachCodeObjectIsCalledThroughItsKindsSignature) {
    InitRecord();
    ZMObjectBase self, other;
    RValue result;
    RValue_InitUndefined(&result);

    // Made after InitRecord because the constructor already looks up name, entry and signature in
    // the link table.
    CCode script(kScript, 0), event(kEvent, 0), room(kRoom, 0), instance(kInstance, 0), global(kGlobal, 0);
    EXPECT_STREQ(event.m_name, "tsk_Object_o_door_Draw_0");
    // The entry word tells Code_Execute which signature to call through: 0 for the event form, the
    // script flag for the other four kinds.
    EXPECT_EQ(event.m_entryWord, 0);
    EXPECT_EQ(global.m_entryWord, CODE_ENTRY_SCRIPT_SIGNATURE);
    // Creation code takes the script signature, whatever its name's prefix.
    EXPECT_EQ(room.m_entryWord, CODE_ENTRY_SCRIPT_SIGNATURE);
    EXPECT_EQ(instance.m_entryWord, CODE_ENTRY_SCRIPT_SIGNATURE);

    EXPECT_TRUE(Code_Execute(&self, &other, &script, &result));
    EXPECT_EQ(g_calls.script, 1);
    EXPECT_EQ(g_calls.argc, 0);
    EXPECT_EQ(result.real, 42);
    EXPECT_TRUE(Code_Execute(&self, &other, &event, &result));
    EXPECT_EQ(g_calls.event, 1);
    EXPECT_EQ(g_calls.self, &self);
    EXPECT_EQ(g_calls.other, &other);
    Code_Execute(&self, &other, &room, &result);
    Code_Execute(&self, &other, &instance, &result);
    Code_Execute(&self, &other, &global, &result);
    EXPECT_EQ(g_calls.room, 1);
    EXPECT_EQ(g_calls.instance, 1);
    EXPECT_EQ(g_calls.global, 1);
}

TEST_F(LinkTest, ACodeIndexOutsideTheTableIsReportedAndRunsNothing) {
    InitRecord();
    CCode code(5, 0);
    // The report comes from the constructor; the object still exists, with no entry and no name.
    EXPECT_EQ(LastError(), "Code index 5 is outside the code table (5 entries)");
    EXPECT_EQ(code.m_entry, nullptr);
    EXPECT_EQ(code.m_name, nullptr);
    RValue result;
    RValue_InitUndefined(&result);
    // Running it succeeds and leaves the result as the caller set it, so the return value does not
    // tell whether any code ran.
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, &code, &result));
    EXPECT_EQ(RValue_Kind(&result), VALUE_UNDEFINED);
}

TEST_F(LinkTest, OldExecRunsNothingAndStillSucceeds) {
    InitRecord();
    Process_Settings().codeExecutionEnabled = false;
    CCode code(kScript, 0);
    RValue result;
    RValue_InitUndefined(&result);
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, &code, &result));
    EXPECT_EQ(g_calls.script, 0);
}

TEST_F(LinkTest, ConstantCodeGivesACopyOfItsValue) {
    InitRecord();
    // Index -1 ties the object to no table entry, so the answer can only come from m_value.
    CCode code(-1, CODE_KIND_CONSTANT - 1);
    RValue_InitUndefined(&code.m_value);
    RValue_SetString(&code.m_value, "constant");
    RValue result;
    // Starts as a number so that the string read afterwards must have been written by the call.
    RValue_InitReal(&result, 1);
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, &code, &result));
    EXPECT_STREQ(RValue_GetStringOrNull(&result), "constant");
    RValue_FreeIfNeeded(&result);
}

TEST_F(LinkTest, GlobalListKeepsListedObjectsNewestFirst) {
    InitRecord();
    // Counts are compared with this starting value, so the test does not depend on the list being
    // empty.
    const int32_t before = Code_ListCount();
    {
        CCode a(kScript, 0);
        CCode b(kEvent, 0);
        // An object with index -1 stays off the list, which is why three objects raise the count
        // by two.
        CCode unlisted(-1, 0);
        EXPECT_EQ(Code_ListCount(), before + 2);
        EXPECT_EQ(Code_ListHead(), &b);
        EXPECT_EQ(b.m_pNext, &a);
        a.Unlist();
        EXPECT_EQ(Code_ListCount(), before + 1);
        EXPECT_EQ(b.m_pNext, nullptr);
    }
    // Leaving the scope destroys all three, yet only b was still listed. The destructors of the
    // other two must not lower the count again.
    EXPECT_EQ(Code_ListCount(), before);
    // Objects leave from the middle and both ends in any order.
    {
        auto* first = new CCode(kScript, 0);
        auto* middle = new CCode(kEvent, 0);
        auto* last = new CCode(kScript, 0);
        // Removing the middle object has to join its neighbours, or the walk from last would reach
        // freed memory.
        delete middle;
        EXPECT_EQ(Code_ListHead(), last);
        EXPECT_EQ(last->m_pNext, first);
        delete last;
        EXPECT_EQ(Code_ListHead(), first);
        first->Unlist();
        // A second Unlist changes nothing, and neither does the delete after it, so an object may
        // be taken off early and destroyed later.
        first->Unlist();
        EXPECT_EQ(Code_ListCount(), before);
        delete first;
        EXPECT_EQ(Code_ListCount(), before);
    }
}

TEST_F(LinkTest, TopBitOfTheIndexBecomesFlagBit31) {
    InitRecord();
    // The flag has to come off before the lookup: with it the index is far outside the table,
    // without it the index is 1 and finds the event entry.
    CCode code(static_cast<int32_t>(CODE_INDEX_FLAG | kEvent), 0);
    EXPECT_EQ(code.m_codeIndex, kEvent);
    EXPECT_EQ(code.m_flags & CODE_FLAG_TOP_BIT, CODE_FLAG_TOP_BIT);
    EXPECT_EQ(code.m_entry, &g_codeTable[kEvent]);
}

TEST_F(LinkTest, RoomCodeTableHandsOutSlots) {
    InitRecord();
    EXPECT_EQ(Code_Add(kRoom, 0), 0);
    // Index -1 makes no code object but still uses up a slot, so the next Code_Add returns 2 and
    // slot 1 reads as null.
    EXPECT_EQ(Code_Add(-1, 0), 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Code_Add(kInstance, 0), 2 + i);  // grows past the code count
    EXPECT_EQ(Code_RoomCodeCount(), 12);
    ASSERT_NE(Code_GetByIndex(0), nullptr);
    EXPECT_STREQ(Code_GetByIndex(0)->m_name, "tsk_Room_rm_start_Create");
    EXPECT_EQ(Code_GetByIndex(1), nullptr);
    EXPECT_EQ(Code_GetByIndex(12), nullptr);
    EXPECT_EQ(Code_GetByIndex(-1), nullptr);
    // Creation code may be run with no self, no other and nowhere to put a result.
    Code_Execute(nullptr, nullptr, Code_GetByIndex(0), nullptr);
    EXPECT_EQ(g_calls.room, 1);
}

TEST_F(LinkTest, WithoutAnyCodeRoomSlotsHoldNull) {
    Code_SetLinkSource(nullptr);
    ASSERT_EQ(Code_InitLinkTable(&m_record), 0);
    // With no code in the record, index 3 is not looked up: a slot is handed out and holds null.
    EXPECT_EQ(Code_Add(3, 0), 0);
    EXPECT_EQ(Code_GetByIndex(0), nullptr);
}

TEST_F(LinkTest, StaticsAreMadeOnceAndEveryAnswerIsCached) {
    InitRecord();
    Script_Add("tsk_Script_scr_answer", kScript);
    // Function ids of scripts start at 100000, so 99999 is just below the first script and has no
    // statics.
    EXPECT_EQ(Code_GetStatics(99999), nullptr);
    ZMObjectBase* statics = Code_GetStatics(100000);
    ASSERT_NE(statics, nullptr);
    EXPECT_EQ(Code_GetStatics(100000), statics);
    EXPECT_STREQ(statics->m_class, "[[Method]]");
    EXPECT_TRUE(statics->IsExtensible());
    EXPECT_EQ(statics->m_nvars, 12u);  // the link record's instance slot count
    EXPECT_EQ(Script_GetByIndex(0)->m_statics, statics);

    // Nothing found is cached as well: a script added later stays unseen.
    EXPECT_EQ(Code_GetStatics(100001), nullptr);
    Script_Add("tsk_Script_late", kScript);
    // The earlier lookup stored null for this id and is not repeated, although script 1 now
    // exists. Scripts therefore have to be added before their statics are first asked for.
    EXPECT_EQ(Code_GetStatics(100001), nullptr);
}

}  // namespace
