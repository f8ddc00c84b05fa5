// Scripts: the script chunk, look-ups, preparation with the global
// initialisers, Script_Perform and the script execution builtins, run
// against test code bound through the link table.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "engine/code/script.h"
#include "engine/code/stack_trace.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

// --- compiled test code -------------------------------------------------------------

std::vector<double> g_seen;  // arguments the last script saw
// Counts runs of the global initialiser. SetUp zeroes it, so a test's expected count doesn't
// depend on which tests ran earlier.
int g_globalRuns = 0;

// Sums its arguments (undefined counts as 0).
RValue tsk_Script_scr_sum(ZMObjectBase*, ZMObjectBase*, int argc, const RValue* args) {
    RValue result;
    RValue_InitUndefined(&result);
    g_seen.clear();
    double sum = 0;
    for (int i = 0; i < argc; ++i) {
        const double d = RValue_Kind(&args[i]) == VALUE_REAL ? args[i].real : 0;
        g_seen.push_back(d);
        sum += d;
    }
    RValue_InitReal(&result, sum);
    return result;
}
// Gives the tests an exception that starts inside a script and has to travel out through the
// builtin that called it.
RValue tsk_Script_scr_throw(ZMObjectBase*, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    throw std::runtime_error("script exception");
    return result;
}
RValue tsk_GlobalScript_scr_sum(ZMObjectBase*, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    ++g_globalRuns;
    // The pending room change is what stops Script_Prepare from going on to the next initialiser
    // in its list.
    Run_SetNewRoom(ROOM_CHANGE_END_GAME);  // the first initialiser ends the game
    return result;
}
void tsk_Object_o_a_Step_0(ZMObjectBase*, ZMObjectBase*) {}

// Row order matters: scripts are added by row number, so rows 0 and 1 must stay the two scripts,
// row 2 the initialiser and row 3 the event. Script rows fill the first function pointer and the
// event row fills the second.
CodeTableEntry g_codeTable[] = {
    {"tsk_Script_scr_sum", CodeKind::Script, tsk_Script_scr_sum, nullptr, nullptr},
    {"tsk_Script_scr_throw", CodeKind::Script, tsk_Script_scr_throw, nullptr, nullptr},
    {"tsk_GlobalScript_scr_sum", CodeKind::GlobalScript, tsk_GlobalScript_scr_sum, nullptr, nullptr},
    {"tsk_Object_o_a_Step_0", CodeKind::ObjectEvent, nullptr, tsk_Object_o_a_Step_0, nullptr},
};
CodeLinkTable g_source{nullptr, 0, 4, 4, 4, nullptr, nullptr, g_codeTable, &g_StackTraceHead};

// Reads the real field without looking at the kind, so tests pass it only real values. It answers
// with the argument count, which tells its result apart from the sum scr_sum gives.
void F_Count(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    g_seen.clear();
    for (int i = 0; i < argc; ++i) g_seen.push_back(args[i].real);
    RValue_InitReal(result, argc);
}

RValue Real(double d) {
    RValue v;
    RValue_InitReal(&v, d);
    return v;
}

