// Game data file loading: reading a 50 MB data file into memory against the
// whole load (read, pre-scan, main pass, name linking). Goal: the whole load
// within twice the plain read.
//
// The file is built here byte by byte in the writer's layout (the benchmark
// program links the engine only): a general chunk, a large string table,
// scripts, code with function and variable reference chains, and many asset
// chunks whose loaders are not part of this measurement.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/code/game_code_provider.h"
#include "engine/code/link_record.h"
#include "engine/code/script.h"
#include "engine/datafile/data_file.h"
#include "engine/value/variable_names.h"

namespace {

constexpr uint32_t kStrings = 400000;
constexpr uint32_t kScripts = 1000;
constexpr uint32_t kVariables = 20000;
constexpr uint32_t kOccurrences = 8;
constexpr uint32_t kAssetChunks = 300;
constexpr uint32_t kAssetChunkSize = 100 * 1024;

class FileBuilder {
public:
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void PutU32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
    }
    size_t BeginChunk(const char* tag) {
        bytes.insert(bytes.end(), tag, tag + 4);
        U32(0);
        return bytes.size();
    }
    void EndChunk(size_t data) { PutU32(data - 4, uint32_t(bytes.size() - data)); }
    std::vector<uint8_t> bytes;
};

// Text offsets of each string (its first character).
std::string MakeFile() {
    FileBuilder f;
    f.bytes = {'F', 'O', 'R', 'M', 0, 0, 0, 0};
    size_t gen = f.BeginChunk("GEN8");
    f.bytes.push_back(0);
    f.bytes.push_back(17);
    f.bytes.resize(f.bytes.size() + 126, 0);
    f.EndChunk(gen);

    // String table: entries {length, text, 0} after the offsets.
    size_t strg = f.BeginChunk("STRG");
    f.U32(kStrings);
    const size_t offsets = f.bytes.size();
    f.bytes.resize(offsets + size_t(kStrings) * 4);
    std::vector<uint32_t> text(kStrings);
    for (uint32_t i = 0; i < kStrings; ++i) {
        char name[40];
        const int n = std::snprintf(name, sizeof name, i < kScripts ? "scr_bench_%u" : "name_of_thing_%u", i);
        while (f.bytes.size() % 4) f.bytes.push_back(0);
        f.PutU32(offsets + size_t(i) * 4, uint32_t(f.bytes.size()));
        f.U32(uint32_t(n));
        text[i] = uint32_t(f.bytes.size());
        f.bytes.insert(f.bytes.end(), name, name + n + 1);
    }
    f.EndChunk(strg);

    // Scripts 0..kScripts-1 named by strings 0..kScripts-1.
    size_t scpt = f.BeginChunk("SCPT");
    f.U32(kScripts);
    const size_t records = f.bytes.size();
    f.bytes.resize(records + size_t(kScripts) * 4);
    for (uint32_t i = 0; i < kScripts; ++i) {
        f.PutU32(records + size_t(i) * 4, uint32_t(f.bytes.size()));
        f.U32(text[i]);
        f.U32(i);
    }
    f.EndChunk(scpt);

    // Code: one word per occurrence of every function and variable chain,
    // each variable occurrence an instruction and its operand.
    const uint32_t functionWords = kScripts * kOccurrences;
    const uint32_t variableWords = kVariables * kOccurrences * 2;
    size_t code = f.BeginChunk("CODE");
    f.U32(0);
    const size_t codeStart = f.bytes.size();
    f.bytes.resize(codeStart + size_t(functionWords + variableWords) * 4, 0);
    f.EndChunk(code);
    for (uint32_t s = 0; s < kScripts; ++s)
        for (uint32_t k = 0; k < kOccurrences; ++k) {
            // Occurrence k of script s at word k * kScripts + s; distance to the next.
            const size_t at = codeStart + (size_t(k) * kScripts + s) * 4;
            f.PutU32(at, k + 1 < kOccurrences ? kScripts * 4 : 0);
        }
    const size_t varStart = codeStart + size_t(functionWords) * 4;
    for (uint32_t v = 0; v < kVariables; ++v)
        for (uint32_t k = 0; k < kOccurrences; ++k) {
            const size_t at = varStart + (size_t(k) * kVariables + v) * 8;
            f.PutU32(at + 4, 0xA0000000u | (k + 1 < kOccurrences ? kVariables * 8 : 0));
        }

    size_t vari = f.BeginChunk("VARI");
    f.U32(100);
    f.U32(kVariables);
    f.U32(16);
    for (uint32_t v = 0; v < kVariables; ++v) {
        f.U32(text[kScripts + v]);
        f.U32(v < 100 ? uint32_t(-5) : uint32_t(-1));
        f.U32(v);
        f.U32(kOccurrences);
        f.U32(uint32_t(varStart + size_t(v) * 8));
    }
    f.EndChunk(vari);

    size_t func = f.BeginChunk("FUNC");
    f.U32(kScripts);
    for (uint32_t s = 0; s < kScripts; ++s) {
        f.U32(text[s]);
        f.U32(kOccurrences);
        f.U32(uint32_t(codeStart + size_t(s) * 4));
    }
    f.U32(0);  // no code locals
    f.EndChunk(func);

    const char* assetTags[] = {"SPRT", "BGND", "AUDO", "ROOM", "OBJT"};
    for (uint32_t i = 0; i < kAssetChunks; ++i) {
        size_t asset = f.BeginChunk(assetTags[i % 5]);
        f.bytes.resize(f.bytes.size() + kAssetChunkSize, uint8_t(i));
        f.EndChunk(asset);
    }
    f.PutU32(4, uint32_t(f.bytes.size() - 8));

    char path[] = "/tmp/vantor_bench_data_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return "";
    const bool written = write(fd, f.bytes.data(), f.bytes.size()) == ssize_t(f.bytes.size());
    close(fd);
    return written ? path : "";
}

