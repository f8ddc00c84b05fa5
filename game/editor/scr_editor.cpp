// scr_editor(): the block editor's frame on the player: holds the world still,
// moves the selection and the snapped cursor, tests whether the selected object
// fits there, draws the cursor and a preview, places the object on a click and
// records it in the planet's layout file, and calls the eraser on request.
#include <initializer_list>
#include <utility>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/debug_log.h"
#include "game/editor/editor_roles.h"
#include "game/editor/folder_names.h"
#include "game/editor/scan_table.h"
#include "game/scanner/scan_done.h"

namespace {

using namespace editor_roles;

// Colours are packed blue, green, red from the high byte down, so 255 is pure red and 16776960
// (0xFFFF00) is aqua, not yellow.
constexpr int32_t kRed = 255;
constexpr int32_t kAqua = 16776960;
constexpr int32_t kWhite = 16777215;
constexpr int32_t kOrange = 4235519;
constexpr double kGrid = 8;
// Limits editMoveX and editMoveY, which are offsets from a point 64 px right of and 64 px above
// the player. The unsnapped cursor so ranges from 96 px left to 224 px right of the player.
constexpr double kReach = 160;

// The placement kinds of the selected object.
struct Kinds {
    // The flags are not exclusive, and all three false means the object may stand in any free
    // space.
    bool hanging = false, embedded = false, grounded = false;
};

// The lists hold scan table rows, not object indexes; each row goes through ObjectAt before it is
// compared.
bool IsRow(const CValue& object, std::initializer_list<int32_t> rows) {
    for (int32_t row : rows)
        if (object == CValue(scan_table::ObjectAt(row))) return true;
    return false;
}

Kinds KindsOf(ScriptFrame& frame, const CValue& object) {
    Kinds k;
    k.hanging = IsRow(object, {99});
    k.embedded = IsRow(object, {201, 205, 29, 25, 204});
    const CValue parent = frame.call(fn_object_get_parent, object);
    k.grounded = parent == CValue(kGroundParent) || parent == CValue(kBlockingA) || IsRow(object, {44, 45, 181, 27, 26});
    // Must come after the test above, because it overrides it: an object listed here ends up not
    // grounded even when its parent made it so. The other two flags stay as they are.
    if (parent == CValue(kFlyingBase) || IsRow(object, {28, 18, 17}) || object == CValue(kFreeFloating))
        k.grounded = false;
    return k;
}

// The footprint of the selected sprite at the snapped point.
struct Box {
    // Edges in room coordinates, worked out from the sprite's origin. A 16 px wide sprite with x
    // origin 8, snapped to 104, gives left 96 and right 112.
    double left, top, right, bottom;
};

// The rectangle is drawn in by 1 px on each side, so an object that only touches the footprint's
// edge does not count: 96 to 112 is tested as 97 to 111. The last argument leaves out the calling
// instance, and -4 is GameMaker's noone.
bool Overlaps(ScriptFrame& frame, const Box& b, int32_t object) {
    const CValue found =
        frame.call(fn_collision_rectangle, b.left + 1, b.top + 1, b.right - 1, b.bottom - 1, object, true, true);
    return found != CValue(-4);
}

bool SolidOnLine(ScriptFrame& frame, double x1, double y1, double x2, double y2) {
    return frame.call(fn_collision_line, x1, y1, x2, y2, kSolidParent, true, true) != CValue(-4);
}

// Whether the selected object fits the footprint; draws the support line of a
// grounded or hanging object.
bool Placeable(ScriptFrame& frame, ZMObjectBase* self, const Box& b, const Kinds& k) {
    frame.line(60);
    const bool solid = Overlaps(frame, b, kSolidParent);
    const int32_t own = Builtin(self, b_object_index).get().toInt();
    // Blockers rule out every kind of object, and the early return also means that no support line
    // is drawn for a blocked spot.
    for (int32_t blocker : {static_cast<int32_t>(obj::o_player), own, kEnemyParent, kBlockingA, kBlockingB, kBlockingC})
        if (Overlaps(frame, b, blocker)) return false;
    if (!solid && !k.embedded && !k.grounded && !k.hanging) return true;
    // Embedded objects need solid ground inside the footprint, while the two support tests below
    // run only without it. An object with several kinds fits as soon as one of them is satisfied.
    bool placeable = k.embedded && solid;
    if (k.grounded && !solid) {
        // Looks just below the footprint: for a bottom of 120 the line runs from y 121 to y 122.
        // One solid hit along it is enough, so an object may overhang its support.
        const bool support = SolidOnLine(frame, b.left, b.bottom + 1, b.right, b.bottom + 2);
        placeable = placeable || support;
        frame.call(fn_draw_set_colour, support ? kAqua : kRed);
        frame.call(fn_draw_line, b.left, b.bottom + 2, b.right, b.bottom + 2);
    }
    if (k.hanging && !solid) {
        const bool support = SolidOnLine(frame, b.left, b.top - 2, b.right, b.top + 1);
        placeable = placeable || support;
        frame.call(fn_draw_set_colour, support ? kAqua : kRed);
        frame.call(fn_draw_line, b.left, b.top - 2, b.right, b.top - 2);
    }
    return placeable;
}

// The pad's placement press this frame.
bool PadPressed(ScriptFrame& frame) {
    if (!frame.call(fn_instance_exists, obj::o_control).truth()) return false;
    const CValue controller(obj::o_control);
    CValue pad = Var(controller, v_gp_s).get();
    // gp_s may hold an array or a plain number; for an array the first entry is the pad used.
    if (pad.isArray()) pad = pad[0];
    if (!(pad > CValue(-1))) return false;
    const CValue presses = Var(controller, v_gprtp).get();
    // The pad number indexes the press array, so its upper end is checked here and its lower end
    // by the test above.
    return presses.isArray() && pad.toInt() < presses.length() && presses[pad.toInt()] > CValue(0);
}

// A larger depth is drawn further back in GameMaker. The result is used to create the object and
// is also saved, so the layout file carries the same depth.
double CategoryDepth(const CValue& category) {
    if (category == CValue(2)) return 1200;
    if (category == CValue(3)) return 600;
    if (category == CValue(4)) return 1000;
    if (category == CValue(5)) return 1300;
    return 800;
}

// Carries out a placement that ScrEditor accepted on an earlier call. The position is the one
// stored at the click, while the selection is read now.
void Place(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(140);
    const CValue bx = Var(self, v_createBlockX).get();
    const CValue by = Var(self, v_createBlockY).get();
    const CValue select = Var(self, v_editSelect).get();
    const bool inArea = bx > CValue(kBuildLeft) && bx < CValue(kBuildRight) && by > CValue(kBuildTop) &&
                        by < CValue(kBuildBottom);
    if (ScanDone_Get(select) > CValue(0) && inArea) {
        const CValue slot = frame.call(fn_scrEditorGetFreeSlot);
        // A slot of 0 or below means that none is free; nothing is created or saved then.
        if (slot > CValue(0)) {
            const double depth = CategoryDepth(frame.call(fn_scrWikiGetCategory, select));
            const CValue object = Var(self, v_objName).get()[select.toInt()];
            const CValue instance = frame.call(fn_scr_create_depth, bx, by, depth, object);
            if (frame.call(fn_scrInstanceExists, instance).truth())
                for (ZMObjectBase* made : frame.with(instance)) {
                    Var(made, v_createdByPlayer) = 1;
                    // Ties the instance to the slot number under which scrEditorSave records it
                    // below.
                    Var(made, v_createdId) = slot;
                }
            // Saves the scan id, not the object index, and scrEditorSave puts that id into
            // objCreated[slot] too.
            frame.call(fn_scrEditorSave, slot, select, depth, bx, by);
        } else {
            frame.call(fn_scr_popup, Global(gv_language).get() == CValue(1) ? "OBJEKT LIMIT ERREICHT" : "OBJECT LIMIT REACHED",
                       kOrange);
        }
    } else {
        frame.call(fn_scr_sfx, kSoundNotice);
        frame.call(fn_scr_popup, "NO SCAN DATA FOUND", kOrange);
    }
    // Cleared on every path, refusals included; otherwise the same request would run again on the
    // next call.
    Var(self, v_createBlock) = 0;
    Var(self, v_editCooldown) = 20;
}

RValue ScrEditor(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_editor, self, other, argc, args);
    frame.line(1);
    // Counts down before the edit check, so the wait also runs off while the editor is closed.
    if (Var(self, v_editCooldown).get() > CValue(0)) Var(self, v_editCooldown) -= 1;
    if (Global(gv_edit).get() != CValue(1)) return frame.ret();
    frame.line(4);
    Global(gv_stoptime) = 60;
    Global(gv_firemode) = 0;
    Global(gv_player_dash) = 0;
    frame.line(8);
    // Keeps the selection within 1 to editMax before it is used as an index into objName below.
    if (Var(self, v_editSelect).get() < CValue(1)) Var(self, v_editSelect) = 1;
    if (Var(self, v_editSelect).get() > Var(self, v_editMax).get()) Var(self, v_editSelect) = Var(self, v_editMax).get();
    frame.line(11);
    if (frame.call(fn_mouse_wheel_up).truth() || Global(gv_move_switch).get() > CValue(0)) {
        Var(self, v_editSelect) = frame.call(fn_scrEditorScroll);
        if (DebugLog_On()) frame.call(fn_scr_debug_message, "DO SCROLL!");
        // Uses up the request, so one switch moves the selection one step.
        Global(gv_move_switch) = 0;
    }
    frame.line(17);
    const CValue select = Var(self, v_editSelect).get();
    const CValue object = Var(self, v_objName).get()[select.toInt()];
    const Kinds kinds = KindsOf(frame, object);
    const CValue sprites = Var(self, v_objSprite).get();
    // objSprite has its own length, apart from objName, so the index is checked; -1 leads to the
    // default footprint.
    const CValue sprite = select.toInt() >= 0 && select.toInt() < sprites.length() ? sprites[select.toInt()] : CValue(-1);
    const bool hasSprite = frame.call(fn_sprite_exists, sprite).truth();
    // Without a sprite the footprint is one 8 px grid cell with its origin at the top left.
    double width = 8, height = 8, xo = 0, yo = 0;
    if (hasSprite) {
        width = frame.call(fn_sprite_get_width, sprite).real();
        height = frame.call(fn_sprite_get_height, sprite).real();
        xo = frame.call(fn_sprite_get_xoffset, sprite).real();
        yo = frame.call(fn_sprite_get_yoffset, sprite).real();
    }
    frame.line(30);
    if (Global(gv_look_left).get() > CValue(0) && Var(self, v_editMoveX).get() > CValue(-kReach)) Var(self, v_editMoveX) -= 1;
    if (Global(gv_look_right).get() > CValue(0) && Var(self, v_editMoveX).get() < CValue(kReach)) Var(self, v_editMoveX) += 1;
    if (Global(gv_look_up).get() > CValue(0) && Var(self, v_editMoveY).get() > CValue(-kReach)) Var(self, v_editMoveY) -= 1;
    if (Global(gv_look_down).get() > CValue(0) && Var(self, v_editMoveY).get() < CValue(kReach)) Var(self, v_editMoveY) += 1;
    frame.line(35);
    double px = (Global(gv_playerx).get() + Var(self, v_editMoveX).get()).real() + 64;
    double py = (Global(gv_playery).get() + Var(self, v_editMoveY).get()).real() - 64;
    const double vx = Global(gv_view_x).get().real(), vxw = Global(gv_view_xw).get().real();
    const double vy = Global(gv_view_y).get().real(), vyh = Global(gv_view_yh).get().real();
    // The mouse replaces the offset cursor only while it is strictly inside the view; elsewhere
    // the offset position stands.
    if (Global(gv_mouseactive).get() > CValue(0)) {
        const double mx = Global(gv_mousex).get().real(), my = Global(gv_mousey).get().real();
        if (vx < mx && mx < vxw && vy < my && my < vyh) {
            px = mx;
            py = my;
        }
    }
    frame.line(40);
    // Snaps first and clamps second, so the view's edge wins over the grid: 99 rounds to 12 cells,
    // or 96, but with the view starting at 98 the result is 98.
    const double sx = frame.call(fn_clamp, frame.call(fn_round, px / kGrid) * CValue(kGrid), vx, vxw).real();
    const double sy = frame.call(fn_clamp, frame.call(fn_round, py / kGrid) * CValue(kGrid), vy, vyh).real();
    const Box box{sx - xo, sy - yo, sx + width - xo, sy + height - yo};
    const bool placeable = Placeable(frame, self, box, kinds);
    frame.line(80);
    const CValue markerAlpha = CValue(0.5) + CValue(0.5) * Global(gv_blink3).get();
    const int32_t marker = placeable ? kMarkerPlaceable : kMarkerBlocked;
    for (const auto& [cx, cy] : {std::pair{box.left, box.top}, std::pair{box.left, box.bottom},
                                 std::pair{box.right, box.top}, std::pair{box.right, box.bottom}})
        frame.call(fn_draw_sprite_ext, marker, 0, cx, cy, 1, 1, 0, kWhite, markerAlpha);
    frame.line(90);
    // The preview covers a tenth of the remaining distance per call: 80 px away it moves 8 px,
    // then 7.2. Only the drawing lags; the fit test and placement use sx and sy.
    Var(self, v_editorLerpX) = frame.call(fn_lerp, Var(self, v_editorLerpX).get(), sx, 0.1);
    Var(self, v_editorLerpY) = frame.call(fn_lerp, Var(self, v_editorLerpY).get(), sy, 0.1);
    // A red tint marks a selection with no scan data, which Place would refuse.
    if (hasSprite)
        frame.call(fn_draw_sprite_ext, sprite, 0, Var(self, v_editorLerpX).get(), Var(self, v_editorLerpY).get(), 1, 1,
                   0, ScanDone_Get(select) == CValue(0) ? kRed : kWhite,
                   CValue(0.8) + CValue(0.4) * Global(gv_blink).get());
    frame.line(100);
    // An open dialog still gets the cursor drawn but stops input here, so a pending placement
    // waits until it closes.
    if (Global(gv_dialog) != "") return frame.ret();
    const bool press = PadPressed(frame);
    if (Var(self, v_editCooldown).get() == CValue(0) && Var(self, v_createBlock).get() == CValue(0)) {
        if (frame.call(fn_mouse_check_button_pressed, 1).truth() || frame.call(fn_keyboard_check_pressed, 17).truth() ||
            press) {
            // The fit is decided at the click; Place does not test it again.
            if (placeable) {
                Var(self, v_createBlock) = 1;
                Var(self, v_editCooldown) = 20;
                Var(self, v_createBlockX) = sx;
                Var(self, v_createBlockY) = sy;
                frame.call(fn_scr_sfx, kSoundAccept);
            } else {
                frame.call(fn_scr_sfx, kSoundRefuse);
            }
        }
    } else if (Var(self, v_createBlock).get() > CValue(0)) {
        // Reached on the call after the click, since createBlock is then 1. Place sets the
        // cooldown back to 20, so the next press counts 20 calls after that.
        Place(frame, self);
    }
    frame.line(130);
    // Allows one eraser at a time, made at the unsnapped cursor.
    if (Global(gv_move_block).get() > CValue(0) && !frame.call(fn_instance_exists, kEraser).truth())
        frame.call(fn_scr_create_depth, px, py, 0, kEraser);
    return frame.ret();
}

GameScript g_script("scr_editor", &ScrEditor);

}  // namespace
