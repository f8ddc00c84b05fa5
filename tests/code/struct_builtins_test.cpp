// Struct and variable builtins: members by name and id through every target
// form, globals, names and removal, struct_foreach under mutation, the deep
// copy, statics and the error texts, all called through the function table.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/method.h"
#include "engine/code/method_builtins.h"
#include "engine/code/script.h"
#include "engine/code/script_value.h"
#include "engine/code/stack_trace.h"
#include "engine/code/struct_builtins.h"
#include "engine/core/error.h"
#include "engine/memory/hash_map.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/builtin_variable_provider.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"
#include "tests/support/with_targets_provider.h"
#include "tests/value/gc_fixture.h"

namespace {

// The instance builtin "inst_cell" and the game-wide builtin "game_cell".
double g_instanceCell = 0;
// Every instance shares the one cell: the object and the index are ignored. A test can therefore
// look at g_instanceCell to see whether an access went to the builtin or made a plain member of
// the same name.
bool InstanceCellGet(ZMObjectBase*, int32_t, RValue* result) {
    RValue_InitReal(result, g_instanceCell);
    return true;
}
// Takes the real field without looking at the value's kind, so tests have to store reals through
// this builtin.
bool InstanceCellSet(ZMObjectBase*, int32_t, RValue* value) {
    g_instanceCell = value->real;
    return true;
}
// Gives a fixed -1 that no test stores. A test that writes 6 to "game_cell" and reads 6 back
// therefore knows it read a plain member and not this getter.
bool GameCellGet(ZMObjectBase*, int32_t, RValue* result) {
    RValue_InitReal(result, -1);
    return true;
}

// Instances the with-walk over all (-3) finds.
std::vector<ZMObjectBase*> g_roomInstances;
// Returns the full number of instances even when fewer fit: with two instances and a capacity of 1
// it writes one pointer and returns 2. A caller must not read more than capacity entries on the
// strength of the result. Targets other than -3 find nothing, so a test with the number 7 meets an
// empty walk.
int32_t CollectRoom(int32_t target, ZMObjectBase** out, int32_t capacity) {
    if (target != -3) return 0;
    const auto count = static_cast<int32_t>(g_roomInstances.size());
    for (int32_t i = 0; i < count && i < capacity; ++i) out[i] = g_roomInstances[static_cast<size_t>(i)];
    return count;
}

CValue Text(const char* text) { return CValue(text); }

CValue Number(double d) { return CValue(d); }

// Builds the function table, the variable tables, the object model and the global object anew for
// each test, together with two builtin variables whose effects can be told apart from plain
// members. Tests act through Call, Get and Set, and look into the objects directly only to check
// where a value ended up.
class StructBuiltinsTest : public ValueTest {
protected:
    WithTargetsProvider m_targets{CollectRoom};
    // Holds the address of m_targets, so it has to be declared after it: members are built in
    // order and destroyed in reverse, which keeps the provider alive for as long as it is
    // installed.
    ProviderScope<IWithTargetProvider> m_installedTargets{WithTarget_SetProvider, &m_targets};

    void SetUp() override {
        ValueTest::SetUp();
        Function_FreeTable();
        Script_Init();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        Method_InstallServices();
        // The object that the target number -5 and the variable_global builtins reach.
        m_global = GC_CreateRoots(16);
        g_StackTraceHead = nullptr;
        ArrayOwner_Set(0);
        BuiltinVariable_Add("inst_cell", InstanceCellGet, InstanceCellSet);  // 0
        // Divides the two groups: what was added before this call is an instance builtin, what is
        // added after it is game-wide. The order also fixes the indexes 0 and 1 that
        // HashBuiltinsUseTheVariableIds expects, so another builtin added ahead of these would
        // shift them.
        BuiltinVariable_MarkInstanceEnd();
        BuiltinVariable_Add("game_cell", GameCellGet, nullptr);  // 1
        // Kept in an optional so that the scope can open here, once the builtins are in their
        // table, and close in TearDown at a chosen point.
        m_builtinNames.emplace(BuiltinVariable_SetProvider, &BuiltinVariable_EngineProvider());
        Misc_RegisterVariableBuiltins();
        Method_RegisterBuiltins();
        g_instanceCell = 0;
        g_roomInstances.clear();
    }
    void TearDown() override {
        Code_ResetState();
        // Closed by hand before the base fixture tears down. Left to the member's destructor, the
        // provider would stay installed until after the whole of TearDown.
        m_builtinNames.reset();
        ValueTest::TearDown();
        Value_ResetState();
        // The list holds bare pointers to instances of this test, which must not be found by a
        // later test's walk.
        g_roomInstances.clear();
    }

    std::optional<ProviderScope<IBuiltinVariableProvider>> m_builtinNames;

    // Calls a registered builtin as compiled code does.
    static CValue Call(const char* name, std::vector<CValue> args, ZMObjectBase* self = nullptr,
                       ZMObjectBase* other = nullptr) {
        return CallBuiltinByName(name, std::move(args), self, other);
    }
    static CValue NewStruct() {
        CValue v;
        JS_NewObject(v.raw());
        return v;
    }
    static CValue Get(const CValue& target, const char* name) { return Call("struct_get", {target, Text(name)}); }
    static void Set(const CValue& target, const char* name, const CValue& value) {
        Call("struct_set", {target, Text(name), value});
    }
    // Sorted, so tests that use it state which names exist and not the order struct_get_names
    // gives them in. MemberBlockStructsHoldWhatPooledSlotsHold does compare the order and reads
    // the array itself.
    static std::vector<std::string> Names(const CValue& target) {
        const CValue names = Call("struct_get_names", {target});
        std::vector<std::string> out;
        for (int32_t i = 0; i < names.length(); ++i) out.emplace_back(names[i].text());
        std::sort(out.begin(), out.end());
        return out;
    }

