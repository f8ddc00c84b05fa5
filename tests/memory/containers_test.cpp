// cArray and its owning forms, the pointer list and the heap text buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/memory/c_array.h"
#include "engine/memory/heap_text_buffer.h"
#include "engine/memory/ptr_list.h"

namespace {

// Counts live objects so a test can see which deletes took place. Copying would upset the count,
// since the implicit copy constructor does not raise it while the destructor lowers it; the tests
// pass pointers only.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

class CArrayTest : public ::testing::Test {
protected:
    // The counter is static and outlives each test, so it starts again from zero here.
    void SetUp() override { Counted::alive = 0; }
};

TEST_F(CArrayTest, GrowingLeavesNewEntriesNull) {
    cArray<Counted> array;
    Counted a;
    ASSERT_TRUE(array.SetLength(2));
    array[1] = &a;
    ASSERT_TRUE(array.SetLength(40));
    EXPECT_EQ(array.Length(), 40);
    EXPECT_EQ(array.Get(1), &a);
    for (int64_t i = 2; i < 40; ++i) EXPECT_EQ(array.Get(i), nullptr) << i;
}

TEST_F(CArrayTest, OwningDeleteReleasesElementsBeyondTheLengthAndOnClear) {
    {
        cOwningArrayDelete<Counted> array;
        array.SetLength(5);
        for (int64_t i = 0; i < 5; ++i) array[i] = new Counted;
        EXPECT_EQ(Counted::alive, 5);
        // Shrinking deletes what falls beyond the new length: entries 2, 3 and 4 go, leaving two
        // alive.
        array.SetLength(2);
        EXPECT_EQ(Counted::alive, 2);
        array.SetLength(0);
        EXPECT_EQ(Counted::alive, 0);
        // Length zero gives up the item storage as well, and the array can still be sized again
        // afterwards.
        EXPECT_EQ(array.Items(), nullptr);
        array.SetLength(3);
        array[0] = new Counted;
    }
    EXPECT_EQ(Counted::alive, 0);  // the destructor deleted the last one
}

TEST_F(CArrayTest, OwningFreeFreesBlocksAndPlainArrayOnlyForgets) {
    cOwningArrayFree<char> texts;
    texts.SetLength(2);
    texts[0] = Mem_Strdup("one");
    texts[1] = Mem_Strdup("two");
    // Releasing also nulls the entry, so the later Clear does not free "one" a second time.
    EXPECT_TRUE(texts.ReleaseElement(0));
    EXPECT_EQ(texts.Get(0), nullptr);
    texts.Clear();  // frees "two"; a leak would show under the leak checker
    EXPECT_EQ(texts.Length(), 0);

    // Lives on the stack, so an array that deleted its elements would be wrong here; the count
    // staying at 1 shows Clear left it alone.
    Counted c;
    cArray<Counted> plain;
    plain.SetLength(1);
    plain[0] = &c;
    plain.Clear();
    EXPECT_EQ(Counted::alive, 1);
}

TEST_F(CArrayTest, RejectsBadIndexesAndLengths) {
    cArray<Counted> array;
    EXPECT_FALSE(array.ReleaseElement(0));  // no items
    array.SetLength(2);
    EXPECT_FALSE(array.ReleaseElement(2));
    EXPECT_FALSE(array.ReleaseElement(-1));
    // A refused length changes nothing: the array still has its two entries.
    EXPECT_FALSE(array.SetLength(-1));
    EXPECT_EQ(array.Length(), 2);
    EXPECT_EQ(array.Get(7), nullptr);
    EXPECT_FALSE(array.Set(2, nullptr));
}

TEST(MemoryContainersTest, PtrListAddsOnceAndGrowsFromEmpty) {
    PtrList list;
    int values[20];
    for (int i = 0; i < 20; ++i) EXPECT_EQ(PtrList_AddUnique(&list, &values[i]), i);
    // Adding a pointer already present returns its existing index, and the count stays at 20.
    EXPECT_EQ(PtrList_AddUnique(&list, &values[7]), 7);
    EXPECT_EQ(list.count, 20);
    EXPECT_GE(list.capacity, 20);
    EXPECT_EQ(PtrList_AddUnique(nullptr, &values[0]), -1);
    // The listed pointers refer to a local array, so freeing the list must release its own storage
    // and not what the entries point to.
    PtrList_Free(&list);
    EXPECT_EQ(list.count, 0);
}

struct GrowCase {
    int32_t capacity, length, n, expected;
};

TEST(MemoryContainersTest, HeapTextBufferGrowsByHalfOrToFit) {
    // The rule in integer arithmetic: 20 x 3/2 = 30 holds 5 + 4, so 30 is taken; with 18 + 40 = 58
    // it does not, so the capacity becomes 58 x 3/2 = 87.
    const GrowCase cases[] = {
        {0, 0, 10, 15},    // empty: n x 3/2
        {20, 5, 4, 30},    // capacity x 3/2 is enough
        {20, 18, 40, 87},  // too small: (length + n) x 3/2
        {0, 0, 1, 1},      // 1 x 3/2 still holds one character
    };
    for (const GrowCase& c : cases) {
        HeapTextBuffer buffer;
        if (c.capacity) {
            buffer.m_data = static_cast<char*>(std::malloc(static_cast<size_t>(c.capacity)));
            buffer.m_capacity = c.capacity;
            // Fills the whole capacity, not just the length, so the check on the last old byte
            // proves that growth keeps bytes past the text too.
            std::memset(buffer.m_data, 'a', static_cast<size_t>(c.capacity));
        }
        buffer.m_length = c.length;
        ASSERT_TRUE(buffer.GrowHeap(c.n));
        EXPECT_EQ(buffer.m_capacity, c.expected) << c.capacity << " " << c.length << " " << c.n;
        if (c.capacity) {
            EXPECT_EQ(buffer.m_data[c.capacity - 1], 'a');  // old bytes kept
        }
        buffer.m_length = 0;
    }
}

TEST(MemoryContainersTest, HeapTextBufferAppendsText) {
    HeapTextBuffer buffer;
    // An empty buffer still yields a valid empty string; a null pointer would fail this
    // comparison.
    EXPECT_STREQ(buffer.Text(), "");
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(buffer.Append("ab"));
    EXPECT_EQ(buffer.m_length, 200);
    // Finding 200 characters shows the terminator sits right after the text and is not counted in
    // m_length.
    EXPECT_EQ(std::strlen(buffer.Text()), 200u);
    EXPECT_EQ(std::strncmp(buffer.Text(), "abab", 4), 0);
}

}  // namespace
