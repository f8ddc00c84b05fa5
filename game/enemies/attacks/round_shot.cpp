// The round shots' shared set-up and step (see round_shot.h).
#include "game/builtin_names.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/round_shot.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/enemy_shot.h"

// Builds a shot from its kind, then steps it through the EnemyShot helpers in a fixed order:
// begin, fly on, contact rule, ending. The rule is the caller's own and can report a stopping
// contact through v_iDestroy, as RoundShot_UsePenetration does. The ending test comes after it, so
// it sees what the rule has just changed.
void RoundShot_Create(ScriptFrame& frame, ZMObjectBase* self, const RoundShotKind& kind) {
    frame.line(5);
    Var(self, v_hup) = kind.hup;
    frame.line(6);
    // Must come before the flight set-up, which is given 1 + v_hup: a hup of 0 passes 1, or 2
    // here.
    if (kind.hardPierce && Global(gv_hardmode).get() == CValue(2)) Var(self, v_hup) = 1;
    frame.line(7);
    EnemyShot_InitFlight(self, CValue(1) + Var(self, v_hup).get());
    frame.line(9);
    const int motion = Global(gv_details).get() > CValue(4) ? 1 : 0;
    frame.line(10);
    frame.call(fn_scr_sfx, 119);
    frame.line(11);
    CValue colour = kind.lightColour;
    // With orangeLight set, a negative bulletColour selects the colour built from HSV, which is
    // both kept and given to the light. Without the flag, v_bulletColour is not written.
    if (kind.orangeLight) {
        Var(self, v_bulletColour) =
            kind.bulletColour < 0 ? frame.call(fn_make_color_hsv, 16, 255, 255) : CValue(kind.bulletColour);
        colour = Var(self, v_bulletColour).get();
    }
    frame.line(12);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create_ext, kind.lightSprite, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), kind.lightScale,
                   kind.lightScale, colour, motion, kind.lightAlpha, kind.lightTarget, kind.lightDimme, 0);
    frame.line(13);
    if (kind.spawnFlash)
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), ReadBuiltin(self, b_depth) - CValue(100), obj::shot_spawn_flash);
    frame.line(14);
    frame.call(fn_scr_stop_init);
}

void RoundShot_Step(ScriptFrame& frame, ZMObjectBase* self, const RoundShotKind& kind,
                    void (*rule)(ScriptFrame&, ZMObjectBase*)) {
    frame.line(1);
    if (!EnemyShot_BeginStep(frame, self)) return;
    frame.line(5);
    EnemyShot_FlyOn(frame, self);
    frame.line(8);
    if (!EnemyShot_InGrace(self)) {
        rule(frame, self);
        Var(self, v_checkcd) = kind.recheck;
    }
    frame.line(14);
    // Stands outside the grace check, so a shot can also end on a step without a contact test.
    if (EnemyShot_Ending(self)) {
        EnemyShot_Impact(frame, self, kind.endEffect);
        EnemyShot_Destroy(frame, self);
    }
}

void RoundShot_UsePenetration(ZMObjectBase* self) {
    // With 1 left, the first contact takes it to 0 and the shot flies on; the second ends it.
    if (Var(self, v_penetration).get() > CValue(0))
        Var(self, v_penetration) -= 1;
    else
        Var(self, v_iDestroy) = 1;
}

bool RoundShot_TouchesLaser(ScriptFrame& frame, ZMObjectBase* self) {
    // The existence test comes first, so the overlap test is skipped when there is no beam.
    return frame.call(fn_scrInstanceExists, obj::laser_beam).truth() &&
           frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::laser_beam).truth();
}
