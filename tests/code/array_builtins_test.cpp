// Array builtins for access, building and editing: case tables of results,
// arrays after the call and runtime error texts, then copy-on-write, the
// reference argument form, overlapping copies and self-containing arrays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/code/array_builtins.h"
#include "engine/code/script_api.h"
#include "engine/core/error.h"
#include "engine/value/value.h"
#include "tests/code/array_fixture.h"

namespace {

using Args = std::function<std::vector<CValue>()>;

// A row stores its arguments as a callable, so the arrays are built when Run reaches the row and
// no two rows share one.
struct Case {
    const char* builtin;
    Args args;
    // Compared when the call reported nothing, so rows that expect an error put "" here.
    const char* result;      // Show() of the result
    // Null skips the check, as in rows whose argument 0 is no array or whose array is of no
    // interest.
    const char* arrayAfter;  // Show() of argument 0 after the call, or null
    // Matched as a whole string, so spelling, letter case and the final full stop count.
    const char* error;       // "" when the call reports nothing
};

class ArrayAccessTest : public ArrayBuiltinTest {
protected:
    // Builds a row's arguments, calls the builtin by name and compares error, result and array in
    // that order. The checks are EXPECT, so one failing row does not hide the rows after it.
    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            std::vector<CValue> args = c.args();
            // A second holder of the array in argument 0. Copies of a CValue share the array, so
            // an edit made through the vector handed to Call shows up here.
            const CValue first = args.empty() ? CValue() : args[0];
            CValue result;
            // ReportOf turns a reported error into its text, so a row that fails does not end the
            // loop. The result then keeps the undefined of a default CValue.
            const std::string error = ReportOf([&] {
                result = Call(c.builtin, args);
            });
            // Built after the call, so a failure message shows argument 0 as the builtin left it.
            SCOPED_TRACE(std::string(c.builtin) + " " + (args.empty() ? "" : Show(args[0])));
            EXPECT_EQ(c.error, error);
            // After an error the result is still undefined, which would not match the "" of an
            // error row.
            if (error.empty()) {
                EXPECT_EQ(c.result, Show(result));
            }
            // Checked after errors too: a refused call must leave the array as it was, as in
            // array_set with index -1, where [1] stays [1].
            if (c.arrayAfter) {
                EXPECT_EQ(c.arrayAfter, Show(first));
            }
        }
    }
    // Five elements, so index -2 means 3 and a start of 9 lies well past the end.
    static CValue Letters() { return Arr({"a", "b", "c", "d", "e"}); }
    // Expects a value that holds an array, since it reads arr without looking at the kind. The
    // parameter is a copy but the flag goes onto the shared array, so every holder of that array
    // sees it as immutable.
    static CValue Immutable(CValue v) {
        v.raw()->arr->m_flags |= ARRAY_FLAG_IMMUTABLE;
        return v;
    }
};

