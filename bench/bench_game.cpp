// Starting and stopping the generated game headless inside a benchmark program.
#include "bench/bench_game.h"

#include <cstdint>

#include "bench/std_alloc_count.h"

#include "engine/audio/audio.h"
#include "engine/datafile/host_provider.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/script_value.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/random.h"
#include "engine/core/room_change.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/host/command_line.h"
#include "engine/host/frame_async.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/host_state.h"
#include "engine/host/startup.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/room/room_frame.h"
#include "engine/value/gc.h"
#include "engine/memory/allocation_count.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/object.h"
#include "engine/value/instance.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

// True from just before Runner_Init until BenchGame_Stop, so it also covers a start that failed
// part way.
bool g_running = false;
constexpr uint32_t kBenchSeed = 20261229;
// The process settings before the game's command line was read: a stopped
// game leaves no -headless behind (under it the collector does not collect,
// and a later benchmark's world would never be freed).
ProcessSettings g_settingsBefore;

}  // namespace

std::string BenchGame_DataFilePath() {
    const std::string program = Runner_GetProgramPath();
    // Keeps the program path through its last slash, so "/a/b/bench" gives "/a/b/" plus the
    // relative part. With no slash, rfind answers npos, adding 1 wraps to 0, and the relative part
    // stands alone.
    return program.substr(0, program.rfind('/') + 1) + VANTOR_DATA_FILE_FROM_BENCH;
}

bool BenchGame_Start() {
    // Stopping comes first because it puts back the settings from before the previous game. Saving
    // them further down would otherwise record that game's headless settings.
    BenchGame_Stop();
    Host_ResetState();
    Run_FrameSettings() = FrameSettings{};
    Host_SetProvider(nullptr);
    DataFile_ResetState();
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    ProcessState& process = Process_State();
    g_settingsBefore = process.settings;
    const std::string path = BenchGame_DataFilePath();
    process.commandLine = "vantor -headless -game " + path;
    Runner_ParseCommandLine(process.commandLine.c_str());
    process.gameFilePath = path;
    // Set before Runner_Init can fail, so after a false answer the next BenchGame_Stop still shuts
    // down whatever was brought up.
    g_running = true;
    if (!Runner_Init()) return false;
    // Cleared so that the test after start-up sees only a code set by this start-up, not one left
    // by an earlier game.
    process.exitCode = 0;
    Runner_StartUp();
    // A game file that cannot be read or linked ends start-up with an exit
    // code and no game to run.
    if (process.exitCode != 0) return false;
    // A benchmark times a frame's work, not the frame pacing's wait.
    Run_TickState().frameTimingEnabled = false;
    // The game runs headless only to have no window: it collects its garbage
    // as it does in one, so a benchmark's heap shows what the game keeps.
    GC_SetHeadless(false);
    GC_SetEnabled(true);
    Run_FrameTick();
    // The game seeds from the clock at start-up: a fixed seed makes every run
    // of a benchmark do the same work.
    BenchGame_Seed();
    return true;
}

void BenchGame_Seed() { Random_SetSeed(kBenchSeed); }

void BenchGame_Stop() {
    // Makes a call with no game running harmless, so BenchGame_Start and the program's main can
    // call this unconditionally.
    if (!g_running) return;
    g_running = false;
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
    // Restored last, so the whole shut-down still runs under the settings the game ran with.
    Process_Settings() = g_settingsBefore;
}

CompiledScriptFunction BenchGame_Script(const char* name) {
    int32_t index = -1;
    // Script functions are numbered from 100000, so 100003 is script 3. A name that is found below
    // that number is not a script and answers null, as an unknown name does.
    if (!Function_FindByName(name, &index) || index < 100000) return nullptr;
    CScript* script = Script_GetByIndex(index - 100000);
    return script ? script->CompiledFunction() : nullptr;
}

