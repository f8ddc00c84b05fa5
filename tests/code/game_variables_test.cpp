// The game-wide builtin variables: one table over every variable (name,
// registration order, whether it can be set, what a set does and what a read
// returns) with a real current room and stubs for the subsystems above, then
// the behaviours a table row cannot show: arguments, events of lives and health, the missing room,
// the room speed, input limits, captions and error texts, directories.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/code/instance_lookup_provider.h"
#include "engine/core/core_state.h"
#include "engine/datafile/host_provider.h"
#include "engine/assets/background.h"
#include "engine/code/audio_provider.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/date_provider.h"
#include "engine/code/game_variables.h"
#include "engine/code/input_provider.h"
#include "engine/code/io_provider.h"
#include "engine/code/script_value.h"
#include "engine/core/console.h"
#include "engine/core/debug_provider.h"
#include "engine/core/display_state.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/core/time_source.h"
#include "engine/core/timing.h"
#include "engine/graphics/view.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_tick.h"
#include "engine/memory/memory_manager.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/object/instance.h"
#include "engine/room/builtin_variable_registration.h"
#include "engine/room/room.h"
#include "engine/draw/room_draw.h"
#include "engine/room/room_instances.h"
#include "engine/value/gc.h"
#include "engine/value/graphics_facts_provider.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"
#include "platform/system/system_info.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/own_text.h"
#include "tests/support/value_fixture.h"

namespace {

// --- the stub world ----------------------------------------------------------------

// The rooms are real: `room` is played as room 2 of the room order 0..4.
struct World {
    // The current room points at this member, so TearDown must clear the current room before the
    // fixture is destroyed.
    CRoom room;
    std::vector<CInstance*> instances;  // on the room's active list
    std::vector<std::pair<int32_t, int32_t>> events;  // Event_PerformAll calls
    ZMObjectBase* audioBus = nullptr;
    // Stays false until InstallWorld(), so a test that does not call it sees the answers of the
    // null providers.
    bool stubbed = false;  // the providers below answer with their stubs
};
// The stub functions are free functions without access to the fixture, so they reach the world
// through this pointer. SetUp sets it and TearDown clears it; Stubbed() therefore tests for null
// before it reads the flag.
World* g_world = nullptr;
bool Stubbed() { return g_world != nullptr && g_world->stubbed; }

void StubPerformAll(int32_t type, int32_t number) { g_world->events.emplace_back(type, number); }
int32_t StubMouseX() { return 11; }
int32_t StubMouseY() { return 22; }
// The profiler's measured frame rate.
struct MeasuredFps : CNullDebugProvider {
    float FpsReal() override { return 59.5f; }
};
// std::tm counts years from 1900 and months from 0, so the getters have to turn 124 into 2024 and
// 1 into 2. The table expects the weekday, 4, unchanged.
bool StubTm(std::tm* out) {
    *out = std::tm{};
    out->tm_year = 124;  // 2024
    out->tm_mon = 1;     // February
    out->tm_mday = 29;
    out->tm_wday = 4;  // Thursday
    out->tm_hour = 13;
    out->tm_min = 45;
    out->tm_sec = 7;
    return true;
}
int32_t StubSurface() { return 7; }
ZMObjectBase* StubAudioBus() { return g_world->audioBus; }
// Eight bytes hold the seven characters and the terminating zero. The text has no separator at its
// end, so the variable reads as this text with a backslash added.
char* StubTempDirectory() {
    char* text = static_cast<char*>(MemoryManager::Alloc(8, VANTOR_HERE, false));
    std::memcpy(text, "/tmp/vt", 8);
    return text;
}

// The subsystems above: their null objects, or the stubs once the world is in place.
struct GameVarInstances : CNullInstanceLookupProvider {
    // Without the stub world the event is dropped, so writes to lives and health need no room or
    // instances behind them.
    void PerformEventAll(int32_t type, int32_t number) override {
        if (Stubbed()) StubPerformAll(type, number);
    }
};
struct GameVarGraphics : CNullGraphicsFactsProvider {
    int32_t ApplicationSurface() override {
        return Stubbed() ? StubSurface() : CNullGraphicsFactsProvider::ApplicationSurface();
    }
};
struct GameVarInput : CNullInputProvider {
    int32_t MouseX() override { return Stubbed() ? StubMouseX() : CNullInputProvider::MouseX(); }
    int32_t MouseY() override { return Stubbed() ? StubMouseY() : CNullInputProvider::MouseY(); }
};
struct GameVarDate : CNullDateProvider {
    bool CurrentTm(std::tm* out) override { return Stubbed() ? StubTm(out) : CNullDateProvider::CurrentTm(out); }
};
struct GameVarAudio : CNullAudioProvider {
    // A null bus makes audio_bus_main read as undefined, which the test of the defaults relies on.
    ZMObjectBase* MainBus() override { return Stubbed() ? StubAudioBus() : nullptr; }
};
struct GameVarIo : CNullIoProvider {
    char* TempDirectory() override { return Stubbed() ? StubTempDirectory() : CNullIoProvider::TempDirectory(); }
};

class GameVariablesTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        // The world pointer is set first, so that providers asked during the rest of the set-up
        // find a world, though not yet a stubbed one.
        g_world = &m_world;
        Code_ResetState();
        Core_ResetState();
        Host_SetProvider(nullptr);
        TimeSource_State() = GameSpeedSource{};
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        // Code_ResetState() clears the variable table, so the registration has to come after it.
        RegisterVariables();
    }

    // As the program's start-up registers them.
    static void RegisterVariables() {
        // The order of these three calls fixes the order of the indices: the engine's own
        // variables, then the rollback ones, then wallpaper_config. The last rows of kCases rely
        // on it.
        BuiltinVariable_RegisterAll();
        Rollback_RegisterVariables();
        Wallpaper_RegisterVariables();
    }

    void TearDown() override {
        // The instances are taken off the room's list but not deleted here, since InstallWorld()
        // registered them with the collector.
        for (CInstance* instance : m_world.instances) InstanceList_Unlink(instance);
        // The current room is a member of this fixture, so the global pointer to it is dropped
        // before the room's data is released.
        Room_SetCurrent(nullptr, -1);
        Room_ResetAll();
        RoomDraw_State().currentView = 0;
        // The global argument record points into m_argPointers and through it into m_args, so it
        // is emptied before the values go away.
        Code_CurrentArguments() = CodeArguments{};
        m_args.clear();  // before the collector frees the arrays they hold
        // The setter's copy of the caption is freed here, and the pointer is nulled so that
        // nothing later sees the released text.
        MemoryManager::Free(m_world.room.caption);
        m_world.room.caption = nullptr;
        Code_ResetState();
        Core_ResetState();
        Host_SetProvider(nullptr);
        TimeSource_State() = GameSpeedSource{};
        Run_TickState().fps = 0;
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Assets_ResetState();
        Display_State() = DisplayState{};
        // InstallWorld() swaps the debug provider by hand, without a ProviderScope, so it is also
        // put back by hand. The field is still null in tests that did not install the world.
        if (m_savedDebug != nullptr) Debug_SetProvider(m_savedDebug);
        g_world = nullptr;
        ValueTest::TearDown();
    }

    // Rooms 0..4 with the world's room playing as room 2, its three instances
    // (100000..100002) and view 2 being drawn; every other seam answered by
    // the stubs above.
    void InstallWorld() {
        int32_t order[5];
        // The rooms added here exist so that rooms 0 to 4 are valid targets and have an order. The
        // room being played is the separate m_world.room, made current under number 2.
        for (int32_t i = 0; i < 5; ++i) order[i] = Room_Add();
        Room_SetOrder(order, 5);
        for (int32_t i = 0; i < 3; ++i) {
            CInstance* instance = new CInstance(0, 0, 100000 + i, 0, false);
            // The instance is made a collector root, because the test's plain pointers alone would
            // not tell the collector that it is in use.
            GC_AddRoot(instance);
            InstanceList_Append(m_world.room.activeInstances, instance);
            m_world.instances.push_back(instance);
        }
        // Making the instances starts the variable-name table; without one
        // (no data file loaded) a report stays a report, not a script exception.
        Variable_FreeTables();
        SetRoomPresent(true);
        RoomDraw_State().currentView = 2;
        // From here on the providers answer with the stub values instead of the null ones.
        m_world.stubbed = true;
        m_savedDebug = Debug_SetProvider(&m_fps);
        // Background 5 is 64 x 32.
        for (int32_t i = 0; i <= 5; ++i) {
            // Backgrounds are numbered in the order they are added, so five empty ones go in first
            // to give the sized one number 5. The assertion checks the number of each.
            auto* background = new CBackground;
            if (i == 5) {
                background->width = 64;
                background->height = 32;
            }
            const std::string name = "bg_" + std::to_string(i);
            ASSERT_EQ(Background_Add(background, name.c_str()), i);
        }
        // browser_width and browser_height read this size, 800 by 600, in the table.
        Display_State().backBufferWidth = 800;
        Display_State().backBufferHeight = 600;
    }

    // Leaving the room sets both the pointer and the number back, to null and -1. The world's room
    // object itself stays intact, so a test can still inspect it while no room is current.
    void SetRoomPresent(bool present) {
        if (present) {
            Room_SetCurrent(&m_world.room, 2);
        } else {
            Room_SetCurrent(nullptr, -1);
        }
    }

    static int32_t Index(const char* name) {
        const int32_t index = BuiltinVariable_Find(name);
        // This is an EXPECT because a fatal assertion can only be used in a function that returns
        // void. An unknown name still fails the test, and the negative index is passed on.
        EXPECT_GE(index, 0) << name;
        return index;
    }
    // The value is returned even when the getter refuses. A caller that cares about the refusal
    // passes `ok`.
    static CValue Read(const char* name, int32_t arrayIndex = ARRAY_INDEX_NONE, bool* ok = nullptr) {
        CValue out;
        const bool got = BuiltinVariable_Get(nullptr, Index(name), arrayIndex, out.raw());
        if (ok != nullptr) *ok = got;
        return out;
    }
    // The value is taken by value, so the setter gets a writable RValue that lasts until the call
    // is over, and a test can pass a temporary.
    static bool Write(const char* name, CValue value, int32_t arrayIndex = ARRAY_INDEX_NONE) {
        return BuiltinVariable_Set(nullptr, Index(name), arrayIndex, value.raw());
    }
    // Installs `values` as the running script's arguments.
    void SetArguments(std::vector<CValue> values) {
        // The pointers are collected after the move, when the values have their final addresses.
        // Both vectors are members because the global record keeps only the count and a pointer to
        // the pointer array. Script writes go through these pointers into m_args, which is where
        // the tests look for them.
        m_args = std::move(values);
        m_argPointers.clear();
        for (CValue& v : m_args) m_argPointers.push_back(v.raw());
        Code_CurrentArguments() = CodeArguments{static_cast<int32_t>(m_args.size()), m_argPointers.data()};
    }

    ConsoleCapture m_debug{DebugConsole};
    World m_world;
    MeasuredFps m_fps;
    IDebugProvider* m_savedDebug = nullptr;
    GameVarInstances m_instances;
    GameVarGraphics m_graphics;
    GameVarInput m_input;
    GameVarDate m_date;
    GameVarAudio m_audio;
    GameVarIo m_io;
    // Members are destroyed in reverse order, so these scopes end before the providers they refer
    // to. Moving a scope above its provider would break that.
    const ProviderScope<IInstanceLookupProvider> m_installedInstances{InstanceLookup_SetProvider, &m_instances};
    const ProviderScope<IGraphicsFactsProvider> m_installedGraphics{GraphicsFacts_SetProvider, &m_graphics};
    const ProviderScope<IInputProvider> m_installedInput{Input_SetProvider, &m_input};
    const ProviderScope<IDateProvider> m_installedDate{Date_SetProvider, &m_date};
    const ProviderScope<IAudioProvider> m_installedAudio{Audio_SetProvider, &m_audio};
    const ProviderScope<IIoProvider> m_installedIo{Io_SetProvider, &m_io};
    std::vector<CValue> m_args;
    std::vector<RValue*> m_argPointers;
};

