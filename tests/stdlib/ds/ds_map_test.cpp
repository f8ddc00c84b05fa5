// Maps: bucket walk order, key identity, the checked set, marks, copies and
// the to-array builtins.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/object_base.h"
#include "tests/stdlib/ds/ds_fixture.h"

namespace {

using DsMapTest = DsTest;

TEST_F(DsMapTest, KeysAreWalkedInBucketOrder) {
    const CValue map = Call("ds_map_create");
    for (const char* key : {"a", "b", "c"}) Call("ds_map_add", {map, Text(key), 1.0});
    Call("ds_map_add", {map, 2.0, 1.0});
    std::vector<std::string> order;
    for (CValue key = Call("ds_map_find_first", {map}); !key.isUndefined(); key = Call("ds_map_find_next", {map, key})) {
        order.push_back(key.isString() ? key.text() : std::to_string(key.toInt()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"b", "2", "c", "a"}));
    EXPECT_EQ(std::string(Call("ds_map_find_last", {map}).text()), "a");
    EXPECT_EQ(Call("ds_map_find_previous", {map, Text("c")}).real(), 2);
}

// Mixed sets and deletes over a small and a large key space (a small index
// wrapping its probe runs, and one growing many times) agree with a plain
// model, and the walk visits every entry once in bucket order.
TEST_F(DsMapTest, LookupsAgreeWithAModelThroughGrowthAndDeletes) {
    for (const int keySpace : {40, 3000}) {
        CDS_Map map(64);
        std::map<int, double> model;
        std::mt19937 random(7);
        const auto key = [](int k) { return CValue(("k" + std::to_string(k)).c_str()); };
        for (int step = 0; step < 20000; ++step) {
            const int k = static_cast<int>(random() % static_cast<unsigned>(keySpace));
            const CValue name = key(k);
            if (random() % 3 == 2) {
                map.Delete(name.raw());
                model.erase(k);
            } else {
                const CValue value(static_cast<double>(step));
                map.Set(name.raw(), value.raw(), nullptr);
                model[k] = step;
            }
        }
        ASSERT_EQ(map.Size(), static_cast<int32_t>(model.size())) << keySpace;
        for (int k = 0; k < keySpace; ++k) {
            const DsMapNode* node = map.Find(key(k).raw());
            const auto expected = model.find(k);
            if (expected == model.end()) {
                EXPECT_EQ(node, nullptr) << k;
            } else {
                ASSERT_NE(node, nullptr) << k;
                EXPECT_EQ(node->value.real, expected->second) << k;
            }
        }
        size_t walked = 0;
        uint32_t bucket = 0;
        for (const DsMapNode* n = map.First(); n != nullptr; n = map.Next(n), ++walked) {
            EXPECT_GE(n->hash & 63, bucket);
            bucket = n->hash & 63;
        }
        EXPECT_EQ(walked, model.size()) << keySpace;
    }
}

// A lookup that keeps its entry, then a store, delete, repeat, clear or
// copy of the same key or another (an equal text in a record of its own, a
// number): every store lands where a fresh lookup would, oldest entry
// first, as a plain model says, through growth and deletes.
TEST_F(DsMapTest, StoresAfterAKeptLookupAgreeWithAModel) {
    CDS_Map map(16);
    CDS_Map other(16);
    std::map<int, std::vector<double>> model;  // each key's values, oldest first
    std::mt19937 random(11);
    const auto key = [](int k) { return CValue(("k" + std::to_string(k)).c_str()); };
    constexpr int kKeySpace = 300;
    for (int step = 0; step < 30000; ++step) {
        const int k = static_cast<int>(random() % kKeySpace);
        const int o = static_cast<int>(random() % kKeySpace);
        const CValue kept = key(k);
        const DsMapNode* found = map.FindAndKeep(kept.raw());
        ASSERT_EQ(found != nullptr, model.count(k) == 1) << step;
        if (found != nullptr) {
            ASSERT_EQ(found->value.real, model[k].front()) << step;
        }
        // The same text in another record, or another key.
        const int target = random() % 2 == 0 ? k : o;
        const CValue name = key(target);
        const CValue value(static_cast<double>(step));
        switch (random() % 8) {
            case 0: case 1: case 2:
                map.Set(name.raw(), value.raw(), nullptr);
                if (model[target].empty()) model[target].push_back(step); else model[target].front() = step;
                break;
            case 3:
                map.Replace(name.raw(), value.raw());
                if (model[target].empty()) model[target].push_back(step); else model[target].front() = step;
                break;
            case 4:
                map.Delete(name.raw());
                if (auto at = model.find(target); at != model.end()) {
                    at->second.erase(at->second.begin());
                    if (at->second.empty()) model.erase(at);
                }
                map.Set(kept.raw(), value.raw(), nullptr);
                if (model[k].empty()) model[k].push_back(step); else model[k].front() = step;
                break;
            case 5:
                map.AddDuplicate(name.raw(), value.raw());
                model[target].push_back(step);
                map.Set(kept.raw(), CValue(-1.0).raw(), nullptr);
                if (model[k].empty()) model[k].push_back(-1); else model[k].front() = -1;
                break;
            case 6:
                // A number key equal to no text.
                map.Set(CValue(double(target)).raw(), value.raw(), nullptr);
                break;
            default:
                if (random() % 64 != 0) break;
                if (random() % 2 == 0) {
                    map.Clear();
                    model.clear();
                } else {
                    other.Clear();
                    other.Set(name.raw(), value.raw(), nullptr);
                    map.CopyFrom(&other);
                    model.clear();
                    model[target].push_back(step);
                }
                map.Set(kept.raw(), value.raw(), nullptr);
                if (model[k].empty()) model[k].push_back(step); else model[k].front() = step;
                break;
        }
        int32_t entries = 0;
        for (const auto& [_, values] : model) entries += static_cast<int32_t>(values.size());
        for (int n = 0; n < kKeySpace; n += 37) {
            const DsMapNode* node = map.Find(key(n).raw());
            if (node != nullptr && RValue_Kind(&node->key) != VALUE_STRING) continue;
            const auto expected = model.find(n);
            ASSERT_EQ(node != nullptr, expected != model.end()) << step << " " << n;
            if (node != nullptr) {
                ASSERT_EQ(node->value.real, expected->second.front()) << step << " " << n;
            }
        }
        int32_t texts = 0;
        for (const DsMapNode* n = map.First(); n != nullptr; n = map.Next(n)) texts += RValue_Kind(&n->key) == VALUE_STRING;
        ASSERT_EQ(texts, entries) << step;
    }
}

// ds_map_find_value keeps its entry for the ds_map_set of the same key
// that follows; a delete or clear in between drops it.
TEST_F(DsMapTest, AFoundKeyStoredAgainAfterADeleteIsAddedAgain) {
    const CValue map = Call("ds_map_create");
    Call("ds_map_set", {map, Text("w"), 1.0});
    Call("ds_map_set", {map, Text("v"), 2.0});
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("w")}).real(), 1);
    Call("ds_map_set", {map, Text("w"), 3.0});
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("w")}).real(), 3);
    Call("ds_map_delete", {map, Text("w")});
    Call("ds_map_set", {map, Text("w"), 4.0});
    EXPECT_EQ(Call("ds_map_size", {map}).real(), 2);
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("w")}).real(), 4);
    Call("ds_map_clear", {map});
    Call("ds_map_set", {map, Text("w"), 5.0});
    EXPECT_EQ(Call("ds_map_size", {map}).real(), 1);
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("w")}).real(), 5);
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("v")}).isUndefined(), true);
}