void BenchGame_SetGlobal(const char* name, double value) {
    RValue* slot = GC_GetGlobalObject()->GetOrCreateVar(Variable_GetId(nullptr, name));
    // The slot may hold an earlier value that owns something, such as a string. It is released
    // before RValue_InitReal writes over it.
    RValue_FreeIfNeeded(slot);
    RValue_InitReal(slot, value);
}

void BenchGame_SetGlobal(const char* name, const CValue& value) {
    RValue_CopyAssign(GC_GetGlobalObject()->GetOrCreateVar(Variable_GetId(nullptr, name)), value.raw());
}

CValue BenchGame_GetGlobal(const char* name) {
    return CValue::View(*GC_GetGlobalObject()->GetOrCreateVar(Variable_GetId(nullptr, name)));
}

ZMObjectBase* BenchGame_Controller() {
    const CObject* record = Object_GetByIndex(obj::o_control);
    return record && record->m_instances.first ? record->m_instances.first->instance : nullptr;
}

CValue BenchGame_Call(CompiledScriptFunction script, ZMObjectBase* self, std::initializer_list<CValue> args) {
    ZMObjectBase* other = self;
    // The block has 16 slots; arguments past the sixteenth are dropped, and `n` counts only those
    // copied. The caller's list stays alive until the script returns.
    RValue block[16] = {};
    int n = 0;
    for (const CValue& a : args)
        if (n < 16) block[n++] = *a.raw();
    return CValue::Adopt(script(self, other, n, block));
}

void BenchGame_SetVar(ZMObjectBase* instance, const char* name, const CValue& value) {
    RValue_CopyAssign(instance->GetOrCreateVar(Variable_GetId(nullptr, name)), value.raw());
}

CInstance* BenchGame_LiveInstance(int32_t id) {
    CInstance* instance = Instance_Find(id);
    return instance != nullptr && Instance_IsLive(instance) ? instance : nullptr;
}

void BenchGame_StepAndDraw(const std::vector<int32_t>& ids) {
    // Both loops look the instance up again from its id instead of keeping pointers, because one
    // instance's event can destroy another. One destroyed during the Steps is then skipped in the
    // Draws.
    for (int32_t id : ids)
        if (CInstance* e = BenchGame_LiveInstance(id)) PerformEvent(e, e, e->m_objectIndex, EVENT_STEP, EVENT_STEP_NORMAL);
    for (int32_t id : ids)
        if (CInstance* e = BenchGame_LiveInstance(id)) PerformEvent(e, e, e->m_objectIndex, EVENT_DRAW, 0);
    // The room's draw ends by drawing the open batch: the next frame's first
    // draws start a batch of their own instead of growing this one.
    VertexBuilder_Flush();
    // Runs after both loops, so no instance is freed while events are still being performed, and
    // before the collector's step.
    Room_FreeDestroyedInstances();
    GC_Update(-1);
    // Trims in batches of 64 until a call answers something else: answers of 64, 64 and 22 end the
    // loop after the third call.
    while (ZMObjectBase_TrimPools(64) == 64) {
    }
}

void BenchGame_EndAudioFrame() {
    Audio_Tick();
    HandleAsyncQueue();
}

namespace {
GameVariable v_mylight("mylight");
}  // namespace

void BenchGame_ClearMadeAfter(int32_t lastId, bool keepHeld) {
    // The last id is read again on each pass, so instances created while this loop runs are
    // visited too. With `lastId` 100 and a last id of 103, it visits 101 to 103.
    for (int32_t id = lastId + 1; id <= Instance_GetLastId(); ++id) {
        CInstance* made = Instance_Find(id);
        if (made == nullptr) continue;
        if (keepHeld && (made->m_objectIndex == obj::o_fx_light || made->m_objectIndex == obj::o_bosslaser))
            continue;
        // A light skipped above under its own id is still destroyed here when its maker goes.
        // FindOwnVar is used so that an instance without the variable does not gain one.
        if (const RValue* light = made->FindOwnVar(v_mylight.id)) {
            // The variable may hold the light as a reference or as a plain number; for other kinds
            // there is no light to look up. The object test below keeps an id that names something
            // else from being destroyed.
            const uint32_t kind = RValue_Kind(light);
            CInstance* kept = kind == VALUE_REF    ? Instance_Find(Ref_Index(light->v64))
                              : kind == VALUE_REAL ? Instance_Find(int32_t(light->real))
                                                   : nullptr;
            if (kept != nullptr && kept->m_objectIndex == obj::o_fx_light)
                Instance_Destroy(kept, kept, kept->m_id, false, true);
        }
        Instance_Destroy(made, made, id, false, true);
    }
    // Freeing waits until the loop is over, so `made` and `kept` stay valid throughout each pass.
    Room_FreeDestroyedInstances();
}

