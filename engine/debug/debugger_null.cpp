// The null debugger: never attached, no conditions to evaluate, messages dropped.
#include "engine/debug/debugger_null.h"

#include "engine/assets/texture_group.h"
#include "engine/code/vm_debug.h"
#include "engine/core/seam_fill.h"
#include "engine/host/frame_step.h"  // upward: a null implementation fills the host tables of its subsystem
#include "engine/host/frame_hooks.h"  // upward: a null implementation fills the host tables of its subsystem
#include "engine/host/game_control.h"  // upward: a null implementation fills the host tables of its subsystem
#include "engine/host/startup.h"  // upward: a null implementation fills the host tables of its subsystem
#include "engine/io/game_save.h"
#include "engine/room/room_services.h"

namespace {
bool No() { return false; }
bool NoEvaluation(const uint8_t*, uint32_t, VMExecFrame*, RValue*) { return false; }
void AtFrame(VMExecFrame*) {}
void NoMessage(const char*, int32_t) {}
// Without a debugger the start-up's breakpoint clearing is the interpreter's own start.
void StartInterpreter() { VM_Init(); }
// The debug overlay's text, which the texture-group display is drawn with.
float NoTextWidth(const char*) { return 0.0f; }
float NoLineHeight() { return 0.0f; }
void NoText(float, float, const char*, uint32_t, uint32_t) {}
void NoPoll() {}
void NoBar(const char*, uint32_t) {}
}  // namespace

void Debugger_InstallNull() {
    FramePassHooks& passes = Run_FramePasses();
    Seam_SetIfEmpty(passes.rearmBreakpoints, NoPoll);
    Seam_SetIfEmpty(passes.debuggerAskedToWait, No);
    FrameHooks& frame = Run_FrameHooks();
    Seam_SetIfEmpty(frame.debuggerPoll, NoPoll);
    // The debug overlay's frame-time bars.
    Seam_SetIfEmpty(frame.overlayBeginBar, NoBar);
    Seam_SetIfEmpty(frame.overlayEndBar, NoPoll);
    VMDebuggerHooks& vm = VM_DebuggerHooks();
    Seam_SetIfEmpty(vm.attached, No);
    Seam_SetIfEmpty(vm.conditionalBreakpoints, No);
    Seam_SetIfEmpty(vm.evaluate, NoEvaluation);
    Seam_SetIfEmpty(vm.stopped, AtFrame);
    Seam_SetIfEmpty(vm.paused, AtFrame);
    Seam_SetIfEmpty(Room_Services().debuggerMessage, NoMessage);
    GameControlServices& control = GameControl_Services();
    Seam_SetIfEmpty(control.debuggerMessage, NoMessage);
    Seam_SetIfEmpty(control.breakpointsLifted, No);
    Seam_SetIfEmpty(GameSave_Services().debuggerMessage, NoMessage);
    Seam_SetIfEmpty(Startup_Services().clearBreakpoints, StartInterpreter);
    TextureGroupDebugServices& overlay = TextureGroup_DebugServices();
    Seam_SetIfEmpty(overlay.textWidth, NoTextWidth);
    Seam_SetIfEmpty(overlay.lineHeight, NoLineHeight);
    Seam_SetIfEmpty(overlay.drawTextOutlined, NoText);
}
