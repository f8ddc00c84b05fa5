// scr_camove(): asks the camera to pan to the calling instance when the
// player is more than 80 px away, the room has run for three seconds and no
// room entry, slow motion or the Metal Abyss stands in the way; the player
// stops firing.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kNear = 80;
constexpr double kSettle = 3;  // seconds in a room before anything pans

RValue ScrCamove(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_camove, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_time_room).get() > CValue(kSettle))) return frame.ret();
    if (Global(gv_loading).get() != CValue(0) || Global(gv_timelapse).get() != CValue(0)) return frame.ret();
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_pool)) return frame.ret();
    const CValue away = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(16));
    if (!(away > CValue(kNear))) return frame.ret();
    frame.line(2);
    Global(gv_stage_camx) = Builtin(self, b_x).get();
    Global(gv_stage_camy) = Builtin(self, b_y).get();
    Global(gv_player_fire) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_camove, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_camove) = Method_New(&ScrCamove);
    return frame.ret();
}

GameScript g_script("scr_camove", &ScrCamove);
GameGlobalScript g_file("scr_camove", 10, &FileInit);

}  // namespace
