// o_boss_trigun: a gun of a boss room that fires one laser shot each time its
// unlock flag of the stage is raised, 40 frames after, and lowers the flag
// again. The tank boss reaching the gun while the flag is up disarms it: the
// flag goes down and a live shot ends. The gun shows its firing sprite while
// its shot lives. It is set up as an enemy and then runs only its own Draw.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"
#include "game/enemies/enemy_cells.h"

namespace {

constexpr double kCountdown = 40;
constexpr double kNoShot = -1;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_boss_trigun_Create_0, self, other);
    frame.line(1);
    Var(self, v_lacd) = kCountdown;
    Var(self, v_iDestroy) = 0;
    Var(self, v_mylas) = kNoShot;
    frame.line(4);
    frame.call(fn_scr_enemy_init);
    frame.line(5);
    Builtin(self, b_image_speed) = 0.2;
}

CValue Flag(ZMObjectBase* self) {
    return EnemyCell(Global(gv_stage_unlock).get(), Global(gv_stage_id).get(), ReadVar(self, v_unlockid));
}
void SetFlag(ZMObjectBase* self, double value) {
    EnemySetCell(v_stage_unlock, Global(gv_stage_id).get(), ReadVar(self, v_unlockid), value);
}

void Work(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(4);
    const CValue mylas = ReadVar(self, v_mylas);
    const bool shot = mylas != CValue(kNoShot) && frame.call(fn_instance_exists, mylas).truth();
    frame.line(6);
    Builtin(self, b_image_speed) = 0.2;
    Var(self, v_firing) = shot ? 1 : 0;
    frame.line(8);
    if (shot && ReadBuiltin(self, b_sprite_index) != ReadVar(self, v_sprite_fire)) Builtin(self, b_sprite_index) = ReadVar(self, v_sprite_fire);
    if (!shot && ReadBuiltin(self, b_sprite_index) != ReadVar(self, v_sprite)) Builtin(self, b_sprite_index) = ReadVar(self, v_sprite);
    frame.line(12);
    if (Flag(self) == CValue(1)) {
        if (ReadVar(self, v_lacd) > CValue(0)) {
            Var(self, v_lacd) -= 1;
        } else {
            Var(self, v_mylas) = frame.call(fn_scr_create, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::laser_beam);
            SetFlag(self, 0);
            Var(self, v_lacd) = kCountdown;
        }
    }
    frame.line(22);
    if (Flag(self) == CValue(1) && frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_enemy_tankboss).truth()) {
        if (shot)
            for (ZMObjectBase* s : frame.with(mylas)) Var(s, v_iDestroy) = 1;
        SetFlag(self, 0);
        frame.call(fn_scr_sfx, 94);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_boss_trigun_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0))
        Builtin(self, b_image_speed) = 0;
    else
        Work(frame, self);
    frame.line(30);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_boss_trigun", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_boss_trigun", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
