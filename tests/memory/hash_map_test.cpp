// CHashMap and the hash functions.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/memory/allocation_count.h"
#include "engine/memory/hash_map.h"

namespace {

struct MurmurCase {
    const char* text;
    uint32_t seed;
    uint32_t expected;
};

TEST(HashTest, MurmurHash3MatchesPublishedValues) {
    const MurmurCase cases[] = {
        {"", 0, 0x00000000u},
        {"", 1, 0x514E28B7u},
        {"abc", 0, 0xB3DD93FAu},
        {"Hello, world!", 1234, 0xFAF6CDB3u},
        {"The quick brown fox jumps over the lazy dog", 0, 0x2E4FF723u},
    };
    for (const MurmurCase& c : cases)
        EXPECT_EQ(MurmurHash3_x86_32(c.text, std::strlen(c.text), c.seed), c.expected) << '"' << c.text << '"';
}

TEST(HashTest, KeyHashesFollowTheirFormulas) {
    EXPECT_EQ(Hash_Int(0), 1u);
    EXPECT_EQ(Hash_Int(1), 0x9E3779B2u);
    EXPECT_EQ(Hash_Int(-1), 0x61C88650u);  // wraps around
    EXPECT_EQ(Hash_Pointer(reinterpret_cast<void*>(0x1000)), (0x1000u >> 6) * 7u + 1u);
    EXPECT_EQ(Hash_String("abc"), 0xB3DD93FAu);
    EXPECT_EQ(Hash_String(nullptr), Hash_String(""));
    EXPECT_TRUE(String_Equal("abc", std::string("abc").c_str()));
    EXPECT_FALSE(String_Equal("abc", "abd"));
    EXPECT_FALSE(String_Equal("abc", nullptr));
    EXPECT_TRUE(String_Equal(nullptr, nullptr));
}

struct HookLog {
    static inline std::vector<std::pair<int32_t, int32_t>> seen;  // key, value
    static void Hook(int32_t key, CTokenMap::Element* e) { seen.emplace_back(key, e->v); }
};

class HashMapTest : public ::testing::Test {
protected:
    void SetUp() override { HookLog::seen.clear(); }
};

TEST_F(HashMapTest, DoublesOnTheSixthInsertIntoCapacityEight) {
    CTokenMap map(8);
    EXPECT_EQ(map.GrowLimit(), 4);
    for (int32_t k = 0; k < 5; ++k) map.Insert(k, k * 10);
    EXPECT_EQ(map.Capacity(), 8);
    map.Insert(5, 50);
    EXPECT_EQ(map.Capacity(), 16);
    EXPECT_EQ(map.GrowLimit(), 9);
    EXPECT_EQ(map.Count(), 6);
    for (int32_t k = 0; k < 6; ++k) {
        ASSERT_NE(map.Find(k), nullptr) << k;
        EXPECT_EQ(map.Find(k)->v, k * 10);
    }
}

TEST_F(HashMapTest, ReinsertReplacesValueAfterTheHookSawTheOldOne) {
    CTokenMap map(8, &HookLog::Hook);
    map.Insert(7, 1);
    map.Insert(7, 2);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map.Find(7)->v, 2);
    ASSERT_EQ(HookLog::seen.size(), 1u);
    EXPECT_EQ(HookLog::seen[0], std::make_pair(7, 1));
}

TEST_F(HashMapTest, RemoveKeepsEveryOtherKeyFindable) {
    CTokenMap map(8, &HookLog::Hook);
    for (int32_t k = 0; k < 200; ++k) map.Insert(k * 37, k);
    for (int32_t k = 0; k < 200; k += 3) EXPECT_TRUE(map.Remove(k * 37));
    EXPECT_FALSE(map.Remove(5));  // never present
    EXPECT_EQ(HookLog::seen.size(), 67u);
    EXPECT_EQ(map.Count(), 133);
    for (int32_t k = 0; k < 200; ++k) {
        const auto* e = map.Find(k * 37);
        if (k % 3 == 0) {
            EXPECT_EQ(e, nullptr) << k;
        } else {
            ASSERT_NE(e, nullptr) << k;
            EXPECT_EQ(e->v, k);
        }
    }
}