// Sets up a link table, one test builtin and two scripts for each test. Nothing is bound to
// compiled code yet, so tests that execute a script call Script_Prepare first.
class ScriptTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Process_State() = ProcessState{};
        Process_Settings().headless = true;
        // An initialiser may have left an end-of-game request pending, which would cut short the
        // preparation in a later test. TearDown clears it again for the same reason.
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        g_seen.clear();
        g_globalRuns = 0;
        Code_SetLinkSource(&g_source);
        // A failure here ends SetUp and the test body is skipped, but TearDown still runs.
        ASSERT_EQ(Code_InitLinkTable(&m_record), 0);
        // Registered ahead of the script builtins so that it gets function index 0, which the
        // script reference and script_get_name tests rely on.
        RegisterBuiltins({{"tst_count", F_Count, -1}});
        Script_RegisterBuiltins();
        // The second argument is the row in g_codeTable. These calls fill slots 0 and 1, known to
        // scripts as ids 100000 and 100001.
        Script_Add("tsk_Script_scr_sum", 0);
        Script_Add("tsk_Script_scr_throw", 1);
    }
    void TearDown() override {
        Code_ResetState();
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Process_State() = ProcessState{};
        ValueTest::TearDown();
    }
    // Calls a registered builtin as compiled code does.
    RValue Call(const char* name, std::vector<RValue> args) {
        const RFunction* entry = Function_GetEntry(Function_IndexOf(name));
        // Stays alive until the return, so the routine runs with its own entry as the current
        // builtin. The name must be registered, as the entry is used without a check.
        CurrentBuiltinScope current(entry);
        RValue result;
        RValue_InitUndefined(&result);
        entry->routine(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    }
    // The caller owns the returned array and releases it with RValue_FreeIfNeeded.
    RValue ArrayOf(std::vector<double> items) {
        RValue array;
        RValue_InitUndefined(&array);
        std::vector<RValue> values;
        for (double d : items) values.push_back(Real(d));
        F_NewTSKArray(&array, nullptr, nullptr, static_cast<int>(values.size()), values.data());
        return array;
    }
    CodeLinkTable m_record{};
};

TEST_F(ScriptTest, ChunkIsReadWithEveryOffsetChecked) {
    // File: [0..3] padding, "tsk_Script_a\0" at 4, record {4, 7} at 20.
    std::vector<uint8_t> file(28, 0);
    std::memcpy(&file[4], "tsk_Script_a", 13);
    const uint32_t record[2] = {4, 7};
    std::memcpy(&file[20], record, 8);
    // A slot count followed by one file offset per slot. Offset 0 leaves slot 0 empty, and 20
    // leads to the record, whose 8 bytes end exactly at the file's 28.
    const uint32_t chunk[] = {2, 0, 20};
    ASSERT_TRUE(SCPT_Load(reinterpret_cast<const uint8_t*>(chunk), sizeof chunk, file.data(), file.size()));
    // The load replaces the two scripts SetUp added; appending would give 4.
    EXPECT_EQ(Script_GetCount(), 2);
    EXPECT_EQ(Script_GetByIndex(0), nullptr);  // empty slot
    ASSERT_NE(Script_GetByIndex(1), nullptr);
    EXPECT_STREQ(Script_GetByIndex(1)->m_name, "tsk_Script_a");
    EXPECT_EQ(Script_GetByIndex(1)->m_codeIndex, 7u);

    struct Case {
        const char* what;
        std::vector<uint32_t> chunk;
    };
    // The first chunk claims three slots but holds two offsets. In the second, a record at 24
    // would need bytes up to 32 of a 28-byte file.
    const Case bad[] = {
        {"count beyond the chunk", {3, 0, 20}},
        {"record beyond the file", {1, 24}},
        {"name beyond the file", {1, 20}},
    };
    file[20] = 200;  // the record's name offset now points past the file
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(SCPT_Load(reinterpret_cast<const uint8_t*>(c.chunk.data()), c.chunk.size() * 4, file.data(),
                               file.size()));
        // A refused chunk leaves no scripts at all, not even those of the load before it.
        EXPECT_EQ(Script_GetCount(), 0);
    }
}

TEST_F(ScriptTest, LookupsByNameAndIndex) {
    Script_Add("scr_sum", 0);  // exactly the short name, after the prefixed one
    // This look-up needs the full stored name and gives a slot, while Script_FindByName also
    // accepts the name without its prefix and gives an id, 100000 plus the slot.
    EXPECT_EQ(Script_FindIndexByName("tsk_Script_scr_sum"), 0);
    EXPECT_EQ(Script_FindIndexByName("scr_sum"), 2);
    EXPECT_EQ(Script_FindByName("scr_sum"), 100002);  // searched from the last slot down
    EXPECT_EQ(Script_FindByName("scr_throw"), 100001);
    EXPECT_EQ(Script_FindByName("nothing"), -1);
    EXPECT_STREQ(Script_GetName(100000), "scr_sum");
    EXPECT_STREQ(Script_GetName(1), "scr_throw");
    EXPECT_STREQ(Script_GetName(-5), "<undefined>");
    EXPECT_TRUE(Script_Exists(100001));
    // With three scripts this is id 100003, the first one past the end.
    EXPECT_FALSE(Script_Exists(100000 + Script_GetCount()));
}

