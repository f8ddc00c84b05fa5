// scrAutoAimPositionObject(instance): the aim point of a target as [x, y]; both
// 0 when the instance does not exist. The ice breaker is aimed at 220 pixels
// right of its origin; a turned o_enemy_spimin has its offsets turned with it.
#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/auto_aim_point.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Gives scripts the point that AutoAim_Point works out and scrAutoAimPro uses directly. The array
// is filled with zeros first, so a caller can index both elements even when the instance is gone.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrAutoAimPositionObject, self, other, argc, args);
    frame.line(1);
    CValue point;
    point[1] = 0;
    point[0] = 0;
    frame.line(2);
    const CValue& handle = frame.arg(0);
    if (frame.call(fn_instance_exists, handle).truth()) {
        if (ZMObjectBase* target = Instance_Find(handle.toInt())) {
            CValue x, y;
            AutoAim_Point(frame, target, &x, &y);
            point[1] = y;
            point[0] = x;
        }
    }
    return frame.ret(point);
}

GameScript g_script("scrAutoAimPositionObject", &Script);

}  // namespace

// Expects a target already checked for null, as the script above and scrAutoAimPro do. The
// vertical offset comes from scrAutoAimPosition, and both offsets are added to the target's
// origin.
void AutoAim_Point(ScriptFrame& frame, ZMObjectBase* target, CValue* x, CValue* y) {
    CValue vertical = frame.call(fn_scrAutoAimPosition, Builtin(target, b_id).get());
    CValue horizontal = 0;
    const CValue object = Builtin(target, b_object_index).get();
    if (object == CValue(obj::objBossIcebreaker)) horizontal = 220;
    // The offset assumes an upright sprite, so it is turned with the body. An offset of -10
    // becomes 10 pixels left at 90, 10 right at 270 and 10 below at 180. At 180 with yscale -1 the
    // turn and the flip cancel out, so it stays. Angles other than these exact ones keep the
    // unturned offset.
    if (object == CValue(obj::o_enemy_spimin)) {
        const CValue angle = Builtin(target, b_image_angle).get();
        const CValue yscale = Builtin(target, b_image_yscale).get();
        if (angle == CValue(90)) {
            horizontal = vertical;
            vertical = 0;
        }
        if (angle == CValue(270)) {
            horizontal = -vertical;
            vertical = 0;
        }
        if (angle == CValue(180) && yscale == CValue(1)) vertical = -vertical;
        if (angle == CValue(0) && yscale == CValue(-1)) vertical = -vertical;
    }
    *x = Builtin(target, b_x).get() + horizontal;
    *y = Builtin(target, b_y).get() + vertical;
}
