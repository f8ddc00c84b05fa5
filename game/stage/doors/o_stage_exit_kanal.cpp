// o_stage_exit_kanal: a sewer opening with an aqua lamp. With a vertical
// scale other than 0 it hands over on contact; with scale 0 the player holds
// up in contact while the climbing overlay runs through (75 frames), and it
// hands over in the frame after. The hand-over is written on every frame of
// contact once the sewer was entered.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/folder_names.h"

namespace {

constexpr double kAqua = 16776960;
constexpr double kNoone = -4;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_kanal_Create_0, self, other);
    frame.line(1);
    Var(self, v_destination) = rm::rm_menu;
    Var(self, v_move) = 0;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Builtin(self, b_image_speed) = 0.1;
    Var(self, v_imi) = 0;
    Var(self, v_imax) = 15;
    Var(self, v_ainc) = 0;
    Var(self, v_changeRoom) = 0;
    frame.line(2);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - CValue(24), 1, kAqua);
}

void RoomEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_kanal_Other_5, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

// Contact with the player. A flat sewer (scale 0) has a box without height,
// which meets nothing: it is the line across its opening, met by a player
// whose body crosses that line.
bool TouchesPlayer(ScriptFrame& frame, ZMObjectBase* self, const CValue& yscale) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (yscale != CValue(0)) return frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    const CValue hit = frame.call(fn_collision_line, Builtin(self, b_bbox_left).get(), y,
                                  Builtin(self, b_bbox_right).get(), y, obj::o_player, false, true);
    return hit != CValue(kNoone);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_kanal_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() + Global(gv_loading).get() > CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        Var(self, v_imi) = 0;
    } else {
        frame.line(4);
        Builtin(self, b_image_speed) = 0.1;
        const CValue yscale = Builtin(self, b_image_yscale).get();
        const CValue key = yscale == CValue(1) ? Global(gv_move_down).get() : Global(gv_move_up).get();
        frame.line(6);
        if (TouchesPlayer(frame, self, yscale)) {
            if (yscale != CValue(0)) {
                Var(self, v_changeRoom) = 1;
            } else if (key > CValue(0)) {
                frame.line(9);
                if (Var(self, v_imi).get() < Var(self, v_imax).get()) {
                    Var(self, v_imi) += 0.2;
                    Var(self, v_ainc) += 0.05;
                } else {
                    Var(self, v_changeRoom) = 1;
                }
            } else {
                Var(self, v_imi) = 0;
                Var(self, v_ainc) = 0;
            }
            frame.line(15);
            if (Var(self, v_changeRoom).get() == CValue(1)) {
                Global(gv_stage_prev) = Builtin(self, b_room).get();
                Global(gv_stage_next) = Var(self, v_destination).get();
                Global(gv_stage_end) = 1;
            }
        } else {
            frame.line(20);
            Var(self, v_imi) = 0;
            Var(self, v_ainc) = 0;
        }
    }
    frame.line(22);
    frame.call(fn_scr_draw_self);
    frame.line(23);
    if (Var(self, v_imi).get() == CValue(0)) Var(self, v_ainc) = 0;
}

// The climbing overlay on the interface layer.
void DrawGui(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_kanal_Draw_64, self, other);
    frame.line(1);
    const CValue ainc = Var(self, v_ainc).get();
    const CValue imi = Var(self, v_imi).get();
    if (ainc > CValue(0) && imi > CValue(0)) {
        frame.line(2);
        frame.call(fn_draw_sprite_ext, spr::sewer_climbing_overlay, 0, 160, 90, 1, 1, 0, 16777215, ainc);
        frame.call(fn_draw_sprite_ext, spr::sewer_climbing_overlay, frame.call(fn_round, imi), 160, 90, 1, 1, 0, 16777215, ainc);
    }
}

GameEvent g_create("o_stage_exit_kanal", EVENT_CREATE, 0, &Create);
GameEvent g_room_end("o_stage_exit_kanal", EVENT_OTHER, EVENT_OTHER_ROOM_END, &RoomEnd);
GameEvent g_draw("o_stage_exit_kanal", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_draw_gui("o_stage_exit_kanal", EVENT_DRAW, EVENT_DRAW_GUI, &DrawGui);

}  // namespace
