// Stand-in animation end of the mirror enemy, whose boss object is not built
// yet: the end of its teleport animation picks the next marker and jumps there.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_dialog.h"

namespace {

// The variable sprite serves as the state. When spr_1320 ends, the enemy chooses a marker kind,
// jumps to the nearest such marker and switches to spr_787; when that ends, it returns to spr_780
// and draws a new cooldown. Ends of other sprites do nothing, and neither does an end that falls
// while a dialog is shown.
GameFunction fn_instance_nearest("instance_nearest");
GameFunction fn_irandom_range("irandom_range");
GameFunction fn_choose("choose");
GameFunction fn_variable_instance_exists("variable_instance_exists");
GameVariable v_playerx("playerx");
GameVariable v_playery("playery");
GameVariable v_dialog("dialog");
GameVariable v_sprite("sprite");
GameVariable v_teleport_cd("teleport_cd");
GameVariable v_teleport_target("teleport_target");
GameVariable v_hp("hp");
const BuiltinName b_id("id");
const BuiltinName b_x("x");
const BuiltinName b_y("y");
const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_image_index("image_index");
const BuiltinName b_image_xscale("image_xscale");

// Changes only the built-in sprite and restarts it at frame 0. Callers must set the variable
// sprite to match, since MirrorEnd decides by that one.
void Show(ZMObjectBase* self, double sprite) {
    Builtin(self, b_sprite_index) = sprite;
    Builtin(self, b_image_index) = 0;
}

// --- mirror enemy -------------------------------------------------------------

void MirrorEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_mirror_Other_7", self, other);
    frame.line(1);
    if (EnemyDialogShown(v_dialog)) return;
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
    // At exactly 20 hp the choice is already skipped and obj_215 stands.
    if (Var(self, v_hp).get() > CValue(20)) {
        const bool above = Global(v_playery).get() <= Builtin(self, b_y).get();
        const double kinds[3] = {above ? double(obj::o_anker_left) : double(obj::o_anker_right),
                                 above ? double(obj::o_anker_top) : double(obj::o_anker_bottom),
                                 above ? double(obj::obj_215) : double(obj::obj_217)};
        // Before the first jump the variable may not exist, and reading it unset would fail. The
        // fallback -1 equals none of the kinds.
        const CValue last = frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "teleport_target").truth()
                                ? Var(self, v_teleport_target).get()
                                : CValue(-1);
        // Stays -1 when the last target is not in the current set, for instance after the player
        // has moved from above to below; all three kinds are then open.
        int skip = -1;
        for (int i = 0; i < 3; ++i)
            if (last == CValue(kinds[i])) skip = i;
        if (skip < 0) {
            kind = frame.call(fn_choose, kinds[0], kinds[1], kinds[2]);
        } else {
            // Steps round the array past the last kind: a skip of 2 gives indices 0 and 1, so the
            // same kind is not picked twice running.
            const double a = kinds[(skip + 1) % 3], b = kinds[(skip + 2) % 3];
            kind = frame.call(fn_choose, a, b);
        }
    }
    Var(self, v_teleport_target) = kind;
    const CValue marker = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kind);
    // instance_nearest gives -4 (noone) if no such marker exists. The enemy then keeps its place
    // and facing but still goes on to spr_787, so the cycle continues.
    if (marker != CValue(-4)) {
        CValue mx, my;
        for (ZMObjectBase* m : frame.with(marker)) {
            mx = Builtin(m, b_x).get();
            my = Builtin(m, b_y).get();
        }
        Builtin(self, b_x) = mx;
        Builtin(self, b_y) = my;
        // Facing is judged from the new position: 1 if the player is to the right of the marker,
        // otherwise -1.
        Builtin(self, b_image_xscale) = Global(v_playerx).get() > mx ? 1 : -1;
    }
    Var(self, v_sprite) = spr::spr_787;
    Show(self, spr::spr_787);
}

// Constructing the global object registers the event during static initialisation, so nothing has
// to call it.
struct Registrar {
    Registrar() {
        GameEvent("o_enemy_mirror", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &MirrorEnd);
    }
} g_registrar;

}  // namespace
