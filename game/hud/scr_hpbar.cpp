// scr_hpbar(value, max, x, y): a health bar centred on x above y, with a
// delayed part that closes a tenth of its gap to the value per draw; the
// current part is tinted by the kind of instance.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/draw_collection.h"
#include "game/hud/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kInner = 16;

// Objects whose bar shows even at full health.
bool AlwaysShown(int32_t object) {
    return object == obj::bot_arena_spawner || object == obj::o_enemy_creator || object == obj::o_enemy_spimin ||
           object == obj::o_enemy_spimax || object == obj::o_enemy_spider;
}

}  // namespace

RValue ScrHpbar(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_hpbar, self, other, argc, args);
    const CValue& value = frame.arg(0);
    const CValue& max = frame.arg(1);
    const CValue& x = frame.arg(2);
    const CValue& y = frame.arg(3);
    const int32_t object = Builtin(self, b_object_index).get().toInt();
    frame.line(1);
    const bool shown = AlwaysShown(object) || value < max;
    frame.line(2);
    if (!shown || value <= CValue(0) || max == CValue(0)) return frame.ret();
    frame.line(3);
    CValue offset = Var(self, v_sph).get();
    if (Builtin(self, b_image_yscale).get() == CValue(-1)) offset = -offset;
    if (object == obj::o_enemy_spimax) offset = -24;
    const CValue top = y - offset - CValue(2);
    frame.line(4);
    frame.call(fn_draw_sprite_stretched_ext, spr::bar_frames, 0, x - CValue(9), top, kInner + 2, 3, kWhite, 0.6);
    frame.line(5);
    if (value > Var(self, v_temp_hp).get()) Var(self, v_temp_hp) = value;
    const CValue delayed = Var(self, v_temp_hp).get();
    if (value < delayed) Var(self, v_temp_hp) = delayed - (delayed - value) / CValue(10);
    frame.line(6);
    int32_t tint = 0;
    if (object == obj::chest || object == obj::o_stage_terminal) tint = 1;
    if (object == obj::o_control_front && Global(gv_player_poison).get() > CValue(0)) tint = 2;
    frame.line(7);
    const CValue left = x + CValue(1 - kInner * 0.5);
    const CValue step = CValue(kInner) / max;
    frame.call(fn_draw_sprite_stretched_ext, spr::bar_frames, 2, left, top, step * Var(self, v_temp_hp).get(), 3, kWhite,
               1);
    frame.line(8);
    frame.call(fn_draw_sprite_stretched_ext, spr::bar_frames, 1 + 2 * tint, left, top, step * value, 3, kWhite, 1);
    return frame.ret();
}

namespace {
GameScript g_script("scr_hpbar", &ScrHpbar);
}  // namespace