// A hint is only where to look first: a stale one (the map grown, keys
// removed, another map's) still gives the key's value or none, and the hint
// is moved to where the key lies; maps filled alike share their hints.
TEST_F(HashMapTest, FindValueNearGivesWhatFindGivesWhateverTheHint) {
    CTokenMap map(8), same(8);
    for (int32_t k = 0; k < 40; ++k) {
        map.Insert(k * 7, k);
        same.Insert(k * 7, k);
    }
    uint32_t hint = 0xFFFFFFFFu;
    ASSERT_NE(map.FindValueNear(21, &hint), nullptr);
    EXPECT_EQ(*map.FindValueNear(21, &hint), 3);
    EXPECT_EQ(map.ValueAtEntry(21, hint), map.FindValue(21));
    EXPECT_EQ(*same.ValueAtEntry(21, hint), 3) << "filled in the same order: the same entry";
    EXPECT_EQ(map.ValueAtEntry(28, hint), nullptr) << "another key's entry";
    for (int32_t k = 0; k < 40; k += 2) ASSERT_TRUE(map.Remove(k * 7));
    for (int32_t k = 100; k < 300; ++k) map.Insert(k * 7, k);
    for (int32_t k = 0; k < 300; ++k) {
        uint32_t stale = hint;
        int32_t* found = map.FindValueNear(k * 7, &stale);
        int32_t* wanted = map.FindValue(k * 7);
        EXPECT_EQ(found, wanted) << k;
        if (wanted != nullptr) {
            EXPECT_EQ(map.ValueAtEntry(k * 7, stale), wanted) << k;
        }
    }
    uint32_t kept = hint;
    EXPECT_EQ(map.FindValueNear(5, &kept), nullptr);
    EXPECT_EQ(kept, hint) << "a key not found leaves the hint";
    CTokenMap empty(8);
    EXPECT_EQ(empty.ValueAtEntry(0, 0), nullptr);
}

// The one non-negative key whose 31-bit hash is 0, which would read as an empty entry.
int32_t KeyWithZeroHash() {
    uint32_t inverse = 0x9E3779B1u;  // Newton's iteration for the inverse mod 2^32
    for (int i = 0; i < 5; ++i) inverse *= 2u - 0x9E3779B1u * inverse;
    return static_cast<int32_t>((0xFFFFFFFFu * inverse) & 0x7FFFFFFFu);
}

TEST_F(HashMapTest, IntegerKeysThatShareOrZeroTheirHashStayDistinct) {
    const int32_t zeroKey = KeyWithZeroHash();
    ASSERT_EQ(Hash_Int(zeroKey) & 0x7FFFFFFFu, 0u);
    CTokenMap map(8);
    map.Insert(zeroKey, 1);
    map.Insert(-1, 2);  // same 31-bit hash as 0x7FFFFFFF
    map.Insert(0x7FFFFFFF, 3);
    ASSERT_NE(map.Find(zeroKey), nullptr);
    EXPECT_EQ(map.Find(zeroKey)->v, 1);
    EXPECT_EQ(map.Find(-1)->v, 2);
    EXPECT_EQ(map.Find(0x7FFFFFFF)->v, 3);
    EXPECT_EQ(map.Count(), 3);
    EXPECT_TRUE(map.Remove(-1));
    EXPECT_EQ(map.Find(-1), nullptr);
    EXPECT_EQ(map.Find(0x7FFFFFFF)->v, 3);
}

TEST_F(HashMapTest, MatchesStdUnorderedMapUnderRandomWork) {
    std::mt19937 rng(12345);
    CTokenMap map(4);
    std::unordered_map<int32_t, int32_t> reference;
    for (int step = 0; step < 20000; ++step) {
        const int32_t key = static_cast<int32_t>(rng() % 512) - 100;
        if (rng() % 3 == 0) {
            EXPECT_EQ(map.Remove(key), reference.erase(key) == 1);
        } else {
            map.Insert(key, step);
            reference[key] = step;
        }
        if (step % 1000 == 0) map.Shrink();
    }
    EXPECT_EQ(map.Count(), static_cast<int32_t>(reference.size()));
    for (int32_t key = -100; key < 412; ++key) {
        auto it = reference.find(key);
        const auto* e = map.Find(key);
        if (it == reference.end()) {
            EXPECT_EQ(e, nullptr) << key;
        } else {
            ASSERT_NE(e, nullptr) << key;
            EXPECT_EQ(e->v, it->second);
        }
    }
    EXPECT_LE(map.Count(), map.GrowLimit() + 1);
}

