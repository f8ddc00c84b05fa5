// obj_uls_light: a shadow-casting light. Each frame it redraws its own
// surface, centred on itself, with its light shape and the shadows of every
// caster cut out; the controller adds the surface into the light composite.
// Without an active controller at creation it becomes a plain sprite light.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/composite_reach.h"
#include "game/fx/lighting/folder_names.h"
#include "game/fx/lighting/surface_target.h"
#include "game/fx/lighting/unlock_flag.h"

namespace {

// The side of the light's square surface for a radius.
CValue SurfaceSide(const CValue& radius) { return radius * CValue(2) * CValue(1.25); }

// Returns 0 whenever drawShadows is 0, even with a controller in the room, so callers refresh
// drawShadows first, as Create and Step do. The result decides whether the light renders at all:
// Draw returns at once unless it is above 0.
CValue ControllerFound(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_drawShadows).get() == CValue(0)) return 0;
    return frame.call(fn_instance_exists, obj::light_controller);
}

void PreCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_light_PreCreate_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    Var(self, v_light_initial_radius) = 128;
    Var(self, v_light_animation) = true;
}

// The choice between the two kinds of light is made once, here: a controller must already exist,
// and a light replaced by a sprite does not come back if one appears later.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_light_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_createdOld) = 0;
    Var(self, v_drawShadows) = Global(gv_fx_shadows).get();
    // Nothing made yet: clean-up frees only what was made.
    Var(self, v_VertexFormat) = -1;
    Var(self, v_VBuffer) = -1;
    Var(self, v_light_surf) = -1;
    frame.line(2);
    Var(self, v_hasController) = ControllerFound(frame, self);
    frame.line(3);
    if (Var(self, v_hasController).get() > CValue(0)) {
        if (DebugLog_On()) frame.call(fn_scr_debug_message, "(=) ULS LIGHT INIT");
        frame.line(4);
        // Position, then colour: the vertices that scr_castshadow appends must follow this order.
        frame.call(fn_vertex_format_begin);
        frame.call(fn_vertex_format_add_position);
        frame.call(fn_vertex_format_add_color);
        Var(self, v_VertexFormat) = frame.call(fn_vertex_format_end);
        Var(self, v_VBuffer) = frame.call(fn_vertex_create_buffer);
        frame.line(5);
        Var(self, v_image_initial_alpha) = Builtin(self, b_image_alpha).get();
        Var(self, v_light_radius) = Var(self, v_light_initial_radius).get();
        frame.line(6);
        // Sized from the preset radius before the sprite is looked at: 128 gives a side of 320. A
        // sprite that makes the radius larger is met in Draw, which replaces a surface that is too
        // small.
        const CValue side = SurfaceSide(Var(self, v_light_radius).get());
        Var(self, v_light_surf) = frame.call(fn_surface_create, side, side);
        frame.line(7);
        const CValue sprite = Builtin(self, b_sprite_index).get();
        if (sprite != CValue(-1)) {
            const CValue h = frame.call(fn_sprite_get_height, sprite) * Builtin(self, b_image_yscale).get();
            const CValue w = frame.call(fn_sprite_get_width, sprite) * Builtin(self, b_image_xscale).get();
            // The longer scaled side becomes the radius, so a 400 by 200 sprite at scale 0.5 gives
            // 200.
            Var(self, v_light_initial_radius) = h > w ? h : w;
            Var(self, v_light_radius) = Var(self, v_light_initial_radius).get();
        }
        frame.line(8);
        Var(self, v_Visible) = true;
        // Keeps the starting x, from which Step places the light in rm_saveslot.
        Var(self, v_xx) = Builtin(self, b_x).get();
        Builtin(self, b_depth) = 0;
        // room_speed steps make one second, so alarm 0 is due a second after creation.
        Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
        return;
    }
    frame.line(10);
    if (Var(self, v_createdOld).get() != CValue(0)) return;
    if (DebugLog_On()) frame.call(fn_scr_debug_message, "(=) ULS LIGHT SKIP");
    frame.line(11);
    // A radius of 80 means scale 1, so the default 128 gives 1.6.
    const CValue scale = Var(self, v_light_initial_radius).get() / CValue(80);
    const CValue alpha = Builtin(self, b_image_alpha).get();
    frame.line(12);
    frame.call(fn_scr_light_create_ext, spr::light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), scale, scale,
               Builtin(self, b_image_blend).get(), 0, alpha, alpha, alpha, 0);
    frame.line(13);
    if (DebugLog_On()) {
        CValue text = "*** LIGHT DESTROYED AND REPLACED AT ";
        text += frame.call(fn_string, Builtin(self, b_x).get());
        text += " ";
        text += frame.call(fn_string, Builtin(self, b_y).get());
        frame.call(fn_scr_debug_message, text);
    }
    frame.line(14);
    // The instance lives on until the event is over, so createdOld can still be set; CleanUp then
    // finds -1 in all three handles and frees nothing.
    frame.call(fn_instance_destroy);
    Var(self, v_createdOld) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_light_Step_0, self, other);
    frame.line(1);
    // Read again each step, so turning shadows off clears hasController and Draw stops rendering.
    Var(self, v_drawShadows) = Global(gv_fx_shadows).get();
    Var(self, v_hasController) = ControllerFound(frame, self);
    frame.line(2);
    // The offset is taken from the kept xx, not from x, so it does not add up over steps: slot 1
    // stands at xx and slot 3 at xx + 160.
    if (Var(self, v_hasController).get() > CValue(0) && Builtin(self, b_room).get() == CValue(rm::rm_saveslot))
        Builtin(self, b_x) = Var(self, v_xx).get() + (Global(gv_saveslot).get() - CValue(1)) * CValue(80);
}

