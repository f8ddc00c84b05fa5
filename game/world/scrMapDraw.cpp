// scrMapDraw(x, y, alpha, halfW, halfH, corX, corY): the minimap centred on
// (x, y), run as the controller: the HUD window around the player when a half
// extent is given, else the whole room with the planet badge. Icons first,
// then solid, water and fog cells over them, the player marker and a frame.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/minimap_grids.h"

namespace {

constexpr double kGrey = 4210752;

// The icon kinds in drawing order; a negative object stands for global.questa.
struct IconKind {
    int32_t object;
    int frame;
    double range;  // 0: the default of 512
    double dx, dy;
};
constexpr int32_t kQuestTarget = -1;
constexpr IconKind kIcons[] = {
    {obj::obj_117, 6, 0, 0, 0},          {obj::laser_active, 17, 0, 0, 0},         {obj::obj_87, 17, 0, 0, 0},
    {obj::o_souls, 20, 0, 0, 0},         {obj::o_stage_door, 9, 0, 0, 0},     {obj::o_stage_door_open, 10, 0, 0, 0},
    {obj::boss, 1, 0, 0, 0},          {obj::enemy_parent, 2, 369, 0, 0},        {obj::o_stage_exit, 4, 0, 0, 0},
    {obj::usable_area, 11, 0, 0, 0},         {kQuestTarget, 5, 0, 0, -2},         {obj::o_item, 12, 369, 0, 0},
    {obj::obj_681, 11, 0, 0, 0},         {obj::o_block_16161, 14, 0, 0, 0},   {obj::shield_lift_ceiling, 16, 0, 0, 0},
    {obj::objBlockBridge, 17, 0, 5, 0},  {obj::objBlockBridgeRev, 18, 0, 5, 0},
};

// Column c of a grid, undefined where the grid has none.
CValue GridColumn(const CValue& grid, int32_t c) {
    if (!grid.isArray() || c < 0 || c >= grid.length()) return CValue();
    return grid[c];
}

// An element of a grid column, 0 where the column has none.
CValue ColumnCell(const CValue& column, int32_t r) {
    if (!column.isArray() || r < 0 || r >= column.length()) return 0;
    return column[r];
}

// A fog cell of a fog column; one that does not exist (yet) counts as fogged.
bool Fogged(const CValue& column, int32_t r) {
    if (!column.isArray() || r < 0 || r >= column.length()) return true;
    return column[r] != CValue(0);
}

// The fog index of a minimap cell: a quarter, held within 1..limit.
int32_t FogIndex(double cell, double limit) {
    double f = cell * 0.25;
    if (f < 1) f = 1;
    if (f > limit) f = limit;
    return static_cast<int32_t>(f);
}

RValue ScrMapDraw(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrMapDraw, self, other, argc, args);
    const CValue x = frame.arg(0), y = frame.arg(1), alpha = frame.arg(2);
    const CValue halfW = frame.arg(3), halfH = frame.arg(4), corX = frame.arg(5), corY = frame.arg(6);
    frame.line(1);
    const bool hud = halfW != CValue(0) || halfH != CValue(0);
    const CValue roomW = Var(self, v_blockRoomW).get();
    const CValue roomH = Var(self, v_blockRoomH).get();
    const CValue L = hud ? halfW : roomW / CValue(2);
    const CValue M = hud ? halfH : roomH / CValue(2);
    const CValue room = Builtin(self, b_room).get();
    const bool noFog = room == CValue(rm::rm_stage_ionLift);
    const bool noExits = noFog || room == CValue(rm::rm_stage_ionLiftB);
    frame.line(2);
    if (!hud)
        frame.call(fn_draw_sprite, spr::spr_1582, Global(gv_planet_id).get() - CValue(1),
                   Global(gv_view_x).get() + CValue(48), Global(gv_view_yh).get() - CValue(44));
    frame.call(fn_draw_set_alpha, alpha * CValue(0.5));
    frame.call(fn_draw_set_colour, kGrey);
    frame.call(fn_draw_rectangle, x - L - CValue(1), y - M - CValue(1), x + L + CValue(1), y + M + CValue(1), false);
    frame.call(fn_draw_set_alpha, 1);
    frame.line(3);
    if (!hud || Global(gv_switch_os).get() == CValue(0)) {
        for (const IconKind& k : kIcons) {
            if (k.object == obj::o_stage_exit && noExits) continue;
            const CValue object = k.object == kQuestTarget ? Global(gv_questa).get() : CValue(k.object);
            frame.call(fn_scrMapDrawObjectSprite, x + CValue(k.dx), y + CValue(k.dy), object, spr::world_map, k.frame,
                       halfW, halfH, corX, corY, k.range);
        }
    }
    frame.line(4);
    const CValue data = Minimap_Grid(frame, self, v_mapData, "mapData");
    const CValue water = Minimap_Grid(frame, self, v_mapWata, "mapWata");
    const CValue fog = Minimap_Grid(frame, self, v_mapFog, "mapFog");
    const double fogW = Var(self, v_iArrayX).get().real();
    const double fogH = Var(self, v_iArrayY).get().real();
    const double c0 = hud ? Var(self, v_limitHF).get().real() : 0;
    const double c1 = hud ? Var(self, v_limitHL).get().real() : roomW.real();
    const double r0 = hud ? Var(self, v_limitVF).get().real() : 0;
    const double r1 = hud ? Var(self, v_limitVL).get().real() : roomH.real();
    const double left = hud ? x.real() - corX.real() : (x - L).real();
    const double top = hud ? y.real() - corY.real() : (y - M).real();
    for (double c = c0; c < c1; c += 1) {
        const int32_t column = static_cast<int32_t>(c);
        const CValue dataColumn = GridColumn(data, column);
        const CValue waterColumn = GridColumn(water, column);
        const CValue fogColumn = GridColumn(fog, FogIndex(c, fogW));
        for (double r = r0; r < r1; r += 1) {
            const int32_t row = static_cast<int32_t>(r);
            const double cx = left + c;
            const double cy = top + r;
            if (noFog || !Fogged(fogColumn, FogIndex(r, fogH))) {
                const bool solid = ColumnCell(dataColumn, row) > CValue(0);
                const bool wet = ColumnCell(waterColumn, row) > CValue(0);
                if (solid && wet)
                    frame.call(fn_draw_sprite, spr::map_cells, 3, cx, cy);
                else if (solid)
                    frame.call(fn_draw_sprite, spr::map_cells, 0, cx, cy);
                else if (wet)
                    frame.call(fn_draw_sprite, spr::map_cells, 1, cx, cy);
            } else {
                frame.call(fn_draw_sprite, spr::map_cells, 2, cx, cy);
            }
        }
    }
    frame.line(5);
    if (hud)
        frame.call(fn_draw_sprite, spr::world_map, 0, x, y - CValue(2));
    else
        frame.call(fn_draw_sprite, spr::world_map, 0, x - L + corX, y - M + corY - CValue(2));
    frame.line(6);
    frame.call(fn_draw_set_alpha, 1);
    frame.call(fn_draw_set_colour, Var(self, v_colorFrame).get());
    frame.call(fn_scrAutoFrame, frame.call(fn_floor, x - L) - CValue(4), frame.call(fn_floor, y - M) - CValue(4),
               frame.call(fn_floor, x + L), frame.call(fn_floor, y + M) + CValue(1));
    return frame.ret();
}

GameScript g_script("scrMapDraw", &ScrMapDraw);

}  // namespace
