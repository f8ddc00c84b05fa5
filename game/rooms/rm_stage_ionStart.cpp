// rm_stage_ionStart: the start stage. During a new game (global.playIntro not
// 0) the room's player creator removes itself, since the clone machine brings
// the player in; two of the placed tribbles only drop and land (iType 1).
#include <string>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_instance_destroy("instance_destroy");
GameVariable v_playIntro("playIntro");
GameVariable v_iType("iType");

RValue* Creator(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_RoomCC_rm_stage_ionStart_3881_Create", self, other, result, argc, argv);
    frame.line(1);
    if (Global(v_playIntro).get() != CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

template <int Number>
RValue* DroppingTribble(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    static const std::string name = "tsk_RoomCC_rm_stage_ionStart_" + std::to_string(Number) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_iType) = 1;
    return frame.ret();
}

GameInstanceCode g_creator("rm_stage_ionStart", 3881, false, &Creator);
GameInstanceCode g_tribble1("rm_stage_ionStart", 3882, false, &DroppingTribble<3882>);
GameInstanceCode g_tribble2("rm_stage_ionStart", 3883, false, &DroppingTribble<3883>);

}  // namespace