    ZMObjectBase* m_global = nullptr;
};

// --- members by name ---------------------------------------------------------------

TEST_F(StructBuiltinsTest, EveryNameOfTheMemberBuiltinsReadsWritesAndTests) {
    // Within this test the type hides the fixture's Names helper, which can't be called here by
    // its plain name.
    struct Names {
        const char* set;
        const char* get;
        const char* exists;
    };
    const Names families[] = {
        {"variable_instance_set", "variable_instance_get", "variable_instance_exists"},
        {"variable_struct_set", "variable_struct_get", "variable_struct_exists"},
        {"struct_set", "struct_get", "struct_exists"},
    };
    for (const Names& f : families) {
        SCOPED_TRACE(f.set);
        // A new struct for each family, since an "hp" stored by the family before would make the
        // first two checks fail.
        const CValue s = NewStruct();
        EXPECT_FALSE(Call(f.exists, {s, Text("hp")}).truth());
        EXPECT_TRUE(Call(f.get, {s, Text("hp")}).isUndefined());
        Call(f.set, {s, Text("hp"), Number(5)});
        EXPECT_EQ(Call(f.get, {s, Text("hp")}).real(), 5);
        const CValue exists = Call(f.exists, {s, Text("hp")});
        // The kind is checked apart from the truth, so a real 1 given in place of a bool fails.
        EXPECT_EQ(exists.kind(), static_cast<uint32_t>(VALUE_BOOL));
        EXPECT_TRUE(exists.truth());
        // A name never seen anywhere is simply absent.
        EXPECT_FALSE(Call(f.exists, {s, Text("never_seen_name")}).truth());
    }
}

// The special numbers are -1 for self, -2 for other and -5 for the global object. The remaining
// three find no holder: -4 is nobody, -3 walks the room list, which is empty here, and 7 is a
// target CollectRoom answers with 0.
TEST_F(StructBuiltinsTest, NumericTargetsNameSelfOtherGlobalOrNobody) {
    const CValue self = NewStruct();
    const CValue other = NewStruct();
    struct Case {
        double target;
        ZMObjectBase* holder;  // null: nothing is written
    };
    const Case cases[] = {
        {-1, self.object()}, {-2, other.object()}, {-5, m_global}, {-4, nullptr}, {-3, nullptr}, {7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Each target gets a name of its own, so a value left by an earlier case can't answer for
        // a later one: -1 gives "member_11", -5 gives "member_15" and 7 gives "member_3".
        const std::string name = "member_" + std::to_string(static_cast<int>(-c.target + 10));
        Call("struct_set", {Number(c.target), Text(name.c_str()), Number(3)}, self.object(), other.object());
        const CValue read = Call("struct_get", {Number(c.target), Text(name.c_str())}, self.object(), other.object());
        if (c.holder) {
            EXPECT_EQ(read.real(), 3);
            // Reads once more through the object itself, which shows that the number led to this
            // holder and that the value was not merely found again by the same wrong route.
            EXPECT_EQ(Get(CValue::Object(c.holder), name.c_str()).real(), 3);
            EXPECT_EQ(Call("struct_names_count", {Number(c.target)}, self.object(), other.object()).real(),
                      c.holder->m_yyvarsMap->Count());
        } else {
            EXPECT_TRUE(read.isUndefined());
            // A target that finds nothing counts -1, which differs from the 0 of a struct without
            // members. The names builtin makes no such difference and gives an empty array in both
            // cases.
            EXPECT_EQ(Call("struct_names_count", {Number(c.target)}, self.object(), other.object()).real(), -1);
            EXPECT_EQ(Call("struct_get_names", {Number(c.target)}).length(), 0);
        }
    }
}

TEST_F(StructBuiltinsTest, InstanceExistsAsksTheReadAndSkipsInstancesThatDoNotTakePart) {
    auto* gone = new CInstance(0, 0, 100001, 0, false);
    auto* live = new CInstance(0, 0, 100002, 0, false);
    g_roomInstances = {gone, live};
    // Stored while the instance still takes part, so the member is really there and the flag set
    // next is the one thing that can make the answer false.
    Set(CValue::Object(gone), "coins", Number(1));
    gone->m_instanceFlags |= 1;  // destroyed

    // Through all: the destroyed instance does not count.
    EXPECT_FALSE(Call("variable_instance_exists", {Number(-3), Text("coins")}).truth());
    // The destroyed instance stands first in the list, so a true answer now also shows that the
    // walk passes over it and goes on to the next one.
    Set(CValue::Object(live), "coins", Number(2));
    EXPECT_TRUE(Call("variable_instance_exists", {Number(-3), Text("coins")}).truth());

    // An instance builtin exists on instances (its getter answers) but not on structs.
    EXPECT_TRUE(Call("variable_instance_exists", {CValue::Object(live), Text("inst_cell")}).truth());
    EXPECT_FALSE(Call("variable_instance_exists", {NewStruct(), Text("inst_cell")}).truth());
    // A member given no value yet reads unset on an instance.
    ASSERT_NE(live->GetOwnVarRef(Variable_GetId(nullptr, "pending")), nullptr);
    // GetOwnVarRef above made the slot and nothing was written to it. The instance builtin goes by
    // the value a read gives, so unset counts as absent; struct_exists in the next test answers
    // true for the same kind of slot.
    EXPECT_FALSE(Call("variable_instance_exists", {CValue::Object(live), Text("pending")}).truth());
}

// The struct gets its prototype through static_set and has neither name as its own member, so both
// true answers come from the chain. A slot that is merely declared is enough, because the search
// asks for the slot and not for its value.
TEST_F(StructBuiltinsTest, StructExistsFollowsThePrototypeChainWhateverTheSlotHolds) {
    const CValue proto = NewStruct();
    const CValue s = NewStruct();
    Call("static_set", {s, proto});
    Set(proto, "shared", Number(1));
    ASSERT_NE(proto.object()->GetOwnVarRef(Variable_GetId(nullptr, "declared")), nullptr);  // unset slot
    EXPECT_TRUE(Call("struct_exists", {s, Text("shared")}).truth());
    EXPECT_TRUE(Call("struct_exists", {s, Text("declared")}).truth());
    EXPECT_EQ(Get(s, "shared").real(), 1);
}

TEST_F(StructBuiltinsTest, InternalNamesAreReportedAndStillStoredWhenTheReportReturns) {
    const CValue s = NewStruct();
    EXPECT_EQ(ReportOf([&] { Set(s, "@@secret", Number(4)); }),
              "illegal to use internal names (names that start with @@)");
    EXPECT_EQ(ReportOf([&] { Call("variable_struct_set_pre", {s, Text("@@pre"), Number(4)}); }),
              "illegal to use internal names (names that start with @@)");
    {
        // Within this scope a report is recorded and control comes back to the builtin, which then
        // carries on to the store. The read after the block finds the 4 under the internal name.
        ErrorCaptureScope capture;
        Set(s, "@@secret", Number(4));
        EXPECT_TRUE(capture.Raised());
    }
    EXPECT_EQ(Get(s, "@@secret").real(), 4);
}

TEST_F(StructBuiltinsTest, HashBuiltinsUseTheVariableIds) {
    EXPECT_EQ(Call("variable_get_hash", {Text("@@Dispose@@")}).real(), -1);
    // A builtin's hash is its index in the order SetUp added them. Names of user members start at
    // kVariableUserIdBase, so the two ranges can't be mistaken for each other.
    EXPECT_EQ(Call("variable_get_hash", {Text("inst_cell")}).real(), 0);
    EXPECT_EQ(Call("variable_get_hash", {Text("game_cell")}).real(), 1);
    const CValue hash = Call("variable_get_hash", {Text("speed_bonus")});
    // The exact id depends on how many names were given ids before this one, so the test asks for
    // the lower bound and for the same id on a second request.
    EXPECT_GE(hash.real(), kVariableUserIdBase);
    EXPECT_EQ(Call("variable_get_hash", {Text("speed_bonus")}).real(), hash.real());

    const CValue s = NewStruct();
    Call("struct_set_from_hash", {s, hash, Number(8)});
    EXPECT_EQ(Get(s, "speed_bonus").real(), 8);
    EXPECT_EQ(Call("struct_get_from_hash", {s, hash}).real(), 8);
    // An id no member has, and a negative one that can't be a member id, both read as undefined
    // without a report.
    EXPECT_TRUE(Call("struct_get_from_hash", {s, Number(kVariableUserIdBase + 999)}).isUndefined());
    EXPECT_TRUE(Call("struct_get_from_hash", {s, Number(-7)}).isUndefined());
}

TEST_F(StructBuiltinsTest, BuiltinIndexesArePlainMembersOfStructs) {
    auto* instance = new CInstance(0, 0, 100001, 0, false);
    const CValue s = NewStruct();
    Set(s, "inst_cell", Number(12));
    EXPECT_EQ(Get(s, "inst_cell").real(), 12);
    // Still the 0 from SetUp: the store of 12 went into the struct's own member and the builtin's
    // setter did not run.
    EXPECT_EQ(g_instanceCell, 0);
    // On an instance the same name goes to the builtin's setter and getter.
    Set(CValue::Object(instance), "inst_cell", Number(6));
    EXPECT_EQ(g_instanceCell, 6);
    EXPECT_EQ(Get(CValue::Object(instance), "inst_cell").real(), 6);
    // Index 0 is "inst_cell". The instance has no slot for it, so the 6 lives in the builtin alone
    // and there is no second copy that could go out of step.
    EXPECT_EQ(instance->FindOwnVar(0), nullptr);
}

// --- set_pre / set_post ----------------------------------------------------------------

TEST_F(StructBuiltinsTest, SetPostGivesTheOwnSlotBeforeAndSetPreTheValue) {
    const CValue proto = NewStruct();
    const CValue s = NewStruct();
    Call("static_set", {s, proto});
    Set(proto, "level", Number(9));

    // Inherited only: the value before is unset and an own member appears.
    const CValue before = Call("variable_struct_set_post", {s, Text("level"), Number(1)});
    // An ordinary read of "level" would give the inherited 9 at this point. Unset shows that the
    // builtin looked at the struct's own slot and did not follow the prototype, and the store then
    // leaves the prototype's 9 alone.
    EXPECT_EQ(before.kind(), static_cast<uint32_t>(VALUE_UNSET));
    EXPECT_EQ(Get(s, "level").real(), 1);
    EXPECT_EQ(Get(proto, "level").real(), 9);

    // Now the struct has its own slot holding 1, so that is the value given back while 2 goes in.
    // The set_pre call further down gives back the value being stored, "two", and not the 2 it
    // replaces.
    EXPECT_EQ(Call("variable_struct_set_post", {s, Text("level"), Number(2)}).real(), 1);
    const CValue text = Text("two");
    const CValue pre = Call("variable_struct_set_pre", {s, Text("level"), text});
    EXPECT_STREQ(pre.text(), "two");
    EXPECT_STREQ(Get(s, "level").text(), "two");

    // The global object takes the checked path: the value before is what a read gave.
    Set(Number(-5), "score", Number(40));
    EXPECT_EQ(Call("variable_struct_set_post", {Number(-5), Text("score"), Number(41)}).real(), 40);
    EXPECT_EQ(Get(Number(-5), "score").real(), 41);
    // No target: nothing is written and nothing comes back.
    EXPECT_TRUE(Call("variable_struct_set_pre", {Number(-4), Text("score"), Number(1)}).isUndefined());
}

// --- names and removal ------------------------------------------------------------------

TEST_F(StructBuiltinsTest, RemovedMembersLeaveTheNamesAndTheCount) {
    const CValue s = NewStruct();
    // Each member holds its own name as its value, so a slot mixed up with another by the removals
    // shows in the reads at the end.
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) Set(s, name, Text(name));
    EXPECT_EQ(Names(s).size(), 10u);
    EXPECT_EQ(Call("variable_struct_names_count", {s}).real(), 10);

    // One from the middle, the first and the last of those added. Ten less three leaves 7; the
    // unknown name and the second removal of "c" change neither the names nor the count and raise
    // no report.
    const char* removed[] = {"c", "a", "j"};
    for (const char* name : removed) Call("struct_remove", {s, Text(name)});
    Call("variable_struct_remove", {s, Text("never_seen_name")});
    Call("struct_remove", {s, Text("c")});  // already gone
    EXPECT_EQ(Names(s), (std::vector<std::string>{"b", "d", "e", "f", "g", "h", "i"}));
    EXPECT_EQ(Call("struct_names_count", {s}).real(), 7);
    EXPECT_FALSE(Call("struct_exists", {s, Text("a")}).truth());
    // The members that stayed behind the removed ones are still found.
    for (const char* name : {"b", "d", "e", "f", "g", "h", "i"}) EXPECT_STREQ(Get(s, name).text(), name);
    // A removed member can be added again.
    Set(s, "a", Number(1));
    EXPECT_EQ(Get(s, "a").real(), 1);
}

// A struct's first members take its member block and the rest pooled
// slots; a struct with direct slots takes no block, so every member of it a
// pooled slot. The same steps on both ("name=real", "name:text", "-name"
// removes) give the same names in the same order, the same values by name
// and the same copy, also once the struct has been recycled and made again.
TEST_F(StructBuiltinsTest, MemberBlockStructsHoldWhatPooledSlotsHold) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {"four members, the block's size", {"a=1", "b=2", "c:three", "d=4"}},
        {"a fifth member past the block", {"a=1", "b=2", "c=3", "d=4", "e:five"}},
        {"nine members, the map grown", {"a=1", "b:two", "c=3", "d=4", "e=5", "f:six", "g=7", "h=8", "i=9"}},
        {"a member removed and made again", {"a=1", "b:two", "-a", "a=3"}},
        {"removed in the block, made again past it", {"a:one", "b=2", "c=3", "d=4", "-b", "-a", "b=5", "e=6"}},
        {"stored over, a text over a real and back", {"a=1", "a:one", "a=2", "b:two", "b:again"}},
        {"every member removed", {"a:one", "b=2", "-a", "-b"}},
    };
    // The values are read for all nine names and not just for those present, so a removed member
    // that can still be read makes the descriptions differ.
    const std::vector<std::string> every = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    // Names in the order struct_get_names gives them, then each value by name.
    const auto describe = [&every](const CValue& s) {
        // For the steps a=1, b=2, c:three, d=4 the part after the bar is " 1.000000 2.000000 three
        // 4.000000", followed by a "kind" entry for each of the five names that are absent. The
        // part before the bar holds the names in the order given.
        std::string out;
        const CValue names = Call("struct_get_names", {s});
        for (int32_t i = 0; i < names.length(); ++i) out += std::string(names[i].text()) + " ";
        out += "|";
        for (const std::string& name : every) {
            const CValue v = Get(s, name.c_str());
            out += " " + (v.kind() == VALUE_STRING ? std::string(v.text())
                          : v.kind() == VALUE_REAL ? std::to_string(v.real())
                                                   : "kind" + std::to_string(v.kind()));
        }
        return out;
    };
    const auto apply = [](const CValue& s, const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            if (step[0] == '-') {
                Call("struct_remove", {s, Text(step.c_str() + 1)});
                continue;
            }
            // The parsing relies on names of a single character: the separator is at position 1
            // and the value starts at 2. So "c:three" stores the text "three" under c, and "a=1"
            // stores the real 1 under a.
            const std::string name = step.substr(0, 1);
            const std::string value = step.substr(2);
            Set(s, name.c_str(), step[1] == ':' ? Text(value.c_str()) : Number(std::stod(value)));
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Indexed by block: 0 is the struct with pooled slots, 1 the one with a member block. The
        // first round of each fills its entry, the second is held against it, and the two entries
        // are compared once both are done.
        std::string seen[2];
        for (bool block : {false, true}) {
            for (int round = 0; round < 2; ++round) {
                // (The pooled struct of another round may hold a block.)
                if (!block) ZMObjectBase_FreePools();
                // The two variants differ in the first and last arguments alone: one direct slot
                // for the pooled variant, none for the block variant.
                ZMObjectBase* obj = ZMObjectBase_Alloc(block ? 0 : 1, VALUE_UNSET, OBJECT_KIND_STRUCT, !block);
                JS_InitObject(obj);
                const CValue s = CValue::Object(obj);
                apply(s, c.steps);
                const std::string made = describe(s);
                // Confirms which storage the struct really uses. Without this check both variants
                // could end up with the same one, and the comparison of their descriptions would
                // prove nothing.
                EXPECT_EQ(obj->m_memberSlots != nullptr, block) << "the struct took a member block";
                const CValue copy = Call("variable_clone", {s});
                EXPECT_EQ(describe(copy), made) << "the copy";
                if (round == 0) seen[block] = made;
                else EXPECT_EQ(made, seen[block]) << "a struct taken again from the pool";
                // Back to its pool, to be taken again by the next round.
                ZMObjectBase::Recycle(obj, true);
            }
        }
        EXPECT_EQ(seen[1], seen[0]);
    }
}

