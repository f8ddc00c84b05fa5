// Data-structure and JSON benchmarks, each beside the standard-library or
// json-c baseline doing the same work: map set/get of 100,000 string and
// number keys, list append and indexed read of 1,000,000 numbers, and the
// parse of a 10 MB JSON document into script values (and the conversion of
// the parsed document alone). Every row checks its result before it is
// timed: the sums of the values read back, and for the JSON rows that every
// record of the document was read, with its members (the parse rows check
// every timed parse too, untimed). Both parsers parse in a warm heap.
#include <benchmark/benchmark.h>

#include "bench/bench_size.h"

#include <json-c/json.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/json_convert.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

constexpr int kMapKeys = 100000;
constexpr int kListItems = 1000000;
// What the map rows' sums of the values 0..kMapKeys - 1 read back come to,
// and the list rows' of 0..kListItems - 1.
constexpr double kMapSum = double(kMapKeys) * (kMapKeys - 1) / 2;
constexpr double kListSum = double(kListItems) * (kListItems - 1) / 2;

// Fails the row when the untimed first run's result is not `want`.
bool CheckSum(benchmark::State& state, double got, double want) {
    if (got == want) return true;
    state.SkipWithError(("wrong sum " + std::to_string(got) + ", want " + std::to_string(want)).c_str());
    return false;
}

std::vector<std::string> KeyTexts() {
    std::vector<std::string> keys;
    for (int i = 0; i < kMapKeys; ++i) keys.push_back("key_" + std::to_string(i * 7919));
    return keys;
}

double DsMapStringKeys(std::vector<RValue>& keys) {
    CDS_Map map;
    RValue value;
    for (int i = 0; i < kMapKeys; ++i) {
        RValue_InitReal(&value, i);
        map.Set(&keys[i], &value, nullptr);
    }
    double sum = 0;
    for (int i = 0; i < kMapKeys; ++i) sum += map.Find(&keys[i])->value.real;
    return sum;
}

void BM_DsMapStringKeys(benchmark::State& state) {
    const std::vector<std::string> texts = KeyTexts();
    std::vector<RValue> keys(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        RValue_InitUndefined(&keys[i]);
        RValue_SetString(&keys[i], texts[i].c_str());
    }
    if (CheckSum(state, DsMapStringKeys(keys), kMapSum))
        for (auto _ : state) benchmark::DoNotOptimize(DsMapStringKeys(keys));
    for (RValue& key : keys) RValue_FreeIfNeeded(&key);
}
BENCHMARK(BM_DsMapStringKeys)->Unit(benchmark::kMillisecond);

double StdMapStringKeys(const std::vector<std::string>& keys) {
    std::unordered_map<std::string, RValue> map;
    RValue value;
    for (int i = 0; i < kMapKeys; ++i) {
        RValue_InitReal(&value, i);
        map[keys[i]] = value;
    }
    double sum = 0;
    for (int i = 0; i < kMapKeys; ++i) sum += map.find(keys[i])->second.real;
    return sum;
}

void BM_StdMapStringKeys(benchmark::State& state) {
    const std::vector<std::string> keys = KeyTexts();
    if (!CheckSum(state, StdMapStringKeys(keys), kMapSum)) return;
    for (auto _ : state) benchmark::DoNotOptimize(StdMapStringKeys(keys));
}
BENCHMARK(BM_StdMapStringKeys)->Unit(benchmark::kMillisecond);

double DsMapNumberKeys() {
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
    return sum;
}

void BM_DsMapNumberKeys(benchmark::State& state) {
    if (!CheckSum(state, DsMapNumberKeys(), kMapSum)) return;
    for (auto _ : state) benchmark::DoNotOptimize(DsMapNumberKeys());
}
BENCHMARK(BM_DsMapNumberKeys)->Unit(benchmark::kMillisecond);

// The baseline keys numbers by their text, as the string-keyed map would.
double StdMapNumberKeys() {
    std::unordered_map<std::string, RValue> map;
    RValue value;
    for (int i = 0; i < kMapKeys; ++i) {
        RValue_InitReal(&value, i);
        map[std::to_string(i * 3.5)] = value;
    }
    double sum = 0;
    for (int i = 0; i < kMapKeys; ++i) sum += map.find(std::to_string(i * 3.5))->second.real;
    return sum;
}