// Builds the array with the same routine that backs the array builtin. `elements` stays alive
// until the call returns, so the values copied into `raw` are still valid when the routine reads
// them. An empty list gives an array of length 0.
CValue MakeArray(std::vector<CValue> elements) {
    CValue out;
    std::vector<RValue> raw;
    for (CValue& e : elements) raw.push_back(*e.raw());
    F_NewTSKArray(out.raw(), nullptr, nullptr, static_cast<int>(raw.size()), raw.data());
    return out;
}

// --- the table ----------------------------------------------------------------------

enum class Kind { None, Number, Text, Undefined, NaN, Int64, Pointer, Object, RoomRef, SavePrefixDir, ProgramDir, Bool, OsVersion };

// One expected or written value. `number` serves the numeric, pointer, boolean and room kinds and
// `text` only the Text kind; the remaining kinds need neither, since ExpectRead() works out the
// answer itself.
struct Value {
    Kind kind = Kind::None;
    double number = 0;
    const char* text = nullptr;
};
Value N(double d) { return {Kind::Number, d, nullptr}; }
Value T(const char* s) { return {Kind::Text, 0, s}; }
Value K(Kind kind, double d = 0) { return {kind, d, nullptr}; }
const Value kNone{};
const Value kUndef = K(Kind::Undefined);
// Expected values are compared exactly, so a fraction that a float cannot hold must be rounded in
// the same way first: 0.1 becomes about 0.10000000149. Fractions such as 12.5 are exact in a float
// and need no conversion.
double F(double d) { return static_cast<float>(d); }  // stored as a float
constexpr int32_t NONE = ARRAY_INDEX_NONE;

// One row per variable, with `read` holding what the write turned into. Integer variables round
// halves to the even number: score 2.5 reads 2, lives 3.5 reads 4, room_height 481.5 reads 482.
// Flags do not round that way: 0.7 and 2 read as 1, while 0.4, 0.5 and -1 read as 0. The position
// of a row matters too, because it must equal the variable's registration position.
struct VariableCase {
    const char* name;
    bool settable;
    int32_t index;  // array index of the write and the read
    Value write;    // kNone: only read
    bool writeOk;   // the setter's answer
    Value read;     // after the write
};