// A kept entry deleted and its node taken again by a newer entry of the same
// text: the store after goes to the oldest entry, not to that node.
TEST_F(DsMapTest, AKeptEntryDeletedAndItsNodeReusedIsNotStoredInto) {
    CDS_Map map;
    const CValue w = Text("w");
    map.AddDuplicate(w.raw(), CValue(1.0).raw());
    map.AddDuplicate(w.raw(), CValue(2.0).raw());
    const DsMapNode* oldest = map.FindAndKeep(w.raw());
    ASSERT_NE(oldest, nullptr);
    map.Delete(w.raw());
    map.AddDuplicate(w.raw(), CValue(3.0).raw());  // takes the deleted node again
    map.Set(Text("w").raw(), CValue(4.0).raw(), nullptr);
    ASSERT_EQ(map.Size(), 2);
    EXPECT_EQ(map.Find(w.raw())->value.real, 4);
    map.Delete(w.raw());
    EXPECT_EQ(map.Find(w.raw())->value.real, 3);
}

// Replace adds an absent key as Add does (its hash, its place in the walk)
// and changes only the value of a present one; keys long and short, texts
// and numbers.
TEST_F(DsMapTest, ReplaceAddsAbsentKeysAsAddDoes) {
    CDS_Map replaced(16), added(16);
    std::vector<CValue> keys;
    for (int k = 0; k < 40; ++k) keys.emplace_back(std::string(size_t(k % 19), char('a' + k % 26)).append(std::to_string(k)).c_str());
    for (double d : {0.0, -0.0, 2.5, 1e300}) keys.emplace_back(d);
    for (size_t k = 0; k < keys.size(); ++k) {
        const CValue value{double(k)};
        EXPECT_FALSE(replaced.Replace(keys[k].raw(), value.raw())) << k;
        EXPECT_TRUE(added.Add(keys[k].raw(), value.raw())) << k;
    }
    for (size_t k = 0; k < keys.size(); k += 3) {
        const CValue value(100.0 + double(k));
        EXPECT_TRUE(replaced.Replace(keys[k].raw(), value.raw())) << k;
        const CValue same(100.0 + double(k));
        added.Set(keys[k].raw(), same.raw(), nullptr);
    }
    ASSERT_EQ(replaced.Size(), added.Size());
    const DsMapNode* a = added.First();
    for (const DsMapNode* r = replaced.First(); r != nullptr; r = replaced.Next(r), a = added.Next(a)) {
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(r->hash, DsMap_Hash(&r->key));
        EXPECT_EQ(r->hash, a->hash);
        EXPECT_EQ(r->value.real, a->value.real);
        EXPECT_EQ(replaced.Find(&r->key), r);
    }
    EXPECT_EQ(a, nullptr);
}

