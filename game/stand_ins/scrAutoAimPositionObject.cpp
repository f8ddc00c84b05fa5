// Stand-in for scrAutoAimPositionObject(instance): the point to aim at on an
// instance, as an array [x, y]; here the instance's own position.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_variable_instance_get("variable_instance_get");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrAutoAimPositionObject", self, other, result, argc, argv);
    frame.line(1);
    CValue point;
    point[1] = frame.call(fn_variable_instance_get, frame.arg(0), "y");
    point[0] = frame.call(fn_variable_instance_get, frame.arg(0), "x");
    return frame.ret(point);
}

GameScript g_script("scrAutoAimPositionObject", &Script);

}  // namespace
