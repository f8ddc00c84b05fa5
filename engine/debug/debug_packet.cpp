// Debugger requests: header checks, dispatch by command, batches, and the
// frame status reply.
#include "engine/core/console.h"
#include "engine/core/frame_settings.h"
#include "engine/core/frame_tick_state.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_reply_bound.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/profiler.h"

namespace {
// Checks a request's four header words (magic, header word, an ignored word, command), runs the
// command and builds its reply. Debug_ProcessPacket handles run control, breakpoints, the game
// description and the debug info itself; the other known commands go through ReplyPacket to
// ReadCommand, which a batch calls once per sub-command. A reply starts with the magic and its
// total size, which is known only at the end and so is patched in last. Payloads are read in
// sequence from one shared reader, so a handler must consume exactly its own part.
enum Command : uint32_t {
    CMD_FRAME_STATUS = 1,
    CMD_GAME_DESCRIPTION = 2,
    CMD_PAUSE = 3,
    CMD_RESUME = 4,
    CMD_STEP = 6,
    CMD_INSTANCES = 7,
    CMD_STRUCTS = 8,
    CMD_BREAKPOINTS = 9,
    CMD_WATCHES = 10,
    CMD_GAME_STATE = 11,
    CMD_ARRAYS = 12,
    CMD_DS_PAGES = 13,
    CMD_RESTART = 14,
    CMD_PICKED = 15,
    CMD_BUFFERS = 16,
    CMD_SET_ELEMENT = 17,
    CMD_SURFACES = 18,
    CMD_BATCH = 19,
    CMD_QUIT = 20,
    CMD_DEBUG_INFO = 21,
};

// One command's body; false when its payload is malformed.
bool ReadCommand(uint32_t command, CDebugReader& in, CDebugWriter& out) {
    // Pause, resume, step, restart, quit and a nested batch have no case here, so as sub-commands
    // they reach the default branch: a batch cannot recurse or control the run.
    switch (command) {
        case CMD_FRAME_STATUS: return Debug_WriteFrameStatus(in, out);
        case CMD_INSTANCES: return Debug_ReadInstances(in, out);
        case CMD_STRUCTS: return Debug_ReadStructs(in, out);
        case CMD_WATCHES: return Debug_ReadWatches(in, out);
        case CMD_GAME_STATE: return Debug_ReadGameState(in, out);
        case CMD_ARRAYS: return Debug_ReadArrays(in, out);
        case CMD_DS_PAGES: return Debug_ReadDSContents(in, out);
        case CMD_PICKED: out.I32(Debug_State().link.pickedId); return true;
        case CMD_BUFFERS: return Debug_ReadBuffers(in, out);
        case CMD_SET_ELEMENT: return Debug_SetDSElement(in, out);
        case CMD_SURFACES: return Debug_ReadSurfaces(in, out);
        default:
            DebugConsole->Output("Debug_ReadCommand: unknown command %d\n", static_cast<int>(command));
            return true;
    }
}

void BeginReply(CDebugWriter& out, uint32_t command) {
    out.U32(DEBUG_MAGIC);
    out.U32(0);
    out.U32(command);
}

// Offset 4 is the zero word written after the magic, so the reply must start at byte 0 of the
// writer. The size includes the header: a CMD_PICKED reply has three header words and one id,
// which gives 16.
void EndReply(CDebugWriter& out) { out.PatchU32(4, static_cast<uint32_t>(out.Bytes().size())); }

// Replies that go through the command table, batches included.
bool ReplyPacket(uint32_t command, CDebugReader& in, CDebugWriter& out) {
    BeginReply(out, command);
    if (command == CMD_BATCH) {
        uint32_t n = 0;
        if (!in.Count(&n, 4)) return false;
        CDebugListBound list(out, n);
        // The list bound has written the count word and lowers it if the reply grows too large.
        // The loop then ends early with a valid reply, and the remaining sub-commands are neither
        // read nor run, including any CMD_SET_ELEMENT among them.
        for (uint32_t i = 0; list.Next(i); ++i) {
            uint32_t sub = 0;
            if (!in.U32(&sub)) return false;
            out.U32(sub);
            // One malformed sub-command fails the whole batch. The replies built so far are
            // dropped, but the effects of sub-commands that already ran remain.
            if (!ReadCommand(sub, in, out)) return false;
        }
    } else if (!ReadCommand(command, in, out)) {
        return false;
    }
    EndReply(out);
    return true;
}
}  // namespace