// Appends the shadows of every caster edge that faces away from the light's
// side test to the light's vertex buffer.
void CastShadows(ScriptFrame& frame, ZMObjectBase* self, const CValue& buffer, const CValue& half) {
    const CValue lx = Builtin(self, b_x).get();
    const CValue ly = Builtin(self, b_y).get();
    for (ZMObjectBase* caster : frame.with(obj::obj_uls_collider)) {
        const CValue corners = Var(caster, v_corners).get();
        // The caster's z_height is passed on as the shadow's strength; obj_uls_collider presets it
        // to 1.
        const CValue alpha = Var(caster, v_z_height).get();
        const int32_t m = corners.length();
        for (int32_t j = 0; j < m; ++j) {
            const CValue p = corners[j];
            // The modulo closes the outline: with four corners the last edge runs from corner 3
            // back to corner 0.
            const CValue q = corners[(j + 1) % m];
            const CValue px = p[0], py = p[1], qx = q[0], qy = q[1];
            if (!frame.call(fn_scr_signtest, px, py, qx, qy, lx, ly).truth())
                frame.call(fn_scr_castshadow, buffer, half, px, py, qx, qy, lx, ly, alpha);
        }
    }
}

// Whether the light cuts casters' shadows out of its surface.
bool CastsShadows(ScriptFrame& frame, ZMObjectBase* self) {
    return Var(self, v_drawShadows).get() > CValue(0) && frame.call(fn_instance_exists, obj::obj_uls_collider).truth();
}