TEST_F(ScriptTest, PrepareBindsCompiledEntriesAndRunsInitialisersUntilTheGameEnds) {
    // The initialiser is listed twice, so a second run would show in the count. The temporary
    // vector lives until the call has returned.
    ASSERT_TRUE(Script_Prepare(std::vector<int32_t>{2, 2}.data(), 2));
    EXPECT_EQ(Script_GetByIndex(0)->CompiledFunction(), tsk_Script_scr_sum);
    EXPECT_EQ(Script_FindByFunction(tsk_Script_scr_throw), Script_GetByIndex(1));
    EXPECT_EQ(g_globalRuns, 1);  // the first initialiser ended the game
    EXPECT_EQ(Script_GlobalInitCount(), 1);
}

TEST_F(ScriptTest, PrepareRefusesAScriptWhoseCodeIsNotAScript) {
    Script_Add("tsk_Script_bad", 3);    // an event entry
    Script_Add("tsk_Script_gone", 99);  // outside the table
    // Only the script in the earlier slot is reported; the one after it adds no second message.
    EXPECT_EQ(ReportOf([&] { EXPECT_FALSE(Script_Prepare(nullptr, 0)); }),
              "COMPILATION ERROR in Script: tsk_Script_bad\n");
}

TEST_F(ScriptTest, PerformPassesTheArguments) {
    ASSERT_TRUE(Script_Prepare(nullptr, 0));
    RValue args[] = {Real(1), Real(2), Real(4)};
    RValue result;
    RValue_InitUndefined(&result);
    EXPECT_TRUE(Script_Perform(100000, nullptr, nullptr, 3, &result, args));
    EXPECT_EQ(result.real, 7);
    EXPECT_FALSE(Script_Perform(100009, nullptr, nullptr, 0, &result, nullptr));
    EXPECT_EQ(result.real, 7);  // left alone
}

TEST_F(ScriptTest, ScriptExecuteCallsScriptsAndBuiltins) {
    ASSERT_TRUE(Script_Prepare(nullptr, 0));
    RValue r = Call("script_execute", {Real(100000), Real(5), Real(6)});
    EXPECT_EQ(r.real, 11);
    // A number below 100000 is taken as a function index. The target itself is not passed on, so
    // the builtin counts 2 arguments, not 3.
    r = Call("script_execute", {Real(Function_IndexOf("tst_count")), Real(8), Real(9)});
    EXPECT_EQ(r.real, 2);
    EXPECT_EQ(g_seen, (std::vector<double>{8, 9}));

    // A script reference names its script, not the builtin of that index.
    RValue ref;
    // Index 0 is also tst_count's. Taken as a plain number it would answer 1, the argument count,
    // whereas scr_sum answers 3.
    ref.v64 = Ref_Make(REF_TYPE_SCRIPT, 0);
    ref.flags = 0;
    ref.kind = VALUE_REF;
    r = Call("script_execute", {ref, Real(3)});
    EXPECT_EQ(r.real, 3);
    EXPECT_FALSE(ErrorOccurred());

    for (const std::vector<RValue>& args : {std::vector<RValue>{Real(100007)}, std::vector<RValue>{}}) {
        EXPECT_EQ(ReportOf([&] { Call("script_execute", args); }), "Trying to execute non-existing script.");
    }
}