// The file lives while the benchmark program runs and is removed at its end.
struct BenchFileHolder {
    std::string path;
    ~BenchFileHolder() {
        if (!path.empty()) unlink(path.c_str());
    }
};

const std::string& BenchFile() {
    static const BenchFileHolder file{MakeFile()};
    return file.path;
}

void BM_ReadFileIntoMemory(benchmark::State& state) {
    const std::string& path = BenchFile();
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const off_t size = lseek(fd, 0, SEEK_END);
        lseek(fd, 0, SEEK_SET);
        std::unique_ptr<uint8_t[]> bytes(new uint8_t[size_t(size)]);
        size_t done = 0;
        while (done < size_t(size)) {
            const ssize_t got = read(fd, bytes.get() + done, size_t(size) - done);
            if (got <= 0) break;
            done += size_t(got);
        }
        close(fd);
        benchmark::DoNotOptimize(bytes.get());
        state.SetBytesProcessed(state.bytes_processed() + int64_t(done));
    }
}
BENCHMARK(BM_ReadFileIntoMemory)->Unit(benchmark::kMillisecond);

void BM_LoadDataFile(benchmark::State& state) {
    const std::string& path = BenchFile();
    // The file's scripts have no bytecode: it is loaded as without the
    // game's compiled code, which does not have them.
    const ProviderScope<IGameCodeProvider> noGameCode{GameCode_SetProvider, nullptr};
    for (auto _ : state) {
        const bool ok = DataFile_Load(path.c_str()) && DataFile_MainPass();
        if (!ok) {
            state.SkipWithError(DataFile_Error());
            break;
        }
        state.PauseTiming();
        state.SetBytesProcessed(state.bytes_processed() + int64_t(DataFile_ImageSize()));
        DataFile_Free();
        Script_Init();
        Function_FreeTable();
        Variable_FreeTables();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadDataFile)->Unit(benchmark::kMillisecond);

}  // namespace
