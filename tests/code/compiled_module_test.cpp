// A small compiled module written against the C++ face, linked through the
// real link record: builds structs and methods, calls builtins by linked
// index, calls scripts, and catches a script exception thrown three calls deep.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/code.h"
#include "engine/code/script.h"
#include "engine/code/script_api.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"
#include "tests/code/calling_fixture.h"

namespace {

// --- the module's link record ---------------------------------------------------------

NameSlot v_gold{"gold", -1};
NameSlot v_items{"items", -1};
NameSlot v_caught{"caught", -1};
NameSlot v_playerx{"playerx", -1};
NameSlot v_stacktrace{"stacktrace", -1};
NameSlot fn_test_sum{"test_sum", 0};
NameSlot fn_test_fail{"test_fail", 0};
NameSlot fn_scr_level2{"scr_level2", 0};
ScriptNameSlot fn_scr_make_purse{{"scr_make_purse", 0}};

NameSlot* g_variableSlots[] = {&v_gold, &v_items, &v_caught, &v_playerx, &v_stacktrace, nullptr};
NameSlot* g_functionSlots[] = {&fn_test_sum, &fn_test_fail, &fn_scr_level2, &fn_scr_make_purse, nullptr};

// --- builtins the module calls --------------------------------------------------------------

void F_TestSum(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    CValue sum = 0;
    for (int i = 0; i < argc; ++i) sum += CValue::View(args[i]);
    *result = sum.release();
}

// Reports its argument as a runtime error, as a failing builtin does.
void F_TestFail(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    Exception_ThrowReport(argc > 0 ? RValue_GetStringOrEmpty(&args[0]) : "");
}

// --- the module's code ----------------------------------------------------------------------------

// scr_level3(): fails while holding a temporary string.
RValue tsk_Script_scr_level3(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_scr_level3", self, other, argc, args);
    frame.line(3);
    CValue note = CValue("a temporary that the unwinding releases");
    frame.line(4);
    frame.call(fn_test_fail, "the gate is stuck");
    return frame.ret(note);
}

// scr_level2(): writes an array it shares with self under its own owner, then calls on.
RValue tsk_Script_scr_level2(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_scr_level2", self, other, argc, args);
    frame.line(11);
    Var(self, v_items)[0] = 7;
    frame.line(12);
    frame.call(tsk_Script_scr_level3);
    return frame.ret();
}

// scr_level1(): calls scr_level2 through its linked function slot.
RValue tsk_Script_scr_level1(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_scr_level1", self, other, argc, args);
    frame.line(21);
    frame.call(fn_scr_level2);
    return frame.ret();
}

// scr_guarded(): try { scr_level1(); } catch (e) { caught = e; return e.message; }
RValue tsk_Script_scr_guarded(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_scr_guarded", self, other, argc, args);
    try {
        frame.line(31);
        frame.call(tsk_Script_scr_level1);
    } catch (const ZMTSKException& e) {
        CValue ex = frame.caught(e);
        frame.line(33);
        Var(self, v_caught) = ex;
        return frame.ret(e.Message());
    }
    return frame.ret("nothing thrown");
}

// scr_make_purse(gold): return { gold: gold };
RValue tsk_Script_scr_make_purse(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_scr_make_purse", self, other, argc, args);
    frame.line(41);
    CValue purse = Struct_New();
    Var(purse, v_gold) = frame.arg(0);
    return frame.ret(purse);
}

// purse.add(amount): gold += amount; return gold;
RValue tsk_Script_scr_purse_add(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_scr_purse_add", self, other, argc, args);
    frame.line(51);
    Var(self, v_gold) += frame.arg(0);
    return frame.ret(Var(self, v_gold));
}

// Step event of o_bank: make a purse, add to it through a bound method, call
// a builtin by index, then double the gold inside with (purse).
void tsk_Object_o_bank_Step_0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_bank_Step_0", self, other);
    frame.line(61);
    CValue purse = frame.call(tsk_Script_scr_make_purse, 10);
    CValue add = Method_New(tsk_Script_scr_purse_add, purse.object());
    frame.line(62);
    frame.call(add, 5);
    frame.call(add, frame.call(fn_test_sum, 1, 2, Global(v_playerx)));
    frame.line(63);
    for (ZMObjectBase* target : frame.with(purse)) {
        (void)target;
        Var(self, v_gold) *= 2;
    }
    frame.line(64);
    Var(self, v_gold) = Var(purse, v_gold);
}

CodeTableEntry g_codeTable[] = {
    {"tsk_Script_scr_level1", CodeKind::Script, tsk_Script_scr_level1, nullptr, nullptr},
    {"tsk_Script_scr_level2", CodeKind::Script, tsk_Script_scr_level2, nullptr, nullptr},
    {"tsk_Script_scr_level3", CodeKind::Script, tsk_Script_scr_level3, nullptr, nullptr},
    {"tsk_Script_scr_guarded", CodeKind::Script, tsk_Script_scr_guarded, nullptr, nullptr},
    {"tsk_Script_scr_make_purse", CodeKind::Script, tsk_Script_scr_make_purse, nullptr, nullptr},
    {"tsk_Script_scr_purse_add", CodeKind::Script, tsk_Script_scr_purse_add, nullptr, nullptr},
    {"tsk_Object_o_bank_Step_0", CodeKind::ObjectEvent, nullptr, tsk_Object_o_bank_Step_0, nullptr},
};

