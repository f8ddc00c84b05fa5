// Array builtins over runs: a case table of results and arrays after the
// call, then callbacks (order, indexes, arrays changed under them, elements
// freed under them, exceptions) and the shuffles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/code/array_builtins.h"
#include "engine/code/script_api.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"
#include "tests/code/array_fixture.h"

namespace {

// The argument is cut to a whole number before the test, so 2.9 counts as even. Extra arguments,
// such as the index, are ignored.
RValue IsEven(ZMObjectBase*, ZMObjectBase*, int, const RValue* args) {
    RValue result;
    RValue_InitBool(&result, static_cast<int64_t>(RValue_ToReal(&args[0])) % 2 == 0 ? 1 : 0);
    return result;
}

// Works on argument 0 alone, which lets DoubleThenThrow pass its own arguments straight on.
RValue Twice(ZMObjectBase*, ZMObjectBase*, int, const RValue* args) {
    RValue result;
    RValue_InitReal(&result, RValue_ToReal(&args[0]) * 2);
    return result;
}

// Callbacks here are plain functions without captures, so what they record goes into globals.
// SetUp empties this one before each test.
std::vector<double> g_indexes;

// Callback for array_reduce: argument 0 is the value so far, 1 the element, 2 the index. The index
// is recorded when exactly three arguments arrive, so a call with another count leaves a gap that
// the index test notices.
RValue Sum(ZMObjectBase*, ZMObjectBase*, int argc, const RValue* args) {
    RValue result;
    RValue_InitUndefined(&result);
    if (argc == 3) g_indexes.push_back(args[2].real);
    RValue_InitReal(&result, RValue_ToReal(&args[0]) + RValue_ToReal(&args[1]));
    return result;
}

using Args = std::function<std::vector<CValue>()>;

// Both test files declare a Case and an Args, each in an unnamed namespace, so the two do not
// clash when linked together.
struct Case {
    const char* builtin;
    Args args;
    // Ignored in rows that expect an error, which put "" here.
    const char* result;
    const char* arrayAfter;  // or null
    const char* error;
};

class ArrayRunsTest : public ArrayBuiltinTest {
protected:
    // The base registers the builtins and makes m_self, which Call passes as self and other, so it
    // runs first.
    void SetUp() override {
        ArrayBuiltinTest::SetUp();
        g_indexes.clear();
    }
    void TearDown() override {
        // The shuffle tests seed a generator shared by the whole process. A fixed seed here keeps
        // their choice from leaking into the next test.
        Random_SetSeed(0);
        ArrayBuiltinTest::TearDown();
    }
    // The rows build their arguments here, after SetUp, so methods and arrays are made in a
    // prepared environment.
    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            std::vector<CValue> args = c.args();
            // Shares the array with args[0], so it shows in-place edits made by the _ext builtins,
            // and also that the plain forms leave their source alone.
            const CValue first = args.empty() ? CValue() : args[0];
            CValue result;
            const std::string error = ReportOf([&] { result = Call(c.builtin, args); });
            SCOPED_TRACE(std::string(c.builtin) + " " + (args.empty() ? "" : Show(args[0])));
            EXPECT_EQ(c.error, error);
            // After an error the result is still the default undefined, so there is nothing to
            // compare.
            if (error.empty()) {
                EXPECT_EQ(c.result, Show(result));
            }
            if (c.arrayAfter) {
                EXPECT_EQ(c.arrayAfter, Show(first));
            }
        }
    }
    static CValue Even() { return Method_New(IsEven); }
    static CValue Double() { return Method_New(Twice); }
    static CValue Add() { return Method_New(Sum); }
    static CValue Letters() { return Arr({"a", "b", "c", "d"}); }
};