void BM_StdMapNumberKeys(benchmark::State& state) {
    if (!CheckSum(state, StdMapNumberKeys(), kMapSum)) return;
    for (auto _ : state) benchmark::DoNotOptimize(StdMapNumberKeys());
}
BENCHMARK(BM_StdMapNumberKeys)->Unit(benchmark::kMillisecond);

// A baseline keyed by the numbers themselves.
double StdMapDoubleKeys() {
    std::unordered_map<double, RValue> map;
    RValue value;
    for (int i = 0; i < kMapKeys; ++i) {
        RValue_InitReal(&value, i);
        map[i * 3.5] = value;
    }
    double sum = 0;
    for (int i = 0; i < kMapKeys; ++i) sum += map.find(i * 3.5)->second.real;
    return sum;
}

void BM_StdMapDoubleKeys(benchmark::State& state) {
    if (!CheckSum(state, StdMapDoubleKeys(), kMapSum)) return;
    for (auto _ : state) benchmark::DoNotOptimize(StdMapDoubleKeys());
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

// Neither side reserves room. Each runs once untimed first (the run whose
// sum is checked): the C library
// then serves the large blocks of both from the same kind of memory (its
// threshold for mapping blocks of their own rises once such a block is
// freed), whichever of the two runs first.
void BM_DsListAddRead(benchmark::State& state) {
    if (!CheckSum(state, DsListAddRead(), kListSum)) return;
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
    if (!CheckSum(state, StdVectorAddRead(), kListSum)) return;
    for (auto _ : state) benchmark::DoNotOptimize(StdVectorAddRead());
}
BENCHMARK(BM_StdVectorAddRead)->Unit(benchmark::kMillisecond);

// About 10 MB of records with numbers, texts, arrays and nested objects:
// record i has id i, name "item <i>", three tags and pos.x = i % 640.
struct JsonDocument {
    std::string text;
    int records = 0;
};
const JsonDocument& Document() {
    static const JsonDocument document = [] {
        JsonDocument d;
        std::string& doc = d.text;
        doc = "[";
        for (int i = 0; doc.size() < size_t(Bench_Size(10 * 1000 * 1000, 100 * 1000)); ++i) {
            if (i) doc += ',';
            doc += "{\"id\":" + std::to_string(i) + ",\"name\":\"item " + std::to_string(i) +
                   "\",\"score\":" + std::to_string(i * 0.25) + ",\"tags\":[\"a\",\"b\",\"c\"],\"pos\":{\"x\":" +
                   std::to_string(i % 640) + ",\"y\":" + std::to_string(i % 480) + "},\"live\":true}";
            ++d.records;
        }
        doc += "]";
        return d;
    }();
    return document;
}

// The first record of the script value that is not as written, -1 when
// every record was read; records() when the array is short or missing.
int FirstWrongRecord(const RValue& value, int records) {
    if ((value.kind & KIND_MASK) != VALUE_ARRAY || !value.arr || value.arr->m_length != records) return records;
    for (int i = 0; i < records; ++i) {
        const RValue& record = value.arr->m_elements[i];
        if ((record.kind & KIND_MASK) != VALUE_OBJECT || !record.obj) return i;
        const RValue* id = ZMObjectBase_FindVarByName(record.obj, "id");
        const RValue* name = ZMObjectBase_FindVarByName(record.obj, "name");
        const RValue* tags = ZMObjectBase_FindVarByName(record.obj, "tags");
        const RValue* pos = ZMObjectBase_FindVarByName(record.obj, "pos");
        if (!id || id->real != i || !name || (name->kind & KIND_MASK) != VALUE_STRING || !tags ||
            (tags->kind & KIND_MASK) != VALUE_ARRAY || tags->arr->m_length != 3 || !pos ||
            (pos->kind & KIND_MASK) != VALUE_OBJECT)
            return i;
        const RValue* x = ZMObjectBase_FindVarByName(pos->obj, "x");
        if (!x || x->real != i % 640) return i;
    }
    return -1;
}

// The same of json-c's document.
int FirstWrongRecord(json_object* json, int records) {
    if (!json || !json_object_is_type(json, json_type_array) ||
        json_object_array_length(json) != static_cast<size_t>(records))
        return records;
    for (int i = 0; i < records; ++i) {
        json_object* record = json_object_array_get_idx(json, static_cast<size_t>(i));
        json_object *id = nullptr, *name = nullptr, *tags = nullptr, *pos = nullptr, *x = nullptr;
        if (!json_object_object_get_ex(record, "id", &id) || json_object_get_int(id) != i ||
            !json_object_object_get_ex(record, "name", &name) || !json_object_is_type(name, json_type_string) ||
            !json_object_object_get_ex(record, "tags", &tags) || json_object_array_length(tags) != 3 ||
            !json_object_object_get_ex(record, "pos", &pos) || !json_object_object_get_ex(pos, "x", &x) ||
            json_object_get_int(x) != i % 640)
            return i;
    }
    return -1;
}

bool CheckRecords(benchmark::State& state, int wrong) {
    if (wrong < 0) return true;
    state.SkipWithError(("record " + std::to_string(wrong) + " not read as written").c_str());
    return false;
}

// Minor page faults of the process so far (pages the kernel handed out fresh).
int64_t PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Page faults a parse, over the timed loop with its untimed frees.
void CountPageFaults(benchmark::State& state, int64_t before) {
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(PageFaults() - before), benchmark::Counter::kAvgIterations);
}

