// o_enemy_mirror_backup: a further enemy of the mirror boss's family that
// runs only the common enemy set-up, step and drawing, the step from its Draw.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_backup_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_backup_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
}

GameEvent g_create("o_enemy_mirror_backup", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_mirror_backup", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