TEST_F(StructBuiltinsTest, NamesSkipUnknownIdsButTheCountKeepsThem) {
    const CValue s = NewStruct();
    Set(s, "known", Number(1));
    // An id with no name (struct_set_from_hash of an id never named).
    Call("struct_set_from_hash", {s, Number(kVariableUserIdBase + 5000), Number(2)});
    // Two slots but one name: the array of names can be shorter than struct_names_count says, so
    // the count must not be used as a bound for reading the names.
    EXPECT_EQ(Names(s), (std::vector<std::string>{"known"}));
    EXPECT_EQ(Call("struct_names_count", {s}).real(), 2);
    // A struct without members has no map: an empty array and a count of 0.
    EXPECT_EQ(Call("struct_get_names", {NewStruct()}).length(), 0);
    EXPECT_EQ(Call("struct_names_count", {NewStruct()}).real(), 0);
}

// --- struct_foreach ---------------------------------------------------------------------

struct Visit {
    std::string name;
    // Holds -1 when the member is not a real. The fixture's members hold 0 to 7, so -1 stands out.
    double value;
};
std::vector<Visit> g_visits;
// The callback gets a name and a value but not the object they come from, so the test leaves the
// object here before the walk. F_Visit uses it for the root check and as the target of its
// changes.
ZMObjectBase* g_walked = nullptr;
// Written anew at each visit, so after a walk it tells about the last visit.
bool g_walkedWasRoot = false;
enum class Mutation { None, RemoveOthers, AddMembers, Throw } g_mutation = Mutation::None;

