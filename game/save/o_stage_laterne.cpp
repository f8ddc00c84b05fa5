// o_stage_laterne: the backup station of a stage. The player's first step at
// it shows the save icon; every later step makes it the respawn point; the
// first of those switches it on (sound, animation, the quest marker moved on
// to the nearest terminal) and, after the room's first 4 seconds, saves the
// game with "CLOUD BACKUP COMPLETE".
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"

namespace {

constexpr double kSilver = 12632256;
constexpr int32_t kBackupText = 150;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_laterne_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_active) = 0;
    Var(self, v_spawnset) = 0;
    Var(self, v_symbolStep) = 1;
    frame.line(2);
    frame.call(fn_scr_swap_init);
    frame.call(fn_scrScanInit);
}

// The player stands at the station: same 4-pixel column, feet just above or at it.
bool PlayerAt(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue py = Global(gv_playery).get();
    return frame.call(fn_round, Global(gv_playerx).get() / CValue(4)) == frame.call(fn_round, x / CValue(4)) &&
           py > y - CValue(48) && py < y + CValue(16);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_laterne_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(2);
    frame.call(fn_scrScanStep);
    Builtin(self, b_image_speed) = Var(self, v_active).get() > CValue(0) ? 1 : 0;
    frame.line(3);
    if (!PlayerAt(frame, self)) return;
    frame.line(4);
    if (Var(self, v_symbolStep).get() == CValue(1)) {
        if (frame.call(fn_scrInstanceExists, obj::o_control).truth())
            for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_salpha) = 1;
        Var(self, v_symbolStep) = 0;
        return;
    }
    frame.line(5);
    const CValue room = Builtin(self, b_room).get();
    if (room != CValue(rm::rm_stage_pool))
        frame.call(fn_scr_set_spawnpoint, Builtin(self, b_x).get(), Builtin(self, b_y).get(), room);
    frame.line(6);
    if (Var(self, v_active).get() == CValue(0)) {
        if (Var(self, v_spawnset).get() == CValue(0)) {
            frame.call(fn_scr_sfx, snd::snd_30);
            if (Global(gv_questa).get() == Builtin(self, b_id).get())
                Global(gv_questa) = frame.call(fn_instance_nearest, 0, 0, obj::o_stage_terminal);
            Var(self, v_spawnset) = 1;
        }
        frame.line(7);
        Var(self, v_active) = 1;
        frame.line(8);
        if (Global(gv_time_room).get() > CValue(4)) {
            frame.call(fn_scr_save);
            frame.call(fn_scr_popup, frame.call(fn_scr_text, kBackupText), kSilver);
        }
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_laterne_Other_7, self, other);
    frame.line(1);
    if (Var(self, v_active).get() == CValue(1) && Builtin(self, b_sprite_index).get() == CValue(spr::backup_station_switching_on)) {
        Builtin(self, b_sprite_index) = spr::backup_station_on;
        Builtin(self, b_image_index) = 0;
        Var(self, v_active) = 2;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_laterne_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_laterne", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_laterne", EVENT_STEP, 0, &Step);
GameEvent g_end("o_stage_laterne", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_stage_laterne", EVENT_DRAW, 0, &Draw);

}  // namespace
