// scr_inv_cancraft(): the crafting hint check of the controller's hint alarm.
// While one of the consumable craftables 5-7 can be made from what is held
// (bag and storage) it stays silent; otherwise it reminds the player of unspent
// skill points with an aqua popup.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

constexpr double kAqua = 16776960;
// The craftables whose makeability silences the reminder.
constexpr int32_t kHintSet[] = {5, 6, 7};

bool CanMake(ScriptFrame& frame, int32_t craftable) {
    for (int32_t ingredient = 1; ingredient <= 3; ++ingredient) {
        const CValue item = frame.call(fn_scr_inv_craftreq, craftable, 0, ingredient, 0);
        const CValue needed = frame.call(fn_scr_inv_craftreq, craftable, 0, ingredient, 1);
        if (frame.call(fn_scr_inv_get_amount, item, 0) < needed) return false;
    }
    return true;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_cancraft, self, other, argc, args);
    frame.line(1);
    bool craftable = false;
    for (int32_t c : kHintSet) craftable = CanMake(frame, c) || craftable;
    frame.line(2);
    bool chosen = false;
    CValue hint = "";
    if (craftable) {
        chosen = true;
    } else {
        frame.line(3);
        const CValue n = Global(gv_player_skillpoints).get();
        if (n > CValue(0)) {
            if (Global(gv_language).get() == CValue(1))
                hint = CValue("Du hast ") + frame.call(fn_string, n) + CValue(" ungenutzte") +
                       CValue(n > CValue(1) ? " Skillpunkte" : "n Skillpunkt") + CValue("!");
            else
                hint = CValue("You have ") + frame.call(fn_string, n) + CValue(" unspent Skillpoint") +
                       CValue(n > CValue(1) ? "s" : "") + CValue("!");
            if (DebugLog_On()) frame.call(fn_scr_debugmsg, hint);
            chosen = true;
        }
    }
    frame.line(4);
    if (chosen) {
        frame.call(fn_scr_popup, hint, kAqua);
    } else if (DebugLog_On()) {
        frame.line(5);
        frame.call(fn_scr_debugmsg, "canCraft CHECK RESULT: NO HINTS TO SHOW!");
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_cancraft, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_cancraft) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_cancraft", &Script);
GameGlobalScript g_file("scr_inv_cancraft", 10, &FileInit);

}  // namespace
