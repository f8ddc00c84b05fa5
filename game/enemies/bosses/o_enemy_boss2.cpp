// o_enemy_boss2: the body of the second boss. It carries two fists (one in
// the City Road room) and a head, turns its running gear with its speed and
// is beaten only through its parts: once no part lives it counts down 60
// frames, halts and, outside the City Road room, becomes the final form. In
// the Production room a boss already beaten re-applies its unlocks and goes.
// Its whole per-frame work runs in its Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"
#include "game/enemies/enemy_cells.h"

namespace {

constexpr double kBossId = 6;
constexpr double kFinaleFrames = 60;
constexpr double kWhite = 16777215;

bool InRoom(ZMObjectBase* self, int32_t room) { return Builtin(self, b_room).get() == CValue(room); }

// A part counts as alive only when its variable is above 0 and names a live
// instance: -1 (no part) would otherwise name the body itself.
bool Alive(ScriptFrame& frame, const CValue& part) {
    return part > CValue(0) && frame.call(fn_instance_exists, part).truth();
}

// A fist at (x, y) riding on the body, mirrored by `xscale`.
CValue MakeFist(ScriptFrame& frame, ZMObjectBase* self, double dx, double xscale) {
    const CValue fist = frame.call(fn_scr_create_depth, Builtin(self, b_x).get() + CValue(dx),
                                   Builtin(self, b_y).get() + CValue(32), 1100, obj::o_enemy_boss2_fists);
    const CValue body = Builtin(self, b_id).get();
    for (ZMObjectBase* f : frame.with(fist)) {
        Var(f, v_myboss) = body;
        if (xscale < 0) Builtin(f, b_image_xscale) = xscale;
    }
    return fist;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_boss2_Create_0, self, other);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    Builtin(self, b_image_speed) = 0.1;
    Var(self, v_dontmove) = 0;
    Var(self, v_myfistl) = -1;
    Var(self, v_myfistr) = -1;
    Var(self, v_myhead) = -1;
    Var(self, v_finale_cd) = kFinaleFrames;
    Var(self, v_iamboss) = kBossId;
    Var(self, v_subi) = 0;
    Var(self, v_xleft) = x - CValue(192);
    Var(self, v_xright) = x + CValue(192);
    Var(self, v_ankerSet) = 0;
    Var(self, v_hpmax) = CValue(260) + CValue(60) * Global(gv_hardmode).get();
    Var(self, v_hp) = Var(self, v_hpmax).get();
    frame.line(14);
    frame.call(fn_scr_stop_init);
    frame.line(16);
    if (InRoom(self, rm::rm_stage_industrial) && EnemyItem(Global(gv_stage_boss).get(), kBossId) > CValue(0)) {
        frame.line(17);
        frame.call(fn_scr_enemy_bossunlocks);
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(21);
    Var(self, v_myfistl) = MakeFist(frame, self, -32, 1);
    frame.line(24);
    if (!InRoom(self, rm::rm_stage_road)) Var(self, v_myfistr) = MakeFist(frame, self, 32, -1);
    frame.line(29);
    Var(self, v_myhead) = frame.call(fn_scr_create_depth, x, y, 590, obj::o_enemy_boss2_head);
    frame.line(30);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, x, y, 1, kWhite);
}

void DrawArm(ScriptFrame& frame, ZMObjectBase* self, const CValue& part) {
    if (!Alive(frame, part)) return;
    for (ZMObjectBase* fist : frame.with(part)) {
        const CValue image = frame.call(fn_round, Var(fist, v_imgi).get());
        frame.call(fn_draw_sprite, spr::spr_759, image, Builtin(fist, b_x).get(), Builtin(self, b_y).get());
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_boss2_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    frame.call(fn_scr_stop_handling);
    frame.line(3);
    if (Var(self, v_dontmove).get() > CValue(0) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::player_shot_parent).truth())
        Var(self, v_dontmove) = 0;
    frame.line(5);
    frame.call(fn_scr_enemy_move_boss2);
    frame.line(6);
    Var(self, v_subi) += Builtin(self, b_hspeed).get() * CValue(0.1);
    frame.call(fn_draw_sprite, spr::spr_761, frame.call(fn_round, Var(self, v_subi).get()), Builtin(self, b_x).get(),
               Builtin(self, b_y).get() + CValue(32));
    frame.line(8);
    frame.call(fn_scr_light_step, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
    frame.line(9);
    DrawArm(frame, self, Var(self, v_myfistl).get());
    DrawArm(frame, self, Var(self, v_myfistr).get());
    frame.line(13);
    if (Alive(frame, Var(self, v_myfistl).get()) || Alive(frame, Var(self, v_myfistr).get()) ||
        Alive(frame, Var(self, v_myhead).get()))
        return;
    frame.line(15);
    if (Var(self, v_finale_cd).get() > CValue(0)) {
        Var(self, v_finale_cd) -= 1;
        return;
    }
    frame.line(18);
    Builtin(self, b_hspeed) = 0;
    if (InRoom(self, rm::rm_stage_road)) return;
    frame.line(20);
    frame.call(fn_scr_sfx, 51);
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), Builtin(self, b_depth).get(),
               obj::o_enemy_boss2_finale);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_enemy_boss2", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_boss2", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