// With no elements to test, array_all is true and array_any false, and the same holds for an empty
// run: [3] from offset 1 passes array_all although 3 is odd. An empty list of values makes
// array_contains_ext true.
TEST_F(ArrayRunsTest, PredicatesAndSearches) {
    // Searches give the index in the array, not the position in the run, and a negative count
    // searches backward. In [1,3,4,6] the forward search for an even number stops at index 2,
    // while -1 with -9 starts at the 6 and gives 3. Likewise 5 in [5,6,5], searched from the end,
    // is found at 2.
    Run({
        {"array_all", [] { return std::vector<CValue>{Arr({2, 4}), Even()}; }, "true", nullptr, ""},
        {"array_all", [] { return std::vector<CValue>{Arr({2, 3}), Even()}; }, "false", nullptr, ""},
        {"array_all", [] { return std::vector<CValue>{Arr({}), Even()}; }, "true", nullptr, ""},
        {"array_all", [] { return std::vector<CValue>{Arr({3}), Even(), 1}; }, "true", nullptr, ""},
        {"array_any", [] { return std::vector<CValue>{Arr({1, 2}), Even()}; }, "true", nullptr, ""},
        {"array_any", [] { return std::vector<CValue>{Arr({1, 3}), Even()}; }, "false", nullptr, ""},
        {"array_any", [] { return std::vector<CValue>{Arr({}), Even()}; }, "false", nullptr, ""},
        {"array_any", [] { return std::vector<CValue>{Arr({2}), "f"}; }, "", nullptr,
         "array_any :: argument 1 is neither a method or a function"},
        {"array_find_index", [] { return std::vector<CValue>{Arr({1, 3, 4, 6}), Even()}; }, "2", nullptr, ""},
        {"array_find_index", [] { return std::vector<CValue>{Arr({1, 3, 4, 6}), Even(), -1, -9}; }, "3", nullptr,
         ""},
        {"array_find_index", [] { return std::vector<CValue>{Arr({}), Even()}; }, "-1", nullptr, ""},
        {"array_find_index", [] { return std::vector<CValue>{5, Even()}; }, "", nullptr,
         "array_find_index :: argument 0 is not an array"},
        {"array_contains", [] { return std::vector<CValue>{Arr({1, "a"}), "a"}; }, "true", nullptr, ""},
        {"array_contains", [] { return std::vector<CValue>{Arr({1, 2, 3}), 1, 1}; }, "false", nullptr, ""},
        {"array_contains", [] { return std::vector<CValue>{Arr({1, 2}), 1.000001}; }, "true", nullptr, ""},
        {"array_contains_ext", [] { return std::vector<CValue>{Arr({1, 1}), Arr({1, 2}), true}; }, "true", nullptr,
         ""},
        {"array_contains_ext", [] { return std::vector<CValue>{Arr({1, 3}), Arr({1, 2}), true}; }, "false", nullptr,
         ""},
        {"array_contains_ext", [] { return std::vector<CValue>{Arr({1, 3}), Arr({2, 3})}; }, "true", nullptr, ""},
        {"array_contains_ext", [] { return std::vector<CValue>{Arr({5}), Arr({})}; }, "true", nullptr, ""},
        {"array_contains_ext", [] { return std::vector<CValue>{Arr({}), Arr({1})}; }, "false", nullptr, ""},
        {"array_contains_ext", [] { return std::vector<CValue>{Arr({1, 2}), Arr({2}), false, 0, 1}; }, "false",
         nullptr, ""},
        {"array_get_index", [] { return std::vector<CValue>{Arr({5, 6, 7}), 7}; }, "2", nullptr, ""},
        {"array_get_index", [] { return std::vector<CValue>{Arr({5, 6, 7}), 5, 1}; }, "-1", nullptr, ""},
        {"array_get_index", [] { return std::vector<CValue>{Arr({5, 6, 5}), 5, -1, -3}; }, "2", nullptr, ""},
    });
}

