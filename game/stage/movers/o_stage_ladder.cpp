// o_stage_ladder: a 32 px piece of a ladder column. The uppermost piece makes
// the column's ladder top; blinking pieces flash as a hint near the player;
// falling pieces give way a little after the player starts climbing them and
// bring down the falling pieces below them.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Depth of the ladder tops and of the drop's explosion.
constexpr int kLadderTopDepth = 1700;
// Smaller depths draw in front, so the explosion at -400 covers the ladder tops at 1700.
constexpr int kDropFxDepth = -400;

void PreCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_ladder_PreCreate_0, self, other);
    frame.line(1);
    // The inherited event runs first, so the sprite set below is the one that stays.
    frame.call(fn_event_inherited);
    Builtin(self, b_sprite_index) = spr::ladder_piece;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_ladder_Create_0, self, other);
    frame.line(1);
    Var(self, v_planetId) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    frame.line(2);
    frame.call(fn_scr_deko_init);
    frame.line(3);
    const CValue planet = Var(self, v_planetId).get();
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_castle) || planet == CValue(2))
        Builtin(self, b_sprite_index) = spr::ladder_piece_gaea;
    // Tested last, so planet 5 wins over the castle room's sprite. Both choices replace the sprite
    // the piece had, and Blink goes by the sprite.
    if (planet == CValue(5)) Builtin(self, b_sprite_index) = spr::ladder_piece_icar;
    frame.line(4);
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 1;
    Var(self, v_bl_chec) = 0;
    Var(self, v_ladend) = 0;
    // A piece falls only if this is raised after Create; Draw skips Fall while it is 0.
    Var(self, v_iFall) = 0;
    Var(self, v_iFallStart) = 0;
    Var(self, v_iFallTimer) = 24;
    Var(self, v_iFallFx) = 1;
    Var(self, v_iBlink) = 1;
    // -1 means that this piece has made no ladder top; Fall tests for it before removing one.
    Var(self, v_myEnd) = -1;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
}

// The uppermost piece of a column makes its ladder top 32 px above itself.
void MakeTop(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    if (Var(self, v_ladend).get() != CValue(0)) return;
    // A piece at y 200 probes at 183 and would put its top at 168. While something is above,
    // v_ladend stays 0 and the probe repeats on later draws, so a piece left uppermost after a
    // fall can still make a top.
    if (frame.call(fn_place_meeting, x, y - CValue(17), obj::o_stage_ladder).truth() ||
        frame.call(fn_place_meeting, x, y - CValue(17), obj::o_stage_ladder_end).truth())
        return;
    Var(self, v_myEnd) = frame.call(fn_scr_create_depth, x, y - CValue(32), kLadderTopDepth, obj::o_stage_ladder_end);
    Var(self, v_ladend) = 1;
}

void Blink(ScriptFrame& frame, ZMObjectBase* self, const CValue& px, const CValue& py) {
    Var(self, v_iBlink) = Builtin(self, b_sprite_index).get() == CValue(spr::ladder_piece_blinking) ? 1 : 0;
    if (!(Var(self, v_iBlink).get() > CValue(0))) return;
    if (Var(self, v_bl_chec).get() < CValue(1)) {
        if (frame.call(fn_distance_to_point, px, py - CValue(8)) < CValue(128)) Var(self, v_hit) = 0.6;
        // The count restarts whether or not the player was near. It takes 120 draws to run down
        // and the next one checks, so checks lie 121 drawn frames apart.
        Var(self, v_bl_chec) = 120;
    } else {
        Var(self, v_bl_chec) -= 1;
    }
}

// Moves through three stages over several draws: waiting for a trigger, counting down
// v_iFallTimer, then dropping. The draw that triggers it returns at once, the next 24 count down,
// and the one after that drops the piece.
void Fall(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y, const CValue& up) {
    if (Var(self, v_iFallStart).get() == CValue(0)) {
        // Touching the piece is not enough; up must be held as well, so walking past does not
        // start the fall.
        if (frame.call(fn_place_meeting, x, y, obj::o_player).truth() && up > CValue(0)) Var(self, v_iFallStart) = 1;
        // The object a dropped piece leaves behind triggers the pieces it meets, which then wait
        // out their own countdown.
        if (frame.call(fn_place_meeting, x, y, obj::objStageLadderFall).truth()) Var(self, v_iFallStart) = 1;
        return;
    }
    if (Var(self, v_iFallTimer).get() > CValue(0)) {
        Var(self, v_iFallTimer) -= 1;
        return;
    }
    if (Var(self, v_iFallFx).get() > CValue(0)) {
        frame.call(fn_scr_create_depth, x, y, kDropFxDepth, obj::o_fx_explosion);
        Var(self, v_iFallFx) = 0;
    }
    const CValue top = Var(self, v_myEnd).get();
    // The top may already be gone, hence the existence test. Inside the with loop the destroy call
    // acts on the top, not on this piece.
    if (top != CValue(-1) && frame.call(fn_instance_exists, top).truth())
        for ([[maybe_unused]] ZMObjectBase* it : frame.with(top)) frame.call(fn_instance_destroy);
    frame.call(fn_scr_create_depth, x, y, Builtin(self, b_depth).get(), obj::objStageLadderFall);
    frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_ladder_Draw_0, self, other);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue up = Global(gv_move_up).get();
    // Pieces out of view stop here, so they make no top, do not blink and hold their fall
    // countdown until they are seen again.
    if (frame.call(fn_scr_outofview).truth()) return;
    frame.line(2);
    frame.call(fn_scr_deko_step);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    MakeTop(frame, self, x, y);
    frame.line(4);
    // Blink comes before scr_fx_hit so that a v_hit set in this frame is already there when the
    // effect runs.
    Blink(frame, self, px, py);
    frame.line(5);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(6);
    if (Var(self, v_iFall).get() > CValue(0)) Fall(frame, self, x, y, up);
}

GameEvent g_pre_create("o_stage_ladder", EVENT_PRE_CREATE, 0, &PreCreate);
GameEvent g_create("o_stage_ladder", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_ladder", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
