// Text records: lengths carried with the text, joining, appending in place
// only where no other holder can see the text change, and the shared
// records of short texts.
#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/code/script_value.h"
#include "engine/memory/allocation_count.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/operators.h"
#include "engine/value/shared_text.h"
#include "engine/value/text_owner.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

class StringRecord : public ValueTest {};

// Bytes the memory manager has handed out and not had back: heap blocks less
// the free room inside the slot pools (which a pool's new page adds to both).
int64_t BytesHeld() { return MemoryManager::HeapBytes() - MemoryManager::GetBucketFreeBytes(); }

// Releases a record at the end of the scope.
struct Held {
    RefString* record;
    ~Held() { RefString::Release(record); }
};

TEST_F(StringRecord, RecordsCarryTheirLengthAndRoom) {
    Held made{RefString::Create("hello")};
    ASSERT_NE(made.record, nullptr);
    EXPECT_EQ(made.record->m_size, 5);
    EXPECT_EQ(made.record->m_capacity, 5);
    EXPECT_EQ(made.record->Length(), 5u);

    // Only the bytes asked for are copied.
    Held sized{RefString::CreateWithLength("abcdef", 3)};
    ASSERT_NE(sized.record, nullptr);
    EXPECT_STREQ(sized.record->Text(), "abc");
    EXPECT_EQ(sized.record->Length(), 3u);

    Held joined{RefString::Join("ab", 2, "cde", 3)};
    ASSERT_NE(joined.record, nullptr);
    EXPECT_STREQ(joined.record->Text(), "abcde");
    EXPECT_EQ(joined.record->m_size, 5);
    Held empty{RefString::Join(nullptr, 0, nullptr, 0)};
    ASSERT_NE(empty.record, nullptr);
    EXPECT_STREQ(empty.record->Text(), "");

    // A length no record can hold is refused, not wrapped.
    EXPECT_EQ(RefString::Join("a", 1, "b", size_t(INT32_MAX)), nullptr);

    Held none{RefString::Create(nullptr)};
    EXPECT_EQ(none.record->Length(), 0u);
}

TEST_F(StringRecord, LengthIsCountedWhenOutsideCodeCutTheText) {
    // Texts handed to outside code as plain bytes may come back shorter: a
    // terminator where the last character was is seen and the text counted.
    Held record{RefString::Create("abcdef")};
    record.record->m_text[5] = '\0';
    EXPECT_EQ(record.record->Length(), 5u);
    record.record->m_text[2] = '\0';
    EXPECT_EQ(record.record->Length(), 2u);
    // Appending in place would keep the cut tail: it is refused.
    EXPECT_FALSE(record.record->AppendInPlace("x", 1));
    EXPECT_STREQ(record.record->Text(), "ab");
}

TEST_F(StringRecord, AppendGrowsTheOnlyHoldersText) {
    Held record{RefString::Create("")};
    std::string expected;
    for (int k = 0; k < 500; ++k) {
        const std::string fragment = std::to_string(k) + ",";
        ASSERT_TRUE(record.record->AppendInPlace(fragment.c_str(), fragment.size())) << k;
        expected += fragment;
        ASSERT_EQ(record.record->m_size, int32_t(expected.size()));
        ASSERT_GE(record.record->m_capacity, record.record->m_size);
    }
    EXPECT_EQ(std::string(record.record->Text()), expected);
    EXPECT_EQ(std::strlen(record.record->Text()), expected.size());
    // Spare room: far fewer moves than appends.
    EXPECT_GT(record.record->m_capacity, record.record->m_size);
}

TEST_F(StringRecord, AppendOfItsOwnTextSurvivesTheMove) {
    Held record{RefString::Create("abc")};
    for (int k = 0; k < 6; ++k) {
        RefString* r = record.record;
        ASSERT_TRUE(r->AppendInPlace(r->Text(), r->Length()));
    }
    EXPECT_EQ(record.record->Length(), 3u * 64);
    std::string expected;
    for (int k = 0; k < 64; ++k) expected += "abc";
    EXPECT_EQ(std::string(record.record->Text()), expected);
    // A tail of its own text, too.
    RefString* r = record.record;
    ASSERT_TRUE(r->AppendInPlace(r->Text() + r->Length() - 2, 2));
    EXPECT_EQ(std::string(r->Text()), expected + "bc");
}

