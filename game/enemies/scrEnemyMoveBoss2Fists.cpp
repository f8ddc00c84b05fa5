// scrEnemyMoveBoss2Fists: a fist of the second boss rides beside its body,
// rises 64 px, waits until its target (the player, or a nearer rolling block)
// is within 9 px sideways and slams down four times as fast: the slam shakes,
// thuds and leaves an impact, hurts the player it meets on the way and makes
// any rolling block it touches explode. The player's shot wears it down; at
// 0 hit points it bursts and leaves its wreck.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"

namespace {

GameFunction fn_instance_nearest("instance_nearest");
GameFunction fn_instance_destroy("instance_destroy");
GameFunction fn_distance_to_point("distance_to_point");
GameFunction fn_place_meeting("place_meeting");
GameFunction fn_draw_sprite("draw_sprite");
GameFunction fn_scr_light_step("scr_light_step");
GameFunction fn_scr_light_destroy("scr_light_destroy");
GameFunction fn_scr_create_depth("scr_create_depth");
GameFunction fn_scr_fx_hit("scr_fx_hit");
GameFunction fn_scr_hpup("scr_hpup");
GameFunction fn_scr_sfx("scr_sfx");
GameFunction fn_scrScreenshakeDistance("scrScreenshakeDistance");
GameFunction fn_scr_debugmsg("scr_debugmsg");
GameVariable v_scrEnemyMoveBoss2Fists("scrEnemyMoveBoss2Fists");
GameVariable v_myboss("myboss");
GameVariable v_state("state");
GameVariable v_load("load");
GameVariable v_by("by");
GameVariable v_imgi("imgi");
GameVariable v_hit("hit");
GameVariable v_hp("hp");
GameVariable v_mylight("mylight");
GameVariable v_mydown("mydown");
GameVariable v_downanim("downanim");
GameVariable v_imgspd("imgspd");
GameVariable v_explosion("explosion");
GameVariable v_iDestroy("iDestroy");
GameVariable v_playerx("playerx");
GameVariable v_playery("playery");
GameVariable v_zdebug("zdebug");
const BuiltinName b_x("x");
const BuiltinName b_y("y");
const BuiltinName b_depth("depth");
const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_image_xscale("image_xscale");

CValue B(ZMObjectBase* self, const BuiltinName& name) { return Builtin(self, name).get(); }
CValue V(ZMObjectBase* self, const NameSlot& slot) { return Var(self, slot).get(); }

void Show(ZMObjectBase* self, double sprite) {
    if (B(self, b_sprite_index) != CValue(sprite)) Builtin(self, b_sprite_index) = sprite;
}

// The point the fist waits over: the player, unless a rolling block is at
// least as near.
void Target(ScriptFrame& frame, ZMObjectBase* self, CValue* tx, CValue* ty) {
    *tx = Global(v_playerx).get();
    *ty = Global(v_playery).get();
    const CValue block =
        frame.call(fn_instance_nearest, B(self, b_x), B(self, b_y) + CValue(32), obj::o_block_1616nocol);
    ZMObjectBase* b = BossInstance(block);
    if (b == nullptr) return;
    const CValue bx = B(b, b_x);
    const CValue by = B(b, b_y);
    if (!(frame.call(fn_distance_to_point, *tx, *ty) < frame.call(fn_distance_to_point, bx, by))) {
        *tx = bx;
        *ty = by;
    }
}

void Impact(ScriptFrame& frame, ZMObjectBase* self) {
    frame.call(fn_scrScreenshakeDistance, 130);
    frame.call(fn_scr_sfx, 47);
    frame.call(fn_scr_create_depth, B(self, b_x), B(self, b_y), B(self, b_depth) - CValue(100), obj::obj_791);
    Var(self, v_load) = 0;
}

void States(ScriptFrame& frame, ZMObjectBase* self, const CValue& tx) {
    const CValue state = V(self, v_state);
    const CValue load = V(self, v_load);
    if (state == CValue(0)) {
        Show(self, spr::spr_752);
        if (load < CValue(64))
            Var(self, v_load) = load + CValue(1);
        else
            Var(self, v_state) = 1;
    } else if (state == CValue(1)) {
        Show(self, spr::spr_752);
        const CValue x = B(self, b_x);
        if (tx > x - CValue(9) && tx < x + CValue(9)) Var(self, v_state) = 2;
    } else if (state == CValue(2)) {
        Show(self, spr::spr_753);
        if (load > CValue(0)) {
            Var(self, v_load) = load - CValue(4);
        } else {
            Impact(frame, self);
            Var(self, v_state) = 0;
        }
    }
}

void Fight(ScriptFrame& frame, ZMObjectBase* self, ZMObjectBase* body) {
    frame.line(10);
    Var(self, v_by) = B(body, b_y) + CValue(32);
    Builtin(self, b_x) = B(body, b_x) - B(self, b_image_xscale) * CValue(32);
    Builtin(self, b_y) = V(self, v_by) - V(self, v_load);
    frame.line(13);
    CValue tx, ty;
    Target(frame, self, &tx, &ty);
    frame.line(20);
    if (Global(v_zdebug).get() > CValue(0) && tx != CValue(0) && ty != CValue(0) &&
        frame.call(fn_distance_to_point, tx, ty) < CValue(256) && ty < B(self, b_y))
        frame.call(fn_draw_sprite, spr::spr_340, 1, tx, ty);
    frame.line(23);
    States(frame, self, tx);
    frame.line(40);
    const CValue x = B(self, b_x);
    const CValue y = B(self, b_y);
    if (frame.call(fn_place_meeting, x, y, obj::obj_183).truth()) {
        Var(self, v_hit) = 1;
        Var(self, v_hp) -= 1;
    }
    frame.call(fn_scr_fx_hit);
    frame.line(45);
    if (V(self, v_state) == CValue(2) && frame.call(fn_place_meeting, x, y, obj::o_player).truth())
        frame.call(fn_scr_hpup, -1);
    frame.line(47);
    if (frame.call(fn_place_meeting, x, y, obj::o_block_1616nocol).truth()) {
        ZMObjectBase* block = BossInstance(frame.call(fn_instance_nearest, x, y, obj::o_block_1616nocol));
        if (block != nullptr) {
            Var(block, v_explosion) = 1;
            Var(block, v_iDestroy) = 1;
        }
    }
}

void Burst(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(60);
    frame.call(fn_scr_light_destroy, V(self, v_mylight));
    const CValue x = B(self, b_x);
    const CValue y = B(self, b_y);
    frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion);
    const CValue wreck = frame.call(fn_scr_create_depth, x, y, 1200, obj::o_enemy_down);
    Var(self, v_mydown) = wreck;
    if (ZMObjectBase* w = BossInstance(wreck)) {
        Var(w, v_downanim) = spr::spr_755;
        Var(w, v_imgspd) = 0.1;
    }
    frame.call(fn_scr_debugmsg, "!!! BOSS 2 FIST DESTROYED!!!");
    frame.call(fn_instance_destroy);
}

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrEnemyMoveBoss2Fists", self, other, result, argc, argv);
    ZMObjectBase* const fist = self;
    frame.line(1);
    const CValue boss = V(fist, v_myboss);
    ZMObjectBase* body = boss == CValue(0) ? nullptr : BossInstance(boss);
    if (body == nullptr) {
        Var(fist, v_myboss) = frame.call(fn_instance_nearest, B(fist, b_x), B(fist, b_y), obj::o_enemy_boss2);
        return frame.ret();
    }
    frame.line(4);
    const CValue state = V(fist, v_state);
    if (state == CValue(0)) Var(fist, v_imgi) += 0.5;
    if (state == CValue(2)) Var(fist, v_imgi) -= 1;
    frame.line(6);
    frame.call(fn_scr_light_step, V(fist, v_mylight), B(fist, b_x), B(fist, b_y));
    if (V(fist, v_hp) > CValue(0)) Fight(frame, fist, body);
    if (V(fist, v_hp) <= CValue(0)) Burst(frame, fist);
    return frame.ret();
}

RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scrEnemyMoveBoss2Fists", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scrEnemyMoveBoss2Fists) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveBoss2Fists", &Script);
GameGlobalScript g_file("scrEnemyMoveBoss2Fists", 10, &FileInit);

}  // namespace
