// The debugger's shared state and the request handlers of its commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/debug/debug_bytes.h"
#include "engine/debug/debugger.h"
#include "engine/value/value.h"

class ZMObjectBase;
struct VMExecFrame;

struct DebugMessage {
    uint16_t type;
    std::string text;
};

struct DebugLinkState {
    CDebugTransport* transport = nullptr;
    bool connected = false;
    bool paused = false;
    bool waiting = false;  // start-up holds until the client has attached and resumed
    bool rearm = false;
    bool quit = false;
    bool breakpointsReceived = false;
    bool watchRunning = false;       // a watch or condition program runs
    int64_t lastPollUs = 0;          // when the link was last served
    int32_t pickedId = -1;
    std::vector<float> fpsSamples;   // second generation: at most 128
    double fpsSum = 0;               // first generation
    int32_t fpsCount = 0;
    std::vector<DebugMessage> messages;
    bool messagesOverflowed = false;
    std::string consoleText;
    std::string pendingError;
    std::vector<RValue> handles;     // values handed out as handles (held)
    CDebugWriter reply;
    // Variable ids below this go as numbers, others with their names: 100000
    // plus the variable-name slots when the game description was sent.
    int32_t variableIdLimit = 0;
    bool leftButtonDown = false;     // the left button at the previous pick check
};

// Serves the attached link's received requests (its close included) with the
// breakpoint words put back meanwhile.
void Debug_ServeAttachedLink();

// Handlers: read the payload from `in`, write the reply body to `out`;
// false when the request is malformed.
bool Debug_WriteFrameStatus(CDebugReader& in, CDebugWriter& out);
bool Debug_ReadInstances(CDebugReader& in, CDebugWriter& out);
bool Debug_ReadStructs(CDebugReader& in, CDebugWriter& out);
bool Debug_ReadGameState(CDebugReader& in, CDebugWriter& out);
bool Debug_ReadArrays(CDebugReader& in, CDebugWriter& out);
bool Debug_ReadDSContents(CDebugReader& in, CDebugWriter& out);
bool Debug_ReadBuffers(CDebugReader& in, CDebugWriter& out);
bool Debug_SetDSElement(CDebugReader& in, CDebugWriter& out);
bool Debug_ReadSurfaces(CDebugReader& in, CDebugWriter& out);
bool Debug_ReadWatches(CDebugReader& in, CDebugWriter& out);
bool Debug_SetBreakpoints(CDebugReader& in);
void Debug_WriteGameDescription(CDebugWriter& out);
void Debug_WriteDebugInfoFile(CDebugWriter& out);
void Debug_WriteConsoleText(CDebugWriter& out);
void Debug_WriteDSCounts(CDebugWriter& out);
// uint32 memory in use and uint64 free pool bytes (debug_memory.cpp).
void Debug_WriteMemoryFigures(CDebugWriter& out);
// Views of the interpreter's frames (debug_call_stack.cpp): self or other
// as an instance id or a value, a locals object's list, and the call stack.
void Debug_WriteSelfOrOther(CDebugWriter& out, ZMObjectBase* obj);
void Debug_WriteLocals(CDebugWriter& out, const ZMObjectBase* locals, bool on);
void Debug_WriteCallStack(CDebugWriter& out, VMExecFrame* frame, bool on);
// Graphics views (debug_graphics_views.cpp): the render state and the
// lists of textures and surfaces of the game state.
void Debug_WriteRenderState(CDebugWriter& out, bool on);
void Debug_WriteTexturesAndSurfaces(CDebugWriter& out, bool on);

// Link commands.
void Debug_CommandPause();
void Debug_CommandResume();
void Debug_CommandStep(int32_t mode);
void Debug_CommandRestart();
void Debug_CommandQuit();

// Watch programs (commands 10 and 9's conditions): read with every count and
// offset checked, patched, and run in a frame of their own.
struct DebugWatchProgram {
    struct VariableFix {
        std::string name;
        std::vector<uint32_t> kinds;
        std::vector<uint32_t> offsets;
    };
    struct FunctionFix {
        std::string name;
        std::vector<uint32_t> offsets;
    };
    std::vector<uint8_t> code;
    std::vector<VariableFix> variables;
    std::vector<FunctionFix> functions;
    std::vector<std::string> strings;
    std::vector<uint32_t> endPatches;
};
// Where the function fix-ups of a program go: a watch patches the word at
// each offset, a breakpoint condition the word after it.
enum class DebugWatchUse { Watch, Condition };
// Reads one program; false when the request is malformed.
bool Debug_ReadWatchProgram(CDebugReader& in, DebugWatchProgram* program);
// Patches and runs one program; the result is "Unable to evaluate" when the
// program is refused or fails. False when it did not evaluate.
bool Debug_EvaluateWatch(DebugWatchProgram& program, DebugWatchUse use, RValue* result);
// A breakpoint condition held as the bytes of one program.
bool Debug_EvaluateWatchBlob(const uint8_t* bytes, size_t count, RValue* result);
// Runs patched bytecode against the current frame (placeholder instance and
// fresh locals without one); false when it failed.
bool Debug_RunWatchCode(const uint8_t* code, uint32_t length, const std::vector<std::string>& strings,
                        RValue* result);
// Drops the placeholder instance of watches run without a frame.
void Debug_ForgetWatchInstance();
