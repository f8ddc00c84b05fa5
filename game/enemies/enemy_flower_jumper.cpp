// The flower and the jumper: enemies of the core whose own part is their
// animation end. The flower lobs two seeds at the end of each firing
// animation; the jumper drops four shots when its flight ends more than
// 24 px above where it started.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_flower_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_flower_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_flower_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

// A shot of the object at (x, y) with the given speeds, when it was made.
void Shot(ScriptFrame& frame, int32_t object, const CValue& x, const CValue& y, const CValue& hspeed,
          const CValue& vspeed) {
    const CValue shot = frame.call(fn_scr_create_depth, x, y, -400, object);
    if (!frame.call(fn_scrInstanceExists, shot).truth()) return;
    for (ZMObjectBase* s : frame.with(shot)) {
        Builtin(s, b_hspeed) = hspeed;
        Builtin(s, b_vspeed) = vspeed;
    }
}

void FlowerEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_flower_Other_7, self, other);
    frame.line(1);
    const CValue shown = Builtin(self, b_sprite_index).get();
    if (!(shown == CValue(spr::flower_shooting) || shown == CValue(spr::flower_firing))) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get() - CValue(22);
    frame.line(2);
    {
        const CValue hspeed = frame.call(fn_choose, -2, -3);
        Shot(frame, obj::o_bulletrgrav, x - CValue(12), y, hspeed, frame.call(fn_choose, -3, -4));
    }
    frame.line(3);
    {
        const CValue hspeed = frame.call(fn_choose, 2, 3);
        Shot(frame, obj::o_bulletrgrav, x + CValue(12), y, hspeed, frame.call(fn_choose, -3, -4));
    }
    frame.line(4);
    Var(self, v_sprite_fire) = spr::flower_firing;
    Builtin(self, b_sprite_index) = spr::flower_firing;
}

void JumpCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_jump_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Builtin(self, b_image_speed) = 1;
}

void JumpEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_jump_Other_7, self, other);
    frame.line(1);
    if (!(Builtin(self, b_sprite_index).get() == CValue(spr::jetbot) &&
          Builtin(self, b_y).get() < Var(self, v_yyy).get() - CValue(24)))
        return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get() - CValue(8);
    frame.line(2);
    Shot(frame, obj::enemy_shot, x - CValue(16), y, -1.5, 2);
    Shot(frame, obj::enemy_shot, x - CValue(16), y, -1, 2);
    Shot(frame, obj::enemy_shot, x + CValue(16), y, 1.5, 2);
    Shot(frame, obj::enemy_shot, x + CValue(16), y, 1, 2);
    frame.line(4);
    Var(self, v_sprite) = spr::jetbot;
    Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
}

struct Registrar {
    Registrar() {
        GameEvent("o_enemy_flower", EVENT_CREATE, 0, &Create);
        GameEvent("o_enemy_jump", EVENT_CREATE, 0, &JumpCreate);
        for (const char* name : {"o_enemy_flower", "o_enemy_jump"}) {
            GameEvent(name, EVENT_STEP, EVENT_STEP_NORMAL, &Step);
            GameEvent(name, EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
        }
        GameEvent("o_enemy_flower", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &FlowerEnd);
        GameEvent("o_enemy_jump", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &JumpEnd);
    }
} g_registrar;

}  // namespace