// Registration order. The world: a current room (index 2 of rooms 0..4) with 3
// instances, view 2 being drawn, background 5 of 64x32 in slot 4, version-2
// game speed, two script arguments (10, "ten"), the clock at 5.000999 s.
const VariableCase kCases[] = {
    {"argument_relative", false, NONE, kNone, true, N(0)},
    {"argument", true, 0, N(7), true, N(7)},
    {"argument0", true, NONE, N(5), true, N(5)},
    {"argument1", true, NONE, T("x"), true, T("x")},
    {"argument2", true, NONE, N(1), false, kUndef},
    {"argument3", true, NONE, N(1), false, kUndef},
    {"argument4", true, NONE, N(1), false, kUndef},
    {"argument5", true, NONE, N(1), false, kUndef},
    {"argument6", true, NONE, N(1), false, kUndef},
    {"argument7", true, NONE, N(1), false, kUndef},
    {"argument8", true, NONE, N(1), false, kUndef},
    {"argument9", true, NONE, N(1), false, kUndef},
    {"argument10", true, NONE, N(1), false, kUndef},
    {"argument11", true, NONE, N(1), false, kUndef},
    {"argument12", true, NONE, N(1), false, kUndef},
    {"argument13", true, NONE, N(1), false, kUndef},
    {"argument14", true, NONE, N(1), false, kUndef},
    {"argument15", true, NONE, N(1), false, kUndef},
    {"argument_count", false, NONE, kNone, true, N(2)},
    {"debug_mode", false, NONE, kNone, true, N(1)},
    {"pointer_invalid", false, NONE, kNone, true, K(Kind::Pointer, -1)},
    {"pointer_null", false, NONE, kNone, true, K(Kind::Pointer, 0)},
    {"undefined", false, NONE, kNone, true, kUndef},
    {"NaN", false, NONE, kNone, true, K(Kind::NaN)},
    {"infinity", false, NONE, kNone, true, N(std::numeric_limits<double>::infinity())},
    {"room", true, NONE, N(3.4), true, K(Kind::RoomRef, 2)},  // goes to room 3; still in room 2
    {"room_first", false, NONE, kNone, true, K(Kind::RoomRef, 0)},
    {"room_last", false, NONE, kNone, true, K(Kind::RoomRef, 4)},
    {"transition_kind", true, NONE, N(5), true, N(0)},
    {"transition_steps", true, NONE, N(5), true, N(0)},
    {"score", true, NONE, N(2.5), true, N(2)},
    {"lives", true, NONE, N(3.5), true, N(4)},
    {"health", true, NONE, N(2.25), true, N(2.25)},
    {"game_id", false, NONE, kNone, true, N(1234)},
    {"game_display_name", false, NONE, kNone, true, T("Dust")},
    {"game_project_name", false, NONE, kNone, true, T("dust_proj")},
    {"game_save_id", false, NONE, kNone, true, K(Kind::SavePrefixDir)},
    {"working_directory", false, NONE, kNone, true, T("/games/dust/")},
    {"temp_directory", false, NONE, kNone, true, T("/tmp/vt\\")},
    {"program_directory", false, NONE, kNone, true, K(Kind::ProgramDir)},
    {"instance_count", false, NONE, kNone, true, N(3)},
    {"instance_id", false, 1, kNone, true, N(100001)},
    {"room_width", true, NONE, N(640.5), true, N(640)},
    {"room_height", true, NONE, N(481.5), true, N(482)},
    {"room_caption", true, NONE, T("Cave"), true, T("Cave")},
    {"room_speed", true, NONE, N(45), true, N(45)},
    {"room_persistent", true, NONE, N(1), true, N(1)},
    {"background_color", true, NONE, N(0xFF8000), true, N(0xFF8000)},
    {"background_showcolor", true, NONE, N(1), true, N(1)},
    {"background_colour", true, NONE, N(255), true, N(255)},
    {"background_showcolour", true, NONE, N(0.4), true, N(0)},
    {"background_visible", true, 3, N(1), true, N(1)},
    {"background_foreground", true, 7, N(2), true, N(1)},
    {"background_index", true, 2, N(5.5), true, N(6)},
    {"background_x", true, 9, N(12.5), true, N(12.5)},
    {"background_y", true, 1, N(0.1), true, N(F(0.1))},
    {"background_width", false, 4, kNone, true, N(64)},
    {"background_height", false, 4, kNone, true, N(32)},
    {"background_htiled", true, 5, N(1), true, N(1)},
    {"background_vtiled", true, 6, N(-1), true, N(0)},
    {"background_xscale", true, 1, N(2), true, N(2)},
    {"background_yscale", true, 1, N(-0.3), true, N(F(-0.3))},
    {"background_hspeed", true, 1, N(1.5), true, N(1.5)},
    {"background_vspeed", true, 1, N(-3), true, N(-3)},
    {"background_blend", true, 1, N(65280), true, N(65280)},
    {"background_alpha", true, 1, N(0.3), true, N(F(0.3))},
    {"view_enabled", true, NONE, N(1), true, N(1)},
    {"view_current", false, NONE, kNone, true, N(2)},
    {"view_visible", true, 1, N(1), true, N(1)},
    {"view_xview", true, 2, N(100.25), true, N(100.25)},
    {"view_yview", true, 2, N(0.7), true, N(F(0.7))},
    {"view_wview", true, 2, N(320), true, N(320)},
    {"view_hview", true, 2, N(240), true, N(240)},
    {"view_xport", true, 3, N(10.5), true, N(10)},
    {"view_yport", true, 3, N(11.5), true, N(12)},
    {"view_wport", true, 3, N(640), true, N(640)},
    {"view_hport", true, 3, N(480), true, N(480)},
    {"view_angle", true, 3, N(45.5), true, N(45.5)},
    {"view_hborder", true, 4, N(32), true, N(32)},
    {"view_vborder", true, 4, N(16.2), true, N(16)},
    {"view_hspeed", true, 4, N(-1), true, N(-1)},
    {"view_vspeed", true, 4, N(2.6), true, N(3)},
    {"view_object", true, 4, N(7), true, N(7)},
    {"view_surface_id", true, 4, N(3), true, N(3)},
    {"view_camera", true, 4, N(9), true, N(9)},
    {"mouse_x", false, NONE, kNone, true, N(11)},
    {"mouse_y", false, NONE, kNone, true, N(22)},
    {"mouse_button", true, NONE, N(3), true, N(3)},
    {"mouse_lastbutton", true, NONE, N(5), true, N(5)},
    {"keyboard_key", true, NONE, N(65), true, N(65)},
    {"keyboard_lastkey", true, NONE, N(300), true, N(300)},
    {"keyboard_lastchar", true, NONE, T("Qz"), true, T("Q")},
    {"keyboard_string", true, NONE, T("hello"), true, T("hello")},
    {"cursor_sprite", true, NONE, N(4.4), true, N(4)},
    {"show_score", true, NONE, N(1), true, N(1)},
    {"show_lives", true, NONE, N(0.5), true, N(0)},
    {"show_health", true, NONE, N(-1), true, N(0)},
    {"caption_score", true, NONE, T("Score: "), true, T("Score: ")},
    {"caption_lives", true, NONE, T("Lives: "), true, T("Lives: ")},
    {"caption_health", true, NONE, T("Health: "), true, T("Health: ")},
    {"fps", false, NONE, kNone, true, N(58)},
    {"fps_real", false, NONE, kNone, true, N(59.5)},
    {"current_time", false, NONE, kNone, true, N(5000)},
    {"current_year", false, NONE, kNone, true, N(2024)},
    {"current_month", false, NONE, kNone, true, N(2)},
    {"current_day", false, NONE, kNone, true, N(29)},
    {"current_weekday", false, NONE, kNone, true, N(4)},
    {"current_hour", false, NONE, kNone, true, N(13)},
    {"current_minute", false, NONE, kNone, true, N(45)},
    {"current_second", false, NONE, kNone, true, N(7)},
    {"event_type", false, NONE, kNone, true, N(3)},
    {"event_number", false, NONE, kNone, true, N(1)},
    {"event_object", false, NONE, kNone, true, N(12)},
    {"event_action", false, NONE, kNone, true, N(0)},
    {"error_occurred", true, NONE, N(0.7), true, N(1)},
    {"error_last", true, NONE, T("boom"), true, T("boom")},
    {"application_surface", false, NONE, kNone, true, N(7)},
    {"font_texture_page_size", true, NONE, N(1024), true, K(Kind::Int64, 1024)},
    {"audio_bus_main", false, NONE, kNone, true, K(Kind::Object)},
    // Registered at the end by the operating-system variables.
    {"os_type", false, NONE, kNone, true, N(0)},
    {"os_device", false, NONE, kNone, true, N(-1)},
    {"os_version", false, NONE, kNone, true, K(Kind::OsVersion)},
    {"os_browser", false, NONE, kNone, true, N(-1)},
    {"browser_width", false, NONE, kNone, true, N(800)},
    {"browser_height", false, NONE, kNone, true, N(600)},
    // Then the rollback session's (registered by its own layer), with no session.
    {"rollback_current_frame", false, NONE, kNone, true, K(Kind::Int64, 0)},
    {"rollback_confirmed_frame", false, NONE, kNone, true, K(Kind::Int64, -1)},
    {"rollback_event_id", false, NONE, kNone, true, K(Kind::Int64, 0)},
    {"rollback_event_param", false, NONE, kNone, true, kUndef},
    {"rollback_game_running", false, NONE, kNone, true, K(Kind::Bool, 0)},
    {"rollback_api_server", false, NONE, kNone, true, T("https://api.vantor.games")},
    // The live-wallpaper settings: none until the game declares them.
    {"wallpaper_config", false, NONE, kNone, true, kUndef},
};

