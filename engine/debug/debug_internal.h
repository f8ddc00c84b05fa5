// The debugger's shared state and the request handlers of its commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/debug/debug_bytes.h"
#include "engine/debug/debugger.h"
#include "engine/value/value.h"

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
    int32_t stepMode = -1;
    int32_t stepLine = -1;
    int32_t stepCode = -1;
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
};

DebugLinkState& Debug_State();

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

// Link commands.
void Debug_CommandPause();
void Debug_CommandResume();
void Debug_CommandStep(int32_t mode);
void Debug_CommandRestart();
void Debug_CommandQuit();
