// scr_popup(text, colour): queues a message on the popup object, making the
// object when there is none; a text already waiting is not queued again and
// a sixth message is dropped. In a stage without a player nothing happens.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"
#include "game/hud/popup_queue.h"

namespace {

RValue ScrPopup(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_popup, self, other, argc, args);
    const CValue& text = frame.arg(0);
    frame.line(1);
    if (!(Global(gv_player_exists).get() > CValue(0)) && Global(gv_stage).get() != CValue(0)) return frame.ret();
    frame.line(2);
    hud::Popup_Queue(frame, text, frame.arg(1));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_popup, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_popup) = Method_New(&ScrPopup);
    return frame.ret();
}

GameScript g_script("scr_popup", &ScrPopup);
GameGlobalScript g_file("scr_popup", 10, &FileInit);

}  // namespace
