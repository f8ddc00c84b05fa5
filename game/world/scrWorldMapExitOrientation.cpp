// scrWorldMapExitOrientation(angle, xscale, yscale): the side an exit faces
// by its rotation and scale alone, 0 left, 1 right, 2 up, 3 down.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

// Matches fixed combinations of angle and scale from one of two sets, one for when both scales are
// at least 1 and one for the rest. scrWorldMapSetExit uses the result only in a debug message; the
// side it stores comes from scrWorldMapGetDirection.
RValue ScrWorldMapExitOrientation(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrWorldMapExitOrientation, self, other, argc, args);
    const CValue& angle = frame.arg(0);
    const CValue& xscale = frame.arg(1);
    const CValue& yscale = frame.arg(2);
    frame.line(1);
    // 0 is also the answer when nothing matches. Angle 90 gives 2 at scales (1, 1) but 3 at (1,
    // -1).
    CValue dir = 0;
    frame.line(2);
    if (xscale >= CValue(1) && yscale >= CValue(1)) {
        if (angle == CValue(0)) dir = 0;
        if (angle == CValue(180)) dir = 1;
        if (angle == CValue(90)) dir = 2;
        if (angle == CValue(270)) dir = 3;
    } else {
        frame.line(3);
        if (angle == CValue(180) && xscale >= CValue(-1)) dir = 1;
        if (angle == CValue(270) && yscale >= CValue(-1)) dir = 2;
        if (angle == CValue(90) && yscale >= CValue(-1)) dir = 3;
    }
    return frame.ret(dir);
}

GameScript g_script("scrWorldMapExitOrientation", &ScrWorldMapExitOrientation);

}  // namespace