// Any kind other than Text is written as a plain real, which is enough because the rows write only
// numbers and texts.
CValue ToValue(const Value& v) {
    return v.kind == Kind::Text ? CValue(v.text) : CValue(v.number);
}

// The expected form of a directory: either separator at the end is accepted as it is, otherwise a
// backslash is added, even after a path with forward slashes. An empty text becomes a single
// backslash.
std::string DirectoryText(const std::string& text) {
    if (!text.empty() && (text.back() == '/' || text.back() == '\\')) return text;
    return text + "\\";
}

// The kind is asserted before the payload is read, because the same RValue fields mean something
// different in another kind. A failed assertion leaves only this helper, so the caller's loop goes
// on to the next variable.
void ExpectRead(const CValue& got, const Value& want, const char* name) {
    SCOPED_TRACE(name);
    const RValue* raw = got.raw();
    switch (want.kind) {
        case Kind::Number:
            ASSERT_EQ(got.kind(), VALUE_REAL);
            EXPECT_EQ(raw->real, want.number);
            break;
        case Kind::Text:
            ASSERT_EQ(got.kind(), VALUE_STRING);
            EXPECT_STREQ(got.text(), want.text);
            break;
        case Kind::Undefined: EXPECT_EQ(got.kind(), VALUE_UNDEFINED); break;
        case Kind::NaN:
            ASSERT_EQ(got.kind(), VALUE_REAL);
            // NaN is unequal to itself, so the bits are compared. This is the positive quiet NaN
            // with no payload.
            EXPECT_EQ(static_cast<uint64_t>(raw->v64), 0x7FF8000000000000u);
            break;
        case Kind::Int64:
            ASSERT_EQ(got.kind(), VALUE_INT64);
            EXPECT_EQ(raw->v64, static_cast<int64_t>(want.number));
            break;
        case Kind::Pointer:
            ASSERT_EQ(got.kind(), VALUE_PTR);
            EXPECT_EQ(raw->v64, static_cast<int64_t>(want.number));
            break;
        case Kind::Object: EXPECT_EQ(got.kind(), VALUE_OBJECT); break;
        case Kind::Bool:
            ASSERT_EQ(got.kind(), VALUE_BOOL);
            // A boolean keeps its value in the same field as a real, so 0 here stands for false.
            EXPECT_EQ(raw->real, want.number);
            break;
        case Kind::RoomRef:
            ASSERT_EQ(got.kind(), VALUE_REF);
            // The low 32 bits hold the room number under a fixed upper half. Going through int32_t
            // keeps -1 well defined and inside the low half: room 2 gives 0x100000300000002 and no
            // room gives 0x1000003FFFFFFFF.
            EXPECT_EQ(static_cast<uint64_t>(raw->v64), 0x100000300000000u | static_cast<uint32_t>(static_cast<int32_t>(want.number)));
            break;
        case Kind::SavePrefixDir:
            ASSERT_EQ(got.kind(), VALUE_STRING);
            EXPECT_EQ(got.text(), DirectoryText(Runner_GetSavePrePend()));
            // The save directory depends on the machine, so the expected text is built from the
            // runner's own answer.
            break;
        case Kind::ProgramDir: {
            ASSERT_EQ(got.kind(), VALUE_STRING);
            const std::string program = Runner_GetProgramPath();
            // The last slash is cut off together with the file name and a backslash takes its
            // place: /opt/game/run gives /opt/game followed by a backslash.
            EXPECT_EQ(got.text(), program.substr(0, program.rfind('/')) + "\\");
            break;
        }
        case Kind::OsVersion: {
            // The kernel release as major * 65536 + minor.
            int major = 0, minor = 0;
            ASSERT_TRUE(System_KernelVersion(&major, &minor));
            // A kernel 6.1, for example, reads as 6 * 65536 + 1 = 393217.
            EXPECT_EQ(got.real(), major * 65536.0 + minor);
            break;
        }
        case Kind::None: break;
    }
}

TEST_F(GameVariablesTest, EveryVariableIsRegisteredInOrderAndReadsAndWritesAsItsRowSays) {
    InstallWorld();
    // Slot 4 shows background 5, so background_width and background_height at index 4 read 64 and
    // 32.
    m_world.room.backgrounds[4].index = 5;
    m_world.audioBus = ZMObjectBase_Alloc(0, VALUE_UNDEFINED, OBJECT_KIND_STRUCT, false);
    GameVariableState& g = GameVariables_State();
    g.gameId = 1234;
    g.displayName = Code_StrDup("Dust");
    g.projectName = Code_StrDup("dust_proj");
    g.debugMode = true;
    g.workingDirectory = Code_StrDup("/games/dust/");
    g.eventType = 3;
    g.eventNumber = 1;
    g.eventObject = 12;
    // With this flag on, room_speed sets the game speed, which is also what it reads back, so the
    // row can expect the 45 it wrote.
    Run_FrameSettings().version2 = true;
    Run_TickState().fps = 58;
    CFakeClock clock(1000);
    ClockScope clockScope(clock);
    // Timing_Init() has to run between making the clock and advancing it, so that it takes 1000 as
    // the start. The advance of 5000999 microseconds then reads as 5000 milliseconds: current_time
    // drops the remainder and does not round up to 5001.
    Timing_Init();
    clock.Advance(5000999);
    // Two arguments make argument0 and argument1 writable, while argument2 to argument15 refuse
    // the write and read as undefined.
    SetArguments({CValue(10), CValue("ten")});

    const int32_t first = BuiltinVariable_GetInstanceEnd();
    // The counts must match before any row is tried, so a variable that is added or removed
    // without its row fails here. The instance variables come first in the table and are left out
    // by subtracting `first`.
    ASSERT_EQ(BuiltinVariable_GetCount() - first, static_cast<int32_t>(std::size(kCases)));
    for (size_t row = 0; row < std::size(kCases); ++row) {
        const VariableCase& c = kCases[row];
        SCOPED_TRACE(c.name);
        const int32_t index = BuiltinVariable_Find(c.name);
        // This pins the registration order: row 0 must have the index `first`, row 1 the next one,
        // and so on. A variable registered in another place stops the test at the first row that
        // moved.
        ASSERT_EQ(index, first + static_cast<int32_t>(row));
        EXPECT_EQ(BuiltinVariable_GetEntry(index)->settable, c.settable ? 1 : 0);
        if (c.write.kind != Kind::None) {
            CValue value = ToValue(c.write);
            // The captured text is emptied so that the check below sees only what this write
            // reported.
            ClearErrors();
            EXPECT_EQ(BuiltinVariable_Set(nullptr, index, c.index, value.raw()), c.writeOk);
            // A refused write is reported; an accepted one reports nothing.
            EXPECT_EQ(ReleaseText().find("ERROR!!!") == std::string::npos, c.writeOk) << ReleaseText();
        }
        CValue got;
        // The read must succeed even where the write was refused: argument2 then answers
        // undefined.
        EXPECT_TRUE(BuiltinVariable_Get(nullptr, index, c.index, got.raw()));
        ExpectRead(got, c.read, c.name);
    }
}

