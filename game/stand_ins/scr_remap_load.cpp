// Stand-in for scr_remap_load(reset): the keyboard bindings; no controls file
// is read yet, so this is always the default table: 21 rows of a primary and
// a secondary key code, -4 where nothing is bound, row 0 unused.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

constexpr double kDefaults[21][2] = {{-4, -4}, {39, 68}, {37, 65}, {38, 87}, {40, 83},  {32, 13},  {16, -4},
                                     {17, -4}, {88, -4}, {164, 165}, {89, 90}, {9, 73}, {8, -4},  {49, -4},
                                     {50, -4}, {51, -4}, {52, -4},  {-4, -4}, {-4, -4}, {-4, -4}, {-4, -4}};

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_remap_load", self, other, result, argc, argv);
    frame.line(1);
    CValue table;
    for (int32_t action = 20; action >= 0; --action) {
        CValue row;
        row[1] = kDefaults[action][1];
        row[0] = kDefaults[action][0];
        table[action] = row;
    }
    return frame.ret(std::move(table));
}

GameScript g_script("scr_remap_load", &Script);

}  // namespace