// The callback given to struct_foreach. It notes the visit first and changes the object
// afterwards, so g_visits.back() is the current member while the mutation runs, and a visit that
// ends in an exception is still counted.
void F_Visit(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    RValue_InitUndefined(result);
    // On a wrong count this returns at once, before args[0] and args[1] are read.
    ASSERT_EQ(argc, 2);
    g_visits.push_back({RValue_GetStringOrEmpty(&args[0]), RValue_Kind(&args[1]) == VALUE_REAL ? args[1].real : -1});
    g_walkedWasRoot = GC_GetRootContainer()->Contains(g_walked);
    const CValue target = CValue::Object(g_walked);
    switch (g_mutation) {
        case Mutation::RemoveOthers:
            // Every member but the one being visited goes away.
            for (const char* name : {"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7"}) {
                if (g_visits.back().name != name) {
                    // The builtin reads its arguments as consecutive RValues from the first one
                    // on, so passing an array of CValue this way depends on CValue adding nothing
                    // to the layout of RValue. The same holds for setArgs below.
                    CValue removeArgs[] = {target, CValue(name)};
                    F_VariableStructRemove(result, nullptr, nullptr, 2, removeArgs[0].raw());
                }
            }
            break;
        case Mutation::AddMembers:
            for (int i = 0; i < 20; ++i) {
                // The number of visits is part of the name, so a second visit would add twenty
                // more members and not store over the first twenty. The first visit adds
                // "added_1_0" to "added_1_19".
                const std::string name = "added_" + std::to_string(g_visits.size()) + "_" + std::to_string(i);
                CValue setArgs[] = {target, CValue(name.c_str()), CValue(i)};
                F_VariableInstanceSet(result, nullptr, nullptr, 3, setArgs[0].raw());
            }
            break;
        case Mutation::Throw:
            ReportError("callback failed");
            break;
        case Mutation::None:
            break;
    }
}