// --- constants ---------------------------------------------------------------------

TEST_F(GameVariablesTest, ConstantsReleaseWhatTheResultHeld) {
    for (const char* name : {"undefined", "NaN", "pointer_null", "argument_count"}) {
        CValue result("a string the getter must release");
        // The getter is called directly with a result that already holds a string, the case in
        // which simply overwriting it would leak the reference.
        ASSERT_TRUE(BuiltinVariable_GetEntry(Index(name))->getter(nullptr, NONE, result.raw())) << name;
        EXPECT_NE(result.kind(), VALUE_STRING) << name;
    }
}

// --- arguments -----------------------------------------------------------------------

TEST_F(GameVariablesTest, ArgumentReadsFollowTheArgumentCount) {
    SetArguments({MakeArray({CValue(1), CValue(2), CValue(3)}), CValue("two")});
    // A named argument beyond the count quietly reads as undefined. The indexed form below reports
    // an error for the same situation.
    EXPECT_TRUE(Read("argument3").isUndefined());
    EXPECT_EQ(Read("argument0", 1).real(), 2);    // element of an array argument
    EXPECT_STREQ(Read("argument", 1).text(), "two");
    EXPECT_EQ(Read("argument0").length(), 3);      // whole array
    // With two arguments, index 2 is the first one past the end. Using `argument` without any
    // index is refused as well.
    for (int32_t index : {3, 2, -1, NONE}) {
        bool ok = true;
        EXPECT_EQ(ReportOf([&] { Read("argument", index, &ok); }),
                  "illegal access of argument, argument is not provided to script")
            << index;
        EXPECT_FALSE(ok);
    }
    // Indexing an argument that is not an array.
    bool ok = true;
    EXPECT_EQ(ReportOf([&] { Read("argument1", 0, &ok); }), "trying to index a variable which is not an array");
    EXPECT_FALSE(ok);
}

TEST_F(GameVariablesTest, ArgumentReadIsARetainedCopy) {
    SetArguments({OwnText("kept")});
    CValue copy = Read("argument", 0);
    ASSERT_TRUE(copy.isString());
    // The read shares the string record: both values point at the same one, and its count of 2
    // stands for the argument and the copy.
    EXPECT_EQ(copy.raw()->str, m_args[0].raw()->str);
    EXPECT_EQ(m_args[0].raw()->str->m_refCount.load(), 2);
}

TEST_F(GameVariablesTest, ArgumentWritesStayInsideTheArgumentVector) {
    SetArguments({CValue(1), MakeArray({CValue(0), CValue(0)})});
    EXPECT_TRUE(Write("argument1", CValue(9), 1));  // element store
    EXPECT_EQ(Read("argument1", 1).real(), 9);
    EXPECT_TRUE(Write("argument", CValue(4), 20));  // above 15: argument 0
    EXPECT_EQ(m_args[0].real(), 4);

    struct Refused {
        const char* name;
        int32_t index;
    };
    // The fallback to argument 0 holds only above 15. An index from the argument count up to 15, a
    // negative one and a missing one are all refused: with two arguments argument[2] fails, while
    // argument[20] above was accepted.
    for (const Refused& r : {Refused{"argument2", NONE}, Refused{"argument15", 0}, Refused{"argument", 2},
                             Refused{"argument", -1}, Refused{"argument", NONE}}) {
        bool ok = true;
        EXPECT_EQ(ReportOf([&] { ok = Write(r.name, CValue(5), r.index); }),
                  "illegal access of argument, argument is not provided to script")
            << r.name << " " << r.index;
        EXPECT_FALSE(ok);
    }
    // None of the refused writes may have reached an argument, neither the value in the first nor
    // the array in the second.
    EXPECT_EQ(m_args[0].real(), 4);
    EXPECT_EQ(m_args[1].length(), 2);

    // No script running: nothing to write.
    Code_CurrentArguments() = CodeArguments{};
    EXPECT_FALSE(ReportOf([&] { Write("argument0", CValue(1)); }).empty());
}

// --- room, score, lives, health --------------------------------------------------------

TEST_F(GameVariablesTest, LivesAndHealthRunTheirEventOnlyWhenTheyRunOut) {
    InstallWorld();
    struct Step {
        const char* name;
        double from, to;
        bool fires;
    };
    // The event runs when the value goes from above zero to zero or below, and not again while it
    // stays there. Lives are rounded before the test, so 0.4 counts as 0 and fires. Health keeps
    // its fraction, so 0.5 does not fire but -0.1 does.
    const Step steps[] = {
        {"lives", 1, 0, true},   {"lives", 0, -1, false}, {"lives", 2, 1, false},
        {"lives", 1, 0.4, true},  // rounds to 0
        {"health", 5, 0, true},  {"health", 0, -3, false}, {"health", 5, 0.5, false},
        {"health", 0.5, -0.1, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.from) + " -> " + std::to_string(s.to));
        ASSERT_TRUE(Write(s.name, CValue(s.from)));
        // Setting the start value can itself run the event, so the list is emptied before the
        // write that is being checked.
        m_world.events.clear();
        ASSERT_TRUE(Write(s.name, CValue(s.to)));
        // Both events have type 7; the number tells them apart, 6 for lives and 9 for health.
        const int32_t number = std::strcmp(s.name, "lives") == 0 ? 6 : 9;
        if (s.fires) {
            ASSERT_EQ(m_world.events.size(), 1u);
            EXPECT_EQ(m_world.events[0], std::make_pair(7, number));
        } else {
            EXPECT_TRUE(m_world.events.empty());
        }
    }
}

TEST_F(GameVariablesTest, RoomWriteGoesToTheRoundedRoomWithTheTransitionKind) {
    InstallWorld();
    // The room change uses up the transition kind: a write to `room` sets it back to 0.
    GameVariables_State().transitionKind = 3;
    EXPECT_TRUE(Write("room", CValue(3.5)));
    // The write only files a request for room 4, since 3.5 rounds to the even number. The current
    // room stays the same until the change is carried out.
    EXPECT_EQ(Run_GetNewRoom(), 4);
    EXPECT_EQ(GameVariables_State().transitionKind, 0);
    EXPECT_TRUE(Write("room", CValue("2")));  // converted like any number
    EXPECT_EQ(Run_GetNewRoom(), 2);
    EXPECT_EQ(Read("room").raw()->v64, 0x100000300000002);  // still in room 2 until the change

    // A room that does not exist is reported and ends the game.
    EXPECT_NE(ReportOf([&] { Write("room", CValue(6)); }).find("Unexisting room number: 6"), std::string::npos);
    // The failed request replaces the pending room 2, so the game does not go there either.
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_FATAL_ERROR);
    SetRoomPresent(false);
    const CValue none = Read("room");
    // Without a room the reference carries -1, which fills the low 32 bits with ones and leaves
    // the upper half as it is.
    EXPECT_EQ(static_cast<uint64_t>(none.raw()->v64), 0x1000003FFFFFFFFu);
}