// Repeated keys stay found oldest first across growth and unrelated deletes,
// and each delete removes the oldest.
TEST_F(DsMapTest, RepeatedKeysAreFoundOldestFirst) {
    CDS_Map map;
    const CValue repeated = Text("again");
    const auto filler = [](int i) { return CValue(("f" + std::to_string(i)).c_str()); };
    const auto add = [&](double value) { map.AddDuplicate(repeated.raw(), CValue(value).raw()); };
    add(1);
    for (int i = 0; i < 500; ++i) map.Set(filler(i).raw(), CValue(double(i)).raw(), nullptr);
    add(2);
    for (int i = 0; i < 500; i += 2) map.Delete(filler(i).raw());
    add(3);
    for (int i = 500; i < 1500; ++i) map.Set(filler(i).raw(), CValue(double(i)).raw(), nullptr);
    for (const double oldest : {1.0, 2.0, 3.0}) {
        const DsMapNode* node = map.Find(repeated.raw());
        ASSERT_NE(node, nullptr) << oldest;
        EXPECT_EQ(node->value.real, oldest);
        map.Delete(repeated.raw());
    }
    EXPECT_EQ(map.Find(repeated.raw()), nullptr);
    EXPECT_EQ(map.Size(), 1250);
}

TEST_F(DsMapTest, OneBucketKeepsInsertionOrder) {
    const CValue map = Call("ds_map_create", {1.0});
    for (const char* key : {"a", "b", "c"}) Call("ds_map_add", {map, Text(key), 0.0});
    EXPECT_EQ(std::string(Call("ds_map_find_first", {map}).text()), "a");
    EXPECT_EQ(std::string(Call("ds_map_find_last", {map}).text()), "c");
}

TEST_F(DsMapTest, NumbersIntegersAndBooleansAreOneKey) {
    const CValue map = Call("ds_map_create");
    EXPECT_EQ(Call("ds_map_add", {map, 1.0, Text("first")}).real(), 1);
    CValue one32;
    RValue_InitInt32(one32.raw(), 1);
    EXPECT_EQ(Call("ds_map_add", {map, one32, Text("second")}).real(), 0);
    EXPECT_EQ(Call("ds_map_add", {map, true, Text("third")}).real(), 0);
    EXPECT_EQ(std::string(Call("ds_map_find_value", {map, true}).text()), "first");
}

