// Shared setup for the fuzz targets: quiet consoles, a headless engine made
// once, save and bundle areas in a fresh temporary folder.
#include "fuzz/support/fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/console.h"
#include "engine/core/file_areas.h"
#include "engine/core/process.h"
#include "engine/datafile/data_file.h"
#include "engine/host/startup.h"
#include "engine/value/gc.h"

void Fuzz_Quiet() {
    ReleaseConsole->SetSilent(true);
    DebugConsole->SetSilent(true);
    StartupConsole->SetEnabled(false);
}

void Fuzz_Engine() {
    static bool done = false;
    if (done) return;
    done = true;
    Fuzz_Quiet();
    Fuzz_FileArea();
    Process_Settings().headless = true;
    Runner_Init();
    // The collector stays on headless here, so every input's structs are freed.
    GC_SetHeadless(false);
    Fuzz_Quiet();
    // At exit every collector object goes, roots too, as at the engine's own
    // shut-down (registered after the collector's statics, so it runs first).
    std::atexit([] { GC_FreeAll(); });
}

const std::string& Fuzz_FileArea() {
    static std::string save;
    if (!save.empty()) return save;
    std::random_device seed;
    // In memory where the system has such a folder: the engine syncs every
    // file it writes, which on a busy disk takes longer than an input may.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path();
    const std::filesystem::path root = base / ("vantor_fuzz_" + std::to_string(seed()));
    // Removed when the program ends normally.
    static struct Remover {
        std::filesystem::path path;
        ~Remover() {
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
    } remover;
    remover.path = root;
    std::filesystem::create_directories(root / "save");
    std::filesystem::create_directories(root / "bundle");
    save = (root / "save").string();
    OSFile_SetRoots(save.c_str(), (root / "bundle").c_str());
    return save;
}

bool Fuzz_WriteSave(const char* name, const uint8_t* data, size_t size) {
    std::ofstream out(Fuzz_FileArea() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

void Fuzz_ResetAssets() {
    DataFile_HookLists().resetAssets.Run();
}

void Fuzz_Collect() { GC_CollectAll(); }