TEST_F(GameVariablesTest, TransitionKindIsLoggedAndPutBack) {
    ConsoleCapture debug(DebugConsole);
    EXPECT_TRUE(Write("transition_kind", CValue(12)));
    // The 12 is not kept: the setter accepts the write, logs a line and stores 0.
    EXPECT_EQ(Read("transition_kind").real(), 0);
    EXPECT_EQ(debug.Text(),
              "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn "
              "SV_TransitionKind() .\n");
}

TEST_F(GameVariablesTest, RoomSpeedRefusesZeroAndSetsGameSpeedOrRoomSpeed) {
    InstallWorld();
    TimeSource_SetFPS(30);
    int32_t roomSpeed = 30;
    // The frame settings hold a pointer to this local variable, so it has to be cleared before the
    // function returns. The last step of the test does that.
    Run_FrameSettings().roomSpeed = &roomSpeed;

    // 0.4 is above zero but becomes 0 as a whole number, so it is refused like 0 and -5. The
    // refusal leaves both speeds at 30.
    for (double bad : {0.0, -5.0, 0.4}) {
        bool ok = true;
        EXPECT_EQ(ReportOf([&] { ok = Write("room_speed", CValue(bad)); }),
                  "Trying to set the room speed to a value <= 0.");
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(TimeSource_GetFPS(), 30);
    EXPECT_EQ(roomSpeed, 30);

    Run_FrameSettings().version2 = true;  // the game speed takes N as it is
    EXPECT_TRUE(Write("room_speed", CValue(45.5)));
    // The fraction survives here, and the room's own speed is not touched.
    EXPECT_EQ(TimeSource_GetFPS(), 45.5);
    EXPECT_EQ(roomSpeed, 30);

    Run_FrameSettings().version2 = false;  // the room's speed takes N truncated
    EXPECT_TRUE(Write("room_speed", CValue(50.9)));
    // 50.9 is cut to 50, not rounded to 51.
    EXPECT_EQ(roomSpeed, 50);
    EXPECT_EQ(Read("room_speed").real(), 45.5);  // reads the game speed

    Run_FrameSettings().roomSpeed = nullptr;  // no room: ignored
    // With nowhere to store the speed the setter still reports success.
    EXPECT_TRUE(Write("room_speed", CValue(20)));
}

TEST_F(GameVariablesTest, InstanceIdOutsideTheListIsNoone) {
    InstallWorld();
    // The list has three instances, so 3 is the first index past its end. A missing index does not
    // mean the first instance; it gives -4 as well, as does any index when there is no room.
    for (int32_t index : {-1, 3, 100, NONE}) EXPECT_EQ(Read("instance_id", index).real(), -4) << index;
    EXPECT_EQ(Read("instance_id", 2).real(), 100002);
    SetRoomPresent(false);
    EXPECT_EQ(Read("instance_id", 0).real(), -4);
}

TEST_F(GameVariablesTest, BackgroundAndViewIndexesOutsideZeroToSevenMeanSlotZero) {
    InstallWorld();
    for (int32_t index : {9, 8, -1, NONE}) {
        SCOPED_TRACE(index);
        // The value depends on the index, so each round proves its own write: 9 writes 18, 8
        // writes 16 and -1 writes -2, all into slot 0.
        ASSERT_TRUE(Write("background_x", CValue(index == NONE ? 1.0 : index * 2.0), index));
        EXPECT_EQ(m_world.room.backgrounds[0].x, index == NONE ? 1.0f : index * 2.0f);
        EXPECT_EQ(Read("background_x", index).real(), m_world.room.backgrounds[0].x);
        // The remainder keeps its sign, so index -1 writes 99 and index 9 writes 109.
        ASSERT_TRUE(Write("view_wport", CValue(100 + index % 50), index));
        EXPECT_EQ(m_world.room.views[0].wport, 100 + index % 50);
    }
    // 7 is the last real slot and must not fall back to slot 0.
    EXPECT_TRUE(Write("background_x", CValue(3), 7));
    EXPECT_EQ(m_world.room.backgrounds[7].x, 3.0f);
}

TEST_F(GameVariablesTest, RoomCaptionCopiesAStringAndClearsOnAnyOtherKind) {
    InstallWorld();
    {
        // The value written goes out of scope before the check, so the room must hold its own copy
        // of the text.
        CValue caption("Cave");
        ASSERT_TRUE(Write("room_caption", caption));
    }
    EXPECT_STREQ(m_world.room.caption, "Cave");
    EXPECT_TRUE(Write("room_caption", CValue(Read("room_caption"))));  // its own text
    EXPECT_STREQ(Read("room_caption").text(), "Cave");
    EXPECT_TRUE(Write("room_caption", CValue(5)));
    // A number is not turned into text. The caption becomes null, and a null caption reads as an
    // empty string.
    EXPECT_EQ(m_world.room.caption, nullptr);
    EXPECT_STREQ(Read("room_caption").text(), "");
}

TEST_F(GameVariablesTest, ViewGeometryWritesRaiseViewChangedEvenWithoutARoom) {
    InstallWorld();
    // These nine variables change what a view shows or where it is drawn, so a write must mark the
    // frustum for recalculation. Those in the second list must not cause that work.
    const char* raising[] = {"view_xview", "view_yview", "view_wview", "view_hview", "view_xport",
                             "view_yport", "view_wport", "view_hport", "view_angle"};
    const char* quiet[] = {"view_visible", "view_hborder", "view_vborder", "view_hspeed", "view_vspeed",
                           "view_object", "view_surface_id", "view_camera", "view_enabled"};
    for (bool room : {true, false}) {
        SetRoomPresent(room);
        for (const char* name : raising) {
            // Fetching the frustum lowers the dirty flag, so each check sees only the effect of
            // the write after it.
            GR_View_GetFrustum();
            EXPECT_TRUE(Write(name, CValue(1), 1));
            // The flag is raised even when no room is there to take the value.
            EXPECT_TRUE(GR_View_FrustumDirty()) << name << " room " << room;
        }
        for (const char* name : quiet) {
            GR_View_GetFrustum();
            EXPECT_TRUE(Write(name, CValue(1), 1));
            EXPECT_FALSE(GR_View_FrustumDirty()) << name;
        }
    }
}

// Without a current room every room-bound getter has its own answer and every
// setter leaves the (absent) room alone but still succeeds.
TEST_F(GameVariablesTest, WithoutARoomReadsGiveTheirDefaultAndWritesDoNothing) {
    InstallWorld();
    SetRoomPresent(false);
    struct NoRoom {
        const char* name;
        Value read;
    };
    // Most answers are -1. The exceptions are the background sizes and view_camera with 0,
    // instance_id with -4 and the caption with an empty text.
    const NoRoom cases[] = {
        {"instance_count", N(-1)},      {"instance_id", N(-4)},          {"room_width", N(-1)},
        {"room_height", N(-1)},         {"room_caption", T("")},         {"room_persistent", N(-1)},
        {"background_color", N(-1)},   {"background_showcolor", N(-1)}, {"background_colour", N(-1)},
        {"background_showcolour", N(-1)}, {"background_visible", N(-1)}, {"background_foreground", N(-1)},
        {"background_index", N(-1)},   {"background_x", N(-1)},         {"background_y", N(-1)},
        {"background_width", N(0)},    {"background_height", N(0)},     {"background_htiled", N(-1)},
        {"background_vtiled", N(-1)},  {"background_xscale", N(-1)},    {"background_yscale", N(-1)},
        {"background_hspeed", N(-1)},  {"background_vspeed", N(-1)},    {"background_blend", N(-1)},
        {"background_alpha", N(-1)},   {"view_enabled", N(-1)},         {"view_current", N(-1)},
        {"view_visible", N(-1)},       {"view_xview", N(-1)},           {"view_yview", N(-1)},
        {"view_wview", N(-1)},         {"view_hview", N(-1)},           {"view_xport", N(-1)},
        {"view_yport", N(-1)},         {"view_wport", N(-1)},           {"view_hport", N(-1)},
        {"view_angle", N(-1)},         {"view_hborder", N(-1)},         {"view_vborder", N(-1)},
        {"view_hspeed", N(-1)},        {"view_vspeed", N(-1)},          {"view_object", N(-1)},
        {"view_surface_id", N(-1)},    {"view_camera", N(0)},
    };
    // A default-constructed room to compare with. InstallWorld() changes none of the fields
    // checked below, so any difference would come from a write that got through.
    const CRoom untouched;
    for (const NoRoom& c : cases) {
        const int32_t index = Index(c.name);
        if (BuiltinVariable_GetEntry(index)->settable) {
            CValue value = std::strcmp(c.name, "room_caption") == 0 ? CValue("x") : CValue(3);
            // The same index 1 is used for every variable, also for those that are not arrays. It
            // is the slot that the comparisons below look at.
            EXPECT_TRUE(Write(c.name, value, 1)) << c.name;
        }
        ExpectRead(Read(c.name, 1), c.read, c.name);
    }
    const LegacyRoomFields& room = m_world.room;
    // The setters reported success above, so only a look at the room object itself shows that they
    // left it alone.
    EXPECT_EQ(room.caption, nullptr);
    EXPECT_EQ(room.width, untouched.width);
    EXPECT_EQ(room.height, untouched.height);
    EXPECT_EQ(room.persistent, untouched.persistent);
    EXPECT_EQ(room.colour, untouched.colour);
    EXPECT_EQ(room.showColour, untouched.showColour);
    EXPECT_EQ(room.viewsEnabled, untouched.viewsEnabled);
    const LegacyBackground& b = room.backgrounds[1];
    const LegacyBackground& ub = untouched.backgrounds[1];
    EXPECT_TRUE(b.visible == ub.visible && b.foreground == ub.foreground && b.index == ub.index && b.x == ub.x &&
                b.y == ub.y && b.htiled == ub.htiled && b.vtiled == ub.vtiled && b.hspeed == ub.hspeed &&
                b.vspeed == ub.vspeed && b.xscale == ub.xscale && b.yscale == ub.yscale && b.blend == ub.blend &&
                b.alpha == ub.alpha);
    const LegacyView& v = room.views[1];
    const LegacyView& uv = untouched.views[1];
    EXPECT_TRUE(v.visible == uv.visible && v.xview == uv.xview && v.yview == uv.yview && v.wview == uv.wview &&
                v.hview == uv.hview && v.xport == uv.xport && v.yport == uv.yport && v.wport == uv.wport &&
                v.hport == uv.hport && v.angle == uv.angle && v.hborder == uv.hborder && v.vborder == uv.vborder &&
                v.hspeed == uv.hspeed && v.vspeed == uv.vspeed && v.object == uv.object &&
                v.surfaceId == uv.surfaceId && v.cameraId == uv.cameraId);
}

// --- input ---------------------------------------------------------------------------------

TEST_F(GameVariablesTest, InputWritesKeepOnlyValuesTheInputStateCanHold) {
    struct Step {
        const char* name;
        Value write;
        Value read;
    };
    // The steps build on each other: a rejected value leaves the one from the step before, so
    // keyboard_key still reads 65 after 300 and -1. Its range is 0 to 255, unlike
    // keyboard_lastkey, which holds 300 in the table above. A number leaves keyboard_lastchar
    // alone but empties keyboard_string.
    const Step steps[] = {
        {"keyboard_key", N(65), N(65)},         {"keyboard_key", N(300), N(65)},
        {"keyboard_key", N(-1), N(65)},         {"keyboard_key", N(255), N(255)},
        {"mouse_button", N(2), N(2)},           {"mouse_button", N(0), N(2)},
        {"mouse_button", N(6), N(2)},           {"mouse_lastbutton", N(1), N(1)},
        {"mouse_lastbutton", N(-1), N(1)},      {"keyboard_lastchar", T("A"), T("A")},
        {"keyboard_lastchar", N(66), T("A")},   {"keyboard_lastchar", T(""), T("")},
        {"keyboard_string", T("typed"), T("typed")}, {"keyboard_string", N(5), T("")},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The setter answers true even for a value it ignores, so only the read shows the
        // difference.
        EXPECT_TRUE(Write(s.name, ToValue(s.write)));
        ExpectRead(Read(s.name), s.read, s.name);
    }
}

TEST_F(GameVariablesTest, KeyboardLastCharTakesTheFirstByteSignExtended) {
    EXPECT_TRUE(Write("keyboard_lastchar", CValue("\xC3\xA9")));  // "é" in UTF-8
    // The first byte, 0xC3, is 195, which as a signed byte is 195 - 256 = -61. The second byte is
    // dropped.
    EXPECT_EQ(GameVariables_Input().lastChar, -61);
    GameVariables_Input().lastChar = 0xE9;  // a UTF-16 unit from the input layer
    // Reading encodes the stored number as UTF-8: 0xE9 needs two bytes and 0x20AC below needs
    // three.
    EXPECT_STREQ(Read("keyboard_lastchar").text(), "\xC3\xA9");
    GameVariables_Input().lastChar = 0x20AC;
    EXPECT_STREQ(Read("keyboard_lastchar").text(), "\xE2\x82\xAC");
}

TEST_F(GameVariablesTest, KeyboardStringKeepsAtMost1024Characters) {
    std::string text;
    // The text has 1030 characters in 2060 bytes. Keeping 2048 bytes shows that the limit counts
    // characters, 1024 of them, and that none is cut in half; a limit in bytes would have kept
    // only 512.
    for (int i = 0; i < 1030; ++i) text += "\xC3\xA9";  // two bytes per character
    EXPECT_TRUE(Write("keyboard_string", CValue(text.c_str())));
    EXPECT_EQ(std::string(Read("keyboard_string").text()), text.substr(0, 2048));
    const std::string ascii(1024, 'k');
    EXPECT_TRUE(Write("keyboard_string", CValue((ascii + "extra").c_str())));
    EXPECT_EQ(std::string(Read("keyboard_string").text()), ascii);
}

// --- display flags, captions, errors --------------------------------------------------------------

TEST_F(GameVariablesTest, OnlyShowScoreMarksThatTheGameSetIt) {
    EXPECT_TRUE(Write("show_lives", CValue(1)));
    EXPECT_FALSE(GameVariables_State().showScoreSetByGame);
    // Writing 0 marks it too: what counts is that the game wrote the variable, not the value.
    EXPECT_TRUE(Write("show_score", CValue(0)));
    EXPECT_TRUE(GameVariables_State().showScoreSetByGame);
}

TEST_F(GameVariablesTest, CaptionsAndErrorLastHoldTheStringRecordAndRefuseOtherKinds) {
    struct Holder {
        const char* name;
        // A plain function pointer lets one loop reach fields of two different state records; the
        // lambdas capture nothing, so they convert to it.
        RefString* (*held)();
    };
    const Holder holders[] = {
        {"caption_score", [] { return GameVariables_State().captionScore; }},
        {"caption_lives", [] { return GameVariables_State().captionLives; }},
        {"caption_health", [] { return GameVariables_State().captionHealth; }},
        {"error_last", [] { return Error_State().lastText; }},
    };
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.name);
        CValue text = OwnText("held");
        ASSERT_TRUE(Write(h.name, text));
        EXPECT_EQ(h.held(), text.raw()->str);
        // The state shares the string record instead of copying its text: one reference belongs to
        // `text`, the other to the variable.
        EXPECT_EQ(text.raw()->str->m_refCount.load(), 2);
        // A real, an undefined value and an empty array are tried in turn. None of them is
        // converted to text, and the message names the kind that was given.
        for (CValue wrong : {CValue(3), CValue(), MakeArray({})}) {
            bool ok = true;
            const std::string error = ReportOf([&] { ok = Write(h.name, wrong); });
            EXPECT_EQ(error, std::string(h.name) + " must be set to a string, not a " + RValue_KindName(wrong.raw()));
            EXPECT_FALSE(ok);
            // The refused write keeps the old text, except that error_last
            // then holds the text of the error the refusal displayed.
            const std::string now = Read(h.name).text();
            if (std::string(h.name) == "error_last") {
                EXPECT_NE(now.find(error), std::string::npos) << now;
            } else {
                EXPECT_EQ(now, "held");
            }
        }
    }
}

