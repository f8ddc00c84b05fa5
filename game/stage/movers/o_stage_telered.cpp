// o_stage_telered: the enemy gate of the arena fights. Each change of the
// wave number opens it; it brings in the enemy its table names for the new
// wave (once per wave and gate, dropping nothing) and closes again.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// The current sprite is the gate's state, and AnimationEnd moves it on from idle through opening,
// spawning and closing back to idle. Step sets only the animation speed, so a stop also holds the
// state. v_arena_set remembers the last wave acted on, v_phase lists the object to bring in by
// wave number, and v_created records what was made.
constexpr int kWaves = 11;
// The gate's states by sprite.
constexpr int32_t kIdle = spr::spr_297;
constexpr int32_t kOpening = spr::spr_295;
constexpr int32_t kSpawning = spr::spr_294;
constexpr int32_t kClosing = spr::spr_906;

// The wave number: the boss's counter in the Temple of Ai, else the arena's.
CValue Wave(ZMObjectBase* self) {
    return Builtin(self, b_room).get() == CValue(rm::rm_stage_ionFinale) ? Global(gv_useMe).get() : Global(gv_arena).get();
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_telered_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    // Starting from the current wave keeps the gate shut until the number changes.
    Var(self, v_arena_set) = Wave(self);
    Var(self, v_myDepth) = 600;
    // Entries of 0 mean no enemy, so with this initial table the gate opens and closes without
    // bringing anything in.
    Var(self, v_phase) = frame.call(fn_array_create, kWaves, 0);
    Var(self, v_created) = frame.call(fn_array_create, kWaves, 0);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_telered_Step_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1 : 0;
}

// Entry w of one of the gate's wave tables, 0 past its end.
CValue WaveEntry(ZMObjectBase* self, const NameSlot& table, const CValue& w) {
    const CValue t = Var(self, table).get();
    const double i = w.real();
    // A missing table, a negative wave or one past the end all read as 0, so callers can pass any
    // wave number.
    return t.isArray() && i >= 0 && i < t.length() ? t[int32_t(i)] : CValue(0);
}

// Picks the height offset and depth by kind. v_myDepth persists between waves, so a kind that does
// not set it uses the value left by an earlier one.
void BringIn(ScriptFrame& frame, ZMObjectBase* self, const CValue& w) {
    const CValue e = WaveEntry(self, v_phase, w);
    const CValue yscale = Builtin(self, b_image_yscale).get();
    CValue offset = 0;
    if (e == CValue(obj::o_enemy_fly) || e == CValue(obj::o_enemy_bird) || e == CValue(obj::o_enemy_prime)) {
        Var(self, v_myDepth) = 500;
    } else if (e == CValue(obj::o_enemy_turret) || e == CValue(obj::o_enemy_spimin)) {
        // The scale's sign turns the offset round: 32 px down at 1, 32 px up at -1.
        offset = CValue(32) * yscale;
    } else if (e == CValue(obj::o_enemy_spider)) {
        offset = -8;
    } else if (e == CValue(obj::o_enemy_hammer)) {
        Var(self, v_myDepth) = 600;
        offset = 14;
    } else if (e == CValue(obj::obj_532)) {
        Var(self, v_myDepth) = 600;
        offset = 8;
    }
    const double i = w.real();
    // WaveEntry tolerates any index but the write below does not, hence the separate range check.
    // A nonzero record means this wave has had its enemy.
    if (!(i >= 0 && i < kWaves) || WaveEntry(self, v_created, w) != CValue(0) || e == CValue(0)) return;
    const CValue made = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get() + offset,
                                   Var(self, v_myDepth).get(), e);
    Var(self, v_created)[int32_t(i)] = made;
    for (ZMObjectBase* it : frame.with(made)) {
        Var(it, v_dropChance) = 0;
        if (e == CValue(obj::o_enemy_turret) && yscale != CValue(1)) Builtin(it, b_image_yscale) = yscale;
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_telered_Other_7, self, other);
    const CValue w = Wave(self);
    frame.line(1);
    // The states are tested in reverse order so that one event does not run through several of
    // them. The exception is closing, which becomes idle and can reopen at once if the wave has
    // changed.
    if (Builtin(self, b_sprite_index).get() == CValue(kClosing)) {
        Builtin(self, b_image_index) = 0;
        Builtin(self, b_sprite_index) = kIdle;
    }
    frame.line(2);
    if (Builtin(self, b_sprite_index).get() == CValue(kSpawning)) {
        BringIn(frame, self, w);
        Builtin(self, b_image_index) = 0;
        Builtin(self, b_sprite_index) = kClosing;
    }
    frame.line(3);
    if (Builtin(self, b_sprite_index).get() == CValue(kOpening)) {
        // If the wave goes from 3 to 4 during spawning, BringIn uses 4 while 3 is stored here. The
        // gate then opens once more, and v_created stops a second enemy for wave 4.
        Var(self, v_arena_set) = w;
        Builtin(self, b_sprite_index) = kSpawning;
    }
    frame.line(4);
    if (Builtin(self, b_sprite_index).get() == CValue(kIdle) && Var(self, v_arena_set).get() != w) {
        Builtin(self, b_image_index) = 0;
        Builtin(self, b_sprite_index) = kOpening;
    }
}

GameEvent g_create("o_stage_telered", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_telered", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_stage_telered", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