// A record made with its text is one block from the memory manager, and
// releasing it gives every byte back: also after appends moved the text to a
// block of its own (once or again), and after an append of the record's own
// text took it from the record's block.
TEST_F(StringRecord, ARecordAndItsTextAreOneBlockReleasedWhole) {
    struct Maker {
        const char* name;
        RefString* (*make)(const std::string& text);
    };
    const Maker makers[] = {
        {"create", [](const std::string& t) { return RefString::CreateWithLength(t.c_str(), t.size()); }},
        {"join",
         [](const std::string& t) {
             const size_t half = t.size() / 2;
             return RefString::Join(t.c_str(), half, t.c_str() + half, t.size() - half);
         }},
        {"for writing",
         [](const std::string& t) {
             RefString* r = RefString::CreateForWriting(t.size());
             if (r) std::memcpy(r->m_text, t.c_str(), t.size());
             return r;
         }},
    };
    const std::string texts[] = {"", "a", std::string(23, 'b'), std::string(600, 'c'), std::string(20000, 'q')};
    for (const Maker& maker : makers) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(maker.name) + " of " + std::to_string(text.size()));
            for (int appends : {0, 1, 3, -1}) {  // -1: one append of its own text
                const int64_t held = BytesHeld();
                const int64_t allocations = MemoryManager_AllocationCount();
                RefString* record = maker.make(text);
                ASSERT_NE(record, nullptr);
                EXPECT_EQ(MemoryManager_AllocationCount() - allocations, 1);
                EXPECT_EQ(std::string(record->Text()), text);
                EXPECT_EQ(record->Length(), text.size());
                std::string expected = text;
                if (appends < 0) {
                    ASSERT_TRUE(record->AppendInPlace(record->Text(), record->Length()));
                    expected += text;
                }
                for (int k = 0; k < appends; ++k) {
                    const std::string more(size_t(40) << k, char('0' + k));
                    ASSERT_TRUE(record->AppendInPlace(more.c_str(), more.size()));
                    expected += more;
                }
                EXPECT_EQ(std::string(record->Text()), expected);
                EXPECT_EQ(record->Length(), expected.size());
                RefString::Release(record);
                EXPECT_EQ(BytesHeld(), held) << appends;
            }
        }
    }
}

// Records another holder can see, and texts the record does not own, are
// never written.
TEST_F(StringRecord, AppendRefusesTextsOthersCanSee) {
    static const char kLiteral[] = "constant";
    struct Case {
        const char* name;
        RefString* record;
        bool share;
    };
    RValue literal;
    RValue_InitConstString(&literal, kLiteral);
    RValue literalEmpty;
    RValue_InitConstString(&literalEmpty, "");
    const Case cases[] = {
        {"shared", RefString::Create("shared"), true},
        {"not owned", literal.str, false},
        {"not owned, empty", literalEmpty.str, false},
        {"no text", RefString::Create(nullptr), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.share) c.record->AddRef();
        const char* before = c.record->Text();
        const std::string text = before != nullptr ? before : "<null>";
        EXPECT_FALSE(c.record->AppendInPlace("xy", 2));
        EXPECT_EQ(c.record->Text(), before);
        EXPECT_EQ(std::string(c.record->Text() != nullptr ? c.record->Text() : "<null>"), text);
        if (c.share) RefString::Release(c.record);
        if (c.record != literal.str && c.record != literalEmpty.str) RefString::Release(c.record);
    }
    EXPECT_STREQ(kLiteral, "constant");
    RValue_Free(&literal);
    RValue_Free(&literalEmpty);
}

// Shared text records: a text made again gets the kept record, never one
// whose bytes differ, and no holder sees a shared text change.
class SharedText : public ValueTest {
protected:
    void TearDown() override {
        SharedText_Clear();
        ValueTest::TearDown();
    }
};

