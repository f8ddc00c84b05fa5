// scr_enemy_draw: the common Draw work of every enemy: the body between its
// own pre- and post-draw, the boss bar or its own health bar, the hit flash,
// its lights, the damage number above it, the aggro mark, and in the arena a
// pointer from the player to every enemy outside the view.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The red of the enemies' lights.
constexpr int32_t kLightColour = 255;

// This compares the instance's exact object index, so an instance of a child object does not count
// as its parent.
bool Is(ZMObjectBase* self, int32_t object) { return ReadBuiltin(self, b_object_index) == CValue(object); }

// A boss and an ordinary enemy take separate paths. Any nonzero iamboss ends at the return below,
// so a boss gets no bar over its body even when the conditions for the boss bar fail.
void HealthBars(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    if (ReadVar(self, v_iamboss) != CValue(0)) {
        // At full health, or once the boss is below the bottom of the room, nothing is written and
        // o_control_front keeps the values it last received.
        if (ReadVar(self, v_hp) < ReadVar(self, v_hpmax) && ReadBuiltin(self, b_y) < ReadBuiltin(self, b_room_height) &&
            frame.call(fn_instance_exists, obj::o_control_front).truth()) {
            // The boss's values are read before the loop because the front instance has variables
            // of the same names, and hp and hpmax there are the ones being written.
            const bool aggressive = ReadVar(self, v_aggro) > CValue(0);
            const CValue name = ReadVar(self, v_enemyName);
            const CValue hp = ReadVar(self, v_hp);
            const CValue hpmax = ReadVar(self, v_hpmax);
            for (ZMObjectBase* front : frame.with(obj::o_control_front)) {
                if (aggressive) {
                    Var(front, v_draw_bosshp) = 1;
                    Var(front, v_bossName) = name;
                    Var(front, v_hp) = hp;
                    Var(front, v_hpmax) = hpmax;
                } else {
                    Var(front, v_draw_bosshp) = 0;
                }
            }
        }
        return;
    }
    frame.line(20);
    // Any turn or scaling hides this enemy's bar. A mirrored one with image_xscale -1 counts as
    // well, since only exactly 1 passes.
    bool hide = Is(self, obj::o_enemy_spimin) &&
                (ReadBuiltin(self, b_image_angle) != CValue(0) || ReadBuiltin(self, b_image_xscale) != CValue(1) ||
                 ReadBuiltin(self, b_image_yscale) != CValue(1));
    if (!Is(self, obj::o_enemy_trigun) && !hide && ReadVar(self, v_drawHp) > CValue(0))
        frame.call(fn_scr_hpbar, ReadVar(self, v_hp), ReadVar(self, v_hpmax), ReadBuiltin(self, b_x) + ReadVar(self, v_barX),
                   ReadBuiltin(self, b_y) + ReadVar(self, v_barY));
}

// The enemy's light and spot light: made once wanted and outside room
// loading, then moved with the enemy and hidden while it is in lava.
void Lights(ScriptFrame& frame, ZMObjectBase* self) {
    // Creation is held back while loading, but it still runs while the stop flag is set; only the
    // moving and hiding further down wait for that flag.
    frame.line(30);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue offsety = ReadVar(self, v_offsety);
    if (Global(gv_loading).get() == CValue(0)) {
        const CValue type = ReadVar(self, v_lightype);
        // An enemy whose lightype is -4 or 0 keeps mylight at 0, so this test is repeated on each
        // Draw and fails before the sprite lookup.
        if (ReadVar(self, v_mylight) == CValue(0) && type != CValue(-4) && type != CValue(0) &&
            frame.call(fn_sprite_exists, type).truth())
            Var(self, v_mylight) = frame.call(fn_scr_light_create, type, x, y + offsety, 2, kLightColour);
        // scr_enemy_init sets myspot to -1 by default, so a spot is made only for an enemy whose
        // myspot has been set to 0.
        if (ReadVar(self, v_myspot) == CValue(0))
            Var(self, v_myspot) =
                frame.call(fn_scr_light_create, spr::light, x, y + offsety, ReadVar(self, v_myspot_size), kLightColour);
    }
    frame.line(35);
    if (Global(gv_stop).get() != CValue(0)) return;
    // These are read after the creation step, so a light made in this pass is also placed in this
    // pass.
    const CValue light = ReadVar(self, v_mylight);
    const CValue spot = ReadVar(self, v_myspot);
    if (frame.call(fn_place_meeting, x, y, obj::o_lava).truth()) {
        // The lights are only made transparent. Their handles stay in mylight and myspot, so
        // leaving the lava does not create a second pair.
        for (const CValue& l : {light, spot})
            if (l > CValue(0) && frame.call(fn_scrInstanceExists, l).truth())
                for (ZMObjectBase* it : frame.with(l)) Builtin(it, b_image_alpha) = 0;
        return;
    }
    // Only a positive value names a light: 0 is "not made yet", -1 "none".
    if (light > CValue(0))
        frame.call(fn_scr_light_step_ext, light, x, y + offsety, ReadBuiltin(self, b_image_xscale), ReadBuiltin(self, b_image_yscale),
                   ReadBuiltin(self, b_image_angle) - CValue(90), 1, 1);
    if (spot > CValue(0)) frame.call(fn_scr_light_step, spot, x, y);
}