TEST_F(DsMapTest, LookupHashesExactBitsWhileFindNextUsesTheEpsilon) {
    Call("ds_set_precision", {0.1});
    const CValue map = Call("ds_map_create", {1.0});
    Call("ds_map_add", {map, 1.0, 0.0});
    Call("ds_map_add", {map, 5.0, 0.0});
    EXPECT_EQ(Call("ds_map_exists", {map, 1.05}).real(), 0);
    EXPECT_EQ(Call("ds_map_find_next", {map, 1.05}).real(), 5);
}

TEST_F(DsMapTest, SetReportsIllegalKeysAndReturnsValues) {
    const CValue map = Call("ds_map_create");
    EXPECT_EQ(Call("ds_map_set_post", {map, Text("k"), 7.0}).real(), 7);
    EXPECT_EQ(Call("ds_map_set_post", {map, Text("k"), 8.0}).real(), 7);
    EXPECT_EQ(Call("ds_map_set_pre", {map, Text("k"), 9.0}).real(), 9);
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("k")}).real(), 9);
    CValue vector;
    vector.raw()->kind = VALUE_VEC3;
    EXPECT_EQ(ReportOf([&] { Call("ds_map_set", {map, vector, 1.0}); }), "Illegal key type for ds_map");
}

// A set of a present key stores the key given (its record, its kind); the
// same record given again keeps its count as it was.
TEST_F(DsMapTest, SetStoresTheKeyGivenAndTheSameRecordKeepsItsCount) {
    CDS_Map map;
    CValue key = Text("word");
    CValue value(1.0);
    map.Set(key.raw(), value.raw(), nullptr);
    const int32_t held = key.raw()->str->m_refCount.load();
    for (int i = 0; i < 3; ++i) map.Set(key.raw(), value.raw(), nullptr);
    EXPECT_EQ(key.raw()->str->m_refCount.load(), held);
    EXPECT_EQ(map.First()->key.str, key.raw()->str);
    const CValue other = Text("word");
    ASSERT_NE(other.raw()->str, key.raw()->str);
    map.Set(other.raw(), value.raw(), nullptr);
    EXPECT_EQ(map.First()->key.str, other.raw()->str);
    EXPECT_EQ(key.raw()->str->m_refCount.load(), held - 1);
    CValue one32;
    RValue_InitInt32(one32.raw(), 1);
    map.Set(CValue(1.0).raw(), value.raw(), nullptr);
    map.Set(one32.raw(), value.raw(), nullptr);
    EXPECT_EQ(map.Find(one32.raw())->key.kind, VALUE_INT32);
    EXPECT_EQ(map.Size(), 2);
}

TEST_F(DsMapTest, AbsentKeysAndEmptyMaps) {
    const CValue map = Call("ds_map_create");
    EXPECT_TRUE(Call("ds_map_find_first", {map}).isUndefined());
    EXPECT_TRUE(Call("ds_map_find_value", {map, Text("x")}).isUndefined());
    EXPECT_TRUE(Call("ds_map_is_map", {map, Text("x")}).isUndefined());
    EXPECT_EQ(Call("ds_map_replace", {map, Text("x"), 1.0}).real(), 0);
    EXPECT_EQ(Call("ds_map_replace", {map, Text("x"), 2.0}).real(), 1);
    Call("ds_map_add", {map, Text("only"), 1.0});
    Call("ds_map_delete", {map, Text("x")});
    EXPECT_EQ(std::string(Call("ds_map_find_first", {map}).text()), "only");
    EXPECT_EQ(std::string(Call("ds_map_find_last", {map}).text()), "only");
    EXPECT_TRUE(Call("ds_map_find_next", {map, Text("only")}).isUndefined());
}

