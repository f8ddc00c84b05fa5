// obj_uls_controller: the light composite of a lit room. It makes the two
// renderers, emits the light dust, and at the end of every draw pass adds
// the lights' surfaces into the composite, blurs it and masks the dust with
// it. With shadows off at room start, or without a compiled shadow shader, it
// lays a flat colour layer instead and removes itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"
#include "game/fx/lighting/surface_target.h"

namespace {

// Gathers the lights of the room into one surface per frame. Create prepares shader handles,
// colours and the particle system; Step feeds dust into that system; DrawEnd takes the surfaces
// the lights filled in their own Draw, adds them into surf_final_light, and uses that result for
// the blur and for the dust in surf_particles. iDeactivate is shared by Step, DrawEnd and Destroy
// and stops them when it is not 0. Surfaces begin at -1 and are made on first use, and CleanUp
// frees them with the particle system.
constexpr double kChannel = 0.003921568;

void PreCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_controller_PreCreate_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    Var(self, v_light_depth) = 0;
    Var(self, v_shadow_depth) = 0;
    Var(self, v_particle_layer) = true;
    // A blur needs an intensity above 0 and blufOff at 0; Create sets blufOff to 1, so raising
    // this value alone does not blur.
    Var(self, v_blur_effect_intensity) = 0;
    Var(self, v_disable_inside) = false;
}

