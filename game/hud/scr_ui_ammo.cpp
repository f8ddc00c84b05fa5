// scr_ui_ammo(alpha): the top-right weapon state: the magazine picture and the
// reload bar of the selected weapon, the charge meter of a charging weapon,
// or the scan bar while the scanner is selected; also the encyclopedia hint
// and, in debug mode, the raw magazine and reload numbers.
#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// Draws the top-right weapon display once per call, picking one of three forms: the scan bar when
// the fire mode is 0, a magazine picture with reload bar for weapon classes 1 and 2, or a charge
// meter for class 3. The button hint is drawn before that choice, so it can appear beside any of
// them. The scan bar keeps its timing in variables on the calling object, so it relies on being
// called with the same object frame after frame. The other two forms are worked out afresh from
// globals on each call.
constexpr double kWhite = 16777215;
constexpr double kBarX = 351;
constexpr double kFillX = 354;
constexpr double kPictureX = 383;

// Fixes the vertical scale at 1, the angle at 0 and the blend at white, which leaves the sprite's
// own colours unchanged. Only the horizontal scale varies, and that is how the bars are filled.
void Draw(ScriptFrame& frame, int32_t sprite, const CValue& image, double x, const CValue& y, const CValue& xscale,
          const CValue& alpha) {
    frame.call(fn_draw_sprite_ext, sprite, image, x, y, xscale, 1, 0, kWhite, alpha);
}

// Shows the bar while the scan value keeps changing and fades it out after it has stood still.
// Blend is lowered by 0.1 after each draw, but a positive scan sets it back to 1 until the timeout
// reaches 30. An unchanged value therefore stays at full strength for about 30 calls and then
// fades over about ten more.
void ScanBar(ScriptFrame& frame, ZMObjectBase* self, const CValue& a, const CValue& y) {
    const CValue scan = Global(gv_iScanBar).get();
    frame.line(51);
    if (scan > CValue(0) && Var(self, v_scanBarTimeout).get() < CValue(30)) Var(self, v_scanBarBlend) = 1;
    frame.line(52);
    // A changed value restarts the wait. The blend test above has already run by then, so a bar
    // that had timed out returns to full strength on the next call, not this one.
    if (Var(self, v_scanBarSet).get() != scan) {
        Var(self, v_scanBarSet) = scan;
        Var(self, v_scanBarTimeout) = 0;
    } else if (Var(self, v_scanBarTimeout).get() < CValue(30)) {
        Var(self, v_scanBarTimeout) += 1;
    }
    frame.line(53);
    const CValue blend = Var(self, v_scanBarBlend).get();
    if (!(blend > CValue(0))) return;
    // The fill is used as a horizontal scale, so it must stay between 0 and 1 or the bar would
    // leave its background. A scan of 30 out of 120 gives 0.25.
    const double fill = std::clamp((scan / Global(gv_iScanBarMax).get()).real(), 0.0, 1.0);
    // Moves to another pair of images: edit 0 uses image 3 behind image 2, edit 1 uses image 5
    // behind image 4.
    const CValue edit = Global(gv_edit).get() * CValue(2);
    const CValue alpha = a * blend;
    Draw(frame, spr::reload_scan_bars, CValue(3) + edit, kBarX, y + CValue(15), 1, alpha);
    Draw(frame, spr::reload_scan_bars, CValue(2) + edit, kFillX, y + CValue(15), fill, alpha);
    Var(self, v_scanBarBlend) = blend - CValue(0.1);
}

// The magazine picture of a class-1 or class-2 weapon by its capacity.
int32_t MagazineOf(const CValue& weaponClass, const CValue& capacity) {
    if (weaponClass == CValue(1)) {
        if (capacity == CValue(12)) return spr::magazine_twelve;
        if (capacity == CValue(18)) return spr::magazine_eighteen;
        if (capacity == CValue(24)) return spr::magazine_twenty_four;
        if (capacity == CValue(30)) return spr::magazine_thirty;
    } else {
        if (capacity == CValue(2)) return spr::magazine_two;
        if (capacity == CValue(3)) return spr::magazine_three;
        if (capacity == CValue(4)) return spr::magazine_four;
    }
    return spr::magazine_twelve;
}

// The charge meter by the number of charge skills learned and readiness.
int32_t ChargeMeterOf(int32_t level, bool ready) {
    switch (level) {
        case 3: return ready ? spr::charge_meter_three_ready : spr::charge_meter_three;
        case 2: return ready ? spr::charge_meter_two_ready : spr::charge_meter_two;
        case 1: return ready ? spr::charge_meter_one_ready : spr::charge_meter_one;
        default: return ready ? spr::charge_meter_ready : spr::charge_meter;
    }
}

