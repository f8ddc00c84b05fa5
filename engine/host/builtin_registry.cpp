// Registration of every builtin, category by category. The order fixes each
// builtin's index in the function table.
#include "engine/host/builtin_registry.h"

#include <cstddef>

#include "engine/code/function_table.h"
#include "engine/code/gc_builtins.h"
#include "engine/code/registration_provider.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/value/gc.h"

namespace {

using RegisterFn = void (*)();

struct RegistrationCategory {
    const char* label;
    RegisterFn routines[3];  // called in order; null ends the list
    bool reachesOutside = false;  // every builtin of the category touches files or the network
};

// The registration order. "Action.." registers nothing.
const RegistrationCategory kCategories[] = {
    {"HighScore..", {Highscore_Load}},
    {"Game..", {Game_RegisterBuiltins}},
    {"Math..", {Math_RegisterBuiltins}},
    {"Graphic..", {Graphics_RegisterBuiltins}},
    {"Action..", {}},
    {"File..", {File_RegisterBuiltins}, true},
    {"Resource..", {Resource_RegisterBuiltins}},
    {"Interaction..", {Interaction_RegisterBuiltins}},
    {"3D..", {Matrix_RegisterBuiltins}},
    {"Particle..", {Particle_RegisterBuiltins}},
    {"Misc..", {Misc_RegisterBuiltins}},
    {"Time..", {Time_RegisterBuiltins}},
    {"DS..", {DS_RegisterBuiltins}},
    {"Sound..", {Audio_RegisterBuiltins}},
    {"Physics..", {Physics_RegisterBuiltins}},
    {"Gamepad..", {Gamepad_RegisterBuiltins}},
    {"Buffers..", {Buffer_RegisterBuiltins, Vertex_RegisterBuiltins}},
    {"Networking..", {Network_RegisterBuiltins}, true},
    {"Shaders..", {Shader_RegisterBuiltins, VertexFormat_RegisterBuiltins}},
    {"Zumo..", {Zumo_RegisterBuiltins, Win8_RegisterBuiltins, Layer_RegisterBuiltins}},
    {"Multiplayer..", {Rollback_RegisterBuiltins, Wallpaper_RegisterBuiltins}},
};

// Builtins of other categories that touch files, start processes or open
// the network.
const char* const kOutsideBuiltins[] = {
    "buffer_save", "buffer_save_ext", "buffer_load", "buffer_load_ext", "buffer_load_partial",
    "buffer_save_async", "buffer_load_async", "game_save", "game_save_buffer", "game_load", "game_load_buffer",
    "game_change", "screen_save", "screen_save_part", "surface_save", "surface_save_part", "sprite_save",
    "sprite_save_strip", "gif_save", "gif_save_buffer", "zip_save", "zip_add_file", "zip_unzip",
    "zip_unzip_async", "load_csv", "ds_map_secure_save", "ds_map_secure_load", "ds_map_secure_save_buffer",
    "ds_map_secure_load_buffer", "url_open", "url_open_ext", "url_open_full",
    "get_open_filename", "get_open_filename_ext", "get_save_filename", "get_save_filename_ext",
    "cloud_file_save", "cloud_string_save", "cloud_synchronise", "kuz_save_input_playback",
};

}  // namespace

void InitTSKFunctions() {
    // A new registration replaces the last one (each data file loaded registers
    // the builtins under its own context): entries, names and release-mode
    // pairs of an earlier load would otherwise pile up behind the new ones.
    Function_FreeTable();
    for (const RegistrationCategory& category : kCategories) {
        StartupConsole->Output("%s", category.label);
        const int32_t first = Function_Count();
        for (RegisterFn routine : category.routines) {
            if (routine == nullptr) break;
            routine();
        }
        if (category.reachesOutside) Function_MarkReachesOutside(first, Function_Count());
    }
    for (const char* name : kOutsideBuiltins) Function_MarkReachesOutsideByName(name);
    StartupConsole->Output("Fini\n");
}

bool Misc_ExternalFunctionsSandboxed() {
    return Process_Settings().externalSandboxed || Function_GetRegistrationContext().externalSandboxed;
}

void Misc_RegisterBuiltins() {
    const bool version2 = Function_GetRegistrationContext().version2;
    Misc_RegisterEventBuiltins();
    if (!Misc_ExternalFunctionsSandboxed()) {
        const int32_t first = Function_Count();
        Misc_RegisterExternalBuiltins();
        Function_MarkReachesOutside(first, Function_Count());
    }
    Misc_RegisterWindowDebugBuiltins();
    if (version2) Misc_RegisterGifBuiltins();
    Misc_RegisterAlarmBuiltins();
    Misc_RegisterVariableBuiltins();
    if (version2) Misc_RegisterGCBuiltins();
    Misc_RegisterClipboardBuiltins();
    Misc_RegisterDateBuiltins();
    Misc_RegisterGameSpeedBuiltins();
    Misc_RegisterExtensionBuiltins();
}

void Misc_RegisterGCBuiltins() { GC_RegisterBuiltins(); }

namespace {

class CEngineRegistrationProvider : public IRegistrationProvider {
public:
    void RegisterAll() override { InitTSKFunctions(); }
};

CEngineRegistrationProvider g_registrationProvider;

}  // namespace

IRegistrationProvider& Registration_EngineProvider() { return g_registrationProvider; }
