// The world-map screen's teleport rules: readiness, confirm input, the
// request once the hold is complete, the panel and the hold feedback.
#include "game/builtin_names.h"
#include "game/world/folder_names.h"
#include "game/world/world_map_teleport.h"

#include <cmath>

#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

// Colour values hold red in the low byte, then green, then blue: 255 is pure red, 16776960 is
// 0xFFFF00 (green and blue), and 4235519 is 0x40A0FF (red 255, green 160, blue 64).
constexpr double kCyan = 16776960;
constexpr double kRed = 255;
constexpr double kOrange = 4235519;
constexpr double kWhite = 16777215;
constexpr double kNear = 80;
constexpr int kTextNoEnergy = 219;
constexpr int kTextEnergy = 186;
constexpr int kSoundHold = 60;
constexpr int kSoundRefused = 26;

// Reads the entry for the instance's current planetId. The callers treat 0 as switched off and a
// value above 0 as usable.
CValue PlanetTeleporter(ZMObjectBase* self) {
    return Global(gv_player_teleport).get()[Var(self, v_planetId).get().toInt()];
}

}  // namespace

// Runs first, since the later steps take the view it fills. Nearness is settled before energy, so
// a player beside a teleporter stays at kTeleportFree however little energy is left.
TeleportView Teleport_Begin(ScriptFrame& frame) {
    TeleportView view;
    view.near = frame.call(fn_scrTeleporterNear, kNear) == CValue(1);
    view.state = view.near ? kTeleportFree : kTeleportReady;
    view.nameColour = kCyan;
    CValue mouse = 0;
    if (Global(gv_mouseactive).get() > CValue(0) && frame.call(fn_mouse_check_button, -1).truth()) mouse = 1;
    CValue keys = 0;
    // Keyboard confirm counts only while global.console is 0, so keys typed there do not start a
    // teleport.
    if (Global(gv_console).get() == CValue(0))
        keys = frame.call(fn_keyboard_check, 13) + frame.call(fn_keyboard_check, 32);
    // A sum of sources, not a flag: a mouse button and one key together add 2. Test it only as
    // above 0.
    view.confirm = Global(gv_buttons_ah).get() + mouse + keys;
    if (view.state == kTeleportReady && Global(gv_player_energy).get() < Global(gv_teleportCosts).get())
        view.state = kTeleportNoEnergy;
    return view;
}

// Must follow Teleport_Begin, whose state it replaces. Offline is tested before danger, so a
// planet that is both shows the offline icon and its stage name keeps the cyan colour.
void Teleport_Overrides(ZMObjectBase* self, TeleportView* view) {
    const CValue planet = Var(self, v_planetId).get();
    if (PlanetTeleporter(self) == CValue(0) || planet == CValue(7)) {
        view->state = kTeleportOffline;
    } else if (Global(gv_inDanger).get() > CValue(0)) {
        view->state = kTeleportInDanger;
        view->nameColour = kRed;
    }
}

