// Stand-in events of the enemy objects that finish what their movement
// patterns start, until those objects are built: the loot enemy's decisions
// at its animation ends, the ghost's state changes, the drill's resting
// height and door, the spawner's releases, the mirror enemy's teleport and
// the turret's states. Their Step runs the common enemy step.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/enemy_dialog.h"

namespace {

// Handlers for six enemy objects, which the registrar at the end binds to engine events. Create
// handlers seed the instance variables, a shared step hands over to the common enemy script, and
// the animation-end handlers act as small state machines: they read a state variable or the
// current sprite and choose what follows. All lasting state sits on the instance, so the handlers
// meet only through those variables. The spawner's Create must have run before its animation end,
// which reads the fields seeded there.
GameFunction fn_scr_enemy_init("scr_enemy_init");
GameFunction fn_scr_enemy_step("scr_enemy_step");
GameFunction fn_scr_enemy_draw("scr_enemy_draw");
GameFunction fn_scr_enemy_move_loot("scr_enemy_move_loot");
GameFunction fn_scr_stop_init("scr_stop_init");
GameFunction fn_scr_outofview("scr_outofview");
GameFunction fn_scr_create_depth("scr_create_depth");
GameFunction fn_instance_exists("instance_exists");
GameFunction fn_instance_nearest("instance_nearest");
GameFunction fn_irandom_range("irandom_range");
GameFunction fn_choose("choose");
GameFunction fn_draw_sprite("draw_sprite");
GameFunction fn_floor("floor");
GameFunction fn_variable_instance_exists("variable_instance_exists");
GameVariable v_hardmode("hardmode");
GameVariable v_stage_id("stage_id");
GameVariable v_stage_unlock("stage_unlock");
GameVariable v_playerx("playerx");
GameVariable v_playery("playery");
GameVariable v_dialog("dialog");
GameVariable v_animEnd("animEnd");
GameVariable v_freezed("freezed");
GameVariable v_isAwake("isAwake");
GameVariable v_yy("yy");
GameVariable v_doorImg("doorImg");
GameVariable v_ienemy("ienemy");
GameVariable v_ispawn("ispawn");
GameVariable v_ispawnow("ispawnow");
GameVariable v_imyspawn("imyspawn");
GameVariable v_icreated("icreated");
GameVariable v_spawntype("spawntype");
GameVariable v_unlockid("unlockid");
GameVariable v_hit("hit");
GameVariable v_iBoost("iBoost");
GameVariable v_ispawnInit("ispawnInit");
GameVariable v_ispawnCd("ispawnCd");
GameVariable v_dropcoin("dropcoin");
GameVariable v_dropChance("dropChance");
GameVariable v_lootChance("lootChance");
GameVariable v_mgame("mgame");
GameVariable v_sprite("sprite");
GameVariable v_teleport_cd("teleport_cd");
GameVariable v_teleport_target("teleport_target");
GameVariable v_hp("hp");
GameVariable v_hpmax("hpmax");
GameVariable v_state("state");
GameVariable v_range("range");
GameVariable v_downanim("downanim");
GameVariable v_iDestroy("iDestroy");
GameVariable v_mylight("mylight");
GameVariable v_spawn("spawn");
GameVariable v_firecd("firecd");
GameVariable v_firecd_init("firecd_init");
GameVariable v_reset_cd("reset_cd");
GameVariable v_lr("lr");
const BuiltinName b_id("id");
const BuiltinName b_x("x");
const BuiltinName b_y("y");
const BuiltinName b_depth("depth");
const BuiltinName b_room("room");
const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_image_index("image_index");
const BuiltinName b_image_speed("image_speed");
const BuiltinName b_image_xscale("image_xscale");

// Shared by the loot enemy, drill, spawner and turret; the ghost and mirror enemy are not given it
// by the registrar.
void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_enemy_pattern_Step_0", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_enemy_pattern_Draw_0", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

// Starts a sprite from its first frame. Setting sprite_index alone keeps the old image_index, so
// the new animation would begin partway through. The separate `sprite` variable is not touched; a
// handler that relies on it must set it as well.
void Show(ZMObjectBase* self, double sprite) {
    Builtin(self, b_sprite_index) = sprite;
    Builtin(self, b_image_index) = 0;
}

// --- loot enemy ---------------------------------------------------------------

void LootCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_loot_Create_0", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    // Set after the init script, so the start frame is 9 whatever that script did to it.
    Builtin(self, b_image_index) = 9;
}

void LootEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_loot_Other_7", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_move_loot);
    // Raised only after the move script returns, so during that call the script still sees the
    // earlier value.
    Var(self, v_animEnd) = 1;
}

// --- ghost --------------------------------------------------------------------

void GhostEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_ghost_Other_7", self, other);
    frame.line(1);
    // A freeze uses up one animation end: the flag is cleared, and sprite and state stay as they
    // are until the next one.
    if (Var(self, v_freezed).get() > CValue(0)) {
        Var(self, v_freezed) = 0;
        return;
    }
    // States 0 and 2 are resting states with sprites 673 and 675. States 1 and 3 are passages: 1
    // leads through sprite 672 to state 2, and 3 through sprite 671 to state 0. For example, state
    // 1 with 673 showing starts 672 at this animation end, and the next one switches to 675 and
    // state 2. Other values change nothing.
    const CValue state = Var(self, v_isAwake).get();
    const CValue shown = Builtin(self, b_sprite_index).get();
    if (state == CValue(3)) {
        if (shown == CValue(spr::spr_671)) {
            Builtin(self, b_sprite_index) = spr::spr_673;
            Var(self, v_isAwake) = 0;
        } else {
            Show(self, spr::spr_671);
        }
    } else if (state == CValue(2)) {
        // Checked first so that a resting animation already playing is not rewound.
        if (shown != CValue(spr::spr_675)) Show(self, spr::spr_675);
    } else if (state == CValue(1)) {
        if (shown == CValue(spr::spr_672)) {
            Builtin(self, b_sprite_index) = spr::spr_675;
            Var(self, v_isAwake) = 2;
        } else {
            Show(self, spr::spr_672);
        }
    } else if (state == CValue(0)) {
        if (shown != CValue(spr::spr_673)) Show(self, spr::spr_673);
    }
}

// --- drill --------------------------------------------------------------------

void DrillCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_drill_Create_0", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    // 64 pixels above the position after init: a drill at y 200 gets yy 136.
    Var(self, v_yy) = Builtin(self, b_y).get() - CValue(64);
}

void DrillDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_drill_Draw_0", self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
    // Drawn after the enemy so the door lies on top, at the instance's own position and not at yy.
    // doorImg may be fractional; 2.7 draws frame 2.
    frame.call(fn_draw_sprite, spr::spr_650, frame.call(fn_floor, Var(self, v_doorImg).get()),
               Builtin(self, b_x).get(), Builtin(self, b_y).get());
}

// --- spawner ------------------------------------------------------------------

bool InArena(ZMObjectBase* self) { return Builtin(self, b_room).get() == CValue(rm::rm_stage_minigame); }

void SpawnCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_spawn_Create_0", self, other);
    frame.line(1);
    // Chosen once at creation, so a later change of hardmode does not alter what this spawner
    // releases.
    Var(self, v_ienemy) = Global(v_hardmode).get() > CValue(0) ? obj::obj_545 : obj::obj_527;
    Var(self, v_ispawn) = 0;
    Var(self, v_ispawnow) = 0;
    // -1 means nothing has been released yet; SpawnEnd tests for it before asking whether the
    // instance exists.
    Var(self, v_imyspawn) = -1;
    Var(self, v_icreated) = 0;
    Var(self, v_spawntype) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_hit) = 0;
    Var(self, v_iBoost) = 0;
    // The reload value for later releases, shorter in the minigame room. The first countdown below
    // is 180 in either case.
    Var(self, v_ispawnInit) = InArena(self) ? 60 : 180;
    Var(self, v_ispawnCd) = 180;
    frame.line(13);
    frame.call(fn_scr_enemy_init);
    // Holds the animation still, so no animation end, and thus no release, comes until something
    // raises image_speed.
    Builtin(self, b_image_speed) = 0;
}

void SpawnEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_spawn_Other_7", self, other);
    frame.line(1);
    const CValue unlock = Var(self, v_unlockid).get();
    // An unlockid of 0 needs no unlock. Otherwise the cell for this stage and id must be above 0,
    // or the handler leaves before it even rewinds the frame.
    if (unlock != CValue(0) &&
        !(EnemyCell(Global(v_stage_unlock).get(), Global(v_stage_id).get(), unlock) > CValue(0)))
        return;
    Builtin(self, b_image_index) = 0;
    const bool arena = InArena(self);
    const CValue released = Var(self, v_imyspawn).get();
    // The minigame room skips the view test; elsewhere scr_outofview must return 0.
    if (!(arena || frame.call(fn_scr_outofview) == CValue(0))) return;
    // One living enemy per spawner: while the last one released still exists, no other is made.
    if (released != CValue(-1) && frame.call(fn_instance_exists, released).truth()) return;
    frame.line(8);
    const CValue id = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(24),
                                 Builtin(self, b_depth).get(), Var(self, v_ienemy).get());
    // Written after creation, so these zeros replace whatever the new enemy's Create set: a
    // released enemy carries no drop chances.
    for (ZMObjectBase* e : frame.with(id)) {
        Var(e, v_dropcoin) = 0;
        Var(e, v_dropChance) = 0;
        Var(e, v_lootChance) = 0;
        if (arena) Var(e, v_mgame) = 1;
    }
    Var(self, v_imyspawn) = id;
    Var(self, v_icreated) += 1;
    Var(self, v_ispawn) = 1;
    // From the first release on, the countdown restarts from ispawnInit, 60 or 180.
    Var(self, v_ispawnCd) = Var(self, v_ispawnInit).get();
}

// --- mirror enemy -------------------------------------------------------------

void MirrorEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_mirror_Other_7", self, other);
    frame.line(1);
    if (EnemyDialogShown(v_dialog)) return;
    // Second half of the teleport: the arrival sprite 787 has ended, so the enemy returns to 780
    // and draws a wait of 120 to 240, both included. The first half, below, starts when 1320 ends.
    if (Var(self, v_sprite).get() == CValue(spr::spr_787)) {
        Var(self, v_sprite) = spr::spr_780;
        Show(self, spr::spr_780);
        Var(self, v_teleport_cd) = frame.call(fn_irandom_range, 120, 240);
        return;
    }
    if (Var(self, v_sprite).get() != CValue(spr::spr_1320)) return;
    frame.line(8);
    // The next marker kind: another of the three beside the player's height,
    // the low-health marker once the enemy is nearly beaten.
    CValue kind = obj::obj_215;
    if (Var(self, v_hp).get() > CValue(20)) {
        // y grows downward, so this is true when the player is level with the enemy or higher.
        const bool above = Global(v_playery).get() <= Builtin(self, b_y).get();
        const double kinds[3] = {above ? double(obj::o_anker_left) : double(obj::o_anker_right),
                                 above ? double(obj::o_anker_top) : double(obj::o_anker_bottom),
                                 above ? double(obj::obj_215) : double(obj::obj_217)};
        // The variable first appears when a teleport sets it below, so its existence is checked
        // before reading; -1 matches no kind.
        const CValue last = frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "teleport_target").truth()
                                ? Var(self, v_teleport_target).get()
                                : CValue(-1);
        int skip = -1;
        for (int i = 0; i < 3; ++i)
            if (last == CValue(kinds[i])) skip = i;
        if (skip < 0) {
            kind = frame.call(fn_choose, kinds[0], kinds[1], kinds[2]);
        } else {
            // Picks between the two kinds not used last. With skip 2 the candidates are kinds 0
            // and 1. If the last kind belongs to the other set, skip stays -1 and all three are
            // open.
            const double a = kinds[(skip + 1) % 3], b = kinds[(skip + 2) % 3];
            kind = frame.call(fn_choose, a, b);
        }
    }
    Var(self, v_teleport_target) = kind;
    const CValue marker = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kind);
    // -4 is `noone`: without such a marker the enemy stays in place but still plays the arrival
    // sprite.
    if (marker != CValue(-4)) {
        CValue mx, my;
        for (ZMObjectBase* m : frame.with(marker)) {
            mx = Builtin(m, b_x).get();
            my = Builtin(m, b_y).get();
        }
        Builtin(self, b_x) = mx;
        Builtin(self, b_y) = my;
        // Faces the player from the new position; an equal x gives -1.
        Builtin(self, b_image_xscale) = Global(v_playerx).get() > mx ? 1 : -1;
    }
    Var(self, v_sprite) = spr::spr_787;
    Show(self, spr::spr_787);
}

