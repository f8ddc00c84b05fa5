// scrMapInit(): the minimap's terrain grids of the current room, run as the
// controller: mapData (solid cells) and mapWata (water cells), one 16 px cell
// per element, each cell probed at its centre one cell up and to the left.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_collision_point("collision_point");
GameFunction fn_round("round");
GameVariable v_mapData("mapData");
GameVariable v_mapWata("mapWata");
const BuiltinName b_room_width("room_width");
const BuiltinName b_room_height("room_height");

constexpr double kCell = 16;
constexpr double kNoone = -4;

// A column of `rows` zeros with a last element at `rows`: the array write
// mapData[w + 1][h + 1] = 0 makes exactly this.
CValue ZeroColumn(int32_t length) {
    CValue column;
    column[length - 1] = 0;
    return column;
}

RValue* ScrMapInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrMapInit", self, other, result, argc, argv);
    frame.line(1);
    const int32_t w = frame.call(fn_round, Builtin(self, b_room_width).get() / CValue(kCell)).toInt();
    const int32_t h = frame.call(fn_round, Builtin(self, b_room_height).get() / CValue(kCell)).toInt();
    frame.line(2);
    CValue data;
    CValue water;
    data[w + 1] = ZeroColumn(h + 2);
    water[w + 1] = ZeroColumn(h + 2);
    frame.line(3);
    for (int32_t i = 0; i < w; ++i) {
        CValue dataColumn;
        CValue waterColumn;
        if (h > 0) {
            dataColumn[h - 1] = 0;
            waterColumn[h - 1] = 0;
        }
        for (int32_t j = 0; j < h; ++j) {
            const double px = kCell * i - 8;
            const double py = kCell * j - 8;
            int solid = 0;
            int wet = 0;
            if (frame.call(fn_collision_point, px, py, obj::obj_184, false, false) != CValue(kNoone) &&
                frame.call(fn_collision_point, px, py, obj::o_block_16161, false, false) == CValue(kNoone))
                solid = 1;
            if (frame.call(fn_collision_point, px, py, obj::o_water, false, false) != CValue(kNoone)) wet = 1;
            dataColumn[j] = solid;
            waterColumn[j] = wet;
        }
        data[i] = dataColumn;
        water[i] = waterColumn;
    }
    frame.line(4);
    Var(self, v_mapData) = data;
    Var(self, v_mapWata) = water;
    return frame.ret();
}

GameScript g_script("scrMapInit", &ScrMapInit);

}  // namespace