TEST_F(DsMapTest, ReplaceMapChecksItsTarget) {
    const CValue map = Call("ds_map_create");
    const CValue list = Call("ds_list_create");
    struct Case {
        const char* builtin;
        CValue value;
        const char* error;
    } cases[] = {
        {"ds_map_replace_map", map, "Unable to use same map for replace"},
        {"ds_map_replace_map", CValue(9.0), "Invalid map index for value"},
        {"ds_map_replace_list", CValue(9.0), "Invalid list index for value"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportOf([&] { Call(c.builtin, {map, Text("k"), c.value}); }), c.error) << c.builtin;
        EXPECT_EQ(Call("ds_map_size", {map}).real(), 0) << c.builtin;
    }
    EXPECT_EQ(Call("ds_map_replace_list", {map, Text("k"), list}).real(), 0);
    EXPECT_TRUE(Call("ds_map_is_list", {map, Text("k")}).truth());
    EXPECT_FALSE(Call("ds_map_is_map", {map, Text("k")}).truth());
    EXPECT_EQ(Call("ds_map_find_value", {map, Text("k")}).kind(), VALUE_REAL);
}

TEST_F(DsMapTest, CopiesDoNotOwnTheStructuresTheOriginalMarks) {
    const CValue original = Call("ds_map_create"), copy = Call("ds_map_create");
    const CValue child = Call("ds_list_create");
    Call("ds_map_add_list", {original, Text("child"), child});
    Call("ds_map_copy", {copy, original});
    EXPECT_FALSE(Call("ds_map_is_list", {copy, Text("child")}).truth());
    EXPECT_EQ(Call("ds_map_find_value", {copy, Text("child")}).real(), IndexOf(child));
    Call("ds_map_destroy", {original});
    EXPECT_FALSE(DS_Exists(DS_KIND_LIST, IndexOf(child)));
    // A new list takes the freed index; destroying the copy leaves it alone.
    const CValue reused = Call("ds_list_create");
    EXPECT_EQ(IndexOf(reused), IndexOf(child));
    Call("ds_map_destroy", {copy});
    EXPECT_TRUE(DS_Exists(DS_KIND_LIST, IndexOf(reused)));
}

// A destroyed map is kept emptied for the next ds_map_create: the new map
// holds nothing of the old one (entries, marked structures, collector proxy)
// and walks like a map made afresh. A map grown large is not kept.
TEST_F(DsMapTest, ADestroyedMapsStorageMakesTheNextMapAsNew) {
    const CValue old = Call("ds_map_create");
    const CValue child = Call("ds_list_create");
    for (int i = 0; i < 12; ++i) Call("ds_map_add", {old, Text(("k" + std::to_string(i)).c_str()), double(i)});
    Call("ds_map_add_list", {old, Text("child"), child});
    Call("ds_map_add", {old, Text("struct"), CValue::Object(ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false))});
    CDS_Map* storage = DsMap_Get(IndexOf(old));
    ASSERT_NE(storage->m_proxy, nullptr);
    Call("ds_map_destroy", {old});
    EXPECT_FALSE(DS_Exists(DS_KIND_LIST, IndexOf(child)));

    const CValue map = Call("ds_map_create");
    EXPECT_EQ(IndexOf(map), IndexOf(old));
    ASSERT_EQ(DsMap_Get(IndexOf(map)), storage) << "the destroyed map's storage is reused";
    EXPECT_EQ(storage->m_proxy, nullptr);
    EXPECT_EQ(Call("ds_map_size", {map}).real(), 0);
    EXPECT_TRUE(Call("ds_map_find_first", {map}).isUndefined());
    EXPECT_TRUE(Call("ds_map_find_value", {map, Text("k3")}).isUndefined());
    for (const char* key : {"a", "b", "c"}) Call("ds_map_add", {map, Text(key), 1.0});
    Call("ds_map_add", {map, 2.0, 1.0});
    std::vector<std::string> order;
    for (CValue key = Call("ds_map_find_first", {map}); !key.isUndefined(); key = Call("ds_map_find_next", {map, key}))
        order.push_back(key.isString() ? key.text() : std::to_string(key.toInt()));
    EXPECT_EQ(order, (std::vector<std::string>{"b", "2", "c", "a"}));
    for (int i = 0; i < 40; ++i) Call("ds_map_add", {map, double(100 + i), double(i)});  // past the first node block
    EXPECT_EQ(Call("ds_map_find_value", {map, 139.0}).real(), 39);
    EXPECT_EQ(Call("ds_map_size", {map}).real(), 44);

    // 44 entries grew the index past what a kept map may bring along.
    const size_t kept = DS_SpareMaps().count;
    Call("ds_map_destroy", {map});
    EXPECT_EQ(DS_SpareMaps().count, kept);
}