ZMObjectBase* BenchGame_Make(int32_t object, double x, double y) {
    return Instance_CreateAtDepth(object, float(x), float(y), 0, nullptr, nullptr);
}

bool BenchGame_EnterStage(int32_t room) {
    if (!BenchGame_Start()) return false;
    Run_SetNewRoom(room);
    for (int i = 0; i < 3; ++i) Run_FrameTick();
    // Also fails when the room was entered but had moved on to another one within the three
    // frames.
    if (Run_CurrentRoomIndex() != room) return false;
    // Set after the frames, so these values replace whatever the start-up and the room's own code
    // left in the globals.
    for (const char* name : {"stop", "stoptime", "pause", "loading", "inventory", "stage_camx", "stage_camy", "view_x",
                             "view_y"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("view_xw", 640);
    BenchGame_SetGlobal("view_yh", 360);
    BenchGame_SetGlobal("playerx", 320);
    return true;
}

void BenchGame_EnterBareMenu() {
    Run_SetNewRoom(rm::rm_menu);
    for (int i = 0; i < 5; ++i) Run_FrameTick();
    for (int32_t object : {obj::o_button, obj::o_achievements, obj::objUiFeedback, obj::objUiDiscord})
        Instance_Destroy(nullptr, nullptr, object, true, false);
    // Runs one more whole frame after the removals, before the caller starts placing its own
    // instances.
    Run_FrameTick();
}

BenchHeapMeter::Counts BenchHeapMeter::Now() {
    // Instances are counted by the last id given out, so one that was created and already
    // destroyed still counts.
    return Counts{MemoryManager_AllocationCount(), Bench_StdAllocationCountThisThread(), int64_t(Instance_GetLastId())};
}

BenchHeapMeter::BenchHeapMeter()
    : m_heap(MemoryManager::HeapBytes()), m_vertexBuffers(Graphics_State().ring.count), m_start(Now()) {}

void BenchHeapMeter::Report(benchmark::State& state, int64_t frames) const {
    // Read before the counters are set: setting one allocates.
    const int64_t heapGrowth = MemoryManager::HeapBytes() - m_heap;
    const Counts now = Now();
    // Work passed to Exclude is taken off the total. From 1,000 at the start to 1,900 now, with
    // 300 excluded, leaves 600, which is 6 a frame over 100 frames.
    const int64_t allocations = now.allocations - m_start.allocations - m_excluded.allocations;
    const int64_t stdAllocations = now.stdAllocations - m_start.stdAllocations - m_excluded.stdAllocations;
    const int64_t created = now.created - m_start.created - m_excluded.created;
    state.counters["heap_growth_bytes"] = double(heapGrowth);
    // A run that ended before its first frame reports 0 instead of dividing by zero.
    state.counters["allocs_per_frame"] = frames > 0 ? double(allocations) / double(frames) : 0.0;
    // -1: not counted (sanitizer builds).
    state.counters["std_allocs_per_frame"] =
        !Bench_CountsStdAllocations() ? -1 : frames > 0 ? double(stdAllocations) / double(frames) : 0.0;
    state.counters["instances_per_frame"] = frames > 0 ? double(created) / double(frames) : 0.0;
    state.counters["vertex_buffers_made"] = double(Graphics_State().ring.count - m_vertexBuffers);
}
