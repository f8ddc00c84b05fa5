// Arrays: creation, copy-on-write under owner tokens, element reads and stores.
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

// Each test starts with copy-on-write on, no pending index error and owner token 1, so an array
// first written here belongs to owner 1 until the test sets another token. These are shared state,
// which is why TearDown puts back the token and the copy-on-write switch before the base class
// finishes.
class ArrayTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Value_State().copyOnWrite = true;
        Value_State().indexError = {};
        ArrayOwner_Set(1);
    }
    void TearDown() override {
        ArrayOwner_Set(0);
        Value_State().copyOnWrite = true;
        ValueTest::TearDown();
    }

    // A bare RValue has to be initialised before it is assigned to, because assignment first
    // releases whatever the value seems to hold.
    static RValue Undefined() {
        RValue v;
        RValue_InitUndefined(&v);
        return v;
    }
    static RValue Number(double d) {
        RValue v;
        RValue_InitReal(&v, d);
        return v;
    }
    // Writes `value` at `index` as compiled code does.
    static void Write(RValue* array, int32_t index, double value) {
        // The call may create the array, grow it or separate it from other holders, so the slot
        // belongs to whatever record `array` refers to afterwards. A failed assertion leaves only
        // this helper; the calling test runs on.
        RValue* slot = Array_PrepareWrite(array, index);
        ASSERT_NE(slot, nullptr);
        RValue_AssignReal(slot, value);
    }
    // For indexes in range only: the read gives null past the end, and this dereferences it
    // unchecked. It also takes the number without looking at the kind, so tests check the kind
    // separately where it matters.
    static double At(RValue* array, int32_t index) { return Array_ElementForRead(array, index)->real; }
};

// A write at index 10 of an undefined value makes an array of 11 elements: ten real zeros, then
// the 5. The gap must hold numbers, not undefined values.
TEST_F(ArrayTest, WritingPastTheEndGrowsWithZeros) {
    RValue a = Undefined();
    Write(&a, 10, 5);
    ASSERT_EQ(a.kind, VALUE_ARRAY);
    EXPECT_EQ(a.arr->m_length, 11);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a.arr->m_elements[i].kind, VALUE_REAL);
        EXPECT_EQ(a.arr->m_elements[i].real, 0.0);
    }
    EXPECT_EQ(At(&a, 10), 5.0);
    EXPECT_EQ(a.arr->m_owner, 1);
}

// Appending keeps spare room in the block; slots given up by a shrink and
// taken back by a later growth read as zeros again, never as old values.
TEST_F(ArrayTest, GrowingAgainAfterAShrinkGivesZeros) {
    RValue a = Undefined();
    // Each write lands exactly one past the end, so the array grows a hundred times by one
    // element. Element i holds i + 1, which makes a stale value distinguishable from a zero.
    for (int i = 0; i < 100; ++i) Write(&a, i, i + 1);
    ASSERT_EQ(a.arr->m_length, 100);
    EXPECT_GE(a.arr->m_capacity, 100);
    // Slot 7 lies outside the 5 elements kept by the shrink and inside the 50 that follow. Its
    // text must be released, and the slot must come back as the number 0 rather than as a string.
    RValue_SetString(&a.arr->m_elements[7], "kept only until the shrink");
    Array_Resize(a.arr, 5);
    EXPECT_EQ(a.arr->m_length, 5);
    Write(&a, 49, 9);
    ASSERT_EQ(a.arr->m_length, 50);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(At(&a, i), i + 1.0) << i;
    for (int i = 5; i < 49; ++i) {
        EXPECT_EQ(a.arr->m_elements[i].kind, VALUE_REAL) << i;
        EXPECT_EQ(At(&a, i), 0.0) << i;
    }
    EXPECT_EQ(At(&a, 49), 9.0);
    // Shrinking to nothing gives the element block back but keeps the array record, so the next
    // write has to start from a null block with no capacity.
    Array_Resize(a.arr, 0);
    EXPECT_EQ(a.arr->m_elements, nullptr);
    EXPECT_EQ(a.arr->m_capacity, 0);
    Write(&a, 2, 3);
    EXPECT_EQ(At(&a, 0), 0.0);
    EXPECT_EQ(At(&a, 2), 3.0);
    RValue_Free(&a);
}

