// scr_ui_souls(alpha): the energy counter top right: the energy held, in
// blue once energy and reserve pay for the next level, with the reserve in
// grey beside it while it holds any; hidden in the start stage until the
// first energy is collected.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kBlue = 16744448;  // 0xFF8000: blue 255, green 128
constexpr double kGrey = 8421504;
constexpr double kRight = 380;
constexpr double kY = 6;
constexpr double kPitch = 4;

RValue ScrUiSouls(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_souls, self, other, argc, args);
    const CValue alpha = frame.arg(0);
    frame.line(1);
    const CValue energy = Global(gv_player_energy).get();
    if (energy == CValue(0) && Builtin(self, b_room).get() == CValue(rm::rm_stage_ionStart)) return frame.ret();
    if (Global(gv_inventory).get() != CValue(0)) return frame.ret();
    frame.line(2);
    const CValue reserve = Global(gv_player_reserve).get();
    const bool ready = !((energy + reserve) < Global(gv_player_req).get());
    frame.call(fn_draw_number, energy, kRight, kY, ready ? kBlue : kWhite, alpha, 0);
    frame.line(3);
    if (reserve > CValue(0)) {
        const double digits = frame.call(fn_string_length, frame.call(fn_string, energy)).real();
        frame.call(fn_draw_number, reserve, kRight - kPitch * (digits + 1), kY, kGrey, alpha, 0);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_souls, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_souls) = Method_New(&ScrUiSouls);
    return frame.ret();
}

GameScript g_script("scr_ui_souls", &ScrUiSouls);
GameGlobalScript g_file("scr_ui_souls", 10, &FileInit);

}  // namespace