// The length builtins answer for unfit input instead of reporting it, and not all alike:
// array_length gives undefined for the number 5, while array_length_2d and array_height_2d give 0.
// A negative size, or no argument at all, makes array_create give an empty array, and without a
// fill value the elements are 0.
TEST_F(ArrayAccessTest, CreateAndLength) {
    // In the array_length_2d rows the second argument picks the row. For [[1,2],3] row 0 has
    // length 2, while row 1 is the number 3 and counts as 0, as do the rows -1 and 7 of a one-row
    // array.
    Run({
        {"array_create", [] { return std::vector<CValue>{3}; }, "[0,0,0]", nullptr, ""},
        {"array_create", [] { return std::vector<CValue>{2, "x"}; }, "[\"x\",\"x\"]", nullptr, ""},
        {"array_create", [] { return std::vector<CValue>{3, 7}; }, "[7,7,7]", nullptr, ""},
        {"array_create", [] { return std::vector<CValue>{1, -4.5}; }, "[-4.5]", nullptr, ""},
        {"array_create", [] { return std::vector<CValue>{2, CValue()}; }, "[undefined,undefined]", nullptr, ""},
        {"array_create", [] { return std::vector<CValue>{2, Arr({1})}; }, "[[1],[1]]", nullptr, ""},
        {"array_create", [] { return std::vector<CValue>{0, 5}; }, "[]", nullptr, ""},
        {"array_create", [] { return std::vector<CValue>{-1}; }, "[]", nullptr, ""},
        {"array_create", [] { return std::vector<CValue>{}; }, "[]", nullptr, ""},
        {"array_length", [] { return std::vector<CValue>{Arr({1, 2})}; }, "2", nullptr, ""},
        {"array_length", [] { return std::vector<CValue>{5}; }, "undefined", nullptr, ""},
        {"array_length_1d", [] { return std::vector<CValue>{Arr({})}; }, "0", nullptr, ""},
        {"array_length_2d", [] { return std::vector<CValue>{Arr({Arr({1, 2}), 3}), 0}; }, "2", nullptr, ""},
        {"array_length_2d", [] { return std::vector<CValue>{Arr({Arr({1, 2}), 3}), 1}; }, "0", nullptr, ""},
        {"array_length_2d", [] { return std::vector<CValue>{Arr({Arr({1, 2})}), -1}; }, "0", nullptr, ""},
        {"array_length_2d", [] { return std::vector<CValue>{Arr({Arr({1, 2})}), 7}; }, "0", nullptr, ""},
        {"array_length_2d", [] { return std::vector<CValue>{"x", 0}; }, "0", nullptr, ""},
        {"array_height_2d", [] { return std::vector<CValue>{Arr({1, 2, 3})}; }, "3", nullptr, ""},
        {"array_height_2d", [] { return std::vector<CValue>{4}; }, "0", nullptr, ""},
        {"array_height_2d", [] { return std::vector<CValue>{Arr({1}), 1}; }, "0", nullptr, ""},
    });
}

// Reading past the end is an error, but array_set grows the array: index 3 on [1] fills the gap
// with zeros and gives [1,0,0,9]. A negative index is refused by both. array_set_post gives back
// the old value, and it reports index 3 on a one-element array instead of growing it.
TEST_F(ArrayAccessTest, OneDimensionalGetAndSet) {
    // The array_get text for an unfit argument 0 ends in a number that depends on the kind of the
    // argument, once in decimal and once in eight digits: 0 for the number 5, 1 for the string.
    // The array_set family leaves that number out and writes "variable Index" in its range errors.
    Run({
        {"array_get", [] { return std::vector<CValue>{Arr({10, 20}), 1}; }, "20", nullptr, ""},
        {"array_get", [] { return std::vector<CValue>{Arr({10}), 5}; }, "", nullptr,
         "array_get :: Index [5] out of range [1]"},
        {"array_get", [] { return std::vector<CValue>{Arr({10}), -1}; }, "", nullptr,
         "array_get :: Index [-1] out of range [1]"},
        {"array_get", [] { return std::vector<CValue>{5, 0}; }, "", nullptr,
         "array_get :: argument 0 is not an array 0(00000000)"},
        {"array_get", [] { return std::vector<CValue>{"s", 0}; }, "", nullptr,
         "array_get :: argument 0 is not an array 1(00000001)"},
        {"array_set", [] { return std::vector<CValue>{Arr({1}), 3, 9}; }, "undefined", "[1,0,0,9]", ""},
        {"array_set", [] { return std::vector<CValue>{Arr({1}), -1, 9}; }, "", "[1]",
         "array_set :: variable Index [-1] out of range [1]"},
        {"array_set", [] { return std::vector<CValue>{5, 0, 1}; }, "", nullptr, "array_set :: argument 0 is not an array"},
        {"array_set", [] { return std::vector<CValue>{Arr({1}), 0}; }, "", "[1]", "array_set :: takes 3 arguments"},
        {"array_set", [] { return std::vector<CValue>{Immutable(Arr({1})), 0, 2}; }, "", "[1]",
         "array_set :: argument 0 cannot be an immutable array"},
        {"array_set_pre", [] { return std::vector<CValue>{Arr({1}), 0, 7}; }, "7", "[7]", ""},
        {"array_set_pre", [] { return std::vector<CValue>{Arr({1}), -3, 7}; }, "", "[1]",
         "array_set_pre :: variable Index [-3] out of range [1]"},
        {"array_set_pre", [] { return std::vector<CValue>{1, 0, 7}; }, "", nullptr,
         "array_set_pre :: argument 0 is not an array"},
        {"array_set_pre", [] { return std::vector<CValue>{Arr({1}), 0}; }, "", nullptr,
         "array_set_pre :: takes 3 arguments"},
        {"array_set_post", [] { return std::vector<CValue>{Arr({1, 2}), 1, 7}; }, "2", "[1,7]", ""},
        {"array_set_post", [] { return std::vector<CValue>{Arr({1}), 3, 7}; }, "", "[1]",
         "array_set_post :: variable Index [3] out of range [1]"},
        {"array_first", [] { return std::vector<CValue>{Arr({4, 5})}; }, "4", nullptr, ""},
        {"array_first", [] { return std::vector<CValue>{Arr({})}; }, "undefined", nullptr, ""},
        {"array_last", [] { return std::vector<CValue>{Arr({4, 5})}; }, "5", nullptr, ""},
        {"array_last", [] { return std::vector<CValue>{Arr({})}; }, "undefined", nullptr, ""},
        {"array_last", [] { return std::vector<CValue>{3}; }, "", nullptr, "array_last :: argument 0 is not an array"},
    });
}

