// The repair step of scrNpcDraw: once a dialogue reaction has made a broken
// character repairable, staying in contact with it in scanner mode for
// iRepairMax frames sets its unlock flag, gives its repaired look and grants
// its karma once. A selected weapon keeps its talk button hidden.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_stage_flags.h"
#include "game/story/scrNpcDraw.h"

namespace {

// Counts contact frames in iRepair and, when the count is full, lets Complete write the unlock
// flag that the rest of scrNpcDraw reads. Progress lives on the instance and is not reset when
// contact breaks, so a repair can be continued later. The same counter picks the image of the
// progress sprite.
constexpr double kFramesPerImage = 20;
constexpr double kLastImage = 10;

// The flag, karma and new look are applied only while the sprite is the broken or the progress
// one; the flash, sound and counter reset happen either way.
void Complete(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(14);
    Global(gv_stage_flash) = 1;
    const CValue sprite = Builtin(self, b_sprite_index).get();
    if (sprite == CValue(spr::broken_character) || sprite == CValue(spr::repair_progress)) {
        frame.line(16);
        NpcSetStageFlag(v_stage_unlock, v_stage_id, Var(self, v_unlockid).get(), 1);
        if (Var(self, v_questKarma).get() > CValue(0)) {
            frame.call(fn_scrKarma, Var(self, v_questKarma).get());
            // Zeroed after granting so that the same karma cannot be given twice.
            Var(self, v_questKarma) = 0;
        }
        frame.line(21);
        Builtin(self, b_sprite_index) = spr::spr_79;
        Var(self, v_canRepair) = 0;
    }
    frame.line(24);
    frame.call(fn_scr_sfx, snd::snd_10);
    Var(self, v_iRepair) = 0;
}

}  // namespace

void ScrNpcDraw_Repair(ScriptFrame& frame, ZMObjectBase* self, const NpcFrame& npc) {
    frame.line(1);
    // With nothing to repair, hideButton is lowered here each frame; TalkButton raises it again on
    // the next frame if its conditions still hold.
    if (!(Var(self, v_canRepair).get() > CValue(0)) || !npc.lockPending) {
        frame.line(30);
        Var(self, v_hideButton) = 0;
        return;
    }
    frame.line(2);
    if (Global(gv_firemode).get() != CValue(0)) {
        Var(self, v_hideButton) = 1;
        return;
    }
    frame.line(5);
    const bool contact =
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_weapon_gun).truth() ||
        npc.playerTouch;
    if (contact) {
        // With iRepairMax at 200, 200 contact frames raise the count from 0 to 200 and the next
        // contact frame runs Complete.
        if (Var(self, v_iRepair).get() < Var(self, v_iRepairMax).get()) {
            frame.line(7);
            if (Var(self, v_hit).get() < CValue(0.1)) Var(self, v_hit) = 1;
            Var(self, v_iRepair) += 1;
            if (Builtin(self, b_sprite_index).get() != CValue(spr::repair_progress))
                Builtin(self, b_sprite_index) = spr::repair_progress;
            Global(gv_stage_flash) = 0.1;
        } else {
            Complete(frame, self);
        }
    }
    frame.line(27);
    // One image per 20 counted frames: 59 gives image 2, 200 gives 10, and the clamp holds larger
    // counts at 10. After Complete the sprite has normally changed, so this is skipped.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::repair_progress))
        Builtin(self, b_image_index) =
            frame.call(fn_clamp, frame.call(fn_floor, Var(self, v_iRepair).get() / CValue(kFramesPerImage)), 0,
                       kLastImage);
}
