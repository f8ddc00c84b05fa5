// Fuzz target: the game's readers of its save files run over arbitrary ini
// texts inside the generated game: the save slot, a slot summary, the
// options, the explored-map fog, and the controller's load
// dispatch reading the slot file from the save folder, and the check of a
// slot file that does not read whole. The first byte picks the reader, the
// rest is the file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/script_value.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/startup.h"
#include "engine/object/object.h"
#include "engine/value/instance.h"
#include "fuzz/support/fuzz_support.h"
#include "game/asset_ids.h"
#include "game/save/slot_damage.h"

namespace {

void StopGame() {
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
}

bool StartGame() {
    Fuzz_Quiet();
    Process_State().gameFilePath = VANTOR_FUZZ_GAME_DATA;
    Fuzz_Engine();
    Runner_StartUp();
    // A stage room, so the fog reader has a controller with its grid bounds.
    if (Process_State().running) {
        Run_SetNewRoom(rm::rm_stage_start);
        for (int i = 0; i < 3 && Process_State().running; ++i) Run_FrameTick();
    }
    // Registered once the running game has built the engine's lazily made
    // tables (sounds, time sources), so the game ends before they are destroyed.
    std::atexit(StopGame);
    Fuzz_Quiet();
    return Process_State().running;
}

ZMObjectBase* Controller() {
    const CObject* record = Object_GetByIndex(obj::o_control);
    return record && record->m_instances.first ? record->m_instances.first->instance : nullptr;
}

CValue Call(const char* name, ZMObjectBase* self, std::initializer_list<CValue> args = {}) {
    CValue result;
    int32_t index = -1;
    if (!Function_FindByName(name, &index)) return result;
    if (index >= 100000) {
        CScript* script = Script_GetByIndex(index - 100000);
        CompiledScriptFunction function = script ? script->CompiledFunction() : nullptr;
        if (function == nullptr) return result;
        RValue block[4] = {};
        int n = 0;
        for (const CValue& arg : args) block[n++] = *arg.raw();
        return CValue::Adopt(function(self, self, n, block));
    } else {
        RValue block[4] = {};
        int n = 0;
        for (const CValue& arg : args) block[n++] = *arg.raw();
        Code_CallBuiltinValues(self, self, result.raw(), n, index, block);
    }
    return result;
}

bool g_running = false;

}  // namespace

// The game starts once, before the first input, so no input's time limit
// pays for the start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ErrorCaptureScope errors;
    g_running = StartGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ErrorCaptureScope errors;
    if (!g_running || size == 0) return 0;
    ZMObjectBase* control = Controller();
    if (control == nullptr) return 0;
    const std::string text = Fuzz_Text(data + 1, size - 1);
    static const char* const kReaders[] = {"scr_ini_load", "scr_ini_load_slotstats", "scr_ini_load_options",
                                           "scr_ini_load_map"};
    const uint8_t pick = data[0] % 6;
    if (pick == 5) {
        save::SlotDamage_OfText(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (pick < 4) {
        Call("ini_open_from_string", control, {CValue(text.c_str())});
        Call(kReaders[pick], control);
        Call("ini_close", control);
    } else {
        // The slot file in the save folder, read by the controller's next step.
        const std::filesystem::path folder = std::filesystem::path(Fuzz_FileArea()) / "save";
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        std::ofstream(folder / "VanStory1.tlk", std::ios::binary).write(text.data(), std::streamsize(text.size()));
        Call("scr_load", control);
    }
    Run_FrameTick();
    Fuzz_Collect();
    return 0;
}
