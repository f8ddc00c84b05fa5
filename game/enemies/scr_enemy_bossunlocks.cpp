// scr_enemy_bossunlocks: what a beaten boss leaves behind. Marks the boss
// beaten in the saved game (by its slot in the two slot-tracked rooms), sets
// the unlock slots of the stage that the fight opens, grants achievements,
// starts the defeat dialogues, changes the music, clears the room of
// enemies in one stage and ends the boss music at the player. Every run
// repeats every effect, so a stage entered again comes back in its
// post-fight state.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/folder_names.h"

namespace {

// The unlock slots of the current stage.
CValue Slot(int32_t slot) { return EnemyCell(Global(gv_stage_unlock).get(), Global(gv_stage_id).get(), slot); }
void Unlock(int32_t slot) { EnemySetCell(v_stage_unlock, Global(gv_stage_id).get(), slot, 1); }
void UnlockIfClear(int32_t slot) {
    if (Slot(slot) == CValue(0)) Unlock(slot);
}

// Entry `index` of a global array := 1; an index that is no entry is left alone.
void MarkItem(const NameSlot& array, const CValue& index) {
    const double i = index.real();
    if (!(i >= 0 && i < 1 << 20)) return;
    Global(array)[static_cast<int32_t>(i)] = 1;
}

struct Caller {
    CValue room, object, sprite;
    bool in(int32_t r) const { return room == CValue(r); }
    bool is(int32_t o) const { return object == CValue(o); }
    bool shows(int32_t s) const { return sprite == CValue(s); }
};

// The rules that run before the boss music ends, each on its own.
void FirstRules(ScriptFrame& frame, const Caller& c) {
    frame.line(10);
    if (c.in(rm::rm_stage_ionFinale)) {
        frame.call(fn_scr_achievements, 1, 100);
        Unlock(1);
    }
    if (c.in(rm::rm_stage_ionByron)) {
        frame.call(fn_scr_debug_message, "BYRON BOSS UNLOCK!?!");
        Unlock(3);
    }
    if (c.in(rm::rm_stage_ionBot)) {
        Unlock(2);
        Unlock(1);
    }
    if (c.in(rm::rm_stage_ionPurple)) {
        frame.call(fn_scr_achievements, 21, 100);
        Unlock(1);
    }
    if (c.in(rm::rm_stage_sky)) Unlock(3);
    if (c.in(rm::rm_stage_roboss)) Unlock(1);
    if (c.is(obj::o_enemy_tboss) || c.shows(spr::logitron_wreck)) Unlock(4);
    if (c.in(rm::rm_stage_industrial)) Unlock(3);
    if (c.in(rm::rm_stage_tech)) Unlock(7);
    if (c.in(rm::rm_stage_wasteland)) Unlock(1);
    if (c.in(rm::rm_stage_underground)) Unlock(4);
    frame.line(30);
    if (c.in(rm::rm_stage_emperor)) {
        if (c.is(obj::o_enemy_mirror_spawner)) Unlock(3);
        if ((c.is(obj::o_enemy_mirror2) || c.shows(spr::mirror_two_wreck)) && Global(gv_homerun).get() == CValue(0)) {
            frame.call(fn_scr_dialog, frame.call(fn_scr_text, 54), 0);
            Unlock(3);
            frame.call(fn_audio_stop_all);
            frame.call(fn_scr_bgm, 1, c.room);
        }
        if (c.is(obj::o_enemy_tankboss) || c.is(obj::o_enemy_tankhead) || c.shows(spr::tank_head_beaten) ||
            c.shows(spr::tank_boss_body)) {
            if (EnemyItem(Global(gv_stage_tutorial).get(), 59) == CValue(0)) {
                Global(gv_dialog) = frame.call(fn_scr_text, 59);
                MarkItem(v_stage_tutorial, 59);
            }
            Unlock(7);
            frame.call(fn_scr_debug_message, CValue("TANKBOSS UNLOCK 7: ") + frame.call(fn_string, Slot(7)));
        }
    }
    frame.line(50);
    if (c.in(rm::rm_stage_inside) && (c.is(obj::o_enemy_eyeboss) || c.shows(spr::eye_boss_wreck))) {
        UnlockIfClear(7);
        UnlockIfClear(8);
    }
    if (c.in(rm::rm_stage_start)) {
        frame.call(fn_scr_dialog, frame.call(fn_scr_text, 55), 1);
        Global(gv_killall) = 1;
    }
    if (c.in(rm::rm_stage_ionBoss)) UnlockIfClear(1);
    if (c.in(rm::rm_stage_ionSnake)) {
        UnlockIfClear(1);
        if (EnemyItem(Global(gv_stage_boss).get(), 16) == CValue(0)) MarkItem(v_stage_boss, 16);
    }
}

// The rules that run after the boss music has been ended.
void SecondRules(ScriptFrame& frame, const Caller& c) {
    frame.line(70);
    if (c.in(rm::rm_stage_ionByBoss)) UnlockIfClear(1);
    if (c.in(rm::rm_stage_ionByup)) UnlockIfClear(2);
    if (c.in(rm::rm_stage_ionRoad)) Unlock(1);
    if (c.in(rm::rm_stage_ionIcebreaker)) Unlock(1);
    if (c.in(rm::rm_stage_ionIcewater)) Unlock(1);
    if (c.in(rm::rm_stage_ionGaeaCity)) Unlock(5);
    if (c.in(rm::rm_stage_transit)) Unlock(4);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_bossunlocks, self, other, argc, args);
    frame.line(1);
    const CValue boss = Var(self, v_iamboss).get();
    frame.call(fn_scr_debug_message,
               CValue("!!! BOSS DESTROYED -> STARTING UNLOCK FOR BOSS ID: ") + frame.call(fn_string, boss));
    const Caller c{Builtin(self, b_room).get(), Builtin(self, b_object_index).get(),
                   Builtin(self, b_sprite_index).get()};
    frame.line(3);
    if (!c.in(rm::rm_stage_ionBoss) && !c.in(rm::rm_stage_ionByup)) {
        MarkItem(v_stage_boss, boss);
    } else {
        const CValue slot = Var(self, v_unlockid).get();
        if (slot > CValue(0)) EnemySetCell(v_stage_unlock, Global(gv_stage_id).get(), slot, 1);
    }
    FirstRules(frame, c);
    frame.line(60);
    frame.call(fn_scr_debugmsg, "*** BOSS SOUND END SPAWNED ON PLAYER!");
    frame.call(fn_scr_create_depth, Global(gv_playerx).get(), Global(gv_playery).get(), 0, obj::o_bgm_boss_end);
    frame.call(fn_scr_debugmsg, "*** BOSSUNLOCK!");
    SecondRules(frame, c);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_bossunlocks, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_bossunlocks) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_bossunlocks", &Script);
GameGlobalScript g_file("scr_enemy_bossunlocks", 10, &FileInit);

}  // namespace