// Removing an entry Find gave leaves the map, entry for entry, as removing
// its key does (the shift of the run after it included), and the hook sees
// it once: mixed keys, keys sharing one home and runs wrapping past the end.
TEST_F(HashMapTest, RemovingAFoundEntryLeavesTheMapAsRemovingItsKey) {
    using SequentialMap = CHashMap<int32_t, int32_t, CHashSequentialIntKey>;
    struct Case {
        const char* name;
        int32_t spread;  // as in the test below: keys a multiple of it apart, negative from the end
    };
    for (const Case& c : {Case{"mixed keys", 1}, Case{"keys sharing homes", 64}, Case{"keys at the end", -1}}) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(static_cast<uint32_t>(c.spread + 99));
        SequentialMap byKey(8), byEntry(8);
        auto key = [&c](int32_t draw) { return c.spread < 0 ? 4096 - 1 - draw : draw * c.spread; };
        for (int32_t i = 0; i < 40; ++i) {
            byKey.Insert(key(i), i);
            byEntry.Insert(key(i), i);
        }
        std::vector<std::pair<int32_t, int32_t>> hooked;
        static std::vector<std::pair<int32_t, int32_t>>* seen = nullptr;
        seen = &hooked;
        byEntry.SetDeleteHook([](int32_t k, SequentialMap::Element* e) { seen->emplace_back(k, e->v); });
        for (int32_t step = 0; step < 30; ++step) {
            const int32_t k = key(static_cast<int32_t>(rng() % 40));
            SequentialMap::Element* found = byEntry.Find(k);
            ASSERT_EQ(found != nullptr, byKey.Remove(k)) << step;
            if (!found) continue;
            const int32_t value = found->v;
            hooked.clear();
            byEntry.RemoveEntry(found);
            EXPECT_EQ(hooked, (std::vector<std::pair<int32_t, int32_t>>{{k, value}})) << step;
            ASSERT_EQ(byKey.Count(), byEntry.Count()) << step;
            for (int32_t i = 0; i < byKey.Capacity(); ++i) {
                const auto& a = byKey.Entries()[i];
                const auto& b = byEntry.Entries()[i];
                ASSERT_EQ(a.hash, b.hash) << step << " @" << i;
                if (a.hash != 0) {
                    ASSERT_EQ(a.k, b.k) << step << " @" << i;
                }
            }
            EXPECT_EQ(byEntry.Find(k), nullptr);
        }
    }
}

// Keys that hash to themselves: runs in sequence, keys that all land on one
// entry (a multiple of the capacity apart), and the keys whose 31-bit hash
// is 0 or equal, each inserted, thinned out and looked up against a reference.
TEST_F(HashMapTest, SequentialKeysStayFindableWhateverTheirSpacing) {
    struct Pattern {
        const char* name;
        int32_t first;
        int32_t step;
        int32_t count;
    };
    const Pattern patterns[] = {
        {"ids in sequence", 100001, 1, 5000},
        {"one entry apart by the capacity", 100000, 1024, 300},
        {"a hash of zero", 0, 0x40000000, 2},
        {"the highest keys", INT32_MAX - 40, 1, 41},
    };
    for (const Pattern& p : patterns) {
        CHashMap<int32_t, int32_t, CHashSequentialIntKey> map;
        std::unordered_map<int32_t, int32_t> reference;
        std::vector<int32_t> keys;
        for (int32_t i = 0; i < p.count; ++i) keys.push_back(static_cast<int32_t>(int64_t{p.first} + int64_t{i} * p.step));
        keys.push_back(static_cast<int32_t>(0x80000000u));  // the same 31-bit hash as 0
        for (size_t i = 0; i < keys.size(); ++i) {
            ASSERT_TRUE(map.Insert(keys[i], static_cast<int32_t>(i))) << p.name;
            reference[keys[i]] = static_cast<int32_t>(i);
        }
        for (size_t i = 0; i < keys.size(); i += 3) {
            EXPECT_TRUE(map.Remove(keys[i])) << p.name << " " << keys[i];
            reference.erase(keys[i]);
        }
        EXPECT_EQ(map.Count(), static_cast<int32_t>(reference.size())) << p.name;
        for (int32_t key : keys) {
            const auto* e = map.Find(key);
            const auto it = reference.find(key);
            if (it == reference.end()) {
                EXPECT_EQ(e, nullptr) << p.name << " " << key;
            } else {
                ASSERT_NE(e, nullptr) << p.name << " " << key;
                EXPECT_EQ(e->v, it->second) << p.name;
            }
        }
        EXPECT_EQ(map.Find(p.first - 1), nullptr) << p.name;
    }
}