// The number object is made lazily: nothing happens until hp, x or y differs from the values last
// sent. scr_enemy_init fills those with the starting state, so an enemy that has neither moved nor
// changed health has no number object.
void DamageNumber(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue hp = ReadVar(self, v_hp);
    if (ReadVar(self, v_sentHp) == hp && ReadVar(self, v_sentX) == x && ReadVar(self, v_sentY) == y) return;
    CValue height = 40;
    CValue offset = 2;
    // The later object checks override this boss height. A boss sprite 100 high gives 80, but
    // o_enemy_boss4 ends with 200 whatever its sprite.
    if (ReadVar(self, v_iamboss) > CValue(0)) height = ReadBuiltin(self, b_sprite_height) * CValue(0.8);
    if (Is(self, obj::o_enemy_spider)) height = 60;
    if (Is(self, obj::o_enemy_jump)) height = 50;
    if (Is(self, obj::o_enemy_boss4)) {
        height = 200;
        offset = 48;
    }
    if (Is(self, obj::o_enemy_boss2_finale)) height = 60;
    // The value -4 means no number object has been made yet; it is the default from
    // scr_enemy_init.
    const CValue danum = ReadVar(self, v_danumObject);
    if (danum != CValue(-4)) {
        const CValue hpmax = ReadVar(self, v_hpmax);
        const CValue nx = x + offset;
        const CValue ny = y - height;
        for (ZMObjectBase* d : frame.with(danum)) {
            Var(d, v_hp) = hp;
            Var(d, v_hpmax) = hpmax;
            Builtin(d, b_x) = nx;
            Builtin(d, b_y) = ny;
        }
    } else {
        // This branch only places the new object and keeps its handle. Its hp and hpmax are
        // written by the loop above on a later change.
        Var(self, v_danumObject) = frame.call(fn_scr_create_depth, x + offset, y - height, 0, obj::objDmgNumBlend);
    }
    Var(self, v_sentHp) = hp;
    Var(self, v_sentX) = x;
    Var(self, v_sentY) = y;
}

void OffScreenPointer(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(60);
    if (ReadBuiltin(self, b_room) != CValue(rm::rm_stage_arena)) return;
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    // The enemy's origin is tested, not its sprite edges, and a point exactly on the border counts
    // as inside.
    if (x < Global(gv_view_x).get() || x > Global(gv_view_xw).get() || y < Global(gv_view_y).get() ||
        y > Global(gv_view_yh).get()) {
        const CValue px = Global(gv_playerx).get();
        const CValue py = Global(gv_playery).get();
        // The angle runs from player to enemy: an enemy straight to the right gives 0, one
        // straight above gives 90.
        const CValue d = frame.call(fn_point_direction, px, py, x, y);
        frame.call(fn_draw_sprite_ext, spr::spr_552, 2, px, py - CValue(14), 1, 1, d, 16777215, 1);
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_draw, self, other, argc, args);
    frame.line(1);
    // An enemy with oov set is skipped unless it is a boss: oov 1 with iamboss 0 draws nothing
    // here, while oov 1 with iamboss 3 is drawn in full. A nonzero deko skips bosses too.
    if (ReadVar(self, v_deko) == CValue(0) && !(ReadVar(self, v_oov) != CValue(0) && ReadVar(self, v_iamboss) <= CValue(0))) {
        frame.line(3);
        frame.call(fn_scr_enemy_predraw);
        Builtin(self, b_image_alpha) = 1;
        frame.call(fn_scr_draw_self);
        frame.call(fn_scr_enemy_postdraw);
        HealthBars(frame, self);
        frame.line(25);
        // The body has already been drawn at this point, so frame 5 can only show in the steps
        // that follow or in the next Draw.
        if (ReadVar(self, v_kitype) == CValue(29) && ReadVar(self, v_hit) > CValue(0.9)) Builtin(self, b_image_index) = 5;
        frame.call(fn_scr_fx_hit);
        Lights(frame, self);
        DamageNumber(frame, self);
        frame.line(50);
        frame.call(fn_scrDrawAggro);
    }
    // This stays outside the condition above, because an enemy skipped there may be exactly the
    // one that needs a pointer.
    OffScreenPointer(frame, self);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_draw, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_draw) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_draw", &Script);
GameGlobalScript g_file("scr_enemy_draw", 10, &FileInit);

}  // namespace
