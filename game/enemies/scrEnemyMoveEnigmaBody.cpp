// scrEnemyMoveEnigmaBody: the Enigma boss's body moves by the head's phase.
// It regenerates below 80 % health while it has any, carries its two saw
// blades between their holder pieces, rises 64 px and patrols from wall to
// wall while the head hunts, and sinks back to its start height and stands
// under the player while the head retreats and sinks.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kMargin = 160;

// A blade at `side` px beside the body, with a holder piece on each side of it.
void Blade(ScriptFrame& frame, ZMObjectBase* self, const NameSlot& blade, double side) {
    ZMObjectBase* b = BossInstance(ReadVar(self, blade));
    if (b == nullptr) return;
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y) + CValue(20);
    const CValue image = ReadBuiltin(self, b_image_index);
    Builtin(b, b_x) = x + CValue(side);
    Builtin(b, b_y) = y;
    frame.call(fn_draw_sprite, spr::spr_65, image, x + CValue(side - 16), y);
    frame.call(fn_draw_sprite_ext, spr::spr_65, image, x + CValue(side + 16), y, -1, 1, 0, kWhite, 1);
}

void Turn(ZMObjectBase* self, double heading) {
    Global(gv_screenshake) = 1;
    Builtin(self, b_hspeed) = 0;
    Var(self, v_iPhase) = heading;
}

void Patrol(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    const CValue x = ReadBuiltin(self, b_x);
    if (ReadBuiltin(self, b_y) > ReadVar(self, v_yy) - CValue(64)) {
        Builtin(self, b_y) -= 2;
        frame.call(fn_scrScreenshakeDistance, 200);
    } else if (ReadVar(self, v_iPhase) == CValue(1)) {
        if (x > ReadBuiltin(self, b_room_width) - CValue(kMargin))
            Turn(self, 2);
        else
            Var(self, v_countUp) = 3;
    } else {
        if (x < CValue(kMargin))
            Turn(self, 1);
        else
            Var(self, v_countUp) = -3;
    }
    frame.line(34);
    Builtin(self, b_hspeed) = frame.call(fn_scrLerpWox, ReadBuiltin(self, b_hspeed), ReadVar(self, v_countUp), 0.02, 1);
}

void Return(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    if (ReadBuiltin(self, b_y) < ReadVar(self, v_yy)) {
        Builtin(self, b_y) += 1;
        const CValue xx = ReadVar(self, v_xx);
        if (ReadBuiltin(self, b_x) != xx) Builtin(self, b_x) = frame.call(fn_scrLerpWox, ReadBuiltin(self, b_x), xx, 0.02, 2);
    } else {
        Builtin(self, b_x) = Global(gv_playerx).get();
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveEnigmaBody, self, other, argc, args);
    ZMObjectBase* const body = self;
    frame.line(1);
    // A body whose hit points are gone (its head has zeroed them) heals no
    // more, so that the common step's death check that follows finds it dead.
    const CValue hp = ReadVar(body, v_hp);
    if (hp > CValue(0) && hp < ReadVar(body, v_hpmax) * CValue(0.8)) Var(body, v_hp) += 1;
    frame.line(3);
    Blade(frame, body, v_mySwingL, -72);
    Blade(frame, body, v_mySwingR, 72);
    frame.line(10);
    const CValue phase = ReadVar(body, v_phase);
    if (phase == CValue(1)) {
        if (ReadVar(body, v_iPhase) == CValue(0)) Var(body, v_iPhase) = 1;
    } else if (phase == CValue(2)) {
        Patrol(frame, body);
    } else if (phase == CValue(3) || phase == CValue(4)) {
        Return(frame, body);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveEnigmaBody, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveEnigmaBody) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveEnigmaBody", &Script);
GameGlobalScript g_file("scrEnemyMoveEnigmaBody", 10, &FileInit);

}  // namespace
