// The window and display builtins answering through the SDL window layer
// (dummy video driver), and the error form as a message box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/core_state.h"
#include "engine/datafile/host_provider.h"
#include "engine/code/error_dialog.h"
#include "engine/code/function_table.h"
#include "engine/core/display_state.h"
#include "engine/core/process.h"
#include "engine/host/display_builtins.h"
#include "engine/graphics/frame_pacing.h"
#include "engine/graphics/graphics_state.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_tick.h"
#include "engine/host/window_geometry.h"
#include "engine/input/input_state.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/room/layer/layer.h"
#include "engine/host/window_state.h"
#include "engine/room/room_state.h"
#include "engine/room/view_mapping.h"
#include "engine/value/value.h"
#include "platform/window/recording/recording_window_system.h"
#include "platform/window/window_system.h"
#include "tests/support/value_fixture.h"

namespace {

// Calls the window and display builtins by their registered names and checks both the value they
// return and the engine state they change. The fixture resets the shared state, refills the
// function table and looks the name up again for each call, so registration is tested along with
// the routine. Window work goes to the window system currently set: SDL, unless a test installs a
// recording one before it creates its window. Because that state belongs to the whole process, it
// is reset both before and after a test.
class DisplayBuiltinTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        // SDL reads this variable when its video starts, so it has to be set before a window is
        // created. The final 0 keeps a driver that the environment already names.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ResetAll();
        // Emptied first so that registration does not add to entries an earlier test left behind.
        Function_FreeTable();
        Graphics_RegisterBuiltins();
        Misc_RegisterWindowDebugBuiltins();
    }
    void TearDown() override {
        // The window goes while the system that made it is still set. Clearing the system
        // afterwards keeps a recording one from reaching the next test.
        Window_Destroy();
        WindowSystem_Set(nullptr);
        ResetAll();
        Function_FreeTable();
        ValueTest::TearDown();
    }
    static void ResetAll() {
        Core_ResetState();
        Input_ResetState();
        Host_SetProvider(nullptr);
        Run_TickState() = FrameTickState{};
        Graphics_ResetState();
        Process_State() = ProcessState{};
        Room_ResetState();
        // The view mapping without cameras, whatever game an earlier test ran
        // (the room reset follows the general header of the last data file).
        Layer_SetSystemOn(false);
    }
    // Calls a builtin by name; the result starts undefined.
    RValue Call(const char* name, std::initializer_list<double> numbers = {}) {
        // Room for eight arguments, so a call may list at most eight numbers. They are plain reals
        // and need no release afterwards.
        RValue args[8];
        int argc = 0;
        for (double n : numbers) RValue_InitReal(&args[argc++], n);
        return CallWith(name, args, argc);
    }
    // The result starts undefined, so a builtin that writes nothing can be told from one that
    // answers. An unknown name is recorded as a failure but does not end the test, and the null
    // routine then keeps the call from being made. The caller keeps its arguments and must free a
    // string or array result.
    RValue CallWith(const char* name, RValue* args, int argc) {
        int32_t index = -1;
        EXPECT_TRUE(Function_FindByName(name, &index)) << name;
        BuiltinRoutine routine = nullptr;
        Function_GetInfo(index, nullptr, &routine, nullptr);
        RValue result;
        RValue_InitUndefined(&result);
        if (routine != nullptr) routine(&result, nullptr, nullptr, argc, args);
        return result;
    }
    // For builtins that answer with a real only. Another kind is recorded as a failure, so
    // strings, pointers, bools and arrays are fetched through Call and checked there.
    double Real(const char* name) {
        RValue r = Call(name);
        EXPECT_EQ(RValue_Kind(&r), static_cast<uint32_t>(VALUE_REAL)) << name;
        return r.real;
    }
    int32_t ArgCount(const char* name) {
        // No case expects -2, so a count that was never filled in shows up as a mismatch.
        int32_t count = -2;
        Function_GetInfo(Function_IndexOf(name), nullptr, nullptr, &count);
        return count;
    }
};

TEST_F(DisplayBuiltinTest, RegistersEveryNameWithItsArgumentCount) {
    const std::pair<const char*, int32_t> cases[] = {
        {"display_get_width", 0},        {"display_mouse_set", 2},          {"display_reset", 1},
        {"display_set_timing_method", 1}, {"display_set_ui_visibility", 1}, {"window_set_fullscreen", 1},
        {"window_get_colour", 0},        {"window_set_color", 1},           {"window_set_max_width", 1},
        {"window_set_max_height", 1},    {"window_set_rectangle", 4},       {"window_view_mouse_set", 3},
        {"window_views_mouse_set", 2},   {"window_get_visible_rects", 4},   {"window_view_mouse_get_x", 1},
        {"window_handle", 0},            {"window_device", 0},              {"window_mouse_get_locked", 0},
    };
    for (auto [name, count] : cases) EXPECT_EQ(ArgCount(name), count) << name;
}

