// Method and typeof builtins: method with every target and function form,
// the cache of unbound methods, method_call's ranges (in and out of the
// array), method_get_index, method_get_self and typeof, run against test code
// bound through the link table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/link_record.h"
#include "engine/code/method.h"
#include "engine/code/method_builtins.h"
#include "engine/code/script.h"
#include "engine/code/script_value.h"
#include "engine/code/stack_trace.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"

namespace {

// Arguments the last callee saw, as numbers (-1 for anything else).
std::vector<double> g_seen;
// Compared by address with the struct a method was bound to. The shrinking and the empty script
// leave it alone.
ZMObjectBase* g_seenSelf = nullptr;

// Clearing first means the list describes the last call only. A call without arguments leaves it
// empty, which tests tell apart from the -99 they put in beforehand.
void Record(int argc, const RValue* args) {
    g_seen.clear();
    for (int i = 0; i < argc; ++i) g_seen.push_back(RValue_Kind(&args[i]) == VALUE_REAL ? args[i].real : -1);
}

// Returns the plain argument count, where F_Native returns 100 plus the count. With two arguments
// that is 2 against 102, so the result tells which of them ran.
RValue tsk_Script_scr_collect(ZMObjectBase* self, ZMObjectBase*, int argc, const RValue* args) {
    RValue result;
    RValue_InitUndefined(&result);
    g_seenSelf = self;
    Record(argc, args);
    RValue_InitReal(&result, argc);
    return result;
}

// Empties the array in global "victim" before reading its arguments.
CValue* g_victim = nullptr;
// The order matters: the array is emptied before the arguments are read. Arguments that merely
// pointed at the array's elements would be gone by the time Record reads them.
RValue tsk_Script_scr_shrink(ZMObjectBase*, ZMObjectBase*, int argc, const RValue* args) {
    RValue result;
    RValue_InitUndefined(&result);
    if (g_victim && g_victim->isArray()) Array_Resize(g_victim->raw()->arr, 0);
    Record(argc, args);
    return result;
}

// Does nothing, for tests that only need a script to name and never look at a call.
RValue tsk_Script_scr_make(ZMObjectBase*, ZMObjectBase*, int, const RValue*) { return RValue_Undefined(); }

// SetUp adds the scripts in this order, so the position here is both the code index and the script
// number. kCollect, kShrink and kMake depend on it.
CodeTableEntry g_codeTable[] = {
    {"tsk_Script_scr_collect", CodeKind::Script, tsk_Script_scr_collect, nullptr, nullptr},
    {"tsk_Script_scr_shrink", CodeKind::Script, tsk_Script_scr_shrink, nullptr, nullptr},
    {"tsk_Script_scr_make", CodeKind::Script, tsk_Script_scr_make, nullptr, nullptr},
};
// Unlike the slot counts, the 3 has to match the number of entries in g_codeTable. There are no
// name slots to link, so both lists are null.
CodeLinkTable g_source{nullptr, 0, 4, 4, 3, nullptr, nullptr, g_codeTable, &g_StackTraceHead};

constexpr int32_t kCollect = FUNCTION_INDEX_SCRIPT_BASE + 0;
constexpr int32_t kShrink = FUNCTION_INDEX_SCRIPT_BASE + 1;
constexpr int32_t kMake = FUNCTION_INDEX_SCRIPT_BASE + 2;

// The builtin form gets its result through a pointer and returns nothing, where the script
// functions above return theirs by value.
void F_Native(RValue* result, ZMObjectBase* self, ZMObjectBase*, int argc, RValue* args) {
    g_seenSelf = self;
    Record(argc, args);
    RValue_InitReal(result, 100 + argc);
}

// Runs the builtins against real script and function tables, built anew for each test, with one
// test builtin and three scripts behind them.
class MethodBuiltinsTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Function_FreeTable();
        Script_Init();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        Method_InstallServices();
        GC_CreateRoots(0);
        g_StackTraceHead = nullptr;
        ArrayOwner_Set(0);
        Code_SetLinkSource(&g_source);
        ASSERT_EQ(Code_InitLinkTable(&m_record), 0);
        // The 3 is the registered argument count, which a later test reads back as the method's
        // "length".
        RegisterBuiltins({{"tst_native", F_Native, 3}});
        // The entry just added is the last one, so its index is the count less one. This has to be
        // read before Method_RegisterBuiltins adds entries of its own.
        m_native = Function_Count() - 1;
        Method_RegisterBuiltins();
        for (const CodeTableEntry& entry : g_codeTable) {
            // The entry's distance from the start of the table is its code index, 0 to 2. That
            // works because the loop variable is a reference into the table; for a copy the
            // subtraction would mean nothing.
            const int32_t i = Script_Add(entry.name, static_cast<uint32_t>(&entry - g_codeTable));
            Script_GetByIndex(i)->Prepare();
        }
        g_seen.clear();
        g_seenSelf = nullptr;
        // Points at a local variable of one test, so it must not carry over into the next.
        g_victim = nullptr;
    }
    // The code state goes first, while the link record it was set up with, a member of this
    // fixture, still exists.
    void TearDown() override {
        Code_ResetState();
        ValueTest::TearDown();
        Value_ResetState();
    }

    // Self and other default to null, so a self seen by a callee must come from the method's
    // binding unless the test passes one.
    static CValue Call(const char* name, std::vector<CValue> args, ZMObjectBase* self = nullptr,
                       ZMObjectBase* other = nullptr) {
        return CallBuiltinByName(name, std::move(args), self, other);
    }
    static CValue NewStruct() {
        CValue v;
        JS_NewObject(v.raw());
        return v;
    }
    static CValue ArrayOf(std::vector<double> items) {
        // Turns the numbers into values one by one; the vector keeps them side by side, as the
        // builtin expects of its arguments.
        std::vector<CValue> values(items.begin(), items.end());
        CValue array;
        // Passes the address of the first value as the start of the whole argument list, which
        // relies on CValue being laid out like RValue. An empty vector has no first element to
        // take the address of, so null goes in with a count of 0.
        F_NewTSKArray(array.raw(), nullptr, nullptr, static_cast<int>(values.size()),
                      values.empty() ? nullptr : values[0].raw());
        return array;
    }
    // Gives null for anything that is not a method, because the static_cast itself checks nothing.
    // Tests that go on to read several fields assert the result first.
    static CScriptRef* MethodOf(const CValue& v) {
        return v.isObject() && ZMObjectBase_IsMethod(v.object()) ? static_cast<CScriptRef*>(v.object()) : nullptr;
    }

    CodeLinkTable m_record{};
    // Real index set in SetUp; -1 names no function.
    int32_t m_native = -1;
};

