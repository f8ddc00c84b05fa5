// o_stage_spike_fall: a hanging spike that drops when the player comes within
// its widening reach or a strike breaks it loose, hurts the player and kills
// enemies on its way down, and becomes a spike block where it lands.
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// The room whose spikes drop only when struck.
constexpr int32_t kNoProximityRoom = 36;

// Hangs a spike in place and runs it from the draw event, where Draw picks Hang or Fall by
// v_falling. That flag starts at 0 and nothing here sets it back once raised. Hang only raises it,
// so the first movement comes on the next drawn frame. v_yy keeps the starting height that Fall
// measures against, and the random v_ymindis of 72 to 104 lets neighbouring spikes drop at
// different distances.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_spike_fall_Create_0, self, other);
    frame.line(1);
    Var(self, v_falling) = 0;
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_tolerance) = 8;
    Var(self, v_speedup) = 0;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_hpmax) = 1;
    Var(self, v_hp) = Var(self, v_hpmax).get();
    Var(self, v_ymindis) = frame.call(fn_irandom_range, 72, 104);
}

void MouseLeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_spike_fall_Mouse_4, self, other);
    frame.line(1);
    // With gv_zdebug above 0 a click drops the spike with no strike and no player in reach.
    if (Global(gv_zdebug).get() > CValue(0)) Var(self, v_falling) = 1;
}

void Fall(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    // Floor keeps the step in whole pixels: v_speedup 0 moves 1 pixel a frame, 1.5 moves 2, and
    // near its limit of 3 it moves about 4.
    Builtin(self, b_y) += std::floor(1 + Var(self, v_speedup).get().real());
    // Within 8 pixels of v_yy the spike doesn't speed up, hurt or land, so ground touching its
    // hanging place can't end the fall at once. Hung at y 100, it slides through 101 to 108 and
    // goes on from 109.
    if (!(Builtin(self, b_y).get() > Var(self, v_yy).get() + Var(self, v_tolerance).get())) return;
    frame.line(11);
    if (Var(self, v_speedup).get() < CValue(3)) Var(self, v_speedup) += 0.1;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(12);
    // Damage is dealt only while there is no ground one pixel below; on the landing frame the else
    // branch runs instead.
    if (!frame.call(fn_place_meeting, x, y + CValue(1), obj::solid_ground).truth() &&
        !frame.call(fn_place_meeting, x, y + CValue(1), obj::second_ground).truth()) {
        if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) frame.call(fn_scr_hpup, -100);
        // One enemy at most loses its hp per frame, the one nearest to the spike's origin.
        if (frame.call(fn_place_meeting, x, y, obj::enemy_parent).truth())
            for (ZMObjectBase* enemy : frame.with(frame.call(fn_instance_nearest, x, y, obj::enemy_parent)))
                Var(enemy, v_hp) = 0;
    } else {
        frame.line(13);
        frame.call(fn_scr_create_depth, x, y, Builtin(self, b_depth).get(), obj::o_block_spike);
        frame.call(fn_instance_destroy);
    }
}

void Hang(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(20);
    if (Builtin(self, b_room).get() != CValue(kNoProximityRoom)) {
        const CValue dv = frame.call(fn_distance_to_point, x, Global(gv_playery).get());
        const CValue dh = frame.call(fn_distance_to_point, Global(gv_playerx).get(), y);
        // The sideways reach grows with the height gap. With v_ymindis 80, a gap of 60 allows 60 /
        // 2 + 32 = 62 pixels to the side, a gap of 20 only 42, and a gap of 80 or more never
        // triggers.
        if (dv < Var(self, v_ymindis).get() && dh < dv / CValue(2) + CValue(32)) Var(self, v_falling) = 1;
    }
    frame.line(21);
    if (frame.call(fn_place_meeting, x, y, obj::player_attack_parent).truth()) {
        Var(self, v_hit) = 1;
        // With 1 hp the first overlapping frame only takes hp to 0, and the next overlapping frame
        // starts the fall.
        if (Var(self, v_hp).get() > CValue(0))
            Var(self, v_hp) -= 1;
        else
            Var(self, v_falling) = 1;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_spike_fall_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_falling).get() != CValue(0))
        Fall(frame, self);
    else
        Hang(frame, self);
    frame.line(30);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(31);
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text_pixel, frame.call(fn_string, Var(self, v_falling).get()), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get(), 1, 1, 16777215, 1, 0, 0);
}

GameEvent g_create("o_stage_spike_fall", EVENT_CREATE, 0, &Create);
GameEvent g_mouse("o_stage_spike_fall", EVENT_MOUSE, 4, &MouseLeftPressed);
GameEvent g_draw("o_stage_spike_fall", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
