// The in-game interface per frame on the generated game started without a
// window: the interface composition with everything shown (three quick-bar
// items and the healing charges, a reloading weapon, the key icon, both
// flashes), a message popup and the player's three bars (goal under 60 us, no
// heap growth per frame); a 40-character text in the pixel font (goal under
// 15 us) and a six-digit number (goal under 3 us).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_game.h"
#include "engine/code/script_value.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/object.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

// The room request is followed by five ticks that give the change time to happen, and the result
// is true only if the requested room is current afterwards.
bool StartIn(int32_t room) {
    if (!BenchGame_Start()) return false;
    Run_SetNewRoom(room);
    for (int i = 0; i < 5; ++i) Run_FrameTick();
    return Run_CurrentRoomIndex() == room;
}

// Returns null both for an unknown object index and for an object without instances, so a caller
// can test for either with one check.
ZMObjectBase* FirstInstance(int32_t object) {
    const CObject* record = Object_GetByIndex(object);
    return record && record->m_instances.first ? record->m_instances.first->instance : nullptr;
}

// Creates the variable if the holder lacks it, so the setters below work for names the game has
// not yet assigned.
RValue* Slot(ZMObjectBase* holder, const char* name) {
    return holder->GetOrCreateVar(Variable_GetId(nullptr, name));
}
void SetVar(ZMObjectBase* holder, const char* name, const CValue& value) {
    RValue_CopyAssign(Slot(holder, name), value.raw());
}
void SetGlobal(const char* name, const CValue& value) { SetVar(GC_GetGlobalObject(), name, value); }
// Sets element `index` (and `column` of it when given) of an array variable.
void SetElement(ZMObjectBase* holder, const char* name, int32_t index, int32_t column, const CValue& value) {
    // The array is taken out, changed and stored again through SetVar. A negative column writes
    // the element itself; otherwise the row is treated the same way: for ("ammo", 1, 2, 60) row 1
    // is fetched, its element 2 becomes 60, and the row goes back into the array.
    CValue array = CValue::Copy(*Slot(holder, name));
    if (column < 0) {
        array[index] = value;
    } else {
        CValue row = array[index];
        row[column] = value;
        array[index] = row;
    }
    SetVar(holder, name, array);
}

// Sets up the interface state once, then times the drawing code called directly. No frame tick
// runs inside the loop, so the game's step logic stays out of the figure.
void BM_HudGuiFrame(benchmark::State& state) {
    if (!StartIn(rm::rm_stage_cave)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    ZMObjectBase* control = FirstInstance(obj::o_control);
    const CompiledScriptFunction main = BenchGame_Script("scr_ui_main");
    const CompiledScriptFunction popup = BenchGame_Script("scr_popup");
    if (control == nullptr || main == nullptr || popup == nullptr) {
        state.SkipWithError("no controller or interface scripts");
        BenchGame_Stop();
        return;
    }
    ZMObjectBase* global = GC_GetGlobalObject();
    BenchGame_SetGlobal("stage", 1);
    BenchGame_SetGlobal("inventory", 0);
    SetGlobal("dialog", "");
    BenchGame_SetGlobal("loading", 0);
    BenchGame_SetGlobal("player_key", 2);
    BenchGame_SetGlobal("firemode", 1);
    BenchGame_SetGlobal("reloadcd", 30);
    SetElement(global, "invdata", 8, 2, 61);
    SetElement(global, "ammo", 1, 0, 4);
    SetElement(global, "ammo", 1, 1, 12);
    SetElement(global, "ammo", 1, 2, 60);
    // The value 6 + n goes into both arrays so that they agree: for n = 1, quickbar[1] and
    // invdata[11][2] are both 7, and invdata[11][3] is 1.
    for (int32_t n = 1; n <= 3; ++n) {
        SetElement(global, "quickbar", n, -1, 6 + n);
        SetElement(global, "invdata", 10 + n, 2, 6 + n);
        SetElement(global, "invdata", 10 + n, 3, n);
    }
    SetElement(global, "quickbar", 4, -1, 2);
    BenchGame_SetGlobal("healCd", 100);
    SetVar(control, "hideUI", 0);
    BenchGame_SetGlobal("player_exists", 1);
    BenchGame_Call(popup, control, {"A MESSAGE FOR THE PLAYER", 16777215});
    // Looked up after the popup script has run, since the instance to draw is expected from that
    // call.
    ZMObjectBase* shown = FirstInstance(obj::o_text_popup);
    ZMObjectBase* front = FirstInstance(obj::o_control_front);
    // One is created only when the room has none, so the loop draws a single front instance either
    // way.
    if (front == nullptr) front = Instance_CreateAtDepth(obj::o_control_front, 0, 0, 0, nullptr, nullptr);
    BenchGame_SetGlobal("player_hpmax", 20);
    BenchGame_SetGlobal("player_oxygen", 100);
    BenchGame_SetGlobal("player_psi", 100);

    // Taken after set-up, so the counter shows growth from the loop alone. It is the total over
    // all iterations, not a per-frame average.
    const int64_t heapBefore = MemoryManager::HeapBytes();
    // The first pass changes 10 to 11 and the second changes it back, both within the maximum of
    // 20 set above.
    double hp = 10;
    for (auto _ : state) {
        hp = hp == 10 ? 11 : 10;  // a loss and a gain in turn keep both flashes on
        BenchGame_SetGlobal("player_hp", hp);
        // Written again on each pass so that every popup draw starts from the same value, however
        // many iterations run.
        SetVar(shown, "pTime", 1);
        BenchGame_Call(main, control, {});
        PerformEvent(shown, shown, obj::o_text_popup, EVENT_DRAW, EVENT_DRAW_GUI);
        PerformEvent(front, front, obj::o_control_front, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
    state.counters["heap_growth_bytes"] = double(MemoryManager::HeapBytes() - heapBefore);
    // The goal is reported beside the measured time for the reader; nothing here compares the two
    // or fails the run.
    state.counters["goal_us"] = 60;
    BenchGame_Stop();
}
BENCHMARK(BM_HudGuiFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawTextPixel40(benchmark::State& state) {
    if (!StartIn(rm::rm_menu)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    const CompiledScriptFunction text = BenchGame_Script("draw_text_pixel");
    // Built once outside the loop, so creating the 40-character string is not timed. The argument
    // list is still assembled on each pass and counts towards the result.
    const CValue line("THE QUICK BROWN FOX JUMPS OVER 1234 DOGS");
    const int64_t heapBefore = MemoryManager::HeapBytes();
    for (auto _ : state) BenchGame_Call(text, nullptr, {line, 192, 100, 1, 1, 16777215, 1, 0, 0});
    state.counters["heap_growth_bytes"] = double(MemoryManager::HeapBytes() - heapBefore);
    state.counters["goal_us"] = 15;
    BenchGame_Stop();
}
BENCHMARK(BM_DrawTextPixel40)->Unit(benchmark::kMicrosecond);

void BM_DrawNumber(benchmark::State& state) {
    if (!StartIn(rm::rm_menu)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    const CompiledScriptFunction number = BenchGame_Script("draw_number");
    // Runs without an instance, as the text benchmark does. 16777215 is 0xFFFFFF, white.
    for (auto _ : state) BenchGame_Call(number, nullptr, {123456, 100, 100, 16777215, 1, 0});
    state.counters["goal_us"] = 3;
    BenchGame_Stop();
}
// Reported in microseconds so the time reads directly against goal_us.
BENCHMARK(BM_DrawNumber)->Unit(benchmark::kMicrosecond);

}  // namespace