// The store makes the row it needs, the read does not. Setting [2][1] in [1,2,3] replaces the
// number 3 by a new row, pads it and gives [0,"v"]. Setting [1][0] in an empty array grows the
// outer array first, which gives [0,[5]]. array_get_2D on [5] reports that the entry is no array.
TEST_F(ArrayAccessTest, TwoDimensionalGetAndSet) {
    // Names are registered with "2D", but the range errors and the texts of the set builtins say
    // "2d". The argument errors of array_get_2D keep the capital, so the expected strings differ
    // within one builtin.
    Run({
        {"array_get_2D", [] { return std::vector<CValue>{Arr({Arr({1, 2})}), 0, 1}; }, "2", nullptr, ""},
        {"array_get_2D", [] { return std::vector<CValue>{Arr({Arr({1, 2})}), 0}; }, "", nullptr,
         "array_get_2D :: takes 3 arguments"},
        {"array_get_2D", [] { return std::vector<CValue>{7, 0, 0}; }, "", nullptr,
         "array_get_2D :: argument 0 is not an array"},
        {"array_get_2D", [] { return std::vector<CValue>{Arr({5}), 0, 0}; }, "", nullptr,
         "array_get_2D :: first referenced entry is not an array"},
        {"array_get_2D", [] { return std::vector<CValue>{Arr({Arr({1})}), 3, 0}; }, "", nullptr,
         "array_get_2d :: variable Index [3] out of range [1]"},
        {"array_get_2D", [] { return std::vector<CValue>{Arr({Arr({1})}), 0, 4}; }, "", nullptr,
         "array_get_2d :: variable Index [4] out of range [1]"},
        {"array_set_2D", [] { return std::vector<CValue>{Arr({1, 2, 3}), 2, 1, "v"}; }, "undefined",
         "[1,2,[0,\"v\"]]", ""},
        {"array_set_2D", [] { return std::vector<CValue>{Arr({}), 1, 0, 5}; }, "undefined", "[0,[5]]", ""},
        {"array_set_2D", [] { return std::vector<CValue>{Arr({Arr({1})}), -1, 0, 5}; }, "", "[[1]]",
         "array_set_2d :: variable Index [-1] out of range [1]"},
        {"array_set_2D", [] { return std::vector<CValue>{Arr({Arr({1})}), 0, -2, 5}; }, "", "[[1]]",
         "array_set_2d :: variable Index [-2] out of range [1]"},
        {"array_set_2D", [] { return std::vector<CValue>{Arr({Arr({1})}), 0, 0}; }, "", "[[1]]",
         "array_set_2d :: takes 4 arguments"},
        {"array_set_2D", [] { return std::vector<CValue>{5, 0, 0, 1}; }, "", nullptr,
         "array_set_2d :: argument 0 is not an array"},
        {"array_set_2D_pre", [] { return std::vector<CValue>{Arr({Arr({1})}), 0, 0, 8}; }, "8", "[[8]]", ""},
        {"array_set_2D_pre", [] { return std::vector<CValue>{"x", 0, 0, 8}; }, "", nullptr,
         "array_set_2d_pre :: argument 0 is not an array"},
        {"array_set_2D_pre", [] { return std::vector<CValue>{Arr({}), 0, 0}; }, "", nullptr,
         "array_set_2d_pre :: takes 4 arguments"},
        {"array_set_2D_post", [] { return std::vector<CValue>{Arr({Arr({1, 2})}), 0, 1, 8}; }, "2", "[[1,8]]", ""},
        {"array_set_2D_post", [] { return std::vector<CValue>{Arr({Arr({1})}), 0, 5, 8}; }, "", "[[1]]",
         "array_set_2d_post :: variable Index [5] out of range [1]"},
        {"array_set_2D_post", [] { return std::vector<CValue>{3, 0, 0, 8}; }, "", nullptr,
         "array_set_2d_post :: argument 0 is not an array"},
        {"array_set_2D_post", [] { return std::vector<CValue>{Arr({Arr({1})}), 0, 0}; }, "", nullptr,
         "array_set_2d_post :: takes 4 arguments"},
    });
}

