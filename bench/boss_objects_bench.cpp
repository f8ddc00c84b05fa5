// The boss objects' events, frame by frame on the recording device:
// - the Enigma fight as the Temple of Ai places it: the head hunting with
//   both beams on a player below it, the body, the shield, the four saw
//   blades and two spikes (goal: under 0.15 ms per frame, no allocation);
// - the ark fight: the boss, two discs bouncing in the arena and eight
//   homing balls (goal: under 0.2 ms per frame, no allocation);
// - four boss lasers held at their full reach to the view's edges (goal:
//   under 0.2 ms per frame, no allocation);
// - 200 wrecks throwing off explosions, with the explosions' own events
//   (goal: under 0.2 ms per frame; the explosions they make are the only
//   allocations).
// The shot timers of the fights are held, so that every frame is an
// attacking frame that makes no new instances.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/bench_game.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_phase("phase");
GameVariable v_hp("hp");
GameVariable v_hpmax("hpmax");
GameVariable v_hpCatch("hpCatch");
GameVariable v_fireWait("fireWait");
GameVariable v_extraFire("extraFire");
GameVariable v_holdFire("holdFire");
GameVariable v_canShoot("canShoot");
GameVariable v_bounce("bounce");
GameVariable v_bounceset("bounceset");
GameVariable v_timeout("timeout");
GameVariable v_come("come");
GameVariable v_come_cd("come_cd");
GameVariable v_budir("budir");
GameVariable v_timeOutNu("timeOutNu");
GameVariable v_downanim("downanim");
const BuiltinName b_x("x");
const BuiltinName b_y("y");
const BuiltinName b_hspeed("hspeed");
const BuiltinName b_vspeed("vspeed");
const BuiltinName b_image_xscale("image_xscale");

std::vector<ZMObjectBase*> Live(int32_t object) {
    std::vector<ZMObjectBase*> all;
    const CObject* record = Object_GetByIndex(object);
    for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
        if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) all.push_back(node->instance);
    return all;
}

// One frame of the objects' own events: Step, then Draw.
void Events(const std::vector<ZMObjectBase*>& objects) {
    for (ZMObjectBase* p : objects) Event_Perform(p, p, EVENT_STEP, EVENT_STEP_NORMAL);
    for (ZMObjectBase* p : objects) Event_Perform(p, p, EVENT_DRAW, EVENT_DRAW_NORMAL);
}

// Runs `frame` twenty times to settle, then once per iteration, with the
// heap's growth, the allocations per frame and the goal reported. Each frame
// ends as the game's does: its vertex buffers are filled again from the next.
template <class Frame>
void Measure(benchmark::State& state, Frame frame, double goalMs) {
    const auto ended = [&] {
        frame();
        RecordingDrawScope::EndFrame();
    };
    bool ok = BenchGame_Run(state, [&] {
        for (int i = 0; i < 20; ++i) ended();
    });
    const BenchHeapMeter heap;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!ok) break;
        ok = BenchGame_Run(state, ended);
        ++frames;
    }
    heap.Report(state, frames);
    state.counters["goal_ms"] = goalMs;
}

void BM_EnigmaFightObjects(benchmark::State& state) {
    if (!BenchGame_EnterStage(rm::rm_stage_ionFinale)) {
        state.SkipWithError("cannot enter the temple");
        BenchGame_Stop();
        return;
    }
    RecordingDrawScope device;
    BenchGame_SetGlobal("blink", 0.5);
    const std::vector<ZMObjectBase*> heads = Live(obj::objBossEnigma);
    const std::vector<ZMObjectBase*> bodies = Live(obj::objBossEnigmaBody);
    if (heads.size() != 1 || bodies.size() != 1) {
        state.SkipWithError("the temple does not hold one Enigma head and body");
        BenchGame_Stop();
        return;
    }
    ZMObjectBase* head = heads[0];
    Builtin(head, b_y) = 399;
    Var(head, v_phase) = 2;
    Var(head, v_hp) = Var(head, v_hpmax).get() * CValue(0.7);
    Var(head, v_hpCatch) = Var(head, v_hpmax).get() * CValue(0.5);
    BenchGame_SetGlobal("playerx", Builtin(head, b_x).get().real());
    BenchGame_SetGlobal("playery", 459);
    ZMObjectBase* left = BenchGame_Make(obj::objAttackSpike, 300, 530);
    Builtin(left, b_image_xscale) = -1;
    BenchGame_Make(obj::objAttackSpike, 700, 530);
    std::vector<ZMObjectBase*> objects = {head, bodies[0]};
    for (int32_t o : {obj::objBossEnigmaShield, obj::o_stage_spikes, obj::objAttackSpike})
        for (ZMObjectBase* i : Live(o)) objects.push_back(i);
    int64_t n = 0;
    Measure(
        state,
        [&] {
            Var(head, v_fireWait) = 30;
            Var(head, v_extraFire) = 90;
            Var(head, v_holdFire) = 100;
            if (++n % 60 == 0)
                for (ZMObjectBase* s : Live(obj::objBossEnigmaShield)) Event_Perform(s, s, EVENT_ALARM, 0);
            Events(objects);
        },
        0.15);
    state.counters["objects"] = double(objects.size());
    BenchGame_Stop();
}
BENCHMARK(BM_EnigmaFightObjects)->Unit(benchmark::kMicrosecond);