// --- method ----------------------------------------------------------------------------

TEST_F(MethodBuiltinsTest, UnboundScriptMethodsAreCachedBoundOnesAreNew) {
    const CValue first = Call("method", {CValue(), CValue(kCollect)});
    const CValue again = Call("method", {CValue(), CValue(kCollect)});
    ASSERT_NE(MethodOf(first), nullptr);
    EXPECT_EQ(first.object(), again.object());
    // Being in the root container is what keeps a cached method alive when no script value refers
    // to it.
    EXPECT_TRUE(GC_GetRootContainer()->Contains(first.object()));
    EXPECT_STREQ(first.object()->m_class, "method");
    EXPECT_STREQ(MethodOf(first)->m_tag, "scr_collect");
    EXPECT_EQ(MethodOf(first)->m_callYYC, tsk_Script_scr_collect);
    EXPECT_NE(MethodOf(first)->m_pStaticObject, nullptr);

    const CValue s = NewStruct();
    const CValue bound = Call("method", {s, CValue(kCollect)});
    // Same struct and same script, yet two objects: a bound method is made anew for each call and
    // never comes from the cache.
    EXPECT_NE(bound.object(), Call("method", {s, CValue(kCollect)}).object());
    EXPECT_EQ(MethodOf(bound)->m_boundThis.obj, s.object());
    // Statics are shared between the methods of one script.
    EXPECT_EQ(MethodOf(bound)->m_pStaticObject, MethodOf(first)->m_pStaticObject);

    // The calling interface and the argument readers use the same cache.
    CValue result;
    const CValue index = kCollect;
    Code_CallMethod(nullptr, nullptr, result.raw(), 0, index.raw(), nullptr);
    EXPECT_EQ(result.real(), 0);
    CValue args[] = {CValue(kCollect)};
    // The reader is given a bare script number and answers with the very object that "method"
    // returned.
    EXPECT_EQ(Arg_GetMethod(args[0].raw(), 0, nullptr, nullptr)->obj, first.object());
}