// --- turret -------------------------------------------------------------------

void TurretCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_turret_Create_0", self, other);
    frame.line(1);
    // Runs first so that the turret's own values below override the common ones.
    frame.call(fn_scr_enemy_init);
    Builtin(self, b_image_speed) = 0.1;
    Var(self, v_state) = 0;
    Var(self, v_range) = 160;
    Var(self, v_sprite) = spr::spr_654;
    Var(self, v_downanim) = spr::spr_713;
    Var(self, v_iDestroy) = 0;
    Var(self, v_mylight) = 0;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_hpmax) = 16;
    Var(self, v_hp) = Var(self, v_hpmax).get();
    Var(self, v_firecd_init) = 60;
    Var(self, v_firecd) = Var(self, v_firecd_init).get();
    Var(self, v_reset_cd) = 60;
    Var(self, v_lr) = frame.call(fn_choose, -1, 1);
    frame.call(fn_scr_stop_init);
}

void TurretEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_turret_Other_7", self, other);
    frame.line(1);
    // States 1 and 3 play once and move on, to 2 and 0. States 0 and 2 loop by rewinding the frame
    // and are left only when other code changes the state; each loop in 2 also refills reset_cd to
    // 60.
    const CValue state = Var(self, v_state).get();
    if (state == CValue(3)) {
        Var(self, v_state) = 0;
    } else if (state == CValue(2)) {
        Var(self, v_reset_cd) = 60;
        Builtin(self, b_image_index) = 0;
    } else if (state == CValue(1)) {
        Var(self, v_reset_cd) = 60;
        Var(self, v_state) = 2;
    } else if (state == CValue(0)) {
        Builtin(self, b_image_index) = 0;
    }
}

struct Registrar {
    // Runs during static initialisation through g_registrar. The GameEvent objects are
    // temporaries, so binding relies on their constructor alone.
    Registrar() {
        GameEvent("o_enemy_loot", EVENT_CREATE, 0, &LootCreate);
        GameEvent("o_enemy_loot", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &LootEnd);
        GameEvent("o_enemy_ghost", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &GhostEnd);
        GameEvent("o_enemy_drill", EVENT_CREATE, 0, &DrillCreate);
        GameEvent("o_enemy_spawn", EVENT_CREATE, 0, &SpawnCreate);
        GameEvent("o_enemy_spawn", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &SpawnEnd);
        GameEvent("o_enemy_mirror", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &MirrorEnd);
        GameEvent("o_enemy_turret", EVENT_CREATE, 0, &TurretCreate);
        GameEvent("o_enemy_turret", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &TurretEnd);
        for (const char* name : {"o_enemy_loot", "o_enemy_drill", "o_enemy_spawn", "o_enemy_turret"})
            GameEvent(name, EVENT_STEP, EVENT_STEP_NORMAL, &Step);
        for (const char* name : {"o_enemy_loot", "o_enemy_spawn", "o_enemy_turret"})
            GameEvent(name, EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
        // Kept out of the loop above because the drill's own handler already calls the common draw
        // script.
        GameEvent("o_enemy_drill", EVENT_DRAW, EVENT_DRAW_NORMAL, &DrillDraw);
    }
} g_registrar;

}  // namespace