TEST_F(HashMapTest, ShrinkMovesEntriesWithoutCallingTheHook) {
    CTokenMap map(8, &HookLog::Hook);
    for (int32_t k = 0; k < 100; ++k) map.Insert(k, k);
    for (int32_t k = 3; k < 100; ++k) map.Remove(k);
    HookLog::seen.clear();
    ASSERT_TRUE(map.Shrink());
    EXPECT_EQ(map.Capacity(), 8);
    EXPECT_TRUE(HookLog::seen.empty());
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(map.Find(k)->v, k);
    EXPECT_FALSE(map.Shrink());  // already as small as it gets
}

TEST_F(HashMapTest, ClearShowsEveryEntryToTheHook) {
    CTokenMap map(8, &HookLog::Hook);
    for (int32_t k = 0; k < 10; ++k) map.Insert(k, k + 100);
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(HookLog::seen.size(), 10u);
    EXPECT_EQ(map.Find(3), nullptr);
    map.Insert(3, 4);
    EXPECT_EQ(map.Find(3)->v, 4);
}

TEST_F(HashMapTest, AnUninitialisedMapFindsNothingAndStartsOnInsert) {
    CTokenMap map;
    EXPECT_EQ(map.Find(1), nullptr);
    EXPECT_FALSE(map.Remove(1));
    map.Insert(1, 2);
    EXPECT_EQ(map.Capacity(), CTokenMap::kDefaultCapacity);
    EXPECT_EQ(*map.FindValue(1), 2);
}

TEST_F(HashMapTest, TextKeysCompareByContentPointerKeysByIdentity) {
    CTextHashMap<int> names(8);
    std::string a = "speed", b = "speed";
    names.Insert(a.c_str(), 1);
    names.Insert(b.c_str(), 2);  // same text: replaces
    EXPECT_EQ(names.Count(), 1);
    EXPECT_EQ(names.Find("speed")->v, 2);
    EXPECT_EQ(names.Find("sped"), nullptr);

    int x = 0, y = 0;
    CPtrHashMap<int> objects(8);
    objects.Insert(&x, &y);
    EXPECT_EQ(objects.Find(&x)->v, &y);
    EXPECT_EQ(objects.Find(&y), nullptr);
    EXPECT_TRUE(objects.Remove(&x));
    EXPECT_EQ(objects.Count(), 0);
}