// Freeing the script table lets the unbound methods of its scripts go: a
// script added again under the same number gets a method of its own, and
// the old one (still held here) names no script record.
TEST_F(MethodBuiltinsTest, UnboundScriptMethodsGoWithTheScriptTable) {
    // Holding this value keeps the old method alive after the table is freed, so its fields can
    // still be examined.
    const CValue before = Call("method", {CValue(), CValue(kCollect)});
    ASSERT_NE(MethodOf(before), nullptr);
    MethodOf(before)->m_callScript = Script_GetByIndex(0);  // as a bytecode script's method holds it
    Script_Free();
    // The script record is gone by now, so a pointer left in the method would dangle.
    EXPECT_EQ(MethodOf(before)->m_callScript, nullptr);
    EXPECT_FALSE(GC_GetRootContainer()->Contains(before.object()));
    // Adds the scripts back in the same order, so that kCollect names the collecting script again.
    for (const CodeTableEntry& entry : g_codeTable) {
        const int32_t i = Script_Add(entry.name, static_cast<uint32_t>(&entry - g_codeTable));
        Script_GetByIndex(i)->Prepare();
    }
    const CValue after = Call("method", {CValue(), CValue(kCollect)});
    ASSERT_NE(MethodOf(after), nullptr);
    // The address comparison means something only because the old method is still held; otherwise
    // a new one could be placed at the same address.
    EXPECT_NE(after.object(), before.object());
    EXPECT_EQ(MethodOf(after)->m_callYYC, tsk_Script_scr_collect);
}

TEST_F(MethodBuiltinsTest, BoundSelfIsReportedAsAnInstanceIdOrTheStruct) {
    auto* instance = new CInstance(0, 0, 100042, 0, false);
    const CValue s = NewStruct();
    struct Case {
        CValue target;
        CValue expected;  // what method_get_self gives
    };
    // An instance is reported by its number, 100042, and not as an object. A struct comes back as
    // itself, and an unbound method reports undefined.
    const Case cases[] = {
        {CValue::Object(instance), CValue(100042)},
        {s, s},
        {CValue(), CValue()},
    };
    for (const Case& c : cases) {
        // Script and builtin methods are made along different paths, so each target is tried with
        // both.
        for (const CValue& fn : {CValue(kCollect), CValue(m_native)}) {
            const CValue method = Call("method", {c.target, fn});
            ASSERT_NE(MethodOf(method), nullptr);
            const CValue self = Call("method_get_self", {method});
            EXPECT_EQ(self.kind(), c.expected.kind());
            EXPECT_EQ(self.object(), c.expected.object());
            // Only a number has a value worth comparing here; for the other two cases the kind and
            // the object say everything.
            if (c.expected.kind() == VALUE_REAL) {
                EXPECT_EQ(self.real(), c.expected.real());
            }
        }
    }
    // A bound method runs with its bound self.
    const CValue method = Call("method", {s, CValue(m_native)});
    Call("method_call", {method, ArrayOf({1})});
    // No self is passed to method_call, so the struct can only have come from the binding.
    EXPECT_EQ(g_seenSelf, s.object());
}

TEST_F(MethodBuiltinsTest, NumericTargetsResolveThroughTheWithRules) {
    const CValue self = NewStruct();
    const CValue other = NewStruct();
    // -1 binds to the caller's self and -2 to its other, so two different structs are passed in to
    // tell them apart.
    EXPECT_EQ(MethodOf(Call("method", {CValue(-1), CValue(kCollect)}, self.object(), other.object()))
                  ->m_boundThis.obj,
              self.object());
    EXPECT_EQ(MethodOf(Call("method", {CValue(-2), CValue(kCollect)}, self.object(), other.object()))
                  ->m_boundThis.obj,
              other.object());
    // -16 gives an unbound method when nothing is found; other ids are reported.
    const CValue unbound = Call("method", {CValue(-16), CValue(kCollect)});
    ASSERT_NE(MethodOf(unbound), nullptr);
    // Unbound is marked by the unset kind, which is not the same as undefined; code that tests for
    // a binding has to look for this one.
    EXPECT_EQ(RValue_Kind(&MethodOf(unbound)->m_boundThis), static_cast<uint32_t>(VALUE_UNSET));
    EXPECT_EQ(ReportOf([&] { Call("method", {CValue(100777), CValue(kCollect)}); }),
              "Unable to find instance for id 100777");
    EXPECT_EQ(ReportOf([&] { Call("method", {CValue(-4), CValue(kCollect)}); }),
              "Unable to find instance for id -4");
}