// Adds to the base fixture a struct with the members m0 to m7 and the callback that records the
// walk over it. A test picks the mutation, calls Walk and then looks at g_visits.
class StructForeachTest : public StructBuiltinsTest {
protected:
    void SetUp() override {
        // Has to come first: the base SetUp empties the function table, which would drop a
        // callback registered earlier and leave m_visit pointing at another function.
        StructBuiltinsTest::SetUp();
        RegisterBuiltins({{"tst_visit", F_Visit, 2}});
        m_visit = Function_IndexOf("tst_visit");
        g_visits.clear();
        g_mutation = Mutation::None;
        m_struct = NewStruct();
        g_walked = m_struct.object();
        // The value repeats the digit of the name, so a visit that pairs a name with another
        // member's value can be recognised: value 3 has to come with "m3".
        for (int i = 0; i < 8; ++i) Set(m_struct, ("m" + std::to_string(i)).c_str(), Number(i));
    }
    void TearDown() override {
        g_walked = nullptr;
        StructBuiltinsTest::TearDown();
    }
    void Walk() { Call("struct_foreach", {m_struct, Number(m_visit)}); }

    int32_t m_visit = -1;
    CValue m_struct;
};

TEST_F(StructForeachTest, VisitsEveryMemberOnceWithItsNameAndValueWhileRooted) {
    // The walk holds the struct as a root while the callback runs. Comparing the count before and
    // after shows that it gives up exactly what it took.
    const int32_t roots = GC_GetRootContainer()->Count();
    Walk();
    ASSERT_EQ(g_visits.size(), 8u);
    std::vector<std::string> seen;
    for (const Visit& v : g_visits) {
        EXPECT_EQ("m" + std::to_string(static_cast<int>(v.value)), v.name);
        seen.push_back(v.name);
    }
    std::sort(seen.begin(), seen.end());
    // The list has to be sorted for this, since std::unique compares neighbours only. Getting the
    // end back means that no name came twice.
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_TRUE(g_walkedWasRoot);
    EXPECT_EQ(GC_GetRootContainer()->Count(), roots);
}

TEST_F(StructForeachTest, MembersRemovedByTheCallbackAreSkippedAndAddedOnesNotVisited) {
    g_mutation = Mutation::RemoveOthers;
    Walk();
    // Whichever member comes first removes the other seven, so one visit and one remaining member
    // are right for any order of the walk.
    EXPECT_EQ(g_visits.size(), 1u);
    EXPECT_EQ(Call("struct_names_count", {m_struct}).real(), 1);

    // Adding many members rebuilds the map under the walk.
    g_visits.clear();
    g_mutation = Mutation::AddMembers;
    Walk();
    EXPECT_EQ(g_visits.size(), 1u);
    // The one member left from the first walk and the twenty added by its single visit. Visiting
    // added members would add twenty more each time.
    EXPECT_EQ(Call("struct_names_count", {m_struct}).real(), 21);
}

TEST_F(StructForeachTest, AnExceptionFromTheCallbackLeavesNoRootBehind) {
    const int32_t roots = GC_GetRootContainer()->Count();
    g_mutation = Mutation::Throw;
    EXPECT_EQ(ReportOf([&] { Walk(); }), "callback failed");
    EXPECT_EQ(g_visits.size(), 1u);
    // The count and the struct are both checked, since the count alone would also agree if one
    // root had been dropped and another left in its place.
    EXPECT_EQ(GC_GetRootContainer()->Count(), roots);
    EXPECT_FALSE(GC_GetRootContainer()->Contains(m_struct.object()));
}

