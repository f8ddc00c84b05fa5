// Stand-in events of the enemy objects whose movement patterns rely on them,
// until those objects are built: turn animations give way to the walking
// sprite (the Face walker then pauses 90 steps), the clone's contact pose to
// its standing sprite, the kamikaze's wake and sleep animations to the next.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_spriteTurn("spriteTurn");
GameVariable v_spriteTurnAnim("spriteTurnAnim");
GameVariable v_sprite("sprite");
GameVariable v_change_cd("change_cd");
const BuiltinName b_sprite_index("sprite_index");

// Ends a turn animation showing `turnSprite` (the walker's own turn sprite
// when -1) with the walking sprite `walk`; true when it ended one.
bool EndTurn(ZMObjectBase* self, double turnSprite, double walk) {
    if (!(Var(self, v_spriteTurn).get() > CValue(0))) return false;
    const CValue shown = Builtin(self, b_sprite_index).get();
    const CValue turn = turnSprite < 0 ? Var(self, v_spriteTurnAnim).get() : CValue(turnSprite);
    if (shown != turn) return false;
    Var(self, v_sprite) = walk;
    Builtin(self, b_sprite_index) = walk;
    Var(self, v_spriteTurn) = 0;
    return true;
}

void FaceEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_objEnemyFace_Other_7", self, other);
    frame.line(1);
    if (EndTurn(self, -1, spr::spr_1131)) Var(self, v_change_cd) = 90;
}

void SpearEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_objEnemySpear_Other_7", self, other);
    frame.line(1);
    EndTurn(self, -1, spr::spr_1373);
}

void SplitEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_objEnemySplit_Other_7", self, other);
    frame.line(1);
    EndTurn(self, spr::spr_1371, spr::spr_607);
}

void CloneEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_objEnemyClone_Other_7", self, other);
    frame.line(1);
    if (Var(self, v_sprite).get() == CValue(spr::spr_1445)) Var(self, v_sprite) = spr::spr_898;
}

void KamikaEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_kamika_Other_7", self, other);
    frame.line(1);
    const CValue sprite = Var(self, v_sprite).get();
    if (sprite == CValue(spr::spr_611))
        Var(self, v_sprite) = spr::spr_609;
    else if (sprite == CValue(spr::spr_1436))
        Var(self, v_sprite) = spr::spr_611;
    Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
}

GameEvent g_face("objEnemyFace", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &FaceEnd);
GameEvent g_spear("objEnemySpear", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &SpearEnd);
GameEvent g_split("objEnemySplit", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &SplitEnd);
GameEvent g_v1("o_enemy_v1", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &SplitEnd);
GameEvent g_kamika("o_enemy_kamika", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &KamikaEnd);
GameEvent g_clone("objEnemyClone", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &CloneEnd);

}  // namespace
