// objBossEnigmaBody: the Enigma boss's body, an enemy with a saw blade at each
// side. Its Draw runs the common enemy step (which moves it by the head's
// phase and carries the blades) and draw, shows an overlay while it is almost
// unhurt, and from ten seconds into the room dies into a sinking wreck once
// the head is gone. A body whose boss is already beaten goes.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"
#include "game/enemies/enemy_cells.h"

namespace {

// The Enigma boss's entry of the beaten-boss table.
constexpr double kBossId = 19;
constexpr double kBladeSide = 128;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossEnigmaBody_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    frame.call(fn_scr_boss_init);
    frame.line(3);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y) + CValue(20);
    const CValue depth = ReadBuiltin(self, b_depth) + CValue(100);
    Var(self, v_mySwingL) = frame.call(fn_scr_create_depth, x - CValue(kBladeSide), y, depth, obj::o_stage_spikes);
    Var(self, v_mySwingR) = frame.call(fn_scr_create_depth, x + CValue(kBladeSide), y, depth, obj::o_stage_spikes);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossEnigmaBody_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
    frame.line(3);
    if (ReadVar(self, v_hp) > ReadVar(self, v_hpmax) * CValue(0.9))
        frame.call(fn_draw_sprite, spr::enigma_body_overlay, ReadVar(self, v_hit) > CValue(0.8) ? 1 : 0, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.line(6);
    if (Global(gv_time_room).get() > CValue(9) && !frame.call(fn_instance_exists, obj::objBossEnigma).truth()) {
        Var(self, v_hp) = 0;
        Var(self, v_iSink) = 1;
    }
    frame.line(10);
    if (EnemyItem(Global(gv_stage_boss).get(), kBossId) > CValue(0)) frame.call(fn_instance_destroy);
}

GameEvent g_create("objBossEnigmaBody", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objBossEnigmaBody", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
