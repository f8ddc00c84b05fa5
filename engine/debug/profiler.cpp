// The frame profiler's call tree, frame accounting and debugger data block.
#include "engine/debug/profiler.h"

#include <vector>

#include "engine/core/file_areas.h"
#include "engine/core/timing.h"
#include "engine/debug/debug_bytes.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/profiler_internal.h"
#include "engine/memory/profiler_hooks.h"

namespace {

uint64_t Now() {
    const ProfilerClock clock = Debug_State().profilerClock;
    return static_cast<uint64_t>(clock ? clock() : Timing_GetTimeUs());
}

uint32_t KeyOf(int32_t kind, int32_t id) {
    return (static_cast<uint32_t>(kind) << 28) | (static_cast<uint32_t>(id) & 0x0FFFFFFFu);
}

void ResetTree(ProfilerState& p) {
    p.stack.clear();
    p.nodes.clear();
    p.nodes.push_back(ProfileNode{0, 0, 0, -1, -1, 0});
    p.current = 0;
}

int32_t FindOrAddChild(ProfilerState& p, int32_t kind, int32_t id) {
    const uint32_t key = KeyOf(kind, id);
    int32_t last = -1;
    for (int32_t child = p.nodes[p.current].firstChild; child >= 0; child = p.nodes[child].nextSibling) {
        if (p.nodes[child].key == key) return child;
        last = child;
    }
    const int32_t index = static_cast<int32_t>(p.nodes.size());
    p.nodes.push_back(ProfileNode{key, 0, 0, -1, -1, 0});
    if (last < 0) {
        p.nodes[p.current].firstChild = index;
    } else {
        p.nodes[last].nextSibling = index;
    }
    return index;
}

void AppendFrameRecord(ProfilerState& p, uint64_t frameTime) {
    std::vector<int32_t>& s = p.samples;
    s.push_back(static_cast<int32_t>(frameTime));
    s.push_back(static_cast<int32_t>(p.lastStepTime));
    const int32_t n = static_cast<int32_t>(p.nodes.size());
    s.push_back(n);
    if (n < 2) return;
    for (ProfileNode& node : p.nodes) {
        const uint32_t kind = node.key >> 28;
        const uint32_t id = node.key & 0x0FFFFFFFu;
        s.push_back(static_cast<int32_t>(kind * 100000u + id));
        s.push_back(node.frameTime);
        node.frameTime = 0;
        const uint32_t links = (static_cast<uint32_t>(node.nextSibling) & 0xFFFFu) << 16 |
                               (static_cast<uint32_t>(node.firstChild) & 0xFFFFu);
        s.push_back(static_cast<int32_t>(links));
    }
}
}  // namespace

void Profiler_SetClock(ProfilerClock clock) { Debug_State().profilerClock = clock; }

void Profiler_Init(const char* dumpFile, int32_t intervalSeconds, bool sampling) {
    ProfilerState& p = Debug_State().profiler;
    p = ProfilerState{};
    p.initialised = true;
    p.dumpMode = dumpFile != nullptr && dumpFile[0] != '\0';
    p.sampling = !p.dumpMode && sampling;
    p.interval = intervalSeconds;
    ResetTree(p);
    Profiler_SetActive(false);
    if (p.sampling) p.samples.reserve(32768);
    if (p.dumpMode) {
        p.enabled = true;
        const std::string name = dumpFile;
        if (name.find('/') == std::string::npos && name.find('\\') == std::string::npos) {
            std::string mapped;
            p.dumpPath = OSFile_MapSaveQuiet(name.c_str(), &mapped) ? mapped : name;
        } else {
            p.dumpPath = name;
        }
    }
}

void Profiler_Shutdown() {
    ProfilerState& p = Debug_State().profiler;
    if (!p.initialised) return;
    p = ProfilerState{};
    Profiler_SetActive(false);
}

void Profiler_FrameStart() {
    ProfilerState& p = Debug_State().profiler;
    if (!p.initialised || !p.enabled || p.paused) {
        Profiler_SetActive(false);
        p.frameStart = 0;
        return;
    }
    Profiler_SetActive(true);
    p.inFrame = true;
    p.lastOverhead = p.overhead;
    p.overhead = 0;
    p.stack.clear();
    p.current = 0;
    const uint64_t now = Now();
    if (p.frameStart != 0) p.totalInterval += now - p.frameStart;
    p.frameStart = now;
}

void Profiler_BeginMarker(int32_t kind, int32_t id) {
    ProfilerState& p = Debug_State().profiler;
    if (!p.initialised) return;
    const uint64_t t0 = Now();
    const int32_t node = FindOrAddChild(p, kind, id);
    p.current = node;
    p.stack.push_back(StackEntryOf(kind, id, node, t0 - p.overhead));
    const uint64_t t1 = Now();
    p.overhead += t1 - t0;
}

