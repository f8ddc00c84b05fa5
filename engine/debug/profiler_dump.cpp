// The profiler's text report: totals and one row per marker, largest first.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/code/code.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/profiler_internal.h"

namespace {
const char* const kSectionNames[] = {
    "HandleCollision", "Collision_Instance", "Compute_BoundingBox", "PreciseCollision", "HandleStep",
    "HandleInstanceMovement", "PhysicsWorldUpdate", "UpdateActiveLists", "HandleAlarm", "HandleMouse",
    "HandleOther", "ParticleSystem_UpdateAll", "DrawRoom", "DrawTheRoom", "GraphicsFlush", "SpriteDraw",
    "SpriteDrawSimple", "SoundTick", "ProcessMessages", "Mainloop_Process", "RoomSpeedSync", "DoAStep",
    "RoundTrip", "ProfileCode", "TickDebugger", "Start_Frame", "End_Frame",
};
constexpr int32_t kSectionCount = static_cast<int32_t>(sizeof kSectionNames / sizeof kSectionNames[0]);

// This engine's operating-system type in the platform list of the report.
constexpr const char* kPlatformName = "Linux";

struct Row {
    uint32_t key;
    uint64_t calls;
    uint64_t total;
};

// One report line: the formatted text (cut at 1021 characters) and a newline.
void Line(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Line(std::string& out, const char* format, ...) {
    char buffer[1022];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n > 0) out += buffer;
    out += '\n';
}

void BuildCodeNames(ProfilerState& p) {
    if (p.codeNamesBuilt) return;
    p.codeNamesBuilt = true;
    for (CCode* code = Code_ListHead(); code != nullptr; code = code->m_pNext) {
        if (code->m_codeIndex < 0 || code->m_name == nullptr) continue;
        const size_t index = static_cast<size_t>(code->m_codeIndex);
        if (index >= p.codeNames.size()) p.codeNames.resize(index + 1);
        p.codeNames[index] = code->m_name;
    }
}

std::string RowName(const ProfilerState& p, uint32_t key) {
    const int32_t kind = static_cast<int32_t>(key >> 28);
    const int32_t id = static_cast<int32_t>(key & 0x0FFFFFFFu);
    if (kind == PROFILE_KIND_ENGINE && id < kSectionCount) return std::string("[") + kSectionNames[id] + "]";
    if (kind == PROFILE_KIND_CODE && static_cast<size_t>(id) < p.codeNames.size() && !p.codeNames[id].empty()) {
        return p.codeNames[id];
    }
    if (kind == PROFILE_KIND_BUILTIN && id < Function_Count()) {
        const char* name = nullptr;
        if (Function_GetInfo(id, &name, nullptr, nullptr) && name != nullptr) return name;
    }
    return "<?>";
}

float Single(double v) { return static_cast<float>(v); }
}  // namespace

std::string Profiler_Report() {
    ProfilerState& p = Debug_State().profiler;
    BuildCodeNames(p);
    std::string out;
    // No frames: nothing to average, the dump stays empty.
    if (p.frameCount == 0) return out;
    std::vector<Row> rows;
    for (size_t i = 1; i < p.nodes.size(); ++i) {
        const ProfileNode& node = p.nodes[i];
        auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.key == node.key; });
        if (it == rows.end()) {
            rows.push_back(Row{node.key, node.calls, node.total});
        } else {
            it->calls += node.calls;
            it->total += node.total;
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.total > b.total; });
    const double frames = static_cast<double>(p.frameCount);
    Line(out, "%s (%s)\n", Process_State().gameFilePath.c_str(), kPlatformName);
    Line(out, "%-30s %d", "Frame Count:", p.frameCount);
    Line(out, "%-30s %d", "Frame total ms:", static_cast<int>(p.totalFrame / 1000));
    Line(out, "%-30s %.2f", "Average frame time(ms):",
         static_cast<double>(Single(static_cast<double>(p.totalFrame) / 1000.0 / frames)));
    Line(out, "%-30s %.2f", "Average step time(ms):",
         static_cast<double>(Single(static_cast<double>(p.totalStep) / 1000.0 / frames)));
    Line(out, "%s", "");
    Line(out, "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
    for (const Row& row : rows) {
        const double total = static_cast<double>(row.total);
        const double calls = static_cast<double>(row.calls);
        Line(out, "%-50s %-12.3f %-12.3f %.3f", RowName(p, row.key).c_str(),
             static_cast<double>(Single(total / frames * 0.001)),
             static_cast<double>(Single(calls > 0 ? total / calls * 0.001 : 0.0)),
             static_cast<double>(Single(calls / frames)));
    }
    return out;
}

void Profiler_DumpToFile() {
    const std::string path = Debug_State().profiler.dumpPath;
    FILE* file = std::fopen(path.c_str(), "w");
    DebugConsole->Output("Dumping profile data to %s\n", path.c_str());
    if (file == nullptr) {
        DebugConsole->Output("...FAILED to open file\n");
        return;
    }
    const std::string report = Profiler_Report();
    std::fwrite(report.data(), 1, report.size(), file);
    std::fclose(file);
}