TEST_F(MethodBuiltinsTest, FunctionIndicesThatNameNothingMakeNothing) {
    // Failure takes two forms: a value that is no object at all, or one of object kind holding a
    // null pointer. Checking isObject alone is therefore not enough before using what "method"
    // returns.
    struct Case {
        int32_t index;
        bool kindObject;  // a kind-6 value without an object
    };
    const Case cases[] = {
        {-1, false},                 // none
        {0x01000000 + 5000, false},  // a foreign index
        {FUNCTION_INDEX_SCRIPT_BASE + 50, true},
        {5000, true},  // no script has that code index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const CValue made = Call("method", {CValue(), CValue(c.index)});
        EXPECT_EQ(made.isObject(), c.kindObject);
        EXPECT_EQ(made.object(), nullptr);
    }
    // A builtin index with high bits set still names the builtin.
    const CValue masked = Call("method", {CValue(), CValue(0x02000000 + m_native)});
    ASSERT_NE(MethodOf(masked), nullptr);
    EXPECT_EQ(MethodOf(masked)->m_callCpp, F_Native);
}

TEST_F(MethodBuiltinsTest, MethodOfAMethodValue) {
    const CValue s = NewStruct();
    // A script method is rebuilt for the new target.
    CValue scriptMethod;
    // Created straight from the function, without going through a script number, so rebinding has
    // to find its way from the function.
    Method_Create(scriptMethod.raw(), tsk_Script_scr_collect, nullptr);
    const CValue rebound = Call("method", {s, scriptMethod});
    ASSERT_NE(MethodOf(rebound), nullptr);
    EXPECT_NE(rebound.object(), scriptMethod.object());
    EXPECT_EQ(MethodOf(rebound)->m_boundThis.obj, s.object());
    EXPECT_EQ(MethodOf(rebound)->m_callYYC, tsk_Script_scr_collect);
    // A method with no script behind it is given back as it is.
    const CValue native = Call("method", {CValue(), CValue(m_native)});
    // The same object comes back, so no new method bound to s is made for a builtin.
    const CValue same = Call("method", {s, native});
    EXPECT_EQ(same.object(), native.object());
    EXPECT_EQ(same.raw()->flags, 1u);
    // Any other struct makes nothing.
    EXPECT_TRUE(Call("method", {s, NewStruct()}).isUndefined());
}

TEST_F(MethodBuiltinsTest, ABuiltinMethodCarriesTheRegisteredCountAsLength) {
    const CValue fn = Call("method", {CValue(), CValue(m_native)});
    ASSERT_NE(MethodOf(fn), nullptr);
    EXPECT_EQ(MethodOf(fn)->m_callCpp, F_Native);
    // The length is an ordinary variable on the method object, found by name; its 3 is the count
    // given at registration in SetUp.
    const RValue* length = ZMObjectBase_FindVarByName(fn.object(), "length");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->real, 3);
    // Builtin methods are not cached.
    EXPECT_NE(Call("method", {CValue(), CValue(m_native)}).object(), fn.object());
}

// --- method_get_index ----------------------------------------------------------------------

TEST_F(MethodBuiltinsTest, GetIndexFindsTheScriptOrTheBuiltin) {
    // A round trip: the number that went into "method" comes out again, for a cached method here
    // and for a bound one on the next line.
    EXPECT_EQ(Call("method_get_index", {Call("method", {CValue(), CValue(kMake)})}).real(), kMake);
    EXPECT_EQ(Call("method_get_index", {Call("method", {NewStruct(), CValue(kShrink)})}).real(), kShrink);
    EXPECT_EQ(Call("method_get_index", {Call("method", {CValue(), CValue(m_native)})}).real(), m_native);
    // A builtin method whose routine is in no entry, and one made from a function no script holds.
    CValue orphan = Call("method", {CValue(), CValue(m_native)});
    // Swaps in a routine that no table entry holds. Writing to the method is harmless to others
    // because builtin methods are not shared through the cache.
    MethodOf(orphan)->m_callCpp = [](RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue*) {};
    EXPECT_EQ(Call("method_get_index", {orphan}).real(), -1);
    CValue unknown;
    Method_Create(
        unknown.raw(), [](ZMObjectBase*, ZMObjectBase*, int, const RValue*) { return RValue_Undefined(); }, nullptr);
    // -1 means a method whose function cannot be traced to a number, while undefined below means
    // the argument was no method in the first place.
    EXPECT_EQ(Call("method_get_index", {unknown}).real(), -1);
    // Anything not callable leaves undefined.
    EXPECT_TRUE(Call("method_get_index", {CValue(kMake)}).isUndefined());
    EXPECT_TRUE(Call("method_get_index", {NewStruct()}).isUndefined());
    EXPECT_TRUE(Call("method_get_self", {CValue(3)}).isUndefined());
}

