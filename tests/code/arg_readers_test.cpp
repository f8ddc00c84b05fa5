// Builtin argument readers: conversions by kind, the uniform messages with
// the current builtin's name, and the readers with their own rules.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/core/process.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

// Stands in as the function of the registered builtin. The tests use the table entry for its name
// and index and do not call it.
void F_Dummy(RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue*) {}

// Owns the texts made by Const. TearDown frees each one once through this list, so a test must not
// free its own copy.
std::vector<RValue> g_texts;

// The fixture registers one builtin and makes it the current one, which is where the readers get
// the name "tst_reader" for their messages. Readers report a bad argument as an error and still
// return a default, so the tests check both the returned value and the last error text.
class ArgReadersTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Process_Settings().headless = true;
        // The table holds just this builtin, so its index is 0. The callable test relies on that
        // too.
        RegisterBuiltins({{"tst_reader", F_Dummy, -1}});
        // Held by pointer rather than as a plain member, so that a test can end the scope early.
        m_current = new CurrentBuiltinScope(Function_GetEntry(0));
    }
    void TearDown() override {
        // Ends the scope while the table entry it refers to still exists. The pointer may be null
        // by now, and deleting null does nothing.
        delete m_current;
        for (RValue& v : g_texts) RValue_FreeIfNeeded(&v);
        g_texts.clear();
        Function_FreeTable();
        Process_State() = ProcessState{};
        ValueTest::TearDown();
    }
    CurrentBuiltinScope* m_current = nullptr;
};

RValue Real(double d) {
    RValue v;
    RValue_InitReal(&v, d);
    return v;
}
RValue Int32(int32_t i) {
    RValue v;
    RValue_InitInt32(&v, i);
    return v;
}
RValue Int64(int64_t i) {
    RValue v;
    RValue_InitInt64(&v, i);
    return v;
}
RValue Undefined() {
    RValue v;
    RValue_InitUndefined(&v);
    return v;
}
// Built from an undefined value by changing just the kind.
RValue Null() {
    RValue v = Undefined();
    v.kind = VALUE_NULL;
    return v;
}
// Text values made by a test, released when it ends (g_texts).
RValue Const(const char* text) {
    RValue v;
    RValue_InitUndefined(&v);
    RValue_SetString(&v, text);
    g_texts.push_back(v);
    return v;
}

TEST_F(ArgReadersTest, Int32ConvertsNumbersAndDigitTexts) {
    struct Case {
        const char* what;
        RValue value;
        int32_t expected;
    };
    // Fractions are cut toward zero, so -3.99 gives -3. Larger numbers keep their low 32 bits:
    // 4294967301 is 2^32 + 5 and gives 5. "3abc" is let through because it begins with a digit,
    // then turns into NaN, which reads as 0 without an error.
    const Case cases[] = {
        {"3.99", Real(3.99), 3},
        {"-3.99", Real(-3.99), -3},
        {"2^32 + 5 keeps the low bits", Real(4294967301.0), 5},
        {"int64", Int64(0x100000007LL), 7},
        {"int32", Int32(-9), -9},
        {"digit text", Const("12"), 12},
        {"digit text with letters goes to ToNumber (NaN)", Const("3abc"), 0},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Arg_GetInt32(&c.value, 0), c.expected);
        EXPECT_FALSE(ErrorOccurred()) << LastError();
    }
}

TEST_F(ArgReadersTest, TypeErrorsNameTheBuiltinTheOneBasedPositionAndTheKind) {
    // Each text fails or passes by its first characters: " 12" starts with a blank and "-1" with a
    // sign, and the integer reader takes neither as a number.
    RValue args[3] = {Real(1), Const(" 12"), Const("-1")};
    EXPECT_EQ(Arg_GetInt32(args, 1), 0);
    EXPECT_EQ(LastError(), "tst_reader argument 2 incorrect type (string) expecting a Number (ZMGI32)");
    // Needed because the next check expects no error, and the one just read would still be there.
    ClearErrors();
    // A minus sign and a digit is a number only for the float reader.
    EXPECT_EQ(Arg_GetFloat(args, 2), -1.0f);
    EXPECT_FALSE(ErrorOccurred());
    EXPECT_EQ(Arg_GetInt32(args, 2), 0);
    EXPECT_EQ(LastError(), "tst_reader argument 3 incorrect type (string) expecting a Number (ZMGI32)");
}