// The free memory at the top of the C library's heap that json-c's row keeps
// (more than a parsed document takes), and the library's default.
constexpr int kKeptHeapTop = 1 << 30;
constexpr int kDefaultTrimThreshold = 128 * 1024;

void StartJsonHeap() {
    GC_FreeAll();
    Variable_InitTables(0, 64, 0);
    GC_SetThreadedRelease(false);
}

void BM_JsonParse(benchmark::State& state) {
    StartJsonHeap();
    const JsonDocument& doc = Document();
    {
        RValue value;
        RValue_InitUndefined(&value);
        const bool parsed = JSON_ParseText(&value, doc.text.c_str());
        const bool read = parsed ? CheckRecords(state, FirstWrongRecord(value, doc.records))
                                 : (state.SkipWithError("the document did not parse"), false);
        RValue_FreeIfNeeded(&value);
        GC_FreeAll();
        if (!read) return;
    }
    const int64_t faults = PageFaults();
    for (auto _ : state) {
        RValue value;
        RValue_InitUndefined(&value);
        const bool parsed = JSON_ParseText(&value, doc.text.c_str());
        state.PauseTiming();
        const bool read = parsed ? CheckRecords(state, FirstWrongRecord(value, doc.records))
                                 : (state.SkipWithError("the document did not parse"), false);
        RValue_FreeIfNeeded(&value);
        GC_FreeAll();
        state.ResumeTiming();
        if (!read) break;
    }
    CountPageFaults(state, faults);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.text.size()));
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

void BM_JsonTokenerParse(benchmark::State& state) {
    const JsonDocument& doc = Document();
    // Each parse takes memory the heap already holds, as the engine's parse
    // does from its memory manager (the check's parse leaves it there): by
    // default the C library hands the freed document's memory at the top of
    // its heap back to the system, and every parse would fault its pages in
    // afresh. (Setting the threshold stops the library adjusting its
    // threshold for mapping large blocks for the rest of the process; each
    // row is timed in a process of its own.)
    mallopt(M_TRIM_THRESHOLD, kKeptHeapTop);
    bool checked;
    {
        json_object* json = json_tokener_parse(doc.text.c_str());
        checked = CheckRecords(state, FirstWrongRecord(json, doc.records));
        json_object_put(json);
    }
    const int64_t faults = PageFaults();
    if (checked) {
        for (auto _ : state) {
            json_object* json = json_tokener_parse(doc.text.c_str());
            benchmark::DoNotOptimize(json);
            state.PauseTiming();
            const bool read = CheckRecords(state, FirstWrongRecord(json, doc.records));
            json_object_put(json);
            state.ResumeTiming();
            if (!read) break;
        }
    }
    CountPageFaults(state, faults);
    mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.text.size()));
}
BENCHMARK(BM_JsonTokenerParse)->Unit(benchmark::kMillisecond);

// The conversion alone, from a document json-c parsed once beforehand.
void BM_JsonConvertOnly(benchmark::State& state) {
    StartJsonHeap();
    const JsonDocument& doc = Document();
    json_object* json = json_tokener_parse(doc.text.c_str());
    {
        RValue value;
        RValue_InitUndefined(&value);
        JSON_ToValue(json, &value);
        const bool read = CheckRecords(state, FirstWrongRecord(value, doc.records));
        RValue_FreeIfNeeded(&value);
        GC_FreeAll();
        if (!read) {
            json_object_put(json);
            return;
        }
    }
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
