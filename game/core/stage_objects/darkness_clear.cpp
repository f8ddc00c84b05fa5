// The stage-entry overlay's clear of its room-sized surface, made over the part the view reads.
#include "game/core/stage_objects/darkness_clear.h"

#include "game/builtin_names.h"
#include "game/core/game_code.h"

namespace {

bool g_darknessViewClearOn = true;
uint64_t g_darknessViewClears = 0;

// Texels beyond the view's rectangle a draw of the surface at scale 1 can
// read: linear sampling reads the texel on either side of a pixel centre.
constexpr double kReadMargin = 4;
// The rectangle is drawn instead of the clear only when it covers at most
// this share of the surface.
constexpr double kMostOfSurface = 0.5;
constexpr double kBlack = 0;

}  // namespace

void darkness_clear_surface(ScriptFrame& frame, ZMObjectBase* self, const CValue& surface, bool targeted) {
    const CValue view = Builtin(self, b_view_current).get();
    // The room is drawn through this view only while views are on and it is shown.
    if (g_darknessViewClearOn && targeted && Builtin(self, b_view_enabled).get().truth() &&
        frame.call(fn_view_get_visible, view).truth()) {
        const CValue camera = frame.call(fn_view_get_camera, view);
        const double w = frame.call(fn_surface_get_width, surface).real();
        const double h = frame.call(fn_surface_get_height, surface).real();
        const double left = frame.call(fn_camera_get_view_x, camera).real() - kReadMargin;
        const double top = frame.call(fn_camera_get_view_y, camera).real() - kReadMargin;
        const double right = left + frame.call(fn_camera_get_view_width, camera).real() + 2 * kReadMargin;
        const double bottom = top + frame.call(fn_camera_get_view_height, camera).real() + 2 * kReadMargin;
        const bool upright = frame.call(fn_camera_get_view_angle, camera).real() == 0;
        if (upright && camera.real() >= 0 && right > left && bottom > top &&
            (right - left) * (bottom - top) <= kMostOfSurface * w * h) {
            // Opaque black written as it is: the bytes the clear stores.
            frame.call(fn_gpu_push_state);
            frame.call(fn_gpu_set_blendenable, false);
            frame.call(fn_gpu_set_alphatestenable, false);
            frame.call(fn_gpu_set_fog, false, kBlack, 0, 1);
            frame.call(fn_gpu_set_colourwriteenable, true, true, true, true);
            const CValue colour = frame.call(fn_draw_get_colour);
            const CValue alpha = frame.call(fn_draw_get_alpha);
            frame.call(fn_draw_set_colour, kBlack);
            frame.call(fn_draw_set_alpha, 1);
            frame.call(fn_draw_rectangle, left, top, right, bottom, false);
            frame.call(fn_draw_set_colour, colour);
            frame.call(fn_draw_set_alpha, alpha);
            frame.call(fn_gpu_pop_state);
            ++g_darknessViewClears;
            return;
        }
    }
    frame.call(fn_draw_clear_alpha, kBlack, 1);
}

void darkness_set_view_clear(bool on) { g_darknessViewClearOn = on; }

uint64_t darkness_view_clears() { return g_darknessViewClears; }
