// scrAutoAimPro(x, y): the auto-aim target around a point: the nearest enemy (by
// origin) within the auto-aim range whose origin lies near the view and whose
// aim point no solid hides; noone when there is none. Writes the direction to
// the accepted target's aim point into self's aimDirRaw.
#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/auto_aim_point.h"
#include "game/player/weapons/folder_names.h"

namespace {

constexpr double kViewMargin = 16;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrAutoAimPro, self, other, argc, args);
    const CValue cx = frame.arg(0), cy = frame.arg(1);
    frame.line(1);
    const CValue list = frame.call(fn_ds_list_create);
    const CValue count = frame.call(fn_collision_circle_list, cx, cy, Global(gv_autoAimRange).get(), obj::enemy_parent,
                                    true, true, list, true);
    frame.line(3);
    CValue target = -4;
    const CValue left = Global(gv_view_x).get() - CValue(kViewMargin);
    const CValue right = Global(gv_view_xw).get() + CValue(kViewMargin);
    const CValue top = Global(gv_view_y).get() - CValue(kViewMargin);
    const CValue bottom = Global(gv_view_yh).get() + CValue(kViewMargin);
    for (int32_t i = 0; CValue(i) < count; ++i) {
        frame.line(5);
        const CValue entry = frame.call(fn_ds_list_find_value, list, i);
        if (!frame.call(fn_instance_exists, entry).truth()) continue;
        ZMObjectBase* candidate = Instance_Find(entry.toInt());
        if (candidate == nullptr) continue;
        const CValue ex = Builtin(candidate, b_x).get(), ey = Builtin(candidate, b_y).get();
        if (!(ex > left && ex < right && ey > top && ey < bottom)) continue;
        frame.line(9);
        CValue ax, ay;
        AutoAim_Point(frame, candidate, &ax, &ay);
        const CValue wall = frame.call(fn_collision_line, cx, cy, ax, ay, obj::solid_ground, true, true);
        if (wall == CValue(-4) || wall <= CValue(0)) {
            frame.line(12);
            target = entry;
            Var(self, v_aimDirRaw) = frame.call(fn_point_direction, cx, cy, ax, ay);
            break;
        }
    }
    frame.line(16);
    frame.call(fn_ds_list_destroy, list);
    return frame.ret(target);
}

GameScript g_script("scrAutoAimPro", &Script);

}  // namespace