TEST_F(GameVariablesTest, ErrorStateFollowsDisplayedErrors) {
    EXPECT_EQ(Read("error_occurred").real(), 0);
    // Displaying an error sets both variables. error_last holds more than the bare message, so the
    // test searches for the message inside it.
    ReportError("a displayed error");
    EXPECT_EQ(Read("error_occurred").real(), 1);
    EXPECT_NE(std::string(Read("error_last").text()).find("a displayed error"), std::string::npos);
    EXPECT_TRUE(Write("error_occurred", CValue(0.4)));
    // The game can clear the flag itself. Its value follows the same rule as the other flags, so
    // 0.4 counts as false.
    EXPECT_EQ(Read("error_occurred").real(), 0);
    EXPECT_TRUE(Write("error_occurred", CValue(true)));
    EXPECT_EQ(Read("error_occurred").real(), 1);
}

TEST_F(GameVariablesTest, FontTexturePageSizeReadsAsInt64AndWritesThroughTheIntegerReader) {
    EXPECT_TRUE(Write("font_texture_page_size", CValue(512.7)));
    // The fraction is cut off, so 512.7 gives 512. The rounding used by most integer variables
    // would give 513.
    EXPECT_EQ(Read("font_texture_page_size").raw()->v64, 512);
    EXPECT_FALSE(ReportOf([&] { Write("font_texture_page_size", CValue("not a number")); }).empty());
}