// The plain forms build a new array, the _ext forms write into the given one and return a count.
// array_filter_ext on [1,2,3,4] packs 2 and 4 at the front and returns 2; it does not shorten the
// array, so the old tail stays and it reads [2,4,3,4]. Results follow the order of the walk:
// offset 3 with count -4 visits 4, 3, 2, 1 and filters to [4,2].
TEST_F(ArrayRunsTest, Builders) {
    // array_reduce with start value 10 and offset 1 gives 10+2+3 = 15; a single element without a
    // start value is returned as it is. array_unique_ext looks at its run alone, so the "x" before
    // offset 1 does not make the later one a duplicate. array_intersection keeps the order of the
    // first array and needs a value in every other one: 2 occurs twice in [2,2] but not in [1],
    // and the repeat must not stand in for the third array.
    Run({
        {"array_copy_while", [] { return std::vector<CValue>{Arr({2, 4, 5, 6}), Even()}; }, "[2,4]", nullptr, ""},
        {"array_filter", [] { return std::vector<CValue>{Arr({1, 2, 3, 4}), Even()}; }, "[2,4]", "[1,2,3,4]", ""},
        {"array_filter", [] { return std::vector<CValue>{Arr({1, 2, 3, 4}), Even(), 3, -4}; }, "[4,2]", nullptr, ""},
        {"array_filter", [] { return std::vector<CValue>{"x", Even()}; }, "", nullptr,
         "array_filter :: argument 0 is not an array"},
        {"array_filter_ext", [] { return std::vector<CValue>{Arr({1, 2, 3, 4}), Even()}; }, "2", "[2,4,3,4]", ""},
        {"array_map", [] { return std::vector<CValue>{Arr({1, 2, 3}), Double()}; }, "[2,4,6]", "[1,2,3]", ""},
        {"array_map", [] { return std::vector<CValue>{Arr({1, 2, 3}), Double(), -1, -2}; }, "[6,4]", nullptr, ""},
        {"array_map_ext", [] { return std::vector<CValue>{Arr({1, 2, 3}), Double(), 1}; }, "2", "[1,4,6]", ""},
        {"array_reduce", [] { return std::vector<CValue>{Arr({}), Add(), 5}; }, "5", nullptr, ""},
        {"array_reduce", [] { return std::vector<CValue>{Arr({7}), Add()}; }, "7", nullptr, ""},
        {"array_reduce", [] { return std::vector<CValue>{Arr({1, 2, 3}), Add()}; }, "6", nullptr, ""},
        {"array_reduce", [] { return std::vector<CValue>{Arr({1, 2, 3}), Add(), 10, 1}; }, "15", nullptr, ""},
        {"array_reduce", [] { return std::vector<CValue>{Arr({}), Add()}; }, "", nullptr,
         "array_reduce :: called with both empty array and no initial value"},
        {"array_reverse", [] { return std::vector<CValue>{Letters(), 1, 2}; }, "[\"c\",\"b\"]", nullptr, ""},
        {"array_reverse", [] { return std::vector<CValue>{Letters(), 3, -2}; }, "[\"c\",\"d\"]", nullptr, ""},
        {"array_reverse", [] { return std::vector<CValue>{Arr({1, 2, 3})}; }, "[3,2,1]", "[1,2,3]", ""},
        {"array_reverse_ext", [] { return std::vector<CValue>{Arr({1, 2, 3, 4, 5}), 1, 3}; }, "3", "[1,4,3,2,5]",
         ""},
        {"array_reverse_ext", [] { return std::vector<CValue>{Arr({1, 2, 3}), 2, -3}; }, "3", "[3,2,1]", ""},
        {"array_unique", [] { return std::vector<CValue>{Arr({1, 1, 2, "a", "a", 2.0000001})}; }, "[1,2,\"a\"]",
         nullptr, ""},
        {"array_unique", [] { return std::vector<CValue>{Arr({1, 2, 1, 3}), -1, -4}; }, "[3,1,2]", nullptr, ""},
        {"array_unique_ext", [] { return std::vector<CValue>{Arr({1, 1, 2, 2})}; }, "2", "[1,2,2,2]", ""},
        {"array_unique_ext", [] { return std::vector<CValue>{Arr({"x", "y", "x", "z"}), 1}; }, "3",
         "[\"x\",\"y\",\"x\",\"z\"]", ""},
        {"array_union", [] { return std::vector<CValue>{Arr({1, 2}), Arr({2, 3, 1})}; }, "[1,2,3]", nullptr, ""},
        {"array_union", [] { return std::vector<CValue>{Arr({1})}; }, "", nullptr,
         "array_union :: needs at least 2 arguments to operate on"},
        {"array_union", [] { return std::vector<CValue>{Arr({1}), 2}; }, "", nullptr,
         "array_union :: argument 1 is not an array"},
        {"array_intersection", [] { return std::vector<CValue>{Arr({3, 1, 3, 2}), Arr({1, 3})}; }, "[3,1]", nullptr,
         ""},
        {"array_intersection", [] { return std::vector<CValue>{Arr({1, 2, 3}), Arr({2, 3}), Arr({3, 2, 2})}; },
         "[2,3]", nullptr, ""},
        {"array_intersection", [] { return std::vector<CValue>{Arr({1, 2}), Arr({2, 2}), Arr({1})}; }, "[]",
         nullptr, ""},
        {"array_intersection", [] { return std::vector<CValue>{Arr({1}), Arr({})}; }, "[]", nullptr, ""},
        {"array_intersection", [] { return std::vector<CValue>{Arr({1})}; }, "", nullptr,
         "array_intersection :: needs at least 2 arguments to operate on"},
    });
}