TEST_F(SharedText, AShortTextMadeAgainTakesTheKeptRecordWithoutAllocating) {
    const std::string texts[] = {"", "0", "ab", "(=) a line of a debug message", std::string(SHARED_TEXT_MAX, 'x')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        Held first{SharedText_Record(text.data(), text.size())};
        ASSERT_NE(first.record, nullptr);
        const int64_t allocations = MemoryManager_AllocationCount();
        Held again{SharedText_Record(text.data(), text.size())};
        EXPECT_EQ(MemoryManager_AllocationCount() - allocations, 0);
        EXPECT_EQ(again.record, first.record);
        EXPECT_EQ(std::string(again.record->Text()), text);
        EXPECT_EQ(again.record->Length(), text.size());
        // Two holders and the table.
        EXPECT_EQ(again.record->m_refCount.load(), 3);
    }
}

TEST_F(SharedText, TheHashTellsApartTextsOfEveryLengthAndSpreadsThemOverTheSets) {
    // Every byte counts: a text of each length up to the longest kept, and
    // the same with one byte changed at each place (the eight-byte reads,
    // the overlapping last read and the short tails all meet one), or one
    // byte longer or shorter.
    std::string base;
    for (size_t i = 0; i < SHARED_TEXT_MAX; ++i) base.push_back(static_cast<char>('a' + i % 26));
    for (size_t length = 0; length <= SHARED_TEXT_MAX; ++length) {
        const std::string text = base.substr(0, length);
        const uint32_t hash = SharedText_Hash(text.data(), text.size());
        for (size_t at = 0; at < length; ++at) {
            std::string changed = text;
            changed[at] = static_cast<char>(changed[at] ^ 0x01);
            EXPECT_NE(SharedText_Hash(changed.data(), changed.size()), hash) << length << " at " << at;
        }
        if (length > 0) { EXPECT_NE(SharedText_Hash(text.data(), length - 1), hash) << length; }
        if (length < SHARED_TEXT_MAX) { EXPECT_NE(SharedText_Hash(base.data(), length + 1), hash) << length; }
    }
    // Numbers and labels as a frame shows them spread over the sets (8 a set
    // on average).
    std::vector<int> perSet(512, 0);
    for (int i = 0; i < 4096; ++i) {
        const std::string text = (i % 2 ? "score " : "") + std::to_string(i);
        ++perSet[SharedText_Hash(text.data(), text.size()) & 511u];
    }
    EXPECT_LT(*std::max_element(perSet.begin(), perSet.end()), 24);
}

// The byte comparison of a kept record: texts of every length around the
// read widths, the same and with one byte changed at each place; no read
// outside the compared bytes (the sanitizer build checks the blocks, made
// exactly that long).
TEST_F(SharedText, SameBytesTellsApartTextsDifferingAtAnyPlace) {
    for (size_t length = 0; length <= 40; ++length) {
        std::vector<char> a(length), b(length);
        for (size_t i = 0; i < length; ++i) a[i] = b[i] = static_cast<char>('a' + i % 26);
        EXPECT_TRUE(SharedText_SameBytes(a.data(), b.data(), length)) << length;
        for (size_t at = 0; at < length; ++at) {
            b[at] = static_cast<char>(b[at] ^ 0x20);
            EXPECT_FALSE(SharedText_SameBytes(a.data(), b.data(), length)) << length << " at " << at;
            b[at] = a[at];
        }
    }
}

TEST_F(SharedText, TwoThousandTextsAskedInTurnAreKept) {
    // A thousand numbers and the thousand words made of them ("w" and the
    // number), asked in turn as a loop over a list of words asks them: after
    // the first round hardly any is made again.
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i) {
        texts.push_back(std::to_string(i));
        texts.push_back("w" + std::to_string(i));
    }
    for (const std::string& text : texts) RefString::Release(SharedText_Record(text.data(), text.size()));
    const int64_t allocations = MemoryManager_AllocationCount();
    for (const std::string& text : texts) {
        Held record{SharedText_Record(text.data(), text.size())};
        EXPECT_EQ(std::string(record.record->Text()), text);
    }
    EXPECT_LT(MemoryManager_AllocationCount() - allocations, 100);
}

// Five texts of one length whose hashes meet in one set: asking the fifth
// pushes the least recently asked out of the set.
std::vector<std::string> FiveTextsOfOneSet() {
    std::vector<std::string> texts;
    const uint32_t bits = SharedText_Hash("label 100000", 12) & 0xFFFu;
    for (int i = 100000; texts.size() < 5; ++i) {
        const std::string text = "label " + std::to_string(i);
        if ((SharedText_Hash(text.data(), text.size()) & 0xFFFu) == bits) texts.push_back(text);
    }
    return texts;
}

