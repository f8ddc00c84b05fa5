// Stand-in events of the two swamp shots (o_attack_swamp, o_attack_swampi),
// whose objects are not built yet: Create sets the shot up (the flying one
// also plays effect 105), Animation End turns the loading sprite into the
// flying one and lets the shot move, Draw runs its frame.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_bullet_follow_init("scr_bullet_follow_init");
GameFunction fn_scr_bullet_follow("scr_bullet_follow");
GameFunction fn_scr_sfx("scr_sfx");
GameVariable v_loaded("loaded");
const BuiltinName b_sprite_index("sprite_index");

void CreateSwamp(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_attack_swamp_Create_0", self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_follow_init);
    frame.line(2);
    frame.call(fn_scr_sfx, 105);
}

void CreateSwampi(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_attack_swampi_Create_0", self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_follow_init);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_swamp_shot_Other_7", self, other);
    frame.line(1);
    const CValue sprite = Builtin(self, b_sprite_index).get();
    if (sprite == CValue(spr::spr_794)) {
        Builtin(self, b_sprite_index) = spr::spr_792;
        Var(self, v_loaded) = 1;
    } else if (sprite == CValue(spr::spr_797)) {
        Builtin(self, b_sprite_index) = spr::spr_795;
        Var(self, v_loaded) = 1;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_swamp_shot_Draw_0", self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_follow);
}

GameEvent g_create("o_attack_swamp", EVENT_CREATE, 0, &CreateSwamp);
GameEvent g_end("o_attack_swamp", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_attack_swamp", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_createi("o_attack_swampi", EVENT_CREATE, 0, &CreateSwampi);
GameEvent g_endi("o_attack_swampi", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_drawi("o_attack_swampi", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