TEST_F(StructForeachTest, InstancesAreWalkedOverTheirMembersNotTheirBuiltins) {
    auto* instance = new CInstance(0, 0, 100003, 0, false);
    g_walked = instance;
    Set(CValue::Object(instance), "inst_cell", Number(3));  // the builtin: no member
    Set(CValue::Object(instance), "lives", Number(2));
    Call("struct_foreach", {CValue::Object(instance), Number(m_visit)});
    ASSERT_EQ(g_visits.size(), 1u);
    EXPECT_EQ(g_visits[0].name, "lives");
}

TEST_F(StructForeachTest, ANonStructOrNonFunctionIsRefused) {
    EXPECT_EQ(ReportOf([&] { Call("struct_foreach", {Number(3), Number(m_visit)}); }),
              "struct_foreach :: argument 0 should be of type struct");
    EXPECT_EQ(ReportOf([&] { Call("struct_foreach", {m_struct, Text("f")}); }),
              "struct_foreach :: argument 1 is neither a method or a function");
    // Both calls are refused before the walk begins, so the callback has not run.
    EXPECT_TRUE(g_visits.empty());
}

// --- globals ---------------------------------------------------------------------------

TEST_F(StructBuiltinsTest, GlobalVariablesByName) {
    EXPECT_FALSE(Call("variable_global_exists", {Text("lives")}).truth());
    EXPECT_TRUE(Call("variable_global_get", {Text("lives")}).isUndefined());
    Call("variable_global_set", {Text("lives"), Number(3)});
    EXPECT_TRUE(Call("variable_global_exists", {Text("lives")}).truth());
    EXPECT_EQ(Call("variable_global_get", {Text("lives")}).real(), 3);
    // The global builtins and the target number -5 reach the same object.
    EXPECT_EQ(Get(Number(-5), "lives").real(), 3);
    // A first write gives the slot the literal member flags.
    const RValue* slot = m_global->FindOwnVar(Variable_FindMemberId("lives"));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->flags, VALUE_FLAGS_LITERAL_MEMBER);

    // Instance builtins are not globals; game-wide builtins are plain members.
    Call("variable_global_set", {Text("inst_cell"), Number(5)});
    // The store under an instance builtin's name goes nowhere: the builtin's cell stays 0 and the
    // read that follows finds no member either.
    EXPECT_EQ(g_instanceCell, 0);
    EXPECT_TRUE(Call("variable_global_get", {Text("inst_cell")}).isUndefined());
    Call("variable_global_set", {Text("game_cell"), Number(6)});
    EXPECT_EQ(Call("variable_global_get", {Text("game_cell")}).real(), 6);
    EXPECT_TRUE(Call("variable_global_exists", {Text("game_cell")}).truth());
}

// --- deep copy -------------------------------------------------------------------------

RValue tsk_Script_bound_probe(ZMObjectBase*, ZMObjectBase*, int, const RValue*) { return RValue_Undefined(); }

// The copy has to remember what it has already begun to copy. When it meets the array again at
// index 1 it must put in the copy under way; following the reference afresh would nest copies down
// to the depth limit.
TEST_F(StructBuiltinsTest, CloneOfAnArrayThatHoldsItselfHoldsTheCopy) {
    CValue array;
    F_NewTSKArray(array.raw(), nullptr, nullptr, 0, nullptr);
    array[0] = Number(1);
    array[1] = array;
    const CValue copy = Call("variable_clone", {array});
    ASSERT_TRUE(copy.isArray());
    EXPECT_NE(copy.raw()->arr, array.raw()->arr);
    EXPECT_EQ(copy[0].real(), 1);
    EXPECT_EQ(copy[1].raw()->arr, copy.raw()->arr);
}

TEST_F(StructBuiltinsTest, CloneDepthDecidesWhatIsCopiedAndWhatShared) {
    const CValue inner = NewStruct();
    Set(inner, "v", Number(1));
    const CValue outer = NewStruct();
    Set(outer, "first", inner);
    Set(outer, "second", inner);

    struct Case {
        std::vector<CValue> depth;  // empty: the default
        bool outerCopied;
        bool innerCopied;
    };
    // Outer is the first level and inner the second. A depth of 1 copies outer and shares inner,
    // 1.5 already reaches the second level as 2 does, and 0 or less gives back the source itself.
    // Without the argument both levels are copied.
    const Case cases[] = {
        {{}, true, true}, {{Number(2)}, true, true}, {{Number(1.5)}, true, true},
        {{Number(1)}, true, false}, {{Number(0)}, false, false}, {{Number(-4)}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth.empty() ? -1.0 : c.depth[0].real());
        std::vector<CValue> args = {outer};
        args.insert(args.end(), c.depth.begin(), c.depth.end());
        const CValue copy = Call("variable_clone", args);
        EXPECT_EQ(copy.object() != outer.object(), c.outerCopied);
        const CValue first = Get(copy, "first");
        EXPECT_EQ(first.object() != inner.object(), c.innerCopied);
        // A value reached twice gives one copy reached twice.
        EXPECT_EQ(first.object(), Get(copy, "second").object());
        EXPECT_EQ(Get(first, "v").real(), 1);
        if (c.outerCopied) {
            // The prototype is shared and not cloned, so the copy keeps the same statics as its
            // source.
            EXPECT_EQ(copy.object()->m_prototype, outer.object()->m_prototype);
        }
    }
}

TEST_F(StructBuiltinsTest, CloneRebindsMethodsBoundToTheSourceOnly) {
    const CValue source = NewStruct();
    const CValue elsewhere = NewStruct();
    CValue own, foreign;
    Method_Create(own.raw(), tsk_Script_bound_probe, source.object());
    Method_Create(foreign.raw(), tsk_Script_bound_probe, elsewhere.object());
    Set(source, "own", own);
    Set(source, "foreign", foreign);

    const CValue copy = Call("variable_clone", {source});
    const CValue copiedOwn = Get(copy, "own");
    ASSERT_TRUE(copiedOwn.isObject());
    EXPECT_NE(copiedOwn.object(), own.object());
    auto* rebound = static_cast<CScriptRef*>(copiedOwn.object());
    // A method bound to the source has to follow the copy; still bound to the source, a call
    // through the copy would act on the original. The method bound to another struct is shared as
    // it is, which the last check shows by its identity.
    EXPECT_EQ(rebound->m_boundThis.obj, copy.object());
    EXPECT_EQ(rebound->m_callYYC, tsk_Script_bound_probe);
    EXPECT_EQ(rebound->m_prototype, own.object()->m_prototype);
    EXPECT_EQ(Get(copy, "foreign").object(), foreign.object());
}

