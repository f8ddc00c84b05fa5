// The debug area's provider: what the code below the debugger, the profiler
// and the overlay reaches of them.
#include "engine/core/debug_provider.h"

#include "engine/core/frame_settings.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_text.h"
#include "engine/debug/debugger.h"
#include "engine/debug/overlay.h"
#include "engine/debug/overlay_imgui.h"
#include "engine/debug/profiler.h"

namespace {

// Implements the engine's debug interface by forwarding calls to the debugger link, the profiler
// and the overlay, so that callers need none of their headers. It holds no state; one static
// instance serves both Debug_EngineProvider and Debug_InstallProvider. Control runs inward from
// the interpreter and frame hooks: polls serve the link, and Paused enters the debugger's paused
// loop.
class CDebugProvider final : public IDebugProvider {
public:
    void Message(uint16_t type, const char* text) override { Debug_QueueMessage(type, "%s", text); }
    bool Attached() override { return Debug_IsConnected(); }
    // The same setting selects the longer frame status layout in Debug_WriteFrameStatus.
    bool ConditionalBreakpoints() override { return Run_FrameSettings().version2; }
    bool EvaluateCondition(const uint8_t* code, uint32_t length, VMExecFrame*, RValue* value) override {
        return Debug_EvaluateWatchBlob(code, length, value);
    }
    // Nothing happens at the stop itself; the paused loop is entered through Paused.
    void Stopped(VMExecFrame*) override {}
    void Paused(VMExecFrame*) override { Debug_PausedLoop(); }
    void InterpreterPoll() override { Debug_PollFromInterpreter(); }
    bool TakeError(const char* text) override { return Debug_TakeError(text); }
    void FramePoll() override { Debug_Poll(); }
    // The debugger never lifts the breakpoints itself.
    bool BreakpointsLifted() override { return false; }

    void ProfileFrameBegin() override { Profiler_EngineFrameStart(); }
    void ProfileFrameEnd() override { Profiler_EngineFrameEnd(); }
    void ProfileMarkerBegin(int32_t kind, int32_t id) override { Profiler_EngineMarkerBegin(kind, id); }
    void ProfileMarkerEnd() override { Profiler_EngineMarkerEnd(); }

    void OverlayFrameBegin() override { DebugOverlay_BeginFrame(); }
    void OverlayFrameEnd() override { DebugOverlay_EndFrame(); }
    void OverlayBarBegin(uint32_t colour, const char* name) override { DebugOverlay_BeginTiming(colour, name); }
    void OverlayBarEnd() override { DebugOverlay_EndTiming(); }
    float OverlayTextWidth(const char* text) override { return static_cast<float>(DebugText_Width(text, -1)); }
    float OverlayLineHeight() override { return DebugText_LineHeight(); }
    void OverlayDrawTextOutlined(float x, float y, const char* text, uint32_t outline, uint32_t colour) override {
        // The argument order differs from the interface: outline and colour move ahead of the
        // format, and both are uint32_t, so the compiler would not notice them being swapped.
        Debug_DrawTextOutlined(x, y, outline, colour, "%s", text);
    }

    void ConsoleText(const char* text) override {
        // Console text has two readers, the debugger's client and the overlay's log window, and
        // each keeps its own copy.
        Debug_AppendConsoleText(text);
        DebugOverlay_AppendLog(text);
    }
    void InputCharacter(uint32_t unit) override { DebugOverlay_AddInputCharacter(unit); }

    float FpsReal() override { return Profiler_FpsReal(); }
};

CDebugProvider g_provider;

}  // namespace

IDebugProvider& Debug_EngineProvider() { return g_provider; }

void Debug_InstallProvider() {
    // Static storage keeps this pointer valid while the program runs.
    Debug_SetProvider(&g_provider);
}
