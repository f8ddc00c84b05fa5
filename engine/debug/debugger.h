// The remote debugger: a byte-packet protocol over a link that a transport
// supplies. Requests are parsed with every length and count checked; the
// peer names game data only through handles the game handed out (instance
// ids, structure indices, code indices and offsets, value handles), never
// memory addresses. A malformed request closes the link with a console line
// and the game goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CDebugWriter;
class IDebugProvider;
struct RValue;

constexpr uint32_t DEBUG_MAGIC = 0xBE11C0DE;
constexpr uint32_t DEBUG_REQUEST_HEADER_WORD = 44;

// What became of one received chunk.
enum class DebugPacketResult {
    Reply,         // the writer holds the reply to send
    NoReply,       // handled; nothing to send
    NotDebugger,   // not a debugger request: the transport's ordinary data
    Malformed,     // refused: the link must close
};

// Handles one request chunk; the reply (when any) is written into `reply`
// from position 0.
DebugPacketResult Debug_ProcessPacket(const uint8_t* bytes, size_t count, CDebugWriter& reply);

// A link to the debugger client. The transport delivers whole request
// chunks and sends reply bytes; the protocol does not know how.
class CDebugTransport {
public:
    virtual ~CDebugTransport() = default;
    // Moves the chunks received since the last call into `chunks`. False when
    // the link has closed.
    virtual bool Receive(std::vector<std::vector<uint8_t>>* chunks) = 0;
    virtual void Send(const uint8_t* bytes, size_t count) = 0;
    virtual void Close() = 0;
};

// Attaches a connected transport (the link is then connected); null detaches.
// The transport stays the caller's.
void Debug_Attach(CDebugTransport* transport);
bool Debug_IsConnected();
// Serves the link once: every received chunk is processed and answered.
void Debug_Poll();
// The link closed: breakpoints cleared, game resumed, frame wait on,
// profiler off.
void Debug_Disconnected();

// Pause state and the step request the client made.
bool Debug_IsPaused();
void Debug_SetPaused(bool paused);
int32_t Debug_StepMode();
// The client asked the game to wait for it at start (cleared by the first
// poll that finds the game not paused).
bool Debug_IsWaiting();
// After a restart: the breakpoints the client set are written again.
void Debug_RearmBreakpoints();
// The loop that holds the game at a breakpoint or step until the client
// resumes (false) or asks for a step (true).
bool Debug_PausedLoop();
// A runtime error while connected: its text waits for the client's next
// game-state request while the game is held in the pause; true (the error
// form is not shown) unless no client is connected or a watch runs.
bool Debug_TakeError(const char* text);
// The interpreter's periodic call while a debugger is attached: serves the
// link when it was last served more than half a second ago.
void Debug_PollFromInterpreter();

// While paused: a left-button press picks the first instance of the room
// under the pointer (command 15 replies its id; -1 for empty space).
void Debug_PickInstanceUnderMouse();

// Typed messages for the frame status reply: 1 script output, 2 game flow,
// 4 graphics. Queued only while a client is connected, on a data file of the
// second generation whose header does not switch the messages off.
bool Debug_MessagesOn();
void Debug_QueueMessage(uint16_t type, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Console text captured for the frame status reply.
void Debug_AppendConsoleText(const char* text);

// The value encoding of every reply: kind word and payload; arrays and
// structs go as handles the client can ask about.
void Debug_WriteValue(CDebugWriter& out, const RValue* value);
// The value behind a handle (null when the handle is unknown or stale).
const RValue* Debug_HandleValue(uint64_t handle);
// Drops the held handles (the client asks again after a resume).
void Debug_ForgetHandles();

// A code position as the client names it: code index and byte offset.
inline uint64_t Debug_CodeHandle(int32_t codeIndex, uint32_t offset) {
    return static_cast<uint64_t>(static_cast<uint32_t>(codeIndex)) << 32 | offset;
}

// The memory manager's figures: bytes in use, free bytes inside the pools,
// the recorded peak.
void Debug_GetMemoryTotals(int64_t* inUse, int64_t* poolFree, int64_t* peak);


// Sets up the overlay and starts the listener asked for.
void Debugger_Install();

// The debug area's provider (engine/core/debug_provider.h): the debugger,
// the profiler, the overlay and the consoles' text. Debug_InstallProvider installs it at
// start-up.
IDebugProvider& Debug_EngineProvider();
void Debug_InstallProvider();
