// The enemy door and its head: a two-piece enemy that blocks a passage until
// killed. The door makes its head, keeps it facing its own way and takes it
// along when it goes, setting its stage flag so that it stays open; each
// piece, while in view, removes itself once the other is gone.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/folder_names.h"

namespace {

// Steps between two view tests.
constexpr double kViewTest = 6;

// The door's head, when it has one: 0 is no head.
bool HeadExists(ScriptFrame& frame, ZMObjectBase* door) {
    const CValue head = Var(door, v_doorHead).get();
    return head != CValue(0) && frame.call(fn_instance_exists, head).truth();
}

// The door's stage flag; unlock entry 0 is no flag.
bool Unlocked(ZMObjectBase* door) {
    const CValue unlock = Var(door, v_unlockid).get();
    return unlock != CValue(0) && EnemyCell(Global(gv_stage_unlock).get(), Global(gv_stage_id).get(), unlock) > CValue(0);
}

void DoorCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_door_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_doorHead) = 0;
    frame.line(3);
    if (Var(self, v_iDestroy).get() == CValue(0) && !frame.call(fn_instance_exists, obj::o_enemy_door_head).truth()) {
        Var(self, v_doorHead) = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 600,
                                           obj::o_enemy_door_head);
        ZMObjectBase* door = self;
        for (ZMObjectBase* head : frame.with(Var(door, v_doorHead).get()))
            Builtin(head, b_image_xscale) = Builtin(door, b_image_xscale).get();
    }
    frame.line(8);
    Var(self, v_otov) = 1;
    Builtin(self, b_alarm, 0) = kViewTest;
}

void ViewTest(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_door_Alarm_0, self, other);
    frame.line(1);
    Var(self, v_otov) = frame.call(fn_scr_outofview_knapp);
    frame.line(2);
    Builtin(self, b_alarm, 0) = kViewTest;
}

void DoorStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_door_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    if (Var(self, v_otov).get() == CValue(0)) {
        const CValue facing = Builtin(self, b_image_xscale).get();
        if (HeadExists(frame, self)) {
            for (ZMObjectBase* head : frame.with(Var(self, v_doorHead).get())) {
                if (Builtin(head, b_image_xscale).get() != facing) {
                    frame.call(fn_scr_debug_message, CValue("(=) ENEMY DOOR HEAD XSCALE FIX: ") +
                                                         frame.call(fn_string, Builtin(head, b_image_xscale).get()));
                    Builtin(head, b_image_xscale) = facing;
                }
            }
        } else {
            frame.line(9);
            frame.call(fn_scr_debug_message, "(=) ENEMY DOOR NOT HEAD FOUND = DESTROY!");
            frame.call(fn_instance_destroy);
        }
    }
    frame.line(13);
    if (Unlocked(self)) frame.call(fn_instance_destroy);
}

void DoorDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_door_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

void DoorDestroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_door_Destroy_0, self, other);
    frame.line(1);
    if (HeadExists(frame, self)) {
        for (ZMObjectBase* head : frame.with(Var(self, v_doorHead).get())) {
            (void)head;
            frame.call(fn_scr_debug_message, "DOORHEAD DESTROYED FROM BOTTOM");
            frame.call(fn_instance_destroy);
        }
    }
    frame.line(6);
    const CValue unlock = Var(self, v_unlockid).get();
    if (unlock != CValue(0)) EnemySetCell(v_stage_unlock, Global(gv_stage_id).get(), unlock, 1);
}

void HeadCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_door_head_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Var(self, v_otov) = 1;
    Builtin(self, b_alarm, 0) = kViewTest;
}

void HeadDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_door_head_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
    frame.line(3);
    if (Var(self, v_otov).get() == CValue(0) && !frame.call(fn_instance_exists, obj::o_enemy_door).truth()) {
        frame.call(fn_scr_debug_message, "(=) ENEMY DOOR HEAD -> NO MAIN FOUND -> DESTROY");
        Var(self, v_iDestroy) = 1;
        frame.call(fn_instance_destroy);
    }
}

struct Registrar {
    Registrar() {
        GameEvent("o_enemy_door", EVENT_CREATE, 0, &DoorCreate);
        GameEvent("o_enemy_door", EVENT_ALARM, 0, &ViewTest);
        GameEvent("o_enemy_door", EVENT_STEP, EVENT_STEP_NORMAL, &DoorStep);
        GameEvent("o_enemy_door", EVENT_DRAW, EVENT_DRAW_NORMAL, &DoorDraw);
        GameEvent("o_enemy_door", EVENT_DESTROY, 0, &DoorDestroy);
        GameEvent("o_enemy_door_head", EVENT_CREATE, 0, &HeadCreate);
        GameEvent("o_enemy_door_head", EVENT_ALARM, 0, &ViewTest);
        GameEvent("o_enemy_door_head", EVENT_DRAW, EVENT_DRAW_NORMAL, &HeadDraw);
    }
} g_registrar;

}  // namespace
