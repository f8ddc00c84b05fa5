// Stand-in for scr_remapgp_load(reset): the gamepad bindings; no controls file
// is read yet, so this is always the default table: 11 rows of a primary and
// a secondary input code, -4 where nothing is bound; rows 0 and 8 to 10 belong
// to no action.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

constexpr double kDefaults[11][2] = {{-4, -4},    {32769, -4}, {32770, 32774}, {32771, -4},
                                     {32776, -4}, {32772, -4}, {-4, -4},       {32775, -4},
                                     {-4, -4},    {-4, -4},    {-4, -4}};

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_remapgp_load", self, other, result, argc, argv);
    frame.line(1);
    CValue table;
    for (int32_t action = 10; action >= 0; --action) {
        CValue row;
        row[1] = kDefaults[action][1];
        row[0] = kDefaults[action][0];
        table[action] = row;
    }
    return frame.ret(std::move(table));
}

GameScript g_script("scr_remapgp_load", &Script);

}  // namespace
