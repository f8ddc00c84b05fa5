// scrNpcDraw(): the whole Draw event of a talking character, in a fixed order:
// scan, draw, freeze or animate, measure the player's distance, read the
// stage flags, drive the talk button, take the kill state, choose the
// attention sign, repair, talk, turn towards the player and draw the overlay.
#include "game/builtin_names.h"
#include "game/story/folder_names.h"
#include "game/story/scrNpcDraw.h"

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/story/npc_stage_flags.h"

namespace {

// Runs one frame of a talking character as a chain of steps that share two stores: the instance's
// own variables, and an NpcFrame of distances and stage flags measured once near the start.
// drawSign is cleared and chosen again here, and scrNpcDrawEnd later turns it into a sprite.
// hideButton passes between frames: TalkButton raises it, and the repair step, which runs
// afterwards, lowers it again when there is nothing to repair. Once iKilled is set, the sign,
// repair and talk steps are skipped, while facing and overlay still run.
constexpr double kWhite = 16777215;
constexpr double kTalkRange = 35;
constexpr double kSignRange = 48;
constexpr double kPromptRange = 128;
constexpr double kButtonLift = 40;
constexpr double kTurnMargin = 12;
constexpr double kSignWaits = 1;
constexpr double kSignReward = 2;

// The flag of the current stage that `index` names; 0 when the index is 0.
CValue FlagOf(const GameVariable& table, const GameVariable& index, ZMObjectBase* self) {
    const CValue flag = Var(self, index).get();
    if (flag == CValue(0)) return 0;
    return NpcStageFlag(table, v_stage_id, flag);
}

// A positive gv_stop halts movement and animation and silences two sounds; otherwise playFx is
// requested on each frame without a dialogue, and animation runs at speed 1.
void FreezeOrAnimate(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(6);
    if (Global(gv_stop).get() > CValue(0)) {
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_image_speed) = 0;
        for (int32_t sound : {snd::snd_30, snd::snd_253})
            if (frame.call(fn_audio_is_playing, sound).truth()) frame.call(fn_audio_stop_sound, sound);
        // Leaving here keeps image_speed at 0; the last line of the function would start the
        // animation again.
        return;
    }
    frame.line(12);
    if (Var(self, v_playFx).get() > CValue(0) && Global(gv_dialog).get() == CValue(""))
        frame.call(fn_scr_sfx, Var(self, v_playFx).get());
    Builtin(self, b_image_speed) = 1;
}

// Touching the player counts as near for all three ranges, whatever the distance. Without touch, a
// distance of 40 gives nearTalk false (35) but nearSign (48) and nearPrompt (128) true.
// lockPending stays false here and is filled in by ScrNpcDraw.
NpcFrame Measure(ScriptFrame& frame, ZMObjectBase* self) {
    NpcFrame npc;
    frame.line(16);
    npc.playerDist =
        frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(8));
    npc.playerTouch =
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth();
    npc.nearTalk = npc.playerDist < CValue(kTalkRange) || npc.playerTouch;
    npc.nearSign = npc.playerDist < CValue(kSignRange) || npc.playerTouch;
    npc.nearPrompt = npc.playerDist < CValue(kPromptRange) || npc.playerTouch;
    frame.line(22);
    npc.unlockFlag = FlagOf(v_stage_unlock, v_unlockid, self);
    npc.killFlag = FlagOf(v_stage_unlock, v_iKilledUnlock, self);
    npc.dropFlag = FlagOf(v_stage_drop, v_lid, self);
    return npc;
}

// The talk button: hidden while nothing is left to say, else shown by the talk
// prompt while the player is near; hidden whenever the prompt does not run.
void TalkButton(ScriptFrame& frame, ZMObjectBase* self, const NpcFrame& npc) {
    frame.line(26);
    const CValue zero = 0;
    // Each state needs its own line to keep the button: an unlocked character needs dialogSecond,
    // one whose reward is collected needs dialogEnd. With scrNpcInit's dialogEnd of 0, a drop flag
    // of 1 therefore hides the button. The other branch leaves hideButton alone, because the
    // repair step owns clearing it.
    if (npc.killFlag > zero ||
        (npc.unlockFlag > zero && Var(self, v_dialogSecond).get() == zero) ||
        (npc.dropFlag > zero && Var(self, v_dialogEnd).get() == zero)) {
        Var(self, v_hideButton) = 1;
        Var(self, v_showBut) = 0;
    } else {
        Var(self, v_showBut) = 1;
    }
    frame.line(34);
    const bool free = Global(gv_inventory).get() == zero && Var(self, v_iKilled).get() == zero &&
                      Var(self, v_hideButton).get() == zero;
    const bool speaks = Var(self, v_dialogFirst).get() != zero || Var(self, v_hasMenu).get() > zero;
    if (free && speaks && npc.nearPrompt) {
        frame.call(fn_scrDialogButton, 0, Var(self, v_hAdd).get() + CValue(kButtonLift));
        return;
    }
    frame.line(38);
    // Reached only when the prompt did not run. The handle may be -1 or name an instance that is
    // gone, so both are checked before writing to the button.
    const CValue button = Var(self, v_talkButton).get();
    if (button != CValue(-1) && frame.call(fn_instance_exists, button).truth()) {
        for (ZMObjectBase* b : frame.with(button)) Var(b, v_showBut) = 0;
    }
}

