// Stand-in for scrObjectGetName(object): the codename that the scanner shows for an
// object; the scanner's name table is not built yet. The quest givers get their
// codenames, any other object its name.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"

namespace {

struct Codename {
    int32_t object;
    const char* name;
};

const Codename kCodenames[] = {{obj::o_player_drone, "G0N"}, {obj::objNpcDrone, "M4RV"}, {obj::companion_ex, "EX3"},
                               {obj::objNpcShiz, "SC4R"},    {obj::objNpcMax, "M4X"},    {obj::objNpcDev, "D3V"},
                               {obj::o_stage_npcAlien, "PR4WN"}};

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrObjectGetName", self, other, result, argc, argv);
    for (const Codename& c : kCodenames)
        if (frame.arg(0) == CValue(c.object)) return frame.ret(c.name);
    return frame.ret(frame.call(fn_object_get_name, frame.arg(0)));
}

GameScript g_script("scrObjectGetName", &Script);

}  // namespace
