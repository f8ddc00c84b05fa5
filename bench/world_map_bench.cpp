// The world map and minimap on the generated game started without a window:
// the terrain grids of a 4,096 x 2,048 stage (256 x 128 cells, three point
// probes each; goal under 25 ms), the HUD minimap with every icon kind and
// 300 enemies (goal under 0.3 ms) and the world-map screen with 31 placed
// stages (goal under 0.2 ms), the last two without heap growth per frame.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/code/script_api.h"
#include "engine/code/script_value.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/object.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

// Times three compiled game scripts inside a running game. Each benchmark starts the game through
// StartIn, plants the instances and variables its script is to meet, loops the script through
// BenchGame_Run, adds its counters and stops the game. StartIn requests the room, ticks five
// frames so that the change can take effect, and succeeds only when the current room is the one
// asked for. The game's state is global, so setup has to come after StartIn and counters that read
// it before BenchGame_Stop.
bool StartIn(int32_t room) {
    if (!BenchGame_Start()) return false;
    Run_SetNewRoom(room);
    for (int i = 0; i < 5; ++i) Run_FrameTick();
    return Run_CurrentRoomIndex() == room;
}

// Takes the head of the object's instance list; null when the object does not exist or has no
// instance.
ZMObjectBase* FirstInstance(int32_t object) {
    const CObject* record = Object_GetByIndex(object);
    return record && record->m_instances.first ? record->m_instances.first->instance : nullptr;
}

RValue* Slot(ZMObjectBase* holder, const char* name) {
    return holder->GetOrCreateVar(Variable_GetId(nullptr, name));
}
void SetVar(ZMObjectBase* holder, const char* name, const CValue& value) {
    RValue_CopyAssign(Slot(holder, name), value.raw());
}
// Copies the global table, fills the row from cell 0 upwards, then stores the row in the table and
// the table in the global. Both write-backs are explicit, so the change does not depend on the
// temporaries sharing storage with the global.
void SetRow(const char* name, int32_t row, std::initializer_list<double> cells) {
    CValue table = CValue::Copy(*Slot(GC_GetGlobalObject(), name));
    CValue cellsValue = table[row];
    int32_t i = 0;
    for (double c : cells) cellsValue[i++] = c;
    table[row] = cellsValue;
    SetVar(GC_GetGlobalObject(), name, table);
}

// Runs a script with the same instance as self and other. The arguments go into the block as plain
// copies of the raw values, still owned by the list, which lives until the call returns. At most
// 12 fit; the calls here pass none, seven and two.
CValue Call(CompiledScriptFunction script, ZMObjectBase* self, std::initializer_list<CValue> args) {
    RValue block[12] = {};
    int argc = 0;
    for (const CValue& arg : args) block[argc++] = *arg.raw();
    return CValue::Adopt(script(self, self, argc, block));
}

ZMObjectBase* Place(int32_t object, double x, double y) {
    ZMObjectBase* instance = Instance_CreateAtDepth(object, float(x), float(y), 0, nullptr, nullptr);
    CValue sprite(spr::spr_block);
    // Every placed instance gets the same sprite, whatever its object, so the load does not vary
    // with the objects' own sprites.
    RValue_CopyAssign(Slot(instance, "sprite_index"), sprite.raw());
    return instance;
}