// Numbers of every kind that compare equal meet in the set operations.
TEST_F(ArrayRunsTest, SetOperationsTreatNumberKindsAlike) {
    // Filled through the Init functions to fix the exact kind, a 64-bit integer and a bool, next
    // to the ordinary numbers 3 and 1.
    CValue int64;
    RValue_InitInt64(int64.raw(), 3);
    CValue boolean;
    RValue_InitBool(boolean.raw(), 1);
    // The first of two equal values stays. Had the bool been kept instead of the 1, Show would
    // print true.
    EXPECT_EQ("[3,1]", Show(Call("array_unique", {Arr({3, int64, 1, boolean})})));
}

// Without a start value the first element takes that place, so the calls are 1+2 at index 1 and
// 3+3 at index 2. Index 0 gets no call.
TEST_F(ArrayRunsTest, ReduceCallsWithTheIndexesAfterTheFirst) {
    EXPECT_EQ("6", Show(Call("array_reduce", {Arr({1, 2, 3}), Add()})));
    EXPECT_EQ((std::vector<double>{1, 2}), g_indexes);
}

// Not emptied by SetUp, so a test that reads it clears it first.
std::vector<std::string> g_seen;

// Writes element and index as one text, such as "c"@2, so a single comparison checks both and
// their order. Show is a public static member, which lets a plain function use it.
RValue Record(ZMObjectBase*, ZMObjectBase*, int, const RValue* args) {
    RValue result;
    RValue_InitUndefined(&result);
    g_seen.push_back(ArrayBuiltinTest::Show(&args[0]) + "@" + ArrayBuiltinTest::Show(&args[1]));
    return result;
}

TEST_F(ArrayRunsTest, ForeachVisitsTheRunInRunOrder) {
    g_seen.clear();
    // Offset 2 with count -2 visits index 2 and then 1. The callback gets the index in the array,
    // not a step number counted from 0.
    Call("array_foreach", {Arr({"a", "b", "c", "d"}), Method_New(Record), 2, -2});
    EXPECT_EQ((std::vector<std::string>{"\"c\"@2", "\"b\"@1"}), g_seen);
}

// --- arrays changed under callbacks --------------------------------------------------------

RefArray* g_target = nullptr;

// Drops the elements while the builtin is still inside its loop, then reads its own argument.
RValue EmptyTheArray(ZMObjectBase*, ZMObjectBase*, int, const RValue* args) {
    RValue result;
    RValue_InitUndefined(&result);
    Array_Resize(g_target, 0);
    // True keeps array_all, array_copy_while and array_filter going, so for them it is the emptied
    // array that ends the walk, not the answer of the callback.
    RValue_InitBool(&result, 1);
    // The element passed stays readable although the array dropped it.
    g_seen.push_back(ArrayBuiltinTest::Show(&args[0]));
    return result;
}

// Adding 1000 elements per call makes the element block move, so a builtin that kept a pointer
// into the old block would read freed memory on its next step. The answer false keeps every
// element out of the filter result.
RValue GrowTheArray(ZMObjectBase*, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    Array_Resize(g_target, g_target->m_length + 1000);
    RValue_InitBool(&result, 0);
    return result;
}

TEST_F(ArrayRunsTest, CallbackThatEmptiesTheArrayEndsTheWalk) {
    // The builtins that walk an array with a callback, in one list because they share the rule:
    // look at the current length before each step, not at the one found at the start.
    const char* const builtins[] = {"array_foreach", "array_map",     "array_map_ext",    "array_filter",
                                    "array_filter_ext", "array_all",   "array_any",        "array_find_index",
                                    "array_copy_while", "array_reduce"};
    for (const char* name : builtins) {
        g_seen.clear();
        const CValue a = Arr({"first", "second", "third"});
        // A plain pointer that holds nothing. It is valid as long as the local value lives, so
        // each turn sets it anew.
        g_target = a.raw()->arr;
        // Whether the builtin reports the change or just stops is left open here; the checks below
        // look at the array and the calls made.
        ReportOf([&] { Call(name, {a, Method_New(EmptyTheArray)}); });
        EXPECT_EQ(0, a.raw()->arr->m_length) << name;
        // A second entry would mean that the callback was given an element after the array had
        // dropped them all.
        ASSERT_LE(g_seen.size(), 1u) << name;
        if (!g_seen.empty()) {
            // The text must still be one of the original strings, which shows that the argument
            // outlived the element it came from.
            EXPECT_TRUE(g_seen[0] == "\"first\"" || g_seen[0] == "\"second\"") << name << " " << g_seen[0];
        }
    }
}

