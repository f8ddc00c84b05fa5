// The debug area as the code below it reaches it: the remote debugger (typed
// messages, the interpreter's breaks and polls), the frame profiler's
// markers, the debug overlay's frame, timing bars and text, and where the
// consoles' text and typed characters also go. The debug
// area installs its provider at start-up (Debug_InstallProvider); until then,
// and in tests that install none, the null object answers: no debugger is
// attached, nothing is recorded or drawn.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

struct RValue;
struct VMExecFrame;

class IDebugProvider {
public:
    // --- the remote debugger --------------------------------------------------
    // A typed message (DebuggerMessageType) for the debugger's client.
    virtual void Message(uint16_t type, const char* text) = 0;
    // A client is attached.
    virtual bool Attached() = 0;
    // Breakpoints may carry conditions (second-generation games).
    virtual bool ConditionalBreakpoints() = 0;
    // Runs a condition's bytecode and stores its value; false when the
    // evaluation raised an error (the break then goes ahead).
    virtual bool EvaluateCondition(const uint8_t* code, uint32_t length, VMExecFrame* frame, RValue* value) = 0;
    // A break goes ahead; then, with a client attached, the pause that
    // returns when the client resumes.
    virtual void Stopped(VMExecFrame* frame) = 0;
    virtual void Paused(VMExecFrame* frame) = 0;
    // Every VM_DEBUG_POLL_INTERVAL instructions of the interpreter's debugging
    // loop while a client is attached: serves the link when it is due.
    virtual void InterpreterPoll() = 0;
    // A runtime error about to be shown in the error form: true when the
    // attached debugger took the laid-out text and held the game until its
    // client resumed (the form is then not shown).
    virtual bool TakeError(const char* text) = 0;
    // The end of every frame tick (the host's frame tick calls it through
    // here, so that its tests see the order of its calls): serves the link.
    virtual void FramePoll() = 0;
    // The debugger lifted the breakpoints (game_end then does nothing).
    virtual bool BreakpointsLifted() = 0;

    // --- the frame profiler (engine/memory/profiler_hooks.h calls these) -------
    virtual void ProfileFrameBegin() = 0;
    virtual void ProfileFrameEnd() = 0;
    virtual void ProfileMarkerBegin(int32_t kind, int32_t id) = 0;
    virtual void ProfileMarkerEnd() = 0;  // closes the innermost marker

    // --- the debug overlay -------------------------------------------------------
    // Its begin at the graphics frame's start, its end before the frame's last
    // batch flush and the present, and the timing bars around drawing work.
    virtual void OverlayFrameBegin() = 0;
    virtual void OverlayFrameEnd() = 0;
    virtual void OverlayBarBegin(uint32_t colour, const char* name) = 0;
    virtual void OverlayBarEnd() = 0;
    // Text in the debug font (the texture-group display).
    virtual float OverlayTextWidth(const char* text) = 0;
    virtual float OverlayLineHeight() = 0;
    virtual void OverlayDrawTextOutlined(float x, float y, const char* text, uint32_t outline, uint32_t colour) = 0;

    // --- the consoles and the keyboard -------------------------------------------
    // Every console text (at most 4095 bytes): the attached debugger's console
    // capture and the overlay's log window. Any thread.
    virtual void ConsoleText(const char* text) = 0;
    // A typed character (a UTF-16 unit) for the overlay's text input.
    virtual void InputCharacter(uint32_t unit) = 0;

    // --- the game variables (fps_real) -------------------------------------------
    // The real frame rate the profiler measures.
    virtual float FpsReal() = 0;

protected:
    ~IDebugProvider() = default;
};

// No debug area: no client, nothing recorded, nothing drawn, conditions
// not evaluated (a conditional break goes ahead).
class CNullDebugProvider : public IDebugProvider {
public:
    void Message(uint16_t, const char*) override {}
    bool Attached() override { return false; }
    bool ConditionalBreakpoints() override { return false; }
    bool EvaluateCondition(const uint8_t*, uint32_t, VMExecFrame*, RValue*) override { return false; }
    void Stopped(VMExecFrame*) override {}
    void Paused(VMExecFrame*) override {}
    void InterpreterPoll() override {}
    bool TakeError(const char*) override { return false; }
    void FramePoll() override {}
    bool BreakpointsLifted() override { return false; }
    void ProfileFrameBegin() override {}
    void ProfileFrameEnd() override {}
    void ProfileMarkerBegin(int32_t, int32_t) override {}
    void ProfileMarkerEnd() override {}
    void OverlayFrameBegin() override {}
    void OverlayFrameEnd() override {}
    void OverlayBarBegin(uint32_t, const char*) override {}
    void OverlayBarEnd() override {}
    float OverlayTextWidth(const char*) override { return 0.0f; }
    float OverlayLineHeight() override { return 0.0f; }
    void OverlayDrawTextOutlined(float, float, const char*, uint32_t, uint32_t) override {}
    void ConsoleText(const char*) override {}
    void InputCharacter(uint32_t) override {}
    float FpsReal() override { return 0.0f; }
};

// The installed provider (the null object until one is installed).
IDebugProvider& Debug_Provider();
// Installs a provider (null: the null object) and returns the one before.
IDebugProvider* Debug_SetProvider(IDebugProvider* provider);
// True while the null object answers.
bool Debug_ProviderIsNull();