// A copy made while an incremental cycle has the source's method queued: the
// rebound method starts with none of the collector's bookkeeping of the
// original, so the cycle closes cleanly and later collections keep it while
// the copy holds it.
TEST_F(StructBuiltinsTest, CloneDuringAnOpenCycleKeepsTheReboundMethodAlive) {
    GC_SetThreadedRelease(false);
    const CValue source = NewStruct();
    CValue own;
    Method_Create(own.raw(), tsk_Script_bound_probe, source.object());
    // Enough plain members that marking the source uses up the step's budget
    // with its method still queued.
    for (int i = 0; i < 64; ++i) Set(source, ("n" + std::to_string(i)).c_str(), Number(i));
    Set(source, "own", own);
    GC_AddRoot(source.object());
    {
        SteppingClock clock(200);  // every clock read passes the 100 us budget
        ClockScope scope(clock);
        for (int step = 0; step < 100 && !(own.object()->m_flags & OBJECT_FLAG_GREY); ++step) GC_Update(-1);
        ASSERT_TRUE(GC_CycleInProgress());
        // These two conditions are the situation under test. If the loop ran out of steps before
        // reaching them, the rest could pass without having cloned a queued method.
        ASSERT_TRUE(own.object()->m_flags & OBJECT_FLAG_GREY);
        const CValue copy = Call("variable_clone", {source});
        ZMObjectBase* rebound = Get(copy, "own").object();
        ASSERT_NE(rebound, own.object());
        // The flag says that an object waits in the collector's queue. Carried over from the
        // original, it would say so of a method that was never put there.
        EXPECT_EQ(rebound->m_flags & OBJECT_FLAG_GREY, 0u);
        // Rooted before the next GC_Update, because from here on the cycle runs to its end and the
        // method is to be reached through the copy.
        GC_AddRoot(copy.object());
        for (int step = 0; step < 1000 && GC_CycleInProgress(); ++step) GC_Update(-1);
        ASSERT_FALSE(GC_CycleInProgress());
        EXPECT_EQ(GC_CheckInvariants(), "");
        for (int g : {0, 0, 2, 4}) {
            GC_Update(g);
            GC_WaitForThread();
            EXPECT_EQ(GC_CheckInvariants(), "");
            bool live = false;
            // Compares addresses without looking into the object, so it holds even if the method
            // has been freed. The assertion after it ends the test in that case, before
            // m_boundThis is read below.
            for (int32_t i = 0; i < GC_SlotCapacity() && !live; ++i) live = GC_SlotObject(i) == rebound;
            ASSERT_TRUE(live) << "after a collection of generation " << g;
        }
        EXPECT_EQ(static_cast<CScriptRef*>(rebound)->m_boundThis.obj, copy.object());
        GC_RemoveRoot(copy.object());
    }
    GC_RemoveRoot(source.object());
}

TEST_F(StructBuiltinsTest, CloneOfScalarsAndOfAnInstanceGivesPlainValues) {
    EXPECT_STREQ(Call("variable_clone", {Text("text")}).text(), "text");
    EXPECT_EQ(Call("variable_clone", {Number(2.5)}).real(), 2.5);
    auto* instance = new CInstance(0, 0, 100004, 0, false);
    Set(CValue::Object(instance), "lives", Number(2));
    Set(CValue::Object(instance), "inst_cell", Number(3));
    const CValue copy = Call("variable_clone", {CValue::Object(instance)});
    ASSERT_TRUE(copy.isObject());
    EXPECT_EQ(copy.object()->m_kind, OBJECT_KIND_STRUCT);
    // "inst_cell" went to the builtin's setter and is no member of the instance, so the plain
    // struct made from it has "lives" alone.
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"lives"}));
}

TEST_F(StructBuiltinsTest, CloneReportsUnsetValuesAndStaticStructures) {
    CValue unset;
    RValue_InitUnset(unset.raw());
    EXPECT_EQ(ReportOf([&] { Call("variable_clone", {unset}); }), "STRING argument is unset");
    EXPECT_EQ(ReportOf([&] { Call("variable_clone", {CValue::Object(JS_GetObjectPrototype())}); }),
              "Unable to clone a static structure");
}

TEST_F(StructBuiltinsTest, CloneOfVeryDeepNestingStopsCopyingAtItsLimit) {
    // 3000 arrays, each holding the next, built from the innermost out.
    CValue head;
    F_NewTSKArray(head.raw(), nullptr, nullptr, 0, nullptr);
    for (int i = 0; i < 3000; ++i) {
        CValue outer;
        // Puts the array so far into a new one as its single element. After 3000 rounds there are
        // 3001 arrays, the innermost one empty.
        F_NewTSKArray(outer.raw(), nullptr, nullptr, 1, head.raw());
        head = outer;
    }
    // The depth asked for is far beyond the nesting, so the builtin's own limit is what stops the
    // copying.
    const CValue copy = Call("variable_clone", {head, Number(1e9)});
    // Takes a const reference so that indexing is the reading form; the variables it is used on
    // are not const.
    const auto first = [](const CValue& array) { return array[0]; };
    CValue from = head;
    CValue to = copy;
    int copied = 0;
    // Goes down the copy and the source in step until both hold the same array, which is where
    // copying gave way to sharing. The length check keeps the loop from reading the empty
    // innermost array, which it would reach if everything had been copied; the last comparison
    // then fails.
    while (to.isArray() && to.raw()->arr != from.raw()->arr && to.length() > 0) {
        ++copied;
        to = first(to);
        from = first(from);
    }
    EXPECT_EQ(copied, kVariableCloneMaxDepth);
    EXPECT_EQ(to.raw()->arr, from.raw()->arr);
}