TEST_F(ArrayRunsTest, CallbackThatGrowsTheArrayMovesItsBlock) {
    const CValue a = Numbers(4);
    g_target = a.raw()->arr;
    // The run is fixed at the four elements present at the start. If it followed the length, each
    // call would add 1000 more and the walk would not end.
    EXPECT_EQ("[]", Show(Call("array_filter", {a, Method_New(GrowTheArray)})));
    // Four calls of 1000 each on top of the first 4 make 4004, which also counts the calls.
    EXPECT_EQ(4 + 4 * 1000, a.raw()->arr->m_length);
}

// The callback overwrites the element it was given (freeing the string the
// array held) and then reads its argument.
RValue OverwriteThenRead(ZMObjectBase*, ZMObjectBase*, int, const RValue* args) {
    RValue result;
    RValue_InitUndefined(&result);
    // The index argument leads back to the slot the element came from, so the store below hits
    // exactly the value in use.
    const int32_t index = static_cast<int32_t>(args[1].real);
    CValue number = -1;
    // Replaces the string by -1, which drops the hold the array had on it. From here on args[0] is
    // readable because the builtin keeps a hold of its own for the length of the call.
    Array_StoreAt(g_target, index, number.raw(), nullptr);
    g_seen.push_back(RValue_GetStringOrEmpty(&args[0]));
    RValue_SetString(&result, (std::string(RValue_GetStringOrEmpty(&args[0])) + "!").c_str());
    return result;
}

// The result is made from the old texts and the array holds the new numbers, so both sides show
// that each callback read its argument after the overwrite.
TEST_F(ArrayRunsTest, ElementFreedByTheArrayStaysAliveForTheCall) {
    g_seen.clear();
    CValue a = Arr({});
    for (const char* text : {"long text one, long enough to be its own block", "two"}) {
        CValue s = text;
        // Storing at the current length appends.
        Array_StoreAt(a.raw()->arr, a.raw()->arr->m_length, s.raw(), nullptr);
    }
    g_target = a.raw()->arr;
    const CValue mapped = Call("array_map", {a, Method_New(OverwriteThenRead)});
    EXPECT_EQ("[\"long text one, long enough to be its own block!\",\"two!\"]", Show(mapped));
    EXPECT_EQ("[-1,-1]", Show(a));
}

// How many calls succeed before one fails. A test sets it before each builtin call, since the
// callback counts it down.
int g_callsBeforeThrow = 0;

RValue DoubleThenThrow(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    // The value is compared before it is lowered: starting at 2, the calls see 2, 1 and 0, and the
    // third reports. ReportError leaves by an exception, so the failing call produces no value.
    if (g_callsBeforeThrow-- == 0) ReportError("callback failed");
    return Twice(self, other, argc, args);
}

// The _ext form writes each result as it comes and does not roll back: two calls turn [1,2,3,4]
// into [2,4,3,4] before the third fails.
TEST_F(ArrayRunsTest, ExceptionInACallbackLeavesEarlierChangesInPlace) {
    const CValue a = Arr({1, 2, 3, 4});
    g_callsBeforeThrow = 2;
    EXPECT_EQ("callback failed", ErrorOf("array_map_ext", {a, Method_New(DoubleThenThrow)}));
    EXPECT_EQ("[2,4,3,4]", Show(a));
    // Counting has gone below zero by now, so it needs a new start. array_map fails on its second
    // call; its unfinished result is dropped and the source stays as it was.
    g_callsBeforeThrow = 1;
    EXPECT_EQ("callback failed", ErrorOf("array_map", {a, Method_New(DoubleThenThrow)}));
    EXPECT_EQ("[2,4,3,4]", Show(a));
}

// --- shuffles -------------------------------------------------------------------------------

