// scr_spreadfire(): a burning stage fire (self) touching an o_block_16161 lights
// a small fire 8 pixels below the nearest such block, unless that spot already
// burns or four small fires burn in the room.
#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Works as a chain of early returns, so one call adds at most one fire and a failed test changes
// nothing. The block is looked up before the other two tests because the spot to light comes from
// its position.
constexpr int32_t kFireCap = 4;
constexpr int32_t kFireDepth = 600;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_spreadfire, self, other, argc, args);
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    frame.line(1);
    if (!frame.call(fn_place_meeting, x, y, obj::o_block_16161).truth()) return frame.ret();
    frame.line(2);
    const CValue nearest = frame.call(fn_instance_nearest, x, y, obj::o_block_16161);
    ZMObjectBase* block = Instance_Find(nearest.toInt());
    if (block == nullptr) return frame.ret();
    const CValue fx = Builtin(block, b_x).get();
    // Y grows downward, so a block at (160, 200) gives a fire at (160, 208).
    const CValue fy = Builtin(block, b_y).get() + CValue(8);
    frame.line(4);
    // The test moves this fire's own collision mask to the new spot, so a fire that merely
    // overlaps it also counts as burning there.
    if (frame.call(fn_place_meeting, fx, fy, obj::o_stage_fire).truth()) return frame.ret();
    frame.line(5);
    // Counted before creating: three fires allow a fourth, four or more stop here.
    if (frame.call(fn_instance_number, obj::o_stage_fire) >= CValue(kFireCap)) return frame.ret();
    frame.line(6);
    frame.call(fn_scr_create_depth, fx, fy, kFireDepth, obj::o_stage_fire);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_spreadfire, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_spreadfire) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_spreadfire", &Script);
GameGlobalScript g_file("scr_spreadfire", 10, &FileInit);

}  // namespace
