// Stand-in for scrLayerVisible(name, visible): shows or hides the room layer of that name when
// it exists and its visibility differs.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_layer_exists("layer_exists");
GameFunction fn_layer_get_id("layer_get_id");
GameFunction fn_layer_get_visible("layer_get_visible");
GameFunction fn_layer_set_visible("layer_set_visible");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrLayerVisible", self, other, result, argc, argv);
    frame.line(1);
    if (frame.call(fn_layer_exists, frame.arg(0)).truth()) {
        CValue layer = frame.call(fn_layer_get_id, frame.arg(0));
        if (frame.call(fn_layer_get_visible, layer) != frame.arg(1)) frame.call(fn_layer_set_visible, layer, frame.arg(1));
    }
    return frame.ret();
}

GameScript g_script("scrLayerVisible", &Script);

}  // namespace
