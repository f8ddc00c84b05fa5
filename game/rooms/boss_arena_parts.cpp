// The creation code of the boss arenas' placed parts: the swamp boss's
// right-hand fist and the eye boss fight's right-hand emplacement face left
// (image_xscale -1), and the eye's four shield pieces start a quarter turn
// apart, two circling each way.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_dinc("dinc");

RValue FacingLeft(const char* name, ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(name, self, other, argc, args);
    frame.line(1);
    Builtin(self, b_image_xscale) = -1;
    return frame.ret();
}

RValue RightFist(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    return FacingLeft("tsk_RoomCC_rm_stage_wasteland_3821_Create", self, other, argc, args);
}
RValue RightGun(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    return FacingLeft("tsk_RoomCC_rm_stage_inside_3822_Create", self, other, argc, args);
}

// A shield piece at a starting angle on the circle, turning by its side.
template <int32_t Angle, int32_t Side>
RValue ShieldPiece(const char* name, ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(name, self, other, argc, args);
    frame.line(1);
    Var(self, v_dinc) = Angle;
    frame.line(2);
    Builtin(self, b_image_xscale) = Side;
    return frame.ret();
}

RValue Shield2(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    return ShieldPiece<180, 1>("tsk_RoomCC_rm_stage_inside_3823_Create", self, other, argc, args);
}
RValue Shield3(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    return ShieldPiece<90, -1>("tsk_RoomCC_rm_stage_inside_3824_Create", self, other, argc, args);
}
RValue Shield4(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    return ShieldPiece<270, -1>("tsk_RoomCC_rm_stage_inside_3825_Create", self, other, argc, args);
}

GameInstanceCode g_rightFist("rm_stage_wasteland", 3821, false, &RightFist);
GameInstanceCode g_rightGun("rm_stage_inside", 3822, false, &RightGun);
GameInstanceCode g_shield2("rm_stage_inside", 3823, false, &Shield2);
GameInstanceCode g_shield3("rm_stage_inside", 3824, false, &Shield3);
GameInstanceCode g_shield4("rm_stage_inside", 3825, false, &Shield4);

}  // namespace