int32_t Profiler_EndMarker() {
    ProfilerState& p = Debug_State().profiler;
    if (!p.initialised || p.stack.empty()) return p.current;
    const uint64_t now = Now();
    const ProfileStackEntry entry = p.stack.back();
    p.stack.pop_back();
    const uint32_t elapsed = static_cast<uint32_t>(now - p.overhead - entry.start);
    ProfileNode& node = p.nodes[entry.node];
    node.calls += 1;
    node.total += elapsed;
    node.frameTime += static_cast<int32_t>(elapsed);
    p.current = p.stack.empty() ? 0 : p.stack.back().node;
    return p.current;
}

void Profiler_StepStart() {
    ProfilerState& p = Debug_State().profiler;
    if (!p.initialised) return;
    p.stepStart = Now() - p.overhead;
    p.lastStepTime = 0;
    Profiler_BeginMarker(PROFILE_KIND_ENGINE, PROFILE_SECTION_DO_A_STEP);
}

void Profiler_StepEnd() {
    ProfilerState& p = Debug_State().profiler;
    if (!p.initialised) return;
    Profiler_EndMarker();
    const uint64_t step = Now() - p.overhead - p.stepStart;
    p.totalStep += step;
    p.lastStepTime = step;
}

void Profiler_FrameEnd() {
    ProfilerState& p = Debug_State().profiler;
    p.inFrame = false;
    if (!p.initialised || !Profiler_Active()) return;
    p.frameCount += 1;
    const uint64_t now = Now();
    const uint64_t frameTime = now - p.overhead - p.frameStart;
    p.totalFrame += frameTime;
    if (p.sampling) AppendFrameRecord(p, frameTime);
    if (p.dumpMode && p.interval > 0) {
        if (p.lastDump == 0) {
            p.lastDump = now;
        } else if (now - p.lastDump > static_cast<uint64_t>(p.interval) * 1000000u) {
            Profiler_DumpToFile();
            p.lastDump = now;
        }
    }
}

void Profiler_SetEnabled(bool enabled) {
    Debug_State().profiler.enabled = enabled;
    if (!enabled) Profiler_SetActive(false);
}

void Profiler_SetPaused(bool paused) {
    Debug_State().profiler.paused = paused;
    if (paused) Profiler_SetActive(false);
}

void Profiler_WriteDebugData(CDebugWriter& out) {
    ProfilerState& p = Debug_State().profiler;
    if (!p.initialised || p.inFrame || p.frameCount == 0) {
        out.I32(0);
        return;
    }
    out.I32(p.frameCount);
    out.F32(static_cast<float>(static_cast<double>(p.totalFrame) / 1000.0));
    out.F32(static_cast<float>(static_cast<double>(p.totalStep) / 1000.0));
    out.F32(static_cast<float>(static_cast<double>(p.totalInterval) / 1000.0));
    const int32_t n = static_cast<int32_t>(p.nodes.size());
    out.I32(n);
    if (n >= 2) {
        for (const ProfileNode& node : p.nodes) {
            out.U32((node.key >> 28) * 100000u + (node.key & 0x0FFFFFFFu));
            out.U32(static_cast<uint32_t>(node.calls));
            out.U32(static_cast<uint32_t>(node.total));
            out.I32(node.firstChild);
            out.I32(node.nextSibling);
        }
    }
    out.U32(p.sampling ? 1 : 0);
    if (p.sampling) {
        out.Raw(p.samples.data(), p.samples.size() * sizeof(int32_t));
        p.samples.clear();
    }
    p.frameCount = 0;
    p.totalFrame = 0;
    p.totalStep = 0;
    p.totalInterval = 0;
    ResetTree(p);
}

void Profiler_FinalDump() {
    const ProfilerState& p = Debug_State().profiler;
    if (p.initialised && p.dumpMode && !p.dumpPath.empty()) Profiler_DumpToFile();
}

int64_t Profiler_LastOverhead() { return static_cast<int64_t>(Debug_State().profiler.lastOverhead); }
const std::string& Profiler_DumpPath() { return Debug_State().profiler.dumpPath; }
int32_t Profiler_NodeCount() { return static_cast<int32_t>(Debug_State().profiler.nodes.size()); }
const ProfileNode* Profiler_Node(int32_t index) {
    const ProfilerState& p = Debug_State().profiler;
    return index >= 0 && index < static_cast<int32_t>(p.nodes.size()) ? &p.nodes[index] : nullptr;
}
int32_t Profiler_FrameCount() { return Debug_State().profiler.frameCount; }
uint64_t Profiler_TotalFrameTime() { return Debug_State().profiler.totalFrame; }
uint64_t Profiler_TotalStepTime() { return Debug_State().profiler.totalStep; }