TEST_F(ScriptTest, ScriptExecuteExtTakesARunOfTheArray) {
    ASSERT_TRUE(Script_Prepare(nullptr, 0));
    RValue array = ArrayOf({10, 11, 12, 13, 14});
    struct Case {
        std::vector<RValue> args;
        std::vector<double> seen;
        const char* error;
    };
    // Arguments after the array are a start offset and a count. Offset 5 equals the length, so it
    // is valid and the script runs with no arguments; 6 is refused.
    const Case cases[] = {
        {{Real(100000), array}, {10, 11, 12, 13, 14}, ""},
        {{Real(100000), array, Real(2)}, {12, 13, 14}, ""},
        {{Real(100000), array, Real(1), Real(2)}, {11, 12}, ""},
        {{Real(100000), array, Real(5)}, {}, ""},
        {{Real(100000), array, Real(6)}, {99}, "array base offset 6 is out of range 0..5"},
        {{Real(100000), array, Real(-1)}, {99}, "array base offset -1 is out of range 0..5"},
        {{Real(100000), Real(3)}, {99}, "script_execute_ext : argument 2 is not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // scr_sum clears this list whenever it runs, so a surviving 99 proves the script was not
        // called.
        g_seen = {99};
        std::vector<RValue> args = c.args;
        RValue r;
        RValue_InitUndefined(&r);
        EXPECT_EQ(ReportOf([&] { r = Call("script_execute_ext", args); }), c.error);
        EXPECT_EQ(g_seen, c.seen);
        RValue_FreeIfNeeded(&r);
    }
    RValue_FreeIfNeeded(&array);
}

TEST_F(ScriptTest, AnExceptionThroughScriptExecuteExtReleasesTheCopies) {
    ASSERT_TRUE(Script_Prepare(nullptr, 0));
    RValue text;
    RValue_InitUndefined(&text);
    RValue_SetString(&text, "kept");
    RValue array;
    RValue_InitUndefined(&array);
    F_NewTSKArray(&array, nullptr, nullptr, 1, &text);
    EXPECT_THROW(Call("script_execute_ext", {Real(100001), array}), std::runtime_error);
    // A copy leaked while the exception unwound would make this 3.
    EXPECT_EQ(text.str->m_refCount.load(), 2);  // the caller's and the array's only
    RValue_FreeIfNeeded(&array);
    RValue_FreeIfNeeded(&text);
}

TEST_F(ScriptTest, ScriptExistsAndGetName) {
    EXPECT_EQ(Call("script_exists", {Real(100001)}).real, 1);
    EXPECT_EQ(Call("script_exists", {Real(100002)}).real, 0);
    struct Case {
        double index;
        const char* name;
    };
    // From 100000 up the number names a script, and from 0 up to there a builtin, so 99999 and
    // 100009 fail with different texts.
    const Case cases[] = {
        {100000, "scr_sum"}, {-5, "<undefined>"}, {99999, "<unknown>"}, {0, "tst_count"}, {100009, "<undefined>"},
    };
    for (const Case& c : cases) {
        RValue r = Call("script_get_name", {Real(c.index)});
        // The text belongs to r, so it is compared before r is released.
        EXPECT_STREQ(RValue_GetStringOrNull(&r), c.name) << c.index;
        RValue_FreeIfNeeded(&r);
    }
}

TEST_F(ScriptTest, CopyStaticLinksTheSelfPrototypeToTheScriptsStatics) {
    ASSERT_TRUE(Script_Prepare(nullptr, 0));
    ZMObjectBase* statics = Code_GetStatics(100000);
    ZMObjectBase prototype, self;
    // The link is made on self's prototype, not on self, so one has to be in place before the
    // call.
    self.m_prototype = &prototype;
    RValue result;
    RValue_InitUndefined(&result);
    RValue arg = Real(100000);
    F_CopyStatic(&result, &self, nullptr, 1, &arg);
    EXPECT_EQ(prototype.m_prototype, statics);
}

}  // namespace
