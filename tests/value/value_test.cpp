// Value lifecycle: kinds, copy, assignment, release and accessors.
#include <cmath>
#include <cstring>

#include "engine/memory/memory_manager.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

// Checks who owns what a value points to. Strings and arrays sit in counted records that a copy
// shares and a release gives back, while numbers and bools lie in the value itself. Most tests
// make a string with MakeString, run one RValue function and read the record's count directly, so
// a missing or doubled release shows up as a wrong number. Values are initialised before they are
// assigned to, because assignment first has to deal with the old content.
class ValueCore : public ValueTest {};

// Hands the caller the one reference to a new string record, so the caller must free the value. It
// is made undefined first so that the setter never meets an uninitialised kind.
RValue MakeString(const char* text) {
    RValue v;
    RValue_InitUndefined(&v);
    RValue_SetString(&v, text);
    return v;
}

TEST_F(ValueCore, LayoutAndUnset) {
    RValue v;
    RValue_InitUnset(&v);
    EXPECT_EQ(v.kind, VALUE_UNSET);
    EXPECT_EQ(RValue_Kind(&v), VALUE_UNSET);
    EXPECT_FALSE(RValue_NeedsRelease(v.kind));
    // Only strings, arrays and objects need releasing, whatever the top bits say.
    for (uint32_t kind = 0; kind <= 15; ++kind) {
        const bool counted = kind == VALUE_STRING || kind == VALUE_ARRAY || kind == VALUE_OBJECT;
        EXPECT_EQ(RValue_NeedsRelease(kind), counted) << kind;
        EXPECT_EQ(RValue_NeedsRelease(kind | 0xAB000000u), counted) << kind;
    }
}

TEST_F(ValueCore, InitHelpers) {
    RValue v;
    // Integers are stored as doubles under the real kind; VALUE_INT32 is not what comes out.
    RValue_InitInt(&v, -3);
    EXPECT_EQ(v.kind, VALUE_REAL);
    EXPECT_EQ(v.real, -3.0);
    // Any non-zero input is normalised, so 7 is stored as exactly 1.0.
    RValue_InitBool(&v, 7);
    EXPECT_EQ(v.kind, VALUE_BOOL);
    EXPECT_EQ(v.real, 1.0);
    RValue_InitBool(&v, 0);
    EXPECT_EQ(v.real, 0.0);
    RValue_InitRef(&v, 0x03000010u);
    EXPECT_EQ(v.kind, VALUE_REF);
    // The packed reference is spread over 64 bits: the top byte 0x03 moves to the bottom of the
    // upper word, 0x10 stays in the lower word, and the upper word also gets 0x01000000.
    EXPECT_EQ(static_cast<uint64_t>(v.v64), 0x0100000300000010ull);
    EXPECT_EQ(v.v32, 0x10);
}

TEST_F(ValueCore, StringSharingAndRelease) {
    RValue a = MakeString("hello");
    ASSERT_NE(a.str, nullptr);
    EXPECT_EQ(a.str->m_refCount.load(), 1);
    EXPECT_EQ(a.str->m_size, 5);
    RValue b;
    RValue_Copy(&b, &a);
    // The copy points to the same record, so the text is not duplicated and the count goes from 1
    // to 2.
    EXPECT_EQ(b.str, a.str);
    EXPECT_EQ(a.str->m_refCount.load(), 2);
    RValue_Free(&b);
    EXPECT_EQ(b.v64, 0);  // releasing a string clears the payload
    EXPECT_EQ(a.str->m_refCount.load(), 1);
    EXPECT_STREQ(RValue_GetStringOrNull(&a), "hello");
    RValue_Free(&a);
}

TEST_F(ValueCore, NullTextString) {
    RValue v = MakeString(nullptr);
    EXPECT_EQ(v.kind, VALUE_STRING);
    // A null text still gets a record, so code holding a string value may use str but must expect
    // m_text to be null.
    ASSERT_NE(v.str, nullptr);
    EXPECT_EQ(v.str->m_text, nullptr);
    EXPECT_EQ(RValue_GetStringOrNull(&v), nullptr);
    EXPECT_STREQ(RValue_GetStringOrEmpty(&v), "");
    RValue_Free(&v);
}

TEST_F(ValueCore, ConstStringNeverFreesItsText) {
    static const char kText[] = "literal";
    RValue c;
    RValue_InitConstString(&c, kText);
    // A negative size marks a text that the record does not own.
    EXPECT_LT(c.str->m_size, 0);
    EXPECT_EQ(c.str->m_text, kText);
    RValue copy;
    RValue_Copy(&copy, &c);
    // This takes the count from 2 back to 1; the record has to survive for c.
    RValue_Free(&copy);
    EXPECT_EQ(c.str->m_refCount.load(), 1);
    RValue_Free(&c);  // frees the record only; freeing the static text would crash under ASan
}