// Shadows off at room start: a flat layer of the shadow colour, never darker
// than value 128.
void Deactivate(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    const double alphaFactor = 0.8;
    CValue colour = Builtin(self, b_image_blend).get();
    CValue value = frame.call(fn_color_get_value, colour);
    const CValue hue = frame.call(fn_color_get_hue, colour);
    const CValue saturation = frame.call(fn_color_get_saturation, colour);
    frame.line(21);
    if (value < CValue(128)) {
        // Captures by reference, so the second call below prints the raised value and the rebuilt
        // colour, while hue and saturation stay as first read.
        auto report = [&](const char* prefix) {
            if (!DebugLog_On()) return;
            CValue text = prefix;
            text += frame.call(fn_string, colour);
            text += " HSV: ";
            text += frame.call(fn_string, hue);
            text += " ";
            text += frame.call(fn_string, saturation);
            text += " ";
            text += frame.call(fn_string, value);
            text += " ALPHA: ";
            text += frame.call(fn_string, alphaFactor);
            frame.call(fn_scr_debug_message, text);
        };
        report("(=) COLOR FX SURFACE COLOR TOO DARK COLOR: ");
        // Raising the value alone keeps the tint: a colour of value 64 comes back at 128 with the
        // same hue and saturation.
        value = 128;
        colour = frame.call(fn_make_color_hsv, hue, saturation, value);
        report("(=) COLOR FX SURFACE RECREATED COLOR: ");
    }
    frame.line(22);
    if (DebugLog_On()) frame.call(fn_scr_debug_message, "*** REPLACING ULS SYSTEM START!!!");
    frame.line(23);
    const CValue layer = frame.call(fn_layer_create, 1, "fxColor");
    const CValue background = frame.call(fn_layer_background_create, layer, -4);
    // The strength comes from array_shadow_color, because Create has already moved image_alpha
    // into it and reset image_alpha to 1; an alpha of 0.5 gives 0.4 here. The layer belongs to the
    // room, so it stays when the controller is destroyed.
    frame.call(fn_layer_background_alpha, background, Var(self, v_array_shadow_color)[3] * CValue(alphaFactor));
    frame.call(fn_layer_background_blend, background, colour);
    frame.line(24);
    if (DebugLog_On()) frame.call(fn_scr_debug_message, "*** REPLACING ULS SYSTEM DONE!!!");
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_controller_Create_0, self, other);
    frame.line(1);
    Var(self, v_iDeactivate) = Global(gv_fx_shadows).get() == CValue(0) ? 1 : 0;
    // Without a compiled shadow-colour shader (a device that cannot run it, or
    // none) the system cannot draw: the room takes the flat colour layer.
    if (!frame.call(fn_shader_is_compiled, shd::shd_4).truth()) {
        if (DebugLog_On()) frame.call(fn_scr_debug_message, "*** ULS SHADOW SHADER NOT COMPILED!!!");
        Var(self, v_iDeactivate) = 1;
    }
    frame.line(2);
    Var(self, v_blufOff) = 1;
    Var(self, v_particleOff) = 0;
    Var(self, v_zMod) = 1;
    frame.line(3);
    frame.call(fn_draw_set_circle_precision, 128);
    frame.line(4);
    // -1 is no surface, so EnsureSurface makes these on first use and CleanUp passes over those
    // never made.
    Var(self, v_surf_final_light) = -1;
    Var(self, v_surf_particles) = -1;
    Var(self, v_final_light_alpha) = 0.95;
    frame.line(5);
    Var(self, v_uni_sh_color) = frame.call(fn_shader_get_uniform, shd::shd_4, "shadow_color");
    frame.line(6);
    CValue shadow = frame.call(fn_array_create, 4, 0);
    shadow[3] = Builtin(self, b_image_alpha).get();
    const CValue blend = Builtin(self, b_image_blend).get();
    // kChannel is about 1/255 and maps a channel of 0 to 255 onto 0 to 1 for the shader; 128 gives
    // 0.502.
    shadow[0] = frame.call(fn_colour_get_red, blend) * CValue(kChannel);
    shadow[1] = frame.call(fn_colour_get_green, blend) * CValue(kChannel);
    shadow[2] = frame.call(fn_colour_get_blue, blend) * CValue(kChannel);
    Var(self, v_array_shadow_color) = shadow;
    Builtin(self, b_image_alpha) = 1;
    frame.line(7);
    Var(self, v_part_sys) = frame.call(fn_part_system_create);
    // With automatic drawing off, the dust is left for DrawEnd to draw into its own surface.
    frame.call(fn_part_system_automatic_draw, Var(self, v_part_sys).get(), false);
    frame.call(fn_scr_initialize_particle_system);
    frame.line(8);
    CValue mask = frame.call(fn_array_create, 4, 0);
    mask[3] = 1;
    Var(self, v_array_particle_mask) = mask;
    frame.line(9);
    Var(self, v_uni_v_resolution_h) = frame.call(fn_shader_get_uniform, shd::shd_0, "v_resolution");
    Var(self, v_uni_v_resolution_v) = frame.call(fn_shader_get_uniform, shd::shd_2, "v_resolution");
    Var(self, v_uni_v_blur_intensity_h) = frame.call(fn_shader_get_uniform, shd::shd_0, "v_blur_intensity");
    Var(self, v_uni_v_blur_intensity_v) = frame.call(fn_shader_get_uniform, shd::shd_2, "v_blur_intensity");
    frame.line(10);
    Var(self, v_surf_aux_blur) = -1;
    frame.line(11);
    // This test waits until here because Deactivate reads array_shadow_color and CleanUp destroys
    // part_sys, so both must exist. instance_destroy does not end the running event, so the return
    // is what keeps the renderers from being made; Destroy then has none to remove.
    if (Var(self, v_iDeactivate).get() > CValue(0)) {
        Deactivate(frame, self);
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(12);
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    frame.call(fn_instance_create_depth, x, y, Var(self, v_light_depth).get(), obj::obj_uls_light_renderer);
    frame.call(fn_instance_create_depth, x, y, Var(self, v_shadow_depth).get(), obj::obj_uls_shadow_renderer);
}

// Emits two or three dust particles per step at one random point in the upper three quarters of
// the view. With a view at (100, 50) of 320 by 180, the point lies between x 100 and 420 and
// between y 50 and 185.
void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_controller_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_iDeactivate).get() != CValue(0) || !Var(self, v_surf_particles).get().truth()) return;
    frame.line(2);
    CValue left, top, width, height;
    if (Var(self, v_zMod).get() != CValue(0)) {
        left = Global(gv_view_x).get();
        top = Global(gv_view_y).get();
        width = Global(gv_setview_w).get();
        height = Global(gv_setview_h).get();
    } else {
        const CValue camera = frame.call(fn_view_get_camera, Builtin(self, b_view_current).get());
        left = frame.call(fn_camera_get_view_x, camera);
        top = frame.call(fn_camera_get_view_y, camera);
        width = frame.call(fn_camera_get_view_width, camera);
        height = frame.call(fn_camera_get_view_height, camera);
    }
    frame.line(3);
    frame.call(fn_part_particles_create, Var(self, v_part_sys).get(), left + frame.call(fn_random, width),
               top + frame.call(fn_random, height * CValue(0.75)), Var(self, v_part_dust_light).get(),
               frame.call(fn_choose, 2, 3));
}