RValue ScrUiAmmo(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_ammo, self, other, argc, args);
    const CValue& a = frame.arg(0);
    frame.line(1);
    // The magazine, meter and bars all hang from this height, while the button hint and debug text
    // have fixed positions.
    CValue y = 20;
    if (Global(gv_player_energy).get() == CValue(0) && Builtin(self, b_room).get() == CValue(rm::rm_stage_ionStart))
        y = 4;
    frame.line(2);
    if (Global(gv_inventory).get() != CValue(0)) return frame.ret();
    frame.line(3);
    const CValue weapon = frame.call(fn_scrGetWeapon, 2);
    const CValue weaponClass = frame.call(fn_scrGetWeaponFiremode, weapon);
    frame.line(4);
    if (Global(gv_canJumpToWiki).get() > CValue(0)) {
        const CValue sprite = frame.call(fn_scr_ui_buttonsprite);
        // Input 2 is the pad, for which the sprite script returns a pad sheet, so the image index
        // has to change together with the sheet.
        const int32_t image = Global(gv_control_input).get() == CValue(2) ? 11 : 2;
        frame.call(fn_draw_sprite_ext, sprite, image, 192, 8, 1, 1, 0, kWhite,
                   CValue(0.5) + CValue(0.5) * Global(gv_blink).get());
    }
    frame.line(5);
    if (Global(gv_firemode).get() == CValue(0)) {
        ScanBar(frame, self, a, y);
        return frame.ret();
    }
    frame.line(6);
    if (weaponClass == CValue(1) || weaponClass == CValue(2)) {
        // The entry holds the rounds loaded at 0, the capacity at 1 and the reload length at 2.
        const CValue magazine = Global(gv_ammo).get()[weaponClass.toInt()];
        const int32_t picture = MagazineOf(weaponClass, magazine[1]);
        const double frames = frame.call(fn_sprite_get_number, picture).real();
        // The image index is the number of rounds, stopped one short of the last image: with 14
        // images, 12 is the highest shown. The inner max keeps the upper limit from dropping below
        // 0, which std::clamp does not allow.
        const double shown = std::clamp(magazine[0].real(), 0.0, std::max(0.0, frames - 2));
        Draw(frame, picture, shown, kPictureX, y, 1, a);
        frame.line(61);
        const CValue reload = Global(gv_reloadcd).get();
        if (reload > CValue(0)) {
            // The bar grows as the remaining time falls: 45 left of 60 gives 0.25, and 15 left
            // gives 0.75.
            const CValue fill = CValue(1) - reload / magazine[2];
            Draw(frame, spr::reload_scan_bars, 0, kBarX, y + CValue(15), 1, a);
            Draw(frame, spr::reload_scan_bars, 1, kFillX, y + CValue(15), fill, a);
        }
        frame.line(62);
        if (Global(gv_zdebug).get() > CValue(0)) {
            const CValue shots = frame.call(fn_string, magazine[0]) + CValue(" / ") + frame.call(fn_string, magazine[1]);
            frame.call(fn_draw_text_pixel, shots, 352, 32, 1, 1, kWhite, 1, 0, 0);
            const CValue timing = frame.call(fn_string, magazine[2]) + CValue(" / ") + frame.call(fn_string, reload);
            frame.call(fn_draw_text_pixel, timing, 352, 64, 1, 1, kWhite, 1, 0, 0);
        }
    } else if (weaponClass == CValue(3)) {
        frame.line(7);
        const int32_t level = frame.call(fn_scr_skill_active, 63).toInt() + frame.call(fn_scr_skill_active, 57).toInt() +
                              frame.call(fn_scr_skill_active, 46).toInt();
        const CValue charge = Global(gv_charge).get();
        const int32_t picture = ChargeMeterOf(level, charge >= Global(gv_chargemin).get());
        const double frames = frame.call(fn_sprite_get_number, picture).real();
        // Maps the charge to an image index. With 10 images, half charge gives floor(5) - 1 = 4
        // and full charge gives 9. An empty charge gives -1, which the clamp below raises to 0.
        double shown = std::floor((charge / Global(gv_chargemax).get()).real() * frames) - 1;
        shown = std::clamp(shown, 0.0, std::max(0.0, frames - 1));
        Draw(frame, picture, shown, kPictureX, y, 1, a);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_ammo, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_ammo) = Method_New(&ScrUiAmmo);
    return frame.ret();
}

GameScript g_script("scr_ui_ammo", &ScrUiAmmo);
GameGlobalScript g_file("scr_ui_ammo", 10, &FileInit);

}  // namespace
