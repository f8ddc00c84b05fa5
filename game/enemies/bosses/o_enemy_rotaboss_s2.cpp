// o_enemy_rotaboss_s2: the rotating boss's second shield, an enemy of its
// own that dies with the boss. It runs its step logic in its Draw event,
// before drawing.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kLastFrame = 7;

void CreateSecond(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_rotaboss_s2_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_index) = frame.call(fn_irandom, kLastFrame);
    frame.line(2);
    frame.call(fn_scr_enemy_init);
}

// A shield whose boss is gone asks to die; the common step then kills it.
void Draw(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    if (!frame.call(fn_scrInstanceExists, obj::o_enemy_rotaboss).truth()) Var(self, v_iDestroy) = 1;
    frame.line(2);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
}

void DrawSecond(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_rotaboss_s2_Draw_0, self, other);
    Draw(frame, self);
}

GameEvent g_create("o_enemy_rotaboss_s2", EVENT_CREATE, 0, &CreateSecond);
GameEvent g_draw("o_enemy_rotaboss_s2", EVENT_DRAW, EVENT_DRAW_NORMAL, &DrawSecond);

}  // namespace
