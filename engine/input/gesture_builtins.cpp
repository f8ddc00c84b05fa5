// The gesture settings and their builtins.
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/input/gesture.h"
#include "engine/value/value.h"

namespace {

// Exposes the fields of Gesture_Settings as pairs of builtins, a setter with one argument and a
// getter with none. Two macros stamp out the time and float pairs, the tap count pair is written
// by hand, and Gesture_RegisterBuiltins registers them all from one table. The setters write
// straight to the shared settings, so the recogniser uses a new value the next time it reads the
// field. The getters return through Real, which releases what the result held, if needed, before
// storing the number.
void Real(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// Times are passed in seconds but stored in whole microseconds: 0.16 becomes 160000 and reads back
// as 0.16. The cast drops any fraction of a microsecond.
#define GESTURE_TIME(setter, getter, field)                                                      \
    BUILTIN(setter) {                                                                                     \
        Gesture_Settings().field = static_cast<int64_t>(Arg_GetReal(args, 0) * 1000000.0);                \
    }                                                                                             \
    BUILTIN(getter) {                                                                                     \
        Real(result, static_cast<double>(Gesture_Settings().field) / 1000000.0);                          \
    }
// The field is a float and the result a double, so a stored 0.1 reads back as about 0.1000000015.
#define GESTURE_FLOAT(setter, getter, field)                                                     \
    BUILTIN(setter) {                                                                                     \
        Gesture_Settings().field = Arg_GetFloat(args, 0);                                                 \
    }                                                                                             \
    BUILTIN(getter) {                                                                                     \
        Real(result, Gesture_Settings().field);                                                           \
    }

GESTURE_TIME(F_DragTime, F_GetDragTime, dragTimeUs)
GESTURE_FLOAT(F_DragDistance, F_GetDragDistance, dragDistance)
GESTURE_FLOAT(F_FlickSpeed, F_GetFlickSpeed, flickSpeed)
GESTURE_TIME(F_DoubleTapTime, F_GetDoubleTapTime, doubleTapTimeUs)
GESTURE_FLOAT(F_DoubleTapDistance, F_GetDoubleTapDistance, doubleTapDistance)
GESTURE_FLOAT(F_PinchDistance, F_GetPinchDistance, pinchDistance)
GESTURE_FLOAT(F_PinchAngleTowards, F_GetPinchAngleTowards, pinchAngleTowards)
GESTURE_FLOAT(F_PinchAngleAway, F_GetPinchAngleAway, pinchAngleAway)
GESTURE_TIME(F_RotateTime, F_GetRotateTime, rotateTimeUs)
GESTURE_FLOAT(F_RotateAngle, F_GetRotateAngle, rotateAngle)

BUILTIN(F_TapCount) { Gesture_Settings().tapCount = Arg_GetBool(args, 0); }
BUILTIN(F_GetTapCount) {
    // The flag goes out as the number 1 or 0, since Real stores a double.
    Real(result, Gesture_Settings().tapCount ? 1 : 0);
}

}  // namespace

void Gesture_RegisterBuiltins() {
    // The last number is the argument count: 1 for the setters, which read argument 0, and 0 for
    // the getters. A new setting needs both of its rows here to be reachable by name.
    static const BuiltinEntry kEntries[] = {
        {"gesture_drag_time", F_DragTime, 1},
        {"gesture_drag_distance", F_DragDistance, 1},
        {"gesture_flick_speed", F_FlickSpeed, 1},
        {"gesture_double_tap_time", F_DoubleTapTime, 1},
        {"gesture_double_tap_distance", F_DoubleTapDistance, 1},
        {"gesture_pinch_distance", F_PinchDistance, 1},
        {"gesture_pinch_angle_towards", F_PinchAngleTowards, 1},
        {"gesture_pinch_angle_away", F_PinchAngleAway, 1},
        {"gesture_rotate_time", F_RotateTime, 1},
        {"gesture_rotate_angle", F_RotateAngle, 1},
        {"gesture_tap_count", F_TapCount, 1},
        {"gesture_get_drag_time", F_GetDragTime, 0},
        {"gesture_get_drag_distance", F_GetDragDistance, 0},
        {"gesture_get_flick_speed", F_GetFlickSpeed, 0},
        {"gesture_get_double_tap_time", F_GetDoubleTapTime, 0},
        {"gesture_get_double_tap_distance", F_GetDoubleTapDistance, 0},
        {"gesture_get_pinch_distance", F_GetPinchDistance, 0},
        {"gesture_get_pinch_angle_towards", F_GetPinchAngleTowards, 0},
        {"gesture_get_pinch_angle_away", F_GetPinchAngleAway, 0},
        {"gesture_get_rotate_time", F_GetRotateTime, 0},
        {"gesture_get_rotate_angle", F_GetRotateAngle, 0},
        {"gesture_get_tap_count", F_GetTapCount, 0},
    };
    RegisterBuiltins(kEntries);
}
