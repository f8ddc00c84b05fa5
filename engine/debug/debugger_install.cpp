// Connects the debugger to the engine: the frame poll, the interpreter's
// break hooks, the typed messages of rooms, game control and saved games,
// and the consoles' capture.
#include "engine/code/vm_debug.h"
#include "engine/core/console.h"
#include "engine/core/debugger_message.h"
#include "engine/core/frame_settings.h"
#include "engine/core/seam_fill.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_server.h"
#include "engine/debug/overlay.h"
#include "engine/host/frame_hooks.h"   // upward: the debugger fills the host tables of its subsystem
#include "engine/host/game_control.h"  // upward: the debugger fills the host tables of its subsystem
#include "engine/host/startup.h"       // upward: the debugger fills the host tables of its subsystem
#include "engine/io/game_save.h"
#include "engine/room/room_services.h"

namespace {
bool No() { return false; }
bool SecondGeneration() { return Run_FrameSettings().version2; }
// A breakpoint condition: one watch program; false when it failed.
bool EvaluateCondition(const uint8_t* code, uint32_t length, VMExecFrame*, RValue* value) {
    return Debug_EvaluateWatchBlob(code, length, value);
}
void Stopped(VMExecFrame*) {}
void Paused(VMExecFrame*) { Debug_PausedLoop(); }
void Message(const char* text, int32_t type) { Debug_QueueMessage(static_cast<uint16_t>(type), "%s", text); }
void StartInterpreter() { VM_Init(); }
void QueueText(uint16_t type, const char* text) { Debug_QueueMessage(type, "%s", text); }
void CaptureConsoleText(const char* text) { Debug_AppendConsoleText(text); }
}  // namespace

void Debugger_Install() {
    Seam_SetIfEmpty(Run_FrameHooks().debuggerPoll, Debug_Poll);
    VMDebuggerHooks& vm = VM_DebuggerHooks();
    Seam_SetIfEmpty(vm.attached, Debug_IsConnected);
    Seam_SetIfEmpty(vm.conditionalBreakpoints, SecondGeneration);
    Seam_SetIfEmpty(vm.evaluate, EvaluateCondition);
    Seam_SetIfEmpty(vm.poll, Debug_PollFromInterpreter);
    Seam_SetIfEmpty(vm.errorTaken, Debug_TakeError);
    Seam_SetIfEmpty(vm.stopped, Stopped);
    Seam_SetIfEmpty(vm.paused, Paused);
    Seam_SetIfEmpty(Room_Services().debuggerMessage, Message);
    GameControlServices& control = GameControl_Services();
    Seam_SetIfEmpty(control.debuggerMessage, Message);
    Seam_SetIfEmpty(control.breakpointsLifted, No);
    Seam_SetIfEmpty(GameSave_Services().debuggerMessage, Message);
    Seam_SetIfEmpty(Startup_Services().clearBreakpoints, StartInterpreter);
    if (Core_GetDebuggerMessageSink() == nullptr) Core_SetDebuggerMessageSink(QueueText);
    Console_SetDebuggerCapture(CaptureConsoleText);
    DebugOverlay_Install();
    Debug_StartRequestedServer();
}