// --- method_call ----------------------------------------------------------------------------

TEST_F(MethodBuiltinsTest, CallTakesTheRunFromOffsetAndCount) {
    struct Case {
        std::vector<CValue> range;  // offset, count (either may be missing)
        std::vector<double> seen;
    };
    // A negative offset counts from the end and a negative count walks downwards. For -1 and -2
    // the start is 5 - 1 = index 4, then index 3, giving 5 and 4. A count that is too large stops
    // at the edge: from offset 2, 100 becomes the three elements left.
    const Case cases[] = {
        {{}, {1, 2, 3, 4, 5}},
        {{CValue(1), CValue(2)}, {2, 3}},
        {{CValue(-1), CValue(-2)}, {5, 4}},
        {{CValue(3)}, {4, 5}},
        {{CValue(2), CValue(100)}, {3, 4, 5}},
        {{CValue(0), CValue(-1)}, {1}},
        {{CValue(1), CValue(-5)}, {2, 1}},  // runs down to the start only
        {{CValue(-5), CValue(0)}, {}},
        {{CValue(5), CValue(1)}, {}},   // at the end: an empty run upwards
        {{CValue(9), CValue(2)}, {}},   // past the end: the same
    };
    for (const Case& c : cases) {
        for (const CValue& callee : {CValue(kCollect), Call("method", {CValue(), CValue(m_native)})}) {
            SCOPED_TRACE(testing::Message() << c.range.size() << " range values, callee " << callee.kind());
            std::vector<CValue> args = {callee, ArrayOf({1, 2, 3, 4, 5})};
            // Only the values a case lists are appended, so a missing offset or count is really
            // absent and not passed as undefined.
            args.insert(args.end(), c.range.begin(), c.range.end());
            // A marker no callee records. An empty run must replace it with an empty list, which
            // shows that the callee was called with no arguments and not skipped.
            g_seen = {-99};
            const CValue result = Call("method_call", args);
            EXPECT_EQ(g_seen, c.seen);
            // For offset 1 and count 2 the script returns 2 and the builtin 102.
            EXPECT_EQ(result.real(), (callee.isObject() ? 100 : 0) + static_cast<double>(c.seen.size()));
        }
    }
}

