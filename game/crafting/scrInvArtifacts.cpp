// scrInvArtifacts(): the artifact printer, the survival-gear tab of the
// inventory, run by the controller's Draw event once per frame: the ten slots
// with their state, the selected artifact's texts, and the print, which fills
// while a confirm input is held on a printable artifact and installs it for
// its energy cost. The script file's initialiser binds its six scripts.
#include <iterator>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/crafting/artifacts.h"
#include "game/crafting/folder_names.h"
#include "game/stats/script_file.h"

namespace {

// Runs one frame of the printer from state on the calling instance (iPrint, iPrintMax, iRidoSet,
// artifactCost, iArtifacts) and the global selection rido. Script clamps the selection, draws the
// panel, drops the progress if the selection has changed, lets Print advance or install, and then
// draws the slots and texts from the resulting state. The instance variables have to be set by
// scrInvArtifactsInit before the first frame. FileInit is separate from the frame and binds the
// script names.
constexpr double kWhite = 16777215;
constexpr double kOrange = 4235519;
constexpr double kSilver = 12632256;
constexpr double kRed = 255;
constexpr double kAqua = 16776960;
constexpr double kSlot = 48;

// Reads the table afresh on each call, so a slot installed by Print earlier in the frame already
// counts as installed in the slot pass and the status text.
bool Installed(int32_t n) {
    const CValue row = Global(gv_stage_unlock)[kArtifactRow];
    return row[n] > CValue(0);
}

void Install(int32_t n) {
    // The row is changed in a local value and then written back, so the flag reaches the global
    // table even if the local is a copy.
    CValue row = Global(gv_stage_unlock)[kArtifactRow];
    row[n] = 1;
    Global(gv_stage_unlock)[kArtifactRow] = row;
}

// The stored energy pays for a print: never on a shortfall, however small.
bool CanPay(ZMObjectBase* self) {
    // Plain doubles are compared here because GameMaker's own comparison treats numbers within a
    // small epsilon as equal.
    return Global(gv_player_energy).get().real() >= Var(self, v_artifactCost).get().real();
}

CValue Column(ZMObjectBase* self, int32_t n, int32_t column) {
    const CValue row = Var(self, v_iArtifacts)[n];
    return row[column];
}

// Step 9: the held input fills the print; full, the next held call installs.
void Print(ScriptFrame& frame, ZMObjectBase* self, int32_t n, const CValue& name) {
    const bool space = frame.call(fn_keyboard_check, 32).truth();
    const bool enter = frame.call(fn_keyboard_check, 13).truth();
    // The inputs are summed, so holding several at once counts as one hold and does not speed up
    // the print.
    const CValue held = Global(gv_move_fire).get() + Global(gv_move_jump).get() + Global(gv_move_block).get() +
                        CValue(space ? 1 : 0) + CValue(enter ? 1 : 0);
    if (held > CValue(0)) {
        if (Var(self, v_iPrint).get() < Var(self, v_iPrintMax).get()) {
            // With the maximum of 180 from scrInvArtifactsInit, a print from 0 takes 90 held
            // frames; the return below leaves the installation to the 91st.
            Var(self, v_iPrint) += 2;
            frame.call(fn_scr_sfx, 84);
            return;
        }
        frame.call(fn_scr_sfx, 100);
        Install(n);
        // The map target is redirected only when it is still 94 and artifact 1 has just been
        // installed; another target is left alone.
        if (n == 1 && Global(gv_mapTargetId).get() == CValue(94)) {
            Global(gv_mapTargetId) = 73;
            Global(gv_mapTargetX) = 900;
            Global(gv_mapTargetY) = 380;
        }
        // The caller has checked CanPay in the same frame, so the cost is covered when it is taken
        // off. Installing also makes the caller's Installed test fail from now on, so the cost is
        // paid once.
        Global(gv_player_energy) -= Var(self, v_artifactCost).get();
        frame.call(fn_scr_popup, frame.call(fn_string, name) + CValue(" CREATED AND INSTALLED"), kAqua);
        Var(self, v_iPrint) = 0;
    } else if (Var(self, v_iPrint).get() > CValue(0)) {
        // Letting go drains the print by 1 a frame, half as fast as it fills, so a short release
        // loses only part of the progress.
        Var(self, v_iPrint) -= 1;
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvArtifacts, self, other, argc, args);
    const CValue cx = Global(gv_view_xw2).get();
    const CValue cy = Global(gv_view_yh2).get();
    frame.line(1);
    CValue rido = Global(gv_rido).get();
    // The selection is used as an index into iArtifacts and the flag row, so it is forced into
    // 1-10 and written back before anything reads it: 0 becomes 1, 12 becomes 10.
    if (rido < CValue(1)) rido = 1;
    if (rido > CValue(10)) rido = 10;
    Global(gv_rido) = rido;
    frame.line(2);
    const CValue sx = frame.call(fn_scrInvArtifactPos, rido, 0);
    const CValue sy = frame.call(fn_scrInvArtifactPos, rido, 1);
    frame.line(3);
    const bool blueprint = frame.call(fn_scrInvArtifactBlueprints, rido, 0) > CValue(0);
    int32_t n = rido.toInt();
    CValue name = Column(self, n, 0), description = Column(self, n, 1), third = Column(self, n, 2);
    frame.line(4);
    CValue status;
    double statusColour = kWhite;
    // Taken before Print runs, so the bar shows the progress reached in earlier frames.
    const bool printing = Var(self, v_iPrint).get() > CValue(0);
    frame.line(5);
    frame.call(fn_draw_sprite, spr::artifact_print_panel, 0, cx, cy);
    frame.call(fn_draw_sprite, spr::artifact_slots, 0, sx, sy);
    frame.line(7);
    if (printing) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        frame.call(fn_draw_sprite_ext, spr::artifact_print_panel, 5, x, y, 1, 1, 0, kWhite,
                   CValue(0.4) + CValue(0.4) * Global(gv_blink3).get());
        // The share printed is the horizontal scale: 90 of 180 draws the bar at half width.
        frame.call(fn_draw_sprite_ext, spr::artifact_print_panel, 4, x, y, Var(self, v_iPrint).get() / Var(self, v_iPrintMax).get(),
                   1, 0, kWhite, 1);
    }
    frame.line(8);
    // This has to come before Print, or progress made on one artifact would count for the next. On
    // the first frame iRidoSet is 0, which matches no artifact, so the selection is simply
    // recorded.
    if (Var(self, v_iRidoSet).get() != rido) {
        if (Var(self, v_iPrint).get() > CValue(0)) {
            frame.call(fn_scr_sfx, 10);
            Var(self, v_iPrint) = 0;
        }
        Var(self, v_iRidoSet) = rido;
    }
    frame.line(9);
    // These three conditions are what Print relies on; it checks none of them itself.
    if (blueprint && !Installed(n) && CanPay(self)) Print(frame, self, n, name);
    frame.line(10);
    // Worked out after Print, so a cost paid in this frame already counts for the slot marks and
    // the status.
    const bool affordable = CanPay(self);
    const bool mouse = Global(gv_mouseactive).get() > CValue(0);
    const CValue mx = Global(gv_mousex).get();
    const CValue my = Global(gv_mousey).get();
    for (int32_t slot = kArtifacts; slot >= 1; --slot) {
        const CValue ax = frame.call(fn_scrInvArtifactPos, slot, 0);
        const CValue ay = frame.call(fn_scrInvArtifactPos, slot, 1);
        // The bounds are strict, so a mouse exactly on the edge between two neighbouring slots
        // selects neither and the old selection stays.
        if (mouse && ax < mx && mx < ax + CValue(kSlot) && ay < my && my < ay + CValue(kSlot)) Global(gv_rido) = slot;
        // The installed state is tested first, so an installed artifact shows its picture whatever
        // its blueprint flag says.
        if (Installed(slot)) {
            frame.call(fn_draw_sprite, spr::artifact_slots, slot, ax, ay);
            frame.call(fn_draw_sprite, spr::artifact_slots, 11, ax, ay);
        } else if (!(frame.call(fn_scrInvArtifactBlueprints, slot, 0) > CValue(0))) {
            frame.call(fn_draw_sprite, spr::artifact_slots, 13, ax, ay);
        } else {
            frame.call(fn_draw_sprite, spr::artifact_slots, slot, ax, ay);
            // Image 12 or 14 is laid over the picture, depending on whether the stored energy
            // covers the cost, which is the same for all artifacts.
            frame.call(fn_draw_sprite, spr::artifact_slots, affordable ? 12 : 14, ax, ay);
        }
    }
    frame.line(11);
    // The mouse may have moved the selection in the slot pass, so the number is read again for the
    // texts.
    n = Global(gv_rido).get().toInt();
    if (!blueprint && !Installed(n)) {
        status = "BLUEPRINT REQUIRED";
    } else {
        name = Column(self, n, 0);
        description = Column(self, n, 1);
        third = Column(self, n, 2);
        if (Installed(n)) {
            status = "INSTALLED";
            statusColour = kSilver;
        } else if (!affordable) {
            status = "NOT ENOUGH ENERGY";
            statusColour = kRed;
        } else if (Var(self, v_iPrint).get() == CValue(0)) {
            // Shown at exactly 0. Any progress left, even while it drains after a release, gives
            // "PRINTING..." instead.
            status = "READY TO PRINT";
            statusColour = kAqua;
        } else {
            status = "PRINTING...";
        }
    }
    frame.line(13);
    frame.call(fn_draw_text_pixel, name, cx, cy + CValue(27), 0.5, 0.5, kWhite, 1, 0, 2);
    frame.call(fn_draw_text_pixel, description, cx, cy + CValue(47), 1, 1, kWhite, 1, 0, 11);
    frame.call(fn_draw_text_pixel, third, cx, cy + CValue(59), 1, 1, kOrange, 1, 0, 11);
    frame.call(fn_draw_text_pixel, status, cx, cy + CValue(81), 1, 1, statusColour, 1, 0, 11);
    return frame.ret();
}