// --- statics -----------------------------------------------------------------------------

TEST_F(StructBuiltinsTest, StaticsOfStructsMethodsAndFunctionIndices) {
    const CValue s = NewStruct();
    const CValue statics = NewStruct();
    EXPECT_EQ(Call("static_get", {s}).object(), JS_GetObjectPrototype());
    Call("static_set", {s, statics});
    EXPECT_EQ(Call("static_get", {s}).object(), statics.object());
    EXPECT_TRUE(Call("static_get", {Number(5)}).isUndefined());
    EXPECT_TRUE(Call("static_get", {Number(kVariableUserIdBase + 3)}).isUndefined());  // no such script

    Script_Add("tsk_Script_scr_with_statics", 0);
    // SetUp starts the scripts anew, so the script added above is the first one and its function
    // index is kVariableUserIdBase itself.
    const CValue scriptStatics = Call("static_get", {Number(kVariableUserIdBase)});
    ASSERT_TRUE(scriptStatics.isObject());
    // A method gives its function's statics.
    const CValue method = Call("method", {CValue(), Number(kVariableUserIdBase)});
    ASSERT_TRUE(method.isObject());
    EXPECT_EQ(Call("static_get", {method}).object(), scriptStatics.object());
}

TEST_F(StructBuiltinsTest, StaticSetRefusesAPrototypeCycle) {
    const CValue a = NewStruct();
    const CValue b = NewStruct();
    Call("static_set", {a, b});
    // After the first call a leads to b, and b to the object prototype. Letting b lead to a would
    // close the loop, and a search for a missing name would have no end to reach. The message says
    // "itself" for this indirect case as well as for the direct one.
    EXPECT_EQ(ReportOf([&] { Call("static_set", {b, a}); }),
              "static_set :: a struct cannot have itself as its static struct");
    EXPECT_EQ(ReportOf([&] { Call("static_set", {a, a}); }),
              "static_set :: a struct cannot have itself as its static struct");
    // The refused calls leave the old prototype in place.
    EXPECT_EQ(b.object()->m_prototype, JS_GetObjectPrototype());
    // Reads still end.
    EXPECT_FALSE(Call("struct_exists", {a, Text("missing_member")}).truth());
}

// --- argument checks ----------------------------------------------------------------------

TEST_F(StructBuiltinsTest, TooFewArgumentsAreReportedNotRead) {
    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* message;
    };
    // Each row passes fewer arguments than its message names, some of them none, so a builtin that
    // read them unchecked would go past the end of its arguments. The text has one form for all
    // counts, hence "takes 1 arguments".
    const Case cases[] = {
        {"struct_get", {NewStruct()}, "struct_get :: takes 2 arguments"},
        {"variable_instance_set", {NewStruct(), Text("a")}, "variable_instance_set :: takes 3 arguments"},
        {"struct_set_from_hash", {NewStruct()}, "struct_set_from_hash :: takes 3 arguments"},
        {"variable_struct_set_post", {}, "variable_struct_set_post :: takes 3 arguments"},
        {"struct_exists", {NewStruct()}, "struct_exists :: takes 2 arguments"},
        {"struct_remove", {NewStruct()}, "struct_remove :: takes 2 arguments"},
        {"struct_foreach", {NewStruct()}, "struct_foreach :: takes 2 arguments"},
        {"variable_global_set", {Text("a")}, "variable_global_set :: takes 2 arguments"},
        {"variable_global_get", {}, "variable_global_get :: takes 1 arguments"},
        {"variable_clone", {}, "variable_clone :: takes 1 arguments"},
        {"static_set", {NewStruct()}, "static_set :: takes 2 arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportOf([&] { Call(c.name, c.args); }), c.message);
    }
    // The names builtins answer an empty array even then.
    EXPECT_TRUE(Call("struct_get_names", {}).isArray());
}

TEST_F(StructBuiltinsTest, RegistrationFollowsTheGroupOrderWithItsCounts) {
    // SetUp has already registered these builtins and those for methods. The table is emptied so
    // that positions start at 0 and the count covers this group alone.
    Function_FreeTable();
    Misc_RegisterVariableBuiltins();
    // Compared position by position, so a builtin added to the group needs its row at the same
    // place. The -1 of variable_clone goes with its optional depth argument: the table sets no
    // fixed count, and the builtin reports a missing first argument itself.
    const struct {
        const char* name;
        int32_t count;
    } expected[] = {
        {"variable_global_exists", 1}, {"variable_global_get", 1}, {"variable_global_set", 2},
        {"variable_instance_exists", 2}, {"variable_instance_get", 2}, {"variable_instance_set", 3},
        {"variable_instance_get_names", 1}, {"variable_instance_names_count", 1}, {"variable_struct_exists", 2},
        {"variable_struct_get", 2}, {"variable_struct_set", 3}, {"variable_struct_set_pre", 3},
        {"variable_struct_set_post", 3}, {"variable_struct_get_names", 1}, {"variable_struct_names_count", 1},
        {"variable_struct_remove", 2}, {"variable_clone", -1}, {"variable_get_hash", 1}, {"struct_exists", 2},
        {"struct_get", 2}, {"struct_get_from_hash", 2}, {"struct_set", 3}, {"struct_set_from_hash", 3},
        {"struct_get_names", 1}, {"struct_names_count", 1}, {"struct_remove", 2}, {"struct_foreach", 2},
        {"static_get", 1}, {"static_set", 2},
    };
    // An assertion and not an expectation, because the loop runs to the table's count and would
    // read past the end of expected if the table were longer.
    ASSERT_EQ(Function_Count(), static_cast<int32_t>(std::size(expected)));
    for (int32_t i = 0; i < Function_Count(); ++i) {
        EXPECT_STREQ(Function_GetEntry(i)->name, expected[i].name);
        EXPECT_EQ(Function_GetEntry(i)->argCount, expected[i].count) << expected[i].name;
    }
}

}  // namespace
