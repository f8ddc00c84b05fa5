// objStageQuests: the quest board. Pressing up in front of it opens the
// inventory on the quest log; with more than three guardians defeated it
// first hands out "Guardian Hunter".
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// The slot lookup and the call that sets the quest share this id, so both must keep using the same
// one.
constexpr int32_t kGuardianQuest = 15;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageQuests_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stage_office_create);
}

// With no step handler registered, the key check runs here, once per draw.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageQuests_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.line(2);
    const CValue dialog = Global(gv_dialog).get();
    // A value that is not a string counts as an open dialog, and testing the type first keeps
    // text() away from it.
    const bool noDialog = dialog.isString() && dialog.text()[0] == '\0';
    // Requiring a closed inventory stops a held key from firing again: the block sets it to 5, so
    // the next draw fails this test.
    if (noDialog && Global(gv_pause).get() + Global(gv_stop).get() == CValue(0) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth() &&
        Global(gv_move_up).get() > CValue(0) && Global(gv_inventory).get() == CValue(0)) {
        frame.line(3);
        // A total of 3 fails and 4 passes. Slot -1 is taken as "not in the log", so a quest
        // already there is not set again.
        if (frame.call(fn_scrBossGetTotal, 0) > CValue(3) && frame.call(fn_scrQuestGetSlot, kGuardianQuest) == CValue(-1))
            frame.call(fn_scrQuestSet, 0, kGuardianQuest);
        frame.line(4);
        Global(gv_wikiMode) = 1;
        Global(gv_inventory) = 5;
        frame.line(5);
        frame.call(fn_scr_sfx, snd::snd_146);
    }
    frame.line(6);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1 : 0;
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objStageQuests", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStageQuests", EVENT_DRAW, 0, &Draw);

}  // namespace
