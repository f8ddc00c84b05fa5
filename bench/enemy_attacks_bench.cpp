// The enemy attacks of a busy stage: 500 live attacks of mixed kinds
// (basic, round and lance shots, laser mines with their trails, grenades and
// timed emitters) in open air inside the view, with 50 enemies in a room of
// 4,000 blocks, each attack running its Step and Draw events (goal: under
// 1 ms per frame, no allocation and no heap growth per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "bench/op_timer.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/object/collision/collision_query.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "game/asset_ids.h"

namespace {

constexpr int32_t kKinds[] = {obj::o_bulletred,    obj::o_bulletround, obj::o_bulletround2, obj::o_bulletlance,
                              obj::o_bulletlasmin, obj::o_grenade,     obj::o_grenade_blu,  obj::objAttackSpitfire,
                              obj::objAttackFire,  obj::objAttackBolt};

constexpr size_t kAttacks = 500;

const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_speed("speed");
const BuiltinName b_gravity("gravity");
const BuiltinName b_image_speed("image_speed");

void SetUpStage() {
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    // No mouse lock: the headless window never has the focus, and a stage
    // whose mouse lock is on pauses itself without it.
    for (const char* name : {"inventory", "store_open", "pause", "loading", "stop", "hardmode", "hardcore",
                             "firemode", "killall", "stage_camx", "stage_camy", "scorecap", "player_parry",
                             "player_cryo", "view_x", "view_y", "mouselock"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("dmg_bullet", 2);
    BenchGame_SetGlobal("playerx", -2000);
    BenchGame_SetGlobal("playery", -2000);
    // 4,000 blocks in 40 rows of 100, below the attacks.
    for (int i = 0; i < 4000; ++i)
        Instance_CreateAtDepth(obj::obj_184, float(i % 100) * 16, 900 + float(i / 100) * 16, 100, nullptr, nullptr);
    for (int i = 0; i < 50; ++i)
        Instance_CreateAtDepth(obj::obj_192, 20 + float(i) * 30, 820, 0, nullptr, nullptr);
    // The controller's camera glides onto the player and comes to rest
    // within 60 frames.
    for (int i = 0; i < 60; ++i) Run_FrameTick();
}

// One attack of the row: its kind, its place and its instance.
struct AttackSlot {
    int32_t kind;
    float x;
    float y;
    int32_t id;
};

// An attack at rest in open air: shots creep, grenades hang, emitters hold
// their animation until their own step starts it again.
int32_t CreateAttack(int32_t kind, float x, float y) {
    CInstance* a = Instance_CreateAtDepth(kind, x, y, 0, nullptr, nullptr);
    Builtin(a, b_sprite_index) = spr::spr_attack_shot;
    Builtin(a, b_speed) = 0.0001;
    Builtin(a, b_gravity) = 0;
    if (kind == obj::objAttackSpitfire || kind == obj::objAttackFire || kind == obj::objAttackBolt)
        Builtin(a, b_image_speed) = 0;
    return a->m_id;
}

// Nothing an attack reacts to (blocks, the player and the shield, water,
// open doors, enemies, melee blows, laser beams) within 16 pixels of (x, y).
bool OpenAir(float x, float y) {
    for (int32_t target : {obj::solid_ground, obj::o_player, obj::player_shield, obj::o_water, obj::o_stage_door_open,
                           obj::enemy_parent, obj::o_weapon_melee_col, obj::laser_beam})
        if (Query_CollisionRectangle(nullptr, x - 16, y - 16, x + 16, y + 16, target, false, false, nullptr))
            return false;
    return true;
}

// 500 attacks of the ten kinds in turn on the open cells of a 10 by 7 pixel
// grid over the 384 x 216 view the controller keeps (its corner from the view
// globals); fewer when the view has not that many open cells.
std::vector<AttackSlot> CreateAttacks() {
    const double left = BenchGame_GetGlobal("view_x").real();
    const double top = BenchGame_GetGlobal("view_y").real();
    std::vector<AttackSlot> slots;
    slots.reserve(kAttacks);
    for (int row = 0; row < 30 && slots.size() < kAttacks; ++row)
        for (int column = 0; column < 37 && slots.size() < kAttacks; ++column) {
            const float x = float(left + 8 + column * 10);
            const float y = float(top + 8 + row * 7);
            if (!OpenAir(x, y)) continue;
            const int32_t kind = kKinds[slots.size() % 10];
            slots.push_back({kind, x, y, CreateAttack(kind, x, y)});
        }
    return slots;
}

// Replaces the attacks that ended (mines out of bounces, bolts at the end of
// their animation, shots that hit something) by fresh ones in their places.
void ReplaceEndedAttacks(std::vector<AttackSlot>& slots, std::vector<int32_t>& ids) {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (BenchGame_LiveInstance(slots[i].id) != nullptr) continue;
        slots[i].id = CreateAttack(slots[i].kind, slots[i].x, slots[i].y);
        ids[i] = slots[i].id;
    }
}

// All 500 attacks live and the game running (a frozen or paused game holds
// every attack still).
bool AllAttacksRun(const std::vector<int32_t>& ids) {
    for (int32_t id : ids)
        if (BenchGame_LiveInstance(id) == nullptr) return false;
    return ids.size() == kAttacks && BenchGame_GetGlobal("stop").real() == 0 &&
           BenchGame_GetGlobal("pause").real() == 0;
}

// One timed frame steps and draws the 500 attacks. Between the frames,
// untimed, a whole frame tick runs (the controller keeps the view; the
// effects the attacks left, their mines' trails among them, end through
// their own events) and the attacks that ended are replaced.
void BM_EnemyAttacksFrame(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    SetUpStage();
    std::vector<AttackSlot> slots = CreateAttacks();
    std::vector<int32_t> ids;
    ids.reserve(slots.size());
    for (const AttackSlot& slot : slots) ids.push_back(slot.id);
    const auto betweenFrames = [&] {
        return BenchGame_Run(state, [&] {
                   Run_FrameTick();
                   ReplaceEndedAttacks(slots, ids);
               }) &&
               AllAttacksRun(ids);
    };
    // Warm-up frames until the attacks' own effects and replacements reach
    // their steady population (it grows over the first ten or so frames) and
    // past the collector's first promotions of the stage's objects into its
    // older generations (about 40 frames in): those hand the remembered sets'
    // tables up a generation once, and the youngest set grows its table back.
    bool ok = true;
    for (int i = 0; i < 150 && ok; ++i) ok = BenchGame_Run(state, [&] { BenchGame_StepAndDraw(ids); }) && betweenFrames();
    if (ok) {
        BenchOpTimer timer(state);  // before the meter: its buffer is not the frames'
        BenchHeapMeter heap;
        int64_t frames = 0;
        for (auto _ : state) {
            if (!timer.Time([&] { return BenchGame_Run(state, [&] { BenchGame_StepAndDraw(ids); }); })) break;
            ++frames;
            heap.Exclude([&] { ok = betweenFrames(); });
            if (!ok) break;
        }
        // The heap first: setting the timer's counter allocates.
        heap.Report(state, frames);
        timer.Report();
        int32_t live = 0;
        for (int32_t id : ids) live += BenchGame_LiveInstance(id) != nullptr;
        state.counters["attacks_live_end"] = live;
    }
    if (!ok) state.SkipWithError("fewer than 500 attacks live or the game frozen before a timed frame");
    state.counters["goal_us"] = 1000;
    BenchGame_Stop();
}
BENCHMARK(BM_EnemyAttacksFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
