// array_sort: orders with the value comparison and with script comparators,
// and stays sound with comparators that are inconsistent, throw, change the
// array or sort another array.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/array_builtins.h"
#include "engine/code/method.h"
#include "engine/code/script_api.h"
#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"
#include "tests/code/array_fixture.h"

namespace {

RValue Descending(ZMObjectBase*, ZMObjectBase*, int, const RValue* args) {
    RValue result;
    RValue_InitReal(&result, RValue_ToReal(&args[1]) - RValue_ToReal(&args[0]));
    return result;
}

void F_DescendingBuiltin(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue* args) {
    RValue_InitReal(result, RValue_ToReal(&args[1]) - RValue_ToReal(&args[0]));
}

void MakeMethod(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue* args) {
    Method_CreateFromIndex(result, RValue_ToInt32(&args[1]));
}

std::mt19937 g_random;
RValue Coin(ZMObjectBase*, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitReal(&result, static_cast<double>(g_random() % 3) - 1);
    return result;
}
RValue AlwaysLess(ZMObjectBase*, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitReal(&result, -1);
    return result;
}

int g_callsLeft = 0;
RValue ThrowLater(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    if (g_callsLeft-- == 0) ReportError("comparator failed");
    return Descending(self, other, argc, args);
}

RefArray* g_target = nullptr;
RValue PushWhileSorting(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    CValue extra = 99;
    Array_StoreAt(g_target, g_target->m_length, extra.raw(), nullptr);
    return Descending(self, other, argc, args);
}

// Rewrites every element as a number, freeing the strings the array held,
// then compares its (held) string arguments.
RValue OverwriteThenCompare(ZMObjectBase*, ZMObjectBase*, int, const RValue* args) {
    RValue result;
    RValue_InitUndefined(&result);
    for (int32_t i = 0; i < g_target->m_length; ++i) {
        CValue n = 0;
        Array_StoreAt(g_target, i, n.raw(), nullptr);
    }
    RValue_InitReal(&result, std::strcmp(RValue_GetStringOrEmpty(&args[0]), RValue_GetStringOrEmpty(&args[1])));
    return result;
}

CValue* g_inner = nullptr;
int g_nested = 0;
RValue SortAnotherArray(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    if (g_nested++ == 0) {
        CValue order;
        RValue_InitBool(order.raw(), 1);
        Array_SortByValue(g_inner->raw()->arr, true);
        CValue descending = Method_New(Descending);
        Array_SortByMethod(g_inner->raw()->arr, descending.raw(), self, other);
    }
    return Descending(self, other, argc, args);
}

class ArraySortTest : public ArrayBuiltinTest {
protected:
    static CValue Bool(bool b) {
        CValue v;
        RValue_InitBool(v.raw(), b ? 1 : 0);
        return v;
    }
    static std::vector<double> SortedNumbers(const CValue& v) {
        std::vector<double> out;
        for (int32_t i = 0; i < v.raw()->arr->m_length; ++i) out.push_back(v.raw()->arr->m_elements[i].real);
        std::sort(out.begin(), out.end());
        return out;
    }
    static CValue Shuffled(int32_t n, uint32_t seed) {
        std::vector<int> values(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) values[static_cast<size_t>(i)] = i;
        std::shuffle(values.begin(), values.end(), std::mt19937(seed));
        CValue a = Arr({});
        for (int32_t i = 0; i < n; ++i) {
            CValue x = values[static_cast<size_t>(i)];
            Array_StoreAt(a.raw()->arr, i, x.raw(), nullptr);
        }
        return a;
    }
};

TEST_F(ArraySortTest, OrdersByValueOrComparator) {
    struct SortCase {
        std::function<CValue()> array;
        std::function<CValue()> order;
        const char* sorted;
    };
    const SortCase cases[] = {
        {[] { return Arr({3, 1, 2}); }, [] { return Bool(true); }, "[1,2,3]"},
        {[] { return Arr({3, 1, 2}); }, [] { return Bool(false); }, "[3,2,1]"},
        {[] { return Arr({1, 3, 2}); }, [] { return Method_New(Descending); }, "[3,2,1]"},
        {[] { return Arr({"b", "c", "a"}); }, [] { return Bool(true); }, "[\"a\",\"b\",\"c\"]"},
        {[] { return Arr({2, 1.000001, 1, -5}); }, [] { return Bool(true); }, "[-5,1,1,2]"},
        {[] { return Arr({}); }, [] { return Bool(true); }, "[]"},
        {[] { return Arr({7}); }, [] { return Method_New(Descending); }, "[7]"},
    };
    for (const SortCase& c : cases) {
        const CValue a = c.array();
        EXPECT_EQ("undefined", Show(Call("array_sort", {a, c.order()})));
        EXPECT_EQ(c.sorted, Show(a));
    }
}

TEST_F(ArraySortTest, NumberIsTakenAsAFunctionIndex) {
    const int32_t index = Register("descending", F_DescendingBuiltin, 2);
    Register("method", MakeMethod, 2);  // the builtin that makes a method of an index
    const CValue a = Arr({1, 3, 2});
    Call("array_sort", {a, index});
    EXPECT_EQ("[3,2,1]", Show(a));
}

TEST_F(ArraySortTest, Errors) {
    EXPECT_EQ("array_sort :: argument 1 is neither a method or a function", ErrorOf("array_sort", {Arr({1}), "x"}));
    EXPECT_EQ("array_sort :: argument 0 is not an array", ErrorOf("array_sort", {5, Bool(true)}));
    CValue frozen = Arr({2, 1});
    frozen.raw()->arr->m_flags |= ARRAY_FLAG_IMMUTABLE;
    EXPECT_EQ("array_sort :: argument 0 cannot be an immutable array", ErrorOf("array_sort", {frozen, Bool(true)}));
    EXPECT_EQ("[2,1]", Show(frozen));
    EXPECT_EQ("array_sort :: takes 2 arguments", ErrorOf("array_sort", {Arr({1})}));
}

TEST_F(ArraySortTest, LargeArraysComeOutOrdered) {
    for (int32_t n : {2, 23, 24, 25, 100, 1000, 2049}) {
        const CValue a = Shuffled(n, static_cast<uint32_t>(n));
        Call("array_sort", {a, Bool(true)});
        for (int32_t i = 0; i < n; ++i) ASSERT_EQ(i, a.raw()->arr->m_elements[i].real) << n;
        const CValue b = Shuffled(n, static_cast<uint32_t>(n) + 1);
        Call("array_sort", {b, Method_New(Descending)});
        for (int32_t i = 0; i < n; ++i) ASSERT_EQ(n - 1 - i, b.raw()->arr->m_elements[i].real) << n;
    }
}

// Mixed kinds take the general comparison path; strings stay alive and in place.
TEST_F(ArraySortTest, MixedKindsKeepEveryElement) {
    const CValue a = Arr({"b", 3, "a", 1, Arr({}), 2});
    Call("array_sort", {a, Bool(false)});
    std::vector<std::string> texts;
    for (int32_t i = 0; i < 6; ++i) texts.push_back(Show(&a.raw()->arr->m_elements[i]));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ((std::vector<std::string>{"\"a\"", "\"b\"", "1", "2", "3", "[]"}), texts);
}

TEST_F(ArraySortTest, InconsistentComparatorsStillGiveAPermutation) {
    for (auto comparator : {Coin, AlwaysLess}) {
        g_random.seed(11);
        const CValue a = Shuffled(300, 5);
        Call("array_sort", {a, Method_New(comparator)});
        EXPECT_EQ(SortedNumbers(Shuffled(300, 5)), SortedNumbers(a));
    }
}

TEST_F(ArraySortTest, ThrowingComparatorLeavesTheArrayAsItWas) {
    CValue a = Arr({});
    for (int i = 0; i < 100; ++i) {
        CValue s = std::to_string(i * 37 % 100).c_str();
        Array_StoreAt(a.raw()->arr, i, s.raw(), nullptr);
    }
    const std::string before = Show(a);
    g_callsLeft = 150;
    EXPECT_EQ("comparator failed", ErrorOf("array_sort", {a, Method_New(ThrowLater)}));
    EXPECT_EQ(before, Show(a));
}

TEST_F(ArraySortTest, ComparatorThatGrowsTheArrayLeavesItsChanges) {
    const CValue a = Shuffled(40, 2);
    g_target = a.raw()->arr;
    Call("array_sort", {a, Method_New(PushWhileSorting)});
    ASSERT_GT(a.raw()->arr->m_length, 40);
    std::vector<double> firstForty;
    for (int32_t i = 0; i < 40; ++i) firstForty.push_back(a.raw()->arr->m_elements[i].real);
    std::sort(firstForty.begin(), firstForty.end());
    for (int32_t i = 0; i < 40; ++i) EXPECT_EQ(i, firstForty[static_cast<size_t>(i)]);
}

TEST_F(ArraySortTest, ComparatorThatRewritesTheArrayReadsHeldElements) {
    const CValue a = Arr({"pear, a text long enough to live in its own block", "apple", "fig"});
    g_target = a.raw()->arr;
    Call("array_sort", {a, Method_New(OverwriteThenCompare)});
    EXPECT_EQ("[0,0,0]", Show(a));
}

TEST_F(ArraySortTest, ComparatorMaySortAnotherArray) {
    CValue inner = Arr({5, 9, 1});
    g_inner = &inner;
    g_nested = 0;
    const CValue outer = Arr({1, 2, 3});
    Call("array_sort", {outer, Method_New(SortAnotherArray)});
    EXPECT_EQ("[3,2,1]", Show(outer));
    EXPECT_EQ("[9,5,1]", Show(inner));
}

}  // namespace