// Numbers are equal within a tolerance, so 1.000001 matches 1, and this holds inside arrays with
// mixed kinds. An empty array and the number 5 are different elements, not an error. Both
// arguments themselves must be arrays.
TEST_F(ArrayAccessTest, EqualsComparesNestedArrays) {
    Run({
        {"array_equals", [] { return std::vector<CValue>{Arr({1, Arr({2, 3})}), Arr({1, Arr({2, 3})})}; }, "true",
         nullptr, ""},
        {"array_equals", [] { return std::vector<CValue>{Arr({1, 2}), Arr({1, 2, 3})}; }, "false", nullptr, ""},
        {"array_equals", [] { return std::vector<CValue>{Arr({1, Arr({2})}), Arr({1, Arr({3})})}; }, "false",
         nullptr, ""},
        {"array_equals", [] { return std::vector<CValue>{Arr({"a", 1.000001}), Arr({"a", 1})}; }, "true", nullptr,
         ""},
        {"array_equals", [] { return std::vector<CValue>{Arr({Arr({})}), Arr({5})}; }, "false", nullptr, ""},
        {"array_equals", [] { return std::vector<CValue>{Arr({1})}; }, "", nullptr,
         "array_equals :: takes 2 arguments"},
        {"array_equals", [] { return std::vector<CValue>{Arr({1}), 1}; }, "", nullptr,
         "array_equals :: argument 1 is not an array"},
    });
}

