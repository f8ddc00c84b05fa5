// Function table: registration order, the shared index space, look-up order,
// rebinding and the registration of every category.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/host/builtin_registry.h"
#include "engine/value/value.h"

namespace {

// The tests compare these two routines by address and do not call them. The different results, 1
// and 2, keep the two bodies distinct.
void F_One(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) { RValue_InitReal(result, 1); }
void F_Two(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) { RValue_InitReal(result, 2); }

// Gives `name` the extension function number `number` in the extension
// tables' name index, as a read extension chunk does.
void FunctionTableSetExtension(const char* name, int32_t number) {
    Code_State().extensions.functionIds[name] = number;
}

class FunctionTableTest : public ::testing::Test {
protected:
    // The table, the scripts, the extension names, the registration context and the process state
    // are all global, so they are reset before a test as well as after it. A test then starts from
    // index 0 whatever ran earlier.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Function_FreeTable();
        Script_Init();
        Code_State().extensions.functionIds.clear();
        // A default-constructed context undoes the one that a test may have set to withhold
        // builtins or to sandbox external functions.
        Function_SetRegistrationContext(FunctionRegistrationContext{});
        Process_State() = ProcessState{};
    }
    ConsoleCapture m_release{ReleaseConsole};
};

TEST_F(FunctionTableTest, BuiltinsTakeIndicesInRegistrationOrderAcrossGrowth) {
    // Well past the first two growth steps of 500 entries.
    static std::string names[1200];
    // The table keeps the name pointers it is given, so the strings must outlive it. The array is
    // static because TearDown frees the table only after the test body, and its locals, are gone.
    for (int i = 0; i < 1200; ++i) {
        names[i] = "builtin_" + std::to_string(i);
        // Each entry goes in with its own call, so growth has to preserve entries from earlier
        // calls. The argument count runs from -1 to 5: for i = 500, 500 % 7 is 3, so the count is
        // 2, and the even index gets F_Two.
        RegisterBuiltins({{names[i].c_str(), i % 2 ? F_One : F_Two, i % 7 - 1}});
    }
    ASSERT_EQ(Function_Count(), 1200);
    // These are the first entry, both sides of the first growth boundary, the second boundary and
    // the last entry.
    for (int i : {0, 499, 500, 1000, 1199}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Function_IndexOf(names[i].c_str()), i);
        const char* name = nullptr;
        BuiltinRoutine routine = nullptr;
        int32_t args = 0;
        ASSERT_TRUE(Function_GetInfo(i, &name, &routine, &args));
        EXPECT_EQ(name, names[i].c_str());  // not copied
        EXPECT_EQ(routine, i % 2 ? F_One : F_Two);
        EXPECT_EQ(args, i % 7 - 1);
    }
}

TEST_F(FunctionTableTest, GetInfoOutsideTheTableWritesNothing) {
    RegisterBuiltins({{"only", F_One, 0}});
    // With a single entry, 1 is the first index past the end. 100000 and 500000 are offsets at
    // which script and extension indices start, so they must not be taken for builtin entries.
    for (int32_t index : {-1, 1, 100000, 500000}) {
        const char* name = "untouched";
        int32_t args = 42;
        EXPECT_FALSE(Function_GetInfo(index, &name, nullptr, &args));
        EXPECT_STREQ(name, "untouched");
        EXPECT_EQ(args, 42);
        EXPECT_EQ(Function_GetEntry(index), nullptr);
    }
}

TEST_F(FunctionTableTest, ScriptsThenExtensionsThenBuiltinsShareOneIndexSpace) {
    RegisterBuiltins({
        {"zero", F_One, 0},
        {"shared", F_One, 0},
        {"shared", F_Two, 0},  // duplicates are kept, the first is found
        {"ext_name", F_One, 0},
        {"scr_name", F_One, 0},
    });
    Script_Add("other", 0);
    // Script 1 gets index 100000 + 1, and extension function 7 gets 500000 + 7. Both names are
    // also builtins, at positions 3 and 4, yet the look-up must not return those positions.
    Script_Add("scr_name", 1);
    FunctionTableSetExtension("ext_name", 7);

    struct Case {
        const char* name;
        bool found;
        int32_t index;
    };
    const Case cases[] = {
        {"zero", true, 0},          {"shared", true, 1},       {"ext_name", true, 500007},
        {"scr_name", true, 100001}, {"missing", false, -1},    {"", false, -1},
        {nullptr, false, -1},       {"SHARED", false, -1},  // exact byte comparison
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        // The odd start value proves that a failed look-up writes -1 to the output and does not
        // leave it as it was.
        int32_t index = 12345;
        EXPECT_EQ(Function_FindByName(c.name, &index), c.found);
        EXPECT_EQ(index, c.index);
    }
    // A script hides an extension function of the same name too.
    FunctionTableSetExtension("scr_name", 7);
    // The name now exists as a script, an extension function and builtin 4, and the script wins
    // over both.
    EXPECT_EQ(Function_IndexOf("scr_name"), 100001);
}

