// o_block_16161_spawn: keeps a container (or another block, or an item) on its
// spot: once the last one is gone it counts a refill, warns near its end and
// creates the next; the refill chime plays for every one but the first.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Runs the whole supply cycle from the draw event. While the block exists, v_renew is held at 10;
// once it is gone, v_renew counts down, then v_iex climbs to 16 and TryCreate() makes the next
// instance. v_playonce follows along to time the chime. Since Draw() returns early when out of
// view or when Active() is false, the cycle stands still then and later goes on from the same
// counts.
constexpr int kWhite = 16777215;
constexpr double kRefillEnd = 16;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_16161_spawn_Create_0, self, other);
    frame.line(1);
    Var(self, v_blockType) = obj::o_block_16161;
    Var(self, v_blockAddon) = 0;
    Var(self, v_myid) = 0;
    Var(self, v_haveCheck) = 0;
    Var(self, v_dropRandom) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_myblock) = 0;
    Var(self, v_renew) = 0;
    // Already past the refill end of 16, so the first instance is made without a wait.
    Var(self, v_iex) = 19;
    // -1 before the first block, 0 while a block exists, 1 when the chime is due and 2 once it has
    // played. Only 0 can turn into 1, which keeps the first block silent.
    Var(self, v_playonce) = -1;
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
    frame.line(13);
    // Replaces the 0 set above; an id of 0 would mean that none is passed to the created instance.
    Var(self, v_myid) = frame.call(fn_irandom_range, 1, 16);
}

// False while play is held up by a stop, a camera shift, a dialogue or loading, and until
// gv_time_room has passed 2.
bool Active() {
    return Global(gv_stop).get() == CValue(0) &&
           Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0) &&
           Global(gv_dialog).get() == CValue("") && Global(gv_loading).get() + Global(gv_stop).get() == CValue(0) &&
           Global(gv_time_room).get() > CValue(2);
}

// Creates the next instance when the item check permits it.
void TryCreate(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    const CValue type = Var(self, v_blockType).get();
    // Items get the smaller depth and so are drawn in front of blocks.
    const int depth = type == CValue(obj::o_item) ? 200 : 1000;
    const CValue myid = Var(self, v_myid).get();
    // With the check on, creation needs an id and an amount below 2: 1 creates, 2 does not. A
    // refusal leaves v_iex at its end, so the test repeats every frame until the amount drops.
    if (Var(self, v_haveCheck).get() > CValue(0) &&
        (myid == CValue(0) || !(frame.call(fn_scr_inv_get_amount, myid, 1) < CValue(2))))
        return;
    frame.line(45);
    Var(self, v_myblock) =
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), depth, type);
    // Written after creation, so these values replace what the new instance's Create event set.
    for (ZMObjectBase* made : frame.with(Var(self, v_myblock).get())) {
        Var(made, v_dropcoin) = 0;
        if (Var(self, v_blockAddon).get() > CValue(0) && type == CValue(obj::o_block_16161))
            Var(made, v_isExplosive) = 1;
        if (myid != CValue(0)) Var(made, v_myid) = myid;
    }
    // Rolled after the current id was handed over, so the new one applies to the next instance.
    if (myid != CValue(0) && Var(self, v_dropRandom).get() > CValue(0))
        Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 1, 4, 1);
    Var(self, v_iex) = 0;
}

void Supply(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    const CValue unlockid = Var(self, v_unlockid).get();
    const bool unlocked = unlockid == CValue(0) || block_unlock_get(unlockid) > CValue(0);
    const bool allowed = !(Global(gv_hardmode).get() > CValue(0) &&
                           Builtin(self, b_room).get() == CValue(rm::rm_stage_ionFall));
    // Returns before the counters are touched, so a locked spawner keeps its initial v_iex and
    // supplies at once when unlocked.
    if (!unlocked || !allowed) return;
    frame.line(25);
    if (frame.call(fn_scrInstanceExists, Var(self, v_myblock).get()).truth()) {
        Var(self, v_renew) = 10;
        Builtin(self, b_image_index) = 0;
        Var(self, v_playonce) = 0;
        return;
    }
    frame.line(30);
    if (Var(self, v_renew).get() > CValue(0)) {
        Var(self, v_renew) -= 1;
        // The chime falls due on the first frame after the loss, when v_renew goes from 10 to 9,
        // not at the end of the delay.
        if (Var(self, v_playonce).get() == CValue(0)) Var(self, v_playonce) = 1;
        return;
    }
    frame.line(35);
    // The refill counts in exact double sums: 161 frames from 0 to 16.
    if (Var(self, v_iex).get().real() < kRefillEnd) {
        Var(self, v_iex) += 0.1;
        // The marker shows for the part of the refill above 10, and uses the frame index left by
        // the previous draw.
        if (Var(self, v_iex).get() > CValue(10))
            frame.call(fn_draw_sprite, spr::marker, Builtin(self, b_image_index).get(), Builtin(self, b_x).get(),
                       Builtin(self, b_y).get() + CValue(32));
    }
    // Not an else branch: the frame that reaches the end also creates the instance.
    if (Var(self, v_iex).get().real() >= kRefillEnd) TryCreate(frame, self);
    frame.line(50);
    // A count of 10.4 shows frame 10. The upper limit matters for the starting 19, which stays in
    // place if the item check refuses the first instance.
    Builtin(self, b_image_index) = frame.call(fn_clamp, frame.call(fn_floor, Var(self, v_iex).get()), 0, 17);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_16161_spawn_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_scr_outofview) != CValue(0)) return;
    frame.line(2);
    frame.call(fn_draw_self);
    frame.line(3);
    if (!Active()) {
        frame.line(70);
        if (frame.call(fn_audio_is_playing, snd::snd_135).truth()) frame.call(fn_audio_pause_sound, snd::snd_135);
        return;
    }
    // Supply() has several early returns; as a separate function it leaves the chime and the sound
    // resume below running in each case.
    Supply(frame, self);
    frame.line(55);
    if (Var(self, v_playonce).get() == CValue(1)) {
        frame.call(fn_scr_sfx, snd::snd_77);
        Var(self, v_playonce) = 2;
    }
    frame.line(60);
    if (Global(gv_zdebug).get() > CValue(0)) {
        CValue text = frame.call(fn_string, Var(self, v_myblock).get());
        text += " ";
        text += frame.call(fn_string, Var(self, v_renew).get());
        text += " ";
        text += frame.call(fn_string, Var(self, v_iex).get());
        frame.call(fn_draw_text_pixel, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(4), text, 1, 1,
                   kWhite, 1, 0, 0);
    }
    frame.line(65);
    // Undoes the pause made above when play was held up.
    if (frame.call(fn_audio_is_paused, snd::snd_135).truth()) frame.call(fn_audio_resume_sound, snd::snd_135);
}

GameEvent g_create("o_block_16161_spawn", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_block_16161_spawn", EVENT_DRAW, 0, &Draw);

}  // namespace