std::vector<double> Sorted(const CValue& v) {
    // Reads the number field directly, so it suits arrays of plain numbers such as those from
    // Numbers. Sorting makes two arrays comparable by content, whatever their order.
    std::vector<double> out;
    for (int32_t i = 0; i < v.raw()->arr->m_length; ++i) out.push_back(v.raw()->arr->m_elements[i].real);
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(ArrayRunsTest, ShuffleReordersTheRunAndRepeatsWithTheSameSeed) {
    const CValue a = Numbers(20);
    Random_SetSeed(7);
    // Offset 5 with count 10 covers the indexes 5 to 14.
    const CValue first = Call("array_shuffle", {a, 5, 10});
    Random_SetSeed(7);
    // Offset 14 with count -10 runs down to 5. With the same seed the result must be the same, so
    // the direction of the run has no influence on the shuffle.
    const CValue again = Call("array_shuffle", {a, 14, -10});  // the same block, walked backward
    EXPECT_EQ(Show(first), Show(again));
    // The result has the length of the run and each value exactly once; nothing is lost, doubled
    // or taken from outside.
    EXPECT_EQ((std::vector<double>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), Sorted(first));
    // The seed is fixed, so this cannot fail by chance from one run to the next.
    EXPECT_NE("[5,6,7,8,9,10,11,12,13,14]", Show(first));
    // The plain form works on a copy, so the source keeps its order.
    EXPECT_EQ(Show(Numbers(20)), Show(a));
}

TEST_F(ArrayRunsTest, ShuffleExtTouchesOnlyTheRun) {
    Random_SetSeed(3);
    const CValue a = Numbers(12);
    // Offset -6 in 12 elements is index 6, and without a count the run goes to the end. The _ext
    // form shuffles in place and returns no count, unlike the other _ext builtins tested here.
    EXPECT_EQ("undefined", Show(Call("array_shuffle_ext", {a, -6})));
    // The half before the run must be untouched, element by element.
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(i, a.raw()->arr->m_elements[i].real);
    std::vector<double> all = Sorted(a);
    // Sorting the whole array shows that the second half was permuted and not overwritten.
    EXPECT_EQ(Sorted(Numbers(12)), all);
    EXPECT_NE(Show(Numbers(12)), Show(a));
}

// No order is checked, so the test sets no seed and holds for whatever state the generator is in.
TEST_F(ArrayRunsTest, ShuffleOfTheWholeArrayPermutesIt) {
    const CValue a = Numbers(50);
    const CValue shuffled = Call("array_shuffle", {a});
    EXPECT_EQ(Sorted(a), Sorted(shuffled));
}

// --- the range rule ---------------------------------------------------------------------------

TEST(ArrayRunRule, SelectsRunsOfFiveElements) {
    // A plain TEST will do: the rule works on a length and two numbers and needs no array and no
    // registered builtin.
    struct RunCase {
        // Script numbers are doubles, so the rule has to accept fractions, NaN and values far
        // outside the range of an index.
        double offset, count;
        int32_t start, step, length;
    };
    // Offset -2 of 5 is index 3, which leaves 2 of the 5 wanted. Past the end the direction
    // decides: 5 with 3 is empty, while 9 with -2 starts at the last element and takes 4 and 3.
    // Fractions are cut, so 2.9 and 1.9 mean 2 and 1, and NaN counts as 0. The huge pair must be
    // held in range before it becomes an integer; it selects all five, from 4 down.
    const RunCase cases[] = {
        {1, 2, 1, 1, 2},   {-2, 5, 3, 1, 2},  {3, -2, 3, -1, 2}, {9, -2, 4, -1, 2},  {-9, 5, 0, 1, 5},
        {5, 3, 5, 1, 0},   {0, -1, 0, -1, 1}, {2.9, 1.9, 2, 1, 1}, {0, NAN, 0, 1, 0}, {NAN, 2, 0, 1, 2},
        {1e300, -1e300, 4, -1, 5},
    };
    for (const RunCase& c : cases) {
        const ArrayRun run = ArrayRun_Make(5, c.offset, c.count);
        SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.count));
        EXPECT_EQ(c.length, run.count);
        // An empty run has no elements to place, so its start and step are left unchecked and
        // those columns carry no promise for such rows.
        if (run.count > 0) {
            EXPECT_EQ(c.start, run.start);
            EXPECT_EQ(c.step, run.step);
        }
    }
    // With length 0 there is no last element for a negative offset to fall back to, so the run
    // must come out empty.
    EXPECT_EQ(0, ArrayRun_Make(0, -3, -3).count);
}

}  // namespace