// An array whose block passes the size that gets a mapping of its own
// keeps its elements through the growth, and a shrink then a growth there
// reads zeros too.
TEST_F(ArrayTest, LargeArraysKeepElementsAndGrowWithZeros) {
    constexpr int32_t kCount = 200000;  // 3.2 MB of elements
    RValue a = Undefined();
    for (int32_t i = 0; i < kCount; ++i) Write(&a, i, i + 1);
    ASSERT_EQ(a.arr->m_length, kCount);
    // Steps of 997 sample about 200 elements spread over the block. They end at 199400, so the
    // last element is checked on its own below.
    for (int32_t i = 0; i < kCount; i += 997) ASSERT_EQ(At(&a, i), i + 1.0) << i;
    EXPECT_EQ(At(&a, kCount - 1), double(kCount));
    Array_Resize(a.arr, 10);
    // Slots 10 to 99999 held 11 to 100000 before the shrink, so a slot that is not cleared on
    // regrowth shows up as a nonzero number.
    Write(&a, kCount / 2, 5);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(At(&a, i), i + 1.0) << i;
    for (int32_t i = 10; i < kCount / 2; ++i) {
        ASSERT_EQ(a.arr->m_elements[i].kind, VALUE_REAL) << i;
        ASSERT_EQ(At(&a, i), 0.0) << i;
    }
    EXPECT_EQ(At(&a, kCount / 2), 5.0);
    // Grows from 100001 to 400001 elements, past the earlier peak of 200000, so the zeros must
    // also cover room that was never used before.
    Write(&a, kCount * 2, 6);
    EXPECT_EQ(At(&a, kCount * 2 - 1), 0.0);
    EXPECT_EQ(At(&a, kCount * 2), 6.0);
    Array_Resize(a.arr, 0);
    RValue_Free(&a);
}

TEST_F(ArrayTest, SharedArrayWrittenUnderAnotherOwnerIsCopied) {
    RValue first = Undefined();
    Write(&first, 0, 1);  // made under owner 1
    RValue second = Undefined();
    // Copying the value shares the record and counts a second holder; no element is copied until a
    // write calls for it.
    RValue_CopyAssign(&second, &first);
    ASSERT_EQ(first.arr->m_refCount, 2);

    ArrayOwner_Set(2);  // another function writes through the second variable
    // Both conditions for a copy hold: two holders, and a current token (2) that is not the
    // array's (1). The copy takes the writer's token, and the count of 2 splits into 1 and 1.
    Write(&second, 0, 99);
    EXPECT_NE(second.arr, first.arr);
    EXPECT_EQ(At(&first, 0), 1.0);
    EXPECT_EQ(At(&second, 0), 99.0);
    EXPECT_EQ(first.arr->m_refCount, 1);
    EXPECT_EQ(second.arr->m_refCount, 1);
    EXPECT_EQ(second.arr->m_owner, 2);
}

TEST_F(ArrayTest, SharedArrayWrittenByItsOwnerIsNotCopied) {
    RValue first = Undefined();
    Write(&first, 0, 1);
    RValue second = Undefined();
    RValue_CopyAssign(&second, &first);
    // The array has two holders, but the current token is still the one it was made under, so the
    // write goes in place and the first variable sees the 7.
    Write(&second, 0, 7);
    EXPECT_EQ(second.arr, first.arr);
    EXPECT_EQ(At(&first, 0), 7.0);
}