// array_copy takes the target, its index, the source, its index and a count. Target index -1 in
// [1,2,3] is index 2, so 7 and 8 land on 2 and 3 and the array grows to [1,2,7,8]. Index -9 is
// held at 0, and index 5 pads with zeros. A negative count reads the source backward but still
// writes forward: from -1 with -2 it reads 9, then 8, and gives [9,8,3]. A source index past the
// end copies nothing.
TEST_F(ArrayAccessTest, EditingBuiltins) {
    // array_insert places values before the index, so -1 in [1,2,3] puts 9 in front of the 3. For
    // array_delete a negative count removes the start element and those before it: 3 with -2 drops
    // indexes 3 and 2, leaving a, b, e. A start of 9 is first held at the last index, 4, so 9 with
    // -2 drops e and d. A count of 99 stops at the end.
    Run({
        {"array_copy", [] { return std::vector<CValue>{Arr({1, 2, 3}), 1, Arr({7, 8, 9}), 0, 2}; }, "undefined",
         "[1,7,8]", ""},
        {"array_copy", [] { return std::vector<CValue>{Arr({1, 2, 3}), -1, Arr({7, 8, 9}), 0, 2}; }, "undefined",
         "[1,2,7,8]", ""},
        {"array_copy", [] { return std::vector<CValue>{Arr({1, 2, 3}), -9, Arr({7, 8, 9}), 0, 1}; }, "undefined",
         "[7,2,3]", ""},
        {"array_copy", [] { return std::vector<CValue>{Arr({1, 2, 3}), 5, Arr({7, 8, 9}), 0, 2}; }, "undefined",
         "[1,2,3,0,0,7,8]", ""},
        {"array_copy", [] { return std::vector<CValue>{Arr({1, 2, 3}), 0, Arr({7, 8, 9}), -1, -2}; }, "undefined",
         "[9,8,3]", ""},
        {"array_copy", [] { return std::vector<CValue>{Arr({1}), 0, Arr({7}), 4, 2}; }, "undefined", "[1]", ""},
        {"array_copy", [] { return std::vector<CValue>{Arr({1}), 0, Arr({7}), 0}; }, "", "[1]",
         "array_copy :: takes 5 arguments"},
        {"array_copy", [] { return std::vector<CValue>{Immutable(Arr({1})), 0, Arr({7}), 0, 1}; }, "", "[1]",
         "array_copy :: argument 0 cannot be an immutable array"},
        {"array_concat", [] { return std::vector<CValue>{Arr({1}), Arr({2, 3}), Arr({})}; }, "[1,2,3]", nullptr, ""},
        {"array_concat", [] { return std::vector<CValue>{Arr({1})}; }, "", nullptr,
         "array_concat :: needs at least 2 arguments to operate on"},
        {"array_concat", [] { return std::vector<CValue>{Arr({1}), 5}; }, "", nullptr,
         "array_concat :: argument 1 is not an array"},
        {"array_push", [] { return std::vector<CValue>{Arr({1}), 2, 3}; }, "undefined", "[1,2,3]", ""},
        {"array_push", [] { return std::vector<CValue>{5, 1}; }, "", nullptr, "array_push :: argument 0 is not an array"},
        {"array_push", [] { return std::vector<CValue>{Immutable(Arr({})), 1}; }, "", "[]",
         "array_push :: argument 0 cannot be an immutable array"},
        {"array_pop", [] { return std::vector<CValue>{Arr({1, "two"})}; }, "\"two\"", "[1]", ""},
        {"array_pop", [] { return std::vector<CValue>{Arr({})}; }, "undefined", "[]", ""},
        {"array_shift", [] { return std::vector<CValue>{Arr({"one", 2, 3})}; }, "\"one\"", "[2,3]", ""},
        {"array_shift", [] { return std::vector<CValue>{Arr({})}; }, "undefined", "[]", ""},
        {"array_insert", [] { return std::vector<CValue>{Arr({1, 2, 3}), -1, 9}; }, "undefined", "[1,2,9,3]", ""},
        {"array_insert", [] { return std::vector<CValue>{Arr({1, 2, 3}), 5, 8, 9}; }, "undefined",
         "[1,2,3,0,0,8,9]", ""},
        {"array_insert", [] { return std::vector<CValue>{Arr({1, 2, 3}), 0, 7, 8}; }, "undefined", "[7,8,1,2,3]", ""},
        {"array_insert", [] { return std::vector<CValue>{Arr({1, 2, 3}), -9, 7}; }, "undefined", "[7,1,2,3]", ""},
        {"array_insert", [] { return std::vector<CValue>{Arr({1}), 0}; }, "", "[1]",
         "array_insert :: needs at least 3 arguments"},
        {"array_delete", [] { return std::vector<CValue>{Letters(), 1, 2}; }, "undefined", "[\"a\",\"d\",\"e\"]", ""},
        {"array_delete", [] { return std::vector<CValue>{Letters(), 3, -2}; }, "undefined", "[\"a\",\"b\",\"e\"]", ""},
        {"array_delete", [] { return std::vector<CValue>{Letters(), 9, -2}; }, "undefined", "[\"a\",\"b\",\"c\"]", ""},
        {"array_delete", [] { return std::vector<CValue>{Letters(), -2, 1}; }, "undefined",
         "[\"a\",\"b\",\"c\",\"e\"]", ""},
        {"array_delete", [] { return std::vector<CValue>{Letters(), 0, 99}; }, "undefined", "[]", ""},
        {"array_delete", [] { return std::vector<CValue>{Letters(), 2, 0}; }, "undefined",
         "[\"a\",\"b\",\"c\",\"d\",\"e\"]", ""},
        {"array_delete", [] { return std::vector<CValue>{Letters(), 1}; }, "", "[\"a\",\"b\",\"c\",\"d\",\"e\"]",
         "array_delete :: takes 3 arguments."},
        {"array_resize", [] { return std::vector<CValue>{Arr({1, "x", 3}), 1}; }, "undefined", "[1]", ""},
        {"array_resize", [] { return std::vector<CValue>{Arr({1}), 3}; }, "undefined", "[1,0,0]", ""},
        {"array_resize", [] { return std::vector<CValue>{Arr({1}), -4}; }, "undefined", "[]", ""},
    });
}