// Null is refused by the readers listed here, so one value is enough to show each message and
// default. The texts differ in their endings, and the plain 64-bit reader has none; they are
// compared whole.
TEST_F(ArgReadersTest, EachReaderHasItsOwnMessageAndDefault) {
    RValue null = Null();
    struct Case {
        const char* message;
        std::function<bool()> readGivesDefault;
    };
    const Case cases[] = {
        {"tst_reader argument 1 incorrect type (null) expecting a Number (ZMGU32)",
         [&] { return Arg_GetUint32(&null, 0) == 0u; }},
        {"tst_reader argument 1 incorrect type (null) expecting a Number", [&] { return Arg_GetInt64(&null, 0) == 0; }},
        {"tst_reader argument 1 incorrect type (null) expecting a Number (ZMGR)",
         [&] { return Arg_GetReal(&null, 0) == 0.0; }},
        {"tst_reader argument 1 incorrect type (null) expecting a Number (ZMGF)",
         [&] { return Arg_GetFloat(&null, 0) == 0.0f; }},
        {"tst_reader argument 1 incorrect type (null) expecting a Boolean (ZMGB)",
         [&] { return !Arg_GetBool(&null, 0); }},
        {"tst_reader argument 1 incorrect type (null) expecting a Pointer",
         [&] { return Arg_GetPointer(&null, 0) == nullptr; }},
        {"tst_reader argument 1 incorrect type (null) expecting a Number or Pointer",
         [&] { return Arg_GetPointerOrInt(&null, 0) == -1; }},
        {"tst_reader argument 1 incorrect type (null) expecting a String (ZMGS)",
         [&] { return std::string(Arg_GetString(&null, 0)).empty(); }},
        {"tst_reader argument 1 incorrect type (null) needs to be a struct",
         [&] { return Arg_GetStruct(&null, 0) == nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Removes the message of the row before, so a reader that reports nothing cannot pass on
        // an old one.
        ClearErrors();
        EXPECT_TRUE(c.readGivesDefault());
        EXPECT_EQ(LastError(), c.message);
    }
}

TEST_F(ArgReadersTest, UnsignedAndBoolRules) {
    // As unsigned, -1 wraps to 4294967295 and 2^32 keeps none of its bits, giving 0. For truth the
    // line lies above one half: 0.5 is false and 0.6 is true.
    RValue args[] = {Real(-1.0), Real(4294967296.0), Real(0.5), Real(0.6), Int32(0), Undefined()};
    EXPECT_EQ(Arg_GetUint32(args, 0), 4294967295u);
    EXPECT_EQ(Arg_GetUint32(args, 1), 0u);
    EXPECT_FALSE(Arg_GetBool(args, 2));
    EXPECT_TRUE(Arg_GetBool(args, 3));
    EXPECT_FALSE(Arg_GetBool(args, 4));
    EXPECT_FALSE(Arg_GetBool(args, 5));  // undefined: false without a report
    EXPECT_FALSE(ErrorOccurred());
}

// Plain reals and booleans are read without the full reader; a kind word
// carrying high mark bits takes the full reader. Both must give the same.
TEST_F(ArgReadersTest, RealsReadTheSameByEveryPath) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int32_t int32;
        float real32;
        bool truth;
    };
    // 2147483648.7 is cut to 2^31, which as a signed 32-bit number is INT32_MIN, and -4294967297
    // is -(2^32 + 1), whose low bits read as -1. 1e300, infinity and NaN read as integer 0. Truth
    // needs a value above 0.5, so the large negative numbers and NaN are false.
    const Case cases[] = {
        {3.99, 3, 3.99f, true},
        {-0.7, 0, -0.7f, false},
        {0.5, 0, 0.5f, false},
        {0.51, 0, 0.51f, true},
        {2147483648.7, INT32_MIN, 2147483648.7f, true},
        {-4294967297.0, -1, -4294967297.0f, false},
        {1e300, 0, static_cast<float>(kInf), true},
        {-kInf, 0, -static_cast<float>(kInf), false},
        {kNaN, 0, static_cast<float>(kNaN), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        RValue plain = Real(c.value);
        RValue marked = plain;
        // Sets a high bit and leaves the kind underneath as it was, which sends the same number
        // through the full reader.
        marked.kind |= 0x40000000u;
        for (RValue* v : {&plain, &marked}) {
            EXPECT_EQ(Arg_GetInt32(v, 0), c.int32);
            // NaN is not equal to itself, so an equality check would fail even for a correct
            // result.
            if (std::isnan(c.value)) {
                EXPECT_TRUE(std::isnan(Arg_GetReal(v, 0)));
                EXPECT_TRUE(std::isnan(Arg_GetFloat(v, 0)));
            } else {
                EXPECT_EQ(Arg_GetReal(v, 0), c.value);
                EXPECT_EQ(Arg_GetFloat(v, 0), c.real32);
            }
            EXPECT_EQ(Arg_GetBool(v, 0), c.truth);
        }
        // A boolean holding the number is true for anything but 0 (NaN too).
        RValue flag = plain;
        // Changing the kind changes the rule for truth: -0.7 is false as a real but true as a
        // boolean.
        flag.kind = VALUE_BOOL;
        RValue markedFlag = flag;
        markedFlag.kind |= 0x40000000u;
        EXPECT_EQ(Arg_GetBool(&flag, 0), c.value != 0.0);
        EXPECT_EQ(Arg_GetBool(&markedFlag, 0), c.value != 0.0);
        // The integer reader treats the boolean's number as it treats a real, so 3.99 still gives
        // 3.
        EXPECT_EQ(Arg_GetInt32(&flag, 0), c.int32);
    }
    EXPECT_FALSE(ErrorOccurred()) << LastError();
}

TEST_F(ArgReadersTest, StringGivesOwnTextOrTheValuesText) {
    RValue owned;
    RValue_InitUndefined(&owned);
    RValue_SetString(&owned, "hello");
    RValue args[] = {owned, Undefined(), Real(2), Real(2.5)};
    // Compares addresses, not letters: a string argument is handed out without a copy, so the
    // pointer is good just as long as the string itself.
    EXPECT_EQ(Arg_GetString(args, 0), owned.str->m_text);  // the string's own buffer
    EXPECT_STREQ(Arg_GetString(args, 1), "undefined");
    // A whole number is written without decimals, and 2.5 gets two of them.
    EXPECT_STREQ(Arg_GetString(args, 2), "2");
    EXPECT_STREQ(Arg_GetString(args, 3), "2.50");
    EXPECT_FALSE(ErrorOccurred());
    // args[0] is a plain copy that shares this string, so one release covers both.
    RValue_FreeIfNeeded(&owned);
}

// Both arguments have the object kind; the difference lies in the object they point to. An
// instance gives null and an error, whose text still calls it a struct.
TEST_F(ArgReadersTest, StructRefusesInstances) {
    ZMObjectBase plain;
    ZMObjectBase instance(OBJECT_KIND_INSTANCE);
    RValue args[2];
    args[0].obj = &plain;
    args[0].flags = 0;
    args[0].kind = VALUE_OBJECT;
    args[1] = args[0];
    args[1].obj = &instance;
    EXPECT_EQ(Arg_GetStruct(args, 0), &plain);
    EXPECT_EQ(Arg_GetStruct(args, 1), nullptr);
    EXPECT_EQ(LastError(), "tst_reader argument 2 incorrect type (struct) needs to be a struct");
}

TEST_F(ArgReadersTest, ArrayMessagesUseTheZeroBasedPosition) {
    RValue args[] = {Real(1)};
    EXPECT_EQ(Arg_GetArray(args, 0, false), nullptr);
    // The number here is the position as passed, 0, while the other readers' messages count from
    // 1.
    EXPECT_EQ(LastError(), "tst_reader :: argument 0 is not an array");
}

TEST_F(ArgReadersTest, RefChecksTypeAndRangeButNotPlainNumbers) {
    // The presence table: a null entry means that the index is not in use. The two filled entries
    // hold the array's own address merely as something that is not null.
    void* present[3] = {&present, nullptr, &present};
    RValue plain = Real(77);
    // A plain number skips the checks: 77 is far past the limit of 3 and still comes back without
    // an error.
    EXPECT_EQ(Arg_GetRef(&plain, 0, 0x2000001, 3, present, false), 77);
    EXPECT_FALSE(ErrorOccurred());

    struct Case {
        int32_t type;
        int32_t index;
        const char* error;
    };
    const Case cases[] = {
        {0x2000001, 2, ""},
        {0x2000001, 1, "tst_reader argument 1 invalid reference to (ds_list)"},  // absent in the table
        {0x2000001, 3, "tst_reader argument 1 invalid reference to (ds_list)"},
        {0x2000002, 0, "tst_reader argument 1 incorrect type (ds_map) expecting a ds_list"},
        {0x2000001, -1, "tst_reader argument 1 invalid reference to (ds_list)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ClearErrors();
        RValue ref;
        ref.v64 = Ref_Make(c.type, c.index);
        ref.flags = 0;
        ref.kind = VALUE_REF;
        // The index is returned even when the reference is refused, so a caller cannot tell
        // failure from the return value and has to look at the error.
        EXPECT_EQ(Arg_GetRef(&ref, 0, 0x2000001, 3, present, false), c.index);
        EXPECT_EQ(LastError(), c.error);
    }
}

// Without a presence table only the range is checked; -1 passes where the
// reader allows it.
TEST_F(ArgReadersTest, RefWithoutPresenceTableChecksTheRange) {
    struct Case {
        int32_t index;
        bool allowMinusOne;
        const char* error;
    };
    // With a limit of 5 the valid indexes are 0 to 4. The flag lets through -1 alone; -2 is
    // refused even when it is set.
    const Case cases[] = {
        {0, false, ""},
        {4, false, ""},
        {5, false, "tst_reader argument 1 invalid reference to (ds_grid)"},
        {-1, true, ""},
        {-1, false, "tst_reader argument 1 invalid reference to (ds_grid)"},
        {-2, true, "tst_reader argument 1 invalid reference to (ds_grid)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ClearErrors();
        RValue ref;
        ref.v64 = Ref_Make(0x2000004, c.index);
        ref.flags = 0;
        ref.kind = VALUE_REF;
        EXPECT_EQ(Arg_GetRef(&ref, 0, 0x2000004, 5, nullptr, c.allowMinusOne), c.index);
        EXPECT_EQ(LastError(), c.error);
    }
}

TEST_F(ArgReadersTest, WithoutACurrentBuiltinTheMessageStillNamesOne) {
    delete m_current;
    // Cleared so that TearDown does not delete the scope a second time.
    m_current = nullptr;
    RValue null = Null();
    Arg_GetInt32(&null, 0);
    EXPECT_EQ(LastError(), "<unknown builtin> argument 1 incorrect type (null) expecting a Number (ZMGI32)");
}

TEST_F(ArgReadersTest, CallableValuesAreMethodsBuiltinsAndScriptsThatExist) {
    Script_Init();
    Script_Add("scr_only", 0);
    // Created by the test and given back through Recycle at its end; the fixture does not release
    // it.
    CScriptRef* method = CScriptRef_Create();
    RValue methodValue;
    methodValue.obj = method;
    methodValue.flags = 0;
    methodValue.kind = VALUE_OBJECT;
    const int32_t builtins = Function_Count();  // "tst_reader" at 0
    struct Case {
        const char* what;
        RValue value;
        bool callable;
    };
    // Numbers are sorted by range: below the builtin count they are builtins, and from 100000 up
    // they are scripts, so 100000 is "scr_only" and 100001 has nothing behind it. The values in
    // between, such as 99999, belong to neither.
    const Case cases[] = {
        {"method object", methodValue, true},
        {"builtin 0 as real", Real(0), true},
        {"builtin 0 as int32", Int32(0), true},
        {"builtin 0 as int64", Int64(0), true},
        {"past the builtins", Real(builtins), false},
        {"below the scripts", Real(99999), false},
        {"negative", Real(-1), false},
        {"script 0", Real(100000), true},
        {"script 1 (none)", Real(100001), false},
        {"undefined", Undefined(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(RValue_IsCallable(&c.value), c.callable) << c.what;
    ZMObjectBase::Recycle(method, true);
    // The fixture frees the builtin table but not the scripts, so the test that added one clears
    // them itself.
    Script_Free();
}

}  // namespace