TEST_F(ArrayTest, SoleHolderIsNeverCopiedWhateverTheOwner) {
    RValue a = Undefined();
    Write(&a, 0, 1);
    RefArray* record = a.arr;
    // The token differs from the array's, yet with one holder there is nobody to protect from the
    // write. Both ways of writing, the prepared slot and Array_SetIndexed, must keep the record
    // even while the array grows.
    ArrayOwner_Set(3);
    Write(&a, 1, 2);
    EXPECT_EQ(a.arr, record);
    RValue src = Number(4);
    Array_SetIndexed(&a, &src, nullptr, 2);
    EXPECT_EQ(a.arr, record);
}

TEST_F(ArrayTest, CopyOnWriteOffNeverCopies) {
    Value_State().copyOnWrite = false;
    RValue first = Undefined();
    Write(&first, 0, 1);
    RValue second = Undefined();
    RValue_CopyAssign(&second, &first);
    // With copy-on-write off, assignment does not count holders: the count stays 0 although two
    // variables share the record. It says nothing about sharing in this mode.
    EXPECT_EQ(first.arr->m_refCount, 0);
    ArrayOwner_Set(2);
    Write(&second, 0, 5);
    EXPECT_EQ(second.arr, first.arr);
    EXPECT_EQ(At(&first, 0), 5.0);
}

// This path is stricter than Array_PrepareWrite: with the write and grow flags set, a different
// owner token is enough for a copy, even though the array has a single holder.
TEST_F(ArrayTest, GetElementWithWriteAndGrowCopiesWheneverOwnerDiffers) {
    RValue a = Undefined();
    Write(&a, 0, 1);
    RefArray* record = a.arr;
    ASSERT_EQ(record->m_refCount, 1);
    ArrayOwner_Set(9);
    RValue ref = Undefined();
    ASSERT_TRUE(Array_GetElement(&ref, &a, nullptr, 0, true, true));
    EXPECT_NE(a.arr, record);
    // The write reference points at the element, now an array of its own.
    ASSERT_EQ(ref.kind, VALUE_PTR);
    // The reference points straight into the element block of the new record. Element 0 held the
    // number 1 and has been replaced by an array, ready for an index one level deeper.
    auto* element = static_cast<RValue*>(ref.ptr);
    EXPECT_EQ(element, &a.arr->m_elements[0]);
    EXPECT_EQ(element->kind, VALUE_ARRAY);
    // The pending context must be the wrapper of the array that was separated, not that of the
    // record `a` referred to before the call.
    EXPECT_EQ(Value_State().pendingWriteContext, a.arr->m_wrapper);
}

TEST_F(ArrayTest, StoringAnElementIntoALaterPositionOfItsOwnArray) {
    RValue a = Undefined();
    RValue* slot = Array_PrepareWrite(&a, 0);
    RValue_SetString(slot, "first");
    // The source is a pointer into the array's own block, and growing from 1 to 21 elements can
    // move that block. The store must therefore still have the value after the growth. The text
    // itself is shared, not duplicated, hence the count of 2.
    Array_SetIndexed(&a, &a.arr->m_elements[0], nullptr, 20);
    ASSERT_EQ(a.arr->m_length, 21);
    EXPECT_STREQ(RValue_GetStringOrNull(&a.arr->m_elements[20]), "first");
    EXPECT_EQ(a.arr->m_elements[0].str, a.arr->m_elements[20].str);
    EXPECT_EQ(a.arr->m_elements[0].str->m_refCount.load(), 2);
}

TEST_F(ArrayTest, GetElementOutOfRangeFillsThePendingError) {
    RValue a = Undefined();
    Write(&a, 2, 1);
    RValue out = Undefined();
    struct Case {
        int32_t index;
    } cases[] = {{-1}, {3}, {100}};
    for (const Case& c : cases) {
        Value_State().indexError = {};
        EXPECT_FALSE(Array_GetElement(&out, &a, nullptr, c.index, false, false));
        EXPECT_EQ(out.kind, VALUE_REAL);
        EXPECT_EQ(out.real, 0.0);
        const PendingIndexError& e = Value_State().indexError;
        EXPECT_TRUE(e.set);
        EXPECT_EQ(e.index, c.index);
        EXPECT_EQ(e.length, 3);
        EXPECT_EQ(e.extra, -1);
    }
    // A bad index is only recorded in the shared state, with the index and length for whoever
    // reports it; the read itself raises no error. The output is still set, to the real 0.
    EXPECT_FALSE(ErrorOccurred());
}

