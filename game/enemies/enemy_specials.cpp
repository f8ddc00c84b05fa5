// Enemies of the core with a small behaviour of their own: the ghost's sleep and
// wake animations (hurt only while frozen), the kamikaze's sprite chain and
// its decoration form, v2's extra head, the laser ball's flash on the player
// and the water mine's trigger circle.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The ghost, v2, the laser ball and the water mine share this set-up; the kamikaze has its own
// because of its decoration form.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_special_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_special_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_special_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

// --- ghost -----------------------------------------------------------------------

void GhostStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_ghost_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    // Set after the core's step so that this value is the one that stands. With v_freezed at 20
    // and fire mode 0 the ghost can be hurt; with fire mode 3, or once v_freezed is 0, it cannot.
    Var(self, v_takeDamage) =
        Var(self, v_freezed).get() > CValue(0) && Global(gv_firemode).get() != CValue(3) ? 1 : 0;
}

// The ghost's phases: the sprite each shows, and for the two passing phases
// the sprite and phase that follow once its animation has played.
struct GhostPhase {
    double state;
    int32_t sprite;
    // Tested as next >= 0 in GhostEnd, so nextState has no effect in a row with -1.
    int32_t next;  // -1: the phase loops
    double nextState;
};
// One row for each value of v_isAwake. GhostEnd moves 1 on to 2 and 3 on to 0 by itself; phases 0
// and 2 last until v_isAwake is changed elsewhere.
const GhostPhase kGhostPhases[] = {
    {0, spr::ghost_asleep, -1, 0},
    {1, spr::spr_672, spr::ghost_awake, 2},
    {2, spr::ghost_awake, -1, 2},
    {3, spr::spr_671, spr::ghost_asleep, 0},
};

void GhostEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_ghost_Other_7, self, other);
    frame.line(1);
    // The end of an animation also ends the freeze. The phase is left alone this time, so a frozen
    // ghost changes phase one animation later at the earliest.
    if (Var(self, v_freezed).get() > CValue(0)) {
        Var(self, v_freezed) = 0;
        return;
    }
    frame.line(5);
    const CValue state = Var(self, v_isAwake).get();
    const CValue shown = Builtin(self, b_sprite_index).get();
    for (const GhostPhase& phase : kGhostPhases) {
        if (state != CValue(phase.state)) continue;
        // A new phase first gets its sprite, from image 0; it advances at a later animation end,
        // when that sprite has played. So v_isAwake 1 shows spr_672 at the first end, then
        // ghost_awake and phase 2 at the second.
        if (shown != CValue(phase.sprite)) {
            Builtin(self, b_sprite_index) = phase.sprite;
            Builtin(self, b_image_index) = 0;
        } else if (phase.next >= 0) {
            Builtin(self, b_sprite_index) = phase.next;
            Var(self, v_isAwake) = phase.nextState;
        }
        return;
    }
}

// --- kamikaze ----------------------------------------------------------------------

void KamikaCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_kamika_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    if (Var(self, v_deko).get() == CValue(1)) {
        // Holds the decoration on its first image. KamikaStep also skips the core's step for it,
        // so it doesn't act.
        Builtin(self, b_image_speed) = 0;
        Builtin(self, b_image_index) = 0;
    }
}

void KamikaStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_kamika_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_deko).get() == CValue(0)) frame.call(fn_scr_enemy_step);
}

void KamikaEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_kamika_Other_7, self, other);
    frame.line(1);
    // The order of the two tests matters. A kamikaze that is falling asleep becomes asleep here
    // and runs only after the next animation end; with the tests swapped, one event would carry it
    // straight through to running.
    if (Var(self, v_sprite).get() == CValue(spr::kamikaze_asleep)) Var(self, v_sprite) = spr::kamikaze_running;
    frame.line(2);
    if (Var(self, v_sprite).get() == CValue(spr::kamikaze_falling_asleep)) Var(self, v_sprite) = spr::kamikaze_asleep;
    frame.line(3);
    // Written even when neither test matched, so the shown sprite falls back in line with v_sprite
    // at every animation end.
    Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
}

void KamikaDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_kamika_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_deko).get() != CValue(0)) {
        Builtin(self, b_image_index) = 0;
        return;
    }
    frame.line(3);
    frame.call(fn_scr_enemy_draw);
}

// --- v2 ---------------------------------------------------------------------------------

