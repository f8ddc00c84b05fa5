// A stage room of the size the game's stages reach: 5,000 terrain blocks
// drawn by the block pass, 300 enemies of mixed kinds and 1,000 effect
// instances, each enemy and effect running its Step and Draw events every
// frame. Goal: under 4 ms per frame on one core, leaving the rest of a
// 16.7 ms frame to the device. The blocks make the ground, the enemies start
// above it. Between frames, outside the timing, destroyed instances leave the
// room as in the engine's frame, and enemies that died and effects that ended
// are made again. The row counts the heap allocations of the timed frames
// (allocs_per_frame through the engine's memory manager, std_allocs_per_frame
// through the standard library's operator new): both must stay 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/std_alloc_count.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/code/script_value.h"
#include "engine/host/frame_tick.h"
#include "engine/memory/allocation_count.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/room/room_frame.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

// Walkers, flyers, shooters and heavies. The spider is left out: its repair
// phase reads a wreck's "mywreckdepth" that a block taken for a wreck lacks.
constexpr int32_t kEnemyKinds[] = {obj::o_enemy_v1,    obj::o_enemy_v2,    obj::o_enemy_fly,    obj::o_enemy_bird,
                                   obj::objEnemySmart, obj::o_enemy_heavy, obj::o_enemy_glob,   obj::objEnemyKnight,
                                   obj::o_enemy_v1,    obj::o_enemy_fly};
constexpr int32_t kEffectKinds[] = {obj::o_fx_parts, obj::o_fx_explosion, obj::o_dmgnum, obj::o_fx_rainend};