TEST_F(ArrayTest, GetElementReadsAndWholeValue) {
    RValue a = Undefined();
    RValue_SetString(Array_PrepareWrite(&a, 1), "b");
    RValue out = Undefined();
    ASSERT_TRUE(Array_GetElement(&out, &a, nullptr, 1, false, false));
    EXPECT_STREQ(RValue_GetStringOrNull(&out), "b");
    // The element and `out` each hold a reference to the same text.
    EXPECT_EQ(out.str->m_refCount.load(), 2);
    ASSERT_TRUE(Array_GetElement(&out, &a, nullptr, ARRAY_INDEX_NONE, false, false));
    EXPECT_EQ(out.arr, a.arr);
    // Reading an index from a plain number reports; reading it whole copies it.
    RValue n = Number(3);
    EXPECT_FALSE(Array_GetElement(&out, &n, nullptr, 0, false, false));
    EXPECT_EQ(LastError(), "trying to index a variable which is not an array");
    ClearErrors();
    ASSERT_TRUE(Array_GetElement(&out, &n, nullptr, ARRAY_INDEX_NONE, false, false));
    EXPECT_EQ(out.real, 3.0);
}

TEST_F(ArrayTest, CompiledCodeReadErrors) {
    RValue a = Undefined();
    Write(&a, 1, 1);
    EXPECT_EQ(Array_ElementForRead(&a, 2), nullptr);
    // The size in the message is the length, so with "maximum size is 2" the highest valid index
    // is 1.
    EXPECT_EQ(LastError(), "index out of bounds request 2 maximum size is 2");
    ClearErrors();
    RValue n = Number(1);
    // Reading an index of a plain number reports an error but hands back the number itself,
    // whereas an index out of range gives null. Callers need to tell the two failures apart.
    EXPECT_EQ(Array_ElementForRead(&n, 0), &n);
    EXPECT_EQ(LastError(), "trying to index variable that is not an array");
    ClearErrors();
    RValue unset;
    RValue_InitUnset(&unset);
    EXPECT_EQ(Array_ElementAddress(&unset, 0), nullptr);
    EXPECT_EQ(LastError(), "ARRAY argument is unset");
    EXPECT_EQ(Array_ElementAddress(&a, 5), nullptr);
    EXPECT_EQ(Array_ElementAddress(&a, 1), &a.arr->m_elements[1]);
}

TEST_F(ArrayTest, ImmutableArraysRefuseWrites) {
    RValue a = Undefined();
    Write(&a, 0, 1);
    a.arr->m_flags |= ARRAY_FLAG_IMMUTABLE;
    // Callers that prepare a slot must check for null, as nothing may be stored here.
    // Array_SetIndexed, which does its own storing, reports the same error and leaves the element
    // at 1.
    EXPECT_EQ(Array_PrepareWrite(&a, 0), nullptr);
    EXPECT_EQ(LastError(), "Unable to write to immutable array");
    ClearErrors();
    RValue v = Number(2);
    Array_SetIndexed(&a, &v, nullptr, 0);
    EXPECT_EQ(LastError(), "Unable to write to immutable array");
    EXPECT_EQ(At(&a, 0), 1.0);
}