TEST_F(MethodBuiltinsTest, CallRangesOutsideTheArrayAreReported) {
    struct Case {
        std::vector<CValue> range;
        const char* message;
    };
    // Offset -6 lands at 5 - 6 = -1, before the first element, whichever way the run goes. Offset
    // 5 is accepted for an upward run, which is empty there, but a downward run would have to
    // start on an element that does not exist. The lowest 32-bit number is tried because its
    // negation overflows 32 bits.
    const Case cases[] = {
        {{CValue(-6)}, "method_call : offset -6 is outside the array (length 5)"},
        {{CValue(-6), CValue(-1)}, "method_call : offset -6 is outside the array (length 5)"},
        {{CValue(5), CValue(-1)}, "method_call : offset 5 is outside the array (length 5)"},
        {{CValue(70), CValue(-2)}, "method_call : offset 70 is outside the array (length 5)"},
        {{CValue(-2147483647.0 - 1), CValue(-2147483647.0 - 1)},
         "method_call : offset -2147483648 is outside the array (length 5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<CValue> args = {CValue(kCollect), ArrayOf({1, 2, 3, 4, 5})};
        args.insert(args.end(), c.range.begin(), c.range.end());
        g_seen = {-99};
        EXPECT_EQ(ReportOf([&] { Call("method_call", args); }), c.message);
        // The marker is still there, so the range was refused before the callee ran.
        EXPECT_EQ(g_seen, std::vector<double>{-99});
    }
    // An empty array has no element to start a downward run from.
    EXPECT_EQ(ReportOf([&] { Call("method_call", {CValue(kCollect), ArrayOf({}), CValue(0), CValue(-1)}); }),
              "method_call : offset 0 is outside the array (length 0)");
    EXPECT_EQ(ReportOf([&] { Call("method_call", {CValue(kCollect), CValue(3)}); }),
              "method_call : argument 1 must be an array");
    // Leaving the array out altogether is no error, unlike passing something that is not an array.
    EXPECT_EQ(ReportOf([&] { Call("method_call", {CValue(kCollect)}); }), "");
    EXPECT_EQ(ReportOf([&] { Call("method_call", {CValue("x"), ArrayOf({1})}); }),
              "argument is not a method, unable to call");
}

TEST_F(MethodBuiltinsTest, CallPassesCopiesTheCalleeCanOutlive) {
    CValue array = ArrayOf({7, 8, 9});
    g_victim = &array;
    Call("method_call", {CValue(kShrink), array});
    // Shows that the callee really emptied the array. Without this the next check would also pass
    // if nothing had been shrunk.
    EXPECT_EQ(array.length(), 0);
    EXPECT_EQ(g_seen, (std::vector<double>{7, 8, 9}));
}

// --- typeof, zmAsm and registration ----------------------------------------------------------

TEST_F(MethodBuiltinsTest, TypeofNamesEveryKind) {
    // These kinds are written directly into the raw values, since a plain number or text makes a
    // CValue of another kind.
    CValue int32, int64, ptr, ref, boolean;
    RValue_InitInt32(int32.raw(), 4);
    RValue_InitInt64(int64.raw(), 4);
    RValue_InitPtr(ptr.raw(), nullptr);
    RValue_InitRef(ref.raw(), 7);
    RValue_InitBool(boolean.raw(), 1);
    const struct {
        CValue value;
        const char* name;
    } cases[] = {
        {CValue(1.5), "number"},      {CValue("a"), "string"}, {ArrayOf({1}), "array"},
        {CValue(), "undefined"},      {NewStruct(), "struct"}, {int32, "int32"},
        {int64, "int64"},             {ptr, "ptr"},            {ref, "ref"},
        {boolean, "bool"},            {Call("method", {CValue(), CValue(kMake)}), "method"},
    };
    for (const auto& c : cases) EXPECT_STREQ(Call("typeof", {c.value}).text(), c.name);
    // Unset is a kind of its own and has no name: typeof reports an error for it, where an
    // undefined value gets a normal answer.
    CValue unset;
    RValue_InitUnset(unset.raw());
    EXPECT_EQ(ReportOf([&] { Call("typeof", {unset}); }), "typeof : argument is unset");
    EXPECT_EQ(ReportOf([&] { Call("typeof", {}); }), "typeof :: takes 1 arguments");
    EXPECT_TRUE(Call("zmAsm", {CValue("nop")}).isUndefined());
}

TEST_F(MethodBuiltinsTest, MathCategoryRegistersTheMethodAndWeakReferenceBuiltins) {
    // SetUp has already registered the method builtins, so the table is emptied first; whatever is
    // found afterwards came from Math_RegisterBuiltins.
    Function_FreeTable();
    Math_RegisterBuiltins();
    // A count of -1 marks a builtin that takes a varying number of arguments, such as method_call
    // with its optional offset and count.
    const struct {
        const char* name;
        int32_t count;
    } expected[] = {
        {"method", 2},          {"method_call", -1},     {"method_get_index", 1},   {"method_get_self", 1},
        {"typeof", 1},          {"zmAsm", 1},            {"weak_ref_create", 1},    {"weak_ref_alive", 1},
        {"weak_ref_any_alive", -1},
    };
    for (const auto& e : expected) {
        const int32_t index = Function_IndexOf(e.name);
        // A name that is not found has no entry to read, so the test stops here before the index
        // is used.
        ASSERT_GE(index, 0) << e.name;
        EXPECT_EQ(Function_GetEntry(index)->argCount, e.count) << e.name;
    }
}

}  // namespace