void BM_ArkFightObjects(benchmark::State& state) {
    if (!BenchGame_EnterStage(rm::rm_stage_sky)) {
        state.SkipWithError("cannot enter the sky stage");
        BenchGame_Stop();
        return;
    }
    RecordingDrawScope device;
    BenchGame_SetGlobal("playerx", 100);
    BenchGame_SetGlobal("playery", 500);
    ZMObjectBase* boss = BenchGame_Make(obj::o_enemy_arkboss, 640, 300);
    std::vector<ZMObjectBase*> discs = {BenchGame_Make(obj::o_arkboss_weapon, 500, 400),
                                        BenchGame_Make(obj::o_arkboss_weapon, 780, 350)};
    std::vector<ZMObjectBase*> objects = {boss};
    for (ZMObjectBase* d : discs) objects.push_back(d);
    for (int i = 0; i < 8; ++i) objects.push_back(BenchGame_Make(obj::o_arkball, 460 + 50 * i, 280));
    Measure(
        state,
        [&] {
            Var(boss, v_canShoot) = 0;
            for (ZMObjectBase* d : discs) {
                // The discs fly about the arena, never using up their bounces.
                Builtin(d, b_x) += Builtin(d, b_hspeed).get();
                Builtin(d, b_y) += Builtin(d, b_vspeed).get();
                if (Var(d, v_bounce).get() < CValue(17)) {
                    Var(d, v_bounce) = 20;
                    Var(d, v_bounceset) = 20;
                }
            }
            for (size_t i = 3; i < objects.size(); ++i) Var(objects[i], v_timeout) = 240;
            Events(objects);
        },
        0.2);
    state.counters["discs"] = double(Live(obj::o_arkboss_weapon).size());
    state.counters["balls"] = double(Live(obj::o_arkball).size());
    BenchGame_Stop();
}
BENCHMARK(BM_ArkFightObjects)->Unit(benchmark::kMicrosecond);

void BM_BossLasersAtFullReach(benchmark::State& state) {
    if (!BenchGame_EnterStage(rm::rm_stage_sky)) {
        state.SkipWithError("cannot enter the sky stage");
        BenchGame_Stop();
        return;
    }
    RecordingDrawScope device;
    BenchGame_SetGlobal("blink", 0.5);
    std::vector<ZMObjectBase*> lasers;
    for (const char* budir : {"up", "left", "down", "right"}) {
        ZMObjectBase* laser = BenchGame_Make(obj::o_bosslaser, 320, 180);
        Var(laser, v_budir) = budir;
        lasers.push_back(laser);
    }
    for (int i = 0; i < 60; ++i) Events(lasers);  // grown to the view's edges
    Measure(
        state,
        [&] {
            for (ZMObjectBase* l : lasers) {
                Var(l, v_come) = 0;
                Var(l, v_come_cd) = 40;
            }
            Events(lasers);
        },
        0.2);
    state.counters["lasers"] = double(Live(obj::o_bosslaser).size());
    BenchGame_Stop();
}
BENCHMARK(BM_BossLasersAtFullReach)->Unit(benchmark::kMicrosecond);

// 200 wrecks resting on the floor, their explosions kept coming: the wrecks'
// and the explosions' own events each frame. Ordinary wrecks add no
// explosion while 12 are about, so the explosions settle at that cap.
void BM_WrecksWithExplosions(benchmark::State& state) {
    if (!BenchGame_EnterStage(rm::rm_stage_sky)) {
        state.SkipWithError("cannot enter the sky stage");
        BenchGame_Stop();
        return;
    }
    RecordingDrawScope device;
    for (int i = 0; i < 200; ++i) {
        ZMObjectBase* w = BenchGame_Make(obj::o_enemy_down, 40 + 4.5 * i, 528);
        Var(w, v_downanim) = spr::spr_642;
    }
    std::vector<ZMObjectBase*> objects;
    objects.reserve(400);
    const CObject* wrecks = Object_GetByIndex(obj::o_enemy_down);
    const CObject* explosions = Object_GetByIndex(obj::o_fx_explosion);
    Measure(
        state,
        [&] {
            objects.clear();
            for (const CObject* record : {wrecks, explosions})
                for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node;
                     node = node->next)
                    if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) {
                        if (record == wrecks) Var(node->instance, v_timeOutNu) = 80;
                        objects.push_back(node->instance);
                    }
            Events(objects);
        },
        0.2);
    state.counters["wrecks"] = double(Live(obj::o_enemy_down).size());
    state.counters["explosions"] = double(Live(obj::o_fx_explosion).size());
    BenchGame_Stop();
}
BENCHMARK(BM_WrecksWithExplosions)->Unit(benchmark::kMicrosecond);

}  // namespace
