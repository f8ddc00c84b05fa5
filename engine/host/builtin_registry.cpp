// Registration of every builtin, category by category. The order fixes each
// builtin's index in the function table.
#include <cstddef>

#include "engine/code/function_table.h"
#include "engine/code/gc_builtins.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/value/gc.h"

namespace {

using RegisterFn = void (*)();

struct RegistrationCategory {
    const char* label;
    RegisterFn routines[3];  // called in order; null ends the list
};

// The registration order. "Action.." registers nothing.
const RegistrationCategory kCategories[] = {
    {"HighScore..", {Highscore_Load}},
    {"Game..", {Game_RegisterBuiltins}},
    {"Math..", {Math_RegisterBuiltins}},
    {"Graphic..", {Graphics_RegisterBuiltins}},
    {"Action..", {}},
    {"File..", {File_RegisterBuiltins}},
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
    {"Networking..", {Network_RegisterBuiltins}},
    {"Shaders..", {Shader_RegisterBuiltins, VertexFormat_RegisterBuiltins}},
    {"Zumo..", {Zumo_RegisterBuiltins, Win8_RegisterBuiltins, Layer_RegisterBuiltins}},
    {"Multiplayer..", {Rollback_RegisterBuiltins, Wallpaper_RegisterBuiltins}},
};

}  // namespace

void InitTSKFunctions() {
    // A new registration replaces the last one (each data file loaded registers
    // the builtins under its own context): entries, names and release-mode
    // pairs of an earlier load would otherwise pile up behind the new ones.
    Function_FreeTable();
    for (const RegistrationCategory& category : kCategories) {
        StartupConsole->Output("%s", category.label);
        for (RegisterFn routine : category.routines) {
            if (routine == nullptr) break;
            routine();
        }
    }
    StartupConsole->Output("Fini\n");
}

bool Misc_ExternalFunctionsSandboxed() {
    return Process_Settings().externalSandboxed || Function_GetRegistrationContext().externalSandboxed;
}

void Misc_RegisterBuiltins() {
    const bool version2 = Function_GetRegistrationContext().version2;
    Misc_RegisterEventBuiltins();
    if (!Misc_ExternalFunctionsSandboxed()) Misc_RegisterExternalBuiltins();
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
