// scr_block_col: the edge tile (0-15) of an auto-edge block from the blocks of
// its own object on its four sides (the room border counts as one), and the
// inner-corner marks (16-19) where two present sides meet around an empty
// diagonal, kept in s_em1 to s_em4.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

namespace {

// Corner marks: frames of the block's sprite.
constexpr int kUL = 16;
constexpr int kDL = 17;
constexpr int kDR = 18;
constexpr int kUR = 19;

// A side set: which sides hold a neighbour, as bits.
enum : unsigned { L = 1, R = 2, D = 4, U = 8 };

// A mark: the slot it goes in, the diagonal that must be empty and its frame.
enum Diagonal { kNone, kDiagUL, kDiagUR, kDiagDL, kDiagDR };
struct Mark {
    const GameVariable* slot;
    Diagonal diagonal;
    int frame;
};
struct Tile {
    unsigned sides;
    int tile;
    Mark marks[4];
};

const Tile kTiles[] = {
    {0, 0, {}},
    {L, 1, {}},
    {R, 2, {}},
    {D, 3, {}},
    {U, 4, {}},
    {R | D, 5, {{&v_s_em1, kDiagDR, kDR}}},
    {L | D, 6, {{&v_s_em1, kDiagDL, kDL}}},
    {R | U, 7, {{&v_s_em1, kDiagUR, kUR}}},
    {L | U, 8, {{&v_s_em1, kDiagUL, kUL}}},
    {L | R, 9, {}},
    {U | D, 10, {}},
    {L | R | D, 11, {{&v_s_em1, kDiagDL, kDL}, {&v_s_em2, kDiagDR, kDR}}},
    {L | R | U, 12, {{&v_s_em1, kDiagUL, kUL}, {&v_s_em2, kDiagUR, kUR}}},
    {R | U | D, 13, {{&v_s_em1, kDiagDR, kDR}, {&v_s_em2, kDiagUR, kUR}}},
    {L | U | D, 14, {{&v_s_em1, kDiagDL, kDL}, {&v_s_em2, kDiagUL, kUL}}},
    {L | R | U | D, 15,
     {{&v_s_em1, kDiagUL, kUL}, {&v_s_em2, kDiagUR, kUR}, {&v_s_em3, kDiagDL, kDL}, {&v_s_em4, kDiagDR, kDR}}},
};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_block_col, self, other, argc, args);
    frame.line(1);
    const CValue h = Builtin(self, b_sprite_height).get();
    const CValue w = Builtin(self, b_sprite_width).get();
    const CValue hw = w * CValue(0.5);
    const CValue hh = h * CValue(0.5);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue object = Builtin(self, b_object_index).get();
    frame.line(3);
    for (const GameVariable* slot : {&v_s_em1, &v_s_em2, &v_s_em3, &v_s_em4}) Var(self, *slot) = 0;
    auto present = [&](const CValue& px, const CValue& py) {
        return frame.call(fn_collision_point, px, py, object, false, true) > CValue(0);
    };
    frame.line(6);
    bool down = present(x, y + hh + CValue(1));
    bool up = present(x, y - hh - CValue(1));
    bool left = present(x - hw - CValue(1), y);
    bool right = present(x + hw + CValue(1), y);
    const bool diag[] = {false, present(x - w, y - h), present(x + w, y - h), present(x - w, y + h),
                         present(x + w, y + h)};
    frame.line(15);
    if (!left && x - (hw + CValue(1)) < CValue(0)) left = true;
    if (!right && x + hw + CValue(1) > Builtin(self, b_room_width).get()) right = true;
    if (!up && y - (hh + CValue(1)) < CValue(0)) up = true;
    if (!down && y + hh + CValue(1) > Builtin(self, b_room_height).get()) down = true;
    frame.line(20);
    const unsigned sides = (left ? unsigned{L} : 0u) | (right ? unsigned{R} : 0u) | (down ? unsigned{D} : 0u) | (up ? unsigned{U} : 0u);
    int tile = 0;
    for (const Tile& row : kTiles) {
        if (row.sides != sides) continue;
        tile = row.tile;
        for (const Mark& mark : row.marks)
            if (mark.slot && !diag[mark.diagonal]) Var(self, *mark.slot) = mark.frame;
    }
    return frame.ret(tile);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_block_col, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_block_col) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_block_col", &Script);
GameGlobalScript g_file("scr_block_col", 10, &FileInit);

}  // namespace