TEST_F(DisplayBuiltinTest, WindowBuiltinsAnswerThroughTheSdlLayer) {
    Window_Create(320, 240);
    ASSERT_TRUE(Window_Exists());
    EXPECT_STREQ(WindowSystem_Get().Name(), "sdl");
    EXPECT_EQ(Real("window_get_width"), 320);
    EXPECT_EQ(Real("window_get_height"), 240);
    Call("window_set_size", {400, 300});
    EXPECT_EQ(Real("window_get_width"), 400);
    EXPECT_EQ(Real("window_get_height"), 300);
    // Setting the size also starts the resize countdown, at 10 here, whereas display_reset starts
    // it at 1.
    EXPECT_EQ(Run_TickState().resizeCountdown, 10);
    Call("window_set_position", {50, 60});
    EXPECT_EQ(Real("window_get_x"), 50);
    EXPECT_EQ(Real("window_get_y"), 60);

    RValue caption;
    RValue_InitUndefined(&caption);  // setting a string releases what the value held
    RValue_SetString(&caption, "Level 1");
    RValue setResult = CallWith("window_set_caption", &caption, 1);
    EXPECT_EQ(RValue_Kind(&setResult), static_cast<uint32_t>(VALUE_UNDEFINED));  // setters leave it
    RValue got = Call("window_get_caption");
    ASSERT_EQ(RValue_Kind(&got), static_cast<uint32_t>(VALUE_STRING));
    EXPECT_STREQ(got.str->Text(), "Level 1");
    RValue_Free(&got);
    RValue_Free(&caption);

    RValue handle = Call("window_handle");
    EXPECT_EQ(RValue_Kind(&handle), static_cast<uint32_t>(VALUE_PTR));
    EXPECT_NE(handle.ptr, nullptr);
    EXPECT_EQ(Real("window_get_visible"), 1);
    EXPECT_EQ(Real("window_get_sizeable"), 0);
}

// The mouse through the views: one view maps the window position into the
// room; a view that maps nothing, or no current room, gives the window
// position itself.
TEST_F(DisplayBuiltinTest, ViewMouseBuiltinsMapThroughTheViews) {
    ViewMappingState& sizes = View_MappingState();
    // With all sizes equal, no scaling between them enters the numbers and only the view's own
    // mapping is measured.
    sizes.winW = sizes.winH = sizes.dispW = sizes.dispH = sizes.appW = sizes.appH = 100;
    IO_Frame().deviceX[0] = 50;
    IO_Frame().deviceY[0] = 20;
    // Port (0, 0, 100, 100) shows the room's (1000, 2000, 200, 200).
    View_SetMapping(0, 0, 0, 100, 100, 1000, 2000, 200, 200, 0, -1, -1);
    // The view doubles distances: x is 1000 + 50 * 200 / 100 = 1100, and y is 2000 + 20 * 200 /
    // 100 = 2040.
    EXPECT_EQ(Call("window_view_mouse_get_x", {0}).real, 1100);
    EXPECT_EQ(Call("window_view_mouse_get_y", {0}).real, 2040);
    EXPECT_EQ(Call("window_view_mouse_get_x", {1}).real, 50);
    EXPECT_EQ(Call("window_view_mouse_get_y", {1}).real, 20);
    // View 0 would map this point, yet the builtins that search the views return it raw, as the
    // test has entered no room.
    EXPECT_EQ(Real("window_views_mouse_get_x"), 50);
    EXPECT_EQ(Real("window_views_mouse_get_y"), 20);
    Room_ResetState();
}

TEST_F(DisplayBuiltinTest, DisplayQueriesAnswerThroughTheSdlLayer) {
    EXPECT_GT(Real("display_get_width"), 0);
    EXPECT_GT(Real("display_get_height"), 0);
    // Zero passes because a display may not report a refresh rate.
    EXPECT_GE(Real("display_get_frequency"), 0);
    EXPECT_EQ(Real("display_get_orientation"), 0);
    RValue rects = Call("window_get_visible_rects", {0, 0, 10, 10});
    ASSERT_EQ(RValue_Kind(&rects), static_cast<uint32_t>(VALUE_ARRAY));
    // The array is flat, with eight values for each display, so two displays would give 16. Index
    // 2 therefore falls in the first display's group.
    ASSERT_EQ(rects.arr->m_length, 8 * WindowSystem_Get().DisplayCount());
    EXPECT_EQ(rects.arr->m_elements[2].real, 10);  // the rectangle lies on the first display
    RValue_Free(&rects);
}

