// scrMapInit(): the minimap's terrain grids of the current room, run as the
// controller: mapData (solid cells) and mapWata (water cells), one 16 px cell
// per element, each cell probed at its centre one cell up and to the left.
// A cell is solid when a block holds its probe point and no container does.
// Each block, container and water instance marks the cells whose probe point
// it holds, so a large stage costs its instances, not its area times them.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

constexpr double kCell = 16;
constexpr double kNoone = -4;
// Probe points this far outside an instance's box are never inside it (the
// point test's edge tolerance is at most one pixel).
constexpr double kBoxMargin = 2;

// A column of `rows` zeros with a last element at `rows`: the array write
// mapData[w + 1][h + 1] = 0 makes exactly this.
CValue ZeroColumn(int32_t length) {
    CValue column;
    column[length - 1] = 0;
    return column;
}

// The probe coordinate of cell index `i`.
double ProbeAt(int32_t i) { return kCell * i - 8; }

// The cell indices in [0, count) whose probe coordinate may lie in [low, high].
void CellRange(double low, double high, int32_t count, int32_t* first, int32_t* last) {
    const double a = std::ceil((low - kBoxMargin + 8) / kCell);
    const double b = std::floor((high + kBoxMargin + 8) / kCell);
    *first = a < 0 ? 0 : (a > count ? count : static_cast<int32_t>(a));
    *last = b >= count ? count - 1 : (b < -1 ? -1 : static_cast<int32_t>(b));
}

// Sets marks[i * h + j] for every cell whose probe point an instance of
// `object` (or of its children) holds.
void MarkCells(ScriptFrame& frame, int32_t object, int32_t w, int32_t h, std::vector<uint8_t>& marks) {
    for (ZMObjectBase* instance : frame.with(object)) {
        const CValue id = Builtin(instance, b_id).get();
        int32_t i0, i1, j0, j1;
        CellRange(Builtin(instance, b_bbox_left).get().real(), Builtin(instance, b_bbox_right).get().real(), w, &i0,
                  &i1);
        CellRange(Builtin(instance, b_bbox_top).get().real(), Builtin(instance, b_bbox_bottom).get().real(), h, &j0,
                  &j1);
        for (int32_t i = i0; i <= i1; ++i) {
            for (int32_t j = j0; j <= j1; ++j) {
                uint8_t& mark = marks[static_cast<size_t>(i) * h + j];
                if (mark) continue;
                if (frame.call(fn_collision_point, ProbeAt(i), ProbeAt(j), id, false, false) != CValue(kNoone))
                    mark = 1;
            }
        }
    }
}

RValue ScrMapInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrMapInit, self, other, argc, args);
    frame.line(1);
    const int32_t w = frame.call(fn_round, Builtin(self, b_room_width).get() / CValue(kCell)).toInt();
    const int32_t h = frame.call(fn_round, Builtin(self, b_room_height).get() / CValue(kCell)).toInt();
    frame.line(2);
    CValue data;
    CValue water;
    data[w + 1] = ZeroColumn(h + 2);
    water[w + 1] = ZeroColumn(h + 2);
    frame.line(3);
    const size_t cells = w > 0 && h > 0 ? static_cast<size_t>(w) * h : 0;
    std::vector<uint8_t> blocks(cells), containers(cells), wet(cells);
    if (cells > 0) {
        MarkCells(frame, obj::solid_ground, w, h, blocks);
        MarkCells(frame, obj::o_block_16161, w, h, containers);
        MarkCells(frame, obj::o_water, w, h, wet);
    }
    for (int32_t i = 0; i < w; ++i) {
        CValue dataColumn;
        CValue waterColumn;
        if (h > 0) {
            dataColumn[h - 1] = 0;
            waterColumn[h - 1] = 0;
        }
        for (int32_t j = 0; j < h; ++j) {
            const size_t cell = static_cast<size_t>(i) * h + j;
            dataColumn[j] = blocks[cell] && !containers[cell] ? 1 : 0;
            waterColumn[j] = wet[cell] ? 1 : 0;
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