// Clears the light's surface, draws its shape (its sprite scaled to the
// radius, or a soft disc) and cuts out the casters' shadows.
void RenderLight(ScriptFrame& frame, ZMObjectBase* self, const CValue& surface) {
    frame.call(fn_draw_clear_alpha, 0, 0);
    const CValue cx = frame.call(fn_surface_get_width, surface) * CValue(0.5);
    const CValue cy = frame.call(fn_surface_get_height, surface) * CValue(0.5);
    frame.line(7);
    const CValue sprite = Builtin(self, b_sprite_index).get();
    if (sprite != CValue(-1)) {
        const CValue h = frame.call(fn_sprite_get_height, sprite);
        const CValue w = frame.call(fn_sprite_get_width, sprite);
        // Scales the sprite so that its longer side equals the radius: 100 by 50 at radius 200
        // gives 2. The raw size is right here because Create has already worked the image scale
        // into the radius.
        const CValue s = Var(self, v_light_radius).get() / (h > w ? h : w);
        frame.call(fn_draw_sprite_ext, sprite, Builtin(self, b_image_index).get(), cx, cy, s, s,
                   Builtin(self, b_image_angle).get(), 16777215, 1);
    } else {
        // White fades to black at the rim, and black adds nothing when the controller sums the
        // surfaces.
        frame.call(fn_draw_circle_color, cx, cy, Var(self, v_light_radius).get(), 16777215, 0, false);
    }
    frame.line(8);
    if (CastsShadows(frame, self)) {
        const CValue buffer = Var(self, v_VBuffer).get();
        // Mode 3 subtracts the shadows from the shape already drawn, so the shape has to come
        // first.
        frame.call(fn_gpu_set_blendmode, 3);
        frame.call(fn_vertex_begin, buffer, Var(self, v_VertexFormat).get());
        // Has to run between vertex_begin and vertex_end. cx is half the side, and as the surface
        // is square it serves for both axes.
        CastShadows(frame, self, buffer, cx);
        frame.call(fn_vertex_end, buffer);
        // 4 is a triangle list and -1 means no texture.
        frame.call(fn_vertex_submit, buffer, 4, -1);
        frame.call(fn_gpu_set_blendmode, 0);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_light_Draw_0, self, other);
    if (!(Var(self, v_hasController).get() > CValue(0))) return;
    frame.line(1);
    // The margin is twice the radius while a surface made for that radius reaches 1.25 radii from
    // the centre, so a light just outside the view still renders: at radius 128 that is 256
    // against 160.
    CValue r2 = Var(self, v_light_radius).get() * CValue(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (x < Global(gv_view_x).get() - r2 || x > Global(gv_view_xw).get() + r2 || y < Global(gv_view_y).get() - r2 ||
        y > Global(gv_view_yh).get() + r2)
        return;
    frame.line(2);
    // An unlockid of 0 means no condition; otherwise the light is rendered only while its flag is
    // above 0.
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0) && !(lighting_unlock_flag(unlockid) > CValue(0))) return;
    frame.line(3);
    bool inside = false;
    // -4 is noone: no caster covers the light's centre. Otherwise the first controller's
    // disable_inside decides, and with no controller the light counts as outside.
    if (frame.call(fn_instance_position, x, y, obj::obj_uls_collider) != CValue(-4)) {
        for (ZMObjectBase* controller : frame.with(obj::light_controller)) {
            inside = Var(controller, v_disable_inside).get().truth();
            break;
        }
    }
    // The controller's DrawEnd reads this flag, so it must be stored before the return below.
    Var(self, v_Visible) = !inside;
    frame.line(4);
    if (!Var(self, v_Visible).get().truth()) return;
    frame.line(5);
    r2 = Var(self, v_light_radius).get() * CValue(2);
    CValue surface = Var(self, v_light_surf).get();
    const bool exists = frame.call(fn_surface_exists, surface).truth();
    // A light grown past its surface gets a larger one, so its shape is not clipped.
    if (!exists || frame.call(fn_surface_get_width, surface) < SurfaceSide(Var(self, v_light_radius).get())) {
        // The old surface is freed before its handle is overwritten, or its memory would leak.
        if (exists) frame.call(fn_surface_free, surface);
        const CValue side = r2 * CValue(1.25);
        surface = frame.call(fn_surface_create, side, side);
        Var(self, v_light_surf) = surface;
    }
    frame.line(6);
    lighting_draw_into(frame, surface, [&] {
        // Only the controller's composite reads the surface, later in this
        // frame: one that lands wholly outside every composite keeps what it
        // holds, and the blend mode is left as its drawing leaves it.
        if (lighting_surface_reaches_composite(frame, self, surface))
            RenderLight(frame, self, surface);
        else if (CastsShadows(frame, self))
            frame.call(fn_gpu_set_blendmode, 0);
    });
}

// The format and the buffer are tested against -1, their value when never made; the surface is
// checked with surface_exists, because it can also be lost after it was made.
void CleanUp(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_light_CleanUp_0, self, other);
    frame.line(1);
    if (Var(self, v_VertexFormat).get() != CValue(-1)) frame.call(fn_vertex_format_delete, Var(self, v_VertexFormat).get());
    if (Var(self, v_VBuffer).get() != CValue(-1)) frame.call(fn_vertex_delete_buffer, Var(self, v_VBuffer).get());
    const CValue surface = Var(self, v_light_surf).get();
    if (frame.call(fn_surface_exists, surface).truth()) frame.call(fn_surface_free, surface);
}

GameEvent g_pre_create("obj_uls_light", EVENT_PRE_CREATE, 0, &PreCreate);
GameEvent g_create("obj_uls_light", EVENT_CREATE, 0, &Create);
GameEvent g_step("obj_uls_light", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("obj_uls_light", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_clean_up("obj_uls_light", EVENT_CLEANUP, 0, &CleanUp);

}  // namespace
