// scr_stage_office_create(): the set-up of a readable office object: its
// purple light, the decoration state, an empty note, no lock, speaker 6 and
// the barred text, scannable.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// "Access denied!"
constexpr int kAccessDeniedText = 281;
// 0x800080 has red and blue at 128 and green at 0, so it is the same colour in RGB and BGR order.
constexpr int32_t kPurple = 8388736;

// Sets the note and lock variables that scr_stage_office_draw() reads, so it has to run before
// that script does. Values assigned to them earlier are overwritten here; an object's own note or
// lock id must be set afterwards.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage_office_create, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(12), 1,
               kPurple);
    frame.line(2);
    frame.call(fn_scr_deko_init);
    frame.line(3);
    Var(self, v_showNote) = 0;
    Var(self, v_noteShowed) = 0;
    // Counted down by the draw script before a note that was already shown may open again.
    Var(self, v_noteCd) = 60;
    Var(self, v_unlockid) = 0;
    Var(self, v_character) = 6;
    Var(self, v_unlockText) = "";
    Var(self, v_noteText) = "";
    Var(self, v_dialogLock) = 0;
    // Kept on the instance because the draw script compares v_noteText with it to tell the refusal
    // from a real note.
    Var(self, v_accessDenied) = frame.call(fn_scr_text, kAccessDeniedText);
    frame.line(4);
    frame.call(fn_scrScanInit);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage_office_create, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage_office_create) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_stage_office_create", &Script);
GameGlobalScript g_file("scr_stage_office_create", 10, &FileInit);

}  // namespace