// Defines the variable lookup and the function lookup of one script under the prefixes v_ and fn_;
// kEntries pairs them by address.
#define LOOKUP(name) GameVariable v_##name(#name); GameFunction fn_##name(#name);
LOOKUP(scrInvArtifactsInit)
LOOKUP(scrInvArtifactsGet)
LOOKUP(scrInvArtifactsGetAll)
LOOKUP(scrInvArtifacts)
#undef LOOKUP

const ScriptFileEntry kEntries[] = {
    {&v_scrInvArtifactsInit, &fn_scrInvArtifactsInit},
    {&v_scrInvArtifactsGet, &fn_scrInvArtifactsGet},
    {&v_scrInvArtifactsGetAll, &fn_scrInvArtifactsGetAll},
    {&v_scrInvArtifactBlueprints, &fn_scrInvArtifactBlueprints},
    {&v_scrInvArtifactPos, &fn_scrInvArtifactPos},
    {&v_scrInvArtifacts, &fn_scrInvArtifacts},
};

// Hands the whole of kEntries to the binder with its size taken from the array, so a new entry
// needs no count changed here.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvArtifacts, self, other, argc, args);
    ScriptFile_Bind(frame, kEntries, int32_t(std::size(kEntries)));
    return frame.ret();
}

GameScript g_script("scrInvArtifacts", &Script);
GameGlobalScript g_file("scrInvArtifacts", 10, &FileInit);

}  // namespace