// Every builtin refuses a call without arguments with a report, never by
// reading past the arguments it was given.
TEST_F(ArrayAccessTest, NoArgumentsIsReportedNotRead) {
    // Written by hand, so a new builtin is covered once its name is added. array_create is not
    // listed, because an empty call to it is valid and gives [].
    const char* const builtins[] = {
        "array_create_ext", "array_length_2d", "array_get", "array_set", "array_set_pre", "array_set_post",
        "array_get_2D", "array_set_2D", "array_set_2D_pre", "array_set_2D_post", "array_equals", "array_copy",
        "array_concat", "array_push", "array_pop", "array_shift", "array_insert", "array_delete", "array_resize",
        "array_first", "array_last", "@@array_set_owner@@", "array_all", "array_any", "array_contains",
        "array_contains_ext", "array_copy_while", "array_filter", "array_filter_ext", "array_find_index",
        "array_foreach", "array_get_index", "array_map", "array_map_ext", "array_reduce", "array_reverse",
        "array_reverse_ext", "array_shuffle", "array_shuffle_ext", "array_unique", "array_unique_ext",
        "array_union", "array_intersection", "array_sort"};
    // Any report will do, since the texts differ from builtin to builtin. The name is streamed so
    // that a failure tells which one stayed silent.
    for (const char* name : builtins) EXPECT_NE("", ErrorOf(name, {})) << name;
}

// The order of the calls is visible to scripts whose callback has side effects, so it is pinned
// down here together with the result.
TEST_F(ArrayAccessTest, CreateExtCallsFromTheLastIndexDown) {
    // Static, so the lambda can use it without a capture. A lambda that captures nothing converts
    // to a plain function pointer.
    static std::vector<double> calls;
    // A static local outlives the test body, so entries from an earlier run in the same process
    // have to go.
    calls.clear();
    auto tenfold = [](ZMObjectBase*, ZMObjectBase*, int, const RValue* args) -> RValue {
        RValue result;
        RValue_InitUndefined(&result);
        calls.push_back(args[0].real);
        RValue_InitReal(&result, args[0].real * 10);
        return result;
    };
    // Size 3 calls with 2, 1 and 0. The results 20, 10 and 0 are each stored at the index they
    // were made for, so the array still reads upward.
    const CValue result = Call("array_create_ext", {3, Method_New(tenfold)});
    EXPECT_EQ("[0,10,20]", Show(result));
    EXPECT_EQ((std::vector<double>{2, 1, 0}), calls);
    EXPECT_EQ("array_create_ext :: argument 1 is neither a method or a function",
              ErrorOf("array_create_ext", {3, "f"}));
}

