// Registration of the operating-system builtins ("Zumo.." category), the
// system queries and the builtins of services this platform does not have.
#include "engine/core/file_areas.h"
#include "engine/host/os_builtins.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/timing.h"
#include "engine/datafile/general_settings.h"
#include "engine/host/os_builtins_display.h"
#include "engine/host/unsupported_builtins.h"
#include "engine/input/display_dpi.h"
#include "engine/file/async_request.h"
#include "engine/value/value.h"
#include "platform/system/system_info.h"

namespace {

// The locale name of the user's messages: "en_GB.UTF-8" and the like.
std::string LocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}

std::string Cut15(std::string text) {
    if (text.size() > 15) text.resize(15);
    return text;
}

// --- query builtins ---------------------------------------------------------------
BUILTIN(F_ReturnZeroReal) { RValue_AssignReal(result, 0.0); }
BUILTIN(F_ReturnOne) { RValue_AssignReal(result, 1.0); }
BUILTIN(F_ReturnMinusOneReal) {
    RValue_AssignReal(result, -1.0);
}
BUILTIN(F_ReturnEmptyString) { RValue_SetString(result, ""); }

BUILTIN(F_DisplayGetDpiX) {
    RValue_AssignReal(result, Display_GetDPIX());
}
BUILTIN(F_DisplayGetDpiY) {
    RValue_AssignReal(result, Display_GetDPIY());
}

BUILTIN(F_TskReleaseMode) {
    ReleaseMode_Set(Arg_GetReal(args, 0) < 0.5);
}

BUILTIN(F_OsGetConfig) {
    RValue_SetString(result, GeneralInfo_State().configName.c_str());
}
BUILTIN(F_OsGetLanguage) {
    RValue_SetString(result, OS_GetLanguage().c_str());
}
BUILTIN(F_OsGetRegion) {
    RValue_SetString(result, OS_GetRegion().c_str());
}

BUILTIN(F_OsIsNetworkConnected) {
    RValue_AssignBool(result, 0);
    int32_t attempt = argc > 0 ? Arg_GetInt32(args, 0) : 1;
    if (attempt < 0 || attempt > 3) {
        ReportError("os_is_network_connected called with unsupported attempt_connection parameter (%d)\n", attempt);
        return;
    }
    RValue_AssignBool(result, OS_HasInternet() ? 1 : 0);
}

// os_lock_orientation and os_set_orientation_lock: arguments read, nothing changes.
BUILTIN(F_OrientationLock) {
    for (int i = 0; i < argc; ++i) Arg_GetReal(args, i);
    RValue_AssignReal(result, 0.0);
}
BUILTIN(F_PowersaveEnable) {
    if (argc > 0) Arg_GetReal(args, 0);
}

BUILTIN(F_GetTimer) {
    RValue_AssignReal(result, static_cast<double>(Timing_GetTimeUs()));
}

// --- services this platform does not have ------------------------------------------
// Argument checks shared by cloud_file_save and cloud_string_save; false after
// a report.
bool CheckCloudArguments(int argc, RValue* args) {
    if (argc != 2) {
        ReportError("Illegal argument count");
        return false;
    }
    if (RValue_Kind(&args[0]) != VALUE_STRING && RValue_Kind(&args[1]) != VALUE_STRING) {
        ReportError("Illegal argument type");
        return false;
    }
    return true;
}

BUILTIN(F_CloudFileSave) {
    RValue_AssignReal(result, 0.0);
    if (!CheckCloudArguments(argc, args)) return;
    const char* name = RValue_GetStringOrEmpty(&args[0]);
    std::string path;
    bool found = (OSFile_SaveExists(name) && OSFile_MapSave(name, &path)) ||
                 (OSFile_BundleExists(name) && OSFile_MapBundle(name, &path));
    std::ifstream file;
    if (found) file.open(path, std::ios::binary);
    if (!found || !file) DebugConsole->Output("ERROR!!! :: Failed to open file: %s\n", name);
    // No cloud service exists here: nothing is sent and no event follows.
    RValue_AssignReal(result, Async_PeekNextId());
}

BUILTIN(F_CloudStringSave) {
    RValue_AssignReal(result, 0.0);
    if (!CheckCloudArguments(argc, args)) return;
    RValue_AssignReal(result, Async_PeekNextId());
}

BUILTIN(F_CloudSynchronise) {
    RValue_AssignReal(result, Async_PeekNextId());
}

BUILTIN(F_AnalyticsEvent) { Arg_GetString(args, 0); }

