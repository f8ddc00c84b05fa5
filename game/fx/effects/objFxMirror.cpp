// objFxMirror: a reflecting floor. Each frame it copies the strip of the
// picture drawn so far just above its line and draws it flipped below the
// line, fading in and out as the strip, the player and the view's limits
// allow. The strip is copied at the application surface's own scale, so the
// reflection matches the picture at any window size.
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Draws a floor reflection by copying a 384 by 128 strip of the application surface into a surface
// of its own and drawing that upside down under the mirror's line. Draw first settles whether the
// mirror should exist or show, then moves the alpha, and only then touches the surface, which it
// creates when needed and frees when the reflection is invisible. Positions are in room units,
// while the copy works in surface pixels, with PictureScale linking the two. Destroy and RoomEnd
// free the surface too.
GameVariable v_surfHeight("_surfHeight");
GameVariable v_surfWidth("_surfWidth");
GameVariable v_surfY("_surfY");
GameVariable v_surfX("_surfX");
GameVariable v_playerToViewY("_playerToViewY");

constexpr int kMenuRoom = 5;
constexpr int kCloneLabsRoom = 71;

// An element of an array value, 0 where there is none.
CValue ItemOrZero(const CValue& array, const CValue& index) {
    // Returning 0 for a non-array lets calls be nested: a missing row comes back as 0, and the
    // outer lookup then gives 0 as well.
    if (!array.isArray()) return 0;
    const double i = index.real();
    if (!(i >= 0 && i < array.length())) return 0;
    return array[int32_t(i)];
}

// Application-surface pixels per room pixel across the view; 1 without a view width.
double PictureScale(ScriptFrame& frame, ZMObjectBase* self) {
    const double viewWidth = Global(gv_view_w).get().real();
    const CValue app = Builtin(self, b_application_surface).get();
    if (!(viewWidth > 0) || !frame.call(fn_surface_exists, app).truth()) return 1;
    // An application surface 768 pixels wide showing a view of 384 gives 2.
    const double scale = frame.call(fn_surface_get_width, app).real() / viewWidth;
    return scale > 0 ? scale : 1;
}

// Frees the mirror's surface when it has one; true when it did.
bool FreeSurface(ScriptFrame& frame, ZMObjectBase* self) {
    // Whether there is a surface is asked of surface_exists, not read from the stored number,
    // which stays in tempSurf after the free.
    const CValue surface = Var(self, v_tempSurf).get();
    if (!frame.call(fn_surface_exists, surface).truth()) return false;
    frame.call(fn_surface_free, surface);
    return true;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objFxMirror_Create_0, self, other);
    frame.line(1);
    Var(self, v_surfHeight) = 128;
    Var(self, v_surfWidth) = 384;
    Var(self, v_surfY) = Builtin(self, b_y).get();
    Var(self, v_reflectionAlpha) = 0;
    Var(self, v_reflectionAlphaSet) = 0.4;
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(kMenuRoom) || room == CValue(kCloneLabsRoom)) Var(self, v_reflectionAlphaSet) = 0.2;
    frame.line(2);
    Var(self, v_playerToViewY) =
        Var(self, v_surfY).get() - Global(gv_view_y).get() - Var(self, v_surfHeight).get();
    // No surface yet; Draw makes one when the reflection first becomes visible.
    Var(self, v_tempSurf) = -1;
    Var(self, v_iScale) = 1;
    Var(self, v_iScaleMax) = 1.2;
    Var(self, v_iScaleMin) = 0.9;
    Var(self, v_iScaleSet) = 0;
    Var(self, v_iScaleInc) = 0.001;
    Var(self, v_unlockid) = 0;
    Var(self, v_xCutL) = 0;
    Var(self, v_xCutR) = 0;
    Var(self, v_xCutTolerance) = 32;
    frame.line(3);
    // Without an application surface there is no picture to copy, so the mirror removes itself.
    if (!frame.call(fn_application_surface_is_enabled).truth()) frame.call(fn_instance_destroy);
}

