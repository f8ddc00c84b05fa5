// The stages' top lights: their start and their look at the stop flag.
#include "game/builtin_names.h"
#include "game/fx/folder_names.h"
#include "game/fx/top_light.h"

#include "game/core/game_code.h"

namespace top_light {
namespace {

constexpr double kRunning = 1;
constexpr double kHighestFrame = 2;

// Steps between two looks at the stop flag.
CValue Period(ZMObjectBase* self) { return Builtin(self, b_room_speed).get() / CValue(2); }

}  // namespace

void Start(ScriptFrame& frame, ZMObjectBase* self) {
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = frame.call(fn_irandom, kHighestFrame);
    Builtin(self, b_alarm, 0) = Period(self);
}

void Look(ZMObjectBase* self) {
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? CValue(0) : CValue(kRunning);
    Builtin(self, b_alarm, 0) = Period(self);
}

}  // namespace top_light