TEST_F(ArrayTest, SetIndexedOnNonArraysAndWholeValues) {
    RValue target = Number(1);
    RValue v = Number(6);
    // The number 1 is dropped and replaced by an array just long enough for index 3, that is 4
    // elements.
    Array_SetIndexed(&target, &v, nullptr, 3);
    ASSERT_EQ(target.kind, VALUE_ARRAY);
    EXPECT_EQ(target.arr->m_length, 4);
    EXPECT_EQ(At(&target, 3), 6.0);
    // No index: the whole value is replaced.
    RValue other = Number(8);
    Array_SetIndexed(&target, &other, nullptr, ARRAY_INDEX_NONE);
    EXPECT_EQ(target.kind, VALUE_REAL);
    EXPECT_EQ(target.real, 8.0);
    // Negative index fills the pending error and returns the length.
    Write(&target, 1, 0);
    Value_State().indexError = {};
    EXPECT_EQ(Array_SetIndexed(&target, &v, nullptr, -4), 2);
    EXPECT_TRUE(Value_State().indexError.set);
}

TEST_F(ArrayTest, DuplicateCopiesARangeAndDropsASourceReference) {
    RValue a = Undefined();
    for (int i = 0; i < 5; ++i) Write(&a, i, i * 10);
    // The count is set by hand to stand for a second holder, so that the reference given up by
    // Array_Duplicate can be seen as 2 going to 1.
    a.arr->m_refCount = 2;
    // Takes elements 1 to 3 (10, 20 and 30) into a new array with owner 42 and one holder.
    RefArray* copy = Array_Duplicate(a.arr, 42, 1, 3);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_length, 3);
    EXPECT_EQ(copy->m_owner, 42);
    EXPECT_EQ(copy->m_refCount, 1);
    EXPECT_EQ(copy->m_elements[0].real, 10.0);
    EXPECT_EQ(copy->m_elements[2].real, 30.0);
    EXPECT_EQ(a.arr->m_refCount, 1);
    // A request far beyond the end is cut to the 5 elements there are.
    RefArray* all = Array_Duplicate(a.arr, 42, 0, 0x7FFFFFFF);
    EXPECT_EQ(all->m_length, 5);
    EXPECT_EQ(Array_Duplicate(nullptr, 1, 0, 1), nullptr);
}

TEST_F(ArrayTest, ArrayLiteral) {
    RValue args[3];
    RValue_InitReal(&args[0], 1);
    RValue_InitUndefined(&args[1]);  // setting a string releases what the value held
    RValue_SetString(&args[1], "two");
    RValue_InitUndefined(&args[2]);
    RValue result = Undefined();
    ArrayOwner_Set(77);
    F_NewTSKArray(&result, nullptr, nullptr, 3, args);
    ASSERT_EQ(result.kind, VALUE_ARRAY);
    EXPECT_EQ(result.arr->m_length, 3);
    EXPECT_EQ(result.arr->m_refCount, 2);
    // The literal clears the current token while it fills the array, which leaves the array
    // without an owner, and then restores the caller's 77. Without the restore, later writes in
    // the calling function would run under the wrong token.
    EXPECT_EQ(result.arr->m_owner, 0);  // owner cleared while storing
    EXPECT_EQ(ArrayOwner_Save(), 77);
    EXPECT_STREQ(RValue_GetStringOrNull(&result.arr->m_elements[1]), "two");
    // An undefined argument stays undefined; only gaps made by growth become zeros.
    EXPECT_EQ(result.arr->m_elements[2].kind, VALUE_UNDEFINED);
    RValue_Free(&args[1]);
}