// Keys the engine names (the fields of an event's map) share one text record.
TEST_F(DsMapTest, KeysNamedByTheEngineShareOneRecord) {
    CDS_Map first, second;
    ASSERT_TRUE(first.AddByName("sound_id", 4, nullptr));
    ASSERT_TRUE(second.AddByName("sound_id", 5, nullptr));
    ASSERT_FALSE(second.AddByName("sound_id", 6, nullptr));
    EXPECT_EQ(first.First()->key.str, second.First()->key.str);
    EXPECT_STREQ(RValue_GetStringOrNull(&second.First()->key), "sound_id");
    EXPECT_EQ(second.FindText("sound_id")->value.real, 5);
}

// So do the short texts of their values (an address); a long text gets a
// record of its own.
TEST_F(DsMapTest, ShortTextValuesNamedByTheEngineShareOneRecord) {
    const std::string longText(100, 'x');
    CDS_Map first, second;
    ASSERT_TRUE(first.AddByName("ip", 0, "127.0.0.1"));
    ASSERT_TRUE(second.AddByName("ip", 0, "127.0.0.1"));
    ASSERT_TRUE(first.AddByName("result", 0, longText.c_str()));
    ASSERT_TRUE(second.AddByName("result", 0, longText.c_str()));
    EXPECT_EQ(first.FindText("ip")->value.str, second.FindText("ip")->value.str);
    EXPECT_STREQ(RValue_GetStringOrNull(&second.FindText("ip")->value), "127.0.0.1");
    EXPECT_NE(first.FindText("result")->value.str, second.FindText("result")->value.str);
    EXPECT_EQ(RValue_GetStringOrNull(&second.FindText("result")->value), longText);
}

// A cleared map is empty in every bucket, whether it held a few entries (the
// buckets of its nodes emptied one by one) or many (every bucket walked),
// deleted ones among them; the next entries are all it holds.
TEST_F(DsMapTest, AClearedMapHoldsOnlyTheEntriesAddedAfter) {
    for (const int count : {1, 6, 40, 200}) {
        SCOPED_TRACE(count);
        CDS_Map map;
        for (int i = 0; i < count; ++i) {
            const CValue key = Text(("old" + std::to_string(i)).c_str());
            const CValue value{double(i)};
            map.Add(key.raw(), value.raw());
            const CValue number(double(1000 + i));
            map.Add(number.raw(), value.raw());
        }
        for (int i = 0; i < count; i += 3) {
            const CValue key = Text(("old" + std::to_string(i)).c_str());
            map.Delete(key.raw());
        }
        map.Clear();
        EXPECT_EQ(map.Size(), 0);
        EXPECT_EQ(map.First(), nullptr);
        EXPECT_EQ(map.FindText("old1"), nullptr);
        for (const char* key : {"n1", "n2", "n3"}) map.AddByName(key, 1, nullptr);
        std::vector<std::string> walked;
        for (DsMapNode* n = map.First(); n != nullptr; n = map.Next(n)) walked.push_back(RValue_GetStringOrNull(&n->key));
        std::sort(walked.begin(), walked.end());
        EXPECT_EQ(walked, (std::vector<std::string>{"n1", "n2", "n3"}));
    }
}

TEST_F(DsMapTest, KeysAndValuesToArrays) {
    const CValue map = Call("ds_map_create", {1.0});
    Call("ds_map_add", {map, Text("a"), 1.0});
    Call("ds_map_add", {map, Text("b"), 2.0});
    const CValue keys = Call("ds_map_keys_to_array", {map});
    ASSERT_TRUE(keys.isArray());
    EXPECT_EQ(keys.length(), 2);
    EXPECT_EQ(std::string(keys[1].text()), "b");
    const CValue values = Call("ds_map_values_to_array", {map, keys});
    EXPECT_EQ(values.length(), 4);
    EXPECT_EQ(values[3].real(), 2);
    CValue result;
    EXPECT_EQ(ReportOf([&] { result = Call("ds_map_keys_to_array", {map, Text("x")}); }), "expected array got string\n");
    EXPECT_TRUE(result.isUndefined());
}

}  // namespace
