// o_map_bd1 and o_map_bd2: room buttons of the map rooms; a left click asks
// for the Production or the Cryo Research stage.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

constexpr int32_t kMouseLeftPressed = 4;

void Bd1LeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_map_bd1_Mouse_4, self, other);
    frame.line(1);
    frame.call(fn_scr_goto, rm::rm_stage_industrial);
}

void Bd2LeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_map_bd2_Mouse_4, self, other);
    frame.line(1);
    frame.call(fn_scr_goto, rm::rm_stage_production);
}

GameEvent g_bd1("o_map_bd1", EVENT_MOUSE, kMouseLeftPressed, &Bd1LeftPressed);
GameEvent g_bd2("o_map_bd2", EVENT_MOUSE, kMouseLeftPressed, &Bd2LeftPressed);

}  // namespace