// Overwriting an element: plain values over plain values are copied
// directly; anything holding a reference, on either side, goes through the
// full assignment. Either way the stored value and every count come out right.
TEST_F(ArrayTest, SetElementOverwritesEveryKindPairing) {
    enum Kind { kReal, kInt, kBool, kUndefined, kString, kArray };
    // Builds a fresh value of the given kind in uninitialised storage. The integer case clears all
    // 64 bits before it sets the low 32, because the test later compares the whole v64. A bool
    // keeps its value in the real field.
    const auto make = [](Kind kind, RValue* v) {
        switch (kind) {
            case kReal: RValue_InitReal(v, 2.5); break;
            case kInt: v->kind = VALUE_INT32; v->flags = 0; v->v64 = 0; v->v32 = -7; break;
            case kBool: v->kind = VALUE_BOOL; v->flags = 0; v->v64 = 0; v->real = 1.0; break;
            case kUndefined: RValue_InitUndefined(v); break;
            case kString: RValue_InitUndefined(v); RValue_SetString(v, "text"); break;
            case kArray: {
                RValue_InitUndefined(v);
                RValue* slot = Array_PrepareWrite(v, 1);
                ASSERT_NE(slot, nullptr);
                RValue_AssignReal(slot, 4.0);
                break;
            }
        }
    };
    const Kind kinds[] = {kReal, kInt, kBool, kUndefined, kString, kArray};
    for (Kind before : kinds) {
        for (Kind after : kinds) {
            SCOPED_TRACE(testing::Message() << "before " << before << " after " << after);
            RValue a = Undefined();
            // Leaves an array of length 1, so the first store at index 2 has to grow it, and the
            // second overwrites an element that already exists. All 36 pairings of old and new
            // kind pass through both steps.
            ASSERT_NE(Array_PrepareWrite(&a, 0), nullptr);
            RValue old;
            make(before, &old);
            RValue value;
            make(after, &value);
            const auto count = [](const RValue& v) -> int32_t {
                // Arrays are the collector's: only texts are counted.
                return v.kind == VALUE_STRING ? v.str->m_refCount.load() : 0;
            };
            const int32_t oldCount = count(old);
            const int32_t valueCount = count(value);
            Array_SetElement(&a, &old, nullptr, 2);
            if (before == kString) {
                // While the array holds the old text its count must be higher; after the overwrite
                // it must be back at exactly the starting count, so a missed or doubled release
                // fails the test.
                EXPECT_GT(count(old), oldCount);
            }
            Array_SetElement(&a, &value, nullptr, 2);
            ASSERT_EQ(a.arr->m_length, 3);
            const RValue& stored = a.arr->m_elements[2];
            EXPECT_EQ(stored.kind, value.kind);
            // The 64 bits cover every kind at once: the number for plain values, and the pointer
            // for texts and arrays, which shows that those are shared and not cloned.
            EXPECT_EQ(stored.v64, value.v64);
            // The array let go of the old value and holds the new one.
            EXPECT_EQ(count(old), oldCount);
            if (after == kString) {
                EXPECT_GT(count(value), valueCount);
            }
            RValue_Free(&old);
            RValue_Free(&value);
            RValue_Free(&a);
        }
    }
}

