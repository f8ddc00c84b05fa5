// o_ui_black: the room-change fader. At room start it holds full black for
// three steps and then uncovers the room; once global.stage_end is raised it
// fades back to black, asks for the map fog save and (in a stage) the game
// save, and hands the change to global.stage_next to the controller.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"

namespace {

// Drives one sprite stretched over the room, whose image_alpha is both what is seen and how far
// the fade has come. Create sizes it and arms the instance's counters and flags; Step then picks
// its branch from global.stage_end alone, and Draw shows the alpha Step has reached. Create also
// clears that global, because it outlives the room and a value left raised would start the next
// exit at once.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_ui_black_Create_0, self, other);
    frame.line(1);
    // An 800 by 480 room gives 2.1 on both axes. These are lower bounds: an instance already
    // scaled larger keeps its size.
    const CValue minX = Builtin(self, b_room_width).get() / CValue(400) + CValue(0.1);
    const CValue minY = Builtin(self, b_room_height).get() / CValue(240) + CValue(0.1);
    frame.line(2);
    if (Builtin(self, b_image_xscale).get() < minX) Builtin(self, b_image_xscale) = minX;
    if (Builtin(self, b_image_yscale).get() < minY) Builtin(self, b_image_yscale) = minY;
    frame.line(3);
    Builtin(self, b_image_alpha) = 1;
    Builtin(self, b_x) = -16;
    Builtin(self, b_y) = -16;
    Var(self, v_saved) = 0;
    Var(self, v_mapSave) = 1;
    Global(gv_stage_end) = 0;
    Var(self, v_waitFrame) = 3;
    Var(self, v_onlyOnce) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_ui_black_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stage_end).get() == CValue(0)) {
        // Fade-in: hold, then uncover.
        frame.line(2);
        if (Var(self, v_waitFrame).get() > CValue(0)) {
            Var(self, v_waitFrame) -= 1;
            return;
        }
        frame.line(4);
        const CValue room = Builtin(self, b_room).get();
        // From alpha 1, a step of 0.01 uncovers the room in about 100 steps and 0.005 in about
        // 200.
        const double speed = room == CValue(rm::rm_menu) || room == CValue(rm::rm_credits) ? 0.005 : 0.01;
        frame.line(5);
        if (Builtin(self, b_image_alpha).get() > CValue(0)) Builtin(self, b_image_alpha) -= speed;
        return;
    }
    // Leaving.
    frame.line(8);
    // mapSave is cleared only after a controller was found, so with none present the request is
    // tried again on the next step.
    if (Global(gv_stage).get() > CValue(0) && Var(self, v_mapSave).get() > CValue(0) &&
        frame.call(fn_instance_exists, obj::o_control).truth()) {
        frame.call(fn_scr_debug_message, "STAGE END MAP FOG SAVE... ->");
        for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_saveMap) = 1;
        Var(self, v_mapSave) = 0;
    }
    frame.line(13);
    // The fade resumes from the current alpha, so an exit raised halfway through the uncovering
    // takes about 50 steps instead of 100.
    if (Builtin(self, b_image_alpha).get() < CValue(1)) {
        Builtin(self, b_image_alpha) += 0.01;
        return;
    }
    frame.line(15);
    // Steps may keep arriving at full black; onlyOnce keeps them from repeating the sound fade,
    // the save and the scr_goto call.
    if (Var(self, v_onlyOnce).get() > CValue(0)) {
        frame.line(16);
        if (frame.call(fn_audio_is_playing, Global(gv_audio).get()).truth())
            frame.call(fn_audio_sound_gain, Global(gv_audio).get(), 0, 1000);
        frame.line(17);
        // Stricter than the map request above, which accepts any stage over 0.
        if (Global(gv_stage).get() == CValue(1) && Var(self, v_saved).get() == CValue(0)) {
            frame.call(fn_scr_save);
            Var(self, v_saved) = 1;
        }
        frame.line(20);
        const CValue from = Builtin(self, b_room).get();
        const CValue to = Global(gv_stage_next).get();
        if (DebugLog_On()) {
            CValue text = "->->-> CHANGE ROOM FROM: ";
            text += frame.call(fn_string, from);
            text += " ";
            text += frame.call(fn_string, frame.call(fn_room_get_name, from));
            text += " TO: ";
            text += frame.call(fn_string, to);
            text += " ";
            text += frame.call(fn_string, frame.call(fn_room_get_name, to));
            frame.call(fn_scr_debug_message, text);
        }
        frame.line(21);
        frame.call(fn_scr_goto, Global(gv_stage_next).get());
        frame.line(22);
        Var(self, v_onlyOnce) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_ui_black_Draw_0, self, other);
    frame.line(1);
    // An object with its own Draw event gets no default drawing, so without this call the fade
    // would run unseen.
    frame.call(fn_draw_self);
}

GameEvent g_create("o_ui_black", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_ui_black", EVENT_STEP, 0, &Step);
GameEvent g_draw("o_ui_black", EVENT_DRAW, 0, &Draw);

}  // namespace
