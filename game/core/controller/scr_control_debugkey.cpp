// scr_control_debugkey(): the debug shortcuts of a development build. While
// global.zdebug is above 0 they hand out items, flip or set the progress
// flags of the current stage, size the window to the base view, and reset
// and restart the current stage.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Virtual key codes.
constexpr int32_t kShift = 16;
constexpr int32_t kDigit1 = 49;
constexpr int32_t kDigit6 = 54;
constexpr int32_t kC = 67;
constexpr int32_t kY = 89;
constexpr int32_t kF2 = 113;
constexpr int32_t kF3 = 114;
constexpr int32_t kF6 = 117;
constexpr int32_t kF8 = 119;

bool Pressed(ScriptFrame& frame, int32_t key) { return frame.call(fn_keyboard_check_pressed, key).truth(); }

// Sets entries `last` down to `first` of row global[table][stage_id] to `value`.
void SetStageFlags(const GameVariable& table, int32_t last, int32_t first, const CValue& value) {
    const int32_t stage = Global(gv_stage_id).get().toInt();
    CValue row = Global(table).get()[stage];
    for (int32_t k = last; k >= first; --k) row[k] = value;
    Global(table)[stage] = row;
}

RValue ScrControlDebugkey(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_debugkey, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_zdebug).get() > CValue(0))) return frame.ret();
    frame.line(2);
    if (Pressed(frame, kC)) frame.call(fn_scr_inv_cancraft);
    frame.line(3);
    if (Pressed(frame, kY)) Global(gv_homerun_time) = 5940;
    frame.line(4);
    if (frame.call(fn_keyboard_check, kShift).truth()) {
        for (int32_t k = 1; k <= 5; ++k) {
            if (!Pressed(frame, kDigit1 + k - 1)) continue;
            const int32_t stage = Global(gv_stage_id).get().toInt();
            CValue row = Global(gv_stage_unlock).get()[stage];
            row[k] = CValue(1) - row[k];
            Global(gv_stage_unlock)[stage] = row;
        }
        frame.line(10);
        if (Pressed(frame, kDigit6)) {
            frame.call(fn_scr_inv_add, 49, 0);
            frame.call(fn_scr_inv_add, 48, 0);
        }
    }
    frame.line(14);
    if (Pressed(frame, kF2)) {
        if (Global(gv_inventory).get() == CValue(1)) {
            frame.call(fn_scr_inv_add, frame.call(fn_scr_inv_get_drop, 3, 4, 0), 0);
        } else {
            SetStageFlags(v_stage_unlock, 8, 0, 1);
        }
    }
    frame.line(20);
    if (Pressed(frame, kF3)) {
        const CValue item = frame.call(fn_scr_inv_get_drop, 0, 4, 2);
        const CValue quality = frame.call(fn_choose, 0, 1, 2, 3, 4);
        if (Global(gv_inventory).get() > CValue(0)) {
            frame.call(fn_scr_inv_add, item, quality);
        } else {
            frame.call(fn_scr_inv_drop, item, quality);
        }
    }
    frame.line(26);
    if (Pressed(frame, kF6)) frame.call(fn_window_set_size, Global(gv_setview_w).get(), Global(gv_setview_h).get());
    frame.line(28);
    if (Pressed(frame, kF8) && Global(gv_stage).get() > CValue(0)) {
        for (int32_t k = 23; k >= 1; --k) Global(gv_stage_boss)[k] = 0;
        SetStageFlags(v_stage_unlock, 20, 0, 0);
        SetStageFlags(v_stage_drop, 20, 0, 0);
        frame.call(fn_scr_save);
        frame.call(fn_room_restart);
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_control_debugkey, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_control_debugkey) = Method_New(&ScrControlDebugkey);
    return frame.ret();
}

GameScript g_script("scr_control_debugkey", &ScrControlDebugkey);
GameGlobalScript g_file("scr_control_debugkey", 10, &FileInit);

}  // namespace