const CodeLinkTable g_linkSource = {
    nullptr, 0, 0, 0, sizeof g_codeTable / sizeof g_codeTable[0],
    g_variableSlots, g_functionSlots, g_codeTable, &g_StackTraceHead,
};

class CompiledModuleTest : public CallingTest {
protected:
    void SetUp() override {
        CallingTest::SetUp();
        Register("test_sum", F_TestSum);
        Register("test_fail", F_TestFail, 1);
        const char* scripts[] = {"scr_level1", "scr_level2", "scr_level3", "scr_guarded", "scr_make_purse",
                                 "scr_purse_add"};
        for (uint32_t i = 0; i < 6; ++i) Script_Add(scripts[i], i);
        for (NameSlot** slot = g_variableSlots; *slot; ++slot) (*slot)->id = -1;
        Code_SetLinkSource(&g_linkSource);
        ASSERT_EQ(0, Code_InitLinkTable(&m_record));
        ASSERT_TRUE(Script_Prepare(nullptr, 0));
        ASSERT_TRUE(Code_LinkNames());
        m_self = NewStruct();
        m_selfValue = CValue::Object(m_self);
        GC_AddRoot(m_self);
    }
    void TearDown() override {
        m_selfValue = CValue();
        Code_FreeLinkData();
        Code_SetLinkSource(nullptr);
        CallingTest::TearDown();
    }

    CodeLinkTable m_record{};
    ZMObjectBase* m_self = nullptr;
    CValue m_selfValue;
};

TEST_F(CompiledModuleTest, LinkingGivesEverySlotItsId) {
    EXPECT_EQ(0, fn_test_sum.id);
    EXPECT_EQ(1, fn_test_fail.id);
    EXPECT_EQ(100001, fn_scr_level2.id);
    for (NameSlot** slot = g_variableSlots; *slot; ++slot) EXPECT_GE((*slot)->id, 100000) << (*slot)->name;
}

TEST_F(CompiledModuleTest, StepEventBuildsStructsAndCallsMethodsAndBuiltins) {
    Global(v_playerx) = 4;
    ZMObjectBase* other = nullptr;
    tsk_Object_o_bank_Step_0(m_self, other);
    // 10 + 5 + (1 + 2 + 4) = 22, doubled inside with (purse).
    EXPECT_EQ(44.0, Var(m_self, v_gold).get().real());
    EXPECT_EQ(nullptr, StackTrace_Innermost());
    EXPECT_FALSE(ErrorOccurred());
}

TEST_F(CompiledModuleTest, ExceptionThreeCallsDeepIsCaughtWithStateRestored) {
    // self holds an array that the thrower writes under its own owner.
    CValue items;
    items[0] = 1;
    Var(m_self, v_items) = items;

    StackTraceFrame outer{nullptr, "tsk_Object_o_gate_Step_0", 5};
    g_StackTraceHead = &outer;
    ArrayOwner_Set(0x1234);
    ZMObjectBase* holder = NewStruct();
    GCContextScope context(holder);
    const int depth = GC_ContextDepth();

    ZMObjectBase* other = nullptr;
    const CValue result = CValue::Adopt(tsk_Script_scr_guarded(m_self, other, 0, nullptr));

    EXPECT_STREQ("the gate is stuck", result.text());
    EXPECT_EQ(&outer, StackTrace_Innermost());
    EXPECT_EQ(0x1234, ArrayOwner_Save());
    EXPECT_EQ(depth, GC_ContextDepth());
    EXPECT_EQ(holder, GC_GetContext());

    // The exception carries the trace from the throwing frame outwards.
    const CValue caught = Var(m_self, v_caught);
    ASSERT_TRUE(caught.isObject());
    // The engine sets the members by name, so read them by the run-time id.
    NameSlot stacktrace{"stacktrace", Variable_GetId(nullptr, "stacktrace")};
    const CValue trace = Var(caught, stacktrace);
    ASSERT_EQ(5, trace.length());
    EXPECT_STREQ("tsk_Script_scr_level3 (line 4)", trace[0].text());
    EXPECT_STREQ("tsk_Script_scr_level2 (line 12)", trace[1].text());
    EXPECT_STREQ("tsk_Script_scr_level1 (line 21)", trace[2].text());
    EXPECT_STREQ("tsk_Script_scr_guarded (line 31)", trace[3].text());
    EXPECT_STREQ("tsk_Object_o_gate_Step_0 (line 5)", trace[4].text());

    // scr_level2 wrote under its own owner: self's variable got a private
    // copy and the caller's array kept its element.
    EXPECT_EQ(7.0, Var(m_self, v_items)[0].get().real());
    EXPECT_EQ(1.0, items[0].get().real());
}

