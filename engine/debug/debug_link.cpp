// The debugger link's state: connection, pause and step, the frame-rate
// samples, typed messages, captured console text and held value handles.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/console.h"
#include "engine/core/frame_settings.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/core/timing.h"
#include "engine/datafile/general_settings.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_keepalive.h"
#include "engine/debug/debug_ping.h"
#include "engine/debug/debug_server.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/profiler.h"
#include "engine/value/object_base.h"

namespace {
constexpr size_t kMaxMessages = 4096;
constexpr size_t kMessageBytes = 512;
constexpr size_t kConsoleTextBytes = 32766;
constexpr size_t kMaxSamples = 128;
constexpr size_t kMaxHandles = 65536;
// The interpreter serves the link from inside long-running code at most this often.
constexpr int64_t kInterpreterPollUs = 500000;

void StopServerAfterQuit() {
    ReleaseConsole->Output("Killing debug server\n");
    Debug_State().link.quit = false;
    Debug_StopServer();
}

// Serves what the transport received; the number of chunks.
size_t ServeChunks() {
    DebugLinkState& s = Debug_State().link;
    if (s.transport == nullptr) return 0;
    std::vector<std::vector<uint8_t>> chunks;
    const bool open = s.transport->Receive(&chunks);
    for (const std::vector<uint8_t>& chunk : chunks) {
        if (s.transport == nullptr) return chunks.size();
        s.reply.Clear();
        const DebugPacketResult result = Debug_ProcessPacket(chunk.data(), chunk.size(), s.reply);
        if (result == DebugPacketResult::Reply) {
            s.transport->Send(s.reply.Bytes().data(), s.reply.Bytes().size());
        } else if (result == DebugPacketResult::Malformed) {
            ReleaseConsole->Output("Debugger: malformed request of %zu bytes, closing the link\n", chunk.size());
            s.transport->Close();
            Debug_Disconnected();
            return chunks.size();
        }
    }
    if (!open) Debug_Disconnected();
    return chunks.size();
}
}  // namespace

void Debug_Attach(CDebugTransport* transport) {
    DebugLinkState& s = Debug_State().link;
    if (transport == nullptr) {
        if (s.connected) Debug_Disconnected();
        s.transport = nullptr;
        return;
    }
    Debug_StopPinging();
    ReleaseConsole->Output("Debugger connected\n");
    s.transport = transport;
    s.connected = true;
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_ATTACHED, true);
}

bool Debug_IsConnected() { return Debug_State().link.connected; }

void Debug_ServeAttachedLink() {
    DebugLinkState& s = Debug_State().link;
    if (s.transport == nullptr) return;
    VMDebug_RestoreAllBreakpoints();
    ServeChunks();
    VM_ArmBreakpoints();
}

void Debug_Disconnected() {
    DebugLinkState& s = Debug_State().link;
    if (!s.connected) return;
    VMDebug_RestoreAllBreakpoints();
    VM_ClearBreakpoints();
    Debug_SetPaused(false);
    s.connected = false;
    s.transport = nullptr;
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_ATTACHED, false);
    Debug_ForgetHandles();
    ReleaseConsole->Output("Debugger disconnected\n");
    Run_FrameSettings().waitForDebugger = false;
    Run_TickState().frameTimingEnabled = true;
    Profiler_SetEnabled(false);
}

void Debug_Poll() {
    DebugLinkState& s = Debug_State().link;
    Debug_ServeListener();
    if (s.transport == nullptr && Debug_ServerRunning()) Debug_PingIfDue(Timing_GetTimeUs());
    if (s.transport == nullptr) {
        if (s.quit) StopServerAfterQuit();
        return;
    }
    s.lastPollUs = Timing_GetTimeUs();
    Debug_ServeAttachedLink();
    if (s.waiting && !s.paused) s.waiting = false;
    if (s.paused) Debug_PickInstanceUnderMouse();
    if (!s.paused) {
        if (Run_FrameSettings().version2) {
            if (s.fpsSamples.size() < kMaxSamples) s.fpsSamples.push_back(Profiler_FpsReal());
        } else {
            s.fpsSum += Profiler_FpsReal();
            s.fpsCount += 1;
        }
    }
    if (!s.connected && s.quit) StopServerAfterQuit();
}

bool Debug_IsPaused() { return Debug_State().link.paused; }
bool Debug_IsWaiting() { return Debug_State().link.waiting; }

void Debug_RearmBreakpoints() {
    DebugLinkState& s = Debug_State().link;
    if (s.transport != nullptr && s.rearm) {
        s.rearm = false;
        VM_ArmBreakpoints();
    }
}

void Debug_SetPaused(bool paused) {
    DebugLinkState& s = Debug_State().link;
    Profiler_SetPaused(paused);
    s.paused = paused;
    VM_EndStep();
    if (!paused) VM_ClearBreakRequest();
    Run_FrameSettings().waitForDebugger = paused;
    if (!paused) Debug_ForgetHandles();
}

int32_t Debug_StepMode() { return VM_GetStepState().mode; }