TEST_F(ValueCore, CopyAssignToItselfIsUntouched) {
    RValue a = MakeString("x");
    // Releasing the target before reading the source would drop the last reference here and free
    // the text being copied. A count of 1 shows that nothing was added or lost.
    RValue_CopyAssign(&a, &a);
    EXPECT_EQ(a.str->m_refCount.load(), 1);
    RValue_Assign(&a, &a);
    EXPECT_EQ(a.str->m_refCount.load(), 1);
    EXPECT_STREQ(RValue_GetStringOrNull(&a), "x");
    RValue_Free(&a);
}

TEST_F(ValueCore, AssignReleasesTheOldString) {
    RValue a = MakeString("old");
    RValue b = MakeString("new");
    RValue_CopyAssign(&a, &b);
    EXPECT_EQ(a.str, b.str);
    EXPECT_EQ(b.str->m_refCount.load(), 2);
    RValue n;
    RValue_InitReal(&n, 4);
    // Overwriting a with a number gives back its share of the "new" record, so b is the last
    // holder.
    RValue_Assign(&a, &n);
    EXPECT_EQ(a.kind, VALUE_REAL);
    EXPECT_EQ(b.str->m_refCount.load(), 1);
    // The last reference goes with this assignment, which is why the test ends without an
    // RValue_Free.
    RValue_AssignBool(&b, 1);
    EXPECT_EQ(b.kind, VALUE_BOOL);
}

TEST_F(ValueCore, CopyKeepsFlagsAndTopBits) {
    RValue a;
    RValue_InitReal(&a, 2);
    a.flags = VALUE_FLAGS_LITERAL_MEMBER;
    // The raw kind word is copied whole, so compare kinds through RValue_Kind, which strips these
    // top bits.
    a.kind |= 0x5A000000u;
    RValue b;
    RValue_Copy(&b, &a);
    EXPECT_EQ(b.flags, 7u);
    EXPECT_EQ(b.kind, a.kind);
    EXPECT_EQ(RValue_Kind(&b), VALUE_REAL);
}

TEST_F(ValueCore, ReleasingAnArrayKeepsPayloadAndLowersCount) {
    RValue a;
    RValue_InitUndefined(&a);
    // Preparing a write to an undefined value turns it into an array with one reference.
    RValue* slot = Array_PrepareWrite(&a, 0);
    ASSERT_NE(slot, nullptr);
    RefArray* record = a.arr;
    RValue b;
    RValue_Copy(&b, &a);
    EXPECT_EQ(record->m_refCount, 2);
    RValue_Free(&b);
    // Unlike a string, a released array value keeps its pointer, so a non-null payload does not
    // prove that it still holds a reference.
    EXPECT_EQ(b.arr, record);
    EXPECT_EQ(record->m_refCount, 1);
}

TEST_F(ValueCore, KindNames) {
    struct Case {
        uint32_t kind;
        const char* name;
    } cases[] = {{0, "number"}, {1, "string"}, {2, "array"},  {3, "ptr"},       {4, "vec3"},
                 {5, "undefined"}, {6, "struct"}, {7, "int32"}, {8, "vec4"}, {9, "vec44"},
                 {10, "int64"}, {11, "accessor"}, {12, "null"}, {13, "bool"}, {14, "iterator"},
                 {15, "ref"}, {16, "unknown"}, {VALUE_UNSET, "unknown"}};
    for (const Case& c : cases) {
        // The payload is zeroed, so kind 6 is named "struct" even with a null object pointer.
        RValue v{};
        v.kind = c.kind;
        EXPECT_STREQ(RValue_KindName(&v), c.name) << c.kind;
    }
    // For a real object the object's own kind picks the name. It lives on the stack, so m must
    // never be released.
    ZMObjectBase method(OBJECT_KIND_METHOD);
    RValue m{};
    m.obj = &method;
    m.kind = VALUE_OBJECT;
    EXPECT_STREQ(RValue_KindName(&m), "method");
}

TEST_F(ValueCore, Hash) {
    RValue v;
    RValue_InitReal(&v, 3.7);
    // Reals are hashed by their whole part: 3.7 and 3.2 both give 3 and share a hash.
    EXPECT_EQ(RValue_Hash(&v), 3u);
    RValue_InitReal(&v, 3.2);
    EXPECT_EQ(RValue_Hash(&v), 3u);
    RValue_InitUndefined(&v);
    EXPECT_EQ(RValue_Hash(&v), 1u);
    RValue_InitBool(&v, 1);
    EXPECT_EQ(RValue_Hash(&v), 0u);  // low 32 bits of the double 1.0
    RValue_InitBool(&v, 0);
    // The double 1.0 is 0x3FF0000000000000, whose lower half is zero, so true and false collide.
    EXPECT_EQ(RValue_Hash(&v), 0u);
    RValue s = MakeString("abc");
    RValue t = MakeString("abc");
    // The two strings have separate records, so the hash must come from the text and not from the
    // pointer.
    EXPECT_EQ(RValue_Hash(&s), RValue_Hash(&t));
    EXPECT_NE(RValue_Hash(&s), 0u);
    RValue_Free(&s);
    RValue_Free(&t);
    RValue_InitUnset(&v);
    RValue_Hash(&v);
    EXPECT_EQ(LastError(), "HASH argument is unset");
}