DebugPacketResult Debug_ProcessPacket(const uint8_t* bytes, size_t count, CDebugWriter& reply) {
    CDebugReader in(bytes, count);
    uint32_t magic = 0, word = 0, unused = 0, command = 0;
    // Until both words match, the bytes count as not meant for the debugger; after that, a short
    // packet is Malformed. `reply` is left untouched by either result up to the Clear below.
    if (bytes == nullptr || !in.U32(&magic) || !in.U32(&word) || magic != DEBUG_MAGIC ||
        word != DEBUG_REQUEST_HEADER_WORD) {
        return DebugPacketResult::NotDebugger;
    }
    if (!in.U32(&unused) || !in.U32(&command)) return DebugPacketResult::Malformed;
    reply.Clear();
    switch (command) {
        case CMD_GAME_DESCRIPTION:
            BeginReply(reply, command);
            Debug_WriteGameDescription(reply);
            EndReply(reply);
            return DebugPacketResult::Reply;
        case CMD_PAUSE: Debug_CommandPause(); return DebugPacketResult::NoReply;
        case CMD_RESUME: Debug_CommandResume(); return DebugPacketResult::NoReply;
        case CMD_STEP: {
            int32_t mode = 0;
            if (!in.I32(&mode)) return DebugPacketResult::Malformed;
            Debug_CommandStep(mode);
            return DebugPacketResult::NoReply;
        }
        case CMD_RESTART: Debug_CommandRestart(); return DebugPacketResult::NoReply;
        case CMD_QUIT: Debug_CommandQuit(); return DebugPacketResult::NoReply;
        case CMD_BREAKPOINTS:
            return Debug_SetBreakpoints(in) ? DebugPacketResult::NoReply : DebugPacketResult::Malformed;
        case CMD_DEBUG_INFO:
            // This header is written by hand because the reply carries no command word: the file's
            // data follows the size directly.
            reply.U32(DEBUG_MAGIC);
            reply.U32(0);
            Debug_WriteDebugInfoFile(reply);
            EndReply(reply);
            DebugConsole->Output("Debug_SendZMDebug: packet size %d\n", static_cast<int>(reply.Bytes().size()));
            return DebugPacketResult::Reply;
        case CMD_FRAME_STATUS:
        case CMD_INSTANCES:
        case CMD_STRUCTS:
        case CMD_WATCHES:
        case CMD_GAME_STATE:
        case CMD_ARRAYS:
        case CMD_DS_PAGES:
        case CMD_PICKED:
        case CMD_BUFFERS:
        case CMD_SET_ELEMENT:
        case CMD_SURFACES:
        case CMD_BATCH:
            if (!ReplyPacket(command, in, reply)) {
                // A handler may have failed after writing part of its answer, so the caller gets
                // an empty writer.
                reply.Clear();
                return DebugPacketResult::Malformed;
            }
            return DebugPacketResult::Reply;
        default:
            ReleaseConsole->Output("ProcessDebugPacket called with unknown command %d\n", static_cast<int>(command));
            return DebugPacketResult::NoReply;
    }
}

bool Debug_WriteFrameStatus(CDebugReader& in, CDebugWriter& out) {
    uint32_t echo = 0;
    int32_t flags = 0;
    // Both request words are read before anything is written or reset, so a short payload loses no
    // samples or messages.
    if (!in.U32(&echo) || !in.I32(&flags)) return false;
    DebugLinkState& s = Debug_State().link;
    out.U32(s.paused ? 1 : 0);
    out.U32(echo);
    const bool version2 = Run_FrameSettings().version2;
    if (version2) {
        out.U32(static_cast<uint32_t>(s.fpsSamples.size()));
        for (float f : s.fpsSamples) out.F32(f);
        out.I32(Run_TickState().fps);
        // Reporting drains the samples, and the messages further down: a second status request in
        // the same batch does not get them again.
        s.fpsSamples.clear();
    } else {
        // Without version2 a single average is sent in place of the list: a sum of 180 over 3
        // samples gives 60, and no samples give 0 instead of a division by zero.
        out.I32(s.fpsCount > 0 ? static_cast<int32_t>(s.fpsSum / s.fpsCount) : 0);
        s.fpsSum = 0;
        s.fpsCount = 0;
    }
    Debug_WriteMemoryFigures(out);
    if (version2) {
        out.U16(static_cast<uint16_t>(s.messages.size()));
        for (const DebugMessage& m : s.messages) {
            out.U16(m.type);
            // The length counts the terminating zero, which is sent too: "hi" goes out as 3 and
            // then three bytes.
            out.U32(static_cast<uint32_t>(m.text.size() + 1));
            out.Raw(m.text.c_str(), m.text.size() + 1);
        }
        s.messages.clear();
        s.messagesOverflowed = false;
    }
    Debug_WriteConsoleText(out);
    Profiler_SetEnabled((flags & 1) != 0);
    // Bit 2 works the other way round from bit 1: flags 0 leaves the profiler off and frame timing
    // on, while flags 3 turns the profiler on and timing off.
    Run_TickState().frameTimingEnabled = (flags & 2) == 0;
    Profiler_WriteDebugData(out);
    return true;
}