TEST_F(SharedText, ARecordPushedOutWithNoOtherHolderTakesTheNewText) {
    const std::vector<std::string> texts = FiveTextsOfOneSet();
    RefString* first;
    {
        Held record{SharedText_Record(texts[0].data(), texts[0].size())};
        first = record.record;
    }
    for (size_t i = 1; i < 4; ++i) RefString::Release(SharedText_Record(texts[i].data(), texts[i].size()));
    const int64_t allocations = MemoryManager_AllocationCount();
    Held fifth{SharedText_Record(texts[4].data(), texts[4].size())};
    EXPECT_EQ(MemoryManager_AllocationCount() - allocations, 0);
    EXPECT_EQ(fifth.record, first);
    EXPECT_EQ(std::string(fifth.record->Text()), texts[4]);
    EXPECT_EQ(fifth.record->Length(), texts[4].size());
    EXPECT_EQ(fifth.record->m_refCount.load(), 2);
}

TEST_F(SharedText, ARecordPushedOutWhileHeldKeepsItsText) {
    const std::vector<std::string> texts = FiveTextsOfOneSet();
    Held first{SharedText_Record(texts[0].data(), texts[0].size())};
    for (size_t i = 1; i < 4; ++i) RefString::Release(SharedText_Record(texts[i].data(), texts[i].size()));
    Held fifth{SharedText_Record(texts[4].data(), texts[4].size())};
    EXPECT_NE(fifth.record, first.record);
    EXPECT_EQ(std::string(first.record->Text()), texts[0]);
    EXPECT_EQ(first.record->m_refCount.load(), 1);
    EXPECT_EQ(std::string(fifth.record->Text()), texts[4]);
}

TEST_F(SharedText, TextsWhoseHashesMeetAreAllKept) {
    // Four texts with the same low hash bits, asked in turn as a frame asks
    // its labels: after the first round none is made again.
    std::vector<std::string> texts;
    const uint32_t bits = SharedText_Hash("label 0", 7) & 0xFFFu;
    for (int i = 0; texts.size() < 4; ++i) {
        const std::string text = "label " + std::to_string(i);
        if ((SharedText_Hash(text.data(), text.size()) & 0xFFFu) == bits) texts.push_back(text);
    }
    std::vector<RefString*> first;
    for (const std::string& text : texts) {
        Held record{SharedText_Record(text.data(), text.size())};
        first.push_back(record.record);
    }
    const int64_t allocations = MemoryManager_AllocationCount();
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < texts.size(); ++i) {
            Held record{SharedText_Record(texts[i].data(), texts[i].size())};
            EXPECT_EQ(record.record, first[i]) << texts[i];
            EXPECT_EQ(std::string(record.record->Text()), texts[i]);
        }
    }
    EXPECT_EQ(MemoryManager_AllocationCount() - allocations, 0);
}

TEST_F(SharedText, LongTextsAndTextsWithTheirOwnBytesGetRecordsOfTheirOwn) {
    const std::string longText(SHARED_TEXT_MAX + 1, 'y');
    Held a{SharedText_Record(longText.data(), longText.size())};
    Held b{SharedText_Record(longText.data(), longText.size())};
    EXPECT_NE(a.record, b.record);
    EXPECT_EQ(std::string(b.record->Text()), longText);
    EXPECT_EQ(a.record->m_refCount.load(), 1);

    // Texts of one length and hash slot or not: each record holds its bytes,
    // a prefix of a kept text included.
    Held whole{SharedText_Record("abcdef", 6)};
    Held prefix{SharedText_Record("abcdef", 3)};
    EXPECT_NE(whole.record, prefix.record);
    EXPECT_STREQ(prefix.record->Text(), "abc");
    EXPECT_STREQ(whole.record->Text(), "abcdef");
}