// A function slot, a plain one or a game script's, remembers the compiled
// script it reached and calls it straight from then on; once the script table
// is rebuilt with other code under the same index, or the script is pointed at
// another entry, the next call through the slot reaches that code.
template <class Slot>
void ExpectSlotFollowsTheTable(ZMObjectBase* holder) {
    const Slot fn_fifth{NameSlot{"scr_fifth", 100004}};
    ZMObjectBase* self = holder;
    ZMObjectBase* other = holder;
    Var(holder, v_gold) = 1;
    auto callFifth = [&] {
        ScriptFrame frame("tsk_Script_test_caller", self, other, 0, nullptr);
        return frame.call(fn_fifth, 10);
    };
    // Index 4 runs scr_make_purse: a new purse holding the argument, twice
    // (the second call takes the remembered function).
    for (int pass = 0; pass < 2; ++pass) {
        const CValue purse = callFifth();
        ASSERT_TRUE(purse.isObject()) << pass;
        EXPECT_EQ(10.0, Var(purse, v_gold).get().real());
    }

    // The same index now runs scr_purse_add on self: gold 1 + 10.
    Script_Init();
    const uint32_t codes[] = {0, 1, 2, 3, 5};
    for (uint32_t code : codes) Script_Add("scr_table_entry", code);
    ASSERT_TRUE(Script_Prepare(nullptr, 0));
    const CValue gold = callFifth();
    ASSERT_FALSE(gold.isObject());
    EXPECT_EQ(11.0, gold.real());
    EXPECT_EQ(11.0, Var(holder, v_gold).get().real());

    // Pointing the script at another code-table entry is a link change too.
    Script_GetByIndex(4)->m_entry = Code_GetTableEntry(4);
    const CValue again = callFifth();
    ASSERT_TRUE(again.isObject());
    EXPECT_EQ(10.0, Var(again, v_gold).get().real());
}

TEST_F(CompiledModuleTest, ScriptSlotFollowsTheTableWhenItsScriptChanges) {
    ExpectSlotFollowsTheTable<NameSlot>(m_self);
    EXPECT_FALSE(ErrorOccurred());
}

TEST_F(CompiledModuleTest, AGameScriptsSlotFollowsTheTableWhenItsScriptChanges) {
    ExpectSlotFollowsTheTable<ScriptNameSlot>(m_self);
    EXPECT_FALSE(ErrorOccurred());
}

// Linking again after the script table was rebuilt gives a linked game
// script's slot the new index of its name; the slot remembered the script it
// reached before, and the next call reaches the code the name now runs.
TEST_F(CompiledModuleTest, ARelinkedScriptSlotCallsTheScriptItsNameNowNames) {
    ZMObjectBase* self = m_self;
    ZMObjectBase* other = m_self;
    Var(m_self, v_gold) = 1;
    auto callPurse = [&] {
        ScriptFrame frame("tsk_Script_test_caller", self, other, 0, nullptr);
        return frame.call(fn_scr_make_purse, 10);
    };
    EXPECT_EQ(100004, fn_scr_make_purse.id);
    for (int pass = 0; pass < 2; ++pass) {
        const CValue purse = callPurse();
        ASSERT_TRUE(purse.isObject()) << pass;
        EXPECT_EQ(10.0, Var(purse, v_gold).get().real());
    }

    // The same names in another order: scr_make_purse is index 1 and runs
    // scr_purse_add's code (gold 1 + 10 on self).
    Script_Init();
    const char* names[] = {"scr_level1", "scr_make_purse", "scr_level2", "scr_level3", "scr_guarded", "scr_spare"};
    const uint32_t codes[] = {0, 5, 1, 2, 3, 4};
    for (uint32_t i = 0; i < 6; ++i) Script_Add(names[i], codes[i]);
    ASSERT_TRUE(Script_Prepare(nullptr, 0));
    ASSERT_TRUE(Code_LinkNames());
    EXPECT_EQ(100001, fn_scr_make_purse.id);
    for (int pass = 0; pass < 2; ++pass) {
        const CValue gold = callPurse();
        ASSERT_FALSE(gold.isObject()) << pass;
        EXPECT_EQ(11.0 + 10.0 * pass, gold.real());
    }
    EXPECT_EQ(21.0, Var(m_self, v_gold).get().real());
    EXPECT_FALSE(ErrorOccurred());
}

// Link slots must carry the id that run-time name look-ups give the same
// name, or a member the engine sets by name (an exception's "stacktrace") is
// invisible to compiled code.
TEST_F(CompiledModuleTest, LinkedAndRunTimeIdsOfANameAgree) {
    EXPECT_EQ(v_stacktrace.id, Variable_GetId(nullptr, "stacktrace"));
}

}  // namespace
