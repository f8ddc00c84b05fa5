// scrWorldMapGetDirection(x, y): the side of the current room an exit at
// (x, y) lies on, 0 left, 1 right, 2 up, 3 down. Within 32 px of one edge that
// edge decides; in a corner, or away from every edge, the rotation and mirroring
// of the nearest exit instance decide where they are conclusive.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

constexpr double kEdge = 32;

RValue ScrWorldMapGetDirection(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrWorldMapGetDirection, self, other, argc, args);
    const CValue& x = frame.arg(0);
    const CValue& y = frame.arg(1);
    frame.line(1);
    CValue dir = 0;
    CValue alternative = 0;
    bool found = false;
    frame.line(2);
    if (frame.call(fn_instance_exists, obj::o_stage_exit_parent).truth()) {
        const CValue exit = frame.call(fn_instance_nearest, x, y, obj::o_stage_exit_parent);
        CValue angle, xscale;
        for (ZMObjectBase* e : frame.with(exit)) {
            angle = Builtin(e, b_image_angle).get();
            xscale = Builtin(e, b_image_xscale).get();
        }
        const bool upright = xscale > CValue(0);
        struct Rule {
            double angle;
            int upright, mirrored;
        };
        for (const Rule& r : {Rule{0, 0, 1}, Rule{180, 1, 0}, Rule{90, 2, 3}, Rule{270, 3, 2}}) {
            if (angle == CValue(r.angle)) {
                alternative = upright ? r.upright : r.mirrored;
                found = true;
            }
        }
    }
    frame.line(3);
    int flags = 0;
    if (x < CValue(kEdge)) {
        dir = 0;
        ++flags;
    }
    if (x > Builtin(self, b_room_width).get() - CValue(kEdge)) {
        dir = 1;
        ++flags;
    }
    if (y < CValue(kEdge)) {
        dir = 2;
        ++flags;
    }
    if (y > Builtin(self, b_room_height).get() - CValue(kEdge)) {
        dir = 3;
        ++flags;
    }
    frame.line(4);
    if (flags > 1 && found) dir = alternative;
    if (flags == 0) dir = alternative;
    return frame.ret(dir);
}

GameScript g_script("scrWorldMapGetDirection", &ScrWorldMapGetDirection);

}  // namespace