TEST_F(SharedText, ManyTextsSharingSlotsEachGetTheirOwnBytes) {
    // Far more texts than the table has slots, twice over: every record holds
    // exactly the text asked for, whichever text had its slot before.
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) texts.push_back(std::to_string(i * 7919));
    for (int round = 0; round < 2; ++round) {
        for (const std::string& text : texts) {
            Held record{SharedText_Record(text.data(), text.size())};
            ASSERT_NE(record.record, nullptr);
            ASSERT_EQ(std::string(record.record->Text()), text) << round;
        }
    }
}

TEST_F(SharedText, AKeptRecordWhoseBytesChangedIsNotHandedOut) {
    // Outside code handed a text's bytes may write into them (a terminator, a
    // changed byte): the next text of the old bytes gets a record with them.
    struct Case {
        const char* name;
        size_t at;
        char byte;
    };
    const Case cases[] = {{"cut short", 3, '\0'}, {"byte changed", 1, 'Z'}, {"last byte changed", 5, 'Z'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held written{SharedText_Record("abcdef", 6)};
        written.record->m_text[c.at] = c.byte;
        Held again{SharedText_Record("abcdef", 6)};
        EXPECT_NE(again.record, written.record);
        EXPECT_STREQ(again.record->Text(), "abcdef");
        SharedText_Clear();
    }
}

TEST_F(SharedText, NoHolderSeesASharedTextChange) {
    CValue a("grow");
    CValue b("grow");
    ASSERT_EQ(a.raw()->str, b.raw()->str);
    // The table's count keeps every holder from appending in place.
    EXPECT_FALSE(a.raw()->str->AppendInPlace("x", 1));
    a += CValue("n");
    EXPECT_STREQ(a.text(), "grown");
    EXPECT_STREQ(b.text(), "grow");
    EXPECT_STREQ(CValue("grow").text(), "grow");
    // A null text stays undefined.
    EXPECT_TRUE(CValue(static_cast<const char*>(nullptr)).isUndefined());
}

// a + b of two texts gives the text a += b leaves on a copy of a, short
// or long, a text cut short by outside code too; a short one made again takes
// the record made the time before.
TEST_F(SharedText, TextsJoinedByPlusAreThoseOfPlusAssign) {
    const std::string longText(SHARED_TEXT_MAX, 'L');
    struct Case {
        std::string left, right;
        int cutAt;  // a terminator written into the left's bytes there, or -1
    };
    const Case cases[] = {
        {"ab", "cd", -1},      {"", "", -1},       {"", "x", -1},
        {longText, "", -1},    {longText, "z", -1}, {"abc", longText, -1},
        {"abcdef", "gh", 2},   {longText + longText, "tail", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left.size() * 1000 + c.right.size());
        // A record of its own, so no other text sees a cut.
        RValue own;
        RValue_InitUndefined(&own);
        own.str = RefString::CreateWithLength(c.left.data(), c.left.size());
        own.kind = VALUE_STRING;
        const CValue left = CValue::Adopt(own);
        if (c.cutAt >= 0) left.raw()->str->m_text[c.cutAt] = '\0';
        const CValue right(c.right.c_str());
        RValue expected;
        RValue_Copy(&expected, left.raw());
        RValue_AddAssign(&expected, right.raw());
        const CValue joined = CValue::Adopt(RValue_Add(left.raw(), right.raw()));
        ASSERT_TRUE(joined.isString());
        EXPECT_STREQ(joined.text(), RValue_GetStringOrEmpty(&expected));
        const int64_t allocations = MemoryManager_AllocationCount();
        const CValue again = CValue::Adopt(RValue_Add(left.raw(), right.raw()));
        // Whole texts: a short join is shared, a long one made anew.
        if (c.cutAt < 0) {
            const bool isShort = std::strlen(RValue_GetStringOrEmpty(&expected)) <= SHARED_TEXT_MAX;
            EXPECT_EQ(again.raw()->str == joined.raw()->str, isShort);
            if (isShort) { EXPECT_EQ(MemoryManager_AllocationCount() - allocations, 0); }
        }
        EXPECT_STREQ(again.text(), RValue_GetStringOrEmpty(&expected));
        RValue_Free(&expected);
    }
}

// Compiled code's a += b of two texts leaves the text RValue_AddAssign
// leaves, a text cut short by outside code too; a joined text of up to
// SHARED_SUBSTRING_MAX bytes takes its shared record, so the same pieces
// joined again allocate nothing (a panel's lines built every frame), and a
// longer one is joined anew.
TEST_F(SharedText, TextsAppendedByCompiledCodeAreThoseOfPlusAssignAndShortOnesAreShared) {
    const std::string most(SHARED_SUBSTRING_MAX - 1, 'M');
    struct Case {
        std::string left, right;
        int cutAt;  // a terminator written into the left's bytes there, or -1
        bool shared;
    };
    const Case cases[] = {
        {"ab", "cd", -1, true},       {"", "", -1, true},          {"", "x", -1, true},
        {most, "z", -1, true},        {most + "M", "z", -1, false}, {"abc", most, -1, false},
        {"abcdef", "gh", 2, true},
        {most + most, "tail", 10, false},  // its record tells a long text: joined anew
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left.size() * 1000 + c.right.size());
        RValue own;
        RValue_InitUndefined(&own);
        own.str = RefString::CreateWithLength(c.left.data(), c.left.size());
        own.kind = VALUE_STRING;
        const CValue left = CValue::Adopt(own);
        if (c.cutAt >= 0) left.raw()->str->m_text[c.cutAt] = '\0';
        const CValue right(c.right.c_str());
        RValue expected;
        RValue_Copy(&expected, left.raw());
        RValue_AddAssign(&expected, right.raw());
        CValue joined = left;
        joined += right;
        ASSERT_TRUE(joined.isString());
        EXPECT_STREQ(joined.text(), RValue_GetStringOrEmpty(&expected));
        const int64_t allocations = MemoryManager_AllocationCount();
        CValue again = left;
        again += right;
        EXPECT_STREQ(again.text(), RValue_GetStringOrEmpty(&expected));
        EXPECT_EQ(again.raw()->str == joined.raw()->str, c.shared);
        if (c.shared) { EXPECT_EQ(MemoryManager_AllocationCount() - allocations, 0); }
        EXPECT_STREQ(left.text(), c.cutAt >= 0 ? c.left.substr(0, size_t(c.cutAt)).c_str() : c.left.c_str());
        RValue_Free(&expected);
    }
}