TEST_F(GameVariablesTest, SeamDefaultsAnswerWithoutAnySubsystem) {
    struct Default {
        const char* name;
        Value read;
    };
    const Default defaults[] = {
        {"room_first", K(Kind::RoomRef, -1)}, {"room_last", K(Kind::RoomRef, -1)}, {"instance_count", N(-1)},
        {"mouse_x", N(0)},                    {"fps_real", N(0)},                   {"application_surface", N(-1)},
        {"audio_bus_main", kUndef},           {"game_display_name", T("Made with Tessarine")},
        {"game_project_name", T("")},         {"cursor_sprite", N(-1)},             {"font_texture_page_size", K(Kind::Int64, 2048)},
        {"caption_score", T("")},             {"keyboard_string", T("")},           {"keyboard_lastchar", T("")},
    };
    // InstallWorld() is not called here, so these answers come from the null providers and the
    // freshly reset state.
    for (const Default& d : defaults) ExpectRead(Read(d.name), d.read, d.name);
    // The calendar and the temporary directory come from the system.
    const double year = Read("current_year").real();
    // The real clock answers here, so only limits can be checked, not exact values.
    EXPECT_GE(year, 2024);
    const double month = Read("current_month").real();
    EXPECT_TRUE(month >= 1 && month <= 12);
    const std::string temp = Read("temp_directory").text();
    // The last character is examined next, which is undefined for an empty string, so an empty
    // text has to stop the test first.
    ASSERT_FALSE(temp.empty());
    EXPECT_TRUE(temp.back() == '/' || temp.back() == '\\') << temp;
}

// --- directories ----------------------------------------------------------------------------------

TEST_F(GameVariablesTest, DirectoryTextEndsInOneSeparator) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {{"", "\\"}, {"/a/b", "/a/b\\"}, {"/a/b/", "/a/b/"}, {"c:\\g\\", "c:\\g\\"},
                          {"x", "x\\"}};
    for (const Case& c : cases) {
        // The value starts out holding a string, because the function has to release the old
        // content before it stores the directory.
        CValue value("something to release");
        Value_SetDirectoryText(value.raw(), c.text);
        EXPECT_STREQ(value.text(), c.want) << c.text;
    }
}

TEST_F(GameVariablesTest, WorkingDirectoryIsTheGameFileFolderFoundOnce) {
    struct Case {
        const char* gameFile;
        const char* directory;
        bool logged;
    };
    // The directory is everything up to and including the last separator of either kind, and
    // separators within it are not converted. A bare file name has no directory: the stored text
    // is then empty and nothing is logged.
    const Case cases[] = {
        {"/games/dust/data.win", "/games/dust/", true},
        {"c:\\games\\dust\\data.win", "c:\\games\\dust\\", true},
        {"/games/mixed\\sub/data.win", "/games/mixed\\sub/", true},
        {"data.win", "", false},
    };
    // The game file path is process-wide state, so it is saved here and put back at the end.
    const std::string savedPath = Process_State().gameFilePath;
    StartupConsole->SetEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameFile);
        // WorkingDirectory_Init() keeps a directory that is already set, so without this reset the
        // later cases would still see the first one. The reset also drops the variables, which is
        // why they are registered again.
        Code_ResetState();
        RegisterVariables();
        Process_State().gameFilePath = c.gameFile;
        // A new capture for each case keeps the banner of one out of the expected text of the
        // next.
        ConsoleCapture startup(StartupConsole);
        WorkingDirectory_Init();
        ASSERT_NE(GameVariables_State().workingDirectory, nullptr);
        EXPECT_STREQ(GameVariables_State().workingDirectory, c.directory);
        const std::string banner = "#########################################################################\n";
        EXPECT_EQ(startup.Text(),
                  c.logged ? banner + "####!!!!$$$$$$ pwd - " + c.directory + "\n" + banner : std::string());
        const std::string first = Read("working_directory").text();
        // The variable adds the separator that the stored text may lack: the empty directory of
        // the last case reads as a single backslash.
        EXPECT_EQ(first, DirectoryText(c.directory));
        // A second read must give the same text, so the separator is not added twice.
        EXPECT_EQ(std::string(Read("working_directory").text()), first);
    }
    // Already set: a later call keeps it.
    Process_State().gameFilePath = "/elsewhere/game.win";
    WorkingDirectory_Init();
    // The last case stored an empty text, and that counts as set. What matters is that the pointer
    // is not null, not that the text has characters.
    EXPECT_STREQ(GameVariables_State().workingDirectory, "");
    StartupConsole->SetEnabled(false);
    Process_State().gameFilePath = savedPath;
}

}  // namespace