// Swings iScale between about 0.9 and 1.2 by 0.001 per call, so one full sweep takes about 300
// calls. iScaleSet holds the direction, 0 growing and 1 shrinking, and flips when a limit is
// reached.
void Stretch(ZMObjectBase* self) {
    const CValue scale = Var(self, v_iScale).get();
    const CValue inc = Var(self, v_iScaleInc).get();
    if (Var(self, v_iScaleSet).get() == CValue(0)) {
        if (scale < Var(self, v_iScaleMax).get())
            Var(self, v_iScale) = scale + inc;
        else
            Var(self, v_iScaleSet) = 1;
    } else {
        if (scale > Var(self, v_iScaleMin).get())
            Var(self, v_iScale) = scale - inc;
        else
            Var(self, v_iScaleSet) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objFxMirror_Draw_0, self, other);
    frame.line(1);
    const CValue unlockid = Var(self, v_unlockid).get();
    // An unlockid of 0 means the mirror is tied to no unlock; otherwise it goes once the current
    // stage's entry for that id is above 0.
    if (unlockid != CValue(0) &&
        ItemOrZero(ItemOrZero(Global(gv_stage_unlock).get(), Global(gv_stage_id).get()), unlockid) > CValue(0)) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(2);
    // While one of these screens is open, nothing is drawn and the alpha and the surface stay as
    // they are.
    if (Global(gv_inventory).get() + Global(gv_pause).get() + Global(gv_store_open).get() != CValue(0)) return;
    frame.line(3);
    const CValue y = Builtin(self, b_y).get();
    Var(self, v_surfHeight) = 128;
    Var(self, v_surfWidth) = 384;
    Var(self, v_surfY) = y;
    Var(self, v_surfX) = Global(gv_view_x).get();
    // The strip's top edge measured from the top of the view: a line at y 300 with the view at 100
    // gives 72.
    Var(self, v_playerToViewY) = y - Global(gv_view_y).get() - Var(self, v_surfHeight).get();
    CValue offset = 0;
    frame.line(4);
    bool cut = false;
    const CValue tolerance = Var(self, v_xCutTolerance).get();
    // A cut of 0 means no limit on that side. With xCutR 1000 and tolerance 32, the reflection
    // hides once the view's right edge passes 1032.
    if (Var(self, v_xCutR).get() != CValue(0) && Global(gv_view_xw).get() > Var(self, v_xCutR).get() + tolerance)
        cut = true;
    if (Var(self, v_xCutL).get() != CValue(0) && Global(gv_view_x).get() < Var(self, v_xCutL).get() - tolerance)
        cut = true;
    frame.line(5);
    const bool menu = Builtin(self, b_room).get() == CValue(kMenuRoom);
    // Hides when the strip would begin above the view, where there is no picture to copy, or when
    // the player is below the line.
    bool hide = y - CValue(128) < Global(gv_view_y).get() || Global(gv_playery).get() > y;
    if (cut && !menu) hide = true;
    frame.line(6);
    if (hide) {
        // At 0.02 per draw, a reflection at 0.4 is gone in about 20 draws.
        if (Var(self, v_reflectionAlpha).get() > CValue(0)) Var(self, v_reflectionAlpha) -= 0.02;
    } else if (Var(self, v_reflectionAlpha).get() < Var(self, v_reflectionAlphaSet).get()) {
        Var(self, v_reflectionAlpha) += 0.02;
    }
    frame.line(7);
    const bool focus = Global(gv_console).get() > CValue(0) || frame.call(fn_window_has_focus).truth();
    frame.line(8);
    if (Var(self, v_reflectionAlpha).get() > CValue(0) && focus) {
        // A flipped surface extends upward from its draw position, so a stretched one has to start
        // lower to keep its upper edge on the line. At iScale 1.2 it is 153.6 high, and the offset
        // of 25.6 makes up the difference from 128.
        if (menu) offset = (Var(self, v_iScale).get() - CValue(1)) * Var(self, v_surfHeight).get();
        const double scale = PictureScale(frame, self);
        // Rounded because surface widths are whole pixels: at scale 1.3 the width is 499.2, which
        // would never match below, and the surface would be rebuilt again and again.
        const double width = std::round(Var(self, v_surfWidth).get().real() * scale);
        const double height = std::round(Var(self, v_surfHeight).get().real() * scale);
        const CValue surface = Var(self, v_tempSurf).get();
        // A different width means the picture scale has changed; freeing the surface sends this
        // draw to the branch that makes a new one.
        if (frame.call(fn_surface_exists, surface).truth() &&
            frame.call(fn_surface_get_width, surface) != CValue(width))
            frame.call(fn_surface_free, surface);
        frame.line(10);
        if (frame.call(fn_surface_exists, surface).truth()) {
            // The source row is converted to surface pixels: 72 at scale 2 is row 144.
            frame.call(fn_surface_copy_part, surface, 0, 0, Builtin(self, b_application_surface).get(), 0,
                       std::round(Var(self, v_playerToViewY).get().real() * scale), width, height);
            frame.line(11);
            // Dividing by scale brings the copy back to room units, and the negative vertical
            // scale flips it.
            frame.call(fn_draw_surface_ext, surface, Var(self, v_surfX).get(),
                       Var(self, v_surfY).get() + Var(self, v_surfHeight).get() + offset, 1 / scale,
                       -Var(self, v_iScale).get() / CValue(scale), 0, 16777215, Var(self, v_reflectionAlpha).get());
        } else {
            // Surfaces can be lost at any time, so a missing one is remade here; the reflection is
            // drawn again from the next draw on.
            frame.line(13);
            frame.call(fn_scr_debug_message, "SURFACE RE-CREATED");
            Var(self, v_tempSurf) = frame.call(fn_surface_create, width, height);
        }
        frame.line(15);
        if (menu) Stretch(self);
    } else {
        frame.line(18);
        if (FreeSurface(frame, self)) frame.call(fn_scr_debug_message, "MIRROR SURFACE DESTROYED");
    }
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objFxMirror_Destroy_0, self, other);
    frame.line(1);
    // A surface is not released along with the instance that made it, so it is freed here.
    if (FreeSurface(frame, self)) frame.call(fn_scr_debug_message, "MIRROR SURFACE DESTROYED");
}

void RoomEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objFxMirror_Other_5, self, other);
    frame.line(1);
    // Leaving a room does not run the Destroy event, so the surface needs this second way out.
    FreeSurface(frame, self);
}

GameEvent g_create("objFxMirror", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objFxMirror", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("objFxMirror", EVENT_DESTROY, 0, &Destroy);
GameEvent g_room_end("objFxMirror", EVENT_OTHER, EVENT_OTHER_ROOM_END, &RoomEnd);

}  // namespace