TEST_F(ValueCore, DsTypeNames) {
    EXPECT_STREQ(DsType_Name(0x2000001), "ds_list");
    EXPECT_STREQ(DsType_Name(0x2000020), "ds_priority");
    EXPECT_STREQ(DsType_Name(0x4000001), "instance");
    EXPECT_STREQ(DsType_Name(3), "unknown");
}

TEST_F(ValueCore, ArgArrayPadsWithUndefined) {
    RValue a = MakeString("s");
    RValue n;
    RValue_InitReal(&n, 1);
    RValue* given[] = {&a, &n, &n, &n};
    // The size is the larger of given and declared: 2 given of 5 declared leaves three undefined,
    // and 4 given of 2 declared keeps all four.
    struct Case {
        int32_t given, declared, size;
    } cases[] = {{2, 5, 5}, {4, 2, 4}, {0, 0, 0}};
    for (const Case& c : cases) {
        ArgArray args;
        ArgArray_Init(&args, c.given, c.declared, given);
        ASSERT_EQ(args.count, c.size);
        for (int32_t i = 0; i < args.count; ++i) {
            const RValue* v = args.Pointers()[i];
            EXPECT_EQ(RValue_Kind(v), i < c.given ? (i == 0 ? VALUE_STRING : VALUE_REAL) : VALUE_UNDEFINED);
        }
        if (c.given > 0) {
            // The argument array holds its own reference to the string, which ArgArray_Free must
            // give back.
            EXPECT_EQ(a.str->m_refCount.load(), 2);
        }
        ArgArray_Free(&args);
        EXPECT_EQ(a.str->m_refCount.load(), 1);
    }
    RValue_Free(&a);
}

TEST_F(ValueCore, OwnedPointerIsDestroyedOnFree) {
    struct Owned : IValueOwned {
        explicit Owned(bool* flag) : destroyed(flag) {}
        ~Owned() override { *destroyed = true; }
        bool* destroyed;
    };
    bool destroyed = false;
    RValue p;
    RValue_InitPtr(&p, new Owned(&destroyed));
    // This flag hands the object to the value: RValue_Free runs its virtual destructor, and the
    // test must not delete it as well.
    p.flags = VALUE_FLAG_OWNS_POINTER;
    RValue_Free(&p);
    EXPECT_TRUE(destroyed);
}

TEST_F(ValueCore, StrConcat) {
    struct Case {
        const char *a, *b, *expected;
    } cases[] = {{"ab", "cd", "abcd"}, {nullptr, "cd", "cd"}, {"ab", nullptr, "ab"}, {"", "", ""}};
    // One null side counts as empty text; null comes back just when both sides are null. Any other
    // result is a new block the caller frees.
    for (const Case& c : cases) {
        char* text = Code_StrConcat(c.a, c.b);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.expected);
        MemoryManager::Free(text);
    }
    EXPECT_EQ(Code_StrConcat(nullptr, nullptr), nullptr);
}

TEST_F(ValueCore, RepeatString) {
    struct Case {
        double n;
        const char* text;
        const char* expected;
    } cases[] = {{2.9, "ab", "abab"}, {-1, "ab", ""}, {0, "ab", ""}, {3, "", ""}, {1, "x", "x"}};
    for (const Case& c : cases) {
        RValue n;
        RValue_InitReal(&n, c.n);
        RValue s = MakeString(c.text);
        // The first argument is both the count and the result, so n turns from a real into a
        // string. The count is truncated, 2.9 to 2, and a negative one gives the empty text. The
        // source keeps its own reference and is freed separately.
        RValue_RepeatString(&n, &s);
        EXPECT_EQ(n.kind, VALUE_STRING);
        EXPECT_STREQ(RValue_GetStringOrEmpty(&n), c.expected);
        RValue_Free(&n);
        RValue_Free(&s);
    }
    // A right side that is not a string repeats the empty text.
    RValue n;
    RValue_InitReal(&n, 3);
    RValue r;
    RValue_InitReal(&r, 5);
    RValue_RepeatString(&n, &r);
    EXPECT_STREQ(RValue_GetStringOrEmpty(&n), "");
    RValue_Free(&n);
}

TEST_F(ValueCore, AssignStringRecordCopiesTheText) {
    RValue src = MakeString("kept");
    RValue v;
    RValue_InitReal(&v, 1);
    RValue_AssignStringRecord(&v, src.str);
    // Unlike RValue_Copy, this makes a new record and leaves the source's count at 1.
    EXPECT_NE(v.str, src.str);
    EXPECT_STREQ(RValue_GetStringOrNull(&v), "kept");
    EXPECT_EQ(src.str->m_refCount.load(), 1);
    // Assigning a value its own record works too.
    RValue_AssignStringRecord(&v, v.str);
    EXPECT_STREQ(RValue_GetStringOrNull(&v), "kept");
    RValue_Free(&v);
    RValue_Free(&src);
}

}  // namespace