// The surface in a variable, made again at the given size when it was lost.
CValue EnsureSurface(ScriptFrame& frame, ZMObjectBase* self, const NameSlot& slot, const CValue& w, const CValue& h) {
    // A surface can be lost at any time, so callers ask again each frame. The size counts only on
    // creation: a surface that still exists is returned as it is, whatever w and h say.
    if (!frame.call(fn_surface_exists, Var(self, slot).get()).truth())
        Var(self, slot) = frame.call(fn_surface_create, w, h);
    return Var(self, slot).get();
}

// Draw End runs after the instances' normal Draw events, so the lights have had their turn to
// render. The order of the stages is fixed: blur and dust both read the finished composite.
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_controller_Draw_73, self, other);
    frame.line(1);
    // Worked out anew each frame, so a change of the setting takes hold while the room runs: 1
    // gives 0 and draws, 0 gives 1 and also halts Step.
    Var(self, v_iDeactivate) = CValue(1) - Global(gv_fx_shadows).get();
    if (Var(self, v_iDeactivate).get() != CValue(0)) return;
    frame.line(2);
    const CValue camera = frame.call(fn_view_get_camera, Builtin(self, b_view_current).get());
    const CValue viewX = frame.call(fn_camera_get_view_x, camera);
    const CValue viewY = frame.call(fn_camera_get_view_y, camera);
    frame.line(3);
    const CValue finalLight =
        EnsureSurface(frame, self, v_surf_final_light, Global(gv_setview_w).get(), Global(gv_setview_h).get());
    frame.line(4);
    lighting_draw_into(frame, finalLight, [&] {
        // Starts from opaque black, since the additive mode sums onto what is there: two lights of
        // 0.3 at one spot give 0.6.
        frame.call(fn_draw_clear_alpha, 0, 1);
        frame.call(fn_gpu_set_blendmode, 1);
        frame.line(5);
        for (ZMObjectBase* light : frame.with(obj::obj_uls_light)) {
            // Visible is the light's own result from its Draw, false inside a caster when
            // disable_inside is set; visible is the built-in switch, which obj_light_lamp uses to
            // go dark. Both must be on.
            if (!Var(light, v_Visible).get().truth() || !Builtin(light, b_visible).get().truth()) continue;
            const CValue surface = Var(light, v_light_surf).get();
            if (!frame.call(fn_surface_exists, surface).truth()) continue;
            // Turns the light's centre in the room into the surface's left edge in the view: x 500
            // with a 320 wide surface and viewX 200 gives 500 - 160 - 200 = 140.
            const CValue lx =
                Builtin(light, b_x).get() - frame.call(fn_surface_get_width, surface) * CValue(0.5) - viewX;
            const CValue ly =
                Builtin(light, b_y).get() - frame.call(fn_surface_get_height, surface) * CValue(0.5) - viewY;
            // Lights render their shape in white, so tint and strength are applied here.
            frame.call(fn_draw_surface_ext, surface, lx, ly, 1, 1, 0, Builtin(light, b_image_blend).get(),
                       Builtin(light, b_image_alpha).get());
        }
        frame.line(6);
        frame.call(fn_gpu_set_blendmode, 0);
    });
    frame.line(7);
    const CValue intensity = Var(self, v_blur_effect_intensity).get();
    if (intensity > CValue(0) && Var(self, v_blufOff).get() == CValue(0)) {
        const CValue aux = EnsureSurface(frame, self, v_surf_aux_blur, frame.call(fn_camera_get_view_width, camera),
                                         frame.call(fn_camera_get_view_height, camera));
        const CValue w = frame.call(fn_surface_get_width, finalLight);
        const CValue h = frame.call(fn_surface_get_height, finalLight);
        // The blur goes from finalLight to aux and back, one shader per pass, because a surface
        // cannot be read while it is being drawn into.
        lighting_draw_into(frame, aux, [&] {
            frame.call(fn_shader_set, shd::shd_0);
            frame.call(fn_shader_set_uniform_f, Var(self, v_uni_v_resolution_h).get(), w, h);
            frame.call(fn_shader_set_uniform_f, Var(self, v_uni_v_blur_intensity_h).get(), intensity);
            frame.call(fn_draw_surface, finalLight, 0, 0);
            frame.call(fn_shader_reset);
        });
        lighting_draw_into(frame, finalLight, [&] {
            frame.call(fn_shader_set, shd::shd_2);
            frame.call(fn_shader_set_uniform_f, Var(self, v_uni_v_resolution_v).get(), w, h);
            frame.call(fn_shader_set_uniform_f, Var(self, v_uni_v_blur_intensity_v).get(), intensity);
            frame.call(fn_draw_surface, aux, 0, 0);
            frame.call(fn_shader_reset);
        });
    }
    frame.line(8);
    if (Var(self, v_particle_layer).get().truth() && Var(self, v_particleOff).get() == CValue(0)) {
        const CValue particles =
            EnsureSurface(frame, self, v_surf_particles, frame.call(fn_camera_get_view_width, camera),
                          frame.call(fn_camera_get_view_height, camera));
        lighting_draw_into(frame, particles, [&] {
            frame.call(fn_draw_clear_alpha, 0, 0);
            // Particles live in room coordinates; shifting the system by minus the view puts one
            // at x 520 to 20 when viewX is 500.
            frame.call(fn_part_system_position, Var(self, v_part_sys).get(), -viewX, -viewY);
            frame.call(fn_part_system_drawit, Var(self, v_part_sys).get());
            // Mode 3 subtracts, so the dust has to be on the surface before finalLight is drawn
            // over it. The shader and its uniform are those looked up for the shadow colour, here
            // given array_particle_mask.
            frame.call(fn_gpu_set_blendmode, 3);
            frame.call(fn_shader_set, shd::shd_4);
            frame.call(fn_shader_set_uniform_f_array, Var(self, v_uni_sh_color).get(),
                       Var(self, v_array_particle_mask).get());
            frame.call(fn_draw_surface_ext, finalLight, 0, 0, 1, 1, 0, -1, 1);
            frame.call(fn_shader_reset);
            frame.call(fn_gpu_set_blendmode, 0);
        });
    }
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_controller_Destroy_0, self, other);
    frame.line(1);
    if (Var(self, v_iDeactivate).get() != CValue(0)) return;
    // Inside the loop instance_destroy acts on the renderer, not on the controller.
    for (ZMObjectBase* it : frame.with(obj::obj_uls_light_renderer)) {
        (void)it;
        frame.call(fn_instance_destroy);
    }
    for (ZMObjectBase* it : frame.with(obj::obj_uls_shadow_renderer)) {
        (void)it;
        frame.call(fn_instance_destroy);
    }
}

// Clean Up also runs when the room ends, where Destroy does not, so what must be freed is freed
// here. A surface is tested first, as it may never have been made or may have been lost; part_sys
// is made in Create before any early return.
void CleanUp(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_controller_CleanUp_0, self, other);
    frame.line(1);
    for (const NameSlot* slot : {&v_surf_final_light, &v_surf_particles, &v_surf_aux_blur}) {
        const CValue surface = Var(self, *slot).get();
        if (frame.call(fn_surface_exists, surface).truth()) frame.call(fn_surface_free, surface);
    }
    frame.line(2);
    frame.call(fn_part_system_destroy, Var(self, v_part_sys).get());
}

GameEvent g_pre_create("obj_uls_controller", EVENT_PRE_CREATE, 0, &PreCreate);
GameEvent g_create("obj_uls_controller", EVENT_CREATE, 0, &Create);
GameEvent g_step("obj_uls_controller", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw_end("obj_uls_controller", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);
GameEvent g_destroy("obj_uls_controller", EVENT_DESTROY, 0, &Destroy);
GameEvent g_clean_up("obj_uls_controller", EVENT_CLEANUP, 0, &CleanUp);

}  // namespace
