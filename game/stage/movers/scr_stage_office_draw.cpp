// scr_stage_office_draw(): a readable office object, every frame: up alone
// while standing at it opens its note in the dialogue box (again after a
// cool-down); a lock sets its flag on that press, then shows its second
// text; a barred terminal answers "Access denied!" until released.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"

namespace {

// The room where the block editor's player starts: its objects work while stopped.
constexpr int32_t kEditorRoom = 112;
// The room whose barred terminal opens once relation 7 is above 2.
constexpr int32_t kStoryRoom = 77;
// The room whose locks complete quest 1 and accept quest 2.
constexpr int32_t kQuestRoom = 103;

bool Empty(const CValue& text) { return text == CValue(""); }

bool TouchesPlayer(ScriptFrame& frame, ZMObjectBase* self) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth();
}

// Opens a lock whose door flag is still 0. Setting the flag makes the first guard return on later
// frames, so the quest calls and the sound happen once per lock.
void OpenLock(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue unlockid = Var(self, v_unlockid).get();
    if (!(unlockid > CValue(0) && door_flag(unlockid) == CValue(0))) return;
    if (Global(gv_pause).get() != CValue(0) || Global(gv_loading).get() != CValue(0) ||
        Global(gv_stage_end).get() != CValue(0) || Global(gv_inventory).get() != CValue(0))
        return;
    if (frame.call(fn_scrMoveUpOnly) > CValue(0) && Var(self, v_dialogLock).get() == CValue(0) &&
        TouchesPlayer(frame, self)) {
        door_flag_set(frame, unlockid, 1);
        if (Builtin(self, b_room).get() == CValue(kQuestRoom)) {
            frame.call(fn_scrQuestSet, 1, 1);
            frame.call(fn_scrQuestSet, 0, 2);
        }
        frame.call(fn_scr_sfx, 54);
    }
}

// Turns an up press into a single dialogue. v_showNote is the request and v_noteShowed records
// that it was served, which keeps a held key from reopening the box. The cool-down runs only while
// the player touches the object without pressing up alone.
void Read(ScriptFrame& frame, ZMObjectBase* self, bool editorRoom) {
    // An open dialogue returns here too, so the cool-down does not run while the text is being
    // read.
    if (Empty(Var(self, v_noteText).get()) || !Empty(Global(gv_dialog).get())) return;
    frame.line(30);
    if ((Global(gv_pause).get() + Global(gv_stop).get() == CValue(0) || editorRoom) && TouchesPlayer(frame, self)) {
        if (Global(gv_move_up).get() > CValue(0) &&
            Global(gv_move_left).get() + Global(gv_move_right).get() == CValue(0)) {
            Var(self, v_showNote) = 1;
            // Uses up the press, so code that reads gv_move_up later in the frame does not act on
            // it as well.
            Global(gv_move_up) = 0;
        } else {
            Var(self, v_showNote) = 0;
            // From 60, sixty such frames bring the counter to 0; the next one clears v_noteShowed
            // and reloads it.
            if (Var(self, v_noteCd).get() > CValue(0)) {
                Var(self, v_noteCd) -= 1;
            } else {
                Var(self, v_noteShowed) = 0;
                Var(self, v_noteCd) = 60;
            }
        }
    }
    frame.line(31);
    if (Var(self, v_showNote).get() == CValue(1) && Var(self, v_noteShowed).get() == CValue(0)) {
        frame.call(fn_scr_sfx, 84);
        frame.call(fn_scr_dialog, Var(self, v_noteText).get(), Var(self, v_character).get());
        Var(self, v_noteShowed) = 1;
    }
}

// The order of the steps matters: the bar is lifted, the lock tried, the text chosen, the note
// read and the marker drawn last. Each step uses what the earlier ones left in v_dialogLock,
// v_noteText and the door flag.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage_office_draw, self, other, argc, args);
    const CValue room = Builtin(self, b_room).get();
    const bool editorRoom = room == CValue(kEditorRoom);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) || editorRoom ? 1 : 0;
    frame.line(2);
    // Tested before the text is chosen below, so a note that arrives in this frame changes the
    // sprite on the next one.
    if (!Empty(Var(self, v_noteText).get()) && Builtin(self, b_sprite_index).get() == CValue(spr::office))
        Builtin(self, b_sprite_index) = spr::office_noted;
    frame.line(3);
    // Being out of view skips only this group; the lock and note logic below still runs.
    if (!frame.call(fn_scr_outofview).truth()) {
        frame.call(fn_scrScanStep);
        frame.call(fn_draw_self);
        frame.call(fn_scr_deko_step);
        frame.call(fn_scr_fx_hit);
    }
    frame.line(4);
    if (Var(self, v_dialogLock).get() > CValue(0) && room == CValue(kStoryRoom)) {
        const CValue relations = Global(gv_player_relations).get();
        // Entry 7 needs a table of at least eight values, hence the length test before the read.
        if (relations.isArray() && relations.length() > 7 && relations[7] > CValue(2)) Var(self, v_dialogLock) = 0;
    }
    frame.line(5);
    // Comes before the text is chosen, so a press that opens the lock can have the second text in
    // place for Read() in the same frame.
    OpenLock(frame, self);
    frame.line(6);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0) && door_flag(unlockid) > CValue(0) && !Empty(Var(self, v_unlockText).get()))
        Var(self, v_noteText) = Var(self, v_unlockText).get();
    frame.line(7);
    // The refusal borrows v_noteText only when it is empty, so a real note is kept even on a
    // barred object. The next test takes the refusal out again once the bar is gone.
    if (Empty(Var(self, v_noteText).get()) && Var(self, v_dialogLock).get() > CValue(0))
        Var(self, v_noteText) = Var(self, v_accessDenied).get();
    if (Var(self, v_dialogLock).get() == CValue(0) && Var(self, v_noteText).get() == Var(self, v_accessDenied).get())
        Var(self, v_noteText) = "";
    frame.line(8);
    Read(frame, self, editorRoom);
    frame.line(9);
    // Reads the flag again, because OpenLock() may have set it earlier in this frame.
    const bool lock = unlockid > CValue(0) && door_flag(unlockid) == CValue(0);
    // A barred object gets no marker, although pressing up at it still shows the refusal.
    if (Var(self, v_dialogLock).get() == CValue(0) && (!Empty(Var(self, v_noteText).get()) || lock))
        frame.call(fn_draw_sprite_ext, spr::usable_marker, 1, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(24),
                   1, 1, 0, 16777215, 0.5);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage_office_draw, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage_office_draw) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_stage_office_draw", &Script);
GameGlobalScript g_file("scr_stage_office_draw", 10, &FileInit);

}  // namespace
