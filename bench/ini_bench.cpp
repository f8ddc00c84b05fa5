// Ini files: ini_open of a 1,000-key file, 1,000 reads of numbers and
// ini_close, through the builtins' direct entry points; the numbers read are
// checked before the row is timed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/file_areas.h"
#include "engine/io/ini_builtins.h"

namespace {

void BM_IniOpenReadClose(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "vantor_ini_bench";
    std::filesystem::create_directories(root);
    {
        std::ofstream out(root / "options.ini", std::ios::binary);
        for (int s = 0; s < 10; ++s) {
            out << "[section" << s << "]\r\n";
            for (int k = 0; k < 100; ++k) out << "key" << k << "=" << (s * 100 + k) << ".5\r\n";
        }
    }
    OSFile_SetRoots(root.c_str(), root.c_str());
    auto openReadClose = [](std::string* text) {
        char section[32];
        char key[32];
        Fast_IniOpen("options.ini");
        double sum = 0;
        for (int i = 0; i < 1000; ++i) {
            std::snprintf(section, sizeof section, "section%d", i / 100);
            std::snprintf(key, sizeof key, "key%d", i % 100);
            sum += Fast_IniReadReal(section, key, 0);
        }
        Fast_IniClose(text);
        return sum;
    };
    // Checked first, untimed: the keys hold 0.5 to 999.5, which sum to 500,000.
    std::string first;
    if (openReadClose(&first) != 500000.0) {
        state.SkipWithError("the numbers read do not sum to those written");
    } else {
        for (auto _ : state) {
            std::string text;
            benchmark::DoNotOptimize(openReadClose(&text));
            benchmark::DoNotOptimize(text);
        }
    }
    OSFile_SetRoots("", "");
    std::filesystem::remove_all(root);
}

BENCHMARK(BM_IniOpenReadClose)->Unit(benchmark::kMicrosecond);

}  // namespace
