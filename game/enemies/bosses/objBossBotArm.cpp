// objBossBotArm: an arm the bot boss drops on the player. It hangs at its side
// of the bot for a while, then rises a little and falls ever faster while
// drifting towards the player, and explodes on a block or on the player; it
// goes once it falls below the view. While the game is stopped it only draws.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/enemy_blast.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// Fall adds kFallGain before each move, so the first step is -2.9 and the speed reaches 0 after
// about 30 frames, some 44 px higher up; about 50 frames later it is at kFallMax.
constexpr double kRiseSpeed = -3;
constexpr double kFallMax = 5;
constexpr double kFallGain = 0.1;
constexpr double kDrift = 0.5;
constexpr double kShakeRange = 64;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossBotArm_Create_0, self, other);
    frame.line(1);
    Var(self, v_iiSpeed) = kRiseSpeed;
    // Frames left to hang, 70 and 120 included.
    Var(self, v_iiWait) = frame.call(fn_irandom_range, 70, 120);
    // Added to the bot's x while the arm hangs: 16 holds it 16 px to the right, a negative value
    // would hold it on the left.
    Var(self, v_armSide) = 16;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_hp) = 5;
}

void Explode(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.call(fn_instance_create_depth, x, y, 200, obj::o_fx_explosion);
    EnemyBlast_Mark(frame, frame.call(fn_instance_create_depth, x, y + CValue(16), 200, obj::o_fx_explosion_dmg_quiet));
    frame.call(fn_instance_create_depth, x, y + CValue(8), 200, obj::blue_explosion);
    frame.line(20);
    // The distance runs from the edge of the arm's collision box, not from its origin.
    if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(kShakeRange))
        frame.call(fn_scr_fx_screenshake);
    frame.line(21);
    frame.call(fn_scr_sfx, 69);
    // The bot draws its own arms again only when no arm instance is left, so an arm that is done
    // has to go.
    frame.call(fn_instance_destroy);
}

void Fall(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    const CValue px = Global(gv_playerx).get();
    // The second test reads the moved x, so a step past the player is taken back at once: from 100
    // towards 100.2 it goes to 100.5 and back to 100. The arm settles within half a pixel instead
    // of shaking.
    if (px > Builtin(self, b_x).get()) Builtin(self, b_x) += kDrift;
    if (px < Builtin(self, b_x).get()) Builtin(self, b_x) -= kDrift;
    frame.line(12);
    if (Var(self, v_iiSpeed).get() < CValue(kFallMax)) Var(self, v_iiSpeed) += kFallGain;
    Builtin(self, b_y) += Var(self, v_iiSpeed).get();
    frame.line(15);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() ||
        frame.call(fn_place_meeting, x, y, obj::o_player).truth())
        Explode(frame, self);
    frame.line(24);
    if (Builtin(self, b_y).get() > Global(gv_view_yh).get()) frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossBotArm_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else {
        Builtin(self, b_image_speed) = 1;
        frame.line(5);
        // The countdown runs even when no bot is left; the arm then hangs where it last was and
        // still falls at 0. A stopped game freezes both the count and the fall speed.
        if (Var(self, v_iiWait).get() > CValue(0)) {
            Var(self, v_iiWait) -= 1;
            if (frame.call(fn_instance_exists, obj::objBossBot).truth()) {
                if (ZMObjectBase* bot = BossFirst(obj::objBossBot)) {
                    Builtin(self, b_x) = Builtin(bot, b_x).get() + Var(self, v_armSide).get();
                    Builtin(self, b_y) = Builtin(bot, b_y).get();
                }
            }
        } else {
            Fall(frame, self);
        }
    }
    frame.line(27);
    frame.call(fn_draw_self);
}

GameEvent g_create("objBossBotArm", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objBossBotArm", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