bool Debug_PausedLoop() {
    DebugLinkState& s = Debug_State().link;
    // A watch that reaches a break runs on: the link is being served already.
    if (s.watchRunning) return false;
    VM_ClearBreakRequest();
    Debug_SetPaused(true);
    while (s.paused && s.connected && !Process_State().quitReceived) {
        Debug_PickInstanceUnderMouse();
        s.lastPollUs = Timing_GetTimeUs();
        // The window keeps answering while the game is held here.
        Runner_ProcessMessages();
        const size_t served = ServeChunks();
        if (Debug_StepMode() >= 0) return true;
        if (served == 0) Timing_Sleep(1000, false);
    }
    return false;
}

bool Debug_TakeError(const char* text) {
    DebugLinkState& s = Debug_State().link;
    if (!s.connected || s.watchRunning) return false;
    Debug_QueueMessage(1, "Show error");
    s.pendingError = text != nullptr ? text : "";
    VM_EndStep();
    Debug_PausedLoop();
    s.pendingError.clear();
    return true;
}

void Debug_PollFromInterpreter() {
    DebugLinkState& s = Debug_State().link;
    if (s.watchRunning || Timing_GetTimeUs() - s.lastPollUs <= kInterpreterPollUs) return;
    Debug_Poll();
}

void Debug_CommandPause() {
    Debug_SetPaused(true);
    // Code running now (the request came through the interpreter's poll)
    // stops at its next instruction.
    if (VM_CurrentFrame() != nullptr) VM_RequestBreak();
}

void Debug_CommandResume() { Debug_SetPaused(false); }

void Debug_CommandStep(int32_t mode) {
    Debug_SetPaused(false);
    VM_BeginStep(mode, VM_CurrentFrame());
}

void Debug_CommandRestart() {
    DebugLinkState& s = Debug_State().link;
    s.rearm = true;
    VMDebug_RestoreAllBreakpoints();
    Run_SetNewRoom(ROOM_CHANGE_RESTART_GAME);
    if (s.paused) Debug_CommandResume();
}

void Debug_CommandQuit() {
    Debug_State().link.quit = true;
    ReleaseConsole->Output("Got Debugger quit command\n");
}

bool Debug_MessagesOn() { return Run_FrameSettings().version2 && !GeneralInfo_State().quiet; }

void Debug_QueueMessage(uint16_t type, const char* format, ...) {
    DebugLinkState& s = Debug_State().link;
    if (!s.connected || format == nullptr || !Debug_MessagesOn()) return;
    if (s.messages.size() >= kMaxMessages) {
        s.messagesOverflowed = true;
        return;
    }
    char text[kMessageBytes];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) text[0] = '\0';
    s.messages.push_back(DebugMessage{type, text});
}

void Debug_AppendConsoleText(const char* text) {
    DebugLinkState& s = Debug_State().link;
    if (!s.connected || text == nullptr) return;
    const size_t n = std::strlen(text);
    if (s.consoleText.size() + n > kConsoleTextBytes) return;
    s.consoleText.append(text, n);
}

void Debug_WriteConsoleText(CDebugWriter& out) {
    DebugLinkState& s = Debug_State().link;
    out.String(s.consoleText.c_str());
    s.consoleText.clear();
}

// --- value handles ---------------------------------------------------------------------

namespace {
uint64_t HoldValue(const RValue* value) {
    DebugLinkState& s = Debug_State().link;
    for (size_t i = 0; i < s.handles.size(); ++i) {
        if (s.handles[i].ptr == value->ptr) return i + 1;
    }
    if (s.handles.size() >= kMaxHandles) return 0;
    RValue held;
    RValue_Copy(&held, value);
    s.handles.push_back(held);
    return s.handles.size();
}
}  // namespace

const RValue* Debug_HandleValue(uint64_t handle) {
    const DebugLinkState& s = Debug_State().link;
    if (handle == 0 || handle > s.handles.size()) return nullptr;
    return &s.handles[handle - 1];
}

void Debug_ForgetHandles() {
    DebugLinkState& s = Debug_State().link;
    for (RValue& v : s.handles) RValue_FreeIfNeeded(&v);
    s.handles.clear();
}

void Debug_WriteValue(CDebugWriter& out, const RValue* value) {
    out.U32(value->kind);
    switch (RValue_Kind(value)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            out.F64(value->real);
            break;
        case VALUE_STRING:
            out.String(RValue_GetStringOrNull(value));
            break;
        case VALUE_ARRAY:
            out.U64(value->arr != nullptr ? HoldValue(value) : 0);
            break;
        case VALUE_PTR:
            out.U64(0);  // the game's addresses stay in the game
            break;
        case VALUE_INT64:
        case VALUE_REF:
            out.U64(static_cast<uint64_t>(value->v64));
            break;
        case VALUE_OBJECT:
            out.U64(value->obj != nullptr ? HoldValue(value) : 0);
            out.I32(value->obj != nullptr ? value->obj->m_kind : 0);
            break;
        case VALUE_INT32:
            out.I32(value->v32);
            break;
        default:
            break;
    }
}

void Debug_ResetLink() {
    if (Debug_ThreadRunning()) Debug_StopThread();
    Debug_StopServer();
    Debug_ForgetHandles();
    Debug_ForgetWatchInstance();
    VM_EndStep();
    VM_ClearBreakRequest();
    VM_SetDebugLoopReason(VM_DEBUG_LOOP_ATTACHED, false);
    Debug_State().link = DebugLinkState{};
}