// The kill state; true when the character counts as killed and shows no sign,
// repair or talk this frame.
bool Killed(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(42);
    if (Var(self, v_iKilled).get() != CValue(0)) {
        if (Builtin(self, b_sprite_index).get() != Var(self, v_killSprite).get())
            Builtin(self, b_sprite_index) = Var(self, v_killSprite).get();
        return true;
    }
    // The frame that first sees the kill flag only sets iKilled and still returns false, so sign,
    // repair and talk run once more; the kill sprite and the skipping start on the next frame.
    frame.line(46);
    const CValue killIndex = Var(self, v_iKilledUnlock).get();
    if (killIndex != CValue(0) && NpcStageFlag(v_stage_unlock, v_stage_id, killIndex) > CValue(0))
        Var(self, v_iKilled) = 1;
    return false;
}

// Whether the character's reward still waits: it has one and its drop flag is 0.
bool RewardWaits(ZMObjectBase* self) {
    // A character without an unlockid never counts as waiting, even when its lid names a drop flag
    // that is 0.
    const CValue zero = 0;
    const CValue lid = Var(self, v_lid).get();
    return Var(self, v_iDummy).get() == zero && lid != zero &&
           NpcStageFlag(v_stage_drop, v_stage_id, lid) == zero && Var(self, v_unlockid).get() != zero;
}

// An unlocked character takes its unlock sprite and can show only the reward sign. A locked one
// gets the waiting sign, either because the player is out of sign range or because its reward is
// uncollected; the second case ignores distance, but scrNpcDrawEnd draws no sign close to the
// player anyway.
void LockAndSign(ScriptFrame& frame, ZMObjectBase* self, const NpcFrame& npc) {
    const CValue zero = 0;
    frame.line(50);
    if (npc.unlockFlag != zero) {
        if (Var(self, v_unlockSprite).get() != Builtin(self, b_sprite_index).get())
            Builtin(self, b_sprite_index) = Var(self, v_unlockSprite).get();
        frame.line(53);
        if (RewardWaits(self)) Var(self, v_drawSign) = kSignReward;
        return;
    }
    frame.line(56);
    const CValue unlockIndex = Var(self, v_unlockid).get();
    if (!npc.nearSign && Var(self, v_iDummy).get() == zero && Var(self, v_wiredSpecial).get() == zero &&
        unlockIndex != zero && NpcStageFlag(v_stage_unlock, v_stage_id, unlockIndex) == zero)
        Var(self, v_drawSign) = kSignWaits;
    frame.line(59);
    if (RewardWaits(self)) Var(self, v_drawSign) = kSignWaits;
}

// One unset flag is enough: with the unlock flag at 1 and a kill index whose flag is 0, the result
// is still true. An index of 0 means the character has no such lock, so one with neither index is
// never pending.
bool LockPending(ZMObjectBase* self) {
    const CValue zero = 0;
    bool pending = false;
    const CValue killIndex = Var(self, v_iKilledUnlock).get();
    if (killIndex != zero && NpcStageFlag(v_stage_unlock, v_stage_id, killIndex) == zero) pending = true;
    const CValue unlockIndex = Var(self, v_unlockid).get();
    if (unlockIndex != zero && NpcStageFlag(v_stage_unlock, v_stage_id, unlockIndex) == zero) pending = true;
    return pending;
}

// Turns towards the player on every other frame on average.
void Facing(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(70);
    if (!(Var(self, v_lookAt).get() > CValue(0))) return;
    // lookAt 0 switches turning off, 1 waits this frame and 2 may turn. The margin stops flicker
    // when the player stands almost level: facing left, a player 10 px to the right changes
    // nothing, 13 px flips the scale to 1. Scales other than exactly 1 or -1 are left as they are.
    if (Var(self, v_lookAt).get() > CValue(1)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue playerx = Global(gv_playerx).get();
        if (Builtin(self, b_image_xscale).get() == CValue(-1) && playerx > x + CValue(kTurnMargin))
            Builtin(self, b_image_xscale) = 1;
        if (Builtin(self, b_image_xscale).get() == CValue(1) && playerx < x - CValue(kTurnMargin))
            Builtin(self, b_image_xscale) = -1;
    }
    frame.line(76);
    Var(self, v_lookAt) = frame.call(fn_choose, 1, 2);
}

// Draws image iExtra of iExtraSprite over the body with the same position, scale and angle, so it
// follows a turn made by Facing just before. Image 0 or sprite 0 means no overlay.
void Overlay(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(79);
    const CValue image = Var(self, v_iExtra).get();
    const CValue sprite = Var(self, v_iExtraSprite).get();
    if (image > CValue(0) && sprite != CValue(0))
        frame.call(fn_draw_sprite_ext, sprite, image, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                   Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
                   Builtin(self, b_image_angle).get(), kWhite, 1);
}

RValue ScrNpcDraw(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrNpcDraw, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.line(2);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    // Cleared before Killed can skip the sign choice, so a killed character does not keep last
    // frame's sign.
    Var(self, v_drawSign) = 0;
    FreezeOrAnimate(frame, self);
    NpcFrame npc = Measure(frame, self);
    TalkButton(frame, self, npc);
    if (!Killed(frame, self)) {
        LockAndSign(frame, self, npc);
        frame.line(62);
        // Must be set before the repair step, which reads it. Talk comes after repair and reads
        // the unlock flag from the table again, so a repair finished in this frame already selects
        // the second line.
        npc.lockPending = LockPending(self);
        ScrNpcDraw_Repair(frame, self, npc);
        ScrNpcDraw_Talk(frame, self, npc);
    }
    Facing(frame, self);
    Overlay(frame, self);
    return frame.ret();
}

GameScript g_script("scrNpcDraw", &ScrNpcDraw);

}  // namespace
