// objStageCloudFall: a cloud of the free-fall scenes. It rises through the
// screen at a speed set by its brightness; once it has crossed the band and
// passed y -128 it gives way to a new cloud below the screen.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// The band a cloud must cross, and where its successor starts.
constexpr double kBandBottom = 216;
constexpr double kGoneAbove = -128;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageCloudFall_Create_0, self, other);
    frame.line(1);
    Var(self, v_iActive) = 0;
    Var(self, v_iSpeedMulti) = 6;
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    Builtin(self, b_image_alpha) = frame.call(fn_random_range, 0.4, 1);
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
    Builtin(self, b_image_yscale) = frame.call(fn_choose, -1, 1);
    Builtin(self, b_alarm, 0) = 10;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageCloudFall_Alarm_0, self, other);
    frame.line(1);
    if (Global(gv_loading).get() + Global(gv_stop).get() == CValue(0)) {
        Builtin(self, b_vspeed) = -(Builtin(self, b_image_alpha).get() * Var(self, v_iSpeedMulti).get());
        Builtin(self, b_hspeed) = frame.call(fn_random_range, -0.2, 0.2);
    }
    frame.line(2);
    const CValue y = Builtin(self, b_y).get();
    if (Var(self, v_iActive).get() != CValue(0)) {
        if (y < CValue(kGoneAbove)) {
            frame.call(fn_scr_create_depth, frame.call(fn_irandom_range, -32, 416), kBandBottom + 64,
                       frame.call(fn_choose, 2000, 2300), obj::objStageCloudFall);
            frame.call(fn_instance_destroy);
        }
    } else if (y > CValue(0) && y < CValue(kBandBottom)) {
        Var(self, v_iActive) = 1;
    }
    frame.line(3);
    Builtin(self, b_alarm, 0) = 10;
}

GameEvent g_create("objStageCloudFall", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objStageCloudFall", EVENT_ALARM, 0, &Alarm0);

}  // namespace