// A line of twenty pieces appended one by one, as a panel builds it each
// frame: built again, it allocates nothing.
TEST_F(SharedText, ALineBuiltAgainFromTheSamePiecesAllocatesNothing) {
    auto build = [] {
        CValue line = "";
        for (int i = 0; i < 20; ++i) {
            line += CValue(std::to_string(i).c_str());
            line += CValue(":#");
        }
        return line;
    };
    const CValue first = build();
    const int64_t allocations = MemoryManager_AllocationCount();
    const CValue second = build();
    EXPECT_EQ(MemoryManager_AllocationCount() - allocations, 0);
    EXPECT_STREQ(second.text(), first.text());
    EXPECT_EQ(std::strlen(first.text()), 70u);
}

TEST_F(SharedText, ClearingGivesTheKeptRecordsBack) {
    SharedText_Clear();
    const int64_t held = BytesHeld();
    for (int i = 0; i < 100; ++i) {
        const std::string text = "text " + std::to_string(i);
        RefString::Release(SharedText_Record(text.data(), text.size()));
    }
    EXPECT_GT(BytesHeld(), held);
    SharedText_Clear();
    EXPECT_EQ(BytesHeld(), held);
}

// A thread's table is emptied when the thread ends, and a clear after that
// finds it empty: here from a thread-local object made before the table and so
// ended after it, as a shut-down run by an exit handler comes after the main
// thread's thread-local objects. Each record's count for the table is given
// back once.
TEST_F(SharedText, AThreadsTableIsEmptiedOnceWhenTheThreadEnds) {
    static const char kText[] = "kept past the thread";
    RefString* kept = nullptr;
    bool clearedLate = false;
    std::thread([&] {
        struct LateClear {
            bool* done;
            ~LateClear() {
                SharedText_Clear();
                *done = true;
            }
        };
        thread_local LateClear late{&clearedLate};
        kept = SharedText_Record(kText, std::strlen(kText));
    }).join();
    EXPECT_TRUE(clearedLate);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_refCount.load(), 1) << "only the holder's count is left";
    EXPECT_STREQ(kept->Text(), kText);
    RefString::Release(kept);
}