void BM_MapInitLargeStage(benchmark::State& state) {
    if (!StartIn(rm::rm_stage_cave)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    ZMObjectBase* control = FirstInstance(obj::o_control);
    const CompiledScriptFunction init = BenchGame_Script("scrMapInit");
    const BuiltinName roomWidth("room_width"), roomHeight("room_height");
    // The size is overwritten on the running stage, so the script meets a 4,096 x 2,048 room
    // without a stage of that size having to exist.
    Builtin(control, roomWidth) = 4096;
    Builtin(control, roomHeight) = 2048;
    // A floor of 256 instances, one every 16 pixels, on the bottom 16 pixels (2048 - 16 = 2032);
    // the next line adds 64 water instances, one every 64 pixels, at y 1000.
    for (int x = 0; x < 4096; x += 16) Instance_CreateAtDepth(obj::obj_184, float(x), 2032, 0, nullptr, nullptr);
    for (int x = 0; x < 4096; x += 64) Instance_CreateAtDepth(obj::o_water, float(x), 1000, 0, nullptr, nullptr);
    for (auto _ : state) {
        // A false return ends the loop early, but the counters and BenchGame_Stop below still run.
        if (!BenchGame_Run(state, [&] { Call(init, control, {}); })) break;
    }
    state.counters["goal_ms"] = 25;
    BenchGame_Stop();
}
BENCHMARK(BM_MapInitLargeStage)->Unit(benchmark::kMillisecond);

void BM_HudMinimap(benchmark::State& state) {
    if (!StartIn(rm::rm_stage_cave)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    ZMObjectBase* control = FirstInstance(obj::o_control);
    const CompiledScriptFunction draw = BenchGame_Script("scrMapDraw");
    BenchGame_SetGlobal("playerx", 512);
    BenchGame_SetGlobal("playery", 288);
    BenchGame_SetGlobal("inventory", 0);
    BenchGame_SetGlobal("switch_os", 0);
    {  // a checkered fog, released before the game stops
        CValue fog;
        // Both loops count down, so the first write is to the highest index and the array has its
        // full length from then on: 16 columns of 9 rows. Cell (0, 0) is 0, (0, 1) is 1 and (1, 1)
        // is 0 again.
        for (int c = 15; c >= 0; --c) {
            CValue column;
            for (int r = 8; r >= 0; --r) column[r] = (c + r) % 2;
            fog[c] = column;
        }
        SetVar(control, "mapFog", fog);
    }
    SetVar(control, "twoStep", 1);
    SetVar(control, "limitHF", 0);
    SetVar(control, "limitHL", 64);
    SetVar(control, "limitVF", 0);
    SetVar(control, "limitVL", 36);
    // A fixed scatter, the same on each run: x stays in 16 to 1015 and y in 16 to 555. Instance 1
    // lands on (53, 69), instance 28 on (52, 420) after both remainders wrap.
    for (int i = 0; i < 300; ++i) Place(obj::obj_192, 16 + (i * 37) % 1000, 16 + (i * 53) % 540);
    const int32_t kinds[] = {obj::obj_117, obj::obj_161, obj::obj_87,  obj::o_souls,  obj::o_stage_door,
                             obj::obj_193, obj::o_stage_exit, obj::obj_181, obj::o_item, obj::obj_681,
                             obj::o_block_16161, obj::obj_515, obj::objBlockBridge, obj::objBlockBridgeRev};
    for (int32_t kind : kinds) Place(kind, 300, 200);
    // Read after all the setup, so only the loop's allocations count. The difference is the total
    // over all iterations, including anything the first draw allocates once, and is taken before
    // the game stops, as memory freed there would distort it.
    const int64_t heapBefore = MemoryManager::HeapBytes();
    for (auto _ : state) {
        if (!BenchGame_Run(state, [&] { Call(draw, control, {343, 188, 0.7, 32, 18, 32, 18}); })) break;
    }
    state.counters["heap_growth_bytes"] = double(MemoryManager::HeapBytes() - heapBefore);
    state.counters["goal_us"] = 300;
    BenchGame_Stop();
}
BENCHMARK(BM_HudMinimap)->Unit(benchmark::kMicrosecond);

void BM_WorldMapScreen(benchmark::State& state) {
    if (!StartIn(rm::rm_stage_cave)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    ZMObjectBase* control = FirstInstance(obj::o_control);
    const CompiledScriptFunction print = BenchGame_Script("scrWorldMapPrint");
    const int pax[] = {1,  4,  5,  7,  9,  10, 11, 13, 14, 15, 18, 24, 25, 32,  34,  38,
                       39, 40, 41, 42, 47, 48, 50, 52, 53, 56, 57, 60, 100, 108, 117};
    int n = 0;
    for (int stage : pax) {
        // Six stages to a row, 1536 apart across and 1088 down. The integer division gives the
        // row: n = 7 lands on (1536, 1088).
        const double x = (n % 6) * 1536.0, y = (n / 6) * 1088.0;
        // Eleven cells; the first is the same 4 that planet_id gets below. For n = 7 the last
        // three pairs are (1024, 1388), (3072, 1388) and (2036, 576).
        SetRow("worldMap", stage, {4, x, y, 1024, 576, x - 512, y + 300, x + 1536, y + 300, x + 500, y - 512});
        ++n;
    }
    BenchGame_SetGlobal("planet_id", 4);
    BenchGame_SetGlobal("playerx", 512);
    BenchGame_SetGlobal("playery", 288);
    // Zeroed so that no input or danger state left by the started game changes what the script
    // does.
    for (const char* name : {"move_left", "move_right", "move_up", "move_down", "mouseactive", "buttons_ah",
                             "control_input", "inDanger"})
        BenchGame_SetGlobal(name, 0);
    const int64_t heapBefore = MemoryManager::HeapBytes();
    for (auto _ : state) {
        if (!BenchGame_Run(state, [&] { Call(print, control, {192, 108}); })) break;
    }
    state.counters["heap_growth_bytes"] = double(MemoryManager::HeapBytes() - heapBefore);
    state.counters["goal_us"] = 200;
    BenchGame_Stop();
}
BENCHMARK(BM_WorldMapScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