TEST_F(FunctionTableTest, RebindChangesTheFirstEntryOfThatNameOnly) {
    RegisterBuiltins({
        {"a", F_One, 0},
        {"a", F_One, 0},
    });
    Function_Rebind("a", F_Two);
    EXPECT_EQ(Function_GetEntry(0)->routine, F_Two);
    EXPECT_EQ(Function_GetEntry(1)->routine, F_One);

    // An unknown or null name is ignored: no entry is added and no existing one changes.
    Function_Rebind("never_registered", F_Two);
    Function_Rebind(nullptr, F_Two);
    EXPECT_EQ(Function_Count(), 2);
    EXPECT_EQ(Function_GetEntry(1)->routine, F_One);
}

// A call runs straight from its entry only with a routine, enough arguments
// and no refusal; the entry's bound follows every change of those: a
// rebind, marking an entry as reaching outside, and the debugger's switch
// turned on and off (also in either order with the marking).
TEST_F(FunctionTableTest, DirectEntryFollowsRoutineCountAndRefusal) {
    RegisterBuiltins({
        {"two", F_One, 2},
        {"any", F_One, FUNCTION_ARGS_ANY},
        {"files", F_One, 1},
        {"net", F_One, 0},
    });
    // The second index is exclusive, so this marks entry 2, "files", but not entry 3, "net". The
    // "watch on" row depends on it, because there "net" still runs directly.
    Function_MarkReachesOutside(2, 3);
    const auto direct = [](int32_t index, int argc) { return Function_DirectEntry(index, argc) != nullptr; };
    struct Step {
        const char* name;
        void (*change)();
        // two with 1 and 2 arguments, any with 0, files with 1, net with 0
        bool two1, two2, any0, files1, net0;
    };
    // The rows build on each other: each change applies to the state the previous row left, so
    // their order matters. In the last row the refusal is lifted from an entry that lost its
    // routine meanwhile, and lifting it must not make that entry direct again.
    const Step steps[] = {
        {"registered", [] {}, false, true, true, true, true},
        {"watch on", [] { Function_DenyOutsideAccess(true); }, false, true, true, false, true},
        {"net marked during the watch", [] { Function_MarkReachesOutsideByName("net"); }, false, true, true, false,
         false},
        {"watch on again", [] { Function_DenyOutsideAccess(true); }, false, true, true, false, false},
        {"watch off", [] { Function_DenyOutsideAccess(false); }, false, true, true, true, true},
        {"two unbound", [] { Function_Rebind("two", nullptr); }, false, false, true, true, true},
        {"two bound again", [] { Function_Rebind("two", F_Two); }, false, true, true, true, true},
        {"files unbound during a watch",
         [] {
             Function_DenyOutsideAccess(true);
             Function_Rebind("files", nullptr);
             Function_DenyOutsideAccess(false);
         },
         false, true, true, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(direct(0, 1), step.two1);
        EXPECT_EQ(direct(0, 2), step.two2);
        // The declared count is a minimum here: an entry for two arguments is also direct with
        // nine.
        EXPECT_EQ(direct(0, 9), step.two2);
        EXPECT_EQ(direct(1, 0), step.any0);
        EXPECT_EQ(direct(2, 1), step.files1);
        EXPECT_EQ(direct(3, 0), step.net0);
    }
    // Index 4 is the first one past the four entries, and 100000 lies in the script range. Neither
    // they nor -1 may give an entry.
    for (const int32_t outside : {-1, 4, 100000}) EXPECT_FALSE(direct(outside, 3)) << outside;
}

TEST_F(FunctionTableTest, ReleaseModeSelectsTheFastOrSafeVariant) {
    RegisterBuiltins({{"ds_grid_get", F_One, 3}});
    // The first routine is the one used while ReleaseMode_IsSafe() is true, the second the one
    // used when it is false. Switching the mode rebinds the table entry, as the checks on entry 0
    // show.
    ReleaseMode_AddRebind("ds_grid_get", F_One, F_Two);
    EXPECT_TRUE(ReleaseMode_IsSafe());
    ReleaseMode_Set(false);
    EXPECT_FALSE(ReleaseMode_IsSafe());
    EXPECT_EQ(Function_GetEntry(0)->routine, F_Two);
    // Reset() does not set the release mode, so the test ends in the mode it started in.
    ReleaseMode_Set(true);
    EXPECT_EQ(Function_GetEntry(0)->routine, F_One);
}

TEST_F(FunctionTableTest, FreeTableEmptiesItAndForgetsTheCurrentBuiltin) {
    RegisterBuiltins({{"a", F_One, 0}});
    // The current builtin is a pointer to a table entry, so freeing the table has to clear it too
    // or it would point at a released entry.
    Function_SetCurrentBuiltin(Function_GetEntry(0));
    Function_FreeTable();
    EXPECT_EQ(Function_Count(), 0);
    EXPECT_EQ(Function_CurrentBuiltin(), nullptr);
    EXPECT_EQ(Function_IndexOf("a"), -1);
    // Numbering starts over at 0 after the table was freed.
    RegisterBuiltins({{"b", F_One, 0}});
    EXPECT_EQ(Function_IndexOf("b"), 0);
}

TEST_F(FunctionTableTest, CurrentBuiltinScopeRestoresAlsoWhenAnExceptionPasses) {
    RegisterBuiltins({
        {"outer", F_One, 0},
        {"inner", F_One, 0},
    });
    CurrentBuiltinScope outer(Function_GetEntry(0));
    try {
        // The throw unwinds this scope before the handler runs, which must bring "outer" back. The
        // outer scope is still alive when the last check reads the name.
        CurrentBuiltinScope inner(Function_GetEntry(1));
        EXPECT_STREQ(Function_CurrentBuiltin()->name, "inner");
        throw 1;
    } catch (int) {
    }
    EXPECT_STREQ(Function_CurrentBuiltin()->name, "outer");
}

// --- registration by category ----------------------------------------------------

class InitTSKFunctionsTest : public FunctionTableTest {
protected:
    void SetUp() override {
        FunctionTableTest::SetUp();
        // The startup console is enabled only after the base reset and disabled before the base
        // teardown, so its output is limited to these tests.
        StartupConsole->SetEnabled(true);
    }
    void TearDown() override {
        StartupConsole->SetEnabled(false);
        FunctionTableTest::TearDown();
    }
    ConsoleCapture m_startup{StartupConsole};
};

TEST_F(InitTSKFunctionsTest, WritesEveryCategoryLabelInOrder) {
    InitTSKFunctions();
    EXPECT_EQ(m_startup.Text(),
              "HighScore..Game..Math..Graphic..Action..File..Resource..Interaction..3D..Particle..Misc..Time..DS.."
              "Sound..Physics..Gamepad..Buffers..Networking..Shaders..Zumo..Multiplayer..Fini\n");
}

TEST_F(InitTSKFunctionsTest, CategoriesRegisterInOrder) {
    InitTSKFunctions();
    // Resource.. (script builtins) comes before Misc.. (gc builtins), which
    // comes before Zumo.. (internal builtins).
    const int32_t scriptExecute = Function_IndexOf("script_execute");
    const int32_t gcCollect = Function_IndexOf("gc_collect");
    const int32_t newArray = Function_IndexOf("@@NewTSKArray@@");
    // A missing name gives -1, which would satisfy the "less than" checks below, so each index is
    // first required to be valid.
    ASSERT_GE(scriptExecute, 0);
    ASSERT_GE(gcCollect, 0);
    ASSERT_GE(newArray, 0);
    EXPECT_LT(scriptExecute, gcCollect);
    EXPECT_LT(gcCollect, newArray);
    EXPECT_EQ(Function_GetEntry(newArray)->routine, F_NewTSKArray);
    EXPECT_EQ(Function_GetEntry(Function_IndexOf("script_exists"))->argCount, 1);
    EXPECT_EQ(Function_GetEntry(scriptExecute)->argCount, FUNCTION_ARGS_ANY);
}

TEST_F(InitTSKFunctionsTest, OlderDataWithholdsTheVersionTwoBuiltinsAndShiftsLaterIndices) {
    InitTSKFunctions();
    const int32_t withGC = Function_Count();
    const int32_t newArrayWithGC = Function_IndexOf("@@NewTSKArray@@");
    // InitTSKFunctions() runs a second time below. Without emptying the table the two counts could
    // not be compared.
    Function_FreeTable();

    // The second flag withholds the version-two builtins when false. The first is the data file's
    // sandbox flag, which the last test varies.
    Function_SetRegistrationContext(FunctionRegistrationContext{false, false});
    InitTSKFunctions();
    EXPECT_EQ(Function_IndexOf("gc_collect"), -1);
    // The six collector builtins at least; other areas add their own.
    const int32_t withheld = withGC - Function_Count();
    EXPECT_GE(withheld, 6);
    // The internal builtins are registered after the withheld ones, so the index drops by exactly
    // the number withheld. If 6 were withheld, index 900 would become 894.
    EXPECT_EQ(Function_IndexOf("@@NewTSKArray@@"), newArrayWithGC - withheld);
}

// This test does not use the fixture, so it resets the process state and the registration context
// itself, per case and at the end.
TEST(MiscRegistrationTest, ExternalFunctionsAreSandboxedBySteamOrTheDataFileFlag) {
    struct Case {
        bool steam;
        bool dataFlag;
        bool sandboxed;
    };
    // The four rows are the full truth table of an "or": either flag alone is enough to sandbox.
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        Process_State() = ProcessState{};
        Process_Settings().externalSandboxed = c.steam;
        Function_SetRegistrationContext(FunctionRegistrationContext{c.dataFlag, true});
        EXPECT_EQ(Misc_ExternalFunctionsSandboxed(), c.sandboxed) << c.steam << c.dataFlag;
    }
    Process_State() = ProcessState{};
    Function_SetRegistrationContext(FunctionRegistrationContext{});
}

}  // namespace
