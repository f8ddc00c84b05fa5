// objDisplayHarvester: a display of the harvesters of planets 1 to 5, built of
// layers of one sprite: the background by how many are settled, the bar, each
// planet's harvester undecided, rescued or destroyed, and a marker on the
// player's planet. It reads the flags afresh on every drawn frame.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/stations/folder_names.h"

namespace {

constexpr int32_t kLayers = spr::harvester_display_layers;
constexpr double kMarkerStep = 17;

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objDisplayHarvester_Draw_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = CValue(1) - Global(gv_stop).get();
    frame.line(2);
    CValue h[6] = {0, 0, 0, 0, 0, 0};
    for (int k = 5; k >= 1; --k) h[k] = frame.call(fn_scrGetHarvester, k);
    CValue settled = 0;
    for (int k = 5; k >= 1; --k) settled = settled + frame.call(fn_sign, h[k]);
    frame.line(4);
    frame.call(fn_draw_self);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.call(fn_draw_sprite, kLayers, settled > CValue(2) ? 16 : 0, x, y);
    frame.call(fn_draw_sprite, kLayers, 25, x, y);
    const CValue bar = CValue(17) + settled;
    frame.call(fn_draw_sprite, kLayers, bar, x, y);
    frame.call(fn_draw_sprite_ext, kLayers, bar, x, y, -1, 1, 0, 16777215, 1);
    frame.line(8);
    for (int k = 5; k >= 1; --k) frame.call(fn_draw_sprite, kLayers, CValue(k) + CValue(5) * h[k], x, y);
    frame.line(9);
    const CValue planet = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    if (planet < CValue(6))
        frame.call(fn_draw_sprite, kLayers, 24, x + (planet - CValue(1)) * CValue(kMarkerStep), y);
}

GameEvent g_draw("objDisplayHarvester", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