// The in-place store takes exactly the stores it can make as Array_SetElement
// makes them (a plain value over a plain element in range of a writable
// array, the owner taken when there is none) and leaves everything else
// untouched for the long way.
TEST_F(ArrayTest, ThePlainElementStoreTakesOnlyWhatItStoresAsTheLongWay) {
    enum Case { kStored, kOwnerless, kTextSource, kTextElement, kPastTheEnd, kNegative, kImmutable, kNotArray };
    const struct {
        Case what;
        bool stored;
    } cases[] = {{kStored, true},     {kOwnerless, true}, {kTextSource, false}, {kTextElement, false},
                 {kPastTheEnd, false}, {kNegative, false}, {kImmutable, false},  {kNotArray, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RValue a = Undefined();
        Write(&a, 0, 1);
        Write(&a, 1, 2);
        RValue value = Number(9);
        int32_t index = 1;
        switch (c.what) {
            case kStored: break;
            // Owner 0 means nobody has claimed the array yet. The store then stamps it with the
            // current token, 5, while an array that already has owner 1 keeps it.
            case kOwnerless: a.arr->m_owner = 0; break;
            case kTextSource: RValue_SetString(&value, "nine"); break;
            case kTextElement: RValue_SetString(&a.arr->m_elements[1], "two"); break;
            // Index 2 equals the length, so this store would have to grow the array, which the
            // short way never does.
            case kPastTheEnd: index = 2; break;
            case kNegative: index = -1; break;
            case kImmutable: a.arr->m_flags |= ARRAY_FLAG_IMMUTABLE; break;
            case kNotArray: RValue_Free(&a); a = Number(3); break;
        }
        const RValue before = c.what == kNotArray ? a : a.arr->m_elements[1];
        const int32_t length = c.what == kNotArray ? 0 : a.arr->m_length;
        // The token differs from the array's owner, but the array has one holder, so the store may
        // still go in place.
        ArrayOwner_Set(5);
        EXPECT_EQ(Array_SetPlainElement(&a, &value, index), c.stored);
        // A refusal must be silent: the caller goes on to the long way, and an error raised here
        // as well would be reported for stores that then succeed, or twice for those that fail.
        EXPECT_EQ(LastError(), "") << "nothing is reported here";
        if (c.what == kNotArray) {
            EXPECT_EQ(a.real, 3.0);
        } else if (c.stored) {
            EXPECT_EQ(At(&a, 1), 9.0);
            EXPECT_EQ(a.arr->m_owner, c.what == kOwnerless ? 5 : 1);
        } else {
            EXPECT_EQ(a.arr->m_length, length);
            EXPECT_EQ(a.arr->m_elements[1].kind, before.kind);
            EXPECT_EQ(a.arr->m_elements[1].v64, before.v64);
        }
        // The next case builds its array with Write and expects it to belong to owner 1.
        ArrayOwner_Set(1);
        RValue_Free(&value);
        RValue_Free(&a);
    }
}

// A write through another holder of a shared array must copy it first; the
// test says so exactly when Array_SetIndexed would copy.
TEST_F(ArrayTest, AWriteSeparatesExactlyWhenSetIndexedCopies) {
    for (const bool copyOnWrite : {true, false}) {
        for (const int64_t owner : {int64_t{1}, int64_t{2}}) {
            SCOPED_TRACE(testing::Message() << "copy on write " << copyOnWrite << ", owner " << owner);
            Value_State().copyOnWrite = copyOnWrite;
            RValue first = Undefined();
            Write(&first, 0, 1);
            RValue second = Undefined();
            RValue_CopyAssign(&second, &first);
            ArrayOwner_Set(owner);
            // Must be asked before the store: once the array has been separated, `second` refers
            // to a different record with a single holder.
            const bool separates = Array_WriteSeparates(second.arr);
            RValue value = Number(7);
            Array_SetIndexed(&second, &value, nullptr, 0);
            // Of the four rounds, only copy-on-write on with owner 2 separates. Owner 1 made the
            // array, and with copy-on-write off nothing is copied.
            EXPECT_EQ(separates, second.arr != first.arr);
            ArrayOwner_Set(1);
            RValue_Free(&second);
            RValue_Free(&first);
        }
    }
}

TEST_F(ArrayTest, ElementForWritePushesTheWrapperAsContext) {
    RValue a = Undefined();
    // Besides giving the slot, this pushes the array's wrapper on the collector's context stack.
    // The caller has to pop it after the write, or it stays the context for whatever follows.
    RValue* slot = Array_ElementForWrite(&a, 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(GC_GetContext(), a.arr->m_wrapper);
    GC_PopContext();
    EXPECT_EQ(GC_GetContext(), nullptr);
}

TEST_F(ArrayTest, CollectorFreesArraysWithTheirStrings) {
    RValue a = Undefined();
    RValue_SetString(Array_PrepareWrite(&a, 0), "inside");
    EXPECT_GE(GC_TrackedCount(), 1);
    // Frees every tracked array even though `a` still refers to one, so `a` must not be read or
    // released afterwards.
    GC_FreeAll();  // under the sanitizer a leaked string would be reported
    EXPECT_EQ(GC_TrackedCount(), 0);
}

}  // namespace