TEST_F(DisplayBuiltinTest, TimingSleepMarginAndResetSettings) {
    EXPECT_EQ(Real("display_get_timing_method"), 1);
    Call("display_set_timing_method", {0});
    EXPECT_EQ(Real("display_get_timing_method"), 0);
    // 2 is not accepted, and the method set before it stays in force.
    Call("display_set_timing_method", {2});
    EXPECT_EQ(Real("display_get_timing_method"), 0);
    Call("display_set_sleep_margin", {-4});
    EXPECT_EQ(Real("display_get_sleep_margin"), -4);

    // The mask is 14. The wanted levels agree with level & mask: 16 & 14 gives 0, while 6 & 14
    // gives 6 although 6 is two levels combined.
    Display_State().supportedAA = 2 | 4 | 8;
    const struct {
        double aa;
        int32_t want;
    } cases[] = {{4, 4}, {16, 0}, {0, 0}, {6, 6}};
    for (const auto& c : cases) {
        // Cleared on each pass, so that the 1 checked below must come from this call.
        Run_TickState().resizeCountdown = 0;
        Call("display_reset", {c.aa, 1});
        EXPECT_EQ(Display_State().aaLevel, c.want) << c.aa;
        EXPECT_TRUE(Display_State().vsync);
        EXPECT_EQ(Run_TickState().resizeCountdown, 1);
    }
    Call("display_reset", {2});  // one argument: vsync unchanged, nothing read past it
    EXPECT_TRUE(Display_State().vsync);
}

TEST_F(DisplayBuiltinTest, ColourLockAndCursorBuiltins) {
    // Installed before Window_Create, so that the window is made through the recording system.
    WindowSystem_Set(std::make_unique<CRecordingWindowSystem>());
    Window_State().windowFlags = WINDOW_FLAG_SHOW_CURSOR;
    Window_Create(320, 240);
    // Only the low 24 bits are kept: 0x7F123456 reads back as 0x123456.
    Call("window_set_colour", {static_cast<double>(0x7F123456)});
    EXPECT_EQ(Real("window_get_color"), 0x123456);
    Call("window_mouse_set_locked", {1});
    // The answer is of bool kind, though its value sits in the real field, so Real would report a
    // failure here.
    RValue locked = Call("window_mouse_get_locked");
    EXPECT_EQ(RValue_Kind(&locked), static_cast<uint32_t>(VALUE_BOOL));
    EXPECT_EQ(locked.real, 1.0);
    Call("window_set_cursor", {-20});
    EXPECT_EQ(Real("window_get_cursor"), -20);
    Call("window_set_max_width", {500});
    EXPECT_EQ(Window_State().maxWidth, 500);
    IO_Frame().deviceX[0] = 33;
    EXPECT_EQ(Real("window_views_mouse_get_x"), 33);  // no view layer: the raw position
    EXPECT_EQ(Real("window_mouse_get_x"), 33);
}

TEST_F(DisplayBuiltinTest, ErrorFormIsAMessageBoxWhileTheWindowExists) {
    auto system = std::make_unique<CRecordingWindowSystem>();
    // Ownership moves to the window system on the next line. This pointer stays usable until
    // TearDown replaces that system.
    CRecordingWindowSystem* recording = system.get();
    WindowSystem_Set(std::move(system));
    Window_State().displayName = "Game";
    Window_Create(320, 240);
    // The answer stays in place for both runs below, so only offerIgnore differs between them: the
    // same Ignore counts in the first and becomes an abort in the second.
    recording->SetMessageBoxAnswer(WindowMessageBoxAnswer::Ignore);
    ErrorFormRecord record;
    record.text = "boom";
    record.offerIgnore = true;
    EXPECT_EQ(ErrorForm_Run(record), ERROR_FORM_IGNORE);
    EXPECT_EQ(recording->Log().back(), "messagebox Game: boom");
    record.offerIgnore = false;  // Ignore is only an answer when offered
    EXPECT_EQ(ErrorForm_Run(record), ERROR_FORM_ABORT);
    Window_Destroy();
    // Cleared after the window is destroyed, so that an entry from the destruction cannot be
    // mistaken for a message box.
    recording->ClearLog();
    ::testing::internal::CaptureStderr();
    ErrorForm_Run(record);  // the form without a display again
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(recording->Log().empty());
}

}  // namespace
