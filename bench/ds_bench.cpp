// Data-structure and JSON benchmarks, each beside the standard-library or
// json-c baseline doing the same work: map set/get of 100,000 string and
// number keys, list append and indexed read of 1,000,000 numbers, and the
// parse of a 10 MB JSON document into script values (and the conversion of
// the parsed document alone).
#include <benchmark/benchmark.h>

#include "bench/bench_size.h"

#include <json-c/json.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/json_convert.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

constexpr int kMapKeys = 100000;
constexpr int kListItems = 1000000;

std::vector<std::string> KeyTexts() {
    std::vector<std::string> keys;
    for (int i = 0; i < kMapKeys; ++i) keys.push_back("key_" + std::to_string(i * 7919));
    return keys;
}

void BM_DsMapStringKeys(benchmark::State& state) {
    const std::vector<std::string> texts = KeyTexts();
    std::vector<RValue> keys(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        RValue_InitUndefined(&keys[i]);
        RValue_SetString(&keys[i], texts[i].c_str());
    }
    for (auto _ : state) {
        CDS_Map map;
        RValue value;
        for (int i = 0; i < kMapKeys; ++i) {
            RValue_InitReal(&value, i);
            map.Set(&keys[i], &value, nullptr);
        }
        double sum = 0;
        for (int i = 0; i < kMapKeys; ++i) sum += map.Find(&keys[i])->value.real;
        benchmark::DoNotOptimize(sum);
    }
    for (RValue& key : keys) RValue_FreeIfNeeded(&key);
}
BENCHMARK(BM_DsMapStringKeys)->Unit(benchmark::kMillisecond);

void BM_StdMapStringKeys(benchmark::State& state) {
    const std::vector<std::string> keys = KeyTexts();
    for (auto _ : state) {
        std::unordered_map<std::string, RValue> map;
        RValue value;
        for (int i = 0; i < kMapKeys; ++i) {
            RValue_InitReal(&value, i);
            map[keys[i]] = value;
        }
        double sum = 0;
        for (int i = 0; i < kMapKeys; ++i) sum += map.find(keys[i])->second.real;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StdMapStringKeys)->Unit(benchmark::kMillisecond);

void BM_DsMapNumberKeys(benchmark::State& state) {
    for (auto _ : state) {
        CDS_Map map;
        RValue key, value;
        for (int i = 0; i < kMapKeys; ++i) {
            RValue_InitReal(&key, i * 3.5);
            RValue_InitReal(&value, i);
            map.Set(&key, &value, nullptr);
        }
        double sum = 0;
        for (int i = 0; i < kMapKeys; ++i) {
            RValue_InitReal(&key, i * 3.5);
            sum += map.Find(&key)->value.real;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DsMapNumberKeys)->Unit(benchmark::kMillisecond);

// The baseline keys numbers by their text, as the string-keyed map would.
void BM_StdMapNumberKeys(benchmark::State& state) {
    for (auto _ : state) {
        std::unordered_map<std::string, RValue> map;
        RValue value;
        for (int i = 0; i < kMapKeys; ++i) {
            RValue_InitReal(&value, i);
            map[std::to_string(i * 3.5)] = value;
        }
        double sum = 0;
        for (int i = 0; i < kMapKeys; ++i) sum += map.find(std::to_string(i * 3.5))->second.real;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StdMapNumberKeys)->Unit(benchmark::kMillisecond);

// A baseline keyed by the numbers themselves.
void BM_StdMapDoubleKeys(benchmark::State& state) {
    for (auto _ : state) {
        std::unordered_map<double, RValue> map;
        RValue value;
        for (int i = 0; i < kMapKeys; ++i) {
            RValue_InitReal(&value, i);
            map[i * 3.5] = value;
        }
        double sum = 0;
        for (int i = 0; i < kMapKeys; ++i) sum += map.find(i * 3.5)->second.real;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StdMapDoubleKeys)->Unit(benchmark::kMillisecond);

double DsListAddRead() {
    CDS_List list;
    RValue value;
    for (int i = 0; i < kListItems; ++i) {
        RValue_InitReal(&value, i);
        list.Add(&value);
    }
    double sum = 0;
    for (int i = 0; i < kListItems; ++i) sum += list.GetValue(i)->real;
    return sum;
}

// Neither side reserves room. Each runs once untimed first: the C library
// then serves the large blocks of both from the same kind of memory (its
// threshold for mapping blocks of their own rises once such a block is
// freed), whichever of the two runs first.
void BM_DsListAddRead(benchmark::State& state) {
    benchmark::DoNotOptimize(DsListAddRead());
    for (auto _ : state) benchmark::DoNotOptimize(DsListAddRead());
}
BENCHMARK(BM_DsListAddRead)->Unit(benchmark::kMillisecond);

double StdVectorAddRead() {
    std::vector<RValue> list;
    RValue value;
    for (int i = 0; i < kListItems; ++i) {
        RValue_InitReal(&value, i);
        list.push_back(value);
    }
    double sum = 0;
    for (int i = 0; i < kListItems; ++i) sum += list[static_cast<size_t>(i)].real;
    return sum;
}

void BM_StdVectorAddRead(benchmark::State& state) {
    benchmark::DoNotOptimize(StdVectorAddRead());
    for (auto _ : state) benchmark::DoNotOptimize(StdVectorAddRead());
}
BENCHMARK(BM_StdVectorAddRead)->Unit(benchmark::kMillisecond);

// About 10 MB of records with numbers, texts, arrays and nested objects.
const std::string& Document() {
    static const std::string text = [] {
        std::string doc = "[";
        for (int i = 0; doc.size() < size_t(Bench_Size(10 * 1000 * 1000, 100 * 1000)); ++i) {
            if (i) doc += ',';
            doc += "{\"id\":" + std::to_string(i) + ",\"name\":\"item " + std::to_string(i) +
                   "\",\"score\":" + std::to_string(i * 0.25) + ",\"tags\":[\"a\",\"b\",\"c\"],\"pos\":{\"x\":" +
                   std::to_string(i % 640) + ",\"y\":" + std::to_string(i % 480) + "},\"live\":true}";
        }
        return doc + "]";
    }();
    return text;
}

void BM_JsonParse(benchmark::State& state) {
    GC_FreeAll();
    Variable_InitTables(0, 64, 0);
    GC_SetThreadedRelease(false);
    const std::string& doc = Document();
    for (auto _ : state) {
        RValue value;
        benchmark::DoNotOptimize(JSON_ParseText(&value, doc.c_str()));
        state.PauseTiming();
        RValue_FreeIfNeeded(&value);
        GC_FreeAll();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

void BM_JsonTokenerParse(benchmark::State& state) {
    const std::string& doc = Document();
    for (auto _ : state) {
        json_object* json = json_tokener_parse(doc.c_str());
        benchmark::DoNotOptimize(json);
        state.PauseTiming();
        json_object_put(json);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_JsonTokenerParse)->Unit(benchmark::kMillisecond);

// The conversion alone, from a document json-c parsed once beforehand.
void BM_JsonConvertOnly(benchmark::State& state) {
    GC_FreeAll();
    Variable_InitTables(0, 64, 0);
    GC_SetThreadedRelease(false);
    json_object* json = json_tokener_parse(Document().c_str());
    for (auto _ : state) {
        RValue value;
        JSON_ToValue(json, &value);
        state.PauseTiming();
        RValue_FreeIfNeeded(&value);
        GC_FreeAll();
        state.ResumeTiming();
    }
    json_object_put(json);
}
BENCHMARK(BM_JsonConvertOnly)->Unit(benchmark::kMillisecond);

}  // namespace