void V2Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_v2_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
    frame.line(2);
    if (Var(self, v_headExtra).get() != CValue(1)) return;
    const CValue hit = Var(self, v_hit).get();
    const bool opaque = hit == CValue(1);
    // Fog from 0 to 0 in 16777215, which is white, paints the head as a flat white shape. Only a
    // v_hit of exactly 1 draws it in its own colours.
    if (!opaque) frame.call(fn_gpu_set_fog, true, 16777215, 0, 0);
    // Outside the opaque case the white shape fades with both values: v_hit 0.5 and v_spawn 0 give
    // 0.35, v_hit 0 and v_spawn 1 give 0.4, and both at 0 leave it invisible.
    const CValue alpha = opaque ? CValue(1) : hit * CValue(0.7) + Var(self, v_spawn).get() * CValue(0.4);
    frame.call(fn_draw_sprite_ext, spr::spr_613, Builtin(self, b_image_index).get(), Builtin(self, b_x).get(),
               Builtin(self, b_y).get(), Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
               Builtin(self, b_image_angle).get(), -1, alpha);
    // Fog is a state of the GPU and outlasts this call; left on, it would whiten whatever is drawn
    // next.
    if (!opaque) frame.call(fn_gpu_set_fog, false, 0, 0, 0);
}

// --- laser ball, water mine -----------------------------------------------------------------

void LasballDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_lasball_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The existence test covers the whole room, so while one attack circle is alive, whoever made
    // it, no ball adds another. Without it a ball touching the player would create one on every
    // drawn frame.
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth() &&
        !frame.call(fn_scrInstanceExists, obj::o_attack_circle).truth()) {
        const CValue flash = frame.call(fn_scr_create_depth, x, y, -400, obj::o_attack_circle);
        for (ZMObjectBase* f : frame.with(flash)) {
            // Set again once the circle exists, so the ball's position holds whatever the circle's
            // own Create event wrote.
            Builtin(f, b_x) = x;
            Builtin(f, b_y) = y;
        }
    }
}

void WatermineDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_watermine_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
    frame.line(2);
    // The circle shows while the game isn't stopped and either the player's shield is up or fire
    // mode 0 is selected.
    if (Global(gv_stop).get() == CValue(0) &&
        (Global(gv_player_shield).get() > CValue(0) || Global(gv_firemode).get() == CValue(0))) {
        frame.call(fn_draw_set_alpha, 0.1);
        // v_attack_range is treated as a diameter: 160 gives a radius of 80. The final false asks
        // for a filled circle.
        frame.call(fn_draw_circle, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                   Var(self, v_attack_range).get() / CValue(2), false);
        // Draw alpha is shared by later drawing, so it has to go back to 1, or everything after
        // the mine would be nearly transparent.
        frame.call(fn_draw_set_alpha, 1);
    }
}

struct Registrar {
    Registrar() {
        // These two loops cover just the events that are shared. An enemy added here still needs
        // its Draw below, and the ghost is left out of the second loop because GhostStep already
        // calls the core's step.
        for (const char* name : {"o_enemy_ghost", "o_enemy_v2", "o_enemy_lasball", "o_enemy_watermine"})
            GameEvent(name, EVENT_CREATE, 0, &Create);
        for (const char* name : {"o_enemy_v2", "o_enemy_lasball", "o_enemy_watermine"})
            GameEvent(name, EVENT_STEP, EVENT_STEP_NORMAL, &Step);
        GameEvent("o_enemy_ghost", EVENT_STEP, EVENT_STEP_NORMAL, &GhostStep);
        GameEvent("o_enemy_ghost", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &GhostEnd);
        GameEvent("o_enemy_ghost", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
        GameEvent("o_enemy_kamika", EVENT_CREATE, 0, &KamikaCreate);
        GameEvent("o_enemy_kamika", EVENT_STEP, EVENT_STEP_NORMAL, &KamikaStep);
        GameEvent("o_enemy_kamika", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &KamikaEnd);
        GameEvent("o_enemy_kamika", EVENT_DRAW, EVENT_DRAW_NORMAL, &KamikaDraw);
        GameEvent("o_enemy_v2", EVENT_DRAW, EVENT_DRAW_NORMAL, &V2Draw);
        GameEvent("o_enemy_lasball", EVENT_DRAW, EVENT_DRAW_NORMAL, &LasballDraw);
        GameEvent("o_enemy_watermine", EVENT_DRAW, EVENT_DRAW_NORMAL, &WatermineDraw);
    }
} g_registrar;

}  // namespace
