// Fixture of the input tests: a recording window system whose queued
// messages the host's pump hands to the input layer, a fresh input state,
// and the input builtins registered for calls by name.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/code/function_table.h"
#include "engine/host/message_proc.h"
#include "engine/input/gamepad_backend.h"
#include "engine/input/input_builtins.h"
#include "engine/input/input_playback.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/input/io_update.h"
#include "engine/input/virtual_keys.h"
#include "platform/window/recording/recording_window_system.h"
#include "platform/window/window_system.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"

class InputTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        auto system = std::make_unique<CRecordingWindowSystem>();
        m_system = system.get();
        WindowSystem_Set(std::move(system));
        IO_Init();
        Function_FreeTable();
        Input_RegisterInteractionBuiltins();
        Input_RegisterDeviceBuiltins();
        IO_Update();  // the first latch
    }
    void TearDown() override {
        IO_End();
        Function_FreeTable();
        WindowSystem_Set(nullptr);
        ValueTest::TearDown();
    }
    // Queues the messages, pumps them into the input layer and runs one frame update.
    void Frame(std::initializer_list<WindowEvent> events = {}) {
        for (const WindowEvent& e : events) m_system->PushEvent(e);
        Window_PumpMessages();
        IO_SnapshotTouches();
        IO_Update();
    }
    static WindowEvent Msg(WindowEventKind kind, int32_t key = 0, int32_t x = 0, int32_t y = 0, int32_t value = 0,
                           uint32_t flags = 0) {
        WindowEvent e;
        e.kind = kind;
        e.key = key;
        e.x = x;
        e.y = y;
        e.value = value;
        e.flags = flags;
        return e;
    }
    static WindowEvent Down(int32_t key, uint32_t flags = 0) { return Msg(WindowEventKind::KeyDown, key, 0, 0, 0, flags); }
    static WindowEvent Up(int32_t key) { return Msg(WindowEventKind::KeyUp, key); }
    static WindowEvent Char(int32_t unit) { return Msg(WindowEventKind::Char, unit); }
    static WindowEvent Press(int32_t button, int32_t x = 0, int32_t y = 0) {
        return Msg(WindowEventKind::ButtonDown, button, x, y);
    }
    static WindowEvent Release(int32_t button, int32_t x = 0, int32_t y = 0) {
        return Msg(WindowEventKind::ButtonUp, button, x, y);
    }
public:
    // The number a builtin returns; 0 for a result that is not a number.
    static double Call(const char* name, std::initializer_list<CValue> args = {}) {
        const CValue result = CallBuiltinByName(name, std::vector<CValue>(args));
        const uint32_t kind = RValue_Kind(result.raw());
        return kind == VALUE_REAL || kind == VALUE_BOOL ? result.raw()->real : 0;
    }
    static std::string CallText(const char* name, std::initializer_list<CValue> args = {}) {
        return CallBuiltinByName(name, std::vector<CValue>(args)).text();
    }

protected:
    CRecordingWindowSystem* m_system = nullptr;
};
