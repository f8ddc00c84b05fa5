// Builtin-variable registrations of other subsystems that the game-wide
// registration calls at its end. The operating-system variables are small
// enough to live here until the operating-system builtins are built; the
// rollback and wallpaper registrations are empty until networking exists.
// Whoever builds one of these moves its routine into their own file.

#include <cstdio>

#include "engine/code/code_state.h"
#include "engine/code/game_variables.h"
#include "engine/code/game_variables_internal.h"
#include "engine/core/display_state.h"
#include "engine/value/value.h"
#include "platform/system/system_info.h"

namespace {

bool GetMinusOne(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, -1.0);
    return true;
}

// The kernel release as major * 65536 + minor; -1 when it cannot be read.
double KernelVersion() {
    int major = 0, minor = 0;
    if (!System_KernelVersion(&major, &minor)) return -1.0;
    return static_cast<double>(major) * 65536.0 + minor;
}

bool GetOsVersion(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, KernelVersion());
    return true;
}

bool GetBrowserWidth(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, Display_State().backBufferWidth);
    return true;
}

bool GetBrowserHeight(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, Display_State().backBufferHeight);
    return true;
}

}  // namespace

void Zumo_RegisterVariables() {
    BuiltinVariable_Add("os_type", GameVariables_GetZero, nullptr);
    BuiltinVariable_Add("os_device", GetMinusOne, nullptr);
    BuiltinVariable_Add("os_version", GetOsVersion, nullptr);
    BuiltinVariable_Add("os_browser", GetMinusOne, nullptr);
    BuiltinVariable_Add("browser_width", GetBrowserWidth, nullptr);
    BuiltinVariable_Add("browser_height", GetBrowserHeight, nullptr);
}

namespace {
// wallpaper_config: the live-wallpaper values struct; undefined before there is one.
bool GetWallpaperConfig(ZMObjectBase*, int32_t, RValue* result) {
    RValue_FreeIfNeeded(result);
    if (Code_State().wallpaperValues == nullptr) {
        RValue_InitUndefined(result);
        return true;
    }
    result->v64 = 0;
    result->obj = Code_State().wallpaperValues;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
    return true;
}
}  // namespace

void GameVariables_SetWallpaperValues(ZMObjectBase* values) { Code_State().wallpaperValues = values; }

void Wallpaper_RegisterVariables() { BuiltinVariable_Add("wallpaper_config", GetWallpaperConfig, nullptr); }
