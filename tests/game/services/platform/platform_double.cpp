// The platform extension double: its functions, one per row of the extension
// table, and their binding.
#include "tests/game/services/platform/platform_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/code/dll.h"
#include "engine/code/extension_bind.h"
#include "engine/code/function_table.h"

namespace {

// Replaces the entry pointers in the engine's library records with the functions below and puts
// the old ones back on destruction. Each bound function finds the active double, records its name
// and arguments as text, and then branches: a stub forwards the call to the saved entry, a service
// answers from the double's public fields. Recording comes first, so a call is listed whichever
// way it is answered. The saved list serves both the forwarding and the restoring, so an entry
// must be saved before it is overwritten.
std::string PlatformDoubleNumber(double v) {
    char text[32];
    // Whole numbers print without a decimal point, so -4 is recorded as "-4" and 7.5 as "7.5".
    // With 15 digits, a sign, a point and an exponent, the longest result stays well within 32
    // bytes.
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

// Building a std::string from a null pointer is undefined, so null is recorded as an empty text.
std::string PlatformDoubleText(const char* t) { return t ? t : ""; }

// Dereferenced without a check. The constructor sets the active double before it replaces any
// entry, and the destructor restores the entries before clearing it, so the bound functions run
// while one is set.
PlatformDouble& PlatformDoubleActive() { return *PlatformDouble::Active(); }

template <typename Fn>
Fn PlatformDoubleShipped(const char* function) {
    // The entry is stored without its type, so Fn must be the exact signature of the shipped
    // function. A call through any other type is undefined.
    return reinterpret_cast<Fn>(PlatformDoubleActive().Shipped(function));
}

// The text results stay valid until the next call that answers a text.
std::string g_platformDoubleText;

// The text is copied into storage that outlives the call. Calling data() on a non-const string
// gives the writable pointer that the return type needs.
char* PlatformDoubleAnswer(const std::string& text) {
    g_platformDoubleText = text;
    return g_platformDoubleText.data();
}

// A function that takes nothing and answers a number: the service's answer,
// or the shipped library's.
#define PLATFORM_DOUBLE_NUMBER0(name, answer)                                   \
    double Double_##name() {                                                    \
        PlatformDouble& d = PlatformDoubleActive();                             \
        d.Record(#name, {});                                                    \
        if (d.Stub()) return PlatformDoubleShipped<double (*)()>(#name)();      \
        return (answer);                                                        \
    }

// The answer expression is expanded inside the function, after the stub branch, so it can read d
// and is evaluated in service mode alone. For steam_clear_rich_presence a comma expression empties
// the map and yields 1. Its outer parentheses keep the preprocessor from taking the comma as
// another macro argument.
PLATFORM_DOUBLE_NUMBER0(steam_init, 1)
PLATFORM_DOUBLE_NUMBER0(steam_initialised, d.initialised ? 1 : 0)
PLATFORM_DOUBLE_NUMBER0(steam_get_app_id, d.appId)
PLATFORM_DOUBLE_NUMBER0(steam_get_user_steam_id, d.userId)
PLATFORM_DOUBLE_NUMBER0(steam_stats_ready, d.statsReady ? 1 : 0)
PLATFORM_DOUBLE_NUMBER0(steam_clear_rich_presence, (d.presence.clear(), 1))
PLATFORM_DOUBLE_NUMBER0(steam_is_overlay_activated, 0)
PLATFORM_DOUBLE_NUMBER0(steam_update, 1)
PLATFORM_DOUBLE_NUMBER0(steam_is_screenshot_requested, 0)
PLATFORM_DOUBLE_NUMBER0(steam_shutdown, 1)

char* Double_steam_get_persona_name() {
    PlatformDouble& d = PlatformDoubleActive();
    d.Record("steam_get_persona_name", {});
    if (d.Stub()) return PlatformDoubleShipped<char* (*)()>("steam_get_persona_name")();
    return PlatformDoubleAnswer(d.persona);
}

double Double_steam_set_stat_int(const char* name, double value) {
    PlatformDouble& d = PlatformDoubleActive();
    d.Record("steam_set_stat_int", {PlatformDoubleText(name), PlatformDoubleNumber(value)});
    if (d.Stub()) return PlatformDoubleShipped<double (*)(const char*, double)>("steam_set_stat_int")(name, value);
    // Truncation is towards zero, so 12.9 is kept as 12 and -2.7 as -2. The recorded call still
    // shows the value as it was passed.
    d.stats[PlatformDoubleText(name)] = std::trunc(value);
    return 1;
}

double Double_steam_get_stat_int(const char* name) {
    PlatformDouble& d = PlatformDoubleActive();
    d.Record("steam_get_stat_int", {PlatformDoubleText(name)});
    if (d.Stub()) return PlatformDoubleShipped<double (*)(const char*)>("steam_get_stat_int")(name);
    // find is used because operator[] would add an entry for an unknown name, and a mere read
    // would then change the map that tests inspect. An unknown statistic reads as 0.
    const auto found = d.stats.find(PlatformDoubleText(name));
    return found == d.stats.end() ? 0 : found->second;
}

double Double_steam_set_achievement(const char* name) {
    PlatformDouble& d = PlatformDoubleActive();
    d.Record("steam_set_achievement", {PlatformDoubleText(name)});
    if (d.Stub()) return PlatformDoubleShipped<double (*)(const char*)>("steam_set_achievement")(name);
    // A repeated unlock leaves the set unchanged but is recorded again, so repeats show in the
    // calls and not here.
    d.unlocked.insert(PlatformDoubleText(name));
    return 1;
}

double Double_steam_set_rich_presence(const char* key, const char* value) {
    PlatformDouble& d = PlatformDoubleActive();
    d.Record("steam_set_rich_presence", {PlatformDoubleText(key), PlatformDoubleText(value)});
    if (d.Stub())
        return PlatformDoubleShipped<double (*)(const char*, const char*)>("steam_set_rich_presence")(key, value);
    // A key set again replaces its value. Keys gather here until steam_clear_rich_presence empties
    // the map.
    d.presence[PlatformDoubleText(key)] = PlatformDoubleText(value);
    return 1;
}

double Double_steam_send_screenshot(const char* file, double width, double height) {
    PlatformDouble& d = PlatformDoubleActive();
    d.Record("steam_send_screenshot", {PlatformDoubleText(file), PlatformDoubleNumber(width), PlatformDoubleNumber(height)});
    if (d.Stub())
        return PlatformDoubleShipped<double (*)(const char*, double, double)>("steam_send_screenshot")(file, width, height);
    return 1;
}

double Double_steam_upload_score(const char* board, double score) {
    PlatformDouble& d = PlatformDoubleActive();
    d.Record("steam_upload_score", {PlatformDoubleText(board), PlatformDoubleNumber(score)});
    if (d.Stub()) return PlatformDoubleShipped<double (*)(const char*, double)>("steam_upload_score")(board, score);
    // The service reports success and stores no score. A test reads the board and the score from
    // the recorded call.
    return 1;
}

double Double_steam_download_scores_around_user(const char* board, double above, double below) {
    PlatformDouble& d = PlatformDoubleActive();
    d.Record("steam_download_scores_around_user",
             {PlatformDoubleText(board), PlatformDoubleNumber(above), PlatformDoubleNumber(below)});
    if (d.Stub())
        return PlatformDoubleShipped<double (*)(const char*, double, double)>("steam_download_scores_around_user")(
            board, above, below);
    // The number is handed out before it is raised, so the first request gets 7 and the next 8.
    // Distinct numbers let a late answer be told from the current one.
    return d.nextRequest++;
}

// The name is the key for finding the engine's record, and the entry is held as void* because the
// signatures differ from function to function.
struct PlatformDoubleFunction {
    const char* name;
    void* entry;
};

// One function per row of the extension table.
const PlatformDoubleFunction kPlatformDoubleFunctions[] = {
    {"steam_init", reinterpret_cast<void*>(&Double_steam_init)},
    {"steam_initialised", reinterpret_cast<void*>(&Double_steam_initialised)},
    {"steam_get_app_id", reinterpret_cast<void*>(&Double_steam_get_app_id)},
    {"steam_get_user_steam_id", reinterpret_cast<void*>(&Double_steam_get_user_steam_id)},
    {"steam_get_persona_name", reinterpret_cast<void*>(&Double_steam_get_persona_name)},
    {"steam_stats_ready", reinterpret_cast<void*>(&Double_steam_stats_ready)},
    {"steam_set_stat_int", reinterpret_cast<void*>(&Double_steam_set_stat_int)},
    {"steam_get_stat_int", reinterpret_cast<void*>(&Double_steam_get_stat_int)},
    {"steam_set_achievement", reinterpret_cast<void*>(&Double_steam_set_achievement)},
    {"steam_clear_rich_presence", reinterpret_cast<void*>(&Double_steam_clear_rich_presence)},
    {"steam_set_rich_presence", reinterpret_cast<void*>(&Double_steam_set_rich_presence)},
    {"steam_is_overlay_activated", reinterpret_cast<void*>(&Double_steam_is_overlay_activated)},
    {"steam_update", reinterpret_cast<void*>(&Double_steam_update)},
    {"steam_is_screenshot_requested", reinterpret_cast<void*>(&Double_steam_is_screenshot_requested)},
    {"steam_send_screenshot", reinterpret_cast<void*>(&Double_steam_send_screenshot)},
    {"steam_shutdown", reinterpret_cast<void*>(&Double_steam_shutdown)},
    {"steam_upload_score", reinterpret_cast<void*>(&Double_steam_upload_score)},
    {"steam_download_scores_around_user", reinterpret_cast<void*>(&Double_steam_download_scores_around_user)},
};

}  // namespace

// Failures here are reported with EXPECT, since ASSERT returns from its function in a way a
// constructor does not allow. Construction therefore goes on after a failure, and Bound() gives
// the overall result.
PlatformDouble::PlatformDouble(Mode mode) : m_mode(mode) {
    EXPECT_EQ(s_active, nullptr) << "one platform double at a time";
    s_active = this;
    // Extension ids are taken to count from 0, so the highest id plus one is the number of rows.
    // With the 18 functions above, the highest id has to be 17.
    m_bound = Extension_HighestId() + 1 == int32_t(std::size(kPlatformDoubleFunctions));
    EXPECT_TRUE(m_bound) << "the double has one function per row of the extension table";
    for (const PlatformDoubleFunction& f : kPlatformDoubleFunctions) {
        const int32_t index = Function_IndexOf(f.name);
        // Extension functions are numbered from the base upwards, so the base is subtracted to get
        // the extension id: base + 3 is id 3. A lower index means that the name is not bound to an
        // extension, and gives null.
        DLL_RFunction* record = index >= FUNCTION_INDEX_EXTENSION_BASE
                                    ? DLL_GetFunction(Extension_LibraryIndexOf(index - FUNCTION_INDEX_EXTENSION_BASE))
                                    : nullptr;
        EXPECT_NE(record, nullptr) << f.name << " is bound to the extension library";
        if (record == nullptr) {
            m_bound = false;
            // The remaining functions are still bound, so one run reports every name that has no
            // record.
            continue;
        }
        // The old entry must be saved before the next line overwrites it. Without it neither a
        // forwarded call nor the destructor could reach the shipped function.
        m_saved.push_back({f.name, record, record->entry});
        record->entry = f.entry;
    }
}

PlatformDouble::~PlatformDouble() {
    // The records are written through the saved pointers, so they must still exist here. That is
    // why the fixture destroys the double before it tears the game down.
    for (const Saved& s : m_saved) s.record->entry = s.entry;
    s_active = nullptr;
}

void PlatformDouble::Record(const char* function, std::vector<std::string> args) {
    m_calls.push_back({function, std::move(args)});
}

// The names are compared as text, not by address. A name that the constructor did not bind fails
// the test and yields null.
void* PlatformDouble::Shipped(const char* function) const {
    for (const Saved& s : m_saved)
        if (s.function == function) return s.entry;
    ADD_FAILURE() << function << " has no shipped entry";
    return nullptr;
}

std::vector<std::string> PlatformDouble::Functions() const {
    std::vector<std::string> out;
    for (const Call& c : m_calls) out.push_back(c.function);
    return out;
}

size_t PlatformDouble::Count(const std::string& function) const {
    size_t n = 0;
    for (const Call& c : m_calls) n += c.function == function;
    return n;
}

// The calls are returned as copies, so the result stays usable after ClearCalls or after further
// calls have been recorded.
std::vector<PlatformDouble::Call> PlatformDouble::CallsOf(const std::string& function) const {
    std::vector<Call> out;
    for (const Call& c : m_calls)
        if (c.function == function) out.push_back(c);
    return out;
}