// Reference counts of texts: plain ones on the thread that made a record,
// locked ones once it is marked shared, and releases another thread keeps for
// the maker.
class TextCounts : public SharedText {};

// References taken and given back on one thread while another does the same.
constexpr int kCountRounds = 200000;
void CountUpAndDown(RefString* record) {
    for (int i = 0; i < kCountRounds; ++i) {
        record->AddRef();
        record->AddRef();
        RefString::Release(record);
        RefString::Release(record);
    }
}

TEST_F(TextCounts, OnlyTheMakerCountsPlainlyUntilTheRecordIsMarkedShared) {
    Held made{RefString::Create("counted here")};
    EXPECT_TRUE(made.record->OwnedHere());
    bool ownedThere = true;
    std::thread([&] { ownedThere = made.record->OwnedHere(); }).join();
    EXPECT_FALSE(ownedThere);
    made.record->MarkShared();
    EXPECT_FALSE(made.record->OwnedHere());
    made.record->AddRef();
    EXPECT_EQ(made.record->m_refCount.load(), 2);
    RefString::Release(made.record);
    EXPECT_EQ(made.record->m_refCount.load(), 1);
}

// A shared-table record (the table keeps a count on this thread) handed to a
// second thread: both count it at once, the second gives its reference back,
// and the counts left are exactly the table's and this thread's.
TEST_F(TextCounts, ATextMarkedSharedAndCountedOnTwoThreadsAtOnceKeepsItsCount) {
    static const char kText[] = "handed over";
    RefString* record = SharedText_Record(kText, std::strlen(kText));
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->m_refCount.load(), 2);  // the table's and ours
    record->MarkShared();
    record->AddRef();  // the other thread's reference, given with the record
    std::thread other([record] {
        CountUpAndDown(record);
        RefString::Release(record);
    });
    CountUpAndDown(record);
    other.join();
    EXPECT_EQ(record->m_refCount.load(), 2);
    EXPECT_STREQ(record->Text(), kText);
    EXPECT_EQ(SharedText_Record(kText, std::strlen(kText)), record) << "still the table's record";
    RefString::Release(record);
    RefString::Release(record);
    EXPECT_EQ(record->m_refCount.load(), 1);
}

// A thread that keeps its foreign releases (the collector thread) leaves the
// maker's unmarked records to the maker, even while the maker counts them
// plainly; a record marked shared it counts down itself.
TEST_F(TextCounts, AKeepingThreadLeavesTheMakersReleasesToTheMaker) {
    RefString* mine = RefString::Create("the maker's");
    RefString* shared = RefString::Create("marked shared");
    shared->MarkShared();
    mine->AddRef();
    shared->AddRef();
    ForeignTextReleases kept;
    std::thread keeper([&] {
        TextOwner_KeepForeignReleases(&kept);
        RefString::Release(mine);
        RefString::Release(shared);
        TextOwner_KeepForeignReleases(nullptr);
    });
    CountUpAndDown(mine);
    keeper.join();
    EXPECT_EQ(mine->m_refCount.load(), 2) << "not counted down on the keeping thread";
    EXPECT_EQ(shared->m_refCount.load(), 1);
    ASSERT_EQ(kept.count, 1);
    EXPECT_EQ(kept.records[0], mine);
    TextOwner_ReleaseKept(&kept);
    EXPECT_EQ(kept.count, 0);
    EXPECT_EQ(mine->m_refCount.load(), 1);
    EXPECT_STREQ(mine->Text(), "the maker's");
    TextOwner_FreeKept(&kept);
    RefString::Release(mine);
    RefString::Release(shared);
}

// A record handed over whole (its maker ended holding nothing) is counted by
// its new holder down to its freeing, and a record made on the new holder's
// thread stays that thread's own.
TEST_F(TextCounts, ARecordHandedOverWholeIsCountedByItsNewHolder) {
    RefString* record = nullptr;
    std::thread([&] { record = RefString::Create("moved"); }).join();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->OwnedHere());
    const int64_t held = BytesHeld();
    record->AddRef();
    RefString::Release(record);
    EXPECT_EQ(record->m_refCount.load(), 1);
    RefString::Release(record);
    EXPECT_LT(BytesHeld(), held) << "the last release freed the record";
}

}  // namespace
