// objBossIceTarget: an invisible enemy of the icebreaker fight that removes
// itself once the room has run five seconds without an icebreaker.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

constexpr double kGraceSeconds = 5;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossIceTarget_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossIceTarget_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_time_room).get() > CValue(kGraceSeconds)) {
        frame.line(2);
        if (!frame.call(fn_instance_exists, obj::objBossIcebreaker).truth()) frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("objBossIceTarget", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objBossIceTarget", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