// The token is global state, not part of an array. ArrayOwner_Save reads back what the builtin
// wrote.
TEST_F(ArrayAccessTest, SetOwnerSetsTheCurrentToken) {
    Call("@@array_set_owner@@", {CValue(123456789)});
    EXPECT_EQ(123456789, ArrayOwner_Save());
}

// Builtins that edit an array argument edit the array itself, also when it
// is shared under another owner: the argument is the caller's byte copy, so
// a separated copy would be lost.
TEST_F(ArrayAccessTest, EditsOfASharedArrayReachEveryHolder) {
    // Starts as [1]. The push makes [1,2], the insert at 0 makes [0,1,2], and the store at 0 makes
    // [7,1,2].
    CValue a = Arr({1});
    const CValue b = a;  // two holders
    // Owner 5 against the current token 9, with two holders, is the state in which a store through
    // a variable would separate the array. With equal tokens the test would prove nothing.
    a.raw()->arr->m_owner = 5;
    ArrayOwner_Set(9);
    Call("array_push", {a, 2});
    Call("array_insert", {a, 0, 0});
    Call("array_set", {a, 0, 7});
    EXPECT_EQ("[7,1,2]", Show(b));
    // Equal contents could also come from two copies edited alike, so the pointers are compared as
    // well.
    EXPECT_EQ(b.raw()->arr, a.raw()->arr);
    // The edits must leave the current token as they found it.
    EXPECT_EQ(9, ArrayOwner_Save());
}

// A reference argument (a pointer at an element holding the array) lets the
// store separate a shared array, as a store through a variable does.
TEST_F(ArrayAccessTest, ReferenceArgumentSeparatesASharedArray) {
    const CValue inner = Arr({1, 2});
    // Set before the array is stored in outer, so that every holder sees an array owned by 5 while
    // the current token is 9.
    inner.raw()->arr->m_owner = 5;
    const CValue outer = Arr({inner});
    const CValue other = inner;  // a second holder
    ArrayOwner_Set(9);
    // Points into the element block of outer. Nothing may resize outer while the reference is in
    // use, or the pointer would dangle.
    RValue* element = &outer.raw()->arr->m_elements[0];
    CValue reference;
    RValue_InitPtr(reference.raw(), element);
    // The separated copy can be written back into the element the reference points at, which is
    // what a plain array argument does not allow. The element becomes [7,2], and the other holder
    // keeps [1,2].
    Call("array_set", {reference, 0, 7});
    EXPECT_EQ("[[7,2]]", Show(outer));
    EXPECT_EQ("[1,2]", Show(other));
    // Reads through the same reference and must find the separated array, not the one it pointed
    // at before. The next check reaches the same element by way of outer.
    EXPECT_EQ("7", Show(Call("array_get", {reference, 0})));
    EXPECT_EQ("7", Show(Call("array_get_2D", {outer, 0, 0})));
}

