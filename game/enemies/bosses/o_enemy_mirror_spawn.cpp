// o_enemy_mirror_spawn: what the mirror boss's first body leaves when it
// dies. It starts the second phase's music at once, waits frozen until the
// player comes within 128 px, plays its two stages and becomes the second
// body (unless one is already there).
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"
#include "game/enemies/enemy_cells.h"

namespace {

// Row of the unlock table written when the second body appears; the spawner clears slots 1 and 2
// of the same row.
constexpr double kStage = 40;
constexpr double kBodyDepth = 800;
constexpr double kWakeRange = 128;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_spawn_Create_0, self, other);
    frame.line(1);
    // With the animation held still, no animation end can come, so neither stage can finish before
    // Step lets it run.
    Builtin(self, b_image_speed) = 0;
    Var(self, v_play) = 0;
    frame.line(3);
    frame.call(fn_audio_stop_all);
    Global(gv_audio) = snd::mirror_boss_second_phase_theme;
    // Priority 1 and looping, so the theme goes on after this object has destroyed itself.
    frame.call(fn_audio_play_sound, Global(gv_audio).get(), 1, true);
    frame.line(6);
    frame.call(fn_scr_sfx, 51);
    frame.line(7);
    // A single delayed sound 16 steps on; it does not wait for the player to come near.
    Builtin(self, b_alarm, 0) = 16;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_spawn_Alarm_0, self, other);
    frame.line(1);
    frame.call(fn_scr_sfx, 72);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_spawn_Step_0, self, other);
    frame.line(1);
    // A stop only halts the animation. v_play keeps its value, so a sequence already begun resumes
    // where it stood.
    if (Global(gv_stop).get().truth()) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(4);
    // The distance counts from the edge of the collision box, not from the origin. v_play is never
    // cleared again, so walking away does not freeze the sequence.
    if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(kWakeRange))
        Var(self, v_play) = 1;
    Builtin(self, b_image_speed) = Var(self, v_play).get() == CValue(1) ? 1 : 0;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_spawn_Other_7, self, other);
    frame.line(1);
    // The first end only swaps in the second stage from its frame 0; the second end falls through
    // to the change into the body.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::mirror_boss_spawn_first)) {
        Builtin(self, b_sprite_index) = spr::mirror_boss_spawn_second;
        Builtin(self, b_image_index) = 0;
        return;
    }
    frame.line(6);
    if (!frame.call(fn_scrInstanceExists, obj::o_enemy_mirror2).truth())
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kBodyDepth,
                   obj::o_enemy_mirror2);
    frame.line(8);
    // Sets to 1 the slot 2 that the spawner put to 0 when it made the first body, in this room
    // only.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_emperor)) EnemySetCell(v_stage_unlock, kStage, 2, 1);
    frame.line(9);
    frame.call(fn_scr_sfx, 56);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_enemy_mirror_spawn", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_enemy_mirror_spawn", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("o_enemy_mirror_spawn", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_enemy_mirror_spawn", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