// FindOrInsert answers a present key with its entry and places an absent
// one exactly where Find followed by Insert would: every entry of the two
// maps stays the same, through growth (within set-aside storage too),
// removals, keys that wrap past the table's end and keys that share a home.
TEST_F(HashMapTest, FindOrInsertPlacesEveryEntryAsFindThenInsert) {
    using SequentialMap = CHashMap<int32_t, int32_t, CHashSequentialIntKey>;
    struct Case {
        const char* name;
        int32_t storage;   // 0: a plain map
        int32_t keyRange;  // keys drawn from 0..keyRange-1, times `spread`
        int32_t spread;    // keys a multiple of the capacity apart share a home
        int32_t steps;
    };
    const Case cases[] = {
        {"mixed keys", 0, 300, 1, 4000},
        {"keys sharing homes", 0, 40, 64, 2000},
        {"keys at the table's end", 0, 24, -1, 1500},
        {"storage set aside", 256, 200, 1, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(static_cast<uint32_t>(c.keyRange * 7 + c.steps));
        SequentialMap viaBoth(8);
        SequentialMap viaOne(8);
        if (c.storage > 0) {
            ASSERT_TRUE(viaBoth.Init(8, c.storage));
            ASSERT_TRUE(viaOne.Init(8, c.storage));
        }
        for (int32_t step = 0; step < c.steps; ++step) {
            const int32_t draw = static_cast<int32_t>(rng() % static_cast<uint32_t>(c.keyRange));
            // A negative spread counts down from a power of two, so the keys
            // sit at the end of any table and their runs wrap to its start.
            const int32_t key = c.spread < 0 ? 4096 - 1 - draw : draw * c.spread;
            if (step > c.steps / 3 && rng() % 4 == 0) {
                ASSERT_EQ(viaBoth.Remove(key), viaOne.Remove(key)) << step;
                continue;
            }
            const int32_t* found = viaBoth.FindValue(key);
            const int32_t expected = found ? *found : step;
            if (!found) viaBoth.Insert(key, step);
            bool inserted = true;
            int32_t* value = viaOne.FindOrInsert(key, step, &inserted);
            ASSERT_NE(value, nullptr) << step;
            EXPECT_EQ(inserted, found == nullptr) << step;
            EXPECT_EQ(*value, expected) << step;
            EXPECT_EQ(value, viaOne.FindValue(key)) << "the answer is the key's entry";
            ASSERT_EQ(viaBoth.Capacity(), viaOne.Capacity()) << step;
            ASSERT_EQ(viaBoth.Count(), viaOne.Count()) << step;
            for (int32_t i = 0; i < viaBoth.Capacity(); ++i) {
                const auto& a = viaBoth.Entries()[i];
                const auto& b = viaOne.Entries()[i];
                ASSERT_EQ(a.hash, b.hash) << step << " @" << i;
                if (a.hash != 0) { ASSERT_EQ(a.k, b.k) << step << " @" << i; }
                if (a.hash != 0) { ASSERT_EQ(a.v, b.v) << step << " @" << i; }
            }
        }
    }
    CTokenMap empty;
    bool inserted = false;
    ASSERT_NE(empty.FindOrInsert(3, 30, &inserted), nullptr) << "an uninitialised map starts on the first one";
    EXPECT_TRUE(inserted);
    EXPECT_EQ(*empty.FindValue(3), 30);
}

// A map made with storage set aside must be, entry for entry, the map made
// without it: same capacity, same entries at the same places (so the same
// walk order), through growth inside the block, growth past it, removals,
// replacement, Clear and Shrink, with both gathering paths (up to
// kGatherOnStack entries on the stack, more on the heap: the storage of
// 4096). So must a map that adopted a
// block another map surrendered, left full of that map's entries.
TEST_F(HashMapTest, StorageSetAsideKeepsEveryPlacementOfAPlainMap) {
    struct Case {
        int32_t storage;
        int32_t keyRange;
        int32_t steps;
    };
    const Case cases[] = {{8, 16, 300}, {256, 200, 3000}, {512, 700, 6000}, {64, 2000, 6000}, {1024, 3000, 12000},
                          {4096, 5000, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storage);
        std::mt19937 rng(static_cast<uint32_t>(c.storage * 31 + c.keyRange));
        CTokenMap plain(8);
        CTokenMap reserved;
        ASSERT_TRUE(reserved.Init(8, c.storage));
        EXPECT_EQ(reserved.Capacity(), 8);
        EXPECT_EQ(reserved.StorageCapacity(), c.storage);
        // The block of a map that grew to fill its storage, taken over with
        // only its first 8 entries cleared.
        CTokenMap before;
        ASSERT_TRUE(before.Init(8, c.storage));
        for (int32_t k = 0; before.Capacity() < c.storage || before.Count() < before.GrowLimit(); ++k)
            before.Insert(k * 13 + 5, -k);
        int32_t storage = 0;
        CTokenMap::Element* block = before.Surrender(&storage);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(storage, c.storage);
        EXPECT_EQ(before.Count(), 0);
        EXPECT_EQ(before.Find(5), nullptr) << "the surrendering map is left empty";
        std::memset(static_cast<void*>(block), 0, sizeof(CTokenMap::Element) * 8);
        CTokenMap adopted;
        adopted.Adopt(block, 8, storage);
        int32_t lastCapacity = plain.Capacity();
        for (int32_t step = 0; step < c.steps; ++step) {
            const int32_t key = static_cast<int32_t>(rng() % static_cast<uint32_t>(c.keyRange));
            const uint32_t op = rng() % 16;
            // Grow for the first half, then mix removals in.
            if (step > c.steps / 2 && op < 5) {
                EXPECT_EQ(plain.Remove(key), reserved.Remove(key));
                adopted.Remove(key);
            } else if (op == 5 && step % 97 == 0) {
                plain.Clear();
                reserved.Clear();
                adopted.Clear();
            } else {
                plain.Insert(key, step);
                reserved.Insert(key, step);
                adopted.Insert(key, step);
            }
            const bool grew = plain.Capacity() != lastCapacity;
            lastCapacity = plain.Capacity();
            ASSERT_EQ(plain.Capacity(), reserved.Capacity()) << step;
            ASSERT_EQ(plain.Count(), reserved.Count()) << step;
            ASSERT_EQ(plain.Capacity(), adopted.Capacity()) << step;
            ASSERT_EQ(plain.Count(), adopted.Count()) << step;
            ASSERT_GE(reserved.StorageCapacity(), reserved.Capacity());
            // Every entry right after a rebuild, else now and then.
            if (!grew && step % 61 != 0) continue;
            for (int32_t i = 0; i < plain.Capacity(); ++i) {
                const auto& a = plain.Entries()[i];
                for (const CTokenMap* other : {&reserved, &adopted}) {
                    const auto& b = other->Entries()[i];
                    ASSERT_EQ(a.hash, b.hash) << step << " @" << i;
                    if (a.hash != 0) {
                        ASSERT_EQ(a.k, b.k) << step << " @" << i;
                        ASSERT_EQ(a.v, b.v) << step << " @" << i;
                    }
                }
            }
        }
        for (int32_t key = 0; key < c.keyRange; ++key)
            ASSERT_EQ(plain.FindValue(key) != nullptr, adopted.FindValue(key) != nullptr) << key;
        EXPECT_EQ(plain.Shrink(), reserved.Shrink());
        ASSERT_EQ(plain.Capacity(), reserved.Capacity());
        EXPECT_EQ(reserved.StorageCapacity(), reserved.Capacity());  // a shrunk map gives the block back
        for (int32_t i = 0; i < plain.Capacity(); ++i) ASSERT_EQ(plain.Entries()[i].hash, reserved.Entries()[i].hash);
    }
}

// CapacityAfter names the capacity growth from the default reaches, and a
// map given that much storage reaches it within its block: with no
// allocation at all up to StorageGatheredOnStack (every rebuild gathers its
// entries on the stack), with only a passing one past that.
TEST_F(HashMapTest, GrowthIntoStorageSetAsideStaysInTheBlock) {
    EXPECT_EQ(CTokenMap::StorageGatheredOnStack(), 1024);
    EXPECT_EQ((CHashMap<int32_t, void*>::StorageGatheredOnStack()), 1024);
    for (int32_t count = 0; count <= 1400; count += (count < 40 ? 1 : 37)) {
        SCOPED_TRACE(count);
        CTokenMap plain(CTokenMap::kDefaultCapacity);
        for (int32_t k = 0; k < count; ++k) plain.Insert(k * 7 - 50, k);
        EXPECT_EQ(CTokenMap::CapacityAfter(count), plain.Capacity());

        CTokenMap reserved;
        ASSERT_TRUE(reserved.Init(CTokenMap::kDefaultCapacity, CTokenMap::CapacityAfter(count)));
        const CTokenMap::Element* block = reserved.Entries();
        const int64_t before = MemoryManager_AllocationCount();
        for (int32_t k = 0; k < count; ++k) reserved.Insert(k * 7 - 50, k);
        if (plain.Capacity() <= CTokenMap::StorageGatheredOnStack()) {
            EXPECT_EQ(MemoryManager_AllocationCount() - before, 0);
        }
        EXPECT_EQ(reserved.Entries(), block);
        EXPECT_EQ(reserved.Capacity(), plain.Capacity());
        EXPECT_EQ(reserved.StorageCapacity(), plain.Capacity());
    }
}

}  // namespace