// Two pointers that must be refused: one at a readable value that is no array element, one at an
// address that cannot be read.
TEST_F(ArrayAccessTest, PointerThatIsNoElementIsNotFollowed) {
    RValue number;
    RValue_InitReal(&number, 1);
    CValue wild;
    RValue_InitPtr(wild.raw(), &number);
    // The text ends in 3, the kind of the pointer argument itself, not the 0 of the number it
    // points at.
    EXPECT_EQ("array_get :: argument 0 is not an array 3(00000003)", ErrorOf("array_get", {wild, 0}));
    CValue junk;
    // Reading address 0x10 would end the test process instead of failing one check, so the kind of
    // the target must not be looked up first.
    RValue_InitPtr(junk.raw(), reinterpret_cast<void*>(uintptr_t{0x10}));
    EXPECT_EQ("array_set :: argument 0 is not an array", ErrorOf("array_set", {junk, 0, 1}));
}

// A true third argument asks for a place to write to. The read then has a side effect: element 1,
// the number 2, is replaced by an empty array. Declaring a as const does not prevent this, since
// const covers the holder and not the array.
TEST_F(ArrayAccessTest, GetWithWriteFlagGivesAReferenceToAnArrayElement) {
    const CValue a = Arr({1, 2});
    const CValue reference = Call("array_get", {a, 1, true});
    // ASSERT, because the next line reads ptr, which has a meaning for this kind alone.
    ASSERT_EQ(VALUE_PTR, reference.kind());
    // The address must be that of the element itself; a pointer to a copy would lose what is
    // written through it.
    EXPECT_EQ(&a.raw()->arr->m_elements[1], reference.raw()->ptr);
    EXPECT_EQ("[1,[]]", Show(a));  // the element became an array
}

// A copy within one array moves the run, whichever way the runs overlap.
TEST_F(ArrayAccessTest, CopyWithinOneArrayMovesTheRun) {
    // Target above source. Copying one by one from the front would read the 1 just written again
    // and give [1,1,1,1,5], so this case needs the order from the back.
    CValue up = Arr({1, 2, 3, 4, 5});
    Call("array_copy", {up, 1, up, 0, 3});
    EXPECT_EQ("[1,1,2,3,5]", Show(up));
    // Target below source, where the order from the back would spread "d" and give d, d, d, d, e.
    // The elements are strings, so text held by the array is moved and overwritten too, not just
    // plain numbers.
    CValue down = Arr({"a", "b", "c", "d", "e"});
    Call("array_copy", {down, 0, down, 1, 3});
    EXPECT_EQ("[\"b\",\"c\",\"d\",\"d\",\"e\"]", Show(down));
}

// Each array holds itself at index 1, so after 1 equals 1 the comparison meets the same pair
// again. It must notice the repeat, since following it would go on without end. No difference
// turns up on any path, so the answer is true.
TEST_F(ArrayAccessTest, EqualsEndsOnArraysThatContainThemselves) {
    CValue a = Arr({1, 0});
    CValue b = Arr({1, 0});
    Array_StoreAt(a.raw()->arr, 1, a.raw(), nullptr);
    Array_StoreAt(b.raw()->arr, 1, b.raw(), nullptr);
    EXPECT_EQ("true", Show(Call("array_equals", {a, b})));
    // Break the cycles before the values go, so Show and the teardown end.
    CValue zero = 0;
    Array_StoreAt(a.raw()->arr, 1, zero.raw(), nullptr);
    Array_StoreAt(b.raw()->arr, 1, zero.raw(), nullptr);
}

// One stack frame per level would overflow the stack at this depth, so the comparison has to keep
// its pending pairs elsewhere.
TEST_F(ArrayAccessTest, EqualsHandlesDeepNestingWithoutRecursion) {
    constexpr int kDepth = 200000;
    CValue a = Arr({});
    CValue b = Arr({});
    for (int i = 0; i < kDepth; ++i) {
        // The initializer list takes its copy of a before the assignment, so the old array becomes
        // the single element of the new one and each turn adds one level around the empty core.
        a = Arr({a});
        b = Arr({b});
    }
    // Show is applied to the result alone. It recurses per level, so showing a or b here would
    // itself go 200000 calls deep.
    EXPECT_EQ("true", Show(Call("array_equals", {a, b})));
}

}  // namespace
