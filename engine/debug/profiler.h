// The frame profiler: a call tree of timed markers (engine phases, builtin
// calls, code runs), whole-frame and step totals, a text dump and the data
// block of the debugger's frame status reply.
#pragma once

#include <cstdint>
#include <string>

class CDebugWriter;

// Marker kinds (top 4 bits of a marker key).
constexpr int32_t PROFILE_KIND_BUILTIN = 0;  // the same numbers as kProfileKind* (profiler_hooks.h)
constexpr int32_t PROFILE_KIND_CODE = 1;
constexpr int32_t PROFILE_KIND_ENGINE = 6;
constexpr int32_t PROFILE_SECTION_DO_A_STEP = 21;

// One node of the call tree.
struct ProfileNode {
    uint32_t key;        // kind << 28 | id
    uint64_t calls;
    uint64_t total;      // microseconds
    int32_t firstChild;  // -1: none
    int32_t nextSibling; // -1: none
    int32_t frameTime;   // microseconds in the current frame
};

// Sets up the profiler. With a dump file the profiler is on from the first
// frame and rewrites the file every `intervalSeconds` (0: only at the end);
// a bare file name lands in the save area. `sampling` keeps per-frame records
// for the debugger.
void Profiler_Init(const char* dumpFile, int32_t intervalSeconds, bool sampling);
void Profiler_Shutdown();
void Profiler_FrameStart();
void Profiler_FrameEnd();
void Profiler_StepStart();
void Profiler_StepEnd();
void Profiler_BeginMarker(int32_t kind, int32_t id);
// Closes the innermost marker; the new current node.
int32_t Profiler_EndMarker();
void Profiler_SetEnabled(bool enabled);
void Profiler_SetPaused(bool paused);
// The debugger's data block; resets the figures after a block with frames.
void Profiler_WriteDebugData(CDebugWriter& out);
// Writes the report to the dump file (the console names the file).
void Profiler_DumpToFile();
// At the end of the main loop: the last dump in dump mode.
void Profiler_FinalDump();
// The report text for the figures so far (what a dump writes).
std::string Profiler_Report();
// Overhead of the frame that ended before the current one (microseconds).
int64_t Profiler_LastOverhead();
// The real frame rate: what the duration of the last frame's work allows.
float Profiler_FpsReal();
// The dump file path as resolved ("" when none).
const std::string& Profiler_DumpPath();

// The node table and the frame figures (tests, the overlay).
int32_t Profiler_NodeCount();
const ProfileNode* Profiler_Node(int32_t index);
int32_t Profiler_FrameCount();
uint64_t Profiler_TotalFrameTime();
uint64_t Profiler_TotalStepTime();

// The clock the profiler reads (tests give a scripted one); null: the
// engine's microsecond clock.
using ProfilerClock = int64_t (*)();
void Profiler_SetClock(ProfilerClock clock);

// At the main loop's start: a dump file from the command line profiles the
// whole run; otherwise the profiler waits for the debugger to switch it on.
// Per-frame records are kept for first-generation games only.
void Profiler_StartRun();

// The profiler as the engine reaches it through the debug provider: the
// frame's start (the profiler's own time is taken off the frame wait) and
// end (the real frame rate is measured), and markers (the frame step's
// marker also keeps the step totals).
void Profiler_EngineFrameStart();
void Profiler_EngineFrameEnd();
void Profiler_EngineMarkerBegin(int32_t kind, int32_t id);
void Profiler_EngineMarkerEnd();