// The menu room, without its interface, holds the stage: it has no placed
// blocks of its own (a stage's placed blocks get their variables from the
// stage's set-up, which a benchmark does not run); the globals are those of a
// stage in play.
void SetUpStage() {
    BenchGame_EnterBareMenu();
    for (const char* name : {"inventory", "store_open", "pause", "loading", "stop", "hardmode", "hardcore",
                             "firemode", "killall", "stage_camx", "stage_camy", "scorecap"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("player_exists", 1);
    BenchGame_SetGlobal("time_room", 5);
    BenchGame_SetGlobal("playerx", 2000);
    BenchGame_SetGlobal("playery", 300);
    BenchGame_SetGlobal("details", 5);
}

class StageRoom {
public:
    int32_t blocks = Bench_Size(5000, 200);
    int32_t enemies = Bench_Size(300, 20);
    int32_t effects = Bench_Size(1000, 40);

    void Build() {
        m_pass = Instance_CreateAtDepth(obj::o_control_blocks, 0, 0, 0, nullptr, nullptr);
        for (int i = 0; i < blocks; ++i) {
            ZMObjectBase* block = Instance_CreateAtDepth(obj::obj_184, float(i % 100) * 16,
                                                         kGroundY + float(i / 100) * 16, 100, nullptr, nullptr);
            BenchGame_SetVar(block, "oov", i % 3 == 0 ? 1 : 0);
            BenchGame_SetVar(block, "move", 0);
            BenchGame_SetVar(block, "sprite", spr::spr_block);
            BenchGame_SetVar(block, "imm", 0);
        }
        TopUp();
    }

    // Between frames, as the engine's frame does: destroyed instances leave
    // the room; enemies that died and effects that ended are replaced, so
    // every frame has the full counts.
    void TopUp() {
        Room_FreeDestroyedInstances();
        KeepLive(m_enemies);
        KeepLive(m_effects);
        while (static_cast<int32_t>(m_enemies.size()) < enemies) {
            // Rows above the ground, which the enemies fall onto.
            const int k = m_enemiesMade++;
            CInstance* enemy = Instance_CreateAtDepth(kEnemyKinds[k % 10], 20 + float(k % 50) * 32,
                                                      40 + float((k / 50) % 6) * 48, 0, nullptr, nullptr);
            if (enemy) m_enemies.push_back(enemy->m_id);
        }
        while (static_cast<int32_t>(m_effects.size()) < effects) {
            const int k = m_effectsMade++;
            CInstance* fx = Instance_CreateAtDepth(kEffectKinds[k % 4], 16 + float((k * 37) % 1500),
                                                   16 + float((k * 23) % 500), -400, nullptr, nullptr);
            if (fx) m_effects.push_back(fx->m_id);
        }
    }

    // Step of every enemy and effect, then their draws and the block pass.
    void Frame() {
        Events(m_enemies, EVENT_STEP, EVENT_STEP_NORMAL);
        Events(m_effects, EVENT_STEP, EVENT_STEP_NORMAL);
        PerformEvent(m_pass, m_pass, obj::o_control_blocks, EVENT_DRAW, EVENT_DRAW_NORMAL);
        Events(m_enemies, EVENT_DRAW, EVENT_DRAW_NORMAL);
        Events(m_effects, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }

    // Enemies made after the first ones: those made again for enemies that died.
    int32_t EnemiesReplaced() const { return m_enemiesMade - enemies; }

private:
    // The ground's top: 50 rows of blocks below it, the enemies above.
    static constexpr float kGroundY = 400;

    static bool Live(int32_t id) {
        const CInstance* instance = Instance_Find(id);
        return instance && Instance_IsLive(instance);
    }
    static void KeepLive(std::vector<int32_t>& ids) { std::erase_if(ids, [](int32_t id) { return !Live(id); }); }
    static void Events(const std::vector<int32_t>& ids, int32_t type, int32_t subtype) {
        for (int32_t id : ids) {
            CInstance* e = Instance_Find(id);
            if (e && Instance_IsLive(e)) PerformEvent(e, e, e->m_objectIndex, type, subtype);
        }
    }

    ZMObjectBase* m_pass = nullptr;
    std::vector<int32_t> m_enemies;
    std::vector<int32_t> m_effects;
    int m_enemiesMade = 0;
    int m_effectsMade = 0;
};

void BM_StageRoomFrame(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    SetUpStage();
    StageRoom room;
    const bool ready = BenchGame_Run(state, [&] {
        room.Build();
        for (int i = 0; i < 3; ++i) {
            room.Frame();
            room.TopUp();
        }
    });
    if (ready) {
        const int32_t deathsBefore = room.EnemiesReplaced();
        // Heap allocations inside the timed frames only (the top-up between
        // them makes instances): the engine's memory manager and the
        // standard library's operator new, on this thread.
        int64_t engineAllocs = 0;
        int64_t stdAllocs = 0;
        for (auto _ : state) {
            const int64_t engineBefore = MemoryManager_AllocationCount();
            const int64_t stdBefore = Bench_StdAllocationCountThisThread();
            const bool ran = BenchGame_Run(state, [&] { room.Frame(); });
            engineAllocs += MemoryManager_AllocationCount() - engineBefore;
            stdAllocs += Bench_StdAllocationCountThisThread() - stdBefore;
            if (!ran) break;
            state.PauseTiming();
            BenchGame_Run(state, [&] { room.TopUp(); });
            state.ResumeTiming();
        }
        // Enemies that died in the timed frames, per frame, and the
        // instances the room holds at the end.
        state.counters["enemy_deaths_per_frame"] =
            double(room.EnemiesReplaced() - deathsBefore) / double(state.iterations());
        state.counters["instances_end"] = InstanceHash_Count();
        const double frames = double(state.iterations());
        state.counters["allocs_per_frame"] = double(engineAllocs) / frames;
        state.counters["std_allocs_per_frame"] =
            Bench_CountsStdAllocations() ? double(stdAllocs) / frames : -1;  // -1: not counted (sanitizers)
    }
    state.counters["goal_ms"] = 4;
    BenchGame_Stop();
}
BENCHMARK(BM_StageRoomFrame)->Iterations(Bench_Size(300, 3))->Unit(benchmark::kMillisecond);

}  // namespace