// Uses only the confirm value of the view and works out nearness, energy and danger again, so the
// icon state does not decide whether the jump happens.
void Teleport_Request(ScriptFrame& frame, ZMObjectBase* self, int32_t stage, const TeleportView& view) {
    const CValue target = frame.call(fn_scr_stage_getroom, stage);
    const bool near = frame.call(fn_scrTeleporterNear, kNear) == CValue(1);
    const CValue energy = Global(gv_player_energy).get();
    const CValue cost = Global(gv_teleportCosts).get();
    const bool canPay = energy >= cost || near;
    // Rejects a release, the room the player is already in, and rm_intro, which scr_stage_getroom
    // returns for an unknown stage. Setting sayOnce here arms the no-energy popup for the next
    // press.
    if (!(view.confirm > CValue(0)) || target == Builtin(self, b_room).get() || target == CValue(rm::rm_intro)) {
        Var(self, v_sayOnce) = 1;
        return;
    }
    if (!canPay) {
        // The popup appears once per press, while the refusal sound below plays on every call for
        // as long as confirm is held.
        if (Var(self, v_sayOnce).get() > CValue(0)) {
            frame.call(fn_scr_popup,
                       frame.call(fn_string, frame.call(fn_scr_text, kTextNoEnergy)) + CValue(": ") +
                           frame.call(fn_string, energy) + CValue(" / ") + frame.call(fn_string, cost),
                       kOrange);
            Var(self, v_sayOnce) = 0;
        }
        frame.call(fn_scr_sfx, kSoundRefused);
        return;
    }
    if (Global(gv_inDanger).get() == CValue(0) && PlanetTeleporter(self) > CValue(0)) {
        // Each accepted call adds one step. With iTeleportReq at 30, thirty calls take iTeleport
        // from 0 to 30 and the next call makes the jump.
        if (Var(self, v_iTeleport).get() < Var(self, v_iTeleportReq).get()) {
            frame.call(fn_scr_sfx, kSoundHold);
            Var(self, v_iTeleport) += 1;
        } else if (Var(self, v_portOnce).get() > CValue(0)) {
            Global(gv_stage_prev) = Builtin(self, b_room).get();
            if (!near) Global(gv_player_energy) = energy - cost;
            frame.call(fn_scr_goto, target);
            Var(self, v_portOnce) = 0;
            frame.call(fn_scr_debug_message, CValue("TELEPORT TO STAGE ") + frame.call(fn_string, stage));
        }
        return;
    }
    frame.call(fn_scr_popup, frame.call(fn_string, Global(gv_inDangerReason).get()), kOrange);
    frame.call(fn_scr_sfx, kSoundRefused);
}

void Teleport_Panel(ScriptFrame& frame, ZMObjectBase* self, const TeleportView& view) {
    const CValue xw = Global(gv_view_xw).get();
    const CValue yh = Global(gv_view_yh).get();
    const CValue hold = Var(self, v_iTeleport).get();
    if (hold > CValue(0)) {
        // Scales the hold to ring frames 0 to 34: 15 steps of 30 give frame 17. The clamp holds
        // the last frame if the counter passes the requirement.
        const CValue ring =
            frame.call(fn_clamp, frame.call(fn_round, hold / Var(self, v_iTeleportReq).get() * CValue(34)), 0, 34);
        frame.call(fn_draw_sprite, spr::spr_539, ring, xw - CValue(32), yh - CValue(28));
    } else {
        frame.call(fn_draw_sprite, spr::spr_1444, view.state, xw - CValue(32), yh - CValue(28));
    }
    if (!view.near) {
        const CValue cost = Global(gv_teleportCosts).get();
        // Energy equal to the cost counts as enough, the same limit Teleport_Begin and
        // Teleport_Request apply.
        const CValue colour = Global(gv_player_energy).get() >= cost ? CValue(kWhite) : CValue(kRed);
        frame.call(fn_draw_text_pixel,
                   frame.call(fn_string, cost) + CValue(" ") +
                       frame.call(fn_string, frame.call(fn_scr_text, kTextEnergy)),
                   xw - CValue(32), yh - CValue(15), 1, 1, colour, 1, 0, 11);
    }
    if (PlanetTeleporter(self) > CValue(0) && Global(gv_inDanger).get() == CValue(0)) {
        const CValue glyph = frame.call(fn_scr_ui_buttonsprite);
        const CValue glyphFrame = Global(gv_switch_os).get() * CValue(3);
        if (hold > CValue(0))
            frame.call(fn_draw_sprite_ext, glyph, glyphFrame, xw - CValue(64), yh - CValue(28), 1, 1, 0, kCyan,
                       frame.call(fn_clamp, Global(gv_blink3).get(), 0.4, 0.6));
        else
            frame.call(fn_draw_sprite_ext, glyph, glyphFrame, xw - CValue(64), yh - CValue(28), 1, 1, 0, kWhite, 1);
    }
}

void Teleport_HoldFeedback(ZMObjectBase* self) {
    const CValue hold = Var(self, v_iTeleport).get();
    if (hold > CValue(0)) {
        Var(self, v_iCircle) = 1;
        // Uses 32 steps, not the panel ring's 34: 15 of 30 gives 16. When the hold is 0 only
        // iCircle is cleared and iCircleProg keeps its last value.
        Var(self, v_iCircleProg) = CValue(std::nearbyint((hold / Var(self, v_iTeleportReq).get()).real() * 32));
    } else {
        Var(self, v_iCircle) = 0;
    }
}