BUILTIN(F_AnalyticsEventExt) {
    if (argc > 0) Arg_GetString(args, 0);
    for (int i = 1; i < argc; i += 2) {
        bool pairOk = i + 1 < argc && RValue_Kind(&args[i]) == VALUE_STRING && RValue_Kind(&args[i + 1]) == VALUE_REAL;
        if (!pairOk) {
            ReportError("malformed analytics parameter must be string, number pair");
            return;
        }
    }
}

BUILTIN(F_ShopLeaveRating) {
    for (int i = 0; i < argc && i < 4; ++i) Arg_GetString(args, i);
}

}  // namespace

// --- services -----------------------------------------------------------------------
// The density of the game window's display (96 when the window layer cannot tell).
double Display_GetDPIX() {
    float x, y;
    Input_DisplayDpi(&x, &y);
    return x;
}
double Display_GetDPIY() {
    float x, y;
    Input_DisplayDpi(&x, &y);
    return y;
}

double OS_GetVersion() {
    int major = 0;
    int minor = 0;
    if (!System_KernelVersion(&major, &minor)) return -1.0;
    return major * 65536.0 + minor;
}

std::string OS_GetLanguage() {
    std::string name = LocaleName();
    if (name == "C" || name == "POSIX") return "";
    return Cut15(name.substr(0, name.find_first_of("_.@")));
}

std::string OS_GetRegion() {
    std::string name = LocaleName();
    size_t underscore = name.find('_');
    if (underscore == std::string::npos) return "";
    std::string region = name.substr(underscore + 1);
    return Cut15(region.substr(0, region.find_first_of(".@")));
}

bool OS_HasInternet() { return System_HasNetworkConnection(); }

std::string OS_GetDeviceId() {
    std::ifstream file("/etc/machine-id");
    std::string id;
    if (!file || !std::getline(file, id) || id.empty()) return "NOT SUPPORTED";
    if (id.size() > 1024) id.resize(1024);
    return id;
}

void OS_RegisterQueryBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"device_get_tilt_x", F_ReturnZeroReal, 0},
        {"Zumo_GetTiltX", F_ReturnZeroReal, 0},
        {"device_get_tilt_y", F_ReturnZeroReal, 0},
        {"Zumo_GetTiltY", F_ReturnZeroReal, 0},
        {"device_get_tilt_z", F_ReturnZeroReal, 0},
        {"Zumo_GetTiltZ", F_ReturnZeroReal, 0},
        {"device_is_keypad_open", F_ReturnZeroReal, 0},
        {"Zumo_IsKeypadOpen", F_ReturnZeroReal, 0},
        {"display_get_dpi_x", F_DisplayGetDpiX, 0},
        {"display_get_dpi_y", F_DisplayGetDpiY, 0},
        {"code_is_compiled", F_ReturnOne, 0},
        {"tsk_release_mode", F_TskReleaseMode, 1},
        {"extension_stubfunc_string", F_ReturnEmptyString, 0},
        {"os_get_config", F_OsGetConfig, 0},
        {"Zumo_GetConfig", F_OsGetConfig, 0},
        {"os_get_language", F_OsGetLanguage, 0},
        {"os_get_region", F_OsGetRegion, 0},
        {"os_is_network_connected", F_OsIsNetworkConnected, 0},
        {"os_lock_orientation", F_OrientationLock, 1},
        {"os_set_orientation_lock", F_OrientationLock, 2},
        {"os_powersave_enable", F_PowersaveEnable, 1},
        {"get_timer", F_GetTimer, 0},
        {"Zumo_GetTimer", F_GetTimer, 0},
        {"Zumo_GetDevice", F_ReturnMinusOneReal, 0},
        {"Zumo_GetCPUDetails", F_ReturnZeroReal, 0},
    };
    RegisterBuiltins(kEntries);
}

void OS_RegisterServiceStubBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"cloud_file_save", F_CloudFileSave, 2},
        {"cloud_string_save", F_CloudStringSave, 2},
        {"cloud_synchronise", F_CloudSynchronise, 0},
        {"analytics_event", F_AnalyticsEvent, 1},
        {"analytics_event_ext", F_AnalyticsEventExt, FUNCTION_ARGS_ANY},
        {"shop_leave_rating", F_ShopLeaveRating, 4},
    };
    RegisterBuiltins(kEntries);
}

void Zumo_RegisterBuiltins() {
    OS_RegisterQueryBuiltins();
    OS_RegisterDisplayBuiltins();
    OS_RegisterUrlBuiltins();
    OS_RegisterHashBuiltins();
    OS_RegisterServiceStubBuiltins();
    OS_RegisterVideoBuiltins();
    OS_RegisterInfoBuiltins();
    Unsupported_RegisterZumoStubs();
    JS_RegisterInternalBuiltins();
}
