// scr_inv_craftreq_init(): builds the crafting requirements table creq on the
// running instance (the controller): row r holds the three ingredient items in
// columns 1-3 and their amounts in columns 4-6. Rows 1-8 are craftables 1-8 at
// level 0; rows 9-12, 13-16 and 17-19 craftables 1, 2 and 3 at levels 1 and up.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

constexpr int32_t kRecipes[20][6] = {
    {0, 0, 0, 0, 0, 0},       {16, 1, 13, 8, 8, 2},     {13, 4, 15, 4, 2, 1},    {10, 11, 47, 2, 1, 4},
    {5, 12, 47, 2, 2, 24},    {16, 47, 10, 8, 8, 2},    {16, 13, 47, 5, 2, 4},   {15, 6, 14, 1, 2, 4},
    {12, 14, 5, 1, 1, 2},     {16, 1, 13, 10, 10, 3},   {16, 1, 13, 4, 2, 1},    {16, 1, 13, 6, 3, 2},
    {16, 1, 13, 9, 4, 3},     {13, 4, 15, 2, 1, 1},     {13, 4, 15, 3, 1, 1},    {13, 5, 15, 4, 2, 1},
    {13, 5, 15, 8, 4, 2},     {10, 11, 47, 3, 2, 6},    {10, 11, 47, 5, 3, 7},   {10, 11, 47, 6, 4, 12},
};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_craftreq_init, self, other, argc, args);
    frame.line(1);
    CValue table;
    for (int32_t row = 1; row < 20; ++row) {
        CValue recipe;
        recipe[0] = 0;
        for (int32_t column = 1; column <= 6; ++column) recipe[column] = kRecipes[row][column - 1];
        table[row] = recipe;
    }
    table[0] = 0;
    Var(self, v_creq) = table;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_craftreq_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_craftreq_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_craftreq_init", &Script);
GameGlobalScript g_file("scr_inv_craftreq_init", 10, &FileInit);

}  // namespace
